/*
 * Runs a linear two-node element from a fixed 12 x 12 stiffness. The constructor builds the axis
 * matrix R from the node coordinates and turns the stiffness to global axes once. Each state
 * update then works in local axes: GatherLocal turns the displacement increments, and u, F and the
 * energy are accumulated from them. Envelopes, result records and the response print read the u
 * and F left by the last update, so they belong after it, while PrintHistoryLine works from a
 * filled record.
 */
#include "Element/HybridBC.h"

#include "Format/ElementLayouts.h"
#include "Format/TextFormat.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>
#include <string>

namespace {

// Both the smallest length Norm returns and the x and z offset, as an absolute length, up to which
// the element counts as lying along Y.
constexpr double kTiny = 1e-12;

// Column titles of the response and history lines, end I then end J.
const char* const kTitles[6][2] = {{"AxialForce", "AxialExten."},  {"ShearForce", "ShearDeform"},
                                   {"ShearForce", "ShearDeform"},  {"Torsion", "Twist"},
                                   {"BendingMom.", "BendingRot."}, {"BendingMom.", "BendingRot."}};
// Banner titles of the envelope line.
const char* const kLongTitles[6][2] = {{"AxialForce", "AxialExtension"},     {"ShearForce", "ShearDeformation"},
                                       {"ShearForce", "ShearDeformation"},   {"Torsion", "Twist"},
                                       {"BendingMoment", "BendingRotation"}, {"BendingMoment", "BendingRotation"}};
// Symbols of force and deformation per component of one end.
const char* const kSymbols[6][2] = {{"Fx", "Ux"}, {"Fy", "Uy"}, {"Fz", "Uz"}, {"Mx", "Rx"}, {"My", "Ry"}, {"Mz", "Rz"}};

std::string Symbol(int i, int kind) { return std::string("(") + kSymbols[i % 6][kind] + (i < 6 ? "_I)" : "_J)"); }

// The floor keeps Unit from dividing by zero: a zero vector comes out of Unit as zeros, not as
// NaN.
double Norm(const double a[3])
{
    const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return n > kTiny ? n : kTiny;
}

// out must not be the same array as a or b, because out[0] is written before a[0] and b[0] are
// last read.
void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void Unit(const double a[3], double out[3])
{
    const double n = Norm(a);
    for (int k = 0; k < 3; ++k) out[k] = a[k] / n;
}

// The two title lines of the response and history lines after their leading texts.
void WriteColumnTitles(std::FILE* file, const char* first, const char* second)
{
    // Both leading texts must be as wide as the start of the caller's data rows, since the 24
    // titles of 13 characters follow directly: 8 characters for PrintResponse, 11 for
    // PrintHistoryLine.
    Format::TextFormat line;
    line.Text(first);
    for (int i = 0; i < 12; ++i)
        for (int kind = 0; kind < 2; ++kind) line.Str(kTitles[i % 6][kind], 13);
    line.Char('\n').Text(second);
    for (int i = 0; i < 12; ++i)
        for (int kind = 0; kind < 2; ++kind) line.Str(Symbol(i, kind).c_str(), 13);
    line.Char('\n');
    line.WriteTo(file);
}

}  // namespace

HybridBC::HybridBC(std::string tag, Node* nodeI, Node* nodeJ, const Matrix& stiffness, int outCode, std::string eGp,
                   std::string fGp)
    : Element(std::move(tag), 2, 12, 12, 0, 0, 0, outCode, std::move(eGp), std::move(fGp))
{
    assert(nodeI != NULL && nodeJ != NULL);
    assert(stiffness.RowSize() == 12 && stiffness.ColSize() == 12);
    nodes.push_back(nodeI);
    nodes.push_back(nodeJ);
    typeWord = "SpecimenBC";

    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = nodeJ->GetCoord(k) - nodeI->GetCoord(k);
    dy = d[1];
    double ex[3], ey[3], ez[3];
    Unit(d, ex);
    // A shift towards global Y spans no plane with an ex that is itself along Y, as their cross
    // product would vanish, so here the shift goes towards Z.
    if (std::fabs(d[0]) <= kTiny && std::fabs(d[2]) <= kTiny) {
        // Along the global Y axis: ey normal to the plane of the element and the global Z axis.
        const double shifted[3] = {ex[0], ex[1], ex[2] + 0.1};
        double a[3], b[3];
        Cross(shifted, ex, a);
        Unit(a, ey);
        Cross(ex, a, b);
        Unit(b, ez);
    } else {
        // ez normal to the plane of the element and the global Y axis.
        const double shifted[3] = {ex[0], ex[1] + 0.1, ex[2]};
        // The 0.1 only has to tilt the vector; Unit removes its size. For ex = (1,0,0), c =
        // (0,0,0.1) gives ez = (0,0,1) and b = (0,0.1,0) gives ey = (0,1,0).
        double c[3], b[3];
        Cross(ex, shifted, c);
        Unit(c, ez);
        Cross(c, ex, b);
        Unit(b, ey);
    }
    for (int k = 0; k < 3; ++k) {
        R[0][k] = ex[k];
        R[1][k] = ey[k];
        R[2][k] = ez[k];
    }

    Matrix T;
    T.Resize(12, 12);
    for (int block = 0; block < 4; ++block)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) T(3 * block + r, 3 * block + c) = R[r][c];
    K = stiffness;
    // Local displacements are T x global, so the global stiffness is T' K T. No later step changes
    // K0 or Kt, which is why the updates leave KModified alone.
    K0 = T.Transpose() * K * T;
    Kt = K0;
    zero.Resize(12, 12);
    C.Resize(12, 12);
    loadVector.Resize(12, 1);
    output.Resize(12, 1);
}

HybridBC::~HybridBC() = default;

void HybridBC::SetLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes)
{
    FillLocationArray(DOFIDTable, modelNodes, {0, 1, 2, 3, 4, 5});
}

// Applies R to each group of three values, which equals a product with the full T without its zero
// blocks.
void HybridBC::GatherLocal(const double* global, Vector12& local) const
{
    double g[12];
    GatherGlobal(global, g);
    for (int block = 0; block < 4; ++block)
        for (int r = 0; r < 3; ++r) {
            double sum = 0.0;
            for (int c = 0; c < 3; ++c) sum += R[r][c] * g[3 * block + c];
            local[static_cast<std::size_t>(3 * block + r)] = sum;
        }
}

// Adds the increment to u and F at once, so an increment must be passed one time only: a second
// call with the same vector would count its displacement, force and energy twice.
void HybridBC::UpdateStaticState(double& strainEnergy, GroupData& groupData, bool& /*KModified*/,
                                 const double* DisplacementIncrVector, int /*step*/)
{
    assert(DisplacementIncrVector != NULL);
    Fp = F;
    GatherLocal(DisplacementIncrVector, du);
    for (std::size_t i = 0; i < 12; ++i) u[i] += du[i];
    for (int i = 0; i < 12; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 12; ++j) sum += K(i, j) * du[static_cast<std::size_t>(j)];
        F[static_cast<std::size_t>(i)] += sum;
    }

    // F is local, so the forces of the chosen end are turned by the transpose of R before they
    // join the group's global sums. A negative index from the search leaves the sums alone.
    if (!NameText::IsNoGroup(F_Gp)) {
        const int g = groupData.FindForceGroup(F_Gp);
        if (g >= 0) {
            // The upper end: J unless J lies below I.
            const std::size_t end = dy >= 0.0 ? 6 : 0;
            double global[3];
            for (int c = 0; c < 3; ++c) {
                global[c] = 0.0;
                for (int r = 0; r < 3; ++r) global[c] += R[r][c] * F[end + static_cast<std::size_t>(r)];
            }
            const auto k = static_cast<std::size_t>(g);
            groupData.forceSumX[k] += global[0];
            groupData.forceSumY[k] += global[1];
            groupData.forceSumZ[k] += global[2];
        }
    }

    double dW = 0.0;
    // The trapezoid is exact for a linear element: a force rising from 0 to 10 over du = 0.02
    // gives 0.5 x (0 + 10) x 0.02 = 0.1.
    for (std::size_t i = 0; i < 12; ++i) dW += (Fp[i] + F[i]) * du[i];
    dW *= 0.5;
    AddToEnergyGroup(groupData, dW);
    strainEnergy += dW;
}

void HybridBC::UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groupData, bool& KModified,
                                  bool& /*CModified*/, const double* DisplacementIncrVector,
                                  const double* VelocityVector, const double* VelocityIncrVector, double /*coefK*/,
                                  double /*coefK0*/, int step)
{
    assert(DisplacementIncrVector != NULL && VelocityVector != NULL && VelocityIncrVector != NULL);
    (void)VelocityIncrVector;
    // Must come first: it fills du, which the damping work below uses.
    UpdateStaticState(strainEnergy, groupData, KModified, DisplacementIncrVector, step);
    GatherLocal(VelocityVector, v);
    // The specimen has no damping of its own: its damping force stays zero.
    const Vector12 previousFd = Fd;
    Fd = Vector12{};
    double dWd = 0.0;
    for (std::size_t i = 0; i < 12; ++i) dWd += (Fd[i] + previousFd[i]) * du[i];
    dampingEnergy += 0.5 * dWd;
}

void HybridBC::CommitState() { Fd = Vector12{}; }

void HybridBC::UpdateEnvelope(double t)
{
    for (std::size_t i = 0; i < 12; ++i) {
        forceEnv[i].Update(F[i], t);
        deformationEnv[i].Update(u[i], t);
    }
}

const Matrix& HybridBC::GetDampingMatrix(double /*a*/, double /*b*/)
{
    C.Zero();
    return C;
}

const Matrix& HybridBC::GetDampingChange(double /*a*/) { return zero; }

// output is shared by the four force getters, so a returned reference keeps its values only until
// the next of them is called; copy it to hold two at once.
const Matrix& HybridBC::GetResistingForce()
{
    output.Zero();
    return output;
}

const Matrix& HybridBC::GetStaticResistingForce()
{
    // Row and column are swapped against GatherLocal: the transpose of R turns local forces to
    // global, and it is the inverse because the axes are orthonormal.
    for (int block = 0; block < 4; ++block)
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int r = 0; r < 3; ++r) sum += R[r][c] * F[static_cast<std::size_t>(3 * block + r)];
            output(3 * block + c, 0) = sum;
        }
    return output;
}

const Matrix& HybridBC::GetDampingForce()
{
    output.Zero();
    return output;
}

const Matrix& HybridBC::GetDeviceForce()
{
    // No device acts on a specimen: its source is zero.
    output.Zero();
    return output;
}

void HybridBC::PrintResponse(std::FILE* textFile, bool header)
{
    if (OutCode == 1) {
        if (header) {
            std::fprintf(textFile, "\n  SpecimenBC Element\n");
            WriteColumnTitles(textFile, "  Elem. ", "  Tag   ");
        }
        Format::TextFormat line;
        line.Text("  ").Str(tag.c_str(), -6);
        for (std::size_t i = 0; i < 12; ++i) line.Exp(F[i], 13, 3).Exp(u[i], 13, 3);
        line.Char('\n');
        line.WriteTo(textFile);
    }
}

// PrintHistoryLine reads time, force and deformation back through the same HybridBCRecord offsets,
// so the two must change together.
void HybridBC::FillResultRecord(ResultRecord& record, double t)
{
    using Rec = Format::HybridBCRecord;
    record[Rec::kTime] = t;
    for (int i = 0; i < 12; ++i) {
        const auto k = static_cast<std::size_t>(i);
        record[Rec::Force(i)] = F[k];
        record[Rec::Deformation(i)] = u[k];
        double* x = record + Rec::Extremes(i);
        x[Rec::kMaxForce] = forceEnv[k].max;
        x[Rec::kTimeMaxForce] = forceEnv[k].timeMax;
        x[Rec::kMinForce] = forceEnv[k].min;
        x[Rec::kTimeMinForce] = forceEnv[k].timeMin;
        x[Rec::kMaxDeformation] = deformationEnv[k].max;
        x[Rec::kTimeMaxDeformation] = deformationEnv[k].timeMax;
        x[Rec::kMinDeformation] = deformationEnv[k].min;
        x[Rec::kTimeMinDeformation] = deformationEnv[k].timeMin;
    }
}

void HybridBC::PrintEnvelope(std::FILE* file, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n  SpecimenBC Element\n");
        // One dashed banner per quantity over its four columns (47 characters).
        Format::TextFormat titles;
        titles.Text("  Elem.");
        for (int i = 0; i < 12; ++i)
            for (int kind = 0; kind < 2; ++kind) {
                const std::string label = std::string(" ") + kLongTitles[i % 6][kind] + " " + Symbol(i, kind) + " ";
                // With the leading space a banner takes 47 characters: " AxialForce (Fx_I) " has
                // 19, which leaves 46 - 19 = 27 dashes, 13 before and 14 after. A label of 46 or
                // more gets one dash on each side and widens the line.
                const int dashes = 46 - static_cast<int>(label.size());
                const int left = dashes > 0 ? dashes / 2 : 1;
                const int right = dashes > 0 ? dashes - left : 1;
                titles.Char(' ').Text(std::string(static_cast<std::size_t>(left), '-'));
                titles.Text(label).Text(std::string(static_cast<std::size_t>(right), '-'));
            }
        titles.Char('\n').Text("  Tag  ");
        for (int q = 0; q < 24; ++q)
            titles.Char(' ').Str("Positive", 13).Str("Time", 10).Str("Negative", 13).Str("Time", 10);
        titles.Char('\n');
        titles.WriteTo(file);
    }
    Format::TextFormat line;
    line.Text("  ").Str(tag.c_str(), -5);
    for (std::size_t i = 0; i < 12; ++i)
        for (const Extremes* e : {&forceEnv[i], &deformationEnv[i]}) e->AppendTo(line);
    line.Char('\n');
    line.WriteTo(file);
}

void HybridBC::PrintHistoryLine(std::FILE* file, const double* r, bool header)
{
    if (OutCode != 1) return;
    if (header) {
        std::fprintf(file, "\n\n  %-s : SpecimenBC Element\n", tag.c_str());
        WriteColumnTitles(file, "  Analysis ", "  Time/Step");
    }
    using Rec = Format::HybridBCRecord;
    Format::TextFormat line;
    // Time takes 1 + 9 + 1 = 11 characters, the width of the leading title texts.
    line.Char(' ').Fixed(r[Rec::kTime], 9, 3).Char(' ');
    for (int i = 0; i < 12; ++i) line.Exp(r[Rec::Force(i)], 13, 3).Exp(r[Rec::Deformation(i)], 13, 3);
    line.Char('\n');
    line.WriteTo(file);
}

// Unlike the other printers, this one does not look at OutCode.
void HybridBC::PrintDefinition(std::FILE* file)
{
    std::fprintf(file, "   %-6s    ", tag.c_str());
    std::fprintf(file, "%-13s  ", typeWord.c_str());
    std::fprintf(file, "I=%-s J=%-s E_Gp=%-s F_Gp=%-s\n", nodes[0]->GetName().c_str(), nodes[1]->GetName().c_str(),
                 E_Gp.c_str(), F_Gp.c_str());
}
