#include "Element/BeamColumn.h"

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
#include "Section/Section.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>

namespace {

constexpr double kLengthFloor = 1e-30;
constexpr double kStiffnessChange = 1e-16;

// A rows x columns matrix of zeros, never written (12 x 12 or 12 x 1).
const Matrix& Zeros(int rows, int columns)
{
    const auto make = [](int r, int c) {
        Matrix m;
        m.Resize(r, c);
        return m;
    };
    static const Matrix square = make(12, 12);
    static const Matrix vector = make(12, 1);
    assert(rows == 12 && (columns == 12 || columns == 1));
    (void)rows;
    return columns == 12 ? square : vector;
}

// The compatibility formed last, and the member it belongs to (none: not formed). A member's
// axes and clear length never change, so the matrix stays right for it until another member's
// is formed or the member is destroyed.
SmallMatrix<6, 12> formedCompatibility;
const BeamColumn* formedCompatibilityOf = nullptr;

}  // namespace

BeamColumn::Geometric::Geometric()
{
    G.Borrow(values, 4, 12);
    dKG.Borrow(values + 48, 12, 12);
    KG.Borrow(values + 48 + 144, 12, 12);
    pDeltaForce.Borrow(values + 48 + 2 * 144, 12, 1);
}

BeamColumn::Dynamic::Dynamic() { dampingForce.Borrow(dampingValues, 12, 1); }

BeamColumn::Work& BeamColumn::StepWork()
{
    static Work work = [] {
        Work w;
        w.deformationIncr.Resize(6, 1);
        return w;
    }();
    return work;
}

BeamColumn::Dynamic& BeamColumn::DynamicState()
{
    if (!dynamic) dynamic = std::make_unique<Dynamic>();
    return *dynamic;
}

Matrix& BeamColumn::Scratch(Slot slot)
{
    static Matrix buffers[static_cast<int>(Slot::count)];
    return buffers[static_cast<int>(slot)];
}

Matrix& BeamColumn::Sized(Slot slot, int rows, int columns)
{
    Matrix& m = Scratch(slot);
    if (m.RowSize() != rows || m.ColSize() != columns) m.Resize(rows, columns);
    return m;
}

BeamColumn::BeamColumn(std::string tag, Node* nodeI, Node* nodeJ, Section* tmpSection, RigidEndZone* REZ, int geoK,
                       int outCode, ElemLoadCase* FEFCase, double lFac, const EndStiffness& endStiffness,
                       std::string eGp, std::string fGp, double phiY, Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 10, 12, 0, 1, geoK, outCode, std::move(eGp), std::move(fGp)), rigidEndZone(REZ),
      loadCase(FEFCase), LFac(lFac), PhiY(phiY)
{
    if (!(endStiffness == EndStiffness{})) ownCoefficients = std::make_unique<EndStiffness>(endStiffness);
    assert(tmpSection != NULL);
    assert(tmpRecorder != NULL);
    recorder = tmpRecorder;
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    typeWord = "BeamColumn";

    CheckGeometry(nodeI, nodeJ);

    const double d0[3] = {nodeJ->GetCoord(0) - nodeI->GetCoord(0), nodeJ->GetCoord(1) - nodeI->GetCoord(1),
                          nodeJ->GetCoord(2) - nodeI->GetCoord(2)};
    L0 = std::sqrt(d0[0] * d0[0] + d0[1] * d0[1] + d0[2] * d0[2]);
    if (!(L0 > kLengthFloor)) L0 = kLengthFloor;

    // The section forces work on the element's own storage.
    F.Borrow(stepValues.data(), 10, 1);

    // The geometry and matrices are exactly those of the linear transformation; the element
    // keeps the axes and lengths, the compatibility only with a rigid end zone (and G with the
    // P-delta switch on), not the rotation.
    LinearElemCrdTransf::Frame frame;
    Matrix& formedA = Scratch(Slot::formed);
    Matrix& formedRotation = Scratch(Slot::rotation);
    if (GeoK == 1) {
        geometric = std::make_unique<Geometric>();
        LinearElemCrdTransf::Form(nodeI, nodeJ, rigidEndZone, PhiY, frame, formedA, geometric->G, formedRotation);
    } else {
        LinearElemCrdTransf::Form(nodeI, nodeJ, rigidEndZone, PhiY, frame, formedA, Scratch(Slot::geometric),
                                  formedRotation);
    }
    if (rigidEndZone != nullptr) {
        keptCompatibility = std::make_unique<Compatibility>();
        keptCompatibility->Load(formedA);
    }
    dx = frame.dx;
    dy = frame.dy;
    dz = frame.dz;
    L = frame.L;
    for (int c = 0; c < 3; ++c) {
        ex[c] = frame.ex[c];
        ey[c] = frame.ey[c];
        ez[c] = frame.ez[c];
    }

    // Bending and shear act over the clear length, the axial and torsional springs over the
    // node-to-node length.
    sections.emplace_back(tmpSection->GetCopy(L, L0, GetCoefficients()));
    // The element drives its section with the six basic deformations; a fibre section (three
    // components, made for the fibre elements) cannot take them.
    if (Sec().GetStiffness().RowSize() != 6 || Sec().GetStiffness().ColSize() != 6)
        recorder->Fatal(Msg::kNotABCSection, this->tag, Sec().GetName(), Sec().GetTypeWord(), 0);

    kBasic.Load(Sec().GetStiffness());
    if (loadCase != nullptr) {
        memberLoad = std::make_unique<MemberLoad>(*loadCase, LFac, ex, ey, ez, L);
        memberLoad->BindStiffness(kBasic.Data());
        KeepNodalLoads();
    }
}

BeamColumn::~BeamColumn()
{
    // A member made later at the same address must not find this one's matrix.
    if (formedCompatibilityOf == this) formedCompatibilityOf = nullptr;
}

void BeamColumn::CheckGeometry(Node* nodeI, Node* nodeJ)
{
    LinearElemCrdTransf::CheckSpan(*recorder, tag, nodeI, nodeJ, rigidEndZone);
}

void BeamColumn::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2, 3, 4, 5});
}

void BeamColumn::Gather(const double* global, SmallMatrix<12, 1>& local) const
{
    for (int i = 0; i < 12; ++i) {
        const int n = locationArray[static_cast<size_t>(i)];
        local[i] = n >= 1 ? global[n - 1] : 0.0;
    }
}

const BeamColumn::Compatibility& BeamColumn::CompatibilityMatrix() const
{
    if (keptCompatibility) return *keptCompatibility;
    if (formedCompatibilityOf == this) return formedCompatibility;
    // The entries LinearElemCrdTransf::Form writes for a member without arms; the rest zero.
    formedCompatibility.Zero();
    LinearElemCrdTransf::FillCompatibility(formedCompatibility, ex, ey, ez, L);
    formedCompatibilityOf = this;
    return formedCompatibility;
}

void BeamColumn::ToGlobal(const Basic& basic, Matrix& out) const
{
    const Compatibility& compatibility = CompatibilityMatrix();
    SmallMatrix<12, 6> left;  // transpose(A) basic
    SetTransposedProduct(left, compatibility, basic);
    double* o = out.Data();
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            double sum = 0.0;
            for (int m = 0; m < 6; ++m) sum += compatibility(m, j) * left(i, m);
            o[i * 12 + j] = sum;
        }
}

void BeamColumn::FormEndForces(double* r, bool damping)
{
    const Compatibility& compatibility = CompatibilityMatrix();
    const bool resisting = r != nullptr;
    const double* Fv = F.Data();
    double qv[6] = {Fv[8], Fv[9], Fv[0], Fv[1], Fv[2], Fv[3]};
    // The nodes carry the element loads through the load vector: the solver sees the forces of
    // the deformations alone.
    if (resisting && memberLoad) {
        const double share = memberLoad->GetAppliedShare();
        const double* q0 = memberLoad->BasicForces();
        for (int m = 0; m < 6; ++m) qv[m] -= share * q0[m];
    }
    const double* pDelta = geometric ? geometric->pDeltaForce.Data() : nullptr;
    double* d = damping ? dynamic->dampingForce.Data() : nullptr;
    const double* qd = damping ? dynamic->qd.Data() : nullptr;
    for (int i = 0; i < 12; ++i) {
        if (resisting) {
            double sum = 0.0;
            for (int m = 0; m < 6; ++m) sum += qv[m] * compatibility(m, i);
            r[i] = GeoK == 1 && geometricForces ? sum + pDelta[i] : sum;
        }
        if (damping) {
            double sum = 0.0;
            for (int m = 0; m < 6; ++m) sum += qd[m] * compatibility(m, i);
            d[i] = sum;
        }
    }
    if (damping) dampingForceCurrent = true;
}

bool BeamColumn::StiffnessDiffers(const double* before, const double* after)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c <= r; ++c)
            if (std::fabs(after[r * 6 + c] - before[r * 6 + c]) > kStiffnessChange) return true;
    return false;
}

void BeamColumn::NoteSectionStiffness()
{
    Section& section = Sec();
    if (section.CountsStiffnessChanges()) {
        stiffnessChangesStart = section.GetStiffnessChanges();
        section.MarkStiffness();
    } else {
        if (!stiffnessStart) stiffnessStart = std::make_unique<Basic>();
        stiffnessStart->Load(section.GetStiffness());
    }
}

bool BeamColumn::SectionStiffnessChanged()
{
    Section& section = Sec();
    if (!section.CountsStiffnessChanges())
        return StiffnessDiffers(stiffnessStart->Data(), section.GetStiffness().Data());
    // An elastic member, or one whose springs kept their tangents: nothing to compare.
    if (section.GetStiffnessChanges() == stiffnessChangesStart) return false;
    const bool changed = StiffnessDiffers(section.GetMarkedStiffness().Data(), section.GetStiffness().Data());
    // Springs linear for good change the stiffness only once: the copy is not needed again.
    if (section.IsLinearForGood()) section.ReleaseMarkedStiffness();
    return changed;
}

void BeamColumn::ReformTangent()
{
    if (!reformed) reformed = std::make_unique<Reformed>(Reformed{kBasic, kBasic});
    reformed->previous = kBasic;
    prevIsTangent = false;
    kBasic.Load(Sec().GetStiffness());
    if (dynamic) dynamic->dampingA = std::numeric_limits<double>::quiet_NaN();
    stiffnessModified = true;
}

void BeamColumn::FormGeometricIncrement(double previousAxial)
{
    const double g = (F.Data()[8] - previousAxial) / L;
    // dKG = transpose(G) G4 G with G4 = g on the entries (0, 0), (0, 2), (2, 0), (2, 2) and
    // (1, 1), (1, 3), (3, 1), (3, 3), zero elsewhere; the sums of the Matrix products.
    double g4[4][4] = {};
    for (int a : {0, 2})
        for (int b : {0, 2}) g4[a][b] = g;
    for (int a : {1, 3})
        for (int b : {1, 3}) g4[a][b] = g;
    const double* gm = geometric->G.Data();
    double left[12][4];  // transpose(G) G4
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int m = 0; m < 4; ++m) sum += g4[m][j] * gm[m * 12 + i];
            left[i][j] = sum;
        }
    double* out = geometric->dKG.Data();
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            double sum = 0.0;
            for (int m = 0; m < 4; ++m) sum += gm[m * 12 + j] * left[i][m];
            out[i * 12 + j] = sum;
        }
}

void BeamColumn::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                   const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    prevIsTangent = true;
    Work& work = StepWork();
    SmallMatrix<10, 1>& FPrev = work.FPrev;
    SmallMatrix<12, 1>& dispIncr = work.dispIncr;
    SmallMatrix<6, 1>& dv = work.dv;
    double* Fv = F.Data();
    for (int i = 0; i < 10; ++i) FPrev[i] = Fv[i];

    Gather(DisplacementIncrVector, dispIncr);
    SetProduct(dv, CompatibilityMatrix(), dispIncr);
    double dvNodal[6];
    double sharePrev = 0.0;
    if (memberLoad) {
        for (int m = 0; m < 6; ++m) dvNodal[m] = dv[m];
        sharePrev = memberLoad->GetAppliedShare();
        memberLoad->PassPendingEndShears(Sec());
        memberLoad->AddDeformationOffset(dv.Data(), true);
    }
    dv.Store(work.deformationIncr);
    const Matrix& dvSection = work.deformationIncr;

    Section& section = Sec();
    NoteSectionStiffness();
    DriveSection(section, dvSection, step);

    stiffnessModified = SectionStiffnessChanged();

    // The axial entry of the force increment k dv with the tangent at the start of the update.
    double dqe0 = 0.0;
    for (int m = 0; m < 6; ++m) dqe0 += dv[m] * kBasic(0, m);
    const double* sectionForce = section.GetForce().Data();
    for (int i = 0; i < 10; ++i) Fv[i] = sectionForce[i];

    double* pDelta = geometric ? geometric->pDeltaForce.Data() : nullptr;
    if (GeoK == 1) {
        FormGeometricIncrement(FPrev[8]);
        geometric->KG += geometric->dKG;
        // The P-delta forces of the present axial force on the member's whole displacement: the
        // forces of the state reached, whatever the path and the number of steps that brought it
        // (a sum of each increment times the axial force of its own step would keep, for the
        // displacement of an early step, the small axial force of that step).
        double* u = geometric->displacement.Data();
        for (int m = 0; m < 12; ++m) u[m] += dispIncr[m];
        const double* kg = geometric->KG.Data();
        for (int i = 0; i < 12; ++i) {
            double sum = 0.0;
            for (int m = 0; m < 12; ++m) sum += u[m] * kg[i * 12 + m];
            pDelta[i] = sum;
        }
        AccumulateGeometricIncrement();
    }

    NI -= dqe0;
    NJ += dqe0;

    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const bool upperJ = dy >= 0.0;
            double N = upperJ ? NJ : NI;
            double vy = upperJ ? Fv[5] : Fv[4];
            double vz = upperJ ? Fv[7] : Fv[6];
            const int end = upperJ ? 6 : 0;
            if (memberLoad) {
                const double share = memberLoad->GetAppliedShare();
                const double* r = memberLoad->Reactions();
                N += share * r[end];
                // A section that carries the loads' end shears holds them already.
                if (!section.CarriesLoadShear()) {
                    vy += share * r[end + 1];
                    vz += share * r[end + 2];
                }
            }
            double f[3];
            for (int c = 0; c < 3; ++c) {
                f[c] = N * ex[c] + vy * ey[c] + vz * ez[c];
                if (GeoK == 1 && geometricForces) f[c] += pDelta[end + c];
            }
            groupData.forceSumX[g] += f[0];
            groupData.forceSumY[g] += f[1];
            groupData.forceSumZ[g] += f[2];
        }
    }

    double Wb = 0.0;
    double Wa = 0.0;
    if (memberLoad) {
        const double before[6] = {FPrev[8], FPrev[9], FPrev[0], FPrev[1], FPrev[2], FPrev[3]};
        const double after[6] = {Fv[8], Fv[9], Fv[0], Fv[1], Fv[2], Fv[3]};
        Wb = memberLoad->DeformationWork(dvNodal, before, after, sharePrev, 2, 4);
        Wa = memberLoad->DeformationWork(dvNodal, before, after, sharePrev, 0, 2);
    } else {
        for (int i = 0; i < 4; ++i) Wb += dv[i + 2] * (Fv[i] + FPrev[i]) * 0.5;
        for (int i = 0; i < 2; ++i) Wa += dv[i] * (Fv[8 + i] + FPrev[8 + i]) * 0.5;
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
    if (section.IsYielded()) hystereticEnergy += Wb;

    if (stiffnessModified) {
        ReformTangent();
        KModified = true;
    }
}

double BeamColumn::GetLinearShare(const double* DisplacementIncrVector, int step)
{
    if (GeoK == 1 || !Sec().IsLinearBetweenEvents()) return 0.0;
    if (Sec().IsLinearForGood()) return 1.0;
    Work& work = StepWork();
    Gather(DisplacementIncrVector, work.dispIncr);
    SetProduct(work.dv, CompatibilityMatrix(), work.dispIncr);
    if (memberLoad) {
        memberLoad->PassPendingEndShears(Sec());
        memberLoad->AddDeformationOffset(work.dv.Data(), false);
    }
    work.dv.Store(work.deformationIncr);
    double f = 0.0;
    Sec().GetEventFactor(f, work.deformationIncr, 1.0, step);
    return f;
}

void BeamColumn::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                                    bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                                    const double* VelocityIncrVector, double a, double b, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // The static update leaves in dv the deformation increment of the same displacements.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);

    Work& work = StepWork();
    const SmallMatrix<6, 1>& dv = work.dv;
    Dynamic& d = DynamicState();
    Gather(VelocityVector, work.nodeVelocity);
    SetProduct(work.vb, CompatibilityMatrix(), work.nodeVelocity);
    d.qdPrev = d.qd;
    // qd = (k a + k0 b) vb; the matrix is formed again only when k, a or b changed.
    if (!(a == d.dampingA && b == d.dampingB)) {
        const Basic& initial = InitialBasic();
        for (int i = 0; i < 36; ++i) d.dampingBasic[i] = kBasic[i] * a + initial[i] * b;
        d.dampingA = a;
        d.dampingB = b;
    }
    SetProduct(d.qd, d.dampingBasic, work.vb);
    FormEndForces(nullptr, true);

    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const double* fd = d.dampingForce.Data();
            const int end = dy >= 0.0 ? 6 : 0;
            groupData.forceSumX[g] += fd[end + 0];
            groupData.forceSumY[g] += fd[end + 1];
            groupData.forceSumZ[g] += fd[end + 2];
        }
    }
    for (int i = 0; i < 6; ++i) {
        const double dW = 0.5 * (d.qd[i] + d.qdPrev[i]) * dv[i];
        dampingEnergyOwn += dW;
        dampingEnergy += dW;
    }
    if (stiffnessModified) CModified = true;
}

void BeamColumn::CommitState()
{
    NoteSectionStiffness();
    Sec().CommitState();
    stiffnessModified = SectionStiffnessChanged();
    if (stiffnessModified) ReformTangent();
    if (dynamic) dynamic->qd.Zero();
    dampingForceCurrent = false;
}

void BeamColumn::UpdateEnvelope(double t) { output.UpdateEnvelope(t, GetEndForces(), Sec()); }

const Matrix& BeamColumn::GetEndForces() const
{
    if (!memberLoad || Sec().CarriesLoadShear()) return F;
    Matrix& forces = Sized(Slot::endForces, 10, 1);
    for (int i = 0; i < 10; ++i) forces.Data()[i] = F.Data()[i];
    memberLoad->AddToComponents(forces.Data());
    return forces;
}

void BeamColumn::SetElementLoadShare(double share)
{
    if (memberLoad) memberLoad->SetTargetShare(share);
}

const Matrix& BeamColumn::GetInitialStiffness()
{
    Matrix& K0 = Sized(Slot::initial, 12, 12);
    ToGlobal(InitialBasic(), K0);
    return K0;
}

const Matrix& BeamColumn::GetTangentStiffness()
{
    Matrix& K = Sized(Slot::tangent, 12, 12);
    ToGlobal(kBasic, K);
    return K;
}

const Matrix& BeamColumn::GetStiffnessChange()
{
    // The change of the last reform of the tangent.
    if (!reformed) return Zeros(12, 12);
    Basic change;
    for (int i = 0; i < 36; ++i) change[i] = kBasic[i] - reformed->previous[i];
    Matrix& dK = Sized(Slot::change, 12, 12);
    ToGlobal(change, dK);
    return dK;
}

const Matrix& BeamColumn::GetTotalGeometricStiffness() const { return geometric ? geometric->KG : Zeros(12, 12); }

const Matrix& BeamColumn::GetCompatibility() const
{
    Matrix& A = Sized(Slot::compatibility, 6, 12);
    CompatibilityMatrix().Store(A);
    return A;
}

const Matrix& BeamColumn::GetBasicForces() const
{
    Matrix& q = Sized(Slot::basicForces, 6, 1);
    const double* Fv = F.Data();
    double* qv = q.Data();
    qv[0] = Fv[8];
    qv[1] = Fv[9];
    qv[2] = Fv[0];
    qv[3] = Fv[1];
    qv[4] = Fv[2];
    qv[5] = Fv[3];
    return q;
}

const Matrix& BeamColumn::GetBasicStiffness() const
{
    Matrix& k = Sized(Slot::basic, 6, 6);
    kBasic.Store(k);
    return k;
}

const Matrix& BeamColumn::GetRotation() const
{
    LinearElemCrdTransf::Frame frame;
    Matrix& rotation = Scratch(Slot::rotation);
    LinearElemCrdTransf::Form(nodes[0], nodes[1], rigidEndZone, PhiY, frame, Scratch(Slot::formed),
                              Scratch(Slot::geometric), rotation);
    return rotation;
}

const Matrix& BeamColumn::GetDampingMatrix(double a, double b)
{
    Basic basic;
    const Basic& initial = InitialBasic();
    for (int i = 0; i < 36; ++i) basic[i] = kBasic[i] * a + initial[i] * b;
    Matrix& C = Sized(Slot::damping, 12, 12);
    ToGlobal(basic, C);
    return C;
}

const Matrix& BeamColumn::GetDampingChange(double a)
{
    const Basic& previous = prevIsTangent ? kBasic : reformed->previous;
    Basic basic;
    for (int i = 0; i < 36; ++i) basic[i] = (kBasic[i] - previous[i]) * a;
    Matrix& dC = Sized(Slot::dampingChange, 12, 12);
    ToGlobal(basic, dC);
    return dC;
}

void BeamColumn::AccumulateGeometricIncrement()
{
    if (geometricHandedOver) {
        geometric->pendingKG = geometric->dKG;
        geometricHandedOver = false;
    } else {
        geometric->pendingKG += geometric->dKG;
    }
}

const Matrix& BeamColumn::GetGeometricStiffness()
{
    // Everything the state updates added to KG since the last hand-over, however many steps
    // and corrections that took: the system's K then holds the geometric stiffness of the
    // whole axial force. Asked again before the next update, it gives the same matrix (for a
    // second array such as an effective stiffness).
    if (GeoK != 1) return Zeros(12, 12);
    geometricHandedOver = true;
    const Matrix& pending = geometric->pendingKG;
    return pending.RowSize() == 0 ? geometric->dKG : pending;  // sized by the first state update
}

const Matrix& BeamColumn::GetResistingForce()
{
    Matrix& resisting = Sized(Slot::resisting, 12, 1);
    FormEndForces(resisting.Data(), false);
    return resisting;
}

const Matrix& BeamColumn::GetDampingForce()
{
    // Without a dynamic state update there is no damping force.
    if (!dynamic) return Zeros(12, 1);
    if (!dampingForceCurrent) FormEndForces(nullptr, true);
    return dynamic->dampingForce;
}

const Matrix& BeamColumn::GetDeviceForce() { return Zeros(12, 1); }

void BeamColumn::KeepNodalLoads()
{
    // Formed while the nodes stand where the input put them: a load in local axes is turned with
    // the member's own axes (and arms), which the displacements never change.
    Matrix loadVector;
    loadVector.Resize(12, 1);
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
        if (load->IsGlobal() == 0) v = GetRotation() * v;
        loadVector += v;
    }
    memberLoad->KeepNodalLoads(loadVector.Data());
}

const Matrix& BeamColumn::GetElementLoadVector()
{
    if (!memberLoad) return Zeros(12, 1);
    Matrix& loadVector = Sized(Slot::load, 12, 1);
    const double* nodal = memberLoad->NodalLoads();
    for (int i = 0; i < 12; ++i) loadVector(i, 0) = nodal[i];
    if (reformed) {
        // The section's tangent no longer turns the loads' deformation into their end forces.
        double d[6];
        memberLoad->TangentLoad(kBasic.Data(), reformed->initial.Data(), &Sec(), d);
        const Compatibility& A = CompatibilityMatrix();
        for (int i = 0; i < 12; ++i) {
            double sum = 0.0;
            for (int m = 0; m < 6; ++m) sum += d[m] * A(m, i);
            loadVector(i, 0) += sum;
        }
    }
    return loadVector;
}

double BeamColumn::GetResponse(int kind, int dof)
{
    assert(dof <= 9 && dof >= 0);
    switch (kind) {
    case 0: return GetEndForces()(dof, 0);
    case 1: return Sec().GetDeformation()[dof];
    case 2: return Sec().GetAccumPlasticDeform()[dof];
    default: return 0.0;
    }
}

void BeamColumn::FillResultRecord(ResultRecord& record, double t)
{
    output.FillResultRecord(record, t, GetEndForces(), Sec(), {strainEnergyOwn, hystereticEnergy, dampingEnergyOwn});
}

void BeamColumn::PrintResponse(std::FILE* textFile, bool header)
{
    output.PrintResponse(textFile, header, tag, OutCode, GetEndForces(), Sec(),
                         {strainEnergyOwn, hystereticEnergy, dampingEnergyOwn});
}

void BeamColumn::PrintEnvelope(std::FILE* file, bool header) { output.PrintEnvelope(file, header, tag, OutCode); }

void BeamColumn::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    BeamColumnOutput::PrintHistoryLine(file, r, header, tag, OutCode);
}

void BeamColumn::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Sec.=%-s REZ=%-s E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Sec().GetName().c_str(),
                 rigidEndZone != nullptr ? rigidEndZone->GetName().c_str() : "None", E_Gp.c_str(), F_Gp.c_str());
    std::fprintf(file, "                            GeoK=%-d OutCode=%-d FEFCase=%-s LFac=%-3.1f PhiY=%-2.0f\n", GeoK,
                 OutCode, loadCase != nullptr ? loadCase->GetName().c_str() : "None", LFac, PhiY);
    const EndStiffness& c = GetCoefficients();
    if (!(c == EndStiffness{}))
        std::fprintf(file,
                     "                            KZii=%-1.0f KZjj=%-1.0f KZij=%-1.0f KYii=%-1.0f KYjj=%-1.0f "
                     "KYij=%-1.0f\n",
                     c.zII, c.zJJ, c.zIJ, c.yII, c.yJJ, c.yIJ);
}

void BeamColumn::PrintDuctilityIndex(std::FILE* /*file*/, bool /*firstElement*/) {}

void BeamColumn::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    Element::CreateOutputCategory(elemCtgry);
    BeamColumnOutput::AddOutputChildren(*elemCtgry, NumLocalDOF);
}
