#include "Element/Truss.h"
#include "../Model/ModelTestSupport.h"
#include "Format/ElementLayouts.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/FixedEndForce.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Two nodes, a material prototype and a recorder; the element's location array numbers its six
// DOFs 1 to 6 so that increments are given directly in global components.
struct TrussFixture {
    TrussFixture(std::array<double, 3> xi, std::array<double, 3> xj, Material* proto, double A, int geoK = 0,
                 int outCode = 1, std::string eGp = "0", std::string fGp = "0", ElemLoadCase* lc = nullptr,
                 double lfac = 0.0)
        : I("n1", xi[0], xi[1], xi[2]), J("n2", xj[0], xj[1], xj[2]), prototype(proto)
    {
        truss = std::make_unique<Truss>("t1", &I, &J, prototype.get(), A, geoK, outCode, lc, lfac, eGp, fGp,
                                        cap.recorder.get());
        table.Resize(2, 6);
        for (int k = 0; k < 3; ++k) {
            table(0, k) = k + 1;
            table(1, k) = k + 4;
        }
        const std::vector<Node*> modelNodes = {&I, &J};
        truss->SetLocationArray(table, modelNodes);
    }
    // Static increment in global components (UX, UY, UZ at I, then at J).
    void Move(std::array<double, 6> du, int step = 1)
    {
        truss->UpdateStaticState(strainEnergy, groups, modified, du.data(), step);
    }
    // Moves node J along the axis by delta.
    void Stretch(double delta, int step = 1)
    {
        const double* e = truss->GetAxis();
        Move({0, 0, 0, delta * e[0], delta * e[1], delta * e[2]}, step);
    }

    CapturedRecorder cap;
    SpaceNode I, J;
    std::unique_ptr<Material> prototype;
    std::unique_ptr<Truss> truss;
    Matrix table;
    GroupData groups;
    double strainEnergy = 0.0;
    bool modified = false;
};

Material* MakeElastic(double E)
{
    std::string name = "mat";
    return new Elastic(name, E, 0.0);
}

Material* MakeBilinear(double E, double shr, double fy)
{
    std::string name = "steel";
    return new Bilinear(name, E, shr, fy, -fy, 0.0);
}

struct Orientation {
    const char* what;
    std::array<double, 3> j;  // node J; node I at (1, 2, 3)
};

const Orientation kOrientations[] = {
    {"along +X", {4, 2, 3}}, {"along -X", {-2, 2, 3}}, {"along +Y", {1, 5, 3}},         {"along -Y", {1, -1, 3}},
    {"along +Z", {1, 2, 6}}, {"inclined", {3, 5, 9}},  {"in the X-Z plane", {4, 2, 7}},
};

}  // namespace

// The axial stiffness is EA/L along the axis and nothing across it, in every orientation,
// members along Y included; an axial stretch gives N = EA/L x delta and opposite end forces.
TEST(Truss, AxialStiffnessIsEAOverLInEveryOrientation)
{
    const double E = 2.0e5, A = 3.0;
    for (const auto& o : kOrientations) {
        SCOPED_TRACE(o.what);
        TrussFixture f({1, 2, 3}, o.j, MakeElastic(E), A);
        const double d[3] = {o.j[0] - 1, o.j[1] - 2, o.j[2] - 3};
        const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const double k = E * A / L;
        EXPECT_NEAR(f.truss->GetLength(), L, 1e-12);
        const Matrix& K = f.truss->GetInitialStiffness();
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const double v = k * d[a] * d[b] / (L * L);
                EXPECT_NEAR(K(a, b), v, 1e-9 * k);
                EXPECT_NEAR(K(a + 3, b + 3), v, 1e-9 * k);
                EXPECT_NEAR(K(a, b + 3), -v, 1e-9 * k);
            }
        // The transverse directions are unit vectors perpendicular to the axis and to each other.
        const double* e = f.truss->GetAxis();
        const double* p = f.truss->GetTransverseP();
        const double* q = f.truss->GetTransverseQ();
        auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        EXPECT_NEAR(dot(p, p), 1, 1e-12);
        EXPECT_NEAR(dot(q, q), 1, 1e-12);
        EXPECT_NEAR(dot(e, p), 0, 1e-12);
        EXPECT_NEAR(dot(e, q), 0, 1e-12);
        EXPECT_NEAR(dot(p, q), 0, 1e-12);

        // A transverse move of node J strains nothing (small displacements).
        f.Move({0, 0, 0, 1e-6 * p[0], 1e-6 * p[1], 1e-6 * p[2]});
        EXPECT_NEAR(f.truss->GetAxialForce(), 0.0, 1e-12);
        f.Stretch(1e-3);
        EXPECT_NEAR(f.truss->GetAxialForce(), k * 1e-3, 1e-9 * k);
        const Matrix& R = f.truss->GetResistingForce();
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(R(a, 0), -k * 1e-3 * e[a], 1e-9 * k);
            EXPECT_NEAR(R(a + 3, 0), k * 1e-3 * e[a], 1e-9 * k);
        }
        EXPECT_FALSE(f.modified);
    }
}

TEST(Truss, TransverseAxesFollowTheMemberDirection)
{
    struct Case {
        std::array<double, 3> j;
        std::array<double, 3> p, q;
    } cases[] = {
        {{5, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // along X: p = +Y, q = +Z
        {{0, 0, 5}, {0, 1, 0}, {-1, 0, 0}},  // along Z: p = +Y, q = -X
        {{0, 5, 0}, {-1, 0, 0}, {0, 0, 1}},  // along Y: p = -X, q = +Z
    };
    for (const auto& c : cases) {
        TrussFixture f({0, 0, 0}, c.j, MakeElastic(1.0), 1.0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(f.truss->GetTransverseP()[k], c.p[k], 1e-12);
            EXPECT_NEAR(f.truss->GetTransverseQ()[k], c.q[k], 1e-12);
        }
    }
}

// Bilinear steel E = 200, fy = 0.4 (yield strain 0.002), hardening ratio 0.1, A = 2, L = 4:
// the event loop stops at yield and goes on along the hardening branch within one increment.
TEST(Truss, EventToEventStateDeterminationThroughYield)
{
    const double E = 200.0, fy = 0.4, shr = 0.1, A = 2.0, L = 4.0;
    TrussFixture f({0, 0, 0}, {0, L, 0}, MakeBilinear(E, shr, fy), A);
    Truss& t = *f.truss;

    // Elastic increment: strain 0.001.
    f.Stretch(0.001 * L);
    EXPECT_NEAR(t.GetAxialForce(), E * 0.001 * A, 1e-12);
    EXPECT_FALSE(f.modified);
    EXPECT_FALSE(t.IsStiffnessModified());
    t.CommitState();

    // Through yield to strain 0.004: stress = fy + shr E (0.004 - 0.002) = 0.44.
    const double N0 = t.GetAxialForce();
    f.Stretch(0.003 * L, 2);
    const double N1 = (fy + shr * E * 0.002) * A;
    EXPECT_NEAR(t.GetAxialForce(), N1, 1e-12);
    EXPECT_TRUE(f.modified);
    EXPECT_TRUE(t.IsStiffnessModified());
    const double kt = shr * E * A / L, ke = E * A / L;
    EXPECT_NEAR(t.GetTangentStiffness()(1, 1), kt, 1e-12);
    EXPECT_NEAR(t.GetTangentStiffness()(1, 4), -kt, 1e-12);
    EXPECT_NEAR(t.GetStiffnessChange()(1, 1), kt - ke, 1e-12);
    EXPECT_NEAR(t.GetInitialStiffness()(1, 1), ke, 1e-12);
    // Trapezoidal energy over the whole increment.
    const double W = 0.5 * (0 + N0) * 0.001 * L + 0.5 * (N0 + N1) * 0.003 * L;
    EXPECT_NEAR(f.strainEnergy, W, 1e-12);
    EXPECT_NEAR(t.GetTotalStrainEnergy(), W, 1e-12);
    EXPECT_NEAR(t.GetHystereticEnergy(), 0.5 * (N0 + N1) * 0.003 * L, 1e-12);
    EXPECT_NEAR(t.GetResponse(1, 0), 0.004 * L, 1e-12);
    // Plastic strain of the law: total strain less the yield strain of its yielding part.
    EXPECT_NEAR(t.GetResponse(2, 0), (0.004 - 0.002) * L, 1e-9);

    // The law's committed yielded state offers the elastic tangent again: the commit re-forms it.
    t.CommitState();
    EXPECT_TRUE(t.IsStiffnessModified());
    EXPECT_NEAR(t.GetTangentStiffness()(1, 1), ke, 1e-12);
    EXPECT_NEAR(t.GetStiffnessChange()(1, 1), ke - kt, 1e-12);

    // Unloading by strain 0.001 stays elastic: the tangent is unchanged and the flag cleared.
    f.modified = false;
    f.Stretch(-0.001 * L, 3);
    EXPECT_NEAR(t.GetAxialForce(), N1 - E * 0.001 * A, 1e-12);
    EXPECT_FALSE(f.modified);
    EXPECT_FALSE(t.IsStiffnessModified());
    t.CommitState();
    EXPECT_FALSE(t.IsStiffnessModified());
}

// Every energy increment is 0.5 x (N before + N after) x axial increment, added to the element, the
// caller's sum and the energy group; the caller's modified flag is never cleared by the element.
TEST(Truss, EnergyByTrapezoidalRuleAndEnergyGroup)
{
    TrussFixture f({0, 0, 0}, {3, 0, 4}, MakeElastic(100.0), 1.0, 0, 1, "eg1");
    f.groups.AddEnergyGroup("EG0");
    f.groups.AddEnergyGroup("EG1");
    const double k = 100.0 / 5.0;
    const double steps[] = {0.01, 0.02, -0.005};
    double N = 0, W = 0;
    f.modified = true;
    for (double d : steps) {
        f.Stretch(d);
        const double N1 = N + k * d;
        W += 0.5 * (N + N1) * d;
        N = N1;
    }
    EXPECT_NEAR(f.strainEnergy, W, 1e-14);
    EXPECT_NEAR(f.groups.energySum[1], W, 1e-14);
    EXPECT_EQ(f.groups.energySum[0], 0.0);
    EXPECT_TRUE(f.modified);
    EXPECT_EQ(f.truss->GetHystereticEnergy(), 0.0);
}

// With GeoK on, a change of axial force dN gives the geometric stiffness dN/L across the axis.
TEST(Truss, GeometricStiffnessIsNOverLAcrossTheAxis)
{
    const double E = 1000.0, A = 1.0, L = 2.0;
    TrussFixture f({0, 0, 0}, {L, 0, 0}, MakeElastic(E), A, 1);
    f.Stretch(0.01);
    const double g = E * A / L * 0.01 / L;
    const Matrix& KG = f.truss->GetGeometricStiffness();
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
            double expected = 0;
            const int ra = a % 3, rb = b % 3;
            if (ra == rb && ra != 0) expected = (a / 3 == b / 3) ? g : -g;
            EXPECT_NEAR(KG(a, b), expected, 1e-12) << a << "," << b;
        }
    // A transverse move of node J then adds the P-delta force KG d to the resisting force.
    f.Move({0, 0, 0, 0, 1e-4, 0});
    const Matrix& R = f.truss->GetResistingForce();
    EXPECT_NEAR(R(4, 0), g * 1e-4, 1e-12);
    EXPECT_NEAR(R(1, 0), -g * 1e-4, 1e-12);
    // The geometric increment of an unchanged axial force is zero.
    EXPECT_NEAR(f.truss->GetGeometricStiffness()(1, 1), 0.0, 1e-12);

    TrussFixture off({0, 0, 0}, {L, 0, 0}, MakeElastic(E), A, 0);
    off.Stretch(0.01);
    const Matrix& zero = off.truss->GetGeometricStiffness();
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) EXPECT_EQ(zero(a, b), 0.0);
}

// The whole geometric stiffness is that of the present axial force N: N/L across the axis, however
// many changes brought N and whichever of them were handed over as increments; zero with GeoK 0.
TEST(Truss, TotalGeometricStiffnessFollowsTheWholeAxialForce)
{
    const double E = 1000.0, A = 1.0, L = 2.0;
    for (int geoK : {0, 1}) {
        TrussFixture f({0, 0, 0}, {L, 0, 0}, MakeElastic(E), A, geoK);
        double N = 0.0;
        for (double d : {0.01, 0.02, -0.005}) {
            f.Stretch(d);
            N += E * A / L * d;
            if (d > 0.015) f.truss->GetGeometricStiffness();  // one change handed over on its own
        }
        const double g = geoK == 1 ? N / L : 0.0;
        const Matrix& KG = f.truss->GetTotalGeometricStiffness();
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b) {
                double expected = 0;
                const int ra = a % 3, rb = b % 3;
                if (ra == rb && ra != 0) expected = (a / 3 == b / 3) ? g : -g;
                EXPECT_NEAR(KG(a, b), expected, 1e-12) << geoK << ": " << a << "," << b;
            }
    }
}

// The force group receives the end force at the upper end in Y: +N e when J is not below I,
// -N e when it is.
TEST(Truss, ForceGroupTakesTheUpperEndForce)
{
    struct Case {
        std::array<double, 3> j;
        double sign;
    } cases[] = {{{3, 4, 0}, 1.0}, {{3, -4, 0}, -1.0}, {{5, 0, 0}, 1.0}};
    for (const auto& c : cases) {
        TrussFixture f({0, 0, 0}, c.j, MakeElastic(50.0), 1.0, 0, 1, "0", "fg");
        f.groups.AddForceGroup("FG");
        f.Stretch(0.1);
        const double N = f.truss->GetAxialForce();
        const double* e = f.truss->GetAxis();
        EXPECT_NEAR(f.groups.forceSumX[0], c.sign * N * e[0], 1e-12);
        EXPECT_NEAR(f.groups.forceSumY[0], c.sign * N * e[1], 1e-12);
        EXPECT_NEAR(f.groups.forceSumZ[0], c.sign * N * e[2], 1e-12);
    }
}

// Rayleigh damping force Fd = (a k + b k0) v along the axis, damping energy by the trapezoidal
// rule, and Fd back to 0 after a commit.
TEST(Truss, DynamicStateDampingForceAndEnergy)
{
    const double E = 100.0, L = 2.0;
    TrussFixture f({0, 0, 0}, {L, 0, 0}, MakeElastic(E), 1.0);
    const double du[6] = {0, 0, 0, 0.01, 0, 0};
    const double v[6] = {0, 0, 0, 0.5, 0, 0};
    const double dv[6] = {};
    double damping = 0;
    bool cmod = false;
    f.truss->SetTimeStep(0.02);
    f.truss->UpdateDynamicState(f.strainEnergy, damping, f.groups, f.modified, cmod, du, v, dv, 0.1, 0.2, 1);
    const double k = E / L;
    const double Fd = (0.1 * k + 0.2 * k) * 0.5;
    EXPECT_NEAR(f.truss->GetDampingAxialForce(), Fd, 1e-12);
    EXPECT_NEAR(damping, 0.5 * Fd * 0.01, 1e-14);
    EXPECT_NEAR(f.truss->GetDampingForce()(3, 0), Fd, 1e-12);
    EXPECT_NEAR(f.truss->GetDampingForce()(0, 0), -Fd, 1e-12);
    EXPECT_FALSE(cmod);
    EXPECT_NEAR(f.truss->GetDampingMatrix(0.1, 0.2)(0, 0), 0.3 * k, 1e-12);
    f.truss->CommitState();
    EXPECT_EQ(f.truss->GetDampingAxialForce(), 0.0);
    EXPECT_EQ(f.truss->GetDeviceForce()(3, 0), 0.0);
}

// Restrained DOFs (equation 0) contribute nothing to the increment.
TEST(Truss, RestrainedDofsGiveNoIncrement)
{
    TrussFixture f({0, 0, 0}, {2, 0, 0}, MakeElastic(10.0), 1.0);
    Matrix table;
    table.Resize(2, 6);
    table(1, 0) = 1;  // only UX of node J has an equation
    f.truss->SetLocationArray(table, {&f.I, &f.J});
    EXPECT_EQ(f.truss->GetLocationArray(), (std::vector<int>{0, 0, 0, 1, 0, 0}));
    const double du[1] = {0.2};
    f.truss->UpdateStaticState(f.strainEnergy, f.groups, f.modified, du, 1);
    EXPECT_NEAR(f.truss->GetAxialForce(), 10.0 / 2.0 * 0.2, 1e-12);
}

// Element load case: -factor x LFac x the stored end forces; a local load along p of a member
// along X acts along global +Y.
TEST(Truss, ElementLoadVectorInLocalAndGlobalDirections)
{
    const double local[12] = {0, -3, 0, 0, 0, 0, 0, -5, 0, 0, 0, 0};
    const double global[12] = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    FixedEndForce loadL("l1", 0, local), loadG("g1", 1, global);
    ElemLoadCase lc("case");
    lc.AddLoad(&loadL, 2.0);
    lc.AddLoad(&loadG, 1.0);
    TrussFixture f({0, 0, 0}, {4, 0, 0}, MakeElastic(1.0), 1.0, 0, 1, "0", "0", &lc, 0.5);
    const Matrix& P = f.truss->GetElementLoadVector();
    // local: -(2 x 0.5) x (0, -3, 0 | 0, -5, 0) along (e, p, q) -> +3 and +5 along +Y
    EXPECT_NEAR(P(0, 0), -0.5, 1e-12);
    EXPECT_NEAR(P(1, 0), 3.0, 1e-12);
    EXPECT_NEAR(P(4, 0), 5.0, 1e-12);
    EXPECT_NEAR(P(5, 0), -1.0, 1e-12);
    TrussFixture none({0, 0, 0}, {4, 0, 0}, MakeElastic(1.0), 1.0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(none.truss->GetElementLoadVector()(k, 0), 0.0);
}

namespace {

// A law that never reaches the end of an increment: every event factor is tiny.
class StuckMaterial : public Material {
public:
    explicit StuckMaterial(std::string& n) : Material(n) {}
    Material* GetCopy() override
    {
        std::string n = name;
        return new StuckMaterial(n);
    }
    double GetInitialTangent() override { return 1.0; }
    double GetTangent() override { return 1.0; }
    double GetStress() override { return 0.0; }
    double GetPoissonRatio() override { return 0.0; }
    void GetEventFactor(double& factor, double, double, int) override { factor = 1e-4; }
    void UpdateState(double, int, double) override {}
    void CommitState() override {}
    void GetParameters(double*, int& count) override { count = 0; }
    void Print(std::FILE*) override {}
    bool IsYielded() override { return false; }
};

}  // namespace

TEST(Truss, EventLoopThatNeverEndsStopsTheRunNamingTheStep)
{
    std::string name = "stuck";
    TrussFixture f({0, 0, 0}, {1, 0, 0}, new StuckMaterial(name), 1.0);
    EXPECT_THROW(f.Stretch(0.1, 17), EngineExit);
    EXPECT_NE(f.cap.err.str().find("\nMaterial STUCK of Element T1 failed to converge!\nExit execution!\n"),
              std::string::npos);
    EXPECT_EQ(f.cap.out.str().find("Press any key"), std::string::npos);
    EXPECT_NE(f.cap.Echo().find("Material STUCK of Element T1 failed to converge! ( step  17  ) \nExit execution! \n"),
              std::string::npos);
}

// Output: the response line, the 200-double record, the envelope line, the history line read
// from a record and the echo definition.
TEST(Truss, OutputLinesAndRecord)
{
    TrussFixture f({0, 0, 0}, {2, 0, 0}, MakeBilinear(200.0, 0.1, 0.4), 1.0, 0, 1, "eg", "fg");
    f.groups.AddEnergyGroup("EG");
    f.groups.AddForceGroup("FG");
    f.Stretch(0.008);  // strain 0.004, yielded
    f.truss->UpdateEnvelope(3.0);
    std::FILE* text = std::tmpfile();
    f.truss->PrintResponse(text, true);
    f.truss->PrintEnvelope(text, false);
    Element::ResultRecord record = {};
    f.truss->FillResultRecord(record, 3.0);
    EXPECT_EQ(record[0], 3.0);
    EXPECT_EQ(record[1], 1.0);
    EXPECT_NEAR(record[2], 0.44, 1e-12);
    EXPECT_NEAR(record[3], 0.008, 1e-12);
    EXPECT_NEAR(record[7], 0.44, 1e-12);
    EXPECT_EQ(record[8], 3.0);
    EXPECT_NEAR(record[19], (0.004 - 0.002) * 2, 1e-9);
    EXPECT_NEAR(record[23], 0.44 / 0.4, 1e-9);
    for (int k = 26; k < 200; ++k) EXPECT_EQ(record[k], 0.0);
    f.truss->PrintHistoryLine(text, record, true);
    std::rewind(text);
    char buffer[4096] = {};
    std::fread(buffer, 1, sizeof buffer - 1, text);
    const std::string out = buffer;
    EXPECT_NE(out.find("\n  Truss Element\n  Elem.  Yield     Axial"), std::string::npos);
    char line[256];
    std::snprintf(line, sizeof line, "  %-6s   %d  %13.3E%13.3E %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n", "T1", 1,
                  0.44, 0.008, record[19], record[4], record[5], record[20], record[21], 0.0);
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_NE(out.find("\n\n  T1 : Truss Element\n  Analysis   Yield"), std::string::npos);
    std::snprintf(line, sizeof line, " %9.3f    %d  %13.3E", 3.0, 1, 0.44);
    EXPECT_NE(out.find(line), std::string::npos);
    std::fclose(text);

    const std::string echo = f.cap.EchoOf([&](std::FILE* file) { f.truss->PrintDefinition(file); });
    EXPECT_EQ(echo, "   T1        Truss          I=N1 J=N2 Mat.=STEEL A=1.000E+00  E_Gp=EG F_Gp=FG\n"
                    "                            GeoK=0 OutCode=1 FEFCase=None LFac=0.0\n");
}

TEST(Truss, OutCodeOtherThanOneWritesOnlyTheRecord)
{
    for (int code : {0, 2, -2}) {
        TrussFixture f({0, 0, 0}, {2, 0, 0}, MakeElastic(10.0), 1.0, 0, code);
        std::FILE* text = std::tmpfile();
        f.truss->PrintResponse(text, true);
        f.truss->PrintEnvelope(text, true);
        Element::ResultRecord record = {};
        f.truss->PrintHistoryLine(text, record, true);
        EXPECT_EQ(std::ftell(text), 0);
        f.truss->FillResultRecord(record, 1.0);
        EXPECT_EQ(record[Format::TrussRecord::kTime], 1.0);
        std::fclose(text);
    }
}
