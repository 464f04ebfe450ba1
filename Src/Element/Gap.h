#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Element/TakenFall.h"
#include "Utility/Matrix.h"

// Two-node compression-only gap on the three translations of each node (UX, UY, UZ at I, then
// at J). The distance L between the nodes at construction is the opening: the element carries
// nothing until the accumulated elongation of all state determinations has closed it, and then
// drives its material copy (force against deformation, no area or length) by the overlap
//
//     c = min(L + sum of elongation increments, 0)
//
// so a gap may close in one step or over many, and it reopens only when the nodes move apart
// again. While closed the axial force is the material's stress and the stiffness its tangent;
// while open both are 0. Opening or closing re-forms the stiffness and reports the change.
// Its output record carries no data and it writes no text lines.
class Gap : public Element {
public:
    // The material prototype must be given; the element drives its own copy.
    Gap(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat1, int OutCode, std::string E_Gp, std::string F_Gp);
    ~Gap() override;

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

    // Kind 0 axial force, 1 material deformation (the overlap), 2 accumulated plastic deformation;
    // dof 0 to 2.
    double GetResponse(int kind, int dof) override;
    void CreateOutputCategory(OSigCategory*& elemCtgry) override;

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* /*file*/, bool /*header*/) override {}
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return stiffnessModified; }
    bool IsDampingModified() const override { return stiffnessModified; }

    double GetLength() const { return L; }
    double GetAxialForce() const { return N; }
    double GetDampingAxialForce() const { return Qd; }
    double GetClosure() const { return c; }
    double GetStiffness() const { return k; }
    bool IsClosed() const { return c < 0.0; }
    double GetTotalStrainEnergy() const { return totalStrainEnergy; }
    double GetHystereticEnergy() const { return hystereticEnergy; }
    double GetDampingEnergy() const { return dampingEnergyOwn; }

    bool HandsOutUnloadingStiffness() const override { return fall.Handing(); }
    bool TakeFalls(int step) override;

private:
    Material& Mat() const { return *materials[0]; }
    // k from the material when closed (0 when open), K and dK, flag set.
    void ReformStiffness();
    void AxialToGlobal(double axial, Matrix& out) const;

    double dx = 0.0, dy = 0.0, dz = 0.0;
    double L = 0.0;
    double e[3] = {};
    double k0 = 0.0, previousK = 0.0, k = 0.0;
    Matrix T, TT, TTT;
    Matrix loadVector;
    Matrix K0, K, dK, C, dC, KG;
    double N = 0.0, previousN = 0.0;
    double Qd = 0.0, previousQd = 0.0;
    double deviceForce = 0.0;
    Matrix resistingForce, dampingForce, deviceForceVector;
    // Accumulated elongation, the overlap of the last and the previous determination, and the
    // last increment of the overlap (what the material took).
    double elongation = 0.0;
    double c = 0.0, previousC = 0.0, materialIncrement = 0.0;
    Extremes forceEnv;
    Extremes deformationEnv;
    Extremes plasticEnv;
    double posPlastic = 0.0, negPlastic = 0.0;
    bool stiffnessModified = false;
    double totalStrainEnergy = 0.0, hystereticEnergy = 0.0, dampingEnergyOwn = 0.0;

    // Its law on a fall, taken for the rest of a step (TakenFall).
    TakenFall fall;
};
