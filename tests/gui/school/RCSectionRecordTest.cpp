/*
 * Builds rectangular and circular reinforced concrete sections and checks what they hold, write,
 * copy and analyse. Making a section looks up nine hinge materials in the material store by names
 * derived from its tag and creates those not found, so sections of one tag share records, while
 * the section itself stays out of the section store. Much of the checking goes through the written
 * model lines, which bring together dimensions, factored properties, bars and hinge names. The
 * preset tests build on the sharing: they write backbones through one section and read them back
 * through it or through another of the same tag. The expected counts of 9 and 18 records hold only
 * when a test starts with an empty material store.
 */
#include "school/HingeMaterials.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"

#include "base/units/cmUnit.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "records/support/CommaDecimalLocale.h"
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
using ReportCheck::Written;
using Slot = SectionFlyweight::HingeSlot;

// Extraction with >> skips runs of blanks, so doubled and trailing spaces add nothing to the
// count, while an empty hinge slot written as 0 still counts as a field.
std::size_t FieldCount(const std::string& line)
{
    std::istringstream in(line);
    std::size_t count = 0;
    for (std::string field; in >> field;) ++count;
    return count;
}

// E_c = 15000 sqrt(f'c) of the three strengths used here.
constexpr double Ec280 = 250998.0;  // 15000 x 16.73320
constexpr double Ec210 = 217370.7;  // 15000 x 14.49138

// The names stand in slot order, as both the GUI_Section and the Section line list them. The tag
// C1 is part of each name, so this constant fits only sections tagged C1; the clone test spells
// out its own list.
const std::string Hinges =
    "C1_Mat_Mz_i C1_Mat_Mz_j C1_Mat_My_i C1_Mat_My_j C1_Mat_Vy_i C1_Mat_Vy_j C1_Mat_Vz_i C1_Mat_Vz_j C1_Mat_P_T";

class RCSectionRecordTest : public EmptySectionStoresTest {
protected:
    // Returns the store's own record, so a test can compare pointers to see that a section refers
    // to the shared material, or read what the section left there.
    static MaterialFlyweight* Stored(const std::string& name)
    {
        return MaterialFlyweightFactory::Instance()->Find(name);
    }
};

// ----------------------------------------------------------------------------- construction

TEST_F(RCSectionRecordTest, NewSectionStartsCrackedCyanWithItsModulusFromTheStrength)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    EXPECT_EQ(c1.GetTypeWord(), "RC_RECTANGULAR_SECTION");
    // This placeholder stands where a clone carries the tag of the section it was copied from.
    EXPECT_EQ(c1.parentTag, "GUI_PARENT_SECTION_NONE");
    EXPECT_EQ(c1.displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));
    // The factors follow the order of the properties: A, Iz, Iy, J, Sz, Sy, Avy, Avz. Only the two
    // moments of inertia start reduced, and the written Section line holds the products, for
    // example 0.35 x 312500 = 109375.
    EXPECT_EQ(c1.propertyFactors, (std::vector<double>{1, 0.35, 0.35, 1, 1, 1, 1, 1}));
    EXPECT_EQ(c1.P, 0.0f);
    EXPECT_EQ(c1.fyl, 2800.0f);
    EXPECT_EQ(c1.fyt, 2800.0f);
    EXPECT_EQ(c1.E_s, 2038902.0f);
    EXPECT_NEAR(c1.E_c, Ec280, 1e-5 * Ec280);
    // The two sets are equal only until a unit conversion, since each has a conversion call of its
    // own.
    EXPECT_EQ(c1.baseProperties, c1.properties);
    // Construction stores the hinge materials but not the section; adding the section to its store
    // is left to the caller.
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->GetSections().empty());

    // The modulus belongs to the strength the section was made with.
    c1.fcp = 350.0f;
    EXPECT_NEAR(c1.E_c, Ec280, 1e-5 * Ec280);

    RCCIRCLESection c2("C2", 40, 210);
    EXPECT_EQ(c2.GetTypeWord(), "RC_CIRCLE_SECTION");
    EXPECT_NEAR(c2.E_c, Ec210, 1e-5 * Ec210);
}

TEST_F(RCSectionRecordTest, NineHingeMaterialsAreMadeWithTheirKindsParametersAndUnits)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    // The flags run in slot order from Mz_i to P_T. The true ones fall on the six slots that the
    // preset tests give backbones to; Vy_j, Vz_j and P_T are the false ones.
    ExpectNewHingeMaterials280(c1, {true, true, true, true, true, false, true, false, false});
}

TEST_F(RCSectionRecordTest, MaterialsAlreadyStoredUnderTheNamesAreUsedUnchanged)
{
    // As a model file leaves them: a Mz_i hinge set by an earlier report, and a material the user
    // defined under a generated name with a kind of his own.
    auto* readHinge = new FractureSecondFlyweight("C1_Mat_Mz_i", 1.0e5, 35.5f, 0.3f, 1.0f);
    // A value set by hand after construction, so a section that rebuilt or reset the record would
    // show up in the comparison of parameters below.
    readHinge->SetParameter(HingeMaterials::Bx, 1.0);
    auto* userElastic = new ElasticFlyweight("C1_Mat_My_i", 3.0e5, 0.25);
    // Both records have to be in the store before the first section is made, because the
    // constructor is where the names are looked up.
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(readHinge));
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(userElastic));
    const std::vector<double> hingeBefore = readHinge->GetParameters();

    RCRectangularSection first("C1", 50, 30, 280);
    RCRectangularSection second("C1", 40, 40, 210);  // the same tag made twice finds the first's

    // Two records were stored by hand, the first section adds the seven missing ones and the
    // second adds none.
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 9u);
    // Compares addresses, not values: the section has to refer to the stored record itself, not to
    // an equal copy.
    EXPECT_EQ(first.GetHingeMaterial(SectionFlyweight::MzI), readHinge);
    EXPECT_EQ(first.GetHingeMaterial(SectionFlyweight::MyI), userElastic);
    EXPECT_EQ(readHinge->GetParameters(), hingeBefore);
    EXPECT_EQ(userElastic->GetParameters(), (std::vector<double>{3.0e5, 0.25}));
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        EXPECT_EQ(second.GetHingeMaterial(static_cast<Slot>(i)), first.GetHingeMaterial(static_cast<Slot>(i)));
    // The second section's own modulus does not reach the shared records.
    EXPECT_NEAR(Stored("C1_Mat_Vy_j")->GetParameter(0), Ec280, 1e-5 * Ec280);
}

// ------------------------------------------------------------------------------- properties

TEST_F(RCSectionRecordTest, PropertiesOfRectanglesAndCircles)
{
    // Hand values: rectangle b h³/12, J = k L S³ with k = (1 - 0.63 q + 0.052 q⁵)/3, shear area
    // 5/6 A; circle pi r⁴/4, polar pi r⁴/2, shear area 0.9 A.
    struct Case {
        const char* what;
        std::unique_ptr<SectionFlyweight> section;
        std::vector<double> expected;  // A, Iz, Iy, J, Sz, Sy, Avy, Avz
    };
    // Filled by push_back because a unique_ptr can only be moved, and the elements of an
    // initializer list can only be copied.
    std::vector<Case> cases;
    // q = 0.6: k = 0.62604352 / 3 = 0.2086812; J = k 50 30³.
    cases.push_back({"rectangle 50 deep, 30 wide",
                     std::make_unique<RCRectangularSection>("R1", 50, 30, 280),
                     {1500, 312500, 112500, 281719.6, 12500, 7500, 1250, 1250}});
    // The long side is the width here: the same J.
    cases.push_back({"rectangle 30 deep, 50 wide",
                     std::make_unique<RCRectangularSection>("R2", 30, 50, 280),
                     {1500, 112500, 312500, 281719.6, 7500, 12500, 1250, 1250}});
    // q = 1: k = 0.422 / 3; J = k 40⁴.
    cases.push_back({"square 40",
                     std::make_unique<RCRectangularSection>("R3", 40, 40, 280),
                     {1600, 213333.33, 213333.33, 360106.67, 10666.667, 10666.667, 1333.3333, 1333.3333}});
    // r = 20: pi 20⁴ = 502654.8.
    cases.push_back({"circle 40",
                     std::make_unique<RCCIRCLESection>("D1", 40, 280),
                     {1256.6371, 125663.71, 125663.71, 251327.41, 6283.1853, 6283.1853, 1130.9734, 1130.9734}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.section->properties, c.expected, 1e-6);
        // The cast to a reference throws std::bad_cast when a section lacks this base, which fails
        // the test instead of reading a null pointer.
        const auto& values = dynamic_cast<const RCSectionValues&>(*c.section);
        // The gross area and inertia must agree with the first two properties, before any cracking
        // factor: 1500 and 312500 for the first rectangle, not 109375.
        EXPECT_NEAR(values.A_g, c.expected[0], 1e-6 * c.expected[0]);
        EXPECT_NEAR(values.I_g, c.expected[1], 1e-6 * c.expected[1]);
    }
}

TEST_F(RCSectionRecordTest, ZeroDimensionsGiveZeroPropertiesNotMissingNumbers)
{
    // With no depth, a section modulus worked out as Iz / (t3 / 2) is 0 / 0; with both sides zero
    // the ratio of short to long side in J is 0 / 0 as well. The three sections cover these cases
    // and the circle.
    RCRectangularSection flat("R0", 0, 30, 280);
    RCRectangularSection none("R00", 0, 0, 280);
    RCCIRCLESection dot("D0", 0, 280);
    const std::vector<const SectionFlyweight*> sections{&flat, &none, &dot};
    for (const SectionFlyweight* section : sections) {
        SCOPED_TRACE(section->GetTag());
        // isfinite rejects both NaN and infinity, so a division by zero with a nonzero numerator
        // would be caught too.
        for (double value : section->properties) EXPECT_TRUE(std::isfinite(value));
        EXPECT_NO_THROW(Written(*section));
    }
    EXPECT_EQ(flat.properties[SectionFlyweight::Sz], 0.0);
    EXPECT_EQ(none.properties[SectionFlyweight::J], 0.0);
}

TEST_F(RCSectionRecordTest, LengthConversionBy100ScalesPropertiesByTheirDimensionAndKeepsTheDimensions)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    c1.cover = 4.0f;
    // Each property is divided by 100 to the power of its length dimension: areas by 1e4, section
    // moduli by 1e6, Iz, Iy and J by 1e8. So J goes from 281719.6 to 2.817196e-3.
    c1.ConvertLengthUnit(100.0);
    // Metres: A 0.15 m², Iz 312500e-8 m⁴, Sz 12500e-6 m³.
    ExpectNear(c1.properties, {0.15, 3.125e-3, 1.125e-3, 2.817196e-3, 1.25e-2, 7.5e-3, 0.125, 0.125}, 1e-6);
    EXPECT_EQ(c1.t3, 50.0);
    EXPECT_EQ(c1.t2, 30.0);
    EXPECT_EQ(c1.cover, 4.0f);
    EXPECT_EQ(c1.fcp, 280.0f);
    // The base set still holds centimetre values here, which shows that the first call works on
    // properties alone.
    ExpectNear(c1.baseProperties, {1500, 312500, 112500, 281719.6, 12500, 7500, 1250, 1250}, 1e-6);

    // The second call brings the base set to the same unit. Code that compares or exchanges the
    // two sets has to make both calls with the same factor.
    c1.ConvertBaseLengthUnit(100.0);
    ExpectNear(c1.baseProperties, c1.properties, 1e-12);
}

TEST_F(RCSectionRecordTest, OutlinesTraceTheRectangleAndTheCircle)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    // Points (width, depth): (15, 25), (15, -25), (15, -25), (-15, -25), ... four sides.
    EXPECT_EQ(c1.outlineZ, (std::vector<float>{15, 15, 15, -15, -15, -15, -15, 15}));
    // Entries 2k and 2k+1 are the two ends of side k, so each corner is listed twice. Side 1, for
    // example, runs from (15, -25) to (-15, -25), the bottom edge at half the width and half the
    // depth.
    EXPECT_EQ(c1.outlineY, (std::vector<float>{25, -25, -25, -25, -25, 25, 25, 25}));

    RCCIRCLESection d1("D1", 40, 280);
    // These are fatal checks because the loops below index up to 41 and would read past the end of
    // a shorter outline.
    ASSERT_EQ(d1.outlineZ.size(), 42u);  // 21 chords
    ASSERT_EQ(d1.outlineY.size(), 42u);
    for (std::size_t k = 0; k < 42; ++k) EXPECT_NEAR(std::hypot(d1.outlineZ[k], d1.outlineY[k]), 20.0, 1e-4) << k;
    // Odd k is the end of a chord and k + 1 the start of the next. The bound stops at k = 39,
    // which covers the 20 joints between 21 chords and leaves out the last end point.
    for (std::size_t k = 1; k + 1 < 42; k += 2) {  // each chord starts where the last ended
        EXPECT_NEAR(d1.outlineZ[k + 1], d1.outlineZ[k], 1e-4);
        EXPECT_NEAR(d1.outlineY[k + 1], d1.outlineY[k], 1e-4);
    }
    EXPECT_NEAR(d1.outlineZ[0], -20.0, 1e-3);  // starts at half a turn
    EXPECT_NEAR(d1.outlineY[0], 0.0, 1e-3);
}

// ---------------------------------------------------------------------------------- writing

TEST_F(RCSectionRecordTest, RectangularSectionWritesItsFiveKindsOfLine)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    c1.fyl = 4200;
    c1.cover = 4;
    c1.hoop = 3;
    c1.spacing = 15;
    c1.num_hoop = 2;
    c1.TR = 1;
    c1.AddRebar(Rebar("#8", 6, 5, 4200));
    c1.AddRebar(Rebar("#8", 44, 25, 4200));

    // After the strengths 280, 4200 and 2800 come cover, hoop, spacing, num_hoop and TR, then the
    // parent. Bars are written in the order they were added, with top and left ahead of the
    // designation. The Section line holds properties times factors at six digits: Iy is 0.35 x
    // 112500 = 39375, and J 281719.6 prints as 281720.
    EXPECT_EQ(Written(c1), "GUI_Section RC_RECTANGULAR_SECTION C1 " + Hinges +
                               " 0 50 30 280 4200 2800 4 3 15 2 1 GUI_PARENT_SECTION_NONE\n"
                               "GUI_SECTION_PROPERTY_FACTOR C1 1 0.35 0.35 1 1 1 1 1 \n"
                               "GUI_REBAR C1 6 5 #8 4200 5.07 2.54 1.27\n"
                               "GUI_REBAR C1 44 25 #8 4200 5.07 2.54 1.27\n"
                               "GUI_SECTION_DISPLAY_COLOR C1 0  1  1  \n"
                               "Section  BCSection03 C1 " +
                               Hinges + " 0 1500 109375 39375 281720 12500 7500 1250 1250 \n");
    EXPECT_EQ(FieldCount(Lines(Written(c1))[0]), 24u);
}

TEST_F(RCSectionRecordTest, CircularSectionWritesTwentyThreeFieldsAndNoBarLineWithoutBars)
{
    RCCIRCLESection d1("C1", 40, 210);
    d1.propertyFactors[SectionFlyweight::A] = 0.5;
    // Empties the P_T slot. Both lines that list hinges then write 0 in its place, so later fields
    // keep their positions and the count stays at 23.
    d1.ReleaseMaterialPT();

    const std::string hingesWithoutAxial =
        "C1_Mat_Mz_i C1_Mat_Mz_j C1_Mat_My_i C1_Mat_My_j C1_Mat_Vy_i C1_Mat_Vy_j C1_Mat_Vz_i C1_Mat_Vz_j 0";
    // The factor 0.5 halves only the area, 1256.6371 to 628.319; the shear areas stay at 1130.97
    // because they have factors of their own. The five zeros after 2800 are the cover, hoop,
    // spacing, num_hoop and TR nobody set.
    EXPECT_EQ(Written(d1), "GUI_Section RC_CIRCLE_SECTION C1 " + hingesWithoutAxial +
                               " 0 40 210 2800 2800 0 0 0 0 0 GUI_PARENT_SECTION_NONE\n"
                               "GUI_SECTION_PROPERTY_FACTOR C1 0.5 0.35 0.35 1 1 1 1 1 \n"
                               "GUI_SECTION_DISPLAY_COLOR C1 0  1  1  \n"
                               "Section  BCSection03 C1 " +
                               hingesWithoutAxial +
                               " 0 628.319 43982.3 43982.3 251327 6283.19 6283.19 1130.97 1130.97 \n");
    EXPECT_EQ(FieldCount(Lines(Written(d1))[0]), 23u);
}

TEST_F(RCSectionRecordTest, LinesKeepTheirDecimalPointUnderACommaDecimalLocale)
{
    // Declared first so that the locale is in force while the section is made and written. A
    // stream that followed it would print 4.5 as 4,5.
    CommaDecimalLocale comma;
    RCCIRCLESection d1("D1", 40, 210);
    d1.cover = 4.5f;
    const std::vector<std::string> lines = Lines(Written(d1));
    // Without bars the lines are the section, the factors, the colour and the Section line, which
    // fixes the indexes 0 and 3 used below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(" 40 210 2800 2800 4.5 0 0 0 0 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[3].find(" 1256.64 43982.3 "), std::string::npos) << lines[3];
}

// ----------------------------------------------------------------------------------- copies

TEST_F(RCSectionRecordTest, CloneHoldsEqualIndependentValuesUnderItsOwnTagAndNamesItsParent)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    c1.fyl = 4200;
    c1.cover = 4;
    c1.hoop = 4;
    c1.spacing = 10;
    c1.num_hoop = 3;
    c1.TR = 1;
    c1.displayColor = {0.5f, 0.25f, 1.0f};
    c1.propertyFactors[SectionFlyweight::Iz] = 0.7;
    c1.AddRebar(Rebar("#8", 6, 5, 4200));
    c1.AddRebar(Rebar("#6", 44, 25, 4200));
    c1.SetLengthUnit(std::make_unique<cmUnit>());

    // The returned pointer owns the copy; the cast pointer below only looks into it and is null if
    // the clone is of another kind.
    std::unique_ptr<SectionFlyweight> copy = c1.Clone("C1_copy");
    auto* clone = dynamic_cast<RCRectangularSection*>(copy.get());
    ASSERT_NE(clone, nullptr);

    // Everything the model file carries is equal, but for the tag, the hinge names and the parent.
    const std::string copyHinges =
        "C1_copy_Mat_Mz_i C1_copy_Mat_Mz_j C1_copy_Mat_My_i C1_copy_Mat_My_j "
        "C1_copy_Mat_Vy_i C1_copy_Mat_Vy_j C1_copy_Mat_Vz_i C1_copy_Mat_Vz_j C1_copy_Mat_P_T";
    // The changed Iz factor shows in two places, as 0.7 in the factor line and as 0.7 x 312500 =
    // 218750 in the Section line. The last field of the first line names C1 as the parent.
    EXPECT_EQ(Written(*clone), "GUI_Section RC_RECTANGULAR_SECTION C1_copy " + copyHinges +
                                   " 0 50 30 280 4200 2800 4 4 10 3 1 C1\n"
                                   "GUI_SECTION_PROPERTY_FACTOR C1_copy 1 0.7 0.35 1 1 1 1 1 \n"
                                   "GUI_REBAR C1_copy 6 5 #8 4200 5.07 2.54 1.27\n"
                                   "GUI_REBAR C1_copy 44 25 #6 4200 2.87 1.91 0.955\n"
                                   "GUI_SECTION_DISPLAY_COLOR C1_copy 0.5  0.25  1  \n"
                                   "Section  BCSection03 C1_copy " +
                                   copyHinges + " 0 1500 218750 39375 281720 12500 7500 1250 1250 \n");
    EXPECT_EQ(clone->GetHingeMaterial(SectionFlyweight::MzI), Stored("C1_copy_Mat_Mz_i"));
    // Nine records belong to C1 and nine to C1_copy. Had the clone kept the old names, it would
    // share the hinges of its source and a preset on one would change the other.
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 18u);
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->GetSections().empty());
    ASSERT_NE(clone->GetLengthUnit(), nullptr);
    // The unit is held by unique_ptr, so the clone needs an object of its own with the same
    // symbol.
    EXPECT_NE(clone->GetLengthUnit(), c1.GetLengthUnit());
    EXPECT_EQ(clone->GetLengthUnit()->symbol, "cm");

    // The bars are the clone's own.
    ASSERT_EQ(clone->rebars.size(), 2u);
    EXPECT_NE(clone->rebars[0].get(), c1.rebars[0].get());
    // Changing the clone's second bar and reading the source's shows that no bar object is shared,
    // which equal text alone could not show.
    clone->rebars[1]->top = 40.0f;
    clone->rebars[1]->force = 1234.0f;
    EXPECT_EQ(c1.rebars[1]->top, 44.0f);
    EXPECT_EQ(c1.rebars[1]->force, 0.0f);
}

TEST_F(RCSectionRecordTest, CircleCloneKeepsItsDiameterAndStrength)
{
    RCCIRCLESection d1("D1", 60, 210);
    d1.fcp = 280;  // changed after construction: the copy is made from the strength it has now
    std::unique_ptr<SectionFlyweight> copy = d1.Clone("D2");
    auto* clone = dynamic_cast<RCCIRCLESection*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->t3, 60.0);
    EXPECT_EQ(clone->fcp, 280.0f);
    // The source still holds the modulus for 210, since setting fcp does not update E_c. A clone
    // that copied E_c would give 217370.7 here; building from the present strength gives 250998.
    EXPECT_NEAR(clone->E_c, Ec280, 1e-5 * Ec280);
    EXPECT_EQ(clone->parentTag, "D1");
}

// ----------------------------------------------------------------------------- shear analyses

// The shear calculations set the section's own h and b from its dimensions (along y: h = t3,
// b = t2; along z: h = t2, b = t3; a circle t3 for both), one after the other on a section whose
// h and b nobody set, and work with them: V_c = 0.53 sqrt(fcp) b d at P = 0 with d = 40,
// 0.53 x 16.73320 x 30 x 40 = 10642.3 across 30 cm and 17737.2 across 50 cm.
TEST_F(RCSectionRecordTest, ShearAnalysesKeepTheDepthAndWidthTheyWorkWith)
{
    RCRectangularSection b1("B1", 50, 30, 280);
    RCCIRCLESection d1("D1", 50, 280);
    // The cases run in order on the same two sections, so each starts with the h and b the last
    // one left. Going back to y after z shows that the values are set on every call and not only
    // while they are zero.
    const struct {
        const char* name;
        RCSection& section;
        bool alongY;
        float h, b;
        double V_c;
    } cases[] = {
        {"rectangle along y", b1, true, 50.0f, 30.0f, 10642.3},
        {"rectangle along z", b1, false, 30.0f, 50.0f, 17737.2},
        {"rectangle along y again", b1, true, 50.0f, 30.0f, 10642.3},
        {"circle along z", d1, false, 50.0f, 50.0f, 17737.2},
        {"circle along y", d1, true, 50.0f, 50.0f, 17737.2},
    };
    for (RCSection* section : {static_cast<RCSection*>(&b1), static_cast<RCSection*>(&d1)}) {
        ASSERT_EQ(section->h, 0.0f);
        ASSERT_EQ(section->b, 0.0f);
        // The effective depth is given by hand and is the same for both directions, so V_c differs
        // only through the width b.
        section->d = 40.0f;
    }
    for (const auto& c : cases) {
        c.alongY ? c.section.CalcVnY() : c.section.CalcVnZ();
        EXPECT_EQ(c.section.h, c.h) << c.name;
        EXPECT_EQ(c.section.b, c.b) << c.name;
        EXPECT_NEAR(c.section.V_c, c.V_c, c.V_c * 1e-5) << c.name;
    }
}
// ---------------------------------------------------------------------------------- presets

class RCSectionPresetTest : public RCSectionRecordTest {
protected:
    // Gives every Fracture02 hinge of the section a yielding backbone and a yield strength.
    static void Yielding(const SectionFlyweight& section)
    {
        // Eight pairs of x and y: the points B, C, D and E on the positive side, then the same
        // four negated. This fills the record from Bx to its end.
        const std::vector<double> points{1, 1, 2, 1.1, 3, 0.2, 30, 0.2, -1, -1, -2, -1.1, -3, -0.2, -30, -0.2};
        for (Slot slot : {SectionFlyweight::MzI, SectionFlyweight::MzJ, SectionFlyweight::MyI, SectionFlyweight::MyJ,
                          SectionFlyweight::VyI, SectionFlyweight::VzI}) {
            MaterialFlyweight* material = section.GetHingeMaterial(slot);
            // A fatal check inside a helper leaves only the helper, so the calling test would go
            // on with the remaining hinges unwritten.
            ASSERT_EQ(HingeMaterials::WriteFractureParameters(material, HingeMaterials::Bx, points),
                      HingeMaterials::WriteResult::Written);
            // A marker value: IsElastic looks for it again, which shows that a preset replaces the
            // backbone and leaves the yield strength alone.
            material->SetParameter(HingeMaterials::Fy, 42.0);
        }
    }
    // Needs a material with the full Fracture02 parameter list. Everything from the fifth
    // parameter on must match the elastic backbone exactly, so one leftover yielding point makes
    // it false.
    static bool IsElastic(const MaterialFlyweight* material)
    {
        const std::vector<double> p = material->GetParameters();
        const auto& backbone = HingeMaterials::ElasticBackbone;
        return std::vector<double>(p.begin() + 4, p.end()) == std::vector<double>(backbone.begin(), backbone.end()) &&
               p[HingeMaterials::Fy] == 42.0;
    }
};

TEST_F(RCSectionPresetTest, MakeElasticRestoresTheSixMomentAndShearHingesForEverySectionSharingThem)
{
    RCRectangularSection c1("C1", 50, 30, 280);
    // The same tag makes both sections refer to the same nine records, so the backbones written
    // through c1 are seen through sameTag as well.
    RCRectangularSection sameTag("C1", 50, 30, 280);
    Yielding(c1);

    c1.MakeElastic();

    EXPECT_EQ(c1.displayColor, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    // The colour belongs to each section, unlike the materials: the other section behaves
    // elastically now but keeps its cyan.
    EXPECT_EQ(sameTag.displayColor, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));
    for (Slot slot : {SectionFlyweight::MzI, SectionFlyweight::MzJ, SectionFlyweight::MyI, SectionFlyweight::MyJ,
                      SectionFlyweight::VyI, SectionFlyweight::VzI})
        EXPECT_TRUE(IsElastic(sameTag.GetHingeMaterial(slot))) << HingeMaterials::Suffix(slot);
    // Two parameters mean this slot is still a plain elastic record, which the preset has no
    // backbone to restore in.
    EXPECT_EQ(Stored("C1_Mat_Vy_j")->GetParameters().size(), 2u);
}

TEST_F(RCSectionPresetTest, RemoveShearFailureRestoresOnlyTheTwoShearHinges)
{
    RCCIRCLESection d1("D1", 40, 210);
    Yielding(d1);

    d1.RemoveShearFailure();

    EXPECT_EQ(d1.displayColor, (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(IsElastic(d1.GetHingeMaterial(SectionFlyweight::VyI)));
    EXPECT_TRUE(IsElastic(d1.GetHingeMaterial(SectionFlyweight::VzI)));
    // The value 1.0 comes from Yielding, so finding it shows that the moment hinges still have
    // their yielding backbone.
    for (Slot slot : {SectionFlyweight::MzI, SectionFlyweight::MzJ, SectionFlyweight::MyI, SectionFlyweight::MyJ})
        EXPECT_EQ(d1.GetHingeMaterial(slot)->GetParameter(HingeMaterials::Bx), 1.0) << HingeMaterials::Suffix(slot);
}

TEST_F(RCSectionPresetTest, PresetsLeaveAUsersElasticMaterialOfAHingeNameUntouched)
{
    auto* user = new ElasticFlyweight("C1_Mat_Mz_i", 3.0e5, 0.25);
    auto* userShear = new ElasticFlyweight("C1_Mat_Vy_i", 1.0e5, 0.2);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(user));
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(userShear));
    RCRectangularSection c1("C1", 50, 30, 280);
    ASSERT_EQ(c1.GetHingeMaterial(SectionFlyweight::MzI), user);

    // The first preset reaches both user records, as Mz_i and Vy_i are among its six slots; the
    // second reaches Vy_i again.
    c1.MakeElastic();
    c1.RemoveShearFailure();

    EXPECT_EQ(user->GetParameters(), (std::vector<double>{3.0e5, 0.25}));
    EXPECT_EQ(userShear->GetParameters(), (std::vector<double>{1.0e5, 0.2}));
}

}  // namespace
