/*
 * Turns the relative motion of two nodes along their axis into an axial force from a
 * material-driven spring and a power-law dashpot, acting side by side or in series, and hands it
 * back as global vectors and matrices. The row T projects nodal motion onto the axis and its
 * transpose spreads an axial value back to the nodes, so the state itself is scalar. An update
 * call changes that state, the matrix and force getters then build their results from it, and the
 * envelope and record methods copy it out. The location array must be filled before the first
 * update, because the projection reads it.
 */
#include "Element/Damper.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/InertiaForceFlag.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>

namespace {

// Serves as the lower bound both for a usable length and for a speed that may be divided by.
constexpr double kTiny = 1e-12;
// An absolute bound on the change of the secant coefficient; a smaller change does not ask for a
// new damping matrix.
constexpr double kCoefficientChange = 1e-10;

}  // namespace

Damper::Damper(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double area, double c, double exponent,
               int outCode, std::string eGp, std::string fGp, Recorder* tmpRecorder, int type)
    : Element(std::move(tag), 2, 1, 6, 1, 0, 0, outCode, std::move(eGp), std::move(fGp)), A(area), C(c), eta(exponent),
      modelType(type)
{
    assert(tmpMat != NULL);
    assert(tmpRecorder != NULL);
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    recorder = tmpRecorder;
    typeWord = "Damper";

    dx = nodeJ->GetCoord(0) - nodeI->GetCoord(0);
    dy = nodeJ->GetCoord(1) - nodeI->GetCoord(1);
    dz = nodeJ->GetCoord(2) - nodeI->GetCoord(2);
    L = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Without a direction the element would carry nothing and the run would not say so.
    if (L <= kTiny) recorder->Fatal(Msg::kDamperEndsCoincide, this->tag, nodeI->GetName(), nodeJ->GetName());
    // Mat() reads materials[0], so the copy has to be in place before the initial stiffness is
    // taken below.
    materials.emplace_back(tmpMat->GetCopy());
    e[0] = dx / L;
    e[1] = dy / L;
    e[2] = dz / L;

    T.Resize(1, 6);
    for (int k = 0; k < 3; ++k) {
        T(0, k) = -e[k];
        T(0, k + 3) = e[k];
    }
    TT = T.Transpose();
    // TTT is the constant 6 x 6 pattern T^T T; stiffness and damping matrices are this pattern
    // times one scalar, so it is formed once.
    TTT = TT * T;

    loadVector.Resize(6, 1);
    resistingForce.Resize(6, 1);
    dampingForce.Resize(6, 1);
    deviceForceVector.Resize(6, 1);
    zeroMatrix.Resize(6, 6);
    dK.Resize(6, 6);
    Cm.Resize(6, 6);
    dC.Resize(6, 6);

    k0 = Mat().GetInitialTangent() * A / L;
    previousStiffness = currentStiffness = k0;
    K0 = TTT;
    K0 *= k0;
    K = K0;
    SetCommittedCoefficient(C);
    SetSeriesCoefficients(C, k0);
    // The call above sets these along with cEq. They go back to 0 because no determination has
    // been made yet, so the first history term is 0.
    alpha = beta = 0.0;
    if (modelType == 1) InertiaForceFlag = 1;
}

Damper::~Damper() = default;

// With the previous and current values equal, the damping change of model type 0 is zero until the
// next dynamic determination.
void Damper::SetCommittedCoefficient(double c) { committedC = previousC = currentC = c; }

void Damper::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2});
}

// Equation numbers start at 1, hence the n - 1. A component whose number is 0 or less has no entry
// in the global vector and counts as no motion.
double Damper::Axial(const double* global) const
{
    double sum = 0.0;
    for (int i = 0; i < 6; ++i) {
        const int n = locationArray[i];
        if (n > 0) sum += T(0, i) * global[n - 1];
    }
    return sum;
}

// Shifts the current stiffness to previous before taking the new one, so dK is the change since
// the last call and K the full tangent. The stiffness comes through the fall object, which may
// hand out another value than the material's own tangent. K and dK are written here and not by the
// getters, so a changed material state shows in them only after this call.
void Damper::ReformTangent()
{
    previousStiffness = currentStiffness;
    currentStiffness = fall.Handed(Mat()) * A / L;
    ScaledInto(TTT, currentStiffness, K);
    ScaledInto(TTT, currentStiffness - previousStiffness, dK);
    stiffnessModified = true;
}

void Damper::AddToForceGroup(GroupData& groupData, double axial) const
{
    if (NameText::IsNoGroup(F_Gp)) return;
    const int g = groupData.FindForceGroup(F_Gp);
    if (g < 0) return;
    const double sign = dy >= 0.0 ? 1.0 : -1.0;
    groupData.forceSumX[g] += sign * axial * e[0];
    groupData.forceSumY[g] += sign * axial * e[1];
    groupData.forceSumZ[g] += sign * axial * e[2];
}

// The whole increment goes to the energy group and the total; the hysteretic share grows only
// while the material reports yielding. The material must therefore be driven to its new state
// before this is called.
void Damper::AddEnergy(GroupData& groupData, double dW)
{
    AddToEnergyGroup(groupData, dW);
    totalStrainEnergy += dW;
    if (Mat().IsYielded()) hystereticEnergy += dW;
}

// These are the trapezoidal rule applied to a spring and dashpot in series over one step. With k =
// 100, c = 10 and dt = 0.1 the denominator is 10 + 20 = 30, so cEq = beta = 100 / 30 = 3.333 and
// alpha = (20 - 10) / 30 = 0.333.
void Damper::SetSeriesCoefficients(double c, double k)
{
    const double dt = timeStep;
    const double denominator = k * dt + 2.0 * c;
    // A dashpot without coefficient in series with a spring without stiffness carries nothing.
    if (denominator == 0.0) {
        cEq = beta = alpha = 0.0;
        return;
    }
    cEq = k * c * dt / denominator;
    beta = cEq;
    alpha = (2.0 * c - k * dt) / denominator;
}

// Drives the material by the strain increment D / L, then reads force, plastic extensions and
// tangent from its new state. KModified is only ever raised here, so a true set earlier by the
// caller survives.
void Damper::UpdateSpring(double& strainEnergy, GroupData& groupData, bool& KModified, double D, int step)
{
    previousStiffness = currentStiffness;
    // The old force is kept before the new one is read because the work is the mean of both times
    // the extension increment: from 10 to 14 over 0.02 it is 0.24.
    previousFs = Fs;
    const double de = D / L;
    Material& mat = Mat();
    stiffnessModified = DriveMaterial(mat, de, step);
    if (fall.Release(step)) stiffnessModified = true;

    Fs = mat.GetStress() * A;
    posPlasticExt = mat.GetPosPlasticStrain() * L;
    negPlasticExt = mat.GetNegPlasticStrain() * L;
    AddToForceGroup(groupData, Fs);
    const double dW = (previousFs + Fs) * D * 0.5;
    AddEnergy(groupData, dW);
    strainEnergy += dW;
    if (stiffnessModified) {
        // ReformTangent sets stiffnessModified to true by itself, so the real answer has to be
        // worked out after it, from the two stiffness values it leaves.
        ReformTangent();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = fall.Changed(currentStiffness, previousStiffness);
        if (stiffnessModified) KModified = true;
    }
}

bool Damper::TakeFalls(int step)
{
    // A series damper hands out no stiffness of its spring.
    if (modelType == 1 || !fall.Take(Mat(), step)) return false;
    ReformTangent();
    return true;
}

// Without a rate the dashpot holds no force, and in series the spring then holds none either. The
// material is not driven; the extension is summed separately so that it can still be reported.
void Damper::UpdateSeriesStatic(GroupData& groupData, double D)
{
    currentStiffness = 0.0;
    K.Zero();
    previousFs = Fs;
    accumulatedDeformation += D;
    Fs = 0.0;
    posPlasticExt = negPlasticExt = 0.0;
    AddToForceGroup(groupData, Fs);
    AddEnergy(groupData, (previousFs + Fs) * D * 0.5);
}

void Damper::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                               const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    const double D = Axial(DisplacementIncrVector);
    if (modelType == 1) {
        UpdateSeriesStatic(groupData, D);
        return;
    }
    UpdateSpring(strainEnergy, groupData, KModified, D, step);
}

// The power is taken of the absolute value and the sign put back afterwards, since a negative base
// with a fractional exponent gives no real number. With C = 10, eta = 0.5, v = -4 and no Rayleigh
// terms the force is -20.
double Damper::DashpotForce(double v, double a, double b) const
{
    const double s = v >= 0.0 ? 1.0 : -1.0;
    return s * C * std::pow(std::fabs(v), eta) + (a * currentStiffness + b * k0) * v;
}

// The secant slope, force over speed: C = 10, eta = 0.5 and a speed of 4 give 20 / 4 = 5. Near
// rest the quotient would become 0 / 0, so C itself is used.
double Damper::SeriesCoefficient(double v) const
{
    const double speed = std::fabs(v);
    return speed > kTiny ? C * std::pow(speed, eta) / speed : C;
}

void Damper::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                                bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                                const double* VelocityIncrVector, double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    const double D = Axial(DisplacementIncrVector);
    const double v = Axial(VelocityVector);
    previousFd = Fd;

    if (modelType != 1) {
        velocity = v;
        UpdateSpring(strainEnergy, groupData, KModified, D, step);
        // Must follow UpdateSpring, because the Rayleigh term uses the stiffness that call has
        // just set.
        Fd = DashpotForce(v, coefK, coefK0);
        previousC = currentC;
        // The damping matrix is built from this secant value, which already contains the Rayleigh
        // terms. Near zero velocity there is no usable quotient and 0 is taken.
        currentC = std::fabs(v) > kTiny ? Fd / v : 0.0;
        if (std::fabs(currentC - previousC) > kCoefficientChange) {
            dampingModified = true;
            CModified = true;
        } else {
            dampingModified = false;
        }
        AddToForceGroup(groupData, Fd);
        const double dWd = (previousFd + Fd) * D * 0.5;
        dampingEnergy += dWd;
        dampingEnergyOwn += dWd;
        return;
    }

    // Series spring and dashpot: the history term of this step comes from the force and
    // velocity of the last determination, with the coefficients of that determination.
    // A time integration that corrects a step determines the elements again with the same step
    // number: the history term then still comes from the state before the step, so that the
    // recurrence advances once per step however many times the step is corrected.
    if (step != historyStep) {
        // These copies have to be made before velocity, alpha, beta and F are overwritten further
        // down; a repeated step number skips them and keeps the state at the start of the step.
        historyStep = step;
        stepStartF = F;
        stepStartVelocity = velocity;
        stepStartAlpha = alpha;
        stepStartBeta = beta;
    }
    // Adds up on every call, corrections included, so D has to be the increment since the last
    // determination and not since the start of the step.
    accumulatedDeformation += D;
    previousCEq = cEq;
    velocity = v;
    // The energy below runs from the last determination, unlike the history term, which runs from
    // the start of the step.
    previousF = F;
    const double history = stepStartAlpha * stepStartF + stepStartBeta * stepStartVelocity;
    previousC = currentC;
    currentC = SeriesCoefficient(v);
    // The spring stiffness is the material's tangent, although the series model does not drive the
    // material. From here alpha and beta are the new values, while the history above used the
    // stored ones.
    SetSeriesCoefficients(currentC, Mat().GetTangent() * A / L);
    F = cEq * v + history;
    Fd = cEq * v;
    // This step's history term less the one the next step will start from. From rest with cEq =
    // beta = 3.333, alpha = 0.333 and v = 0.3: the history is 0, F = 1, and H = -(0.333 + 1) =
    // -1.333. At the same velocity the next step then gets F = 1 + 1.333 = 2.333.
    H = history - (alpha * F + beta * v);
    AddToForceGroup(groupData, F);
    const double dWd = (previousF + F) * D * 0.5;
    dampingEnergy += dWd;
    dampingEnergyOwn += dWd;
    CModified = true;
    dampingModified = true;
}

// Besides committing the material, this puts the secant coefficient back to the committed one and
// clears Fd. The envelope and record of model type 0 read Fd, so they see the damping force only
// if they are taken before this call. F, H and cEq of the series model are left as they are.
void Damper::CommitState()
{
    Material& mat = Mat();
    // A taken fall goes back to its tangent with the new state.
    const bool fallTaken = fall.Commit();
    // CommitMaterial stands first so that it runs in either case; with the operands swapped, a
    // taken fall would skip it.
    if (CommitMaterial(mat) || fallTaken)
        ReformTangent();
    else
        stiffnessModified = false;
    dampingModified = false;
    previousC = currentC = committedC;
    Fd = 0.0;
}

// The series model never drives its material, so the strain there says nothing about the extension
// and the running sum is used.
double Damper::Extension() const { return modelType == 1 ? accumulatedDeformation : Mat().GetStrain() * L; }

// Values keep their sign. For the series model total, damping and spring force are the same F, so
// their three envelopes agree.
void Damper::UpdateEnvelope(double t)
{
    const double total = TotalForce();
    const double damping = DampingOut();
    const double spring = SpringOut();
    const double ext = Extension();
    const double pl = Mat().GetAccumPlasticStrain() * L;
    totalForceEnv.Update(total, t);
    dampingForceEnv.Update(damping, t);
    springForceEnv.Update(spring, t);
    extensionEnv.Update(ext, t);
    plasticEnv.Update(pl, t);
}

// The Rayleigh coefficients are not needed here: for model type 0 they entered the force at the
// last dynamic determination. The result lies in the element's own storage and is overwritten by
// the next call.
const Matrix& Damper::GetDampingMatrix(double /*a*/, double /*b*/)
{
    ScaledInto(TTT, modelType == 1 ? cEq : currentC, Cm);
    return Cm;
}

// Compares the last two determinations; for model type 0 it is zero after a commit, when both
// coefficients are equal.
const Matrix& Damper::GetDampingChange(double /*a*/)
{
    ScaledInto(TTT, modelType == 1 ? cEq - previousCEq : currentC - previousC, dC);
    return dC;
}

void Damper::AxialToGlobal(double axial, Matrix& out) const
{
    out = TT;
    out *= axial;
}

// The series force does not appear here, since it reaches the equations through the damping and
// device forces; adding it would count it twice.
const Matrix& Damper::GetResistingForce()
{
    AxialToGlobal(modelType == 1 ? 0.0 : Fs, resistingForce);
    return resistingForce;
}

// For the series model this is only the part cEq v that belongs to the present velocity, not the
// whole force F.
const Matrix& Damper::GetDampingForce()
{
    AxialToGlobal(Fd, dampingForce);
    return dampingForce;
}

const Matrix& Damper::GetDeviceForce()
{
    AxialToGlobal(modelType == 1 ? H : 0.0, deviceForceVector);
    return deviceForceVector;
}

const Matrix& Damper::GetElementLoadVector()
{
    loadVector.Zero();
    return loadVector;
}

double Damper::GetResponse(int kind, int dof)
{
    assert(dof == 0);
    (void)dof;
    switch (kind) {
    case 0: return Fs;
    case 1: return Fd;
    case 2: return Mat().GetStrain() * L;
    default: return 0.0;
    }
}

void Damper::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    static const char label[OSigCategory::kLabelLength] = "Axial";
    // The base call comes first because the children are added to the category that elemCtgry
    // points to after it.
    Element::CreateOutputCategory(elemCtgry);
    // The order matches kinds 0, 1 and 2 of GetResponse, and each has the single component that
    // its dof 0 stands for.
    for (const char* kind : {"STIFFNESS FORCE", "DAMPING FORCE", "DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, 1, label));
}

void Damper::PrintResponse(std::FILE* textFile, bool header)
{
    Material& mat = Mat();
    const double pl = mat.GetAccumPlasticStrain() * L;
    if (OutCode == 1) {
        if (header) {
            std::fprintf(textFile, "\n  %s Element\n", KindName());
            std::fprintf(textFile, "  Elem.     Total        Total       Damping     Stiffness     relative     Stiff. "
                                   "   Now_Plas.     Accum._Plastic Extension     Total      Hysteresis    Damping\n");
            std::fprintf(textFile,
                         "  Tag       Force      Extension      Force        Force       Velocity    Yie.Code "
                         "  Extension      Positive      Negative    StrainEngy   StrainEngy    Energy\n");
        }
        // "  %-6s%12.3E%13.3E%13.3E%13.3E%13.3E      %-2d   %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n"
        Format::TextFormat line;
        // The widths must stay in step with the heading above and with PrintHistoryLine, which
        // writes the same columns from a record.
        line.Text("  ").Str(tag.c_str(), -6).Exp(TotalForce(), 12, 3).Exp(Extension(), 13, 3);
        line.Exp(DampingOut(), 13, 3).Exp(SpringOut(), 13, 3).Exp(velocity, 13, 3);
        line.Text("      ").Int(mat.GetStateCode(), -2).Text("   ").Exp(pl, 13, 3).Char(' ');
        line.Exp(posPlasticExt, 13, 3).Char(' ').Exp(negPlasticExt, 13, 3).Exp(totalStrainEnergy, 13, 3);
        line.Exp(hystereticEnergy, 13, 3).Exp(dampingEnergyOwn, 13, 3).Char('\n');
        line.WriteTo(textFile);
    }
}

// PrintHistoryLine reads these fields back through the same layout names, so a field it prints has
// to be filled here. Only the listed entries are written; others keep what the record held on
// arrival.
void Damper::FillResultRecord(ResultRecord& record, double t)
{
    Material& mat = Mat();
    using R = Format::DamperRecord;
    record[R::kTime] = t;
    record[R::kStateCode] = mat.GetStateCode();
    record[R::kSpringForce] = SpringOut();
    record[R::kExtension] = Extension();
    record[R::kPosPlasticExtension] = posPlasticExt;
    record[R::kNegPlasticExtension] = negPlasticExt;
    record[R::kDampingForce] = DampingOut();
    record[R::kMaxSpringForce] = springForceEnv.max;
    record[R::kTimeMaxSpringForce] = springForceEnv.timeMax;
    record[R::kMinSpringForce] = springForceEnv.min;
    record[R::kTimeMinSpringForce] = springForceEnv.timeMin;
    record[R::kMaxExtension] = extensionEnv.max;
    record[R::kTimeMaxExtension] = extensionEnv.timeMax;
    record[R::kMinExtension] = extensionEnv.min;
    record[R::kTimeMinExtension] = extensionEnv.timeMin;
    record[R::kMaxPlasticExtension] = plasticEnv.max;
    record[R::kTimeMaxPlasticExtension] = plasticEnv.timeMax;
    record[R::kMinPlasticExtension] = plasticEnv.min;
    record[R::kTimeMinPlasticExtension] = plasticEnv.timeMin;
    record[R::kPlasticExtension] = mat.GetAccumPlasticStrain() * L;
    record[R::kMaxDampingForce] = dampingForceEnv.max;
    record[R::kTimeMaxDampingForce] = dampingForceEnv.timeMax;
    record[R::kMinDampingForce] = dampingForceEnv.min;
    record[R::kTimeMinDampingForce] = dampingForceEnv.timeMin;
    record[R::kMaxTotalForce] = totalForceEnv.max;
    record[R::kTimeMaxTotalForce] = totalForceEnv.timeMax;
    record[R::kMinTotalForce] = totalForceEnv.min;
    record[R::kTimeMinTotalForce] = totalForceEnv.timeMin;
    record[R::kTotalForce] = TotalForce();
    record[R::kStrainEnergy] = totalStrainEnergy;
    record[R::kHystereticEnergy] = hystereticEnergy;
    record[R::kDampingEnergy] = dampingEnergyOwn;
    record[R::kVelocity] = velocity;
}

void Damper::PrintEnvelope(std::FILE* file, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n  %s Element\n", KindName());
        std::fprintf(file, "  Elem.    ----------- Maximum Total Force------------    ------------ Maximum Extension "
                           "------------    ---------- Maximum Damping Force-----------    --------- Maximum Stiffness "
                           "Force----------    -------- Maximum Plastic Extension---------\n");
        std::fprintf(file, "  Tag       Positive      Time     Negative      Time      Positive      Time     Negative"
                           "      Time      Positive      Time     Negative      Time      Positive      Time     "
                           "Negative      Time      Positive      Time     Negative      Time\n");
    }
    // "  %-5s" and five groups " %13.3E%10.3f%13.3E%10.3f" (largest value, its time, smallest, its time).
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -5);
    totalForceEnv.AppendTo(line);
    extensionEnv.AppendTo(line);
    dampingForceEnv.AppendTo(line);
    springForceEnv.AppendTo(line);
    plasticEnv.AppendTo(line);
    line.Char('\n');
    line.WriteTo(file);
}

// The numbers come from the record and not from the element's present state, so any stored step
// can be printed; only the tag, kind name and OutCode are the element's own.
void Damper::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n\n  %-s : %s Element\n", tag.c_str(), KindName());
        std::fprintf(file, "  Analysis      Total        Total       Damping     Stiffness     relative     Stiff.    "
                           "Now_Plas.     Accum._Plastic Extension     Total      Hysteresis    Damping\n");
        std::fprintf(file, "  Time/Step     Force      Extension      Force        Force       Velocity    Yie.Code   "
                           "Extension      Positive      Negative    StrainEngy   StrainEngy    Energy\n");
    }
    // " %9.3f  %12.3E%13.3E%13.3E%13.3E%13.3E      %-2d   %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n"
    using R = Format::DamperRecord;
    Format::TextFormat line;
    line.Char(' ').Fixed(r[R::kTime], 9, 3).Text("  ").Exp(r[R::kTotalForce], 12, 3).Exp(r[R::kExtension], 13, 3);
    line.Exp(r[R::kDampingForce], 13, 3).Exp(r[R::kSpringForce], 13, 3).Exp(r[R::kVelocity], 13, 3);
    // The record holds doubles only, so the state code is turned back into an integer for its
    // column.
    line.Text("      ").Int(static_cast<int>(r[R::kStateCode]), -2).Text("   ").Exp(r[R::kPlasticExtension], 13, 3);
    line.Char(' ').Exp(r[R::kPosPlasticExtension], 13, 3).Char(' ').Exp(r[R::kNegPlasticExtension], 13, 3);
    line.Exp(r[R::kStrainEnergy], 13, 3).Exp(r[R::kHystereticEnergy], 13, 3).Exp(r[R::kDampingEnergy], 13, 3);
    line.Char('\n');
    line.WriteTo(file);
}

void Damper::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s Mat.=%-s A=%-10.3E E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Mat().GetName().c_str(), A, E_Gp.c_str(), F_Gp.c_str());
    // C and eta are the values given at construction, not the secant coefficient of the moment.
    std::fprintf(file, "                            C=%-12.5E η=%-4.2f OutCode=%-d model_type=%-d\n", C, eta, OutCode,
                 modelType);
}
