/*
 * Applies the full pattern load in one solve and one correction pass, then writes a single set of
 * results. Analyze drives the inherited steps in a fixed order: the load goes into sysEQ->R, the
 * solved increment into sysEQ->dU, and the state update, correction, envelopes and records build
 * on that increment.
 */
#include "AnalysisMethod/Gravity.h"

#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "SystemEquation/SystemEquation.h"

#include <cassert>
#include <cstdio>

Gravity::Gravity(SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ,
                 SpaceKBuilder* tmpKBuilder, NodalForceLoader* tmpLoader, GaussSolver* tmpSolver, Recorder* tmpRecorder,
                 int code)
    : StaticAnalysisMethod(tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader, tmpSolver, 1, code)
{
    assert(tmpDOFNumberer != NULL && tmpKBuilder != NULL && tmpLoader != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    name = "Gravity Analysis";
    failure = kGravityFails;
    lastLine = kExecutionCheckModel;
    recorder = tmpRecorder;
}

Gravity::~Gravity() = default;

std::map<std::string, int> Gravity::GetOutputCounts()
{
    // Matches Analyze, which calls the recorder once for each kind instead of going through an
    // interval.
    return {{"elementOut", 1}, {"nodeOut", 1}, {"energyOut", 1}, {"forcegroupOut", 1}};
}

void Gravity::FormLoad() { FormPatternLoad(1.0); }

void Gravity::Analyze(int position)
{
    recorder->Say(Msg::kStartingGravity);
    InitializeState();
    AddStiffnessChange();

    FormLoad();
    ApplyLoad(1.0);
    Solve(sysEQ->dU.data(), sysEQ->R.data());
    UpdateIncrements(0);
    // Code 2 adds the geometric stiffness before the correction, so the correction already works
    // with it; code 1 leaves it until the results are written.
    if (geoNLCode == 2) AddGeometricStiffness();
    CorrectStep(position, 0, " K is modified in Gravity Analysis!\n");
    // Comes before the envelopes and records, so a run that ends here writes none of them.
    StopIfMechanism(position, 0);
    tracer->UpdateElementEnvelopes(0.0);
    tracer->UpdateNodeEnvelopes(0.0);

    recorder->RecordNodeResponse(*model, 1, 0.0);
    recorder->RecordNodeEnvelope(*model, 1, 0.0);
    recorder->RecordElementResponse(*model, 1, 0.0);
    recorder->RecordElementEnvelope(*model, 1, 0.0);
    recorder->RecordGroupForce(*model, 1, 0.0);
    recorder->RecordEnergy(*model, 1, 0.0);

    recorder->Say(Msg::kGravitySucceeded);
    if (geoNLCode == 1) AddGeometricStiffness();
}

void Gravity::Print()
{
    std::FILE* f = recorder->echoFile;
    std::fprintf(f, "Gravity Analysis:");
    if (numPatterns == 0) std::fprintf(f, "\n");  // a gravity line without patterns ends its line
    PrintPatterns("                       Load Pattern: {", " Load Pattern: {");
}
