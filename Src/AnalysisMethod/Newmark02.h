#pragma once

#include "AnalysisMethod/Newmark.h"

#include <array>
#include <cstdint>

// Newmark's time history with corrections: a step in which an element reported a changed
// stiffness or damping updates and re-factorizes the effective stiffness, and every step out of
// balance (beyond the Allowance of an equation, with 1e-5 as the vanished component and the
// stiffness, damping and inertia forces as the forces that meet there) solves for the remaining
// unbalanced force until it is in balance; a step
// still out of balance after kMaxCorrections corrections stops the run. The corrections are traced
// on the console, and a table of the time spent in each phase ends the run. Its steps take no
// geometric stiffness; K is handed on as after Newmark.
class Newmark02 : public Newmark {
public:
    static constexpr double kTolerance = 1e-5;
    static constexpr int kPhases = 16;

    Newmark02(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, SpaceModel* model,
              DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder,
              GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~Newmark02() override;

    void Analyze(int position) override;
    void Print() override;
    // The kinematic update of the step's first solution (the energies are summed when the step
    // is closed).
    void UpdateResponse(int step) override;
    // R = P - (Fs - Fs at the step start) - (Fd at the step start + Fd) - cM M (step increment).
    void ComputeUnbalancedForce(double* loadVector, int step) override;

private:
    // R from FsNew and FdNew, as ComputeUnbalancedForce states.
    void FormUnbalancedForce02(double* loadVector);
    void FormEffectiveLoad02(int step);
    // du holds a correction: it joins the step increment and the velocity and acceleration.
    void ApplyCorrection();
    // New force baselines and an empty step increment.
    void CloseStep();
    void AddEnergies();
    // Each component of R on its own line, then "err1:  " max |R| " err2: " the norm relative to
    // the accumulated load; returns max |R|.
    double TraceUnbalance();
    // Ends the run for a step the corrections left out of balance, naming the step, its time,
    // the analysis and the equation of the largest unbalanced component.
    [[noreturn]] void StopOutOfBalance(int step, double t);
    // The equation most out of balance against its Allowance, -1 when the step is in balance.
    int WorstUnbalance();

    std::vector<double> previousV;
    std::vector<double> previousA;
    std::vector<double> stepIncrement;
    std::vector<double> accumulatedLoad;
    std::vector<double> meetingForce;
    std::vector<double> ownStiffness;
    std::array<std::int64_t, kPhases> duration{};
    int position = 0;  // the method's place in the analyst's list
};
