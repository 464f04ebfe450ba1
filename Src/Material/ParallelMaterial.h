#pragma once

#include "Material/Material.h"

#include <memory>
#include <vector>

// Several materials sharing the same strain and adding their stresses. It drives its own copies
// of the given materials through the event-to-event protocol and stops at the first event of
// any of them. Its own state code stays 0; it counts as yielded when any part does. The part
// copies belong to it and are released with it.
class ParallelMaterial : public Material {
public:
    // Takes a fresh copy (GetCopy) of each given material, in order.
    ParallelMaterial(std::string& nameText, const std::vector<Material*>& materials);

    Material* GetCopy() override;
    double GetInitialTangent() override;
    double GetTangent() override;
    double GetStress() override { return stress; }
    // Keeps every state when each of its parts does.
    bool KeepsEveryState() const override;
    // The mean of the parts' Poisson ratios.
    double GetPoissonRatio() override;
    void GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step) override;
    void UpdateState(double strainIncrement, int step, double fraction) override;
    void CommitState() override;
    // Count 0; nothing is written into parameters.
    void GetParameters(double* parameters, int& count) override;
    void Print(std::FILE* file) override;
    bool IsYielded() override;
    double GetYieldStrength() override;

private:
    std::vector<std::unique_ptr<Material>> parts;
    int lastStep = -1;
};
