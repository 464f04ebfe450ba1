#pragma once

#include "Element/Element.h"
#include "Element/Extremes.h"
#include "Utility/Matrix.h"

#include <array>

// A test specimen taken as a boundary condition of the model: a two-node element whose whole
// behaviour is a given 12 x 12 stiffness K in its local axes (rows and columns: axial, shear y,
// shear z, torsion, bending about y, bending about z at end I, then the same at end J). It
// supplies stiffness only: the specimen's restoring force comes from the laboratory, so its
// resisting, damping, device and element-load vectors are zero, and so is its damping matrix.
//
// Local axes (no roll): ex runs from I to J; ez is normal to the plane of the element and the
// global Y axis and ey = ez x ex; an element along Y takes ey normal to the plane of the element
// and the global Z axis (I (0,0,0) to J (0,3,0): ey = (-1,0,0), ez = (0,0,1)). Nodes at the same
// position give zero axes; the element command refuses them.
//
// Linear, without trial state: every state update adds at once
//     du = T x (global increments),  u += du,  F += K du,
// and 0.5 sum (F_before + F) du to the strain energy (and to its energy group). Its force group
// receives the first three end forces of end J (end I when J lies below I, dy < 0), turned to
// global axes. Commit only clears the (zero) damping force.
class HybridBC : public Element {
public:
    using Vector12 = std::array<double, 12>;

    // K must be 12 x 12; it is copied as given (no symmetry or sign test).
    HybridBC(std::string tag, Node* nodeI, Node* nodeJ, const Matrix& K, int OutCode, std::string E_Gp,
             std::string F_Gp);
    ~HybridBC() override;

    void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) override;
    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override;
    void UpdateEnvelope(double timeOrStep) override;

    const Matrix& GetInitialStiffness() override { return K0; }
    const Matrix& GetTangentStiffness() override { return Kt; }
    const Matrix& GetStiffnessChange() override { return zero; }
    // Zero whatever the coefficients.
    const Matrix& GetDampingMatrix(double a, double b) override;
    const Matrix& GetDampingChange(double a) override;
    const Matrix& GetGeometricStiffness() override { return zero; }
    const Matrix& GetTotalGeometricStiffness() const override { return zero; }
    const Matrix& GetResistingForce() override;
    // Its end forces K u in global axes: a static analysis balances them with the loads.
    const Matrix& GetStaticResistingForce() override;
    const Matrix& GetDampingForce() override;
    const Matrix& GetDeviceForce() override;
    const Matrix& GetElementLoadVector() override { return loadVector; }

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* file, bool header) override;
    void PrintEnvelope(std::FILE* file, bool header) override;
    void PrintHistoryLine(std::FILE* file, const double* record, bool header) override;
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return false; }
    bool IsDampingModified() const override { return false; }

    // Unit local axes in global components.
    const double* GetAxisX() const { return R[0]; }
    const double* GetAxisY() const { return R[1]; }
    const double* GetAxisZ() const { return R[2]; }
    const Matrix& GetLocalStiffness() const { return K; }
    double GetForce(int i) const { return F[static_cast<std::size_t>(i)]; }
    double GetDeformation(int i) const { return u[static_cast<std::size_t>(i)]; }
    double GetDisplacementIncrement(int i) const { return du[static_cast<std::size_t>(i)]; }
    double GetVelocity(int i) const { return v[static_cast<std::size_t>(i)]; }
    double GetDampingForceOf(int i) const { return Fd[static_cast<std::size_t>(i)]; }

private:
    // The element's twelve values of a global vector indexed by equation number - 1, turned to
    // local axes.
    void GatherLocal(const double* global, Vector12& local) const;

    double R[3][3] = {};  // rows ex, ey, ez: global to local
    double dy = 0.0;
    Matrix K, K0, Kt, zero, C;
    Matrix loadVector, output;
    Vector12 u{}, du{}, v{}, F{}, Fp{}, Fd{};
    std::array<Extremes, 12> forceEnv{}, deformationEnv{};
};
