/*
 * Models a rotational spring between two nodes about one axis. The constructor finds the axis n,
 * the row T that yields the relative rotation, and the scale between material stress and joint
 * moment. UpdateStaticState turns displacement increments into a rotation increment, drives the
 * material and reads back the moment; when the tangent changes, ReformTangent rebuilds K and dK.
 * UpdateDynamicState runs the static update first and adds a damping moment, which CommitState
 * clears.
 */
#include "Element/Joint.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "Link/OSigCategory.h"
#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr double kTiny = 1e-12;

}  // namespace

Joint::Joint(std::string tag, Node* nodeI, Node* nodeJ, Material* tmpMat, double Ki, int outCode, std::string axis,
             std::string eGp, double xK, double yK, double zK, Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 1, 6, 1, 0, 0, outCode, std::move(eGp), "0"), localAxis(std::move(axis))
{
    assert(tmpMat != NULL);
    assert(tmpRecorder != NULL);
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    recorder = tmpRecorder;
    materials.emplace_back(tmpMat->GetCopy());
    typeWord = "Joint";
    pointK[0] = xK;
    pointK[1] = yK;
    pointK[2] = zK;

    // Turns material tangent and stress into joint stiffness and moment: Ki = 5000 over an initial
    // tangent of 200 gives 25, so a stress of 4 is a moment of 100. Strain is not scaled: it is
    // the rotation itself. The floor avoids a division by zero.
    scale = Ki / std::max(Mat().GetInitialTangent(), 1e-10);
    k0 = previousStiffness = currentStiffness = Ki;

    double n[3] = {0.0, 0.0, 0.0};
    if (localAxis == "RX") {
        n[0] = 1.0;
    } else if (localAxis == "RY") {
        n[1] = 1.0;
    } else if (localAxis == "RZ") {
        n[2] = 1.0;
    } else {
        double length = 0.0;
        for (int k = 0; k < 3; ++k) {
            n[k] = pointK[k] - 0.5 * (nodeI->GetCoord(k) + nodeJ->GetCoord(k));
            length += n[k] * n[k];
        }
        // A point K at the midpoint gives n = 0 rather than NaN; T is then zero and the joint has
        // no stiffness.
        length = std::max(std::sqrt(length), kTiny);
        for (double& v : n) v /= length;
    }
    // T times the six nodal rotations is n . (rotation of I - rotation of J), so equal rotations
    // of both nodes give none in the joint.
    T.Resize(1, 6);
    for (int k = 0; k < 3; ++k) {
        T(0, k) = n[k];
        T(0, k + 3) = -n[k];
    }
    TT = T.Transpose();
    // The 6 x 6 pattern T' T stays fixed; the stiffness and damping matrices are this pattern
    // times a scalar.
    TTT = TT * T;
    K0 = TTT * k0;
    K = K0;
    dK.Resize(6, 6);
    C.Resize(6, 6);
    dC.Resize(6, 6);
    KG.Resize(6, 6);
    loadVector.Resize(6, 1);
    resistingForce.Resize(6, 1);
    dampingForce.Resize(6, 1);
    deviceForce.Resize(6, 1);
}

Joint::~Joint() = default;

void Joint::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    // Only components 3 to 5 of each node are taken, in the order of the columns of T.
    FillLocationArray(DOFIDTable, modelNodes, {3, 4, 5});
}

// Moves the present stiffness to previousStiffness before taking the new one, so dK holds only the
// change made by this call; a caller needing an earlier change must use it before the next call.
void Joint::ReformTangent()
{
    previousStiffness = currentStiffness;
    currentStiffness = fall.Handed(Mat()) * scale;
    ScaledInto(TTT, currentStiffness, K);
    ScaledInto(TTT, currentStiffness - previousStiffness, dK);
    stiffnessModified = true;
}

void Joint::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                              const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    // Set here also for the case that no reform follows: GetDampingChange then yields zero instead
    // of an earlier change.
    previousStiffness = currentStiffness;
    previousM = M;

    double d[6];
    GatherGlobal(DisplacementIncrVector, d);
    double dTheta = 0.0;
    for (int i = 0; i < 6; ++i) dTheta += T(0, i) * d[i];

    Material& mat = Mat();
    stiffnessModified = DriveMaterial(mat, dTheta, step);
    // A statement of its own, so that fall.Release runs whatever DriveMaterial returned.
    if (fall.Release(step)) stiffnessModified = true;

    M = mat.GetStress() * scale;
    posPlasticRotation = mat.GetPosPlasticStrain();
    negPlasticRotation = mat.GetNegPlasticStrain();

    // Trapezoid of the moment over the rotation: 100 rising to 140 over 0.001 gives (100 + 140) x
    // 0.001 x 0.5 = 0.12.
    const double dW = (previousM + M) * dTheta * 0.5;
    AddToEnergyGroup(groupData, dW);
    strainEnergy += dW;
    totalStrainEnergy += dW;
    // The whole increment counts while the material reports yield, not only its plastic part.
    if (mat.IsYielded()) hystereticEnergy += dW;

    if (stiffnessModified) {
        ReformTangent();
        // A fall taken at its floor hands out the same stiffness: no change to tell.
        stiffnessModified = fall.Changed(currentStiffness, previousStiffness);
        if (stiffnessModified) KModified = true;
    }
}

// When fall.Take returns true the matrices are rebuilt at once, so K and dK already hold the new
// stiffness when the caller sees true; on false they stay as they were.
bool Joint::TakeFalls(int step)
{
    if (!fall.Take(Mat(), step)) return false;
    ReformTangent();
    return true;
}

void Joint::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                               bool& CModified, const double* DisplacementIncrVector, const double* VelocityVector,
                               const double* VelocityIncrVector, double coefK, double coefK0, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Must come first: the damping moment needs the currentStiffness this call settles, and
    // CModified depends on its stiffnessModified.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);
    double d[6], velocity[6];
    GatherGlobal(DisplacementIncrVector, d);
    GatherGlobal(VelocityVector, velocity);
    double dTheta = 0.0, w = 0.0;
    for (int i = 0; i < 6; ++i) {
        dTheta += T(0, i) * d[i];
        w += T(0, i) * velocity[i];
    }
    const double previous = dampingMoment;
    // The same combination as in GetDampingMatrix: with coefK = 0.001, coefK0 = 0.002, both
    // stiffnesses 5000 and w = 0.1 the moment is (5 + 10) x 0.1 = 1.5.
    dampingMoment = (coefK * currentStiffness + coefK0 * k0) * w;
    const double dWd = (previous + dampingMoment) * dTheta * 0.5;
    dampingEnergyOwn += dWd;
    dampingEnergy += dWd;
    if (stiffnessModified) CModified = true;
}

void Joint::CommitState()
{
    Material& mat = Mat();
    // Called ahead of the test and kept in a variable: behind the || it would be skipped whenever
    // CommitMaterial returns true.
    const bool fallTaken = fall.Commit();
    if (CommitMaterial(mat) || fallTaken)
        ReformTangent();
    else
        stiffnessModified = false;
    // From here until the next dynamic update GetDampingForce gives zero and a result record holds
    // no damping moment; that update then averages its damping work from zero.
    dampingMoment = 0.0;
}

void Joint::UpdateEnvelope(double t)
{
    Material& mat = Mat();
    const double rot = mat.GetStrain();
    const double pl = mat.GetAccumPlasticStrain();
    momentEnv.Update(M, t);
    rotationEnv.Update(rot, t);
    plasticEnv.Update(pl, t);
}

const Matrix& Joint::GetDampingMatrix(double a, double b)
{
    ScaledInto(TTT, a * currentStiffness + b * k0, C);
    return C;
}

// Only the current stiffness enters: the part of GetDampingMatrix that depends on k0 is constant
// and drops out of the difference.
const Matrix& Joint::GetDampingChange(double a)
{
    ScaledInto(TTT, (currentStiffness - previousStiffness) * a, dC);
    return dC;
}

void Joint::ToGlobal(double moment, Matrix& out) const { ScaledInto(TT, moment, out); }

const Matrix& Joint::GetResistingForce()
{
    ToGlobal(M, resistingForce);
    return resistingForce;
}

const Matrix& Joint::GetDampingForce()
{
    ToGlobal(dampingMoment, dampingForce);
    return dampingForce;
}

const Matrix& Joint::GetDeviceForce()
{
    ToGlobal(deviceMoment, deviceForce);
    return deviceForce;
}

double Joint::GetResponse(int kind, int dof)
{
    assert(dof == 0);
    (void)dof;
    // Kinds 0 to 2 follow the order in which CreateOutputCategory adds its categories; another
    // kind reads as zero.
    switch (kind) {
    case 0: return M;
    case 1: return Mat().GetStrain();
    case 2: return Mat().GetAccumPlasticStrain();
    default: return 0.0;
    }
}

void Joint::CreateOutputCategory(OSigCategory*& elemCtgry)
{
    static const char label[OSigCategory::kLabelLength] = "Shear Deform.";
    // Must come first and leave elemCtgry pointing to a category, as the children are added
    // through it.
    Element::CreateOutputCategory(elemCtgry);
    for (const char* kind : {"FORCE", "DEFORMATION", "PLASTIC DEFORMATION"})
        elemCtgry->AddChild(new OSigCategory(kind, 1, label));
}

void Joint::PrintResponse(std::FILE* textFile, bool header)
{
    Material& mat = Mat();
    const double rot = mat.GetStrain();
    const double pl = mat.GetAccumPlasticStrain();
    if (OutCode == 1) {
        if (header) {
            std::fprintf(textFile, "\n  Joint Element\n");
            std::fprintf(textFile,
                         "  Elem.  Yield   Internal      Total       Now_Plas.    Accum._Plastic Rotation      "
                         "Total      Hysteresis    Damping\n");
            std::fprintf(textFile, "  Tag    Code     Moment      Rotation     Rotation      Positive      Negative    "
                                   "StrainEngy   StrainEngy    Energy\n");
        }
        // "  %-6s  %d  %13.3E%13.3E%13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n"
        Format::TextFormat line;
        line.Text("  ").Str(tag.c_str(), -6).Text("  ").Int(mat.GetStateCode()).Text("  ");
        line.Exp(M, 13, 3).Exp(rot, 13, 3).Exp(pl, 13, 3).Char(' ').Exp(posPlasticRotation, 13, 3).Char(' ');
        line.Exp(negPlasticRotation, 13, 3).Exp(totalStrainEnergy, 13, 3).Exp(hystereticEnergy, 13, 3);
        line.Exp(dampingEnergyOwn, 13, 3).Char('\n');
        line.WriteTo(textFile);
    }
}

void Joint::FillResultRecord(ResultRecord& record, double t)
{
    Material& mat = Mat();
    using R = Format::JointRecord;
    record[R::kTime] = t;
    // Stored as a double like the other entries; PrintHistoryLine casts it back to int.
    record[R::kStateCode] = mat.GetStateCode();
    record[R::kMoment] = M;
    record[R::kRotation] = mat.GetStrain();
    record[R::kPosPlasticRotation] = posPlasticRotation;
    record[R::kNegPlasticRotation] = negPlasticRotation;
    record[R::kDampingMoment] = dampingMoment;
    record[R::kMaxMoment] = momentEnv.max;
    record[R::kTimeMaxMoment] = momentEnv.timeMax;
    record[R::kMinMoment] = momentEnv.min;
    record[R::kTimeMinMoment] = momentEnv.timeMin;
    record[R::kMaxRotation] = rotationEnv.max;
    record[R::kTimeMaxRotation] = rotationEnv.timeMax;
    record[R::kMinRotation] = rotationEnv.min;
    record[R::kTimeMinRotation] = rotationEnv.timeMin;
    record[R::kMaxPlasticRotation] = plasticEnv.max;
    record[R::kTimeMaxPlasticRotation] = plasticEnv.timeMax;
    record[R::kMinPlasticRotation] = plasticEnv.min;
    record[R::kTimeMinPlasticRotation] = plasticEnv.timeMin;
    record[R::kPlasticRotation] = mat.GetAccumPlasticStrain();
    record[R::kStrainEnergy] = totalStrainEnergy;
    record[R::kHystereticEnergy] = hystereticEnergy;
    record[R::kDampingEnergy] = dampingEnergyOwn;
}

void Joint::PrintEnvelope(std::FILE* file, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n  Joint Element\n");
        std::fprintf(file, "  Elem.    --------- Maximum Internal Moment----------    ------------ Maximum Rotation "
                           "-------------    --------- Maximum Plastic Rotation---------\n");
        std::fprintf(file, "  Tag       Positive      Time     Negative      Time      Positive      Time     Negative"
                           "      Time      Positive      Time     Negative      Time\n");
    }
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -5);
    momentEnv.AppendTo(line);
    rotationEnv.AppendTo(line);
    plasticEnv.AppendTo(line);
    line.Char('\n');
    line.WriteTo(file);
}

// The numbers come from the record alone, so a line does not depend on the joint's present state.
void Joint::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n\n  %-s : Joint Element\n", tag.c_str());
        std::fprintf(file, "  Analysis   Yield   Internal      Total       Now_Plas.    Accum._Plastic Rotation      "
                           "Total      Hysteresis    Damping\n");
        std::fprintf(file, "  Time/Step  Code     Moment      Rotation     Rotation      Positive      Negative    "
                           "StrainEngy   StrainEngy    Energy\n");
    }
    // " %9.3f    %d  %13.3E%13.3E%13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n"
    using R = Format::JointRecord;
    Format::TextFormat line;
    line.Char(' ').Fixed(r[R::kTime], 9, 3).Text("    ").Int(static_cast<int>(r[R::kStateCode])).Text("  ");
    line.Exp(r[R::kMoment], 13, 3).Exp(r[R::kRotation], 13, 3).Exp(r[R::kPlasticRotation], 13, 3);
    line.Char(' ').Exp(r[R::kPosPlasticRotation], 13, 3).Char(' ').Exp(r[R::kNegPlasticRotation], 13, 3);
    line.Exp(r[R::kStrainEnergy], 13, 3).Exp(r[R::kHystereticEnergy], 13, 3).Exp(r[R::kDampingEnergy], 13, 3);
    line.Char('\n');
    line.WriteTo(file);
}

void Joint::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    // Initial tangent times scale gives back the Ki of the constructor, 200 x 25 = 5000, for
    // tangents of 1e-10 and more.
    std::fprintf(file, "I=%-s J=%-s Mat.=%-s Ki=%-10.3E E_Gp=%-s\n", nodes[0]->GetName().c_str(),
                 nodes[1]->GetName().c_str(), Mat().GetName().c_str(), Mat().GetInitialTangent() * scale, E_Gp.c_str());
    // The text 0 marks an axis given by point K, so its coordinates are printed instead of a
    // direction name.
    if (localAxis != "0")
        std::fprintf(file, "                            OutCode=%-d LocalDir.=%-s\n", OutCode, localAxis.c_str());
    else
        std::fprintf(file, "                            OutCode=%-d NodeK(%-4.2f,%-4.2f,%-4.2f)\n", OutCode, pointK[0],
                     pointK[1], pointK[2]);
}
