#pragma once

#include "AnalysisMethod/StaticAnalysisMethod.h"

class PenaltyConstraintHandler;

// The element-load pre-step, run by the analyst before the first analysis: assembles the
// initial stiffness of the whole structure with the springs and the constraint penalties, and,
// when the model has element load cases, applies the element loads in 200 equal sub-steps.
class PreAnalysis : public StaticAnalysisMethod {
public:
    static constexpr int kSubSteps = 200;
    static constexpr int kMaxCorrections = 1000;

    PreAnalysis(SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceKBuilder* kBuilder,
                PenaltyConstraintHandler* constraintHandler, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~PreAnalysis() override;

    // The pre-step takes no load pattern.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;
    void Analyze(int position) override;
    void Print() override;

    // Load vector = minus one two-hundredth of the elements' equivalent nodal loads.
    void FormElementLoad();

private:
    // Assembles the whole stiffness and keeps the part that no element holds (springs and
    // penalties) in the system equation, for the resisting forces.
    void AssembleStiffness();

    PenaltyConstraintHandler* constraintHandler;
};
