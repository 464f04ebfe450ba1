// The plane view drawn and picked in a real OpenGL context (Mesa under Xvfb). Pixel positions
// follow from the view's mapping: the grid X 0..10, Y 0..10 in a client of 840 x 502 pixels gives
// u = 10 / (502 x 0.8) plane units per pixel, the grid's centre (5, 5) at the client's centre.

#include "views/TChildForm.h"

#include "files/ReadKORVAL.h"
#include "views/GLSetup.h"

#include "files/ModelStores.h"
#include "main/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/CompositeElementLoad.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/PointElementLoad.h"
#include "model/ViewPlaneChoice.h"
#include "model/support/RecordingUi.h"
#include "records/REZ.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 840;
constexpr int kHeight = 502;
const double kU = 10.0 / (kHeight * 0.8);

class PlaneViewGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
        ModelStores::EmptyAll();
        PlatformUi::Install(&ui);
        form = std::make_unique<TMainForm>();
        form->BackgroundColor = {0, 0, 0};
        form->NodePointSize = 6;
        form->DisplayCoordinateRef = 0;
        GridDB& grid = *GridDB::Instance();
        grid.gridLines[ViewPlaneYZ] = {0, 10};
        grid.gridLines[ViewPlaneZX] = {0, 10};
        grid.gridLines[ViewPlaneXY] = {0};
        ShowPlane();
    }

    void TearDown() override
    {
        view.reset();
        form.reset();
        ModelStores::EmptyAll();
        PlatformUi::Install(nullptr);
    }

    static void ShowPlane() { ViewPlaneChoice::Apply("Z - 1"); }

    static void Settle()
    {
        ElementDB::Instance()->DiscardChanges();
        NodeDB::Instance()->DiscardChanges();
        ShowPlane();
    }

    TChildForm& OpenView()
    {
        view = std::make_unique<TChildForm>(*form);
        form->PlaneView = view.get();
        view->resize(kWidth, kHeight);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->FormPaint();
        EXPECT_TRUE(view->HasRenderContext());
        return *view;
    }

    // The pixel of plane point (h, v) at zoom 1 and no pan.
    static QPoint PixelOf(double h, double v)
    {
        return {static_cast<int>(std::lround(kWidth / 2.0 + (h - 5) / kU)),
                static_cast<int>(std::lround(kHeight / 2.0 - (v - 5) / kU))};
    }

    QImage Picture()
    {
        view->FormPaint();
        return view->grabFramebuffer();
    }

    // Whether a pixel within r of (x, y) has the colour (each component within 40 of 255 x c).
    static bool ColourNear(const QImage& image, QPoint at, std::array<float, 3> c, int r = 2)
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (!image.rect().contains(p)) continue;
                const QColor q = image.pixelColor(p);
                if (std::abs(q.red() - c[0] * 255) < 40 && std::abs(q.green() - c[1] * 255) < 40 &&
                    std::abs(q.blue() - c[2] * 255) < 40)
                    return true;
            }
        return false;
    }

    static int CountColour(const QImage& image, QRect area, std::array<float, 3> c)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && ColourNear(image, {x, y}, c, 0)) ++count;
        return count;
    }

    // Presses and releases the left button at the pixels as the mouse would.
    void Drag(QPoint from, QPoint to)
    {
        view->FormMouseDown(Qt::LeftButton, from.x(), from.y());
        view->FormMouseMove(to.x(), to.y());
        view->FormMouseUp(Qt::LeftButton, to.x(), to.y());
    }

    void Tool(QToolButton* button) { button->setChecked(true); }

    RecordingUi ui;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TChildForm> view;
};

// A portal: columns at x = 0 and 10 from y = 0 to 10, the beam on top.
void BuildPortal()
{
    ElementDB& elements = *ElementDB::Instance();
    elements.AddColumn(2, 0, 0, 0, 0, 10, 0);
    elements.AddColumn(2, 10, 0, 0, 10, 10, 0);
    elements.AddBeam(2, 0, 10, 0, 10, 10, 0);
}

Node* NodeAt(float x, float y, float z)
{
    for (Node* node : NodeDB::Instance()->GetPrimaryNodes())
        if (node->x == x && node->y == y && node->z == z) return node;
    return nullptr;
}

std::vector<std::string> Names(const planeview::PickNameMaps::Map& map)
{
    std::vector<std::string> names;
    for (const auto& [key, name] : map) names.push_back(name);
    return names;
}

}  // namespace

TEST_F(PlaneViewGL, DrawsTheBeamTheNodeTheSupportBelowItAndTheReferenceSquare)
{
    BuildPortal();
    Node* base = NodeAt(0, 0, 0);
    ASSERT_NE(base, nullptr);
    base->supportFlag = 1;
    base->supportXY = 1;
    Settle();
    form->BeamColor = {1, 1, 0};
    form->ColumnColor = {0, 1, 0};
    form->NodeColor = {1, 0, 0};
    form->BoundaryConditionColor = {0, 0, 1, 1};
    form->DisplayCoordinateRef = 1;
    OpenView();
    const QImage image = Picture();

    EXPECT_TRUE(ColourNear(image, PixelOf(5, 10), {1, 1, 0})) << "beam midpoint";
    EXPECT_TRUE(ColourNear(image, PixelOf(0, 5), {0, 1, 0})) << "column";
    EXPECT_TRUE(ColourNear(image, PixelOf(10, 10), {1, 0, 0})) << "node";
    // The fixed support is a 16 x 10 pixel block hanging below its node.
    const QPoint node = PixelOf(0, 0);
    EXPECT_TRUE(ColourNear(image, node + QPoint(0, 5), {0, 0, 1}, 1));
    EXPECT_TRUE(ColourNear(image, node + QPoint(6, 8), {0, 0, 1}, 1));
    EXPECT_FALSE(ColourNear(image, node + QPoint(0, -6), {0, 0, 1}, 1));
    // The X-Y plane's reference square (1, 1, 0) at alpha 0.5 over black, 30 to 50 pixels from
    // the lower left corner.
    EXPECT_TRUE(ColourNear(image, {40, kHeight - 40}, {0.5F, 0.5F, 0}, 0));
}

TEST_F(PlaneViewGL, NodeNamesEndAtTheirNodeAndAreDrawnAsTheyAre)
{
    BuildPortal();
    Settle();
    NodeDB::Instance()->RenameNode(NodeAt(10, 0, 0), "節點");
    NodeDB::Instance()->RenameNode(NodeAt(10, 10, 0), "%s%n%s");
    NodeDB::Instance()->RenameNode(NodeAt(0, 10, 0), "LEFT");
    form->DisplayNodeTag = 1;
    form->NodeTagColor = {0, 1, 1};
    form->NodeInfoTagSize = 16;
    OpenView();
    view->SetLabelFontHeights(16, 12);
    const QImage image = Picture();

    for (const QPoint node : {PixelOf(0, 10), PixelOf(10, 0), PixelOf(10, 10)}) {
        const QRect left(node.x() - 80, node.y() - 24, 80, 30);
        const QRect right(node.x() + 1, node.y() - 24, 60, 30);
        EXPECT_GT(CountColour(image, left, {0, 1, 1}), 10) << "label left of " << node.x() << "," << node.y();
        EXPECT_EQ(CountColour(image, right, {0, 1, 1}), 0) << "nothing right of the node";
    }
}

TEST_F(PlaneViewGL, ClickingANodeKeepsItAloneAndSupportsAreNeverAmongTheSelectable)
{
    BuildPortal();
    Node* base = NodeAt(0, 0, 0);
    base->supportFlag = 1;
    base->supportXY = 1;
    Settle();
    OpenView();
    view->FormPaint();

    view->PickPoint(PixelOf(0, 0).x(), PixelOf(0, 0).y());
    EXPECT_EQ(Names(view->PickNames[planeview::PickNameMaps::Nodes]), std::vector<std::string>{base->name});
    EXPECT_TRUE(view->PickNames[planeview::PickNameMaps::LineElements].size() <= 1U);
    view->MergePointPick();
    ASSERT_EQ(form->SelectedNodes.size(), 1U);
    EXPECT_EQ(form->SelectedNodes[0], base);
    // The support symbol below the node carries a name of its own that no selection takes.
    view->PickPoint(PixelOf(0, 0).x(), PixelOf(0, 0).y() + 7);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(view->PickNames[i].empty()) << i;

    // An empty spot picks nothing.
    view->PickPoint(PixelOf(5, 5).x(), PixelOf(5, 5).y());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(view->PickNames[i].empty()) << i;
}

TEST_F(PlaneViewGL, BandsLeftCrossRightEncloseAndUpEqualsDown)
{
    BuildPortal();
    Settle();
    OpenView();
    const std::string beam = ElementDB::Instance()->beams.front()->name;
    const auto pickedBeams = [&] {
        std::vector<std::string> names;
        for (const auto& [key, name] : view->PickNames[0])
            if (name == beam) names.push_back(name);
        return names.size();
    };
    const QPoint a = PixelOf(3, 9);
    const QPoint b = PixelOf(7, 11);  // over the middle part of the beam only

    // Right to left over part of the beam: a crossing band takes it.
    view->PickRectangle(b.x(), b.y(), a.x(), a.y());
    EXPECT_EQ(pickedBeams(), 1U);
    // Left to right over the same part: a window band does not.
    view->PickWindow(a.x(), a.y(), b.x(), b.y());
    EXPECT_EQ(pickedBeams(), 0U);
    // Left to right around the whole beam, dragged down and dragged up.
    const QPoint c = PixelOf(-1, 9);
    const QPoint d = PixelOf(11, 11);
    view->PickWindow(c.x(), c.y(), d.x(), d.y());
    EXPECT_EQ(pickedBeams(), 1U);
    const auto down = view->PickNames[0];
    const auto downNodes = view->PickNames[4];
    view->PickWindow(c.x(), d.y(), d.x(), c.y());
    EXPECT_EQ(view->PickNames[0], down);
    EXPECT_EQ(view->PickNames[4], downNodes);
    EXPECT_EQ(downNodes.size(), 2U);  // the beam's two end nodes, not the base nodes
}

// A window band around a loaded node takes the node, its load's arrow reaching out of the band
// or not: the node's point decides. A band over the arrow alone takes nothing.
TEST_F(PlaneViewGL, AWindowAroundALoadedNodeTakesItWhereverItsArrowReaches)
{
    Node* loaded = NodeDB::Instance()->AddNodeAt(5, 5, 0);
    loaded->currentLoads = {0, -10, 0, 0, 0, 0};
    NodeDB::Instance()->forceScale = 0.3F;  // an arrow 3 long, from (5, 8) down to the node
    form->DisplayNodalLoad = 1;
    Settle();
    OpenView();
    const QPoint a = PixelOf(4.5, 5.5);
    const QPoint b = PixelOf(5.5, 4.5);
    view->PickWindow(a.x(), a.y(), b.x(), b.y());
    EXPECT_EQ(Names(view->PickNames[planeview::PickNameMaps::Nodes]), std::vector<std::string>{loaded->name});
    view->PickWindow(a.x(), b.y(), b.x(), a.y());  // dragged up
    EXPECT_EQ(Names(view->PickNames[planeview::PickNameMaps::Nodes]), std::vector<std::string>{loaded->name});
    // Around the arrow's upper half only.
    const QPoint c = PixelOf(4.5, 8.5);
    const QPoint d = PixelOf(5.5, 6.5);
    view->PickWindow(c.x(), c.y(), d.x(), d.y());
    EXPECT_TRUE(view->PickNames[planeview::PickNameMaps::Nodes].empty());
}

TEST_F(PlaneViewGL, TwoHundredObjectsUnderACrossingBandAreAllPicked)
{
    NodeDB& nodes = *NodeDB::Instance();
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 10; ++j)
            nodes.AddNodeAt(0.25F + 0.5F * static_cast<float>(i), 2.0F + 0.5F * static_cast<float>(j), 0.0F);
    Settle();
    OpenView();
    const QPoint a = PixelOf(-0.5, 1);
    const QPoint b = PixelOf(10.5, 7.5);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 200);
    view->PickRectangle(b.x(), b.y(), a.x(), a.y());
    EXPECT_EQ(view->PickCounter, 200);
    EXPECT_EQ(view->PickNames[planeview::PickNameMaps::Nodes].size(), 200U);
}

TEST_F(PlaneViewGL, BandOfZeroWidthPicksOnlyWhatItsPixelColumnCrosses)
{
    BuildPortal();
    Settle();
    OpenView();
    // A vertical drag across the beam at x = 5: the beam, neither column nor any node.
    const QPoint top = PixelOf(5, 11);
    const QPoint bottom = PixelOf(5, 9);
    view->PickRectangle(top.x(), top.y(), bottom.x(), bottom.y());
    ASSERT_EQ(view->PickNames[0].size(), 1U);
    EXPECT_EQ(view->PickNames[0].begin()->second, ElementDB::Instance()->beams.front()->name);
    EXPECT_TRUE(view->PickNames[4].empty());
}

TEST_F(PlaneViewGL, SelectionMarksPickNothing)
{
    NodeDB& nodes = *NodeDB::Instance();
    nodes.AddNodeAt(2, 2, 0);
    nodes.AddNodeAt(8, 8, 0);  // drawn last
    Settle();
    form->PickedNodes = {NodeAt(2, 2, 0)};
    OpenView();
    // Beside the first node, on its selection mark, away from both nodes' pick squares.
    const QPoint arm = PixelOf(2, 2) + QPoint(6, -6);
    const QImage image = Picture();
    EXPECT_GT(CountColour(image, QRect(PixelOf(2, 2) - QPoint(10, 10), QSize(21, 21)), form->NodeColor), 4)
        << "the cross is there";
    view->PickPoint(arm.x(), arm.y());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(view->PickNames[i].empty()) << i;
}

TEST_F(PlaneViewGL, NodeAddedNearAGridIntersectionLandsOnItAndUndoRedoRestore)
{
    OpenView();
    form->SanptoGridIntersections1->setChecked(true);
    Tool(form->AddNodeSpeedButton);
    const QPoint near = PixelOf(10, 10) + QPoint(3, -2);
    Drag(near, near);
    Node* node = NodeAt(10, 10, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    EXPECT_FALSE(form->MouseButtonIsDown());

    CommandHistoryCenter::Instance()->Undo();
    EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 0U);
    CommandHistoryCenter::Instance()->Redo();
    EXPECT_NE(NodeAt(10, 10, 0), nullptr);
}

TEST_F(PlaneViewGL, BeamColumnDraggedBetweenSnappedPointsJoinsThemAndAZeroDragMakesNothing)
{
    OpenView();
    form->SanptoGridIntersections1->setChecked(true);
    Tool(form->AddBeamColumnSpeedButton);
    Drag(PixelOf(0, 10) + QPoint(2, 2), PixelOf(10, 10) + QPoint(-3, 1));
    ASSERT_EQ(ElementDB::Instance()->beams.size(), 1U);
    const LineElement* beam = ElementDB::Instance()->beams.front();
    EXPECT_EQ(beam->nodeI->x + beam->nodeJ->x, 10.0F);
    EXPECT_EQ(beam->nodeI->y, 10.0F);
    EXPECT_EQ(beam->nodeJ->y, 10.0F);
    const std::size_t commands = CommandHistoryCenter::Instance()->Size();

    Drag(PixelOf(0, 0) + QPoint(1, 1), PixelOf(0, 0) + QPoint(-2, 1));
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1U);
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), commands);

    CommandHistoryCenter::Instance()->Undo();
    EXPECT_TRUE(ElementDB::Instance()->GetAllLineElements().empty());
    CommandHistoryCenter::Instance()->Redo();
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1U);
}

TEST_F(PlaneViewGL, PanelClickInsideABayMakesThePanelOfItsFourNodes)
{
    NodeDB& nodes = *NodeDB::Instance();
    for (float x : {0.0F, 10.0F})
        for (float y : {0.0F, 10.0F}) nodes.AddNodeAt(x, y, 0);
    Settle();
    OpenView();
    Tool(form->AddPanelSpeedButton);
    const QPoint inside = PixelOf(4, 6);
    Drag(inside, inside);
    // The four corners went to the main window's add action, which made the panel of them.
    ASSERT_EQ(ElementDB::Instance()->panels.size(), 1U);
    for (const Node* corner : ElementDB::Instance()->panels.front()->nodes)
        EXPECT_TRUE(corner != nullptr && (corner->x == 0 || corner->x == 10) && (corner->y == 0 || corner->y == 10));
}

TEST_F(PlaneViewGL, NodeAddedOnAnInclinedPlaneLiesOnItAtTheClickedPoint)
{
    GridDB& grid = *GridDB::Instance();
    grid.gridLines[ViewPlaneXY] = {0, 10};
    auto plane = std::make_unique<InclinedPlane>("SLOPE", 0.0F, 1.0F, -1.0F, 0.0F);  // y = z
    ASSERT_TRUE(plane->ClipToBox(0, 10, 0, 10, 0, 10));
    InclinedPlane* slope = plane.get();
    ASSERT_TRUE(grid.AddInclinedPlane(std::move(plane)));
    ASSERT_TRUE(ViewPlaneChoice::Apply("IP - SLOPE").valid);
    OpenView();
    EXPECT_EQ(view->PlaneType, 4);
    EXPECT_EQ(GridDB::Instance()->currentInclinedPlane, slope);
    Tool(form->AddNodeSpeedButton);
    const QPoint at(kWidth / 2, kHeight / 2);
    const planeview::PlanePoint p = view->PixelToPlane(at.x(), at.y());
    Drag(at, at);
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
    const std::vector<Node*> all = NodeDB::Instance()->GetPrimaryNodes();
    ASSERT_EQ(all.size(), 1U);
    const Node& node = *all.front();
    EXPECT_NEAR(node.y, node.z, 1e-4) << "on the plane y = z";
    // Back in the plane's own coordinates it is the clicked point.
    const float d[3] = {node.x - slope->origin[0], node.y - slope->origin[1], node.z - slope->origin[2]};
    EXPECT_NEAR(d[0] * slope->uAxis[0] + d[1] * slope->uAxis[1] + d[2] * slope->uAxis[2], p.h, 1e-3);
    EXPECT_NEAR(d[0] * slope->vAxis[0] + d[1] * slope->vAxis[1] + d[2] * slope->vAxis[2], p.v, 1e-3);
}

TEST_F(PlaneViewGL, RigidEndZonesShowAlongTheElementAndNoneForAnElementWithoutLength)
{
    BuildPortal();
    Settle();
    REZ zone("Z1", {1, 0, 0}, {2, 0, 0});
    zone.UpdateLengths();
    LineElement* beam = ElementDB::Instance()->beams.front();
    beam->SetRigidEndZone(&zone);
    form->DisplayREZ = 1;
    form->REZColor = {1, 0, 1};
    form->REZLineSize = 3;
    OpenView();
    const QImage image = Picture();
    // End I's zone covers 1 of the 10 of the beam, end J's 2.
    const bool iAtLeft = beam->nodeI->x == 0.0F;
    EXPECT_TRUE(ColourNear(image, PixelOf(iAtLeft ? 0.5 : 9.5, 10), {1, 0, 1}, 1));
    EXPECT_TRUE(ColourNear(image, PixelOf(iAtLeft ? 9 : 1, 10), {1, 0, 1}, 1));
    EXPECT_FALSE(ColourNear(image, PixelOf(5, 10), {1, 0, 1}, 1));

    // Both ends on one node: there is no length to measure the zone along, so nothing is drawn.
    Node* j = beam->nodeJ;
    beam->nodeJ = beam->nodeI;
    const QImage collapsed = Picture();
    beam->nodeJ = j;
    EXPECT_EQ(CountColour(collapsed, QRect(0, 0, kWidth, kHeight), {1, 0, 1}), 0);
    beam->ClearRigidEndZone();
}

TEST_F(PlaneViewGL, ClosingAfterCancelledCloseAllClearsTheMainWindowsPointer)
{
    OpenView();
    QMdiArea* area = form->MdiArea;
    ASSERT_NE(area, nullptr);
    TChildForm* child = view.release();
    QMdiSubWindow* window = area->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    form->PlaneView = child;
    form->ViewsMayClose = 0;
    ui.answers = {true, false};  // close the project: OK; "Close All?": Cancel
    window->close();
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[0].text, "Do you want to close the project?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_EQ(ui.questions[1].text, "Close All?");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->PlaneView, nullptr);
}

TEST_F(PlaneViewGL, CancellingTheFirstQuestionKeepsTheViewOpen)
{
    OpenView();
    form->PlaneView = view.get();
    form->ViewsMayClose = 0;
    ui.answers = {false};
    EXPECT_FALSE(view->close());
    EXPECT_EQ(form->PlaneView, view.get());
    EXPECT_TRUE(view->isVisible());
    form->ViewsMayClose = 1;
}

TEST_F(PlaneViewGL, PlanShowsTheLargestZAtTheBottom)
{
    GridDB& grid = *GridDB::Instance();
    grid.gridLines[ViewPlaneXY] = {0, 10};
    ElementDB::Instance()->AddBeam(1, 0, 0, 10, 10, 0, 10);
    ElementDB::Instance()->DiscardChanges();
    NodeDB::Instance()->DiscardChanges();
    ASSERT_TRUE(ViewPlaneChoice::Apply("Y - 1").valid);
    form->BeamColor = {1, 1, 0};
    OpenView();
    EXPECT_EQ(view->PlaneType, 1);
    const QImage image = Picture();
    const int bottomRow = static_cast<int>(std::lround(kHeight / 2.0 + 5 / kU));
    EXPECT_TRUE(ColourNear(image, {kWidth / 2, bottomRow}, {1, 1, 0}));
    EXPECT_FALSE(ColourNear(image, {kWidth / 2, kHeight - bottomRow}, {1, 1, 0}));
}

TEST_F(PlaneViewGL, AfterZoomAndPanTheNodeIsPickedAtItsNewPixel)
{
    BuildPortal();
    Settle();
    OpenView();
    view->FormMouseWheelUp();
    view->FormMouseWheelUp();
    const double zoom = 1.1 * 1.1;
    Tool(form->SpeedButton19);
    const QPoint from(300, 300);
    Drag(from, from + QPoint(30, -20));
    // The drag moved the picture 30 pixels right and 20 up.
    const double panH = 30 * kU / zoom, panV = 20 * kU / zoom;
    EXPECT_NEAR(view->Pan[0], panH, 1e-4);
    EXPECT_NEAR(view->Pan[1], panV, 1e-4);
    view->FormPaint();
    const auto pixel = [&](double h, double v) {
        return QPoint(static_cast<int>(std::lround(kWidth / 2.0 + (zoom * (h + panH) - 5) / kU)),
                      static_cast<int>(std::lround(kHeight / 2.0 - (zoom * (v + panV) - 5) / kU)));
    };
    // Zooming scales about the plane's origin: the base node at (10, 0) stays in the window.
    const QPoint at = pixel(10, 0);
    ASSERT_TRUE(QRect(0, 0, kWidth, kHeight).contains(at));
    view->PickPoint(at.x(), at.y());
    EXPECT_EQ(Names(view->PickNames[planeview::PickNameMaps::Nodes]), std::vector<std::string>{NodeAt(10, 0, 0)->name});
    const QImage image = Picture();
    EXPECT_TRUE(ColourNear(image, at, form->NodeColor));
}

TEST_F(PlaneViewGL, GravityPointLoadIsADownwardArrowEndingAtMidspanWithItsValue)
{
    BuildPortal();
    Settle();
    LineElement* beam = ElementDB::Instance()->beams.front();
    auto point = std::make_unique<PointElementLoad>("DL");
    point->direction = "GRAVITY";
    point->value = 10;
    point->position = 0.5F;
    auto composite = std::make_unique<CompositeElementLoad>("DL");
    composite->Add(std::move(point));
    ASSERT_TRUE(beam->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), std::move(composite)));
    form->PLoadColor = {1, 0, 1};
    form->PLoadValueColor = {0, 1, 1};
    form->DisplayLoadTag = 1;
    OpenView();
    ASSERT_TRUE(ElementDB::Instance()->ComputeMaxElementLoads("DL"));
    ASSERT_NE(beam->displayedLoad, nullptr);
    const QImage image = Picture();
    // The largest load is 50 pixels long: the shaft runs from 50 pixels above the midpoint down
    // to it.
    const QPoint tip = PixelOf(5, 10);
    EXPECT_TRUE(ColourNear(image, tip + QPoint(0, -25), {1, 0, 1}, 1));
    EXPECT_TRUE(ColourNear(image, tip + QPoint(0, -48), {1, 0, 1}, 1));
    EXPECT_FALSE(ColourNear(image, tip + QPoint(0, 25), {1, 0, 1}, 3));
    // "-10." ends at the tip.
    EXPECT_GT(CountColour(image, QRect(tip.x() - 60, tip.y() - 20, 60, 26), {0, 1, 1}), 10);
    EXPECT_EQ(CountColour(image, QRect(tip.x() + 2, tip.y() - 20, 60, 26), {0, 1, 1}), 0);
}

TEST_F(PlaneViewGL, MainWindowMakesThePlaneViewThroughItsFactoryAndForgetsItWhenClosed)
{
    RegisterPlaneView(form->Views);
    form->show();
    form->New1Click(nullptr);
    ASSERT_NE(form->PlaneView, nullptr);
    auto* child = dynamic_cast<TChildForm*>(form->PlaneView);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), QString("Plane View"));
    auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    ASSERT_NE(window, nullptr);
    form->ViewsMayClose = 1;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(form->PlaneView, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->PlaneView, nullptr);
    // The main window's own destruction would call its member on the 3-D view's destruction
    // after it stopped being a main window; the views go first.
    form->MdiArea->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PlaneViewGL, DestroyedViewClearsTheMainWindowsPointer)
{
    OpenView();
    form->PlaneView = view.get();
    view.reset();
    EXPECT_EQ(form->PlaneView, nullptr);
}

TEST_F(PlaneViewGL, NodeClickedTwiceIsSelectedThenDeselectedAndTheStatusSaysSo)
{
    BuildPortal();
    Node* base = NodeAt(10, 0, 0);
    base->supportFlag = 1;
    base->supportXY = 1;
    NodeDB::Instance()->AddNodeAt(5, 5, 0);
    Settle();
    OpenView();
    Tool(form->SelectSpeedButton);
    const QPoint node = PixelOf(5, 5);
    Drag(node, node);
    ASSERT_EQ(form->SelectedNodes.size(), 1U);
    EXPECT_EQ(form->SelectedNodes[0], NodeAt(5, 5, 0));
    EXPECT_EQ(form->StatusPanelText(0), QString("1 Node selected"));
    Drag(node, node);
    EXPECT_TRUE(form->SelectedNodes.empty());

    // The support symbol below the base node selects nothing.
    const QPoint support = PixelOf(10, 0) + QPoint(0, 6);
    Drag(support, support);
    EXPECT_TRUE(form->SelectedNodes.empty());
    EXPECT_TRUE(form->SelectedLineElements.empty());
}

TEST_F(PlaneViewGL, RubberBandGesturesAddToTheSelection)
{
    BuildPortal();
    Settle();
    OpenView();
    Tool(form->RBSpeedButton);
    LineElement* beam = ElementDB::Instance()->beams.front();
    // Dragged to the right over part of the beam: nothing; to the left over the same part: the beam.
    Drag(PixelOf(3, 11), PixelOf(7, 9));
    EXPECT_TRUE(form->SelectedLineElements.empty());
    Drag(PixelOf(7, 9), PixelOf(3, 11));
    ASSERT_EQ(form->SelectedLineElements.size(), 1U);
    EXPECT_EQ(form->SelectedLineElements[0], beam);
    // A second band around the left column adds it; the beam stays selected.
    Drag(PixelOf(-1, -1), PixelOf(1, 10.8));
    EXPECT_EQ(form->SelectedLineElements.size(), 2U);
    // A release where the band started picks nothing and changes nothing.
    Drag(PixelOf(5, 5), PixelOf(5, 5));
    EXPECT_EQ(form->SelectedLineElements.size(), 2U);
}

TEST_F(PlaneViewGL, PortalFrameExampleNodeClickedAtItsPixelIsSelected)
{
    GridDB::Instance()->Reset();
    // Read from a copy: the reader leaves its log beside the file.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath("frame_portal.ipt");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestPaths::Examples() + "/frame_portal.ipt"), copy));
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(copy.toStdString()).completed);
    ASSERT_TRUE(ViewPlaneChoice::Apply("Z - 1").valid);  // the frame's plane, X-Y at Z = 0
    Node* top = NodeDB::Instance()->FindNode("3");
    ASSERT_NE(top, nullptr);
    OpenView();
    // The grid's largest extent (10) sets u as for the small model; the window is centred on
    // the plane's grid (X 0..6, Y 0..4).
    const QPoint at(static_cast<int>(std::lround(kWidth / 2.0 + (top->x - 3) / kU)),
                    static_cast<int>(std::lround(kHeight / 2.0 - (top->y - 2) / kU)));
    Tool(form->SelectSpeedButton);
    Drag(at, at);
    EXPECT_EQ(form->SelectedNodes, std::vector<Node*>{top});
    // The column and the beam that meet at the node lie under the pick square too.
    EXPECT_EQ(form->StatusPanelText(0), QString("2 BeamColumns, 1 Node selected"));
}

TEST(PlaneViewContext, AContextWithoutTheFixedPipelineIsReportedAsThe3DViewDoesAndDrawsNothing)
{
    if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
    RecordingUi ui;
    TMainForm main;
    TChildForm view(main);
    QSurfaceFormat core;
    core.setProfile(QSurfaceFormat::CoreProfile);
    core.setVersion(3, 3);
    core.setDepthBufferSize(24);
    view.setFormat(core);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    if (view.context() != nullptr && view.context()->format().profile() != QSurfaceFormat::CoreProfile)
        GTEST_SKIP() << "the driver gave a compatibility context";
    // "The pixel format could not be chosen", as the 3-D view says for the same context.
    EXPECT_EQ(
        ui.messages,
        std::vector<std::string>{
            "\xE5\x83\x8F\xE9\xBB\x9E\xE6\xA0\xBC\xE5\xBC\x8F\xE9\x81\xB8\xE5\x8F\x96\xE5\xA4\xB1\xE6\x95\x97!!"});
    EXPECT_FALSE(view.HasRenderContext());
    view.FormPaint();
    view.PickPoint(100, 100);
    EXPECT_TRUE(main.SelectedNodes.empty());
}

// main: views/support/GLTestMain.cpp, shared by the views' GL tests.
