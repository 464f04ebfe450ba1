#pragma once

// The 3-D frame of the model-file benchmark, built through the model stores as the program's
// editing would leave it: a plan grid of (bays + 1) x (bays + 1) columns per storey, beams both
// ways on every floor, two rectangular sections, one elastic material, a gravity uniform load on
// every beam, a lateral nodal load on every floor's first node, a rigid diaphragm per floor and a
// gravity analysis case; the grid has a line under every column line and every floor. Shared by
// the benchmarks that need a large model (30 storeys of 10 x 10 bays: 10,230 line elements).

#include "base/units/UnitControlCenter.h"
#include "model/CompositeElementLoad.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct Counts {
    std::size_t nodes = 0;
    std::size_t elements = 0;
};

inline Counts BuildFrame(int storeys, int bays)
{
    constexpr float kBay = 6.0F;
    constexpr float kStorey = 3.5F;
    UnitControlCenter::Instance()->Read("kN", "m");
    auto* material = new ElasticFlyweight("CONC", 2.5e7, 0.2);
    MaterialFlyweightFactory::Instance()->Add(material);
    auto* columnSection = new RectSectionFlyweight("C60X60", 0.6, 0.6);
    auto* beamSection = new RectSectionFlyweight("B60X30", 0.6, 0.3);
    for (SectionFlyweight* section :
         {static_cast<SectionFlyweight*>(columnSection), static_cast<SectionFlyweight*>(beamSection)}) {
        section->SetMaterial(material);
        SectionFlyweightFactory::Instance()->Add(section);
    }
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
    loadCases->AddLoadCase("DL");
    loadCases->AddLoadCase("EQX");
    loadCases->areaLoadMode = "BY_BEAN_SPAN_LOAD";
    LoadCase* dead = loadCases->FindLoadCase("DL");
    LoadCase* quake = loadCases->FindLoadCase("EQX");
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "GRAVITY";
    gravity->patternFactors["DL"] = 1.0F;
    AnalysisFactory::Instance()->Add(std::move(gravity));

    NodeDB* nodes = NodeDB::Instance();
    ElementDB* elements = ElementDB::Instance();
    const int side = bays + 1;
    // The grid of the new-model dialog: a line under every column line and every floor.
    GridDB* grid = GridDB::Instance();
    for (ViewPlaneType axis : {ViewPlaneYZ, ViewPlaneZX, ViewPlaneXY}) grid->gridLines[axis].clear();
    for (int i = 0; i < side; ++i) {
        grid->gridLines[ViewPlaneYZ].push_back(i * kBay);
        grid->gridLines[ViewPlaneXY].push_back(i * kBay);
    }
    for (int storey = 0; storey <= storeys; ++storey) grid->gridLines[ViewPlaneZX].push_back(storey * kStorey);
    std::vector<Node*> below(static_cast<std::size_t>(side * side)), level(below.size());
    int serial = 0;
    auto makeLevel = [&](int storey, std::vector<Node*>& into) {
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                auto node = std::make_unique<Node>(++serial, i * kBay, storey * kStorey, k * kBay);
                // Formatted: g++ 12 warns falsely (-Wrestrict at -O2) on "N" joined before a number's text.
                char name[16];
                std::snprintf(name, sizeof name, "N%d", serial);
                node->name = name;
                into[static_cast<std::size_t>(i * side + k)] = nodes->AdoptNode(std::move(node));
            }
    };
    makeLevel(0, below);
    for (Node* base : below) {
        base->dofFlags.assign(6, Node::kRestrained);
        base->UpdateRestraintType();
    }
    Counts counts;
    auto line = [&](Node* i, Node* j, SectionFlyweight* section, bool loaded) {
        LineElement* element = elements->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        element->SetSection(section);
        if (loaded) {
            auto composite = std::make_unique<CompositeElementLoad>("DL");
            auto uniform = std::make_unique<UniformElementLoad>("DL");
            uniform->direction = "GRAVITY";
            uniform->value = 25.0F;
            composite->Add(std::move(uniform));
            element->AddElementLoad(dead, std::move(composite));
        }
        ++counts.elements;
    };
    for (int storey = 1; storey <= storeys; ++storey) {
        makeLevel(storey, level);
        for (std::size_t n = 0; n < level.size(); ++n) line(below[n], level[n], columnSection, false);
        for (int i = 0; i < side; ++i)
            for (int k = 0; k < side; ++k) {
                Node* here = level[static_cast<std::size_t>(i * side + k)];
                if (i + 1 < side) line(here, level[static_cast<std::size_t>((i + 1) * side + k)], beamSection, true);
                if (k + 1 < side) line(here, level[static_cast<std::size_t>(i * side + k + 1)], beamSection, true);
            }
        Constraint* diaphragm = ConstraintDB::Instance()->CreateConstraint("D" + std::to_string(storey));
        for (Node* node : level) node->SetConstraint(diaphragm);
        level.front()->SetNodalLoad(quake, {10.0 * storey, 0, 0, 0, 0, 0});
        below.swap(level);
    }
    counts.nodes = static_cast<std::size_t>(nodes->GetNodeCount());
    return counts;
}

}  // namespace bench
