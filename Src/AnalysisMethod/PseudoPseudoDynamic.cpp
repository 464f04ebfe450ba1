/*
 * Replays recorded forces from a text file in place of a laboratory's answers, while the base
 * class keeps the time stepping. The constructor checks the model's size and opens the file once;
 * each call of ExchangeForces then notifies the host and reads the next line. The position in the
 * file is the only link between a line and its exchange, so ReadTestForces must run once per
 * exchange, in order.
 */
#include "AnalysisMethod/PseudoPseudoDynamic.h"

#include "Inputer/CommandCatcher.h"
#include "Link/HostLink.h"
#include "Recorder/Recorder.h"

#include <cstdlib>
#include <string>

PseudoPseudoDynamic::PseudoPseudoDynamic(double dt, int totalSteps, double alpha, double beta, double beta0,
                                         SpaceModel* tmpModel, DOFNumberer* tmpNumberer, SystemEquation* tmpSysEQ,
                                         SpaceMBuilder* tmpMBuilder, SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver,
                                         Recorder* tmpRecorder, int code, float* time, std::atomic<bool>* ready,
                                         OSigCategory** root, HostLink** hostLink)
    : PseudoDynamicNewmark(Texts{Msg::kStartingPseudoPseudoDynamic, Msg::kPseudoPseudoDynamicSucceeded,
                                 "Simulation of Substructural Pseudo-dynamic Analysis:"},
                           dt, totalSteps, alpha, beta, beta0, tmpModel, tmpNumberer, tmpSysEQ, tmpMBuilder,
                           tmpKBuilder, tmpSolver, tmpRecorder, code, time, ready, root, hostLink)
{
    name = "Dynamic Analysis (PseudoPseudoDynamic)";
    // The last equation written to is 451 + 6 - 1 = 456, so a model with exactly 456 equations
    // passes.
    const int needed = kFirstEquation + kForces - 1;
    if (numEquations < needed) recorder->Fatal(Msg::kRehearsalTooFewEquations, kFirstEquation, needed, numEquations);
    forceFile.reset(std::fopen(kForceFile, "r"));
    if (forceFile == nullptr) {
        const std::filesystem::path where = std::filesystem::absolute(kForceFile);
        recorder->Fatal(Msg::kForceFileNotOpened, where.string());
    }
}

PseudoPseudoDynamic::~PseudoPseudoDynamic() = default;

void PseudoPseudoDynamic::CheckCanStart() {}

void PseudoPseudoDynamic::ExchangeForces()
{
    Send(HostLink::kForcesWanted);
    ReadTestForces();
}

void PseudoPseudoDynamic::ReadTestForces()
{
    std::FILE* f = forceFile.get();
    const int line = ++linesRead;
    // One character is read ahead and put back, to tell the end of the file from a line that is
    // merely too short; the two stop with different messages.
    const int c = std::fgetc(f);
    if (c == EOF) recorder->Fatal(Msg::kForceFileShort, kForceFile, line);
    std::ungetc(c, f);
    const TokenArray tokens = CommandCatcher::Tokenize(40, f);
    if (tokens.size() < 1 + kForces) recorder->Fatal(Msg::kForceLineShort, line, kForceFile, tokens.size());
    // Token 0 is skipped, so token index k goes to equation 450 + k: index 1 to 451 and index 6 to
    // 456.
    for (int k = 1; k <= kForces; ++k)
        SetExpRestoringForce(static_cast<float>(std::atof(tokens[k].c_str())), kFirstEquation + k - 1);
}
