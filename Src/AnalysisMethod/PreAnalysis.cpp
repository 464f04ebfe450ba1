#include "AnalysisMethod/PreAnalysis.h"

#include "Constraint/Constraint.h"
#include "ConstraintHandler/PenaltyConstraintHandler.h"
#include "DOFNumberer/DOFNumberer.h"
#include "Element/Element.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

PreAnalysis::PreAnalysis(SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ,
                         SpaceKBuilder* tmpKBuilder, PenaltyConstraintHandler* tmpConstraintHandler,
                         GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : StaticAnalysisMethod(tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, nullptr, tmpSolver, 1, code),
      constraintHandler(tmpConstraintHandler)
{
    assert(tmpDOFNumberer != NULL && tmpKBuilder != NULL && tmpSolver != NULL && tmpConstraintHandler != NULL);
    assert(tmpRecorder != NULL);
    name = "PreAnalysis";
    failure = kElementLoadFails;
    lastLine = kExecuteCheckModel;
    recorder = tmpRecorder;
}

PreAnalysis::~PreAnalysis() = default;

void PreAnalysis::AddLoadPattern(LoadPattern* /*pattern*/, double /*factor*/) {}

void PreAnalysis::Print() { recorder->Echo("Pre-Analysis:\n"); }

void PreAnalysis::AssembleStiffness()
{
    std::vector<double>& K = sysEQ->K;
    kBuilder->BuildInitialK(K, model->elements, model->numElements);
    // The springs and penalties keep a record of the entries they add to, with the value each
    // entry had before: the first record of an entry holds what the elements alone put there.
    // At most 21 entries per spring (a 6 x 6 triangle) and per constrained slave (a 6 x 6 triangle
    // of master and slave DOFs): one allocation, given back whole when the log goes.
    std::vector<SystemEquation::EntryBefore> log;
    std::size_t slaves = 0;
    for (int c = 0; c < model->numConstraints && c < static_cast<int>(model->constraints.size()); ++c)
        slaves += static_cast<std::size_t>(std::max(model->constraints[c]->GetNumSlaves(), 0));
    log.reserve(21 * (slaves + static_cast<std::size_t>(std::max(model->numSprings, 0))));
    kBuilder->SetEntryLog(&log);
    kBuilder->AddSpringK(K, model->springs, model->numSprings, model->nodes, DOFTable());
    kBuilder->SetEntryLog(nullptr);
    constraintHandler->SetEntryLog(&log);
    constraintHandler->Apply(K, model->constraints, model->numConstraints, model->nodes, DOFTable(), numEquations);
    constraintHandler->SetEntryLog(nullptr);
    sysEQ->StiffnessChanged();

    // What the springs and penalties added, entry by entry in storage order (column c holds the
    // rows from its top down to the diagonal, which is its last entry).
    std::stable_sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    sysEQ->supportK.clear();
    const std::int64_t* address = solver->KAddressIndex;
    int c = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (i > 0 && log[i].position == log[i - 1].position) continue;
        const std::int64_t pos = log[i].position;
        while (c < numEquations && address[c] + c < pos) ++c;
        const double added = K[pos] - log[i].value;
        if (added != 0.0) sysEQ->supportK.push_back({static_cast<int>(pos - address[c]), c, added});
    }
}

void PreAnalysis::FormElementLoad()
{
    std::vector<double>& R = sysEQ->R;
    std::fill(R.begin(), R.end(), 0.0);
    for (Element* element : model->elements) {
        const Matrix& load = element->GetElementLoadVector();
        const std::vector<int>& LM = element->GetLocationArray();
        const int n = std::min(static_cast<int>(LM.size()), load.RowSize());
        for (int j = 0; j < n; ++j) {
            const int q = LM[j];
            if (q >= 1 && q <= numEquations) R[q - 1] -= 0.005 * load(j, 0);
        }
    }
}

int PreAnalysis::LinearSubSteps(bool held)
{
    // Geometric stiffness added after every sub-step makes the path nonlinear from the start,
    // unless no node moves.
    if (geoNLCode == 2 && !held) return 0;
    // The whole load's increment is kSubSteps times a sub-step's (same right-hand side, same K).
    std::vector<double> whole(sysEQ->dU);
    for (double& value : whole) value *= kSubSteps;
    double share = 1.0;
    for (Element* element : model->elements) {
        // With the nodes held, an element without loads of its own is not deformed at all.
        if (held && !HasElementLoad(*element)) continue;
        share = std::min(share, element->GetLinearShare(whole.data(), 0));
        if (share <= 0.0) break;
    }
    // A share this close to 1 is a material's answer to an increment too small to hold an event.
    if (share >= kWholeShare) return kSubSteps;
    // The sub-steps that end clearly before the first event; the one that reaches it, and all
    // after it, are taken one by one.
    return std::max(0, static_cast<int>(std::ceil(share * kSubSteps - 1e-6)) - 1);
}

bool PreAnalysis::SolveSubStep()
{
    bool loaded = false;
    for (double value : sysEQ->R) loaded = loaded || std::fabs(value) > 1e-15;
    if (loaded) {
        Solve(sysEQ->dU.data(), sysEQ->R.data());
        return true;
    }
    std::fill(sysEQ->dU.begin(), sysEQ->dU.end(), 0.0);
    return false;
}

bool PreAnalysis::TakeSubStep(const double* load, int subSteps)
{
    ApplyLoad(1.0, load);
    UpdateIncrements(0);
    const bool changed = sysEQ->KModified;
    if (geoNLCode == 2) AddGeometricStiffness();
    subStepsTaken = subSteps;
    CorrectStep(-1, 0, "\n K is modified in Element Load!\n");
    return changed;
}

PreAnalysis::Where PreAnalysis::StopPlace(int /*position*/, int /*step*/) const { return SubStepWhere(subStepsTaken); }

PreAnalysis::Where PreAnalysis::SubStepWhere(int subSteps) const
{
    Where where{Msg::Make(Msg::kSubStepOfPreStep, subSteps, kSubSteps, GetName()), {}};
    where.place.step = subSteps, where.place.steps = kSubSteps;
    return where;
}

void PreAnalysis::StopIfMechanismAt(int subSteps, bool solved)
{
    const Where where = SubStepWhere(subSteps);
    if (solved && PassedMechanism()) StopOnMechanism(where);
    StopIfShearMechanism(where);
}

void PreAnalysis::SetElementLoadShare(int subSteps)
{
    const double share = subSteps >= kSubSteps ? 1.0 : static_cast<double>(subSteps) / kSubSteps;
    for (Element* element : model->elements) element->SetElementLoadShare(share);
}

bool PreAnalysis::HasElementLoad(Element& element)
{
    const Matrix& load = element.GetElementLoadVector();
    for (int j = 0; j < load.RowSize(); ++j)
        if (std::fabs(load(j, 0)) > 0.0) return true;
    return false;
}

bool PreAnalysis::AnyElementLoad()
{
    for (Element* element : model->elements)
        if (HasElementLoad(*element)) return true;
    return false;
}

void PreAnalysis::Analyze(int /*position*/)
{
    TakeGeometricForces();
    AssembleStiffness();
    if (model->numElemLoadCases <= 0) return;

    FormElementLoad();
    bool any = false;
    for (double value : sysEQ->R) any = any || std::fabs(value) > 1e-15;
    if (!any && !AnyElementLoad()) return;
    // No free DOF takes the loads: the loaded members carry them between held nodes, sub-step by
    // sub-step as elsewhere, so that a member that cannot carry them stops the step whose share
    // passes what it can; no node moves while no load reaches a free DOF.
    const bool held = !any;
    // The load of one sub-step as the nodes carry it. Once a member's tangent has changed, its
    // element load vector adds the part its tangent holds back (MemberLoad.h): that part steers
    // the solution, but the nodes' balance is measured against this load alone.
    const std::vector<double> subStepLoad(sysEQ->R);
    // Up to the first event every sub-step solves the same system: the sub-steps before it are
    // taken together as one step of as many times the load.
    bool solved = SolveSubStep();    // dU holds the first sub-step's increment
    SetElementLoadShare(kSubSteps);  // the question below is about the whole load
    const int linear = LinearSubSteps(held);
    int subStep = 0;
    bool changedAfterBatch = false;
    if (linear > 0) {
        std::vector<double> rhs(sysEQ->R);
        for (double& value : rhs) value *= linear;
        for (double& value : sysEQ->dU) value *= linear;
        SetElementLoadShare(linear);
        changedAfterBatch = TakeSubStep(rhs.data(), linear);
        StopIfMechanismAt(linear, solved);
        subStep = linear;
        solved = false;
    }
    bool changed = changedAfterBatch;
    bool fresh = solved;  // dU holds this sub-step's increment
    for (; subStep < kSubSteps; ++subStep) {
        // A member whose tangent changed carries the rest of its loads on that tangent.
        if (changed) FormElementLoad();
        if (!fresh) solved = SolveSubStep();
        fresh = false;
        SetElementLoadShare(subStep + 1);
        changed = TakeSubStep(subStepLoad.data(), subStep + 1);
        StopIfMechanismAt(subStep + 1, solved);
    }
    tracer->UpdateElementEnvelopes(0.0);
    tracer->UpdateNodeEnvelopes(0.0);
    if (geoNLCode == 1 && !held) AddGeometricStiffness();
}
