// The 3-D view's result and group pictures drawn with OpenGL under Xvfb: pixels read back where
// the display data (node display positions, element curves, state values and hinge marks) and
// the shown groups put them.

#include "main/TMainForm.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGroup.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "views/GLSetup.h"
#include "views/TOpenGLForm.h"
#include "views/View3DMath.h"

#include "main/support/MainWindowProbe.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Color3 = std::array<float, 3>;
// Each pair of these colours differs by 255 in at least one channel, so the tolerance of 40 in
// ColourNear and CountColour cannot take one for another. kRed is the colour the state marks are
// looked for in, and kBlack is the background set in SetUp.
const Color3 kRed{1, 0, 0};
const Color3 kBeam{0, 0, 1};
const Color3 kNode{0, 1, 0};
const Color3 kBlack{0, 0, 0};

// Shared fixture: SetUp empties the model databases, lays a 100 x 100 grid and opens a real view,
// and the helpers turn model positions into pixels to be compared by colour. The databases and the
// mark scales are shared by the whole process, so TearDown has to put them back for the next test.
class View3DResultsGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        GridDB* grid = GridDB::Instance();
        // The projection is fitted to the grid's bounding box, so the grid is fixed here and its
        // box computed before a view exists. The tests keep their geometry within 0 to 100 in X
        // and Y.
        grid->Reset();
        grid->gridLines.clear();
        grid->gridLines[ViewPlaneYZ] = {0, 100};  // X
        grid->gridLines[ViewPlaneZX] = {0, 100};  // Y
        grid->gridLines[ViewPlaneXY] = {0};       // Z
        grid->scale = 1.0;
        grid->ComputeBoundingBox();

        main = std::make_unique<TMainForm>();
        main->BackgroundColor = {0, 0, 0};
        // The extras are switched off so that colours found in a frame come from elements, nodes,
        // supports or state marks. A count of zero for one colour over the whole picture depends
        // on this.
        main->DisplayGrid = 0;
        main->DisplayIndexRect = 0;
        main->DisplayCoordinateRef = 0;
        main->DisplayBoundaryCondition = 0;
        main->DisplayNodalMass = 0;
        main->DisplayCrossSection = 0;
        main->DisplayNodeTag = 0;
        main->DisplayElement = 1;
        main->DisplayNode = 1;
        main->NodeColor = kNode;
        main->NodePointSize = 7;
        main->BeamColor = main->ColumnColor = main->BraceColor = kBeam;
        main->BeamLineSize = main->ColumnLineSize = main->BraceLineSize = 3;
        main->JointColor = {1, 1, 1};
        main->JointElementSize = 2;
        main->PanelColor = {0, 0, 1};
        main->BoundaryConditionColor = {1, 1, 0, 1};
        // One picture flag is on at a time. A test that wants another picture clears
        // DEFORMED_SHAPE_VIEW before it sets its own flag.
        main->MODEL_VIEW = 0;
        main->DEFORMED_SHAPE_VIEW = 1;
        // These scales are static, so a value set by one test would otherwise carry over into the
        // next.
        savedPanelScale = TMainForm::PanelStateScale;
        savedJointScale = TMainForm::JointStateScale;
        savedCircleScale = LineElement::circleScale;
        savedSquareScale = LineElement::squareScale;

        view = std::make_unique<TOpenGLForm>(*main);
        view->resize(400, 400);
        view->show();
        // A frame can be read back only once the window is up and has its context. A failed ASSERT
        // here leaves SetUp, and the test body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasContext());
        // 100 model units fill about 220 of the 400 pixels.
        Camera3D camera = view->Camera();
        camera.scale = {3, 3, 3};
        view->SetCamera(camera);
    }

    void TearDown() override
    {
        // The view was built on *main, so it is destroyed first.
        view.reset();
        main.reset();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
        TMainForm::PanelStateScale = savedPanelScale;
        TMainForm::JointStateScale = savedJointScale;
        LineElement::circleScale = savedCircleScale;
        LineElement::squareScale = savedSquareScale;
    }

    // The display position starts equal to the coordinates, so a node is undeformed until MoveTo
    // is called. The number is the node count plus one, which stays unique as long as nodes are
    // only added or all cleared together. The database owns the node; the returned pointer is good
    // until NodeDB is cleared.
    static Node* AddNode(const std::string& name, float x, float y, float z, std::uint8_t primary = 1)
    {
        auto node = std::make_unique<Node>(NodeDB::Instance()->GetNodeCount() + 1, x, y, z);
        node->name = name;
        node->primary = primary;
        node->displayX = x;
        node->displayY = y;
        node->displayZ = z;
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    // Changes the display position only and leaves x, y and z alone; that gap is what the tests
    // use to tell deformed from undeformed drawing. Call it before SetCurve, which reads the
    // display positions once and does not follow later moves.
    static void MoveTo(Node* node, float x, float y, float z)
    {
        node->displayX = x;
        node->displayY = y;
        node->displayZ = z;
    }

    // Ownership passes to ElementDB, and the returned pointer is only borrowed. Tests that depend
    // on the element having been accepted check it for null.
    static LineElement* AddBeam(Node* a, Node* b, ElementType kind = kBeamColumn)
    {
        return ElementDB::Instance()->AddLineElementByMemberType(std::make_unique<LineElement>(kind, a, b));
    }

    // A straight curve between the display positions of the element's ends, with `bulge` added
    // to Y at the inner points by a parabola (0 at the ends, `bulge` at the middle).
    static void SetCurve(LineElement* element, float bulge)
    {
        element->deformedStations.clear();
        const Node* a = element->nodeI;
        const Node* b = element->nodeJ;
        // Eleven stations, 0 to 10, with the ends included. The factor 4f(1 - f) is 1 at f = 0.5;
        // at station 3 with a bulge of 20 it adds 4 x 20 x 0.3 x 0.7 = 16.8 to Y.
        for (int k = 0; k <= 10; ++k) {
            const float f = 0.1F * static_cast<float>(k);
            element->deformedStations.push_back(
                {a->displayX + (b->displayX - a->displayX) * f,
                 a->displayY + (b->displayY - a->displayY) * f + 4 * bulge * f * (1 - f),
                 a->displayZ + (b->displayZ - a->displayZ) * f});
        }
    }

    // Gives the widget pixel of a model point, using the view's own camera, grid box and size so
    // that it agrees with the drawing. The box is computed anew on each call in case the grid has
    // changed.
    QPointF Pixel(float x, float y, float z) const
    {
        GridDB* grid = GridDB::Instance();
        grid->ComputeBoundingBox();
        QPointF at;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(ProjectToClient(view->Camera(), grid->gridBoxExtent[0], grid->gridBoxExtent[1], view->width(),
                                    view->height(), QVector3D(x, y, z), at));
        return at;
    }

    // Grabs the surface again on each call, so a test can change a flag or a value and see it in
    // the next frame without asking for a repaint. RGB32 leaves alpha out of the comparison.
    QImage Frame() const { return view->Surface()->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    // True if any pixel in the square of side 2 x radius + 1 about p matches within 40 per
    // channel. The window absorbs rounding in thin lines. Checks for black beside a line use
    // radius 0, since a wider window could find background next to a line that is wrongly there.
    static bool ColourNear(const QImage& image, QPointF p, Color3 c, int radius = 1)
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(p.x()) + dx, y = static_cast<int>(p.y()) + dy;
                // Pixels off the picture are skipped, so a point wholly outside gives false. An
                // EXPECT_FALSE therefore says something only for a point inside the frame.
                if (!image.rect().contains(x, y)) continue;
                const QColor got = image.pixelColor(x, y);
                if (std::abs(got.red() - 255 * c[0]) < 40 && std::abs(got.green() - 255 * c[1]) < 40 &&
                    std::abs(got.blue() - 255 * c[2]) < 40)
                    return true;
            }
        return false;
    }

    // Scans the whole frame with the same tolerance as ColourNear. The tests use it to show that a
    // colour appears nowhere, which a check at single points could not.
    static int CountColour(const QImage& image, Color3 c)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor got = image.pixelColor(x, y);
                if (std::abs(got.red() - 255 * c[0]) < 40 && std::abs(got.green() - 255 * c[1]) < 40 &&
                    std::abs(got.blue() - 255 * c[2]) < 40)
                    ++count;
            }
        return count;
    }

    // Constructed with the fixture, so it exists before SetUp creates the main form and until
    // after TearDown has destroyed it.
    RecordingUi ui;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TOpenGLForm> view;
    float savedPanelScale = 0, savedJointScale = 0, savedCircleScale = 0, savedSquareScale = 0;
};

TEST_F(View3DResultsGLTest, DeformedBeamFollowsItsCurveAndNodesStandAtTheirDisplayPositions)
{
    Node* a = AddNode("A", 10, 40, 0);
    Node* b = AddNode("B", 90, 40, 0);
    a->supportFlag = 1;
    a->supportXY = 1;  // fixed: a block under the node's coordinates
    LineElement* beam = AddBeam(a, b);
    ASSERT_NE(beam, nullptr);
    MoveTo(a, 10, 45, 0);
    MoveTo(b, 90, 60, 0);
    SetCurve(beam, 20);  // middle of the curve at (50, 52.5 + 20)
    const QImage frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 72.5F, 0), kBeam));
    // Station 3 lies at x = 10 + 80 x 0.3 = 34 and y = 45 + 15 x 0.3 + 16.8 = 66.3. A second point
    // off the middle shows that the curve is followed, not just its peak.
    const auto& s3 = beam->deformedStations[3];
    EXPECT_TRUE(ColourNear(frame, Pixel(s3[0], s3[1], s3[2]), kBeam));
    // Not the chord between the ends, nor the undeformed member.
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 52.5F, 0), kBlack, 0));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 40, 0), kBlack, 0));
    // Node B at its display position, not at its coordinates.
    EXPECT_TRUE(ColourNear(frame, Pixel(90, 60, 0), kNode));
    // Radius 2 makes this denial stricter than the match above, as more pixels must be free of the
    // node colour.
    EXPECT_FALSE(ColourNear(frame, Pixel(90, 40, 0), kNode, 2));
    // The support is drawn at the coordinates of A (its block spans y 30 to 40), whatever
    // DisplayBoundaryCondition says.
    EXPECT_TRUE(ColourNear(frame, Pixel(10, 40 - 6, 0), {1, 1, 0}));

    // The mode-shape picture draws the same curve.
    main->DEFORMED_SHAPE_VIEW = 0;
    main->MODE_SHAPE_VIEW = 1;
    EXPECT_TRUE(ColourNear(Frame(), Pixel(50, 72.5F, 0), kBeam));
}

TEST_F(View3DResultsGLTest, TrussRunsStraightBetweenTheDisplayPositions)
{
    Node* a = AddNode("A", 10, 20, 0);
    Node* b = AddNode("B", 90, 20, 0);
    // No curve is given to the truss, so its line has to come from the end nodes alone.
    AddBeam(a, b, kTruss);
    MoveTo(b, 90, 80, 0);
    const QImage frame = Frame();
    // Only B was raised, from 20 to 80, so the middle of the chord is at y = (20 + 80) / 2 = 50.
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 50, 0), kBeam));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 20, 0), kBlack, 0));
}

TEST_F(View3DResultsGLTest, HingeMarksHangOnTheSecondAndTenthCurvePointsOfTheDeformedShape)
{
    Node* a = AddNode("A", 10, 50, 0);
    Node* b = AddNode("B", 90, 50, 0);
    LineElement* beam = AddBeam(a, b);
    MoveTo(a, 10, 50, 0);
    MoveTo(b, 90, 50, 0);
    // Stations 1 and 9 lie at x = 18 and x = 82, both at y = 50 + 4 x 10 x 0.1 x 0.9 = 53.6.
    SetCurve(beam, 10);
    // MzI of 0.01 with a circle radius of 0.01 x 0.5 x scale = 8 model units; MzJ likewise.
    LineElement::circleScale = 1600;
    beam->hingeValues[1] = 0.01;
    beam->hingeValues[2] = 0.01;
    // Called after the scale and the values are set, because the marks are computed from them.
    beam->ComputeHingeMarkers();
    const auto& s1 = beam->deformedStations[1];
    const auto& s9 = beam->deformedStations[9];
    main->ShowElementStates = 1;
    const QImage frame = Frame();
    // A circle in the local x-y plane (the X-Y plane here) about each station.
    for (const auto& s : {s1, s9}) {
        // For station 1 the circle runs from y = 45.6 to 61.6 at x = 18. The point 16 above, y =
        // 69.6, must stay clear, which rules out a circle of twice the radius.
        EXPECT_TRUE(ColourNear(frame, Pixel(s[0], s[1] + 8, s[2]), kRed, 2)) << s[0];
        EXPECT_TRUE(ColourNear(frame, Pixel(s[0], s[1] - 8, s[2]), kRed, 2)) << s[0];
        EXPECT_FALSE(ColourNear(frame, Pixel(s[0], s[1] + 16, s[2]), kRed, 2)) << s[0];
    }
    // The top of a circle of the same radius about the middle station (50, 60), where no mark
    // belongs.
    EXPECT_FALSE(ColourNear(frame, Pixel(50, 50 + 10 + 8, 0), kRed, 2));

    // Without ShowElementStates, or in the mode-shape picture, no hinge mark.
    main->ShowElementStates = 0;
    EXPECT_EQ(CountColour(Frame(), kRed), 0);
    main->ShowElementStates = 1;
    main->DEFORMED_SHAPE_VIEW = 0;
    main->MODE_SHAPE_VIEW = 1;
    EXPECT_EQ(CountColour(Frame(), kRed), 0);
}

TEST_F(View3DResultsGLTest, ZeroLengthElementsWithStatesDrawNoMarkAndTheRestStillDraws)
{
    Node* a = AddNode("A", 50, 50, 0);
    Node* b = AddNode("B", 50, 50, 0);
    LineElement* beam = AddBeam(a, b);
    LineElement* damper = AddBeam(a, b, kDamper);
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(damper, nullptr);
    // With both ends at one point and no bulge, all eleven stations coincide, so neither the chord
    // nor the curve gives a direction for the local axes.
    SetCurve(beam, 0);
    LineElement::circleScale = 1600;
    beam->hingeValues[1] = 0.01;
    beam->hingeValues[5] = 0.01;
    beam->ComputeHingeMarkers();
    damper->hingeValues[0] = 0.01;
    damper->ComputeHingeMarkers();
    // An ordinary beam added after the zero-length ones, to show that drawing carries on past
    // them.
    Node* c = AddNode("C", 10, 20, 0);
    Node* d = AddNode("D", 90, 20, 0);
    AddBeam(c, d);
    main->ShowElementStates = 1;
    const QImage frame = Frame();
    // The state values are not zero and their display is on, so the absence of red is due to the
    // missing length.
    EXPECT_EQ(CountColour(frame, kRed), 0);
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 20, 0), kBeam));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 50, 0), kNode));
}

TEST_F(View3DResultsGLTest, JointStateSquareGrowsWithItsValueAndFollowsTheAxisWord)
{
    Node* n = AddNode("N", 50, 50, 0);
    // The second node shares the position of the first but is not primary; the pair of them makes
    // the joint.
    Node* twin = AddNode("N'", 50, 50, 0, 0);
    ElementDB::Instance()->AddJointElements({{n, twin}});
    ASSERT_EQ(ElementDB::Instance()->joints.size(), 1U);
    JointElement* joint = ElementDB::Instance()->joints.front();
    MoveTo(n, 50, 50, 0);
    // Black like the background, so the joint's own drawing cannot be mistaken for its state mark.
    main->JointColor = {0, 0, 0};
    main->ShowElementStates = 1;
    // q = v x 0.5 x scale = 10 for v = 0.02.
    TMainForm::JointStateScale = 1000;
    joint->rotationAxis = "RZ";

    joint->hingeIndicator = 0;
    EXPECT_EQ(CountColour(Frame(), kRed), 0);

    joint->hingeIndicator = 0.02F;
    QImage frame = Frame();
    // The square reaches 10 to each side of the node, with edges through x = 60 and y = 60.
    EXPECT_TRUE(ColourNear(frame, Pixel(60, 50, 0), kRed, 2));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 60, 0), kRed, 2));
    EXPECT_FALSE(ColourNear(frame, Pixel(70, 50, 0), kRed, 2));

    joint->hingeIndicator = 0.04F;  // q = 20
    frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel(70, 50, 0), kRed, 2));
    // The square is an outline: at q = 20 its edge has moved out to x = 70 and the place of the
    // former edge is empty again.
    EXPECT_FALSE(ColourNear(frame, Pixel(60, 50, 0), kRed, 2));

    // Another word with the reference point straight in front of the node: the square of Z, not
    // a square of NaN corners.
    joint->rotationAxis = "0";
    // From the node the direction to this point is (0, 0, 30), parallel to Z, so a cross product
    // with Z would be zero and could not be normalised.
    joint->orientationPoint = {50, 50, 30};
    joint->hingeIndicator = 0.02F;
    frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel(60, 50, 0), kRed, 2));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 40, 0), kRed, 2));

    // The marks follow ShowElementStates in the mode-shape picture too.
    main->DEFORMED_SHAPE_VIEW = 0;
    main->MODE_SHAPE_VIEW = 1;
    EXPECT_TRUE(ColourNear(Frame(), Pixel(60, 50, 0), kRed, 2));
    main->ShowElementStates = 0;
    EXPECT_EQ(CountColour(Frame(), kRed), 0);
}

TEST_F(View3DResultsGLTest, PanelStateOutlineAroundTheDisplayedCentre)
{
    Node* p1 = AddNode("P1", 20, 20, 0);
    Node* p2 = AddNode("P2", 80, 20, 0);
    Node* p3 = AddNode("P3", 80, 80, 0);
    Node* p4 = AddNode("P4", 20, 80, 0);
    PanelElement* panel = ElementDB::Instance()->AddPanelElement(ViewPlaneXY, {p1, p2, p3, p4});
    ASSERT_NE(panel, nullptr);
    // The coordinates keep their centre at (50, 50), so the displayed centre differs from it by 10
    // in X.
    for (Node* p : {p1, p2, p3, p4}) MoveTo(p, p->x + 10, p->y, 0);  // centre at (60, 50)
    // Panel and nodes are drawn in the background colour, leaving the red outline as the thing to
    // find.
    main->PanelColor = {0, 0, 0};
    main->NodeColor = {0, 0, 0};
    main->ShowElementStates = 1;
    TMainForm::PanelStateScale = 1000;
    panel->hingeIndicator = 0.02F;  // q = 10
    // Fills cornerDirections, so it must run before a corner is read from it.
    panel->ComputeEdgeDirections();
    const auto corner = panel->cornerDirections[0];
    const QImage frame = Frame();
    // A corner of the outline is the displayed centre plus q times the corner direction.
    EXPECT_TRUE(ColourNear(frame, Pixel(60 + 10 * corner[0], 50 + 10 * corner[1], 0), kRed, 2));
    EXPECT_FALSE(ColourNear(frame, Pixel(60, 50, 0), kRed, 2));
    // Not about the centre of the coordinates (50, 50): its left edge would run through (40, 50).
    EXPECT_FALSE(ColourNear(frame, Pixel(40, 50, 0), kRed, 2));
    // The value takes effect in the next frame without computing the edge directions again.
    panel->hingeIndicator = 0;
    EXPECT_EQ(CountColour(Frame(), kRed), 0);
    // A value that is no number (a panel of zero height divided by) draws no mark either.
    panel->hingeIndicator = std::numeric_limits<float>::infinity();
    EXPECT_EQ(CountColour(Frame(), kRed), 0);
    panel->hingeIndicator = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CountColour(Frame(), kRed), 0);
}

TEST_F(View3DResultsGLTest, SupportsWithoutTheNodePassAreThoseOfTheModelNowShown)
{
    main->MODEL_VIEW = 1;
    main->DEFORMED_SHAPE_VIEW = 0;
    main->DisplayBoundaryCondition = 1;
    Node* old = AddNode("Old", 30, 60, 0);
    old->supportFlag = 1;
    old->supportXY = 1;
    // Drawing the old model first gives the view the chance to keep something of its supports,
    // which the second half then shows it does not reuse.
    EXPECT_TRUE(ColourNear(Frame(), Pixel(30, 60 - 6, 0), {1, 1, 0}));
    // A new model; its result picture drawn without nodes still draws the supports, at the
    // nodes of the new model (the old ones are gone).
    NodeDB::Instance()->Clear();
    // The old node was destroyed with the cleared database, so its pointer must not be used from
    // here on.
    Node* fresh = AddNode("New", 70, 60, 0);
    fresh->supportFlag = 1;
    fresh->supportXY = 1;
    main->MODEL_VIEW = 0;
    main->MODE_SHAPE_VIEW = 1;
    main->DisplayNode = 0;
    const QImage frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel(70, 60 - 6, 0), {1, 1, 0}));
    EXPECT_FALSE(ColourNear(frame, Pixel(30, 60 - 6, 0), {1, 1, 0}, 2));
}

TEST_F(View3DResultsGLTest, GroupPictureDrawsOnlyGroupedElementsInTheFirstShownGroupsColour)
{
    Node* a = AddNode("A", 10, 30, 0);
    Node* b = AddNode("B", 90, 30, 0);
    Node* c = AddNode("C", 10, 70, 0);
    Node* d = AddNode("D", 90, 70, 0);
    LineElement* low = AddBeam(a, b);
    LineElement* high = AddBeam(c, d);
    AddBeam(a, c);  // in no group
    EnergyGroup first("E1");
    EnergyGroup second("E2");
    // The lower beam is in both groups and the upper one in the second only, so the lower one's
    // colour shows which group wins.
    first.AddLineElement(low);
    second.AddLineElement(low);
    second.AddLineElement(high);
    main->ShownGroups = {&first, &second};
    // The colours go with ShownGroups by index: magenta for the first group, cyan for the second.
    MainWindowProbe::ShownGroupColors(*main) = {{1, 0, 1}, {0, 1, 1}};
    main->DEFORMED_SHAPE_VIEW = 0;
    MainWindowProbe::GROUP_VIEW(*main) = 1;
    const QImage frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 30, 0), {1, 0, 1}));
    EXPECT_TRUE(ColourNear(frame, Pixel(50, 70, 0), {0, 1, 1}));
    // The ungrouped column and the nodes are not drawn.
    EXPECT_TRUE(ColourNear(frame, Pixel(10, 50, 0), kBlack, 1));
    EXPECT_EQ(CountColour(frame, kBeam), 0);
    EXPECT_EQ(CountColour(frame, kNode), 0);
    // The groups are local to this test while the main form lives until TearDown, so the pointers
    // to them are dropped before they go out of scope. The checks above are EXPECTs, which do not
    // leave the test on failure, so this is reached.
    main->ShownGroups.clear();
    MainWindowProbe::ShownGroupColors(*main).clear();
}

TEST_F(View3DResultsGLTest, DeformedNodeIsPickedAtItsDisplayPositionAndHingeMarksPickNothing)
{
    Node* a = AddNode("A", 20, 50, 0);
    Node* b = AddNode("B", 80, 50, 0);
    LineElement* beam = AddBeam(a, b);
    MoveTo(b, 80, 80, 0);
    // Station 9 is at (74, 77), on the straight line from (20, 50) to (80, 80).
    SetCurve(beam, 0);
    LineElement::squareScale = 4000;  // VyJ square of half size 20 at station 9
    beam->hingeValues[6] = 0.01;
    beam->ComputeHingeMarkers();
    main->ShowElementStates = 1;
    const QPointF at = Pixel(80, 80, 0);
    // PickPoint takes widget pixels, the same units Pixel returns, and leaves its hits in the pick
    // maps.
    view->PickPoint(at.x(), at.y());
    EXPECT_EQ(view->PickMap(TOpenGLForm::NodeMap).size(), 1U);
    EXPECT_EQ(view->PickMap(TOpenGLForm::NodeMap).begin()->second, "B");
    // A corner of the hinge square, away from the element and the nodes.
    const auto& s9 = beam->deformedStations[9];
    const auto& corner = beam->hingeMarkers[8][0];
    // Must hold before the pick: finding nothing proves something only if the mark is really drawn
    // at that pixel.
    ASSERT_TRUE(ColourNear(Frame(), Pixel(s9[0] + corner[0], s9[1] + corner[1], s9[2] + corner[2]), kRed, 2));
    const QPointF mark = Pixel(s9[0] + corner[0], s9[1] + corner[1], s9[2] + corner[2]);
    view->PickPoint(mark.x(), mark.y());
    // Empty maps of every kind also show that the earlier hit on B did not survive into the second
    // pick.
    for (int map = 0; map < TOpenGLForm::kMapKinds; ++map) EXPECT_TRUE(view->PickMap(map).empty()) << map;
}

}  // namespace
