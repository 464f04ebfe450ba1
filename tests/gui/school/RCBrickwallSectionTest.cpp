/*
 * Builds brick-wall sections on empty stores, runs their strut hinge report and checks what the
 * call leaves behind. Constructing a wall takes or creates nine hinge materials named after its
 * tag. The report then works out the net size and the strut's strength, drift and stiffness, and
 * writes the resulting law into the axial hinge material. After one call the tests therefore look
 * in three places: the report text, the fields of the wall and the stored material. The remaining
 * tests cover the saved model lines, refused inputs, the elastic preset, cloning and unit
 * conversion.
 */
#include "school/RCBRICKWALLSection.h"
#include "school/HingeMaterials.h"

#include "base/units/cmUnit.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "school/support/ReportCheck.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReportCheck::Lines;
using ReportCheck::Tokens;
using ReportCheck::Written;
using Slot = SectionFlyweight::HingeSlot;
using Strut = RCBRICKWALLSection::Strut;

// Returns the text, but the call also changes the wall: strut, etabs, W_b, H_b and the axial hinge
// material get their values here. Several tests call it for that effect and drop the string, so it
// has to run before those fields are read.
std::string Report(RCBRICKWALLSection& wall, float grossWidth, float grossHeight)
{
    std::ostringstream out;
    wall.WriteBrickwallHingeReport(grossWidth, grossHeight, out);
    return out.str();
}

// The tolerance is one part in ten thousand of the expected value, so 41198.6 allows about 4.1. An
// expected 0 leaves a tolerance of 0, which means zeros in a parameter list have to match exactly.
void ExpectRelative(double got, double expected, const std::string& what)
{
    EXPECT_NEAR(got, expected, 1e-4 * std::abs(expected)) << what;
}

// The wall of the worked example: 20 cm thick, f_mc 100, f_bc 200, no normal stress, English bond,
// confined on four sides, no offsets.
std::unique_ptr<RCBRICKWALLSection> ExampleWall(const std::string& tag = "W1")
{
    // After the tag come thickness, mortar strength, brick strength, normal stress, bond,
    // confinement, then the offsets taken off the gross width and the gross height.
    return std::make_unique<RCBRICKWALLSection>(tag, 20.0f, 100.0f, 200.0f, 0.0f, 1, 4, 0.0f, 0.0f);
}

// Both the GUI_Section and the Section line list the names in this order, so it is part of the
// file format. The axial hinge comes last.
const std::string Hinges =
    "W1_Mat_Mz_i W1_Mat_Mz_j W1_Mat_My_i W1_Mat_My_j W1_Mat_Vy_i W1_Mat_Vy_j W1_Mat_Vz_i W1_Mat_Vz_j W1_Mat_P_T";

// Every hinge parameter of a Fracture02 record, for before/after comparisons.
std::vector<double> ParametersOf(const MaterialFlyweight* material)
{
    // A missing material gives an empty list, so a size check fails cleanly instead of
    // dereferencing null. The list is returned by value and stays as it was when the material is
    // written later.
    return material != nullptr ? material->GetParameters() : std::vector<double>{};
}

// A wall takes over hinge materials already stored under its tag. A test that builds the same tag
// repeatedly therefore calls SetUp again before each case, or uses a new tag for each.
class RCBrickwallSectionTest : public EmptySectionStoresTest {
protected:
    // Looks the material up by name in the shared factory, so that tests can compare its address
    // with the one a section holds.
    static MaterialFlyweight* Stored(const std::string& name)
    {
        return MaterialFlyweightFactory::Instance()->Find(name);
    }
};

// ----------------------------------------------------------------------------- construction

TEST_F(RCBrickwallSectionTest, NewWallIsAStrutOfAreaTSquaredWithElasticHingesAndAYieldingAxialOne)
{
    auto wall = ExampleWall();
    EXPECT_EQ(wall->GetTypeWord(), "RC_BRICKWALL_SECTION");
    EXPECT_EQ(wall->parentTag, "GUI_PARENT_SECTION_NONE");
    // The first entry is the area, 20 x 20 = 400; a strut has no other stiffness property.
    EXPECT_EQ(wall->properties, (std::vector<double>{400, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(wall->baseProperties, wall->properties);
    EXPECT_EQ(wall->propertyFactors, std::vector<double>(8, 1.0));
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));
    // A new wall has a net size of 100 by 100 until a report or SetOption replaces it.
    EXPECT_EQ(wall->W_b, 100.0f);
    EXPECT_EQ(wall->H_b, 100.0f);
    EXPECT_EQ(wall->GetInteractionSurface(), nullptr);
    EXPECT_EQ(wall->GetMaterial(), nullptr);
    // Thickness across, net height 100 along: right edge down, bottom, left edge up, top.
    EXPECT_EQ(wall->outlineZ, (std::vector<float>{10, 10, 10, -10, -10, -10, -10, 10}));
    // Read with outlineZ by index, the eight values are four edges of two end points each: (10,
    // 50) to (10, -50), then (10, -50) to (-10, -50), and so on. Corners appear twice for that
    // reason.
    EXPECT_EQ(wall->outlineY, (std::vector<float>{50, -50, -50, -50, -50, 50, 50, 50}));

    // E_c = 15000 sqrt(100) = 150000.
    for (int i = 0; i < 8; ++i) {
        // Slots 0 to 7 are the end hinges for moment and shear; the ninth, PT, has a different law
        // and is checked on its own below.
        const auto slot = static_cast<Slot>(i);
        const MaterialFlyweight* hinge = wall->GetHingeMaterial(slot);
        ASSERT_NE(hinge, nullptr) << i;
        // The comparison is of addresses: the section uses the stored object itself, so a law
        // written through the section is the one found in the store.
        EXPECT_EQ(hinge, Stored(HingeMaterials::Name("W1", slot)));
        EXPECT_EQ(hinge->GetTypeWord(), "Elastic") << hinge->GetTag();
        EXPECT_NEAR(hinge->GetParameter(0), 150000.0, 1e-6) << hinge->GetTag();
        EXPECT_NEAR(hinge->GetParameter(1), 0.15, 1e-7) << hinge->GetTag();
    }
    const MaterialFlyweight* axial = wall->GetHingeMaterial(SectionFlyweight::PT);
    ASSERT_NE(axial, nullptr);
    EXPECT_EQ(axial->GetTag(), "W1_Mat_P_T");
    EXPECT_EQ(axial->GetTypeWord(), "Fracture02");
    // The order is Ei, Fy, two further values, then B, C, D and E as x, y pairs for the positive
    // side and again for the negative side. With x equal to y at each point, the law is one
    // straight line up to 400.
    const std::vector<double> expected{150000, 100, 0.15, 1,    100,  100,  200,  200,  300,  300,
                                       400,    400, -100, -100, -200, -200, -300, -300, -400, -400};
    const std::vector<double> got = ParametersOf(axial);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << "parameter " << i;
}

TEST_F(RCBrickwallSectionTest, WallOfATagWhoseHingesExistUsesThemUnchanged)
{
    // A law set by an earlier report and saved with the model comes back with the materials.
    auto first = ExampleWall();
    // 77 differs from the 100 a new wall gives, so finding it later proves that the second wall
    // did not rewrite the material.
    ASSERT_EQ(HingeMaterials::WriteParameter(first->GetHingeMaterial(SectionFlyweight::PT), HingeMaterials::Fy, 77.0),
              HingeMaterials::WriteResult::Written);
    MaterialFlyweight* axial = first->GetHingeMaterial(SectionFlyweight::PT);
    // The material outlives its wall: the pointer taken above is still read after the wall is
    // gone.
    first.reset();

    // The inputs differ from the first wall's on purpose. A modulus recomputed from strength 50
    // would be about 106066, far from the 150000 that has to survive.
    RCBRICKWALLSection again("W1", 30.0f, 50.0f, 150.0f, 1.0f, 2, 3, 0.0f, 0.0f);
    EXPECT_EQ(again.GetHingeMaterial(SectionFlyweight::PT), axial);
    EXPECT_EQ(axial->GetParameter(HingeMaterials::Fy), 77.0);
    EXPECT_NEAR(axial->GetParameter(HingeMaterials::Ei), 150000.0, 1e-6);  // not 15000 sqrt(50)
}

// ----------------------------------------------------------------------------- model-file lines

TEST_F(RCBrickwallSectionTest, WritesTheThreeLinesWithTheEntriesInTheirPlaces)
{
    // The eight inputs are all different, so two entries written in each other's place would show.
    RCBRICKWALLSection wall("W1", 20.0f, 100.0f, 200.0f, 1.5f, 2, 3, 12.5f, 30.0f);
    wall.propertyFactors[0] = 0.5;
    const std::vector<std::string> lines = Lines(Written(wall));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "GUI_Section RC_BRICKWALL_SECTION W1 " + Hinges + " 0 20 100 200 1.5 2 3 12.5 30 " +
                            "GUI_PARENT_SECTION_NONE");
    // Three leading words, nine hinge names, a 0, eight inputs and the parent make 3 + 9 + 1 + 8 +
    // 1 = 22.
    EXPECT_EQ(Tokens(lines[0]).size(), 22u);
    EXPECT_EQ(lines[1], "GUI_SECTION_DISPLAY_COLOR W1 0  1  1  ");
    // Area 400 times its factor; the other seven properties are zero for a strut.
    EXPECT_EQ(lines[2], "Section  BCSection03 W1 " + Hinges + " 0 200 0 0 0 0 0 0 0 ");
}

// The tokens are found by position, so an empty slot must still write something. Leaving it out
// would shift the inputs and the parent by one place.
TEST_F(RCBrickwallSectionTest, EmptyHingeSlotIsWrittenAsZeroAndTheLineKeepsItsTokens)
{
    auto wall = ExampleWall();
    wall->ReleaseMaterialMyJ();
    const std::vector<std::string> tokens = Tokens(Lines(Written(*wall))[0]);
    ASSERT_EQ(tokens.size(), 22u);
    // MyJ is the fourth hinge name and three words stand before the first, so its index is 3 + 3 =
    // 6.
    EXPECT_EQ(tokens[6], "0");
    EXPECT_EQ(tokens[11], "W1_Mat_P_T");
    EXPECT_EQ(tokens[12], "0");
    EXPECT_EQ(tokens[21], "GUI_PARENT_SECTION_NONE");
}

// ----------------------------------------------------------------------------- the strut report

// Hand computation of the example (W_b 400, H_b 300):
//   tanTHETA = 6.5 / 11.1; TAU_f = 0.0337 x 100^0.885; f_mbt = 1.079 x 100^0.338; f_bt = 44;
//   H_b / W_b = 0.75 > tanTHETA, so V_n = t (W_b TAU_f + 0.45 H_1 f_mbt + 0.5 (0.45 f_mbt +
//   0.45 f_bt)(H_bp - H_1)) with H_1 = 234.234; gamma 0.75, E_u = 0.556 x 227 x 1.19 x 0.27 x
//   200^0.7 x 100^0.3; LAMBDA = 0.421875 x 2.225 + 1.475 / 0.75 + 2.2625 x 0.75;
//   u_u = V_n LAMBDA / (E_u t) (below 6); V_r = TAU_f t W_b (below 0.6 V_n); PHI = atan 0.75,
//   L_d 500; E_d = E_u L_d / (LAMBDA t 0.64); FORCESFP = V_n / 0.8; fy = FORCESFP / 400;
//   c = V_r / V_n; Dx = 6 / u_u.
TEST_F(RCBrickwallSectionTest, ExampleWallGivesTheHandComputedStrut)
{
    auto wall = ExampleWall();
    Report(*wall, 400.0f, 300.0f);
    const Strut& s = wall->strut;
    // The ETABS displacements are the law's x less its y, which leaves the plastic part: C is 2 -
    // 0.385334 = 1.61467, and D is 4.16932 - 0.385334 = 3.78398.
    const struct {
        const char* name;
        double got;
        double expected;
    } cases[] = {
        {"tanTHETA", s.tanTHETA, 0.585586},
        {"TAU_f", s.TAU_f, 1.98440},
        {"f_mbt", s.f_mbt, 5.11707},
        {"f_bt", s.f_bt, 44.0},
        {"H_1", s.H_1, 234.234},
        {"H_bp", s.H_bp, 300.0},
        {"H_2", s.H_2, 117.117},
        {"V_n", s.V_n, 41198.6},
        {"gamma", s.gamma, 0.75},
        {"E_u", s.E_u, 6587.68},
        {"LAMBDA", s.LAMBDA, 4.60221},
        {"u_u", s.u_u, 1.43909},
        {"V_r", s.V_r, 15875.2},
        {"PHI", s.PHI, 0.643501},
        {"L_d", s.L_d, 500.0},
        {"W_d", s.W_d, 20.0},
        {"E_d", s.E_d, 55914.7},
        {"FORCESFP", s.FORCESFP, 51498.2},
        {"DISPSFP", s.DISPSFP, 1.15127},
        {"W_b", wall->W_b, 400.0},
        {"H_b", wall->H_b, 300.0},
        {"C force", wall->etabs.C_force, 0.385334},
        {"C disp", wall->etabs.C_disp, 1.61467},
        {"D disp", wall->etabs.D_disp, 3.78398},
        {"E disp", wall->etabs.E_disp, 3.78398},
        {"lateral strength", wall->lateralStrength, 41198.6},
    };
    for (const auto& c : cases) ExpectRelative(c.got, c.expected, c.name);
    EXPECT_EQ(wall->etabs.E_force, 0.0f);
    EXPECT_EQ(wall->etabs.D_force, wall->etabs.C_force);

    // The strut's area and its law.
    EXPECT_EQ(wall->properties[SectionFlyweight::A], 400.0);
    // The colour tells the state of the wall: cyan when new, yellow after a report, red after
    // MakeElastic.
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{1.0f, 1.0f, 0.0f}));
    const MaterialFlyweight* axial = wall->GetHingeMaterial(SectionFlyweight::PT);
    const double c = 0.385334, dx = 4.16932;
    // The force falls from 1 at B to c at x = 2, stays at c up to dx, then drops to 0 at the same
    // x, which is why D and E share dx.
    const std::vector<double> expected{55914.7, 128.746, 0.15, 1,  1,  1,  2,   c,  dx,  c,
                                       dx,      0,       -1,   -1, -2, -c, -dx, -c, -dx, 0};
    const std::vector<double> got = ParametersOf(axial);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) ExpectRelative(got[i], expected[i], "parameter " + std::to_string(i));
    // The relative check above accepts 0 and -0 alike, yet the report prints "-0" for E'y, so the
    // sign is checked here.
    EXPECT_TRUE(std::signbit(got[HingeMaterials::NegEy]));  // the mirror of a zero force
    // The section line carries the area to the engine; the GUI_Section line only the inputs.
    const std::vector<std::string> lines = Lines(Written(*wall));
    EXPECT_EQ(lines[0],
              "GUI_Section RC_BRICKWALL_SECTION W1 " + Hinges + " 0 20 100 200 0 1 4 0 0 GUI_PARENT_SECTION_NONE");
    EXPECT_EQ(lines[2], "Section  BCSection03 W1 " + Hinges + " 0 400 0 0 0 0 0 0 0 ");
}

TEST_F(RCBrickwallSectionTest, ExampleReportReadsLineForLine)
{
    auto wall = ExampleWall();
    const std::string stars(48, '*'), eq27(27, '='), eq32(32, '='), dash24(24, '-');
    const std::string name = "磚牆名稱: W1";
    // Numbers appear as a stream prints them by default: up to six significant digits and no
    // trailing zeros, so 1.98440 reads 1.9844.
    const std::vector<std::string> expected{
        stars,
        "[磚牆]等值斜撐非線性塑鉸計算",
        "HINGE PROPERTIES OF BRICKWALL",
        name,
        "",
        "分析計算開始...",
        "",
        "===========(A)============",
        "=========磚牆尺寸=========",
        name,
        "W_b = 400 (cm)",
        "H_b = 300 (cm) ",
        "Bond = [1] 英國式砌法(English Bond)",
        "tanTHETA = 0.585586",
        "TAU_f = 1.9844",
        "f_mbt = 5.11707",
        "f_bt = 44",
        eq27,
        "",
        "==============(B)=============",
        "======計算磚牆水平極限強度====",
        name,
        "H_1 = 234.234",
        "H_bp = 300",
        "H_2 = 117.117",
        "Confinement = 四面圍束(4-sides)",
        "V_n  = 41198.6 (kgf)",
        eq27,
        "",
        "===========(C)============",
        "===計算磚牆水平極限位移===",
        name,
        "gamma = 0.75",
        "E_u = 6587.68",
        "mu = 0.15",
        "LAMBDA = 4.60221",
        "u_u = 1.43909 (cm)",
        eq27,
        "",
        "===========(D)============",
        "===計算磚牆水平殘餘強度===",
        name,
        "Confinement = 非台度磚牆!",
        "V_r = 15875.2 (kgf)",
        eq27,
        "",
        "===========(E)============",
        "====磚牆等值斜撐之模擬====",
        name,
        "PHI= 0.643501",
        "L_d = 500",
        "W_d = 20",
        "E_d = 55914.7",
        "P_d = 51498.2 (kgf)",
        eq27,
        "",
        "===============(F)===============",
        "====[ETABS][P]等效斜撐塑鉸計算===",
        name,
        "[ETABS][P] FORCESFP = 51498.2",
        "[ETABS][P] DISPSFP = 1.15127",
        dash24,
        "[P] Hinge Properties of Brickwall for ETABS",
        std::string("  Points ") + " Force/SF " + " Disp./SF ",
        std::string("    A    ") + "     0     " + "    0   ",
        std::string("    B    ") + "     1     " + "    0   ",
        std::string("    C    ") + "     " + "0.385334" + "    " + "1.61467",
        std::string("    D    ") + "     " + "0.385334" + "    " + "3.78398",
        std::string("    E    ") + "     " + "0" + "    " + "3.78398",
        dash24,
        eq32,
        "=============(G)============",
        "====KORVAL非線性材料設定====",
        name,
        dash24,
        "[Fx] Hinge Properties of Brickwall for KORVAL",
        "  Ei = 55914.7",
        "  Fy = 128.746",
        "----",
        "  Bx = 1",
        "  By = 1",
        "  Cx = 2",
        "  Cy = 0.385334",
        "  Dx = 4.16932",
        "  Dy = 0.385334",
        "  Ex = 4.16932",
        "  Ey = 0",
        "----",
        "  B'x = -1",
        "  B'y = -1",
        "  C'x = -2",
        "  C'y = -0.385334",
        "  D'x = -4.16932",
        "  D'y = -0.385334",
        "  E'x = -4.16932",
        "  E'y = -0",
        dash24,
        eq32,
        "",
        name,
        "分析計算結束!!!",
        "",
        stars,
        "",
        "",
    };
    const std::string text = Report(*wall, 400.0f, 300.0f);
    const std::vector<std::string> lines = Lines(text);
    // A wrong count does not stop the test. The loop runs to the shorter length, so the first
    // differing line is still reported.
    EXPECT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(text.back(), '\n');
}

// The other crack slopes of the bond patterns, h + j_b = 6.5 over the bricks laid along the wall.
TEST_F(RCBrickwallSectionTest, BondPatternSetsTheCrackSlope)
{
    // The closest slopes, 0.5856 for bond 1 and 0.5909 for bond 4, differ by nearly one percent,
    // well beyond the tolerance. Bond 9 must also print as [4].
    const struct {
        std::int32_t bond;
        double tanTHETA;
        const char* label;
    } cases[] = {
        {1, 6.5 / 11.1, "Bond = [1] 英國式砌法(English Bond)"},
        {2, 13.0 / 33.1, "Bond = [2] 法國式砌法(Flemish Bond)"},
        {3, 19.5 / 22.2, "Bond = [3] 二順一丁砌法"},
        {4, 13.0 / 22.0, "Bond = [4] 順砌法(Stretching Bond)"},
        {9, 13.0 / 22.0, "Bond = [4] 順砌法(Stretching Bond)"},  // an edited file: laid as stretchers
    };
    for (const auto& c : cases) {
        // The tag carries the bond number, so each wall gets hinge materials of its own without
        // emptying the stores between cases.
        RCBRICKWALLSection wall("W" + std::to_string(c.bond), 20.0f, 100.0f, 200.0f, 0.0f, c.bond, 5, 0.0f, 0.0f);
        const std::vector<std::string> lines = Lines(Report(wall, 400.0f, 300.0f));
        ExpectRelative(wall.strut.tanTHETA, c.tanTHETA, "bond " + std::to_string(c.bond));
        // The bond label is the thirteenth line of a report; this stops the test before indexing
        // past the end of a shorter one.
        ASSERT_GT(lines.size(), 12u);
        EXPECT_EQ(lines[12], c.label);
    }
}

// The confinement chooses the lateral strength, the panel modulus and the residual strength.
// Hand values for t 20, f_mc 100, f_bc 200, English bond (TAU_f 1.98440, f_mbt 5.11707,
// H_2 = 117.117 for W_b 400): E_u = 0.367 x 227 x (1.67 - 0.64 gamma) x 43.8593 for every
// confinement but the four-sided one (0.556).
TEST_F(RCBrickwallSectionTest, ConfinementChoosesStrengthAndModulus)
{
    // In all four rows 0.6 V_n is below the sliding strength and sets V_r, for example 0.6 x
    // 21268.9 = 12761.3. The worked example covers the other case: 0.6 x 41198.6 is above 15875.2,
    // so the sliding strength governs there.
    const struct {
        std::int32_t confinement;
        float height;
        double V_n, V_r, E_u, u_u;
        const char* strengthLabel;
        const char* residualLabel;
    } cases[] = {
        // (0.7 x 400 x 1.9844 + 0.45 x 117.117 x 5.11707) x 20; V_r = 0.6 V_n (below 0.7 TAU_f t W_b)
        {2, 300.0f, 16506.3, 9903.8, 4348.34, 0.873501, "Confinement = 台度磚牆(windowsill)",
         "Confinement = 台度磚牆!"},
        {3, 300.0f, 21268.9, 12761.3, 4348.34, 1.12553, "Confinement = 三面圍束(wing wall)",
         "Confinement = 非台度磚牆!"},
        // H_b / W_b = 0.5 within the crack slope: 20 (400 x 1.9844 + 0.45 x 200 x 5.11707)
        {4, 200.0f, 25086.0, 15051.6, 7473.42, 0.731654, "Confinement = 四面圍束(4-sides)",
         "Confinement = 非台度磚牆!"},
        {5, 300.0f, 15875.2, 9525.13, 4348.34, 0.840104, "Confinement = 無側邊圍束磚牆", "Confinement = 非台度磚牆!"},
    };
    for (const auto& c : cases) {
        const std::string what = "confinement " + std::to_string(c.confinement);
        RCBRICKWALLSection wall("W" + std::to_string(c.confinement), 20.0f, 100.0f, 200.0f, 0.0f, 1, c.confinement,
                                0.0f, 0.0f);
        const std::string text = Report(wall, 400.0f, c.height);
        ExpectRelative(wall.strut.V_n, c.V_n, what + " V_n");
        ExpectRelative(wall.strut.V_r, c.V_r, what + " V_r");
        ExpectRelative(wall.strut.E_u, c.E_u, what + " E_u");
        ExpectRelative(wall.strut.u_u, c.u_u, what + " u_u");
        // The line breaks on both sides ask for a whole line. The strength and residual blocks
        // both print a line starting with "Confinement = ", and their wording differs only after
        // that.
        EXPECT_NE(text.find(std::string("\n") + c.strengthLabel + "\n"), std::string::npos) << what;
        EXPECT_NE(text.find(std::string("\n") + c.residualLabel + "\n"), std::string::npos) << what;
    }
}

// Offsets come off the gross size; a wall whose drift would pass 2 % of its height stops there.
// sigma_N 30: TAU_f = 1.98440 + 0.7045 x 30 = 23.1194, V_n = 20 (400 x 23.1194 + 0.45 x 117.117 x
// 5.11707) = 190342; V_n LAMBDA / (E_u t) = 10.07 > 0.02 x 300, so u_u = 6, Dx = Cx = 1; V_r =
// 0.6 V_n gives c = 0.6, and the ETABS point C moves back onto D at 1 - c.
TEST_F(RCBrickwallSectionTest, DriftCappedAtTwoPercentOfTheNetHeight)
{
    // The offsets give 450 - 50 = 400 and 360 - 60 = 300, the same net panel as in the worked
    // example.
    RCBRICKWALLSection wall("W1", 20.0f, 100.0f, 200.0f, 30.0f, 1, 3, 50.0f, 60.0f);
    Report(wall, 450.0f, 360.0f);
    EXPECT_EQ(wall.W_b, 400.0f);
    EXPECT_EQ(wall.H_b, 300.0f);
    ExpectRelative(wall.strut.V_n, 190342.0, "V_n");
    ExpectRelative(wall.strut.u_u, 6.0, "u_u");
    ExpectRelative(wall.etabs.C_force, 0.6, "c");
    ExpectRelative(wall.etabs.C_disp, 0.4, "C disp");
    ExpectRelative(wall.etabs.D_disp, 0.4, "D disp");
    const MaterialFlyweight* axial = wall.GetHingeMaterial(SectionFlyweight::PT);
    // C normally lies at x = 2, but here Dx = 6 / 6 = 1, so C is pulled back to keep the points in
    // order.
    ExpectRelative(axial->GetParameter(HingeMaterials::Cx), 1.0, "Cx");
    ExpectRelative(axial->GetParameter(HingeMaterials::Dx), 1.0, "Dx");
    ExpectRelative(axial->GetParameter(HingeMaterials::Ex), 1.0, "Ex");
}

// ----------------------------------------------------------------------------- refused walls

TEST_F(RCBrickwallSectionTest, WallThatCannotBeComputedNamesTheQuantityAndChangesNothing)
{
    // Each row spoils one quantity, except the first, where both sizes are zero and the width has
    // to be named. The tension row uses confinement 5, whose strength is the bond term alone:
    // (1.9844 - 7.045) x 20 x 400 is about -40485.
    const struct {
        const char* name;
        float t, f_mc, f_bc, sigma_N;
        std::int32_t confinement;
        float grossWidth, grossHeight;
        const char* quantity;
    } cases[] = {
        {"zero-size panel", 20, 100, 200, 0, 4, 0, 0, "net width W_b"},
        {"offset past the height", 20, 100, 200, 0, 4, 400, 0, "net height H_b"},
        {"no thickness", 0, 100, 200, 0, 4, 400, 300, "wall thickness t"},
        {"no mortar strength", 20, 0, 200, 0, 4, 400, 300, "mortar strength f_mc"},
        {"no brick strength", 20, 100, 0, 0, 4, 400, 300, "brick strength f_bc"},
        {"confinement from an edited file", 20, 100, 200, 0, 7, 400, 300, "confinement"},
        // Tension strong enough to leave no bond strength: TAU_f = 1.9844 - 0.7045 x 10 < 0.
        {"tension", 20, 100, 200, -10, 5, 400, 300, "lateral strength V_n"},
    };
    for (const auto& c : cases) {
        // Each case reuses tag W1, and a wall built over the previous case's materials would keep
        // their law instead of making its own.
        SetUp();
        RCBRICKWALLSection wall("W1", c.t, c.f_mc, c.f_bc, c.sigma_N, 1, c.confinement, 0.0f, 0.0f);
        const MaterialFlyweight* axial = wall.GetHingeMaterial(SectionFlyweight::PT);
        const std::vector<double> before = ParametersOf(axial);
        const std::vector<double> areaBefore = wall.properties;
        const std::string text = Report(wall, c.grossWidth, c.grossHeight);

        EXPECT_NE(text.find(c.quantity), std::string::npos) << c.name << "\n" << text;
        // The inputs are checked before the first block is printed, so a refused report has no
        // heading (A).
        EXPECT_EQ(text.find("(A)"), std::string::npos) << c.name;
        // This search and the next work on plain substrings, so a message containing a word such
        // as "reinforced" would fail the test too.
        EXPECT_EQ(text.find("nan"), std::string::npos) << c.name;
        EXPECT_EQ(text.find("inf"), std::string::npos) << c.name;
        EXPECT_EQ(ParametersOf(axial), before) << c.name;
        EXPECT_EQ(wall.properties, areaBefore) << c.name;
        // Cyan is the colour of a new wall; a refused report must not mark it as computed.
        EXPECT_EQ(wall.displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f})) << c.name;
        EXPECT_EQ(wall.lateralStrength, 0.0f) << c.name;
        for (double value : before) EXPECT_TRUE(std::isfinite(value)) << c.name;
        // Write refuses no number: every entry it writes has a value.
        EXPECT_NO_THROW(Written(wall)) << c.name;
    }
}

TEST_F(RCBrickwallSectionTest, UserMaterialUnderTheAxialHingeNameIsLeftAlone)
{
    // The material has to be in the store before the wall is built, because the constructor is
    // what finds it under the hinge's name and takes it.
    auto* user = new ElasticFlyweight("W1_Mat_P_T", 2.0e6, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(user));
    auto wall = ExampleWall();
    ASSERT_EQ(wall->GetHingeMaterial(SectionFlyweight::PT), user);

    const std::string text = Report(*wall, 400.0f, 300.0f);
    EXPECT_EQ(user->GetParameters(), (std::vector<double>{2.0e6, 0.3}));
    EXPECT_NE(text.find("W1_Mat_P_T is not a Fracture02 material with twenty parameters: left unchanged"),
              std::string::npos);
    EXPECT_EQ(wall->properties[SectionFlyweight::A], 400.0);

    // The preset is the second way to write the axial law, and it has to leave a foreign material
    // alone just as the report does.
    wall->MakeElastic();
    EXPECT_EQ(user->GetParameters(), (std::vector<double>{2.0e6, 0.3}));
}

// ----------------------------------------------------------------------------- presets, copy, option

TEST_F(RCBrickwallSectionTest, ElasticPresetKeepsTheReportedModulusAndYieldAndResetsThePoints)
{
    auto wall = ExampleWall();
    // The report comes first so that Ei and fy differ from the constructor's 150000 and 100.
    // Otherwise kept values could not be told from reset ones.
    Report(*wall, 400.0f, 300.0f);
    const MaterialFlyweight* axial = wall->GetHingeMaterial(SectionFlyweight::PT);
    const double Ei = axial->GetParameter(HingeMaterials::Ei);
    const double fy = axial->GetParameter(HingeMaterials::Fy);
    // The preset touches the axial hinge alone, so an end hinge is recorded to show that it stays
    // as it was.
    const std::vector<double> elasticBefore = ParametersOf(wall->GetHingeMaterial(SectionFlyweight::MzI));

    wall->MakeElastic();
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    const std::vector<double> expected{Ei,  fy,  0.15, 1,    100,  100,  200,  200,  300,  300,
                                       400, 400, -100, -100, -200, -200, -300, -300, -400, -400};
    const std::vector<double> got = ParametersOf(axial);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << "parameter " << i;
    ExpectRelative(Ei, 55914.7, "Ei kept");
    EXPECT_EQ(ParametersOf(wall->GetHingeMaterial(SectionFlyweight::MzI)), elasticBefore);
}

TEST_F(RCBrickwallSectionTest, CloneIsANewWallOfTheSameInputsWithTheSourceAsParent)
{
    auto wall = std::make_unique<RCBRICKWALLSection>("W1", 20.0f, 100.0f, 200.0f, 1.5f, 2, 3, 12.5f, 30.0f);
    // The unit is set so that the copy has one to duplicate. Below, the clone must hold an equal
    // unit at a different address, since each section owns its own.
    wall->SetLengthUnit(std::make_unique<cmUnit>());
    Report(*wall, 400.0f, 300.0f);
    wall->propertyFactors[0] = 0.5;

    std::unique_ptr<SectionFlyweight> copy = wall->Clone("W2");
    auto* clone = dynamic_cast<RCBRICKWALLSection*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTag(), "W2");
    EXPECT_EQ(clone->parentTag, "W1");
    EXPECT_EQ(clone->properties, wall->properties);
    EXPECT_EQ(clone->propertyFactors, wall->propertyFactors);
    EXPECT_EQ(clone->displayColor, wall->displayColor);
    ASSERT_NE(clone->GetLengthUnit(), nullptr);
    EXPECT_NE(clone->GetLengthUnit(), wall->GetLengthUnit());
    EXPECT_TRUE(SameUnit(*clone->GetLengthUnit(), *wall->GetLengthUnit()));
    // The net size and the strut belong to a report, not to the copy.
    EXPECT_EQ(clone->W_b, 100.0f);
    EXPECT_EQ(clone->H_b, 100.0f);
    EXPECT_EQ(clone->strut.V_n, 0.0f);
    // Its own hinge materials, named after its tag.
    EXPECT_EQ(clone->GetHingeMaterial(SectionFlyweight::PT), Stored("W2_Mat_P_T"));
    EXPECT_NE(clone->GetHingeMaterial(SectionFlyweight::PT), wall->GetHingeMaterial(SectionFlyweight::PT));

    std::string expected = Written(*wall);
    // The tag is replaced before the parent is filled in, because the parent of the clone is W1
    // and would otherwise be renamed as well. The loop ends because W2 does not contain W1.
    for (std::size_t at; (at = expected.find("W1")) != std::string::npos;) expected.replace(at, 2, "W2");
    const std::string parentless = "GUI_PARENT_SECTION_NONE";
    expected.replace(expected.find(parentless), parentless.size(), "W1");
    EXPECT_EQ(Written(*clone), expected);
}

TEST_F(RCBrickwallSectionTest, OptionSetsTheNetHeightOfTheOutline)
{
    auto wall = ExampleWall();
    // The outline is centred on the section, so a height of 250 gives edges at plus and minus 125.
    wall->SetOption(250.0f);
    EXPECT_EQ(wall->H_b, 250.0f);
    EXPECT_EQ(wall->outlineZ, (std::vector<float>{10, 10, 10, -10, -10, -10, -10, 10}));
    EXPECT_EQ(wall->outlineY, (std::vector<float>{125, -125, -125, -125, -125, 125, 125, 125}));
    // Comparisons with NaN are false, so a test for "not positive" alone would let it through; the
    // previous height has to stay.
    wall->SetOption(std::nanf(""));
    EXPECT_EQ(wall->H_b, 250.0f);
}

TEST_F(RCBrickwallSectionTest, LengthConversionScalesTheAreaOnly)
{
    auto wall = ExampleWall();
    // The factor divides lengths, so the area is divided by its square: 400 / 100^2 = 0.04.
    wall->ConvertLengthUnit(100.0);
    EXPECT_DOUBLE_EQ(wall->properties[SectionFlyweight::A], 0.04);
    EXPECT_EQ(wall->t, 20.0f);  // entered values stay in cm
}

}  // namespace
