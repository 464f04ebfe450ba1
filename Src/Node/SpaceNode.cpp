/*
 * Keeps the running state of a node with six DOFs: totals, last increments, current coordinates,
 * and the extremes met so far with their moments. A step adds its increments first and updates the
 * envelope afterwards, since the update compares whatever totals stand at that moment. Velocity
 * and acceleration get rows of their own when a motion other than positive zero arrives; until
 * then the shared zero rows serve, and the methods avoid writing to them.
 */
#include "Node/SpaceNode.h"

#include "Link/OSigCategory.h"

#include "Format/TextFormat.h"
#include "Node/SpaceRestraint.h"

#include <cassert>
#include <cmath>

namespace {

// Both comparisons are strict, so an extreme that is merely reached again keeps its first time.
// With a maximum of 2.0 at 1.5, a value of 2.0 at 3.0 changes nothing, while 2.5 replaces both
// numbers.
void Track(double value, double at, double& max, double& timeMax, double& min, double& timeMin)
{
    if (value > max) {
        max = value;
        timeMax = at;
    }
    if (value < min) {
        min = value;
        timeMin = at;
    }
}

void CopyEnvelope(int n, const double* mx, const double* tmx, const double* mn, const double* tmn, double* max,
                  double* timeMax, double* min, double* timeMin)
{
    for (int k = 0; k < n; ++k) {
        max[k] = mx[k];
        timeMax[k] = tmx[k];
        min[k] = mn[k];
        timeMin[k] = tmn[k];
    }
}

}  // namespace

SpaceNode::SpaceNode(std::string n, double x, double y, double z) : Node(std::move(n), 3, 6)
{
    nodeType = "3D Node";
    coord[0] = x;
    coord[1] = y;
    coord[2] = z;
    // Every node without a DOF command shares one record of six free codes (it has no name of
    // its own: nothing asks a free node's record for one).
    static SpaceRestraint allFree("", std::array<std::string, 6>{"0", "0", "0", "0", "0", "0"});
    // The record is a function-local static shared by all such nodes, so it must not be deleted or
    // altered through one of them.
    dof = &allFree;
}

SpaceNode::~SpaceNode() = default;

void SpaceNode::SetDOF(DOF* record)
{
    assert(record != nullptr && "tmpDOF != NULL");
    dof = record;
}

void SpaceNode::SetMass(const double* masses)
{
    for (int k = 0; k < 6; ++k) mass[k] = masses[k];
}

void SpaceNode::UpdateEnvelopeAtTime(double time)
{
    // Without motion rows the velocity and acceleration are zeros, which move no extreme.
    const bool moving = HasMotionRows();
    for (int k = 0; k < NumDOF; ++k) {
        Track(disp[k], time, maxDisp[k], timeMaxDisp[k], minDisp[k], timeMinDisp[k]);
        if (!moving) continue;
        Track(vel[k], time, maxVel[k], timeMaxVel[k], minVel[k], timeMinVel[k]);
        Track(acc[k], time, maxAcc[k], timeMaxAcc[k], minAcc[k], timeMinAcc[k]);
    }
}

// The step number takes the place of the time, and velocity and acceleration are left out.
void SpaceNode::UpdateEnvelopeAtStep(int step)
{
    for (int k = 0; k < NumDOF; ++k)
        Track(disp[k], static_cast<double>(step), maxDisp[k], timeMaxDisp[k], minDisp[k], timeMinDisp[k]);
}

void SpaceNode::ZeroVelocityAcceleration()
{
    if (!HasMotionRows()) return;  // zeros already
    for (int k = 0; k < NumDOF; ++k) {
        vel[k] = 0.0;
        acc[k] = 0.0;
    }
}

void SpaceNode::Print(std::FILE* file) const
{
    // The restraint codes and the newline follow this text on the same line, so it must be written
    // first.
    Format::TextFormat line;
    line.Text("   ").Str(name.c_str(), -5);
    for (int k = 0; k < 3; ++k) line.Exp(coord[k], 13, 3);
    line.WriteTo(file);
    dof->Print(file);
    std::fprintf(file, "\n");
}

double SpaceNode::GetResponse(int kind, int dofIndex) const
{
    assert(dofIndex <= 5 && dofIndex >= 0 && "dof<=5 && dof>=0");
    switch (kind) {
    case 0: return disp[dofIndex];
    case 1: return vel[dofIndex];
    case 2: return acc[dofIndex];
    default: return 0.0;
    }
}

// Increments replace the previous ones while totals accumulate: with disp 0.5, a dU of 0.1 gives
// dispIncr 0.1 and disp 0.6. Translations also move coord, which therefore holds the displaced
// position.
void SpaceNode::AddIncrement(double dU, double dV, double dA, int k)
{
    // The sign tests matter because -0.0 equals 0.0 yet would be stored with its sign in velIncr
    // or accIncr.
    if (!HasMotionRows()) {
        // Positive zeros leave the shared rows as they are: only the displacement moves.
        if (dV == 0.0 && dA == 0.0 && !std::signbit(dV) && !std::signbit(dA)) {
            AddDispIncrement(dU, k);
            return;
        }
        MakeMotionRows();
    }
    dispIncr[k] = dU;
    velIncr[k] = dV;
    accIncr[k] = dA;
    disp[k] += dU;
    vel[k] += dV;
    acc[k] += dA;
    if (k < 3) coord[k] += dU;
}

void SpaceNode::AddDispIncrement(double dU, int k)
{
    dispIncr[k] = dU;
    disp[k] += dU;
    if (k < 3) coord[k] += dU;
}

void SpaceNode::AddIncrements(const double* dU, const double* dV, const double* dA)
{
    for (int k = 0; k < NumDOF; ++k) AddIncrement(dU[k], dV[k], dA[k], k);
}

void SpaceNode::AddDispIncrements(const double* dU)
{
    for (int k = 0; k < NumDOF; ++k) AddDispIncrement(dU[k], k);
}

void SpaceNode::GetEnvelope(double* max, double* timeMax, double* min, double* timeMin) const
{
    CopyEnvelope(NumDOF, maxDisp, timeMaxDisp, minDisp, timeMinDisp, max, timeMax, min, timeMin);
}

void SpaceNode::GetVelocityEnvelope(double* max, double* timeMax, double* min, double* timeMin) const
{
    CopyEnvelope(NumDOF, maxVel, timeMaxVel, minVel, timeMinVel, max, timeMax, min, timeMin);
}

void SpaceNode::GetAccelerationEnvelope(double* max, double* timeMax, double* min, double* timeMin) const
{
    CopyEnvelope(NumDOF, maxAcc, timeMaxAcc, minAcc, timeMinAcc, max, timeMax, min, timeMin);
}

void SpaceNode::BuildOutputCategory(OSigCategory*& nodeCtgry) const
{
    static const char labels[6][OSigCategory::kLabelLength] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    // The base call must come first, because the loop adds its children to the category nodeCtgry
    // then points to.
    Node::BuildOutputCategory(nodeCtgry);
    for (const char* kind : {"DISPLACEMENT", "VELOCITY", "ACCELERATION"})
        nodeCtgry->AddChild(new OSigCategory(kind, NumDOF, labels[0]));
}
