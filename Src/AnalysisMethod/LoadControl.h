#pragma once

#include "AnalysisMethod/StaticAnalysisMethod.h"

// Load-controlled static analysis: the sum of the load patterns, each times its factor, applied
// in equal increments over the given number of steps.
class LoadControl : public StaticAnalysisMethod {
public:
    LoadControl(int steps, SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceKBuilder* kBuilder,
                NodalForceLoader* loader, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~LoadControl() override;

    void Analyze(int position) override;
    void Print() override;

    // Load vector = the load increment of one step.
    void FormLoadIncrement();
};
