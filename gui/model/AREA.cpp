#include "model/AREA.h"

#include "base/ModelText.h"
#include "model/LoadCase.h"
#include "model/Node.h"

#include <cmath>
#include <ostream>

std::int32_t AREA::count = 0;

namespace {

// The corner tolerance of the boundary test, in model length.
constexpr double kCornerTolerance = 0.0001;
// The collinearity tolerance of the boundary test.
constexpr double kRatioTolerance = 0.0001;

// Whether P lies in plan on the edge from A to B.
bool OnEdgeInPlan(const Node& a, const Node& b, const Node& p)
{
    const double dxA = static_cast<double>(p.x) - a.x;
    const double dzA = static_cast<double>(p.z) - a.z;
    const double dxB = static_cast<double>(b.x) - p.x;
    const double dzB = static_cast<double>(b.z) - p.z;
    const double px = dxA * dxB;
    const double pz = dzA * dzB;
    // Outside the edge's box.
    if (px < 0.0 || pz < 0.0) return false;
    if (px > 0.0 && pz > 0.0) return std::fabs(dxB / dxA - dzB / dzA) < kRatioTolerance;
    // One product is zero: P shares X or Z with an end. It lies on the edge only when the whole
    // edge runs along the other axis through P (both ends at P's Z for an edge along X, at P's X
    // for an edge along Z), or when P stands at the plan position of an end.
    if (px > 0.0) return dzA == 0.0 && dzB == 0.0;
    if (pz > 0.0) return dxA == 0.0 && dxB == 0.0;
    return (dxA == 0.0 && dzA == 0.0) || (dxB == 0.0 && dzB == 0.0);
}

}  // namespace

AREA::AREA(std::string areaName, Node* n1, Node* n2, Node* n3, Node* n4)
    : name(std::move(areaName)), corners{n1, n2, n3, n4}
{
    Initialise();
}

AREA::AREA(Node* n1, Node* n2, Node* n3, Node* n4) : corners{n1, n2, n3, n4}
{
    ++count;
    name = "A_" + std::to_string(count);
    Initialise();
}

void AREA::Initialise()
{
    // The plan area first: an area no model file can hold is refused before it is registered anywhere.
    ComputeArea();
    AttachToNodes();
    for (Node* corner : corners) AddNode(corner);
    ComputeCentre();
    ComputeMarkerPoints();
    labelText.clear();
    labelValue = 0.0F;
}

AREA::~AREA()
{
    DetachFromNodes();
    for (const auto& entry : registeredCases_) entry.second->RemoveArea(this);
}

void AREA::AddNode(Node* node) { nodes.push_back(node); }

void AREA::AttachToNodes()
{
    DetachFromNodes();
    for (Node* corner : corners)
        if (corner != nullptr) corner->AddArea(this);
}

void AREA::DetachFromNodes()
{
    for (Node* corner : corners)
        if (corner != nullptr) corner->RemoveArea(this);
}

void AREA::UpdateGeometry()
{
    quarterAreas.fill(0.0F);
    ComputeCentre();
    ComputeArea();
    quarterAreas.fill(area * 0.25F);
}

void AREA::ComputeCentre()
{
    centre = {0.0F, 0.0F, 0.0F};
    for (const Node* corner : corners)
        if (corner == nullptr) return;
    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (const Node* corner : corners) {
        sx += corner->x;
        sy += corner->y;
        sz += corner->z;
    }
    centre = {static_cast<float>(sx / 4.0), static_cast<float>(sy / 4.0), static_cast<float>(sz / 4.0)};
}

void AREA::ComputeArea() { area = ModelText::Held(PlanArea()); }

double AREA::PlanArea() const
{
    for (const Node* corner : corners)
        if (corner == nullptr) return 0.0;
    auto triangle = [](const Node& p1, const Node& p2, const Node& p3) {
        const double x1 = p1.x, z1 = p1.z;
        return std::fabs((p2.x - x1) * (p3.z - z1) - (p2.z - z1) * (p3.x - x1)) / 2.0;
    };
    const Node& n1 = *corners[0];
    const Node& n2 = *corners[1];
    const Node& n3 = *corners[2];
    const Node& n4 = *corners[3];
    return triangle(n1, n2, n3) + triangle(n1, n3, n4);
}

void AREA::ComputeMarkerPoints()
{
    markerPoints = {};
    for (const Node* corner : corners)
        if (corner == nullptr) return;
    constexpr float k = 0.1F;
    auto along = [](const Node& from, const Node& to, float t) {
        return Point3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
    };
    markerPoints[0] = along(*corners[0], *corners[2], k);
    markerPoints[1] = along(*corners[0], *corners[2], 1.0F - k);
    markerPoints[2] = along(*corners[1], *corners[3], k);
    markerPoints[3] = along(*corners[1], *corners[3], 1.0F - k);
}

bool AREA::IsNodeOnBoundary(const Node* node) const
{
    if (node == nullptr) return false;
    for (const Node* corner : corners) {
        if (corner == nullptr) continue;
        if (corner->name == node->name) return true;
        const double dx = static_cast<double>(corner->x) - node->x;
        const double dy = static_cast<double>(corner->y) - node->y;
        const double dz = static_cast<double>(corner->z) - node->z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < kCornerTolerance) return true;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Node* a = corners[i];
        const Node* b = corners[(i + 1) % corners.size()];
        if (a == nullptr || b == nullptr) continue;
        if (OnEdgeInPlan(*a, *b, *node)) return true;
    }
    return false;
}

void AREA::RegisterWith(LoadCase* loadCase)
{
    auto entry = registeredCases_.find(loadCase->name);
    if (entry != registeredCases_.end()) {
        if (entry->second == loadCase) return;
        entry->second->RemoveArea(this);
        entry->second = loadCase;
    } else {
        registeredCases_.emplace(loadCase->name, loadCase);
    }
    loadCase->AddArea(this);
}

void AREA::AddAreaLoad(LoadCase* loadCase, float value)
{
    if (loadCase == nullptr) return;
    auto entry = loads.find(loadCase->name);
    // The sum in double precision, then as the store keeps it.
    const float sum = entry == loads.end() ? value : ModelText::Held(static_cast<double>(entry->second) + value);
    RegisterWith(loadCase);
    if (entry == loads.end())
        loads.emplace(loadCase->name, sum);
    else
        entry->second = sum;
}

void AREA::SetAreaLoad(LoadCase* loadCase, float value)
{
    if (loadCase == nullptr) return;
    RegisterWith(loadCase);
    loads[loadCase->name] = value;
}

void AREA::RemoveAreaLoad(LoadCase* loadCase)
{
    if (loadCase == nullptr) return;
    loads.erase(loadCase->name);
    loadCase->RemoveArea(this);
    auto entry = registeredCases_.find(loadCase->name);
    if (entry != registeredCases_.end()) {
        // Another object of the same name registered earlier leaves its list too.
        if (entry->second != loadCase) entry->second->RemoveArea(this);
        registeredCases_.erase(entry);
    }
}

void AREA::SelectLoadCaseLabel(const std::string& caseName)
{
    labelText.clear();
    labelValue = 0.0F;
    auto entry = loads.find(caseName);
    if (entry == loads.end()) return;
    labelText = caseName + ": ";
    labelValue = entry->second;
}

void AREA::Write(std::ostream& out) const
{
    out << "GUI_AREA  " << ModelText::Name(name) << "  " << ModelText::Number(area) << "  ";
    for (const Node* corner : corners)
        out << (corner != nullptr ? ModelText::Name(corner->name) : std::string()) << "  ";
    out << ModelText::EndOfLine;
    for (const auto& [caseName, value] : loads)
        out << "GUI_AREA_LOAD  " << ModelText::Name(name) << "  " << ModelText::Name(caseName) << "  "
            << ModelText::Number(value) << "  " << ModelText::EndOfLine;
}
