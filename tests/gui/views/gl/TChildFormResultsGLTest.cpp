// The plane view's result and group pictures drawn in a real OpenGL context (Mesa under Xvfb),
// read back as pixels where the display data (node display positions, beam-column curves, state
// values and hinge marks) and the shown groups put them. The grid X 0..10, Y 0..10 in a client of
// 840 x 502 pixels gives u = 10 / (502 x 0.8) plane units per pixel, the grid's centre (5, 5) at
// the client's centre.

#include "views/TChildForm.h"

#include "dialogs/TSeDisplayGroupForm.h"
#include "main/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/EnergyGroup.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneChoice.h"
#include "records/VelocityDepProperties.h"
#include "views/GLSetup.h"
#include "widgets/GLFont.h"

#include "files/ModelStores.h"
#include "main/support/MainWindowProbe.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Colour3 = std::array<float, 3>;

constexpr int kWidth = 840;
constexpr int kHeight = 502;
const double kU = 10.0 / (kHeight * 0.8);

const Colour3 kRed{1, 0, 0};
const Colour3 kBeam{1, 1, 0};
const Colour3 kColumn{0, 1, 0};
const Colour3 kNode{0, 0, 1};
const Colour3 kSupport{1, 0, 1};
const Colour3 kMass{0, 1, 1};
const Colour3 kWhite{1, 1, 1};

class PlaneResultsGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
        ModelStores::EmptyAll();
        PlatformUi::Install(&ui);
        savedScales = {LineElement::circleScale, LineElement::squareScale, LineElement::axialScale,
                       TMainForm::PanelStateScale, TMainForm::JointStateScale};
        form = std::make_unique<TMainForm>();
        TMainForm& f = *form;
        f.BackgroundColor = {0, 0, 0};
        f.DisplayCoordinateRef = 0;
        f.DisplayGrid = 0;
        f.DisplayElement = 1;
        f.DisplayNode = 1;
        f.DisplayNodeTag = 0;
        f.DisplayBoundaryCondition = 0;
        f.DisplayNodalMass = 0;
        f.DisplayCrossSection = 0;
        f.ShowElementStates = 0;
        f.NodePointSize = 6;
        f.NodeColor = kNode;
        f.BeamColor = kBeam;
        f.ColumnColor = kColumn;
        f.BraceColor = kBeam;
        f.BeamLineSize = f.ColumnLineSize = f.BraceLineSize = 3;
        f.BoundaryConditionColor = {kSupport[0], kSupport[1], kSupport[2], 1};
        f.MassColor = {kMass[0], kMass[1], kMass[2], 1};
        f.RefWordColor = kWhite;
        f.MODEL_VIEW = 0;
        f.DEFORMED_SHAPE_VIEW = 1;
        GridDB& grid = *GridDB::Instance();
        grid.gridLines[ViewPlaneYZ] = {0, 10};
        grid.gridLines[ViewPlaneZX] = {0, 10};
        grid.gridLines[ViewPlaneXY] = {0};
        ShowPlane("Z - 1");
    }

    void TearDown() override
    {
        view.reset();
        form.reset();
        ModelStores::EmptyAll();
        PlatformUi::Install(nullptr);
        LineElement::circleScale = savedScales[0];
        LineElement::squareScale = savedScales[1];
        LineElement::axialScale = savedScales[2];
        TMainForm::PanelStateScale = savedScales[3];
        TMainForm::JointStateScale = savedScales[4];
    }

    static void ShowPlane(const char* entry) { ASSERT_TRUE(ViewPlaneChoice::Apply(entry).valid); }

    // Files what the test built on the plane and puts every display position at its node.
    static void Settle(const char* entry = "Z - 1")
    {
        ElementDB::Instance()->DiscardChanges();
        NodeDB::Instance()->DiscardChanges();
        ShowPlane(entry);
        for (Node* node : NodeDB::Instance()->GetPrimaryNodes()) Move(node, 0, 0);
    }

    static void Move(Node* node, float dx, float dy)
    {
        node->displayX = node->x + dx;
        node->displayY = node->y + dy;
        node->displayZ = node->z;
    }

    // The curve of a line element: the chord between its display ends with `bulge` added at the
    // inner points along X (sideways) or Y (up), a parabola with `bulge` at the middle.
    static void Bow(LineElement* e, float bulge, bool alongX)
    {
        e->deformedStations.clear();
        const Node& a = *e->nodeI;
        const Node& b = *e->nodeJ;
        for (int k = 0; k <= 10; ++k) {
            const float t = 0.1F * static_cast<float>(k);
            const float d = 4 * bulge * t * (1 - t);
            e->deformedStations.push_back({a.displayX + (b.displayX - a.displayX) * t + (alongX ? d : 0),
                                           a.displayY + (b.displayY - a.displayY) * t + (alongX ? 0 : d),
                                           a.displayZ + (b.displayZ - a.displayZ) * t});
        }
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

    // The pixel of plane point (h, v) of the X-Y plane at zoom 1 and no pan.
    static QPoint PixelOf(double h, double v)
    {
        return {static_cast<int>(std::lround(kWidth / 2.0 + (h - 5) / kU)),
                static_cast<int>(std::lround(kHeight / 2.0 - (v - 5) / kU))};
    }

    QImage Picture()
    {
        view->FormPaint();
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    static bool Near(const QColor& q, const Colour3& c)
    {
        return std::abs(q.red() - c[0] * 255) < 40 && std::abs(q.green() - c[1] * 255) < 40 &&
               std::abs(q.blue() - c[2] * 255) < 40;
    }

    // Whether a pixel within r of `at` has the colour.
    static bool ColourNear(const QImage& image, QPoint at, const Colour3& c, int r = 2)
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (image.rect().contains(p) && Near(image.pixelColor(p), c)) return true;
            }
        return false;
    }

    static int CountColour(const QImage& image, QRect area, const Colour3& c)
    {
        int count = 0;
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Near(image.pixelColor(x, y), c)) ++count;
        return count;
    }

    static int CountColour(const QImage& image, const Colour3& c) { return CountColour(image, image.rect(), c); }

    RecordingUi ui;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TChildForm> view;
    std::array<float, 5> savedScales{};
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

LineElement* ElementFrom(const Node* i, const Node* j)
{
    for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
        if (e->nodeI == i && e->nodeJ == j) return e;
    return nullptr;
}

}  // namespace

TEST_F(PlaneResultsGL, DeformedShapeFollowsTheCurvesAndDisplayPositionsWhileSupportsStay)
{
    BuildPortal();
    Node* base = NodeAt(0, 0, 0);
    Node* topLeft = NodeAt(0, 10, 0);
    Node* topRight = NodeAt(10, 10, 0);
    ASSERT_TRUE(base && topLeft && topRight);
    base->supportFlag = 1;
    base->supportXY = 1;
    topLeft->lumpedMass = {1, 1, 1, 0, 0, 0};
    Settle();
    // The roof sways 1.5 to the right, the supported base node's display moves by 2.
    Move(topLeft, 1.5F, 0);
    Move(topRight, 1.5F, 0);
    Move(base, 2, 0);
    LineElement* left = ElementFrom(base, topLeft);
    LineElement* beam = ElementFrom(topLeft, topRight);
    ASSERT_TRUE(left && beam);
    Bow(left, 1, true);    // point 5 at ((2 + 1.5) / 2 + 1, 5)
    Bow(beam, -1, false);  // point 5 at (6.5, 9)
    form->DisplayBoundaryCondition = 1;
    form->DisplayNodalMass = 1;
    OpenView();

    for (auto [mode, deformed] : {std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(deformed ? "deformed shape" : "mode shape");
        form->MODE_SHAPE_VIEW = static_cast<std::uint8_t>(mode);
        form->DEFORMED_SHAPE_VIEW = static_cast<std::uint8_t>(deformed);
        const QImage image = Picture();
        // The beam along its curve, not along its chord or where it stood.
        for (int k : {2, 5, 8}) {
            const auto& p = beam->deformedStations[static_cast<std::size_t>(k)];
            EXPECT_TRUE(ColourNear(image, PixelOf(p[0], p[1]), kBeam)) << "beam point " << k;
        }
        EXPECT_FALSE(ColourNear(image, PixelOf(6.5, 10), kBeam, 3)) << "beam chord";
        EXPECT_TRUE(ColourNear(image, PixelOf(2.75, 5), kColumn)) << "column curve";
        EXPECT_FALSE(ColourNear(image, PixelOf(0, 5), kColumn, 3)) << "column where it stood";
        // The right column has no curve of its own here: straight between its display ends.
        EXPECT_TRUE(ColourNear(image, PixelOf(10.75, 5), kColumn)) << "right column chord";
        // Nodes at their display positions.
        EXPECT_TRUE(ColourNear(image, PixelOf(11.5, 10), kNode)) << "top right node";
        EXPECT_FALSE(ColourNear(image, PixelOf(10, 10), kNode, 3));
        // The fixed support hangs below the node's own position, not below its display.
        EXPECT_TRUE(ColourNear(image, PixelOf(0, 0) + QPoint(0, 5), kSupport, 1));
        EXPECT_FALSE(ColourNear(image, PixelOf(2, 0) + QPoint(0, 5), kSupport, 1));
        // The mass mark (18 pixels across) at the massive node's display position.
        EXPECT_TRUE(ColourNear(image, PixelOf(1.5, 10) + QPoint(6, 6), kMass, 1));
        EXPECT_FALSE(ColourNear(image, PixelOf(0, 10) + QPoint(-6, 6), kMass, 1));
        // Each picture starts its pick names afresh: one support and one mass, nothing else.
        EXPECT_EQ(view->PickNames[planeview::PickNameMaps::Supports].size(), 1U);
        EXPECT_EQ(view->PickNames[planeview::PickNameMaps::Masses].size(), 1U);
        EXPECT_EQ(view->PickCounter, 2);
    }

    // Masses only while both the node pass and the mass switch are on.
    form->DisplayNode = 0;
    const QImage noNodes = Picture();
    EXPECT_EQ(CountColour(noNodes, kMass), 0);
    EXPECT_EQ(CountColour(noNodes, kNode), 0);
    EXPECT_EQ(CountColour(noNodes, kSupport), 0);
    EXPECT_TRUE(ColourNear(noNodes, PixelOf(6.5, 9), kBeam));
}

TEST_F(PlaneResultsGL, NodeLabelsEndAtTheDisplayedNodeAndAreDrawnAsTheyAre)
{
    BuildPortal();
    Settle();
    Node* node = NodeAt(10, 10, 0);
    NodeDB::Instance()->RenameNode(node, "%s%n%s");
    Move(node, -2, -3);
    form->DisplayNodeTag = 1;
    form->NodeTagColor = kWhite;
    OpenView();
    view->SetLabelFontHeights(16, 12);
    const QImage image = Picture();
    const QPoint at = PixelOf(8, 7);
    const int width = BitmapFontTextWidth(view->NodeLabelFont, "%s%n%s");
    ASSERT_GT(width, 10);
    EXPECT_GT(CountColour(image, QRect(at.x() - width - 2, at.y() - 24, width + 2, 30), kWhite), 10);
    EXPECT_EQ(CountColour(image, QRect(at.x() + 2, at.y() - 24, 60, 30), kWhite), 0);
}

TEST_F(PlaneResultsGL, HingeCirclesAndAxialBarsSitWhereTheMarksPutThem)
{
    BuildPortal();
    ElementDB::Instance()->AddTrussBeam(2, 2, 5, 0, 8, 5, 0);
    Settle();
    LineElement* right = ElementFrom(NodeAt(10, 0, 0), NodeAt(10, 10, 0));
    LineElement* truss = ElementFrom(NodeAt(2, 5, 0), NodeAt(8, 5, 0));
    ASSERT_TRUE(right && truss);
    for (LineElement* e : ElementDB::Instance()->GetAllLineElements()) Bow(e, 0, true);
    // A value of 0.01 draws a circle of radius 8 pixels and a bar 80 pixels long.
    LineElement::circleScale = static_cast<float>(2 * 8 * kU / 0.01);
    LineElement::axialScale = static_cast<float>(2 * 40 * kU / 0.01);
    right->hingeValues[2] = 0.01;  // MzJ only
    right->ComputeHingeMarkers();
    truss->hingeValues[0] = 0.01;
    truss->ComputeHingeMarkers();
    form->ShowElementStates = 1;
    OpenView();
    QImage image = Picture();

    const QPoint j = PixelOf(10, 9);  // curve point 9 of the right column
    for (QPoint d : {QPoint(8, 0), QPoint(-8, 0), QPoint(0, 8), QPoint(0, -8)})
        EXPECT_TRUE(ColourNear(image, j + d, kRed, 1)) << d.x() << " " << d.y();
    EXPECT_FALSE(ColourNear(image, j, kRed, 3)) << "the circle is hollow";
    EXPECT_FALSE(ColourNear(image, PixelOf(10, 1), kRed, 10)) << "nothing at the first end";
    // The bar: 40 pixels either side of the truss's middle, 2 pixels wider than the beam line.
    const QPoint m = PixelOf(5, 5);
    EXPECT_TRUE(ColourNear(image, m + QPoint(35, 0), kRed, 1));
    EXPECT_TRUE(ColourNear(image, m + QPoint(-35, 0), kRed, 1));
    EXPECT_FALSE(ColourNear(image, m + QPoint(50, 0), kRed, 1));
    EXPECT_TRUE(ColourNear(image, m + QPoint(50, 0), kBeam, 1));
    const int across = CountColour(image, QRect(m.x() + 20, m.y() - 10, 1, 21), kRed);
    EXPECT_GE(across, 4);
    EXPECT_LE(across, 6);

    // The mode-shape picture draws no marks; without the switch neither marks nor legend.
    form->DEFORMED_SHAPE_VIEW = 0;
    form->MODE_SHAPE_VIEW = 1;
    image = Picture();
    EXPECT_EQ(CountColour(image, QRect(0, 0, kWidth, kHeight - 60), kRed), 0);
    EXPECT_GT(CountColour(image, QRect(0, kHeight - 60, kWidth, 60), kRed), 0) << "the legend";
    form->MODE_SHAPE_VIEW = 0;
    form->DEFORMED_SHAPE_VIEW = 1;
    form->ShowElementStates = 0;
    EXPECT_EQ(CountColour(Picture(), kRed), 0);
}

TEST_F(PlaneResultsGL, MarksOfAnElementWithoutLengthAreNotDrawn)
{
    BuildPortal();
    Settle();
    // A beam-column from a node to itself, with every hinge value set: its marks would be
    // built on local axes that do not exist.
    Node* n = NodeAt(10, 10, 0);
    LineElement* point =
        ElementDB::Instance()->AddLineElementByMemberType(std::make_unique<LineElement>(kBeamColumn, n, n));
    ASSERT_NE(point, nullptr);
    Settle();
    for (LineElement* e : ElementDB::Instance()->GetAllLineElements()) Bow(e, 0, true);
    for (int value = 1; value <= 8; ++value) point->hingeValues[static_cast<std::size_t>(value)] = 0.01;
    point->ComputeHingeMarkers();
    form->ShowElementStates = 1;
    OpenView();
    const QImage image = Picture();
    // Only the legend is red.
    EXPECT_EQ(CountColour(image, QRect(0, 0, kWidth, kHeight - 60), kRed), 0);
    EXPECT_TRUE(ColourNear(image, PixelOf(5, 10), kBeam));
}

TEST_F(PlaneResultsGL, LegendStaysInItsCornerAndPrintsItsTextAsItIs)
{
    BuildPortal();
    Settle();
    form->ShowElementStates = 1;
    form->StateLegendText = "0.02  Plastic Deformation %s%n 100%";
    OpenView();
    const int width = BitmapFontTextWidth(view->LegendFont, form->StateLegendText);
    ASSERT_GT(width, 100);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as opened" : "panned");
        const QImage image = Picture();
        const int y = kHeight - 25;
        EXPECT_TRUE(ColourNear(image, {215, y}, kRed, 1)) << "circle";
        EXPECT_TRUE(ColourNear(image, {225, y}, kRed, 1));
        EXPECT_FALSE(ColourNear(image, {220, y}, kRed, 2));
        EXPECT_TRUE(ColourNear(image, {245, y}, kRed, 1)) << "square";
        EXPECT_TRUE(ColourNear(image, {240, y - 5}, kRed, 1));
        EXPECT_TRUE(ColourNear(image, {265, y}, kRed, 1)) << "bar";
        EXPECT_FALSE(ColourNear(image, {275, y}, kRed, 1));
        // The text starts at 280 and is as wide as the literal text.
        const QRect band(270, y - 30, width + 40, 40);
        int first = kWidth, last = -1;
        for (int x = band.left(); x <= band.right(); ++x)
            if (CountColour(image, QRect(x, band.top(), 1, band.height()), kWhite) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        EXPECT_NEAR(first, 280, 3);
        EXPECT_NEAR(last - first + 1, width, 4);
        view->Pan = {3, 2, 0};
    }

    // In the plan the symbols hang 25 pixels below the window's upper edge.
    view->Pan = {0, 0, 0};
    ShowPlane("Y - 1");
    const QImage plan = Picture();
    EXPECT_TRUE(ColourNear(plan, {215, 25}, kRed, 1));
    EXPECT_TRUE(ColourNear(plan, {265, 25}, kRed, 1));
    EXPECT_FALSE(ColourNear(plan, {215, kHeight - 25}, kRed, 2));
}

TEST_F(PlaneResultsGL, PanelAndJointStateSquaresAroundTheirDisplayedCentres)
{
    ElementDB& elements = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    Node* p1 = nodes.AddNodeAt(2, 2, 0);
    Node* p2 = nodes.AddNodeAt(6, 2, 0);
    Node* p3 = nodes.AddNodeAt(6, 6, 0);
    Node* p4 = nodes.AddNodeAt(2, 6, 0);
    PanelElement* panel = elements.AddPanelElement(ViewPlaneXY, {p1, p2, p3, p4});
    ASSERT_NE(panel, nullptr);
    Node* n = nodes.AddNodeAt(8, 8, 0);
    auto twin = std::make_unique<Node>(nodes.GetNodeCount() + 1, 8.0F, 8.0F, 0.0F);
    twin->name = "N'";
    twin->primary = 0;
    Node* second = nodes.AdoptNode(std::move(twin));
    elements.AddJointElements({{n, second}});
    ASSERT_EQ(elements.joints.size(), 1U);
    JointElement* joint = elements.joints.front();
    Settle();
    for (Node* node : {p1, p2, p3, p4, n}) Move(node, 1, 0);
    form->PanelColor = {0, 0, 0};
    form->JointColor = kWhite;
    form->ShowElementStates = 1;
    // Values that give squares of half size 10 (panel) and 12 (joint) pixels.
    panel->hingeIndicator = 0.01F;
    joint->hingeIndicator = 0.02F;
    TMainForm::PanelStateScale = static_cast<float>(2 * 10 * kU / 0.01);
    TMainForm::JointStateScale = static_cast<float>(2 * 12 * kU / 0.02);
    OpenView();
    QImage image = Picture();

    const QPoint c = PixelOf(5, 4);  // the mean of the panel's displayed corners
    EXPECT_TRUE(ColourNear(image, c + QPoint(10, 0), kRed, 1));
    EXPECT_TRUE(ColourNear(image, c + QPoint(0, -10), kRed, 1));
    EXPECT_FALSE(ColourNear(image, c, kRed, 4));
    const QPoint p = PixelOf(9, 8);  // the joint's displayed node
    EXPECT_TRUE(ColourNear(image, p + QPoint(12, 0), kRed, 1));
    EXPECT_TRUE(ColourNear(image, p + QPoint(-12, 5), kRed, 1));
    // The joint's own outline: 5 pixels from its centre, whatever its size setting.
    EXPECT_TRUE(ColourNear(image, p + QPoint(5, 3), {0.8F, 0.8F, 0.8F}, 1));
    EXPECT_FALSE(ColourNear(image, PixelOf(8, 8) + QPoint(-5, 3), {0.8F, 0.8F, 0.8F}, 0));

    // A state of 0 or the switch off: no square.
    panel->hingeIndicator = 0;
    image = Picture();
    EXPECT_FALSE(ColourNear(image, c + QPoint(10, 0), kRed, 2));
    EXPECT_TRUE(ColourNear(image, p + QPoint(12, 0), kRed, 1));
    form->ShowElementStates = 0;
    EXPECT_EQ(CountColour(Picture(), kRed), 0);
}

TEST_F(PlaneResultsGL, GroupPictureShowsGroupedElementsUndeformedInTheFirstShownGroupsColour)
{
    BuildPortal();
    Settle();
    Node* base = NodeAt(0, 0, 0);
    Node* topLeft = NodeAt(0, 10, 0);
    Node* topRight = NodeAt(10, 10, 0);
    LineElement* left = ElementFrom(base, topLeft);
    LineElement* right = ElementFrom(NodeAt(10, 0, 0), topRight);
    LineElement* beam = ElementFrom(topLeft, topRight);
    ASSERT_TRUE(left && right && beam);
    // Display data of an earlier result picture, which the group picture ignores.
    Move(topLeft, 2, 0);
    Move(topRight, 2, 0);
    EnergyGroup first("E1");
    EnergyGroup second("E2");
    first.AddLineElement(left);
    first.AddLineElement(beam);
    second.AddLineElement(beam);
    second.AddLineElement(right);
    const Colour3 magenta{1, 0, 1};
    const Colour3 cyan{0, 1, 1};
    form->ShownGroups = {&first, &second};
    MainWindowProbe::ShownGroupColors(*form) = {magenta, cyan};
    form->DEFORMED_SHAPE_VIEW = 0;
    MainWindowProbe::GROUP_VIEW(*form) = 1;
    form->DisplayGrid = 1;
    form->GridColor = {0.5F, 0.5F, 0.5F, 1};
    OpenView();
    QImage image = Picture();
    EXPECT_TRUE(ColourNear(image, PixelOf(5, 10), magenta)) << "the beam takes the first group's colour";
    EXPECT_TRUE(ColourNear(image, PixelOf(0, 5), magenta));
    EXPECT_TRUE(ColourNear(image, PixelOf(10, 5), cyan));
    EXPECT_FALSE(ColourNear(image, PixelOf(11, 10) + QPoint(0, 8), magenta, 2)) << "no sway";
    EXPECT_EQ(CountColour(image, kNode), 0);
    EXPECT_EQ(CountColour(image, kBeam), 0);
    EXPECT_EQ(CountColour(image, kColumn), 0);

    // Shown groups that hold none of the plane's elements: the grid alone.
    EnergyGroup empty("E3");
    form->ShownGroups = {&empty};
    MainWindowProbe::ShownGroupColors(*form) = {magenta};
    image = Picture();
    EXPECT_EQ(CountColour(image, magenta), 0);
    EXPECT_EQ(CountColour(image, cyan), 0);
    EXPECT_TRUE(ColourNear(image, PixelOf(10, 5), {0.5F, 0.5F, 0.5F}, 1)) << "grid line x = 10";
    form->ShownGroups.clear();
    MainWindowProbe::ShownGroupColors(*form).clear();
}

TEST_F(PlaneResultsGL, GroupedPanelsAndJointsInTheirGroupColours)
{
    ElementDB& elements = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    Node* p1 = nodes.AddNodeAt(2, 2, 0);
    Node* p2 = nodes.AddNodeAt(6, 2, 0);
    Node* p3 = nodes.AddNodeAt(6, 6, 0);
    Node* p4 = nodes.AddNodeAt(2, 6, 0);
    PanelElement* panel = elements.AddPanelElement(ViewPlaneXY, {p1, p2, p3, p4});
    Node* n = nodes.AddNodeAt(8, 8, 0);
    auto twin = std::make_unique<Node>(nodes.GetNodeCount() + 1, 8.0F, 8.0F, 0.0F);
    twin->name = "N'";
    twin->primary = 0;
    elements.AddJointElements({{n, nodes.AdoptNode(std::move(twin))}});
    ASSERT_EQ(elements.joints.size(), 1U);
    Settle();
    EnergyGroup group("E1");
    group.AddPanelElement(panel);
    group.AddJointElement(elements.joints.front());
    form->ShownGroups = {&group};
    MainWindowProbe::ShownGroupColors(*form) = {{1, 0, 1}};
    form->JointElementSize = 6;
    form->DEFORMED_SHAPE_VIEW = 0;
    MainWindowProbe::GROUP_VIEW(*form) = 1;
    OpenView();
    const QImage image = Picture();
    // The panel at alpha 0.5 over black; the joint's outline at alpha 0.8, 6 pixels out.
    EXPECT_TRUE(ColourNear(image, PixelOf(4, 4), {0.5F, 0, 0.5F}, 0));
    EXPECT_TRUE(ColourNear(image, PixelOf(8, 8) + QPoint(6, 3), {0.8F, 0, 0.8F}, 1));
    EXPECT_FALSE(ColourNear(image, PixelOf(8, 8) + QPoint(0, 0), {0.8F, 0, 0.8F}, 2)) << "no property set: no fill";
    form->ShownGroups.clear();
    MainWindowProbe::ShownGroupColors(*form).clear();
}

TEST_F(PlaneResultsGL, AllEnergyGroupsChosenInTheGroupDialogAppearInTheirOwnColours)
{
    BuildPortal();
    Settle();
    Node* topLeft = NodeAt(0, 10, 0);
    Node* topRight = NodeAt(10, 10, 0);
    LineElement* left = ElementFrom(NodeAt(0, 0, 0), topLeft);
    LineElement* right = ElementFrom(NodeAt(10, 0, 0), topRight);
    LineElement* beam = ElementFrom(topLeft, topRight);
    ASSERT_TRUE(left && right && beam);
    EnergyGpDB& store = *EnergyGpDB::Instance();
    store.Clear();
    for (auto [name, member] :
         {std::pair{"LeftColumn", left}, std::pair{"Roof", beam}, std::pair{"RightColumn", right}})
        store.FindGroup(name)->AddLineElement(member);
    // As "Show Groups" leaves the views before its dialog opens.
    form->DEFORMED_SHAPE_VIEW = 0;
    form->MODEL_VIEW = 1;
    OpenView();
    auto* dialog = new TSeDisplayGroupForm(*form);
    dialog->show();
    dialog->RadioButton2->click();
    dialog->BitBtn1->click();  // "All Groups"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QImage image = Picture();
    // Three groups: steps of 1/3 from (1, 0.5, 0), each part past 1 starting again at 0.
    EXPECT_TRUE(ColourNear(image, PixelOf(0, 5), {0, 5.0F / 6, 1.0F / 3}, 1)) << "left column";
    EXPECT_TRUE(ColourNear(image, PixelOf(5, 10), {1.0F / 3, 0, 2.0F / 3}, 1)) << "roof beam";
    EXPECT_TRUE(ColourNear(image, PixelOf(10, 5), {2.0F / 3, 1.0F / 3, 1}, 1)) << "right column";
    EXPECT_EQ(CountColour(image, kBeam), 0);
    EXPECT_EQ(CountColour(image, kColumn), 0);
    form->ShownGroups.clear();
    MainWindowProbe::ShownGroupColors(*form).clear();
    store.Clear();
}

TEST_F(PlaneResultsGL, OnAnInclinedPlaneOnlyNodesPanelsAndHingeMarksAppear)
{
    GridDB& grid = *GridDB::Instance();
    grid.gridLines[ViewPlaneXY] = {0, 10};
    auto made = std::make_unique<InclinedPlane>("SLOPE", 0.0F, 1.0F, -1.0F, 0.0F);  // y = z
    ASSERT_TRUE(made->ClipToBox(0, 10, 0, 10, 0, 10));
    const InclinedPlane* slope = made.get();
    ASSERT_TRUE(grid.AddInclinedPlane(std::move(made)));
    ShowPlane("IP - SLOPE");
    ElementDB& elements = *ElementDB::Instance();
    LineElement* low = elements.AddBeam(4, 0, 0, 0, 10, 0, 0);
    LineElement* high = elements.AddBeam(4, 0, 5, 5, 10, 5, 5);
    ASSERT_TRUE(low && high);
    // A panel on the slope (the panel tools make them on the axis planes only).
    PanelElement* panel = elements.AdoptPanelElement(
        std::make_unique<PanelElement>(ViewPlaneXY, low->nodeI, low->nodeJ, high->nodeJ, high->nodeI));
    ASSERT_NE(panel, nullptr);
    low->nodeI->supportFlag = 1;
    low->nodeI->supportXY = 1;
    Settle("IP - SLOPE");
    ASSERT_FALSE(elements.beamMap.empty());
    for (LineElement* e : elements.GetAllLineElements()) Bow(e, 0, true);
    LineElement::circleScale = static_cast<float>(2 * 8 * kU / 0.01);
    high->hingeValues[2] = 0.01;  // MzJ: a circle in the plane X-Y through the member
    high->ComputeHingeMarkers();
    form->PanelColor = {0, 1, 0};
    form->BoundaryConditionColor = {kSupport[0], kSupport[1], kSupport[2], 1};
    form->DisplayBoundaryCondition = 1;
    form->ShowElementStates = 1;
    OpenView();
    ASSERT_EQ(view->PlaneType, 4);
    const QImage image = Picture();
    const planeview::ViewWindow& w = view->Window;
    const auto pixel = [&w](float u, float v) {
        return QPoint(static_cast<int>(std::lround((u - w.left) / w.unitsPerPixel)),
                      static_cast<int>(std::lround(w.clientHeight - (v - w.bottom) / w.unitsPerPixel)));
    };
    const auto inPlane = [slope](float x, float y, float z) {
        const float d[3] = {x - slope->origin[0], y - slope->origin[1], z - slope->origin[2]};
        return std::array<float, 2>{d[0] * slope->uAxis[0] + d[1] * slope->uAxis[1] + d[2] * slope->uAxis[2],
                                    d[0] * slope->vAxis[0] + d[1] * slope->vAxis[1] + d[2] * slope->vAxis[2]};
    };
    // No line element is drawn; the panel and the nodes are.
    EXPECT_EQ(CountColour(image, kBeam), 0);
    const auto centre = inPlane(5, 2.5F, 2.5F);
    EXPECT_TRUE(ColourNear(image, pixel(centre[0], centre[1]), {0, 0.5F, 0}, 0)) << "panel at alpha 0.5";
    const auto corner = inPlane(10, 5, 5);
    EXPECT_TRUE(ColourNear(image, pixel(corner[0], corner[1]), kNode));
    EXPECT_EQ(CountColour(image, kSupport), 0) << "no supports on an inclined plane";
    // The hinge circle, in the plane's own coordinates, around curve point 9 of the upper beam.
    const auto& outline = high->projectedHingeMarkers[2];
    ASSERT_EQ(outline.size(), 21U);
    for (std::size_t k = 0; k < outline.size(); k += 5)
        EXPECT_TRUE(ColourNear(image, pixel(outline[k][0], outline[k][1]), kRed, 1)) << k;
}

TEST_F(PlaneResultsGL, TrussDotsAndDamperSymbolsFollowTheDisplayedChord)
{
    ElementDB& elements = *ElementDB::Instance();
    LineElement* truss = elements.AddTrussBeam(2, 1, 2, 0, 9, 2, 0);
    LineElement* damper = elements.AddDamperBeam(2, 1, 6, 0, 9, 6, 0);
    ASSERT_TRUE(truss && damper);
    Settle();
    // Both lifted by 1 on the screen.
    for (Node* node : NodeDB::Instance()->GetPrimaryNodes()) Move(node, 0, 1);
    VelocityDepProperties set("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    set.displayColor = {0, 1, 1};
    damper->SetVelocityDepProperties(&set);
    OpenView();
    QImage image = Picture();
    // Dots of 9 pixels (3 x the line width 3) at 5 % and 95 % of the displayed chord (1, 3)-(9, 3).
    for (double x : {1.4, 8.6}) EXPECT_TRUE(ColourNear(image, PixelOf(x, 3) + QPoint(0, 3), kBeam, 0)) << x;
    EXPECT_FALSE(ColourNear(image, PixelOf(5, 3) + QPoint(0, 3), kBeam, 0));
    EXPECT_FALSE(ColourNear(image, PixelOf(5, 2), kBeam, 2)) << "where the truss stood";
    // The damper's symbol crosses its displayed chord at its middle: 2 % of its length (0.16,
    // about 6 pixels) either side, in the list colour while section colours are off.
    const QPoint middle = PixelOf(5, 7);
    EXPECT_TRUE(ColourNear(image, middle + QPoint(0, -5), kBeam, 0));
    EXPECT_TRUE(ColourNear(image, middle + QPoint(0, 5), kBeam, 0));
    EXPECT_FALSE(ColourNear(image, PixelOf(3, 7) + QPoint(0, -5), kBeam, 0));
    // With section colours on the damper takes its property set's colour.
    form->DisplayCrossSection = 1;
    image = Picture();
    EXPECT_TRUE(ColourNear(image, middle + QPoint(0, -5), {0, 1, 1}, 0));
    EXPECT_TRUE(ColourNear(image, PixelOf(3, 7), {0, 1, 1}, 1));
    EXPECT_TRUE(ColourNear(image, PixelOf(3, 3), kBeam, 1)) << "the truss keeps the list colour";
    damper->SetVelocityDepProperties(nullptr);
}

TEST_F(PlaneResultsGL, StateValuesThatAreNoNumberDrawNoSquare)
{
    ElementDB& elements = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    Node* p1 = nodes.AddNodeAt(2, 2, 0);
    Node* p2 = nodes.AddNodeAt(6, 2, 0);
    Node* p3 = nodes.AddNodeAt(6, 6, 0);
    Node* p4 = nodes.AddNodeAt(2, 6, 0);
    PanelElement* panel = elements.AddPanelElement(ViewPlaneXY, {p1, p2, p3, p4});
    ASSERT_NE(panel, nullptr);
    Settle();
    form->PanelColor = {0, 0, 0};
    form->ShowElementStates = 1;
    TMainForm::PanelStateScale = static_cast<float>(2 * 10 * kU / 0.01);
    panel->hingeIndicator = std::numeric_limits<float>::quiet_NaN();
    OpenView();
    EXPECT_EQ(CountColour(Picture(), QRect(0, 0, kWidth, kHeight - 60), kRed), 0);
    panel->hingeIndicator = std::numeric_limits<float>::infinity();
    EXPECT_EQ(CountColour(Picture(), QRect(0, 0, kWidth, kHeight - 60), kRed), 0);
    panel->hingeIndicator = 0.01F;
    EXPECT_TRUE(ColourNear(Picture(), PixelOf(4, 4) + QPoint(10, 0), kRed, 1));
}
