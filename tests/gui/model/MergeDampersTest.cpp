// Merging two dampers, as the main window merges the selected line elements: two dampers of one
// property set give one damper of that set, which the save writes as the engine's damper and the
// analysis program runs; dampers of different sets (or a damper and a part without a set), and
// dampers whose set's spring over both lengths no model file holds, merge nothing: the message
// names both and why, and the model saves the same bytes.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/VelocityDepProperties.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFirstOfVD1 = "Element  Damper  D1 N1 N2 GUI_dp0xMat0f_of_D1 1  35  0.4  0 0  0  0\n"
                                "Material Elastic GUI_dp0xMat0f_of_D1  4000  0\n"
                                "GUI_Element  VD_Element  D1 N1 N2 VD1  0 0  0\n";
const std::string kSecondOfVD1 = "Element  Damper  D2 N2 N3 GUI_dp0xMat0f_of_D2 1  35  0.4  0 0  0  0\n"
                                 "Material Elastic GUI_dp0xMat0f_of_D2  4000  0\n"
                                 "GUI_Element  VD_Element  D2 N2 N3 VD1  0 0  0\n";

// Two dampers along X through N2 (4, 0, 0), by default each with a spring of 1000 kN/m (set VD1:
// modulus length x stiffness = 4000 on the damper's own material), from N1 (fixed) to N3, which
// moves in UX only under 10 kN; a cantilever column from N4 holds N2. The lines of the element
// from N2 to N3 are given, and those of the first damper may be.
std::string TwoDampers(const std::string& secondDamper, const std::string& firstDamper = kFirstOfVD1)
{
    return "KORVAL\nTwo dampers\nkN\nm\n"
           "Material Elastic STEEL 2e8\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
           "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1000  DEFINED_By_DAMPER  35  0.4\n"
           "GUI_DAPMER_PROPERTIES  VD2  KELVIN_MODEL  DEFINED_By_STIFFNESS  2000  DEFINED_By_DAMPER  50  0.5\n"
           "GUI_DAPMER_PROPERTIES  VD3  KELVIN_MODEL  DEFINED_By_STIFFNESS  5e37  DEFINED_By_DAMPER  50  0.5\n"
           "Node N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\nNode N4 4 -3 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 0 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
           "Element BeamColumn C1 N4 N2 S1\n" +
           firstDamper + secondDamper + "LoadPattern NodalLoad DL N3 10 0 0 0 0 0\nAnalysis Gravity DL 1\nSTOP\n";
}

// The engine's element lines of a saved model ("Element" and its type first), by their tokens.
std::vector<std::vector<std::string>> EngineElementLines(const std::string& saved, const std::string& type)
{
    std::vector<std::vector<std::string>> found;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.size() > 4 && tokens[0] == "Element" && tokens[1] == type) found.push_back(tokens);
    }
    return found;
}

class MergeDampersTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(MergeDampersTest, TwoDampersOfOneSetMergeIntoADamperOfThatSetThatRuns)
{
    const std::string file = TwoDampers(kSecondOfVD1);
    const EngineRun original = EngineRun::Run(file);
    ASSERT_EQ(original.exitStatus, 0) << original.out << original.err;

    OpenText(file);
    selection.SelectedLineElements = {Element("D1"), Element("D2")};
    actions.Merge();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
    EXPECT_EQ(Element("D1"), nullptr);
    EXPECT_EQ(Element("D2"), nullptr);
    std::vector<LineElement*> dampers;
    for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
        if (e->kind == kDamper) dampers.push_back(e);
    ASSERT_EQ(dampers.size(), 1u);
    ASSERT_NE(dampers[0]->velocityDepProperties, nullptr);
    EXPECT_EQ(dampers[0]->velocityDepProperties->GetTag(), "VD1");

    const std::string saved = SaveText();
    const auto lines = EngineElementLines(saved, "Damper");
    ASSERT_EQ(lines.size(), 1u) << saved;
    EXPECT_EQ(lines[0][2], dampers[0]->name);
    EXPECT_EQ(lines[0][3], "N1");
    EXPECT_EQ(lines[0][4], "N3");
    // The spring over the merged length: 8 x 1000.
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_" + dampers[0]->name + "  8000  0\n"), std::string::npos)
        << saved;
    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // N3 (third of the four nodes) rests on the merged damper's spring alone: 10 kN / 1000 kN/m.
    EXPECT_NEAR(LastNodeResponse(run, 4, 2, 0), 0.01, 1e-6);

    // The save opens again as it stands, with nothing to note.
    ModelFile::ClearModel(session);
    const ModelFile::OpenResult reopened = ModelFile::Open(session, (directory / "saved.ipt").string());
    ASSERT_TRUE(reopened.read.completed) << reopened.read.message;
    EXPECT_TRUE(reopened.read.notes.empty()) << reopened.read.notes.front();
    EXPECT_EQ(SaveText("again.ipt"), saved);
}

TEST_F(MergeDampersTest, ADamperMeetingAPartOfAnotherSetMergesNothing)
{
    struct Case {
        const char* name;
        std::string second;  // the lines of the element from N2 to N3
        const char* refusal;
        std::string first = kFirstOfVD1;
    };
    const Case cases[] = {
        {"two sets",
         "Element  Damper  D2 N2 N3 GUI_dp0xMat0f_of_D2 1  50  0.5  0 0  0  0\n"
         "Material Elastic GUI_dp0xMat0f_of_D2  8000  0\n"
         "GUI_Element  VD_Element  D2 N2 N3 VD2  0 0  0\n",
         "Dampers D1 and D2 carry different property sets, VD1 and VD2; a damper merged of them would carry one of "
         "them over the length of both"},
        {"a set and none", "GUI_Element  VD_Element  D2 N2 N3 Undefined!  0 0  0\n",
         "Dampers D1 and D2 carry different property sets, VD1 and none; a damper merged of them would carry one of "
         "them over the length of both"},
        {"a spring no file holds over both lengths", "GUI_Element  VD_Element  D2 N2 N3 VD3  0 0  0\n",
         "Dampers D1 and D2, merged: its spring's modulus (length 8 x stiffness 5e+37 of VD3): a number of the model "
         "(4e+38) is beyond the range of the model's numbers: no model file can hold it",
         "GUI_Element  VD_Element  D1 N1 N2 VD3  0 0  0\n"},
        {"a truss", "Element Truss T2 N2 N3 STEEL 0.01\n",
         "Damper D1 and truss T2 carry different property sets, VD1 and none; a damper merged of them would carry one "
         "of them over the length of both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenText(TwoDampers(c.second, c.first));
        const std::string before = SaveText("before.ipt");
        ui.messages.clear();
        LineElement* const second = Element("D2") != nullptr ? Element("D2") : Element("T2");
        ASSERT_NE(second, nullptr);
        selection.SelectedLineElements = {Element("D1"), second};
        actions.Merge();
        EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string(c.refusal) + "\nNo element was merged."}));
        EXPECT_NE(Element("D1"), nullptr);
        EXPECT_TRUE(ElementDB::Instance()->Contains(second));
        EXPECT_NE(NodeDB::Instance()->FindNode("N2"), nullptr);
        EXPECT_EQ(SaveText(), before);
    }
}

}  // namespace
