#include "model/AreaLoadDistribution.h"

#include "base/ModelText.h"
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
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Ends of an edge beam lie at the AREA's height within this.
constexpr double kLevelTolerance = 0.0001;

constexpr const char* kAreaGravity = "GRAVITY";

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

// The AREA's plan area as the distribution keeps it, or the text of why no model file holds it.
bool HeldPlanArea(const AREA& area, float& held, std::string& why)
{
    try {
        held = ModelText::Held(area.PlanArea());
    } catch (const ModelText::UnholdableNumber& refused) {
        why = "Area " + area.name + ": its plan area: " + refused.what();
        return false;
    }
    return true;
}

}  // namespace

// One pattern's distribution worked out before anything is kept: per AREA, in the element store's
// order, whether its load is distributed, and in the beam mode its edge beams and their load.
struct AreaLoadDistribution::Plan {
    struct Share {
        AREA* area = nullptr;
        bool planArea = true;     // its plan area is a number a model file holds
        bool distributed = true;  // its load is distributed
        std::vector<LineElement*> edges;
        float w = 0.0F;
    };
    std::vector<Share> shares;
    std::vector<Refusal> refusals;
    std::vector<std::string> unplaced;

    // The share of the area, its plan area as the distribution keeps it; nullptr when no model file
    // holds that plan area (the share is then kept undistributed and the refusal named).
    Share* Begin(AREA* area, const std::string& pattern, float& planArea)
    {
        Share& share = shares.emplace_back();
        share.area = area;
        std::string why;
        if (HeldPlanArea(*area, planArea, why)) return &share;
        share.planArea = share.distributed = false;
        refusals.push_back({pattern, area, why});
        return nullptr;
    }
};

AreaLoadDistribution AreaLoadDistribution::OfModel()
{
    AreaLoadDistribution distribution;
    distribution.AreaLoadMode = LoadCaseFactory::Instance()->areaLoadMode;
    return distribution;
}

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

AreaLoadDistribution::Spread AreaLoadDistribution::SpreadAreaLoads()
{
    refused_.clear();
    Spread spread;
    // A copy: the distribution never changes the analysis cases, but the map is theirs.
    const std::map<std::string, float> patterns = AnalysisFactory::Instance()->GravityPatterns();
    for (const auto& entry : patterns) {
        const std::string& pattern = entry.first;
        if (AreaLoadMode == kByBeamSpanLoad) {
            for (std::string& name : DistributeAreaLoadsToBeams(pattern))
                if (std::find(spread.unplaced.begin(), spread.unplaced.end(), name) == spread.unplaced.end())
                    spread.unplaced.push_back(std::move(name));
        } else if (AreaLoadMode == kByNodalLoad) {
            DistributeAreaLoadsToNodes(pattern);
        } else {
            ++spread.unknownModePatterns;
        }
    }
    return spread;
}

void AreaLoadDistribution::DistributeAreaLoads()
{
    const Spread spread = SpreadAreaLoads();
    for (int k = 0; k < spread.unknownModePatterns; ++k)
        PlatformUi::Current().ShowMessage("error in AREA_LOAD_ASSIGNED_TYPE!");
    if (!refused_.empty()) {
        std::string text;
        for (const Refusal& refusal : refused_) text += refusal.text + "\n";
        PlatformUi::Current().ShowMessage(text + "These AREA loads are not distributed.");
    }
    if (spread.unplaced.empty()) return;
    std::string text = "No edge beam found, the load of these AREAs is not distributed:";
    for (const std::string& name : spread.unplaced) text += " " + name;
    PlatformUi::Current().ShowMessage(text);
}

std::vector<AreaLoadDistribution::Refusal> AreaLoadDistribution::Refusals() const
{
    std::vector<Refusal> found;
    const bool beams = AreaLoadMode == kByBeamSpanLoad;
    if (!beams && AreaLoadMode != kByNodalLoad) return found;
    for (const auto& entry : AnalysisFactory::Instance()->GravityPatterns()) {
        const std::string& pattern = entry.first;
        if (beams && LoadCaseFactory::Instance()->LookUp(pattern) == nullptr) continue;
        Plan plan = beams ? PlanToBeams(pattern) : PlanToNodes(pattern);
        for (Refusal& refusal : plan.refusals) found.push_back(std::move(refusal));
    }
    return found;
}

void AreaLoadDistribution::RemoveDerivedLoads(const std::string& derivedCase)
{
    NodeDB* nodes = NodeDB::Instance();
    nodes->RemoveLoadCaseFromNodes(derivedCase);
    // A corner may be a twin node; its derived load must go as well, or it would add up.
    for (Node* twin : nodes->GetTwinNodes()) twin->RemoveNodalLoadByName(derivedCase);
    ElementDB::Instance()->RemoveElementLoadCase(derivedCase);
}

AreaLoadDistribution::Plan AreaLoadDistribution::PlanToNodes(const std::string& pattern)
{
    Plan plan;
    // The derived load each corner holds so far (component 1): the old ones are removed first.
    std::unordered_map<const Node*, double> held;
    std::array<double, 4> sums{};
    for (AREA* area : ElementDB::Instance()->areas) {
        float planArea = 0.0F;
        Plan::Share* const begun = plan.Begin(area, pattern, planArea);
        if (begun == nullptr) continue;
        Plan::Share& share = *begun;
        const float quarter = planArea * 0.25F;
        const float surfaceLoad = LoadOf(*area, pattern);
        for (std::size_t k = 0; k < area->corners.size() && share.distributed; ++k) {
            const Node* corner = area->corners[k];
            if (corner == nullptr) continue;
            const auto found = held.find(corner);
            double before = found == held.end() ? 0.0 : found->second;
            // A node standing twice among the corners takes both shares.
            for (std::size_t j = 0; j < k; ++j)
                if (area->corners[j] == corner) before = sums[j];
            // As the node adds it: the share in single precision, the sum in double. A share beyond
            // single precision is named by its value.
            const float product = quarter * surfaceLoad;
            const double value =
                std::isfinite(product) ? static_cast<double>(product) : static_cast<double>(quarter) * surfaceLoad;
            sums[k] = before + -value;
            const std::string why = ModelText::WhyUnholdable(sums[k]);
            if (why.empty()) continue;
            share.distributed = false;
            plan.refusals.push_back(
                {pattern, area,
                 "Area " + area->name + ": its load of " + pattern + " at corner " + corner->name + ": " + why});
        }
        if (!share.distributed) continue;
        for (std::size_t k = 0; k < area->corners.size(); ++k)
            if (area->corners[k] != nullptr) held[area->corners[k]] = sums[k];
    }
    return plan;
}

void AreaLoadDistribution::DistributeAreaLoadsToNodes(const std::string& pattern)
{
    const std::string derivedCase = kDerivedCasePrefix + pattern;
    RemoveDerivedLoads(derivedCase);
    Plan plan = PlanToNodes(pattern);
    std::array<double, 6> load{};
    for (const Plan::Share& share : plan.shares) {
        if (!share.planArea) continue;
        AREA* area = share.area;
        area->UpdateGeometry();
        if (!share.distributed) continue;
        const float surfaceLoad = LoadOf(*area, pattern);
        for (std::size_t k = 0; k < area->corners.size(); ++k) {
            Node* corner = area->corners[k];
            if (corner == nullptr) continue;
            load[1] = -static_cast<double>(area->quarterAreas[k] * surfaceLoad);
            corner->AddNodalLoadByName(derivedCase, load);
        }
    }
    for (Refusal& refusal : plan.refusals) refused_.push_back(std::move(refusal));
}

AreaLoadDistribution::Plan AreaLoadDistribution::PlanToBeams(const std::string& pattern)
{
    Plan plan;
    const std::string derivedCase = kDerivedCasePrefix + pattern;
    const ElementDB* elements = ElementDB::Instance();
    // The beam list's order, so that each AREA finds its edge beams among its corners' elements
    // and still takes them in that order.
    std::unordered_map<const LineElement*, std::size_t> beamOrder;
    beamOrder.reserve(elements->beams.size());
    for (std::size_t i = 0; i < elements->beams.size(); ++i) beamOrder.emplace(elements->beams[i], i);
    // The uniform load each beam holds so far: the old ones are removed first.
    std::unordered_map<const LineElement*, float> held;
    std::vector<std::pair<std::size_t, LineElement*>> candidates;
    std::vector<float> sums;
    std::vector<double> forces;
    for (AREA* area : elements->areas) {
        float planArea = 0.0F;
        Plan::Share* const begun = plan.Begin(area, pattern, planArea);
        if (begun == nullptr) continue;
        Plan::Share& share = *begun;
        candidates.clear();
        for (const Node* corner : area->corners) {
            if (corner == nullptr) continue;
            for (LineElement* line : corner->lineElements) {
                const auto at = beamOrder.find(line);
                if (at != beamOrder.end()) candidates.emplace_back(at->second, line);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        float totalLength = 0.0F;
        for (const auto& candidate : candidates) {
            LineElement* beam = candidate.second;
            if (!IsEdgeBeam(*area, *beam)) continue;
            share.edges.push_back(beam);
            totalLength += static_cast<float>(beam->Length());
        }
        const float surfaceLoad = LoadOf(*area, pattern);
        share.w = totalLength == 0.0F ? 0.0F : surfaceLoad * planArea / totalLength;
        // The whole load of a large floor may pass single precision before it is spread: then the
        // load per length is worked out in double, and one still beyond single precision is named
        // by that value.
        double exactW = share.w;
        if (!std::isfinite(share.w)) {
            exactW = static_cast<double>(surfaceLoad) * planArea / totalLength;
            if (std::fabs(exactW) <= static_cast<double>(std::numeric_limits<float>::max()))
                share.w = static_cast<float>(exactW);
        }
        if (totalLength == 0.0F && surfaceLoad * planArea != 0.0F) plan.unplaced.push_back(area->name);
        if (share.w == 0.0F) continue;
        // Each edge beam's load after this AREA's share joins it (as a held load takes a new one
        // of its kind: the values add in single precision), and that load's fixed-end forces.
        sums.clear();
        for (const LineElement* beam : share.edges) {
            const auto found = held.find(beam);
            const float sum = found == held.end() ? share.w : found->second + share.w;
            sums.push_back(sum);
            const std::string onBeam =
                "Area " + area->name + ": its load of " + pattern + " on edge beam " + beam->name;
            std::string refusal;
            const std::string why = ModelText::WhyUnholdable(
                std::isfinite(sum) ? static_cast<double>(sum) : (found == held.end() ? 0.0 : found->second) + exactW);
            if (!why.empty()) {
                refusal = onBeam + ": " + why;
            } else {
                UniformElementLoad uniform(derivedCase);
                uniform.value = sum;
                uniform.direction = kAreaGravity;
                forces.clear();
                uniform.AccumulateFixedEndForces(*beam, forces);
                for (const double force : forces) {
                    const std::string forceWhy = ModelText::WhyUnholdable(force);
                    if (forceWhy.empty()) continue;
                    refusal = beam->Length() > 0.0 ? onBeam + ": the fixed-end forces: " + forceWhy
                                                   : onBeam + " cannot be computed: the element has no length";
                    break;
                }
            }
            if (refusal.empty()) continue;
            share.distributed = false;
            plan.refusals.push_back({pattern, area, refusal});
            break;
        }
        if (!share.distributed) continue;
        for (std::size_t k = 0; k < share.edges.size(); ++k) held[share.edges[k]] = sums[k];
    }
    return plan;
}

std::vector<std::string> AreaLoadDistribution::DistributeAreaLoadsToBeams(const std::string& pattern)
{
    const std::string derivedCase = kDerivedCasePrefix + pattern;
    RemoveDerivedLoads(derivedCase);
    // Looked up, never made: a gravity pattern that names no load case carries no element load.
    LoadCase* loadCase = LoadCaseFactory::Instance()->LookUp(pattern);
    if (loadCase == nullptr) return {};
    Plan plan = PlanToBeams(pattern);
    for (const Plan::Share& share : plan.shares) {
        if (!share.planArea) continue;
        share.area->ComputeArea();
        for (LineElement* beam : share.edges) beam->ComputeLength();
        if (!share.distributed || share.w == 0.0F) continue;
        for (LineElement* beam : share.edges) {
            auto uniform = std::make_unique<UniformElementLoad>(derivedCase);
            uniform->value = share.w;
            uniform->direction = kAreaGravity;
            auto composite = std::make_unique<CompositeElementLoad>(derivedCase);
            composite->Add(std::move(uniform));
            beam->AddElementLoad(loadCase, std::move(composite));
        }
    }
    for (Refusal& refusal : plan.refusals) refused_.push_back(std::move(refusal));
    return std::move(plan.unplaced);
}
