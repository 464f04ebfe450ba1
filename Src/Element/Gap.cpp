/*
 * Models a contact that resists only once two nodes have approached by their initial distance.
 * Each determination projects the nodal increments on the fixed initial axis, accumulates the
 * elongation and passes just the change in overlap to the material. The material's stress and
 * tangent count while the gap is closed, and zero otherwise. The scalar force and stiffness are
 * expanded to the six translations through matrices built once at construction. The dynamic update
 * relies on the overlap increment and stiffness left by the static one.
 */
#include "Element/Gap.h"

#include "Link/OSigCategory.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>

namespace {

// Lower limit for L, which avoids dividing by zero. Coincident nodes get zero direction cosines,
// hence a zero T: their elongation stays 0 and the gap never closes.
constexpr double kTiny = 1e-12;

}  // namespace

Gap::Gap(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat1, int outCode, std::string eGp, std::string fGp)
    : Element(std::move(tag), 2, 1, 6, 1, 0, 0, outCode, std::move(eGp), std::move(fGp))
{
    assert((tmpMat1 != NULL));
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    materials.emplace_back(tmpMat1->GetCopy());
    typeWord = "Gap";

    dx = nodeJ->GetCoord(0) - nodeI->GetCoord(0);
    dy = nodeJ->GetCoord(1) - nodeI->GetCoord(1);
    dz = nodeJ->GetCoord(2) - nodeI->GetCoord(2);
    L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (L <= kTiny) L = kTiny;
    e[0] = dx / L;
    e[1] = dy / L;
    e[2] = dz / L;

    T.Resize(1, 6);
    for (int i = 0; i < 3; ++i) {
        T(0, i) = -e[i];
        T(0, i + 3) = e[i];
    }
    TT = T.Transpose();
    // The 6 x 6 pattern of a unit axial stiffness; each global stiffness and damping matrix with
    // entries is this one scaled by a number.
    TTT = TT * T;
    loadVector.Resize(6, 1);
    resistingForce.Resize(6, 1);
    dampingForce.Resize(6, 1);
    deviceForceVector.Resize(6, 1);
    K0.Resize(6, 6);
    K.Resize(6, 6);
    dK.Resize(6, 6);
    C.Resize(6, 6);
    dC.Resize(6, 6);
    KG.Resize(6, 6);
}

Gap::~Gap() = default;

void Gap::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2});
}

// Reads the current overlap, so c must be updated first. Saving k here matters for TakeFalls and
// CommitState, which do not save it themselves.
void Gap::ReformStiffness()
{
    previousK = k;
    k = IsClosed() ? fall.Handed(Mat()) : 0.0;
    ScaledInto(TTT, k, K);
    ScaledInto(TTT, k - previousK, dK);
    stiffnessModified = true;
}

void Gap::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                            const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    previousK = k;
    previousN = N;

    double d[6];
    GatherGlobal(DisplacementIncrVector, d);
    double D = 0.0;
    for (int i = 0; i < 6; ++i) D += T(0, i) * d[i];
    // The overlap follows the whole elongation since the start, so a gap closed over several
    // determinations closes, and a closed gap stays closed until the nodes move apart again.
    const bool wasClosed = IsClosed();
    elongation += D;
    previousC = c;
    // With L = 2 and increments of -1.5 and -0.7, c goes from 0 to min(0.5, 0) = 0 and then to
    // -0.2, so the material receives 0 and then -0.2. A following +0.5 returns c to 0 and gives
    // the material +0.2.
    c = std::min(L + elongation, 0.0);
    materialIncrement = c - previousC;

    Material& mat = Mat();
    // DriveMaterial stands first in the condition because || skips its right side; in the other
    // order a gap that just closed would not drive its material.
    stiffnessModified = DriveMaterial(mat, materialIncrement, step) || wasClosed != IsClosed();
    if (fall.Release(step)) stiffnessModified = true;

    // An open gap carries no force, whatever stress the material still reports.
    N = IsClosed() ? mat.GetStress() : 0.0;
    posPlastic = mat.GetPosPlasticStrain();
    negPlastic = mat.GetNegPlasticStrain();

    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const double s = dy >= 0.0 ? N : -N;
            groupData.forceSumX[static_cast<std::size_t>(g)] += s * e[0];
            groupData.forceSumY[static_cast<std::size_t>(g)] += s * e[1];
            groupData.forceSumZ[static_cast<std::size_t>(g)] += s * e[2];
        }
    }

    // Trapezoidal work over the overlap increment: closing by -0.2 while N goes from 0 to -20
    // gives (-20 + 0) * -0.2 * 0.5 = 2. The value is signed, so work returned on opening is
    // subtracted.
    const double dW = (N + previousN) * materialIncrement * 0.5;
    AddToEnergyGroup(groupData, dW);
    strainEnergy += dW;
    totalStrainEnergy += dW;
    if (mat.IsYielded()) hystereticEnergy += dW;

    if (stiffnessModified) {
        ReformStiffness();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = fall.Changed(k, previousK);
        if (stiffnessModified) KModified = true;
    }
}

// Changes the stiffness only; N keeps its value until the next determination.
bool Gap::TakeFalls(int step)
{
    if (!fall.Take(Mat(), step)) return false;
    ReformStiffness();
    return true;
}

void Gap::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                             bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                             const double* VelocityIncrVector, double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Sets k, the closed state and materialIncrement, all of which the damping terms below use.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);
    double velocity[6];
    GatherGlobal(VelocityVector, velocity);
    double v = 0.0;
    // An open gap keeps v at 0 and so has no damping force.
    if (IsClosed())
        for (int i = 0; i < 6; ++i) v += T(0, i) * velocity[i];
    previousQd = Qd;
    Qd = (coefK * k + coefK0 * k0) * v;
    // In the step that opens the gap Qd is 0, but previousQd still does work over the overlap
    // being released.
    const double dWd = (Qd + previousQd) * materialIncrement * 0.5;
    dampingEnergyOwn += dWd;
    dampingEnergy += dWd;
    if (stiffnessModified) CModified = true;
}

void Gap::CommitState()
{
    Material& mat = Mat();
    // A taken fall goes back to its tangent with the new state.
    const bool fallTaken = fall.Commit();
    // The fall was committed in a statement of its own, so || cannot skip it when the material
    // already reports a change.
    if (CommitMaterial(mat) || fallTaken)
        ReformStiffness();
    else
        stiffnessModified = false;
    Qd = 0.0;
}

void Gap::UpdateEnvelope(double t)
{
    Material& mat = Mat();
    const double def = mat.GetStrain();
    const double pl = mat.GetAccumPlasticStrain();
    forceEnv.Update(N, t);
    deformationEnv.Update(def, t);
    plasticEnv.Update(pl, t);
}

const Matrix& Gap::GetDampingMatrix(double a, double b)
{
    ScaledInto(TTT, a * k + b * k0, C);
    return C;
}

// Uses the difference from the last re-forming, so it must be read before the stiffness is
// re-formed again.
const Matrix& Gap::GetDampingChange(double a)
{
    ScaledInto(TTT, (k - previousK) * a, dC);
    return dC;
}

void Gap::AxialToGlobal(double axial, Matrix& out) const { ScaledInto(TT, axial, out); }

const Matrix& Gap::GetResistingForce()
{
    AxialToGlobal(N, resistingForce);
    return resistingForce;
}

const Matrix& Gap::GetDampingForce()
{
    AxialToGlobal(Qd, dampingForce);
    return dampingForce;
}

const Matrix& Gap::GetDeviceForce()
{
    AxialToGlobal(deviceForce, deviceForceVector);
    return deviceForceVector;
}

double Gap::GetResponse(int kind, int dof)
{
    assert(dof < 3 && dof >= 0);
    (void)dof;
    // One axial value exists per kind, so dof is checked but does not affect the result; an
    // unknown kind gives 0.
    switch (kind) {
    case 0: return N;
    case 1: return Mat().GetStrain();
    case 2: return Mat().GetAccumPlasticStrain();
    default: return 0.0;
    }
}

void Gap::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    static const char label[OSigCategory::kLabelLength] = "Shear Deform.";
    Element::CreateOutputCategory(elemCtgry);
    // The names follow the order of kinds 0 to 2 in GetResponse; keep both in step.
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, 1, label));
}

void Gap::FillResultRecord(ResultRecord& /*record*/, double /*t*/)
{
    // No data, not even the time: the record stays all zeros and keeps the place of every later
    // element in the step file.
}

void Gap::PrintEnvelope(std::FILE* /*file*/, bool /*header*/) {}

void Gap::PrintHistoryLine(std::FILE* /*file*/, const double* /*record*/, bool /*header*/) {}

void Gap::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "\n");
}
