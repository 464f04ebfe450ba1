/*
 * Steps a structural model through time while a laboratory supplies part of its restoring force.
 * Within a step the increment is solved from the load, added to totalDisp, turned into commands
 * and sent; the forces that come back join the element forces, and the unbalance is formed from
 * the sum. totalDisp, commands and measuredForces carry the data between the methods, the last two
 * in the order of controlledDOFs. Equation numbers count from 1, so they index the full vectors
 * less one. Commands need the displacements of their own step, and the resisting force needs the
 * answer to those commands, which fixes the order of calls.
 */
#include "AnalysisMethod/PseudoDynamicNewmark_Databased.h"

#include "DOFNumberer/DOFNumberer.h"
#include "Element/Element.h"
#include "LoadPattern/LoadPattern.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// One line of a log: an item per controlled equation, then the line end. A log that cannot be
// opened is skipped.
void AppendLogLine(const char* file, const char* item, double time, const std::vector<int>& dofs,
                   const std::vector<double>& values)
{
    // The file is opened and closed for each line, so the lines of earlier exchanges are already
    // written if the run stops. The item format must take a double, an int and a double in that
    // order, and values must be at least as long as dofs.
    std::FILE* f = std::fopen(file, "a");
    if (f == nullptr) return;
    for (std::size_t k = 0; k < dofs.size(); ++k) std::fprintf(f, item, time, dofs[k], values[k]);
    std::fputs("\n", f);
    std::fclose(f);
}

}  // namespace

PseudoDynamicNewmark_Databased::PseudoDynamicNewmark_Databased(double dt, int totalSteps, double alpha, double beta,
                                                               SpaceModel* tmpModel, DOFNumberer* tmpNumberer,
                                                               SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                                                               SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver,
                                                               Recorder* tmpRecorder, int code, std::vector<int> dofs,
                                                               const std::string& ip, const std::string& exp,
                                                               const std::string& lab)
    : DynamicAnalysisMethod(dt, totalSteps, alpha, beta, 0.0, tmpModel, tmpNumberer, tmpSysEQ, tmpMBuilder, tmpKBuilder,
                            tmpSolver, tmpRecorder, code),
      controlledDOFs(std::move(dofs)), sqlIP(ip), expID(exp), labID(lab)
{
    name = "Pseudo Dynamic Analysis (Newmark as Databased Approach)";
    // This is the one range check on the controlled equations: the exchange methods later use c -
    // 1 as an index without testing it.
    for (int c : controlledDOFs)
        if (c < 1 || c > numEquations) recorder->Fatal(Msg::kControlledDOFOutside, c, numEquations);
    // The lower bound of 0 keeps a negative equation count from turning into a huge unsigned size.
    Allocate(totalDisp, static_cast<std::size_t>(std::max(numEquations, 0)));
    commands.assign(controlledDOFs.size(), 0.0);
    measuredForces.reserve(controlledDOFs.size());
    access.SetSQLIP(sqlIP);
    access.SetExpID(expID);
    access.SetLabID(labID);
    // The error code overload does not throw, so a log that is not there or cannot be deleted does
    // not stop the construction.
    std::error_code ec;
    std::filesystem::remove(kDispLog, ec);
    std::filesystem::remove(kForceLog, ec);
}

PseudoDynamicNewmark_Databased::~PseudoDynamicNewmark_Databased() = default;

void PseudoDynamicNewmark_Databased::DatabaseFault(const Msg::Text& reason) const
{
    recorder->Fatal(Msg::kDatabaseError, reason);
}

void PseudoDynamicNewmark_Databased::ConnectToLaboratory()
{
    // The channel counts are compared only after the connection has succeeded. With 3 controlled
    // equations, 3 put channels and 3 or more get channels pass, while 2 or 4 put channels stop
    // the run. Get channels beyond the count are accepted but their values are not read.
    if (!access.Connect(true, true)) DatabaseFault(access.ErrorReason());
    const int count = static_cast<int>(controlledDOFs.size());
    const int puts = access.GetNumPutChannels(), gets = access.GetNumGetChannels();
    if (puts != count || gets < count) recorder->Fatal(Msg::kTestChannels, expID, labID, puts, gets, count);
    if (!access.WaitCondition(-1)) DatabaseFault(access.ErrorReason());
}

void PseudoDynamicNewmark_Databased::MakeDisplacementCommands()
{
    // The sign rule goes by the equation number, not by the position k. A total displacement of
    // 0.012 gives the command 12 at equation 10 and -12 at equation 145.
    for (std::size_t k = 0; k < controlledDOFs.size(); ++k) {
        const int c = controlledDOFs[k];
        const double command = 1000.0 * totalDisp[static_cast<std::size_t>(c - 1)];
        commands[k] = IsFlipped(c) ? -command : command;
    }
    AppendLogLine(kDispLog, "T=%-12.4f  Disp[%d]=%13.3E  ", time, controlledDOFs, commands);
}

void PseudoDynamicNewmark_Databased::TakeMeasuredForces(const double* received)
{
    // The received array must hold at least one value per controlled equation, in the same order.
    // Clearing first makes a new answer replace the old one instead of growing the list; a
    // received 3.5 at equation 151 is kept as -3.5.
    measuredForces.clear();
    for (std::size_t k = 0; k < controlledDOFs.size(); ++k)
        measuredForces.push_back(IsFlipped(controlledDOFs[k]) ? -received[k] : received[k]);
    AppendLogLine(kForceLog, "T=%-12.4f  Force[%d]=%13.3E  ", time, controlledDOFs, measuredForces);
}

void PseudoDynamicNewmark_Databased::Exchange(bool printStep)
{
    // The values are fetched only once the step is reported ready. The wait has no time limit of
    // its own: it ends with the step or with an SQLAccess::Error, and such an error from any call
    // in this block ends in DatabaseFault.
    try {
        MakeDisplacementCommands();
        access.PutValues(commands.data());
        if (printStep) Console::Out() << time << " put data!" << std::endl;
        while (!access.IsStepReady()) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        const double* received = access.GetValues();
        if (printStep) Console::Out() << time << " got data!" << std::endl;
        TakeMeasuredForces(received);
    } catch (const SQLAccess::Error& error) {
        DatabaseFault(error.Reason());
    }
}

void PseudoDynamicNewmark_Databased::ReadNodeDisplacements()
{
    // Walks the DOF table from nodes to equations, because totalDisp is kept by equation. Table
    // entries outside 1..numEquations are passed over, and where several nodes share an equation
    // the last one visited gives the value.
    const Matrix& table = DOFTable();
    const int rows = std::min(model->numNodes, table.RowSize());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < 6 && j < table.ColSize(); ++j) {
            const int e = static_cast<int>(table(i, j));
            if (e >= 1 && e <= numEquations) totalDisp[static_cast<std::size_t>(e - 1)] = model->nodes[i]->GetDisp(j);
        }
}

void PseudoDynamicNewmark_Databased::FormEffectiveLoad(int step)
{
    // The base load comes first because the element products are added on top of it in R. The
    // factor 2 follows from the constant average acceleration: the velocity changes by 2 du / dt -
    // 2 v over a step, and the known part, 2 C v, moves to the load side.
    FormBaseLoad(step);
    const std::vector<double>& v = sysEQ->V;
    for (int k = 0; k < model->numElements; ++k) {
        Element* element = model->elements[k];
        AddElementProduct(sysEQ->R, element->GetDampingMatrix(Beta, 0.0), element->GetLocationArray(), v, 2.0);
    }
}

void PseudoDynamicNewmark_Databased::UpdateResponse(int step)
{
    AdvanceResponse(step);
    const std::vector<double>& du = sysEQ->dU;
    // totalDisp is a running sum that starts from the values ReadNodeDisplacements took, so this
    // must run exactly once per solved increment.
    for (int e = 0; e < numEquations; ++e) totalDisp[static_cast<std::size_t>(e)] += du[static_cast<std::size_t>(e)];
}

void PseudoDynamicNewmark_Databased::GetResistingForces(std::vector<double>& Fd, std::vector<double>& Fs)
{
    tracer->GetStiffResistingForce(Fs);
    // The measured forces are added after the tracer has delivered the element forces. Clearing
    // them afterwards means that a second call without a new exchange adds none of them again.
    for (std::size_t k = 0; k < measuredForces.size(); ++k)
        Fs[static_cast<std::size_t>(controlledDOFs[k] - 1)] += measuredForces[k];
    measuredForces.clear();
    tracer->GetDampResistingForce(Fd);
}

void PseudoDynamicNewmark_Databased::Analyze(int /*position*/)
{
    recorder->Say(Msg::kStartingPseudoDynamic);
    recorder->Say(Msg::kTestServer, sqlIP);
    recorder->Say(Msg::kTestExperiment, expID);
    recorder->Say(Msg::kTestParticipant, labID);
    ConnectToLaboratory();

    PrepareDynamicVectors();
    tracer->CommitState();

    // The set-up exchange: the forces of the specimen at the displacements it starts from become
    // the force baseline of the first step.
    ReadNodeDisplacements();
    // Needs totalDisp filled from the nodes just before. The time is still that of the start, so
    // the first line of each log belongs to the set-up and not to a step.
    Exchange(false);
    GetResistingForces(FdOld, FsOld);

    // Pending element stiffness changes must be in K before the effective stiffness is formed from
    // it and factorized.
    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);
    FormGroundTables();
    factorizations = 0;
    FormEffectiveStiffness();
    FactorizeEffectiveStiffness();

    for (int i = 1; i <= numSteps; ++i) {
        // The time advances before the load is formed and the exchange runs, so the log lines
        // carry the time at the end of the step.
        time += timeStepLen;
        FormEffectiveLoad(i);
        SolveIncrement(sysEQ->dU.data(), sysEQ->R.data());
        UpdateResponse(i);
        tracer->UpdateNodes(DOFTable());

        // The nodes have moved and totalDisp is up to date, while the element states still wait
        // for UpdateState; both parts of Fs therefore belong to the same displacements.
        Exchange(true);

        tracer->UpdateState(i, timeStepLen);
        GetResistingForces(FdNew, FsNew);
        FormUnbalancedForce(sysEQ->R.data());

        bool refactorize = false;
        if (sysEQ->KModified) {
            PrintKModified(time, i);
            kBuilder->AddKChange(effectiveK, model->elements, model->numElements, sysEQ->KModified);
            bool kFlag = true;
            // The same change must also reach K, not just the effective stiffness. The local flag,
            // set to true, keeps this pass independent of what the first one left in
            // sysEQ->KModified.
            kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, kFlag);
            refactorize = true;
        }
        if (sysEQ->CModified) {
            kBuilder->AddDampingChange(effectiveK, cC, Beta, model->elements, model->numElements, sysEQ->CModified);
            refactorize = true;
        }
        // One factorization serves both kinds of change. It comes after this step's solution, so
        // the changed stiffness first acts in the next step's increment.
        if (refactorize) FactorizeEffectiveStiffness();

        tracer->UpdateElementEnvelopes(time);
        tracer->UpdateNodeEnvelopes(time);
        RecordStep(i, time);
        Console::Out() << "   currentTime = " << time << std::endl;
        PrintProgress(i);
    }
    RecordFinalEnvelopes(time);

    std::this_thread::sleep_for(std::chrono::milliseconds(kSignOffMs));
    // The final envelopes are recorded by now, so a database error at the sign-off does not cost
    // them, but the success message is then not given.
    if (!access.SetCondition()) DatabaseFault(access.ErrorReason());
    recorder->Say(Msg::kPseudoDynamicSucceeded);
}

void PseudoDynamicNewmark_Databased::Print()
{
    std::FILE* f = recorder->echoFile;
    std::fputs("Substructural Pseudo-dynamic Analysis:", f);
    std::fputs(" Newmark Method (Databased Approach)\n", f);
    std::fprintf(f, "                       timeStepLen=%-6.3f", timeStepLen);
    std::fprintf(f, " totalSteps=%d\n", numSteps);
    std::fprintf(f, "                       Alpha=%-8.5f", Alpha);
    std::fprintf(f, "  Beta=%-8.5f\n", Beta);
    static const char* const heads[3] = {
        "                       Load Pattern X-dir:", "                       Load Pattern Y-dir:",
        "                       Load Pattern Z-dir:"};
    for (int d = 0; d < 3; ++d) {
        std::fputs(heads[d], f);
        // A direction without a pattern prints None: with one pattern, the X line shows its name
        // and factor and the Y and Z lines show None.
        LoadPattern* pattern = d < numPatterns ? patterns[static_cast<std::size_t>(d)] : nullptr;
        if (pattern != nullptr) {
            std::fprintf(f, " { %-s", pattern->GetName().c_str());
            std::fprintf(f, " %-6.3f}\n", factors[static_cast<std::size_t>(d)]);
        } else {
            std::fputs(" { None }\n", f);
        }
    }
    std::fprintf(f, "                       SQL IP=%s  Exp_ID=%s  Lab_ID=%s\n", sqlIP.c_str(), expID.c_str(),
                 labID.c_str());
    std::fputs("                       Controlled DOF: ", f);
    for (int c : controlledDOFs) std::fprintf(f, "%d ", c);
    std::fputs("\n", f);
}
