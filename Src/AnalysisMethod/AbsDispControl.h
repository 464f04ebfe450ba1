#pragma once

#include "AnalysisMethod/StaticAnalysisMethod.h"

#include <memory>
#include <vector>

// Displacement-controlled static analysis: one DOF of one node is driven to a target
// displacement in equal increments; the load of the patterns is scaled in every step so that
// the controlled DOF moves by exactly one increment, and corrections keep it there.
class AbsDispControl : public StaticAnalysisMethod {
public:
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
    // The work vectors of a step, one double per equation each: A the load of the increment, B
    // the unbalanced force, C and D the solutions for B and for the reference load P.
    struct StepVectors {
        std::vector<double> A, B, C, D;
    };
    StepVectors MakeStepVectors();
    // The predictor of a step: the reference load P (every pattern with its full factor) is
    // solved for, scaled by lambda = increment / its displacement of the controlled DOF, and
    // applied (A = lambda P); B is the unbalanced force that remains. Returns lambda.
    double DisplacementStep(int step, StepVectors& v, int noDisplacement);
    // The correction loop of the displacement-controlled methods. While an element reports a
    // changed stiffness or the step is out of balance (OutOfBalance): the stiffness is updated
    // when it changed; unless the unbalanced force B has vanished (UnbalanceVanished), D = K^-1 P
    // and C = K^-1 B are solved (P the reference load in the system's load vector), the
    // load-factor correction dl = LoadCorrection(C, D) is added to L, the structure moves by
    // U = dl D + C under the load A = dl P + B, and B is formed again. Stops after
    // kMaxCorrections passes and returns the number of passes. The first pass that finds the
    // stiffness changed prints the step's K-modified line.
    int CorrectDisplacementControl(int step, StepVectors& v, double& L, int noDisplacement);
    // Ends the run for a step that the corrections left out of balance (StopOutOfBalance):
    // "Fail to converge in <title>!", the step of analysis <position + 1> (<title>).
    [[noreturn]] void StopOutOfBalanceAt(Failure failure, const char* title, int position, int step,
                                         const double* unbalanced);
    // The load-factor correction that keeps the controlled DOF in place: -C(c) / D(c).
    virtual double LoadCorrection(const double* C, const double* D);
    // The definition line of the displacement-controlled methods.
    void PrintDefinition(const char* title, const char* nodeLabel);
    // Stops the run when the controlled DOF has no equation.
    void CheckControlledDOF(int fixedText);
    // Stops the run when the reference load does not move the controlled DOF.
    [[noreturn]] void NoDisplacement(int methodText);
    // Allocates a work array of one double per equation; running out of memory ends the run.
    std::vector<double> WorkArray();
    // The DOF words " DOF=UX\n" ... " DOF=RZ\n".
    static const char* DOFText(int dof);

    double dispIncrement;
    int controlledNode;
    int controlledDOF;
    int controlledEquation;
};
