// The plane view sees only its host: a small host that is no main window drives it, and its tool
// mode alone decides what the left button does.

#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/ViewHost.h"

#include "files/ModelStores.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/ViewPlaneChoice.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Drives a plane view through a hand-made host, to show that the view needs nothing but the host
// interface. The tests set the host's mode, send mouse and key calls straight to the view, and
// then read the result from the node database, the host's selection and its counters. The view
// keeps referring to the host it was built with, so the mode can change while the view stays open.
// Most host calls do nothing here; those that matter record their effect in public fields.
class FakeHost final : public ViewHost {
public:
    ToolMode Mode() const override { return mode; }
    bool SnapToGrid() const override { return false; }
    bool SnapToNodes() const override { return false; }
    const DisplaySettings& Display() const override { return display; }
    ViewState State() const override { return {}; }
    const std::string& StateLegend() const override { return legend; }
    // False means no group colour, and the three colour outputs are left unwritten.
    bool GroupColor(const LineElement*, float&, float&, float&) const override { return false; }
    bool GroupColor(const PanelElement*, float&, float&, float&) const override { return false; }
    bool GroupColor(const JointElement*, float&, float&, float&) const override { return false; }
    Selection& ViewSelection() override { return selection; }
    bool MouseButtonIsDown() const override { return mouseDown; }
    void SetMouseButtonDown(bool down) override { mouseDown = down; }
    void RepaintViews() override {}
    void ModelScaleFitted() override {}
    void SetStatusPanelText(int, const QString&) override {}
    void ShowSelectionCount() override { ++selectionCountsShown; }
    void UpdateUndoRedoButtons() override {}
    void EnableSaveButton() override {}
    void AddPanelOnPickedNodes() override {}
    void AddAREAOnPickedNodes() override {}
    void OpenDataWindows(DataWindow) override {}
    void ShowViewMenu(const QPoint&) override {}
    void StopAnimations() override {}
    bool ViewsMayCloseFreely() const override { return true; }
    void SetViewsMayClose(bool) override {}
    void CloseProject() override {}
    bool ShowsView(const PlaneViewWindow*) const override { return false; }
    bool ShowsView(const View3DWindow*) const override { return false; }
    // Both overloads add to one counter, so a test sees how many views reported, not which kind.
    void ViewGone(const PlaneViewWindow*) override { ++viewsGone; }
    void ViewGone(const View3DWindow*) override { ++viewsGone; }

    ToolMode mode = ToolMode::Select;
    DisplaySettings display;
    Selection selection;
    std::string legend;
    bool mouseDown = false;
    int selectionCountsShown = 0;
    int viewsGone = 0;
};

// Gives each test an empty model with a 10 by 10 grid in the plane Z = 0 and a fresh host. The
// view is left to the test, since one test needs it without a window on screen.
class ViewHostGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
        ModelStores::EmptyAll();
        PlatformUi::Install(&ui);
        GridDB& grid = *GridDB::Instance();
        // Grid lines at 0 and 10 in both directions of the X-Y plane put its centre at (5, 5),
        // which PixelOf counts on.
        grid.gridLines[ViewPlaneYZ] = {0, 10};
        grid.gridLines[ViewPlaneZX] = {0, 10};
        grid.gridLines[ViewPlaneXY] = {0};
        ViewPlaneChoice::Apply("Z - 1");
        host = std::make_unique<FakeHost>();
    }

    void TearDown() override
    {
        // The view goes first, while its host can still take the ViewGone call. Both resets are
        // harmless on null pointers, which is the state after a skipped SetUp or the test that
        // destroys both itself.
        view.reset();
        host.reset();
        ModelStores::EmptyAll();
        // The recorder is a member of the fixture, so its pointer must be withdrawn before the
        // fixture is destroyed.
        PlatformUi::Install(nullptr);
    }

    TChildForm& OpenView()
    {
        view = std::make_unique<TChildForm>(*host);
        // PixelOf has this size built in: 420 and 251 are its halves, and 502 sets the scale.
        // Change them together.
        view->resize(840, 502);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->FormPaint();
        EXPECT_TRUE(view->HasRenderContext());
        return *view;
    }

    // The pixel of plane point (h, v): the grid's centre (5, 5) at the client's centre,
    // 10 / (502 x 0.8) plane units per pixel.
    static QPoint PixelOf(double h, double v)
    {
        // About 0.0249 units per pixel. Point (2, 2) lies 120.48 pixels from the centre both ways
        // and gives pixel (300, 371); v is subtracted because pixel rows count downwards.
        const double u = 10.0 / (502 * 0.8);
        return {static_cast<int>(std::lround(420 + (h - 5) / u)), static_cast<int>(std::lround(251 - (v - 5) / u))};
    }

    void Click(QPoint at)
    {
        // Press and release fall on the same pixel, so this is a click and not a drag.
        view->FormMouseDown(Qt::LeftButton, at.x(), at.y());
        view->FormMouseUp(Qt::LeftButton, at.x(), at.y());
    }

    RecordingUi ui;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<TChildForm> view;
};

TEST_F(ViewHostGL, TheHostsToolModeDecidesWhatAClickDoes)
{
    OpenView();
    const QPoint at = PixelOf(5, 5);

    host->mode = ToolMode::AddNode;
    Click(at);
    ASSERT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    Node* node = NodeDB::Instance()->GetPrimaryNodes().front();
    // The tolerance is about two pixels. With snapping off in the host, the node must land where
    // the click was, not on a grid line at 0 or 10.
    EXPECT_NEAR(node->x, 5, 0.05);
    EXPECT_NEAR(node->y, 5, 0.05);
    EXPECT_TRUE(host->selection.SelectedNodes.empty());
    EXPECT_FALSE(host->mouseDown);

    host->mode = ToolMode::Select;
    view->FormPaint();
    Click(at);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    ASSERT_EQ(host->selection.SelectedNodes.size(), 1U);
    EXPECT_EQ(host->selection.SelectedNodes[0], node);
    // One count after two clicks: the click that added the node did not report a selection.
    EXPECT_EQ(host->selectionCountsShown, 1);

    // No mode (the add buttons released): a click neither adds nor picks.
    host->mode = ToolMode::None;
    // This spot is away from the node, so a wrongly active add mode would make a second node here.
    Click(PixelOf(2, 2));
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    EXPECT_EQ(host->selection.SelectedNodes.size(), 1U);

    // The arrow keys pan only in Translate mode.
    const auto pan = view->Pan;
    // The same key is sent twice with only the mode changed in between, so the mode alone explains
    // the different result.
    view->FormKeyDown(Qt::Key_Left);
    EXPECT_EQ(view->Pan, pan);
    host->mode = ToolMode::Translate;
    view->FormKeyDown(Qt::Key_Left);
    EXPECT_NE(view->Pan, pan);
}

TEST_F(ViewHostGL, AViewGoneTellsItsHostButAViewThatOutlivesItsHostCallsNothing)
{
    // The view is never shown, so the notice to the host must not depend on the window having been
    // opened or painted.
    view = std::make_unique<TChildForm>(*host);
    view.reset();
    EXPECT_EQ(host->viewsGone, 1);

    // Under the address sanitizer a call into the host that is gone fails the run.
    view = std::make_unique<TChildForm>(*host);
    // Reverses the order used in TearDown: the view's destructor now runs with no host left to
    // tell.
    host.reset();
    view.reset();
}

}  // namespace
