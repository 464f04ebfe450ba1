/*
 * Runs the hinge report of a shear wall and checks both the text and what it leaves on the wall
 * and in the hinge materials. A test makes a wall, changes some fields if needed and calls Report,
 * which fills wall->hinge, colours the wall and writes backbones to the Mz_i, Mz_j and Vy_i
 * materials; the checks then read these results. Labels are compared exactly and numbers with a
 * tolerance. Hinge materials live in a shared store under names made from the wall's tag, so loops
 * that reuse a tag clear the store before each wall. A wall with unusable input has to come out of
 * the report unchanged.
 */
#include "school/HingeMaterials.h"
#include "school/RCSHEARWALLSection.h"

#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "school/support/ExampleShearWall.h"
#include "school/support/ReportCheck.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReportCheck::Lines;
using Slot = SectionFlyweight::HingeSlot;
using Wall = RCSHEARWALLSection;

// A line split into its text and its numbers: "Vy = 201436" gives "Vy = #" and {201436}.
struct TextAndNumbers {
    std::string text;
    // Holds the values in the order in which their # marks were put into the text.
    std::vector<double> numbers;
};

// Walks over the number matches, copies the text between them and puts # for each. Digits inside
// names count as numbers too, so "SW1" becomes "SW#" with 1 in the list, and a changed tag shows
// up as a changed number.
TextAndNumbers Split(const std::string& line)
{
    // A minus sign counts only directly before a digit, so the dashed rules of the sheet stay
    // text. The exponent needs its sign, as in 3.75833e+07. Being static, the pattern is compiled
    // once and not for each line.
    static const std::regex Number(R"(-?\d+(\.\d+)?(e[+-]\d+)?)");
    TextAndNumbers split;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), Number); it != std::sregex_iterator(); ++it) {
        split.text += line.substr(last, static_cast<std::size_t>(it->position()) - last) + "#";
        split.numbers.push_back(std::stod(it->str()));
        // Positions count from the start of the line, so this is where the text after the match
        // begins; the next round or the tail below copies from here.
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    split.text += line.substr(last);
    return split;
}

// Same lines, same texts, numbers within a relative 1e-4 of the typed six-digit values.
void ExpectSameReport(const std::string& got, const std::string& expected)
{
    const std::vector<std::string> g = Lines(got), e = Lines(expected);
    // Stops before the loop indexes both lists by the same i. The whole sheet is printed because a
    // line too many or too few shifts all that follow.
    ASSERT_EQ(g.size(), e.size()) << got;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const TextAndNumbers a = Split(g[i]), b = Split(e[i]);
        // The text keeps all blanks, so column padding has to match exactly; only the digits of a
        // number may differ.
        ASSERT_EQ(a.text, b.text) << "line " << i + 1 << ": " << g[i] << " / " << e[i];
        ASSERT_EQ(a.numbers.size(), b.numbers.size()) << "line " << i + 1;
        // The tolerance scales with the expected value, about 20 for Vy = 201436. For an expected
        // 0, such as strainv, it would vanish, so 1e-12 is the floor. A -0 passes as 0 here, which
        // is why the golden test looks for it separately.
        for (std::size_t k = 0; k < b.numbers.size(); ++k)
            EXPECT_NEAR(a.numbers[k], b.numbers[k], std::max(1e-4 * std::abs(b.numbers[k]), 1e-12))
                << "line " << i + 1 << ": " << g[i] << " / " << e[i];
    }
}

// Takes the wall by non-const reference because the report changes it. Several tests drop the text
// and call this only for the results left in wall->hinge and the materials.
std::string Report(Wall& wall, float P)
{
    std::ostringstream out;
    wall.WriteShearwallHingeReport(P, out);
    return out.str();
}

// Copies the parameters of all slots in slot order. The result is a snapshot that later writes to
// the materials do not touch, fit for comparing before and after a report.
std::vector<std::vector<double>> HingeParameters(const Wall& wall)
{
    std::vector<std::vector<double>> all;
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        all.push_back(wall.GetHingeMaterial(static_cast<Slot>(i))->GetParameters());
    return all;
}

// The example wall's sheet under P = 100,000 kgf.
const char* const Golden = R"report(************************************************
SECTION TAG: SW1
************************************************
[RC剪力牆]等值寬柱非線性塑鉸計算
HINGE PROPERTIES OF RC SHEARWALL
RC牆名稱: SW1

分析計算開始...

===========(A)============
========剪力牆資料=========
剪力牆名稱: SW1
P = 100000
fc = 280
db = 2.54
fy = 4200
dbh = 1.27
fyh = 4200
dbv = 1.27
fyv = 4200
========================

==============(B)===========
=====斷面分析-計算Mn(+)=====
剪力牆名稱: SW1
軸力P = 100000 (kgf) [壓力Compression]
Mn(+) = 3.75833e+07 (kgf-cm)
RHOp = Asp/A_g = 0.00133421
RHO = As/A_g = 0.00400263
phiu = 0.000137169
===========================

==============(C)===========
=====斷面分析-計算My(+)=====
剪力牆名稱: SW1
軸力P = 100000 (kgf) [壓力Compression]
My(+) = 3.62584e+07 (kgf-cm)
RHOp = Asp/A_g = 0.00133421
RHO = As/A_g = 0.00400263
phiy = 7.70594e-06
===========================

=============(D)===========
===計算撓曲降伏點(Vy,Dy)===
剪力牆名稱: SW1
Ec = 250998
Ig = 7.22533e+07
Ds_y = 0.135212
Df_y = 0.0616931
Aw = 6000
aw = 90.1786
u = 26.7731
d = 240
Dslip_y = 0.246533
---
Vy = 201436
Dy = 0.368062
========================

==============(E)==============
===計算撓曲極限點(Vfu,Dfu)===
剪力牆名稱: SW1
Ds_fu = 0.140153
Df_fu = 0.127895
lp = 150
Dp_fu = 4.07809
Dslip_fu = 0.255542
---
Vfu = 208796
Dfu = 4.60168
========================

==============(F)==============
==計算撓曲殘餘強度點(Vfp,Dfp)==
剪力牆名稱: SW1
Vfp = 83518.5
Dfp = 7.2
========================

===============(G)============
====[ETABS][M3]彎矩塑鉸計算===
剪力牆名稱: SW1
[ETABS][M3] MomentSF = 3.75833e+07
[ETABS][M3] RotationSF = 0.0117227
[ETABS][M3] dm = 1.66993
[ETABS][M3] em = 0.964748
------------------------
[M3] Hinge Properties of RC ShearWall for ETABS
  Points  Momnet/SF  Rotation/SF 
    A         0         0   
    B         0.964748        0   
    C         1          1     
    D         0.4        1.66993
    E         0.4        1.66993
------------------------
========================

===============(H)=============
===計算剪力開裂點(Vscr,Dscr)===
剪力牆名稱: SW1
Vscr1 = 89877.8
Vscr2 = 437905
Ds_cr = 0.0603296
Df_cr = 0.0275266
Dslip_cr = 0.11
---
Vscr = 89877.8
Dscr = 0.164224
============================

===========(I)===========
===計算剪力極限強度Vsu===
剪力牆名稱: SW1
Astr = 1803.57
zeta = 0.52
lh = 239.881
theta = 0.983023
rh = 0.667163
rv = 0.110891
Kh_bar = 1.2861
Kv_bar = 1.02526
Fh_bar = 124942
Fv_bar = 24845
Ath = 3.80031
Atv = 3.80031
Fyh = 15961.3
Fyv = 15961.3
Kh = 1.03655
Kv = 1.02526
Vsu = 154614
============================

===========(J)===========
===計算剪力極限位移Dsu===
剪力牆名稱: SW1
Fh = 99041.6
Fv = 9248.35
strainh = 0.0127821
strainv = 0
strain0 = 0.00209319
straind = -0.00108846
strainr = 0.0138706
gammavh = 0.0138057
Ds_u = 4.97006
Df_su = 0.0947066
Dslip_su = 0.18923
Dsu = 5.25399
========================

==========(K)===========
===剪力極限點(Vsu,Dsu)===
剪力牆名稱: SW1
Vsu = 154614
Dsu = 5.25399
========================

===========(L)===========
==計算剪力殘餘強度點(Vsp,Dsp)==
剪力牆名稱: SW1
Vsp = 61845.8
Dsp = 7.2
========================

===========(M)===========
====[ETABS][V2]剪力塑鉸計算===
剪力牆名稱: SW1
[ETABS][V2] ForceSF = 154614
[ETABS][V2] DispSF = 4.97148
[ETABS][V2] cm = 1.42553
[ETABS][V2] fm = 0.581303
------------------------
[V2] Hinge Properties of RC ShearWall for ETABS
  Points  Force/SF  Disp./SF 
    A         0         0   
    B         0.581303        0   
    C         1          1     
    D         0.4        1.42553
    E         0.4        1.42553
------------------------
========================


===========(N)==========
====KORVAL非線性材料設定====
剪力牆名稱: SW1
------------------------
[Mz_i] Fracture02 Material of RC ShearWall for KORVAL
  Ei = 250998
  Fy = 75.2736
--------
  Bx = 1
  By = 1
  Cx = 25.4672
  Cy = 1.03654
  Dx = 41.2122
  Dy = 0.414616
  Ex = 43.2728
  Ey = 0
--------
  B'x = -1
  B'y = -1
  C'x = -25.4672
  C'y = -1.03654
  D'x = -41.2122
  D'y = -0.414616
  E'x = -43.2728
  E'y = -0
------------------------

[Mz_j] Fracture02 Material of RC ShearWall for KORVAL
  Ei = 250998
  Fy = 75.2736
--------
  Bx = 1
  By = 1
  Cx = 25.4672
  Cy = 1.03654
  Dx = 41.2122
  Dy = 0.414616
  Ex = 43.2728
  Ey = 0
--------
  B'x = -1
  B'y = -1
  C'x = -25.4672
  C'y = -1.03654
  D'x = -41.2122
  D'y = -0.414616
  E'x = -43.2728
  E'y = -0
------------------------

[Vy] Fracture02 Material of RC ShearWall for KORVAL
  Ei = 250998
  Fy = 37.4491
--------
  Bx = 1
  By = 1
  Cx = 41.2748
  Cy = 1.72027
  Dx = 57.0743
  Dy = 0.688109
  Ex = 59.928
  Ey = 0
--------
  B'x = -1
  B'y = -1
  C'x = -41.2748
  C'y = -1.72027
  D'x = -57.0743
  D'y = -0.688109
  E'x = -59.928
  E'y = -0
------------------------
========================

************************************************

剪力牆名稱: SW1
分析計算結束!!!

************************************************


)report";

class RCShearwallReportTest : public EmptySectionStoresTest {};

// The example wall under P = 100,000 kgf, hand-computed: d = 0.8 lw, Vscr1 = 0.87√fc tw d +
// 0.25 P d / lw, aw = lw (0.25 + 0.85 P / (lw tw fc)), lh = lw - 2 aw / 3, θ = atan(H / lh),
// rh = (2 tan θ - 1)/3, rv = (2 / tan θ - 1)/3, strain0 = 0.002 + 0.001 (fc - 204)/815.5,
// lp = min(H, lw)/2, u = 1.6 √fc; H/2 - lw/2 = 30 > 0 takes the second cracking form.
TEST_F(RCShearwallReportTest, QuantitiesOfTheExampleWall)
{
    auto wall = ExampleShearWall();
    Report(*wall, 100000.0f);
    // Refers into the wall, so it shows the latest report and is valid only while the wall exists.
    const Wall::HingeReport& r = wall->hinge;
    struct Quantity {
        const char* name;
        float got;
        double expected;
    };
    const double sqrtFc = std::sqrt(280.0);
    // Vscr is the smaller of the two cracking forms: Vscr1 = 69877.8 + 20000 = 89877.8 against
    // Vscr2 = 437905. For the strut, tan θ = 360 / 239.881 = 1.5007, which gives rh = (3.0015 - 1)
    // / 3 = 0.66716 and rv = (1.3327 - 1) / 3 = 0.11089. The raw zeta of 10.7 / 16.7332 = 0.639 is
    // cut to 0.52.
    const std::vector<Quantity> quantities = {
        {"d", r.d, 240.0},
        {"Vscr1", r.Vscr1, 89877.8},
        {"Vscr2", r.Vscr2, (0.16 * sqrtFc + 300.0 * (0.33 * sqrtFc + 0.2 * 100000.0 / 6000.0) / 30.0) * 20.0 * 240.0},
        {"Vscr", r.Vscr, 89877.8},
        {"zeta", r.zeta, 0.52},
        {"aw", r.aw, 90.179},
        {"lh", r.lh, 239.881},
        {"theta", r.theta, 0.98302},
        {"rh", r.rh, 0.66716},
        {"rv", r.rv, 0.11089},
        {"strain0", r.strain0, 0.0020932},
        {"lp", r.lp, 150.0},
        {"u", r.u, 26.7731},
        {"Aw", r.Aw, 6000.0},
        {"Astr", r.Astr, 20.0 * 90.179},
        // 0.75 n π d² / 4 with #4 (1.27 cm).
        {"Ath", r.Ath, 0.75 * 4 * 3.1415925 * 1.27 * 1.27 / 4},
        {"Kv_bar", r.Kv_bar, 1.0 / (1.0 - 0.2 * (0.11089 + 0.11089 * 0.11089))},
        // From the strain-compatibility moments Mn 3.75833e7 and My 3.62584e7 kgf-cm.
        {"Vfu", r.Vfu, 2 * 3.75833e7 / 360.0},
        {"Vy", r.Vy, 2 * 3.62584e7 / 360.0},
    };
    for (const Quantity& q : quantities) EXPECT_NEAR(q.got, q.expected, 1e-4 * std::abs(q.expected)) << q.name;
    // The two strengths kept on the wall repeat report results. They differ here, 208796 for Vfu
    // and 154614 for Vsu, so a swap would fail.
    EXPECT_FLOAT_EQ(wall->ShearAtFlexuralStrength, r.Vfu);
    EXPECT_FLOAT_EQ(wall->ShearStrength, r.Vsu);
}

// Tall, squat and low-strength walls: the limits of the shear backbone, each a change of the example wall.
TEST_F(RCShearwallReportTest, TallSquatShortAndLowStrengthWalls)
{
    struct Case {
        const char* name;
        float H;
        double fc;
        float P;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*expect)(const Wall::HingeReport&);
    };
    const std::vector<Case> cases = {
        // tan θ = 1000 / 239.881 >= 2: all horizontal tie, no vertical one.
        {"tall", 1000.0f, 280.0, 100000.0f,
         [](const Wall::HingeReport& r) {
             EXPECT_EQ(r.rh, 1.0f);
             EXPECT_EQ(r.rv, 0.0f);
             EXPECT_EQ(r.Fv_bar, 0.0f);
             EXPECT_EQ(r.Kv, 1.0f);
             // The factor is 1 / (1 - 0.2 (rh + rh²)); with rh = 1 that is 1 / (1 - 0.4) = 1 /
             // 0.6.
             EXPECT_NEAR(r.Kh_bar, 1.0 / 0.6, 1e-5);
         }},
        // tan θ = 100 / 239.881 <= 0.5: all vertical tie; and H <= lw: one cracking form.
        {"squat", 100.0f, 280.0, 100000.0f,
         [](const Wall::HingeReport& r) {
             EXPECT_EQ(r.rv, 1.0f);
             EXPECT_EQ(r.rh, 0.0f);
             EXPECT_EQ(r.Fh_bar, 0.0f);
             EXPECT_EQ(r.Kh, 1.0f);
             // H / 2 - lw / 2 = 50 - 150 = -100 is not positive, so the second form, which divides
             // by this length, is not used and Vscr2 takes over the first value.
             EXPECT_EQ(r.Vscr2, r.Vscr1);
             // The plastic hinge length is half the smaller of height and wall length, here
             // min(100, 300) / 2 = 50.
             EXPECT_NEAR(r.lp, 50.0, 1e-6);
         }},
        // H = lw: H/2 - lw/2 = 0, the first form only.
        {"H equal to lw", 300.0f, 280.0, 100000.0f, [](const Wall::HingeReport& r) { EXPECT_EQ(r.Vscr2, r.Vscr1); }},
        // f'c at and below 204: strain0 = 0.002; 10.7 / √180 = 0.797 is capped at 0.52.
        {"f'c 204", 360.0f, 204.0, 100000.0f, [](const Wall::HingeReport& r) { EXPECT_NEAR(r.strain0, 0.002, 1e-9); }},
        {"f'c 180", 360.0f, 180.0, 100000.0f,
         [](const Wall::HingeReport& r) {
             // The strain grows only above 204: 0.001 (180 - 204) / 815.5 would be negative, and
             // the limit holds it at 0.002.
             EXPECT_NEAR(r.strain0, 0.002, 1e-9);
             EXPECT_EQ(r.zeta, 0.52f);
         }},
        // f'c 500: zeta = 10.7 / √500 = 0.478518 below the cap.
        {"f'c 500", 360.0f, 500.0, 100000.0f,
         [](const Wall::HingeReport& r) { EXPECT_NEAR(r.zeta, 10.7 / std::sqrt(500.0), 1e-6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the tag SW1 again. Without clearing, a new wall would pick up the
        // materials of the case before, with the backbones and modulus of another wall. The
        // earlier wall has gone out of scope by now, so none is left pointing at cleared records.
        MaterialFlyweightFactory::Instance()->Clear();
        // The concrete strength enters through the constructor, so the wall is built here and not
        // taken from the example with fcp changed afterwards.
        auto wall = std::make_unique<Wall>("SW1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, c.fc);
        // Serves only as a source of steel data. Its own tag keeps its hinge materials from taking
        // the SW1 names.
        auto example = ExampleShearWall("SW0");
        wall->H = c.H;
        wall->db_sz = example->db_sz;
        wall->f_y = example->f_y;
        wall->dbh_sz = example->dbh_sz;
        wall->f_yh = example->f_yh;
        wall->nh = example->nh;
        wall->dbv_sz = example->dbv_sz;
        wall->f_yv = example->f_yv;
        wall->nv = example->nv;
        // Passes each bar by value of the object, so the wall gets bars of its own and does not
        // depend on the example after this round.
        for (const auto& bar : example->rebars) wall->AddRebar(*bar);
        const std::string text = Report(*wall, c.P);
        // This heading belongs to the last part of the sheet. Finding it shows that the report
        // went all the way through and did not refuse the wall, so wall->hinge holds results worth
        // checking.
        ASSERT_NE(text.find("[Vy] Fracture02 Material"), std::string::npos) << text;
        c.expect(wall->hinge);
    }
}

TEST_F(RCShearwallReportTest, AxialForceSenseInTheMomentSections)
{
    struct Case {
        // Positive is compression and negative is tension; zero has a wording of its own and must
        // not fall to either side.
        float P;
        const char* words;
    };
    for (const Case& c :
         {Case{100000.0f, "軸力P = 100000 (kgf) [壓力Compression]"}, Case{0.0f, "軸力P = 0 (kgf) [無軸力]"},
          Case{-50000.0f, "軸力P = -50000 (kgf) [拉力Tension]"}}) {
        SCOPED_TRACE(c.words);
        MaterialFlyweightFactory::Instance()->Clear();
        auto wall = ExampleShearWall();
        const std::vector<std::string> lines = Lines(Report(*wall, c.P));
        // Counts whole lines that are equal to the words, so the force has to print as 100000 and
        // not in exponent form.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.words), 2);  // (B) and (C)
    }
}

// The whole sheet of the example wall, typed from the report's layout with the hand-computed
// values, and the hinge materials it leaves: Mz_i = Mz_j with Fy = (Vy H / 2) / Sz, C and D from
// the M3 table over the yield rotation My H / (3 · 0.5 E_c I_g); Vy_i with Fy = Vscr / (0.4 Avy).
TEST_F(RCShearwallReportTest, GoldenReportAndTheHingesItLeaves)
{
    auto wall = ExampleShearWall();
    const std::string text = Report(*wall, 100000.0f);
    ExpectSameReport(text, Golden);
    // Negating the zero strength at E gives negative zero, and the sheet prints its sign. The
    // comparison above cannot see this, since -0 and 0 are equal as numbers.
    EXPECT_NE(text.find("\n  E'y = -0\n"), std::string::npos);

    // Yellow marks a wall whose report was completed; the refused walls further down keep their
    // colour.
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{1.0f, 1.0f, 0.0f}));
    const double Ec = 250998.0;
    // After the modulus, Fy, 0.17 and 1 come the four positive points and the four negative ones.
    // Fy = 201436 x 180 / 481689 = 75.2736, with Sz = 72253333 / 150. Cy = Mn / My = 3.75833 /
    // 3.62584 = 1.03654, Dy is 0.4 of that, and Ex = 1.05 x 41.2122 = 43.2728.
    const std::vector<double> Mz{Ec,       75.2736,  0.17,     1,         1,        1,  25.4672,
                                 1.03654,  41.2122,  0.414616, 43.2728,   0,        -1, -1,
                                 -25.4672, -1.03654, -41.2122, -0.414616, -43.2728, 0};
    // The shear hinge is scaled by cracking, not by yield: Fy = 89877.8 / 2400 = 37.4491, Cy = Vsu
    // / Vscr = 154614 / 89877.8 = 1.72027, Dy = 0.4 x 1.72027 = 0.688109 and Ex = 1.05 x 57.0743 =
    // 59.928.
    const std::vector<double> Vy{Ec,     37.4491, 0.17, 1,  1,        1,        41.2748,  1.72027,   57.0743, 0.688109,
                                 59.928, 0,       -1,   -1, -41.2748, -1.72027, -57.0743, -0.688109, -59.928, 0};
    const auto expectParameters = [](const MaterialFlyweight* material, const std::vector<double>& expected) {
        const std::vector<double> p = material->GetParameters();
        // Ends only the lambda when the sizes differ, which keeps the loop from reading past the
        // shorter list; the test itself goes on.
        ASSERT_EQ(p.size(), expected.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], expected[i], 1e-4 * std::abs(expected[i]) + 1e-7) << material->GetTag() << " " << i;
    };
    expectParameters(wall->GetHingeMaterial(Slot::MzI), Mz);
    expectParameters(wall->GetHingeMaterial(Slot::MzJ), Mz);
    expectParameters(wall->GetHingeMaterial(Slot::VyI), Vy);
    // Exact equality, without tolerance: both ends of the member have to receive the very same
    // numbers.
    EXPECT_EQ(wall->GetHingeMaterial(Slot::MzI)->GetParameters(), wall->GetHingeMaterial(Slot::MzJ)->GetParameters());
    // The six remaining slots keep the modulus and, in second place, 0.17. In the twenty-parameter
    // records above that place holds Fy, so a backbone written to one of these slots would fail
    // here.
    for (Slot slot : {Slot::MyI, Slot::MyJ, Slot::VyJ, Slot::VzI, Slot::VzJ, Slot::PT}) {
        const std::vector<double> p = wall->GetHingeMaterial(slot)->GetParameters();
        EXPECT_NEAR(p[0], Ec, 0.5);
        EXPECT_NEAR(p[1], 0.17, 1e-7);
    }

    // A second run with the same P writes the same sheet and the same parameters.
    const auto before = HingeParameters(*wall);
    // The report overwrites fields of the wall and its materials. Equal text from a second run
    // shows that it does not take its own earlier results as input.
    EXPECT_EQ(Report(*wall, 100000.0f), text);
    EXPECT_EQ(HingeParameters(*wall), before);
}

// With two horizontal bars instead of four the strut strain passes 0.02 H: 1.05 x the ultimate
// drift lies beyond the residual point, so the shear hinge loses its strength at D (= a) and
// E = 10 a.
TEST_F(RCShearwallReportTest, ShearHingeLosesItsStrengthAtDWhenTheDriftPassesTheResidualPoint)
{
    auto wall = ExampleShearWall();
    wall->nh = 2.0f;
    Report(*wall, 100000.0f);
    const Wall::HingeReport& r = wall->hinge;
    // Makes sure the changed wall really reaches the case under test: the residual drift is 0.02 x
    // 360 = 7.2 cm, and the ultimate one has to lie beyond it.
    ASSERT_GT(r.Dsu, 0.02f * 360.0f);
    const std::vector<double> p = wall->GetHingeMaterial(Slot::VyI)->GetParameters();
    // a = 1.05 ((Dcr Vsu/Vscr + DispSF) / H) / gy with Dcr = Dscr here (n = mu).
    const double gy = r.Vscr / (0.4 * 6000.0) * 2.0 * 1.17 / 250998.0;
    // The sum in the inner brackets is the cracking drift scaled up to the ultimate force plus the
    // plastic part. For the unchanged example wall it is 0.164224 x 154614 / 89877.8 + 4.97148 =
    // 5.25399 cm, its Dsu. Dividing by H gives a shear strain, and dividing by gy gives it in
    // multiples of the strain at Fy, the unit of the backbone's x values.
    const double a = 1.05 * ((r.Dscr * r.Vsu / r.Vscr + r.DispSF) / 360.0) / gy;
    EXPECT_NEAR(p[HingeMaterials::Dx], a, 1e-4 * a);
    EXPECT_EQ(p[HingeMaterials::Dy], 0.0);
    // The tolerance is taken from a while the value is 10 a, so it is again 1e-4 relative to what
    // is compared.
    EXPECT_NEAR(p[HingeMaterials::Ex], 10.0 * a, 1e-3 * a);
    EXPECT_EQ(p[HingeMaterials::Ey], 0.0);
    // The negative side is the positive one negated, so zero strength becomes -0. A comparison
    // with 0.0 would accept either sign; only signbit tells them apart.
    EXPECT_TRUE(std::signbit(p[HingeMaterials::NegDy]));
}

// A wall the report cannot compute: its header, the line naming the field, and nothing changed
// (materials, colour, strengths, analysis results).
TEST_F(RCShearwallReportTest, UncomputableWallNamesTheFieldAndChangesNothing)
{
    struct Case {
        const char* name;
        // Spoils one field of an otherwise computable wall, so the line that follows can only come
        // from that field.
        void (*spoil)(Wall&);
        const char* line;
    };
    // The designation cases differ in kind: "#8x" has trailing text after a valid number, "D13"
    // and "" lack the expected form, and "#12" is well formed but not in the table. Zero bars make
    // Ath or Atv = 0.75 n π d² / 4 zero. With no longitudinal bars the refusal comes only from the
    // yield moment, a value worked out on the way.
    const std::vector<Case> cases = {
        {"longitudinal designation", [](Wall& w) { w.db_sz = "#8x"; },
         "No hinge properties for SW1: db_sz (\"#8x\") is not a bar designation; nothing changed"},
        {"horizontal designation", [](Wall& w) { w.dbh_sz = "D13"; },
         "No hinge properties for SW1: dbh_sz (\"D13\") is not a bar designation; nothing changed"},
        {"vertical designation", [](Wall& w) { w.dbv_sz = ""; },
         "No hinge properties for SW1: dbv_sz (\"\") is not a bar designation; nothing changed"},
        {"bar number outside the table", [](Wall& w) { w.db_sz = "#12"; },
         "No hinge properties for SW1: db_sz (\"#12\") is not a bar designation; nothing changed"},
        {"height", [](Wall& w) { w.H = 0.0f; },
         "No hinge properties for SW1: the H has no usable value; nothing changed"},
        {"no horizontal bars", [](Wall& w) { w.nh = 0.0f; },
         "No hinge properties for SW1: the Ath (nh, dbh_sz) has no usable value; nothing changed"},
        {"no vertical bars", [](Wall& w) { w.nv = 0.0f; },
         "No hinge properties for SW1: the Atv (nv, dbv_sz) has no usable value; nothing changed"},
        {"no longitudinal bars", [](Wall& w) { w.rebars.clear(); },
         "No hinge properties for SW1: the My(+) (dmax - c) has no usable value; nothing changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialFlyweightFactory::Instance()->Clear();
        auto wall = ExampleShearWall();
        // Has to come before the snapshots below, so that they record the spoiled wall and any
        // difference afterwards is due to the report.
        c.spoil(*wall);
        const auto materials = HingeParameters(*wall);
        const auto colour = wall->displayColor;
        const float E_c = wall->E_c;
        const std::vector<std::string> lines = Lines(Report(*wall, 100000.0f));
        // Guards the access to lines[1]: even a refused wall gets the header with its tag.
        ASSERT_GE(lines.size(), 10u);
        EXPECT_EQ(lines[1], "SECTION TAG: SW1");
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        // No part of the sheet may appear, not even for the wall that fails as late as My(+). The
        // report therefore has to settle whether the wall can be computed before it writes section
        // (A).
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "===========(A)============"), lines.end());
        EXPECT_EQ(HingeParameters(*wall), materials);
        EXPECT_EQ(wall->displayColor, colour);
        EXPECT_EQ(wall->E_c, E_c);
        // These fields are zero on a wall with no completed report, so any other value would be a
        // partial result left behind.
        EXPECT_EQ(wall->ShearStrength, 0.0f);
        EXPECT_EQ(wall->ShearAtFlexuralStrength, 0.0f);
        EXPECT_EQ(wall->Mn_pos, 0.0f);
        // The axial force passed in was 100000; it must not be kept on the wall when the report
        // refuses.
        EXPECT_EQ(wall->P, 0.0f);
    }
}

// A user's Elastic material under the wall's shear-hinge name: the moment hinges get their
// backbones, the user's record keeps its values and the sheet says why.
TEST_F(RCShearwallReportTest, UserMaterialUnderTheShearHingeNameIsLeftAlone)
{
    auto* user = new ElasticFlyweight("SW1_Mat_Vy_i", 1000.0f, 0.3f);
    // Stored before the wall is made, so the wall's constructor finds the name taken and uses this
    // record for its shear hinge.
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(user));
    auto wall = ExampleShearWall();
    ASSERT_EQ(wall->GetHingeMaterial(Slot::VyI), user);
    const std::vector<double> before = user->GetParameters();
    const std::string text = Report(*wall, 100000.0f);
    EXPECT_EQ(user->GetParameters(), before);
    // The shear hinge being unusable does not stop the moment hinge: its yield strength is the
    // same 75.2736 as in the golden sheet.
    EXPECT_NEAR(wall->GetHingeMaterial(Slot::MzI)->GetParameters()[HingeMaterials::Fy], 75.2736, 1e-2);
    // Searched for as one block, so the notice has to stand directly between the heading and the
    // closing rule, in the place of the backbone table.
    const std::string expected = "[Vy] Fracture02 Material of RC ShearWall for KORVAL\n"
                                 "SW1_Mat_Vy_i is not a Fracture02 material with twenty parameters: left unchanged\n"
                                 "------------------------\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

}  // namespace
