#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

#include <array>

// Four-node shear panel. Nodes I, J, K, L go round its edges: I-J bottom, J-K right, K-L top,
// L-I left; it acts on UX, UY, UZ of I, J, K, L (12 global DOFs, in that order). In its own plane
// it has five local components:
//   0 vertical extension    (mean top minus mean bottom displacement along the left edge)
//   1 vertical bending      (top edge rotation minus bottom edge rotation)
//   2 horizontal extension  (mean right minus mean left displacement along the bottom edge)
//   3 horizontal bending
//   4 shear deformation     (H x shear strain: mean top minus mean bottom displacement along the
//                            bottom edge, plus H/W x (mean right minus mean left displacement
//                            along the left edge))
// Components 0-3 are linear elastic with stiffness E0 t W/H, E0 t W^3/(12H), E0 t H/W and
// E0 t H^3/(12W). The shear drives one material copy with the shear strain divided by the shear
// factor 2(1 + nu), so the material's stress is the shear stress; the shear force is
// stress x t x W and the shear stiffness E t W / (H x shear factor) = G t W / H.
// A panel of zero width or height ends the run; a panel whose nodes are not a parallelogram is
// warned about once and built all the same.
class Panel : public Element {
public:
    static constexpr int kLocal = 5;
    static constexpr int kGlobal = 12;

    // The material prototype and the recorder must be given; the element drives its own copy.
    Panel(std::string tag, Node* nodeI, Node* nodeJ, Node* nodeK, Node* nodeL, Material* tmpMat, double t, int OutCode,
          std::string E_Gp, std::string F_Gp, Recorder* tmpRecorder);
    ~Panel() override;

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
    const Matrix& GetGeometricStiffness() override { return KG; }
    const Matrix& GetTotalGeometricStiffness() const override { return KG; }
    const Matrix& GetResistingForce() override;
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override { return zeroVector; }
    const Matrix& GetElementLoadVector() override { return zeroVector; }

    // Kind 0 force, 1 accumulated deformation of local component dof (0 to 4); kind 2 the plastic
    // shear deformation whatever dof.
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return stiffnessModified; }

    double GetWidth() const { return W; }
    double GetHeight() const { return H; }
    double GetThickness() const { return thickness; }
    double GetShearFactor() const { return shearFactor; }
    // Current force and accumulated deformation of local component i.
    double GetForce(int i) const { return F[i]; }
    double GetDeformation(int i) const { return accumulated[i]; }
    double GetPlasticShear() const { return plasticShear; }
    // The 5 x 12 map from the element's global displacements to its local components.
    const Matrix& GetTransformation() const { return T; }

    bool HandsOutUnloadingStiffness() const override { return fall.Handing(); }
    bool TakeFalls(int step) override;

private:
    Material& Mat() const { return *materials[0]; }
    // Projected edge geometry, W, H and T; stops the run on a zero width or height.
    void FormGeometry();
    // out (12 x 12) = T^T diag(k) T.
    void Congruent(const double k[kLocal], Matrix& out) const;
    // out (12 x 1) = T^T f.
    void ToGlobal(const double f[kLocal], Matrix& out) const;
    // local (5) = T x (the element's values of a global vector indexed by equation number - 1).
    void ToLocal(const double* global, double local[kLocal]) const;
    // Shear tangent re-formed from the material: K and dK, flag set.
    void ReformTangent();

    double thickness;
    double W = 0.0, H = 0.0;
    double E0 = 0.0;
    double shearFactor = 0.0;
    double kInitial[kLocal] = {}, kPrevious[kLocal] = {}, kCurrent[kLocal] = {};
    Matrix T;
    Matrix K0, K, dK, C, dC, KG;
    Matrix zeroVector;
    double F[kLocal] = {}, previousF[kLocal] = {}, Fd[kLocal] = {};
    double accumulated[kLocal] = {};
    // Work vectors of the state updates, kept so that a step allocates nothing.
    double D[kLocal] = {}, w[kLocal] = {};
    double work[kLocal] = {};
    Matrix resistingForce, dampingForce;
    // Extremes of each local component's force and accumulated deformation, and of the plastic
    // shear deformation, with their times.
    std::array<Extremes, kLocal> forceEnv{};
    std::array<Extremes, kLocal> deformationEnv{};
    Extremes plasticEnv;
    double posPlasticShear = 0.0, negPlasticShear = 0.0, plasticShear = 0.0;
    bool stiffnessModified = false;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;

    // Its shear law on a fall, taken for the rest of a step (TakenFall).
    TakenFall fall;
};
