// Which element loads a save gives the analysis program, and what the program says of the others:
// Assign Element Loads' note on the loads just given, and the save's note on every such load of the
// model. A load of a load case no enabled gravity analysis takes, or on a damper, is saved as its
// record alone (no "ElemLoadCase" or "ElementLoad FEF" line), and the notes say where it will not
// run, why, and what would run it.
#include "model/ElementLoadReach.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/UniformElementLoad.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A beam B1 and a damper D1 side by side; nodal loads of WIND and DL at N2.
const std::string kModel = "KORVAL\nElement loads\nkN\nm\n"
                           "Material Elastic STEEL 2e8\n"
                           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                           "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1000  "
                           "DEFINED_By_DAMPER  35  0.4\n"
                           "Node N1 0 0 0\nNode N2 6 0 0\nNode N3 0 3 0\nNode N4 6 3 0\n"
                           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
                           "DOF N2 0 0 -1 -1 -1 0\n"
                           "Element BeamColumn B1 N1 N2 S1\n"
                           "Element  Damper  D1 N3 N4 GUI_dp0xMat0f_of_D1 1  35  0.4  1 0  0  0\n"
                           "Material Elastic GUI_dp0xMat0f_of_D1  6000  0\n"
                           "GUI_Element  VD_Element  D1 N3 N4 VD1  1 0  0\n"
                           "LoadPattern NodalLoad WIND N2 5 0 0 0 0 0\n"
                           "LoadPattern NodalLoad DL N2 0 -5 0 0 0 0\n"
                           "STOP\n";

const std::string kWhy = "it applies element loads once, whole, before its first analysis, and the model file gives "
                         "it only those of the load cases a gravity analysis takes; ";

void AddCase(std::unique_ptr<AnalysisCommand> command, const std::string& name, const std::string& loadCase,
             bool enabled = true)
{
    command->name = name;
    command->patternFactors[loadCase] = 1.0F;
    command->enabled = enabled;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(command)));
    AnalysisFactory::Instance()->UpdatePatternSets();
}

std::unique_ptr<AnalysisCommand> LoadControl()
{
    auto made = std::make_unique<LoadControlNLSAnalysisCommand>();
    made->loadSteps = 2;
    return made;
}

class ElementLoadReachTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    // A uniform load of the case down the element, as "Assign Element Loads" puts it.
    static void LoadDown(LineElement* element, const std::string& caseName)
    {
        auto composite = std::make_unique<CompositeElementLoad>(caseName);
        auto load = std::make_unique<UniformElementLoad>(caseName);
        load->value = -2.0F;
        load->direction = "GRAVITY";
        composite->Add(std::move(load));
        ASSERT_TRUE(element->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(composite)));
    }

    RecordingUi ui;
};

TEST_F(ElementLoadReachTest, LoadsTheSaveDoesNotGiveAreNamedWhereTheyWillNotRun)
{
    struct Case {
        const char* what;
        std::function<void()> analyses;
        const char* loadCase;
        std::vector<std::string> loaded;
        const char* notRun;  // the element whose load does not reach the analysis program, or none
        std::string why;
    };
    const Case cases[] = {
        {"a load-control analysis of WIND",
         [] { AddCase(LoadControl(), "LC1", "WIND"); },
         "WIND",
         {"B1"},
         "B1",
         kWhy + "the load-control analysis LC1 runs WIND without them. A gravity analysis of WIND would apply them."},
        {"no analysis of WIND",
         [] { AddCase(std::make_unique<OneStepNLSAnalysisCommand>(), "G1", "DL"); },
         "WIND",
         {"B1"},
         "B1",
         kWhy + "no analysis case runs WIND. A gravity analysis of WIND would apply them."},
        {"a disabled gravity analysis of WIND",
         [] {
             AddCase(std::make_unique<OneStepNLSAnalysisCommand>(), "G2", "WIND", false);
             AddCase(LoadControl(), "LC1", "WIND");
         },
         "WIND",
         {"B1"},
         "B1",
         kWhy + "the load-control analysis LC1 runs WIND without them, and the gravity analysis G2 that takes it is "
                "disabled. A gravity analysis of WIND would apply them."},
        {"a damper, under a gravity analysis of DL",
         [] { AddCase(std::make_unique<OneStepNLSAnalysisCommand>(), "G1", "DL"); },
         "DL",
         {"B1", "D1"},
         "D1",
         "its dampers take no element loads."},
        {"a gravity analysis of WIND",
         [] { AddCase(std::make_unique<OneStepNLSAnalysisCommand>(), "G1", "WIND"); },
         "WIND",
         {"B1"},
         nullptr,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenText(kModel);
        ASSERT_NO_FATAL_FAILURE(c.analyses());
        std::vector<LineElement*> loaded;
        for (const std::string& name : c.loaded) {
            loaded.push_back(Element(name));
            ASSERT_NO_FATAL_FAILURE(LoadDown(loaded.back(), c.loadCase));
        }
        const std::string loadCase = c.loadCase;
        EXPECT_EQ(ElementLoadReach::AssignNote(loadCase, loaded),
                  c.notRun == nullptr ? std::string()
                                      : "Element loads of load case " + loadCase + " on " + c.notRun +
                                            " will not reach the analysis program: " + c.why);

        ui.messages.clear();
        const std::string saved = SaveText();
        // The beam's load has engine lines exactly when it reaches the analysis program; a damper's never.
        EXPECT_EQ(saved.find("ElementLoad  FEF  B1_" + loadCase) != std::string::npos,
                  c.notRun == nullptr || std::string(c.notRun) != "B1")
            << saved;
        EXPECT_EQ(saved.find("ElementLoad  FEF  D1_"), std::string::npos) << saved;
        if (c.notRun == nullptr) {
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        } else {
            EXPECT_EQ(ui.messages, (std::vector<std::string>{"The model file gives the analysis program no engine "
                                                             "lines of these element loads, and it runs without "
                                                             "them:\nLoad case " +
                                                             loadCase + " on " + c.notRun + ": " + c.why}));
        }
        const EngineRun run = EngineRun::Run(saved);
        EXPECT_EQ(run.exitStatus, 0) << run.err << saved;
    }
}

}  // namespace
