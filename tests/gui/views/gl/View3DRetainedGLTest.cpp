// The 3-D view's kept geometry and sorted picks against its reference drawing, which sends the
// whole scene in immediate mode at every frame and every selection pass: the same pixels, the
// same pick maps, and never a stale picture after a change made straight in the records.

#include "main/TMainForm.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "records/ShapeSectionFlyweight.h"
#include "views/GLSetup.h"
#include "views/TOpenGLForm.h"

#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class View3DRetainedGLTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        ClearStores();
        GridDB* grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines.clear();
        grid->gridLines[ViewPlaneYZ] = {0, 6, 12};  // X
        grid->gridLines[ViewPlaneZX] = {0, 4, 8};   // Y
        grid->gridLines[ViewPlaneXY] = {0, 5};      // Z
        grid->scale = 0.05;
        grid->ComputeBoundingBox();
        BuildFrame();

        main = std::make_unique<TMainForm>();
        view = std::make_unique<TOpenGLForm>(*main);
        view->resize(420, 380);
        Camera3D camera = view->Camera();
        camera.scale = {24, 24, 24};
        camera.rotation = {12, 28, 0};
        camera.pan = {-20, 10, 0};
        view->SetCamera(camera);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasContext());
    }

    void TearDown() override
    {
        view.reset();
        main.reset();
        ClearStores();
        sections.clear();
    }

    static void ClearStores()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
    }

    Node* AddNode(float x, float y, float z)
    {
        auto node = std::make_unique<Node>(NodeDB::Instance()->GetNodeCount() + 1, x, y, z);
        node->name = "N" + std::to_string(NodeDB::Instance()->GetNodeCount() + 1);
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    LineElement* AddMember(ElementType kind, Node* a, Node* b, SectionFlyweight* section)
    {
        LineElement* element =
            ElementDB::Instance()->AddLineElementByMemberType(std::make_unique<LineElement>(kind, a, b));
        if (section != nullptr) element->SetSection(section);
        return element;
    }

    // Two bays by one, two storeys: I-shaped columns, box and rectangular beams both ways, a
    // braced bay with a truss and a damper, a turned column, supports, masses and loads.
    void BuildFrame()
    {
        auto column = std::make_unique<IShapeSectionFlyweight>("COL", 0.5, 0.3, 0.04, 0.03, 0.3, 0.04);
        column->displayColor = {0.3F, 0.5F, 0.9F};
        auto beamX = std::make_unique<BoxSectionFlyweight>("BX", 0.6, 0.3, 0.05, 0.05);
        beamX->displayColor = {0.9F, 0.6F, 0.2F};
        auto beamZ = std::make_unique<RectSectionFlyweight>("BZ", 0.5, 0.25);
        beamZ->displayColor = {0.5F, 0.5F, 0.5F};
        Node* grid[3][3][2] = {};
        for (int storey = 0; storey < 3; ++storey)
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 2; ++k) grid[storey][i][k] = AddNode(6.0F * i, 4.0F * storey, 5.0F * k);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) {
                grid[0][i][k]->supportFlag = 1;
                grid[0][i][k]->supportXY = 1 + (i + k) % 3;
                for (int storey = 0; storey < 2; ++storey) {
                    LineElement* c = AddMember(kBeamColumn, grid[storey][i][k], grid[storey + 1][i][k], column.get());
                    if (i == 1) c->angle = 30;
                }
            }
        for (int storey = 1; storey < 3; ++storey) {
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 2; ++i)
                    AddMember(kBeamColumn, grid[storey][i][k], grid[storey][i + 1][k], beamX.get());
            for (int i = 0; i < 3; ++i) AddMember(kBeamColumn, grid[storey][i][0], grid[storey][i][1], beamZ.get());
            grid[storey][2][1]->lumpedMass = {1, 1, 1, 0, 0, 0};
        }
        AddMember(kTruss, grid[0][0][0], grid[1][1][0], column.get());
        AddMember(kDamper, grid[1][1][0], grid[2][2][0], nullptr);
        grid[2][0][0]->currentLoads = {0, -40, 0, 0, 0, 0};
        sections.push_back(std::move(column));
        sections.push_back(std::move(beamX));
        sections.push_back(std::move(beamZ));
    }

    QImage Frame(bool reference)
    {
        view->SetReferenceDrawing(reference);
        return view->Surface()->grabFramebuffer();
    }

    // Both drawings of the current model, and how many pixels differ.
    int Mismatch()
    {
        const QImage kept = Frame(false);
        const QImage reference = Frame(true);
        view->SetReferenceDrawing(false);
        int differing = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x) differing += kept.pixel(x, y) != reference.pixel(x, y);
        return differing;
    }

    // Every map of a pick, both ways.
    using Maps = std::vector<PickMap3D>;
    Maps Pick(bool reference, const std::function<void()>& pick)
    {
        view->SetReferenceDrawing(reference);
        pick();
        view->SetReferenceDrawing(false);
        Maps maps;
        for (int k = 0; k < 3 * TOpenGLForm::kMapKinds; ++k) maps.push_back(view->PickMap(k));
        return maps;
    }

    RecordingUi ui;
    std::vector<std::unique_ptr<SectionFlyweight>> sections;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TOpenGLForm> view;
};

struct DisplayCase {
    const char* name;
    std::function<void(TMainForm&)> set;
};

TEST_F(View3DRetainedGLTest, KeptGeometryDrawsTheReferencePicturePixelForPixel)
{
    const DisplayCase cases[] = {
        {"default items", [](TMainForm&) {}},
        {"without sections", [](TMainForm& m) { m.DisplayCrossSection = 0; }},
        {"shrunk members", [](TMainForm& m) { m.DisplayShrinkage = 1; }},
        {"names, types and sections",
         [](TMainForm& m) { m.DisplayNodeTag = m.DisplayElementTag = m.DisplayElemType = m.DisplayElemSec = 1; }},
        {"loads with values", [](TMainForm& m) { m.DisplayNodalLoad = m.DisplayLoadTag = 1; }},
        {"local axes", [](TMainForm& m) { m.Display_Local_Axis = 1; }},
        {"grid, index plane and axes",
         [](TMainForm& m) { m.DisplayGrid = m.DisplayIndexRect = m.DisplayCoordinateRef = 1; }},
        {"no nodes", [](TMainForm& m) { m.DisplayNode = 0; }},
        {"no members", [](TMainForm& m) { m.DisplayElement = 0; }},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*main);
        EXPECT_EQ(Mismatch(), 0);
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(View3DRetainedGLTest&)> change;
};

TEST_F(View3DRetainedGLTest, AChangeMadeStraightInTheRecordsShowsInTheNextFrame)
{
    ElementDB* elements = ElementDB::Instance();
    const ChangeCase cases[] = {
        {"node moved", [](View3DRetainedGLTest&) { NodeDB::Instance()->primaryNodes[7]->x += 1.5F; }},
        {"column turned", [elements](View3DRetainedGLTest&) { elements->columns[2]->angle += 45; }},
        {"section outline widened",
         [](View3DRetainedGLTest& t) {
             for (float& y : t.sections[1]->outlineY) y *= 2;
         }},
        {"section recoloured", [](View3DRetainedGLTest& t) { t.sections[0]->displayColor = {0.1F, 0.9F, 0.1F}; }},
        {"beam colour", [](View3DRetainedGLTest& t) { t.main->BeamColor = {0.9F, 0.1F, 0.9F}; }},
        {"section taken off", [elements](View3DRetainedGLTest&) { elements->beams[3]->ClearSection(); }},
        {"that beam made a truss", [elements](View3DRetainedGLTest&) { elements->beams[3]->kind = kTruss; }},
        {"members deleted",
         [elements](View3DRetainedGLTest&) {
             elements->DeleteLineElements({elements->beams[0], elements->columns[5]});
         }},
        {"node added", [](View3DRetainedGLTest& t) { t.AddNode(3, 9, 2.5F); }},
        {"node colour", [](View3DRetainedGLTest& t) { t.main->NodeColor = {1, 1, 1}; }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = Frame(false);
        c.change(*this);
        EXPECT_NE(Frame(false), before);
        EXPECT_EQ(Mismatch(), 0);
    }
}

TEST_F(View3DRetainedGLTest, SortedPicksGiveTheReferencePicksMaps)
{
    main->DisplayNodeTag = main->DisplayElementTag = 1;
    const int w = view->width(), h = view->height();
    int picked = 0;
    for (int y = 4; y < h; y += 17)
        for (int x = 4; x < w; x += 13) {
            const auto pick = [&] { view->PickPoint(x, y); };
            const Maps reference = Pick(true, pick);
            ASSERT_EQ(Pick(false, pick), reference) << "point " << x << ", " << y;
            picked += reference[TOpenGLForm::LineMap].empty() ? 0 : 1;
        }
    EXPECT_GT(picked, 100);
    // Bands and windows dragged both ways, over parts of the frame and over the border.
    const std::array<double, 4> rectangles[] = {{40, 30, 300, 200},  {300, 200, 40, 30}, {150, 100, 260, 330},
                                                {260, 330, 150, 100}, {0, 0, 419, 379},  {10, 150, 410, 190},
                                                {410, 190, 10, 150},  {205, 5, 215, 375}};
    for (const auto& r : rectangles) {
        SCOPED_TRACE(::testing::Message() << r[0] << ", " << r[1] << " to " << r[2] << ", " << r[3]);
        const auto band = [&] { view->PickRectangle(r[0], r[1], r[2], r[3]); };
        EXPECT_EQ(Pick(false, band), Pick(true, band));
        const auto window = [&] { view->PickWindow(r[0], r[1], r[2], r[3]); };
        EXPECT_EQ(Pick(false, window), Pick(true, window));
    }
}

}  // namespace
