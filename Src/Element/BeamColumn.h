#pragma once

#include "Element/BeamColumnOutput.h"
#include "Element/Element.h"
#include "Element/MemberLoad.h"
#include "Section/EndStiffness.h"
#include "Utility/Matrix.h"
#include "Utility/SmallMatrix.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

class ElemLoadCase;
class LinearElemCrdTransf;
class RigidEndZone;

// Three-dimensional frame member between two nodes, optionally shortened at both ends by a rigid
// end zone, whose inelastic behaviour is lumped in one beam-column section copy (bending springs
// about the local z and y axes at both ends, shear springs, an axial and a torsional spring).
// Small displacements: geometry, local axes and the matrices A (basic deformations from the
// twelve nodal displacements), G (transverse, for the P-delta stiffness) and the rotation are
// those of LinearElemCrdTransf and never change. It may add a P-delta stiffness and forces
// (GeoK 1: KG of the present axial force, and KG times the member's whole end displacements) and
// the equivalent nodal loads of an element load case.
//
// Local components (the order of all per-component output): 0 Mz_I, 1 Mz_J, 2 My_I, 3 My_J,
// 4 Vy_I, 5 Vy_J, 6 Vz_I, 7 Vz_J, 8 axial force, 9 torque.
class BeamColumn : public Element {
public:
    // tmpSection (the prototype) and tmpRecorder must be given; the element drives its own copy
    // of the section, bound to the clear length, the node-to-node length and the end-stiffness
    // coefficients (a default EndStiffness is 4, 4, 2, 4, 4, 2). The rigid end zone and the load
    // case may be null; PhiY is the roll angle of the local axes in degrees.
    // End nodes at the same position, or a rigid end zone that takes the whole member or more
    // along any axis, end the run with a fatal message naming the element.
    BeamColumn(std::string tag, Node* nodeI, Node* nodeJ, Section* tmpSection, RigidEndZone* REZ, int GeoK, int OutCode,
               ElemLoadCase* FEFCase, double LFac, const EndStiffness& coefficients, std::string E_Gp, std::string F_Gp,
               double PhiY, Recorder* tmpRecorder);
    ~BeamColumn() override;

    void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) override;
    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    // Linear up to the section's first event, unless the P-delta switch is on or the section's
    // yield moments move with its axial force.
    double GetLinearShare(const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override;
    void UpdateEnvelope(double timeOrStep) override;

    // The 12 x 12 matrices are not kept by the element: each is formed from the basic stiffness
    // and the compatibility when asked, in one buffer per operation shared by every BeamColumn,
    // and stays valid until the next call of the same operation on any BeamColumn.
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

    // Kind 0 member end force, 1 deformation, 2 accumulated plastic deformation of component dof
    // (0 to 9); other kinds 0.
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;
    void PrintDuctilityIndex(std::FILE* file, bool firstElement) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return stiffnessModified; }

    // The labels of the ten local components ("Bending-Z-I" ... "Torsional").
    static constexpr const char* const* kLabels = BeamColumnOutput::kLabels;

    double GetLength() const { return L; }
    double GetNodeToNodeLength() const { return L0; }
    const double* GetAxisX() const { return ex; }
    const double* GetAxisY() const { return ey; }
    const double* GetAxisZ() const { return ez; }
    double GetRollAngle() const { return PhiY; }
    const EndStiffness& GetCoefficients() const { return ownCoefficients ? *ownCoefficients : kDefaultCoefficients; }
    Section& GetSectionCopy() const { return *sections[0]; }
    RigidEndZone* GetRigidEndZone() const { return rigidEndZone; }
    ElemLoadCase* GetLoadCase() const { return loadCase; }
    double GetLoadFactor() const { return LFac; }
    // Formed when asked, like the 12 x 12 matrices above.
    const Matrix& GetCompatibility() const;
    const Matrix& GetRotation() const;
    const Matrix& GetBasicStiffness() const;
    // Section forces after the last state determination (10 x 1) and the basic forces (6 x 1).
    // With element loads the section forces hold the end moments, axial force and torque of the
    // applied loads as well (MemberLoad.h), and the end shears when the section carries them.
    const Matrix& GetSectionForces() const { return F; }
    // The member's end forces in the ten components: the section forces plus, with element
    // loads, the applied share of their simple-span reactions in the end shears, unless the
    // section's shear springs carry them (Section::CarriesLoadShear). The section forces
    // themselves when the member has no loads or its section carries them; otherwise formed
    // when asked, like the 12 x 12 matrices.
    const Matrix& GetEndForces() const;
    // The basic forces are those of the section forces 8, 9, 0, 1, 2, 3 (formed when asked).
    const Matrix& GetBasicForces() const;
    double GetAxialForceI() const { return NI; }
    double GetAxialForceJ() const { return NJ; }
    double GetStrainEnergy() const { return strainEnergyOwn; }
    double GetHystereticEnergy() const { return hystereticEnergy; }
    double GetDampingEnergy() const { return dampingEnergyOwn; }
    double GetRatioI() const { return output.GetRatioI(); }
    double GetRatioJ() const { return output.GetRatioJ(); }

private:
    using Basic = SmallMatrix<6, 6>;

    Section& Sec() const { return *sections[0]; }
    // The buffers of the matrices formed when asked, one per operation, shared by every
    // BeamColumn (the engine runs on one thread).
    enum class Slot {
        initial,
        tangent,
        change,
        damping,
        dampingChange,
        compatibility,
        basic,
        rotation,
        load,
        resisting,
        basicForces,
        endForces,
        formed,
        geometric,
        count  // formed, geometric: the unkept products of the transformation
    };
    static Matrix& Scratch(Slot slot);
    static Matrix& Sized(Slot slot, int rows, int columns);
    void Gather(const double* global, SmallMatrix<12, 1>& local) const;
    // out (12 x 12) = transpose(A) basic A, with the sums of the Matrix products.
    void ToGlobal(const Basic& basic, Matrix& out) const;
    // The end forces transpose(A) q (plus the P-delta forces) into resisting, and transpose(A)
    // qd into the dynamic state's damping force, in one pass over the rows (either may be left
    // out: resisting null, damping false).
    void FormEndForces(double* resisting, bool damping);
    void ReformTangent();
    // Forms the nodal loads of the load case (the fixed-end forces in global axes) for the
    // member load to keep; called once, by the constructor.
    void KeepNodalLoads();
    void FormGeometricIncrement(double previousAxial);
    // Adds the last increment dKG to the geometric stiffness not yet handed to the system (or
    // starts it afresh after a hand-over).
    void AccumulateGeometricIncrement();
    // Before an update or a commit of the section: notes its stiffness (a mark when the section
    // counts its changes, else a copy). After it: whether the stiffness changed by more than the
    // threshold in the lower triangle.
    void NoteSectionStiffness();
    bool SectionStiffnessChanged();
    static bool StiffnessDiffers(const double* before, const double* after);
    void CheckGeometry(Node* nodeI, Node* nodeJ);

    double L = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    RigidEndZone* rigidEndZone;
    ElemLoadCase* loadCase;
    double LFac;
    // The loads of the case as the member carries them; null without a case.
    std::unique_ptr<MemberLoad> memberLoad;
    bool geometricHandedOver = true;
    Matrix F;
    double NI = 0.0, NJ = 0.0;
    // The resisting force is formed when asked, in a buffer of the operation like the matrices;
    // the damping force is kept in the dynamic state. The device force is always zero.
    // Whether the dynamic state's damping force is that of the present state.
    bool dampingForceCurrent = false;
    double ex[3] = {}, ey[3] = {}, ez[3] = {};
    double PhiY;
    // The end-stiffness coefficients, kept only when they are not the defaults.
    static inline const EndStiffness kDefaultCoefficients{};
    std::unique_ptr<EndStiffness> ownCoefficients;
    // Extremes, capacity ratios and the output lines and record.
    BeamColumnOutput output;
    bool stiffnessModified = false;
    double strainEnergyOwn = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;
    double L0 = 0.0;
    // Storage of the section forces F, inside the element.
    static constexpr int kStepValues = 10;
    std::array<double, kStepValues> stepValues{};

    // What only a P-delta member (GeoK 1) keeps: G, the geometric stiffness increment dKG, its
    // sum KG (that of the present axial force), the part of KG not yet handed to the system's
    // stiffness (GetGeometricStiffness; sized at the first state update), the member's whole end
    // displacements (the sum of the increments it took) and the P-delta end forces, KG times
    // them.
    struct Geometric {
        Geometric();
        Matrix G, dKG, KG, pendingKG, pDeltaForce;
        SmallMatrix<12, 1> displacement;
        double values[48 + 2 * 144 + 12] = {};
    };
    std::unique_ptr<Geometric> geometric;
    // What only a dynamic analysis needs, made at the first dynamic state update: k a + k0 b
    // for the a and b it was formed with (NaN: not formed), the basic damping forces and the
    // damping end forces.
    struct Dynamic {
        Dynamic();
        Basic dampingBasic;
        double dampingA = std::numeric_limits<double>::quiet_NaN(), dampingB = 0.0;
        SmallMatrix<6, 1> qd, qdPrev;
        Matrix dampingForce;
        double dampingValues[12] = {};
    };
    std::unique_ptr<Dynamic> dynamic;
    Dynamic& DynamicState();
    // The work of one state update, shared by every BeamColumn: nothing in it outlives the
    // update (the dynamic update reads the static one's dv).
    struct Work {
        SmallMatrix<12, 1> dispIncr, nodeVelocity;
        SmallMatrix<6, 1> dv, vb;
        SmallMatrix<10, 1> FPrev;
        Matrix deformationIncr;  // dv as the Matrix the section reads
    };
    static Work& StepWork();

    // A (6 x 12): kept only by a member with a rigid end zone, whose arms enter it through a
    // product. Any other member forms it from its axes and clear length, with the very
    // expressions of LinearElemCrdTransf::Form, in one matrix shared by every BeamColumn that
    // remembers whose it holds: the calls of a member in a row (a state update with its dv, vb
    // and end forces, then the forces the tracer asks for at once) form it once; it is valid
    // until another member's is formed.
    using Compatibility = SmallMatrix<6, 12>;
    const Compatibility& CompatibilityMatrix() const;
    std::unique_ptr<Compatibility> keptCompatibility;

    // Fixed-size work of the state determination: nothing is allocated or copied whole in a step.
    // The tangent basic stiffness.
    Basic kBasic;
    // Made at the first reform of the tangent: the initial basic stiffness (until then the
    // tangent itself) and the tangent before the last reform (until then the stiffness change is
    // zero). While prevIsTangent the previous tangent equals kBasic (every state update starts
    // so) and is not copied. A member that stays elastic never makes them.
    struct Reformed {
        Basic initial, previous;
    };
    std::unique_ptr<Reformed> reformed;
    const Basic& InitialBasic() const { return reformed ? reformed->initial : kBasic; }
    bool prevIsTangent = true;
    // Section stiffness at the start of an update, for a section that does not count its changes.
    std::unique_ptr<Basic> stiffnessStart;
    std::uint64_t stiffnessChangesStart = 0;
};
