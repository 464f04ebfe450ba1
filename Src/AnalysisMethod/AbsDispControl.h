#pragma once

#include "AnalysisMethod/StaticAnalysisMethod.h"

#include <memory>
#include <vector>

// Displacement-controlled static analysis: one DOF of one node is driven to a target
// displacement in equal increments; the load of the patterns is scaled in every step so that
// the controlled DOF moves by exactly one increment, and corrections keep it there.
class AbsDispControl : public StaticAnalysisMethod {
public:
    static constexpr int kMaxCorrections = 1000;

    AbsDispControl(double targetDisp, int steps, int node, int dof, SpaceModel* model, DOFNumberer* numberer,
                   SystemEquation* sysEQ, SpaceKBuilder* kBuilder, NodalForceLoader* loader, GaussSolver* solver,
                   Recorder* recorder, int geoNLCode);
    ~AbsDispControl() override;

    void Analyze(int position) override;
    void Print() override;

    double GetDispIncrement() const { return dispIncrement; }
    int GetControlledNode() const { return controlledNode; }
    int GetControlledDOF() const { return controlledDOF; }
    int GetControlledEquation() const { return controlledEquation; }

protected:
    // Load vector = every pattern with its full current factor.
    void FormReferenceLoad();
    // Copies the stiffness storage into the private copy and factorizes it.
    void FactorizeStiffness();
    // result = K^-1 rhs with the private factorization.
    void SolveFactorized(double* result, const double* rhs);
    // The definition line of the displacement-controlled methods.
    void PrintDefinition(const char* title, const char* nodeLabel);
    // Stops the run when the controlled DOF has no equation.
    void CheckControlledDOF(const char* fixedText);
    // Stops the run when the reference load does not move the controlled DOF.
    [[noreturn]] void NoDisplacement(const char* methodText);
    // Allocates a work array of one double per equation; running out of memory ends the run.
    std::vector<double> WorkArray();
    // The DOF words " DOF=UX\n" ... " DOF=RZ\n".
    static const char* DOFText(int dof);

    double dispIncrement;
    int controlledNode;
    int controlledDOF;
    int controlledEquation;
    std::unique_ptr<GaussSolver> ownSolver;
    std::vector<double> factorizedK;
    bool refactorize = true;
};
