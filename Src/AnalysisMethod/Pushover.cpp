/*
 * Drives one monitored displacement through its steps and writes output only where the response is
 * of interest. The base class solves each step and returns its number of corrections, which
 * decides whether the step is recorded. outputSteps counts the recorded steps and feeds both
 * GetOutputCounts and the closing message.
 */
#include "AnalysisMethod/Pushover.h"

#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEquation/SystemEquation.h"

#include <cmath>
#include <string>

Pushover::Pushover(double targetDisp, int steps, int node, int dof, SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer,
                   SystemEquation* tmpSysEQ, SpaceKBuilder* tmpKBuilder, NodalForceLoader* tmpLoader,
                   GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : AbsDispControl(targetDisp, steps, node, dof, tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader,
                     tmpSolver, tmpRecorder, code)
{
    name = "Pushover Analysis";
    failure = kPushoverFails;
    noDisplacementMethod = 2;  // "in Pushover Analysis!"
}

Pushover::~Pushover() = default;

std::map<std::string, int> Pushover::GetOutputCounts()
{
    return {{"elementOut", outputSteps},
            {"nodeOut", outputSteps},
            {"energyOut", outputSteps},
            {"forcegroupOut", outputSteps}};
}

void Pushover::Analyze(int position)
{
    recorder->Say(Msg::kStartingPushover);
    CheckControlledDOF(1);  // "The monitored DOF is fixed!"

    // The starting resisting force and the pending stiffness changes must be in place before the
    // first step is solved.
    InitializeState();
    AddStiffnessChange();
    MakeStepVectors();

    for (int step = 1; step <= numSteps; ++step) {
        const int k = DisplacementControlledStep(position, step);

        // With 100 steps and corrections only in step 37, steps 1, 37 and 100 are recorded and
        // outputSteps ends at 3. A single-step run is recorded once.
        if (k > 0 || step == 1 || step == numSteps) {
            ++outputSteps;
            const double s = step;
            recorder->RecordNodeResponse(*model, 1, s);
            recorder->RecordElementResponse(*model, 1, s);
            recorder->RecordGroupForce(*model, 1, s);
            recorder->RecordEnergy(*model, 1, s);
            if (model->outFlag != 0) {
                recorder->RecordNodeEnvelope(*model, 1, s);
                recorder->RecordElementEnvelope(*model, 1, s);
            }
        }
        PrintProgress(step);
    }
    // Writes the envelopes only when outFlag is 0, so they are not repeated after those of the
    // loop.
    RecordFinalEnvelopes();
    recorder->Say(Msg::kPushoverSucceeded, outputSteps);
    // With code 1 the geometric stiffness enters K once, after the last step, and so has no part
    // in this run's own solutions.
    if (geoNLCode == 1) AddGeometricStiffness();
}

void Pushover::Print() { PrintDefinition("Pushover Analysis:", "Monitored Node"); }
