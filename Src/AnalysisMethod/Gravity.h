#pragma once

#include "AnalysisMethod/StaticAnalysisMethod.h"

// Gravity analysis: the load patterns, each times its factor, applied in one step and recorded
// as output step 0.
class Gravity : public StaticAnalysisMethod {
public:
    Gravity(SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceKBuilder* kBuilder,
            NodalForceLoader* loader, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~Gravity() override;

    void Analyze(int position) override;
    void Print() override;
    // One output step of every kind, whatever the intervals.
    std::map<std::string, int> GetOutputCounts() override;

    // Load vector = every pattern with its full factor.
    void FormLoad();
};
