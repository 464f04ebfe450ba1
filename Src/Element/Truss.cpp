/*
 * Follows a bar's axial force through an analysis: nodal displacement increments become one
 * elongation, the material turns that into a stress, and the stress times the area goes back to
 * the nodes as global forces. The constructor fixes the geometry and the products of the direction
 * row T, so later stiffness calls only scale one 6 x 6 matrix. The static update is the centre: it
 * drives the material, then refreshes the P-delta terms, group sums, energies and tangent in that
 * order. The dynamic update runs it first and adds damping from the tangent it leaves. Envelopes,
 * records and printed lines read the state these updates left behind.
 */
#include "Element/Truss.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>

namespace {

// Serves both as the floor for lengths used as divisors and as the tolerance for calling a member
// parallel to global Y.
constexpr double kTiny = 1e-12;

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The floor on the length keeps a zero vector at zero instead of dividing by 0; any longer vector
// comes out with length 1.
void Normalize(double v[3])
{
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length <= kTiny) length = kTiny;
    for (int k = 0; k < 3; ++k) v[k] /= length;
}

}  // namespace

// The order matters: the length must be floored before it divides, and the material copy must be
// in place before Mat() is asked for the initial tangent. Both node pointers are dereferenced
// here, so they must be valid.
Truss::Truss(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double area, int geoK, int outCode,
             ElemLoadCase* FEFCase, double LFac, std::string eGp, std::string fGp, Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 1, 6, 1, 0, geoK, outCode, std::move(eGp), std::move(fGp)), A(area), loadCase(FEFCase),
      loadFactor(LFac)
{
    assert(tmpMat != NULL);
    assert(tmpRecorder != NULL);
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    recorder = tmpRecorder;
    materials.emplace_back(tmpMat->GetCopy());
    typeWord = "Truss";

    dx = nodeJ->GetCoord(0) - nodeI->GetCoord(0);
    dy = nodeJ->GetCoord(1) - nodeI->GetCoord(1);
    dz = nodeJ->GetCoord(2) - nodeI->GetCoord(2);
    L = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Coincident nodes get this tiny length and an axis of zeros, so T is zero as well and the bar
    // passes no force to its nodes, while the divisions by L stay finite.
    if (L <= kTiny) L = kTiny;
    e[0] = dx / L;
    e[1] = dy / L;
    e[2] = dz / L;

    loadVector.Resize(6, 1);
    resistingForce.Resize(6, 1);
    dampingForce.Resize(6, 1);
    deviceForceVector.Resize(6, 1);
    k0 = Mat().GetInitialTangent() * A / L;
    // Equal stiffnesses at the start make the first stiffness and damping changes zero.
    previousStiffness = currentStiffness = k0;

    // Transverse directions: a member along global Y takes its reference off the Z side so that
    // p = -X and q = +Z; any other member takes it off the Y side (along X: p = +Y, q = +Z).
    if (std::fabs(dx) <= kTiny && std::fabs(dz) <= kTiny) {
        // The 0.1 tilt only has to make w differ in direction from the axis, since a cross product
        // of parallel vectors would vanish. Its size drops out when p and q are normalized.
        const double w[3] = {e[0], e[1], e[2] + 0.1};
        Cross(w, e, p);
        p[2] = 0.0;
        Cross(e, p, q);
    } else {
        // For e = (0.6, 0.8, 0), w is (0.6, 0.9, 0); q becomes (0, 0, 0.06) and p (-0.048, 0.036,
        // 0), which normalize to (0, 0, 1) and (-0.8, 0.6, 0).
        const double w[3] = {e[0], e[1] + 0.1, e[2]};
        Cross(e, w, q);
        Cross(q, e, p);
    }
    Normalize(p);
    Normalize(q);

    // T turns six end displacements into an elongation, e times (uJ - uI). TT spreads an axial
    // force over the ends, and TTT times an axial stiffness is the global stiffness.
    T.Resize(1, 6);
    for (int k = 0; k < 3; ++k) {
        T(0, k) = -e[k];
        T(0, k + 3) = e[k];
    }
    TT = T.Transpose();
    TTT = TT * T;
    if (GeoK == 1) {
        // The rows hold the transverse displacements along p and q, with the sign turned at J.
        // Rows 0 and 2 together thus give the relative displacement along p, and rows 1 and 3 that
        // along q, which is why G4 needs no negative entries.
        B.Resize(4, 6);
        for (int k = 0; k < 3; ++k) {
            B(0, k) = p[k];
            B(1, k) = q[k];
            B(2, k + 3) = -p[k];
            B(3, k + 3) = -q[k];
        }
        BT = B.Transpose();
        dKG.Resize(6, 6);
        pDeltaForce.Resize(6, 1);
        KG.Resize(6, 6);
        displacement.Resize(6, 1);
        G4.Resize(4, 4);
        geometricWork.Resize(6, 4);
    }
    // Each 3 x 3 block has e, p and q as its columns, so it takes a vector from member axes to
    // global axes. The blocks off the diagonal are not written and must be zero from Resize.
    rotation.Resize(6, 6);
    for (int node = 0; node < 2; ++node)
        for (int r = 0; r < 3; ++r) {
            rotation(3 * node + r, 3 * node + 0) = e[r];
            rotation(3 * node + r, 3 * node + 1) = p[r];
            rotation(3 * node + r, 3 * node + 2) = q[r];
        }
    dispIncr.Resize(6, 1);
    velocity.Resize(6, 1);
    if (loadCase != nullptr) {
        memberLoad = std::make_unique<MemberLoad>(*loadCase, loadFactor, e, p, q, L);
        // basicK0 has to hold k0 before it is bound. The axes and the length must be final here
        // too, as the member loads are built from them.
        basicK0[0] = k0;
        memberLoad->BindStiffness(basicK0);
    }
}

Truss::~Truss() = default;

void Truss::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    // Only the three translations are coupled; a truss gives no stiffness to nodal rotations.
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2});
}

void Truss::Gather(const double* global, Matrix& local) const
{
    if (local.RowSize() != 6 || local.ColSize() != 1) local.Resize(6, 1);
    for (int i = 0; i < 6; ++i) {
        const int n = locationArray[i];
        // Equation numbers start at 1, so equation 5 reads global[4]. A number of 0 or less has no
        // equation and contributes no displacement or velocity.
        local(i, 0) = n > 0 ? global[n - 1] : 0.0;
    }
}

double Truss::Axial(const Matrix& local) const
{
    // The sums of T x local.
    const double* t = T.Data();
    const double* l = local.Data();
    double sum = 0.0;
    for (int k = 0; k < 6; ++k) sum += l[k] * t[k];
    return sum;
}

// Each call overwrites previousStiffness, so the stiffness change covers the latest reform only. A
// caller that needs an earlier change has to read it before the next reform.
void Truss::ReformTangent()
{
    previousStiffness = currentStiffness;
    // Multiplies and divides in the same order as k0 does, so an unchanged material tangent gives
    // exactly k0 again. The exact comparison in GetElementLoadVector relies on this.
    currentStiffness = fall.Handed(Mat()) * A / L;
    reformed = true;
    stiffnessModified = true;
}

// The return value is the only signal to the caller that the tangent was reformed: no KModified
// flag is passed here.
bool Truss::TakeFalls(int step)
{
    if (!fall.Take(Mat(), step)) return false;
    ReformTangent();
    return true;
}

// Uses the change of N, not N itself, because KG sums the increments. With L = 10, N going from
// 100 to 120 adds g = 2, and the sum over all steps from zero force is N / L = 12.
void Truss::FormGeometricIncrement()
{
    const double g = (N - previousN) / L;
    // Couples the p rows (0, 2) with each other and the q rows (1, 3) with each other. The mixed
    // entries are never written and keep the zeros they were sized with.
    for (int a : {0, 2})
        for (int b : {0, 2}) G4(a, b) = g;
    for (int a : {1, 3})
        for (int b : {1, 3}) G4(a, b) = g;
    geometricWork.SetProduct(BT, G4);
    dKG.SetProduct(geometricWork, B);
}

void Truss::AddToForceGroup(GroupData& groupData, double axial, bool withPDelta)
{
    if (NameText::IsNoGroup(F_Gp)) return;
    const int g = groupData.FindForceGroup(F_Gp);
    if (g < 0) return;  // every force group is registered from the elements before analysis
    const double sign = dy >= 0.0 ? 1.0 : -1.0;
    const int end = dy >= 0.0 ? 3 : 0;
    double f[3];
    for (int k = 0; k < 3; ++k) {
        f[k] = sign * axial * e[k];
        if (withPDelta) f[k] += pDeltaForce(end + k, 0);
    }
    groupData.forceSumX[g] += f[0];
    groupData.forceSumY[g] += f[1];
    groupData.forceSumZ[g] += f[2];
}

// Needs a MemberLoad, so it is called for loaded bars only. The fixed-end forces hold six values
// per end, with the axial, p and q forces first; end J therefore starts at index 6.
void Truss::AddLoadToForceGroup(GroupData& groupData)
{
    if (NameText::IsNoGroup(F_Gp)) return;
    const int g = groupData.FindForceGroup(F_Gp);
    if (g < 0) return;
    const int end = dy >= 0.0 ? 6 : 0;
    const double share = memberLoad->GetAppliedShare();
    const double* fef = memberLoad->FixedEndForces();
    // At end J the axial force differs from that at end I by the axial loads along the bar.
    const double axial = end == 6 ? fef[0] + fef[6] : 0.0;
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = share * (axial * e[k] + fef[end + 1] * p[k] + fef[end + 2] * q[k]);
    groupData.forceSumX[g] += f[0];
    groupData.forceSumY[g] += f[1];
    groupData.forceSumZ[g] += f[2];
}

void Truss::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                              const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    // Saved before anything can reform the tangent, so that an update without a reform leaves a
    // stiffness change of zero.
    previousStiffness = currentStiffness;
    previousN = N;

    Gather(DisplacementIncrVector, dispIncr);
    const double D = Axial(dispIncr);
    // The material's elongation increment: the nodes' and that of the loads' share applied now.
    double dv[6] = {D, 0.0, 0.0, 0.0, 0.0, 0.0};
    double sharePrev = 0.0;
    if (memberLoad) {
        // Read before the offset is applied, because the work further down needs the share in
        // force at the start of the increment.
        sharePrev = memberLoad->GetAppliedShare();
        memberLoad->AddDeformationOffset(dv, true);
    }
    const double de = dv[0] / L;

    Material& mat = Mat();
    stiffnessModified = DriveMaterial(mat, de, step);
    // Called whatever DriveMaterial returned, so a fall is released even in an update where the
    // material itself reports no change.
    if (fall.Release(step)) stiffnessModified = true;

    N = mat.GetStress() * A;

    if (GeoK == 1) {
        // Needs the new N and previousN together, and must come before AddToForceGroup, which
        // reads pDeltaForce.
        FormGeometricIncrement();
        KG += dKG;
        // The P-delta forces of the present axial force on the bar's whole displacement: the
        // forces of the state reached, whatever the path and the number of steps that brought it.
        displacement += dispIncr;
        pDeltaForce.SetProduct(KG, displacement);
        AccumulateGeometricIncrement();
    }

    posPlasticExt = mat.GetPosPlasticStrain() * L;
    negPlasticExt = mat.GetNegPlasticStrain() * L;

    AddToForceGroup(groupData, N, GeoK == 1 && geometricForces);
    if (memberLoad) AddLoadToForceGroup(groupData);

    // Trapezoidal work on the nodes' elongation: a force going from 100 to 120 over D = 0.002 adds
    // 0.22.
    double dW = (previousN + N) * D * 0.5;
    if (memberLoad) {
        // The work is asked for with the nodes' elongation alone, without the loads' own part that
        // was added to dv for the material.
        const double dvNodal[6] = {D, 0.0, 0.0, 0.0, 0.0, 0.0};
        const double before[6] = {previousN, 0.0, 0.0, 0.0, 0.0, 0.0};
        const double after[6] = {N, 0.0, 0.0, 0.0, 0.0, 0.0};
        dW = memberLoad->DeformationWork(dvNodal, before, after, sharePrev, 0, 1);
    }
    AddToEnergyGroup(groupData, dW);
    totalStrainEnergy += dW;
    // Once the material reports yielding, the whole work of the increment counts here, including
    // any elastic part, and unloading subtracts.
    if (mat.IsYielded()) hystereticEnergy += dW;
    strainEnergy += dW;

    if (stiffnessModified) {
        ReformTangent();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = fall.Changed(currentStiffness, previousStiffness);
        // Set but never cleared here, since the flag belongs to the caller and may already carry
        // another element's change.
        if (stiffnessModified) KModified = true;
    }
}

// A trial only: the material is asked for its event factor and is not driven, and the load offset
// is requested with false, unlike in the state update.
double Truss::GetLinearShare(const double* DisplacementIncrVector, int step)
{
    // With P-delta the end forces depend on the product of axial force and displacement, so no
    // part of the increment is reported as linear.
    if (GeoK == 1) return 0.0;
    Gather(DisplacementIncrVector, dispIncr);
    double dv[6] = {Axial(dispIncr), 0.0, 0.0, 0.0, 0.0, 0.0};
    if (memberLoad) memberLoad->AddDeformationOffset(dv, false);
    const double de = dv[0] / L;
    double f = 0.0;
    Mat().GetEventFactor(f, de, 1.0, step);
    return f;
}

void Truss::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                               bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                               const double* VelocityIncrVector, double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Must run first: it leaves the elongation increment in dispIncr and the tangent that the
    // damping force below uses.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);

    // The static update left the same displacement increment in dispIncr.
    Gather(VelocityVector, velocity);
    const double D = Axial(dispIncr);
    const double v = Axial(velocity);
    const double previousFd = Fd;
    // Stiffness-proportional damping: coefK goes with the present tangent and coefK0 with the
    // initial stiffness. For coefK = 0.01, coefK0 = 0, a stiffness of 500 and v = 2, Fd is 10.
    Fd = (coefK * currentStiffness + coefK0 * k0) * v;
    AddToForceGroup(groupData, Fd, false);
    const double dWd = (previousFd + Fd) * D * 0.5;
    dampingEnergyOwn += dWd;
    dampingEnergy += dWd;
    // The damping matrix contains the tangent, so a change of one is a change of the other.
    if (stiffnessModified) CModified = true;
}

void Truss::CommitState()
{
    Material& mat = Mat();
    // A taken fall goes back to its tangent with the new state.
    const bool fallTaken = fall.Commit();
    // fall.Commit() was called beforehand and its result kept, because inside this condition it
    // would be skipped whenever CommitMaterial returns true.
    if (CommitMaterial(mat) || fallTaken)
        ReformTangent();
    else
        stiffnessModified = false;
    // The first dynamic update after a commit therefore averages its damping work from a force of
    // zero.
    Fd = 0.0;
}

void Truss::UpdateEnvelope(double t)
{
    Material& mat = Mat();
    const double ext = mat.GetStrain() * L;
    const double pl = mat.GetAccumPlasticStrain() * L;
    forceEnv.Update(N, t);
    extensionEnv.Update(ext, t);
    plasticEnv.Update(pl, t);
    stressRatio = std::fabs(mat.GetStress() / mat.GetYieldStrength());
    // An equal ratio moves the time forward, so the time kept is that of the last occurrence of
    // the maximum.
    if (stressRatio >= maxStressRatio) maxStressRatio = stressRatio, timeMaxStressRatio = t;
}

// Separate slots let a caller hold, say, the tangent and damping matrices together, but not the
// tangents of two bars. A result needed longer has to be copied.
Matrix& Truss::Scaled(Slot slot, double s, const Matrix& in)
{
    static Matrix buffers[static_cast<int>(Slot::count)];
    Matrix& out = buffers[static_cast<int>(slot)];
    if (out.RowSize() != in.RowSize() || out.ColSize() != in.ColSize()) out.Resize(in.RowSize(), in.ColSize());
    ScaledInto(in, s, out);
    return out;
}

// One constant matrix serves all bars without P-delta. It is never written after sizing, so it
// counts on Resize filling it with zeros.
const Matrix& Truss::Zeros6()
{
    static const Matrix zeros = [] {
        Matrix m;
        m.Resize(6, 6);
        return m;
    }();
    return zeros;
}

const Matrix& Truss::GetTotalGeometricStiffness() const { return GeoK == 1 ? KG : Zeros6(); }

const Matrix& Truss::GetInitialStiffness() { return Scaled(Slot::initial, k0, TTT); }

const Matrix& Truss::GetTangentStiffness() { return Scaled(Slot::tangent, currentStiffness, TTT); }

const Matrix& Truss::GetStiffnessChange()
{
    // The change of the last reform of the tangent; zeros before the first.
    if (!reformed) return Zeros6();
    return Scaled(Slot::change, currentStiffness - previousStiffness, TTT);
}

const Matrix& Truss::GetDampingMatrix(double a, double b)
{
    return Scaled(Slot::damping, a * currentStiffness + b * k0, TTT);
}

const Matrix& Truss::GetDampingChange(double a)
{
    // Needs no test of the reformed flag: until the first reform both stiffnesses are k0 and the
    // factor is 0.
    return Scaled(Slot::dampingChange, (currentStiffness - previousStiffness) * a, TTT);
}

// Increments of 2 and 3 before a hand-over add up to 5; the first one after it replaces that sum
// instead of adding to it. The flag starts as true, so the first update assigns pendingKG and
// gives it its size.
void Truss::AccumulateGeometricIncrement()
{
    if (geometricHandedOver) {
        pendingKG = dKG;
        geometricHandedOver = false;
    } else {
        pendingKG += dKG;
    }
}

const Matrix& Truss::GetGeometricStiffness()
{
    // Everything the state updates added to KG since the last hand-over, however many steps
    // and corrections that took: the system's K then holds the geometric stiffness of the
    // whole axial force. Asked again before the next update, it gives the same matrix (for a
    // second array such as an effective stiffness).
    if (GeoK != 1) return Zeros6();
    // This getter changes state: it closes the current sum, so the system has to add the returned
    // matrix before the next state update replaces it.
    geometricHandedOver = true;
    return pendingKG.RowSize() == 0 ? dKG : pendingKG;  // sized by the first state update
}

void Truss::AxialToGlobal(double axial, Matrix& out) const
{
    out = TT;
    out *= axial;
}

const Matrix& Truss::GetResistingForce()
{
    // The nodes carry the element loads through the load vector: the solver sees the force of
    // the nodes' elongation alone.
    const double axial = memberLoad ? N - memberLoad->GetAppliedShare() * memberLoad->BasicForces()[0] : N;
    // With N = 100, a share of 0.5 and an axial basic force of 40 from the loads, the nodes see
    // 80.
    AxialToGlobal(axial, resistingForce);
    if (GeoK == 1 && geometricForces) resistingForce += pDeltaForce;
    return resistingForce;
}

const Matrix& Truss::GetDampingForce()
{
    AxialToGlobal(Fd, dampingForce);
    return dampingForce;
}

const Matrix& Truss::GetDeviceForce()
{
    AxialToGlobal(deviceForce, deviceForceVector);
    return deviceForceVector;
}

// Rebuilt on each call from the full load factors. The correction at the end depends on the
// present tangent, so the vector can change after a yield or a reform.
const Matrix& Truss::GetElementLoadVector()
{
    loadVector.Zero();
    if (loadCase == nullptr) return loadVector;
    for (int k = 0; k < loadCase->numLoads; ++k) {
        const ElementLoad* load = loadCase->loads[k];
        // The case's own factor and the element's multiply: 1.5 and 2 give 3, and the forces enter
        // with the opposite sign.
        const double f = loadCase->factors[k] * loadFactor;
        Matrix v = load->GetForces() * (-f);
        // Loads given in member axes are turned to global axes before they are summed; global ones
        // are added as they are.
        if (load->IsGlobal() == 0) v = rotation * v;
        loadVector += v;
    }
    if (memberLoad && currentStiffness != k0) {
        // The material's tangent no longer turns the loads' elongation into their axial force.
        double kt[36] = {};
        kt[0] = currentStiffness;
        double d[6];
        memberLoad->TangentLoad(kt, basicK0, nullptr, d);
        // Only the axial component is a basic force of a truss, so d[0] alone is spread over the
        // ends through TT.
        for (int i = 0; i < 6; ++i) loadVector(i, 0) += d[0] * TT(i, 0);
    }
    return loadVector;
}

void Truss::SetElementLoadShare(double share)
{
    if (memberLoad) memberLoad->SetTargetShare(share);
}

// Forces come from the last state update, while deformations are read from the material at the
// time of the call. An unknown kind gives 0.
double Truss::GetResponse(int kind, int dof)
{
    assert(dof == 0);
    (void)dof;
    switch (kind) {
    case 0: return N;
    case 1: return Mat().GetStrain() * L;
    case 2: return Mat().GetAccumPlasticStrain() * L;
    default: return 0.0;
    }
}

void Truss::PrintResponse(std::FILE* textFile, bool header)
{
    Material& mat = Mat();
    const double ext = mat.GetStrain() * L;
    const double pl = mat.GetAccumPlasticStrain() * L;
    if (OutCode == 1) {
        if (header) {
            std::fprintf(textFile, "\n  Truss Element\n");
            std::fprintf(textFile,
                         "  Elem.  Yield     Axial        Total       Now_Plas.     Accum._Plastic Extension     "
                         "Total      Hysteresis    Damping\n");
            std::fprintf(textFile,
                         "  Tag    Code      Force      Extension     Extension      Positive      Negative    "
                         "StrainEngy   StrainEngy    Energy\n");
        }
        // "  %-6s   %d  %13.3E%13.3E %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n"
        Format::TextFormat line;
        line.Text("  ").Str(tag.c_str(), -6).Text("   ").Int(mat.GetStateCode()).Text("  ");
        line.Exp(N, 13, 3).Exp(ext, 13, 3).Char(' ').Exp(pl, 13, 3).Char(' ').Exp(posPlasticExt, 13, 3).Char(' ');
        line.Exp(negPlasticExt, 13, 3).Exp(totalStrainEnergy, 13, 3).Exp(hystereticEnergy, 13, 3);
        line.Exp(dampingEnergyOwn, 13, 3).Char('\n');
        line.WriteTo(textFile);
    }
}

// Copies the state without updating it. The extremes and stress ratios are those of the last
// UpdateEnvelope, so that call has to come first for a step's record to be current.
void Truss::FillResultRecord(ResultRecord& record, double t)
{
    Material& mat = Mat();
    using R = Format::TrussRecord;
    record[R::kTime] = t;
    record[R::kStateCode] = mat.GetStateCode();
    record[R::kAxialForce] = N;
    record[R::kExtension] = mat.GetStrain() * L;
    record[R::kPosPlasticExtension] = posPlasticExt;
    record[R::kNegPlasticExtension] = negPlasticExt;
    record[R::kDampingForce] = Fd;
    record[R::kMaxAxialForce] = forceEnv.max;
    record[R::kTimeMaxAxialForce] = forceEnv.timeMax;
    record[R::kMinAxialForce] = forceEnv.min;
    record[R::kTimeMinAxialForce] = forceEnv.timeMin;
    record[R::kMaxExtension] = extensionEnv.max;
    record[R::kTimeMaxExtension] = extensionEnv.timeMax;
    record[R::kMinExtension] = extensionEnv.min;
    record[R::kTimeMinExtension] = extensionEnv.timeMin;
    record[R::kMaxPlasticExtension] = plasticEnv.max;
    record[R::kTimeMaxPlasticExtension] = plasticEnv.timeMax;
    record[R::kMinPlasticExtension] = plasticEnv.min;
    record[R::kTimeMinPlasticExtension] = plasticEnv.timeMin;
    record[R::kPlasticExtension] = mat.GetAccumPlasticStrain() * L;
    record[R::kStrainEnergy] = totalStrainEnergy;
    record[R::kHystereticEnergy] = hystereticEnergy;
    record[R::kDampingEnergy] = dampingEnergyOwn;
    record[R::kStressRatio] = stressRatio;
    record[R::kMaxStressRatio] = maxStressRatio;
    record[R::kTimeMaxStressRatio] = timeMaxStressRatio;
}

void Truss::PrintEnvelope(std::FILE* file, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n  Truss Element\n");
        std::fprintf(file, "  Elem.    ----------- Maximum Axial Force------------    ------------ Maximum Extension "
                           "------------    -------- Maximum Plastic Extension---------\n");
        std::fprintf(file, "  Tag       Positive      Time     Negative      Time      Positive      Time     Negative"
                           "      Time      Positive      Time     Negative      Time\n");
    }
    // "  %-5s" and three groups " %13.3E%10.3f%13.3E%10.3f" (largest value, its time, smallest, its time).
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -5);
    forceEnv.AppendTo(line);
    extensionEnv.AppendTo(line);
    plasticEnv.AppendTo(line);
    line.Char('\n');
    line.WriteTo(file);
}

// Prints from the stored record instead of the element's present state, so past steps can be
// listed. The slots read here must match those written by FillResultRecord.
void Truss::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n\n  %-s : Truss Element\n", tag.c_str());
        std::fprintf(file, "  Analysis   Yield    Axial        Total       Now_Plas.     Accum._Plastic Extension     "
                           "Total      Hysteresis    Damping\n");
        std::fprintf(file, "  Time/Step  Code     Force      Extension     Extension      Positive      Negative    "
                           "StrainEngy   StrainEngy    Energy\n");
    }
    // " %9.3f    %d  %13.3E%13.3E %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n"
    using R = Format::TrussRecord;
    Format::TextFormat line;
    // The record holds doubles only; the state code is cast back to the integer it was stored
    // from.
    line.Char(' ').Fixed(r[R::kTime], 9, 3).Text("    ").Int(static_cast<int>(r[R::kStateCode])).Text("  ");
    line.Exp(r[R::kAxialForce], 13, 3).Exp(r[R::kExtension], 13, 3).Char(' ').Exp(r[R::kPlasticExtension], 13, 3);
    line.Char(' ').Exp(r[R::kPosPlasticExtension], 13, 3).Char(' ').Exp(r[R::kNegPlasticExtension], 13, 3);
    line.Exp(r[R::kStrainEnergy], 13, 3).Exp(r[R::kHystereticEnergy], 13, 3).Exp(r[R::kDampingEnergy], 13, 3);
    line.Char('\n');
    line.WriteTo(file);
}

void Truss::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Mat.=%-s A=%-10.3E E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Mat().GetName().c_str(), A, E_Gp.c_str(), F_Gp.c_str());
    std::fprintf(file, "                            GeoK=%-d OutCode=%-d FEFCase=%-s LFac=%-3.1f\n", GeoK, OutCode,
                 loadCase != nullptr ? loadCase->GetName().c_str() : "None", loadFactor);
}

void Truss::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    static const char label[OSigCategory::kLabelLength] = "Axial Force";
    // The base call must come first, because the children are attached through the pointer it
    // receives by reference. Their order follows the kinds 0, 1 and 2 of GetResponse.
    Element::CreateOutputCategory(elemCtgry);
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, 1, label));
}
