#include "school/RCSHEARWALLSection.h"
#include "school/HingeMaterials.h"

#include "base/units/cmUnit.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "school/support/ReportCheck.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReportCheck::Lines;
using ReportCheck::Tokens;
using ReportCheck::Written;
using Slot = SectionFlyweight::HingeSlot;
using Wall = RCSHEARWALLSection;

// The wall of the worked example: lw 300, boundary elements 40 x 40 at both ends, web 20 thick,
// f'c 280; with bars, two #8 at 10, 30, 270 and 290 cm from the top face (symmetric).
std::unique_ptr<Wall> ExampleWall(const std::string& tag = "SW1", bool bars = true)
{
    auto wall = std::make_unique<Wall>(tag, 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
    wall->f_y = 4200.0f;
    if (bars)
        for (float top : {10.0f, 30.0f, 270.0f, 290.0f})
            for (float left : {10.0f, 30.0f}) wall->AddRebar(Rebar("#8", top, left, 4200.0f));
    return wall;
}

class RCShearwallSectionTest : public EmptySectionStoresTest {};

// ---------------------------------------------------------------------------------------------
// Properties, hand-computed.

TEST_F(RCShearwallSectionTest, PropertiesOfEqualAndUnequalBoundaryElements)
{
    struct Case {
        const char* name;
        double lw, t2, tf, tw, t2b, tfb;
        std::vector<double> expected;  // A, Iz, Iy, J, Sz, Sy, Avy, Avz
    };
    const std::vector<Case> cases = {
        // yc = 150; Iz = 20 (110³ + 110³)/3 + 2 (40·40³/12 + 130²·1600) = 72,253,333;
        // Iy = 2·40·40³/12 + 220·20³/12; J = 2·0.140667·40·40³ + 0.314244·220·20³; Sz = Iz/150;
        // Sy = Iy/20; Avy = 300·20; Avz = 5/6·3200.
        {"equal elements",
         300,
         40,
         40,
         20,
         40,
         40,
         {7600, 72253333.3, 573333.33, 1273280.2, 481688.9, 28666.667, 6000, 2666.6667}},
        // A = 3000 + 1200 + 4400; yc with the web at mid-length = 1,503,000 / 8600 = 174.767;
        // Iy = 50·60³/12 + 30·40³/12 + 220·20³/12; Sy = Iy/30; Avz = 5/6·4200.
        {"unequal elements",
         300,
         60,
         50,
         20,
         40,
         30,
         {8600, 84550736.4, 1206666.67, std::nan(""), 84550736.4 / 174.767442, 40222.222, 6000, 3500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialFlyweightFactory::Instance()->Clear();
        Wall wall("SW", c.lw, c.t2, c.tf, c.tw, c.t2b, c.tfb, 280.0);
        ASSERT_EQ(wall.properties.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            if (!std::isnan(c.expected[i])) {
                EXPECT_NEAR(wall.properties[i], c.expected[i], 1e-4 * c.expected[i]) << "property " << i;
            }
        }
        EXPECT_FLOAT_EQ(wall.A_g, static_cast<float>(c.expected[0]));
        EXPECT_FLOAT_EQ(wall.I_g, static_cast<float>(c.expected[1]));
        EXPECT_EQ(wall.baseProperties, wall.properties);
    }
}

// A cracked wall: half its flexural stiffness and 0.4 of its shear areas; E_c = 15000 √280.
TEST_F(RCShearwallSectionTest, ConstructionGivesCrackedFactorsModulusAndNineHinges)
{
    auto wall = ExampleWall("SW1", false);
    EXPECT_EQ(wall->propertyFactors, (std::vector<double>{1, 0.5, 0.5, 1, 1, 1, 0.4, 0.4}));
    EXPECT_NEAR(wall->E_c, 250998.0, 0.5);
    EXPECT_FLOAT_EQ(wall->mu, 0.17f);
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(wall->parentTag, SectionFlyweight::NoParentTag);
    EXPECT_EQ(wall->GetTypeWord(), "RC_SHEARWALL_SECTION");

    MaterialFlyweightFactory& store = *MaterialFlyweightFactory::Instance();
    EXPECT_EQ(store.Records().size(), 9u);
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i) {
        const auto slot = static_cast<Slot>(i);
        SCOPED_TRACE(HingeMaterials::Name("SW1", slot));
        const MaterialFlyweight* material = wall->GetHingeMaterial(slot);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material, store.Find(HingeMaterials::Name("SW1", slot)));
        const std::vector<double> p = material->GetParameters();
        const bool fracture = slot == Slot::MzI || slot == Slot::MzJ || slot == Slot::VyI;
        if (fracture) {
            EXPECT_EQ(material->GetTypeWord(), "Fracture02");
            ASSERT_EQ(p.size(), 20u);
            EXPECT_NEAR(p[0], 250998.0, 0.5);
            EXPECT_EQ(p[1], 280.0);
            EXPECT_NEAR(p[2], 0.17, 1e-7);
            EXPECT_EQ(p[3], 1.0);
            EXPECT_EQ(
                std::vector<double>(p.begin() + 4, p.end()),
                std::vector<double>(HingeMaterials::ElasticBackbone.begin(), HingeMaterials::ElasticBackbone.end()));
        } else {
            EXPECT_EQ(material->GetTypeWord(), "Elastic");
            ASSERT_EQ(p.size(), 2u);
            EXPECT_NEAR(p[0], 250998.0, 0.5);
            EXPECT_NEAR(p[1], 0.17, 1e-7);
        }
    }

    // A second wall of the tag finds all nine and adds none, whatever they hold.
    store.Find("SW1_Mat_Mz_i")->SetParameter(1, 123.0);
    Wall again("SW1", 200.0, 30.0, 30.0, 15.0, 30.0, 30.0, 210.0);
    EXPECT_EQ(store.Records().size(), 9u);
    EXPECT_EQ(again.GetHingeMaterial(Slot::MzI), wall->GetHingeMaterial(Slot::MzI));
    EXPECT_EQ(again.GetHingeMaterial(Slot::MzI)->GetParameters()[1], 123.0);
}

// Twelve edges with h = lw/2: the top element t2 wide down to h - tf, the web tw, the bottom
// element t2b wide from tfb - h down to -h (all four of its corners t2b wide).
TEST_F(RCShearwallSectionTest, OutlineDrawsBothElementsAndTheWeb)
{
    Wall wall("SW", 300.0, 60.0, 50.0, 20.0, 40.0, 30.0, 280.0);
    const std::vector<float> across{30,  30,  30,  10,  10,  10,  10,  20,  20,  20,  20,  -20,
                                    -20, -20, -20, -10, -10, -10, -10, -30, -30, -30, -30, 30};
    const std::vector<float> along{150,  100,  100,  100,  100,  -120, -120, -120, -120, -150, -150, -150,
                                   -150, -120, -120, -120, -120, 100,  100,  100,  100,  150,  150,  150};
    EXPECT_EQ(wall.outlineZ, across);
    EXPECT_EQ(wall.outlineY, along);
}

// ---------------------------------------------------------------------------------------------
// Model-file lines, copy and presets.

TEST_F(RCShearwallSectionTest, WritesFiveKindsOfLineWithTheThirtyTwoTokenRecord)
{
    auto wall = ExampleWall();
    wall->H = 360.0f;
    wall->Hn = 320.0f;
    wall->db_sz = "#8";
    wall->dbh_sz = "#4";
    wall->f_yh = 2800.0f;
    wall->nh = 4.0f;
    wall->dbv_sz = "#5";
    wall->f_yv = 2800.0f;
    wall->nv = 6.0f;
    wall->rebars.resize(1);  // one bar is enough for the line
    const std::vector<std::string> lines = Lines(Written(*wall));
    ASSERT_EQ(lines.size(), 5u);
    const std::string hinges = "SW1_Mat_Mz_i SW1_Mat_Mz_j SW1_Mat_My_i SW1_Mat_My_j SW1_Mat_Vy_i SW1_Mat_Vy_j "
                               "SW1_Mat_Vz_i SW1_Mat_Vz_j SW1_Mat_P_T 0 ";
    EXPECT_EQ(lines[0], "GUI_Section RC_SHEARWALL_SECTION SW1 " + hinges +
                            "300 40 40 20 40 40 280 360 320 0.17 #8 4200 #4 2800 4 #5 2800 6 GUI_PARENT_SECTION_NONE");
    EXPECT_EQ(Tokens(lines[0]).size(), 32u);
    EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR SW1 1 0.5 0.5 1 1 1 0.4 0.4 ");
    EXPECT_EQ(lines[2], "GUI_REBAR SW1 10 10 #8 4200 5.07 2.54 1.27");
    EXPECT_EQ(lines[3], "GUI_SECTION_DISPLAY_COLOR SW1 0  1  1  ");
    // Property x factor: 7600, 36126666.7, 286666.7, 1273280, 481688.9, 28666.7, 2400, 1066.67.
    EXPECT_EQ(lines[4], "Section  BCSection03 SW1 " + hinges +
                            "7600 3.61267e+07 286667 1.27328e+06 481689 28666.7 2400 1066.67 ");

    // Designations not entered yet keep their places.
    auto bare = ExampleWall("SW2", false);
    const std::vector<std::string> bareLines = Lines(Written(*bare));
    EXPECT_EQ(Tokens(bareLines[0]).size(), 32u);
    EXPECT_EQ(bareLines.size(), 4u);  // no GUI_REBAR line
}

TEST_F(RCShearwallSectionTest, CloneMakesItsOwnHingesAndKeepsValuesBarsAndColour)
{
    auto wall = ExampleWall();
    wall->SetLengthUnit(std::make_unique<cmUnit>());
    wall->H = 360.0f;
    wall->mu = 0.2f;
    wall->db_sz = "#8";
    wall->dbh_sz = "#4";
    wall->dbv_sz = "#5";
    wall->nh = 3.0f;
    wall->nv = 5.0f;
    wall->f_yh = 2800.0f;
    wall->f_yv = 3500.0f;
    wall->propertyFactors[SectionFlyweight::Iz] = 0.7;
    wall->displayColor = {0.25f, 0.5f, 0.75f};
    std::unique_ptr<SectionFlyweight> copy = wall->Clone("SW1b");
    auto* clone = dynamic_cast<Wall*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTag(), "SW1b");
    EXPECT_EQ(clone->parentTag, "SW1");
    EXPECT_EQ(clone->GetHingeMaterial(Slot::MzI)->GetTag(), "SW1b_Mat_Mz_i");
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 18u);
    EXPECT_EQ(clone->rebars.size(), 8u);
    EXPECT_NE(clone->rebars[0].get(), wall->rebars[0].get());
    EXPECT_EQ(clone->rebars[0]->top, 10.0f);
    EXPECT_EQ(clone->propertyFactors, wall->propertyFactors);
    EXPECT_EQ(clone->displayColor, wall->displayColor);
    ASSERT_NE(clone->GetLengthUnit(), nullptr);
    // Every entered value travels: the copy writes the same record but for tag, names and parent.
    const std::string original = Lines(Written(*wall))[0];
    std::string expected = original;
    for (std::size_t at = expected.find("SW1"); at != std::string::npos; at = expected.find("SW1", at + 4))
        expected.replace(at, 3, "SW1b");
    expected.replace(expected.rfind("GUI_PARENT_SECTION_NONE"), std::string("GUI_PARENT_SECTION_NONE").size(), "SW1");
    EXPECT_EQ(Lines(Written(*clone))[0], expected);
}

TEST_F(RCShearwallSectionTest, PresetsResetTheBackbonesOfTheirHinges)
{
    auto wall = ExampleWall();
    const std::vector<double> worked{1, 1, 2, 1.2, 3, 0.4, 4, 0, -1, -1, -2, -1.2, -3, -0.4, -4, 0};
    for (Slot slot : {Slot::MzI, Slot::MzJ, Slot::VyI})
        ASSERT_EQ(HingeMaterials::WriteFractureParameters(wall->GetHingeMaterial(slot), HingeMaterials::Bx, worked),
                  HingeMaterials::WriteResult::Written);
    const auto backbone = [&](Slot slot) {
        const std::vector<double> p = wall->GetHingeMaterial(slot)->GetParameters();
        return std::vector<double>(p.begin() + 4, p.end());
    };
    const std::vector<double> elastic(HingeMaterials::ElasticBackbone.begin(), HingeMaterials::ElasticBackbone.end());

    wall->RemoveShearFailure();
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(backbone(Slot::VyI), elastic);
    EXPECT_EQ(backbone(Slot::MzI), worked);

    wall->MakeElastic();
    EXPECT_EQ(wall->displayColor, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    for (Slot slot : {Slot::MzI, Slot::MzJ, Slot::VyI}) EXPECT_EQ(backbone(slot), elastic);
    EXPECT_NEAR(wall->GetHingeMaterial(Slot::MzI)->GetParameters()[0], 250998.0, 0.5);  // E stays

    // A user's material under a hinge name is left alone.
    MaterialFlyweightFactory::Instance()->Clear();
    auto* user = new ElasticFlyweight("SW9_Mat_Vy_i", 1000.0f, 0.3f);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(user));
    Wall other("SW9", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
    other.MakeElastic();
    EXPECT_EQ(user->GetParameters(), (std::vector<double>{1000.0, 0.30000001192092896}));
}

// ---------------------------------------------------------------------------------------------
// Moment analyses.

// Strain compatibility with 0.003 at the top face, P = 100,000 kgf: the neutral axis settles in
// the top element at c = 21.8708 cm (0.85·280·0.85·40 c plus the bars balances P + T), and the
// moment about it gives 3.75833e7 kgf-cm; the bars are symmetric, so the negative moment is the
// same. Values from an independent bisection on the force balance.
TEST_F(RCShearwallSectionTest, SymmetricWallBarsGiveEqualMomentsInBothSenses)
{
    auto wall = ExampleWall();
    wall->P = 100000.0f;
    wall->CalcPositiveMoment();
    ASSERT_TRUE(wall->Analysis().usable);
    EXPECT_NEAR(wall->c, 21.8708, 1e-3);
    EXPECT_NEAR(wall->PHI, 0.003 / 21.8708, 1e-4 * 0.003 / 21.8708);
    EXPECT_NEAR(wall->Mn_pos, 3.75833e7, 1e-4 * 3.75833e7);
    // Bars at 10 (above c) in compression, the other six in tension.
    EXPECT_NEAR(wall->RHOp, 2 * 5.07 / 7600, 1e-7);
    EXPECT_NEAR(wall->RHO, 6 * 5.07 / 7600, 1e-7);
    wall->CalcNegativeMoment();
    ASSERT_TRUE(wall->Analysis().usable);
    EXPECT_NEAR(wall->Mn_neg, wall->Mn_pos, 1e-5 * wall->Mn_pos);
    EXPECT_NEAR(wall->Mn_neg, 3.75833e7, 1e-4 * 3.75833e7);
}

// First yield: the deepest bar sits exactly at f_y / E_s (0.00205993), whichever face is
// compressed; the curvature is that strain over its distance to the axis.
TEST_F(RCShearwallSectionTest, FirstYieldPutsTheDeepestBarAtItsYieldStrain)
{
    const double yieldStrain = 4200.0 / 2038902.0;
    struct Case {
        const char* name;
        bool positive;
        float deepestTop;  // Top of the deepest bar from the compressed face
    };
    for (const Case& c : {Case{"positive", true, 290.0f}, Case{"negative", false, 10.0f}}) {
        SCOPED_TRACE(c.name);
        auto wall = ExampleWall();
        wall->P = 100000.0f;
        float moment = 0.0f;
        if (c.positive) {
            wall->CalcPositiveYieldMoment();
            moment = wall->My_pos;
        } else {
            wall->CalcNegativeYieldMoment();
            moment = wall->My_neg;
        }
        ASSERT_TRUE(wall->Analysis().usable);
        for (const auto& bar : wall->rebars) {
            if (bar->top == c.deepestTop) {
                EXPECT_NEAR(bar->workingStrain, yieldStrain, 1e-6 * yieldStrain);
            }
        }
        EXPECT_NEAR(wall->c, 22.6827, 1e-3);
        EXPECT_NEAR(wall->PHI, yieldStrain / (290.0 - 22.6827), 1e-4 * wall->PHI);
        EXPECT_NEAR(moment, 3.62584e7, 1e-4 * 3.62584e7);
    }
}

// Bars only in the top element (two #8 at 10 and 30, P = 0): the search starts at
// 300 · 0.003 / (f_y/E_s + 0.003) = 177.9 cm, below the deepest bar, and comes back to the axis
// where 0.85·280·0.85·40 c = 2·5.07·4200 (1 + (10 - c)/(30 - c)): c = 6.11840, and the moment of
// the block and both bar pairs about it is 1.21812e6 kgf-cm.
TEST_F(RCShearwallSectionTest, FirstYieldSearchComesBackFromBeyondTheDeepestBar)
{
    auto wall = std::make_unique<Wall>("SW1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
    wall->f_y = 4200.0f;
    for (float top : {10.0f, 30.0f})
        for (float left : {10.0f, 30.0f}) wall->AddRebar(Rebar("#8", top, left, 4200.0f));
    wall->CalcPositiveYieldMoment();
    ASSERT_TRUE(wall->Analysis().usable);
    EXPECT_NEAR(wall->c, 6.11840, 1e-3);
    EXPECT_NEAR(wall->My_pos, 1.21812e6, 1e-4 * 1.21812e6);
    EXPECT_NEAR(wall->PHI, 8.62560e-5, 1e-4 * 8.62560e-5);
    EXPECT_NEAR(wall->rebars.back()->workingStrain, 4200.0 / 2038902.0, 1e-9);
}

// Walls the search cannot balance, and a wall without bars: a line naming the analysis, zero
// results, never a NaN.
TEST_F(RCShearwallSectionTest, UnbalancedAndBarlessAnalysesReportAndStoreZeros)
{
    struct Case {
        const char* name;
        bool bars;
        float P;
        bool firstYield;
        const char* line;
    };
    const std::vector<Case> cases = {
        // Tension beyond the bars' 8 x 5.07 x 4200 = 170,352 kgf.
        {"tension beyond the bars", true, -200000.0f, false,
         "CalcPositiveMoment: no neutral axis balances P = -200000 (kgf); no moment strength"},
        // Compression beyond the squash load 0.85·280·0.85·7600 + bars.
        {"compression beyond squash", true, 3.0e6f, false,
         "CalcPositiveMoment: no neutral axis balances P = 3e+06 (kgf); no moment strength"},
        // First yield under a load the wall balances only with the axis past the deepest bar.
        {"first yield past the deepest bar", true, 1.65e6f, true,
         "CalcPositiveYieldMoment: the neutral axis (c = # cm) reaches the deepest bar (dmax = 290 cm); "
         "no first-yield moment"},
        // No bars: dmax is 0, the first-yield profile has no bar to yield.
        {"no bars, first yield", false, 100000.0f, true,
         "CalcPositiveYieldMoment: the wall has no bars; no first-yield curvature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialFlyweightFactory::Instance()->Clear();
        auto wall = ExampleWall("SW1", c.bars);
        wall->P = c.P;
        std::ostringstream report;
        if (c.firstYield)
            wall->CalcPositiveYieldMoment(&report);
        else
            wall->CalcPositiveMoment(&report);
        EXPECT_FALSE(wall->Analysis().usable);
        // The axis where a search stopped is not a hand value: "#" stands for it.
        const std::string got = std::regex_replace(report.str(), std::regex(R"(c = [0-9.e+]+ cm)"), "c = # cm");
        EXPECT_EQ(got, std::string(c.line) + "\n");
        for (float value : {wall->Mn_pos, wall->My_pos, wall->PHI, wall->RHO, wall->RHOp, wall->c})
            EXPECT_TRUE(std::isfinite(value));
        EXPECT_EQ(wall->PHI, 0.0f);
    }

    // Without bars the nominal analysis balances P on concrete alone: 0.85·280·0.85·40 c = P.
    auto plain = ExampleWall("SW2", false);
    plain->P = 100000.0f;
    plain->CalcPositiveMoment();
    ASSERT_TRUE(plain->Analysis().usable);
    const double c = 100000.0 / (0.85 * 280 * 0.85 * 40);  // 12.3578 cm, inside the top element
    EXPECT_NEAR(plain->c, c, 1e-3);
    EXPECT_EQ(plain->Asp, 0.0f);
    EXPECT_EQ(plain->As, 0.0f);
    EXPECT_NEAR(plain->Mn_pos, 100000.0 * (150.0 - 0.85 * c / 2.0), 1e-4 * 1.4e7);
}

}  // namespace
