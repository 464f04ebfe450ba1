// The selection dialog opened by "Search and Select": the main window's selection, its range boxes
// and its status bar.
#include "dialogs/TSelectionForm.h"
#include "main/support/MainFormFixture.h"
#include "main/support/MainWindowProbe.h"
#include "model/LineElement.h"
#include "widgets/RadioGroup.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A portal on the grid X 0 6, Y 0 4 (no Z lines): columns C1, C2 and beam B1 at Z = 0.
class SelectionWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TSelectionForm>();
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 6}}, {ViewPlaneZX, {0, 4}}};
        Node* n1 = MakeNode("1", 0, 0, 0);
        Node* n2 = MakeNode("2", 0, 4, 0);
        Node* n3 = MakeNode("3", 6, 4, 0);
        Node* n4 = MakeNode("4", 6, 0, 0);
        for (auto [name, i, j] : {std::tuple{"C1", n1, n2}, std::tuple{"B1", n2, n3}, std::tuple{"C2", n4, n3}}) {
            auto line = std::make_unique<LineElement>(kBeamColumn, i, j);
            line->name = name;
            ElementDB::Instance()->AdoptLineElement(std::move(line));
        }
    }
};

TEST_F(SelectionWindowTest, SearchAndSelectShowsTheBoxesAndOkReplacesTheSelection)
{
    TMainForm form;
    form.SelectedNodes = {NodeDB::Instance()->FindNode("4")};
    form.SpeedButton16Click(nullptr);
    auto* dialog = dynamic_cast<TSelectionForm*>(MainWindowProbe::SelectionDialog(form));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The views draw both boxes over the grid.
    EXPECT_EQ(form.ElementSelectOption, 0);
    EXPECT_EQ(form.NodeSelectOption, 0);
    EXPECT_EQ(GridDB::Instance()->nodeSelectionRange, (std::array<float, 6>{0, 6, 0, 4, 0, 0}));
    dialog->SelectElementRadioGroup->Button(2)->click();
    EXPECT_EQ(form.ElementSelectOption, 2);

    // Nodes of the top: Y from 4.
    dialog->NYminTrackBar->setValue(250);
    EXPECT_FLOAT_EQ(GridDB::Instance()->nodeSelectionRange[2], 4.0F);
    dialog->BitBtn1->click();
    EXPECT_FALSE(dialog->isVisible());
    std::vector<std::string> names;
    for (const Node* node : form.SelectedNodes) names.push_back(node->name);
    EXPECT_EQ(names, (std::vector<std::string>{"2", "3"}));
    EXPECT_TRUE(form.SelectedLineElements.empty());
    EXPECT_EQ(form.StatusPanelText(0), "2 Nodes selected");
    EXPECT_EQ(form.ElementSelectOption, 2);
    EXPECT_EQ(form.NodeSelectOption, 2);

    // Shown again: the same dialog, its options pushed again.
    form.Search1Click(nullptr);
    EXPECT_EQ(MainWindowProbe::SelectionDialog(form), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form.ElementSelectOption, 2);
    EXPECT_EQ(form.NodeSelectOption, 0);
    dialog->SelectElementRadioGroup->Button(0)->click();
    dialog->BitBtn1->click();
    EXPECT_EQ(form.SelectedLineElements.size(), 3U);
    EXPECT_EQ(form.SelectedNodes.size(), 4U);
}

}  // namespace
