/*
 * Supplies what the analysis procedures share: output counts, simple convergence tests, the
 * elements' own stiffness diagonal, and the stop of a step that stays out of balance. The
 * hybrid-test operations answer -1 until a derived method overrides them. The model and equation
 * system are held by pointer and used in place, so what one method changes in them is there for
 * the next.
 */
#include "AnalysisMethod/AnalysisMethod.h"

#include "Element/Element.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Solver/GaussSolver.h"
#include "SystemEquation/SystemEquation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

AnalysisMethod::AnalysisMethod(SpaceModel* tmpModel, SystemEquation* tmpSysEQ, int steps, int code)
    : geoNLCode(code), model(tmpModel), sysEQ(tmpSysEQ), numSteps(steps)
{
    assert(tmpModel != NULL && tmpSysEQ != NULL);
}

AnalysisMethod::~AnalysisMethod() = default;

int AnalysisMethod::GetNumSteps() const { return numSteps; }

std::map<std::string, int> AnalysisMethod::GetOutputCounts()
{
    const int steps = GetNumSteps();
    // Integer division drops a partial interval: 1000 steps at interval 30 give 33 outputs. An
    // interval of 0 means no output and must not reach the division.
    auto per = [steps](int interval) { return interval != 0 ? steps / interval : 0; };
    return {{"elementOut", per(model->elemOutInterval)},
            {"nodeOut", per(model->nodeOutInterval)},
            {"energyOut", per(model->energyOutInterval)},
            {"forcegroupOut", per(model->forceGroupOutInterval)}};
}

int AnalysisMethod::GetDuration(float& /*duration*/) { return -1; }

int AnalysisMethod::GetNextDisp(float& /*displacement*/, int /*iDof*/) { return -1; }

int AnalysisMethod::SetExpRestoringForce(float /*force*/, int /*iDof*/) { return -1; }

int AnalysisMethod::PrepareOSigInfo() { return -1; }

int AnalysisMethod::GetOSigValue(float& /*value*/, OSigSel /*selection*/) { return -1; }

void AnalysisMethod::CopyArray(double* destination, const double* source, int n)
{
    assert(destination != NULL && source != NULL);
    for (int i = 0; i < n; ++i) destination[i] = source[i];
}

bool AnalysisMethod::IsConverged(const double* unbalanced, const double* load, double tolerance)
{
    assert(unbalanced != NULL && load != NULL);
    (void)load;
    const int n = sysEQ->GetNumEquations();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += unbalanced[i] * unbalanced[i];
    // A sum that is not a number compares false, so such a vector counts as not converged.
    return std::sqrt(sum) < tolerance;
}

int AnalysisMethod::CheckZeroVector(const double* unbalanced)
{
    assert(unbalanced != NULL);
    const int n = sysEQ->GetNumEquations();
    for (int i = 0; i < n; ++i)
        if (std::fabs(unbalanced[i]) > 0.00001) return -i;
    return n;
}

void AnalysisMethod::OutOfMemory() { recorder->Fatal(Msg::kSystemOutOfMemory); }

void AnalysisMethod::OwnStiffness(const double* K, const std::int64_t* address, std::vector<double>& own) const
{
    const int n = std::min(static_cast<int>(own.size()), sysEQ->GetNumEquations());
    // Row r of column c is stored at address[c] + r, so the diagonal is at address[c] + c.
    for (int c = 0; c < n; ++c) own[static_cast<std::size_t>(c)] = K[address[c] + c];
    // Support terms are already contained in K; only those on the diagonal are taken back out, and
    // several on one equation are subtracted one after another.
    for (const SystemEquation::Term& term : sysEQ->supportK)
        if (term.row == term.column && term.row >= 0 && term.row < n)
            own[static_cast<std::size_t>(term.row)] -= term.value;
}

void AnalysisMethod::StopOutOfBalance(Failure failure, const Where& where, const GaussSolver& solver, int equation,
                                      const Msg::Text& imbalance, const Msg::Text& mechanism, LastLine last)
{
    Format::StopPlace place = where.place;
    // With equation -1 the place keeps the equation, node and DOF it came with; otherwise the
    // solver's values replace them and the step information stays.
    if (equation >= 0) {
        const Format::StopPlace at = solver.EquationPlace(equation);
        place.equation = at.equation, place.node = at.node, place.dof = at.dof;
    }
    if (!mechanism.Empty())
        recorder->Fatal(place, Msg::kOutOfBalanceAtMechanism, failure, where.text, kMaxCorrections, imbalance,
                        mechanism, last);
    recorder->Fatal(place, Msg::kOutOfBalance, failure, where.text, kMaxCorrections, imbalance, last);
}

void AnalysisMethod::TakeGeometricForces()
{
    // Passes false as well as true, so elements that an earlier method switched on are switched
    // off again under code 0.
    for (Element* element : model->elements) element->SetGeometricForces(geoNLCode != 0);
}
