// What the views draw over the elements: the element loads of one load case with their drawing
// scales, and the deformed shape of every line element.
#include "AREA.h"
#include "ElementDB.h"
#include "GridDB.h"
#include "LineElement.h"
#include "Node.h"
#include "NodeDB.h"

#include <algorithm>
#include <cmath>

// Prepares what the views draw over the elements for one load case and for the current node
// displacements. The load pass selects the case on the line elements and areas, gathers the
// largest line element values and turns them into scales; it returns false when all three maxima
// are zero. The shape pass turns end displacements into member axes, interpolates eleven stations
// and stores them in global coordinates on each element. The small helpers between them pass the
// work to LineElement, two of them first catching lengths it could not use.
bool ElementDB::ComputeMaxElementLoads(const std::string& caseName)
{
    maxLoadMagnitude = maxFixedEndForce = maxFixedEndMoment = 0.0;
    for (const std::vector<LineElement*>* list : {&columns, &beams, &braces}) {
        for (LineElement* e : *list) {
            e->SelectDisplayedLoad(caseName);
            maxLoadMagnitude = std::max(maxLoadMagnitude, e->GetDisplayedLoadMagnitude());
            maxFixedEndForce = std::max(maxFixedEndForce, e->GetDisplayedMaxFixedEndForce());
            maxFixedEndMoment = std::max(maxFixedEndMoment, e->GetDisplayedMaxFixedEndMoment());
        }
    }
    // Runs before the early return, so areas follow the chosen case even when no line element has
    // a load to draw.
    for (AREA* a : areas) a->SelectLoadCaseLabel(caseName);
    if (maxLoadMagnitude == 0.0 && maxFixedEndForce == 0.0 && maxFixedEndMoment == 0.0) return false;
    // The largest load of each kind is drawn 50 pixels long.
    const double pixels = gridStore->scale * 50.0;
    // A kind whose maximum is zero keeps its earlier scale, which avoids dividing by zero. With a
    // grid scale of 0.1 and a largest load of 20, the scale is 0.1 * 50 / 20 = 0.25.
    if (maxLoadMagnitude != 0.0) loadScale = static_cast<float>(pixels / maxLoadMagnitude);
    if (maxFixedEndForce != 0.0) fixedEndForceScale = static_cast<float>(pixels / maxFixedEndForce);
    if (maxFixedEndMoment != 0.0) fixedEndMomentScale = static_cast<float>(pixels / maxFixedEndMoment);
    return true;
}

ElementDB::Axes ElementDB::ComputeLocalAxes(double angle, double length, double dx, double dy, double dz)
{
    // A member of no length has no axis of its own: it gets the axes of a member along +X.
    double l = length;
    // Written as a negated comparison so that NaN also fails it; the length is then recomputed
    // from the end offsets.
    if (!(l > 1e-12) || !std::isfinite(l)) l = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(l > 1e-12) || !std::isfinite(l)) return {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}};
    return LineElement::ComputeLocalAxes(angle, l, dx, dy, dz);
}

ElementDB::Values6 ElementDB::ToLocal(const Values6& values, const Axes& axes)
{
    return LineElement::GlobalToLocal(values, axes);
}

ElementDB::Vector3 ElementDB::ToGlobal(double x, double y, double z, const Axes& axes)
{
    return LineElement::LocalVectorToGlobal(x, y, z, axes);
}

double ElementDB::HermiteOrdinate(const Values6& ui, const Values6& uj, double length, int station, int direction)
{
    // A deformed length of 0 puts every station at end I.
    if (!(std::fabs(length) > 1e-12) || !std::isfinite(length)) return direction == 1 ? ui[2] : ui[1];
    return LineElement::HermiteOrdinate(ui, uj, length, station, direction);
}

void ElementDB::ComputeDeformedShapes()
{
    nodeStore->SetAllDisplacements(0);
    CountLineElementKinds();
    auto values = [](const Node* n) {
        Values6 v{};
        for (int k = 0; k < 6; ++k) v[k] = n->displacement[k];
        return v;
    };
    for (const std::vector<LineElement*>* list : {&beams, &columns, &braces}) {
        for (LineElement* e : *list) {
            e->deformedStations.clear();
            const Node* ni = e->nodeI;
            const Node* nj = e->nodeJ;
            const double dx = static_cast<double>(nj->x) - ni->x;
            const double dy = static_cast<double>(nj->y) - ni->y;
            const double dz = static_cast<double>(nj->z) - ni->z;
            const double length = e->ComputeLength();
            const Axes axes = ComputeLocalAxes(e->angle, length, dx, dy, dz);
            const Values6 ui = ToLocal(values(ni), axes);
            const Values6 uj = ToLocal(values(nj), axes);
            const double deformed = length + uj[0] - ui[0];
            std::array<double, 11> wz{};
            std::array<double, 11> wy{};
            for (int i = 0; i <= 10; ++i) {
                wz[i] = HermiteOrdinate(ui, uj, deformed, i, 1);
                wy[i] = HermiteOrdinate(ui, uj, deformed, i, 2);
            }
            // Copied first, because the loop's first pass sets station 0 to zero.
            const double wz0 = wz[0];
            const double wy0 = wy[0];
            for (int i = 0; i <= 10; ++i) {
                // Ordinates become relative to end I, whose displacement is added in full below
                // and would otherwise count twice. Ordinates 3 and 5 become 0 and 2.
                wz[i] -= wz0;
                wy[i] -= wy0;
            }
            e->deformedStations.reserve(11);
            for (int i = 0; i <= 10; ++i) {
                // Station 5 of a deformed length of 100.3 lies 50.15 along the member axis.
                const Vector3 g = ToGlobal(0.1 * i * deformed, wy[i], wz[i], axes);
                e->deformedStations.push_back({static_cast<float>(ni->x + ni->displacement[0] + g[0]),
                                               static_cast<float>(ni->y + ni->displacement[1] + g[1]),
                                               static_cast<float>(ni->z + ni->displacement[2] + g[2])});
            }
        }
    }
}
