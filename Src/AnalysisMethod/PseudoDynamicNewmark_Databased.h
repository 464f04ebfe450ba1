#pragma once

#include "AnalysisMethod/DynamicAnalysisMethod.h"
#include "Link/SQLAccess.h"

#include <string>
#include <vector>

// A substructure pseudo-dynamic (hybrid) test run through the laboratory database: the engine
// computes the numerical part by the constant-average-acceleration rule (no equilibrium
// iterations, no Beta0 damping) and a laboratory supplies the restoring forces of the specimen
// at the controlled equations. The two meet only through the database (SQLAccess).
//
//   Analyze: connect as participant (Connect(true, true)), wait until all are present;
//            set-up exchange with the displacements the model has so far (its forces become
//            the force baseline FsOld); Keff from K;
//     step i = 1..N, t += dt:
//            P = base load + 2 C_e(Beta, 0) v of every element; du = Keff^-1 P; v, a, the total
//            displacement advance; nodes move;
//            commands -> database (" put data!"), poll IsStepReady every 50 ms, forces <- database
//            (" got data!"); element states advance; Fs = element forces + measured forces;
//            R = P - (Fs - FsOld) - (Fd + FdOld) - cM M du; stiffness changes go into Keff and K;
//            outputs; "   currentTime = " and the completion line.
//     the envelopes at the end; 5 s pause; the engine signs off (Condition -1).
//
// Command of controlled equation c = 1000 x its total displacement; the equations 145, 151 and 157
// send the opposite sign and their received forces are negated. Each exchange appends one line to
// "AnaEngine_KORVAL.outputDisp" (commands) and one to "AnaEngine_KORVAL.inputForce" (forces after
// the sign rule) in the working folder; both are deleted when the method is built.
//
// Faults stop the run through Recorder::Fatal: a database error ("Laboratory database error!",
// the server's message), a participant with fewer get channels or other than one put channel per
// controlled equation, a controlled equation outside 1..equations (checked at construction).
// The steps done before a fault stay in the result files and the logs.
class PseudoDynamicNewmark_Databased : public DynamicAnalysisMethod {
public:
    static constexpr const char* kDispLog = "AnaEngine_KORVAL.outputDisp";
    static constexpr const char* kForceLog = "AnaEngine_KORVAL.inputForce";
    // Milliseconds between two readiness polls of a step, and before the engine signs off.
    static constexpr int kPollMs = 50;
    static constexpr int kSignOffMs = 5000;

    PseudoDynamicNewmark_Databased(double timeStepLen, int totalSteps, double Alpha, double Beta, SpaceModel* model,
                                   DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder,
                                   SpaceKBuilder* kBuilder, GaussSolver* solver, Recorder* recorder, int geoNLCode,
                                   std::vector<int> controlledDOFs, const std::string& sqlIP, const std::string& expID,
                                   const std::string& labID);
    ~PseudoDynamicNewmark_Databased() override;

    void Analyze(int position) override;
    void Print() override;

    // True for the equations whose commands and forces change sign on the way to the laboratory.
    static bool IsFlipped(int equation) { return equation == 145 || equation == 151 || equation == 157; }

    const std::vector<int>& GetControlledDOFs() const { return controlledDOFs; }
    const std::vector<double>& GetTotalDisplacement() const { return totalDisp; }
    // The commands of the last exchange, one per controlled equation.
    const std::vector<double>& GetCommands() const { return commands; }
    double GetTime() const { return time; }

    // The exchange arithmetic, usable without a database: commands from the total displacement
    // (the ".outputDisp" line appended), then the measured forces from the received values (the
    // ".inputForce" line appended).
    void MakeDisplacementCommands();
    void TakeMeasuredForces(const double* received);
    const std::vector<double>& GetMeasuredForces() const { return measuredForces; }

private:
    void ReadNodeDisplacements();
    void FormEffectiveLoad(int step);
    void UpdateResponse(int step);
    // Fs = element stiffness forces + the measured forces at their equations (then cleared);
    // Fd = the element damping forces.
    void GetResistingForces(std::vector<double>& Fd, std::vector<double>& Fs);
    void ConnectToLaboratory();
    // Commands out, wait for the laboratory's step, forces in; printStep adds the console lines.
    void Exchange(bool printStep);
    [[noreturn]] void DatabaseFault(const Msg::Text& reason) const;

    double time = 0.0;
    std::vector<int> controlledDOFs;
    std::string sqlIP, expID, labID;
    SQLAccess access;
    std::vector<double> totalDisp;
    std::vector<double> measuredForces;
    std::vector<double> commands;
};
