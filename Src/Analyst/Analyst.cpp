/*
 * Keeps the analysis methods and their kinds in two parallel lists and passes host calls on to one
 * of them. The four Add methods go through Append, and each raises its own counter. The host
 * operations look their method up through Current on each call, so they follow currentMethod as it
 * moves and answer -1 when it points at no method.
 */
#include "Analyst/Analyst.h"

#include "AnalysisMethod/AnalysisMethod.h"
#include "ConstraintHandler/PenaltyConstraintHandler.h"
#include "DOFNumberer/DOFNumberer.h"
#include "Loader/NodalForceLoader.h"
#include "Solver/GaussSolver.h"
#include "Solver/SubSpaceMethod.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <cassert>

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
Analyst::Analyst() = default;

// Members left to themselves would be destroyed in reverse order of declaration, the methods
// before the solver parts; the explicit resets turn that round. The model is a plain pointer and
// is not deleted.
Analyst::~Analyst()
{
    numberer.reset();
    sysEquation.reset();
    mBuilder.reset();
    kBuilder.reset();
    loader.reset();
    solver.reset();
    eigenSolver.reset();
    constraintHandler.reset();
    methods.clear();
}

void Analyst::Append(std::unique_ptr<AnalysisMethod> method, int kind)
{
    methods.push_back(std::move(method));
    kinds.push_back(kind);
}

void Analyst::AddLinearMethod(std::unique_ptr<AnalysisMethod> method)
{
    assert(method != nullptr && "tmpLinearAnaMeth != NULL");
    Append(std::move(method), kLinear);
    ++numLinearMethods;
}

void Analyst::AddModalMethod(std::unique_ptr<AnalysisMethod> method)
{
    assert(method != nullptr && "tmpModalAnaMeth != NULL");
    Append(std::move(method), kModal);
    ++numModalMethods;
}

void Analyst::AddStaticMethod(std::unique_ptr<AnalysisMethod> method)
{
    assert(method != nullptr && "tmpStaticAnaMeth != NULL");
    // Shares its kind with gravity, so only the counters tell them apart: one gravity and two
    // static methods give kinds 1, 1, 1 with counts 1 and 2.
    Append(std::move(method), kLinear);
    ++numStaticMethods;
}

void Analyst::AddDynamicMethod(std::unique_ptr<AnalysisMethod> method)
{
    assert(method != nullptr && "tmpDynamicAnaMeth != NULL");
    Append(std::move(method), kDynamic);
    ++numDynamicMethods;
}

AnalysisMethod* Analyst::Current() const
{
    // With no methods, index 0 already fails the test (0 >= 0), so an empty list gives null.
    if (currentMethod < 0 || currentMethod >= static_cast<int>(methods.size())) return nullptr;
    return methods[currentMethod].get();
}

int Analyst::GetDuration(float& duration)
{
    AnalysisMethod* method = Current();
    return method != nullptr ? method->GetDuration(duration) : -1;
}

int Analyst::GetNextDisp(float& displacement, int iDof)
{
    AnalysisMethod* method = Current();
    return method != nullptr ? method->GetNextDisp(displacement, iDof) : -1;
}

int Analyst::SetExpRestoringForce(float force, int iDof)
{
    AnalysisMethod* method = Current();
    return method != nullptr ? method->SetExpRestoringForce(force, iDof) : -1;
}

int Analyst::PrepareOSigInfo()
{
    AnalysisMethod* method = Current();
    return method != nullptr ? method->PrepareOSigInfo() : -1;
}

int Analyst::GetOSigValue(float& value, OSigSel selection)
{
    AnalysisMethod* method = Current();
    return method != nullptr ? method->GetOSigValue(value, selection) : -1;
}

int Analyst::GetNDof(int& count)
{
    count = numEquations;
    return 1;
}

bool Analyst::ExportS2K() { return false; }
