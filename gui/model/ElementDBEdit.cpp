// The element store's edits that take elements out: removal, division and merging, and the
// snapshots that undo an edit.
#include "AREA.h"
#include "AbsGroup.h"
#include "AreaLoadDistribution.h"
#include "EditChecks.h"
#include "ElementDB.h"
#include "JointElement.h"
#include "KeptLineStore.h"
#include "LineElement.h"
#include "Node.h"
#include "NodeDB.h"
#include "PanelElement.h"
#include "base/ModelText.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

void ElementDB::OfferNode(Node* node)
{
    // The node store keeps a node that anything still uses.
    if (node == nullptr) return;
    if (node->primary != 0)
        nodeStore->RemoveNode(node);
    else
        nodeStore->RemoveSecondaryNode(node);
}

void ElementDB::RemoveLines(const std::vector<LineElement*>& elements)
{
    const std::unordered_set<const LineElement*> listed(elements.begin(), elements.end());
    for (const Group group : {kColumns, kBeams, kBraces}) {
        std::vector<LineElement*> leaving;
        for (LineElement* e : List(group))
            if (listed.count(e) > 0) leaving.push_back(e);
        if (leaving.empty()) continue;
        Removed(group).insert(Removed(group).end(), leaving.begin(), leaving.end());
        for (LineElement* e : leaving) {
            // The element keeps what it releases, so undo gives it back whole.
            e->DetachAndKeep();
            OfferNode(e->nodeI);
            OfferNode(e->nodeJ);
        }
        Unlist(leaving);
    }
}

void ElementDB::DeleteLineElements(const std::vector<LineElement*>& elements)
{
    EmptyLineRecord();
    if (elements.empty()) return;
    RemoveLines(elements);
}

void ElementDB::DeleteJointElements(const std::vector<JointElement*>& elements)
{
    jointsAdded.clear();
    jointsRemoved.clear();
    const std::unordered_set<const JointElement*> listed(elements.begin(), elements.end());
    std::vector<JointElement*> leaving;
    for (JointElement* j : joints)
        if (listed.count(j) > 0) leaving.push_back(j);
    for (JointElement* j : leaving) {
        jointsRemoved.push_back(j);
        keptJoints_[j] = KeptJoint{j->properties, j->energyGroup};
        j->ReleaseAll();
        OfferNode(j->nodeI);
        // Node J is the joint's twin node.
        if (j->nodeJ != nullptr) nodeStore->RemoveSecondaryNode(j->nodeJ);
        std::erase(joints, j);
    }
}

void ElementDB::DeletePanelElements(const std::vector<PanelElement*>& elements)
{
    panelsAdded.clear();
    panelsRemoved.clear();
    const std::unordered_set<const PanelElement*> listed(elements.begin(), elements.end());
    std::vector<PanelElement*> leaving;
    for (PanelElement* p : panels)
        if (listed.count(p) > 0) leaving.push_back(p);
    for (PanelElement* p : leaving) {
        panelsRemoved.push_back(p);
        p->DetachFromNodes();
        p->ReleaseAll();  // keeps its property set and groups
        for (Node* n : p->nodes) OfferNode(n);
        std::erase(panels, p);
    }
}

void ElementDB::DropReplaced(const std::vector<LineElement*>& lineElements,
                             const std::vector<PanelElement*>& panelElements,
                             const std::vector<JointElement*>& jointElements)
{
    for (LineElement* e : lineElements) e->DetachAndKeep();
    Unlist(lineElements);
    const std::unordered_set<const PanelElement*> panelsLeaving(panelElements.begin(), panelElements.end());
    for (PanelElement* p : panelElements) {
        p->DetachFromNodes();
        p->ReleaseAll();
    }
    std::erase_if(panels, [&](const PanelElement* p) { return panelsLeaving.count(p) > 0; });
    for (auto& [key, list] : panelMap)
        std::erase_if(list, [&](const PanelElement* p) { return panelsLeaving.count(p) > 0; });
    const std::unordered_set<const JointElement*> jointsLeaving(jointElements.begin(), jointElements.end());
    // Out of their nodes', property sets' and groups' lists.
    for (JointElement* j : jointElements) j->ReleaseAll();
    std::erase_if(joints, [&](const JointElement* j) { return jointsLeaving.count(j) > 0; });
    for (auto& [key, list] : jointMap)
        std::erase_if(list, [&](const JointElement* j) { return jointsLeaving.count(j) > 0; });
}

void ElementDB::DeleteAreas(const std::vector<AREA*>& elements)
{
    areasAdded.clear();
    areasRemoved.clear();
    const std::unordered_set<const AREA*> listed(elements.begin(), elements.end());
    std::vector<AREA*> leaving;
    for (AREA* a : areas)
        if (listed.count(a) > 0) leaving.push_back(a);
    for (AREA* a : leaving) {
        areasRemoved.push_back(a);
        a->DetachFromNodes();
        std::erase(areas, a);
    }
}

bool ElementDB::DivideLineElements(const std::vector<LineElement*>& elements, int pieces, float ratio)
{
    EmptyLineRecord();
    // Fewer than two pieces has no length fractions (0/0), and a ratio that is not a positive
    // number gives pieces of no or negative length.
    if (pieces < 2 || !(ratio > 0.0F) || !std::isfinite(ratio)) return false;
    const double r = ratio;
    const double n = pieces;
    const double sum = (r + 1.0) * n / 2.0;
    std::vector<LineElement*> divided;
    std::unordered_set<const LineElement*> seen;
    for (LineElement* e : elements) {
        if (e == nullptr || !Contains(e) || !seen.insert(e).second) continue;
        Node* p = e->nodeI;
        Node* q = e->nodeJ;
        // Inner division points: found or made by the node store; the pieces at the ends run
        // from and to the element's own end nodes, so the divided member stays connected.
        std::vector<Node*> points{p};
        double at = 0.0;
        bool complete = true;
        for (int i = 1; i < pieces; ++i) {
            at += ((i - 1) / (n - 1) * (r - 1.0) + 1.0) / sum;
            const auto along = [at](float a, float b) {
                return static_cast<float>(a + (static_cast<double>(b) - a) * at);
            };
            Node* node = nodeStore->AddNodeAt(along(p->x, q->x), along(p->y, q->y), along(p->z, q->z));
            if (node == nullptr) {
                complete = false;
                break;
            }
            points.push_back(node);
        }
        if (!complete) continue;
        points.push_back(q);
        for (int i = 0; i < pieces; ++i) {
            auto piece = std::make_unique<LineElement>(e->kind, points[i], points[i + 1]);
            // The pieces take over the divided element's properties by kind (a damper's
            // velocity-dependent property set stays with the divided element).
            piece->SetSection(e->section);
            piece->missingSection = e->missingSection;
            piece->outputResponse = e->outputResponse;
            if (e->kind == kTruss || e->kind == kBeamColumn) piece->geometricNonlinear = e->geometricNonlinear;
            if (e->kind == kBeamColumn) {
                piece->SetRigidEndZone(e->rigidEndZone);
                piece->missingZone = e->missingZone;
                piece->angle = e->angle;
            }
            if (e->kind == kDamper) {
                piece->dampingCoefficient = e->dampingCoefficient;
                piece->dampingExponent = e->dampingExponent;
            }
            piece->SetEnergyGroup(e->energyGroup);
            piece->SetForceGroup(e->forceGroup);
            FileByMemberType(std::move(piece));
        }
        divided.push_back(e);
    }
    RemoveLines(divided);
    return true;
}

namespace {

bool SameNode(const Node* a, const Node* b) { return a != nullptr && b != nullptr && a->name == b->name; }

// The refusal of a merge whose merged-away elements alone use a node that holds more than them
// (EditChecks::NodeHolds): the node would leave the model with them. Empty when none would.
std::string NodeLossOfMerge(const std::vector<LineElement*>& mergedAway, const std::vector<LineElement*>& chosen)
{
    const std::unordered_set<const LineElement*> leaving(mergedAway.begin(), mergedAway.end());
    const std::unordered_set<const LineElement*> picked(chosen.begin(), chosen.end());
    std::unordered_set<const Node*> asked;
    for (const LineElement* e : mergedAway) {
        for (const Node* node : {e->nodeI, e->nodeJ}) {
            if (node == nullptr || !asked.insert(node).second) continue;
            const bool stays = !node->jointElements.empty() || !node->panelElements.empty() ||
                               node->constraint != nullptr ||
                               KeptLineStore::Instance()->LineUsingNode(node->name) != nullptr ||
                               std::any_of(node->lineElements.begin(), node->lineElements.end(),
                                           [&](const LineElement* user) { return leaving.count(user) == 0; });
            if (stays) continue;
            const std::string held = EditChecks::NodeHolds(*node);
            if (held.empty()) continue;
            // Named by the elements the user chose (an element an earlier step made has a new name).
            std::vector<std::string> names;
            for (const LineElement* user : node->lineElements)
                if (picked.count(user) > 0) names.push_back(user->name);
            std::string users;
            for (std::size_t k = 0; k < names.size(); ++k)
                users += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
            return "Node " + node->name + " holds " + held + "; merging " + (users.empty() ? "the elements" : users) +
                   " would take the node and what it holds out of the model";
        }
    }
    return {};
}

// The property set a line element carries as a save names it: its set's tag, the name of a set
// the model does not define, or "none".
std::string PropertySetName(const LineElement& e)
{
    if (e.velocityDepProperties != nullptr) return e.velocityDepProperties->GetTag();
    return e.missingProperties.empty() ? std::string("none") : e.missingProperties;
}

bool SamePropertySet(const LineElement& a, const LineElement& b)
{
    if (a.velocityDepProperties != nullptr || b.velocityDepProperties != nullptr)
        return a.velocityDepProperties == b.velocityDepProperties;
    return a.missingProperties == b.missingProperties;
}

// The section a save names for a line element: its section's tag, the name of a section the model
// does not define, or "none".
std::string SectionName(const LineElement& e)
{
    if (e.section != nullptr) return e.section->GetTag();
    return e.missingSection.empty() ? std::string("none") : e.missingSection;
}

bool SameSection(const LineElement& a, const LineElement& b)
{
    if (a.section != nullptr || b.section != nullptr) return a.section == b.section;
    return a.missingSection == b.missingSection;
}

std::string GroupName(const AbsGroup* group) { return group != nullptr ? group->name : std::string("none"); }

const char* KindWord(ElementType kind)
{
    switch (kind) {
    case kDamper: return "damper";
    case kTruss: return "truss";
    case kBeamColumn: return "beam-column";
    default: return "element";
    }
}

const char* KindWords(ElementType kind)
{
    switch (kind) {
    case kDamper: return "Dampers";
    case kTruss: return "Trusses";
    case kBeamColumn: return "Beam-columns";
    default: return "Elements";
    }
}

std::string Capitalised(std::string word)
{
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// A part of a merge seen along the merged element, which runs from A's far end to B's far end: a
// part that runs the other way has its roll angle turned (about its axis reversed) and the end
// stiffness factors of its ends I and J exchanged.
double AngleAlong(const LineElement& e, bool reversed) { return reversed && e.angle != 0.0 ? -e.angle : e.angle; }

std::array<double, 6> StiffnessAlong(const LineElement& e, bool reversed)
{
    std::array<double, 6> k = e.stiffnessCoefficients;
    if (reversed) {
        std::swap(k[0], k[1]);
        std::swap(k[3], k[4]);
    }
    return k;
}

std::string StiffnessText(const std::array<double, 6>& k)
{
    std::string text;
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (i > 0) text += ' ';
        text += ModelText::Shown(k[i]);
    }
    return text;
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

// Why two parts do not merge into one element (empty when they do): a merged element is one
// element of the model file, so the parts must be of one kind and alike in every value the file
// writes of them besides their ends (seen along the merged element), must carry no element loads
// of their own spans, and must not meet at a node where a joint or panel element joins them.
// aName and bName are the names the user chose them by; aReversed and bReversed whether each
// part runs against the merged element.
std::string WhyNotMerged(const LineElement& a, bool aReversed, const std::string& aName, const LineElement& b,
                         bool bReversed, const std::string& bName, const Node& shared)
{
    if (a.kind != b.kind)
        return Capitalised(KindWord(a.kind)) + " " + aName + " and " + KindWord(b.kind) + " " + bName +
               " are elements of two kinds; an element merged of them would be one of the kinds over the length of "
               "both";
    // Each value the parts do not share: what it is, and A's and B's.
    std::vector<std::array<std::string, 3>> differ;
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    const bool member = a.kind == kTruss || a.kind == kBeamColumn;
    if (member && !SameSection(a, b)) differ.push_back({"sections", SectionName(a), SectionName(b)});
    if (a.kind == kDamper && !SamePropertySet(a, b))
        differ.push_back({"property sets", PropertySetName(a), PropertySetName(b)});
    if (a.kind == kBeamColumn) {
        const bool aZoneMissing = !a.missingZone.empty() && a.rigidEndZone == nullptr;
        const bool bZoneMissing = !b.missingZone.empty() && b.rigidEndZone == nullptr;
        // A zone name the model does not define stays on the merged element (the analysis program
        // stops at it as at the part's), unless it meets another such name or a zone whose ends
        // it would have to join.
        const bool twoNames = aZoneMissing && bZoneMissing && a.missingZone != b.missingZone;
        const bool nameAndZone =
            (aZoneMissing || bZoneMissing) && (a.rigidEndZone != nullptr || b.rigidEndZone != nullptr);
        if (twoNames || nameAndZone) {
            const auto zoneName = [](const LineElement& e) {
                return e.rigidEndZone != nullptr ? e.rigidEndZone->GetTag()
                       : e.missingZone.empty()   ? std::string("none")
                                                 : e.missingZone;
            };
            differ.push_back({"rigid end zones", zoneName(a), zoneName(b)});
        }
        const double angleA = AngleAlong(a, aReversed);
        const double angleB = AngleAlong(b, bReversed);
        if (angleA != angleB)
            differ.push_back(
                {"roll angles about the merged element's axis", ModelText::Shown(angleA), ModelText::Shown(angleB)});
        const auto stiffnessA = StiffnessAlong(a, aReversed);
        const auto stiffnessB = StiffnessAlong(b, bReversed);
        if (stiffnessA != stiffnessB)
            differ.push_back({"end stiffness factors along the merged element", StiffnessText(stiffnessA),
                              StiffnessText(stiffnessB)});
    }
    if (member && a.geometricNonlinear != b.geometricNonlinear)
        differ.push_back({"geometric nonlinearity codes", flag(a.geometricNonlinear), flag(b.geometricNonlinear)});
    if (a.outputResponse != b.outputResponse)
        differ.push_back({"output codes", flag(a.outputResponse), flag(b.outputResponse)});
    if (a.energyGroup != b.energyGroup)
        differ.push_back({"energy groups", GroupName(a.energyGroup), GroupName(b.energyGroup)});
    if (a.forceGroup != b.forceGroup)
        differ.push_back({"force groups", GroupName(a.forceGroup), GroupName(b.forceGroup)});
    if (a.kind == kDamper) {
        if (a.dampingCoefficient != b.dampingCoefficient)
            differ.push_back({"damping coefficients", ModelText::Shown(a.dampingCoefficient),
                              ModelText::Shown(b.dampingCoefficient)});
        if (a.dampingExponent != b.dampingExponent)
            differ.push_back(
                {"damping exponents", ModelText::Shown(a.dampingExponent), ModelText::Shown(b.dampingExponent)});
    }
    const std::string both = std::string(KindWords(a.kind)) + " " + aName + " and " + bName;
    if (!differ.empty()) {
        std::string text = both + " carry";
        for (std::size_t k = 0; k < differ.size(); ++k)
            text += std::string(k == 0 ? "" : ", and") + " different " + differ[k][0] + ", " + differ[k][1] + " and " +
                    differ[k][2];
        return text + "; a " + KindWord(a.kind) + " merged of them would carry one of them over the length of both";
    }
    for (const auto& [part, partName] : {std::pair{&a, &aName}, std::pair{&b, &bName}}) {
        const std::vector<std::string> cases = EditChecks::OwnElementLoadCases(*part);
        if (cases.empty()) continue;
        return both + ": " + *partName + " carries element loads of load case" + (cases.size() > 1 ? "s " : " ") +
               Listed(cases) + ", which belong to its own span and would not pass to a " + KindWord(a.kind) +
               " merged of them; remove them first";
    }
    std::vector<std::string> joining;
    for (const JointElement* j : shared.jointElements)
        if (j != nullptr) joining.push_back("joint element " + j->name);
    for (const PanelElement* p : shared.panelElements)
        if (p != nullptr) joining.push_back("panel element " + p->name);
    if (!joining.empty())
        return "Node " + shared.name + " carries " + Listed(joining) + ", which join" +
               (joining.size() > 1 ? "" : "s") + " the elements that meet there; a " + KindWord(a.kind) +
               " merged of " + aName + " and " + bName + " would pass the node by";
    return {};
}

}  // namespace

bool ElementDB::CanMerge(const LineElement* a, const LineElement* b) const
{
    if (a == nullptr || b == nullptr || a == b) return false;
    const Node* shared = nullptr;
    if (SameNode(a->nodeI, b->nodeI) || SameNode(a->nodeI, b->nodeJ))
        shared = a->nodeI;
    else if (SameNode(a->nodeJ, b->nodeI) || SameNode(a->nodeJ, b->nodeJ))
        shared = a->nodeJ;
    if (shared == nullptr) return false;
    const double la = a->Length();
    const double lb = b->Length();
    // A member of no length has no direction to continue.
    if (!(la > 0.0) || !(lb > 0.0)) return false;
    auto direction = [](const Node* from, const Node* to, double length) {
        return std::array<double, 3>{(static_cast<double>(to->x) - from->x) / length,
                                     (static_cast<double>(to->y) - from->y) / length,
                                     (static_cast<double>(to->z) - from->z) / length};
    };
    // A towards the shared node, B away from it.
    const bool sharedIsAJ = SameNode(a->nodeJ, shared);
    const auto da = sharedIsAJ ? direction(a->nodeI, a->nodeJ, la) : direction(a->nodeJ, a->nodeI, la);
    const bool sharedIsBI = SameNode(b->nodeI, shared);
    const auto db = sharedIsBI ? direction(b->nodeI, b->nodeJ, lb) : direction(b->nodeJ, b->nodeI, lb);
    for (int k = 0; k < 3; ++k)
        if (da[k] * db[k] < 0.0) return false;
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(da[k] - db[k]) < 0.01)) return false;
    return true;
}

REZ* ElementDB::MergedZone(const LineElement* a, const LineElement* b, bool sharedIsAI, bool sharedIsBI,
                           const std::string& mergedName)
{
    REZ* zoneA = a->rigidEndZone;
    REZ* zoneB = b->rigidEndZone;
    if (zoneA == nullptr && zoneB == nullptr) return nullptr;
    // Each end of the merged element keeps the offsets the part it comes from had there: end I
    // A's at its far end, end J B's at its far end (none where that part has no zone).
    const std::vector<double> none{0.0, 0.0, 0.0};
    const std::vector<double> offsetI = zoneA == nullptr ? none : sharedIsAI ? zoneA->offsetJ : zoneA->offsetI;
    const std::vector<double> offsetJ = zoneB == nullptr ? none : sharedIsBI ? zoneB->offsetJ : zoneB->offsetI;
    for (REZ* zone : {zoneA, zoneB})
        if (zone != nullptr && offsetI == zone->offsetI && offsetJ == zone->offsetJ) return zone;
    if (offsetI == none && offsetJ == none) return nullptr;
    // A part's zone is shared by other elements and by the part itself once undo brings it back,
    // so it is never rewritten: the merged element gets a zone of its own, listed in the zone store
    // under a tag no zone carries (A's zone tag, else B's, and the merged element's name, numbered
    // on a clash).
    REZFactory* zones = REZFactory::Instance();
    const std::string base = (zoneA != nullptr ? zoneA : zoneB)->GetTag() + "_" + mergedName;
    std::string tag = base;
    for (int n = 2; zones->Find(tag) != nullptr; ++n) tag = base + "_" + std::to_string(n);
    auto zone = std::make_unique<REZ>(tag, offsetI, offsetJ);
    zone->UpdateLengths();
    if (!zones->Add(zone.get())) return nullptr;  // not reached: the tag is new
    mergeZones_.push_back(zone.get());
    return zone.release();  // the zone store owns it now
}

LineElement* ElementDB::MergeTwo(LineElement* a, LineElement* b)
{
    if (!CanMerge(a, b)) return nullptr;
    const bool sharedIsAI = SameNode(a->nodeI, b->nodeI) || SameNode(a->nodeI, b->nodeJ);
    const Node* shared = sharedIsAI ? a->nodeI : a->nodeJ;
    Node* farA = sharedIsAI ? a->nodeJ : a->nodeI;
    Node* farB = SameNode(b->nodeI, shared) ? b->nodeJ : b->nodeI;
    const bool sharedIsBI = SameNode(b->nodeI, shared);
    // Named by the elements the user chose (an element an earlier step made has a new name).
    const LineElement* chosenA = MergeOrigin(a);
    const LineElement* chosenB = MergeOrigin(b);
    // A merged element is one element of the model file: the parts are of one kind and alike in
    // all but their ends, and the merged element keeps every value of A (as along itself).
    const bool aReversed = sharedIsAI;
    const bool bReversed = !sharedIsBI;
    const std::string refusal = WhyNotMerged(*a, aReversed, chosenA->name, *b, bReversed, chosenB->name, *shared);
    if (!refusal.empty()) throw EditRefused(refusal);
    auto made = std::make_unique<LineElement>(a->kind, farA, farB);
    if (made->kind == kDamper) {
        made->SetVelocityDepProperties(a->velocityDepProperties);
        if (made->velocityDepProperties == nullptr) made->missingProperties = a->missingProperties;
        // The set's spring modulus over the merged length must be a number a model file holds.
        const std::string spring = EditChecks::DamperSpring(*made);
        const std::string madeName = "Damper " + made->name;
        if (!spring.empty())
            throw EditRefused("Dampers " + chosenA->name + " and " + chosenB->name + ", merged" +
                              (spring.rfind(madeName, 0) == 0 ? spring.substr(madeName.size()) : ": " + spring));
        made->dampingCoefficient = a->dampingCoefficient;
        made->dampingExponent = a->dampingExponent;
    }
    made->geometricNonlinear = a->geometricNonlinear;
    made->outputResponse = a->outputResponse;
    made->angle = AngleAlong(*a, aReversed);
    made->stiffnessCoefficients = StiffnessAlong(*a, aReversed);
    made->SetEnergyGroup(a->energyGroup);
    made->SetForceGroup(a->forceGroup);
    mergeOrigin_[made.get()] = chosenA;
    const std::size_t zonesBefore = mergeZones_.size();
    made->SetRigidEndZone(MergedZone(a, b, sharedIsAI, sharedIsBI, made->name));
    if (mergeZones_.size() > zonesBefore) mergeZoneOf_[made.get()] = {made->rigidEndZone, made->rigidEndZone->GetTag()};
    // A zone name the model does not define stays, as the section's does, so the save still writes it.
    if (made->rigidEndZone == nullptr) made->missingZone = !a->missingZone.empty() ? a->missingZone : b->missingZone;
    made->SetSection(a->section);
    if (made->section == nullptr) made->missingSection = a->missingSection;
    LineElement* e = FileByMemberType(std::move(made));
    merged.push_back(e);
    // A and B leave the model with the final removal of all merged-away elements.
    mergedAway.push_back(a);
    mergedAway.push_back(b);
    return e;
}

std::vector<std::string> ElementDB::WhyLeftUnmerged() const
{
    const std::unordered_set<const LineElement*> away(mergedAway.begin(), mergedAway.end());
    const auto named = [](const LineElement* e) { return std::string(KindWord(e->kind)) + " " + e->name; };
    // The node two elements share (of A's ends, I first, as CanMerge takes it), else null.
    const auto sharedNode = [](const LineElement* a, const LineElement* b) -> const Node* {
        if (SameNode(a->nodeI, b->nodeI) || SameNode(a->nodeI, b->nodeJ)) return a->nodeI;
        if (SameNode(a->nodeJ, b->nodeI) || SameNode(a->nodeJ, b->nodeJ)) return a->nodeJ;
        return nullptr;
    };
    std::vector<std::string> lines;
    // Pairs that turn, named once, by the element given first.
    std::set<std::pair<const LineElement*, const LineElement*>> toldPairs;
    for (const LineElement* e : mergeInput) {
        if (away.count(e) > 0) continue;
        if (!(e->Length() > 0.0)) {
            lines.push_back(Capitalised(named(e)) + " has no length: it continues no element in one line");
            continue;
        }
        bool meets = false;
        for (const LineElement* other : mergeInput) {
            if (other == e) continue;
            const Node* shared = sharedNode(e, other);
            if (shared == nullptr) continue;
            meets = true;
            // An element of no length has a line of its own.
            if (!(other->Length() > 0.0)) continue;
            if (CanMerge(e, other)) {
                // Only when the other merged at that node with an element that lies over this one.
                lines.push_back(Capitalised(named(e)) + " and " + named(other) + " are in one line at node " +
                                shared->name + ", but " + other->name + " merged with another selected element there");
                continue;
            }
            if (toldPairs.count({other, e}) > 0) continue;
            toldPairs.insert({e, other});
            lines.push_back(Capitalised(named(e)) + " and " + named(other) + " turn at node " + shared->name +
                            ": they are not in one line");
        }
        if (!meets) lines.push_back(Capitalised(named(e)) + " shares no node with another selected element");
    }
    return lines;
}

void ElementDB::MergeLineElements(const std::vector<LineElement*>& elements)
{
    EmptyLineRecord();
    merged.clear();
    mergedAway.clear();
    mergePending.clear();
    leftUnmerged.clear();
    mergeZones_.clear();
    mergeOrigin_.clear();
    if (elements.empty()) return;
    std::unordered_set<const LineElement*> seen;
    for (LineElement* e : elements)
        if (e != nullptr && Contains(e) && seen.insert(e).second) mergePending.push_back(e);
    mergeInput.assign(mergePending.begin(), mergePending.end());
    try {
        while (!mergePending.empty()) {
            LineElement* f = mergePending.front();
            LineElement* made = nullptr;
            LineElement* partner = nullptr;
            for (auto g = std::next(mergePending.begin()); g != mergePending.end(); ++g) {
                made = MergeTwo(f, *g);
                if (made != nullptr) {
                    partner = *g;
                    mergePending.erase(g);
                    break;
                }
            }
            if (made == nullptr) {
                // Elements made earlier that found no partner then; the newest (the last one
                // appended by MergeTwo) is not among them.
                std::vector<LineElement*> earlier(merged.begin(), merged.end());
                for (LineElement* g : earlier) {
                    if (g == f) continue;
                    made = MergeTwo(f, g);
                    if (made != nullptr) {
                        partner = g;
                        break;
                    }
                }
            }
            mergePending.pop_front();
            if (made != nullptr) {
                // Both partners are merged away: neither may be tried again. The new element is
                // tried first.
                merged.remove(f);
                merged.remove(partner);
                mergePending.push_front(made);
            }
        }
    } catch (...) {
        // A refused pair: the caller gives back what the merge made so far.
        mergeZones_.clear();
        mergeOrigin_.clear();
        throw;
    }
    mergeOrigin_.clear();
    // Each element given that merged with none, with why; a merge of none of them is refused.
    leftUnmerged = WhyLeftUnmerged();
    if (mergedAway.empty() && !mergeInput.empty()) {
        mergeZones_.clear();
        std::string refusal;
        for (const std::string& line : leftUnmerged) refusal += (refusal.empty() ? "" : "\n") + line;
        leftUnmerged.clear();
        throw EditRefused(refusal);
    }
    // The elements leave no node behind that the model needs: a node they alone use would leave
    // with them, and with it what it holds.
    const std::string refusal = NodeLossOfMerge(mergedAway, mergeInput);
    if (!refusal.empty()) {
        mergeZones_.clear();
        leftUnmerged.clear();
        throw EditRefused(refusal);
    }
    RemoveLines(mergedAway);
    // A zone made for an element that a later step of this merge merged away again is used by
    // nothing in the model: it leaves the zone store (which keeps it alive).
    for (REZ* zone : mergeZones_)
        if (!zone->IsInUse()) REZFactory::Instance()->Remove(zone);
    mergeZones_.clear();
}

std::unique_ptr<ElementDBMemento> ElementDB::CreateMemento()
{
    auto memento = std::make_unique<ElementDBMemento>();
    memento->planeType = viewPlaneType;
    memento->columnsAdded = std::move(columnsAdded);
    memento->columnsRemoved = std::move(columnsRemoved);
    memento->beamsAdded = std::move(beamsAdded);
    memento->beamsRemoved = std::move(beamsRemoved);
    memento->bracesAdded = std::move(bracesAdded);
    memento->bracesRemoved = std::move(bracesRemoved);
    memento->jointsAdded = std::move(jointsAdded);
    memento->jointsRemoved = std::move(jointsRemoved);
    memento->panelsAdded = std::move(panelsAdded);
    memento->panelsRemoved = std::move(panelsRemoved);
    memento->model = model_;
    DiscardChanges();
    lastSnapshot = memento.get();
    return memento;
}

void ElementDB::DiscardChanges()
{
    for (auto* v : {&columnsAdded, &columnsRemoved, &beamsAdded, &beamsRemoved, &bracesAdded, &bracesRemoved})
        v->clear();
    jointsAdded.clear();
    jointsRemoved.clear();
    panelsAdded.clear();
    panelsRemoved.clear();
}

void ElementDB::SetMemento(const ElementDBMemento* memento)
{
    // A snapshot of an earlier model names elements that Clear destroyed.
    if (memento == nullptr || memento->model != model_) return;
    RestoreRemovedElements(*memento);
    RemoveAddedElements(*memento);
}

void ElementDB::RestoreJoint(JointElement* joint)
{
    joint->AttachToNodes();
    const auto kept = keptJoints_.find(joint);
    if (kept == keptJoints_.end()) return;
    // A set taken out of its store while the joint was out of the model is not taken back: the
    // model file would name a set it does not hold.
    const auto& sets = JointElementPropertiesFactory::Instance()->Sets();
    if (std::find(sets.begin(), sets.end(), kept->second.properties) != sets.end())
        joint->SetJointElementProperties(kept->second.properties);
    joint->SetEnergyGroup(kept->second.energyGroup);
    keptJoints_.erase(kept);
}

void ElementDB::RestoreRemovedElements(const ElementDBMemento& memento)
{
    if (memento.model != model_) return;
    const std::pair<const std::vector<LineElement*>*, Group> groups[] = {
        {&memento.columnsRemoved, kColumns}, {&memento.beamsRemoved, kBeams}, {&memento.bracesRemoved, kBraces}};
    for (const auto& [removed, group] : groups) {
        for (LineElement* e : *removed) {
            if (e == nullptr || Contains(e)) continue;  // already back
            e->Reattach();
            Append(group, e);
        }
    }
    for (PanelElement* p : memento.panelsRemoved) {
        if (p == nullptr || std::find(panels.begin(), panels.end(), p) != panels.end()) continue;
        // As for joints: a set its store no longer lists stays with no panel.
        const auto& sets = PanelElementPropertiesFactory::Instance()->Sets();
        if (p->properties != nullptr && std::find(sets.begin(), sets.end(), p->properties) == sets.end())
            p->ClearPanelElementProperties();
        p->AttachToNodes();
        panels.push_back(p);
    }
    for (JointElement* j : memento.jointsRemoved) {
        if (j == nullptr || std::find(joints.begin(), joints.end(), j) != joints.end()) continue;
        RestoreJoint(j);
        joints.push_back(j);
    }
}

void ElementDB::RemoveAddedElements(const ElementDBMemento& memento)
{
    if (memento.model != model_) return;
    // Each element leaves the list it is in (a column drawn in a plan is in the beam list); it
    // releases what it had taken on (groups a divided element's pieces took over), and stays
    // alive for the snapshot.
    for (const std::vector<LineElement*>* added : {&memento.columnsAdded, &memento.beamsAdded, &memento.bracesAdded}) {
        std::vector<LineElement*> leaving;
        for (LineElement* e : *added) {
            if (e == nullptr || !Contains(e)) continue;
            // A zone made for a merged element leaves the zone store with it, unless another
            // element has taken it on since.
            const auto own = mergeZoneOf_.find(e);
            REZ* ownZone = own != mergeZoneOf_.end() && e->rigidEndZone != nullptr &&
                                   own->second.first == e->rigidEndZone &&
                                   e->rigidEndZone->GetTag() == own->second.second
                               ? e->rigidEndZone
                               : nullptr;
            e->DetachAndKeep();
            if (ownZone != nullptr && !ownZone->IsInUse()) REZFactory::Instance()->Remove(ownZone);
            leaving.push_back(e);
        }
        Unlist(leaving);
    }
    for (PanelElement* p : memento.panelsAdded) {
        const auto it = std::find(panels.begin(), panels.end(), p);
        if (it == panels.end()) continue;
        p->DetachFromNodes();
        panels.erase(it);
    }
    for (JointElement* j : memento.jointsAdded) {
        const auto it = std::find(joints.begin(), joints.end(), j);
        if (it == joints.end()) continue;
        keptJoints_[j] = KeptJoint{j->properties, j->energyGroup};
        j->ReleaseAll();
        joints.erase(it);
    }
}
