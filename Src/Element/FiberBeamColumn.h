#pragma once

#include "Element/Element.h"
#include "Element/MemberLoad.h"
#include "Utility/Matrix.h"

#include <memory>
#include <vector>

class ElemLoadCase;
class Gauss_Legendre;
class RigidEndZone;

// Three-dimensional frame member of the force (flexibility) kind between two nodes: copies of one
// FiberSection sit at n Gauss-Legendre points (2 to 9) along the clear length between the rigid
// end zones, and the element flexibility is the weighted sum of the section flexibilities under
// linear moment and constant axial-force interpolation. Torsion (GJ) and shear (yGA, zGA) are
// elastic. Small displacements: the geometry, the local axes, the basic transformation T, the
// transverse matrix B and the rotation are those of LinearElemCrdTransf and never change. It may
// add a P-delta stiffness and forces (GeoK 1: KG of the present axial force, and KG times the
// member's whole end displacements) and the equivalent nodal loads of an element load case.
//
// Basic system (6 x 1, the order of Q, q and the output): 0 axial force N / elongation, 1 torque
// Mx / twist, 2 MzI, 3 MzJ, 4 MyI, 5 MyJ with the end rotations about local z and y. A section
// at s = x / Lc carries Mz = (s - 1) MzI + s MzJ, My = (s - 1) MyI + s MyJ and N (its
// components in the section's order Mz, My, N).
//
// State determination: one pass per increment. The basic force increment comes from the current
// basic stiffness; each section is driven, event to event, by the deformation its flexibility
// gives for the section force increment it is asked for; when a section's tangent changed, the
// basic stiffness is re-formed, Q is corrected by the residual basic deformation, and the section
// forces that the sections did not take are kept as unbalanced section forces and join the next
// increment, instead of being iterated away within this one (a further pass is made only when the
// residual exceeds 1e18).
//
// GJ = 0 gives the element no torsional stiffness (exactly zero, no floor); yGA or zGA = 0 gives
// no shear flexibility in that plane.
class FiberBeamColumn : public Element {
public:
    // tmpSection (the prototype) and tmpRecorder must be given. A section that is not a
    // FiberSection, end nodes at the same position, a rigid end zone that takes the whole member,
    // or a count of integration points outside 2 to 9 ends the run with a fatal message naming
    // the element. PhiY is the roll angle in degrees.
    FiberBeamColumn(std::string tag, Node* nodeI, Node* nodeJ, int numIntgPts, Section* tmpSection, RigidEndZone* REZ,
                    int GeoK, int OutCode, ElemLoadCase* FEFCase, double LFac, std::string E_Gp, std::string F_Gp,
                    double PhiY, double GJ, double yGA, double zGA, Recorder* tmpRecorder);
    ~FiberBeamColumn() override;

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
    const Matrix& GetDampingMatrix(double a, double b) override;
    const Matrix& GetDampingChange(double a) override;
    const Matrix& GetGeometricStiffness() override;
    const Matrix& GetTotalGeometricStiffness() const override { return KG; }
    const Matrix& GetResistingForce() override;
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override;
    void SetElementLoadShare(double share) override;

    // Kind 0: basic force dof (0 to 5); kind 1: the first section's deformation, kind 2 its
    // accumulated plastic deformation, component dof (0 to 2). Anything else is 0.
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    // The table of section extremes at every integration point, head included, when OutCode is 1.
    void PrintEnvelope(std::FILE* file, bool header) override;
    // Written whatever OutCode (the recorder decides which elements have history lines).
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;
    // Four end ductility ratios deformation / yield rotation; a ratio whose yield rotation the
    // section does not give (a fibre section gives none) or whose deformation entry does not
    // exist shows 0, as does any ratio below 1.
    void PrintDuctilityIndex(std::FILE* file, bool firstElement) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    // Its sections' falling fibres at their initial moduli (FiberSection::TakeFalls),
    // the member's stiffness formed again from them.
    bool TakeFalls(int step) override;

    bool IsDampingModified() const override { return stiffnessModified; }

    // The labels of the six basic components.
    static const char* const kLabels[6];

    int GetNumIntgPts() const { return numIntgPts; }
    double GetLength() const { return Lc; }
    double GetNodeToNodeLength() const { return L0; }
    const double* GetAxisX() const { return ex; }
    const double* GetAxisY() const { return ey; }
    const double* GetAxisZ() const { return ez; }
    // Integration point locations on [0, Lc] and their standard weights.
    const std::vector<double>& GetLocations() const { return locations; }
    const std::vector<double>& GetWeights() const { return weights; }
    Section& GetSectionCopy(int point) const { return *sections[static_cast<std::size_t>(point)]; }
    const Matrix& GetFlexibility() const { return F; }
    const Matrix& GetBasicStiffness() const { return Kb; }
    const Matrix& GetInitialBasicStiffness() const { return K0b; }
    const Matrix& GetCompatibility() const { return T; }
    // Basic forces Q and deformations q (6 x 1).
    const Matrix& GetBasicForces() const { return Q; }
    const Matrix& GetBasicDeformations() const { return q; }
    const Matrix& GetUnbalancedSectionForce(int point) const { return unbalanced[static_cast<std::size_t>(point)]; }
    double GetStrainEnergy() const { return strainEnergyOwn; }
    double GetHystereticEnergy() const { return hystereticEnergy; }
    double GetDampingEnergy() const { return dampingEnergyOwn; }

protected:
    // Hooks for a kind that carries the member through a coordinate transformation of its own.
    // Element flexibility from the sections' current flexibilities (into F).
    void ComputeFlexibility();
    // Kb = F^-1 (torsion without stiffness when GJ = 0).
    void InvertFlexibility(Matrix& into);
    // The basic-force step of one increment dq: Q, the sections, the unbalanced section forces,
    // Kb and the stiffness-modified flag.
    void DriveSections(const Matrix& dq, int step);
    // Asks the sections to take their falling fibres at their initial moduli; when one did, the
    // basic stiffness Kb is formed again from their flexibilities (KbPrev the one before).
    bool TakeSectionFalls(int step);

protected:
    // One extreme pair with the times at which they were reached.
    struct Extreme {
        double max = 0.0, timeMax = 0.0, min = 0.0, timeMin = 0.0;
        void Update(double value, double t);
    };
    // The section extremes of one integration point, per component.
    struct PointEnvelope {
        Extreme force[3], deformation[3], plastic[3];
    };

    void Gather(const double* global, Matrix& local) const;
    // into = T^T m T through the kept work matrix.
    void Congruent(const Matrix& m, Matrix& into);
    bool StiffnessDiffers(const Matrix& before, const Matrix& after) const;
    void FormGeometricIncrement();
    void AccumulateGeometricIncrement();
    void AccumulateGroupResponse(GroupData& groupData, double& strainEnergy);
    [[noreturn]] void SectionFailure(int point, int step);
    [[noreturn]] void PassFailure();

    double Lc = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    RigidEndZone* rigidEndZone;
    ElemLoadCase* loadCase;
    double LFac;
    // The loads of the case as the member carries them (null without a case): the basic forces
    // Q, and so the sections, hold the applied loads' end moments, axial force and torque.
    std::unique_ptr<MemberLoad> memberLoad;
    // Q less the applied loads' part, for the resisting force.
    Matrix qDeformation;
    // The nodes' own basic deformation increment of the last static update and the loads' share
    // before it, for the work of a loaded member.
    double dqNodal[6] = {};
    double loadSharePrev = 0.0;
    // Takes the loads' deformation into dq (a member with loads): the nodes' own part is kept.
    void AddLoadDeformation();
    // The work of the last update (bending and axial, torsion), as the solver's equilibrium
    // counts it.
    void UpdateWork(double& Wb, double& Wt) const;
    // The basic forces of the resisting force: Q, or Q less the applied loads' part.
    const Matrix& ResistingBasicForces();
    Matrix T, TT, B, BT, rotation;
    Matrix loadVector;
    Matrix K0b, KbPrev, Kb;
    Matrix K0, K, dK;
    Matrix C, dC;
    Matrix dKG, KG;
    // The part of KG not yet handed to the system's stiffness (GetGeometricStiffness).
    Matrix pendingKG;
    bool geometricHandedOver = true;
    Matrix Q, QPrev, q, Qd, QdPrev;
    double NI = 0.0, NJ = 0.0;
    Matrix deviceForces;
    // One buffer per force operation, so that each returned vector stays valid until the next
    // call of the same operation.
    Matrix resistingForce, dampingForce, deviceForce;
    double ex[3] = {}, ey[3] = {}, ez[3] = {};
    double PhiY;
    std::vector<PointEnvelope> envelopes;
    bool stiffnessModified = false;
    double strainEnergyOwn = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;
    int numIntgPts;
    std::vector<Matrix> bi;          // 3 x 6 force interpolation per point
    std::vector<Matrix> target;      // section forces aimed at by the last state determination
    std::vector<Matrix> unbalanced;  // section forces carried to the next state determination
    std::vector<double> weights;
    std::vector<double> locations;
    double GJ, kt, sy, sz;
    Matrix F;
    std::unique_ptr<Gauss_Legendre> integrationPoints;
    double L0 = 0.0;
    Matrix dispIncr;
    // The member's whole end displacements (the sum of the increments it took) and the P-delta
    // forces, KG times them.
    Matrix displacement;
    Matrix pDeltaForce;
    Matrix dq;  // basic deformation increment of the last static update
    // Work space of the state determination, kept so that a step allocates nothing.
    std::vector<Matrix> stiffnessBefore;
    Matrix dQ, sectionForceIncr, sectionDeformIncr, residual, basicResidual, correction;
    Matrix basicDiff, congruentWork, G4, geometricWork;
    Matrix dynamicDispIncr, velocity, dynamicDeformIncr, basicVelocity, damping, dampingK0;
};
