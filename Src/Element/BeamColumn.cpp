#include "Element/BeamColumn.h"

#include "AnalysisMethod/OSigCategory.h"
#include "Element/LinearElemCrdTransf.h"
#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "Model/GroupData.h"
#include "Model/RigidEndZone.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Section/Section.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>
#include <ostream>

namespace {

constexpr double kLengthFloor = 1e-30;
constexpr double kEventEnd = 0.99999999;
constexpr int kMaxPasses = 1000;
constexpr double kStiffnessChange = 1e-16;

}  // namespace

BeamColumn::BeamColumn(std::string tag, Node* nodeI, Node* nodeJ, Section* tmpSection, RigidEndZone* REZ, int geoK,
                       int outCode, ElemLoadCase* FEFCase, double lFac, const EndStiffness& endStiffness,
                       std::string eGp, std::string fGp, double phiY, Recorder* tmpRecorder)
    : Element(std::move(tag), 2, 10, 12, 0, 1, geoK, outCode, std::move(eGp), std::move(fGp)), rigidEndZone(REZ),
      loadCase(FEFCase), LFac(lFac), PhiY(phiY), coefficients(endStiffness)
{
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

    // The geometry and matrices are exactly those of the linear transformation.
    const LinearElemCrdTransf geometry(this->tag, nodeI, nodeJ, rigidEndZone, PhiY);
    dx = geometry.GetDX();
    dy = geometry.GetDY();
    dz = geometry.GetDZ();
    L = const_cast<LinearElemCrdTransf&>(geometry).GetLength();
    const_cast<LinearElemCrdTransf&>(geometry).GetLocalAxes(ex, ey, ez);
    A = geometry.GetCompatibility();
    AT = geometry.GetCompatibilityTranspose();
    G = geometry.GetTransverse();
    GT = geometry.GetTransverseTranspose();
    rotation = geometry.GetRotation();

    // Bending and shear act over the clear length, the axial and torsional springs over the
    // node-to-node length.
    sections.push_back(tmpSection->GetCopy(L, L0, coefficients));
    // The element drives its section with the six basic deformations; a fibre section (three
    // components, made for the fibre elements) cannot take them.
    if (Sec().GetStiffness().RowSize() != 6 || Sec().GetStiffness().ColSize() != 6)
        recorder->Fatal("Section assigned error in Element ", this->tag, "!\n", "Section: ", Sec().GetName(), " is a ",
                        Sec().GetTypeWord(), "; a BeamColumn element takes a BCSection, BCSection02 or BCSection03!\n",
                        "Exit execute!");

    F.Resize(10, 1);
    FPrev.Resize(10, 1);
    q.Resize(6, 1);
    qd.Resize(6, 1);
    deviceForces.Resize(6, 1);
    loadVector.Resize(12, 1);
    resistingForce.Resize(12, 1);
    dampingForce.Resize(12, 1);
    deviceForce.Resize(12, 1);
    dispIncr.Resize(12, 1);
    pDeltaForce.Resize(12, 1);
    KG.Resize(12, 12);
    k0 = Sec().GetStiffness();
    k = k0;
    kPrev = k0;
    K0 = AT * k0 * A;
    K = K0;
    dK.Resize(12, 12);
    C.Resize(12, 12);
    dC.Resize(12, 12);
    dKG.Resize(12, 12);
}

BeamColumn::~BeamColumn() = default;

void BeamColumn::CheckGeometry(Node* nodeI, Node* nodeJ)
{
    LinearElemCrdTransf::CheckSpan(*recorder, tag, nodeI, nodeJ, rigidEndZone);
}

void BeamColumn::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2, 3, 4, 5});
}

void BeamColumn::Gather(const double* global, Matrix& local) const
{
    if (local.RowSize() != 12 || local.ColSize() != 1) local.Resize(12, 1);
    for (int i = 0; i < 12; ++i) {
        const int n = locationArray[i];
        local(i, 0) = n >= 1 ? global[n - 1] : 0.0;
    }
}

bool BeamColumn::StiffnessDiffers(const Matrix& before, const Matrix& after) const
{
    for (int r = 0; r < after.RowSize(); ++r)
        for (int c = 0; c <= r; ++c)
            if (std::fabs(after(r, c) - before(r, c)) > kStiffnessChange) return true;
    return false;
}

void BeamColumn::ReformTangent()
{
    kPrev = k;
    k = Sec().GetStiffness();
    K = AT * k * A;
    dK = AT * (k - kPrev) * A;
    stiffnessModified = true;
}

void BeamColumn::FormGeometricIncrement()
{
    const double g = (F(8, 0) - FPrev(8, 0)) / L;
    Matrix G4;
    G4.Resize(4, 4);
    for (int a : {0, 2})
        for (int b : {0, 2}) G4(a, b) = g;
    for (int a : {1, 3})
        for (int b : {1, 3}) G4(a, b) = g;
    dKG = GT * G4 * G;
}

void BeamColumn::ConvergenceFailure(int step)
{
    const std::string& name = Sec().GetName();
    Console::Err() << "\nSection " << name << " of Element " << tag << " failed to converge! (step " << step << ")"
                   << '\n'
                   << "Exit execution!" << std::endl;
    Console::Out() << "Press any key to close this window" << std::endl;
    recorder->Echo("Section %s of Element %s failed to converge! ( step  %-4d) \n", name.c_str(), tag.c_str(), step);
    recorder->Echo("Exit execution! \n");
    std::fflush(recorder->echoFile);
    Console::FatalExit();
}

void BeamColumn::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& KModified,
                                   const double* DisplacementIncrVector, int step)
{
    assert(DisplacementIncrVector != NULL);
    kPrev = k;
    FPrev = F;

    Gather(DisplacementIncrVector, dispIncr);
    deformationIncr.SetProduct(A, dispIncr);
    const Matrix& dv = deformationIncr;

    Section& section = Sec();
    stiffnessStart = section.GetStiffness();
    const Matrix& kStart = stiffnessStart;
    double h = 0.0;
    int passes = 0;
    do {
        if (++passes > kMaxPasses) ConvergenceFailure(step);
        double f = 0.0;
        section.GetEventFactor(f, dv, 1.0 - h, step);
        section.UpdateState(dv, step, f);
        h += f;
    } while (!(h > kEventEnd));

    stiffnessModified = StiffnessDiffers(kStart, section.GetStiffness());

    forceIncr.SetProduct(kPrev, dv);
    const Matrix& dqe = forceIncr;
    F = section.GetForce();

    if (GeoK == 1) {
        FormGeometricIncrement();
        KG += dKG;
        pDeltaForce += KG * dispIncr;
        AccumulateGeometricIncrement();
    }

    q(0, 0) = F(8, 0);
    q(1, 0) = F(9, 0);
    q(2, 0) = F(0, 0);
    q(3, 0) = F(1, 0);
    q(4, 0) = F(2, 0);
    q(5, 0) = F(3, 0);

    NI -= dqe(0, 0);
    NJ += dqe(0, 0);

    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const bool upperJ = dy >= 0.0;
            const double N = upperJ ? NJ : NI;
            const double vy = upperJ ? F(5, 0) : F(4, 0);
            const double vz = upperJ ? F(7, 0) : F(6, 0);
            const int end = upperJ ? 6 : 0;
            double f[3];
            for (int c = 0; c < 3; ++c) {
                f[c] = N * ex[c] + vy * ey[c] + vz * ez[c];
                if (GeoK == 1) f[c] += pDeltaForce(end + c, 0);
            }
            groupData.forceSumX[g] += f[0];
            groupData.forceSumY[g] += f[1];
            groupData.forceSumZ[g] += f[2];
        }
    }

    double Wb = 0.0;
    for (int i = 0; i < 4; ++i) Wb += dv(i + 2, 0) * (F(i, 0) + FPrev(i, 0)) * 0.5;
    double Wa = 0.0;
    for (int i = 0; i < 2; ++i) Wa += dv(i, 0) * (F(8 + i, 0) + FPrev(8 + i, 0)) * 0.5;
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
    Gather(DisplacementIncrVector, dispIncr);
    deformationIncr.SetProduct(A, dispIncr);
    double f = 0.0;
    Sec().GetEventFactor(f, deformationIncr, 1.0, step);
    return f;
}

void BeamColumn::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData,
                                    bool& KModified, bool& CModified, const double* DisplacementIncrVector,
                                    const double* VelocityVector, const double* VelocityIncrVector, double a,
                                    double b, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);

    Gather(DisplacementIncrVector, dynamicDispIncr);
    Gather(VelocityVector, velocity);
    dynamicDeformationIncr.SetProduct(A, dynamicDispIncr);
    localVelocity.SetProduct(A, velocity);
    const Matrix& dv = dynamicDeformationIncr;
    qdPrev = qd;
    // qd = (k a + k0 b) vb
    damping = k;
    damping *= a;
    dampingK0 = k0;
    dampingK0 *= b;
    damping += dampingK0;
    qd.SetProduct(damping, localVelocity);

    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            const Matrix& fd = GetDampingForce();  // kept buffer: nothing allocated per step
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
    if (stiffnessModified) CModified = true;
}

void BeamColumn::CommitState()
{
    Section& section = Sec();
    const Matrix kStart = section.GetStiffness();
    section.CommitState();
    const Matrix kEnd = section.GetStiffness();
    stiffnessModified = StiffnessDiffers(kStart, kEnd);
    if (stiffnessModified) ReformTangent();
    qd.Zero();
}

void BeamColumn::UpdateEnvelope(double t) { output.UpdateEnvelope(t, F, Sec()); }

const Matrix& BeamColumn::GetDampingMatrix(double a, double b)
{
    C = AT * (k * a + k0 * b) * A;
    return C;
}

const Matrix& BeamColumn::GetDampingChange(double a)
{
    dC = AT * ((k - kPrev) * a) * A;
    return dC;
}

void BeamColumn::AccumulateGeometricIncrement()
{
    if (geometricHandedOver) {
        pendingKG = dKG;
        geometricHandedOver = false;
    } else {
        pendingKG += dKG;
    }
}

const Matrix& BeamColumn::GetGeometricStiffness()
{
    // Everything the state updates added to KG since the last hand-over, however many steps
    // and corrections that took: the system's K then holds the geometric stiffness of the
    // whole axial force. Asked again before the next update, it gives the same matrix (for a
    // second array such as an effective stiffness).
    if (GeoK != 1) return dKG;
    geometricHandedOver = true;
    return pendingKG.RowSize() == 0 ? dKG : pendingKG;  // sized by the first state update
}

const Matrix& BeamColumn::GetResistingForce()
{
    resistingForce.SetProduct(AT, q);
    if (GeoK == 1) resistingForce += pDeltaForce;
    return resistingForce;
}

const Matrix& BeamColumn::GetDampingForce()
{
    dampingForce.SetProduct(AT, qd);
    return dampingForce;
}

const Matrix& BeamColumn::GetDeviceForce()
{
    deviceForce.SetProduct(AT, deviceForces);
    return deviceForce;
}

const Matrix& BeamColumn::GetElementLoadVector()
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
        if (load->IsGlobal() == 0) v = rotation * v;
        loadVector += v;
    }
    return loadVector;
}

double BeamColumn::GetResponse(int kind, int dof)
{
    assert(dof <= 9 && dof >= 0);
    switch (kind) {
    case 0: return F(dof, 0);
    case 1: return Sec().GetDeformation()[dof];
    case 2: return Sec().GetAccumPlasticDeform()[dof];
    default: return 0.0;
    }
}

void BeamColumn::FillResultRecord(ResultRecord& record, double t)
{
    output.FillResultRecord(record, t, F, Sec(), {strainEnergyOwn, hystereticEnergy, dampingEnergyOwn});
}

void BeamColumn::PrintResponse(std::FILE* textFile, bool header)
{
    output.PrintResponse(textFile, header, tag, OutCode, F, Sec(),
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
    const EndStiffness& c = coefficients;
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
