/*
 * Runs a laboratory specimen as an element by exchanging displacements and measured forces through
 * a database. The constructor opens the connection and checks the channel counts, and
 * SetLocationArray later checks the equation numbers against the model. From then on each dynamic
 * update adds the increment to the accumulated displacements, sends them, waits for the laboratory
 * and stores the returned forces, which GetResistingForce hands out. Database faults in either
 * phase end in DatabaseFault.
 */
#include "Element/PseudoExpert.h"

#include "Link/SQLAccess.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"

#include <cassert>
#include <chrono>
#include <ostream>
#include <thread>
#include <utility>

// The base class is initialised before the members, so dofs.size() is read before dofs is moved
// into labDOF. The IDs must be set on access before Connect.
PseudoExpert::PseudoExpert(std::string t, Node* node, std::vector<int> dofs, const std::string& ip,
                           const std::string& exp, const std::string& lab, Recorder* tmpRecorder, bool connect)
    : Element(std::move(t), 1, static_cast<int>(dofs.size()), static_cast<int>(dofs.size()), 0, 0, 0, 0, "0", "0"),
      labDOF(std::move(dofs)), sqlIP(ip), expID(exp), labID(lab), access(std::make_unique<SQLAccess>())
{
    typeWord = "PseudoExpert";
    recorder = tmpRecorder;
    nodes.push_back(node);
    const int n = static_cast<int>(labDOF.size());
    zero.Resize(n, n);
    resistingForce.Resize(n, 1);
    zeroVector.Resize(n, 1);
    accumulated.Resize(n, 1);
    commands.assign(labDOF.size(), 0.0);
    locationArray = labDOF;

    access->SetSQLIP(sqlIP);
    access->SetExpID(expID);
    access->SetLabID(labID);
    if (!connect) return;
    if (!access->Connect(true, true)) DatabaseFault(access->ErrorReason());
    const int puts = access->GetNumPutChannels(), gets = access->GetNumGetChannels();
    // Commands fill the put channels one for one, while surplus get channels are tolerated because
    // only the first n values are read.
    if (puts != n || gets < n) recorder->Fatal(Msg::kExpertChannels, tag, expID, labID, puts, gets, n);
    if (!access->WaitCondition(-1)) DatabaseFault(access->ErrorReason());
}

// Defined here because the header only declares SQLAccess, and unique_ptr needs the complete type
// to delete it.
PseudoExpert::~PseudoExpert() = default;

void PseudoExpert::DatabaseFault(const Msg::Text& reason) const
{
    recorder->Fatal(Msg::kExpertDatabaseError, tag, reason);
}

double PseudoExpert::GetAccumulatedDisplacement(int k) const { return accumulated(k, 0); }

void PseudoExpert::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& /*nodes*/)
{
    // Equations are numbered 1..n over the node DOFs, so the largest entry of the table is n.
    int numEquations = 0;
    for (int i = 0; i < DOFIDTable.RowSize(); ++i)
        for (int j = 0; j < DOFIDTable.ColSize(); ++j)
            numEquations = std::max(numEquations, static_cast<int>(DOFIDTable(i, j)));
    // With 10 equations, entries 1 to 10 pass and 0 or 11 stops the run. This check is what allows
    // the update to index with the entry minus 1.
    for (int c : labDOF)
        if (c < 1 || c > numEquations) {
            if (recorder != nullptr) recorder->Fatal(Msg::kExpertLabDOFOutside, tag, c, numEquations);
            assert(false && "LabDOF outside the equations");
        }
    locationArray = labDOF;
}

void PseudoExpert::UpdateStaticState(double& /*strainEnergy*/, GroupData& /*groupData*/, bool& /*KModified*/,
                                     const double* DisplacementIncrVector, int /*step*/)
{
    assert(DisplacementIncrVector != NULL && "DisplacementIncrVector != NULL");
    (void)DisplacementIncrVector;
}

// Each call moves the specimen's target and blocks until the laboratory answers, so it must run
// once per displacement increment; a repeated call would command the movement again.
void PseudoExpert::UpdateDynamicState(double& /*strainEnergy*/, double& /*dampingEnergy*/, GroupData& /*groupData*/,
                                      bool& /*KModified*/, bool& /*CModified*/, const double* DisplacementIncrVector,
                                      const double* VelocityVector, const double* VelocityIncrVector, double /*coefK*/,
                                      double /*coefK0*/, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL &&
           "DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL");
    (void)VelocityVector;
    (void)VelocityIncrVector;
    const int n = static_cast<int>(labDOF.size());
    for (int k = 0; k < n; ++k) {
        // An entry of 3 reads increment index 2; an accumulated 0.010 and an increment of 0.002
        // send 0.012, a total and not a step.
        accumulated(k, 0) += DisplacementIncrVector[labDOF[static_cast<std::size_t>(k)] - 1];
        commands[static_cast<std::size_t>(k)] = accumulated(k, 0);
    }
    try {
        access->PutValues(commands.data());
        // std::endl flushes, so the operator sees the line before the wait, which has no time
        // limit, begins.
        Console::Out() << step << " put data!" << std::endl;
        while (!access->IsStepReady()) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        const double* values = access->GetValues();
        Console::Out() << step << " got data!" << std::endl;
        // The values are copied into the element, so the forces remain available until the next
        // exchange.
        for (int k = 0; k < n; ++k) resistingForce(k, 0) = values[k];
    } catch (const SQLAccess::Error& error) {
        DatabaseFault(error.Reason());
    }
}

void PseudoExpert::FillResultRecord(ResultRecord& record, double timeOrStep)
{
    // The time only; the other fields stay 0.
    record[Format::ElementRecord::kTime] = timeOrStep;
}

// Prints the equation numbers as given, on the same line as the database identifiers.
void PseudoExpert::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "Node=%-s SQLIP=%-s ExpID=%-s LabID=%-s LabDOF=", nodes[0]->GetName().c_str(), sqlIP.c_str(),
                 expID.c_str(), labID.c_str());
    for (int c : labDOF) std::fprintf(file, "%d ", c);
    std::fputs("\n", file);
}
