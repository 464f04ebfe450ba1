#pragma once

#include "AnalysisMethod/DynamicAnalysisMethod.h"
#include "Format/EngineMessages.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class HostLink;
class OSigCategory;

// A substructure pseudo-dynamic (hybrid) test driven by a host program that embeds the engine
// and runs the laboratory. The numerical part steps by the constant-average-acceleration rule;
// the specimen's restoring forces are measured. Per step:
//   time += dt (float); ready flag lowered; P = base load + 2 C_e v of every element;
//   du = Keff^-1 P; v, a, total displacement advance; nodes move;
//   host: Notify(2024), then the engine polls the ready flag every 10 ms; meanwhile the host
//         reads GetNextDisp, gives SetExpRestoringForce, then raises the flag;
//   element states advance; Fs = element forces + the forces received, Fd = damping forces;
//   R = P - (Fs - FsOld) - (Fd + FdOld) - cM M du (carried into the next step);
//   stiffness or damping changes go into Keff (and K); outputs; pseudo-test record of the
//   step with its received forces; Notify(2025).
// The set-up does one exchange (2024, wait, 2025) before the first step; the flag is not lowered
// before it. The effective stiffness is the initial one (the specimen's estimate included); the
// measured forces enter the unbalance only. Without a host link the test stops with a fatal
// message before anything is computed.
//
// Host operations (answered from any thread; -1 and nothing stored for an argument outside the
// model): equations are numbered 1..n as in the echo file. The received forces are kept under a
// lock; the host gives them all before it raises the flag (release), the engine reads them after
// seeing it raised (acquire). Each GetNextDisp and SetExpRestoringForce call appends a line to
// "AnaEngine_KORVAL.outputDisp" or "AnaEngine_KORVAL.inputForce" in the working folder
// (both deleted when the method is built).
class PseudoDynamicNewmark : public DynamicAnalysisMethod {
public:
    static constexpr const char* kDispLog = "AnaEngine_KORVAL.outputDisp";
    static constexpr const char* kForceLog = "AnaEngine_KORVAL.inputForce";

    PseudoDynamicNewmark(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, SpaceModel* model,
                         DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder,
                         GaussSolver* solver, Recorder* recorder, int geoNLCode, float* testTime,
                         std::atomic<bool>* dataReady, OSigCategory** oSigRoot, HostLink** host);
    ~PseudoDynamicNewmark() override;

    void Analyze(int position) override;
    void Print() override;

    // totalSteps x timeStepLen.
    int GetDuration(float& duration) override;
    // Total displacement of equation iDof (1-based).
    int GetNextDisp(float& displacement, int iDof) override;
    // Adds the force to the stiffness resisting force of equation iDof at the next exchange (a
    // force given twice for one equation counts twice).
    int SetExpRestoringForce(float force, int iDof) override;
    // Builds the output-signal tree into the engine object, replacing an older one: "KORVAL" with
    // "DOF Displacement", "DOF Velocity", "DOF Acceleration" (labels "1".."n"), then every
    // node's and every element's own category in model order.
    int PrepareOSigInfo() override;
    // Selection: level 1 index c, label l1; level 2 index t, label l2. c 0, 1, 2: displacement,
    // velocity, acceleration of equation l1 + 1; a node's category: its response t (0
    // displacement, 1 velocity, 2 acceleration) of DOF l2; an element's: its response group t,
    // local DOF l2. -1 before the tree exists or outside it.
    int GetOSigValue(float& value, OSigSel selection) override;

    // Displacement of every equation since the start of the model's history.
    const std::vector<double>& GetTotalDisplacement() const { return totalDisp; }

protected:
    struct Texts {
        Msg::SayEntry<> start;
        Msg::SayEntry<> success;
        const char* title;  // first piece of the definition in the echo file
    };
    PseudoDynamicNewmark(const Texts& texts, double timeStepLen, int totalSteps, double Alpha, double Beta,
                         double Beta0, SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ,
                         SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder, GaussSolver* solver, Recorder* recorder,
                         int geoNLCode, float* testTime, std::atomic<bool>* dataReady, OSigCategory** oSigRoot,
                         HostLink** host);

    // Stops the run when the test cannot start (here: no host link).
    virtual void CheckCanStart();
    // The exchange of one step (or of the set-up) after the displacements are ready: here
    // Notify(2024) and the wait for the ready flag.
    virtual void ExchangeForces();

    void Send(int message);
    bool ValidEquation(int iDof) const { return iDof >= 1 && iDof <= numEquations; }

private:
    void ReadNodeDisplacements();
    void FormEffectiveLoad(int step);
    void UpdateResponse(int step);
    // Fs = element stiffness forces + the received forces (the lists then cleared); Fd = the
    // element damping forces.
    void GetResistingForces(std::vector<double>& Fd, std::vector<double>& Fs);
    void IndexSignals();

    Texts texts;
    float* testTime;
    std::atomic<bool>* dataReady;
    OSigCategory** oSigRoot;
    HostLink** host;

    std::vector<double> totalDisp;
    std::mutex exchangeLock;  // guards the received lists, the force record and totalDisp
    std::vector<double> receivedForces;
    std::vector<int> receivedDOFs;
    std::vector<double> forceRecord;
    std::vector<double> stepRecord;  // the record handed to the recorder, outside the lock

    // The root children of the tree last indexed, by position.
    const OSigCategory* indexedRoot = nullptr;
    std::vector<const OSigCategory*> signalIndex;
};
