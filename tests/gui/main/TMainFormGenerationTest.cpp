/*
 * Drives the main form's model generation commands and compares what they leave in the node,
 * element, section and grid singletons with counts worked out from the grid. Each test fills the
 * grid or the section list, triggers a menu action or calls the form directly, then reads the
 * singletons and the fixture's record of questions, messages and dialogs. Because the singletons
 * outlive each form, state has to be cleared between tests, and between the cases looped inside
 * one test. The last test compares view settings instead: the 3-D view as first opened against the
 * same view after a reset.
 */
#include "dialogs/TGridForm.h"
#include "main/TMainForm.h"

#include "main/support/MainFormFixture.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/SectionFlyweightFactory.h"
#include "records/support/ProbeSection.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds model, section and grid clean-up to the window fixture, plus helpers that set a grid and
// count fixed supports.
class MainFormGenerationTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The factory is shared by the whole process, so a section left in it would come before
        // those a test adds and be the one given to generated members.
        SectionFlyweightFactory::Instance()->Clear();
        NodeDB::Instance()->planeTolerance = NodeDB::Instance()->duplicateTolerance = 0.001F;
    }
    void TearDown() override
    {
        // Elements hold pointers to their end nodes and section, so they go before both. The form
        // is a local of the test body and is already destroyed here.
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        GridDB::Instance()->Reset();
        MainFormTest::TearDown();
    }

    // Each list is keyed by the plane its lines stand for: a fixed x is a Y-Z plane, a fixed y a
    // Z-X plane. The whole map is replaced, so no line of an earlier case survives.
    static void SetGrid(std::vector<float> x, std::vector<float> y, std::vector<float> z)
    {
        GridDB::Instance()->gridLines = {
            {ViewPlaneYZ, std::move(x)}, {ViewPlaneZX, std::move(y)}, {ViewPlaneXY, std::move(z)}};
    }
    // True only when the node has exactly six flags, all restrained, and the support flag is 1; a
    // partly restrained node does not count.
    static bool Fixed(const Node& n)
    {
        return n.dofFlags == std::vector<std::int32_t>(6, Node::kRestrained) && n.supportFlag == 1;
    }
    static int FixedCount()
    {
        int fixed = 0;
        for (const Node* n : NodeDB::Instance()->primaryNodes) fixed += Fixed(*n) ? 1 : 0;
        return fixed;
    }
};

}  // namespace

TEST_F(MainFormGenerationTest, QuickModelGenerationAsksThenBuildsTheFrameOnTheGrid)
{
    struct Case {
        std::vector<float> x, y, z;
    };
    const Case cases[] = {
        {{0, 6}, {0, 3, 6}, {0, 4}},                    // 8 columns, 8 beams, 12 nodes
        {{0, 5, 10, 15}, {0, 4.5F, 7.5F}, {0, 7, 14}},  // 24 columns, 34 beams
        {{0}, {0, 3, 6, 9}, {0}},                       // one column line, no beam
    };
    for (const Case& c : cases) {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        SetGrid(c.x, c.y, c.z);
        TMainForm form;
        form.New1Click();
        // Set after New1Click so that the 1 expected below has to come from the generation
        // command.
        form.MODEL_VIEW = 0;
        ui.questions.clear();
        ui.answers = {true};
        form.QuickModelGeneration1->trigger();

        ASSERT_EQ(ui.questions.size(), 1U);
        EXPECT_EQ(ui.questions[0].text, "Quickly Initialize Model?");
        EXPECT_EQ(ui.questions[0].caption, "Please note");
        const std::size_t nX = c.x.size(), nY = c.y.size(), nZ = c.z.size();
        EXPECT_EQ(ElementDB::Instance()->columns.size(), nX * nZ * (nY - 1));
        // Beams lie on every level but the lowest. In the second case a level has 3 x 3 = 9 along
        // x and 4 x 2 = 8 along z, so two levels give 34.
        EXPECT_EQ(ElementDB::Instance()->beams.size(), (nY - 1) * ((nX - 1) * nZ + nX * (nZ - 1)));
        EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), nX * nY * nZ);
        EXPECT_EQ(FixedCount(), static_cast<int>(nX * nZ));
        // Works in both directions: every node at y = 0 is fixed and no node above it is. The
        // second case has 4 x 3 = 12 fixed nodes out of 36.
        for (const Node* n : NodeDB::Instance()->primaryNodes) EXPECT_EQ(Fixed(*n), n->y == 0.0F) << n->name;
        EXPECT_EQ(form.MODEL_VIEW, 1);
        EXPECT_TRUE(form.SpeedButton9->isChecked());
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(MainFormGenerationTest, QuickModelGenerationIsRefusedSilentlyOrCancelled)
{
    SetGrid({0, 6}, {0, 3}, {0, 4});
    TMainForm form;
    // No views yet.
    form.QuickModelGeneration1->trigger();
    EXPECT_TRUE(ui.questions.empty());

    form.New1Click();
    ui.answers = {false};
    form.QuickModelGeneration1->trigger();
    // The count is never cleared in this test, so staying at 1 further down means that the later
    // triggers asked nothing.
    EXPECT_EQ(ui.questions.size(), 1U);
    EXPECT_TRUE(NodeDB::Instance()->IsEmpty());

    // A model that has a node already.
    NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
    form.QuickModelGeneration1->trigger();
    EXPECT_EQ(ui.questions.size(), 1U);
    EXPECT_TRUE(ElementDB::Instance()->columns.empty());

    // No grid.
    NodeDB::Instance()->Clear();
    // The node is removed first, leaving the missing grid as the reason for the refusal.
    GridDB::Instance()->Reset();
    GridDB::Instance()->gridLines.clear();
    form.QuickModelGeneration1->trigger();
    EXPECT_EQ(ui.questions.size(), 1U);
}

TEST_F(MainFormGenerationTest, TheFirstSectionGoesToEveryGeneratedMember)
{
    auto* first = new ProbeSection("FSEC1");
    // With two sections present, a generator that took the latest one instead of the first would
    // fail the pointer comparison below.
    auto* second = new ProbeSection("FSEC2");
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(first));
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(second));
    SetGrid({0, 6}, {0, 3}, {0, 4});
    TMainForm form;
    // Called directly, so no view is opened and no question has to be answered.
    form.QuickInitializeModel();
    ASSERT_EQ(ElementDB::Instance()->columns.size(), 4U);
    for (const auto* list : {&ElementDB::Instance()->columns, &ElementDB::Instance()->beams})
        for (const LineElement* e : *list) EXPECT_EQ(e->section, first) << e->name;
}

TEST_F(MainFormGenerationTest, GantroClearsTheModelAndOpensTheGeneratorWithTheColours)
{
    RegisterStandIn(DialogNames::TInitializeSchoolBuildingForm);
    SetGrid({0, 6}, {0, 3}, {0, 4});
    TMainForm form;
    NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
    form.ShowPlaneComboBox->addItem("Y-Z Plane @ X=0");
    // The selection holds a plain pointer to a node the command is about to remove, so it has to
    // be emptied along with the model or it would dangle.
    form.SelectedNodes = {NodeDB::Instance()->primaryNodes.front()};
    form.BoundaryConditionColor = {0.1F, 0.2F, 0.3F, 0.4F};

    form.Gantro1->trigger();
    // A null override cursor shows that no wait cursor is left on the application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_TRUE(form.SelectedNodes.empty());
    EXPECT_EQ(form.ShowPlaneComboBox->count(), 0);
    EXPECT_EQ(form.ShowPlaneComboBox->currentText(), "");
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"TInitializeSchoolBuildingForm Create",
                                                   "TInitializeSchoolBuildingForm SetPreviewColors"}));
    ASSERT_EQ(standIns.size(), 1U);
    EXPECT_EQ(standIns[0]->context, &form);
    EXPECT_TRUE(standIns[0]->isVisible());
    using Color3 = SchoolToolDialog::Color3;
    // The last colour is the boundary condition colour cut to its first three components; the
    // fourth, 0.4, is dropped.
    EXPECT_EQ(standIns[0]->previewColors,
              (std::array<Color3, 6>{form.NodeColor, form.BeamColor, form.ColumnColor, form.BraceColor,
                                     form.BackgroundColor, Color3{0.1F, 0.2F, 0.3F}}));

    // With a model on screen nothing happens.
    form.New1Click();
    NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
    // The first trigger also found a node but cleared it; the difference now is that New1Click has
    // run.
    form.Gantro1->trigger();
    EXPECT_EQ(standIns.size(), 1U);
    EXPECT_FALSE(NodeDB::Instance()->IsEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFormGenerationTest, TheGeneratorsSegmentsShareNodesThatMeet)
{
    TMainForm form;
    // The entry {1, 2} is too short to give two end points, and two columns are expected from the
    // three entries.
    const std::vector<std::vector<float>> columns{{0, 0, 0, 0, 3, 0}, {6, 0, 0, 6, 3, 0}, {1, 2}};
    // The beam ends lie 0.005 away from the column tops, more than the 0.001 set in SetUp, yet
    // they must join them: 2 bases + 2 tops = 4 nodes.
    const std::vector<std::vector<float>> beams{{0.005F, 3, 0, 6, 3, 0.005F}};
    form.BuildModelFromSegments(columns, beams, {{9, 9, 9, 9, 9, 9}});
    EXPECT_EQ(ElementDB::Instance()->columns.size(), 2U);
    ASSERT_EQ(ElementDB::Instance()->beams.size(), 1U);
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 4U);
    EXPECT_EQ(NodeDB::Instance()->nodeCount, 4);
    const LineElement& beam = *ElementDB::Instance()->beams.front();
    EXPECT_EQ(beam.nodeI, ElementDB::Instance()->columns[0]->nodeJ);
    EXPECT_EQ(beam.nodeJ, ElementDB::Instance()->columns[1]->nodeJ);
    // Only the column bases at y = 0 are fixed; the shared top nodes at y = 3 stay free.
    EXPECT_EQ(FixedCount(), 2);
}

// A model made with File > New's grid dialog or by the school-building generator opens its 3-D
// view as "Restore full size" leaves it: from the scale fitted to the new grid, not from the
// scale of the model before.
TEST_F(MainFormGenerationTest, TheThreeDViewOfAModelJustMadeOpensAsRestoreFullSizeLeavesIt)
{
    Register<TGridForm>();
    for (const bool fromGridDialog : {true, false}) {
        SCOPED_TRACE(fromGridDialog ? "File > New" : "school-building generator");
        // Keeps the grid of the first pass from carrying over into the second.
        GridDB::Instance()->Reset();
        TMainForm form;
        if (fromGridDialog) {
            ui.inputs = {std::string("Frame")};
            form.NewModel1->trigger();
            auto* grid = dynamic_cast<TGridForm*>(form.OpenDialog(DialogNames::TGridForm));
            ASSERT_NE(grid, nullptr);
            grid->BitBtn2->click();
            // Lets events queued by the click run before the view is examined.
            QApplication::processEvents();
        } else {
            SetGrid({0, 1000}, {0, 360, 720}, {0, 375, 750});
            form.StartModelFromSegments({{0, 0, 0, 0, 360, 0}, {1000, 0, 750, 1000, 360, 750}},
                                        {{0, 360, 0, 1000, 360, 0}}, {});
        }
        ASSERT_NE(form.View3D, nullptr);
        const double unitsPerPixel = GridDB::Instance()->scale;
        ASSERT_GT(unitsPerPixel, 0.0);
        // At a scale of 1 the zoom would also be 1, and a fitted view could not be told from an
        // unscaled one.
        ASSERT_NE(unitsPerPixel, 1.0);
        const auto zoom = static_cast<float>(1.0 / unitsPerPixel);
        EXPECT_EQ(form.View3D->Zoom, (std::array<float, 3>{zoom, zoom, zoom}));
        // Copied by value before the click, which acts on the same view object.
        const std::array<std::array<float, 3>, 3> opened{form.View3D->Rotation, form.View3D->Zoom, form.View3D->Pan};
        form.SpeedButton12Click(nullptr);
        EXPECT_EQ(opened,
                  (std::array<std::array<float, 3>, 3>{form.View3D->Rotation, form.View3D->Zoom, form.View3D->Pan}));
        ui.answers = {true};
        form.CloseAllExecute(nullptr);
    }
}
