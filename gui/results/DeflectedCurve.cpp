/*
 * Computes the eleven points of a line element's bent shape from the display displacements of its
 * two end nodes. Build projects the end translations and rotations onto the local axes, evaluates
 * cubic shape functions along the deformed chord and turns the result back into global
 * coordinates. When no usable length exists it falls back to a straight line. BuildAll repeats
 * this for the beam, column and brace lists.
 */
#include "results/DeflectedCurve.h"

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"

#include <array>
#include <cmath>

namespace DeflectedCurve {

namespace {

using Vector3 = LineElement::Vector3;
using Point3f = LineElement::Point3f;

double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Eleven points evenly along the straight line between the two display positions.
void StraightChord(LineElement& element)
{
    // Both nodes are dereferenced unchecked, and points are appended; Build has already tested the
    // pointers and cleared the list.
    const Node* ni = element.nodeI;
    const Node* nj = element.nodeJ;
    const Vector3 a{ni->x + static_cast<double>(ni->displacement[0]), ni->y + static_cast<double>(ni->displacement[1]),
                    ni->z + static_cast<double>(ni->displacement[2])};
    const Vector3 b{nj->x + static_cast<double>(nj->displacement[0]), nj->y + static_cast<double>(nj->displacement[1]),
                    nj->z + static_cast<double>(nj->displacement[2])};
    for (int k = 0; k <= 10; ++k) {
        const double f = 0.1 * k;
        element.deformedStations.push_back({static_cast<float>(a[0] + (b[0] - a[0]) * f),
                                            static_cast<float>(a[1] + (b[1] - a[1]) * f),
                                            static_cast<float>(a[2] + (b[2] - a[2]) * f)});
    }
}

// The absolute value lets a negative deformed length through: if the ends pass each other along
// x', the curve simply runs backwards. Only near-zero or non-finite values are refused, because
// the length is a divisor below.
bool IsLength(double value) { return std::isfinite(value) && std::fabs(value) > 1e-12; }

}  // namespace

void Build(LineElement& element)
{
    element.deformedStations.clear();
    const Node* ni = element.nodeI;
    const Node* nj = element.nodeJ;
    // An element missing a node ends up with an empty curve, since the old points are already
    // cleared.
    if (ni == nullptr || nj == nullptr) return;
    element.deformedStations.reserve(11);

    const Vector3 ti{ni->displacement[0], ni->displacement[1], ni->displacement[2]};
    const Vector3 tj{nj->displacement[0], nj->displacement[1], nj->displacement[2]};
    const Vector3 ri{ni->displacement[3], ni->displacement[4], ni->displacement[5]};
    const Vector3 rj{nj->displacement[3], nj->displacement[4], nj->displacement[5]};

    const double dx = static_cast<double>(nj->x) - ni->x;
    const double dy = static_cast<double>(nj->y) - ni->y;
    const double dz = static_cast<double>(nj->z) - ni->z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!IsLength(length)) {
        StraightChord(element);
        return;
    }
    const LineElement::Axes axes = LineElement::ComputeLocalAxes(element.angle, length, dx, dy, dz);
    const Vector3& xl = axes[0];
    const Vector3& yl = axes[1];
    const Vector3& zl = axes[2];

    const double ui = Dot(ti, xl), vi = Dot(ti, yl), wi = Dot(ti, zl);
    const double uj = Dot(tj, xl), vj = Dot(tj, yl), wj = Dot(tj, zl);
    const double thyi = Dot(ri, yl), thzi = Dot(ri, zl);
    const double thyj = Dot(rj, yl), thzj = Dot(rj, zl);

    // Only the axial parts change the chord length; with L = 100, ui = 2 and uj = 5 it becomes
    // 103.
    const double deformed = length + (uj - ui);
    if (!IsLength(deformed)) {
        StraightChord(element);
        return;
    }

    std::array<double, 11> v{};
    std::array<double, 11> w{};
    std::array<double, 11> s{};
    for (int k = 0; k <= 10; ++k) {
        const double x = k * 0.1 * deformed;
        const double xi = x / deformed;
        // h1 and h3 weight the end deflections, h2 and h4 the end slopes. At mid-length with a
        // deformed length of 100 they are 0.5, 12.5, 0.5 and -12.5.
        const double h1 = 1.0 - 3.0 * xi * xi + 2.0 * xi * xi * xi;
        const double h2 = x * (1.0 - xi) * (1.0 - xi);
        const double h3 = 3.0 * xi * xi - 2.0 * xi * xi * xi;
        const double h4 = x * x * x / (deformed * deformed) - x * x / deformed;
        s[k] = x;
        // The rotation terms are subtracted here and added for v, because a positive rotation
        // about y' gives w a negative slope.
        w[k] = h1 * wi - h2 * thyi + h3 * wj - h4 * thyj;
        v[k] = h1 * vi + h2 * thzi + h3 * vj + h4 * thzj;
    }
    // At k = 0 the curve equals vi and wi, which the origin below already contains through ti.
    // Without this subtraction the start node's transverse displacement would count twice and the
    // curve would miss both nodes.
    const double v0 = v[0];
    const double w0 = w[0];
    for (int k = 0; k <= 10; ++k) {
        v[k] -= v0;
        w[k] -= w0;
    }
    const Vector3 origin{ni->x + ti[0], ni->y + ti[1], ni->z + ti[2]};
    for (int k = 0; k <= 10; ++k) {
        Point3f p{};
        for (int c = 0; c < 3; ++c) p[c] = static_cast<float>(origin[c] + s[k] * xl[c] + v[k] * yl[c] + w[k] * zl[c]);
        element.deformedStations.push_back(p);
    }
}

void BuildAll()
{
    ElementDB* store = ElementDB::Instance();
    store->CountLineElementKinds();
    for (std::vector<LineElement*>* list : {&store->beams, &store->columns, &store->braces})
        for (LineElement* element : *list) Build(*element);
}

}  // namespace DeflectedCurve
