#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

// Two-node axial damper on the three translations of each node (UX, UY, UZ at I, then at J): a
// viscous dashpot of coefficient C and velocity exponent eta (force C |v|^eta) with an axial
// spring made of one uniaxial material copy times the area A.
//
//   model type 0  spring and dashpot side by side: the spring follows the material as a truss
//                 does; the dashpot force Fd = sign(v) C |v|^eta + (a k + b k0) v, (a, b) the
//                 Rayleigh coefficients of the dynamic call; damping matrix (Fd / v) T^T T.
//   model type 1  spring and dashpot in series (Maxwell): no stiffness and no resisting force;
//                 per dynamic determination, with c the secant dashpot coefficient, k the spring
//                 stiffness and dt the element's time step,
//                     F = c_eq v + H,  c_eq = beta = k c dt / (k dt + 2 c),
//                     alpha = (2 c - k dt) / (2 c + k dt),  H = alpha F_prev + beta v_prev,
//                 c_eq T^T T is the damping matrix, c_eq v the damping force, and the history
//                 term still to come is handed to the time integration as the device force.
//                 Building one raises InertiaForceFlag for the whole run.
// The end nodes must not coincide (a fatal message names the element).
class Damper : public Element {
public:
    // The material prototype and the recorder must be given; the element drives its own copy of
    // the material.
    Damper(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double A, double C, double eta, int OutCode,
           std::string E_Gp, std::string F_Gp, Recorder* tmpRecorder, int modelType);
    ~Damper() override;

    void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) override;
    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override;
    void UpdateEnvelope(double timeOrStep) override;

    const Matrix& GetInitialStiffness() override { return modelType == 1 ? zeroMatrix : K0; }
    const Matrix& GetTangentStiffness() override { return modelType == 1 ? zeroMatrix : K; }
    const Matrix& GetStiffnessChange() override { return modelType == 1 ? zeroMatrix : dK; }
    const Matrix& GetDampingMatrix(double a, double b) override;
    const Matrix& GetDampingChange(double a) override;
    const Matrix& GetGeometricStiffness() override { return zeroMatrix; }
    const Matrix& GetTotalGeometricStiffness() const override { return zeroMatrix; }
    const Matrix& GetResistingForce() override;
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override;

    // Kind 0 spring force, 1 damping force, 2 extension of the material; the local DOF must be 0.
    double GetResponse(int kind, int dof) override;
    // Children "STIFFNESS FORCE", "DAMPING FORCE" and "DEFORMATION", each labelled "Axial".
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return dampingModified; }

    int GetModelType() const { return modelType; }
    double GetLength() const { return L; }
    // Axial forces: spring, damping (model type 1: its implicit part c_eq v) and, for model
    // type 1, the series force.
    double GetSpringForce() const { return Fs; }
    double GetDampingAxialForce() const { return Fd; }
    double GetSeriesForce() const { return F; }
    // The explicit history force of model type 1 handed to the next step.
    double GetAxialDeviceForce() const { return H; }
    double GetAxialVelocity() const { return velocity; }
    double GetDampingCoefficient() const { return currentC; }
    double GetEquivalentCoefficient() const { return cEq; }
    double GetDampingEnergy() const { return dampingEnergyOwn; }

protected:
    // The dashpot law, for the kinds of damper that share everything else. The model-type-0
    // force at velocity v with the Rayleigh coefficients (a, b) of the call, and the model-type-1
    // secant coefficient at velocity v.
    virtual double DashpotForce(double v, double a, double b) const;
    virtual double SeriesCoefficient(double v) const;
    // The dashpot coefficient after a commit and at construction.
    void SetCommittedCoefficient(double c);
    // The element's name line in the ".Element" and envelope headers and in the history header.
    virtual const char* KindName() const { return "Damper"; }

    Material& Mat() const { return *materials[0]; }

    double L = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    double A;
    double C;
    double eta;
    double k0 = 0.0;
    double previousStiffness = 0.0, currentStiffness = 0.0;
    int modelType;

    bool HandsOutUnloadingStiffness() const override { return fall.Handing(); }
    bool TakeFalls(int step) override;

private:
    // The axial component of a global vector indexed by equation number - 1.
    double Axial(const double* global) const;
    void ReformTangent();
    void AddToForceGroup(GroupData& groupData, double axial) const;
    void AddEnergy(GroupData& groupData, double dW);
    // out = T^T x axial, in out's own storage.
    void AxialToGlobal(double axial, Matrix& out) const;
    // The series recurrence coefficients for the secant coefficient c and the spring stiffness k.
    void SetSeriesCoefficients(double c, double k);
    void UpdateSpring(double& strainEnergy, GroupData& groupData, bool& KModified, double D, int step);
    void UpdateSeriesStatic(GroupData& groupData, double D);
    // The current responses printed and recorded: total force, extension, damping force and
    // spring force by model type.
    double TotalForce() const { return modelType == 1 ? F : Fs + Fd; }
    double Extension() const;
    double DampingOut() const { return modelType == 1 ? F : Fd; }
    double SpringOut() const { return modelType == 1 ? F : Fs; }

    double e[3] = {};
    double committedC = 0.0;
    double previousC = 0.0, currentC = 0.0;
    bool dampingModified = false;
    Matrix T, TT, TTT;
    Matrix loadVector;
    Matrix K0, K, dK, Cm, dC;
    Matrix zeroMatrix;
    double Fs = 0.0, previousFs = 0.0;
    double Fd = 0.0, previousFd = 0.0;
    Matrix resistingForce, dampingForce, deviceForceVector;
    // Extremes (largest, smallest) with their times: total force, damping force, spring force,
    // extension, plastic extension.
    Extremes totalForceEnv;
    Extremes dampingForceEnv;
    Extremes springForceEnv;
    Extremes extensionEnv;
    Extremes plasticEnv;
    double posPlasticExt = 0.0, negPlasticExt = 0.0;
    bool stiffnessModified = false;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;
    double H = 0.0;
    double velocity = 0.0;
    double cEq = 0.0, beta = 0.0, alpha = 0.0, previousCEq = 0.0;
    double F = 0.0, previousF = 0.0;
    // The step of the last series determination and the state its history term comes from.
    int historyStep = -1;
    double stepStartF = 0.0, stepStartVelocity = 0.0, stepStartAlpha = 0.0, stepStartBeta = 0.0;
    double accumulatedDeformation = 0.0;

    // Its spring's law on a fall, taken for the rest of a step
    // (TakenFall).
    TakenFall fall;
};
