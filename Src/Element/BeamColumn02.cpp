/*
 * Turns the displacement increments of two nodes into section deformations, drives one section
 * copy with them and carries the resulting forces and tangent back to global axes. A static update
 * saves the previous forces, forms dv, obtains F, q and Fg, books the work done and then re-forms
 * K. A dynamic update runs the static one first, because its damping forces need the new k. A
 * commit re-forms K once more, so dK then describes the commit and no longer the step. Several
 * getters return references to member buffers that a later call overwrites.
 */
#include "Element/BeamColumn02.h"

#include "Element/LinearElemCrdTransf.h"
#include "Element/UpdatedLagrangianCrdTransf.h"
#include "Link/OSigCategory.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "ModelPart/GroupData.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Section/Section.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>

namespace {

constexpr double kLengthFloor = 1e-30;
// An absolute bound, not relative to the size of K. Neighbouring doubles of magnitude 1 or more
// are at least 2.2e-16 apart, so for such entries the smallest possible change already counts.
constexpr double kStiffnessChange = 1e-16;

}  // namespace

// The order of construction matters: the linear transformation supplies the clear length for the
// section copy, the copy supplies k0, and k0 is needed by the member load and by K0.
BeamColumn02::BeamColumn02(std::string tag, Node* nodeI, Node* nodeJ, Section* tmpSection, RigidEndZone* REZ, int geoK,
                           int outCode, ElemLoadCase* FEFCase, double lFac, std::string eGp, std::string fGp,
                           double phiY, Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 10, 12, 0, 1, geoK, outCode, std::move(eGp), std::move(fGp)), rigidEndZone(REZ),
      loadCase(FEFCase), LFac(lFac), PhiY(phiY)
{
    assert(tmpSection != NULL);
    assert(tmpRecorder != NULL);
    recorder = tmpRecorder;
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    typeWord = "BeamColumn02";

    // The span is checked before a transformation is built or a length is used.
    LinearElemCrdTransf::CheckSpan(*recorder, this->tag, nodeI, nodeJ, rigidEndZone);

    // This transformation exists for either value of GeoK. Load directions, damping forces and the
    // added load vector rely on it even when the state follows large displacements.
    linear = std::make_unique<LinearElemCrdTransf>(this->tag, nodeI, nodeJ, rigidEndZone, PhiY);
    double d[3];
    for (int axis = 0; axis < 3; ++axis) d[axis] = nodeJ->GetCoord(axis) - nodeI->GetCoord(axis);
    double L0 = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Written as a negated comparison so that a NaN length is replaced as well as a zero one.
    if (!(L0 > kLengthFloor)) L0 = kLengthFloor;
    // Kept from the initial coordinates, so the end reported to the force group does not switch
    // while the member moves.
    dy = d[1];

    // Bending and shear act over the clear length, the axial and torsional springs over the
    // node-to-node length, as in BeamColumn; the end coefficients are the prismatic ones.
    sections.emplace_back(tmpSection->GetCopy(linear->GetLength(), L0, EndStiffness{}));
    // The member drives its section with the six basic deformations; a fibre section cannot
    // take them.
    if (Sec().GetStiffness().RowSize() != 6 || Sec().GetStiffness().ColSize() != 6)
        recorder->Fatal(Msg::kNotABCSection, this->tag, Sec().GetName(), Sec().GetTypeWord(), 1);

    if (GeoK == 0) {
        state = std::make_unique<LinearElemCrdTransf>(this->tag, nodeI, nodeJ, rigidEndZone, PhiY);
    } else {
        // The updated transformation receives the address of the section copy, so the copy must
        // already be in place and has to stay at that address.
        auto ul = std::make_unique<UpdatedLagrangianCrdTransf>(this->tag, nodeI, nodeJ, &Sec(), rigidEndZone, PhiY);
        // The typed pointer is taken before ownership moves to state. It owns nothing and doubles
        // as the test for which kind of state transformation is in use.
        updated = ul.get();
        state = std::move(ul);
    }

    F.Resize(10, 1);
    FPrev.Resize(10, 1);
    q.Resize(6, 1);
    Fg.Resize(12, 1);
    FgPrev.Resize(12, 1);
    qd.Resize(6, 1);
    qdPrev.Resize(6, 1);
    deviceForces.Resize(6, 1);
    loadVector.Resize(12, 1);
    forceBuffer.Resize(12, 1);
    dv.Resize(6, 1);
    // k0 is not assigned again after this line; the damping forces and the tangent load keep
    // referring to the initial section stiffness.
    k0 = Sec().GetStiffness();
    k = k0;
    if (loadCase != nullptr) {
        double ex[3], ey[3], ez[3];
        linear->GetLocalAxes(ex, ey, ez);
        memberLoad = std::make_unique<MemberLoad>(*loadCase, LFac, ex, ey, ez, linear->GetLength());
        // k0 must be filled before its data pointer is handed over.
        memberLoad->BindStiffness(k0.Data());
        qDeformation.Resize(6, 1);
        endForces.Resize(10, 1);
    }
    // Formed from the initial section stiffness by the state transformation, before any step has
    // been taken.
    K0 = state->GetGlobalStiffness(k0, q, FgPrev);
    K = K0;
    KPrev = K;
    dK.Resize(12, 12);
    C.Resize(12, 12);
    dC.Resize(12, 12);
    KG.Resize(12, 12);
}

BeamColumn02::~BeamColumn02() = default;

void BeamColumn02::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2, 3, 4, 5});
}

// The member-function pointer lets one loop fetch either displacement increments or velocities.
// The loop index k hides the stiffness member k here.
void BeamColumn02::Gather(double (Node::*value)(int) const, Matrix& u) const
{
    if (u.RowSize() != 12 || u.ColSize() != 1) u.Resize(12, 1);
    for (int k = 0; k < 6; ++k) {
        u(k, 0) = (nodes[0]->*value)(k);
        u(k + 6, 0) = (nodes[1]->*value)(k);
    }
}

bool BeamColumn02::StiffnessChanged() const
{
    // Comparing the lower triangle with its diagonal is enough for a symmetric matrix.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c <= r; ++c)
            if (std::fabs(dK(r, c)) > kStiffnessChange) return true;
    return false;
}

// Expects the section to hold its new state already. For the updated geometry it combines the new
// section stiffness with FgPrev, the end forces before the step, so FgPrev must not be refreshed
// between the state update and this call.
void BeamColumn02::ReformTangent()
{
    // Saved before K is overwritten, since dK is the difference of the two.
    KPrev = K;
    k = Sec().GetStiffness();
    if (updated != nullptr) {
        updated->GlobalStiffness(k, FgPrev, K);
    } else {
        // A^T k A of the linear state transformation.
        stiffnessWork.SetProduct(k, linear->GetCompatibility());
        K.SetProduct(linear->GetCompatibilityTranspose(), stiffnessWork);
    }
    dK = K;
    dK -= KPrev;
}

void BeamColumn02::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                     const double* DisplacementIncrVector, int step)
{
    // The increments come from the nodes through the state transformation.
    assert(DisplacementIncrVector != NULL);
    (void)DisplacementIncrVector;
    stiffnessModified = false;
    // The old forces are kept before the section moves on: FPrev for the average force in the
    // work, FgPrev for the geometry terms of the force and the tangent.
    FPrev = F;
    FgPrev = Fg;

    // The transformation is brought up to date before its local increments are read.
    state->Update();
    if (updated != nullptr) {
        updated->LocalDisplacementIncrements(dv);
    } else {
        // The linear state transformation: A times the nodes' increments.
        Gather(&Node::GetDispIncr, nodeValues);
        dv.SetProduct(linear->GetCompatibility(), nodeValues);
    }
    double dvNodal[6];
    double sharePrev = 0.0;
    if (memberLoad) {
        // The nodes' own increments are copied because the next calls add the loads' deformation
        // to dv, while the work below is formed from the nodal part. The share is also read before
        // those calls and again after them.
        for (int m = 0; m < 6; ++m) dvNodal[m] = dv(m, 0);
        sharePrev = memberLoad->GetAppliedShare();
        memberLoad->PassPendingEndShears(Sec());
        memberLoad->AddDeformationOffset(dv.Data(), true);
    }

    Section& section = Sec();
    DriveSection(section, dv, step);

    F = section.GetForce();
    // Reorders the section's components into basic forces: F holds four end moments, four shears,
    // axial force and torque, while q starts with axial force and torque. The shears F(4) to F(7)
    // have no place in q.
    q(0, 0) = F(8, 0);
    q(1, 0) = F(9, 0);
    q(2, 0) = F(0, 0);
    q(3, 0) = F(1, 0);
    q(4, 0) = F(2, 0);
    q(5, 0) = F(3, 0);
    // The nodes carry the element loads through the load vector: the solver sees the forces of
    // the deformations alone.
    const Matrix* resisting = &q;
    if (memberLoad) {
        const double share = memberLoad->GetAppliedShare();
        const double* q0 = memberLoad->BasicForces();
        // Takes the loads' part out of the basic forces. With q = 12, a share of 0.5 and q0 = 10,
        // the deformation part is 12 - 5 = 7.
        for (int m = 0; m < 6; ++m) qDeformation(m, 0) = q(m, 0) - share * q0[m];
        resisting = &qDeformation;
    }
    if (updated != nullptr)
        updated->GlobalForce(*resisting, FgPrev, Fg);
    else
        Fg.SetProduct(linear->GetCompatibilityTranspose(), *resisting);

    // The end force at node J (node I when J lies lower in Y) joins the force group.
    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        // A negative index means the name matched no force group, and the member then adds
        // nothing.
        if (g >= 0) {
            // The offset selects three forces out of twelve: 6 for node J, 0 for node I. A level
            // member has dy = 0 and reports node J.
            const int end = dy >= 0.0 ? 6 : 0;
            double f[3] = {Fg(end + 0, 0), Fg(end + 1, 0), Fg(end + 2, 0)};
            if (memberLoad) {
                // Plus the applied fixed-end forces, turned from the local axes.
                double ex[3], ey[3], ez[3];
                linear->GetLocalAxes(ex, ey, ez);
                const double share = memberLoad->GetAppliedShare();
                const double* fef = memberLoad->FixedEndForces() + end;
                for (int c = 0; c < 3; ++c) f[c] += share * (fef[0] * ex[c] + fef[1] * ey[c] + fef[2] * ez[c]);
            }
            groupData.forceSumX[g] += f[0];
            groupData.forceSumY[g] += f[1];
            groupData.forceSumZ[g] += f[2];
        }
    }

    double Wb = 0.0;
    double Wa = 0.0;
    if (memberLoad) {
        // The previous section forces are put into the order of q, so that they pair with dvNodal
        // and q component by component.
        const double before[6] = {FPrev(8, 0), FPrev(9, 0), FPrev(0, 0), FPrev(1, 0), FPrev(2, 0), FPrev(3, 0)};
        Wb = memberLoad->DeformationWork(dvNodal, before, q.Data(), sharePrev, 2, 4);
        Wa = memberLoad->DeformationWork(dvNodal, before, q.Data(), sharePrev, 0, 2);
    } else {
        // Trapezoidal work: the increment times the mean of old and new force. An increment of
        // 0.01 with the moment going from 100 to 120 gives 0.01 * 220 * 0.5 = 1.1. Wb collects
        // bending, Wa axial force and torsion.
        for (int i = 0; i < 4; ++i) Wb += dv(i + 2, 0) * (F(i, 0) + FPrev(i, 0)) * 0.5;
        for (int i = 0; i < 2; ++i) Wa += dv(i, 0) * (F(8 + i, 0) + FPrev(8 + i, 0)) * 0.5;
    }
    if (!NameText::IsNoGroup(E_Gp)) {
        const int g = groupData.FindEnergyGroup(E_Gp);
        if (g >= 0) {
            groupData.energySum[g] += Wb;
            groupData.energySum[g] += Wa;
        }
    }
    strainEnergy += Wb + Wa;
    strainEnergyOwn += Wb + Wa;
    // The whole bending work of the step is counted when the section reports yielding after it;
    // axial and torsional work is left out.
    if (section.IsYielded()) hystereticEnergy += Wb;

    ReformTangent();
    if (StiffnessChanged()) {
        stiffnessModified = true;
        // The caller's flag is raised but never cleared here, so a change signalled earlier
        // survives.
        KModified = true;
    }
}

void BeamColumn02::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData,
                                      bool& KModified, bool& CModified, const double* DisplacementIncrVector,
                                      const double* VelocityVector, const double* VelocityIncrVector, double a,
                                      double b, int step)
{
    // The vectors are only checked: increments and velocities come from the nodes.
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityVector;
    (void)VelocityIncrVector;
    // Must come first: it supplies dv, the current k and stiffnessModified, all used below.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);

    if (updated != nullptr) {
        updated->LocalVelocities(vb);
    } else {
        Gather(&Node::GetVel, nodeValues);
        vb.SetProduct(linear->GetCompatibility(), nodeValues);
    }
    // Kept for the mean damping force in the energy sum at the end.
    qdPrev = qd;
    // qd = (a k + b k0) vb
    damping = k;
    // a scales the current tangent and b the initial one. With a = 0.02, k = 1000, b = 0.01 and k0
    // = 2000 the entry is 20 + 20 = 40.
    damping *= a;
    dampingK0 = k0;
    dampingK0 *= b;
    damping += dampingK0;
    qd.SetProduct(damping, vb);

    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const Matrix& fd = GetDampingForce();
            const int end = dy >= 0.0 ? 6 : 0;
            groupData.forceSumX[g] += fd(end + 0, 0);
            groupData.forceSumY[g] += fd(end + 1, 0);
            groupData.forceSumZ[g] += fd(end + 2, 0);
        }
    }
    for (int i = 0; i < 6; ++i) {
        const double dW = 0.5 * (qd(i, 0) + qdPrev(i, 0)) * dv(i, 0);
        dampingEnergyOwn += dW;
        dampingEnergy += dW;
    }
    // The damping matrix contains a times K, so it changes whenever K does.
    if (stiffnessModified) CModified = true;
}

// The section's commit can alter its tangent, so K is formed again and compared with the K of the
// last update. This replaces dK, and a caller that needs the step's own change has to read it
// before committing.
void BeamColumn02::CommitState()
{
    stiffnessModified = false;
    Sec().CommitState();
    ReformTangent();
    stiffnessModified = StiffnessChanged();
    // GetDampingForce returns zero from here until the next dynamic update.
    qd.Zero();
}

void BeamColumn02::UpdateEnvelope(double t) { output.UpdateEnvelope(t, GetEndForces(), Sec()); }

const Matrix& BeamColumn02::GetEndForces()
{
    if (!memberLoad || Sec().CarriesLoadShear()) return F;
    // Works on a copy, because F must keep the pure section forces for q and for the next step's
    // work.
    endForces = F;
    memberLoad->AddToComponents(endForces.Data());
    return endForces;
}

void BeamColumn02::SetElementLoadShare(double share)
{
    if (memberLoad) memberLoad->SetTargetShare(share);
}

const Matrix& BeamColumn02::GetDampingMatrix(double a, double b)
{
    C = K0;
    C *= b;
    dampingK = K;
    dampingK *= a;
    C += dampingK;
    return C;
}

const Matrix& BeamColumn02::GetDampingChange(double a)
{
    // K0 is constant, so its b term drops out of the change.
    dC = dK;
    dC *= a;
    return dC;
}

const Matrix& BeamColumn02::GetDampingForce()
{
    forceBuffer.SetProduct(linear->GetCompatibilityTranspose(), qd);
    return forceBuffer;
}

const Matrix& BeamColumn02::GetDeviceForce()
{
    // Separate storage, so that a held damping force stays valid.
    deviceBuffer.SetProduct(linear->GetCompatibilityTranspose(), deviceForces);
    return deviceBuffer;
}

// Adds the reversed fixed-end forces of the loads, then a correction for a changed tangent. The
// loads enter with their full factors; the applied share is not used in this sum.
const Matrix& BeamColumn02::GetElementLoadVector()
{
    loadVector.Zero();
    if (loadCase == nullptr) return loadVector;
    for (int n = 0; n < loadCase->numLoads; ++n) {
        const ElementLoad* load = loadCase->loads[n];
        const double f = loadCase->factors[n] * LFac;
        const Matrix& forces = load->GetForces();
        const Matrix& moments = load->GetMoments();
        Matrix v;
        v.Resize(12, 1);
        for (int c = 0; c < 3; ++c) {
            v(c, 0) = -f * forces(c, 0);
            v(3 + c, 0) = -f * moments(c, 0);
            v(6 + c, 0) = -f * forces(3 + c, 0);
            v(9 + c, 0) = -f * moments(3 + c, 0);
        }
        // Loads given in local axes are turned to global ones before they are summed.
        if (load->IsGlobal() == 0) v = linear->GetRotation() * v;
        loadVector += v;
    }
    if (memberLoad) {
        // Once the section's tangent no longer turns the loads' deformation into their end
        // forces.
        double d[6];
        // k is the tangent of the last ReformTangent. The array d starts without values, so this
        // call has to set all six.
        memberLoad->TangentLoad(k.Data(), k0.Data(), &Sec(), d);
        const Matrix& A = linear->GetCompatibility();
        for (int i = 0; i < 12; ++i) {
            double sum = 0.0;
            // The transpose of A times d, which carries six basic values to the twelve global
            // components.
            for (int m = 0; m < 6; ++m) sum += d[m] * A(m, i);
            loadVector(i, 0) += sum;
        }
    }
    return loadVector;
}

double BeamColumn02::GetResponse(int kind, int dof)
{
    assert(dof <= 9 && dof >= 0);
    switch (kind) {
    // Goes through GetEndForces so that the response agrees with the envelope and the printed
    // tables when element loads act.
    case 0: return GetEndForces()(dof, 0);
    case 1: return Sec().GetDeformation()[dof];
    case 2: return Sec().GetAccumPlasticDeform()[dof];
    default: return 0.0;
    }
}

void BeamColumn02::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    Element::CreateOutputCategory(elemCtgry);
    BeamColumnOutput::AddOutputChildren(*elemCtgry, NumLocalDOF);
}

void BeamColumn02::FillResultRecord(ResultRecord& record, double t)
{
    output.FillResultRecord(record, t, GetEndForces(), Sec(), {strainEnergyOwn, hystereticEnergy, dampingEnergyOwn});
}

void BeamColumn02::PrintResponse(std::FILE* textFile, bool header)
{
    output.PrintResponse(textFile, header, tag, OutCode, GetEndForces(), Sec(),
                         {strainEnergyOwn, hystereticEnergy, dampingEnergyOwn});
}

void BeamColumn02::PrintEnvelope(std::FILE* file, bool header) { output.PrintEnvelope(file, header, tag, OutCode); }

void BeamColumn02::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    BeamColumnOutput::PrintHistoryLine(file, r, header, tag, OutCode);
}

void BeamColumn02::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Sec.=%-s REZ=%-s E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Sec().GetName().c_str(),
                 rigidEndZone != nullptr ? rigidEndZone->GetName().c_str() : "None", E_Gp.c_str(), F_Gp.c_str());
    // LFac is rounded to one decimal and PhiY to whole degrees: 1.26 appears as 1.3 and 30.4 as
    // 30.
    std::fprintf(file, "                            GeoK=%-s OutCode=%-d FEFCase=%-s LFac=%-3.1f PhiY=%-2.0f\n",
                 state->GetTypeWord(), OutCode, loadCase != nullptr ? loadCase->GetName().c_str() : "None", LFac, PhiY);
}
