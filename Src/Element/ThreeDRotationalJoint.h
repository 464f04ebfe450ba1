#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

#include <array>

// Three rotational springs among three nodes I, J, K, each with its own material copy scaled to
// its initial stiffness Ki (moment = stress x Ki / initial tangent, rotation = strain):
//   spring 1: RX of I minus RX of J;  spring 2: RY of I minus RY of K;  spring 3: RZ of J minus RZ of K.
// Global DOFs in the order (RX, RY of I; RX, RZ of J; RY, RZ of K). Damping is Rayleigh's. It writes
// its definition to the echo but no result lines; its output record carries no data.
class ThreeDRotationalJoint : public Element {
public:
    using Three = std::array<double, 3>;

    // Every material prototype must be given. Without a recorder a failure is reported on the
    // error stream only.
    ThreeDRotationalJoint(std::string tag, Node* nodeI, Node* nodeJ, Node* nodeK,
                          const std::array<Material*, 3>& tmpMats, const Three& Ki, int OutCode, std::string E_Gp,
                          Recorder* tmpRecorder = nullptr);
    ~ThreeDRotationalJoint() override;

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
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override { return loadVector; }

    // Kind 0 moment, 1 rotation, 2 plastic rotation of spring dof (0 to 2).
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* /*file*/, bool /*header*/) override {}
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return stiffnessModified; }

    double GetMoment(int i) const { return Fs[static_cast<std::size_t>(i)]; }
    double GetDampingMoment(int i) const { return Fd[static_cast<std::size_t>(i)]; }
    double GetStiffness(int i) const { return current[static_cast<std::size_t>(i)]; }
    double GetTotalStrainEnergy() const { return totalStrainEnergy; }

    bool HandsOutUnloadingStiffness() const override { return falls.Handing(); }
    bool TakeFalls(int step) override;

private:
    Material& Mat(int i) const { return *materials[static_cast<std::size_t>(i)]; }
    // Spring values from the six global DOFs.
    static void ToSprings(const double global[6], Three& local);
    // out = T^T diag(values) T, in out's own storage.
    static void FormGlobal(const Three& values, Matrix& out);
    static void ToGlobal(const Three& local, Matrix& out);
    void ReformTangent();

    Three scale{};
    Three initial{}, previous{}, current{};
    Matrix loadVector;
    Matrix K0, K, dK, C, dC, KG;
    Three Fs{}, previousFs{}, Fd{}, previousFd{}, deviceMoments{};
    Matrix resistingForce, dampingForce, deviceForce;
    Three posPlastic{}, negPlastic{};
    std::array<Extremes, 3> momentEnv{}, rotationEnv{}, plasticEnv{};
    bool stiffnessModified = false;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;

    // Its springs' laws on a fall, taken for the rest of a step.
    TakenFalls<3> falls;
};
