#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

#include <array>

// Six independent springs between two nodes, one per global DOF (UX, UY, UZ, RX, RY, RZ; I's
// six, then J's), each with its own material copy (no area or length: the material's stress is
// the force, its strain the deformation) and a viscous dashpot in parallel,
//
//     Fd(i) = Ci sign(v) |v|^eta_i + (b x initial + a x current stiffness(i)) v,
//
// where v is the relative velocity. Deformation i = node I's DOF i minus node J's; there are no
// local axes. The damping matrix is the secant one of the last dynamic determination.
class SixDJoint : public Element {
public:
    using Six = std::array<double, 6>;

    // Every material prototype and the recorder must be given; the materials in direction order.
    SixDJoint(std::string tag, Node* nodeI, Node* nodeJ, const std::array<Material*, 6>& tmpMats, const Six& C,
              const Six& eta, int OutCode, std::string E_Gp, Recorder* tmpRecorder);
    ~SixDJoint() override;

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
    // The secant damping of the dashpots; the Rayleigh coefficients are already in it.
    const Matrix& GetDampingMatrix(double a, double b) override;
    const Matrix& GetDampingChange(double a) override;
    const Matrix& GetGeometricStiffness() override { return KG; }
    const Matrix& GetTotalGeometricStiffness() const override { return KG; }
    const Matrix& GetResistingForce() override;
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override { return loadVector; }

    // Kind 0 spring force, 1 deformation, 2 plastic deformation of direction dof (0 to 5).
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;
    void PrintDuctilityIndex(std::FILE* file, bool firstElement) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return dampingModified; }

    double GetSpringForce(int i) const { return Fs[static_cast<std::size_t>(i)]; }
    double GetDampingForceOf(int i) const { return Fd[static_cast<std::size_t>(i)]; }
    double GetStiffness(int i) const { return current[static_cast<std::size_t>(i)]; }

    bool HandsOutUnloadingStiffness() const override { return falls.Handing(); }
    bool TakeFalls(int step) override;

private:
    Material& Mat(int i) const { return *materials[static_cast<std::size_t>(i)]; }
    // local[i] = I's DOF i minus J's.
    static void Relative(const double global[12], Six& local);
    // out = T^T diag(values) T, in out's own storage.
    static void FormGlobal(const Six& values, Matrix& out);
    static void ToGlobal(const Six& local, Matrix& out);
    void ReformTangent();

    Six initial{}, previous{}, current{};
    Matrix loadVector;
    Matrix K0, K, dK, C, dC, KG;
    Six Fs{}, previousFs{}, Fd{}, previousFd{}, deviceForces{};
    Matrix resistingForce, dampingForce, deviceForce;
    std::array<Extremes, 6> totalForceEnv{}, dampingForceEnv{}, springForceEnv{}, deformationEnv{}, plasticEnv{};
    Six posPlastic{}, negPlastic{};
    bool stiffnessModified = false;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;
    Six coefficient{}, exponent{};
    Six initialDamping{}, currentDamping{}, previousDamping{};
    bool dampingModified = false;

    // Its springs' laws on a fall, taken for the rest of a step.
    TakenFalls<6> falls;
};
