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
    // The solutions a correction takes, one double per equation each: C for the unbalanced
    // force and D for the reference load P (allocated by MakeStepVectors).
    std::vector<double> C, D;
    void MakeStepVectors();
    // The predictor of a step: the reference load P (every pattern with its full factor) is
    // solved for, scaled by lambda = increment / its displacement of the controlled DOF, applied
    // (lambda P added to the static load) and the structure moved by it. Returns lambda, which
    // is also the step's factor so far (stepFactor).
    double DisplacementStep(int step);
    // The correction of a displacement-controlled step: D = K^-1 P and C = K^-1 u are solved (P
    // the reference load in the system's load vector), and the structure moves by U = dl D + C
    // with dl = LoadCorrection(C, D), the change of the step's load factor, returned.
    double SolveCorrection(const double* u) override;
    // The step of analysis <position + 1> (<name>) for the stop of a step out of balance.
    Where StopPlace(int position, int step) const override;
    // The method's title in its messages ("AbsDisp Control Analysis").
    virtual const char* Title() const { return GetName(); }
    // The method NoDisplacement names ("in the direction of the specified DOF in <method>
    // Analysis!"): 0 AbsDisp Control, 1 GenDisp Control, 2 Pushover.
    int noDisplacementMethod = 0;
    // The load-factor correction that keeps the controlled DOF in place: -C(c) / D(c).
    virtual double LoadCorrection(const double* C, const double* D);
    // The definition line of the displacement-controlled methods.
    void PrintDefinition(const char* title, const char* nodeLabel);
    // Stops the run when the controlled DOF has no equation: "The controlled DOF is fixed!"
    // (fixedText 0) or "The monitored DOF is fixed!" (1).
    void CheckControlledDOF(int fixedText);
    // Stops the run when the reference load does not move the controlled DOF
    // (noDisplacementMethod).
    [[noreturn]] void NoDisplacement();
    // Allocates a work array of one double per equation; running out of memory ends the run.
    std::vector<double> WorkArray();
    // The step's predictor, corrections (CorrectStep) and record, for AbsDispControl and Pushover:
    // the pattern factors take the step's factor. Returns the number of corrections.
    int DisplacementControlledStep(int position, int step);
    // The DOF words " DOF=UX\n" ... " DOF=RZ\n".
    static const char* DOFText(int dof);

    double dispIncrement;
    int controlledNode;
    int controlledDOF;
    int controlledEquation;
};
