#pragma once

#include "AnalysisMethod/AbsDispControl.h"

// Pushover analysis: displacement control of one monitored DOF as in AbsDispControl, recording
// output only
// at the first and the last step and at every step in which the structure changed (an element
// event needed a correction). A step that does not converge is reported as a warning and the
// analysis goes on.
class Pushover : public AbsDispControl {
public:
    Pushover(double targetDisp, int steps, int node, int dof, SpaceModel* model, DOFNumberer* numberer,
             SystemEquation* sysEQ, SpaceKBuilder* kBuilder, NodalForceLoader* loader, GaussSolver* solver,
             Recorder* recorder, int geoNLCode);
    ~Pushover() override;

    void Analyze(int position) override;
    void Print() override;
    // The number of steps recorded so far (0 before the run) for every kind.
    std::map<std::string, int> GetOutputCounts() override;

    int GetOutputSteps() const { return outputSteps; }

private:
    int outputSteps = 0;
};
