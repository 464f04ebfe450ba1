#include "model/AreaLoadDistribution.h"

#include "base/PlatformUi.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Ends of an edge beam lie at the AREA's height within this.
constexpr double kLevelTolerance = 0.0001;

float LoadOf(const AREA& area, const std::string& pattern)
{
    const auto entry = area.loads.find(pattern);
    return entry == area.loads.end() ? 0.0F : entry->second;
}

bool IsCorner(const AREA& area, const Node* node)
{
    return std::find(area.corners.begin(), area.corners.end(), node) != area.corners.end();
}

bool IsEdgeBeam(const AREA& area, const LineElement& element)
{
    if (element.kind != kBeamColumn || element.nodeI == nullptr || element.nodeJ == nullptr) return false;
    const double level = area.centre[1];
    if (std::fabs(element.nodeI->y - level) >= kLevelTolerance) return false;
    if (std::fabs(element.nodeJ->y - level) >= kLevelTolerance) return false;
    return IsCorner(area, element.nodeI) && IsCorner(area, element.nodeJ);
}

}  // namespace

AREA* AreaLoadDistribution::AddAREA(int planeType, std::vector<Node*> pickedNodes)
{
    if (pickedNodes.size() != 4) return nullptr;
    return ElementDB::Instance()->AddArea(planeType, pickedNodes);
}

void AreaLoadDistribution::SetAreaLoadMode(const std::string& mode)
{
    AreaLoadMode = mode;
    LoadCaseFactory::Instance()->areaLoadMode = mode;
}

void AreaLoadDistribution::SwitchAreaLoadMode(const std::string& mode)
{
    SetAreaLoadMode(mode);
    DistributeAreaLoads();
    PlatformUi::Current().ShowMessage("Done!");
}

void AreaLoadDistribution::DistributeAreaLoads()
{
    std::vector<std::string> unplaced;
    // A copy: the distribution never changes the analysis cases, but the map is theirs.
    const std::map<std::string, float> patterns = AnalysisFactory::Instance()->GravityPatterns();
    for (const auto& entry : patterns) {
        const std::string& pattern = entry.first;
        if (AreaLoadMode == kByBeamSpanLoad) {
            for (std::string& name : DistributeAreaLoadsToBeams(pattern))
                if (std::find(unplaced.begin(), unplaced.end(), name) == unplaced.end())
                    unplaced.push_back(std::move(name));
        } else if (AreaLoadMode == kByNodalLoad) {
            DistributeAreaLoadsToNodes(pattern);
        } else {
            PlatformUi::Current().ShowMessage("error in AREA_LOAD_ASSIGNED_TYPE!");
        }
    }
    if (unplaced.empty()) return;
    std::string text = "No edge beam found, the load of these AREAs is not distributed:";
    for (const std::string& name : unplaced) text += " " + name;
    PlatformUi::Current().ShowMessage(text);
}

void AreaLoadDistribution::RemoveDerivedLoads(const std::string& derivedCase)
{
    NodeDB* nodes = NodeDB::Instance();
    nodes->RemoveLoadCaseFromNodes(derivedCase);
    // A corner may be a twin node; its derived load must go as well, or it would add up.
    for (Node* twin : nodes->GetTwinNodes()) twin->RemoveNodalLoadByName(derivedCase);
    ElementDB::Instance()->RemoveElementLoadCase(derivedCase);
}

void AreaLoadDistribution::DistributeAreaLoadsToNodes(const std::string& pattern)
{
    const std::string derivedCase = kDerivedCasePrefix + pattern;
    RemoveDerivedLoads(derivedCase);
    std::array<double, 6> load{};
    for (AREA* area : ElementDB::Instance()->areas) {
        area->UpdateGeometry();
        const float surfaceLoad = LoadOf(*area, pattern);
        for (std::size_t k = 0; k < area->corners.size(); ++k) {
            Node* corner = area->corners[k];
            if (corner == nullptr) continue;
            load[1] = -static_cast<double>(area->quarterAreas[k] * surfaceLoad);
            corner->AddNodalLoadByName(derivedCase, load);
        }
    }
}

std::vector<std::string> AreaLoadDistribution::DistributeAreaLoadsToBeams(const std::string& pattern)
{
    std::vector<std::string> unplaced;
    const std::string derivedCase = kDerivedCasePrefix + pattern;
    RemoveDerivedLoads(derivedCase);
    // Looked up, never made: a gravity pattern that names no load case carries no element load.
    LoadCase* loadCase = LoadCaseFactory::Instance()->LookUp(pattern);
    if (loadCase == nullptr) return unplaced;
    ElementDB* elements = ElementDB::Instance();
    std::vector<LineElement*> edges;
    for (AREA* area : elements->areas) {
        area->ComputeArea();
        edges.clear();
        float totalLength = 0.0F;
        for (LineElement* beam : elements->beams) {
            if (!IsEdgeBeam(*area, *beam)) continue;
            edges.push_back(beam);
            totalLength += static_cast<float>(beam->ComputeLength());
        }
        const float surfaceLoad = LoadOf(*area, pattern);
        const float w = totalLength == 0.0F ? 0.0F : surfaceLoad * area->area / totalLength;
        if (totalLength == 0.0F && surfaceLoad * area->area != 0.0F) unplaced.push_back(area->name);
        if (w == 0.0F) continue;
        for (LineElement* beam : edges) {
            auto uniform = std::make_unique<UniformElementLoad>(derivedCase);
            uniform->value = w;
            uniform->direction = "GRAVITY";
            auto composite = std::make_unique<CompositeElementLoad>(derivedCase);
            composite->Add(std::move(uniform));
            beam->AddElementLoad(loadCase, std::move(composite));
        }
    }
    return unplaced;
}
