#include "AnalysisMethod/StaticAnalysisMethod.h"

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
      previousResistingForce(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0),
      currentResistingForce(static_cast<std::size_t>(std::max(numEquations, 0)), 0.0),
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
    tracer->GetStiffResistingForce(previousResistingForce);
}

void StaticAnalysisMethod::ComputeUnbalance(double* unbalanced, const double* rhs)
{
    for (int i = 0; i < numEquations; ++i) {
        unbalanced[i] = rhs[i] - (currentResistingForce[i] - previousResistingForce[i]);
        previousResistingForce[i] = currentResistingForce[i];
    }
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

int StaticAnalysisMethod::CorrectUnbalance(int step, std::vector<double>& u, const char* firstPassText)
{
    int k = 0;
    bool told = false;
    StartCorrections();
    while (sysEQ->KModified || OutOfBalance(u.data())) {
        const bool sameTangent = !sysEQ->KModified;
        if (sysEQ->KModified) {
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
        if (UnbalanceVanished(u.data())) break;
        Solve(sysEQ->dU.data(), u.data());
        const double w = RelaxCorrection(sysEQ->dU.data(), sameTangent);
        if (w != 1.0)
            for (double& value : sysEQ->dU) value *= w;
        UpdateIncrements(step);
        ComputeUnbalance(u.data(), u.data());
        if (geoNLCode == 2) AddGeometricStiffness();
        if (++k >= kMaxCorrections) break;
    }
    return k;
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

bool StaticAnalysisMethod::UnbalanceVanished(const double* unbalanced) { return CheckZeroVector(unbalanced) > 0; }

bool StaticAnalysisMethod::OutOfBalance(const double* unbalanced)
{
    return AnalysisMethod::OutOfBalance(unbalanced, currentResistingForce.data(), numEquations, VanishedComponent());
}

StaticAnalysisMethod::Where StaticAnalysisMethod::StepWhere(int position, int step, const char* title) const
{
    const char* method = title != nullptr ? title : GetName();
    if (step <= 0) return {Msg::Make(Msg::kWholeAnalysis, position + 1, method), {}};
    Where where{Msg::Make(Msg::kStepOfAnalysis, step, numSteps, position + 1, method), {}};
    where.place.step = step, where.place.steps = numSteps;
    return where;
}

void StaticAnalysisMethod::StopOutOfBalance(Failure failText, LastLine exitText, const Where& where,
                                            const double* unbalanced)
{
    Format::StopPlace place = where.place;
    const Msg::Text imbalance =
        Imbalance(unbalanced, currentResistingForce.data(), numEquations, VanishedComponent(), *solver, &place);
    if (solver->LastSolve().equation >= 0)
        recorder->Fatal(place, Msg::kOutOfBalanceAtMechanism, failText, where.text, kMaxCorrections, imbalance,
                        MechanismText(), exitText);
    recorder->Fatal(place, Msg::kOutOfBalance, failText, where.text, kMaxCorrections, imbalance, exitText);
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

Msg::Text StaticAnalysisMethod::MechanismText() const
{
    const GaussSolver::MechanismCheck& last = solver->LastSolve();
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
