#pragma once

#include "Material/Material.h"

#include <cmath>

// Bilinear law working in tension only (a cable or a tension brace). Below zero stress it goes
// slack and carries nothing until the strain comes back to where the slack began. When yielding
// ends (by unloading or at the commit) the upper end of the elastic range moves to the present
// stress. No plastic strain is counted.
// State codes: 0 elastic, 1 yielding, 2 slack.
class TensionOnlyBilinear : public Material {
public:
    TensionOnlyBilinear(std::string& nameText, double Ei, double SHR, double fy, double nu);

    // Built from the present upper end of the elastic range (fy until the material is driven).
    Material* GetCopy() override;
    double GetInitialTangent() override { return Ei; }
    double GetTangent() override { return E; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    // A yielding state becomes elastic with its range ending at the present stress.
    void CommitState() override;
    // Writes nothing, neither values nor count.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode == 1; }
    // Every reversal while yielding is an unloading: nothing is retraced within a step.
    bool KeepsEveryState() const override { return true; }

private:
    double FlooredEi() const { return std::abs(Ei) < 1e-12 ? 1e-12 : Ei; }

    double fy;
    double sy;
    double Ei;
    double E;
    double nu;
    double SHR;
    double slackStrain = 0.0;
    int lastStep = -1;
};
