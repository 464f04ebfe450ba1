#pragma once

#include "AnalysisMethod/StaticAnalysisMethod.h"

class Element;
class PenaltyConstraintHandler;

// The element-load pre-step, run by the analyst before the first analysis: assembles the
// initial stiffness of the whole structure with the springs and the constraint penalties, and,
// when the model has element load cases, applies the element loads in 200 equal sub-steps. The
// sub-steps before the first event of any element (all of them when none occurs) are taken as
// one step of as many times the load: along that stretch every element is linear, so the state
// is the same as after the sub-steps one by one, to the rounding of their sum. Before each
// sub-step every element is told the share of its loads the sub-step brings (a frame member
// carries that share in its end forces, MemberLoad.h); when no free DOF takes any load, the
// loaded members take their sub-steps with the nodes held (the batch asks only them for their
// first event). Every sub-step (and the batch) is checked for a mechanism as a load-controlled
// step is.
class PreAnalysis : public StaticAnalysisMethod {
public:
    static constexpr int kSubSteps = 200;

    PreAnalysis(SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceKBuilder* kBuilder,
                PenaltyConstraintHandler* constraintHandler, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~PreAnalysis() override;

    // The pre-step takes no load pattern.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;
    void Analyze(int position) override;
    void Print() override;

    // Load vector = minus one two-hundredth of the elements' load vectors (their equivalent
    // nodal loads for their present tangents).
    void FormElementLoad();

private:
    // Share of a whole-load increment below which a material tells an event.
    static constexpr double kWholeShare = 0.999999999999;

    // With the increment of one sub-step in the system's dU: how many sub-steps from the start
    // stay clear of every element's first event (kSubSteps when none occurs). dU is kept. With
    // held (no node moves) only the elements with loads of their own are asked.
    int LinearSubSteps(bool held);
    // The increment of one sub-step into the system's dU: solved for the load vector when a
    // component of it exceeds 1e-15 (true), else zero, the nodes held (false).
    bool SolveSubStep();
    // With the increment in the system's dU: applies the load the sub-step brings to the nodes
    // (load) to the static load, updates the state and corrects the sub-step until it balances
    // (CorrectStep); one that stays out of balance ends the run naming the sub-steps taken so far
    // (subSteps). True when an element reported a changed stiffness (the element loads are then
    // formed again for the tangent reached).
    bool TakeSubStep(const double* load, int subSteps);
    // "sub-step 5 of 200 of the element-load pre-step (PreAnalysis)".
    Where SubStepWhere(int subSteps) const;
    // The sub-step being corrected, as SubStepWhere names it.
    Where StopPlace(int position, int step) const override;
    // After the sub-steps up to the given one: a last solution that moved the structure along a
    // mechanism ends the run as a load-controlled step past the collapse load does, naming the
    // sub-step and the pre-step (StaticAnalysisMethod::StopIfMechanism); the solver's check only
    // when the sub-steps were solved, a member's shear springs always (StopIfShearMechanism).
    void StopIfMechanismAt(int subSteps, bool solved);
    // Tells every element the share of its loads after the given number of sub-steps (1 after
    // all of them).
    void SetElementLoadShare(int subSteps);
    // Whether the element's load vector, or any element's, is other than zero.
    static bool HasElementLoad(Element& element);
    bool AnyElementLoad();
    // Assembles the whole stiffness and keeps the part that no element holds (springs and
    // penalties) in the system equation, for the resisting forces.
    void AssembleStiffness();

    PenaltyConstraintHandler* constraintHandler;
    int subStepsTaken = 0;
};
