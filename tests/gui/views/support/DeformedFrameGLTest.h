#pragma once

// A small two-storey frame of beam-columns, a truss and a damper, shown in a 3-D view as a
// deformed shape whose display data each step sets, for tests that hold the kept result pictures
// against the reference drawing (pixels and picks).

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

class DeformedFrameGLTest : public ::testing::Test {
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
                SetHinges(element, index, step);
                element->ComputeHingeMarkers();
            }
        SetMarks(step);
    }

    // The hinge values of a bent member (index counts the members from 1) at a step.
    virtual void SetHinges(LineElement* element, int index, int step)
    {
        element->hingeValues[static_cast<std::size_t>(1 + (index + step) % 8)] = index % 3 == 0 ? 0.02 : 0;
    }
    // Marks of the other members at a step, set after the members' curves.
    virtual void SetMarks(int /*step*/) {}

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
