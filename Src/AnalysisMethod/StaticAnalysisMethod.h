#pragma once

#include "AnalysisMethod/AnalysisMethod.h"
#include "Solver/GaussSolver.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

class DOFNumberer;
class Element;
class GaussSolver;
class LoadPattern;
class Matrix;
class NodalForceLoader;
class SpaceKBuilder;
class StaticResponseTracer;

// What the static methods (pre-step, gravity, load control, the displacement controls and
// pushover) share: their load patterns with factors, the resisting force of the current state,
// the solver parts they are given and the static response tracer they own, and their step
// pattern. A method's own predictor applies the step's load (added to the system's static load)
// and solves for it; the elements advance through their events; then one correction loop
// (CorrectStep) corrects the step until the structure balances every static load it carries,
// whether or not a stiffness changed, or stops the run. Only the solve of a correction differs
// from method to method (SolveCorrection). The unbalanced force is that of the whole structure,
// the static load less the resisting force, so what one step leaves is corrected in the next and
// a result does not depend on the number of steps. K is factorized only when it changed: every
// change moves the system's stiffness version on, and the solver's factorization is kept while
// the version holds.
class StaticAnalysisMethod : public AnalysisMethod {
public:
    // Share of a solution's work along weak equations that means the right-hand side pushes the
    // structure along the mechanism; round-off alone gives them less than 1e-15 of it.
    static constexpr double kMechanismWork = 1e-6;
    // The bounds of the scale RelaxCorrection gives a correction.
    static constexpr double kLeastRelaxation = 1e-3, kMostRelaxation = 2.0;
    // Passes without a new least imbalance after which DampStalledCorrection halves the
    // corrections, and the least share it takes them at.
    static constexpr int kStallPasses = 10;
    static constexpr double kLeastDamping = 1.0 / 1024.0;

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
    // Commits the state and takes its resisting force.
    void InitializeState();
    // unbalanced = the system's static load - R, with R the resisting force that UpdateIncrements
    // gathered last.
    void ComputeUnbalance(double* unbalanced) const;
    // Adds scale x load (the system's load vector when none is given) to the static load: the
    // load a predictor or a correction applies.
    void ApplyLoad(double scale, const double* load = nullptr);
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
    // The correction loop of every static step, once its predictor has moved the structure: while
    // the step is out of balance (the unbalanced force of the whole structure beyond the
    // Allowance of its equations), the stiffness is updated when an element changed it, the
    // method solves a correction (SolveCorrection), relaxed (RelaxCorrection), and the elements
    // advance. It leaves as soon as the step balances, the stiffness brought up to date; a step
    // still out of balance after kMaxCorrections corrections stops the run (StopOutOfBalance).
    // The first pass that finds the stiffness changed prints firstPassText, or the step's
    // K-modified line when it is null. Returns the number of corrections.
    int CorrectStep(int position, int step, const char* firstPassText = nullptr);
    // The correction the unbalanced force u asks for, into the system's solution vector, and the
    // change of the step's load along the system's load vector that goes with it (0 for a
    // load-controlled method, whose load stays). Load control: K^-1 u.
    virtual double SolveCorrection(const double* u);
    // Whether the structure is solved with a stiffness other than its tangent: an element hands
    // out the unloading stiffness of a component on a falling branch. Its corrections carry the
    // fall on and are not relaxed.
    bool SolvedPastTheTangent() const;
    // The equation most out of balance (-1: the step is in balance), against the Allowance of the
    // method; the forces that meet at each equation are formed only when the resisting force
    // alone does not show the step in balance.
    int WorstUnbalance(const double* unbalanced);
    // The vanished component of the method's Allowance: 1e-5, or the method's own tolerance.
    virtual double VanishedComponent() const { return 1e-5; }
    // The place of a step for the stop of a step out of balance: "step 3 of 10 of analysis 2
    // (Load Control Analysis)" (StepWhere).
    virtual Where StopPlace(int position, int step) const { return StepWhere(position, step); }
    // Ends the run for a step whose corrections did not bring it into balance: the method's
    // failure line (failure), "The loads of <StopPlace> are still out of balance after 1000
    // corrections: " with the Allowance's text of the worst equation, and, when a factorization of
    // the step's corrections lost an equation's stiffness (the structure became a mechanism; not a
    // pivot that a softening law's negative tangent turned negative), that equation as the
    // mechanism stop names it; then the method's last line (lastLine).
    [[noreturn]] void StopOutOfBalance(int position, int step, const double* unbalanced);
    // The scale of a correction solved with the tangent of the pass before (sameTangent): a
    // correction that the elements' state alone asks for (a capacity moving with the axial force,
    // a law curved between its events) repeats the same solve, and where the state answers it
    // more strongly or more weakly than the tangent says, plain corrections overshoot back and
    // forth or creep. Aitken's relaxation (Irons and Tuck) takes the scale from the last two
    // corrections as solved (raw): -w (r0 . (r1 - r0)) / |r1 - r0|^2, within kLeastRelaxation
    // and kMostRelaxation; 1 after a change of tangent and at a step's first correction
    // (StartCorrections).
    double RelaxCorrection(const double* raw, bool sameTangent);
    // The share of its solution a correction takes once the corrections have stalled: 1 until
    // kStallPasses passes in a row leave the imbalance (u, its sum of squares) above the least it
    // has reached in the step, then half, and half again after each further such stretch, down to
    // kLeastDamping. Corrections that stall so swing between states on either side of a kink of
    // some law, a hinge whose tangent is nearly nil on both sides of its elastic range, say: each
    // solve overshoots the kink as far as the last one did the other way, and a shorter move
    // lands within it. While a spring follows a fall at its unloading stiffness (followsFall) the
    // imbalance grows by design as each correction carries the spring along the fall: the
    // corrections go their whole way (or further, MarchAlongFall) and the count starts again.
    double DampStalledCorrection(const double* u, bool followsFall);
    // The sum of squares of the unbalanced forces u: the imbalance the two scales above and below
    // follow from pass to pass.
    double SquaredImbalance(const double* u) const;
    // The scale a correction takes while a spring follows a fall at its unloading stiffness and
    // no tangent changes (alongFall). Each unit correction then carries the structure as far as
    // the unloading stiffness says. Where the structure's own stiffness along the fall is small
    // beside the unloading stiffness, each one changes the imbalance (u, its sum of squares) by
    // a small steady share, and the step cannot balance within the corrections it has left: the
    // unit corrections creep (each changes the imbalance's norm by less than kCreep of it).
    // - Where they creep with a growing imbalance, the rest of the structure cannot hold what the
    //   falling spring sheds (a member that loses its shear strength under a stiffer one it
    //   carries, say): no state near the step's start balances it, the balance lies at the foot
    //   of the fall, and each correction carries the spring a little further than the one
    //   before. The scale doubles at each pass, up to kMostMarch, while the imbalance grows, and
    //   carries the spring there in a few passes.
    // - Where they creep with a shrinking imbalance, by the same share rho over two passes
    //   (within kSteadyShare), the structure holds the fall: the corrections still to come sum
    //   to 1 / (1 - rho) of this one, taken at once (up to kMostMarch); the next pass measures
    //   afresh.
    // Otherwise 1. Only a step still out of balance after kMarchAfter corrections is marched: one
    // that balances sooner takes its corrections whole.
    double MarchAlongFall(const double* u, bool alongFall);
    // Asks every element to hand a law on a falling branch out at a positive stiffness for the
    // rest of the step (Element::TakeFalls) and adds the changes of those that did to the
    // stiffness: false when none did. Asked when a factorization of the step's
    // corrections finds a negative pivot.
    bool TakeFalls(int step);
    static constexpr double kCreep = 1e-2, kSteadyShare = 1e-2;
    static constexpr int kMarchAfter = 100;
    static constexpr double kMostMarch = 1048576.0;
    // A step's corrections start: the next RelaxCorrection gives 1, DampStalledCorrection and
    // MarchAlongFall count afresh.
    void StartCorrections()
    {
        relaxedBefore = false;
        stall = Stall{};
        march = March{};
    }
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
    // The same for the weak equation of a factorization's check.
    Msg::Text MechanismText(const GaussSolver::MechanismCheck& check) const;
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
    std::vector<double> currentResistingForce;
    // The unbalanced force of the step being corrected, and the forces meeting at each equation
    // and the elements' own stiffness on each equation's diagonal (both formed only when the
    // step's balance asks for them).
    std::vector<double> unbalanced;
    std::vector<double> meetingForce;
    std::vector<double> ownStiffness;
    // The method's lines of a step that stays out of balance: "Fail to converge in <name>!" and
    // the line that ends the run.
    Failure failure = kLoadControlFails;
    LastLine lastLine = kExecution;
    // The load factor a displacement-controlled step has reached along the system's load vector
    // (the predictor's, then each correction's change added).
    double stepFactor = 0.0;
    // The last correction as solved and its scale (RelaxCorrection).
    std::vector<double> lastCorrection;
    double lastRelaxation = 1.0;
    bool relaxedBefore = false;
    // DampStalledCorrection's count: the least imbalance of the step, the passes since, the share.
    struct Stall {
        double least = std::numeric_limits<double>::infinity();
        int passes = 0;
        double damping = 1.0;
    } stall;
    // MarchAlongFall's count: the imbalance of the last pass along a fall, the share of the one
    // before it that it kept (0: not measured), and the scale taken.
    struct March {
        double last = std::numeric_limits<double>::infinity();
        double kept = 0.0;
        double scale = 1.0;
    } march;
    // The last weak equation of lost stiffness that a factorization of the step's corrections
    // found (equation -1: none).
    GaussSolver::MechanismCheck stepMechanism;
    // The elements TakeFalls changed (kept to reuse its room).
    std::vector<Element*> fallsTaken;
    DOFNumberer* numberer;
    SpaceKBuilder* kBuilder;
    NodalForceLoader* loader;
    GaussSolver* solver;
    std::unique_ptr<StaticResponseTracer> tracer;
};
