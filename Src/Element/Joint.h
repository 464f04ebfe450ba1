#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

// Beam-column joint (panel zone): one rotational spring between the rotations of node I and node
// J (RX, RY, RZ at I, then at J) about one axis, either a global axis ("RX", "RY", "RZ") or, for
// "0", the direction from the midpoint of I and J towards point K. The relative rotation is I's
// minus J's about the axis. The material copy is scaled by s = Ki / (its initial tangent), so the
// spring starts at Ki: moment = material stress x s, rotation = material strain.
class Joint : public Element {
public:
    // The material prototype and the recorder must be given. The axis text is "RX", "RY", "RZ"
    // or "0"; point K is used for "0" only.
    Joint(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double Ki, int OutCode, std::string localAxis,
          std::string E_Gp, double xK, double yK, double zK, Recorder* tmpRecorder);
    ~Joint() override;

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

    // Kind 0 moment, 1 rotation, 2 plastic rotation; the local DOF must be 0.
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return stiffnessModified; }

    const std::string& GetLocalAxis() const { return localAxis; }
    double GetScale() const { return scale; }
    double GetMoment() const { return M; }
    double GetRotationalStiffness() const { return currentStiffness; }
    // The 1 x 6 transformation: relative rotation = T x (RX, RY, RZ of I, then of J).
    const Matrix& GetTransformation() const { return T; }

    bool HandsOutUnloadingStiffness() const override { return fall.Handing(); }
    bool TakeFalls(int step) override;

private:
    Material& Mat() const { return *materials[0]; }
    void ReformTangent();
    void ToGlobal(double moment, Matrix& out) const;

    std::string localAxis;
    double pointK[3] = {};
    double scale = 1.0;
    double k0 = 0.0, previousStiffness = 0.0, currentStiffness = 0.0;
    Matrix T, TT, TTT;
    Matrix loadVector;
    Matrix K0, K, dK, C, dC, KG;
    double M = 0.0, previousM = 0.0;
    double dampingMoment = 0.0, deviceMoment = 0.0;
    Matrix resistingForce, dampingForce, deviceForce;
    Extremes momentEnv;
    Extremes rotationEnv;
    Extremes plasticEnv;
    double posPlasticRotation = 0.0, negPlasticRotation = 0.0;
    bool stiffnessModified = false;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;

    // Its law on a fall, taken for the rest of a step (TakenFall).
    TakenFall fall;
};
