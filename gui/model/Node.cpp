/*
 * Derives a node's support codes and symbol axes from its six DOF flags and keeps its loads by
 * load-case name. Elements, areas, constraints and load cases are linked by plain pointers, so
 * joining and leaving go through the paired methods. After dofFlags change, UpdateRestraintType
 * has to run before the codes are read. Likewise SelectLoadCase has to run before GetMaxForce or
 * GetMaxMoment, which read only the selected copy of the loads.
 */
#include "Node.h"

#include "Constraint.h"
#include "KeptLineStore.h"
#include "LoadCase.h"

#include <algorithm>
#include <cmath>

namespace {

// Removes by pointer value and keeps the order of the rest; an item that is not in the list
// changes nothing.
template <typename T>
void EraseAll(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Support code of one plane from its two translations and its rotation:
// all restrained fixed, the rotation free pinned, only the second translation restrained roller.
std::int32_t PlaneCode(std::int32_t t1, std::int32_t t2, std::int32_t r)
{
    // A flag of kIdenticalTo is neither restrained nor free, so a linked DOF matches none of the
    // three patterns unless it is t1 or r in a place no test reads, and the code falls to 0.
    const bool r1 = t1 == Node::kRestrained, f1 = t1 == Node::kFree;
    const bool r2 = t2 == Node::kRestrained;
    const bool rr = r == Node::kRestrained, rf = r == Node::kFree;
    if (r1 && r2 && rr) return 1;
    if (r1 && r2 && rf) return 2;
    if (f1 && r2 && rf) return 3;
    return 0;
}

// The enum order carries both parts: the remainder by 3 is the axis, and values from 3 on are
// negative. kMinusY is 4, so axis 1 gets -1 and the result is (0, -1, 0).
std::array<double, 3> UnitVector(Node::SymbolDirection d)
{
    std::array<double, 3> e{0.0, 0.0, 0.0};
    const int axis = static_cast<int>(d) % 3;
    e[static_cast<std::size_t>(axis)] = static_cast<int>(d) < 3 ? 1.0 : -1.0;
    return e;
}

}  // namespace

Node::Node(std::int32_t number_, float x_, float y_, float z_)
    : number(number_), name("N" + std::to_string(number_)), x(x_), y(y_), z(z_), displayX(x_), displayY(y_),
      displayZ(z_), dofFlags(6, kFree)
{
    UpdateRestraintType();
}

Node::~Node()
{
    // Loads added by name alone have no entry in loadCases, so they need no unregistering here.
    for (LoadCase* loadCase : loadCases) loadCase->RemoveNode(this);
}

void Node::AddLineElement(LineElement* element) { lineElements.push_back(element); }
void Node::RemoveLineElement(LineElement* element) { EraseAll(lineElements, element); }
void Node::AddJointElement(JointElement* element) { jointElements.push_back(element); }
void Node::RemoveJointElement(JointElement* element) { EraseAll(jointElements, element); }
void Node::AddPanelElement(PanelElement* element) { panelElements.push_back(element); }
void Node::RemovePanelElement(PanelElement* element) { EraseAll(panelElements, element); }
void Node::AddArea(AREA* area) { areas.push_back(area); }
void Node::RemoveArea(AREA* area) { EraseAll(areas, area); }

// The old constraint is left before the pointer changes, so at no time do two constraints list the
// node through this call.
void Node::SetConstraint(Constraint* newConstraint)
{
    if (newConstraint == nullptr) return;
    if (constraint != nullptr && constraint->name == newConstraint->name) return;
    if (constraint != nullptr) constraint->RemoveNode(this);
    constraint = newConstraint;
    newConstraint->AddNode(this);
}

void Node::ClearConstraint()
{
    if (constraint != nullptr) constraint->RemoveNode(this);
}

bool Node::IsFree() const
{
    // An element kept as text (KeptLineStore) holds its nodes as much as an element of the model.
    return lineElements.empty() && jointElements.empty() && panelElements.empty() && constraint == nullptr &&
           KeptLineStore::Instance()->LineUsingNode(name) == nullptr;
}

// UY is the second translation in both vertical planes, so a node held only in UY is a roller in
// each: XY 3, YZ 3, ZX 0. The horizontal plane is judged by its own flags only when both vertical
// planes give 0; otherwise it is 1 if both are fixed, else 0.
void Node::UpdateRestraintType()
{
    UpdateSupportSymbol();
    const auto& f = dofFlags;
    supportXY = PlaneCode(f[0], f[1], f[5]);
    supportYZ = PlaneCode(f[2], f[1], f[3]);
    if (supportXY != 0 || supportYZ != 0)
        supportZX = (supportXY == 1 && supportYZ == 1) ? 1 : 0;
    else
        supportZX = PlaneCode(f[0], f[2], f[4]);
    supportFlag = (supportXY != 0 || supportYZ != 0 || supportZX != 0) ? 1 : 0;
}

// Matches whole patterns of rotations and translations, so a combination not listed, or one with a
// linked DOF among the flags tested, ends with symbol codes 0, 0 and the default axes.
void Node::UpdateSupportSymbol()
{
    const auto& f = dofFlags;
    auto is = [](std::int32_t flag, char state) { return state == 'R' ? flag == kRestrained : flag == kFree; };
    auto rotations = [&](char rx, char ry, char rz) { return is(f[3], rx) && is(f[4], ry) && is(f[5], rz); };
    auto translations = [&](char ux, char uy, char uz) { return is(f[0], ux) && is(f[1], uy) && is(f[2], uz); };
    const bool allR = translations('R', 'R', 'R');
    if (rotations('R', 'R', 'R') && allR) return SetSymbol(1, 1, kPlusZ, kPlusX);
    if (rotations('F', 'F', 'F')) {
        if (allR) return SetSymbol(2, 2, kPlusZ, kPlusX);
        return SetSymbol(0, 0, kPlusZ, kPlusX);
    }
    if (rotations('F', 'R', 'F')) {
        if (allR) return SetSymbol(2, 2, kPlusZ, kPlusX);
        if (translations('R', 'R', 'F')) return SetSymbol(2, 3, kPlusZ, kPlusX);
        if (translations('F', 'R', 'R')) return SetSymbol(3, 2, kPlusZ, kPlusX);
        if (translations('F', 'R', 'F')) return SetSymbol(3, 3, kPlusZ, kPlusX);
        return SetSymbol(0, 0, kPlusZ, kPlusX);
    }
    if (rotations('R', 'R', 'F')) {
        if (allR) return SetSymbol(2, 0, kPlusX, kPlusZ);
        if (translations('R', 'F', 'R')) return SetSymbol(3, 0, kPlusX, kPlusZ);
        return SetSymbol(0, 0, kPlusZ, kPlusX);
    }
    if (rotations('F', 'R', 'R')) {
        if (allR) return SetSymbol(2, 0, kPlusY, kPlusZ);
        if (translations('R', 'F', 'R')) return SetSymbol(3, 0, kPlusY, kPlusZ);
        return SetSymbol(0, 0, kPlusZ, kPlusX);
    }
    SetSymbol(0, 0, kPlusZ, kPlusX);
}

// The axes passed in are perpendicular unit vectors, so symbolC has unit length too. For A = +Y
// and B = +Z the cross product is (1, 0, 0), stored as (0, 0, 1).
void Node::SetSymbol(std::int32_t code1, std::int32_t code2, SymbolDirection a, SymbolDirection b)
{
    symbolCode1 = code1;
    symbolCode2 = code2;
    symbolA = UnitVector(a);
    symbolB = UnitVector(b);
    const auto& A = symbolA;
    const auto& B = symbolB;
    // The components of A x B in the order z, y, x.
    symbolC = {A[0] * B[1] - A[1] * B[0], A[2] * B[0] - A[0] * B[2], A[1] * B[2] - A[2] * B[1]};
}

// Tests for nonzero, so a DOF linked to another node counts as well as a restrained one.
bool Node::HasRestraint() const
{
    return std::any_of(dofFlags.begin(), dofFlags.end(), [](std::int32_t f) { return f != 0; });
}

bool Node::HasNoLinkedDof() const
{
    return std::none_of(dofFlags.begin(), dofFlags.end(), [](std::int32_t f) { return f == kIdenticalTo; });
}

// Neither list is checked for duplicates here; the callers first make sure that nodalLoads has no
// entry for the case.
void Node::RegisterWith(LoadCase* loadCase)
{
    loadCase->AddNode(this);
    loadCases.push_back(loadCase);
}

void Node::SetNodalLoad(LoadCase* loadCase, const std::array<double, 6>& loads)
{
    auto it = nodalLoads.find(loadCase->name);
    if (it == nodalLoads.end()) {
        RegisterWith(loadCase);
        nodalLoads.emplace(loadCase->name, std::vector<double>(loads.begin(), loads.end()));
        return;
    }
    // Brings a stored load of another length to six components, missing ones as zero, so that the
    // loop below stays in range.
    it->second.resize(6, 0.0);
    for (std::size_t i = 0; i < 6; ++i) it->second[i] += loads[i];
}

void Node::ReplaceNodalLoad(LoadCase* loadCase, const std::array<double, 6>& loads)
{
    // The search has to come before operator[] on the next line, which creates the entry and would
    // make a new case look known.
    if (nodalLoads.find(loadCase->name) == nodalLoads.end()) RegisterWith(loadCase);
    nodalLoads[loadCase->name].assign(loads.begin(), loads.end());
}

void Node::AddNodalLoadByName(const std::string& caseName, const std::array<double, 6>& loads)
{
    auto it = nodalLoads.find(caseName);
    if (it == nodalLoads.end()) {
        nodalLoads.emplace(caseName, std::vector<double>(loads.begin(), loads.end()));
        return;
    }
    it->second.resize(6, 0.0);
    for (std::size_t i = 0; i < 6; ++i) it->second[i] += loads[i];
}

// Undoes both directions of RegisterWith, so the destructor does not call a case that the node has
// left.
void Node::RemoveNodalLoad(LoadCase* loadCase)
{
    nodalLoads.erase(loadCase->name);
    loadCase->RemoveNode(this);
    EraseAll(loadCases, loadCase);
}

void Node::RemoveNodalLoadByName(const std::string& caseName) { nodalLoads.erase(caseName); }

bool Node::HasLoadCaseIn(const std::set<std::string>& caseNames) const
{
    return std::any_of(nodalLoads.begin(), nodalLoads.end(),
                       [&](const auto& entry) { return caseNames.count(entry.first) != 0; });
}

// Takes a copy, so a later change of nodalLoads shows only after the case is selected again. A
// case without loads leaves currentLoads empty, and both maxima are then 0.
void Node::SelectLoadCase(const std::string& caseName)
{
    currentLoads.clear();
    auto it = nodalLoads.find(caseName);
    if (it != nodalLoads.end()) currentLoads = it->second;
}

// The largest single component by absolute value, not the resultant: forces (3, -4, 0) give 4, not
// 5.
double Node::GetMaxForce() const
{
    double largest = 0.0;
    for (std::size_t i = 0; i < 3 && i < currentLoads.size(); ++i)
        largest = std::max(largest, std::fabs(currentLoads[i]));
    return largest;
}

double Node::GetMaxMoment() const
{
    double largest = 0.0;
    for (std::size_t i = 3; i < 6 && i < currentLoads.size(); ++i)
        largest = std::max(largest, std::fabs(currentLoads[i]));
    return largest;
}

// Six zeros make HasMass true, so masses can then be summed by index; DropZeroMass clears the list
// again if nothing was added.
void Node::ResetMass() { lumpedMass.assign(6, 0.0); }

void Node::DropZeroMass()
{
    if (lumpedMass.size() != 6 || std::all_of(lumpedMass.begin(), lumpedMass.end(), [](double m) { return m == 0.0; }))
        lumpedMass.clear();
}

namespace {
float Dot(float px, float py, float pz, const Node::Point3& origin, const Node::Point3& axis)
{
    return (px - origin[0]) * axis[0] + (py - origin[1]) * axis[1] + (pz - origin[2]) * axis[2];
}
}  // namespace

void Node::ComputePlaneCoordinates(const Point3& origin, const Point3& axisA, const Point3& axisB)
{
    u = Dot(x, y, z, origin, axisB);
    v = Dot(x, y, z, origin, axisA);
}

// Works on the display position, so the result follows the drawn node while u and v stay with the
// model position.
void Node::ComputeDisplayPlaneCoordinates(const Point3& origin, const Point3& axisA, const Point3& axisB)
{
    displayU = Dot(displayX, displayY, displayZ, origin, axisB);
    displayV = Dot(displayX, displayY, displayZ, origin, axisA);
}
