/*
 * Keeps a line element tied to its two end nodes, records, groups, load cases and loads, and works
 * out its geometry and local axes. Each constructor settles its two nodes, throws if one is
 * lacking, then numbers the element, names it and attaches it. Detach and the destructor undo the
 * registrations; DetachAndKeep does so too but stores what was held, and Reattach takes back what
 * the stores still list. Loads are owned by the element and matched to cases by name, and
 * displayedLoad is a plain pointer into them that has to be cleared before its load goes.
 */
#include "LineElement.h"

#include "AbsGroup.h"
#include "CompositeElementLoad.h"
#include "EditChecks.h"
#include "EnergyGpDB.h"
#include "ForceGpDB.h"
#include "Format/InputText.h"
#include "LoadCase.h"
#include "LoadCaseFactory.h"
#include "Node.h"
#include "NodeDB.h"
#include "base/ModelText.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <algorithm>
#include <cmath>

std::uint32_t LineElement::beamColumnCount = 0;
std::uint32_t LineElement::trussCount = 0;
std::uint32_t LineElement::damperCount = 0;
std::uint32_t LineElement::serialCount = 0;
float LineElement::circleScale = 1000.0F;
float LineElement::squareScale = 1000.0F;
float LineElement::axialScale = 1000.0F;

namespace {

using Vector3 = LineElement::Vector3;

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector3 Normalised(const Vector3& v)
{
    const double n = std::max(std::sqrt(Dot(v, v)), 1e-12);
    return {v[0] / n, v[1] / n, v[2] / n};
}

}  // namespace

std::uint32_t& LineElement::KindCount(ElementType elementKind)
{
    // Kinds without a count of their own share this variable, so that Convert can count them
    // without a special case.
    static std::uint32_t none = 0;
    switch (elementKind) {
    case kTruss: return trussCount;
    case kBeamColumn: return beamColumnCount;
    case kDamper: return damperCount;
    default: return none;
    }
}

void LineElement::ResetCounters() { beamColumnCount = trussCount = damperCount = serialCount = 0; }

void LineElement::Initialise(ElementType elementKind)
{
    kind = elementKind;
    // The serial number runs over all kinds, number within one kind: a truss and then a
    // beam-column built after ResetCounters get serial numbers 1 and 2, but both get number 1.
    ++serialCount;
    serialNumber = serialCount;
    if (elementKind == kTruss || elementKind == kBeamColumn || elementKind == kDamper) {
        std::uint32_t& count = KindCount(elementKind);
        ++count;
        number = static_cast<std::int32_t>(count);
    }
}

LineElement::LineElement(ElementType elementKind, const std::string& elementName, const std::string& nodeNameI,
                         const std::string& nodeNameJ)
{
    NodeDB* store = NodeDB::Instance();
    nodeI = store->FindNode(nodeNameI);
    nodeJ = store->FindNode(nodeNameJ);
    // Thrown before Initialise and AttachToNodes, so a failed construction uses up no number and
    // leaves no entry in a node. When both names are unknown, the message gives that of node I.
    if (nodeI == nullptr || nodeJ == nullptr)
        throw MissingEndNode("line element " + elementName + ": unknown node " +
                             (nodeI == nullptr ? nodeNameI : nodeNameJ));
    Initialise(elementKind);
    name = elementName;
    AttachToNodes();
    ComputeEndPoints();
}

LineElement::LineElement(ElementType elementKind, Node* i, Node* j) : nodeI(i), nodeJ(j)
{
    if (nodeI == nullptr || nodeJ == nullptr) throw MissingEndNode("line element without an end node");
    Initialise(elementKind);
    name = "E";  // not "E" + ...: see JointElement's constructor
    name += std::to_string(serialNumber);
    AttachToNodes();
    ComputeEndPoints();
}

LineElement::LineElement(ElementType elementKind, float x1, float y1, float z1, float x2, float y2, float z2)
{
    NodeDB* store = NodeDB::Instance();
    nodeI = store->AddNodeAt(x1, y1, z1);
    nodeJ = nodeI == nullptr ? nullptr : store->AddNodeAt(x2, y2, z2);
    if (nodeI == nullptr || nodeJ == nullptr) throw MissingEndNode("line element: no node at an end point");
    Initialise(elementKind);
    name = "E";  // not "E" + ...: see JointElement's constructor
    name += std::to_string(serialNumber);
    AttachToNodes();
    ComputeEndPoints();
}

LineElement::~LineElement()
{
    DetachFromNodes();
    ReleaseRecords();
    ClearEnergyGroup();
    ClearForceGroup();
    ReleaseLoadCases();
    DeleteLoads();
}

void LineElement::ReleaseRecords()
{
    ClearSection();
    ClearRigidEndZone();
    ClearVelocityDepProperties();
}

void LineElement::SetSection(SectionFlyweight* newSection)
{
    if (newSection != nullptr) missingSection.clear();
    JoinSlot(section, newSection, this, &SectionFlyweight::AttachElement, &SectionFlyweight::DetachElement);
}

void LineElement::ClearSection() { LeaveSlot(section, this, &SectionFlyweight::DetachElement); }

void LineElement::SetRigidEndZone(REZ* zone)
{
    if (zone != nullptr) missingZone.clear();
    JoinSlot(rigidEndZone, zone, this, &REZ::AttachElement, &REZ::DetachElement);
}

void LineElement::ClearRigidEndZone() { LeaveSlot(rigidEndZone, this, &REZ::DetachElement); }

void LineElement::SetVelocityDepProperties(VelocityDepProperties* properties)
{
    if (properties != nullptr) missingProperties.clear();
    JoinSlot(velocityDepProperties, properties, this, &VelocityDepProperties::AttachElement,
             &VelocityDepProperties::DetachElement);
}

void LineElement::ClearVelocityDepProperties()
{
    LeaveSlot(velocityDepProperties, this, &VelocityDepProperties::DetachElement);
}

void LineElement::ReleaseLoadCases()
{
    // Tells the cases but leaves loadCases filled: DetachAndKeep copies the list after this call,
    // and the destructor goes through it again after Detach, so the cases must live until then.
    for (LoadCase* c : loadCases)
        if (c != nullptr) c->RemoveLineElement(this);
}

void LineElement::DeleteLoads()
{
    displayedLoad = nullptr;
    elementLoads.clear();
}

void LineElement::Detach()
{
    DetachFromNodes();
    ReleaseRecords();
    ClearEnergyGroup();
    ClearForceGroup();
    ReleaseLoadCases();
    DeleteLoads();
}

void LineElement::DetachAndKeep()
{
    DetachFromNodes();
    // An earlier kept state is reused, not replaced, so a second call without Reattach in between
    // still finds the records saved by the first.
    if (!kept_) kept_ = std::make_unique<Kept>();
    Kept& k = *kept_;
    // Records: kept only when the element still has them (a second call keeps the first's).
    if (section != nullptr) {
        // Pointer and tag are saved before ReleaseRecords empties the slot; Reattach compares the
        // tag to recognise the record.
        k.section = section;
        k.sectionTag = section->GetTag();
    }
    if (rigidEndZone != nullptr) {
        k.rigidEndZone = rigidEndZone;
        k.zoneTag = rigidEndZone->GetTag();
    }
    if (velocityDepProperties != nullptr) {
        k.velocityDepProperties = velocityDepProperties;
        k.propertiesTag = velocityDepProperties->GetTag();
    }
    ReleaseRecords();
    if (energyGroup != nullptr) k.energyGroup = energyGroup;
    if (forceGroup != nullptr) k.forceGroup = forceGroup;
    ClearEnergyGroup();
    ClearForceGroup();
    ReleaseLoadCases();
    k.loadCases.insert(k.loadCases.end(), loadCases.begin(), loadCases.end());
    loadCases.clear();
    displayedLoad = nullptr;
    for (auto& l : elementLoads) k.elementLoads.push_back(std::move(l));
    elementLoads.clear();
}

void LineElement::Reattach()
{
    AttachToNodes();
    if (!kept_) return;
    // Moving the state out leaves kept_ null, so a second Reattach only renews the node entries.
    // Loads not taken back below are destroyed with k.
    std::unique_ptr<Kept> k = std::move(kept_);
    // A record taken out of its store while the element was out of the model may have been
    // destroyed since (the stores destroy unused records on request): only a record its store
    // still lists under the kept tag is read and taken back.
    if (k->section != nullptr) {
        const auto& listed = SectionFlyweightFactory::Instance()->GetSections();
        // std::find compares addresses only, so a destroyed section is not read. The tag test then
        // tells the kept section from a new one built at the same address.
        const auto found = std::find(listed.begin(), listed.end(), k->section);
        if (found != listed.end() && (*found)->GetTag() == k->sectionTag) SetSection(k->section);
    }
    if (k->rigidEndZone != nullptr && REZFactory::Instance()->Find(k->zoneTag) == k->rigidEndZone)
        SetRigidEndZone(k->rigidEndZone);
    if (k->velocityDepProperties != nullptr) {
        const auto& listed = VelocityDepPropertiesFactory::Instance()->Sets();
        const auto found = std::find(listed.begin(), listed.end(), k->velocityDepProperties);
        if (found != listed.end() && (*found)->GetTag() == k->propertiesTag)
            SetVelocityDepProperties(k->velocityDepProperties);
    }
    // A group or case deleted while the element was out of the model stays deleted: the element
    // does not bring back a reference that the model file could not name.
    if (EnergyGpDB::Instance()->Lists(k->energyGroup)) SetEnergyGroup(k->energyGroup);
    if (ForceGpDB::Instance()->Lists(k->forceGroup)) SetForceGroup(k->forceGroup);
    std::set<std::string> droppedCases;
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    for (LoadCase* c : k->loadCases) {
        if (c == nullptr) continue;
        if (cases->LookUp(c->name) == c) {
            AddToLoadCase(c);
        } else {
            droppedCases.insert(c->name);
            // Loads are matched by name, and a case stands for two names: when DL is gone, loads
            // named DL and GUI_AREA_LOAD_DL are both left out.
            droppedCases.insert("GUI_AREA_LOAD_" + c->name);
        }
    }
    for (auto& l : k->elementLoads)
        if (droppedCases.count(l->name) == 0) elementLoads.push_back(std::move(l));
}

std::string LineElement::GetMemberType() const
{
    const float dx = std::fabs(nodeJ->x - nodeI->x);
    const float dy = std::fabs(nodeJ->y - nodeI->y);
    const float dz = std::fabs(nodeJ->z - nodeI->z);
    // Tested first, so an element shorter than 0.01 in every direction counts as BEAM. Differences
    // of 3, 4 and 0 in x, y and z give BRACE.
    if (dy < 0.01F) return "BEAM";
    if (dx < 0.01F && dz < 0.01F) return "COLUMN";
    return "BRACE";
}

void LineElement::OrderNodes()
{
    // Puts the lower end first for a column, otherwise the end with the smaller x, or the smaller
    // z when x differs by less than 0.01. The nodes' lists need no change, since both ends stay
    // the same two nodes, but a swap turns the local x axis round.
    bool swap = false;
    if (GetMemberType() == "COLUMN") {
        swap = nodeI->y > nodeJ->y;
    } else if (std::fabs(nodeI->x - nodeJ->x) < 0.01F) {
        swap = nodeI->z > nodeJ->z;
    } else {
        swap = nodeI->x > nodeJ->x;
    }
    if (swap) std::swap(nodeI, nodeJ);
}

double LineElement::Length() const
{
    const double dx = static_cast<double>(nodeJ->x) - nodeI->x;
    const double dy = static_cast<double>(nodeJ->y) - nodeI->y;
    const double dz = static_cast<double>(nodeJ->z) - nodeI->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double LineElement::WrittenLength() const
{
    // The coordinates as the reader takes back what a save writes of them.
    const std::array<float, 3> i = nodeI->WrittenCoordinates();
    const std::array<float, 3> j = nodeJ->WrittenCoordinates();
    const double dx = static_cast<double>(j[0]) - i[0];
    const double dy = static_cast<double>(j[1]) - i[1];
    const double dz = static_cast<double>(j[2]) - i[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double LineElement::ComputeLength()
{
    length = Length();
    return length;
}

void LineElement::ComputeMidPoint()
{
    midPoint = {(nodeI->x + nodeJ->x) / 2.0F, (nodeI->y + nodeJ->y) / 2.0F, (nodeI->z + nodeJ->z) / 2.0F};
}

LineElement::Axes LineElement::ComputeLocalAxes(double angleDegrees, double len, double dx, double dy, double dz)
{
    // len must be the nonzero length of (dx, dy, dz): a zero gives no direction, and only a unit x
    // makes y0 and z0 equally long below, which the rotation needs to keep them at right angles.
    const Vector3 x{dx / len, dy / len, dz / len};
    Vector3 y0;
    Vector3 z0;
    if (std::fabs(dx) > 1e-12 || std::fabs(dz) > 1e-12) {
        // r is x tipped towards global Y, so z0 comes out horizontal and y0 points upwards. For an
        // element along X, x is (1, 0, 0), z0 is (0, 0, 0.1) and y0 is (0, 0.1, 0).
        const Vector3 r{x[0], x[1] + 0.1, x[2]};
        z0 = Cross(x, r);
        y0 = Cross(z0, x);
    } else {
        // A vertical x is parallel to global Y, where the branch above would give zero vectors, so
        // r tips towards Z instead. For x = (0, 1, 0) this gives y0 = (-0.1, 0, 0) and z0 = (0, 0,
        // 0.1).
        const Vector3 r{x[0], x[1], x[2] + 0.1};
        y0 = Cross(r, x);
        z0 = Cross(x, y0);
    }
    // atan(1) is a quarter of pi, so this turns degrees into radians. At 90 degrees y becomes z0
    // and z becomes -y0.
    const double theta = std::atan(1.0) / 45.0 * angleDegrees;
    Vector3 y = y0;
    Vector3 z = z0;
    if (std::fabs(theta) > 1e-12) {
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        for (int k = 0; k < 3; ++k) {
            y[k] = c * y0[k] + s * z0[k];
            z[k] = -s * y0[k] + c * z0[k];
        }
    }
    return {x, Normalised(y), Normalised(z)};
}

LineElement::Axes LineElement::ComputeLocalAxes() const
{
    return ComputeLocalAxes(angle, Length(), static_cast<double>(nodeJ->x) - nodeI->x,
                            static_cast<double>(nodeJ->y) - nodeI->y, static_cast<double>(nodeJ->z) - nodeI->z);
}

std::array<double, 6> LineElement::GlobalToLocal(const std::array<double, 6>& fm, const Axes& axes)
{
    const Vector3 f{fm[0], fm[1], fm[2]};
    const Vector3 m{fm[3], fm[4], fm[5]};
    // Each component is a projection on an axis, which needs the unit, perpendicular axes that
    // ComputeLocalAxes returns; LocalVectorToGlobal is the inverse for one vector.
    return {Dot(f, axes[0]), Dot(f, axes[1]), Dot(f, axes[2]), Dot(m, axes[0]), Dot(m, axes[1]), Dot(m, axes[2])};
}

LineElement::Vector3 LineElement::LocalVectorToGlobal(double a, double b, double c, const Axes& axes)
{
    Vector3 g{};
    for (int k = 0; k < 3; ++k) g[k] = a * axes[0][k] + b * axes[1][k] + c * axes[2][k];
    return g;
}

void LineElement::AttachToNodes()
{
    // Removing first keeps the element from being listed twice when it is attached again. The
    // midpoint is renewed below, as the end nodes may have changed since.
    DetachFromNodes();
    nodeI->AddLineElement(this);
    nodeJ->AddLineElement(this);
    ComputeMidPoint();
}

void LineElement::DetachFromNodes()
{
    if (nodeI != nullptr) nodeI->RemoveLineElement(this);
    if (nodeJ != nullptr) nodeJ->RemoveLineElement(this);
}

void LineElement::SetForceGroup(AbsGroup* group)
{
    JoinSlot(forceGroup, group, this, &AbsGroup::AddLineElement, &AbsGroup::RemoveLineElement);
}

void LineElement::ClearForceGroup() { LeaveSlot(forceGroup, this, &AbsGroup::RemoveLineElement); }

void LineElement::SetEnergyGroup(AbsGroup* group)
{
    JoinSlot(energyGroup, group, this, &AbsGroup::AddLineElement, &AbsGroup::RemoveLineElement);
}

void LineElement::ClearEnergyGroup() { LeaveSlot(energyGroup, this, &AbsGroup::RemoveLineElement); }

namespace {
bool Convert(LineElement& e, ElementType to, std::uint32_t& (*count)(ElementType))
{
    if (e.kind == to) return false;
    std::uint32_t& old = count(e.kind);
    // The guard stops an unsigned count from wrapping round below 0. From 3 trusses and 5
    // beam-columns, converting one truss gives 2 and 6; number and serialNumber stay as they were.
    if (old > 0) --old;
    ++count(to);
    e.kind = to;
    return true;
}
}  // namespace

bool LineElement::ConvertToTruss() { return Convert(*this, kTruss, &LineElement::KindCount); }

bool LineElement::ConvertToBeamColumn()
{
    // A beam-column's save writes its rigid end zone.
    const std::string refusal = EditChecks::AsKind(*this, kBeamColumn);
    if (!refusal.empty()) throw EditRefused(refusal);
    return Convert(*this, kBeamColumn, &LineElement::KindCount);
}

bool LineElement::ConvertToDamper()
{
    // A damper's save writes its spring's modulus.
    const std::string refusal = EditChecks::AsKind(*this, kDamper);
    if (!refusal.empty()) throw EditRefused(refusal);
    // An element that is a damper already keeps its coefficient and exponent; only a new damper
    // starts from 0 and 1.
    if (!Convert(*this, kDamper, &LineElement::KindCount)) return false;
    dampingCoefficient = 0.0F;
    dampingExponent = 1.0F;
    return true;
}

void LineElement::AddToLoadCase(LoadCase* loadCase)
{
    if (loadCase == nullptr) return;
    loadCase->AddLineElement(this);
    loadCases.push_back(loadCase);
}

void LineElement::RemoveFromLoadCase(LoadCase* loadCase)
{
    if (loadCase == nullptr) return;
    loadCase->RemoveLineElement(this);
    std::erase(loadCases, loadCase);
}

bool LineElement::AddElementLoad(LoadCase* loadCase, std::unique_ptr<ElementLoad> load)
{
    if (!load) return false;
    // A load that cannot give its twelve fixed-end forces would reach the engine incomplete.
    {
        // The components are tried before AddToLoadCase, so a refused load leaves the case and the
        // held loads as they were. The sums in probe are thrown away.
        std::vector<double> probe;
        for (auto c = load->Begin(); c != load->End(); ++c)
            if (!(*c)->AccumulateFixedEndForces(*this, probe)) return false;
    }
    AddToLoadCase(loadCase);
    ElementLoad* replaced = nullptr;
    bool append = true;
    for (auto& held : elementLoads) {
        if (held->name != load->name) continue;
        // A load of the same name is merged when direction and kind agree, otherwise the new load
        // takes its place. Two uniform loads of DL in one direction become one; a point load given
        // after a uniform one replaces it.
        if (held->direction != load->direction) {
            replaced = held.get();
        } else if ((held->IsAllUserDefined() && load->IsAllUserDefined()) ||
                   (held->IsAllPointLoads() && load->IsAllPointLoads()) ||
                   (held->IsAllUniformLoads() && load->IsAllUniformLoads())) {
            held->Merge(*load);
            held->ComputeFixedEndForces(*this);
            append = false;
        } else {
            replaced = held.get();
        }
    }
    // Erasing waits until the loop is over, since it would invalidate the loop's iterators.
    if (replaced != nullptr) {
        if (displayedLoad == replaced) displayedLoad = nullptr;
        std::erase_if(elementLoads, [replaced](const auto& l) { return l.get() == replaced; });
    }
    if (append) {
        load->ComputeFixedEndForces(*this);
        elementLoads.push_back(std::move(load));
    }
    return true;
}

void LineElement::ReplaceElementLoad(LoadCase* loadCase, std::unique_ptr<ElementLoad> load)
{
    AddToLoadCase(loadCase);
    // A null case removes nothing, and a null load leaves the element in the case without a load.
    if (loadCase != nullptr) RemoveElementLoadByName(loadCase->name);
    if (!load) return;
    load->ComputeFixedEndForces(*this);
    elementLoads.push_back(std::move(load));
}

void LineElement::RemoveElementLoad(LoadCase* loadCase)
{
    if (loadCase == nullptr) return;
    RemoveFromLoadCase(loadCase);
    RemoveElementLoadByName(loadCase->name);
}

void LineElement::RemoveElementLoadByName(const std::string& loadName)
{
    std::erase_if(elementLoads, [&](const auto& l) {
        if (l->name != loadName) return false;
        // The load is still alive while the predicate looks at it, so the pointer can be compared
        // and cleared before the erase destroys its target. Membership in the case is not touched.
        if (displayedLoad == l.get()) displayedLoad = nullptr;
        return true;
    });
}

bool LineElement::HasLoadInCases(const std::set<std::string>& caseNames) const
{
    return std::any_of(elementLoads.begin(), elementLoads.end(),
                       [&](const auto& l) { return caseNames.count(l->name) > 0; });
}

void LineElement::SelectDisplayedLoad(const std::string& caseName)
{
    // With no load of that name the pointer stays null and the getters below give 0. Otherwise the
    // first match is shown, after its point positions or its diagram are prepared according to its
    // kind.
    displayedLoad = nullptr;
    for (auto& l : elementLoads) {
        if (l->name != caseName) continue;
        displayedLoad = l.get();
        if (l->IsAllPointLoads())
            l->IndexPointPositions();
        else if (l->IsAllUniformLoads())
            l->BuildDiagram();
        return;
    }
}

double LineElement::GetDisplayedLoadMagnitude() const
{
    return displayedLoad == nullptr ? 0.0 : displayedLoad->GetMaxMagnitude();
}

double LineElement::GetDisplayedMaxFixedEndForce() const
{
    return displayedLoad != nullptr && displayedLoad->IsAllUserDefined() ? displayedLoad->GetMaxFixedEndForce() : 0.0;
}

double LineElement::GetDisplayedMaxFixedEndMoment() const
{
    return displayedLoad != nullptr && displayedLoad->IsAllUserDefined() ? displayedLoad->GetMaxFixedEndMoment() : 0.0;
}

void LineElement::CopyAttributesFrom(const LineElement& other)
{
    // These are plain assignments: no node, record or group is told, so their lists of users do
    // not change here. Loads, load cases, number and the computed geometry are not copied.
    name = other.name;
    kind = other.kind;
    rigidEndZone = other.rigidEndZone;
    geometricNonlinear = other.geometricNonlinear;
    outputResponse = other.outputResponse;
    forceGroup = other.forceGroup;
    energyGroup = other.energyGroup;
    angle = other.angle;
    dampingCoefficient = other.dampingCoefficient;
    dampingExponent = other.dampingExponent;
    nodeI = other.nodeI;
    nodeJ = other.nodeJ;
    section = other.section;
    velocityDepProperties = other.velocityDepProperties;
    missingSection = other.missingSection;
    missingZone = other.missingZone;
    missingProperties = other.missingProperties;
    serialNumber = other.serialNumber;
    elementLoadCaseTag = other.elementLoadCaseTag;
    springModulusAsRead = other.springModulusAsRead;
}

void LineElement::ReplaceCoincidentNode(Node* node)
{
    if (node == nullptr || node->name == nodeI->name || node->name == nodeJ->name) return;
    auto same = [node](const Node* n) { return n->x == node->x && n->y == node->y && n->z == node->z; };
    Node** end = same(nodeI) ? &nodeI : same(nodeJ) ? &nodeJ : nullptr;
    if (end == nullptr) return;
    (*end)->RemoveLineElement(this);
    *end = node;
    node->AddLineElement(this);
}
