#pragma once

#include "AnalysisMethod/AnalysisMethod.h"

#include <memory>
#include <string>
#include <vector>

class DOFNumberer;
class GaussSolver;
class LoadPattern;
class Matrix;
class NodalForceLoader;
class SpaceKBuilder;
class StaticResponseTracer;

// What the static methods (pre-step, gravity, load control, the displacement controls and
// pushover) share: their load patterns with factors, the resisting forces of the previous and the
// current state, the solver parts they are given and the static response tracer they own, and
// the pieces of their common step pattern: a step is solved with the current stiffness, the
// elements advance through their events, and the step is corrected while an element reports a
// changed stiffness (the stiffness is updated first) or while the step is out of balance
// (OutOfBalance): a step ends only in equilibrium with its loads, or stops the run. K is
// factorized only when it changed: every change moves the system's stiffness version on, and the
// solver's factorization is kept while the version holds.
class StaticAnalysisMethod : public AnalysisMethod {
public:
    // Share of a solution's work along weak equations that means the right-hand side pushes the
    // structure along the mechanism; round-off alone gives them less than 1e-15 of it.
    static constexpr double kMechanismWork = 1e-6;
    // The bounds of the scale RelaxCorrection gives a correction.
    static constexpr double kLeastRelaxation = 1e-3, kMostRelaxation = 2.0;

    StaticAnalysisMethod(SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceKBuilder* kBuilder,
                         NodalForceLoader* loader, GaussSolver* solver, int numSteps, int geoNLCode);
    ~StaticAnalysisMethod() override;

    // Appends the pattern and its factor.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;

    int GetNumPatterns() const { return numPatterns; }
    LoadPattern* GetPattern(int i) const { return patterns[i]; }
    double GetFactor(int i) const { return factors[i]; }

protected:
    const Matrix& DOFTable() const;
    // Equation (0-based) of a node's DOF, or -1 when it has none.
    int EquationOf(int node, int dof) const;
    // Load vector = zero, then every pattern times (scale x its factor).
    void FormPatternLoad(double scale);
    // Commits the state and takes the resisting force as the previous one.
    void InitializeState();
    // unbalanced = rhs - (R - previous R), with R the current stiffness resisting force that
    // UpdateIncrements gathered, which then becomes the previous one. unbalanced and rhs may be
    // the same array. Every call follows an UpdateIncrements.
    void ComputeUnbalance(double* unbalanced, const double* rhs);
    // Nodes take the solution vector as their increment, then the elements update their state,
    // their resisting forces gathered in the same visit.
    void UpdateIncrements(int step);
    void AddStiffnessChange();
    void AddGeometricStiffness();
    // Solves with the stiffness storage, which stays as it is. The solver's kept factorization
    // is reused while the stiffness has not changed since it was taken.
    void Solve(double* solution, const double* rhs);
    // " K is modified at step %-4d(%4.1f%c) \n" on the console and into the echo file.
    void PrintKModified(int step);
    // " Completion= %4.1f%c \r" on the console at every hundredth of the steps.
    void PrintProgress(int step);
    // The output of a step: each kind at its interval, the envelopes at the envelope interval.
    void RecordStep(int step);
    // The envelopes once after the last step when the envelope interval is 0.
    void RecordFinalEnvelopes();
    // The correction loop of load control: while an element reports a changed stiffness or the
    // step is out of balance, update the stiffness (when it changed) and, unless the unbalanced
    // force u has vanished, solve for it. Returns the number of correction solutions; stops at
    // kMaxCorrections. The first pass that finds the stiffness changed prints firstPassText, or
    // the step's K-modified line when it is null.
    int CorrectUnbalance(int step, std::vector<double>& u, const char* firstPassText);
    // Whether the unbalanced force counts as vanished: CheckZeroVector(u) > 0 (no component above
    // 1e-5).
    virtual bool UnbalanceVanished(const double* unbalanced);
    // The component below which UnbalanceVanished takes an unbalanced force as vanished.
    virtual double VanishedComponent() const { return 1e-5; }
    // Whether the step is out of balance: the unbalanced force has not vanished and a component
    // of it exceeds kBalanceShare of the largest resisting force component.
    bool OutOfBalance(const double* unbalanced);
    // Where a step is, as a stop's message names it and as its record holds it.
    struct Where {
        Msg::Text text;
        Format::StopPlace place;
    };
    // Ends the run for a step whose corrections did not bring it into balance: the method's
    // failure line (failText), "The loads of <where> are still out of balance after 1000
    // corrections: " with the Imbalance of the step, and, when the last solution's factorization
    // had lost an equation's stiffness, that equation as the mechanism stop names it; then
    // exitText.
    [[noreturn]] void StopOutOfBalance(Failure failText, LastLine exitText, const Where& where,
                                       const double* unbalanced);
    // The scale of a correction solved with the tangent of the pass before (sameTangent): a
    // correction that the elements' state alone asks for (a capacity moving with the axial force,
    // a law curved between its events) repeats the same solve, and where the state answers it
    // more strongly or more weakly than the tangent says, plain corrections overshoot back and
    // forth or creep. Aitken's relaxation (Irons and Tuck) takes the scale from the last two
    // corrections as solved (raw): -w (r0 . (r1 - r0)) / |r1 - r0|^2, within kLeastRelaxation
    // and kMostRelaxation; 1 after a change of tangent and at a step's first correction
    // (StartCorrections).
    double RelaxCorrection(const double* raw, bool sameTangent);
    // A step's corrections start: the next RelaxCorrection gives 1.
    void StartCorrections() { relaxedBefore = false; }
    // "step 3 of 10 of analysis 2 (Load Control Analysis)"; step 0 (a single step) not named.
    // The method's name, or the title given.
    Where StepWhere(int position, int step, const char* title = nullptr) const;
    // A load-controlled step whose last solution moved the structure along a mechanism (a
    // factorization that has lost all but GaussSolver::kMechanism of an equation's elastic
    // stiffness, the weak equations taking at least kMechanismWork of the solution's work: see
    // GaussSolver) has passed the collapse load: its equilibrium holds only through what yielded
    // springs keep. The last solution is the one the step keeps: a move along a mechanism under
    // loads below the collapse load unloads a hinge, an event that brings a correction with a
    // stiffer matrix, so only loads past it end a step on such a solution. Ends the run through
    // the recorder naming the analysis (position, 0-based) and the step (step 0: the analysis has
    // a single step, not named), the weak equation and its stiffness left. To be called once a
    // step's corrections are done, before it is recorded.
    void StopIfMechanism(int position, int step);
    // Whether the last solution moved the structure along a mechanism, as above.
    bool PassedMechanism() const;
    // Ends the run with the message above, for "The loads of <where> pass ...".
    [[noreturn]] void StopOnMechanism(const Where& where);
    // "Equation 7 (Node 3, DOF UX) keeps 1.000E-16 of its elastic stiffness: the structure has
    // become a mechanism.": the weak equation of the last solution's factorization.
    Msg::Text MechanismText() const;
    // A member whose span load has driven both shear springs of a plane past their strength
    // (Section::ShearMechanismPlane) is a mechanism the solver cannot see, having no equation
    // inside the member: ends the run as above, naming the member and the plane. Checked with
    // the solver's mechanism wherever that is.
    void StopIfShearMechanism(const Where& where);
    // Writes " %s %-6.3f" and " }\n" per pattern, each after the prefix (the first after
    // firstPrefix when given).
    void PrintPatterns(const char* prefix, const char* firstPrefix = nullptr) const;

    std::vector<LoadPattern*> patterns;
    std::vector<double> factors;
    int numPatterns = 0;
    int numEquations;
    std::vector<double> previousResistingForce;
    std::vector<double> currentResistingForce;
    // The last correction as solved and its scale (RelaxCorrection).
    std::vector<double> lastCorrection;
    double lastRelaxation = 1.0;
    bool relaxedBefore = false;
    DOFNumberer* numberer;
    SpaceKBuilder* kBuilder;
    NodalForceLoader* loader;
    GaussSolver* solver;
    std::unique_ptr<StaticResponseTracer> tracer;
};
