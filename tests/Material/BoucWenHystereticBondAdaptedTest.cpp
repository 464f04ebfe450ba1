// BoucWenMaterial, HystereticMaterial and Bond_SP01 behind the adapter: built from their input
// tokens, driven in element steps of 20 events, and the lines the engine refuses (with those of
// the other adapted laws: every refusal ends the echo file).

#include "AnalysisMethod/StaticResults.h"
#include "Material/AdaptedLawDriver.h"
#include "Material/Bond_SP01.h"
#include "Material/BoucWenMaterial.h"
#include "Material/HystereticMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using AdaptedLawDriver::Adapted;
using namespace static_results;

namespace {

std::vector<std::string> Bar(const std::string& material,
                             const std::string& analysis = "Analysis AbsDispControl LP 1.0 0.001 2 2 UX")
{
    return {"Node 1 0 0 0",
            "Node 2 1 0 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 -1 -1 -1 -1 -1",
            material,
            "Element Truss T1 1 2 BAR 1",
            "LoadPattern NodalLoad LP 2 1 0",
            analysis};
}

// The message a material line is refused with.
std::string Refused(const std::string& reason)
{
    return "Command error! Command: Material BAR\n" + reason + "!\nExit execute!";
}

}  // namespace

TEST(BoucWenHystereticBondAdapted, EachLawBehindTheAdapterMatchesItsClosedForm)
{
    // BoucWen, one step of 0.01 in 20 events of 0.0005 from z = 0: z = Ao (1 - 1.0005^-20).
    Adapted boucWen("boucwenmaterial", {0.1, 100, 1, 0.5, 0.5, 0.02, 0, 0, 0, 1e-12, 20});
    boucWen.To(0.01);
    EXPECT_NEAR(boucWen.Stress(), 0.1 * 100 * 0.01 + 0.9 * 100 * 0.02 * (1.0 - std::pow(1.0005, -20.0)), 1e-12);
    EXPECT_DOUBLE_EQ(boucWen.Material().GetInitialTangent(), (0.1 + 0.9 * 0.02) * 100);

    // Hysteretic: the backbone at 0.02, the unloading to 0.01 at E1.
    Adapted hysteretic("HystereticMaterial",
                       {10, 0.01, 15, 0.03, 18, 0.06, -12, -0.012, -16, -0.032, -17, -0.052, 1, 1, 0, 0, 0});
    hysteretic.To(0.02);
    EXPECT_NEAR(hysteretic.Stress(), 12.5, 1e-12);
    EXPECT_NEAR(hysteretic.Tangent(), 250.0, 1e-12);
    hysteretic.To(0.01);
    EXPECT_NEAR(hysteretic.Stress(), 2.5, 1e-12);
    EXPECT_NEAR(hysteretic.Tangent(), 1000.0, 1e-12);

    // Bond_SP01: elastic at E0 = fy / sy = 3000 both ways below sy; a zero increment keeps it.
    Adapted bond("BOND_SP01", {60, 0.02, 90, 0.42, 0.5, 0.8});
    for (double slip : {0.015, -0.015, -0.015, 0.01}) {
        bond.To(slip);
        EXPECT_NEAR(bond.Stress(), 3000.0 * slip, 1e-12) << "slip " << slip;
        EXPECT_EQ(bond.Tangent(), 3000.0);
    }
    EXPECT_EQ(bond.Material().GetStateCode(), 0);
}

TEST(BoucWenHystereticBondAdapted, ALawDrivenPastYieldUnloadedThroughZeroStaysFinite)
{
    // Bond_SP01 loaded only on the positive side, then pushed to the negative side.
    Adapted bond("Bond_SP01", {60, 0.02, 90, 0.42, 0.5, 0.8});
    for (double slip : {0.1, 0.05, 0.0, -0.05, -0.1, 0.0}) {
        bond.To(slip);
        EXPECT_TRUE(std::isfinite(bond.Stress())) << "slip " << slip;
        EXPECT_TRUE(std::isfinite(bond.Tangent())) << "slip " << slip;
        EXPECT_LE(std::fabs(bond.Stress()), 90.0) << "slip " << slip;
    }
}

TEST(BoucWenHystereticBondAdapted, BoucWenWithoutAnIterationIsRefused)
{
    // A tolerance of 0.99 or more, or an iteration limit below 1, never runs a Newton pass.
    struct Case {
        const char* tolerance;
        const char* iterations;
        bool refused;
    };
    for (const Case& c : {Case{"1e-8", "20", false}, Case{"0.99", "20", true}, Case{"2", "20", true},
                          Case{"1e-8", "0", true}, Case{"1e-8", "-3", true}, Case{"0.98", "1", false}}) {
        SCOPED_TRACE(std::string(c.tolerance) + " " + c.iterations);
        const EngineRun run = EngineRun::Run(InputFile(Bar(std::string("Material OpenSeesMaterial BoucWenMaterial BAR "
                                                                       "0.1 100 1 0.5 0.5 0.02 0 0 0 ") +
                                                           c.tolerance + " " + c.iterations)));
        if (c.refused) {
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_NE(run.ReadText(".Echo").find("Command error! Command: Material BAR\n"), std::string::npos)
                << run.ReadText(".Echo");
            EXPECT_NE(run.ReadText(".Echo").find("BoucWenMaterial needs a tolerance below 0.99 and at least one "
                                                 "iteration!\nExit execute!"),
                      std::string::npos)
                << run.ReadText(".Echo");
        } else {
            EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
        }
    }
}

TEST(BoucWenHystereticBondAdapted, AnAdaptedLawsFatalMessageEndsTheEchoAndTheRunWithStatusOne)
{
    // Every line an adapted law cannot run on, and every strain a law refuses while the analysis
    // runs, ends the run as every fatal error does: its message on the error stream and last in
    // the echo file, exit status 1, nothing on standard output but the bell. An unknown law word
    // keeps its message on standard output, and a HystereticMaterial backbone that is not
    // one-to-one its message alone on the error stream; both end the echo file too.
    enum class Shown { kAfterAnEmptyLine, kOnStandardOutput, kAloneOnTheErrorStream };
    static const std::string kPush = "Analysis AbsDispControl LP 1.0 0.001 2 2 UX";
    struct Case {
        std::string material;
        std::string message;
        std::string analysis = kPush;
        Shown shown = Shown::kAfterAnEmptyLine;
    };
    const std::string backbone = "HystereticMaterial::HystereticMaterial -- input backbone is not unique (one-to-one)";
    const Case cases[] = {
        {"Material OpenSeesMaterial Steel01 BAR 250 2e5 0.01 0.05 0 0 1",
         Refused("Steel01 with a non-zero a1 needs a non-zero a2")},
        {"Material OpenSeesMaterial Concrete04 BAR 30 -0.002 -0.006 30000 3 0.001 0.1",
         Refused("Concrete04 needs negative fpc, epsc0 and epscu")},
        {"Material OpenSeesMaterial BoucWenMaterial BAR 0.1 100 1 0.5 0.5 0.02 0 0 0 1e-8 0",
         Refused("BoucWenMaterial needs a tolerance below 0.99 and at least one iteration")},
        // r2p = r1p, then r3n = r2n: each side of the backbone not one-to-one.
        {"Material OpenSeesMaterial HystereticMaterial BAR 10 0.01 15 0.01 18 0.06 -12 -0.012 -16 -0.032 -17 "
         "-0.052 1 1 0 0 0",
         backbone, kPush, Shown::kAloneOnTheErrorStream},
        {"Material OpenSeesMaterial HystereticMaterial BAR 10 0.01 15 0.03 18 0.06 -12 -0.012 -16 -0.032 -17 "
         "-0.032 1 1 0 0 0",
         backbone, kPush, Shown::kAloneOnTheErrorStream},
        // One step to -0.97 in events of 0.05: the twentieth asks the law for a strain below
        // -0.95, which it refuses.
        {"Material OpenSeesMaterial ReinforcingSteel BAR 400 600 200000 4000 0.01 0.1 0 0 0 0 0 0 0 0 0.333 18 4 0 "
         "0.01",
         "Material BAR (ReinforcingSteel) cannot take the strain -9.7000000000e-01 (status -1)!\nExit execute!",
         "Analysis AbsDispControl LP 1.0 -0.97 1 2 UX"},
        {"Material OpenSeesMaterial Steel05 BAR 250 2e5 0.01",
         "Command error! Command: Material\nUnsupported OpenSees material type: Steel05\nExit execute!", kPush,
         Shown::kOnStandardOutput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const EngineRun run = EngineRun::Run(InputFile(Bar(c.material, c.analysis)));
        EXPECT_EQ(run.exitStatus, 1);
        const std::string tail = "\n" + c.message + "\n";
        const std::string echo = run.ReadText(".Echo");
        EXPECT_TRUE(echo.size() >= tail.size() && echo.compare(echo.size() - tail.size(), tail.size(), tail) == 0)
            << echo;
        if (c.shown == Shown::kOnStandardOutput) {
            EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
            EXPECT_EQ(run.err.find(c.message), std::string::npos) << run.err;
        } else if (c.shown == Shown::kAloneOnTheErrorStream) {
            EXPECT_EQ(run.err, c.message + "\n");
            EXPECT_EQ(run.out.find(c.message), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.err.find(tail), std::string::npos) << run.err;
            EXPECT_EQ(run.out.find("Exit execute!"), std::string::npos) << run.out;
        }
    }
}
