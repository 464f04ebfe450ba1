/*
 * Checks the two wing-wall column sections, the L and the T, from hand-computed properties to the
 * text they write. The tests read properties and outlines straight after construction, so the
 * constructors must have filled them by then, along with nine hinge materials looked up or made in
 * a shared store under names that begin with the section's tag. From there the tests follow the
 * data outward: into the saved lines and the engine line, into copies under a new tag, and through
 * the two presets that rewrite hinge values. Sections with equal tags meet on the same material
 * records, so the order in which records and sections are made matters.
 */
#include "school/HingeMaterials.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include "base/units/cmUnit.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "school/support/ReportCheck.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReportCheck::ExpectNear;
using ReportCheck::Lines;
using ReportCheck::Tokens;
using ReportCheck::Written;
using Slot = SectionFlyweight::HingeSlot;

// Rounded to a tenth, so it is compared with a relative tolerance of 1e-5 and not for equality.
constexpr double Ec280 = 250998.0;  // 15000 sqrt(280)

// Tags such as W1, T1 and C1 recur from test to test, so the record count and the lookups by name
// hold only when each test starts with empty stores.
class RCWingWallSectionTest : public EmptySectionStoresTest {
protected:
    // Gives the stored record itself, so comparing it with GetHingeMaterial checks identity and
    // not just equal values.
    static MaterialFlyweight* Stored(const std::string& name)
    {
        return MaterialFlyweightFactory::Instance()->Find(name);
    }
};

// ------------------------------------------------------------------------------- properties

TEST_F(RCWingWallSectionTest, PropertiesOfTheLAndTheT)
{
    // Hand values. L 60 x 40, wall 15, column 20: column 1200 at (30, 10), outstand 20 x 15 = 300
    // at (52.5, 30); y_c 34.5, z_c 14; Iz = 360000 + 1200·4.5² + 5625 + 300·18²,
    // Iy = 40000 + 1200·4² + 10000 + 300·16². J = k a b³ of 60 x 20 and 20 x 15 with
    // k = (1 - 0.63 q + 0.052 q⁵)/3: 126434.24 + 12146.40.
    const std::vector<double> lShape{1500, 487125, 146000, 138580.64, 14119.565, 5615.3846, 1050, 450};
    // T 60 x 60, wall 15, column 20: wall 900 at 52.5, column 45 x 20 at 22.5: y_c 37.5;
    // Iz = [60·22.5³ - 40·7.5³ + 20·37.5³]/3; Iy = 45·20³/12 + 15·60³/12; J of 60 x 15 and 45 x 20.
    const std::vector<double> tShape{1800, 573750, 300000, 143380.39, 15300, 10000, 1200, 750};

    // The expected list is held by reference, so lShape and tShape must outlive the cases.
    struct Case {
        const char* what;
        std::unique_ptr<RCWingWallSection> section;
        const std::vector<double>& expected;
        // The L is held to its Iz, 487125, but the T to its Iy, 300000, and not to its Iz of
        // 573750.
        double inertia;  // I_g
    };
    // Filled by push_back because a braced initializer list would copy its elements, and a
    // unique_ptr cannot be copied.
    std::vector<Case> cases;
    // Both sides share one list: mirroring the L across its width changes neither the areas nor
    // the centroidal inertias.
    for (int side : {0, 1})
        cases.push_back({side == 0 ? "L, wall towards +Z" : "L, wall towards -Z",
                         std::make_unique<RCSWSection>("W" + std::to_string(side), 60, 40, 15, 20, 280, side), lShape,
                         487125});
    cases.push_back({"T", std::make_unique<RCTeeSection>("T1", 60, 60, 15, 20, 280), tShape, 300000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fifth and sixth values are Iz and Iy over the distance to the farthest edge: for the
        // L 487125 / 34.5 = 14119.565 and 146000 / (40 - 14) = 5615.3846.
        ExpectNear(c.section->properties, c.expected, 1e-6);
        EXPECT_EQ(c.section->baseProperties, c.section->properties);
        EXPECT_NEAR(c.section->A_g, c.expected[0], 1e-6 * c.expected[0]);
        EXPECT_NEAR(c.section->I_g, c.inertia, 1e-6 * c.inertia);
    }
}

// With the width equal to the column's 20 the wall has no outstand, so the T formulas must fall
// back to b h = 1200, b h³/12 = 360000 and h b³/12 = 40000.
TEST_F(RCWingWallSectionTest, TeeWithoutOutstandIsTheRectangle)
{
    RCTeeSection column("T0", 60, 20, 15, 20, 280);
    EXPECT_NEAR(column.properties[SectionFlyweight::A], 60.0 * 20.0, 1e-9);
    EXPECT_NEAR(column.properties[SectionFlyweight::Iz], 20.0 * 60.0 * 60.0 * 60.0 / 12.0, 1e-6);
    EXPECT_NEAR(column.properties[SectionFlyweight::Iy], 60.0 * 20.0 * 20.0 * 20.0 / 12.0, 1e-6);
}

// A centroid divides by the area, and E_c takes the root of the strength: zero dimensions invite
// 0/0 and -280 a NaN, either of which would spread into the written lines.
TEST_F(RCWingWallSectionTest, SectionsWithoutAreaGiveNumbersAndWriteWhole)
{
    RCSWSection flat("W0", 0, 0, 0, 0, 280, 1);
    RCTeeSection none("T0", 0, 0, 0, 0, 280);
    RCSWSection negative("W1", 60, 40, 15, 20, -280, 0);  // a slip of the sign
    // The casts give the braced list a single element type; with two different pointer types the
    // loop would not compile.
    for (const RCWingWallSection* section :
         {static_cast<const RCWingWallSection*>(&flat), static_cast<const RCWingWallSection*>(&none),
          static_cast<const RCWingWallSection*>(&negative)}) {
        SCOPED_TRACE(section->GetTag());
        for (double value : section->properties) EXPECT_TRUE(std::isfinite(value));
        EXPECT_TRUE(std::isfinite(section->E_c));
        // Four lines is the full record of a section without rebars; each rebar adds one.
        EXPECT_EQ(Lines(Written(*section)).size(), 4u);
    }
}

// --------------------------------------------------------------------------------- outlines

TEST_F(RCWingWallSectionTest, OutlinesFollowTheWallSide)
{
    // 60 deep, 40 wide, wall 15, column 20: the box runs u -20..20, v -30..30, the wall from
    // v 15 to 30. Pairs of points (u, v), one pair per edge.
    using Edges = std::vector<std::array<float, 4>>;
    // The edges are held by value here, since each list is a temporary built in its push_back.
    struct Case {
        const char* what;
        std::unique_ptr<SectionFlyweight> section;
        Edges edges;
    };
    std::vector<Case> cases;
    // Each edge starts where the one before it ended and the last returns to (20, 30), so the
    // order of the edges is part of what is checked.
    cases.push_back({"L, column at +u", std::make_unique<RCSWSection>("W1", 60, 40, 15, 20, 280, 1),
                     Edges{{20, 30, 20, -30},
                           {20, -30, 0, -30},
                           {0, -30, 0, 15},
                           {0, 15, -20, 15},
                           {-20, 15, -20, 30},
                           {-20, 30, 20, 30}}});
    // The column now fills u -20..0. The walk still starts at (20, 30) and turns the same way, so
    // this is not the list above with its signs changed.
    cases.push_back({"L, column at -u", std::make_unique<RCSWSection>("W0", 60, 40, 15, 20, 280, 0),
                     Edges{{20, 30, 20, 15},
                           {20, 15, 0, 15},
                           {0, 15, 0, -30},
                           {0, -30, -20, -30},
                           {-20, -30, -20, 30},
                           {-20, 30, 20, 30}}});
    // The column is centred, u -10..10, which leaves an outstand of (40 - 20) / 2 = 10 on either
    // side and makes eight edges in place of six.
    cases.push_back({"T", std::make_unique<RCTeeSection>("T1", 60, 40, 15, 20, 280),
                     Edges{{20, 30, 20, 15},
                           {20, 15, 10, 15},
                           {10, 15, 10, -30},
                           {10, -30, -10, -30},
                           {-10, -30, -10, 15},
                           {-10, 15, -20, 15},
                           {-20, 15, -20, 30},
                           {-20, 30, 20, 30}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two points per edge, so six edges need 12 entries. This has to stop the test on failure,
        // because the loop below indexes by the expected count.
        ASSERT_EQ(c.section->outlineZ.size(), 2 * c.edges.size());
        ASSERT_EQ(c.section->outlineY.size(), 2 * c.edges.size());
        for (std::size_t i = 0; i < c.edges.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Exact comparison works because these coordinates are whole numbers, which a float
            // holds without rounding.
            EXPECT_EQ(c.section->outlineZ[2 * i], c.edges[i][0]);
            EXPECT_EQ(c.section->outlineY[2 * i], c.edges[i][1]);
            EXPECT_EQ(c.section->outlineZ[2 * i + 1], c.edges[i][2]);
            EXPECT_EQ(c.section->outlineY[2 * i + 1], c.edges[i][3]);
        }
    }
}

// ------------------------------------------------------------------------------ construction

TEST_F(RCWingWallSectionTest, NewSectionMakesThreeYieldingHingesAndSixElasticOnes)
{
    RCSWSection wall("C1", 60, 40, 15, 20, 280, 1);
    EXPECT_EQ(wall.GetTypeWord(), "RC_SW_SECTION");
    EXPECT_EQ(wall.parentTag, "GUI_PARENT_SECTION_NONE");
    EXPECT_EQ(wall.displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(wall.propertyFactors, (std::vector<double>{1, 0.35, 0.35, 1, 1, 1, 1, 1}));
    EXPECT_EQ(wall.P, 0.0f);
    EXPECT_EQ(wall.E_s, 2038902.0f);
    EXPECT_EQ(wall.PI, 3.1415925f);
    EXPECT_NEAR(wall.E_c, Ec280, 1e-5 * Ec280);

    // One flag per hinge slot, true for the three yielding ones; together they make the nine
    // records counted below.
    ExpectNewHingeMaterials280(wall, {true, true, false, false, true, false, false, false, false});

    // A second section of the same tag, here the other kind, finds the same records.
    RCTeeSection tee("C1", 60, 60, 15, 20, 210);
    EXPECT_EQ(tee.GetTypeWord(), "RC_TEE_SECTION");
    // Still nine and not eighteen: the names depend on the tag and the slot, not on the kind of
    // section.
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 9u);
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        EXPECT_EQ(tee.GetHingeMaterial(static_cast<Slot>(i)), wall.GetHingeMaterial(static_cast<Slot>(i)));
    // The tee's strength of 210 would give about 217371, so this shows that finding a record
    // leaves its modulus alone.
    EXPECT_NEAR(Stored("C1_Mat_Mz_i")->GetParameter(0), Ec280, 1e-5 * Ec280);
}

// ------------------------------------------------------------------------------ model file

TEST_F(RCWingWallSectionTest, RecordsCarryTheDimensionsAndTheFactoredProperties)
{
    RCSWSection wall("W1", 60, 40, 15, 20, 280, 0);
    RCTeeSection tee("T1", 60, 60, 15, 20, 280);
    for (RCWingWallSection* section : {static_cast<RCWingWallSection*>(&wall), static_cast<RCWingWallSection*>(&tee)}) {
        section->fyl = 4200;
        section->fyt = 2800;
        section->cover = 4;
        section->hoop = 3;
        section->spacing = 12.5f;
        section->num_hoop = 2;
        section->TR = 1;
    }
    // Only the wall gets a rebar. Its line pushes the engine line to index 4, while the tee's
    // stays at index 3.
    wall.AddRebar(Rebar("#8", 6.0f, 34.0f, 4200.0f));

    std::string hinges;
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        hinges += " " + HingeMaterials::Name("W1", static_cast<Slot>(i));
    const std::vector<std::string> wallLines = Lines(Written(wall));
    ASSERT_EQ(wallLines.size(), 5u);
    // After the strength come fyl, fyt, cover, hoop, spacing, num_hoop and TR in the order set
    // above, then the wall side 0, then the parent.
    EXPECT_EQ(wallLines[0], "GUI_Section RC_SW_SECTION W1" + hinges +
                                " 0 60 40 15 20 280 4200 2800 4 3 12.5 2 1 0 GUI_PARENT_SECTION_NONE");
    EXPECT_EQ(wallLines[1], "GUI_SECTION_PROPERTY_FACTOR W1 1 0.35 0.35 1 1 1 1 1 ");
    EXPECT_EQ(wallLines[2], "GUI_REBAR W1 6 34 #8 4200 5.07 2.54 1.27");
    EXPECT_EQ(wallLines[3], "GUI_SECTION_DISPLAY_COLOR W1 0  1  1  ");

    const std::vector<std::string> teeLines = Lines(Written(tee));
    ASSERT_EQ(teeLines.size(), 4u);
    // One token fewer than the wall's line, because a T has no wall side to write.
    EXPECT_EQ(Tokens(teeLines[0]).size(), 26u);
    EXPECT_EQ(teeLines[0].substr(teeLines[0].find(" 60 60")),
              " 60 60 15 20 280 4200 2800 4 3 12.5 2 1 GUI_PARENT_SECTION_NONE");

    // The engine line: each property times its factor (Iz and Iy at 35 %).
    struct Case {
        std::string line;
        std::vector<double> expected;
    };
    const std::vector<Case> cases{
        {wallLines[4], {1500, 0.35 * 487125, 0.35 * 146000, 138580.64, 14119.565, 5615.3846, 1050, 450}},
        {teeLines[3], {1800, 0.35 * 573750, 0.35 * 300000, 143380.39, 15300, 10000, 1200, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix.
        EXPECT_EQ(c.line.rfind("Section  BCSection03 ", 0), 0u);
        const std::vector<std::string> tokens = Tokens(c.line);
        ASSERT_EQ(tokens.size(), 21u);
        std::vector<double> values;
        // The eight properties are the last tokens, from index 13 on, in the order of the
        // section's own list.
        for (std::size_t i = 13; i < tokens.size(); ++i) values.push_back(std::stod(tokens[i]));
        // Six significant digits would turn 138580.64 into 138581, a relative error of 2.6e-6,
        // which this tolerance admits and 1e-6 would not.
        ExpectNear(values, c.expected, 5e-6);
    }
}

// ---------------------------------------------------------------------------- copy, presets

TEST_F(RCWingWallSectionTest, CopyTakesTheValuesUnderItsOwnHingesAndNamesItsParent)
{
    RCSWSection wall("W1", 60, 40, 15, 20, 280, 0);
    wall.fyl = 4200;
    wall.spacing = 10;
    wall.TR = 1;
    wall.AddRebar(Rebar("#8", 6.0f, 34.0f, 4200.0f));
    wall.propertyFactors[SectionFlyweight::Iz] = 0.7;
    wall.properties[SectionFlyweight::J] = 1.0;  // edited by hand
    wall.displayColor = {0.25f, 0.5f, 1.0f};
    wall.SetLengthUnit(std::make_unique<cmUnit>());

    std::unique_ptr<SectionFlyweight> copy = wall.Clone("W2");
    auto* w2 = dynamic_cast<RCSWSection*>(copy.get());
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->parentTag, "W1");
    EXPECT_EQ(w2->FlangeDirection, 0);
    // J was set to 1.0, far from the computed 138580.64, so equality shows that the copy takes the
    // stored numbers and does not keep those its dimensions give.
    EXPECT_EQ(w2->properties, wall.properties);
    EXPECT_EQ(w2->propertyFactors, wall.propertyFactors);
    EXPECT_EQ(w2->displayColor, wall.displayColor);
    EXPECT_EQ(w2->fyl, 4200.0f);
    EXPECT_EQ(w2->spacing, 10.0f);
    EXPECT_EQ(w2->TR, 1);
    ASSERT_EQ(w2->rebars.size(), 1u);
    EXPECT_EQ(w2->rebars[0]->designation, "#8");
    // The hinge must be the record under the copy's own tag; sharing W1's would let a change to
    // one section alter the other.
    EXPECT_EQ(w2->GetHingeMaterial(SectionFlyweight::MzI), Stored("W2_Mat_Mz_i"));
    ASSERT_NE(w2->GetLengthUnit(), nullptr);
    // The wall took its unit as a unique_ptr, so the copy needs a unit object of its own.
    EXPECT_NE(w2->GetLengthUnit(), wall.GetLengthUnit());
    // The last five characters are the wall side and the parent tag, which replaces the word for
    // no parent.
    EXPECT_EQ(Lines(Written(*w2))[0].substr(Lines(Written(*w2))[0].size() - 5), " 0 W1");

    RCTeeSection tee("T1", 60, 60, 15, 20, 280);
    std::unique_ptr<SectionFlyweight> teeCopy = tee.Clone("T2");
    ASSERT_NE(dynamic_cast<RCTeeSection*>(teeCopy.get()), nullptr);
    EXPECT_EQ(teeCopy->parentTag, "T1");
    EXPECT_EQ(teeCopy->properties, tee.properties);
}

TEST_F(RCWingWallSectionTest, PresetsRestoreTheYieldingHingesOnlyAndRefuseForeignRecords)
{
    // A user's record of another kind under the shear hinge's name.
    auto* userShear = new ElasticFlyweight("C1_Mat_Vy_i", 3.0e5, 0.25);
    // Has to come before the tee is built, since the constructor takes whatever record it finds
    // under the hinge's name, even one of another kind.
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(userShear));
    RCTeeSection tee("C1", 60, 60, 15, 20, 280);
    ASSERT_EQ(tee.GetHingeMaterial(SectionFlyweight::VyI), userShear);

    // Hinge points a report would have set; Ei, fy, Nu and Ufac as a report leaves them.
    const std::vector<double> reported{1, 1, 2, 1.1, 2.2, 0.2, 9, 0.2, -1, -1, -2, -1.1, -2.2, -0.2, -9, -0.2};
    for (Slot slot : {SectionFlyweight::MzI, SectionFlyweight::MzJ, SectionFlyweight::MyI}) {
        MaterialFlyweight* material = tee.GetHingeMaterial(slot);
        // My_i is elastic and has only two parameters, so it skips the sixteen hinge points and
        // gets just the modulus below.
        if (material->GetTypeWord() == "Fracture02") {
            ASSERT_EQ(HingeMaterials::WriteFractureParameters(material, HingeMaterials::Bx, reported),
                      HingeMaterials::WriteResult::Written);
        }
        // A marker value no section would compute, so the checks below can tell whether a preset
        // touched the modulus.
        ASSERT_EQ(HingeMaterials::WriteParameter(material, 0, 123456.0), HingeMaterials::WriteResult::Written);
    }

    struct Case {
        const char* what;
        void (SectionFlyweight::*preset)();
        std::array<float, 3> colour;
        bool restoresMoments;
    };
    // Both presets run on the same tee, so the order counts: the first must leave the reported
    // points in place, and the second overwrites them.
    const std::vector<Case> cases{
        {"no shear failure", &SectionFlyweight::RemoveShearFailure, {0.0f, 1.0f, 0.0f}, false},
        {"elastic", &SectionFlyweight::MakeElastic, {1.0f, 0.0f, 0.0f}, true},
    };
    std::vector<double> backbone(HingeMaterials::ElasticBackbone.begin(), HingeMaterials::ElasticBackbone.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (tee.*c.preset)();
        EXPECT_EQ(tee.displayColor, c.colour);
        for (Slot slot : {SectionFlyweight::MzI, SectionFlyweight::MzJ}) {
            const std::vector<double>& values = tee.GetHingeMaterial(slot)->GetParameters();
            EXPECT_EQ(values[0], 123456.0);
            // The sixteen points sit from parameter 4 on; the first preset must keep them, the
            // second must put the elastic backbone there.
            EXPECT_EQ(std::vector<double>(values.begin() + 4, values.end()), c.restoresMoments ? backbone : reported);
        }
        // The user's record and the elastic My_i keep what they hold.
        EXPECT_EQ(userShear->GetParameters(), (std::vector<double>{3.0e5, 0.25}));
        // Near and not equal, because 0.2 held as a float reads back about 1.5e-8 off.
        ExpectNear(tee.GetHingeMaterial(SectionFlyweight::MyI)->GetParameters(), {123456.0, 0.2}, 1e-7);
    }
}

}  // namespace
