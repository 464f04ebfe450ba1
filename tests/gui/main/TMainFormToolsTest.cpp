#include "main/TMainForm.h"
#include "model/AddNodeCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A main window on a grid of 3 X lines, 2 Z lines and 3 story levels.
class TMainFormToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stores outlive a test, so each one starts by dropping what an earlier test may have
        // left. Line elements are built on Node pointers, which is why the elements go before the
        // nodes.
        CommandHistoryCenter::Instance()->Clear();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
        form = std::make_unique<TMainForm>();
        Grid();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // The window goes first because its selected and picked lists hold raw pointers to nodes
        // and elements that the stores are about to drop.
        form.reset();
        CommandHistoryCenter::Instance()->Clear();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
    }
    static void Grid()
    {
        // Each list holds the positions along the axis normal to its plane: YZ planes at X = 0, 5,
        // 10, ZX planes (story levels) at Y = 0, 3, 6 and XY planes at Z = 0, 4. Entry numbers
        // count from 1, so "X - 2" is the plane X = 5 and "Y - 2" the floor at Y = 3.
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 5, 10}}, {ViewPlaneZX, {0, 3, 6}}, {ViewPlaneXY, {0, 4}}};
        // The tolerances are far below the grid spacing, so the whole-number coordinates in these
        // tests fall clearly on a plane or off it.
        NodeDB::Instance()->planeTolerance = NodeDB::Instance()->duplicateTolerance = 0.001F;
        ElementDB::Instance()->axisTolerance = 0.001F;
    }
    // The views of a model, as File > New makes them.
    void OpenViews()
    {
        form->New1Click(nullptr);
        // Set once more after New1Click, so the tests can count on these lines and tolerances
        // whatever a new model starts with.
        Grid();
        ASSERT_NE(form->PlaneView, nullptr);
        ASSERT_NE(form->View3D, nullptr);
    }
    void Activate(QWidget* view)
    {
        // The MDI area activates sub windows, not the widgets inside them, so the one wrapping the
        // view is looked up. If none wraps it, the active window stays as it was.
        for (QMdiSubWindow* window : form->MdiArea->subWindowList())
            if (window->widget() == view) form->MdiArea->setActiveSubWindow(window);
    }
    void Choose(const QString& entry)
    {
        form->ShowPlaneComboBox->setCurrentText(entry);
        // The handler is called by hand, so it runs even when the entry was already the current
        // one.
        form->ShowPlaneComboBoxChange(form->ShowPlaneComboBox);
    }

    // Tests queue replies in printAnswers and inputs, then read messages, printDialogs and
    // inputBoxes to see what the window asked.
    RecordingUi ui;
    // Removed with its contents when the fixture is destroyed, so files written here do not reach
    // the next test.
    QTemporaryDir folder;
    std::unique_ptr<TMainForm> form;
};

TEST_F(TMainFormToolsTest, ViewPlaneEntriesAreChosenOnlyWhileTheGridHasThem)
{
    form->FillViewPlaneCombo();
    QStringList entries;
    for (int i = 0; i < form->ShowPlaneComboBox->count(); ++i) entries << form->ShowPlaneComboBox->itemText(i);
    // The order is X, Z, then Y, with one entry for each grid line: 3 + 2 + 3 = 8.
    EXPECT_EQ(entries, (QStringList{"X - 1", "X - 2", "X - 3", "Z - 1", "Z - 2", "Y - 1", "Y - 2", "Y - 3"}));
    EXPECT_EQ(form->ShowPlaneComboBox->currentText(), "X - 1");

    OpenViews();
    Choose("Y - 3");
    // The letter names the axis normal to the plane, so a Y entry shows a ZX plane.
    EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), ViewPlaneZX);
    EXPECT_EQ(ElementDB::Instance()->gridLineNumber, 3);
    EXPECT_EQ(form->ViewPlaneText, "Y - 3");
    EXPECT_EQ(form->ViewPlaneName, "3");
    EXPECT_EQ(form->PlaneView->Widget()->windowTitle(), "Plane View of Y - 3");

    Choose("X - 2");
    // Takes the level Y = 6 away after the views were opened. "Y - 3" then asks for the third of
    // two levels, and the choice must be refused with plane type, line number and title all still
    // those of X - 2.
    GridDB::Instance()->gridLines[ViewPlaneZX] = {0, 3};
    Choose("Y - 3");
    EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), ViewPlaneYZ);
    EXPECT_EQ(ElementDB::Instance()->gridLineNumber, 2);
    EXPECT_EQ(form->PlaneView->Widget()->windowTitle(), "Plane View of X - 2");
}

TEST_F(TMainFormToolsTest, ChangingThePlaneKeepsTheSelectionAndPicksItsInPlanePart)
{
    OpenViews();
    // Starts on Z = 0, so that choosing X - 1 later is a real change of plane.
    Choose("Z - 1");
    NodeDB& nodes = *NodeDB::Instance();
    // The store takes ownership and hands back a plain pointer, which stays usable only while the
    // node is in the store.
    Node* a = nodes.AdoptNode(std::make_unique<Node>(1, 0.0F, 3.0F, 0.0F));
    Node* b = nodes.AdoptNode(std::make_unique<Node>(2, 5.0F, 3.0F, 0.0F));
    Node* c = nodes.AdoptNode(std::make_unique<Node>(3, 0.0F, 3.0F, 4.0F));
    // The beam runs from (0, 3, 0) to (5, 3, 0) and the side element from (0, 3, 0) to (0, 3, 4).
    // Only the side element has both ends on X = 0, the plane of X - 1.
    LineElement* beam = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, a, b));
    LineElement* side = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, a, c));
    form->SelectedLineElements = {beam, side};
    Choose("X - 1");
    EXPECT_EQ(form->SelectedLineElements.size(), 2U);
    EXPECT_EQ(form->PickedLineElements, std::vector<LineElement*>{side});
    // The status text counts the selection, which is 2, and not the single picked element.
    EXPECT_EQ(form->StatusPanelText(0), "2 BeamColumns selected");
}

TEST_F(TMainFormToolsTest, PickingModesNeedThePlaneViewButTheirButtonsStillGoDown)
{
    form->SetStatusPanelText(0, "Mode");
    // No view is open yet: the three handlers still move the button, and the last one leaves
    // SpeedButton28 down, but the status text must stay "Mode".
    form->PointertoSelect1Click(nullptr);
    form->RubberBand1Click(nullptr);
    form->IntersectingSelect1Click(nullptr);
    EXPECT_TRUE(form->SpeedButton28->isChecked());
    EXPECT_EQ(form->StatusPanelText(0), "Mode");

    OpenViews();
    struct Case {
        // A pointer to member lets one loop run all the handlers through the same checks.
        void (TMainForm::*handler)(QObject*);
        QString status;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {&TMainForm::PointertoSelect1Click, "Select", Qt::ArrowCursor},
        {&TMainForm::AddBeamColumnSpeedButtonClick, "Create Elements or Nodes", Qt::CrossCursor},
        {&TMainForm::RubberBand1Click, "Rubber Band", Qt::DragMoveCursor},
        {&TMainForm::IntersectingSelect1Click, "Intersection Line", Qt::DragMoveCursor},
    };
    for (const Case& c : cases) {
        // Filled with dummy text first, so the empty panels below prove that the handler cleared
        // them.
        form->SetStatusPanelText(1, "x");
        form->SetStatusPanelText(2, "y");
        (form.get()->*c.handler)(nullptr);
        EXPECT_EQ(form->StatusPanelText(0), c.status);
        EXPECT_EQ(form->StatusPanelText(1), "");
        EXPECT_EQ(form->StatusPanelText(2), "");
        EXPECT_EQ(form->PlaneView->Widget()->cursor().shape(), c.cursor) << c.status.toStdString();
    }
    // The intersecting mode was the last case in the loop, so its button is the one still down.
    EXPECT_TRUE(form->SpeedButton28->isChecked());
    EXPECT_FALSE(form->SelectSpeedButton->isChecked());

    // Lock: back to select mode only from a drawing tool.
    form->SpeedButton15Click(nullptr);
    EXPECT_TRUE(form->SpeedButton28->isChecked());
    // setChecked puts the button down without running its click handler, so the add mode has to be
    // read from the button itself.
    form->AddTrussSpeedButton->setChecked(true);
    EXPECT_TRUE(form->IsAddModeActive());
    form->SpeedButton15Click(nullptr);
    EXPECT_TRUE(form->SelectSpeedButton->isChecked());
    EXPECT_FALSE(form->IsAddModeActive());
    EXPECT_EQ(form->StatusPanelText(0), "Select");
}

// The views read the tool mode as a value: it is the mode of the mode button that is down,
// whether a click, a menu item or the window's own code put it down.
TEST_F(TMainFormToolsTest, ToolModeIsTheModeOfTheButtonThatIsDown)
{
    EXPECT_EQ(form->Mode(), ToolMode::Rotate);  // as the window starts
    // Opened because the menu handlers further down go through the plane view as well as the
    // buttons.
    OpenViews();
    const std::pair<QToolButton * TMainForm::*, ToolMode> buttons[] = {
        {&TMainForm::AddNodeSpeedButton, ToolMode::AddNode},
        {&TMainForm::AddBeamColumnSpeedButton, ToolMode::AddBeamColumn},
        {&TMainForm::AddTrussSpeedButton, ToolMode::AddTruss},
        {&TMainForm::AddDamperSpeedButton, ToolMode::AddDamper},
        {&TMainForm::AddPanelSpeedButton, ToolMode::AddPanel},
        {&TMainForm::AddAREASpeedButton, ToolMode::AddAREA},
        {&TMainForm::SelectSpeedButton, ToolMode::Select},
        {&TMainForm::RBSpeedButton, ToolMode::RubberBand},
        {&TMainForm::SpeedButton28, ToolMode::IntersectingSelect},
        {&TMainForm::DefineIPSpeedButton, ToolMode::DefineInclinedPlane},
        {&TMainForm::SpeedButton19, ToolMode::Translate},
        {&TMainForm::SpeedButton24, ToolMode::Rotate},
    };
    // From the second round on, the button of the round before is still down when the next is
    // clicked, so this also shows that the mode moves on.
    for (const auto& [button, mode] : buttons) {
        (form.get()->*button)->click();
        EXPECT_EQ(form->Mode(), mode) << (form.get()->*button)->text().toStdString();
        EXPECT_EQ(form->IsAddModeActive(), IsAddMode(mode)) << (form.get()->*button)->text().toStdString();
    }

    form->PointertoSelect1Click(nullptr);
    EXPECT_EQ(form->Mode(), ToolMode::Select);
    form->RubberBand1Click(nullptr);
    EXPECT_EQ(form->Mode(), ToolMode::RubberBand);
    form->IntersectingSelect1Click(nullptr);
    EXPECT_EQ(form->Mode(), ToolMode::IntersectingSelect);
    form->AddTrussSpeedButton->setChecked(true);
    form->SpeedButton15Click(nullptr);  // Lock
    EXPECT_EQ(form->Mode(), ToolMode::Select);

    // Releasing the add buttons leaves no mode when one of them was down, and the mode as it
    // was otherwise.
    form->AddDamperSpeedButton->setChecked(true);
    form->ReleaseAddButtons();
    EXPECT_EQ(form->Mode(), ToolMode::None);
    EXPECT_FALSE(form->IsAddModeActive());
    form->RBSpeedButton->setChecked(true);
    form->ReleaseAddButtons();
    EXPECT_EQ(form->Mode(), ToolMode::RubberBand);

    // The snap items as the views see them.
    form->SanptoGridIntersections1->setChecked(false);
    form->SnaptoNodes1->setChecked(true);
    EXPECT_FALSE(form->SnapToGrid());
    EXPECT_TRUE(form->SnapToNodes());
}

TEST_F(TMainFormToolsTest, DrawPopupChecksOneItemAndSnapItemsToggle)
{
    form->AddTruss1Click(nullptr);
    // The second choice must also take the check off the first, since AddTruss1 was chosen just
    // before.
    form->AddNode1Click(nullptr);
    EXPECT_TRUE(form->AddNode1->isChecked());
    EXPECT_FALSE(form->AddTruss1->isChecked());
    EXPECT_FALSE(form->AddBeamColumn1->isChecked());
    EXPECT_FALSE(form->AddDamper1->isChecked());

    EXPECT_TRUE(form->SanptoGridIntersections1->isChecked());
    // Called directly, the handler has to flip the item itself.
    form->SanptoGridIntersections1Click(nullptr);
    EXPECT_FALSE(form->SanptoGridIntersections1->isChecked());
    // trigger() already flips a checkable action before its handler runs. A second flip in the
    // handler would bring the check mark back, so one trigger must end unchecked.
    form->SnaptoNodes1->trigger();  // through the menu
    EXPECT_FALSE(form->SnaptoNodes1->isChecked());
    form->SnaptoNodes1->trigger();
    EXPECT_TRUE(form->SnaptoNodes1->isChecked());
}

TEST_F(TMainFormToolsTest, ZoomActsOnTheActiveViewAndRestoreResetsBothCameras)
{
    form->SpeedButton13Click(nullptr);  // no views: nothing
    OpenViews();
    // The zoom buttons work on the active sub window, so the test picks it explicitly.
    Activate(form->PlaneView->Widget());
    form->SpeedButton13Click(nullptr);
    // One step multiplies by 1.1. The plane view scales its first two axes only and keeps the
    // third at 1, while the inactive 3-D view does not change.
    EXPECT_FLOAT_EQ(form->PlaneView->Zoom[0], 1.1F);
    EXPECT_FLOAT_EQ(form->PlaneView->Zoom[1], 1.1F);
    EXPECT_FLOAT_EQ(form->PlaneView->Zoom[2], 1.0F);
    EXPECT_EQ(form->View3D->Zoom, (std::array<float, 3>{1, 1, 1}));

    Activate(form->View3D->Widget());
    form->SpeedButton14Click(nullptr);
    // Zooming out divides by the same 1.1, so a step in and a step out cancel. In the 3-D view the
    // third axis changes too.
    EXPECT_FLOAT_EQ(form->View3D->Zoom[2], 1.0F / 1.1F);
    EXPECT_FLOAT_EQ(form->PlaneView->Zoom[0], 1.1F);

    form->View3D->Rotation = {10, 20, 30};
    form->View3D->Pan = {1, 2, 3};
    form->PlaneView->Pan = {4, 5, 6};
    // With a scale of 0.5 the restored 3-D zoom is 2 on each axis, as 1 / 0.5 gives, while the
    // plane view goes back to 1 regardless of the scale.
    GridDB::Instance()->scale = 0.5;
    form->SpeedButton12Click(nullptr);
    EXPECT_EQ(form->PlaneView->Zoom, (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(form->PlaneView->Pan, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(form->View3D->Rotation, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(form->View3D->Zoom, (std::array<float, 3>{2, 2, 2}));
    EXPECT_EQ(form->View3D->Pan, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(TMainFormToolsTest, SaveButtonIsOnlyEverEnabledForAnExistingModelFile)
{
    form->SetSaveEnabled(false);
    form->InputFilePath.clear();
    form->EnableSaveButton();
    EXPECT_FALSE(form->SpeedButton27->isEnabled());
    // A path alone is not enough: nothing exists under this name, so the button stays disabled.
    form->InputFilePath = folder.filePath("missing.ipt").toStdString();
    form->EnableSaveButton();
    EXPECT_FALSE(form->SpeedButton27->isEnabled());
    // Opening for writing creates an empty file, which is enough because only its existence
    // matters here, not its content.
    QFile file(folder.filePath("frame.ipt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form->InputFilePath = folder.filePath("frame.ipt").toStdString();
    form->EnableSaveButton();
    EXPECT_TRUE(form->SpeedButton27->isEnabled());
    // EnableSaveButton turns the button on but does not turn it off: with the path gone again, it
    // stays enabled.
    form->InputFilePath.clear();
    form->EnableSaveButton();
    EXPECT_TRUE(form->SpeedButton27->isEnabled());
}

TEST_F(TMainFormToolsTest, DisplaySwitchesArePushedIntoTheStores)
{
    // Two switches are on and two off, so both values are seen to arrive.
    form->DisplayNodeTag = 1;
    form->DisplayLoadTag = 1;
    form->Display_Area = 0;
    form->DisplayNodalMass = 0;
    form->PushDisplayFlags();
    EXPECT_TRUE(NodeDB::Instance()->display.nodeTag);
    // The load tag switch feeds both stores, so it is checked in each.
    EXPECT_TRUE(NodeDB::Instance()->display.loadTag);
    EXPECT_TRUE(ElementDB::Instance()->display.loadTag);
    EXPECT_FALSE(ElementDB::Instance()->display.area);
    EXPECT_FALSE(NodeDB::Instance()->display.nodalMass);
}

TEST_F(TMainFormToolsTest, SnapSceneWritesTheWindowIntoTheModelsFolderOrTheCurrentOne)
{
    form->resize(640, 400);
    // A drawing tool is down beforehand, so the check after the snapshot shows that taking it
    // returns to select mode.
    form->AddBeamColumnSpeedButton->setChecked(true);
    // Only the folder part of the base path counts for the picture: it is named "Full Screen.bmp",
    // not after the model.
    form->ModelBasePath = folder.filePath("frame").toStdString();
    form->SpeedButton21Click(nullptr);
    EXPECT_TRUE(form->SelectSpeedButton->isChecked());
    QImage shot(folder.filePath("Full Screen.bmp"));
    ASSERT_FALSE(shot.isNull());
    // Compared with the window's own size, as Qt may adjust a resize request to the window's size
    // limits.
    EXPECT_EQ(shot.size(), form->size());

    const QString before = QDir::currentPath();
    QTemporaryDir current;
    // The current directory belongs to the whole process, so it is put back at the end of the
    // test, before the temporary folder is removed.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    form->ModelBasePath.clear();
    form->SpeedButton21Click(nullptr);
    EXPECT_TRUE(QFileInfo::exists(current.filePath("Full Screen.bmp")));
    QDir::setCurrent(before);
}

TEST_F(TMainFormToolsTest, PrintingPrintsTheSceneAndTheViewPicturesThatExist)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = folder.filePath("print.pdf");
    printer.setOutputFileName(pdf);
    // Sends the output to a PDF file, whose existence and size then tell whether anything was
    // printed.
    form->PrintTarget = &printer;
    form->ModelBasePath = folder.filePath("frame").toStdString();

    // Cancelled in the print dialog: the scene is still taken, nothing is printed.
    ui.printAnswers = {false};
    form->PrintSpeedButtonClick(nullptr);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Full Screen.bmp")));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // No "_2D.bmp" nor "_3D.bmp": the scene alone, no message.
    form->PrintSpeedButtonClick(nullptr);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(ui.messages.empty());
    // One dialog for the cancelled call and one for the call that printed.
    EXPECT_EQ(ui.printDialogs, 2);

    // A picture of the 3-D view is printed last.
    QFile::remove(pdf);
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The view picture is found by its name, the model's base path followed by "_3D.bmp".
    picture.save(folder.filePath("frame_3D.bmp"), "BMP");
    form->PrintSpeedButtonClick(nullptr);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(TMainFormToolsTest, UndoOfAnAddedNodeLeavesNoSelectedNodeBehind)
{
    OpenViews();
    Choose("Z - 1");
    auto command = std::make_unique<AddNodeCommand>(2.0F, 2.0F, 0.0F);
    command->Execute();
    // The history takes over the command, so the local pointer is empty from here on and the node
    // is looked up by position.
    CommandHistoryCenter::Instance()->Push(std::move(command));
    Node* added = NodeDB::Instance()->FindNodeNear(2.0F, 2.0F, 0.0F);
    ASSERT_NE(added, nullptr);
    // Both lists now point at the node that undo will take away. They must be emptied with it, or
    // they would keep pointers to a node that is no longer in the model.
    form->SelectedNodes = {added};
    form->PickedNodes = {added};
    // The command was pushed past the window, so the undo button has to be refreshed by hand.
    form->UpdateUndoRedoButtons();
    EXPECT_TRUE(form->SpeedButton7->isEnabled());

    form->SpeedButton7Click(nullptr);
    EXPECT_TRUE(form->SelectedNodes.empty());
    EXPECT_TRUE(form->PickedNodes.empty());
    EXPECT_EQ(form->StatusPanelText(0), "");
    EXPECT_FALSE(form->SpeedButton7->isEnabled());
    EXPECT_TRUE(form->SpeedButton8->isEnabled());

    // Deleting it after the redo: "Erase".
    form->SpeedButton8Click(nullptr);
    // Looked up afresh, because the node after a redo need not be the same object as the one
    // before the undo.
    added = NodeDB::Instance()->FindNodeNear(2.0F, 2.0F, 0.0F);
    ASSERT_NE(added, nullptr);
    form->SelectedNodes = {added};
    form->SpeedButton17Click(nullptr);
    EXPECT_EQ(NodeDB::Instance()->FindNodeNear(2.0F, 2.0F, 0.0F), nullptr);
    EXPECT_EQ(form->StatusPanelText(0), "Erase");
}

TEST_F(TMainFormToolsTest, APanelOfFourPickedNodesLiesInThePlaneShown)
{
    form->AddPanelElementExecute(nullptr);  // no views, no nodes: nothing
    OpenViews();
    Choose("Y - 2");  // the floor at Y = 3
    NodeDB& nodes = *NodeDB::Instance();
    std::vector<Node*> corners;
    int number = 0;
    // The corners go round the rectangle in order, 5 by 4, all at the level Y = 3 of the plane
    // shown.
    for (const auto& [x, z] : std::vector<std::pair<float, float>>{{0, 0}, {5, 0}, {5, 4}, {0, 4}})
        corners.push_back(nodes.AdoptNode(std::make_unique<Node>(++number, x, 3.0F, z)));
    // Three nodes do not make a panel, so the call must leave the store empty.
    form->PickedNodes = {corners[0], corners[1], corners[2]};
    form->AddPanelElementExecute(nullptr);
    EXPECT_TRUE(ElementDB::Instance()->panels.empty());
    form->PickedNodes = corners;
    form->AddPanelElementExecute(nullptr);
    ASSERT_EQ(ElementDB::Instance()->panels.size(), 1U);
    EXPECT_EQ(ElementDB::Instance()->panels.front()->planeType, ViewPlaneZX);
    // The picked nodes are used up by the new panel, so a repeated call would not start from the
    // same four.
    EXPECT_TRUE(form->PickedNodes.empty());
    EXPECT_TRUE(form->SpeedButton7->isEnabled());
}

TEST_F(TMainFormToolsTest, ACancelledInputBoxChangesNoElement)
{
    LineElement* a = ElementDB::Instance()->AddBeam(ViewPlaneXY, 0, 3, 0, 5, 3, 0);
    LineElement* b = ElementDB::Instance()->AddBeam(ViewPlaneXY, 5, 3, 0, 10, 3, 0);
    ASSERT_TRUE(a && b);
    // Element a gets 15 while b keeps 0, so writing either zero or the offered 90 on cancel would
    // show in at least one of them.
    a->angle = 15.0F;
    form->SelectedLineElements = {a, b};
    // An empty answer stands for Cancel, one for each of the three handlers called below.
    ui.inputs = {std::nullopt, std::nullopt, std::nullopt};
    form->AssignElemPhiExecute(nullptr);
    form->AssignDampingCoefficientExecute(nullptr);
    // Renaming is tried with a single element selected, unlike the two assignments before it.
    form->SelectedLineElements = {a};
    const std::string name = a->name;
    form->RenameLineElementExecute(nullptr);
    EXPECT_EQ(a->angle, 15.0F);
    EXPECT_EQ(b->angle, 0.0F);
    EXPECT_EQ(a->dampingCoefficient, 0.0F);
    EXPECT_EQ(a->name, name);
    EXPECT_TRUE(ui.messages.empty());
    // Three recorded boxes prove that each handler did ask, so the unchanged values come from the
    // cancel and not from an early return.
    ASSERT_EQ(ui.inputBoxes.size(), 3U);
    // The angle box offers 90, not the 15 that element a already has.
    EXPECT_EQ(ui.inputBoxes[0].defaultText, "90");
}

}  // namespace
