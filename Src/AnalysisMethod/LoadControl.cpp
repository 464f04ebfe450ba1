/*
 * Brings the pattern load onto the model in numSteps equal parts, solving, updating and correcting
 * the state for each part before the next is applied. Analyze owns the loop and relies on
 * inherited steps that share sysEQ->R for the load and sysEQ->dU for the displacement increment.
 * Envelopes are updated at every step, while the final envelope output waits until the loop has
 * ended.
 */
#include "AnalysisMethod/LoadControl.h"

#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "SystemEquation/SystemEquation.h"

#include <cassert>
#include <cstdio>

LoadControl::LoadControl(int steps, SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ,
                         SpaceKBuilder* tmpKBuilder, NodalForceLoader* tmpLoader, GaussSolver* tmpSolver,
                         Recorder* tmpRecorder, int code)
    : StaticAnalysisMethod(tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader, tmpSolver, steps, code)
{
    assert(tmpDOFNumberer != NULL && tmpKBuilder != NULL && tmpLoader != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    name = "Load Control Analysis";
    failure = kLoadControlFails;
    lastLine = kExecutionCheckModel;
    recorder = tmpRecorder;
}

LoadControl::~LoadControl() = default;

// With 4 steps each call forms 0.25 of the patterns, so the four increments add up to the full
// load.
void LoadControl::FormLoadIncrement() { FormPatternLoad(1.0 / numSteps); }

void LoadControl::Analyze(int position)
{
    recorder->Say(Msg::kStartingLoadControl);
    InitializeState();
    AddStiffnessChange();

    for (int step = 1; step <= numSteps; ++step) {
        FormLoadIncrement();
        // The factor is 1.0 because the vector already holds this step's share; repeating
        // 1/numSteps here would scale the load twice.
        ApplyLoad(1.0);
        Solve(sysEQ->dU.data(), sysEQ->R.data());
        UpdateIncrements(step);
        if (geoNLCode == 2) AddGeometricStiffness();
        CorrectStep(position, step);
        StopIfMechanism(position, step);
        tracer->UpdateElementEnvelopes(step);
        tracer->UpdateNodeEnvelopes(step);
        RecordStep(step);
        PrintProgress(step);
    }
    RecordFinalEnvelopes();
    recorder->Say(Msg::kLoadControlSucceeded);
    if (geoNLCode == 1) AddGeometricStiffness();
}

void LoadControl::Print()
{
    std::fprintf(recorder->echoFile, "Static Analysis (Load Control):");
    std::fprintf(recorder->echoFile, " Load Steps=%d\n", numSteps);
    PrintPatterns("                                     Load Pattern: {");
}
