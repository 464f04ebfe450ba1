/*
 * Computes moments, tangent stiffness and damping for three uncoupled rotational springs that tie
 * three nodes together in pairs. SetLocationArray reduces nine nodal rotations to six, and the
 * index tables kPlus and kMinus then carry values between those six positions and the springs. The
 * constructor derives a scale for each spring that turns material stress and tangent into moment
 * and stiffness, so code reading a material directly must apply it. Updates drive the materials
 * and reform the tangent when needed, the dynamic one adding damping proportional to stiffness;
 * CommitState closes the step and clears the damping moments.
 */
#include "Element/ThreeDRotationalJoint.h"

#include "Link/OSigCategory.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The two global DOFs (positions in the element's six) of each spring, the first counted
// positive: spring 1 RX of I and J, spring 2 RY of I and K, spring 3 RZ of J and K.
constexpr int kPlus[3] = {0, 1, 3};
// Across both tables each position from 0 to 5 occurs exactly once, so no two springs share a DOF.
// FormGlobal can therefore assign instead of add, and ToGlobal fills all six entries without
// clearing. A table that reused a position would break both.
constexpr int kMinus[3] = {2, 4, 5};

}  // namespace

ThreeDRotationalJoint::ThreeDRotationalJoint(std::string tag, Node* nodeI, Node* nodeJ, Node* nodeK,
                                             const std::array<Material*, 3>& tmpMats, const Three& Ki, int outCode,
                                             std::string eGp, Recorder* tmpRecorder)
    : Element(std::move(tag), 3, 3, 6, 3, 0, 0, outCode, std::move(eGp), "0")
{
    assert((tmpMats[0] != NULL) && (tmpMats[1] != NULL) && (tmpMats[2] != NULL));
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    nodes.push_back(nodeK);
    recorder = tmpRecorder;
    for (Material* m : tmpMats) materials.emplace_back(m->GetCopy());
    typeWord = "ThreeDRotationalJoint";

    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Fits the material law to the requested stiffness Ki: with Ki = 5000 and an initial
        // tangent of 200 the scale is 25, and 200 * 25 gives 5000 back. The lower bound of 1e-10
        // keeps a zero initial tangent from dividing by zero. Rotations enter the material
        // unscaled.
        scale[k] = Ki[k] / std::max(Mat(i).GetInitialTangent(), 1e-10);
    }
    initial = previous = current = Ki;
    K0.Resize(6, 6);
    K.Resize(6, 6);
    dK.Resize(6, 6);
    C.Resize(6, 6);
    dC.Resize(6, 6);
    KG.Resize(6, 6);
    FormGlobal(initial, K0);
    FormGlobal(current, K);
    loadVector.Resize(6, 1);
    resistingForce.Resize(6, 1);
    dampingForce.Resize(6, 1);
    deviceForce.Resize(6, 1);
}

ThreeDRotationalJoint::~ThreeDRotationalJoint() = default;

void ThreeDRotationalJoint::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    // The element takes different rotations at each node: gather RX, RY, RZ of all three nodes
    // through the shared helper, then keep (RX, RY of I; RX, RZ of J; RY, RZ of K).
    numGlobalDOF = 9;
    locationArray.assign(9, 0);
    FillLocationArray(DOFIDTable, modelNodes, {3, 4, 5});
    // A copy is needed because locationArray is replaced below. Entries 0 to 2 belong to I, 3 to 5
    // to J and 6 to 8 to K, so dropping 2, 4 and 6 removes RZ of I, RY of J and RX of K.
    const std::vector<int> all = locationArray;
    // Back to six, the size of the matrices and gathered arrays in this class.
    numGlobalDOF = 6;
    locationArray = {all[0], all[1], all[3], all[5], all[7], all[8]};
}

// Rotation of each spring as plus end minus minus end; spring 3, for example, takes position 3
// less position 5, which is RZ of J less RZ of K.
void ThreeDRotationalJoint::ToSprings(const double global[6], Three& local)
{
    for (std::size_t i = 0; i < 3; ++i) local[i] = global[kPlus[i]] - global[kMinus[i]];
}

void ThreeDRotationalJoint::FormGlobal(const Three& values, Matrix& out)
{
    out.Zero();
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = values[i];
        out(kPlus[i], kPlus[i]) = v;
        out(kMinus[i], kMinus[i]) = v;
        out(kPlus[i], kMinus[i]) = -v;
        out(kMinus[i], kPlus[i]) = -v;
    }
}

void ThreeDRotationalJoint::ToGlobal(const Three& local, Matrix& out)
{
    for (std::size_t i = 0; i < 3; ++i) {
        out(kPlus[i], 0) = local[i];
        out(kMinus[i], 0) = -local[i];
    }
}

void ThreeDRotationalJoint::ReformTangent()
{
    previous = current;
    Three change{};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The scale comes after Handed, so the floor inside it, a share of the material's own
        // initial tangent, becomes the same share of Ki. With Ki = 5000 it is 5e-6.
        current[k] = falls[k].Handed(Mat(i)) * scale[k];
        change[k] = current[k] - previous[k];
    }
    FormGlobal(current, K);
    FormGlobal(change, dK);
    stiffnessModified = true;
}

void ThreeDRotationalJoint::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                              const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    // Needed even when no tangent is reformed: GetDampingChange uses current minus previous, which
    // must then be zero rather than the difference left from an earlier update.
    previous = current;
    previousFs = Fs;
    double d[6];
    GatherGlobal(DisplacementIncrVector, d);
    Three D;
    ToSprings(d, D);

    stiffnessModified = false;
    bool yielded = false;
    double dW = 0.0;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Material& mat = Mat(i);
        if (DriveMaterial(mat, D[k], step)) stiffnessModified = true;
        // The scaled moment is what enters the work sum, the envelopes and the resisting force,
        // while the plastic rotations below are kept as the material gives them.
        Fs[k] = mat.GetStress() * scale[k];
        posPlastic[k] = mat.GetPosPlasticStrain();
        negPlastic[k] = mat.GetNegPlasticStrain();
        if (mat.IsYielded()) yielded = true;
        dW += (previousFs[k] + Fs[k]) * D[k] * 0.5;
    }

    AddToEnergyGroup(groupData, dW);
    strainEnergy += dW;
    totalStrainEnergy += dW;
    if (yielded) hystereticEnergy += dW;
    // Released after the materials are driven but before the reform, so the tangent handed out is
    // that of the new state.
    if (falls.Release(step)) stiffnessModified = true;

    if (stiffnessModified) {
        ReformTangent();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = falls.Changed(current, previous);
        if (stiffnessModified) KModified = true;
    }
}

// Returns false, leaving K and dK untouched, when no law is on a fall that can newly be taken, so
// repeated calls within a step end by themselves.
bool ThreeDRotationalJoint::TakeFalls(int step)
{
    if (!falls.Take([this](int i) -> Material& { return Mat(i); }, step)) return false;
    ReformTangent();
    return true;
}

void ThreeDRotationalJoint::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData,
                                               bool& KModified, bool& CModified, const double* DisplacementIncrVector,
                                               const double* VelocityVector, const double* VelocityIncrVector,
                                               double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Run first so that current already holds this update's tangents when the damping moments are
    // formed.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);
    double d[6], velocity[6];
    GatherGlobal(DisplacementIncrVector, d);
    GatherGlobal(VelocityVector, velocity);
    Three D, w;
    ToSprings(d, D);
    ToSprings(velocity, w);
    previousFd = Fd;
    double dWd = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        // With coefK = 0.002, a tangent of 4000, coefK0 = 0.001, an initial stiffness of 5000 and
        // a velocity of 0.1, the moment is (8 + 5) * 0.1 = 1.3.
        Fd[i] = (coefK * current[i] + coefK0 * initial[i]) * w[i];
        dWd += (previousFd[i] + Fd[i]) * D[i] * 0.5;
    }
    dampingEnergyOwn += dWd;
    dampingEnergy += dWd;
    // Damping here has no term of its own beyond the stiffness, so it changes within an update
    // just when the tangent does.
    if (stiffnessModified) CModified = true;
}

// Falls are released before the reform so that K goes back to the true tangents. ReformTangent's
// flag needs no further check here, since no fall is still taken.
void ThreeDRotationalJoint::CommitState()
{
    // Taken falls go back to their tangents with the new state.
    bool changed = falls.Commit();
    for (int i = 0; i < 3; ++i) {
        Material& mat = Mat(i);
        if (CommitMaterial(mat)) changed = true;
    }
    if (changed)
        ReformTangent();
    else
        stiffnessModified = false;
    Fd = Three{};
}

void ThreeDRotationalJoint::UpdateEnvelope(double t)
{
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        momentEnv[k].Update(Fs[k], t);
        rotationEnv[k].Update(Mat(i).GetStrain(), t);
        plasticEnv[k].Update(Mat(i).GetAccumPlasticStrain(), t);
    }
}

// Factor a goes with the current tangents and b with the initial ones, matching coefK and coefK0
// in the dynamic update; other factors would give a matrix that disagrees with Fd.
const Matrix& ThreeDRotationalJoint::GetDampingMatrix(double a, double b)
{
    Three c;
    for (std::size_t i = 0; i < 3; ++i) c[i] = a * current[i] + b * initial[i];
    FormGlobal(c, C);
    return C;
}

// Only a is needed, because the part proportional to the initial stiffness never changes.
const Matrix& ThreeDRotationalJoint::GetDampingChange(double a)
{
    Three c;
    for (std::size_t i = 0; i < 3; ++i) c[i] = (current[i] - previous[i]) * a;
    FormGlobal(c, dC);
    return dC;
}

const Matrix& ThreeDRotationalJoint::GetResistingForce()
{
    ToGlobal(Fs, resistingForce);
    return resistingForce;
}

const Matrix& ThreeDRotationalJoint::GetDampingForce()
{
    ToGlobal(Fd, dampingForce);
    return dampingForce;
}

const Matrix& ThreeDRotationalJoint::GetDeviceForce()
{
    ToGlobal(deviceMoments, deviceForce);
    return deviceForce;
}

// Kind 0 is the scaled moment, 1 the rotation and 2 the accumulated plastic rotation of spring
// dof; other kinds return zero.
double ThreeDRotationalJoint::GetResponse(int kind, int dof)
{
    assert(dof < 3 && dof >= 0);
    switch (kind) {
    case 0: return Fs[static_cast<std::size_t>(dof)];
    case 1: return Mat(dof).GetStrain();
    case 2: return Mat(dof).GetAccumPlasticStrain();
    default: return 0.0;
    }
}

void ThreeDRotationalJoint::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    static const char labels[3][OSigCategory::kLabelLength] = {"Shear Deform.", "Spring 2", "Spring 3"};
    Element::CreateOutputCategory(elemCtgry);
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, 3, labels[0]));
}

void ThreeDRotationalJoint::FillResultRecord(ResultRecord& /*record*/, double /*t*/)
{
    // No data, not even the time: the record stays all zeros and keeps the place of every later
    // element in the step file.
}

void ThreeDRotationalJoint::PrintEnvelope(std::FILE* /*file*/, bool /*header*/) {}

void ThreeDRotationalJoint::PrintHistoryLine(std::FILE* /*file*/, const double* /*record*/, bool /*header*/) {}

void ThreeDRotationalJoint::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    // Ki is not stored under its own name, so it is rebuilt as initial tangent times scale, 200 *
    // 25 = 5000 in the constructor's example.
    std::fprintf(
        file, "I=%-s J=%-s K=%-s Mat1.=%-s Mat2.=%-s\n Mat3.=%-s Ki1=%-10.3E  Ki2=%-10.3E  Ki3=%-10.3E E_Gp=%-s\n",
        nodes[0]->GetName().c_str(), nodes[1]->GetName().c_str(), nodes[2]->GetName().c_str(), Mat(0).GetName().c_str(),
        Mat(1).GetName().c_str(), Mat(2).GetName().c_str(), Mat(0).GetInitialTangent() * scale[0],
        Mat(1).GetInitialTangent() * scale[1], Mat(2).GetInitialTangent() * scale[2], E_Gp.c_str());
}
