/*
 * Judges whether an edit may stand and answers in text: empty when nothing objects, otherwise a
 * refusal or a list of holders. The element checks read one line element and its attached records,
 * and AsKind runs three of them under a trial kind. MoveTakenBack uses MovedCoordinate to try the
 * reverse of a node's move. NodeHolds and LoadCaseHolds scan the shared stores for references,
 * mostly by name. The functions here assign to no model member except the kind, which AsKind swaps
 * and puts back.
 */
#include "model/EditChecks.h"

#include "Format/InputText.h"
#include "base/ModelText.h"
#include "model/AREA.h"
#include "model/AreaLoadDistribution.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/KeptLineStore.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// End nodes closer than this, relative to the span, leave no clear length (the analysis
// program's own bound).
constexpr double kClearFraction = 1e-12;

// How many names a list of holders shows before it counts the rest.
constexpr std::size_t kNamesShown = 5;

// "<what> <noun> N1, N2 and 3 more", the noun singular for one name; nothing for none.
void AddHolders(std::vector<std::string>& held, const char* what, const char* one, const char* many,
                const std::vector<std::string>& names)
{
    if (names.empty()) return;
    std::string text = std::string(what) + (names.size() == 1 ? one : many) + " ";
    // With seven names the loop stops after the fifth and the next line adds " and 2 more"; with
    // exactly five nothing is added.
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > kNamesShown) text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    held.push_back(std::move(text));
}

}  // namespace

namespace EditChecks {

std::string DamperSpring(const LineElement& line)
{
    const VelocityDepProperties* set = line.velocityDepProperties;
    // The line's kind is not tested here. A set whose spring word is another one passes before its
    // stiffness is looked at.
    if (set == nullptr || set->GetSpringWord() != "DEFINED_By_STIFFNESS") return {};
    return line.SpringModulusRefusal(set->GetTag(), set->stiffness);
}

std::string RigidEndZone(const LineElement& line)
{
    const REZ* zone = line.rigidEndZone;
    // AsKind sets the trial kind before calling, so this test sees the kind the element would
    // have, not the one it has.
    if (line.kind != kBeamColumn || zone == nullptr || line.nodeI == nullptr || line.nodeJ == nullptr) return {};
    static constexpr const char* kAxes[] = {"X", "Y", "Z"};
    const std::array<float, 3> from{line.nodeI->x, line.nodeI->y, line.nodeI->z};
    const std::array<float, 3> to{line.nodeJ->x, line.nodeJ->y, line.nodeJ->z};
    double span2 = 0.0;
    double clear2 = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Taken as a magnitude, so swapping the end nodes gives the same span. The written form is
        // used because that is what the analysis program will read.
        const double span = std::fabs(ModelText::AsWritten(to[axis]) - ModelText::AsWritten(from[axis]));
        // An axis the zone has no entry for counts as length 0, which also keeps the index inside
        // the list.
        const double lengthI = axis < zone->offsetI.size() ? std::fabs(zone->offsetI[axis]) : 0.0;
        const double lengthJ = axis < zone->offsetJ.size() ? std::fabs(zone->offsetJ[axis]) : 0.0;
        const double clear = span - lengthI - lengthJ;
        // Zone lengths 2 and 3 on a span of 4 leave -1 and are refused. Exactly 0 passes here,
        // because an element along X has span 0 and normally zone 0 along Y and Z; the total below
        // decides whether any length is left.
        if (clear < 0.0)
            return "Element " + line.name + ": its rigid end zone " + zone->GetTag() +
                   " is not shorter than the element along " + kAxes[axis] + " (zone " + ModelText::Shown(lengthI) +
                   " + " + ModelText::Shown(lengthJ) + ", element " + ModelText::Shown(span) + ")";
        span2 += span * span;
        clear2 += clear * clear;
    }
    // Catches zones that use up the span exactly: span 4 along X with lengths 2 and 2 gives a
    // clear length of 0. The negated comparison also refuses two nodes at one place, where 0 > 0
    // is false, and a result that is not a number.
    if (!(std::sqrt(clear2) > kClearFraction * std::sqrt(span2)))
        return "Element " + line.name + ": its rigid end zone " + zone->GetTag() +
               " leaves the element no length between its ends";
    return {};
}

std::string EndNodesApart(const LineElement& line)
{
    if (line.nodeI == nullptr || line.nodeJ == nullptr) return {};
    const std::array<float, 3> from{line.nodeI->x, line.nodeI->y, line.nodeI->z};
    const std::array<float, 3> to{line.nodeJ->x, line.nodeJ->y, line.nodeJ->z};
    double length2 = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double d = ModelText::AsWritten(to[axis]) - ModelText::AsWritten(from[axis]);
        length2 += d * d;
    }
    // The bound serves as a plain length here, as there is no other span to measure it against:
    // the distance tested is the span itself.
    if (std::sqrt(length2) > kClearFraction) return {};
    return "Element " + line.name + ": its end nodes " + line.nodeI->name + " and " + line.nodeJ->name +
           " are at the same position";
}

std::string BendingSection(const LineElement& line)
{
    const SectionFlyweight* section = line.section;
    // A property list too short to reach index J passes unchecked, so the read of J below stays in
    // bounds.
    if (line.kind != kBeamColumn || section == nullptr || section->properties.size() <= SectionFlyweight::J) return {};
    const std::vector<double>& p = section->properties;
    // One moment other than 0 is enough to pass; the comparison is exact, with no tolerance.
    if (p[SectionFlyweight::Iz] != 0.0 || p[SectionFlyweight::Iy] != 0.0 || p[SectionFlyweight::J] != 0.0) return {};
    return "Element " + line.name + ": its section " + section->GetTag() +
           " has no second moments (Iz, Iy and J are 0), so a beam-column on it would bend without stiffness; "
           "give the element a frame section first";
}

float MovedCoordinate(float coordinate, double delta)
{
    // Returns before the six-digit rounding, so a coordinate with more digits is not altered by a
    // move that leaves its axis alone.
    if (delta == 0.0) return coordinate;
    return ModelText::Held(ModelText::AsWritten(coordinate) + delta);
}

std::string MoveTakenBack(const Node& node, std::size_t axis, float before, float now, double delta)
{
    static constexpr const char* kAxes[] = {"X", "Y", "Z"};
    // The comparison is between written texts, not floats, so a difference too small to show in
    // the file does not count as a loss.
    const std::string was = ModelText::Number(before);
    std::string back;
    try {
        // A coordinate of 1 moved by 1000000 becomes 1000001, which is written as 1e+06. Moving
        // back from that gives 0, not 1, so the move is refused.
        back = ModelText::Number(MovedCoordinate(now, -delta));
    } catch (const ModelText::UnholdableNumber&) {
        // The way back can itself leave the range of numbers. Catching that here turns it into an
        // ordinary refusal text instead of an exception for the caller.
        back = "beyond the range of the model's numbers";
    }
    if (back == was) return {};
    return "Node " + node.name + ": its " + kAxes[axis < 3 ? axis : 0] + " coordinate " + was + " moved by " +
           ModelText::Shown(delta) + " would be " + ModelText::Number(now) +
           ", which the model file's six digits cannot take back (moved back by the same amount it would be " + back +
           ", not " + was + ")";
}

std::string AsKind(LineElement& line, ElementType kind)
{
    if (line.kind == kind) return {};
    const ElementType was = line.kind;
    // The kind is switched on the element itself because RigidEndZone and BendingSection read it
    // from there. Each later check runs only while the text is empty, so the first refusal is the
    // one reported.
    line.kind = kind;
    std::string refusal = DamperSpring(line);
    if (refusal.empty()) refusal = RigidEndZone(line);
    if (refusal.empty()) refusal = BendingSection(line);
    // Has to come before the return on both outcomes, since the caller expects only an answer and
    // not a converted element.
    line.kind = was;
    return refusal;
}

std::string NodeHolds(const Node& node)
{
    std::vector<std::string> held;
    if (!node.nodalLoads.empty()) {
        std::string cases;
        // Each entry is one load case with its loads, so a case is named once however many loads
        // it has on the node.
        for (const auto& [caseName, loads] : node.nodalLoads) cases += (cases.empty() ? "" : ", ") + caseName;
        held.push_back((node.nodalLoads.size() == 1 ? "nodal loads of load case " : "nodal loads of load cases ") +
                       cases);
    }
    if (node.HasMass()) held.emplace_back("a lumped mass");
    if (node.HasRestraint()) held.emplace_back("restrained or tied DOFs");
    if (node.HasSprings()) held.emplace_back("springs");
    for (const AREA* area : node.areas)
        if (area != nullptr) held.push_back("a corner of area " + area->name);
    const NodeDB& nodes = *NodeDB::Instance();
    for (const std::string& listed : nodes.absoluteOutputNodes)
        if (Format::SameName(listed, node.name)) {
            // Stops at the first match, so a node listed twice is still reported once.
            held.emplace_back("a place in the node output list");
            break;
        }
    for (const auto& [request, pairs] : nodes.relativeOutputRequests)
        for (const auto& [first, second] : pairs)
            if (Format::SameName(first, node.name) || Format::SameName(second, node.name)) {
                held.push_back("a place in the node pair output " + request);
                // Ends the search of this request's pairs only; the outer loop goes on, and the
                // node is reported once for each request that names it.
                break;
            }
    for (const std::vector<Node*>* list : {&nodes.primaryNodes, &nodes.twinNodes})
        for (const Node* other : *list) {
            // A node's ties to itself do not hold it in the model.
            if (other == &node) continue;
            // Bounded by both lists, since the flag and the linked name of a DOF are read at the
            // same index.
            for (std::size_t dof = 0; dof < other->dofFlags.size() && dof < other->linkedNodeNames.size(); ++dof)
                if (other->dofFlags[dof] == Node::kIdenticalTo &&
                    Format::SameName(other->linkedNodeNames[dof], node.name)) {
                    held.push_back("the DOFs of node " + other->name + " tied to it");
                    // One tied DOF is enough: a node tied to this one in all its DOFs still
                    // appears once in the text.
                    break;
                }
        }
    for (const AnalysisCommand* analysis : AnalysisFactory::Instance()->Cases()) {
        // The cast gives null for analysis cases of other types, which are then skipped because
        // they are not searched for a monitored node.
        const auto* control = dynamic_cast<const DispControlNLSAnalysisCommand*>(analysis);
        if (control != nullptr && Format::SameName(control->monitoredNode, node.name))
            held.push_back("the monitored node of analysis case " + control->name);
    }
    std::string text;
    for (const std::string& item : held) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string LoadCaseHolds(const std::string& caseName)
{
    // Shared by all the searches below, so nodes, elements, areas, analysis cases and kept lines
    // are matched by the same name rule.
    const auto named = [&](const std::string& name) { return Format::SameName(name, caseName); };
    std::vector<std::string> nodes;
    const NodeDB& nodeStore = *NodeDB::Instance();
    for (const std::vector<Node*>* list : {&nodeStore.primaryNodes, &nodeStore.twinNodes})
        for (const Node* node : *list)
            if (std::any_of(node->nodalLoads.begin(), node->nodalLoads.end(),
                            [&](const auto& entry) { return named(entry.first); }))
                nodes.push_back(node->name);
    std::vector<std::string> elements;
    const ElementDB& elementStore = *ElementDB::Instance();
    for (const std::vector<LineElement*>* list : {&elementStore.beams, &elementStore.braces, &elementStore.columns})
        for (const LineElement* line : *list)
            if (std::any_of(line->elementLoads.begin(), line->elementLoads.end(),
                            [&](const auto& load) { return named(load->name); }))
                elements.push_back(line->name);
    std::vector<std::string> areas;
    for (const AREA* area : elementStore.areas)
        if (std::any_of(area->loads.begin(), area->loads.end(), [&](const auto& entry) { return named(entry.first); }))
            areas.push_back(area->name);
    std::vector<std::string> analyses;
    for (const AnalysisCommand* analysis : AnalysisFactory::Instance()->Cases())
        if (std::any_of(analysis->patternFactors.begin(), analysis->patternFactors.end(),
                        [&](const auto& entry) { return named(entry.first); }))
            analyses.push_back(analysis->name);
    // An analysis line kept as text ("Analysis <method> ..."): a token after its method word may
    // name the pattern, as the save takes it.
    std::vector<std::string> keptLines;
    for (const std::string& line : KeptLineStore::Instance()->Lines(KeptLineStore::Place::Analyses)) {
        const std::vector<std::string> tokens = Format::SplitTokens(line);
        // For "Analysis GenDispControl DL 1 N3" the search starts at "DL", so a load case that
        // happens to share the method's name is not matched by it. The size test comes first
        // because begin() + 2 would otherwise run past the end of a shorter line.
        if (tokens.size() > 2 && std::any_of(tokens.begin() + 2, tokens.end(), named))
            keptLines.push_back('"' + line + '"');
    }

    std::vector<std::string> held;
    // The order of these calls is the order of the parts in the text; a list without names adds no
    // part.
    AddHolders(held, "nodal loads on ", "node", "nodes", nodes);
    AddHolders(held, "element loads on ", "element", "elements", elements);
    AddHolders(held, "area loads on ", "area", "areas", areas);
    AddHolders(held, "", "analysis case", "analysis cases", analyses);
    AddHolders(held, "", "kept analysis line", "kept analysis lines", keptLines);
    std::string text;
    // Parts are joined with semicolons because the names inside each part are already separated by
    // commas.
    for (const std::string& item : held) text += (text.empty() ? "" : "; ") + item;
    return text;
}

std::vector<std::string> OwnElementLoadCases(const LineElement& line)
{
    const std::string_view share = AreaLoadDistribution::kDerivedCasePrefix;
    std::vector<std::string> cases;
    // Names are compared by their leading characters only, with case respected. A name shorter
    // than the prefix gives a shorter piece, which differs from the prefix and so counts as the
    // user's own. A case with several such loads is listed once for each of them.
    for (const auto& load : line.elementLoads)
        if (load != nullptr && load->IsNonZero() && std::string_view(load->name).substr(0, share.size()) != share)
            cases.push_back(load->name);
    return cases;
}

}  // namespace EditChecks
