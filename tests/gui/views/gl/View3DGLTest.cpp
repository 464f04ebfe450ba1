// The 3-D view drawn with OpenGL under Xvfb: pixels read back from the frame and picks checked
// against where the camera puts the model's points on the window.

#include "files/ReadKORVAL.h"
#include "main/TMainForm.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "records/REZ.h"
#include "views/GLSetup.h"
#include "views/TOpenGLForm.h"
#include "views/View3DMath.h"

#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Each test builds a small model in the emptied shared databases, draws it in a 400 by 400 view
// and checks either pixels or picks. Pixel() projects a model point with the view's present
// camera, so the same coordinates serve to read a grabbed frame and to aim a pick or a mouse
// event. Switches and colours live in the main form and must be set before Frame() draws. Picks
// fill the view's maps, which PickedNames() reads, and mouse events go on to the main form's
// selection. The databases are singletons and outlive a test, so they are cleared before and after
// it.
class View3DGLTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, but TearDown still runs,
    // possibly with main and view still null.
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        GridDB* grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines.clear();
        // The lines are keyed by the plane they are parallel to: the Y-Z planes stand at X = 0 and
        // 100. The box is therefore 100 by 100 in X and Y and flat at Z = 0, with its centre at
        // (50, 50, 0).
        grid->gridLines[ViewPlaneYZ] = {0, 100};  // X
        grid->gridLines[ViewPlaneZX] = {0, 100};  // Y
        grid->gridLines[ViewPlaneXY] = {0};       // Z
        grid->scale = 1.0;
        grid->ComputeBoundingBox();

        main = std::make_unique<TMainForm>();
        // A plain picture: black background, nothing but what a test switches on.
        main->BackgroundColor = {0, 0, 0};
        main->DisplayGrid = 0;
        main->DisplayIndexRect = 0;
        main->DisplayCoordinateRef = 0;
        main->DisplayBoundaryCondition = 0;
        main->DisplayNodalMass = 0;
        main->DisplayCrossSection = 0;
        main->DisplayNodeTag = 0;
        main->NodeColor = {0, 1, 0};
        // Points of 7 pixels and lines of 3 leave room for the rounding of a projected position,
        // so a probe of one pixel around it still lands on the colour.
        main->NodePointSize = 7;
        // Beams, columns and braces share one colour and width because AddBeam leaves the member
        // type to the database; a test need not know which type its element became.
        main->BeamColor = {1, 0, 0};
        main->ColumnColor = {1, 0, 0};
        main->BraceColor = {1, 0, 0};
        main->BeamLineSize = main->ColumnLineSize = main->BraceLineSize = 3;
        view = std::make_unique<TOpenGLForm>(*main);
        view->resize(400, 400);
        view->show();
        // The OpenGL context comes into being when the widget is shown, so the window has to be
        // exposed and its events handled before HasContext() can be asked.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasContext());
        // A context that can't be used is reported through a message, so an empty list also says
        // that the set-up went through without complaint.
        EXPECT_TRUE(ui.messages.empty());
    }

    // The view goes first: its destructor clears the main form's View3D pointer, so the form must
    // still exist. The databases follow once nothing draws from them.
    void TearDown() override
    {
        view.reset();
        main.reset();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
    }

    // Numbers run from 1 by the present count, which keeps them unique as long as nodes are only
    // added or all cleared. The database takes ownership, and the returned pointer is good until
    // the next Clear().
    Node* AddNode(const std::string& name, float x, float y, float z)
    {
        auto node = std::make_unique<Node>(NodeDB::Instance()->GetNodeCount() + 1, x, y, z);
        node->name = name;
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    LineElement* AddBeam(Node* a, Node* b)
    {
        return ElementDB::Instance()->AddLineElementByMemberType(std::make_unique<LineElement>(kBeamColumn, a, b));
    }

    // Where the view shows a model point.
    QPointF Pixel(float x, float y, float z) const
    {
        GridDB* grid = GridDB::Instance();
        grid->ComputeBoundingBox();  // as the frame does
        QPointF at;
        // A point that can't be projected records a failure but doesn't stop the test; the caller
        // then gets (0, 0). The result holds for the present camera only, so call this again after
        // SetCamera().
        EXPECT_TRUE(ProjectToClient(view->Camera(), grid->gridBoxExtent[0], grid->gridBoxExtent[1], view->width(),
                                    view->height(), QVector3D(x, y, z), at));
        return at;
    }

    // Grabbing renders anew, so a switch changed just before shows in the image. The conversion
    // drops alpha and leaves plain colour channels to compare.
    QImage Frame() const { return view->Surface()->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    // Whether a pixel within `radius` of p has the colour (each channel within 40 of 255 * c).
    static bool ColourNear(const QImage& image, QPointF p, std::array<float, 3> c, int radius = 1)
    {
        // With radius 0 just the one pixel counts, with 1 a square of 3 by 3. For a channel of
        // 0.75 the target is 191.25, so values from 152 to 231 pass. One matching pixel is enough,
        // which makes EXPECT_FALSE the strict form: it demands that none in the square match.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(p.x()) + dx, y = static_cast<int>(p.y()) + dy;
                // Pixels off the image are passed over, so a point wholly outside gives false. An
                // EXPECT_FALSE on such a point would hold without testing anything; keep probes
                // inside the frame.
                if (!image.rect().contains(x, y)) continue;
                const QColor got = image.pixelColor(x, y);
                if (std::abs(got.red() - 255 * c[0]) < 40 && std::abs(got.green() - 255 * c[1]) < 40 &&
                    std::abs(got.blue() - 255 * c[2]) < 40)
                    return true;
            }
        return false;
    }

    std::vector<std::string> PickedNames(int map) const
    {
        // Names come in the order of the map's keys, and an empty map gives an empty list.
        // Comparing with a whole vector thus also rules out extra picks.
        std::vector<std::string> names;
        for (const auto& entry : view->PickMap(map)) names.push_back(entry.second);
        return names;
    }

    // Declared before main and view, so it is there when they are built and is destroyed after
    // them; messages and questions from either end up here.
    RecordingUi ui;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TOpenGLForm> view;
};

TEST_F(View3DGLTest, BeamMidpointAndNodeInTheirColours)
{
    Node* a = AddNode("A", 10, 50, 0);
    Node* b = AddNode("B", 90, 50, 0);
    AddBeam(a, b);
    const QImage frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 50, 0), {1, 0, 0}));
    // The node lies on the beam's end, so green here shows that the point is drawn visibly over
    // the red line.
    EXPECT_TRUE(ColourNear(frame, Pixel(10, 50, 0), {0, 1, 0}));
    // Away from the model: background.
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 90, 0), {0, 0, 0}, 0));
}

TEST_F(View3DGLTest, SupportSymbolBelowItsNodeAndTheCoordinateReferenceSquare)
{
    Node* n = AddNode("S", 50, 60, 0);
    n->supportFlag = 1;
    n->supportXY = 1;  // fixed: a block a = 8, h = 10 pixel sizes under the node
    main->DisplayBoundaryCondition = 1;
    main->BoundaryConditionColor = {0, 0, 1, 1};
    main->DisplayCoordinateRef = 1;
    main->RefWordColor = {1, 1, 1};
    const QImage frame = Frame();
    // The block reaches from y = 60 down to 50, so 54 is inside it and 66 is clear above the node.
    // The pair of checks fixes the side on which the symbol hangs.
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 60 - 6, 0), {0, 0, 1}));
    EXPECT_FALSE(ColourNear(frame, Pixel(50, 60 + 6, 0), {0, 0, 1}));
    // The square at the grid origin, seen face on: its two yellow faces at half alpha over black
    // give 0.5 and then 0.75 yellow.
    EXPECT_TRUE(ColourNear(frame, Pixel(10, 10, 0), {0.75F, 0.75F, 0}, 0));
}

TEST_F(View3DGLTest, PointPickFindsTheNodeUnderTheCursorAlsoAfterRotationPanAndZoom)
{
    AddNode("A", 20, 30, 0);
    AddNode("B", 80, 70, 0);
    view->PickPoint(Pixel(20, 30, 0).x(), Pixel(20, 30, 0).y());
    EXPECT_EQ(PickedNames(TOpenGLForm::NodeMap), std::vector<std::string>{"A"});

    Camera3D camera = view->Camera();
    camera.rotation = {25, -40, 0};
    camera.pan = {30, -20, 0};
    camera.scale = {1.6F, 1.6F, 1.6F};
    view->SetCamera(camera);
    // Taken after SetCamera(), since Pixel() uses the camera in force. The single name expected
    // from each pick also shows that a pick replaces the maps of the one before.
    const QPointF b = Pixel(80, 70, 0);
    view->PickPoint(b.x(), b.y());
    EXPECT_EQ(PickedNames(TOpenGLForm::NodeMap), std::vector<std::string>{"B"});
    const QPointF a = Pixel(20, 30, 0);
    view->PickPoint(a.x(), a.y());
    EXPECT_EQ(PickedNames(TOpenGLForm::NodeMap), std::vector<std::string>{"A"});
}

TEST_F(View3DGLTest, ABandOverTwoHundredNodesPicksThemAll)
{
    // The nodes run from x = 10 to 10 + 0.4 * 199 = 89.6, inside the band from 5 to 95. They crowd
    // closer than their drawn size, yet each must keep its own entry.
    for (int k = 0; k < 200; ++k) AddNode("N" + std::to_string(k), 10 + 0.4F * k, 50, 0);
    const QPointF left = Pixel(5, 50, 0), right = Pixel(95, 50, 0);
    view->PickRectangle(right.x(), left.y() - 10, left.x(), left.y() + 10);
    EXPECT_EQ(view->PickMap(TOpenGLForm::NodeMap).size(), 200U);
}

TEST_F(View3DGLTest, AZeroHeightBandPicksOnlyWhatItCrosses)
{
    AddNode("Low", 50, 20, 0);
    AddNode("High", 50, 80, 0);
    const QPointF low = Pixel(50, 20, 0);
    // Both corners have the same y, so the band has no area. It must still take the node it runs
    // through, and not the one 60 units higher.
    view->PickRectangle(low.x() + 40, low.y(), low.x() - 40, low.y());
    EXPECT_EQ(PickedNames(TOpenGLForm::NodeMap), std::vector<std::string>{"Low"});
}

TEST_F(View3DGLTest, WindowAndCrossingPicksOfABeamDraggedEitherWay)
{
    Node* a = AddNode("A", 30, 50, 0);
    Node* b = AddNode("B", 70, 50, 0);
    AddBeam(a, b);
    const QPointF pa = Pixel(30, 50, 0), pb = Pixel(70, 50, 0);
    struct Case {
        double x1, y1, x2, y2;
        bool window;
        bool picked;
        const char* what;
    };
    // Window coordinates grow downwards, so y - 20 is above the beam. A window must hold the whole
    // beam: starting 10 pixels right of A leaves one end out and picks nothing. The crossing band
    // over that same part does pick it. Each kind is dragged both up and down because the corners
    // arrive unsorted.
    const Case cases[] = {
        {pa.x() - 20, pa.y() - 20, pb.x() + 20, pb.y() + 20, true, true, "right and down around it"},
        {pa.x() - 20, pa.y() + 20, pb.x() + 20, pb.y() - 20, true, true, "right and up around it"},
        {pa.x() + 10, pa.y() - 20, pb.x() + 20, pb.y() + 20, true, false, "right over part of it"},
        {pa.x() + 10, pa.y() + 20, pb.x() + 20, pb.y() - 20, true, false, "right and up over part of it"},
        {pb.x() + 20, pb.y() - 20, pa.x() + 10, pa.y() + 20, false, true, "left over part of it"},
        {pb.x() + 20, pb.y() + 20, pa.x() + 10, pa.y() - 20, false, true, "left and up over part of it"},
    };
    for (const Case& c : cases) {
        if (c.window)
            view->PickWindow(c.x1, c.y1, c.x2, c.y2);
        else
            view->PickRectangle(c.x1, c.y1, c.x2, c.y2);
        // Only the line map is counted; the end nodes caught by the same bands land in the node
        // map and don't matter here.
        EXPECT_EQ(PickedNames(TOpenGLForm::LineMap).size(), c.picked ? 1U : 0U) << c.what;
    }
}

// A window band around a loaded node takes the node though its load's arrow reaches out of the
// band; a band over the arrow alone takes nothing.
TEST_F(View3DGLTest, AWindowAroundALoadedNodeTakesItWhereverItsArrowReaches)
{
    Node* n = AddNode("L", 50, 40, 0);
    n->currentLoads = {0, -10, 0, 0, 0, 0};
    NodeDB::Instance()->forceScale = 3;  // the arrow from y + 30 down to the node
    main->DisplayNodalLoad = 1;
    const QPointF p = Pixel(50, 40, 0);
    struct Case {
        double x1, y1, x2, y2;
        bool picked;
        const char* what;
    };
    // The arrow spans y = 40 to 70, so its middle at 60 is on the shaft, while a band of 10 pixels
    // either way stays clear of the node at 40.
    const QPointF arrow = Pixel(50, 60, 0);
    const Case cases[] = {
        {p.x() - 10, p.y() - 10, p.x() + 10, p.y() + 10, true, "right and down around the node"},
        {p.x() - 10, p.y() + 10, p.x() + 10, p.y() - 10, true, "right and up around the node"},
        {arrow.x() - 10, arrow.y() - 10, arrow.x() + 10, arrow.y() + 10, false, "around the arrow's middle"},
    };
    for (const Case& c : cases) {
        view->PickWindow(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(PickedNames(TOpenGLForm::NodeMap),
                  c.picked ? std::vector<std::string>{"L"} : std::vector<std::string>{})
            << c.what;
    }
    main->DisplayNodalLoad = 0;
}

TEST_F(View3DGLTest, WhatIsDrawnAfterTheLastObjectPicksNothing)
{
    // This node gives the pick pass a last object before the reference cube. Were a hit on the
    // cube credited to whatever came before it, A would turn up in the node map though it is far
    // from the cursor.
    AddNode("A", 60, 60, 0);
    main->DisplayCoordinateRef = 1;  // the reference cube at the grid origin, drawn last
    main->DisplayIndexRect = 1;
    const QPointF cube = Pixel(10, 10, 0);
    view->PickPoint(cube.x(), cube.y());
    for (int map = 0; map < 5; ++map) EXPECT_TRUE(view->PickMap(map).empty()) << map;
}

TEST_F(View3DGLTest, IndexPlaneRunsAroundTheGridOfThePlaneViewsPlaneWidenedByItsMargin)
{
    // The X-Y plane at z = 0 with a pixel size of 1: a margin of 10 around the grid's 0..100.
    ASSERT_TRUE(ViewPlaneChoice::Apply("Z - 1").valid);
    main->DisplayIndexRect = 1;
    const QImage frame = Frame();
    const std::array<float, 3> yellow{1, 1, 0};
    // The outline must pass through y = 110, x = -10 and the corner (110, -10), that is 10 outside
    // the grid. The two negative checks rule out a line on the grid's own edge and a filled plane.
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 110, 0), yellow));
    EXPECT_TRUE(ColourNear(frame, Pixel(-10, 50, 0), yellow));
    EXPECT_TRUE(ColourNear(frame, Pixel(110, -10, 0), yellow));
    EXPECT_FALSE(ColourNear(frame, Pixel(50, 100, 0), yellow));
    EXPECT_FALSE(ColourNear(frame, Pixel(50, 50, 0), yellow));
}

TEST_F(View3DGLTest, SupportsMassesAndDiaphragmsAreNeverSelected)
{
    Node* n = AddNode("S", 50, 60, 0);
    n->supportFlag = 1;
    n->supportXY = 1;
    n->lumpedMass = {1, 1, 1, 0, 0, 0};
    main->DisplayBoundaryCondition = 1;
    main->DisplayNodalMass = 1;
    // Eight pixels below the node, the cursor is on the support block, and the pick square around
    // it doesn't reach the node's position.
    const QPointF symbol = Pixel(50, 60 - 8, 0);
    view->PickPoint(symbol.x(), symbol.y());
    view->AddPickedToSelection();
    EXPECT_TRUE(main->SelectedNodes.empty());
    EXPECT_TRUE(main->SelectedLineElements.empty());
    // The node itself is.
    const QPointF at = Pixel(50, 60, 0);
    // The same steps on the node must select it, which shows that the empty result above came from
    // the symbol and not from picking that doesn't work at all.
    view->PickPoint(at.x(), at.y());
    view->AddPickedToSelection();
    ASSERT_EQ(main->SelectedNodes.size(), 1U);
    EXPECT_EQ(main->SelectedNodes[0], n);
}

TEST_F(View3DGLTest, LabelsEndAtTheirNodeAndDrawChineseAndPercentSignsAsText)
{
    main->DisplayNodeTag = 1;
    main->NodeTagColor = {1, 1, 1};
    // A black point on the black background leaves the label as the only thing lit, so the pixel
    // counts below measure text alone.
    main->NodeColor = {0, 0, 0};
    struct Case {
        const char* name;
    };
    // The last name would act as conversion directives if it were used as a printf format; it has
    // to come out as literal characters.
    for (const char* name : {"N123", "\xE7\xAF\x80\xE9\xBB\x9E", "%s%n"}) {
        NodeDB::Instance()->Clear();
        AddNode(name, 60, 50, 0);
        const QImage frame = Frame();
        const QPointF anchor = Pixel(60, 50, 0);
        // The extremes start outside any column of the frame, so the first lit pixel sets both.
        int lit = 0, rightmost = -1, leftmost = 10000;
        for (int y = static_cast<int>(anchor.y()) - 30; y <= static_cast<int>(anchor.y()) + 10; ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.rect().contains(x, y) && qGray(frame.pixel(x, y)) > 128) {
                    ++lit;
                    rightmost = std::max(rightmost, x);
                    leftmost = std::min(leftmost, x);
                }
        // Without this check a label that wasn't drawn would pass the next one, as rightmost would
        // still be -1.
        EXPECT_GT(lit, 10) << name;
        EXPECT_LE(rightmost, static_cast<int>(anchor.x()) + 1) << name;  // the text ends at the node
        EXPECT_LT(leftmost, static_cast<int>(anchor.x()) - 8) << name;
    }
}

TEST_F(View3DGLTest, PointSelectionClickedTwiceSelectsThenDeselectsTheNode)
{
    Node* a = AddNode("A", 40, 40, 0);
    AddNode("B", 70, 70, 0);
    main->SelectSpeedButton->setChecked(true);
    const QPointF at = Pixel(40, 40, 0);
    // Press and release at one point make a click. The button state is kept in the main form
    // between the two calls, so a press needs its release before the next press. The second click
    // on the same node takes it out again.
    view->FormMouseDown(Qt::LeftButton, at.x(), at.y());
    EXPECT_TRUE(main->MouseButtonIsDown());
    view->FormMouseUp(Qt::LeftButton, at.x(), at.y());
    EXPECT_FALSE(main->MouseButtonIsDown());
    ASSERT_EQ(main->SelectedNodes.size(), 1U);
    EXPECT_EQ(main->SelectedNodes[0], a);
    EXPECT_EQ(main->SelectionText, "1 Node selected");

    view->FormMouseDown(Qt::LeftButton, at.x(), at.y());
    view->FormMouseUp(Qt::LeftButton, at.x(), at.y());
    EXPECT_TRUE(main->SelectedNodes.empty());
}

TEST_F(View3DGLTest, RubberBandAddsToTheSelectionAndAReleaseAtThePressPointPicksNothing)
{
    Node* a = AddNode("A", 40, 40, 0);
    Node* b = AddNode("B", 70, 70, 0);
    main->RBSpeedButton->setChecked(true);
    const QPointF pa = Pixel(40, 40, 0), pb = Pixel(70, 70, 0);
    // Right and upwards around A only.
    view->FormMouseDown(Qt::LeftButton, pa.x() - 10, pa.y() + 10);
    // Dragged to the right, the band works as a window; the next one runs to the left and works as
    // a crossing band.
    view->FormMouseUp(Qt::LeftButton, pa.x() + 10, pa.y() - 10);
    EXPECT_EQ(main->SelectedNodes, std::vector<Node*>{a});
    // A crossing band over both keeps A and adds B.
    view->FormMouseDown(Qt::LeftButton, pb.x() + 10, pb.y() - 10);
    view->FormMouseUp(Qt::LeftButton, pa.x() - 10, pa.y() + 10);
    // A lies in both bands, so a size of 2 shows that it is neither listed twice nor switched off,
    // unlike a repeated click with the point tool.
    EXPECT_EQ(main->SelectedNodes.size(), 2U);
    EXPECT_NE(std::find(main->SelectedNodes.begin(), main->SelectedNodes.end(), b), main->SelectedNodes.end());
    // Released where it was pressed: nothing picked, the selection as it was.
    main->ClearSelection();
    view->FormMouseDown(Qt::LeftButton, pa.x(), pa.y());
    view->FormMouseUp(Qt::LeftButton, pa.x(), pa.y());
    EXPECT_TRUE(main->SelectedNodes.empty());
    EXPECT_FALSE(main->MouseButtonIsDown());
}

TEST_F(View3DGLTest, TranslateDragAndReleaseOutsideTheView)
{
    main->SpeedButton19->setChecked(true);
    view->FormMouseDown(Qt::LeftButton, 200, 200);
    // No move event is sent, so the release itself must apply the shift. Vertically it is 200 -
    // 180 = 20, because window y grows downwards while Pan[1] grows upwards.
    view->FormMouseUp(Qt::LeftButton, 230, 180);  // 30 right, 20 up
    EXPECT_FLOAT_EQ(view->Pan[0], 30.0F);
    EXPECT_FLOAT_EQ(view->Pan[1], 20.0F);
    EXPECT_FALSE(main->MouseButtonIsDown());

    // A release outside after a press inside only ends the drag.
    view->FormMouseDown(Qt::LeftButton, 200, 200);
    // x = 500 is beyond the view's width of 400. Had this drag counted, Pan[0] would have become
    // 30 + 300 = 330.
    view->FormMouseUp(Qt::LeftButton, 500, 180);
    EXPECT_FLOAT_EQ(view->Pan[0], 30.0F);
    EXPECT_FALSE(main->MouseButtonIsDown());
    // A press outside starts nothing.
    view->FormMouseDown(Qt::LeftButton, -1, 10);
    EXPECT_FALSE(main->MouseButtonIsDown());
}

TEST_F(View3DGLTest, RotateToolTurnsByATenthOfADegreePerPixel)
{
    main->SpeedButton24->setChecked(true);
    view->FormMouseDown(Qt::LeftButton, 100, 100);
    // The first move is purely horizontal and the second purely vertical, 10 pixels each.
    // Horizontal travel turns about index 1 and vertical travel about index 0, by 10 * 0.1 = 1
    // degree.
    view->FormMouseMove(110, 100);
    view->FormMouseMove(110, 110);
    EXPECT_FLOAT_EQ(view->Rotation[1], 1.0F);
    EXPECT_FLOAT_EQ(view->Rotation[0], 1.0F);
    view->FormMouseUp(Qt::LeftButton, 110, 110);
    // Without a press the mouse turns nothing.
    view->FormMouseMove(150, 150);
    // If the move after the release had counted, its 40 pixels would have added 4 degrees.
    EXPECT_FLOAT_EQ(view->Rotation[1], 1.0F);
}

TEST_F(View3DGLTest, ZeroLengthElementWithZoneSectionAndAxesDrawsOnlyItsLine)
{
    Node* a = AddNode("A", 50, 50, 0);
    // Both nodes share one position, so the element has no direction from which a zone or local
    // axes could be laid out.
    Node* b = AddNode("B", 50, 50, 0);
    LineElement* element = AddBeam(a, b);
    ASSERT_NE(element, nullptr);
    main->DisplayREZ = 1;
    main->DisplayCrossSection = 1;
    main->Display_Local_Axis = 1;
    main->REZColor = {0, 0, 1};
    REZ zone("Z", {1, 0, 0}, {1, 0, 0});
    element->rigidEndZone = &zone;
    const QImage frame = Frame();
    // The zone is a local of this test while the element belongs to the database, so the pointer
    // is taken back before the zone goes out of scope and TearDown clears the element.
    element->rigidEndZone = nullptr;
    // No zone line and no axis anywhere: no blue, no cyan pixel.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // Blue above 100 with red below 50 matches both blue and cyan. ASSERT stops at the
            // first such pixel and prints where it is.
            ASSERT_FALSE(c.blue() > 100 && c.red() < 50) << x << " " << y;
        }
}

// This stands outside the fixture because the surface format must be chosen before the view is
// first shown, and the fixture has shown its view by then.
TEST(View3DContext, AContextWithoutTheFixedPipelineIsReportedAndDrawsNothing)
{
    if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
    RecordingUi ui;
    TMainForm main;
    TOpenGLForm view(main);
    QSurfaceFormat core;
    core.setProfile(QSurfaceFormat::CoreProfile);
    core.setVersion(3, 3);
    core.setDepthBufferSize(24);
    // The format is only a request and counts when the context is created, hence before show().
    view.Surface()->setFormat(core);
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    QApplication::processEvents();
    // A driver may answer with a compatibility profile, in which drawing works and there is
    // nothing to report. A null context isn't skipped: it must lead to the same message.
    if (view.Surface()->context() != nullptr &&
        view.Surface()->context()->format().profile() != QSurfaceFormat::CoreProfile)
        GTEST_SKIP() << "the driver gave a compatibility context";
    // The whole list is compared, so the message must come exactly once although events are
    // processed twice.
    EXPECT_EQ(
        ui.messages,
        std::vector<std::string>{
            "\xE5\x83\x8F\xE9\xBB\x9E\xE6\xA0\xBC\xE5\xBC\x8F\xE9\x81\xB8\xE5\x8F\x96\xE5\xA4\xB1\xE6\x95\x97!!"});
    EXPECT_FALSE(view.HasContext());
    // Painting, picking and saving must each return quietly without a context: the maps stay empty
    // and the snapshot reports false.
    view.FormPaint();
    view.PickPoint(100, 100);
    EXPECT_TRUE(view.PickMap(TOpenGLForm::NodeMap).empty());
    EXPECT_FALSE(view.SaveSnapshot("/nonexistent/x"));
}

TEST_F(View3DGLTest, PortalFrameExampleNodeClickedAtItsPixelIsSelected)
{
    // Read from a copy: the reader leaves its log beside the file.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath("frame_portal.ipt");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(TestPaths::Examples() + "/frame_portal.ipt"), copy));
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(copy.toStdString()).completed);
    Node* top = NodeDB::Instance()->FindNode("3");
    ASSERT_NE(top, nullptr);
    // A 6 m by 4 m frame seen whole: 30 eye units a metre, turned a little.
    Camera3D camera = view->Camera();
    // At this scale the frame measures 180 by 120 eye units and fits the 400 by 400 view, so the
    // clicked node is sure to be inside it.
    camera.scale = {30, 30, 30};
    camera.rotation = {10, 20, 0};
    view->SetCamera(camera);
    main->SelectSpeedButton->setChecked(true);
    const QPointF at = Pixel(top->x, top->y, top->z);
    view->FormMouseDown(Qt::LeftButton, at.x(), at.y());
    view->FormMouseUp(Qt::LeftButton, at.x(), at.y());
    EXPECT_EQ(main->SelectedNodes, std::vector<Node*>{top});
    // A point pick takes everything under its 5-pixel square: the column and the beam that meet
    // at the node come with it.
    EXPECT_EQ(main->SelectionText, "2 BeamColumns, 1 Node selected");
}

TEST_F(View3DGLTest, DownwardNodeLoadArrowRunsFromAboveTheNodeToIt)
{
    Node* n = AddNode("L", 50, 40, 0);
    n->currentLoads = {0, -10, 0, 0, 0, 0};
    NodeDB::Instance()->forceScale = 3;  // length -30: the shaft from y + 30 down to the node
    main->DisplayNodalLoad = 1;
    main->NLoadColor = {1, 1, 0};
    main->NodeColor = {0, 0, 0};
    const QImage frame = Frame();
    // The shaft covers y = 40 to 70: 55 is its middle and 68 is close to its tail, while 30 is
    // below the node. Together they tell a downward arrow above the node from one hanging under
    // it.
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 55, 0), {1, 1, 0}));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 68, 0), {1, 1, 0}));
    EXPECT_FALSE(ColourNear(frame, Pixel(50, 30, 0), {1, 1, 0}));
    main->DisplayNodalLoad = 0;
    EXPECT_FALSE(ColourNear(Frame(), Pixel(50, 55, 0), {1, 1, 0}));
}

TEST_F(View3DGLTest, SnapshotWritesAFreshFrameAsJpeg)
{
    AddNode("A", 50, 50, 0);
    QTemporaryDir dir;
    const std::string base = (dir.path() + "/model7").toStdString();
    ASSERT_TRUE(view->SaveSnapshot(base));
    QImage picture;
    // The caller passes a path without an ending; the view adds "_3D.jpg". Loading explicitly as
    // JPG makes a file of another format fail.
    ASSERT_TRUE(picture.load(QString::fromStdString(base + "_3D.jpg"), "JPG"));
    EXPECT_EQ(picture.size(), view->Surface()->size());
}

TEST_F(View3DGLTest, DestroyedViewIsForgottenByTheMainWindow)
{
    // The fixture creates its view directly, so the form's pointer is set by hand before the
    // destructor can be seen to clear it.
    main->View3D = view.get();
    view.reset();
    EXPECT_EQ(main->View3D, nullptr);
}

TEST_F(View3DGLTest, CancellingCloseAllKeepsTheViewAndTheMainWindowsPointer)
{
    // The fixture's own view is dropped so that the one opened by New1Click through the registered
    // factory is the only one.
    view.reset();
    main->show();
    RegisterView3D(main->Views);
    main->New1Click(nullptr);
    ASSERT_NE(main->View3D, nullptr);
    // The QPointer turns null when the widget is destroyed, so it can be asked about a view that
    // may be gone.
    QPointer<QWidget> shown = main->View3D->Widget();
    main->ViewsMayClose = 0;

    // "Do you want to close the project?" OK, then "Close All?" Cancel: everything stays.
    ui.answers = {true, false};
    // The widget sits in a subwindow of the main window, so it is the parent that is closed, as
    // its close box would do.
    shown->parentWidget()->close();
    QApplication::processEvents();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(main->View3D, dynamic_cast<View3DWindow*>(shown.data()));
    EXPECT_EQ(main->ViewsMayClose, 0);
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[0].text, "Do you want to close the project?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_EQ(ui.questions[1].text, "Close All?");

    // Both OK: the views close and the main window refers to none.
    ui.answers = {true, true};
    shown->parentWidget()->close();
    // Closed views are deleted later through the event queue. Plain processEvents() may leave such
    // deletions waiting, so they are delivered explicitly before the pointers are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(main->View3D, nullptr);
}

// With the real views, unsaved changes are settled once: closing a view asks its two questions and
// then whether to save; the main window's close asks whether to save first and the views' questions
// follow.
TEST_F(View3DGLTest, AChangedModelIsOfferedForSavingOnceWhateverCloses)
{
    view.reset();
    main->show();
    RegisterView3D(main->Views);
    main->New1Click(nullptr);
    ASSERT_NE(main->View3D, nullptr);
    main->ViewsMayClose = 0;
    // This edit makes the model differ from its saved state, which is what brings up the save
    // question.
    main->AnalysisTitle = "Changed";

    // The view's close box, Cancel at the end: the view and the model stay.
    ui.answers = {true, true};
    ui.saveAnswers = {PlatformUi::SaveChoice::Cancel};
    QPointer<QWidget> shown = main->View3D->Widget();
    shown->parentWidget()->close();
    QApplication::processEvents();
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[0].text, "Do you want to close the project?");
    EXPECT_EQ(ui.questions[1].text, "Close All?");
    EXPECT_EQ(ui.saveQuestions.size(), 1U);
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(main->AnalysisTitle, "Changed");

    // The main window's close: the save question first, then the view's two.
    ui.questions.clear();
    ui.saveQuestions.clear();
    main->ViewsMayClose = 0;
    ui.answers = {true, true};
    // Discard lets the close go on without writing a file, whereas Cancel above stopped it.
    ui.saveAnswers = {PlatformUi::SaveChoice::Discard};
    main->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(ui.saveQuestions.size(), 1U);
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[0].text, "Do you want to close the project?");
    EXPECT_EQ(ui.questions[1].text, "Close All?");
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->View3D, nullptr);
}

}  // namespace
