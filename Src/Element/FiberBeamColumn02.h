#pragma once

#include "Element/FiberBeamColumn.h"

#include <memory>

class ElementCoordTransform;
class LinearElemCrdTransf;
class UpdatedLagrangianCrdTransf;

// The fibre beam-column (sections, force interpolation, the one-pass state determination with
// carried unbalanced section forces, energies, envelopes and output of FiberBeamColumn) whose
// geometry is delegated to coordinate transformations: with GeoK 1 the stiffness, the resisting
// force and the basic deformation increments come from an UpdatedLagrangianCrdTransf that follows
// large displacements, otherwise from a LinearElemCrdTransf. The basic deformation increments
// are taken from the nodes through that transformation (the displacement vector of the state
// updates only has to be given). K = the transformation's global stiffness of the basic stiffness
// and of the global end forces before the step, so the geometric stiffness lives in K and
// GetGeometricStiffness is always zero; it is re-formed at every state determination and commit.
// Damping and device forces, element loads and the integration points use the linear geometry.
//
// Its ".Element" line, record and history line are those of FiberBeamColumn, from its own basic
// forces Q, deformations q and energies.
class FiberBeamColumn02 : public FiberBeamColumn {
public:
    // As FiberBeamColumn (the same checks and fatal messages, naming the element).
    FiberBeamColumn02(std::string tag, Node* nodeI, Node* nodeJ, int numIntgPts, Section* tmpSection, RigidEndZone* REZ,
                      int GeoK, int OutCode, ElemLoadCase* FEFCase, double LFac, std::string E_Gp, std::string F_Gp,
                      double PhiY, double GJ, double yGA, double zGA, Recorder* tmpRecorder);
    ~FiberBeamColumn02() override;

    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override;
    bool TakeFalls(int step) override;

    // a K + b K0 and a dK (global matrices).
    const Matrix& GetDampingMatrix(double a, double b) override;
    const Matrix& GetDampingChange(double a) override;
    // Zero: the geometric stiffness is part of K.
    const Matrix& GetGeometricStiffness() override { return KG; }
    const Matrix& GetTotalGeometricStiffness() const override { return KG; }
    // The transformation's global end forces of the basic forces Q.
    const Matrix& GetResistingForce() override { return Fg; }

    // As FiberBeamColumn's, with the type word "FiberBeamColumn02" and the transformation's name
    // ("Linear" or "UpdatedLagrangian") after GeoK=.
    void PrintDefinition(std::FILE* file) override;

    ElementCoordTransform& GetGeometricTransformation() const { return *geometric; }

private:
    // The basic deformation increments (from the nodes) into dq, the basic velocities into vb.
    void BasicIncrements(Matrix& into);
    void BasicVelocities(Matrix& into);
    // K from Kb and the previous end forces; dK = K - previous K; whether dK has an entry on or
    // below the diagonal above 1e-16.
    bool ReformTangent();
    // The nodes' values (node I's six, then node J's) into u (12 x 1).
    void GatherNodes(double (Node::*value)(int) const, Matrix& u) const;

    std::unique_ptr<LinearElemCrdTransf> linear;
    std::unique_ptr<ElementCoordTransform> geometric;
    // The updated-Lagrangian transformation, or null when the geometry is linear.
    UpdatedLagrangianCrdTransf* updated = nullptr;
    double GJInput, yGAInput, zGAInput;
    // Global end forces after and before the last state determination.
    Matrix Fg, FgPrev;
    Matrix KPrev;
    // Work space, kept so that a step allocates nothing.
    Matrix nodeValues, basicVelocities, dampingWork, stiffnessWork;
};
