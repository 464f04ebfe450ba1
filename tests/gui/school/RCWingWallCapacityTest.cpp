#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"

#include "../model/support/RecordingUi.h"
#include "school/support/ReportCheck.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReportCheck::Lines;

// 3 #8: 3 x 5.07 cm² (the bar table's area of "#8").
constexpr double ThreeNo8 = 15.21;

void ExpectRelative(double got, double expected, double relative = 1e-4)
{
    EXPECT_NEAR(got, expected, relative * std::abs(expected));
}

class RCWingWallCapacityTest : public EmptySectionStoresTest {
protected:
    // Detailing of the column cases: fyl 4200, fyt 2800, cover 4, two legs of #3 at 10 cm.
    static void Detail(RCWingWallSection& section)
    {
        section.fyl = 4200.0f;
        section.fyt = 2800.0f;
        section.cover = 4.0f;
        section.hoop = 3.0f;
        section.spacing = 10.0f;
        section.num_hoop = 2;
        section.TR = 0;
    }
    static void AddThreeNo8(RCWingWallSection& section, float top)
    {
        for (float left : {6.0f, 20.0f, 34.0f}) section.AddRebar(Rebar("#8", top, left, 4200.0f));
    }

    RecordingUi ui;
};

// ------------------------------------------------------------------------------ moment strength

TEST_F(RCWingWallCapacityTest, MomentStrengthsOfSinglyReinforcedSections)
{
    // Singly reinforced, P = 0, fcp 280 (beta1 0.85), fy 4200: T = A_s fy = 63882 kgf,
    // a = T / (0.85 fcp width), Mn = T (d - a/2).
    //  - T, compression in the wall (width 60), bars 54 below it: a = 4.473529 inside the wall,
    //    Mn = 3.306739e6;
    //  - L, compression at the free end of the column (width 20), bars 6 below the wall face,
    //    so 54 from the free end: a = 13.42059, x = a/0.85 = 15.79 inside the column,
    //    Mn = 3.020961e6;
    //  - T as the first, fcp 420 (beta1 0.75): a = 2.982353, x = a/0.75, Mn = 3.354369e6;
    //  - T with a wall only 3 thick: the zone reaches the column, 0.85 fcp beta1 (60·3 + (x - 3) 20) = T
    //    gives x = 9.788927, and the moment of the forces about the axis, the concrete's at
    //    x - beta1 x/2, is T (0.575 x + 54 - x) = 3.183860e6.
    struct Case {
        const char* what;
        std::unique_ptr<RCWingWallSection> section;
        float top;
        bool positive;
        double Mn;
        double x;
        float beta1 = 0.85f;
    };
    std::vector<Case> cases;
    cases.push_back({"T, wall face in compression", std::make_unique<RCTeeSection>("T1", 60, 60, 15, 20, 280), 54.0f,
                     true, 3.306739e6, 4.473529 / 0.85});
    cases.push_back({"L, column end in compression", std::make_unique<RCSWSection>("W1", 60, 40, 15, 20, 280, 1), 6.0f,
                     false, 3.020961e6, 13.420588 / 0.85});
    cases.push_back({"T, fcp 420", std::make_unique<RCTeeSection>("T2", 60, 60, 15, 20, 420), 54.0f, true, 3.354369e6,
                     3.976471, 0.75f});
    cases.push_back({"T, zone into the column", std::make_unique<RCTeeSection>("T3", 60, 60, 3, 20, 280), 54.0f, true,
                     3.183860e6, 9.788927});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        RCWingWallSection& section = *c.section;
        Detail(section);
        AddThreeNo8(section, c.top);
        if (c.positive)
            section.CalcPositiveMoment();
        else
            section.CalcNegativeMoment();
        const RCSectionCheck& check = c.positive ? section.PositiveMomentCheck() : section.NegativeMomentCheck();
        EXPECT_TRUE(check.usable) << check.MissingText();
        ExpectRelative(c.positive ? section.Mn_pos : section.Mn_neg, c.Mn);
        EXPECT_NEAR(section.x, c.x, 0.01);
        EXPECT_FLOAT_EQ(section.beta1, c.beta1);
        EXPECT_EQ(section.Asp, 0.0f);
        ExpectRelative(section.As, ThreeNo8, 1e-6);
        ExpectRelative(section.RHO, ThreeNo8 / section.A_g, 1e-6);
        ExpectRelative(section.PHI, 0.003 / c.x, 1e-3);
        for (const auto& bar : section.rebars) EXPECT_NEAR(bar->force, 4200.0 * ThreeNo8 / 3.0, 0.5);
    }
}

TEST_F(RCWingWallCapacityTest, DoublyReinforcedLUnderAxialForce)
{
    // L 60 x 40, wall 15, column 20, fcp 280, 2 #8 at 6 and 3 #8 at 54 below the wall face. The
    // neutral axis balances P + T = C_s + C_c (compression bars less 0.85 fcp, bar stresses
    // E_s ε up to fy, ε = 0.003 |x - d|/x), solved by bisection; Mn is the moment of P (at
    // t3/2), the concrete force (at x - beta1 x/2) and the bar forces about the axis.
    struct Case {
        float P;
        double x, Mn;
    };
    const std::vector<Case> cases{
        {0.0f, 7.050590, 3.237696e6},
        {50000.0f, 10.918760, 4.386457e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P);
        RCSWSection wall("W1", 60, 40, 15, 20, 280, 0);
        Detail(wall);
        for (float left : {6.0f, 14.0f}) wall.AddRebar(Rebar("#8", 6.0f, left, 4200.0f));
        AddThreeNo8(wall, 54.0f);
        wall.P = c.P;
        wall.CalcPositiveMoment();
        EXPECT_TRUE(wall.PositiveMomentCheck().usable);
        EXPECT_NEAR(wall.x, c.x, 1e-3);
        ExpectRelative(wall.Mn_pos, c.Mn);
        ExpectRelative(wall.Asp, 2.0 * ThreeNo8 / 3.0, 1e-6);
        ExpectRelative(wall.As, ThreeNo8, 1e-6);
        ExpectRelative(wall.RHOp, 2.0 * ThreeNo8 / 3.0 / 1500.0, 1e-6);
    }
}

TEST_F(RCWingWallCapacityTest, SearchWithoutBalanceStopsAndSaysSo)
{
    // Tension beyond what the bars carry (3 x 5.07 x 4200 = 63882 kgf) and compression beyond the
    // whole section (0.85 x 280 x 0.85 x 1500 + bars) leave no neutral axis.
    struct Case {
        float P;
        bool positive;
        const char* line;
    };
    const std::vector<Case> cases{
        {-1.0e6f, true, "CalcPositiveMoment: no neutral axis balances P = -1e+06 (kgf); no moment strength"},
        {-1.0e6f, false, "CalcNegativeMoment: no neutral axis balances P = -1e+06 (kgf); no moment strength"},
        {1.0e7f, true, "CalcPositiveMoment: no neutral axis balances P = 1e+07 (kgf); no moment strength"},
    };
    RCSWSection wall("W1", 60, 40, 15, 20, 280, 1);
    Detail(wall);
    AddThreeNo8(wall, 54.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        wall.P = c.P;
        wall.Mn_pos = wall.Mn_neg = 123.0f;
        std::ostringstream report;
        if (c.positive)
            wall.CalcPositiveMoment(&report);
        else
            wall.CalcNegativeMoment(&report);
        EXPECT_EQ(Lines(report.str()), (std::vector<std::string>{c.line}));
        const RCSectionCheck& check = c.positive ? wall.PositiveMomentCheck() : wall.NegativeMomentCheck();
        EXPECT_FALSE(check.usable);
        EXPECT_EQ(check.MissingText(), "neutral axis");
        EXPECT_EQ(c.positive ? wall.Mn_pos : wall.Mn_neg, 0.0f);
        EXPECT_EQ(wall.PHI, 0.0f);
        EXPECT_LE(wall.NeutralAxisTrials(), RCSectionAnalysis::MaxNeutralAxisTrials);
    }
}

TEST_F(RCWingWallCapacityTest, SectionWithoutBarsHasNoMomentStrength)
{
    RCTeeSection tee("T1", 60, 60, 15, 20, 280);
    tee.CalcPositiveMoment();
    EXPECT_TRUE(tee.PositiveMomentCheck().usable);
    EXPECT_NEAR(tee.Mn_pos, 0.0, 100.0);
    EXPECT_LE(std::abs(tee.C_c), 1.0f);
    EXPECT_EQ(tee.Asp, 0.0f);
    EXPECT_EQ(tee.As, 0.0f);
    EXPECT_TRUE(std::isfinite(tee.PHI));
}

// ------------------------------------------------------------------------------ column capacity

TEST_F(RCWingWallCapacityTest, ColumnDriftCapacitiesAgainstTheHandCalculation)
{
    // L 60 x 40 (I_g = Iz = 487125) and T 60 x 60 (I_g = Iy = 300000), L = 300, h 60, b 20, fcp 280:
    // E_c = 250998.0, EI_c = 0.35 E_c I_g; A_st = 2 x 0.712557 = 1.425115; d 48;
    // d_c = 60 - 8 - 0.9525 = 51.0475; RHO = A_st/(20 x 10) = 0.00712557; v = 2M/L/(b d);
    // tan 65° = 2.144507 (< L/h = 5); D_s = L max(4 RHO + 0.03 - v/(133 sqrt fcp) - 0.025 P/(A_g fcp), 0.01);
    // D_y = (2M/L) L³ / (12 EI_c); KAPA 0.7 beyond a ductility of 6 (1 with conforming hoops);
    // D_a = 0.04 L (1 + tan²) / (tan + P s / (KAPA A_st fyt d_c tan)).
    struct Case {
        const char* what;
        bool tee;
        float M, P;
        int TR;
        double v, D_s, D_y, KAPA, D_a;
    };
    const std::vector<Case> cases{
        {"L, M 1e6, P 0", false, 1.0e6f, 0.0f, 0, 6.944444, 16.614576, 0.350520, 0.7, 31.329772},
        {"L, M 2e6, P 50000", false, 2.0e6f, 5.0e4f, 0, 13.888889, 14.785606, 0.701040, 0.7, 17.775846},
        {"L, conforming hoops", false, 2.0e6f, 5.0e4f, 1, 13.888889, 14.785606, 0.701040, 1.0, 20.426991},
        {"T, M 1e6, P 0", true, 1.0e6f, 0.0f, 0, 6.944444, 16.614576, 0.569156, 0.7, 31.329772},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RCWingWallSection> section;
        if (c.tee)
            section = std::make_unique<RCTeeSection>("C", 60, 60, 15, 20, 280);
        else
            section = std::make_unique<RCSWSection>("C", 60, 40, 15, 20, 280, 0);
        Detail(*section);
        section->TR = c.TR;
        section->L = 300.0f;
        section->P = c.P;
        section->h = 60.0f;
        section->b = 20.0f;
        std::ostringstream out;
        section->CalcColumnCapacity(c.M, out);

        EXPECT_TRUE(section->ColumnCheck().usable) << section->ColumnCheck().MissingText();
        ExpectRelative(section->E_c, 250998.0);
        ExpectRelative(section->A_st, 1.4251147);
        EXPECT_FLOAT_EQ(section->d, 48.0f);
        ExpectRelative(section->d_c, 51.0475);
        ExpectRelative(section->RHO, 0.00712557);
        ExpectRelative(section->v, c.v);
        ExpectRelative(section->tanTHETA, 2.1445066);
        ExpectRelative(section->D_s, c.D_s);
        ExpectRelative(section->D_y, c.D_y);
        EXPECT_FLOAT_EQ(section->KAPA, static_cast<float>(c.KAPA));
        ExpectRelative(section->D_a, c.D_a);
        ExpectRelative(section->ETABS_a, (c.D_s - c.D_y) / 300.0);
        ExpectRelative(section->ETABS_b, std::max(c.D_a, c.D_s) / 300.0);
        EXPECT_EQ(section->MSF, c.M);

        // The trace ends with the M3 table: points A to E, E at ten times D.
        const std::vector<std::string> lines = Lines(out.str());
        ASSERT_GE(lines.size(), 13u);
        std::ostringstream a, b, e;
        a << section->ETABS_a;
        b << section->ETABS_b;
        e << 10.0f * section->ETABS_b;
        const std::vector<std::string> table{
            "------------------------",          "[M3] Hinge Properties of RC Column for ETABS",
            "  Points  Momnet/SF  Rotation/SF ", "    A         0         0   ",
            "    B         1         0   ",      "    C         1        " + a.str(),
            "    D         0        " + b.str(), "    E         0        " + e.str(),
            "------------------------",
        };
        EXPECT_EQ(std::vector<std::string>(lines.end() - 9, lines.end()), table);
        EXPECT_EQ(
            lines[lines.size() - 11], "[ETABS][M3] MSF = " + [&] {
                std::ostringstream m;
                m << c.M;
                return m.str();
            }());
        EXPECT_EQ(lines[lines.size() - 10], "");
        EXPECT_EQ(lines[0], "L = 300");
        EXPECT_EQ(
            lines[5], "A_st = " + [&] {
                std::ostringstream m;
                m << section->A_st;
                return m.str();
            }());
    }
}

TEST_F(RCWingWallCapacityTest, MissingDivisorsGiveZerosAndNameTheQuantity)
{
    struct Case {
        const char* what;
        float L, spacing, hoop;
        const char* missing;  // the first quantity named
    };
    const std::vector<Case> cases{
        {"no length", 0.0f, 10.0f, 3.0f, "L"},
        {"no spacing", 300.0f, 0.0f, 3.0f, "spacing"},
        {"no hoops", 300.0f, 10.0f, 0.0f, "A_st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RCSWSection wall("W1", 60, 40, 15, 20, 280, 1);
        Detail(wall);
        wall.L = c.L;
        wall.spacing = c.spacing;
        wall.hoop = c.hoop;
        wall.P = 50000.0f;
        wall.h = 60.0f;
        wall.b = 20.0f;
        std::ostringstream out;
        wall.CalcColumnCapacity(1.0e6f, out);
        wall.CalcShearStrength();
        EXPECT_FALSE(wall.ColumnCheck().usable);
        EXPECT_NE(wall.ColumnCheck().MissingText().find(c.missing), std::string::npos)
            << wall.ColumnCheck().MissingText();
        for (float value : {wall.v, wall.D_s, wall.D_y, wall.Ductility, wall.KAPA, wall.D_a, wall.D_an, wall.ETABS_a,
                            wall.ETABS_b, wall.RHO, wall.V_s, wall.V_c, wall.V_n, wall.THETA})
            EXPECT_TRUE(std::isfinite(value));
        EXPECT_EQ(out.str().find("nan"), std::string::npos);
        EXPECT_EQ(out.str().find("inf"), std::string::npos);
    }
}

// ------------------------------------------------------------------------------ shear strength

TEST_F(RCWingWallCapacityTest, ShearStrengthOfTheColumnPart)
{
    // h = t3 = 60, b = tw = 20, d = 48, A_st 1.425115, fyt 2800, s 10, f_t = 1.06 sqrt 280 = 17.73719.
    // P = 0: THETA = pi/4, V_s = A_st fyt d/s, V_c = 0.53 sqrt(fcp) b d.
    // P = 50000: SIGMA = 41.6667, THETA = 0.5 atan(SIGMA/(2 f_t sqrt(SIGMA/f_t + 1))) + pi/4,
    // V_s = tan(THETA) A_st fyt d / s, V_c = sqrt(fcp) (P/(140 A_g) + 1) 0.53 b d.
    struct Case {
        float P;
        double SIGMA, THETA, V_s, V_c;
    };
    const std::vector<Case> cases{
        {0.0f, 0.0, 0.78539812, 19153.540, 8513.8524},
        {50000.0f, 41.666667, 1.0706975, 35052.092, 10540.960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P);
        RCSWSection wall("W1", 60, 40, 15, 20, 280, 1);
        Detail(wall);
        wall.P = c.P;
        wall.L = 300.0f;
        wall.h = 60.0f;
        wall.b = 20.0f;
        std::ostringstream out;
        wall.CalcColumnCapacity(1.0e6f, out);  // A_st and d
        wall.h = 1.0f;                         // the shear calculation sets its own depth and width
        wall.b = 1.0f;
        wall.CalcShearStrength();
        EXPECT_TRUE(wall.ShearCheck().usable) << wall.ShearCheck().MissingText();
        EXPECT_FLOAT_EQ(wall.h, 60.0f);
        EXPECT_FLOAT_EQ(wall.b, 20.0f);
        EXPECT_NEAR(wall.SIGMA, c.SIGMA, 1e-4 * (c.SIGMA + 1.0));
        ExpectRelative(wall.f_t, 17.737193);
        ExpectRelative(wall.THETA, c.THETA);
        ExpectRelative(wall.V_s, c.V_s);
        ExpectRelative(wall.V_c, c.V_c);
        ExpectRelative(wall.V_n, c.V_s + c.V_c);
    }
}

// --------------------------------------------------------------------------------- beam table

TEST_F(RCWingWallCapacityTest, BeamHingeParametersFromTheFlexureTable)
{
    struct Case {
        float rhoRatio, shearRatio;
        int TR;
        float a, b;
    };
    const std::vector<Case> cases{
        {0.25f, 4.5f, 1, 0.02f, 0.035f},  // the mean of the four corners
        {-1.0f, 1.0f, 1, 0.025f, 0.05f},  // below both ranges: the largest values
        {2.0f, 10.0f, 1, 0.015f, 0.02f},  // beyond both ranges
        {0.0f, 6.0f, 0, 0.01f, 0.015f},   // nonconforming corners
        {0.5f, 3.0f, 0, 0.01f, 0.015f},    {0.5f, 6.0f, 0, 0.005f, 0.01f},
        {0.25f, 3.0f, 0, 0.015f, 0.0225f},  // halfway in the steel ratio
    };
    RCSWSection wall("W1", 60, 40, 15, 20, 280, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rhoRatio << " " << c.shearRatio << " " << c.TR);
        wall.CalcBeamHingeParameters(c.rhoRatio, c.shearRatio, c.TR);
        EXPECT_NEAR(wall.bm_a, c.a, 1e-7);
        EXPECT_NEAR(wall.bm_b, c.b, 1e-7);
    }
    EXPECT_TRUE(ui.messages.empty());

    // A flag other than 0 or 1 is refused and the last values stay.
    wall.CalcBeamHingeParameters(0.0f, 0.0f, 2);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"!! 梁箍筋圍束狀態輸入錯誤 !!"}));
    EXPECT_NEAR(wall.bm_a, 0.015f, 1e-7);
    EXPECT_NEAR(wall.bm_b, 0.0225f, 1e-7);
}

TEST_F(RCWingWallCapacityTest, BeamCapacityChoosesTheHingeParameters)
{
    // fcp 280, fyl 4200: RHObal = 0.85 x 0.85 x 280/4200 x 6120/10320 = 0.02856395;
    // RHO 0.01, RHOp 0.003: bm_RHO = 0.2450641; Mn 3e6 and 2e6 over L 300, b 20, d 48:
    // bm_V = (5e6/300/0.27)/(20 x 48 x sqrt 280) = 3.842685; conforming: a 0.02114488, b 0.03738849.
    RCSWSection wall("W1", 60, 40, 15, 20, 280, 1);
    Detail(wall);
    wall.TR = 1;
    wall.L = 300.0f;
    wall.h = 60.0f;
    wall.b = 20.0f;
    wall.RHO = 0.01f;
    wall.RHOp = 0.003f;
    wall.Mn_pos = 3.0e6f;
    wall.Mn_neg = 2.0e6f;
    std::ostringstream out;
    wall.CalcBeamCapacity(0.0f, out);
    EXPECT_TRUE(wall.BeamCheck().usable) << wall.BeamCheck().MissingText();
    ExpectRelative(wall.RHObal, 0.02856395);
    ExpectRelative(wall.bm_RHO, 0.2450641);
    ExpectRelative(wall.bm_V, 3.842685);
    ExpectRelative(wall.bm_a, 0.02114488);
    ExpectRelative(wall.bm_b, 0.03738849);
    ExpectRelative(wall.EI_c, 0.35 * 250998.0 * 487125.0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "L = 300");
    EXPECT_EQ(lines[1], "h = 60");
    EXPECT_EQ(lines[2], "b = 20");
    EXPECT_EQ(lines[4], "E_s = 2.0389e+06");
    EXPECT_EQ(lines[6], "d = 48");
    EXPECT_EQ(lines[8].rfind("RHObal = 0.02856", 0), 0u);
    EXPECT_EQ(lines[9].rfind("bm_RHO = 0.24506", 0), 0u);
    EXPECT_EQ(lines[10].rfind("bm_V = 3.8426", 0), 0u);
    EXPECT_TRUE(ui.messages.empty());

    // A bad flag reaches the table once, with its message, and the values stay.
    wall.TR = 7;
    wall.CalcBeamCapacity(0.0f, out);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"!! 梁箍筋圍束狀態輸入錯誤 !!"}));
    ExpectRelative(wall.bm_a, 0.02114488);

    // After a moment search without balance the beam has no parameters: the trace says which
    // strength is missing and the last values stay.
    wall.TR = 1;
    AddThreeNo8(wall, 54.0f);
    wall.P = -1.0e6f;
    wall.CalcPositiveMoment();
    std::ostringstream failed;
    wall.CalcBeamCapacity(0.0f, failed);
    EXPECT_FALSE(wall.BeamCheck().usable);
    EXPECT_EQ(Lines(failed.str()).back(), "CalcBeamCapacity: no capacity, missing Mn_pos");
    ExpectRelative(wall.bm_a, 0.02114488);
    ExpectRelative(wall.bm_b, 0.03738849);
}

}  // namespace
