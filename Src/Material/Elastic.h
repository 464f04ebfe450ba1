/*
 * Models a material whose stress depends on the total strain alone, not on the path or the step
 * that led there.
 */
#pragma once

#include "Material/Material.h"

// Linear elastic law: stress = E x strain. Never yields.
class Elastic : public Material {
public:
    Elastic(std::string& nameText, double E, double nu);

    Material* GetCopy() override;
    double GetInitialTangent() override { return E; }
    double GetTangent() override { return E; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    // Nothing to settle here, as no branch or reversal point is kept between steps.
    void CommitState() override {}
    // E; count 1.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return false; }
    // No method changes E after construction, so the tangent stays constant.
    bool IsLinearForGood() const override { return true; }

private:
    double E;
    double nu;
};
