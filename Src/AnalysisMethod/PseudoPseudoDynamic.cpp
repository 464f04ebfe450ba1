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
    : PseudoDynamicNewmark(Texts{"\n Starting Substructural Pseudo-pseudo-dynamic Analysis...",
                                 " Substructural Pseudo pseudo-dynamic Analysis has succeeded!",
                                 "Simulation of Substructural Pseudo-dynamic Analysis:"},
                           dt, totalSteps, alpha, beta, beta0, tmpModel, tmpNumberer, tmpSysEQ, tmpMBuilder,
                           tmpKBuilder, tmpSolver, tmpRecorder, code, time, ready, root, hostLink)
{
    name = "Dynamic Analysis (PseudoPseudoDynamic)";
    const int needed = kFirstEquation + kForces - 1;
    if (numEquations < needed)
        recorder->Fatal("Error: Simulation of Substructural Pseudo-dynamic Analysis gives the forces of equations ",
                        std::to_string(kFirstEquation) + " to " + std::to_string(needed),
                        ",\nbut the model has only " + std::to_string(numEquations) + " equations!\n", "Exit execute!");
    forceFile.reset(std::fopen(kForceFile, "r"));
    if (forceFile == nullptr) {
        const std::filesystem::path where = std::filesystem::absolute(kForceFile);
        recorder->Fatal("Error: Simulation of Substructural Pseudo-dynamic Analysis cannot open its force file\n",
                        "File: ", where.string(), "\nExit execute!");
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
    const int c = std::fgetc(f);
    if (c == EOF)
        recorder->Fatal("Error: the force file ", kForceFile, " ends before line ", std::to_string(line),
                        ": it needs one line for the set-up and one per step.\n", "Exit execute!");
    std::ungetc(c, f);
    const TokenArray tokens = CommandCatcher::Tokenize(40, f);
    if (tokens.size() < 1 + kForces)
        recorder->Fatal("Error: line ", std::to_string(line), " of the force file ", kForceFile,
                        " has " + std::to_string(tokens.size()) + " tokens; it needs seven: ",
                        "the time or step, then the forces of equations 451 to 456.\n", "Exit execute!");
    for (int k = 1; k <= kForces; ++k)
        SetExpRestoringForce(static_cast<float>(std::atof(tokens[k].c_str())), kFirstEquation + k - 1);
}
