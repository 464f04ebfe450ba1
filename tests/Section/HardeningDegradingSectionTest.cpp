#include "Material/Degrading.h"
#include "Material/Hardening.h"
#include "Section/BCSection.h"
#include "Section/DegradingSection.h"
#include "Section/HardeningSection.h"
#include "SectionDriver.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

using SectionDriver::Vector;

namespace {

constexpr double E = 200.0, L = 3.0;
constexpr double A = 0.02, Iz = 2e-4, Iy = 1e-4, Sz = 1e-3, Sy = 6e-4, J = 5e-5, Avy = 0.01, Avz = 0.012;
const SectionProperties kProperties{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = Avy, .Avz = Avz};

std::unique_ptr<Hardening> MakeHardening(int Step = 10)
{
    std::string name = "h";
    const double p[9] = {1.0, -1.3, 0.4, 0.3, 0.5, 0.2, 1.0, 10.0, 1.5};
    return std::make_unique<Hardening>(name, E, Step, p, 0.25);
}

std::unique_ptr<Degrading> MakeDegrading()
{
    std::string name = "d";
    const double p[11] = {1.0, -1.3, 0.05, 0.08, 1.0, 0.8, 0.5, 0.0, 1.0, 0.8, 0.5};
    return std::make_unique<Degrading>(name, E, p, 0.25);
}

std::unique_ptr<Section> BCCopy(Material& m)
{
    std::string name = "bc";
    BCSection prototype(name, std::vector<Material*>(5, &m), nullptr, kProperties);
    return std::unique_ptr<Section>(prototype.GetCopy(L, L, EndStiffness{}));
}

// End rotations (rows 2 to 5) and a little axial shortening, in both bending planes: yields the
// z springs first at I, then at J, reverses through the pinched range and back.
const std::vector<std::vector<double>> kHistory = {
    {-1e-5, 0, 0.03, 0.01, 0.01, -0.02},   {0, 0, 0.05, 0.03, 0.02, -0.01},    {0, 0, -0.09, -0.05, -0.05, 0.04},
    {0, 0, -0.03, -0.03, -0.02, 0.02},     {1e-5, 0, 0.06, 0.06, 0.04, -0.05}, {0, 0, 0.01, 0.005, 0.002, -0.003},
    {0, 0, -0.002, -0.001, -0.001, 0.001},
};

// Drives a section of the kind and a BCSection on the same law through the history and compares
// every sub-step; committedCode tells which state code the kind reports for a spring whose law
// was in a given state when it was committed. Returns the set of codes the kind reported.
std::set<int> CrossCheck(Section& kind, Section& bc, int (*committedCode)(int))
{
    std::set<int> codes;
    int step = 1;
    bool yielded = false;
    for (const auto& increment : kHistory) {
        const Matrix dD = Vector({increment[0], increment[1], increment[2], increment[3], increment[4], increment[5]});
        double h = 0.0;
        for (int i = 0; i < 1000 && h < 0.99999999; ++i) {
            SCOPED_TRACE("step " + std::to_string(step) + ", sub-step " + std::to_string(i));
            double f = -1.0, g = -1.0;
            kind.GetEventFactor(f, dD, 1.0 - h, step);
            bc.GetEventFactor(g, dD, 1.0 - h, step);
            EXPECT_EQ(f, g);
            kind.UpdateState(dD, step, f);
            bc.UpdateState(dD, step, f);
            for (int k = 0; k < 10; ++k) EXPECT_EQ(kind.GetForce()(k, 0), bc.GetForce()(k, 0)) << k;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c) EXPECT_EQ(kind.GetStiffness()(r, c), bc.GetStiffness()(r, c)) << r << c;
            for (int k = 0; k < 10; ++k) {
                EXPECT_EQ(kind.GetStateCodes()[k], bc.GetStateCodes()[k]) << k;
                EXPECT_EQ(kind.GetDeformation()[k], bc.GetDeformation()[k]) << k;
                EXPECT_EQ(kind.GetAccumPlasticDeform()[k], bc.GetAccumPlasticDeform()[k]) << k;
            }
            EXPECT_EQ(kind.IsYielded(), bc.IsYielded());
            codes.insert(kind.GetStateCodes(), kind.GetStateCodes() + 8);
            yielded = yielded || kind.IsYielded();
            h += f;
        }
        int before[10];
        for (int k = 0; k < 10; ++k) before[k] = bc.GetStateCodes()[k];
        kind.CommitState();
        bc.CommitState();
        for (int k = 0; k < 10; ++k) {
            const int want = committedCode(before[k]);
            EXPECT_EQ(kind.GetStateCodes()[k], want < 0 ? bc.GetStateCodes()[k] : want)
                << "commit " << step << ", " << k;
            codes.insert(kind.GetStateCodes()[k]);
        }
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_EQ(kind.GetStiffness()(r, c), bc.GetStiffness()(r, c));
        ++step;
    }
    EXPECT_TRUE(yielded);
    return codes;
}

}  // namespace

TEST(HardeningSection, DrivesItsSpringsAsABCSectionOnTheSameLaw)
{
    auto law = MakeHardening();
    std::string name = "hs";
    HardeningSection prototype(name, *law, nullptr, kProperties);
    std::unique_ptr<Section> kind(prototype.GetCopy(L, 1e-12, EndStiffness{}));
    std::unique_ptr<Section> bc = BCCopy(*law);
    const std::set<int> codes = CrossCheck(*kind, *bc, [](int) { return -1; });
    EXPECT_EQ(codes, (std::set<int>{0, 1, 2}));
}

TEST(DegradingSection, DrivesItsSpringsAsABCSectionOnTheSameLawAndTellsItsCommittedBranches)
{
    auto law = MakeDegrading();
    std::string name = "ds";
    DegradingSection prototype(name, *law, nullptr, kProperties);
    std::unique_ptr<Section> kind(prototype.GetCopy(L, 1e-12, EndStiffness{}));
    std::unique_ptr<Section> bc = BCCopy(*law);
    const std::set<int> codes = CrossCheck(*kind, *bc, [](int code) { return code >= 2 && code <= 4 ? code + 4 : -1; });
    // Every branch of the law, and the committed codes of the reloading branches and the envelope.
    EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(HardeningDegradingSection, YieldRotationsEchoAndAxialStiffnessOverL)
{
    auto hardening = MakeHardening();
    auto degrading = MakeDegrading();
    std::string hn = "hs1", dn = "ds1";
    HardeningSection hp(hn, *hardening, nullptr, kProperties);
    DegradingSection dp(dn, *degrading, nullptr, kProperties);
    std::unique_ptr<Section> sections[] = {std::unique_ptr<Section>(hp.GetCopy(L, 7.0, EndStiffness{})),
                                           std::unique_ptr<Section>(dp.GetCopy(L, 7.0, EndStiffness{}))};
    for (auto& s : sections) {
        SCOPED_TRACE(s->GetName());
        EXPECT_STREQ(s->GetTypeWord(), "BC Section");
        // E A / L and G J / L with the bending length, whatever La.
        EXPECT_NEAR(s->GetStiffness()(0, 0), E * A / L, 1e-12);
        EXPECT_NEAR(s->GetStiffness()(1, 1), E * 0.5 / 1.25 * J / L, 1e-12);
        // Without axial force: S |fyc| L / (6 E I).
        double r[4] = {};
        s->GetYieldRotations(r);
        EXPECT_NEAR(r[0], Sz * 1.3 * L / (6 * E * Iz), 1e-15);
        EXPECT_NEAR(r[1], Sz * 1.3 * L / (6 * E * Iz), 1e-15);
        EXPECT_NEAR(r[2], Sy * 1.3 * L / (6 * E * Iy), 1e-15);
        EXPECT_NEAR(r[3], Sy * 1.3 * L / (6 * E * Iy), 1e-15);
        // A compressive axial force P lowers them by 1 - P / (fyc A).
        SectionDriver::Step(*s, Vector({-3e-4, 0, 0, 0, 0, 0}), 1);
        const double P = E * A / L * -3e-4;
        s->GetYieldRotations(r);
        EXPECT_NEAR(r[0], (1 - P / (-1.3 * A)) * Sz * 1.3 * L / (6 * E * Iz), 1e-15);
    }
    EXPECT_EQ(SectionDriver::Echo(hp),
              "   HS1       BC Section     Mat.=H A=2.000E-02 Iz=2.000E-04 Iy=1.000E-04 J=5.000E-05\n"
              "                            InterSurf.=None Sz=1.000E-03 Sy=6.000E-04 Avy=1.000E-02 Avz=1.200E-02\n");
    EXPECT_EQ(SectionDriver::Echo(dp),
              "   DS1       BC Section     Mat.=D A=2.000E-02 Iz=2.000E-04 Iy=1.000E-04 J=5.000E-05\n"
              "                            InterSurf.=None Sz=1.000E-03 Sy=6.000E-04 Avy=1.000E-02 Avz=1.200E-02\n");
}

TEST(HardeningDegradingSection, DrivenAloneThroughAWholeIncrement)
{
    auto hardening = MakeHardening();
    auto degrading = MakeDegrading();
    std::string hn = "hs", dn = "ds";
    HardeningSection hp(hn, *hardening, nullptr, kProperties);
    DegradingSection dp(dn, *degrading, nullptr, kProperties);
    const Matrix dD = Vector({0, 0, 0.05, 0.02, 0.01, -0.03});
    std::unique_ptr<Section> h(hp.GetCopy(L, L, EndStiffness{})), hRef(hp.GetCopy(L, L, EndStiffness{}));
    std::unique_ptr<Section> d(dp.GetCopy(L, L, EndStiffness{})), dRef(dp.GetCopy(L, L, EndStiffness{}));
    static_cast<HardeningSection&>(*h).UpdateStateFully(dD, 1);
    static_cast<DegradingSection&>(*d).UpdateStateFully(dD, 1);
    SectionDriver::Step(*hRef, dD, 1);
    SectionDriver::Step(*dRef, dD, 1);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(h->GetForce()(k, 0), hRef->GetForce()(k, 0)) << k;
        EXPECT_EQ(d->GetForce()(k, 0), dRef->GetForce()(k, 0)) << k;
    }
    EXPECT_TRUE(h->IsYielded());
    EXPECT_TRUE(d->IsYielded());
}

TEST(HardeningDegradingSection, AnIncrementThatNeedsTooManySubStepsEndsTheRun)
{
    // Step 1000: at most max(1001, 1000) sub-steps. After a step that ends yielding at I, the next
    // one needs its zero-fraction re-yield, 1000 sub-steps of a thousandth and the J spring's
    // yield in between.
    auto hardening = MakeHardening(1000);
    std::string hn = "hs";
    HardeningSection hp(hn, *hardening, nullptr, kProperties);
    std::unique_ptr<Section> s(hp.GetCopy(L, L, EndStiffness{}));
    auto& section = static_cast<HardeningSection&>(*s);
    section.UpdateStateFully(Vector({0, 0, 0.03, 0, 0, 0}), 1);
    ASSERT_EQ(section.GetStateCodes()[0], 1);
    ASSERT_EQ(section.GetStateCodes()[1], 0);
    section.CommitState();
    // The echo file the recorder has registered gets the message after an empty line, as every
    // fatal message; standard output keeps it as it stands.
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    Console::RegisterEchoFile(echo);
    std::fputs("before\n", echo);
    CaptureConsole console;
    EXPECT_THROW(section.UpdateStateFully(Vector({0, 0, 0.5, 0, 0, 0}), 2), EngineExit);
    Console::RemoveEchoFile(echo);
    EXPECT_EQ(console.Out(), "\nHardening section failed to converge!\nExit execution!\n");
    std::rewind(echo);
    std::string echoed;
    for (int c; (c = std::fgetc(echo)) != EOF;) echoed += static_cast<char>(c);
    std::fclose(echo);
    EXPECT_EQ(echoed, "before\n\nHardening section failed to converge!\nExit execution!\n");
}
