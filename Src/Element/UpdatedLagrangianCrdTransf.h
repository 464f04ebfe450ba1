#pragma once

#include "Element/ElementCoordTransform.h"

class Node;
class RigidEndZone;
class Section;

// Large-displacement coordinate transformation ("UpdatedLagrangian"): the local axes move with
// the deformed member. At every Update the x axis follows the current chord between the
// clear-span ends and y, z are the symmetric mean of the two nodes' rotated triads (each node's
// accumulated rotation, advanced by its rotation increment with Rodrigues' formula, applied to
// the axes at construction).
//
// Basic deformation increments: the change of chord length and, at each end, the rotation of the
// node's triad relative to the element axes over the last step (in components along the axes).
// Global stiffness T^T (A^T k A + KG(F)) T and end forces T^T (A^T q + (KG(F) + M(F)) A^T dv),
// where T turns global into local components (rigid end zone included), A is the compatibility
// matrix in local components, dv the last basic increments, and KG, M the geometric stiffness and
// moment correction of the previous global end forces F (12 x 1), with the section's A, Iz, Iy
// and J.
//
// The initial axes follow the rule of LinearElemCrdTransf (reference vector, roll angle). A rigid
// end zone shortens each component of the chord at construction by the magnitudes of the zone's
// two lengths along that axis and adds rigid arms along the member, of the lengths of the zone's
// end vectors; the arms turn with their nodes, and the clear chord follows their ends.
//
// Update must be called exactly once per state determination, after the nodes hold the step's
// increments and before increments, forces or stiffness are asked for.
class UpdatedLagrangianCrdTransf : public ElementCoordTransform {
public:
    // Nodes, section and zone are not owned; the section (the element's own copy) must outlive
    // the transformation; the zone may be null; rollAngle in degrees.
    UpdatedLagrangianCrdTransf(std::string name, Node* nodeI, Node* nodeJ, Section* section, RigidEndZone* rigidEndZone,
                               double rollAngle);
    ~UpdatedLagrangianCrdTransf() override;

    void Update() override;
    Matrix GetGlobalStiffness(const Matrix& k, const Matrix& q, const Matrix& F) override;
    Matrix GetGlobalForce(const Matrix& q, const Matrix& F) override;
    Matrix GetLocalDisplacements() override;
    Matrix GetLocalDisplacementIncrements() override;
    Matrix GetLocalVelocities() override;
    Matrix GetLocalAccelerations() override;
    double GetLength() override;
    void GetLocalAxes(double x[3], double y[3], double z[3]) override;
    ElementCoordTransform* GetCopy() override;

    // Allocation-free forms for the element's state determination: the same values as the
    // operations above, written into the caller's matrices (resized when their size differs).
    void LocalDisplacementIncrements(Matrix& dv) const;
    void LocalVelocities(Matrix& vb) const;
    void GlobalStiffness(const Matrix& k, const Matrix& F, Matrix& K);
    void GlobalForce(const Matrix& q, const Matrix& F, Matrix& force);

    // C (rowsC x colsC, column-major, leading dimension ldc) accumulates A x B (mode 1),
    // A x B^T (mode 2), A^T x B (mode 3) or A^T x B^T (mode 4), after being zeroed when zero is 1.
    // When the dimensions do not fit the mode, or A is missing, it writes the matrix error text on
    // standard output, leaves C as it was and returns false: nothing is multiplied.
    static bool Product(const double* A, const double* B, double* C, long rowsA, long colsA, long rowsB, long colsB,
                        long rowsC, long colsC, long lda, long ldb, long ldc, int mode, int zero);

private:
    // Clear chord from the nodes' current coordinates and triads (back by their last increments
    // when `start` is set).
    void Chord(double d[3], bool start) const;
    // The arm arm0 turned by a node's triad.
    static void Arm(const double triad[9], const double arm0[3], double arm[3]);
    void FormMatrices();
    // The 12 x 12 geometric stiffness and moment correction (local components) of the global
    // end forces F, into KG and M.
    void FormGeometric(const Matrix& F);
    // A_l T times the nodes' values (12 x 1: node I's six, then node J's), into v (6 x 1).
    void GatherTimes(double (Node::*value)(int) const, Matrix& v) const;

    Node* nodeI;
    Node* nodeJ;
    Section* section;
    RigidEndZone* rigidEndZone;
    double rollAngle;
    double ex[3] = {}, ey[3] = {}, ez[3] = {};
    // 3 x 3 arrays, column-major (entry (i, j) at 3 j + i).
    double R0[9] = {};
    double prevFrameI[9] = {}, frameI[9] = {}, prevFrameJ[9] = {}, frameJ[9] = {};
    double prevTriadI[9] = {}, triadI[9] = {}, prevTriadJ[9] = {}, triadJ[9] = {};
    double prevAxes[9] = {}, axes[9] = {};
    // Rigid end zone: the chord's shortening at construction and the arms at construction (from
    // each node towards the clear span, along the member).
    double shortening[3] = {}, armI0[3] = {}, armJ0[3] = {};
    Matrix Al, T;
    // Work matrices of the stiffness and force operations.
    Matrix KG, M, localF, work12, work12b, work6, localStiffness;
};
