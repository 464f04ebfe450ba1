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
    return std::sqrt(sum) < tolerance;
}

bool AnalysisMethod::OutOfBalance(const double* unbalanced, const double* resisting, int n, double vanished)
{
    double largest = 0.0, carried = 0.0;
    for (int i = 0; i < n; ++i) {
        if (!(std::fabs(unbalanced[i]) <= largest)) largest = std::fabs(unbalanced[i]);
        carried = std::max(carried, std::fabs(resisting[i]));
    }
    return !(largest <= std::max(vanished, kBalanceShare * carried));
}

Msg::Text AnalysisMethod::Imbalance(const double* unbalanced, const double* resisting, int n, double vanished,
                                    const GaussSolver& solver, Format::StopPlace* place)
{
    int worst = 0;
    double carried = 0.0;
    for (int i = 0; i < n; ++i) {
        if (!(std::fabs(unbalanced[i]) <= std::fabs(unbalanced[worst]))) worst = i;
        carried = std::max(carried, std::fabs(resisting[i]));
    }
    if (place != nullptr) {
        const Format::StopPlace at = solver.EquationPlace(worst);
        place->equation = at.equation, place->node = at.node, place->dof = at.dof;
    }
    return Msg::Make(Msg::kImbalance, worst + 1, solver.EquationPart(worst), n > 0 ? unbalanced[worst] : 0.0,
                     std::max(vanished, kBalanceShare * carried));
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

void AnalysisMethod::TakeGeometricForces()
{
    for (Element* element : model->elements) element->SetGeometricForces(geoNLCode != 0);
}
