#include "Element/SixDJoint.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <cassert>
#include <cmath>

namespace {

// Smallest absolute shift of one direction's secant damping that UpdateDynamicState counts as a
// change.
constexpr double kDampingChange = 1e-10;
// At or below this speed the secant Fd / v is set to zero instead of divided out. With an exponent
// under 1 the quotient grows without bound near rest: for C = 100 and eta = 0.5, a speed just
// above 1e-12 already gives about 1e8.
constexpr double kStillVelocity = 1e-12;

const char* const kDirectionLabels[6] = {"    DX       ", "    DY       ", "    DZ       ",
                                         "    RX       ", "    RY       ", "    RZ       "};
const char* const kDirections[6] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};

}  // namespace

SixDJoint::SixDJoint(std::string tag, Node* nodeI, Node* nodeJ, const std::array<Material*, 6>& tmpMats, const Six& Cs,
                     const Six& eta, int outCode, std::string eGp, Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 6, 12, 6, 0, 0, outCode, std::move(eGp), "0"), coefficient(Cs), exponent(eta)
{
    assert((tmpMats[0] != NULL) && (tmpMats[1] != NULL) && (tmpMats[2] != NULL) && (tmpMats[3] != NULL) &&
           (tmpMats[4] != NULL) && (tmpMats[5] != NULL));
    assert(tmpRecorder != NULL);
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    recorder = tmpRecorder;
    // Each direction gets its own copy, so one prototype may serve several directions without
    // their histories mixing. The copies must be in place before the loop below, which reads them
    // through Mat(i).
    for (Material* m : tmpMats) materials.emplace_back(m->GetCopy());
    typeWord = "SixDJoint";

    for (int i = 0; i < 6; ++i) initial[static_cast<std::size_t>(i)] = Mat(i).GetInitialTangent();
    previous = current = initial;
    // Damping history starts from the bare Ci, the values CommitState also returns to, so the
    // first dynamic update measures its change from them.
    initialDamping = currentDamping = previousDamping = coefficient;

    K0.Resize(12, 12);
    K.Resize(12, 12);
    dK.Resize(12, 12);
    C.Resize(12, 12);
    dC.Resize(12, 12);
    KG.Resize(12, 12);
    FormGlobal(initial, K0);
    FormGlobal(current, K);
    loadVector.Resize(12, 1);
    resistingForce.Resize(12, 1);
    dampingForce.Resize(12, 1);
    deviceForce.Resize(12, 1);
}

SixDJoint::~SixDJoint() = default;

void SixDJoint::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    // All six DOFs of both nodes are taken in this order, which is what lets the rest of the class
    // pair entry i with entry i + 6.
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2, 3, 4, 5});
}

void SixDJoint::Relative(const double global[12], Six& local)
{
    for (int i = 0; i < 6; ++i) local[static_cast<std::size_t>(i)] = global[i] - global[i + 6];
}

void SixDJoint::FormGlobal(const Six& values, Matrix& out)
{
    // T(i, i) = 1, T(i, i + 6) = -1: each direction couples DOF i of I with DOF i of J.
    out.Zero();
    // Each direction writes four entries and the others stay zero, hence the clearing above. A
    // value of 5 for i = 0 gives 5 at (0, 0) and (6, 6), and -5 at (0, 6) and (6, 0), so equal
    // motion of both nodes produces no force.
    for (int i = 0; i < 6; ++i) {
        const double v = values[static_cast<std::size_t>(i)];
        out(i, i) = v;
        out(i + 6, i + 6) = v;
        out(i, i + 6) = -v;
        out(i + 6, i) = -v;
    }
}

void SixDJoint::ToGlobal(const Six& local, Matrix& out)
{
    for (int i = 0; i < 6; ++i) {
        out(i, 0) = local[static_cast<std::size_t>(i)];
        out(i + 6, 0) = -local[static_cast<std::size_t>(i)];
    }
}

// Asks each law for its stiffness through Handed, which also refreshes the onFall marks that
// TakeFalls relies on. K takes the new values and dK the difference from the values held on entry.
// Nothing else writes dK after construction, so it describes a current change only while
// stiffnessModified is true.
void SixDJoint::ReformTangent()
{
    previous = current;
    Six change{};
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        current[k] = falls[k].Handed(Mat(i));
        change[k] = current[k] - previous[k];
    }
    FormGlobal(current, K);
    FormGlobal(change, dK);
    stiffnessModified = true;
}

// DisplacementIncrVector is the increment since the previous call, not a total: it drives the
// materials and multiplies the mean force in the work sum. The energy totals therefore grow with
// each call, and calling twice with the same increment counts it twice.
void SixDJoint::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                  const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    previous = current;
    previousFs = Fs;
    double d[12];
    GatherGlobal(DisplacementIncrVector, d);
    Six D;
    Relative(d, D);

    stiffnessModified = false;
    bool yielded = false;
    double dW = 0.0;
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Material& mat = Mat(i);
        // The call stays inside the if, rather than behind an || with the flag, so that every
        // spring is driven even after one has reported a change.
        if (DriveMaterial(mat, D[k], step)) stiffnessModified = true;
        Fs[k] = mat.GetStress();
        posPlastic[k] = mat.GetPosPlasticStrain();
        negPlastic[k] = mat.GetNegPlasticStrain();
        if (mat.IsYielded()) yielded = true;
        // Trapezoidal work over the increment: with the force going from 10 to 14 over a
        // deformation of 0.5, the spring adds (10 + 14) * 0.5 * 0.5 = 6.
        dW += (previousFs[k] + Fs[k]) * D[k] * 0.5;
    }

    AddToEnergyGroup(groupData, dW);
    strainEnergy += dW;
    totalStrainEnergy += dW;
    // One yielded spring is enough to count the work of all six directions as hysteretic for this
    // update.
    if (yielded) hystereticEnergy += dW;
    // A fall taken in an earlier step is released here, before ReformTangent, so that Handed
    // returns the negative tangent again. The release forces a reform even if no material reported
    // a change.
    if (falls.Release(step)) stiffnessModified = true;

    if (stiffnessModified) {
        ReformTangent();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = falls.Changed(current, previous);
        // The caller's flag is only ever raised here, never cleared, so it can gather changes over
        // many elements.
        if (stiffnessModified) KModified = true;
    }
}

// Depends on the onFall marks left by the last ReformTangent. A law with tangent -200 that is
// accepted is then handed out at 200, so its entry in dK is 400. The return value alone tells the
// caller that K has changed.
bool SixDJoint::TakeFalls(int step)
{
    if (!falls.Take([this](int i) -> Material& { return Mat(i); }, step)) return false;
    ReformTangent();
    return true;
}

void SixDJoint::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                                   bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                                   const double* VelocityIncrVector, double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Must come first: it refreshes the tangents used in the damping force below. Its gathered
    // increments are local to it, so they are gathered again here.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);
    double d[12], velocity[12];
    GatherGlobal(DisplacementIncrVector, d);
    GatherGlobal(VelocityVector, velocity);
    Six D, v;
    Relative(d, D);
    Relative(velocity, v);

    previousFd = Fd;
    previousDamping = currentDamping;
    dampingModified = false;
    double dWd = 0.0;
    for (std::size_t i = 0; i < 6; ++i) {
        const double s = v[i] >= 0.0 ? 1.0 : -1.0;
        // The power is taken of |v| and the sign put back afterwards, since pow of a negative base
        // with a fractional exponent is not a number. With C = 100, eta = 0.5, no stiffness terms
        // and v = -0.04, the force is -100 * 0.2 = -20.
        Fd[i] = coefficient[i] * s * std::pow(std::fabs(v[i]), exponent[i]) +
                (coefK0 * initial[i] + coefK * current[i]) * v[i];
        // Force and velocity share their sign in that example, so the secant is -20 / -0.04 = 500,
        // the same as for v = 0.04.
        currentDamping[i] = std::fabs(v[i]) > kStillVelocity ? Fd[i] / v[i] : 0.0;
        if (std::fabs(currentDamping[i] - previousDamping[i]) > kDampingChange) dampingModified = true;
        dWd += (previousFd[i] + Fd[i]) * D[i] * 0.5;
    }
    if (dampingModified) CModified = true;
    dampingEnergyOwn += dWd;
    dampingEnergy += dWd;
}

void SixDJoint::CommitState()
{
    // Taken falls go back to their tangents with the new state.
    bool changed = falls.Commit();
    for (int i = 0; i < 6; ++i) {
        Material& mat = Mat(i);
        // Every material has to be committed, so the call is not short-circuited by a change
        // already found.
        if (CommitMaterial(mat)) changed = true;
    }
    if (changed)
        ReformTangent();
    else
        stiffnessModified = false;
    // The next dynamic update starts its damping work from zero force, and until then the damping
    // columns and vectors read zero.
    Fd = Six{};
    currentDamping = previousDamping = initialDamping;
    dampingModified = false;
}

// Spring and damping forces are tracked separately as well as summed, because their peaks need not
// fall at the same time and the peak of the sum cannot be rebuilt from them.
void SixDJoint::UpdateEnvelope(double t)
{
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        springForceEnv[k].Update(Fs[k], t);
        dampingForceEnv[k].Update(Fd[k], t);
        totalForceEnv[k].Update(Fs[k] + Fd[k], t);
        deformationEnv[k].Update(Mat(i).GetStrain(), t);
        plasticEnv[k].Update(Mat(i).GetAccumPlasticStrain(), t);
    }
}

// Fills and returns the member C, so a later call overwrites what an earlier reference shows.
// After a commit the matrix holds the bare Ci until the next dynamic update.
const Matrix& SixDJoint::GetDampingMatrix(double /*a*/, double /*b*/)
{
    FormGlobal(currentDamping, C);
    return C;
}

const Matrix& SixDJoint::GetDampingChange(double /*a*/)
{
    // Difference between the last dynamic update and the state before it; zero right after a
    // commit, where both sides are reset alike.
    Six change;
    for (std::size_t i = 0; i < 6; ++i) change[i] = currentDamping[i] - previousDamping[i];
    FormGlobal(change, dC);
    return dC;
}

const Matrix& SixDJoint::GetResistingForce()
{
    ToGlobal(Fs, resistingForce);
    return resistingForce;
}

const Matrix& SixDJoint::GetDampingForce()
{
    ToGlobal(Fd, dampingForce);
    return dampingForce;
}

const Matrix& SixDJoint::GetDeviceForce()
{
    ToGlobal(deviceForces, deviceForce);
    return deviceForce;
}

double SixDJoint::GetResponse(int kind, int dof)
{
    assert(dof < NumLocalDOF && dof >= 0);
    switch (kind) {
    case 0: return Fs[static_cast<std::size_t>(dof)];
    case 1: return Mat(dof).GetStrain();
    case 2: return Mat(dof).GetAccumPlasticStrain();
    default: return 0.0;
    }
}

void SixDJoint::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    static const char labels[6][OSigCategory::kLabelLength] = {"Shear Deform.", "DY", "DZ", "RX", "RY", "RZ"};
    Element::CreateOutputCategory(elemCtgry);
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, 6, labels[0]));
}

void SixDJoint::PrintResponse(std::FILE* textFile, bool /*header*/)
{
    if (OutCode == 1) {
        // The column head comes before every six-DOF joint's lines.
        std::fprintf(textFile, "\n  SixDJoint Element\n");
        std::fprintf(textFile, "  Elem.  Global         Total        Total       Damping     Stiffness     Stiff.    "
                               "Now_Plas.       Accum._Plastic Deform.     Total      Hysteresis    Damping\n");
        std::fprintf(textFile, "  Tag    Direction      Force        Deform      Force         Force      Yie.Code   "
                               "Deform         Positive      Negative    StrainEngy   StrainEngy    Energy\n");
        for (int i = 0; i < 6; ++i) {
            const auto k = static_cast<std::size_t>(i);
            Material& mat = Mat(i);
            // "  %-6s%-6s%12.3E%13.3E%13.3E%13.3E      %-2d   %13.3E %13.3E %13.3E", the energies on DZ's line
            Format::TextFormat line;
            line.Text("  ").Str(tag.c_str(), -6).Str(kDirectionLabels[i], -6);
            line.Exp(Fs[k] + Fd[k], 12, 3).Exp(mat.GetStrain(), 13, 3).Exp(Fd[k], 13, 3).Exp(Fs[k], 13, 3);
            line.Text("      ").Int(mat.GetStateCode(), -2).Text("   ").Exp(mat.GetAccumPlasticStrain(), 13, 3);
            line.Char(' ').Exp(posPlastic[k], 13, 3).Char(' ').Exp(negPlastic[k], 13, 3);
            // Energies belong to the whole element, not to a direction, so they are printed once.
            if (i == 2) line.Exp(totalStrainEnergy, 13, 3).Exp(hystereticEnergy, 13, 3).Exp(dampingEnergyOwn, 13, 3);
            line.Char('\n');
            line.WriteTo(textFile);
        }
    }
}

void SixDJoint::FillResultRecord(ResultRecord& record, double t)
{
    using R = Format::SixDJointRecord;
    record[R::kTime] = t;
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Material& mat = Mat(i);
        record[R::TotalForce(i)] = Fs[k] + Fd[k];
        record[R::Deformation(i)] = mat.GetStrain();
        record[R::DampingForce(i)] = Fd[k];
        record[R::SpringForce(i)] = Fs[k];
        record[R::StateCode(i)] = mat.GetStateCode();
        record[R::PlasticDeformation(i)] = mat.GetAccumPlasticStrain();
        record[R::PosPlastic(i)] = posPlastic[k];
        record[R::NegPlastic(i)] = negPlastic[k];
        // Twenty consecutive values per direction: five quantities with four values each. The
        // order is deformation, plastic, total, spring, damping, which is not the column order of
        // PrintEnvelope, so a reader must follow this list.
        double* x = record + R::Extremes(i);
        const Extremes* order[5] = {&deformationEnv[k], &plasticEnv[k], &totalForceEnv[k], &springForceEnv[k],
                                    &dampingForceEnv[k]};
        for (const Extremes* e : order) {
            *x++ = e->max;
            *x++ = e->timeMax;
            *x++ = e->min;
            *x++ = e->timeMin;
        }
    }
    record[R::kStrainEnergy] = totalStrainEnergy;
    record[R::kHystereticEnergy] = hystereticEnergy;
    record[R::kDampingEnergy] = dampingEnergyOwn;
}

void SixDJoint::PrintEnvelope(std::FILE* file, bool /*header*/)
{
    if (OutCode != 1) return;
    std::fprintf(file, "\n  SixDJoint Element\n");
    std::fprintf(file, "  Elem.  Global     ----------- Maximum Total Force------------    ------------- Maximum "
                       "Deform. -------------    ---------- Maximum Damping Force-----------    --------- Maximum "
                       "Stiffness Force----------    --------- Maximum Plastic Deform.----------\n");
    std::fprintf(file, "  Tag    Direction   Positive      Time     Negative      Time      Positive      Time     "
                       "Negative      Time      Positive      Time     Negative      Time      Positive      Time     "
                       "Negative      Time      Positive      Time     Negative      Time\n");
    for (std::size_t i = 0; i < 6; ++i) {
        Format::TextFormat line;
        line.Text("  ").Str(tag.c_str(), -5).Text("    ").Str(kDirections[i], -5);
        for (const Extremes* e :
             {&totalForceEnv[i], &deformationEnv[i], &dampingForceEnv[i], &springForceEnv[i], &plasticEnv[i]})
            e->AppendTo(line);
        line.Char('\n');
        line.WriteTo(file);
    }
}

// Prints from the stored record r, not from the live springs, so its offsets must stay those
// written by FillResultRecord. Only the tag and OutCode come from the element.
void SixDJoint::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n\n  %-s : SixDJoint Element\n", tag.c_str());
        std::fputs("  Analysis      ", file);
        for (const char* d : kDirections)
            std::fprintf(file,
                         "%s Total     %s Total   %s Damping   %s Stiffness   %s Stiff.    %s Now_Plas.   %s "
                         "Accum._Plastic Deform.     ",
                         d, d, d, d, d, d, d);
        std::fputs(" Total      Hysteresis    Damping   \n", file);
        std::fputs("  Time/Step      ", file);
        // Five directions share this heading; the sixth is written separately because the energy
        // columns follow it on the same line.
        for (int i = 0; i < 5; ++i)
            std::fputs("Force        Deform      Force        Force        Yie.Code       Deform        Positive"
                       "      Negative        ",
                       file);
        std::fputs("Force        Deform      Force        Force        Yie.Code       Deform        Positive      "
                   "Negative      StrainEngy   StrainEngy    Energy  \n",
                   file);
    }
    using R = Format::SixDJointRecord;
    Format::TextFormat line;
    line.Char(' ').Fixed(r[R::kTime], 9, 3);
    for (int i = 0; i < 6; ++i) {
        // "  %13.3E%13.3E%13.3E %13.3E      %d      %13.3E  %13.3E %13.3E"
        line.Text("  ").Exp(r[R::TotalForce(i)], 13, 3).Exp(r[R::Deformation(i)], 13, 3);
        line.Exp(r[R::DampingForce(i)], 13, 3).Char(' ').Exp(r[R::SpringForce(i)], 13, 3);
        // The record holds doubles only, so the state code is turned back into an integer for
        // printing.
        line.Text("      ").Int(static_cast<int>(r[R::StateCode(i)])).Text("      ");
        line.Exp(r[R::PlasticDeformation(i)], 13, 3).Text("  ").Exp(r[R::PosPlastic(i)], 13, 3).Char(' ');
        line.Exp(r[R::NegPlastic(i)], 13, 3);
    }
    line.Char(' ').Exp(r[R::kStrainEnergy], 13, 3).Char(' ').Exp(r[R::kHystereticEnergy], 13, 3).Char(' ');
    line.Exp(r[R::kDampingEnergy], 13, 3).Char('\n');
    line.WriteTo(file);
}

void SixDJoint::PrintDefinition(std::FILE* file)
{
    const char* const eta = "η";
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Mat1.=%-s Mat2.=%-s Mat3.=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Mat(0).GetName().c_str(), Mat(1).GetName().c_str(),
                 Mat(2).GetName().c_str());
    std::fprintf(file, "                            Mat4.=%-s Mat5.=%-s Mat6.=%-s C1=%-10.3E\n",
                 Mat(3).GetName().c_str(), Mat(4).GetName().c_str(), Mat(5).GetName().c_str(), coefficient[0]);
    std::fprintf(file, "                            C2=%-10.3E  C3=%-10.3E  C4=%-10.3E\n", coefficient[1],
                 coefficient[2], coefficient[3]);
    std::fprintf(file, "                            C5=%-10.3E  C6=%-10.3E %s1=%-4.2f %s2=%-4.2f\n", coefficient[4],
                 coefficient[5], eta, exponent[0], eta, exponent[1]);
    std::fprintf(file, "                            %s3=%-4.2f %s4=%-4.2f %s5=%-4.2f %s6=%-4.2f E_Gp=%-s\n", eta,
                 exponent[2], eta, exponent[3], eta, exponent[4], eta, exponent[5], E_Gp.c_str());
}

void SixDJoint::PrintDuctilityIndex(std::FILE* /*file*/, bool /*firstElement*/) {}
