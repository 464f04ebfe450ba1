/*
 * Formulates a fibre beam-column in global coordinates by passing nodal motion and basic forces
 * through a coordinate transformation. A static determination saves the previous state, updates
 * the geometry, turns nodal increments into basic deformations, drives the sections, and maps the
 * resulting basic forces back to 12 global end forces. Work and group sums follow, and the tangent
 * is re-formed last. The dynamic update runs the static one first and then adds
 * stiffness-proportional damping from the basic stiffness it left behind. The end forces saved at
 * the start of a step also enter the updated-Lagrangian tangent.
 */
#include "Element/FiberBeamColumn02.h"

#include "Element/LinearElemCrdTransf.h"
#include "Element/UpdatedLagrangianCrdTransf.h"
#include "ModelPart/GroupData.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/Node.h"
#include "Section/Section.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>

namespace {

// Absolute limit on an entry of dK. Near 1000 neighbouring doubles lie about 1e-13 apart, so for
// entries of that size even a last-digit difference counts as a change.
constexpr double kStiffnessChange = 1e-16;

}  // namespace

FiberBeamColumn02::FiberBeamColumn02(std::string tag, Node* nodeI, Node* nodeJ, int n, Section* tmpSection,
                                     RigidEndZone* REZ, int geoK, int outCode, ElemLoadCase* FEFCase, double lFac,
                                     std::string eGp, std::string fGp, double phiY, double gj, double yGA, double zGA,
                                     Recorder* tmpRecorder)
    : FiberBeamColumn(std::move(tag), nodeI, nodeJ, n, tmpSection, REZ, geoK, outCode, FEFCase, lFac, std::move(eGp),
                      std::move(fGp), phiY, gj, yGA, zGA, tmpRecorder),
      GJInput(gj), yGAInput(yGA), zGAInput(zGA)
{
    typeWord = "FiberBeamColumn02";
    // The parameter tag was moved into the base class, so this->tag is needed here; the plain name
    // would read the moved-from string.
    linear = std::make_unique<LinearElemCrdTransf>(this->tag, nodeI, nodeJ, rigidEndZone, PhiY);
    if (GeoK == 1) {
        auto ul = std::make_unique<UpdatedLagrangianCrdTransf>(this->tag, nodeI, nodeJ, sections[0].get(), rigidEndZone,
                                                               PhiY);
        // A borrowed pointer to the object that geometric owns. It stays null for linear geometry,
        // and the methods below choose their path by testing it.
        updated = ul.get();
        geometric = std::move(ul);
    } else {
        geometric = std::make_unique<LinearElemCrdTransf>(this->tag, nodeI, nodeJ, rigidEndZone, PhiY);
    }
    // The transformation takes the previous global end forces (12 x 1), not the basic forces.
    Fg.Resize(12, 1);
    FgPrev.Resize(12, 1);
    KPrev.Resize(12, 12);
    ReformTangent();
    // The first tangent becomes the reference for damping and for later changes. Clearing dK keeps
    // this initial build from appearing as a stiffness change.
    K0 = K;
    KPrev = K;
    dK.Zero();
}

// Defined here because the header only forward-declares the transformations, and unique_ptr needs
// their complete types to delete them.
FiberBeamColumn02::~FiberBeamColumn02() = default;

void FiberBeamColumn02::GatherNodes(double (Node::*value)(int) const, Matrix& u) const
{
    if (u.RowSize() != 12 || u.ColSize() != 1) u.Resize(12, 1);
    for (int k = 0; k < 6; ++k) {
        u(k, 0) = (nodes[0]->*value)(k);
        u(k + 6, 0) = (nodes[1]->*value)(k);
    }
}

void FiberBeamColumn02::BasicIncrements(Matrix& into)
{
    if (updated != nullptr) {
        updated->LocalDisplacementIncrements(into);
        return;
    }
    // nodeValues is scratch shared with BasicVelocities, so its content lasts only until the next
    // gathering.
    GatherNodes(&Node::GetDispIncr, nodeValues);
    into.SetProduct(linear->GetCompatibility(), nodeValues);
}

void FiberBeamColumn02::BasicVelocities(Matrix& into)
{
    if (updated != nullptr) {
        updated->LocalVelocities(into);
        return;
    }
    GatherNodes(&Node::GetVel, nodeValues);
    into.SetProduct(linear->GetCompatibility(), nodeValues);
}

// Compares the new K with the one it replaces, so a second call with unchanged inputs gives a zero
// dK and returns false. Kb and FgPrev must be current before the call.
bool FiberBeamColumn02::ReformTangent()
{
    KPrev = K;
    if (updated != nullptr) {
        updated->GlobalStiffness(Kb, FgPrev, K);
    } else {
        // Forms K = A^T Kb A, with A the compatibility matrix, in two products; the work matrix
        // holds Kb A.
        stiffnessWork.SetProduct(Kb, linear->GetCompatibility());
        K.SetProduct(linear->GetCompatibilityTranspose(), stiffnessWork);
    }
    dK = K;
    dK -= KPrev;
    // Only the lower triangle is scanned, which is enough because the stiffness is taken as
    // symmetric.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c <= r; ++c)
            if (std::fabs(dK(r, c)) > kStiffnessChange) return true;
    return false;
}

void FiberBeamColumn02::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                          const double* DisplacementIncrVector, int step)
{
    // The increments come from the nodes through the transformation.
    assert(DisplacementIncrVector != NULL);
    (void)DisplacementIncrVector;
    // Saved before anything below overwrites them. FgPrev then serves both GlobalForce and
    // ReformTangent as the end forces at the start of the step.
    KbPrev = Kb;
    QPrev = Q;
    FgPrev = Fg;

    geometric->Update();
    BasicIncrements(dq);
    q += dq;
    AddLoadDeformation();
    DriveSections(dq, step);

    const Matrix& resisting = ResistingBasicForces();
    if (updated != nullptr)
        updated->GlobalForce(resisting, FgPrev, Fg);
    else
        Fg.SetProduct(linear->GetCompatibilityTranspose(), resisting);

    // The end force at node J (node I when J lies lower in Y) joins the force group.
    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            // Offset of the chosen end in the 12 end forces: with dy = 3 the sums take rows 6 to
            // 8, with dy = -3 rows 0 to 2.
            const int end = dy >= 0.0 ? 6 : 0;
            double f[3] = {Fg(end + 0, 0), Fg(end + 1, 0), Fg(end + 2, 0)};
            if (memberLoad) {
                // Plus the applied fixed-end forces, turned from the local axes.
                const double share = memberLoad->GetAppliedShare();
                // Shifted by the same offset as Fg, so fef[0] to fef[2] are the local force
                // components at the chosen end.
                const double* fef = memberLoad->FixedEndForces() + end;
                for (int c = 0; c < 3; ++c) f[c] += share * (fef[0] * ex[c] + fef[1] * ey[c] + fef[2] * ez[c]);
            }
            groupData.forceSumX[static_cast<std::size_t>(g)] += f[0];
            groupData.forceSumY[static_cast<std::size_t>(g)] += f[1];
            groupData.forceSumZ[static_cast<std::size_t>(g)] += f[2];
        }
    }
    double Wb = 0.0, Wt = 0.0;
    UpdateWork(Wb, Wt);
    if (!NameText::IsNoGroup(E_Gp)) {
        const int g = groupData.FindEnergyGroup(E_Gp);
        if (g >= 0) {
            groupData.energySum[static_cast<std::size_t>(g)] += Wb;
            groupData.energySum[static_cast<std::size_t>(g)] += Wt;
        }
    }
    strainEnergy += Wt + Wb;
    strainEnergyOwn += Wt + Wb;
    for (const auto& section : sections)
        if (section->IsYielded()) {
            // One yielded section is enough to count the step's Wb. Leaving the loop keeps it from
            // being added again for each further yielded section.
            hystereticEnergy += Wb;
            break;
        }

    stiffnessModified = ReformTangent();
    // The caller's flag is only raised, never cleared, so a change already recorded in it
    // survives.
    if (stiffnessModified) KModified = true;
}

void FiberBeamColumn02::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData,
                                           bool& KModified, bool& CModified, const double* DisplacementIncrVector,
                                           const double* VelocityVector, const double* VelocityIncrVector, double a,
                                           double b, int step)
{
    // The vectors are only checked: increments and velocities come from the nodes.
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityVector;
    (void)VelocityIncrVector;
    // Must come first: the damping forces below use the Kb, and the damping work the dq, that this
    // call leaves behind.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);

    BasicVelocities(basicVelocities);
    QdPrev = Qd;
    // Qd = (a Kb + b K0b) vb, row by row, without forming the matrix.
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (int c = 0; c < 6; ++c) sum += basicVelocities(c, 0) * (Kb(r, c) * a + K0b(r, c) * b);
        Qd(r, 0) = sum;
    }
    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const Matrix& fd = GetDampingForce();
            const int end = dy >= 0.0 ? 6 : 0;
            groupData.forceSumX[static_cast<std::size_t>(g)] += fd(end + 0, 0);
            groupData.forceSumY[static_cast<std::size_t>(g)] += fd(end + 1, 0);
            groupData.forceSumZ[static_cast<std::size_t>(g)] += fd(end + 2, 0);
        }
    }
    for (int j = 0; j < 6; ++j) {
        // Trapezoidal work: a damping force going from 4 to 6 over an increment of 0.01 dissipates
        // (4 + 6) * 0.01 * 0.5 = 0.05.
        const double dW = (Qd(j, 0) + QdPrev(j, 0)) * dq(j, 0) * 0.5;
        dampingEnergyOwn += dW;
        dampingEnergy += dW;
    }
    // In a K + b K0 only K varies, so the damping matrix changes exactly when the stiffness does.
    if (stiffnessModified) CModified = true;
}

// Without a fall, K and the flag stay as they were. After one, the change is reported whatever the
// size of dK.
bool FiberBeamColumn02::TakeFalls(int step)
{
    if (!TakeSectionFalls(step)) return false;
    ReformTangent();
    stiffnessModified = true;
    return true;
}

void FiberBeamColumn02::CommitState()
{
    // Sections commit before the flexibility is computed, since the new Kb is to reflect their
    // committed state.
    for (const auto& section : sections) section->CommitState();
    // The stiffness is always re-formed from the committed sections.
    KbPrev = Kb;
    ComputeFlexibility();
    InvertFlexibility(Kb);
    stiffnessModified = ReformTangent();
    // The next dynamic update copies this zero into QdPrev, so its damping work starts from no
    // force.
    Qd.Zero();
}

// The result lives in a member that the next call overwrites.
const Matrix& FiberBeamColumn02::GetDampingMatrix(double a, double b)
{
    C = K0;
    C *= b;
    dampingWork = K;
    dampingWork *= a;
    C += dampingWork;
    return C;
}

const Matrix& FiberBeamColumn02::GetDampingChange(double a)
{
    // The b K0 part is constant and drops out of the difference, leaving a dK.
    dC = dK;
    dC *= a;
    return dC;
}

void FiberBeamColumn02::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Sec.=%-s NoOfIntgPts=%-d GJ=%-9.3f \n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), sections[0]->GetName().c_str(), numIntgPts, GJInput);
    std::fprintf(file, "                              yGA=%-9.3f zGA=%-9.3f \n", yGAInput, zGAInput);
    std::fprintf(file, "                              REZ=%-s E_Gp=%-s F_Gp=%-s GeoK=%-s OutCode=%-d PhiY=%-2.0f\n",
                 rigidEndZone != nullptr ? rigidEndZone->GetName().c_str() : "None", E_Gp.c_str(), F_Gp.c_str(),
                 geometric->GetTypeWord(), OutCode, PhiY);
}
