#include "model/NodeMove.h"

#include "Format/InputText.h"
#include "base/ModelText.h"
#include "model/AREA.h"
#include "model/AreaLoadDistribution.h"
#include "model/EditChecks.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr const char* kNothingMoved = "\nNo node was moved.";

[[noreturn]] void Refuse(const std::string& what) { throw NodeMoveRefused(what + kNothingMoved); }

// The records that follow the moved nodes, each once, in the order the nodes reach them.
struct Followers {
    std::vector<AREA*> areas;
    std::vector<LineElement*> lines;
};

Followers FollowersOf(const std::vector<Node*>& nodes)
{
    Followers found;
    std::unordered_set<const void*> seen;
    for (const Node* node : nodes) {
        if (node == nullptr) continue;
        for (AREA* area : node->areas)
            if (seen.insert(area).second) found.areas.push_back(area);
        for (LineElement* line : node->lineElements)
            if (line->nodeI != nullptr && line->nodeJ != nullptr && seen.insert(line).second)
                found.lines.push_back(line);
    }
    return found;
}

// A node's place as the model file writes it (and the analysis program reads it back).
using Place = std::array<double, 3>;

Place WrittenPlace(const std::array<float, 3>& at)
{
    Place place{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string text = ModelText::Number(at[k]);
        const char* end = nullptr;
        place[k] = Format::ParseReal(text.c_str(), &end);
    }
    return place;
}

struct PlaceHash {
    std::size_t operator()(const Place& place) const
    {
        std::size_t seed = 0;
        for (const double v : place) seed = seed * 1000003U ^ std::hash<double>{}(v);
        return seed;
    }
};

// A moved node that has come to the place of another node it was not at before: "Node N2 would
// be at the place of node N5". The model's nodes are filed once by the places the file writes,
// so each moved node finds the nodes at its new place at once.
std::string NodeOnAnother(const std::vector<std::pair<Node*, std::array<float, 3>>>& moved)
{
    std::unordered_map<const Node*, std::array<float, 3>> was;
    for (const auto& [node, place] : moved) was.emplace(node, place);
    const auto placeBefore = [&](const Node* node) {
        const auto it = was.find(node);
        return WrittenPlace(it != was.end() ? it->second : std::array<float, 3>{node->x, node->y, node->z});
    };
    const NodeDB& store = *NodeDB::Instance();
    std::unordered_multimap<Place, const Node*, PlaceHash> nodesAt;
    nodesAt.reserve(store.primaryNodes.size() + store.twinNodes.size());
    for (const std::vector<Node*>* list : {&store.primaryNodes, &store.twinNodes})
        for (const Node* node : *list)
            if (node != nullptr) nodesAt.emplace(WrittenPlace({node->x, node->y, node->z}), node);
    for (const auto& [node, place] : moved) {
        const auto [first, last] = nodesAt.equal_range(WrittenPlace({node->x, node->y, node->z}));
        for (auto it = first; it != last; ++it) {
            const Node* other = it->second;
            // Nodes that shared a place before the move (a node and its twin) may go on sharing it.
            if (other == node || placeBefore(other) == placeBefore(node)) continue;
            return "Node " + node->name + " would be at the place of node " + other->name;
        }
    }
    return {};
}

// What an area shows of its corners' places, kept so that a refusal can put it back.
struct AreaShape {
    AREA* area;
    AREA::Point3 centre;
    float plan;
    std::array<AREA::Point3, 4> markers;
};

// The fixed-end forces of the element's loads, worked out again for the moved ends. forces
// keeps what each load held, so that a refusal can put it back.
void RecomputeFixedEndForces(LineElement& line, std::vector<std::pair<ElementLoad*, std::vector<double>>>& forces)
{
    for (const auto& load : line.elementLoads) {
        const bool heldBefore = load->FixedEndForcesHoldable();
        forces.emplace_back(load.get(), load->fixedEndForces);
        load->ComputeFixedEndForces(line);
        if (!heldBefore) continue;
        for (const double force : load->fixedEndForces) {
            const std::string why = ModelText::WhyUnholdable(force);
            if (why.empty()) continue;
            if (!(line.Length() > 0.0))
                Refuse("Element " + line.name + ": the fixed-end forces of its load " + load->name +
                       " cannot be computed: the element has no length");
            Refuse("Element " + line.name + ": the fixed-end forces of its load " + load->name + ": " + why);
        }
    }
}

bool SameRefusal(const AreaLoadDistribution::Refusal& a, const AreaLoadDistribution::Refusal& b)
{
    return a.area == b.area && a.pattern == b.pattern;
}

}  // namespace

namespace NodeMove {

void Move(const std::vector<Node*>& nodes, const std::array<double, 3>& delta)
{
    static constexpr const char* kAxes[] = {"X", "Y", "Z"};
    std::vector<std::pair<Node*, std::array<float, 3>>> before;
    before.reserve(nodes.size());
    // Each entry's place right after its own move (a node given twice moves twice).
    std::vector<std::array<float, 3>> after;
    after.reserve(nodes.size());
    std::vector<std::pair<ElementLoad*, std::vector<double>>> forces;
    std::vector<AreaShape> shapes;
    const Followers followers = FollowersOf(nodes);
    // Only what the move makes is refused: a zone the analysis program stopped on before, or an
    // area load passed over before, does not stop the move.
    std::vector<bool> zoneFitted;
    std::vector<bool> endsApart;
    zoneFitted.reserve(followers.lines.size());
    endsApart.reserve(followers.lines.size());
    for (const LineElement* line : followers.lines) {
        zoneFitted.push_back(EditChecks::RigidEndZone(*line).empty());
        endsApart.push_back(EditChecks::EndNodesApart(*line).empty());
    }
    const AreaLoadDistribution areaLoads = AreaLoadDistribution::OfModel();
    const std::vector<AreaLoadDistribution::Refusal> refusedBefore =
        followers.areas.empty() ? std::vector<AreaLoadDistribution::Refusal>{} : areaLoads.Refusals();
    try {
        for (Node* node : nodes) {
            if (node == nullptr) continue;
            before.push_back({node, {node->x, node->y, node->z}});
            const std::array<float*, 3> place{&node->x, &node->y, &node->z};
            for (std::size_t i = 0; i < place.size(); ++i) {
                try {
                    *place[i] = EditChecks::MovedCoordinate(*place[i], delta[i]);
                } catch (const ModelText::UnholdableNumber& refused) {
                    Refuse("Node " + node->name + ": its " + kAxes[i] + " coordinate: " + refused.what());
                }
            }
            after.push_back({node->x, node->y, node->z});
        }
        for (std::size_t i = 0; i < followers.lines.size(); ++i) {
            if (!endsApart[i]) continue;
            const std::string refusal = EditChecks::EndNodesApart(*followers.lines[i]);
            if (!refusal.empty()) Refuse(refusal);
        }
        if (const std::string refusal = NodeOnAnother(before); !refusal.empty()) Refuse(refusal);
        for (const AREA* area : followers.areas) {
            try {
                ModelText::Held(area->PlanArea());
            } catch (const ModelText::UnholdableNumber& refused) {
                Refuse("Area " + area->name + ": its plan area: " + refused.what());
            }
        }
        for (const LineElement* line : followers.lines) {
            const std::string refusal = EditChecks::DamperSpring(*line);
            if (!refusal.empty()) Refuse(refusal);
        }
        for (std::size_t i = 0; i < followers.lines.size(); ++i) {
            if (!zoneFitted[i]) continue;
            const std::string refusal = EditChecks::RigidEndZone(*followers.lines[i]);
            if (!refusal.empty()) Refuse(refusal);
        }
        // Every moved coordinate comes back to its place in the file's digits when moved back.
        for (std::size_t k = 0; k < before.size(); ++k)
            for (std::size_t i = 0; i < 3; ++i) {
                if (delta[i] == 0.0) continue;
                const std::string refusal =
                    EditChecks::MoveTakenBack(*before[k].first, i, before[k].second[i], after[k][i], delta[i]);
                if (!refusal.empty()) Refuse(refusal);
            }
        for (LineElement* line : followers.lines) RecomputeFixedEndForces(*line, forces);
        // The areas at their new places, then the loads spread from them checked as a distribution
        // would make them.
        shapes.reserve(followers.areas.size());
        for (AREA* area : followers.areas) {
            shapes.push_back({area, area->centre, area->area, area->markerPoints});
            area->ComputeCentre();
            area->ComputeArea();
            area->ComputeMarkerPoints();
        }
        if (!followers.areas.empty()) {
            for (const AreaLoadDistribution::Refusal& refusal : areaLoads.Refusals()) {
                const bool already = std::any_of(refusedBefore.begin(), refusedBefore.end(),
                                                 [&](const auto& old) { return SameRefusal(old, refusal); });
                if (!already) Refuse(refusal.text);
            }
        }
    } catch (...) {
        for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
            it->area->centre = it->centre;
            it->area->area = it->plan;
            it->area->markerPoints = it->markers;
        }
        for (auto it = forces.rbegin(); it != forces.rend(); ++it) it->first->fixedEndForces = std::move(it->second);
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            it->first->x = it->second[0];
            it->first->y = it->second[1];
            it->first->z = it->second[2];
        }
        throw;
    }
    for (LineElement* line : followers.lines) {
        line->ComputeLength();
        line->ComputeMidPoint();
    }
    // A column the move leans is a brace now, as the next open of the model files it.
    ElementDB::Instance()->RefileByMemberType(followers.lines);
    // The loads spread from the moved areas are those of their new shape.
    if (!followers.areas.empty()) {
        AreaLoadDistribution spread = AreaLoadDistribution::OfModel();
        spread.DistributeAreaLoads();
    }
}

}  // namespace NodeMove
