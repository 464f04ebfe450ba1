#pragma once

#include "AnalysisMethod/DynamicAnalysisMethod.h"

#include <vector>

// Nonlinear time history under ground acceleration by Newmark's constant-average-acceleration
// rule (gamma 1/2, beta 1/4) in incremental form. Rayleigh damping: Alpha on the masses here,
// Beta on the current and Beta0 on the initial element stiffness in the elements. Up to three
// ground-acceleration records (X, Y, Z). The effective stiffness is factorized once and again
// only in a step in which an element reported a changed stiffness or damping; there are no
// equilibrium iterations: the unbalanced force of a step goes into the next step's load.
class Newmark : public DynamicAnalysisMethod {
public:
    Newmark(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, SpaceModel* model,
            DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder,
            GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~Newmark() override;

    void Analyze(int position) override;
    void Print() override;

    // Kinematic and energy update of step i (1-based) from the solution du.
    virtual void UpdateResponse(int step);
    // New resisting forces and the unbalanced force of the step with load vector P.
    virtual void ComputeUnbalancedForce(double* loadVector, int step);

protected:
    // The elements commit their state, the force baselines are taken and K catches up with the
    // stiffness changes of earlier methods.
    void BeginRun();
    // The base load plus 2 Fd of the previous step, and the elements' device forces when the
    // inertia-force switch is on and withInertia is set.
    void FormEffectiveLoad(int step, bool withInertia = true);
    // K re-formed from the tangent stiffnesses (and the springs and penalties) for the next
    // method; with geometric nonlinearity (code 1 or 2) also each member's geometric stiffness
    // for its whole axial force, the share earlier methods had put into K included, so that K
    // holds what it holds after a static method.
    void ReassembleStiffness();

    std::vector<double> inertiaForce;
};
