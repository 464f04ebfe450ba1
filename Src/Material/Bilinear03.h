#pragma once

#include "Material/Material.h"

// Symmetric bilinear law with a movable elastic range fyt - fyc wide. The stress is tracked
// directly; whenever yielding ends, by unloading or at the commit, the range is moved so that one
// of its ends lies at the present point.
// State codes: 0 elastic moving towards tension, 1 yielding in tension, 2 elastic moving towards
// compression, 3 yielding in compression.
class Bilinear03 : public Material {
public:
    Bilinear03(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu);

    // Built from the present ends of the elastic range (fyt and fyc until the material is driven).
    Material* GetCopy() override;
    double GetInitialTangent() override { return Ei; }
    double GetTangent() override { return E; }
    double GetStress() override { return stress; }
    double GetPoissonRatio() override { return nu; }
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    // Forgets the step; a yielding state is re-centred (1 becomes 2, 3 becomes 0).
    void CommitState() override;
    // Writes nothing, neither values nor count.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override { return stateCode == 1 || stateCode == 3; }

private:
    double FlooredEi() const;
    // Moves the elastic range so that its upper (lower) end lies at the present point.
    void RecentreAtTop();
    void RecentreAtBottom();

    double eyt;
    double eyc;
    double nu;
    double fyt;
    double syt;
    double fyc;
    double syc;
    double Ei;
    double E;
    double SHR;
    int lastStep = -1;
};
