#pragma once

#include "Section/Fiber.h"

// The fibre kind with one uniaxial material.
class UniaxialFiber : public Fiber {
public:
    // Takes its own copy of material (GetCopy); the stiffness starts from the copy's tangent,
    // the force at zero.
    UniaxialFiber(std::string& nameText, double y, double z, double area, Material* material);

    void Print(std::FILE* file) override;
    double GetY() override { return y; }
    double GetZ() override { return z; }
    double GetArea() override { return area; }
    Material* GetMaterial() override { return materials.front().get(); }
    Fiber* GetCopy() override;
    const Matrix& GetStiffness() override { return stiffness; }
    const Matrix& GetForce() override { return force; }
    // stiffness = Et A v v^T with the material's present tangent.
    void UpdateStiffness() override;
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    bool IsYielded() override;
    void CommitState() override;
    int GetStateCode() override { return stateCode; }

private:
    Matrix stiffness;
    Matrix force;
};
