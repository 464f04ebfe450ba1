#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/MemberLoad.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

#include <memory>

class ElemLoadCase;

// Two-node axial bar: one uniaxial material copy times the area between node I and node J,
// acting on the three translations of each node (UX, UY, UZ at I, then at J). It may add a
// geometric (P-delta) stiffness and forces across its axis (GeoK 1: KG of the present axial
// force, and KG times the bar's whole end displacements) and equivalent nodal loads of an
// element load case. A loaded bar carries the axial fixed-end forces of its loads as a frame
// member does (MemberLoad.h): its material is driven with the elongation of the loads as well, so
// that its axial force (printed, enveloped, recorded and checked for yield) is the whole axial
// force at end I; the force at end J differs from it by the axial loads along the bar.
class Truss : public Element {
public:
    // The material prototype and the recorder must be given; the element drives its own copy of
    // the material. The load case may be null.
    Truss(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double A, int GeoK, int OutCode,
          ElemLoadCase* FEFCase, double LFac, std::string E_Gp, std::string F_Gp, Recorder* tmpRecorder);
    ~Truss() override;

    void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) override;
    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    // Linear up to the material's first event, unless the P-delta switch is on.
    double GetLinearShare(const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override;
    void UpdateEnvelope(double timeOrStep) override;

    // The 6 x 6 stiffness and damping matrices are formed when asked from TTT and the axial
    // stiffnesses, in one buffer per operation shared by every Truss (the engine runs on one
    // thread): each stays valid until the next call of the same operation on any Truss.
    const Matrix& GetInitialStiffness() override;
    const Matrix& GetTangentStiffness() override;
    const Matrix& GetStiffnessChange() override;
    const Matrix& GetDampingMatrix(double a, double b) override;
    const Matrix& GetDampingChange(double a) override;
    const Matrix& GetGeometricStiffness() override;
    const Matrix& GetTotalGeometricStiffness() const override;
    const Matrix& GetResistingForce() override;
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override;
    void SetElementLoadShare(double share) override;

    // Kind 0 axial force, 1 total extension, 2 plastic extension; the local DOF must be 0.
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool HandsOutUnloadingStiffness() const override { return fall.Handing(); }
    bool TakeFalls(int step) override;
    bool IsDampingModified() const override { return stiffnessModified; }

    double GetLength() const { return L; }
    double GetArea() const { return A; }
    double GetAxialForce() const { return N; }
    double GetDampingAxialForce() const { return Fd; }
    double GetTotalStrainEnergy() const { return totalStrainEnergy; }
    double GetHystereticEnergy() const { return hystereticEnergy; }
    double GetDampingEnergy() const { return dampingEnergyOwn; }
    ElemLoadCase* GetLoadCase() const { return loadCase; }
    double GetLoadFactor() const { return loadFactor; }
    // Unit vectors of the axis and of the two transverse directions.
    const double* GetAxis() const { return e; }
    const double* GetTransverseP() const { return p; }
    const double* GetTransverseQ() const { return q; }

private:
    Material& Mat() const { return *materials[0]; }
    // Gathers the element's six values from a global vector indexed by equation number - 1.
    void Gather(const double* global, Matrix& local) const;
    // The axial component T x local of six gathered values (an elongation or its rate).
    double Axial(const Matrix& local) const;
    // Tangent re-formed from the material: K and dK, flag set.
    void ReformTangent();
    // Geometric stiffness increment from the last change of the axial force.
    void FormGeometricIncrement();
    // Adds the last increment dKG to the geometric stiffness not yet handed to the system (or
    // starts it afresh after a hand-over).
    void AccumulateGeometricIncrement();
    // Adds an axial force (and optionally the P-delta force) at the upper end to the force group.
    void AddToForceGroup(GroupData& groupData, double axial, bool withPDelta);
    // Adds the applied share of the loads' fixed-end forces at the upper end, less the axial
    // force at end I that the material carries, to the force group: with the axial force N
    // these give the bar's whole force at that end.
    void AddLoadToForceGroup(GroupData& groupData);
    // out = TT x axial (the six global end forces of an axial force), in out's own storage.
    void AxialToGlobal(double axial, Matrix& out) const;

    double L = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    double A;
    ElemLoadCase* loadCase;
    double loadFactor;
    double k0 = 0.0;
    double previousStiffness = 0.0;
    double currentStiffness = 0.0;
    double e[3] = {}, p[3] = {}, q[3] = {};
    Matrix T, TT, TTT, B, BT, rotation;
    Matrix loadVector;
    // The element loads as the bar carries them (only the axial component is a basic force);
    // made when the bar has a load case.
    std::unique_ptr<MemberLoad> memberLoad;
    // The axial stiffness as a 6 x 6 basic stiffness (only its first entry is not 0), for the
    // member-load bookkeeping.
    double basicK0[36] = {};
    enum class Slot { initial, tangent, change, damping, dampingChange, count };
    static Matrix& Scaled(Slot slot, double s, const Matrix& in);
    // Whether the tangent was reformed (before, the stiffness change is zero).
    bool reformed = false;
    // B, its transpose, dKG, KG, the bar's whole end displacements (the sum of the increments it
    // took) and the P-delta forces are made for a P-delta member (GeoK 1) only; the others give
    // zeros for the geometric stiffness. G4 and geometricWork are the work of dKG.
    static const Matrix& Zeros6();
    Matrix dKG, KG, displacement, G4, geometricWork;
    // The part of KG not yet handed to the system's stiffness (GetGeometricStiffness); sized
    // only when GeoK is 1, at the first state update.
    Matrix pendingKG;
    bool geometricHandedOver = true;
    double N = 0.0, previousN = 0.0;
    double Fd = 0.0;
    double deviceForce = 0.0;
    // One buffer per force operation, so that each returned vector stays valid until the next
    // call of the same operation.
    Matrix resistingForce, dampingForce, deviceForceVector;
    // Extremes: axial force, total extension, plastic extension (largest, smallest) with times.
    Extremes forceEnv;
    Extremes extensionEnv;
    Extremes plasticEnv;
    double posPlasticExt = 0.0, negPlasticExt = 0.0;
    bool stiffnessModified = false;
    TakenFall fall;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;
    double stressRatio = 0.0, maxStressRatio = 0.0, timeMaxStressRatio = 0.0;
    Matrix dispIncr;
    Matrix pDeltaForce;
    // The nodes' velocities of the last dynamic update (work of the damping force).
    Matrix velocity;
};
