#include "AnalysisMethod/StaticAnalysisMethod.h"

#include "AnalysisMethod/Allowance.h"

#include "DOFNumberer/DOFNumberer.h"
#include "Element/Element.h"
#include "LoadPattern/LoadPattern.h"
#include "Loader/NodalForceLoader.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

StaticAnalysisMethod::StaticAnalysisMethod(SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ,
                                           SpaceKBuilder* tmpKBuilder, NodalForceLoader* tmpLoader,
                                           GaussSolver* tmpSolver, int steps, int code)
    : AnalysisMethod(tmpModel, tmpSysEQ, steps, code), numEquations(tmpSysEQ->GetNumEquations()),
      currentResistingForce(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0),
      unbalanced(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0),
      lastCorrection(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0), numberer(tmpDOFNumberer),
      kBuilder(tmpKBuilder), loader(tmpLoader), solver(tmpSolver),
      tracer(std::make_unique<StaticResponseTracer>(*tmpModel, *tmpSysEQ))
{
}

StaticAnalysisMethod::~StaticAnalysisMethod() = default;

void StaticAnalysisMethod::AddLoadPattern(LoadPattern* pattern, double factor)
{
    assert(pattern != NULL && "tmpLoadPtn != NULL");
    patterns.push_back(pattern);
    factors.push_back(factor);
    ++numPatterns;
}

const Matrix& StaticAnalysisMethod::DOFTable() const { return numberer->GetDOFIDTable(); }

int StaticAnalysisMethod::EquationOf(int node, int dof) const
{
    const Matrix& table = DOFTable();
    if (node < 0 || node >= table.RowSize() || dof < 0 || dof >= 6) return -1;
    const int e = static_cast<int>(table(node, dof));
    return e >= 1 ? e - 1 : -1;
}

void StaticAnalysisMethod::FormPatternLoad(double scale)
{
    std::fill(sysEQ->R.begin(), sysEQ->R.end(), 0.0);
    for (int i = 0; i < numPatterns; ++i)
        loader->FormLoadVector(sysEQ->R, *patterns[i], scale * factors[i], DOFTable(), model->nodes, model->numNodes);
}

void StaticAnalysisMethod::InitializeState()
{
    TakeGeometricForces();
    tracer->CommitState();
    tracer->GetStiffResistingForce(currentResistingForce);
}

void StaticAnalysisMethod::ComputeUnbalance(double* u) const
{
    const double* load = sysEQ->staticLoad.data();
    for (int i = 0; i < numEquations; ++i) u[i] = load[i] - currentResistingForce[i];
}

void StaticAnalysisMethod::ApplyLoad(double scale, const double* load)
{
    double* carried = sysEQ->staticLoad.data();
    const double* P = load != nullptr ? load : sysEQ->R.data();
    for (int i = 0; i < numEquations; ++i) carried[i] += scale * P[i];
}

void StaticAnalysisMethod::UpdateIncrements(int step)
{
    tracer->UpdateNodes(DOFTable());
    tracer->UpdateStateAndForce(step, currentResistingForce);
}

void StaticAnalysisMethod::AddStiffnessChange()
{
    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);
}

void StaticAnalysisMethod::AddGeometricStiffness()
{
    kBuilder->AddGeometricK(sysEQ->K, model->elements, model->numElements);
}

void StaticAnalysisMethod::Solve(double* solution, const double* rhs)
{
    const std::size_t n = static_cast<std::size_t>(numEquations);
    solver->SolveSystem(*sysEQ, std::span<double>(solution, n), std::span<const double>(rhs, n));
}

void StaticAnalysisMethod::PrintKModified(int step)
{
    char line[96];
    std::snprintf(line, sizeof line, " K is modified at step %-4d(%4.1f%c) \n", step,
                  static_cast<double>(step) / numSteps * 100.0, '%');
    Console::Out() << line << std::flush;
    recorder->Echo("%s", line);
}

void StaticAnalysisMethod::PrintProgress(int step)
{
    int p = numSteps / 100;
    if (p == 0) p = 1;
    if (step % p != 0) return;
    char line[64];
    std::snprintf(line, sizeof line, " Completion= %4.1f%c \r", static_cast<double>(step) / numSteps * 100.0, '%');
    Console::Out() << line << std::flush;
}

void StaticAnalysisMethod::RecordStep(int step)
{
    const double s = step;
    auto at = [step](int interval) { return interval != 0 && step % interval == 0; };
    if (at(model->nodeOutInterval)) recorder->RecordNodeResponse(*model, 1, s);
    if (at(model->elemOutInterval)) recorder->RecordElementResponse(*model, 1, s);
    if (at(model->forceGroupOutInterval)) recorder->RecordGroupForce(*model, 1, s);
    if (at(model->energyOutInterval)) recorder->RecordEnergy(*model, 1, s);
    if (at(model->outFlag)) {
        recorder->RecordNodeEnvelope(*model, 1, s);
        recorder->RecordElementEnvelope(*model, 1, s);
    }
}

void StaticAnalysisMethod::RecordFinalEnvelopes()
{
    if (model->outFlag != 0) return;
    recorder->RecordNodeEnvelope(*model, 1, numSteps);
    recorder->RecordElementEnvelope(*model, 1, numSteps);
}

int StaticAnalysisMethod::CorrectStep(int position, int step, const char* firstPassText)
{
    double* u = unbalanced.data();
    std::vector<double>& dU = sysEQ->dU;
    int k = 0;
    bool told = false;
    StartCorrections();
    stepMechanism = GaussSolver::MechanismCheck{};
    for (;;) {
        ComputeUnbalance(u);
        const bool changed = sysEQ->KModified;
        if (changed) {
            if (!told) {
                if (firstPassText != nullptr) {
                    Console::Out() << firstPassText << std::flush;
                    recorder->Echo("%s", firstPassText);
                } else {
                    PrintKModified(step);
                }
                told = true;
            }
            AddStiffnessChange();
        }
        if (WorstUnbalance(u) < 0) break;
        if (k >= kMaxCorrections) StopOutOfBalance(position, step, u);
        double dl = SolveCorrection(u);
        // A tangent that a law on its fall has turned negative makes the corrections take turns
        // between that fall and the unloading a reversal brings (two softening bars in series
        // swing so), and a law that keeps every state it passes would keep each swing: its element
        // hands the fall out at a positive stiffness for the rest of the step, and the correction
        // is solved again, so that it carries the structure towards the state in which one of them
        // goes on falling while the others unload.
        const GaussSolver::MechanismCheck& factorized = solver->LastSolve();
        if (factorized.equation >= 0 && factorized.stiffnessLeft < 0.0 && TakeFalls(step)) dl = SolveCorrection(u);
        // A factorization that lost an equation's stiffness (not one a softening law's negative
        // tangent turned negative) is the mechanism a stop of the step names.
        const GaussSolver::MechanismCheck& solved = solver->LastSolve();
        if (solved.equation >= 0 && solved.stiffnessLeft >= 0.0) stepMechanism = solved;
        // A relaxed correction moves the structure by its share of the solution and adds its
        // share of the load.
        const bool followsFall = SolvedPastTheTangent();
        const double w = RelaxCorrection(dU.data(), !changed && !followsFall) * DampStalledCorrection(u, followsFall) *
                         MarchAlongFall(u, followsFall && !changed && k >= kMarchAfter);
        if (w != 1.0) {
            dl *= w;
            for (double& value : dU) value *= w;
        }
        if (dl != 0.0) {
            ApplyLoad(dl);
            stepFactor += dl;
        }
        UpdateIncrements(step);
        if (geoNLCode == 2) AddGeometricStiffness();
        ++k;
    }
    return k;
}

bool StaticAnalysisMethod::TakeFalls(int step)
{
    fallsTaken.clear();
    for (Element* element : model->elements)
        if (element->TakeFalls(step)) fallsTaken.push_back(element);
    if (fallsTaken.empty()) return false;
    bool unused = false;
    kBuilder->AddKChange(sysEQ->K, fallsTaken, static_cast<int>(fallsTaken.size()), unused);
    return true;
}

bool StaticAnalysisMethod::SolvedPastTheTangent() const
{
    for (const Element* element : model->elements)
        if (element->HandsOutUnloadingStiffness()) return true;
    return false;
}

double StaticAnalysisMethod::SolveCorrection(const double* u)
{
    Solve(sysEQ->dU.data(), u);
    return 0.0;
}

int StaticAnalysisMethod::WorstUnbalance(const double* u)
{
    const Allowance allowance(VanishedComponent());
    const std::size_t n = static_cast<std::size_t>(numEquations);
    const std::span<const double> unbalancedForce(u, n);
    // The resisting force is at most the forces that meet at its equation: within its share, the
    // equation is in balance.
    if (allowance.Worst(unbalancedForce, currentResistingForce) < 0) return -1;
    // Sized when a step first asks for them: a run whose steps the resisting force shows in
    // balance never holds them.
    if (meetingForce.size() != n) {
        meetingForce.assign(n, 0.0);
        ownStiffness.assign(n, 0.0);
    }
    tracer->GetMeetingForces(meetingForce);
    OwnStiffness(sysEQ->K.data(), solver->KAddressIndex, ownStiffness);
    return allowance.Worst(unbalancedForce, meetingForce, ownStiffness);
}

double StaticAnalysisMethod::RelaxCorrection(const double* raw, bool sameTangent)
{
    double w = 1.0;
    if (sameTangent && relaxedBefore) {
        double along = 0.0, apart = 0.0;
        for (int i = 0; i < numEquations; ++i) {
            const double d = raw[i] - lastCorrection[static_cast<std::size_t>(i)];
            along += lastCorrection[static_cast<std::size_t>(i)] * d;
            apart += d * d;
        }
        if (apart > 0.0) w = std::clamp(-lastRelaxation * along / apart, kLeastRelaxation, kMostRelaxation);
    }
    std::copy(raw, raw + numEquations, lastCorrection.begin());
    lastRelaxation = w;
    relaxedBefore = true;
    return w;
}

double StaticAnalysisMethod::SquaredImbalance(const double* u) const
{
    double sum = 0.0;
    for (int i = 0; i < numEquations; ++i) sum += u[i] * u[i];
    return sum;
}

double StaticAnalysisMethod::DampStalledCorrection(const double* u, bool followsFall)
{
    if (followsFall) {
        stall = Stall{};
        return 1.0;
    }
    const double imbalance = SquaredImbalance(u);
    if (imbalance < stall.least) {
        stall.least = imbalance;
        stall.passes = 0;
    } else if (++stall.passes >= kStallPasses) {
        // Measured afresh from here: the shorter corrections' own least.
        stall.damping = std::max(0.5 * stall.damping, kLeastDamping);
        stall.least = imbalance;
        stall.passes = 0;
    }
    return stall.damping;
}

double StaticAnalysisMethod::MarchAlongFall(const double* u, bool alongFall)
{
    if (!alongFall) {
        march = March{};
        return 1.0;
    }
    const double imbalance = SquaredImbalance(u);
    // The share of the imbalance of the last pass this one keeps (of their sums of squares).
    const double kept = imbalance / march.last;
    const double keptBefore = march.kept;
    march.last = imbalance;
    march.kept = 0.0;
    // A unit correction creeps when it changes the imbalance's norm by less than kCreep of it.
    const bool creeps = std::fabs(std::sqrt(kept) - 1.0) < kCreep;
    if (kept > 1.0 && (march.scale > 1.0 || creeps)) {
        march.scale = std::min(2.0 * march.scale, kMostMarch);
    } else if (march.scale == 1.0 && kept < 1.0 && creeps && keptBefore > 0.0 &&
               std::fabs(kept - keptBefore) <= kSteadyShare * keptBefore) {
        // Unit corrections that each leave the same share rho, near 1, of the imbalance: along
        // the fall the structure is far less stiff than the unloading stiffness says. The
        // corrections still to come sum to 1 / (1 - rho) of this one: taken at once, and the next
        // pass measures afresh.
        march.scale = std::min(1.0 / (1.0 - std::sqrt(kept)), kMostMarch);
        march.last = std::numeric_limits<double>::infinity();
    } else {
        march.scale = 1.0;
        march.kept = kept;
    }
    return march.scale;
}

StaticAnalysisMethod::Where StaticAnalysisMethod::StepWhere(int position, int step, const char* title) const
{
    const char* method = title != nullptr ? title : GetName();
    if (step <= 0) return {Msg::Make(Msg::kWholeAnalysis, position + 1, method), {}};
    Where where{Msg::Make(Msg::kStepOfAnalysis, step, numSteps, position + 1, method), {}};
    where.place.step = step, where.place.steps = numSteps;
    return where;
}

void StaticAnalysisMethod::StopOutOfBalance(int position, int step, const double* u)
{
    const int worst = numEquations > 0 ? std::max(WorstUnbalance(u), 0) : -1;
    const Allowance allowance(VanishedComponent());
    const Msg::Text imbalance = worst >= 0 && !meetingForce.empty()
                                    ? allowance.Text(worst, u[worst], meetingForce[worst], ownStiffness[worst], *solver)
                                    : Msg::Text();
    const Msg::Text mechanism = stepMechanism.equation >= 0 ? MechanismText(stepMechanism) : Msg::Text();
    AnalysisMethod::StopOutOfBalance(failure, StopPlace(position, step), *solver, worst, imbalance, mechanism,
                                     lastLine);
}

void StaticAnalysisMethod::StopIfMechanism(int position, int step)
{
    const Where where = StepWhere(position, step);
    if (PassedMechanism()) StopOnMechanism(where);
    StopIfShearMechanism(where);
}

void StaticAnalysisMethod::StopIfShearMechanism(const Where& where)
{
    // Only the loads on members' spans drive the shear springs this way.
    if (model->numElemLoadCases <= 0) return;
    for (Element* element : model->elements) {
        double kept = 0.0;
        const int plane = element->ShearMechanismPlane(kept);
        if (plane < 0) continue;
        recorder->Fatal(where.place, Msg::kShearGivesWay, where.text, element->GetTag(), plane, kept);
    }
}

bool StaticAnalysisMethod::PassedMechanism() const
{
    const GaussSolver::MechanismCheck& last = solver->LastSolve();
    return last.equation >= 0 && last.workShare >= kMechanismWork;
}

Msg::Text StaticAnalysisMethod::MechanismText() const { return MechanismText(solver->LastSolve()); }

Msg::Text StaticAnalysisMethod::MechanismText(const GaussSolver::MechanismCheck& last) const
{
    const Msg::Text where = solver->EquationPart(last.equation);
    if (last.stiffnessLeft >= 0.0) return Msg::Make(Msg::kEquationKeeps, last.equation + 1, where, last.stiffnessLeft);
    return Msg::Make(Msg::kEquationNegative, last.equation + 1, where, last.stiffnessLeft);
}

void StaticAnalysisMethod::StopOnMechanism(const Where& where)
{
    const int i = solver->LastSolve().equation;
    Format::StopPlace place = solver->EquationPlace(i);
    place.step = where.place.step, place.steps = where.place.steps;
    recorder->Fatal(place, Msg::kPassedMechanism, where.text, MechanismText(), i + 1);
}

void StaticAnalysisMethod::PrintPatterns(const char* prefix, const char* firstPrefix) const
{
    std::FILE* f = recorder->echoFile;
    for (int i = 0; i < numPatterns; ++i) {
        std::fputs(i == 0 && firstPrefix != nullptr ? firstPrefix : prefix, f);
        std::fprintf(f, " %s %-6.3f", patterns[i]->GetName().c_str(), factors[i]);
        std::fprintf(f, " }\n");
    }
}
