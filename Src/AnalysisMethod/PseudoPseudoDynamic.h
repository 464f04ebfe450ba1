#pragma once

#include "AnalysisMethod/PseudoDynamicNewmark.h"

#include <cstdio>
#include <filesystem>
#include <memory>

// A rehearsal of the host-driven pseudo-dynamic test without a laboratory: the measured forces
// come from "testforce.txt" in the working folder, one line per exchange (the set-up's and then
// one per step, N + 1 lines for N steps). Tokens are separated by blanks, tabs or commas; token
// 1 is not read (the time or the step), tokens 2 to 7 are the forces of equations 451 to 456.
// Everything else is the host-driven test's: the messages still go to a host if one is linked
// (no answer is awaited), the logs, the records and the output signals.
// Building the method stops the run when the model has fewer than 456 equations or the file
// cannot be opened; a missing line or one of fewer than seven tokens stops the run at that step
// naming the file and the line, the steps done so far kept in the result files.
class PseudoPseudoDynamic : public PseudoDynamicNewmark {
public:
    static constexpr const char* kForceFile = "testforce.txt";
    static constexpr int kFirstEquation = 451;
    static constexpr int kForces = 6;

    PseudoPseudoDynamic(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, SpaceModel* model,
                        DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder,
                        GaussSolver* solver, Recorder* recorder, int geoNLCode, float* testTime,
                        std::atomic<bool>* dataReady, OSigCategory** oSigRoot, HostLink** host);
    ~PseudoPseudoDynamic() override;

protected:
    void CheckCanStart() override;
    // Notify(2024), then the next line of the force file at once.
    void ExchangeForces() override;

private:
    void ReadTestForces();

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> forceFile;
    int linesRead = 0;
};
