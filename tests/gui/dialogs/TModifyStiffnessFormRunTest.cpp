// The examples' portal frame with the beam's flexural end stiffness about z released through
// "Modify Flexural Stiffness", saved by the window and run by the engine: the columns sway as two
// cantilevers.
#include "dialogs/TModifyStiffnessForm.h"

#include "dialogs/support/PortalRun.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The UX column of the node's rows in the displacement table ("  2       1.120E-02 ...").
std::vector<std::string> SwayTexts(const std::string& table, const std::string& node)
{
    std::vector<std::string> texts;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag, ux;
        if (words >> tag >> ux && tag == node) texts.push_back(ux);
    }
    return texts;
}

class ModifyStiffnessFormRun : public PortalRunTest {
protected:
    ModifyStiffnessFormRun()
    {
        Register<TModifyStiffnessForm>();
        Register<TAnalysisSettingForm>();
    }
};

// The example: columns of height h = 4 m with E Ic = 4.0e4 kN.m2 on fixed bases, a beam of span
// 6 m, H = 42 kN along X at node 2. KZii = KZjj = KZij = 0 leave the beam no bending stiffness
// about its local z axis (global Z): it only ties the column tops, each column a cantilever, so
// the sway is H h^3 / (2 x 3 E Ic) = 42 x 64 / 2.4e5 = 1.12E-02 m at both beam nodes.
TEST_F(ModifyStiffnessFormRun, ReleasingThePortalBeamsEndsMakesTheColumnsSwayAsCantilevers)
{
    // The lateral load: 42 kN along X at node 2 in load case WIND.
    LoadCaseFactory::Instance()->AddLoadCase("WIND");
    Node* top = NodeDB::Instance()->FindNode("2");
    ASSERT_NE(top, nullptr);
    top->ReplaceNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("WIND"), {42, 0, 0, 0, 0, 0});

    // The queue: the file's cases deleted, one static case of WIND with factor 1 built.
    ASSERT_NO_FATAL_FAILURE(MakeStaticCase("STATIC", "WIND"));
    Opened<TAnalysisSettingForm>()->close();

    // The beam's end stiffness about z released through the window's command.
    LineElement* beam = SelectBeam("B1");
    ASSERT_NE(beam, nullptr);
    form->ModifyStiffnessExecute(nullptr);
    auto* dialog = Opened<TModifyStiffnessForm>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Edit1_KZii->text(), "4.");
    for (QLineEdit* edit : {dialog->Edit1_KZii, dialog->Edit1_KZjj, dialog->Edit1_KZij}) edit->setText("0");
    dialog->BitBtn1->click();
    EXPECT_EQ(form->SelectedLineElements, std::vector<LineElement*>{beam});

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string table = run.ReadText(".NodeAbsDisp");
    for (const char* node : {"2", "3"}) {
        const std::vector<std::string> sway = SwayTexts(table, node);
        ASSERT_FALSE(sway.empty()) << table;
        EXPECT_EQ(sway.back(), "1.120E-02") << node << "\n" << table << saved;
    }
}

}  // namespace
