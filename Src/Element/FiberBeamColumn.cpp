/*
 * Carries a frame member through each load step in six basic components: nodal displacement
 * increments become basic deformations through T, DriveSections turns those into basic forces and
 * section states, and Congruent takes the basic stiffness back to the 12 nodal directions. The
 * constructor fixes the geometry and the initial stiffness, and SetLocationArray has to run before
 * an update, because Gather reads the equation numbers it fills. UpdateDynamicState runs
 * UpdateStaticState first and then adds damping. Kb and KbPrev are shared by the updates, the
 * commit and the falls, so the change matrices describe whichever of these last re-formed Kb.
 */
#include "Element/FiberBeamColumn.h"

#include "Element/Gauss_Legendre.h"
#include "Element/LinearElemCrdTransf.h"
#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "ModelPart/GroupData.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Section/FiberSection.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ostream>

namespace {

// Lower bound on L0 alone, which keeps the division GJ / L0 finite.
constexpr double kLengthFloor = 1e-30;
// The event factors of an increment add up to 1 only within rounding, so the sub-step loop ends
// slightly below 1.
constexpr double kEventEnd = 0.99999999;
constexpr int kMaxSubSteps = 1000;
constexpr int kMaxPasses = 1000;
// An absolute bound on each matrix entry, not a relative one.
constexpr double kStiffnessChange = 1e-16;
// A residual basic deformation above this makes a further pass within the same increment.
constexpr double kFurtherPass = 1e18;

// y += A x for a row-major A (rows x columns).
void AddProduct(const Matrix& A, const Matrix& x, Matrix& y)
{
    // Adds to y, so the caller zeroes or presets it; y must not share storage with x, which is
    // still being read while y is written.
    const double* a = A.Data();
    const double* v = x.Data();
    double* out = y.Data();
    const int rows = A.RowSize(), columns = A.ColSize();
    for (int r = 0; r < rows; ++r) {
        double sum = 0.0;
        for (int c = 0; c < columns; ++c) sum += a[r * columns + c] * v[c];
        out[r] += sum;
    }
}

// y += factor x A^T x for a row-major A (rows x columns).
void AddTransposeProduct(const Matrix& A, const Matrix& x, double factor, Matrix& y)
{
    // Walks down the columns of A, so no transposed matrix has to be formed.
    const double* a = A.Data();
    const double* v = x.Data();
    double* out = y.Data();
    const int rows = A.RowSize(), columns = A.ColSize();
    for (int c = 0; c < columns; ++c) {
        double sum = 0.0;
        for (int r = 0; r < rows; ++r) sum += a[r * columns + c] * v[r];
        out[c] += factor * sum;
    }
}

}  // namespace

const char* const FiberBeamColumn::kLabels[6] = {"Axial",       "Torsional",   "Bending-Z-I",
                                                 "Bending-Z-J", "Bending-Y-I", "Bending-Y-J"};

void FiberBeamColumn::Extreme::Update(double value, double t)
{
    // An equal value moves the time of the largest, not of the smallest.
    if (value >= max) {
        // Both extremes start at 0, so a quantity that is always negative keeps max = 0 at time 0.
        // With 3 at t = 1 and again at t = 2, timeMax is 2; with -3 at both, timeMin stays 1.
        max = value;
        timeMax = t;
    }
    if (value < min) {
        min = value;
        timeMin = t;
    }
}

// The tag parameter is moved into the base class, so the body has to read this->tag. The order of
// the body matters: the geometry gives Lc, the points and interpolation matrices need Lc, and the
// flexibility needs points, weights and section copies.
FiberBeamColumn::FiberBeamColumn(std::string tag, Node* nodeI, Node* nodeJ, int n, Section* tmpSection,
                                 RigidEndZone* REZ, int geoK, int outCode, ElemLoadCase* FEFCase, double lFac,
                                 std::string eGp, std::string fGp, double phiY, double gj, double yGA, double zGA,
                                 Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 6, 12, 0, 1, geoK, outCode, std::move(eGp), std::move(fGp)), rigidEndZone(REZ),
      loadCase(FEFCase), LFac(lFac), PhiY(phiY), numIntgPts(n), GJ(gj)
{
    assert(tmpSection != NULL);
    assert(tmpRecorder != NULL);
    recorder = tmpRecorder;
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    typeWord = "FiberBeamColumn";

    // The element drives its sections with (curvature z, curvature y, axial strain); only a fibre
    // section takes those.
    if (dynamic_cast<FiberSection*>(tmpSection) == nullptr)
        recorder->Fatal(Msg::kNotAFiberSection, this->tag, tmpSection->GetName(), tmpSection->GetTypeWord());
    LinearElemCrdTransf::CheckSpan(*recorder, this->tag, nodeI, nodeJ, rigidEndZone);

    const double d0[3] = {nodeJ->GetCoord(0) - nodeI->GetCoord(0), nodeJ->GetCoord(1) - nodeI->GetCoord(1),
                          nodeJ->GetCoord(2) - nodeI->GetCoord(2)};
    L0 = std::sqrt(d0[0] * d0[0] + d0[1] * d0[1] + d0[2] * d0[2]);
    // Written as a negated comparison so that a NaN length is replaced as well.
    if (!(L0 > kLengthFloor)) L0 = kLengthFloor;

    // Clear span, local axes and the matrices of the linear transformation.
    LinearElemCrdTransf geometry(this->tag, nodeI, nodeJ, rigidEndZone, PhiY);
    dx = geometry.GetDX();
    dy = geometry.GetDY();
    dz = geometry.GetDZ();
    Lc = geometry.GetLength();
    geometry.GetLocalAxes(ex, ey, ez);
    T = geometry.GetCompatibility();
    TT = geometry.GetCompatibilityTranspose();
    B = geometry.GetTransverse();
    BT = geometry.GetTransverseTranspose();
    rotation = geometry.GetRotation();

    integrationPoints = std::make_unique<Gauss_Legendre>(numIntgPts, 0.0, Lc);
    if (!integrationPoints->IsComplete()) recorder->Fatal(Msg::kIntegrationPointsRefused, this->tag, numIntgPts);
    // Locations are already on [0, Lc], but the weights are those of the interval [-1, 1] and sum
    // to 2, which is why each integral below multiplies by Lc / 2.
    locations = integrationPoints->GetLocations();
    weights = integrationPoints->GetWeights();

    // Torsion works over the node-to-node length, while shear uses the clear length.
    // PrintDefinition multiplies and divides by the same lengths to get the input values back.
    kt = GJ / L0;
    sy = yGA * Lc;
    sz = zGA * Lc;

    const auto points = static_cast<std::size_t>(numIntgPts);
    bi.resize(points);
    target.resize(points);
    unbalanced.resize(points);
    stiffnessBefore.resize(points);
    envelopes.resize(points);
    for (std::size_t i = 0; i < points; ++i) {
        const double s = locations[i] / Lc;
        bi[i].Resize(3, 6);
        // Row 0 is Mz, row 1 My, row 2 N. At s = 0.25 with MzI = 100 and MzJ = 20, Mz = -0.75 x
        // 100 + 0.25 x 20 = -70. Column 1 stays zero because the sections take no torque.
        bi[i](0, 2) = s - 1.0;
        bi[i](0, 3) = s;
        bi[i](1, 4) = s - 1.0;
        bi[i](1, 5) = s;
        bi[i](2, 0) = 1.0;
        // Each point owns its own copy, since the points yield independently and must not share
        // fibre state.
        sections.emplace_back(tmpSection->GetCopy(Lc, 0.0, EndStiffness{0, 0, 0, 0, 0, 2.0}));
        target[i].Resize(3, 1);
        unbalanced[i].Resize(3, 1);
        stiffnessBefore[i].Resize(3, 3);
    }

    Q.Resize(6, 1);
    QPrev.Resize(6, 1);
    q.Resize(6, 1);
    Qd.Resize(6, 1);
    QdPrev.Resize(6, 1);
    deviceForces.Resize(6, 1);
    dq.Resize(6, 1);
    dQ.Resize(6, 1);
    basicResidual.Resize(6, 1);
    correction.Resize(6, 1);
    sectionForceIncr.Resize(3, 1);
    sectionDeformIncr.Resize(3, 1);
    residual.Resize(3, 1);
    loadVector.Resize(12, 1);
    resistingForce.Resize(12, 1);
    dampingForce.Resize(12, 1);
    deviceForce.Resize(12, 1);
    dispIncr.Resize(12, 1);
    displacement.Resize(12, 1);
    pDeltaForce.Resize(12, 1);
    KG.Resize(12, 12);
    G4.Resize(4, 4);

    // The sections are still untouched here, so this gives the initial stiffness. Setting KbPrev
    // and Kb to it makes the first force increment elastic and the first stiffness change zero.
    ComputeFlexibility();
    InvertFlexibility(K0b);
    KbPrev = K0b;
    Kb = K0b;
    Congruent(K0b, K0);
    K = K0;
    dK.Resize(12, 12);
    C.Resize(12, 12);
    dC.Resize(12, 12);
    dKG.Resize(12, 12);
    if (loadCase != nullptr) {
        memberLoad = std::make_unique<MemberLoad>(*loadCase, LFac, ex, ey, ez, Lc);
        // Needs K0b already formed, as the member load is handed its storage.
        memberLoad->BindStiffness(K0b.Data());
        qDeformation.Resize(6, 1);
    }
}

// Has to run after q has taken dq and before DriveSections: earlier, the load deformation would
// enter q; later, the sections would miss it.
void FiberBeamColumn::AddLoadDeformation()
{
    if (!memberLoad) return;
    // The sections also take the deformation of the applied loads (q stays the nodes' own).
    for (int m = 0; m < 6; ++m) dqNodal[m] = dq(m, 0);
    // Read before the offset is added, so that UpdateWork knows the share at the start of the step
    // as well as at its end.
    loadSharePrev = memberLoad->GetAppliedShare();
    memberLoad->AddDeformationOffset(dq.Data(), true);
}

void FiberBeamColumn::UpdateWork(double& Wb, double& Wt) const
{
    if (!memberLoad) {
        // Trapezoidal work: the mean of the forces before and after, times the deformation
        // increment. Q going from 10 to 14 over dq = 0.5 gives 6. Torque is kept apart in Wt
        // because it is elastic and must not count as hysteretic.
        Wb = (QPrev(0, 0) + Q(0, 0)) * dq(0, 0) * 0.5;
        for (int j = 2; j < 6; ++j) Wb += (QPrev(j, 0) + Q(j, 0)) * dq(j, 0) * 0.5;
        Wt = (QPrev(1, 0) + Q(1, 0)) * dq(1, 0) * 0.5;
        return;
    }
    const double* before = QPrev.Data();
    const double* after = Q.Data();
    // The last two arguments are the first component and the count: 0 alone, then 2 to 5, which
    // leaves out the torque at 1.
    Wb = memberLoad->DeformationWork(dqNodal, before, after, loadSharePrev, 0, 1) +
         memberLoad->DeformationWork(dqNodal, before, after, loadSharePrev, 2, 4);
    Wt = memberLoad->DeformationWork(dqNodal, before, after, loadSharePrev, 1, 1);
}

void FiberBeamColumn::SetElementLoadShare(double share)
{
    if (memberLoad) memberLoad->SetTargetShare(share);
}

const Matrix& FiberBeamColumn::ResistingBasicForces()
{
    if (!memberLoad) return Q;
    // The nodes carry the element loads through the load vector: the solver sees the forces of
    // the deformations alone.
    const double share = memberLoad->GetAppliedShare();
    const double* q0 = memberLoad->BasicForces();
    // With Q = 50, an applied share of 0.5 and a full-load force of 20, the solver sees 40. The
    // buffer is overwritten by the next call.
    for (int m = 0; m < 6; ++m) qDeformation(m, 0) = Q(m, 0) - share * q0[m];
    return qDeformation;
}

FiberBeamColumn::~FiberBeamColumn() = default;

void FiberBeamColumn::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2, 3, 4, 5});
}

void FiberBeamColumn::Gather(const double* global, Matrix& local) const
{
    if (local.RowSize() != 12 || local.ColSize() != 1) local.Resize(12, 1);
    for (int i = 0; i < 12; ++i) {
        // Equation numbers count from 1, so entry 7 reads global[6]. A number below 1 means the
        // direction has no equation, and its value is taken as 0.
        const int m = locationArray[static_cast<std::size_t>(i)];
        local(i, 0) = m >= 1 ? global[m - 1] : 0.0;
    }
}

void FiberBeamColumn::Congruent(const Matrix& m, Matrix& into)
{
    // TT is 12 x 6 and T is 6 x 12, so a 6 x 6 matrix becomes 12 x 12. The work matrix is shared
    // by all callers and must not be passed as an argument.
    congruentWork.SetProduct(TT, m);
    into.SetProduct(congruentWork, T);
}

bool FiberBeamColumn::StiffnessDiffers(const Matrix& before, const Matrix& after) const
{
    // The lower triangle with the diagonal.
    const int n = after.RowSize();
    // One triangle is enough because the stiffness matrices compared are symmetric.
    const double* a = after.Data();
    const double* b = before.Data();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c <= r; ++c)
            if (std::fabs(a[r * n + c] - b[r * n + c]) > kStiffnessChange) return true;
    return false;
}

void FiberBeamColumn::ComputeFlexibility()
{
    if (F.RowSize() != 6 || F.ColSize() != 6) F.Resize(6, 6);
    F.Zero();
    double* f = F.Data();
    for (std::size_t i = 0; i < bi.size(); ++i) {
        const double* b = bi[i].Data();
        const double* fs = sections[i]->GetFlexibility().Data();
        // Maps the weight from [-1, 1] to the clear length: two points of weight 1 on Lc = 4 count
        // 2 each, 4 in all.
        const double w = weights[i] * Lc / 2.0;
        // F += w b^T fs b, with b 3 x 6 and fs 3 x 3.
        double fb[3][6];
        // The product is taken in two steps, fs b first and then b^T times it, to avoid a fourfold
        // nested sum.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) {
                double sum = 0.0;
                for (int k = 0; k < 3; ++k) sum += fs[r * 3 + k] * b[k * 6 + c];
                fb[r][c] = sum;
            }
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                double sum = 0.0;
                for (int k = 0; k < 3; ++k) sum += b[k * 6 + r] * fb[k][c];
                f[r * 6 + c] += sum * w;
            }
    }
    // Without torsional rigidity the twist has no stiffness: a unit flexibility stands in for the
    // infinite one so that the inverse stays finite, and InvertFlexibility then zeroes the term.
    F(1, 1) = kt != 0.0 ? 1.0 / kt : 1.0;
    // The shear is the sum of the two end moments over Lc, so all four terms are equal and
    // positive. With yGA = 1000 and Lc = 4, sy = 4000 and each term gains 0.00025. A zero rigidity
    // is skipped, which means no shear deformation rather than an infinite one.
    if (sy != 0.0) {
        F(2, 2) += 1.0 / sy;
        F(2, 3) += 1.0 / sy;
        F(3, 2) += 1.0 / sy;
        F(3, 3) += 1.0 / sy;
    }
    if (sz != 0.0) {
        F(4, 4) += 1.0 / sz;
        F(4, 5) += 1.0 / sz;
        F(5, 4) += 1.0 / sz;
        F(5, 5) += 1.0 / sz;
    }
}

void FiberBeamColumn::InvertFlexibility(Matrix& into)
{
    // Inverts a copy, so F itself remains available to GetFlexibility.
    into = F;
    into.InvertSelf();
    // The twist is uncoupled from the other five components (no section takes torque).
    if (kt == 0.0) into(1, 1) = 0.0;
}

void FiberBeamColumn::SectionFailure(int point, int step)
{
    // The point number is counted from 1 for the messages, hence the subtraction. The function
    // does not return, and the sub-step loop relies on that to stop.
    const std::string& name = sections[static_cast<std::size_t>(point - 1)]->GetName();
    recorder->Say(Msg::kPointSectionFailed, point, name, tag, step);
    recorder->Fatal(Msg::kPointSectionFailedInEcho, point, name, tag, step);
}

void FiberBeamColumn::PassFailure()
{
    recorder->Say(Msg::kFiberMemberFailed, tag);
    recorder->Say(Msg::kFiberMemberFailedExit);
    recorder->Fatal(Msg::kFiberMemberFailedInEcho, tag);
}

void FiberBeamColumn::DriveSections(const Matrix& increment, int step)
{
    // KbPrev must hold the stiffness at the start of the increment, which UpdateStaticState sets
    // just before the call. The increment may already include the deformation of the member loads.
    dQ.SetProduct(KbPrev, increment);
    const std::size_t points = sections.size();
    int pass = 0;
    double e = 0.0;
    do {
        Q += dQ;
        for (std::size_t i = 0; i < points; ++i) {
            Section& section = *sections[i];
            // Only the first pass takes the snapshot, so the later comparison is against the state
            // before the increment.
            if (pass == 0) stiffnessBefore[i] = section.GetStiffness();
            // Section force increment: the interpolated basic increment and what the section
            // did not take last time.
            sectionForceIncr = unbalanced[i];
            AddProduct(bi[i], dQ, sectionForceIncr);
            // Cleared as soon as it is used: if no stiffness changes, the block that refills it is
            // skipped and the same force would otherwise be applied again next time.
            unbalanced[i].Zero();
            // Taken before the section moves, because UpdateState changes the force that GetForce
            // returns.
            target[i] = section.GetForce();
            target[i] += sectionForceIncr;
            // Uses the flexibility at the start of the pass and stays fixed through the sub-steps.
            // If the tangent changes on the way, the force reached misses the target, and the
            // residual below accounts for the gap.
            sectionDeformIncr.SetProduct(section.GetFlexibility(), sectionForceIncr);

            double h = 0.0;
            int subSteps = 0;
            do {
                if (++subSteps > kMaxSubSteps) SectionFailure(static_cast<int>(i) + 1, step);
                double f = 0.0;
                // The factor is a fraction of the whole increment, limited to what is left. With
                // an event at 0.3, the first sub-step takes 0.3, the second may take up to 0.7,
                // and h reaches 1.
                section.GetEventFactor(f, sectionDeformIncr, 1.0 - h, step);
                section.UpdateState(sectionDeformIncr, step, f);
                h += f;
            } while (h <= kEventEnd);
        }
        // The sections' stiffness now against their stiffness before the first pass.
        if (pass == 0) {
            stiffnessModified = false;
            // One changed section is enough to re-form the element, so the search stops there.
            // With none changed, F, Kb and Q stand as they are and nothing is carried over.
            for (std::size_t i = 0; i < points && !stiffnessModified; ++i)
                stiffnessModified = StiffnessDiffers(stiffnessBefore[i], sections[i]->GetStiffness());
        }
        e = 0.0;
        if (stiffnessModified) {
            // The new flexibility and stiffness must come first: the correction of Q is computed
            // with this Kb.
            ComputeFlexibility();
            InvertFlexibility(Kb);
            basicResidual.Zero();
            for (std::size_t i = 0; i < points; ++i) {
                Section& section = *sections[i];
                sectionForceIncr = target[i];
                // The force still missing at the section, times its new flexibility, is the extra
                // deformation it would need. Integrated along the member, this gives the residual
                // at the ends.
                sectionForceIncr -= section.GetForce();
                residual.SetProduct(section.GetFlexibility(), sectionForceIncr);
                AddTransposeProduct(bi[i], residual, weights[i] * Lc / 2.0, basicResidual);
            }
            correction.SetProduct(Kb, basicResidual);
            // Takes back the basic forces that correspond to the residual, so that the member's
            // end deformations remain those imposed by the increment.
            Q -= correction;
            for (std::size_t i = 0; i < points; ++i) {
                // What remains is the gap between the interpolated forces and those the section
                // holds. If a section was asked for 100 and reached 90, and the correction lowers
                // the interpolated value to 93, then 3 is carried to the next increment.
                unbalanced[i].Zero();
                AddProduct(bi[i], Q, unbalanced[i]);
                unbalanced[i] -= sections[i]->GetForce();
            }
            // The largest entry in absolute value; e stays 0 when no stiffness changed, which ends
            // the loop after one pass.
            for (int j = 0; j < 6; ++j) e = std::max(e, std::fabs(basicResidual(j, 0)));
        }
        if (++pass >= kMaxPasses) PassFailure();
    } while (e > kFurtherPass);
}

void FiberBeamColumn::FormGeometricIncrement()
{
    // Only the change of axial force enters, and since B is constant the increments add up to the
    // matrix of the whole force. A rise of 40 in tension on Lc = 4 gives g = 10, which stiffens
    // the member; compression lowers it.
    const double g = (Q(0, 0) - QPrev(0, 0)) / Lc;
    G4.Zero();
    for (int a : {0, 2})
        for (int b : {0, 2}) G4(a, b) = g;
    for (int a : {1, 3})
        for (int b : {1, 3}) G4(a, b) = g;
    geometricWork.SetProduct(BT, G4);
    dKG.SetProduct(geometricWork, B);
}

void FiberBeamColumn::AccumulateGeometricIncrement()
{
    // The first increment after a hand-over replaces the pending sum and later ones add to it. Two
    // updates between hand-overs therefore deliver both increments, and none is delivered again
    // with the next sum.
    if (geometricHandedOver) {
        pendingKG = dKG;
        geometricHandedOver = false;
    } else {
        pendingKG += dKG;
    }
}

void FiberBeamColumn::AccumulateGroupResponse(GroupData& groupData, double& strainEnergy)
{
    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        // A negative index means the group was not found, and the member then adds nothing to the
        // force sums.
        if (g >= 0) {
            // One end represents the member: J when dy is zero or positive, otherwise I. The shear
            // signs, the axial force and the offset into the 12-component vectors all follow this
            // choice.
            const bool endJ = dy >= 0.0;
            // Equilibrium of the end moments: MzI = 30 and MzJ = 10 on Lc = 4 give Vy = -10, used
            // as it is at end J and as +10 at end I.
            const double Vy = -(Q(2, 0) + Q(3, 0)) / Lc;
            const double Vz = (Q(4, 0) + Q(5, 0)) / Lc;
            const double sign = endJ ? 1.0 : -1.0;
            double N = endJ ? NJ : NI;
            const int end = endJ ? 6 : 0;
            double fy = sign * Vy, fz = sign * Vz;
            if (memberLoad) {
                // The end moments alone do not give the whole shear of a loaded member, so the
                // reactions are added in proportion to the share applied so far.
                const double share = memberLoad->GetAppliedShare();
                const double* r = memberLoad->Reactions() + end;
                N += share * r[0];
                fy += share * r[1];
                fz += share * r[2];
            }
            double f[3];
            for (int c = 0; c < 3; ++c) {
                // Turns the local components into global ones. The P-delta forces join afterwards
                // because they are already in global directions.
                f[c] = N * ex[c] + fy * ey[c] + fz * ez[c];
                if (GeoK == 1 && geometricForces) f[c] += pDeltaForce(end + c, 0);
            }
            groupData.forceSumX[static_cast<std::size_t>(g)] += f[0];
            groupData.forceSumY[static_cast<std::size_t>(g)] += f[1];
            groupData.forceSumZ[static_cast<std::size_t>(g)] += f[2];
        }
    }

    double Wb = 0.0, Wt = 0.0;
    // Works on QPrev and dq of the last update, so this function may run only once per update; a
    // second call would count the same work twice.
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
    bool yielded = false;
    for (const auto& section : sections)
        if (section->IsYielded()) {
            yielded = true;
            break;
        }
    // A single yielded section sends the axial and bending work of the whole member here.
    // Unloading can make that work negative, so the sum may also fall.
    if (yielded) hystereticEnergy += Wb;
}

void FiberBeamColumn::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                        const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    // Both copies must precede DriveSections, which overwrites Kb and Q; the work, the geometric
    // increment and dK are all measured from them.
    KbPrev = Kb;
    QPrev = Q;

    Gather(DisplacementIncrVector, dispIncr);
    dq.SetProduct(T, dispIncr);
    q += dq;
    AddLoadDeformation();
    DriveSections(dq, step);

    if (GeoK == 1) {
        // Needs the Q that DriveSections has just reached, since the increment follows the change
        // of axial force.
        FormGeometricIncrement();
        KG += dKG;
        // The P-delta forces of the present axial force on the member's whole displacement: the
        // forces of the state reached, whatever the path and the number of steps that brought it.
        displacement += dispIncr;
        pDeltaForce.SetProduct(KG, displacement);
        AccumulateGeometricIncrement();
    }

    // Set before the group sums, which read them; the axial force acts in opposite directions on
    // the two ends.
    NI = -Q(0, 0);
    NJ = Q(0, 0);
    AccumulateGroupResponse(groupData, strainEnergy);

    // With no change, K and dK keep their earlier values, so dK describes this update only when
    // the flag is set. KModified is raised here but never cleared, which lets one flag collect the
    // result of many elements.
    if (stiffnessModified) {
        Congruent(Kb, K);
        basicDiff = Kb;
        basicDiff -= KbPrev;
        Congruent(basicDiff, dK);
        KModified = true;
    }
}

void FiberBeamColumn::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData,
                                         bool& KModified, bool& CModified, const double* DisplacementIncrVector,
                                         const double* VelocityVector, const double* VelocityIncrVector, double a,
                                         double b, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Must come first: the damping forces below use the Kb it leaves behind.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);

    // The displacements are gathered again because dq may now include the deformation of the
    // member loads, which does no damping work.
    Gather(DisplacementIncrVector, dynamicDispIncr);
    Gather(VelocityVector, velocity);
    dynamicDeformIncr.SetProduct(T, dynamicDispIncr);
    basicVelocity.SetProduct(T, velocity);
    QdPrev = Qd;
    // Qd = (a Kb + b K0b) vb, row by row, without forming the matrix.
    const double* kb = Kb.Data();
    const double* k0b = K0b.Data();
    const double* vb = basicVelocity.Data();
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (int c = 0; c < 6; ++c) sum += vb[c] * (kb[r * 6 + c] * a + k0b[r * 6 + c] * b);
        Qd(r, 0) = sum;
    }
    for (int j = 0; j < 6; ++j) {
        // The same trapezoidal rule as for the strain energy, with the damping forces before and
        // after the step.
        const double dW = (Qd(j, 0) + QdPrev(j, 0)) * dynamicDeformIncr(j, 0) * 0.5;
        dampingEnergyOwn += dW;
        dampingEnergy += dW;
    }
    // K0b is constant, so the damping matrix changes exactly when Kb does.
    if (stiffnessModified) CModified = true;
}

void FiberBeamColumn::CommitState()
{
    stiffnessModified = false;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Section& section = *sections[i];
        // Committing can itself change a section's tangent, so each section is compared around its
        // own commit. The flag afterwards tells of the commit and no longer of the last update.
        stiffnessBefore[i] = section.GetStiffness();
        section.CommitState();
        if (!stiffnessModified) stiffnessModified = StiffnessDiffers(stiffnessBefore[i], section.GetStiffness());
    }
    if (stiffnessModified) {
        // From here dK holds only the change made by the commit; Q is left as it was.
        KbPrev = Kb;
        ComputeFlexibility();
        InvertFlexibility(Kb);
        Congruent(Kb, K);
        basicDiff = Kb;
        basicDiff -= KbPrev;
        Congruent(basicDiff, dK);
    }
    // The next dynamic update copies this into QdPrev, so its damping work starts from zero force.
    Qd.Zero();
}

bool FiberBeamColumn::TakeSectionFalls(int step)
{
    bool taken = false;
    // TakeFalls stands on the left of the || so that every section is asked, even after one has
    // already answered true.
    for (const std::unique_ptr<Section>& section : sections) taken = section->TakeFalls(step) || taken;
    if (!taken) return false;
    KbPrev = Kb;
    ComputeFlexibility();
    InvertFlexibility(Kb);
    return true;
}

bool FiberBeamColumn::TakeFalls(int step)
{
    if (!TakeSectionFalls(step)) return false;
    // Refreshes the 12 x 12 matrices from the Kb and KbPrev that TakeSectionFalls left; the basic
    // forces are not touched.
    Congruent(Kb, K);
    basicDiff = Kb;
    basicDiff -= KbPrev;
    Congruent(basicDiff, dK);
    stiffnessModified = true;
    return true;
}

void FiberBeamColumn::UpdateEnvelope(double t)
{
    // Samples the sections as they stand when called, so a peak between two calls is not recorded.
    // The components are in section order: Mz, My, N.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Section& section = *sections[i];
        const Matrix& force = section.GetForce();
        const double* D = section.GetDeformation();
        const double* P = section.GetAccumPlasticDeform();
        PointEnvelope& point = envelopes[i];
        for (int c = 0; c < 3; ++c) {
            point.force[c].Update(force(c, 0), t);
            point.deformation[c].Update(D[c], t);
            point.plastic[c].Update(P[c], t);
        }
    }
}

const Matrix& FiberBeamColumn::GetDampingMatrix(double a, double b)
{
    // The two parts are added in the basic system, so a single transformation to 12 x 12 is
    // enough.
    damping = Kb;
    damping *= a;
    dampingK0 = K0b;
    dampingK0 *= b;
    damping += dampingK0;
    Congruent(damping, C);
    return C;
}

const Matrix& FiberBeamColumn::GetDampingChange(double a)
{
    // The initial-stiffness part never changes, which is why only the factor on Kb appears.
    basicDiff = Kb;
    basicDiff -= KbPrev;
    basicDiff *= a;
    Congruent(basicDiff, dC);
    return dC;
}

const Matrix& FiberBeamColumn::GetGeometricStiffness()
{
    // Everything the state updates added to KG since the last hand-over, so that the system's K
    // holds the geometric stiffness of the whole axial force however many steps brought it.
    if (GeoK != 1) return dKG;
    // Only marks the sum as delivered; the next state update starts it afresh. Until then the
    // returned matrix stays valid, and another call returns the same one.
    geometricHandedOver = true;
    // Before the first update nothing is pending and its matrix has no size, so the 12 x 12
    // increment is returned instead.
    return pendingKG.RowSize() == 0 ? dKG : pendingKG;
}

const Matrix& FiberBeamColumn::GetResistingForce()
{
    // The transformation covers the basic forces only; the P-delta forces are nodal already and
    // are added as they are.
    resistingForce.SetProduct(TT, ResistingBasicForces());
    if (GeoK == 1 && geometricForces) resistingForce += pDeltaForce;
    return resistingForce;
}

const Matrix& FiberBeamColumn::GetDampingForce()
{
    dampingForce.SetProduct(TT, Qd);
    return dampingForce;
}

const Matrix& FiberBeamColumn::GetDeviceForce()
{
    deviceForce.SetProduct(TT, deviceForces);
    return deviceForce;
}

const Matrix& FiberBeamColumn::GetElementLoadVector()
{
    loadVector.Zero();
    if (loadCase == nullptr) return loadVector;
    for (int n = 0; n < loadCase->numLoads; ++n) {
        const ElementLoad* load = loadCase->loads[static_cast<std::size_t>(n)];
        // The case's factor and the element's own multiply: 1.2 with LFac = 0.5 scales the load by
        // 0.6.
        const double f = loadCase->factors[static_cast<std::size_t>(n)] * LFac;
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
        if (load->IsGlobal() == 0) v = rotation * v;
        loadVector += v;
    }
    if (memberLoad) {
        // Once the basic tangent no longer turns the loads' deformation into their end forces.
        double d[6];
        memberLoad->TangentLoad(Kb.Data(), K0b.Data(), nullptr, d);
        // Adds T^T d directly, bringing the six basic components to the twelve nodal directions.
        for (int i = 0; i < 12; ++i) {
            double sum = 0.0;
            for (int m = 0; m < 6; ++m) sum += d[m] * T(m, i);
            loadVector(i, 0) += sum;
        }
    }
    return loadVector;
}

double FiberBeamColumn::GetResponse(int kind, int dof)
{
    assert(dof <= 9 && dof >= 0 && "dof<=9 && dof>=0");
    // Six basic forces; three section components.
    switch (kind) {
    // An index of 6 to 9 passes the assertion but has no component in these kinds, so it gives 0.
    case 0: return dof >= 0 && dof < 6 ? Q(dof, 0) : 0.0;
    case 1: return dof >= 0 && dof < 3 ? sections[0]->GetDeformation()[dof] : 0.0;
    case 2: return dof >= 0 && dof < 3 ? sections[0]->GetAccumPlasticDeform()[dof] : 0.0;
    default: return 0.0;
    }
}

void FiberBeamColumn::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    // The labels lie in one block with rows of fixed width, so the single pointer table[0] reaches
    // all six. Longer labels would be cut to that width.
    char table[6][OSigCategory::kLabelLength] = {};
    for (int k = 0; k < 6; ++k) std::snprintf(table[k], OSigCategory::kLabelLength, "%s", kLabels[k]);
    // The base class has to create the category first, because the children are attached to it.
    Element::CreateOutputCategory(elemCtgry);
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, NumLocalDOF, table[0]));
}

namespace {

// These heads are laid out for the fixed field widths in PrintResponse, so a change to one needs
// the same change in the other.
const char* const kResponseColumns =
    "             Q1            Q2           Q3            Q4           Q5          Q6         q1            q2  "
    "         q3            q4           q5          q6         Total      Hysteresis    Damping\n";
const char* const kResponseUnits =
    "                                                                                                              "
    "                                                       StrainEngy   StrainEngy    Energy \n";
const char* const kHistoryColumns =
    "      Time          Q1            Q2           Q3            Q4           Q5          Q6         q1         "
    "   q2           q3            q4           q5          q6         Total      Hysteresis    Damping\n";
const char* const kHistoryUnits =
    "                                                                                                              "
    "                                                              StrainEngy   StrainEngy    Energy \n";
const char* const kEnvelopeTitle =
    "  Sec.  Intg.   -----   Max. Bending_Moment Z_axis    -----    ----      Max. Curvature Z_axis       -----    "
    "---     Max.Plas. Curvature Z_axis     --      ---- Max. Bending_Moment Y_axis      ------    ----      Max. "
    "Curvature Y_axis       -----    ---     Max.Plas. Curvature Y_axis     --       ----------- Maximum Axial Forc"
    "e------------    ---------- Maximum Axial Strain --------       --------- Max.Plas. Axial Strain  -------\n";
const char* const kEnvelopeColumns =
    "  Tag.   Pts.    Positive      Time     Negative      Time      Positive      Time     Negative      Time      "
    "Positive      Time     Negative      Time      Positive      Time     Negative      Time      Positive      Ti"
    "me     Negative      Time      Positive      Time     Negative      Time      Positive      Time     Negative "
    "     Time      Positive      Time     Negative      Time      Positive      Time     Negative      Time\n";

}  // namespace

void FiberBeamColumn::PrintResponse(std::FILE* textFile, bool header)
{
    if (OutCode == 1) {
        if (header) {
            std::fputs("\n  Fiber BeamColumn Element \n", textFile);
            std::fputs(kResponseColumns, textFile);
            std::fputs(kResponseUnits, textFile);
        }
        Format::TextFormat line;
        line.Text("  ").Str(tag.c_str());
        for (int j = 0; j < 6; ++j) line.Exp(Q(j, 0), 13, 3);
        for (int j = 0; j < 6; ++j) line.Exp(q(j, 0), 13, 3);
        line.Exp(strainEnergyOwn, 14, 3).Exp(hystereticEnergy, 13, 3).Exp(dampingEnergyOwn, 14, 3).Char('\n');
        line.WriteTo(textFile);
    }
}

void FiberBeamColumn::FillResultRecord(ResultRecord& r, double t)
{
    using R = Format::FiberBeamColumnRecord;
    r[R::kTime] = t;
    for (int j = 0; j < R::kBasic; ++j) {
        // PrintHistoryLine reads the record back through the same indices, so the layout must be
        // changed for both together.
        r[R::Force(j)] = Q(j, 0);
        r[R::Deformation(j)] = q(j, 0);
    }
    r[R::kStrainEnergy] = strainEnergyOwn;
    r[R::kHystereticEnergy] = hystereticEnergy;
    r[R::kDampingEnergy] = dampingEnergyOwn;
}

void FiberBeamColumn::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (header) {
        std::fputs("\n  Fiber BeamColumn Element", file);
        std::fprintf(file, "  %s\n", tag.c_str());
        std::fputs(kHistoryColumns, file);
        std::fputs(kHistoryUnits, file);
    }
    using R = Format::FiberBeamColumnRecord;
    Format::TextFormat line;
    // The values come from the record and not from the member, so a line can be written after the
    // state has moved on.
    line.Char(' ').Fixed(r[R::kTime], 9, 3).Text("   ");
    for (int j = 0; j < R::kBasic; ++j) line.Exp(r[R::Force(j)], 13, 3);
    for (int j = 0; j < R::kBasic; ++j) line.Exp(r[R::Deformation(j)], 13, 3);
    line.Exp(r[R::kStrainEnergy], 13, 3).Exp(r[R::kHystereticEnergy], 13, 3).Exp(r[R::kDampingEnergy], 14, 3);
    line.Char('\n');
    line.WriteTo(file);
}

void FiberBeamColumn::PrintEnvelope(std::FILE* file, bool /*header*/)
{
    if (OutCode != 1) return;
    std::fputs("\n  Fiber BeamColumn Element", file);
    std::fprintf(file, "  %s\n", tag.c_str());
    std::fputs(kEnvelopeTitle, file);
    std::fputs(kEnvelopeColumns, file);
    Format::TextFormat line;
    auto group = [&line](const Extreme& x) {
        line.Char(' ').Exp(x.max, 13, 3).Fixed(x.timeMax, 10, 3).Exp(x.min, 13, 3).Fixed(x.timeMin, 10, 3);
    };
    for (std::size_t i = 0; i < sections.size(); ++i) {
        line.Text("  ").Str(sections[i]->GetName().c_str(), -5).Char(' ').Int(static_cast<long long>(i) + 1, -3);
        // Component outside, quantity inside: moment, curvature and plastic curvature about z,
        // then about y, then the axial three. The column heads follow this order, four numbers to
        // each group.
        for (int c = 0; c < 3; ++c) {
            group(envelopes[i].force[c]);
            group(envelopes[i].deformation[c]);
            group(envelopes[i].plastic[c]);
        }
        line.Char('\n');
        line.WriteTo(file);
    }
}

void FiberBeamColumn::PrintDuctilityIndex(std::FILE* file, bool firstElement)
{
    // Starts at zero so that a section which supplies no yield values shows 0 in every column.
    double y[10] = {};
    Section& section = *sections[0];
    section.GetYieldRotations(y);
    const double* d = section.GetDeformation();
    const int entries = 3;  // the section's deformation components
    if (firstElement) {
        std::fputs("\n  BeamColumn Element\n", file);
        std::fputs("  Elem.      Mz_I         Mz_J         My_I         My_J\n", file);
        std::fputs("  Tag         DI           DI           DI           DI\n", file);
    }
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -5).Char(' ');
    for (int k = 0; k < 4; ++k) {
        // The index is tested first, because the fourth column has no deformation entry to read. A
        // deformation of 0.03 against a yield value of 0.01 shows 3, while 0.005 gives 0.5 and is
        // shown as 0.
        double ratio = k < entries && y[k] != 0.0 ? std::fabs(d[k] / y[k]) : 0.0;
        if (ratio < 1.0) ratio = 0.0;
        line.Exp(ratio, 13, 3);
    }
    line.Char('\n');
    line.WriteTo(file);
}

void FiberBeamColumn::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Sec.=%-s NoOfIntgPts=%-d GJ=%-9.3f \n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), sections[0]->GetName().c_str(), numIntgPts, L0 * kt);
    // Dividing by Lc recovers the input rigidities from the stored products.
    std::fprintf(file, "                              yGA=%-9.3f zGA=%-9.3f \n", sy / Lc, sz / Lc);
    std::fprintf(file, "                              REZ=%-s E_Gp=%-s F_Gp=%-s GeoK=%-d OutCode=%-d PhiY=%-2.0f\n",
                 rigidEndZone != nullptr ? rigidEndZone->GetName().c_str() : "None", E_Gp.c_str(), F_Gp.c_str(), GeoK,
                 OutCode, PhiY);
}
