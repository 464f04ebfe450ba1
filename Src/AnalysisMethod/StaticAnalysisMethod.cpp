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
      meetingForce(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0),
      ownStiffness(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0),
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
        // A factorization that lost an equation's stiffness (not one a softening law's negative
        // tangent turned negative) is the mechanism a stop of the step names.
        const GaussSolver::MechanismCheck& solved = solver->LastSolve();
        if (solved.equation >= 0 && solved.stiffnessLeft >= 0.0) stepMechanism = solved;
        // A relaxed correction moves the structure by its share of the solution and adds its
        // share of the load.
        const double w = RelaxCorrection(dU.data(), !changed && !SolvedPastTheTangent());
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

std::string StaticAnalysisMethod::StepWhere(int position, int step, const char* title) const
{
    std::string where = step > 0 ? "step " + std::to_string(step) + " of " + std::to_string(numSteps) + " of " : "";
    return where + "analysis " + std::to_string(position + 1) + " (" + (title != nullptr ? title : GetName()) + ")";
}

void StaticAnalysisMethod::StopOutOfBalance(int position, int step, const double* u)
{
    const int worst = std::max(WorstUnbalance(u), 0);
    const Allowance allowance(VanishedComponent());
    const std::string imbalance =
        numEquations > 0 ? allowance.Text(worst, u[worst], meetingForce[worst], ownStiffness[worst], *solver)
                         : std::string();
    const std::string mechanism = stepMechanism.equation >= 0 ? MechanismText(stepMechanism) + "\n" : std::string();
    AnalysisMethod::StopOutOfBalance(failText, StopPlace(position, step), imbalance, mechanism, exitText);
}

void StaticAnalysisMethod::StopIfMechanism(int position, int step)
{
    const std::string where = StepWhere(position, step);
    if (PassedMechanism()) StopOnMechanism(where);
    StopIfShearMechanism(where);
}

void StaticAnalysisMethod::StopIfShearMechanism(const std::string& where)
{
    // Only the loads on members' spans drive the shear springs this way.
    if (model->numElemLoadCases <= 0) return;
    for (Element* element : model->elements) {
        double kept = 0.0;
        const int plane = element->ShearMechanismPlane(kept);
        if (plane < 0) continue;
        char left[64];
        std::snprintf(left, sizeof left, " keep %.3E of their elastic stiffness", kept);
        recorder->Fatal(
            "The loads of ", where, " pass what the structure can carry!\n", "Element ", element->GetTag(),
            plane == 0 ? ": both shear springs along its local y" : ": both shear springs along its local z", left,
            " and its span load still grows: the member has no shear strength left.\nStructural system "
            "is unstable!",
            "\nExit execute!");
    }
}

bool StaticAnalysisMethod::PassedMechanism() const
{
    const GaussSolver::MechanismCheck& last = solver->LastSolve();
    return last.equation >= 0 && last.workShare >= kMechanismWork;
}

std::string StaticAnalysisMethod::MechanismText() const { return MechanismText(solver->LastSolve()); }

std::string StaticAnalysisMethod::MechanismText(const GaussSolver::MechanismCheck& last) const
{
    char left[96];
    if (last.stiffnessLeft >= 0.0)
        std::snprintf(left, sizeof left, " keeps %.3E of its elastic stiffness", last.stiffnessLeft);
    else
        std::snprintf(left, sizeof left, " has a negative stiffness, %.3E times its elastic one", last.stiffnessLeft);
    return "Equation " + std::to_string(last.equation + 1) + solver->EquationText(last.equation) + left +
           ": the structure has become a mechanism.";
}

void StaticAnalysisMethod::StopOnMechanism(const std::string& where)
{
    const std::string i = std::to_string(solver->LastSolve().equation + 1);
    recorder->Fatal("The loads of ", where, " pass what the structure can carry!\n", MechanismText(),
                    "\nStructural system is unstable!\nCheck DOF ID Table in .Echo file for DOF " + i +
                        " and its associated elements.",
                    "\nExit execute!");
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
