/*
 * Runs the step-by-step half of a hybrid test and answers the host's queries while it runs.
 * Analyze makes one exchange to obtain the starting forces, factorizes the effective stiffness,
 * then for a step predicts displacements, waits for measured forces, balances and records. The
 * host calls may come from another thread: GetNextDisp reads totalDisp and SetExpRestoringForce
 * fills the received lists, both under exchangeLock, and GetResistingForces later drains those
 * lists. PrepareOSigInfo must have built the signal tree before GetOSigValue can answer.
 */
#include "AnalysisMethod/PseudoDynamicNewmark.h"

#include "DOFNumberer/DOFNumberer.h"
#include "Element/Element.h"
#include "Link/HostLink.h"
#include "Link/OSigCategory.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Matrix.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

// One line appended to a log of the working folder; a log that cannot be opened is skipped.
void AppendLog(const char* file, const char* format, double time, int iDof, double value)
{
    // Opened and closed on every call, so a line has left the stream's buffer by the time the call
    // returns. The format must take a double, an int and a double, in that order.
    std::FILE* f = std::fopen(file, "a");
    if (f == nullptr) return;
    std::fprintf(f, format, time, iDof, value);
    std::fclose(f);
}

}  // namespace

// Delegates with the texts of this test; the name is set afterwards, so a derived class using the
// protected constructor gives its own.
PseudoDynamicNewmark::PseudoDynamicNewmark(double dt, int totalSteps, double alpha, double beta, double beta0,
                                           SpaceModel* tmpModel, DOFNumberer* tmpNumberer, SystemEquation* tmpSysEQ,
                                           SpaceMBuilder* tmpMBuilder, SpaceKBuilder* tmpKBuilder,
                                           GaussSolver* tmpSolver, Recorder* tmpRecorder, int code, float* time,
                                           std::atomic<bool>* ready, OSigCategory** root, HostLink** hostLink)
    : PseudoDynamicNewmark(
          Texts{Msg::kStartingPseudoDynamic, Msg::kPseudoDynamicSucceeded, "Substructural Pseudo-dynamic Analysis:"},
          dt, totalSteps, alpha, beta, beta0, tmpModel, tmpNumberer, tmpSysEQ, tmpMBuilder, tmpKBuilder, tmpSolver,
          tmpRecorder, code, time, ready, root, hostLink)
{
    name = "Dynamic Analysis (PseudoDynamicNewmark)";
}

// Keeps the addresses of the host link and of the tree pointer, not their present values, so a
// host attached after construction is still found when a message is sent.
PseudoDynamicNewmark::PseudoDynamicNewmark(const Texts& t, double dt, int totalSteps, double alpha, double beta,
                                           double beta0, SpaceModel* tmpModel, DOFNumberer* tmpNumberer,
                                           SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                                           SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver, Recorder* tmpRecorder,
                                           int code, float* time, std::atomic<bool>* ready, OSigCategory** root,
                                           HostLink** hostLink)
    : DynamicAnalysisMethod(dt, totalSteps, alpha, beta, beta0, tmpModel, tmpNumberer, tmpSysEQ, tmpMBuilder,
                            tmpKBuilder, tmpSolver, tmpRecorder, code),
      texts(t), testTime(time), dataReady(ready), oSigRoot(root), host(hostLink)
{
    // One entry per equation, a negative count taken as zero. ValidEquation alone is therefore
    // enough to guard an index into totalDisp.
    Allocate(totalDisp, static_cast<std::size_t>(std::max(numEquations, 0)));
    // Room for a few forces per equation, so that the exchanges do not allocate.
    receivedForces.reserve(totalDisp.size() + 16);
    receivedDOFs.reserve(totalDisp.size() + 16);
    forceRecord.reserve(totalDisp.size() + 16);
    stepRecord.reserve(totalDisp.size() + 16);
    // The error_code overload keeps a log that cannot be deleted from throwing out of the
    // constructor; the result is ignored.
    std::error_code ec;
    std::filesystem::remove(kDispLog, ec);
    std::filesystem::remove(kForceLog, ec);
}

PseudoDynamicNewmark::~PseudoDynamicNewmark() = default;

// ---------------------------------------------------------------------------------------------
// Host operations.

int PseudoDynamicNewmark::GetDuration(float& duration)
{
    duration = static_cast<float>(numSteps * timeStepLen);
    return 1;
}

int PseudoDynamicNewmark::GetNextDisp(float& displacement, int iDof)
{
    if (!ValidEquation(iDof)) return -1;
    double value;
    {
        // Held only for the copy, so writing the log line below does not keep the engine waiting
        // for the lock.
        std::lock_guard<std::mutex> lock(exchangeLock);
        value = totalDisp[iDof - 1];
    }
    displacement = static_cast<float>(value);
    const double time = testTime != nullptr ? *testTime : 0.0;
    AppendLog(kDispLog, "T=%-12.4f  Disp[%d]=%13.3E\n", time, iDof, displacement);
    return 1;
}

int PseudoDynamicNewmark::SetExpRestoringForce(float force, int iDof)
{
    if (!ValidEquation(iDof)) return -1;
    {
        // receivedDOFs and receivedForces are parallel lists and must grow together. forceRecord
        // is a separate copy because GetResistingForces empties the other two before the step is
        // recorded.
        std::lock_guard<std::mutex> lock(exchangeLock);
        receivedDOFs.push_back(iDof);
        receivedForces.push_back(force);
        forceRecord.push_back(force);
    }
    const double time = testTime != nullptr ? *testTime : 0.0;
    AppendLog(kForceLog, "T=%-12.4f  Force[%d]=%13.3E\n", time, iDof, force);
    return 1;
}

int PseudoDynamicNewmark::PrepareOSigInfo()
{
    if (oSigRoot == nullptr) return -1;
    // The old tree goes first and the pointer is cleared, so an exception while building leaves no
    // tree rather than a dangling pointer. The new one is published only when complete.
    delete *oSigRoot;
    *oSigRoot = nullptr;
    auto root = std::make_unique<OSigCategory>("KORVAL", 0);
    // These three must stay the first children, in this order: GetOSigValue reads positions 0, 1
    // and 2 as displacement, velocity and acceleration.
    for (const char* kind : {"DOF Displacement", "DOF Velocity", "DOF Acceleration"})
        root->AddChild(new OSigCategory(kind, numEquations));
    for (int k = 0; k < model->numNodes; ++k) {
        OSigCategory* category = nullptr;
        model->nodes[k]->BuildOutputCategory(category);
        if (category != nullptr) root->AddChild(category);
    }
    for (int k = 0; k < model->numElements; ++k) {
        OSigCategory* category = nullptr;
        model->elements[k]->CreateOutputCategory(category);
        if (category != nullptr) root->AddChild(category);
    }
    *oSigRoot = root.release();
    IndexSignals();
    return 1;
}

// Lists the root's children by position so that GetOSigValue need not walk the siblings for every
// value. The entries point into the tree without owning it, so they hold only as long as that tree
// does.
void PseudoDynamicNewmark::IndexSignals()
{
    indexedRoot = *oSigRoot;
    signalIndex.clear();
    if (indexedRoot == nullptr) return;
    const int count = indexedRoot->GetChildCount();
    signalIndex.reserve(static_cast<std::size_t>(count));
    for (const OSigCategory* child = count > 0 ? indexedRoot->GetChild(0) : nullptr; child != nullptr;
         child = child->GetNextSibling())
        signalIndex.push_back(child);
}

int PseudoDynamicNewmark::GetOSigValue(float& value, OSigSel selection)
{
    if (oSigRoot == nullptr || *oSigRoot == nullptr) return -1;
    // Another pseudo-dynamic method may have rebuilt the tree since this one indexed it.
    if (*oSigRoot != indexedRoot) IndexSignals();
    // Level 0 is the root and is not examined, so an equation signal needs two levels and a node
    // or element signal three.
    if (selection.levelCount < 2) return -1;
    const int c = selection.index[1], l1 = selection.label[1];
    const int numNodes = model->numNodes, numElements = model->numElements;
    // Bounds both the index and the model arrays used below. With 2 nodes and 1 element, positions
    // 0 to 2 are equation signals, 3 and 4 nodes, 5 the element, and 6 is refused.
    if (c < 0 || c >= static_cast<int>(signalIndex.size()) || c >= 3 + numNodes + numElements) return -1;
    const OSigCategory& category = *signalIndex[c];
    if (c < 3) {
        // Labels count from 0 here, whereas iDof in the host calls counts from 1: label 4 is
        // equation 5.
        if (l1 < 0 || l1 >= numEquations || l1 >= category.GetLabelCount()) return -1;
        if (c == 0) {
            std::lock_guard<std::mutex> lock(exchangeLock);
            value = static_cast<float>(totalDisp[l1]);
            return 1;
        }
        const std::vector<double>& vector = c == 1 ? sysEQ->V : sysEQ->A;
        value = l1 < static_cast<int>(vector.size()) ? static_cast<float>(vector[l1]) : 0.0f;
        return 1;
    }
    if (selection.levelCount < 3) return -1;
    const int t = selection.index[2], l2 = selection.label[2];
    if (t < 0 || t >= category.GetChildCount()) return -1;
    const OSigCategory* group = category.GetChild(t);
    if (group == nullptr || l2 < 0 || l2 >= group->GetLabelCount()) return -1;
    if (c < 3 + numNodes) {
        const Node* node = model->nodes[c - 3];
        // The node is found by position alone, so the name check refuses a category that belongs
        // to another node, as happens after a node that contributed no category.
        if (t > 2 || l2 > 5 || node->GetName() != category.GetName()) return -1;
        value = static_cast<float>(node->GetResponse(t, l2));
        return 1;
    }
    Element* element = model->elements[c - 3 - numNodes];
    if (element->GetTag() != category.GetName()) return -1;
    value = static_cast<float>(element->GetResponse(t, l2));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The test.

void PseudoDynamicNewmark::Send(int message)
{
    if (host != nullptr && *host != nullptr) (*host)->Notify(message);
}

void PseudoDynamicNewmark::CheckCanStart()
{
    if (host != nullptr && *host != nullptr) return;
    recorder->Fatal(Msg::kNoHost);
}

void PseudoDynamicNewmark::ExchangeForces()
{
    Send(HostLink::kForcesWanted);
    while (!dataReady->load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Starts the totals from where the nodes stand, since the model may already be displaced. Table
// entries outside 1..numEquations have no equation and are passed over.
void PseudoDynamicNewmark::ReadNodeDisplacements()
{
    const Matrix& table = DOFTable();
    const int rows = std::min(model->numNodes, table.RowSize());
    std::lock_guard<std::mutex> lock(exchangeLock);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < 6 && j < table.ColSize(); ++j) {
            const int e = static_cast<int>(table(i, j));
            if (e >= 1 && e <= numEquations) totalDisp[e - 1] = model->nodes[i]->GetDisp(j);
        }
}

// The average-acceleration rule gives dv = 2 du / dt - 2 v, so the damping term C dv leaves 2 C v
// on the load side. It needs the velocity at the start of the step and must run before
// UpdateResponse.
void PseudoDynamicNewmark::FormEffectiveLoad(int step)
{
    FormBaseLoad(step);
    const std::vector<double>& v = sysEQ->V;
    for (int k = 0; k < model->numElements; ++k) {
        Element* element = model->elements[k];
        AddElementProduct(sysEQ->R, element->GetDampingMatrix(Beta, Beta0), element->GetLocationArray(), v, 2.0);
    }
}

void PseudoDynamicNewmark::UpdateResponse(int step)
{
    AdvanceResponse(step);
    const std::vector<double>& du = sysEQ->dU;
    // The host may be reading a displacement from its own thread while the totals advance.
    std::lock_guard<std::mutex> lock(exchangeLock);
    for (int e = 0; e < numEquations; ++e) totalDisp[e] += du[e];
}

// The measured forces are added once the tracer has delivered the element forces: a force of 3 for
// equation 4 goes to Fs[3]. Clearing the lists under the same lock keeps a force from counting
// again in the next step.
void PseudoDynamicNewmark::GetResistingForces(std::vector<double>& Fd, std::vector<double>& Fs)
{
    tracer->GetStiffResistingForce(Fs);
    {
        std::lock_guard<std::mutex> lock(exchangeLock);
        for (std::size_t k = 0; k < receivedForces.size(); ++k) Fs[receivedDOFs[k] - 1] += receivedForces[k];
        receivedForces.clear();
        receivedDOFs.clear();
    }
    tracer->GetDampResistingForce(Fd);
}

void PseudoDynamicNewmark::Analyze(int /*position*/)
{
    recorder->Say(texts.start);
    CheckCanStart();
    PrepareDynamicVectors();
    tracer->CommitState();
    ReadNodeDisplacements();

    // The set-up exchange: the forces of the specimen at the displacements it starts from.
    ExchangeForces();
    {
        // Drops the set-up forces from the record only, so the first step's record starts empty;
        // they are still in the received lists for the call below.
        std::lock_guard<std::mutex> lock(exchangeLock);
        forceRecord.clear();
    }
    // The starting forces are the reference from which the first step's force change is measured.
    GetResistingForces(FdOld, FsOld);

    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);
    FormGroundTables();
    WarnDoubleDamping();
    factorizations = 0;
    FormEffectiveStiffness();
    FactorizeEffectiveStiffness();
    Send(HostLink::kStepDone);
    *testTime = 0.0f;

    const float dt = static_cast<float>(timeStepLen);
    for (int i = 1; i <= numSteps; ++i) {
        *testTime += dt;
        // Lowered before the new request goes out; a flag still raised from the last exchange
        // would end the wait at once, with the old forces.
        dataReady->store(false, std::memory_order_relaxed);
        FormEffectiveLoad(i);
        SolveIncrement(sysEQ->dU.data(), sysEQ->R.data());
        UpdateResponse(i);
        // Nodes move before the exchange, but element states advance after it, so the computed and
        // measured forces in FsNew belong to the same displacements.
        tracer->UpdateNodes(DOFTable());

        ExchangeForces();

        tracer->UpdateState(i, timeStepLen);
        GetResistingForces(FdNew, FsNew);
        FormUnbalancedForce(sysEQ->R.data());

        const double t = *testTime;
        bool refactorize = false;
        if (sysEQ->KModified) {
            PrintKModified(t, i);
            kBuilder->AddKChange(effectiveK, model->elements, model->numElements, sysEQ->KModified);
            // K takes the same change as effectiveK. A local flag is passed so that this call does
            // not depend on what the first one left in KModified.
            bool kFlag = true;
            kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, kFlag);
            refactorize = true;
        }
        if (sysEQ->CModified) {
            kBuilder->AddDampingChange(effectiveK, cC, Beta, model->elements, model->numElements, sysEQ->CModified);
            refactorize = true;
        }
        // One factorization covers a stiffness and a damping change in the same step; without
        // either, the existing factors serve the next step.
        if (refactorize) FactorizeEffectiveStiffness();

        tracer->UpdateElementEnvelopes(t);
        tracer->UpdateNodeEnvelopes(t);
        RecordStep(i, t);
        {
            std::lock_guard<std::mutex> lock(exchangeLock);
            // Copied under the lock and handed over outside it, so the recorder's output does not
            // block the host's calls.
            stepRecord.assign(forceRecord.begin(), forceRecord.end());
            forceRecord.clear();
        }
        recorder->RecordPseudoData(*model, *testTime, stepRecord);
        PrintProgress(i);
        // Sent after the outputs, so the host hears that the step is done only once its record has
        // been handed to the recorder.
        Send(HostLink::kStepDone);
    }
    RecordFinalEnvelopes(*testTime);
    recorder->Say(texts.success);
}

// The title comes from the texts given at construction, so a derived test can share this layout
// under its own heading.
void PseudoDynamicNewmark::Print()
{
    std::FILE* f = recorder->echoFile;
    std::fputs(texts.title, f);
    std::fputs(" Newmark Method\n", f);
    std::fprintf(f, "                       timeStepLen=%-6.3f", timeStepLen);
    std::fprintf(f, " totalSteps=%d\n", numSteps);
    std::fprintf(f, "                       Alpha=%-8.5f", Alpha);
    std::fprintf(f, "  Beta=%-8.5f", Beta);
    std::fprintf(f, "  Beta0=%-8.5f\n", Beta0);
    PrintPatternLines();
}
