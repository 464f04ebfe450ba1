#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class DOF;
class OSigCategory;

// One mesh point: coordinates, total responses and their last increments, lumped masses,
// response envelopes and the restraint record.
class Node {
public:
    Node(std::string name, int numCoord, int numDOF);
    virtual ~Node();

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Attaches a restraint record (not owned, must not be null).
    virtual void SetDOF(DOF* dof) = 0;
    // Copies exactly NumDOF values into the masses.
    virtual void SetMass(const double* masses) = 0;
    // Envelope of displacement, velocity and acceleration, with the time of each extreme.
    virtual void UpdateEnvelopeAtTime(double time) = 0;
    // Envelope of displacement only, with the step number.
    virtual void UpdateEnvelopeAtStep(int step) = 0;
    virtual void ZeroVelocityAcceleration() = 0;
    virtual void SetOutput() { outputFlag = 1; }
    virtual unsigned char IsOutput() const { return outputFlag; }
    // Echo line: "   %-5s" name, "%13.3E" per coordinate, the restraint record, "\n".
    virtual void Print(std::FILE* file) const = 0;
    // Stores in the slot a new output-signal category named like the node.
    virtual void BuildOutputCategory(OSigCategory*& nodeCtgry) const;
    // Response kind 0 displacement, 1 velocity, 2 acceleration; any other kind gives 0.
    virtual double GetResponse(int kind, int dof) const;

    const std::string& GetName() const { return name; }
    const std::string& GetNodeType() const { return nodeType; }
    DOF* GetDOF() const { return dof; }
    int GetNumDOF() const { return NumDOF; }
    int GetNumCoord() const { return numCoord; }

    double GetCoord(int i) const { return coord[i]; }
    const double* GetCoords() const { return coord; }
    double GetDisp(int i) const { return disp[i]; }
    const double* GetDisps() const { return disp; }
    double GetVel(int i) const { return vel[i]; }
    const double* GetVels() const { return vel; }
    double GetAcc(int i) const { return acc[i]; }
    const double* GetAccs() const { return acc; }
    double GetDispIncr(int i) const { return dispIncr[i]; }
    const double* GetDispIncrs() const { return dispIncr; }
    double GetVelIncr(int i) const { return velIncr[i]; }
    const double* GetVelIncrs() const { return velIncr; }
    double GetAccIncr(int i) const { return accIncr[i]; }
    const double* GetAccIncrs() const { return accIncr; }
    double GetMass(int i) const { return mass[i]; }
    const double* GetMasses() const { return mass; }

    // Stores the increments of one DOF and adds them to the totals; a translation also moves
    // the coordinate of its axis.
    virtual void AddIncrement(double dU, double dV, double dA, int dof) = 0;
    virtual void AddDispIncrement(double dU, int dof) = 0;
    virtual void AddIncrements(const double* dU, const double* dV, const double* dA) = 0;
    virtual void AddDispIncrements(const double* dU) = 0;
    // Copy the envelopes into four arrays of NumDOF values: max, time of max, min, time of min.
    virtual void GetEnvelope(double* max, double* timeMax, double* min, double* timeMin) const = 0;
    virtual void GetVelocityEnvelope(double* max, double* timeMax, double* min, double* timeMin) const = 0;
    virtual void GetAccelerationEnvelope(double* max, double* timeMax, double* min, double* timeMin) const = 0;

protected:
    std::string name;
    std::string nodeType;
    DOF* dof = nullptr;
    int NumDOF;
    int numCoord;
    // The coordinates and the rows of displacement, its increment, mass and displacement
    // envelope live in one block of the node (numCoord + 7 x NumDOF values). The twelve rows of
    // velocity and acceleration (totals, increments, envelopes) are made by MakeMotionRows when a
    // dynamic analysis first moves the node; until then they point at shared rows of zeros,
    // which nothing writes.
    std::unique_ptr<double[]> values;
    std::unique_ptr<double[]> motion;
    double* coord;
    double *disp, *vel, *acc;
    double *dispIncr, *velIncr, *accIncr;
    double* mass;
    double *maxDisp, *minDisp, *maxVel, *minVel, *maxAcc, *minAcc;
    double *timeMaxDisp, *timeMinDisp, *timeMaxVel, *timeMinVel, *timeMaxAcc, *timeMinAcc;
    unsigned char outputFlag = 0;

    bool HasMotionRows() const { return motion != nullptr; }
    void MakeMotionRows();
};
