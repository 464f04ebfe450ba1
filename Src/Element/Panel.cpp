/*
 * Models a four-node panel as five uncoupled local components, four of them linear and the shear
 * one driven by a material copy. The constructor projects the node coordinates on the edges to get
 * W, H and the map T, then forms the initial stiffness. Each state update takes the global
 * displacement increment through T to local deformations, then updates forces, energies and the
 * shear tangent; CommitState settles the material afterwards. The force and matrix getters go back
 * through the transpose of T. Stiffness and damping changes both come from the difference between
 * kCurrent and kPrevious, so the order in which those two are written matters.
 */
#include "Element/Panel.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>
#include <ostream>

namespace {

// Floor for the divisor in UnitEdge: two coincident nodes give a zero direction (0 / 1e-12)
// instead of NaN.
constexpr double kTinyEdge = 1e-12;
constexpr double kTinySize = 1e-10;
constexpr int kShear = 4;

// Rows follow the local component order 0 to 4 used by F and accumulated, so a label's row is also
// the dof that GetResponse takes.
const char kLabels[Panel::kLocal][OSigCategory::kLabelLength] = {"Vertical Force", "Vertical Bending",
                                                                 "Horizontal Force", "Horiaontal Bending", "Shear"};

void UnitEdge(const Node* from, const Node* to, double out[3])
{
    double length = 0.0;
    for (int k = 0; k < 3; ++k) {
        out[k] = to->GetCoord(k) - from->GetCoord(k);
        length += out[k] * out[k];
    }
    length = std::sqrt(length);
    if (length < kTinyEdge) length = kTinyEdge;
    for (int k = 0; k < 3; ++k) out[k] /= length;
}

// Projects the node's position on direction a. The global origin drops out when two projections
// along the same direction are subtracted.
double Dot(const double a[3], const Node* node)
{
    return a[0] * node->GetCoord(0) + a[1] * node->GetCoord(1) + a[2] * node->GetCoord(2);
}

}  // namespace

// The order of the body matters: nodes and recorder are set before FormGeometry, which reads the
// one and reports through the other, and W and H must be known before the stiffnesses divide by
// them.
Panel::Panel(std::string tag, Node* nodeI, Node* nodeJ, Node* nodeK, Node* nodeL, Material* tmpMat, double t,
             int outCode, std::string eGp, std::string fGp, Recorder* tmpRecorder)
    : Element(std::move(tag), 4, kLocal, kGlobal, 1, 0, 0, outCode, std::move(eGp), std::move(fGp)), thickness(t)
{
    assert(tmpMat != NULL);
    assert(tmpRecorder != NULL);
    nodes = {nodeI, nodeJ, nodeK, nodeL};
    recorder = tmpRecorder;
    materials.emplace_back(tmpMat->GetCopy());
    typeWord = "Panel";

    FormGeometry();

    E0 = Mat().GetInitialTangent();
    shearFactor = 2.0 * (1.0 + Mat().GetPoissonRatio());
    // With W = 4, H = 3, t = 0.2 and Poisson's ratio 0.25, the shear factor is 2.5, the vertical
    // stiffness 0.2667 E0 and the shear stiffness that value over 2.5, 0.1067 E0.
    kInitial[0] = E0 * t * W / H;
    kInitial[1] = E0 * t * W * W * W / (12.0 * H);
    kInitial[2] = E0 * t * H / W;
    kInitial[3] = E0 * t * H * H * H / (12.0 * W);
    kInitial[4] = E0 * t * W / (H * shearFactor);
    // Equal starting values make the first stiffness and damping changes zero until the shear
    // tangent moves.
    for (int i = 0; i < kLocal; ++i) kPrevious[i] = kCurrent[i] = kInitial[i];

    K0.Resize(kGlobal, kGlobal);
    K.Resize(kGlobal, kGlobal);
    dK.Resize(kGlobal, kGlobal);
    C.Resize(kGlobal, kGlobal);
    dC.Resize(kGlobal, kGlobal);
    KG.Resize(kGlobal, kGlobal);
    zeroVector.Resize(kGlobal, 1);
    resistingForce.Resize(kGlobal, 1);
    dampingForce.Resize(kGlobal, 1);
    Congruent(kInitial, K0);
    Congruent(kInitial, K);
}

Panel::~Panel() = default;

// Runs once, from the constructor, on the coordinates the nodes have then. T, W and H are not
// updated as the panel deforms, which fits a geometric stiffness left at zero.
void Panel::FormGeometry()
{
    const Node* I = nodes[0];
    const Node* J = nodes[1];
    const Node* Kn = nodes[2];
    const Node* L = nodes[3];
    double a[3], b[3], c[3], d[3];
    UnitEdge(I, J, a);   // bottom
    UnitEdge(I, L, b);   // left
    UnitEdge(J, Kn, c);  // right
    UnitEdge(L, Kn, d);  // top

    // Opposite edges of a parallelogram have the same direction, to the last bit.
    for (int k = 0; k < 3; ++k) {
        // The comparison is exact, so a rounding difference in one component is enough for the
        // message; the break keeps it to one message per panel.
        if (a[k] != d[k] || b[k] != c[k]) {
            Console::Say(Msg::kPanelNotParallelogram, tag);
            break;
        }
    }

    // Each node's displacement is taken along its two edges: q0, q1 at I (bottom, left), q2, q3
    // at J (bottom, right), q4, q5 at K (top, right), q6, q7 at L (top, left).
    const double* dir[8] = {a, b, a, c, d, c, d, b};
    // Index of the node that owns each projected displacement; with dir it places the terms of G
    // in the columns of T.
    const int node[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    double q[8];
    for (int r = 0; r < 8; ++r) q[r] = Dot(dir[r], nodes[static_cast<size_t>(node[r])]);

    H = std::fabs((q[7] + q[5]) / 2 - (q[3] + q[1]) / 2);
    W = std::fabs((q[4] + q[2]) / 2 - (q[6] + q[0]) / 2);
    // A panel without height or width has no shear stiffness worth the name (its terms would be
    // divided by 1e-10): the run stops rather than going on with a meaningless stiffness.
    if (H < kTinySize) {
        // The number passed with the message tells the dimensions apart: 0 for the height, 1 for
        // the width.
        recorder->Say(Msg::kPanelSizeZeroWarning, 0, tag);
        recorder->Fatal(Msg::kPanelSizeZero, 0, tag);
    }
    if (W < kTinySize) {
        recorder->Say(Msg::kPanelSizeZeroWarning, 1, tag);
        recorder->Fatal(Msg::kPanelSizeZero, 1, tag);
    }

    // Local components from the eight projected displacements. The shear row is the mean top
    // minus the mean bottom displacement plus H/W times the mean right minus the mean left one:
    // H times the shear strain, so that a top edge moved by delta gives delta.
    double G[kLocal][8] = {};
    // Odd columns of G are displacements along the left and right edges, even columns along the
    // bottom and top ones. Each row sums to zero over either set, so a rigid translation of a
    // parallelogram strains nothing.
    G[0][1] = G[0][3] = -0.5;
    G[0][5] = G[0][7] = 0.5;
    // Top edge rotation (q5 - q7) / W minus bottom edge rotation (q3 - q1) / W. With W = 4,
    // raising node K alone by 0.01 gives 0.0025.
    G[1][1] = G[1][5] = 1.0 / W;
    G[1][3] = G[1][7] = -1.0 / W;
    G[2][0] = G[2][6] = -0.5;
    G[2][2] = G[2][4] = 0.5;
    // The same difference for the side edges: (q2 - q4) / H on the right minus (q0 - q6) / H on
    // the left.
    G[3][0] = G[3][4] = -1.0 / H;
    G[3][2] = G[3][6] = 1.0 / H;
    G[4][0] = G[4][2] = -0.5;
    G[4][4] = G[4][6] = 0.5;
    // The H/W terms cancel a rigid rotation. In a 4 x 3 rectangle turned by 0.001 the top moves
    // -0.003 against the bottom and the right side rises 0.004 against the left: -0.003 + 3/4 x
    // 0.004 = 0.
    G[4][1] = G[4][7] = -0.5 * H / W;
    G[4][3] = G[4][5] = 0.5 * H / W;

    T.Resize(kLocal, kGlobal);
    // The terms are added, not assigned, because both edge directions of a node contribute to the
    // same three columns.
    for (int i = 0; i < kLocal; ++i)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 3; ++k) T(i, 3 * node[r] + k) += G[i][r] * dir[r][k];
}

// Since the local stiffness is diagonal, the triple product reduces to one sum over the five
// components. T and out are addressed as row-major arrays, and out must already be 12 x 12; every
// entry is overwritten.
void Panel::Congruent(const double k[kLocal], Matrix& out) const
{
    const double* t = T.Data();
    double* o = out.Data();
    for (int r = 0; r < kGlobal; ++r)
        for (int c = 0; c < kGlobal; ++c) {
            double sum = 0.0;
            for (int i = 0; i < kLocal; ++i) sum += t[i * kGlobal + r] * k[i] * t[i * kGlobal + c];
            o[r * kGlobal + c] = sum;
        }
}

void Panel::ToGlobal(const double f[kLocal], Matrix& out) const
{
    const double* t = T.Data();
    double* o = out.Data();
    for (int r = 0; r < kGlobal; ++r) {
        double sum = 0.0;
        for (int i = 0; i < kLocal; ++i) sum += t[i * kGlobal + r] * f[i];
        o[r] = sum;
    }
}

// Needs the location array, so SetLocationArray has to run before the first state update.
void Panel::ToLocal(const double* global, double local[kLocal]) const
{
    const double* t = T.Data();
    for (int i = 0; i < kLocal; ++i) {
        double sum = 0.0;
        for (int c = 0; c < kGlobal; ++c) {
            const int n = locationArray[static_cast<size_t>(c)];
            // A number of 0 or less means the DOF has no equation and its value counts as zero;
            // equation 1 is read from global[0].
            if (n > 0) sum += t[i * kGlobal + c] * global[n - 1];
        }
        local[i] = sum;
    }
}

void Panel::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    // Three DOFs at each of four nodes give the 12 columns of T, in the same node order.
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2});
}

// Saves all five stiffnesses but changes only the shear one, so the other differences are zero and
// dK holds the shear change alone. A second call moves the baseline: dK is then the change since
// the previous call.
void Panel::ReformTangent()
{
    for (int i = 0; i < kLocal; ++i) kPrevious[i] = kCurrent[i];
    // The modulus comes through fall, not straight from the material, so that a fall being handed
    // out replaces the material's own tangent.
    kCurrent[kShear] = fall.Handed(Mat()) * thickness * W / (H * shearFactor);
    Congruent(kCurrent, K);
    for (int i = 0; i < kLocal; ++i) work[i] = kCurrent[i] - kPrevious[i];
    Congruent(work, dK);
    stiffnessModified = true;
}

// Advances the panel by one displacement increment. Forces, accumulated deformations and energies
// are all added to, so passing the same increment twice counts it twice.
void Panel::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                              const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    // Saved before anything changes: previousF serves the energy integration, and kPrevious makes
    // GetDampingChange return zero when the tangent is not re-formed below.
    for (int i = 0; i < kLocal; ++i) {
        kPrevious[i] = kCurrent[i];
        previousF[i] = F[i];
    }
    ToLocal(DisplacementIncrVector, D);
    for (int i = 0; i < kLocal; ++i) accumulated[i] += D[i];

    // The material takes the shear strain over the shear factor: its stress is the shear stress.
    Material& mat = Mat();
    // With H = 3 and shear factor 2.5, a shear deformation of 0.0075 is a shear strain of 0.0025
    // and a material strain of 0.001.
    const double de = D[kShear] / (H * shearFactor);
    stiffnessModified = DriveMaterial(mat, de, step);
    // Must follow DriveMaterial, whose result is assigned to the flag; a release then forces a new
    // tangent even if the material reported no change.
    if (fall.Release(step)) stiffnessModified = true;

    // Linear components are integrated by increments with a constant stiffness. The shear force is
    // instead taken whole from the stress, so it follows the material exactly.
    for (int i = 0; i < kShear; ++i) F[i] += kCurrent[i] * D[i];
    F[kShear] = mat.GetStress() * thickness * W;

    // Forces on the top nodes K and L.
    if (!NameText::IsNoGroup(F_Gp)) {
        // Columns 6 to 8 of T belong to K and 9 to 11 to L. The sums are added to the group's
        // totals, and a group that is not found (negative index) is skipped.
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const double* t = T.Data();
            double top[3] = {};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < kLocal; ++i) top[k] += (t[i * kGlobal + 6 + k] + t[i * kGlobal + 9 + k]) * F[i];
            groupData.forceSumX[static_cast<size_t>(g)] += top[0];
            groupData.forceSumY[static_cast<size_t>(g)] += top[1];
            groupData.forceSumZ[static_cast<size_t>(g)] += top[2];
        }
    }

    double dW = 0.0;
    // Trapezoidal rule: a force going from 10 to 14 over a deformation of 0.5 adds 0.5 x 24 x 0.5
    // = 6.
    for (int i = 0; i < kLocal; ++i) dW += D[i] * (previousF[i] + F[i]) * 0.5;
    AddToEnergyGroup(groupData, dW);
    strainEnergy += dW;
    totalStrainEnergy += dW;
    // Takes the whole shear work of the increment while the material reports yielding; the linear
    // components add nothing.
    if (mat.IsYielded()) hystereticEnergy += D[kShear] * (previousF[kShear] + F[kShear]) * 0.5;

    // Plastic shear deformations: plastic shear strain (material strain x shear factor) x H.
    posPlasticShear = mat.GetPosPlasticStrain() * shearFactor * H;
    // Multiplying by the shear factor and H undoes the division that gave de, so these compare
    // directly with accumulated[kShear].
    negPlasticShear = mat.GetNegPlasticStrain() * shearFactor * H;
    plasticShear = mat.GetAccumPlasticStrain() * shearFactor * H;

    if (stiffnessModified) {
        ReformTangent();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = fall.Changed(kCurrent[kShear], kPrevious[kShear]);
        // The caller's flag is only raised, never cleared, so a change already reported there
        // survives this call.
        if (stiffnessModified) KModified = true;
    }
}

// When a fall is taken, K and dK are rebuilt at once and stiffnessModified stays set; otherwise
// the panel is left as it was.
bool Panel::TakeFalls(int step)
{
    if (!fall.Take(Mat(), step)) return false;
    ReformTangent();
    return true;
}

// The static update comes first because the damping part reads its results: D, the new kCurrent
// and stiffnessModified.
void Panel::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                               bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                               const double* VelocityIncrVector, double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);
    ToLocal(VelocityVector, w);
    double dWd = 0.0;
    for (int i = 0; i < kLocal; ++i) {
        const double previousFd = Fd[i];
        // Stiffness-proportional damping per component, using the tangent just updated and the
        // initial stiffness.
        Fd[i] = (coefK * kCurrent[i] + coefK0 * kInitial[i]) * w[i];
        dWd += (previousFd + Fd[i]) * D[i] * 0.5;
    }
    dampingEnergyOwn += dWd;
    dampingEnergy += dWd;
    // The damping matrix contains kCurrent, so it changes whenever the tangent does.
    if (stiffnessModified) CModified = true;
}

void Panel::CommitState()
{
    Material& mat = Mat();
    // A taken fall goes back to its tangent with the new state.
    const bool fallTaken = fall.Commit();
    // fall.Commit has already run and CommitMaterial stands first, so the short circuit of ||
    // skips neither. Here ReformTangent leaves the flag set without the comparison made in
    // UpdateStaticState.
    if (CommitMaterial(mat) || fallTaken)
        ReformTangent();
    else
        stiffnessModified = false;
    for (double& f : Fd) f = 0.0;
}

// Samples the state as it stands, so it belongs after the update whose values are to be recorded.
void Panel::UpdateEnvelope(double t)
{
    for (int i = 0; i < kLocal; ++i) {
        forceEnv[i].Update(F[i], t);
        deformationEnv[i].Update(accumulated[i], t);
    }
    plasticEnv.Update(plasticShear, t);
}

// Combines the local stiffnesses before the single transformation. The returned reference is to C,
// which the next call overwrites.
const Matrix& Panel::GetDampingMatrix(double a, double b)
{
    for (int i = 0; i < kLocal; ++i) work[i] = a * kCurrent[i] + b * kInitial[i];
    Congruent(work, C);
    return C;
}

// The initial-stiffness part of the damping is constant and cancels out, so only the tangent's
// coefficient is needed.
const Matrix& Panel::GetDampingChange(double a)
{
    for (int i = 0; i < kLocal; ++i) work[i] = (kCurrent[i] - kPrevious[i]) * a;
    Congruent(work, dC);
    return dC;
}

const Matrix& Panel::GetResistingForce()
{
    ToGlobal(F, resistingForce);
    return resistingForce;
}

const Matrix& Panel::GetDampingForce()
{
    ToGlobal(Fd, dampingForce);
    return dampingForce;
}

// The assertion on dof applies to every kind, even kind 2, which ignores it; an unknown kind gives
// 0.
double Panel::GetResponse(int kind, int dof)
{
    assert(dof <= 4 && dof >= 0);
    switch (kind) {
    case 0: return F[dof];
    case 1: return accumulated[dof];
    case 2: return plasticShear;
    default: return 0.0;
    }
}

void Panel::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    // The base call comes first because the children are added to the category it leaves in
    // elemCtgry. Their order matches kinds 0, 1 and 2 of GetResponse.
    Element::CreateOutputCategory(elemCtgry);
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, kLocal, kLabels[0]));
}

namespace {

// Shared by PrintResponse and PrintHistoryLine, which put their own first column in front; a
// change of column order must be made in both.
const char kColumnsTop[] =
    "     Shear        Shear        Shear           Plastic Shear Deformation          Vertical     Vertical   "
    "Vert._Bend.  Vert._Bend.   Horizontal   Horizontal  Hori._Bend.  Hori._Bend.     Total      Hysteresis    "
    "Damping\n";
const char kColumnsBottom[] =
    "  Yied.Code   Deformation     Force        Current     Accum.(+)    Accum.(-)     Exten.       Force       "
    "Deform.      Moment        Exten.       Force       Deform.      Moment      StrainEngy   StrainEngy    "
    "Energy\n";

}  // namespace

void Panel::PrintResponse(std::FILE* textFile, bool header)
{
    Material& mat = Mat();
    if (OutCode == 1) {
        if (header) {
            std::fprintf(textFile, "\n  Panel Element\n");
            std::fprintf(textFile, "  Elem.%s", kColumnsTop);
            std::fprintf(textFile, "  Tag   %s", kColumnsBottom);
        }
        // "  %-6s      %d     " and the shear group, then each of the four other components'
        // deformation and force, then the energies.
        Format::TextFormat line;
        line.Text("  ").Str(tag.c_str(), -6).Text("      ").Int(mat.GetStateCode()).Text("     ");
        line.Exp(accumulated[kShear], 13, 3).Exp(F[kShear], 13, 3).Exp(plasticShear, 13, 3);
        line.Exp(posPlasticShear, 13, 3).Exp(negPlasticShear, 13, 3);
        for (int i = 0; i < kShear; ++i) line.Exp(accumulated[i], 13, 3).Exp(F[i], 13, 3);
        line.Exp(totalStrainEnergy, 13, 3).Exp(hystereticEnergy, 13, 3).Exp(dampingEnergyOwn, 13, 3).Char('\n');
        line.WriteTo(textFile);
    }
}

// Stores everything PrintHistoryLine needs, so a history can be printed later from records alone.
// Both must use the same PanelRecord positions.
void Panel::FillResultRecord(ResultRecord& record, double t)
{
    using R = Format::PanelRecord;
    record[R::kTime] = t;
    record[R::kStateCode] = Mat().GetStateCode();
    for (int i = 0; i < kLocal; ++i) {
        record[R::Deformation(i)] = accumulated[i];
        record[R::Force(i)] = F[i];
        record[R::MaxForce(i)] = forceEnv[i].max;
        record[R::TimeMaxForce(i)] = forceEnv[i].timeMax;
        record[R::MinForce(i)] = forceEnv[i].min;
        record[R::TimeMinForce(i)] = forceEnv[i].timeMin;
        record[R::MaxDeformation(i)] = deformationEnv[i].max;
        record[R::TimeMaxDeformation(i)] = deformationEnv[i].timeMax;
        record[R::MinDeformation(i)] = deformationEnv[i].min;
        record[R::TimeMinDeformation(i)] = deformationEnv[i].timeMin;
    }
    record[R::kPlasticShear] = plasticShear;
    record[R::kPosPlasticShear] = posPlasticShear;
    record[R::kNegPlasticShear] = negPlasticShear;
    record[R::kMaxPlasticShear] = plasticEnv.max;
    record[R::kTimeMaxPlasticShear] = plasticEnv.timeMax;
    record[R::kMinPlasticShear] = plasticEnv.min;
    record[R::kTimeMinPlasticShear] = plasticEnv.timeMin;
    record[R::kStrainEnergy] = totalStrainEnergy;
    record[R::kHystereticEnergy] = hystereticEnergy;
    record[R::kDampingEnergy] = dampingEnergyOwn;
}

void Panel::PrintEnvelope(std::FILE* file, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n  Panel Element\n");
        std::fprintf(file,
                     "  Elem.    ------------ Max. Shear_Force -------------    ----------- Max. Shear_Deform. "
                     "------------    ------- Max. Plastic_Shear_Deform. --------    ---------- Max. Vertical_Force "
                     "------------    --------- Max. Vertical_Exten. ------------    ------ Max. "
                     "Vertical_Bending_Moment -------    ------ Max. Vertical_Bending_Deform. ------    --------- Max. "
                     "Horizontal_Force -----------    -------- Max. Horizontal_Exten. -----------    ------ Max. "
                     "Horizontal_Bending_Moment -----    ----- Max. Horizontal_Bending_Deform. -----\n");
        std::fprintf(file, "  Tag ");
        // Eleven groups: force and deformation for five components, plus the plastic shear
        // deformation.
        for (int k = 0; k < 11; ++k) std::fprintf(file, "      Positive      Time     Negative      Time");
        std::fprintf(file, "\n");
    }
    // "  %-5s" and eleven groups " %13.3E%10.3f%13.3E%10.3f" (largest, its time, smallest, its
    // time): shear force, shear deformation, plastic shear deformation, then force and
    // deformation of each of the four other components.
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -5);
    forceEnv[kShear].AppendTo(line);
    deformationEnv[kShear].AppendTo(line);
    plasticEnv.AppendTo(line);
    for (int i = 0; i < kShear; ++i) {
        forceEnv[i].AppendTo(line);
        deformationEnv[i].AppendTo(line);
    }
    line.Char('\n');
    line.WriteTo(file);
}

// Values come from the record r and not from the current state; only the tag and OutCode are the
// element's own.
void Panel::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n\n  %-s : Panel Element\n", tag.c_str());
        std::fprintf(file, "  Analysis%s", kColumnsTop);
        std::fprintf(file, "  Time/Step%s", kColumnsBottom);
    }
    // " %9.3f       %d     " and sixteen "%13.3E": the shear group, the four other components'
    // deformation and force, the energies.
    using R = Format::PanelRecord;
    Format::TextFormat line;
    // The state code was stored in the record as a floating-point number and is turned back into
    // an integer for printing.
    line.Char(' ').Fixed(r[R::kTime], 9, 3).Text("       ").Int(static_cast<int>(r[R::kStateCode])).Text("     ");
    line.Exp(r[R::Deformation(kShear)], 13, 3).Exp(r[R::Force(kShear)], 13, 3).Exp(r[R::kPlasticShear], 13, 3);
    line.Exp(r[R::kPosPlasticShear], 13, 3).Exp(r[R::kNegPlasticShear], 13, 3);
    for (int i = 0; i < kShear; ++i) line.Exp(r[R::Deformation(i)], 13, 3).Exp(r[R::Force(i)], 13, 3);
    line.Exp(r[R::kStrainEnergy], 13, 3).Exp(r[R::kHystereticEnergy], 13, 3).Exp(r[R::kDampingEnergy], 13, 3);
    line.Char('\n');
    line.WriteTo(file);
}

void Panel::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s K=%-s L=%-s Mat.=%-s T=%-10.3E E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), nodes[2]->GetName().c_str(), nodes[3]->GetName().c_str(),
                 Mat().GetName().c_str(), thickness, E_Gp.c_str(), F_Gp.c_str());
    // W and H are the values derived by FormGeometry, which lets the reader check them against the
    // nodes entered.
    std::fprintf(file, "                            OutCode=%-d W=%-10.3E H=%-10.3E\n", OutCode, W, H);
}
