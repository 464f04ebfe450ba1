/*
 * Turns the global displacements of a member's two end nodes into six basic deformations, and
 * basic stiffness and forces back into global ones. The constructor calls Form once, which goes
 * from clear span to local axes to rigid arms to the matrices; later queries are products with
 * what it stored. Form floors a vanishing length instead of rejecting it, so stopping on a bad
 * span is left to a separate call of CheckSpan.
 */
#include "Element/LinearElemCrdTransf.h"

#include "ModelPart/SpaceREZ.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-12;
constexpr double kLengthFloor = 1e-30;
// End nodes closer than this are taken as one point.
constexpr double kCoincident = 1e-12;

// out must not be the same array as a or b, because its first component is written before the
// others are computed.
void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalize(double v[3])
{
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length <= kTiny) length = kTiny;
    for (int k = 0; k < 3; ++k) v[k] /= length;
}

// Shortens one span component by the zone lengths at both ends, keeping its sign (0 counts as
// positive).
double Shorten(double d, double lengthI, double lengthJ)
{
    // With d = -5 and zones of 0.5 and 0.3 the result is -4.2. Zones longer than the span reverse
    // the sign: d = 1 with 0.8 at each end gives -0.6.
    const double sign = d >= 0.0 ? 1.0 : -1.0;
    return sign * (std::fabs(d) - lengthI - lengthJ);
}

}  // namespace

double LinearElemCrdTransf::ZoneLength(const RigidEndZone* zone, int axis, int end)
{
    const auto* space = dynamic_cast<const SpaceREZ*>(zone);
    // A null zone ends here too, since dynamic_cast of a null pointer gives null.
    if (space == nullptr) return 0.0;
    return space->lengths[2 * axis + end];
}

void LinearElemCrdTransf::CheckSpan(Recorder& recorder, const std::string& tag, const Node* nodeI, const Node* nodeJ,
                                    const RigidEndZone* zone)
{
    double d[3];
    for (int axis = 0; axis < 3; ++axis) d[axis] = nodeJ->GetCoord(axis) - nodeI->GetCoord(axis);
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The negated comparison also stops the run for a NaN length.
    if (!(length > kCoincident)) recorder.Fatal(Msg::kEndNodesAtOnePosition, nodeI->GetName(), nodeJ->GetName(), tag);
    if (zone == nullptr) return;
    double clear = 0.0;
    bool tooLong = false;
    for (int axis = 0; axis < 3; ++axis) {
        const double zones = ZoneLength(zone, axis, 0) + ZoneLength(zone, axis, 1);
        const double c = std::fabs(d[axis]) - zones;
        // The sign is tested before squaring hides it: a span of 3 with zones of 2 + 2 gives c =
        // -1, whose square would pass for a clear length of 1.
        if (c < 0.0) tooLong = true;
        clear += c * c;
    }
    if (tooLong || !(std::sqrt(clear) > kCoincident * length)) recorder.Fatal(Msg::kZoneTooLong, zone->GetName(), tag);
}

LinearElemCrdTransf::LinearElemCrdTransf(std::string nameText, Node* I, Node* J, RigidEndZone* zone, double roll)
    : ElementCoordTransform(std::move(nameText)), nodeI(I), nodeJ(J), rigidEndZone(zone), rollAngle(roll)
{
    typeWord = "Linear";
    Frame frame;
    Form(nodeI, nodeJ, rigidEndZone, rollAngle, frame, A, G, rotation);
    dx = frame.dx;
    dy = frame.dy;
    dz = frame.dz;
    L = frame.L;
    for (int k = 0; k < 3; ++k) {
        ex[k] = frame.ex[k];
        ey[k] = frame.ey[k];
        ez[k] = frame.ez[k];
    }
    AT = A.Transpose();
    GT = G.Transpose();
}

void LinearElemCrdTransf::Form(const Node* nodeI, const Node* nodeJ, const RigidEndZone* rigidEndZone, double rollAngle,
                               Frame& frame, Matrix& A, Matrix& G, Matrix& rotation)
{
    double& dx = frame.dx;
    double& dy = frame.dy;
    double& dz = frame.dz;
    double& L = frame.L;
    double* ex = frame.ex;
    double* ey = frame.ey;
    double* ez = frame.ez;

    // Clear span.
    double d[3];
    for (int axis = 0; axis < 3; ++axis) {
        d[axis] = nodeJ->GetCoord(axis) - nodeI->GetCoord(axis);
        if (rigidEndZone != nullptr)
            d[axis] = Shorten(d[axis], ZoneLength(rigidEndZone, axis, 0), ZoneLength(rigidEndZone, axis, 1));
    }
    dx = d[0];
    dy = d[1];
    dz = d[2];
    L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(L > kLengthFloor)) L = kLengthFloor;

    // Local axes.
    const double beta = rollAngle * std::atan(1.0) / 45.0;
    for (int k = 0; k < 3; ++k) ex[k] = d[k] / L;
    double yp[3], zp[3];
    // Both branches give yp and zp perpendicular to ex and equally long, though not of unit
    // length: along +X, zp = (0, 0, 0.1) and yp = (0, 0.1, 0). Equal lengths let the roll mix them
    // as a pure rotation before they are normalized. Along Y the first reference vector would be
    // parallel to ex and both products zero.
    if (std::fabs(dx) > kTiny || std::fabs(dz) > kTiny) {
        const double w[3] = {ex[0], ex[1] + 0.1, ex[2]};
        Cross(ex, w, zp);
        Cross(zp, ex, yp);
    } else {
        const double w[3] = {ex[0], ex[1], ex[2] + 0.1};
        Cross(w, ex, yp);
        Cross(ex, yp, zp);
    }
    if (std::fabs(beta) > kTiny) {
        const double c = std::cos(beta), s = std::sin(beta);
        for (int k = 0; k < 3; ++k) {
            ey[k] = c * yp[k] + s * zp[k];
            ez[k] = c * zp[k] - s * yp[k];
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            ey[k] = yp[k];
            ez[k] = zp[k];
        }
    }
    Normalize(ey);
    Normalize(ez);

    // Rigid arms along the member: a clear-span end translation is the node's translation plus
    // the node's rotation crossed with the arm.
    Matrix R;
    if (rigidEndZone != nullptr) {
        R.Resize(12, 12);
        for (int k = 0; k < 12; ++k) R(k, k) = 1.0;
        double lengthI = 0.0, lengthJ = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            lengthI += ZoneLength(rigidEndZone, axis, 0) * ZoneLength(rigidEndZone, axis, 0);
            lengthJ += ZoneLength(rigidEndZone, axis, 1) * ZoneLength(rigidEndZone, axis, 1);
        }
        lengthI = std::sqrt(lengthI);
        lengthJ = std::sqrt(lengthJ);
        for (int end = 0; end < 2; ++end) {
            const double a = end == 0 ? lengthI : -lengthJ;
            const double r[3] = {a * ex[0], a * ex[1], a * ex[2]};
            const int o = 6 * end;
            R(o + 0, o + 4) = r[2];
            R(o + 0, o + 5) = -r[1];
            R(o + 1, o + 3) = -r[2];
            R(o + 1, o + 5) = r[0];
            R(o + 2, o + 3) = r[1];
            R(o + 2, o + 4) = -r[0];
        }
    }

    // The matrices keep their storage when they have the right size already.
    const auto sized = [](Matrix& m, int rows, int columns) {
        // Old contents have to be cleared, because the code below does not write the zero entries.
        if (m.RowSize() == rows && m.ColSize() == columns && m.Data() != nullptr)
            m.Zero();
        else
            m.Resize(rows, columns);
    };
    sized(A, 6, 12);
    FillCompatibility(A, ex, ey, ez, L);
    sized(G, 4, 12);
    for (int k = 0; k < 3; ++k) {
        G(0, k) = ey[k];
        G(1, k) = ez[k];
        G(2, k + 6) = -ey[k];
        G(3, k + 6) = -ez[k];
    }
    // The rotation is the transpose of the block-diagonal matrix of the axes (rows ex, ey, ez),
    // times the arms when there are any.
    sized(rotation, 12, 12);
    const bool arms = rigidEndZone != nullptr;
    for (int block = 0; block < 4; ++block)
        for (int c = 0; c < 3; ++c) {
            const int row = 3 * block + c, column = 3 * block;
            // With arms the axes go in as rows, because the product with R has to come before the
            // transposition; without arms the transpose is written directly.
            if (arms) {
                rotation(column + 0, 3 * block + c) = ex[c];
                rotation(column + 1, 3 * block + c) = ey[c];
                rotation(column + 2, 3 * block + c) = ez[c];
            } else {
                rotation(row, column + 0) = ex[c];
                rotation(row, column + 1) = ey[c];
                rotation(row, column + 2) = ez[c];
            }
        }
    if (arms) {
        // R acts on nodal displacements, so it multiplies from the right. Transposed with the
        // rotation, it carries forces to the nodes: a shear of 10 in Y at the end of a 0.5 arm
        // along +X adds a moment of 5 about Z at node I.
        A = A * R;
        G = G * R;
        rotation = rotation * R;
        rotation.TransposeSelf();
    }
}

LinearElemCrdTransf::~LinearElemCrdTransf() = default;

Matrix LinearElemCrdTransf::GetGlobalStiffness(const Matrix& k, const Matrix& q, const Matrix& F)
{
    (void)q;
    (void)F;
    return AT * k * A;
}

Matrix LinearElemCrdTransf::GetGlobalForce(const Matrix& q, const Matrix& F)
{
    (void)F;
    return AT * q;
}

// Since A is constant, the same product serves displacements, increments, velocities and
// accelerations. Each node supplies its values 0 to 5, translations before rotations, and the
// result holds the six basic components.
Matrix LinearElemCrdTransf::Gather(double (Node::*value)(int) const) const
{
    Matrix u;
    u.Resize(12, 1);
    for (int k = 0; k < 6; ++k) {
        u(k, 0) = (nodeI->*value)(k);
        u(k + 6, 0) = (nodeJ->*value)(k);
    }
    return A * u;
}

Matrix LinearElemCrdTransf::GetLocalDisplacements() { return Gather(&Node::GetDisp); }
Matrix LinearElemCrdTransf::GetLocalDisplacementIncrements() { return Gather(&Node::GetDispIncr); }
Matrix LinearElemCrdTransf::GetLocalVelocities() { return Gather(&Node::GetVel); }
Matrix LinearElemCrdTransf::GetLocalAccelerations() { return Gather(&Node::GetAcc); }

void LinearElemCrdTransf::GetLocalAxes(double x[3], double y[3], double z[3])
{
    for (int k = 0; k < 3; ++k) {
        x[k] = ex[k];
        y[k] = ey[k];
        z[k] = ez[k];
    }
}

ElementCoordTransform* LinearElemCrdTransf::GetCopy()
{
    // The constructor runs again, so the copy takes the nodes' coordinates as they are now, and it
    // shares the nodes and the zone with this object.
    return new LinearElemCrdTransf(name, nodeI, nodeJ, rigidEndZone, rollAngle);
}
