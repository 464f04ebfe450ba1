// The 3-D view's kept node points and hinge state marks of a deformed shape against the
// reference drawing, which sends every point and every mark in immediate mode at every frame:
// the same pixels over several steps and display settings, the same picks, and never a stale
// picture after a change made straight in the records.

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

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class View3DStatesRetainedGLTest : public ::testing::Test {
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
        main->MODEL_VIEW = 0;
        main->DEFORMED_SHAPE_VIEW = 1;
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
        SetStep(1);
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

    // Two bays by one, two storeys of beam-columns, a braced bay with a truss and a damper and
    // one with a beam-column brace.
    void BuildFrame()
    {
        auto column = std::make_unique<IShapeSectionFlyweight>("COL", 0.5, 0.3, 0.04, 0.03, 0.3, 0.04);
        auto beam = std::make_unique<RectSectionFlyweight>("BX", 0.5, 0.25);
        Node* grid[3][3][2] = {};
        for (int storey = 0; storey < 3; ++storey)
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 2; ++k) grid[storey][i][k] = AddNode(6.0F * i, 4.0F * storey, 5.0F * k);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) {
                grid[0][i][k]->supportFlag = 1;
                grid[0][i][k]->supportXY = 1 + (i + k) % 3;
                for (int storey = 0; storey < 2; ++storey)
                    AddMember(kBeamColumn, grid[storey][i][k], grid[storey + 1][i][k], column.get());
            }
        for (int storey = 1; storey < 3; ++storey) {
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < 2; ++i)
                    AddMember(kBeamColumn, grid[storey][i][k], grid[storey][i + 1][k], beam.get());
            for (int i = 0; i < 3; ++i) AddMember(kBeamColumn, grid[storey][i][0], grid[storey][i][1], beam.get());
        }
        AddMember(kTruss, grid[0][0][0], grid[1][1][0], column.get());
        AddMember(kDamper, grid[1][1][0], grid[2][2][0], nullptr);
        AddMember(kBeamColumn, grid[0][0][1], grid[1][1][1], beam.get());
        sections.push_back(std::move(column));
        sections.push_back(std::move(beam));
    }

    // The display data of a step: the nodes sway along X and Z with their height, the
    // beam-columns bend between their ends' display positions (the first storey's first column
    // keeps no curve and runs straight), and a few members carry hinge values.
    void SetStep(int step)
    {
        const float sway = 0.15F * static_cast<float>(step);
        for (Node* node : NodeDB::Instance()->primaryNodes) {
            node->displayX = node->x + sway * node->y;
            node->displayY = node->y - 0.02F * sway * node->x;
            node->displayZ = node->z + 0.3F * sway * node->y;
        }
        int index = 0;
        for (const std::vector<LineElement*>* list :
             {&ElementDB::Instance()->columns, &ElementDB::Instance()->beams, &ElementDB::Instance()->braces})
            for (LineElement* element : *list) {
                ++index;
                element->deformedStations.clear();
                if (element->kind != kBeamColumn || index == 1) continue;
                const Node* a = element->nodeI;
                const Node* b = element->nodeJ;
                const float bulge = 0.4F * sway * static_cast<float>(index % 5 - 2);
                for (int k = 0; k <= 10; ++k) {
                    const float f = 0.1F * static_cast<float>(k);
                    const float s = std::sin(3.14159F * f) * bulge;
                    element->deformedStations.push_back({a->displayX + (b->displayX - a->displayX) * f + s,
                                                         a->displayY + (b->displayY - a->displayY) * f,
                                                         a->displayZ + (b->displayZ - a->displayZ) * f - s});
                }
                element->hingeValues.fill(0);
                element->hingeValues[static_cast<std::size_t>(1 + (index + step) % 8)] = index % 3 == 0 ? 0.02 : 0;
                element->hingeValues[static_cast<std::size_t>(1 + (index + 2 * step) % 8)] =
                    index % 4 == 1 ? 0.05 : 0;
                element->ComputeHingeMarkers();
            }
        // The truss and the damper carry a square mark around their mid-points (none at every
        // third step), the damper's with a point that is not a number, left out of its loop.
        for (LineElement* element : ElementDB::Instance()->braces) {
            if (element->kind == kBeamColumn) continue;
            const Node* a = element->nodeI;
            const Node* b = element->nodeJ;
            const float mx = (a->displayX + b->displayX) / 2, my = (a->displayY + b->displayY) / 2,
                        mz = (a->displayZ + b->displayZ) / 2;
            const float q = 0.3F + 0.1F * static_cast<float>(step);
            element->hingeValues[0] = step % 3 == 0 ? 0 : 1;
            element->hingeMarkers[0] = {
                {mx - q, my - q, mz}, {mx + q, my - q, mz}, {mx + q, my + q, mz}, {mx - q, my + q, mz}};
            if (element->kind == kDamper) element->hingeMarkers[0][2][1] = std::nanf("");
        }
    }

    QImage Frame(bool reference)
    {
        view->SetReferenceDrawing(reference);
        return view->Surface()->grabFramebuffer();
    }

    // Both drawings of the current step, and how many pixels differ.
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

// Over a table of display settings (applied one on top of the other) and four steps each.
TEST_F(View3DStatesRetainedGLTest, KeptPointsAndMarksDrawTheReferencePicturePixelForPixel)
{
    const DisplayCase cases[] = {
        {"default items", [](TMainForm&) {}},
        {"states shown", [](TMainForm& m) { m.ShowElementStates = 1; }},
        {"big points, a colour half-way between bytes",
         [](TMainForm& m) {
             m.NodePointSize = 6;
             m.NodeColor = {0.5F, 0.1F, 0.9F};
         }},
        {"names and masses", [](TMainForm& m) { m.DisplayNodeTag = m.DisplayNodalMass = 1; }},
        {"names, a colour on whole bytes", [](TMainForm& m) { m.NodeColor = {0.2F, 0.6F, 1.0F}; }},
        {"no names", [](TMainForm& m) { m.DisplayNodeTag = 0; }},
        {"without sections, thin lines",
         [](TMainForm& m) {
             m.DisplayCrossSection = 0;
             m.ColumnLineSize = m.BeamLineSize = m.BraceLineSize = 1;
         }},
        {"no supports", [](TMainForm& m) { m.DisplayBoundaryCondition = 0; }},
        {"no members", [](TMainForm& m) { m.DisplayElement = 0; }},
        {"no nodes", [](TMainForm& m) { m.DisplayNode = 0; }},
        {"mode shape",
         [](TMainForm& m) {
             m.DisplayNode = 1;
             m.DEFORMED_SHAPE_VIEW = 0;
             m.MODE_SHAPE_VIEW = 1;
         }},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*main);
        for (int step = 1; step <= 4; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            SetStep(step);
            EXPECT_EQ(Mismatch(), 0);
        }
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(View3DStatesRetainedGLTest&)> change;
};

TEST_F(View3DStatesRetainedGLTest, AChangeMadeStraightInTheRecordsShowsInTheNextFrame)
{
    main->ShowElementStates = 1;
    main->NodePointSize = 5;
    ElementDB* elements = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    const ChangeCase cases[] = {
        {"next step", [](View3DStatesRetainedGLTest& t) { t.SetStep(2); }},
        {"display position moved", [nodes](View3DStatesRetainedGLTest&) { nodes->primaryNodes[4]->displayY += 1.5F; }},
        {"mark point moved",
         [elements](View3DStatesRetainedGLTest&) {
             for (LineElement* element : elements->braces)
                 if (element->kind == kTruss) element->hingeMarkers[0][1][0] += 1.0F;
         }},
        {"hinge value cleared",
         [elements](View3DStatesRetainedGLTest&) {
             for (LineElement* element : elements->braces)
                 if (element->kind == kTruss) element->hingeValues[0] = 0;
         }},
        {"hinge value set",
         [elements](View3DStatesRetainedGLTest&) {
             LineElement* beam = elements->beams[2];
             beam->hingeValues[3] = 0.04;
             beam->ComputeHingeMarkers();
         }},
        {"curve points under the marks moved",
         [elements](View3DStatesRetainedGLTest&) {
             for (LineElement* element : elements->beams)
                 for (auto& p : element->deformedStations) p[2] += 0.7F;
         }},
        {"node colour", [](View3DStatesRetainedGLTest& t) { t.main->NodeColor = {0.2F, 0.8F, 0.2F}; }},
        {"members deleted",
         [elements](View3DStatesRetainedGLTest&) {
             elements->DeleteLineElements({elements->beams[0], elements->columns[5], elements->beams[2]});
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = Frame(false);
        c.change(*this);
        EXPECT_NE(Frame(false), before);
        EXPECT_EQ(Mismatch(), 0);
    }
}

TEST_F(View3DStatesRetainedGLTest, PicksWithStatesShownGiveTheReferencePicksMaps)
{
    main->ShowElementStates = 1;
    main->NodePointSize = 6;
    main->DisplayNodeTag = 1;
    SetStep(2);
    const int w = view->width(), h = view->height();
    int picked = 0;
    for (int y = 3; y < h; y += 17)
        for (int x = 3; x < w; x += 13) {
            const auto pick = [&] { view->PickPoint(x, y); };
            const Maps reference = Pick(true, pick);
            ASSERT_EQ(Pick(false, pick), reference) << "point " << x << ", " << y;
            picked += reference[TOpenGLForm::NodeMap].empty() && reference[TOpenGLForm::LineMap].empty() ? 0 : 1;
        }
    EXPECT_GT(picked, 20);
    const std::array<double, 4> rectangles[] = {{40, 30, 300, 200}, {300, 200, 40, 30}, {0, 0, 419, 379}};
    for (const auto& r : rectangles) {
        SCOPED_TRACE(::testing::Message() << r[0] << ", " << r[1] << " to " << r[2] << ", " << r[3]);
        const auto band = [&] { view->PickRectangle(r[0], r[1], r[2], r[3]); };
        EXPECT_EQ(Pick(false, band), Pick(true, band));
        const auto window = [&] { view->PickWindow(r[0], r[1], r[2], r[3]); };
        EXPECT_EQ(Pick(false, window), Pick(true, window));
    }
}

}  // namespace
