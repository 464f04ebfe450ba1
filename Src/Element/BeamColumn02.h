#pragma once

#include "Element/BeamColumnOutput.h"
#include "Element/Element.h"
#include "Element/MemberLoad.h"
#include "Utility/Matrix.h"

#include <memory>

class ElemLoadCase;
class ElementCoordTransform;
class LinearElemCrdTransf;
class RigidEndZone;
class UpdatedLagrangianCrdTransf;

// Frame member like BeamColumn (one lumped-plasticity section copy with the prismatic end
// coefficients 4, 4, 2; the same ten local components, output lines and record) whose geometry
// is delegated to coordinate transformations: with GeoK not 0 it follows large displacements
// through an UpdatedLagrangianCrdTransf, otherwise it is a small-displacement member on a
// LinearElemCrdTransf.
//
// The element takes its deformation increments from its nodes through the state transformation
// (the displacement vector of the state updates only has to be given). Its tangent is re-formed
// at every state determination and commit, K = transformation's global stiffness of the section
// stiffness and of the global end forces before the step, so the geometric stiffness lives in
// K; GetGeometricStiffness is always zero. The resisting force is the transformation's global
// force of the basic forces. Damping and device forces use the linear transformation (the
// undeformed geometry).
//
// Basic forces q: axial force, torque, Mz_I, Mz_J, My_I, My_J.
class BeamColumn02 : public Element {
public:
    // tmpSection (the prototype) and tmpRecorder must be given; the copy acts over the clear
    // length in bending and shear and over the node-to-node length axially and in torsion. The
    // zone and the load case may be null; PhiY is the roll angle in degrees. End nodes at the
    // same position, a zone that takes the whole member, or a section that is not a beam-column
    // section end the run with a fatal message naming the element.
    BeamColumn02(std::string tag, Node* nodeI, Node* nodeJ, Section* tmpSection, RigidEndZone* REZ, int GeoK,
                 int OutCode, ElemLoadCase* FEFCase, double LFac, std::string E_Gp, std::string F_Gp, double PhiY,
                 Recorder* tmpRecorder);
    ~BeamColumn02() override;

    void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) override;
    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override;
    void UpdateEnvelope(double timeOrStep) override;

    const Matrix& GetInitialStiffness() override { return K0; }
    const Matrix& GetTangentStiffness() override { return K; }
    const Matrix& GetStiffnessChange() override { return dK; }
    // a K + b K0 (global).
    const Matrix& GetDampingMatrix(double a, double b) override;
    // a dK.
    const Matrix& GetDampingChange(double a) override;
    // Zero: the geometric stiffness is part of K.
    const Matrix& GetGeometricStiffness() override { return KG; }
    const Matrix& GetTotalGeometricStiffness() const override { return KG; }
    const Matrix& GetResistingForce() override { return Fg; }
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override;
    void SetElementLoadShare(double share) override;

    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    // As BeamColumn's, with the state transformation's type word ("Linear" or
    // "UpdatedLagrangian") after GeoK= and no coefficient line.
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return stiffnessModified; }

    ElementCoordTransform& GetStateTransformation() const { return *state; }
    Section& GetSectionCopy() const { return *sections[0]; }
    // With element loads the section forces hold the end moments, axial force and torque of the
    // applied loads as well (MemberLoad.h), and the end shears when the section carries them;
    // the basic forces are those of the section.
    const Matrix& GetSectionForces() const { return F; }
    // The member's end forces in the ten components: the section forces plus, with element
    // loads, the applied share of their simple-span reactions in the end shears, unless the
    // section's shear springs carry them (Section::CarriesLoadShear).
    const Matrix& GetEndForces();
    const Matrix& GetBasicForces() const { return q; }
    double GetStrainEnergy() const { return strainEnergyOwn; }
    double GetHystereticEnergy() const { return hystereticEnergy; }
    double GetDampingEnergy() const { return dampingEnergyOwn; }

private:
    Section& Sec() const { return *sections[0]; }
    void ReformTangent();
    bool StiffnessChanged() const;
    // The nodes' values (node I's six, then node J's) into u (12 x 1).
    void Gather(double (Node::*value)(int) const, Matrix& u) const;

    RigidEndZone* rigidEndZone;
    ElemLoadCase* loadCase;
    double LFac;
    // The loads of the case as the member carries them; null without a case.
    std::unique_ptr<MemberLoad> memberLoad;
    // The basic forces of the deformations (q less the applied loads' part) and the end forces.
    Matrix qDeformation, endForces;
    double PhiY;
    std::unique_ptr<LinearElemCrdTransf> linear;
    std::unique_ptr<ElementCoordTransform> state;
    // The updated-Lagrangian state transformation, or null when the state is linear.
    UpdatedLagrangianCrdTransf* updated = nullptr;
    Matrix loadVector;
    Matrix k0, k;
    Matrix K0, K, dK, C, dC, KPrev, KG;
    Matrix F, FPrev, q, Fg, FgPrev, qd, qdPrev;
    Matrix deviceForces, forceBuffer, deviceBuffer;
    // Work space of the state determination, kept so that a step allocates nothing.
    Matrix dv, vb, damping, dampingK0, dampingK, nodeValues, stiffnessWork;
    BeamColumnOutput output;
    bool stiffnessModified = false;
    double strainEnergyOwn = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;
    double dy = 0.0;
};
