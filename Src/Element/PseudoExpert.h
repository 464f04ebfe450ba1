#pragma once

#include "Element/Element.h"
#include "Format/EngineMessages.h"
#include "Utility/Matrix.h"

#include <memory>
#include <string>
#include <vector>

class SQLAccess;

// A laboratory specimen as an element: its restoring force is measured, not computed. In every
// dynamic state determination it
//   u[k] += du[LabDOF[k] - 1]; writes u (model units, no scaling) as its put channels ("<step> put
//   data!"); polls the database every 50 ms until the laboratory has done the step; reads its get
//   channels ("<step> got data!"); resisting force[k] = value[k].
// It holds no stiffness, damping or mass (every matrix and the damping, device and load vectors
// are zero), so any dynamic method runs a hybrid test with it. Static state determinations do not
// exchange: the element keeps the forces of its last exchange (zero before the first).
//
// LabDOF lists equation numbers of the analysis (1-based, as the echo's DOF table gives them) and
// is the location array as it stands. Building the element connects to the laboratory database
// as a participant and waits until all participants are present; it never signs off. The
// participant must have one put channel per LabDOF entry and at least as many get channels.
// Faults stop the run through Recorder::Fatal: a database error ("Laboratory database error!" and
// the server's message), the channel counts (at connection), a LabDOF entry outside 1..equations
// (when the equations are numbered, naming the element and the number).
// Its output record is the time or step followed by zeros.
class PseudoExpert : public Element {
public:
    static constexpr int kPollMs = 50;

    // connect false builds the element without a database connection (its exchanges then fail as
    // database errors).
    PseudoExpert(std::string tag, Node* node, std::vector<int> labDOF, const std::string& sqlIP,
                 const std::string& expID, const std::string& labID, Recorder* recorder, bool connect = true);
    ~PseudoExpert() override;

    // Copies LabDOF; the DOF table only gives the number of equations for the range check.
    void SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& nodes) override;
    void UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                           const double* DisplacementIncrVector, int step) override;
    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                            bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                            const double* VelocityIncrVector, double coefK, double coefK0, int step) override;
    void CommitState() override {}
    void UpdateEnvelope(double /*timeOrStep*/) override {}

    const Matrix& GetInitialStiffness() override { return zero; }
    const Matrix& GetTangentStiffness() override { return zero; }
    const Matrix& GetStiffnessChange() override { return zero; }
    const Matrix& GetDampingMatrix(double /*a*/, double /*b*/) override { return zero; }
    const Matrix& GetDampingChange(double /*a*/) override { return zero; }
    const Matrix& GetGeometricStiffness() override { return zero; }
    const Matrix& GetTotalGeometricStiffness() const override { return zero; }
    const Matrix& GetResistingForce() override { return resistingForce; }
    const Matrix& GetDampingForce() override { return zeroVector; }
    const Matrix& GetDeviceForce() override { return zeroVector; }
    const Matrix& GetElementLoadVector() override { return zeroVector; }

    void FillResultRecord(ResultRecord& record, double timeOrStep) override;
    void PrintResponse(std::FILE* /*file*/, bool /*header*/) override {}
    void PrintEnvelope(std::FILE* /*file*/, bool /*header*/) override {}
    void PrintHistoryLine(std::FILE* /*file*/, const double* /*record*/, bool /*header*/) override {}
    void PrintDefinition(std::FILE* file) override;

    bool IsStiffnessModified() const override { return false; }
    bool IsDampingModified() const override { return false; }

    const std::vector<int>& GetLabDOF() const { return labDOF; }
    double GetAccumulatedDisplacement(int k) const;
    const std::string& GetSQLIP() const { return sqlIP; }
    const std::string& GetExpID() const { return expID; }
    const std::string& GetLabID() const { return labID; }

private:
    [[noreturn]] void DatabaseFault(const Msg::Text& reason) const;

    Matrix zero, resistingForce, zeroVector, accumulated;
    std::vector<int> labDOF;
    std::vector<double> commands;
    std::string sqlIP, expID, labID;
    std::unique_ptr<SQLAccess> access;  // the laboratory database client, never null
};
