#pragma once

// A small two-storey frame of beam-columns, a truss and a damper, shown in a 3-D view as a
// deformed shape whose display data each step sets, for tests that hold the kept result pictures
// against the reference drawing (pixels and picks).

#include "views/support/ReferenceViewGLTest.h"

#include <cmath>
#include <memory>
#include <vector>

class DeformedFrameGLTest : public ReferenceViewGLTest {
public:
    void ChooseView(TMainForm& main) override
    {
        main.MODEL_VIEW = 0;
        main.DEFORMED_SHAPE_VIEW = 1;
    }

    void Shown() override { SetStep(1); }

    // Two bays by one, two storeys of beam-columns, a braced bay with a truss and a damper and
    // one with a beam-column brace.
    void BuildFrame() override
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
};
