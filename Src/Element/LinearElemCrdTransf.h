#pragma once

#include "Element/ElementCoordTransform.h"

class Node;
class Recorder;
class RigidEndZone;

// Small-displacement coordinate transformation ("Linear"): the geometry and every matrix are
// formed once, from the nodes' coordinates at construction, and never change.
//
// Local axes: x along the clear span; for a member not along global Y the reference vector is
// x + 0.1 Y (z = x cross it, y = z cross x), for a member along Y it is x + 0.1 Z (y = it cross
// x, z = x cross y); the roll angle then turns y and z about x. With no roll, a member along +X
// has y = +Y, z = +Z; along +Z: y = +Y, z = -X; along +Y: y = -X, z = +Z.
//
// A rigid end zone (a SpaceREZ; other kinds count as no zone) shortens each component of the
// node-to-node span by the zone's two lengths along that axis and adds rigid arms along the
// member at both ends, whose lengths are those of the zone's end vectors.
class LinearElemCrdTransf : public ElementCoordTransform {
public:
    // The nodes and the zone are not owned; rigidEndZone may be null; rollAngle in degrees.
    LinearElemCrdTransf(std::string name, Node* nodeI, Node* nodeJ, RigidEndZone* rigidEndZone, double rollAngle);
    ~LinearElemCrdTransf() override;

    void Update() override {}
    // A^T k A; q and F are not used.
    Matrix GetGlobalStiffness(const Matrix& k, const Matrix& q, const Matrix& F) override;
    // A^T q; F is not used.
    Matrix GetGlobalForce(const Matrix& q, const Matrix& F) override;
    Matrix GetLocalDisplacements() override;
    Matrix GetLocalDisplacementIncrements() override;
    Matrix GetLocalVelocities() override;
    Matrix GetLocalAccelerations() override;
    double GetLength() override { return L; }
    void GetLocalAxes(double x[3], double y[3], double z[3]) override;
    ElementCoordTransform* GetCopy() override;

    // Compatibility matrix (6 x 12): basic deformations = A x global element displacements.
    const Matrix& GetCompatibility() const { return A; }
    const Matrix& GetCompatibilityTranspose() const { return AT; }
    // Transverse matrix (4 x 12): the clear-span end translations along y and z (J rows with
    // reversed sign), used for the P-delta stiffness.
    const Matrix& GetTransverse() const { return G; }
    const Matrix& GetTransverseTranspose() const { return GT; }
    // Local end values (x, y, z components at each end: forces of I, moments of I, forces of J,
    // moments of J) to global nodal values (12 x 12).
    const Matrix& GetRotation() const { return rotation; }
    // Components of the clear span (node J minus node I, shortened by the zone).
    double GetDX() const { return dx; }
    double GetDY() const { return dy; }
    double GetDZ() const { return dz; }
    // The zone's length along global axis `axis` (0 X, 1 Y, 2 Z) at end I (end 0) or J (end 1).
    static double ZoneLength(const RigidEndZone* zone, int axis, int end);
    // The clear span's components and length and the local axes of a member.
    struct Frame {
        double dx = 0.0, dy = 0.0, dz = 0.0;
        double L = 0.0;
        double ex[3] = {}, ey[3] = {}, ez[3] = {};
    };
    // Forms the geometry and the matrices A (6 x 12), G (4 x 12) and the rotation (12 x 12) of
    // a member exactly as the constructor does, into the caller's matrices (whose storage is
    // kept when it has the right size): for an element that keeps them itself. rigidEndZone may
    // be null; rollAngle in degrees.
    static void Form(const Node* nodeI, const Node* nodeJ, const RigidEndZone* rigidEndZone, double rollAngle,
                     Frame& frame, Matrix& A, Matrix& G, Matrix& rotation);
    // Writes the entries of the compatibility matrix (6 x 12) of a member without arms from its
    // local axes and clear length into A, whose other entries the caller has zeroed: the one
    // place these expressions stand, so that a matrix formed again has the same bits.
    template <class Compatibility>
    static void FillCompatibility(Compatibility& A, const double ex[3], const double ey[3], const double ez[3],
                                  double L)
    {
        for (int k = 0; k < 3; ++k) {
            A(0, k) = -ex[k];
            A(0, k + 6) = ex[k];
            A(1, k + 3) = -ex[k];
            A(1, k + 9) = ex[k];
            A(2, k) = ey[k] / L;
            A(2, k + 3) = ez[k];
            A(2, k + 6) = -ey[k] / L;
            A(3, k) = ey[k] / L;
            A(3, k + 6) = -ey[k] / L;
            A(3, k + 9) = ez[k];
            A(4, k) = -ez[k] / L;
            A(4, k + 3) = ey[k];
            A(4, k + 6) = ez[k] / L;
            A(5, k) = -ez[k] / L;
            A(5, k + 6) = ez[k] / L;
            A(5, k + 9) = ey[k];
        }
    }
    // Stops the run, naming the element, when the end nodes are at the same position or when the
    // zone takes the whole span (or more) along any axis, which would reverse or tilt the clear
    // span. zone may be null.
    static void CheckSpan(Recorder& recorder, const std::string& elementTag, const Node* nodeI, const Node* nodeJ,
                          const RigidEndZone* zone);

private:
    Matrix Gather(double (Node::*value)(int) const) const;

    Node* nodeI;
    Node* nodeJ;
    RigidEndZone* rigidEndZone;
    double rollAngle;
    double ex[3] = {}, ey[3] = {}, ez[3] = {};
    double L = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    Matrix A, AT, G, GT, rotation;
};
