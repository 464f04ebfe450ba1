#include "Section/FiberSection.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "Section/UniaxialFiber.h"
#include "SectionDriver.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using SectionDriver::Vector;

namespace {

struct FiberSpec {
    double y, z, area;
    Material* material;
};

// Owns prototype fibres made from specs, and the list a section command would hand over.
struct FiberSet {
    std::vector<std::unique_ptr<Fiber>> owned;
    std::vector<Fiber*> list;
    void Add(const std::string& tag, double y, double z, double area, Material* m)
    {
        std::string name = tag;
        owned.emplace_back(new UniaxialFiber(name, y, z, area, m));
        list.push_back(owned.back().get());
    }
    std::unique_ptr<Section> WorkingCopy(const std::string& sectionName, double L = 3.0)
    {
        std::string name = sectionName;
        FiberSection prototype(name, static_cast<int>(list.size()), list);
        return std::unique_ptr<Section>(prototype.GetCopy(L, 1e-12, EndStiffness{}));
    }
};

void ExpectMatrixNear(const Matrix& got, const double want[3][3], double tol)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got(i, j), want[i][j], tol) << i << "," << j;
}

}  // namespace

TEST(UniaxialFiber, StiffnessForceCopyAndEcho)
{
    std::string mname = "steel";
    Elastic steel(mname, 200.0, 0.3);
    std::string fname = "f1";
    UniaxialFiber fiber(fname, 0.5, -0.25, 2.0, &steel);
    EXPECT_EQ(fname, "F1");
    EXPECT_EQ(fiber.GetName(), "F1");
    EXPECT_NE(fiber.GetMaterial(), &steel);  // its own copy
    const double EA = 400.0, y = 0.5, z = -0.25;
    const double k[3][3] = {
        {EA * y * y, -EA * y * z, -EA * y}, {-EA * y * z, EA * z * z, EA * z}, {-EA * y, EA * z, EA}};
    ExpectMatrixNear(fiber.GetStiffness(), k, 1e-12);

    // strain 0.01 -> stress 2 -> force s A (-y, z, 1)
    fiber.UpdateState(0.01, 1, 1.0);
    EXPECT_NEAR(fiber.GetForce()(0, 0), -2.0 * 2.0 * 0.5, 1e-12);
    EXPECT_NEAR(fiber.GetForce()(1, 0), 2.0 * 2.0 * -0.25, 1e-12);
    EXPECT_NEAR(fiber.GetForce()(2, 0), 4.0, 1e-12);

    std::unique_ptr<Fiber> copy(fiber.GetCopy());
    EXPECT_EQ(copy->GetName(), "F1");
    EXPECT_EQ(copy->GetForce()(2, 0), 0.0);  // the copy starts fresh
    EXPECT_EQ(copy->GetMaterial()->GetStress(), 0.0);

    std::FILE* file = std::tmpfile();
    fiber.Print(file);
    std::rewind(file);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    std::fclose(file);
    EXPECT_STREQ(line, "    F1      UniaxialFiber    Mat.=STEEL A=  2.0000  yLoc=   0.5000  zLoc=  -0.2500\n");
}

// Fibres of different moduli at scattered places: every stiffness term against the hand sums
// EA = sum E A, EIz = sum E A y^2, EIy = sum E A z^2 and the couplings -sum E A y z, -sum E A y,
// sum E A z; the forces of an elastic step are the stiffness times the deformation.
TEST(FiberSection, ElasticStiffnessAndForcesAreTheFibreSums)
{
    std::string n1 = "e1", n2 = "e2";
    Elastic e1(n1, 100.0, 0.2), e2(n2, 250.0, 0.2);
    struct {
        double y, z, a;
        Elastic* m;
    } spec[] = {{0.3, 0.1, 1.0, &e1}, {-0.2, 0.4, 2.0, &e2}, {0.1, -0.5, 1.5, &e1}, {-0.4, -0.2, 0.5, &e2}};
    FiberSet set;
    double EA = 0, EIz = 0, EIy = 0, EAyz = 0, EAy = 0, EAz = 0;
    int i = 0;
    for (const auto& f : spec) {
        set.Add("f" + std::to_string(++i), f.y, f.z, f.a, f.m);
        const double E = f.m->GetInitialTangent();
        EA += E * f.a;
        EIz += E * f.a * f.y * f.y;
        EIy += E * f.a * f.z * f.z;
        EAyz += E * f.a * f.y * f.z;
        EAy += E * f.a * f.y;
        EAz += E * f.a * f.z;
    }
    auto s = set.WorkingCopy("fs");
    const double k[3][3] = {{EIz, -EAyz, -EAy}, {-EAyz, EIy, EAz}, {-EAy, EAz, EA}};
    ExpectMatrixNear(s->GetStiffness(), k, 1e-9);
    // flexibility is the inverse
    const Matrix product = s->GetStiffness() * s->GetFlexibility();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0 : 0.0, 1e-9);

    const Matrix dD = Vector({0.002, -0.001, 0.0005});
    EXPECT_EQ(SectionDriver::Step(*s, dD, 1), std::vector<double>{1.0});  // elastic: the whole remaining fraction
    const Matrix expected = s->GetStiffness() * dD;
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(s->GetForce()(r, 0), expected(r, 0), 1e-12);
        EXPECT_NEAR(s->GetDeformation()[r], dD(r, 0), 1e-15);
        EXPECT_EQ(s->GetAccumPlasticDeform()[r], 0.0);  // nothing yielded, nothing plastic
    }
    EXPECT_FALSE(s->IsYielded());
}

TEST(FiberSection, FourSymmetricFibresGiveADiagonalStiffnessAndTheirProperties)
{
    std::string mn = "m";
    Elastic m(mn, 30.0, 0.2);
    const double a = 0.25, A = 0.01;
    FiberSet set;
    set.Add("a", a, a, A, &m);
    set.Add("b", -a, a, A, &m);
    set.Add("c", -a, -a, A, &m);
    set.Add("d", a, -a, A, &m);
    std::string name = "quad";
    FiberSection prototype(name, 4, set.list);
    const SectionProperties p = prototype.GetProperties();
    EXPECT_DOUBLE_EQ(p.A, 4 * A);
    EXPECT_DOUBLE_EQ(p.Iz, 4 * A * a * a);
    EXPECT_DOUBLE_EQ(p.Iy, 4 * A * a * a);
    EXPECT_DOUBLE_EQ(p.J, 8 * A * a * a);
    EXPECT_EQ(p.Sz, 0.0);
    EXPECT_EQ(p.Sy, 0.0);
    EXPECT_EQ(p.Avy, 0.0);
    EXPECT_EQ(p.Avz, 0.0);
    EXPECT_EQ(prototype.GetFiberCount(), 4);
    EXPECT_EQ(SectionDriver::Echo(prototype),
              "   QUAD      FiberSection   NumFiber=4     FiberTagFirst=A     FiberTagLast=D    \n");

    std::unique_ptr<Section> s(prototype.GetCopy(2.0, 2.0, EndStiffness{}));
    const double EA = 30.0 * A;
    const double k[3][3] = {{EA * 4 * a * a, 0, 0}, {0, EA * 4 * a * a, 0}, {0, 0, EA * 4}};
    ExpectMatrixNear(s->GetStiffness(), k, 1e-15);
    EXPECT_EQ(s->GetName(), "QUAD");
}

// An elastic-perfectly-plastic rectangle b x h in layers across its depth: the first yield comes
// at the curvature fy / (E h/2 - half a layer), the moment tends to Mp = fy b h^2 / 4 under growing
// curvature, and once every fibre has yielded the stiffness is zero - the run goes on with a
// floored flexibility instead of ending in the inverse.
TEST(FiberSection, RectangleReachesThePlasticMomentAndAFullyYieldedSectionKeepsRunning)
{
    const double E = 200000.0, fy = 300.0, b = 0.2, h = 0.4;
    const int layers = 20;
    std::string mn = "epp";
    Bilinear epp(mn, E, 0.0, fy, -fy, 0.3);
    FiberSet set;
    const double dy = h / layers;
    // Two columns of fibres (z = -b/4, b/4) so that the section also resists bending about y.
    for (int i = 0; i < layers; ++i)
        for (double z : {-b / 4, b / 4}) set.Add("L" + std::to_string(i), -h / 2 + (i + 0.5) * dy, z, b * dy / 2, &epp);
    auto s = set.WorkingCopy("rect");
    auto* fs = dynamic_cast<FiberSection*>(s.get());
    ASSERT_NE(fs, nullptr);
    EXPECT_FALSE(fs->FlexibilityFloored());
    const double Mp = fy * b * h * h / 4;
    const double yOuter = h / 2 - dy / 2;
    const double phiYield = fy / E / yOuter;

    // Elastic range: M = E I phi with the layered I.
    double I = 0;
    for (int i = 0; i < layers; ++i) {
        const double y = -h / 2 + (i + 0.5) * dy;
        I += b * dy * y * y;
    }
    const Matrix small = Vector({0.5 * phiYield, 0.0, 0.0});
    SectionDriver::Step(*s, small, 1);
    s->CommitState();
    EXPECT_NEAR(s->GetForce()(0, 0), E * I * 0.5 * phiYield, 1e-9 * Mp);
    EXPECT_NEAR(s->GetForce()(2, 0), 0.0, 1e-9 * Mp);

    // The next step's first event is the outer layers' yield, halfway.
    const Matrix push = Vector({phiYield, 0.0, 0.0});
    double f = -1;
    s->GetEventFactor(f, push, 1.0, 2);
    EXPECT_NEAR(f, 0.5, 1e-9);

    // Growing curvature to 40 times first yield: every layer yielded, M = Mp exactly for layers
    // (the midpoint rule is exact for sum |y| A).
    CaptureConsole console;
    for (int step = 2; step <= 40; ++step) {
        SectionDriver::Step(*s, push, step);
        if (step < 40) s->CommitState();
    }
    EXPECT_NEAR(s->GetForce()(0, 0), Mp, 1e-9 * Mp);
    EXPECT_NEAR(s->GetForce()(2, 0), 0.0, 1e-9 * Mp);
    // Within the last step every fibre is yielding: zero stiffness, floored finite flexibility.
    EXPECT_TRUE(s->IsYielded());
    for (int i = 0; i < 2 * layers; ++i) EXPECT_EQ(s->GetStateCodes()[i], 1) << i;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(s->GetStiffness()(r, c), 0.0);
    EXPECT_TRUE(fs->FlexibilityFloored());
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(std::isfinite(s->GetFlexibility()(r, r)));
        EXPECT_GT(s->GetFlexibility()(r, r), 0.0);
    }
    EXPECT_EQ(console.Err(), "");
    // Committed, the fibres are elastic again for the next step's choice; the inverse is plain.
    s->CommitState();
    EXPECT_FALSE(fs->FlexibilityFloored());
    EXPECT_NEAR(s->GetForce()(0, 0), Mp, 1e-9 * Mp);
    // The plastic curvature is the curvature less the elastic one of the moment: phi - Mp / E I.
    const double phi = 39.5 * phiYield;
    EXPECT_NEAR(s->GetDeformation()[0], phi, 1e-12 * phi);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[0], phi - Mp / (E * I), 1e-9 * phi);
    EXPECT_NEAR(s->GetPosPlasticDeform()[0], s->GetAccumPlasticDeform()[0], 1e-15);
    EXPECT_EQ(s->GetNegPlasticDeform()[0], 0.0);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[2], 0.0, 1e-12 * phi);
}

// A single fibre off the axis has a stiffness of rank one, E A v v^T. Its working copy is made,
// its flexibility is the inverse of the floored stiffness, and it can be driven.
TEST(FiberSection, SingleOffAxisFibreDoesNotEndTheRun)
{
    std::string mn = "m";
    const double E = 1000.0;
    Elastic m(mn, E, 0.2);
    FiberSet set;
    set.Add("only", 0.1, 0.0, 2.0, &m);
    CaptureConsole console;
    auto s = set.WorkingCopy("single");
    auto* fs = dynamic_cast<FiberSection*>(s.get());
    ASSERT_NE(fs, nullptr);
    const double k[3][3] = {{E * 2 * 0.01, 0, -E * 2 * 0.1}, {0, 0, 0}, {-E * 2 * 0.1, 0, E * 2}};
    ExpectMatrixNear(s->GetStiffness(), k, 1e-12);
    EXPECT_TRUE(fs->FlexibilityFloored());
    // The floored stiffness K + 1e-6 R is what the flexibility inverts.
    const double own = 2.0 / 12.0;
    Matrix floored = s->GetStiffness();
    floored(0, 0) += 1e-6 * E * 2 * (0.01 + own);
    floored(1, 1) += 1e-6 * E * 2 * own;
    floored(2, 2) += 1e-6 * E * 2;
    const Matrix product = floored * s->GetFlexibility();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0 : 0.0, 1e-6);

    SectionDriver::Step(*s, Vector({0.0, 0.0, 0.001}), 1);
    EXPECT_NEAR(s->GetForce()(2, 0), E * 0.001 * 2.0, 1e-12);
    EXPECT_NEAR(s->GetForce()(0, 0), -E * 0.001 * 2.0 * 0.1, 1e-12);
    s->CommitState();
    EXPECT_TRUE(fs->FlexibilityFloored());
    EXPECT_EQ(console.Err(), "");
    EXPECT_EQ(console.Out(), "");
}

// The event factor is the smallest over the fibres, each offered the smallest so far; plastic
// deformations stay zero until a fibre yields, and a reversal within a step takes back from the
// array the step added to.
TEST(FiberSection, EventFactorIsTheSmallestFibreFactorAndPlasticDeformationFollowsYielding)
{
    std::string mn = "epp";
    Bilinear epp(mn, 100.0, 0.0, 1.0, -1.0, 0.3);  // yield strain 0.01
    FiberSet set;
    set.Add("a", 0.5, 0.5, 1.0, &epp);
    set.Add("b", -0.5, 0.5, 1.0, &epp);
    set.Add("c", 0.0, -0.5, 1.0, &epp);
    auto s = set.WorkingCopy("tri");
    // Axial strain 0.04: every fibre yields at a quarter.
    double f = -1;
    s->GetEventFactor(f, Vector({0.0, 0.0, 0.04}), 0.8, 1);
    EXPECT_NEAR(f, 0.25, 1e-12);
    // Elastic and small: the remaining fraction.
    s->GetEventFactor(f, Vector({0.0, 0.0, 0.001}), 0.8, 1);
    EXPECT_NEAR(f, 0.8, 1e-12);
    // Curvature about z: fibre a (y = 0.5) strains -0.5 phi_z, so phi_z = 0.04 yields it at 0.5.
    s->GetEventFactor(f, Vector({0.04, 0.0, 0.0}), 1.0, 1);
    EXPECT_NEAR(f, 0.5, 1e-12);

    const Matrix dD = Vector({0.0, 0.0, 0.04});
    s->UpdateState(dD, 1, 0.25);  // up to the yield point: not yielded before, all yielded after
    // The update that reaches the yield point counts as yielded, and its strain is all elastic.
    EXPECT_TRUE(s->IsYielded());
    EXPECT_NEAR(s->GetAccumPlasticDeform()[2], 0.0, 1e-15);
    s->GetEventFactor(f, dD, 0.75, 1);
    EXPECT_NEAR(f, 0.75, 1e-12);
    s->UpdateState(dD, 1, f);
    // The strain beyond the yield strain 0.01 is plastic; the off-centre fibres bend nothing.
    EXPECT_NEAR(s->GetAccumPlasticDeform()[2], 0.03, 1e-15);
    EXPECT_NEAR(s->GetPosPlasticDeform()[2], 0.03, 1e-15);
    EXPECT_NEAR(s->GetDeformation()[2], 0.04, 1e-15);
    EXPECT_NEAR(s->GetForce()(2, 0), 3.0, 1e-12);
    EXPECT_EQ(s->GetAccumPlasticDeform()[0], 0.0);  // no curvature, no plastic curvature

    // Reversal within the step retraces the step's yielding: the fibres stay yielded, and the
    // section takes the retraced share back out of the positive array.
    const Matrix back = Vector({0.0, 0.0, -0.004});
    EXPECT_EQ(SectionDriver::Step(*s, back, 1), std::vector<double>{1.0});
    EXPECT_TRUE(s->IsYielded());
    EXPECT_NEAR(s->GetForce()(2, 0), 3.0, 1e-12);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[2], 0.026, 1e-15);
    EXPECT_NEAR(s->GetPosPlasticDeform()[2], 0.026, 1e-15);
    EXPECT_EQ(s->GetNegPlasticDeform()[2], 0.0);

    // The same reversal after a commit is an unloading: an event at the present point, then
    // elastic, nothing plastic.
    s->CommitState();
    const std::vector<double> fr = SectionDriver::Step(*s, back, 2);
    EXPECT_EQ(fr.front(), 0.0);
    EXPECT_FALSE(s->IsYielded());
    EXPECT_NEAR(s->GetForce()(2, 0), 3.0 - 3 * 100.0 * 0.004, 1e-12);
    EXPECT_NEAR(s->GetAccumPlasticDeform()[2], 0.026, 1e-15);
    EXPECT_EQ(s->GetNegPlasticDeform()[2], 0.0);
}
