/*
 * Checks how reinforced-concrete rectangle, circle and brick wall lines become section records,
 * and that a saved model reads back to the same text. Read files its records into shared factories
 * and the tests find them there by tag, so a test that reads several lines with one tag clears the
 * stores in between. The first tests fix token counts, number conversion and derived properties;
 * the next ones settle which hinge materials a section uses and what its engine line may change.
 * The round-trip tests build sections in memory, save them, clear the stores, read the text and
 * save again.
 */
#include "records/InteractionSurface.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialKinds.h"
#include "records/Rebar.h"
#include "school/HingeMaterials.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"

#include "base/units/UnitControlCenter.h"
#include "support/RecordReaderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReadRCSectionTest = RecordReaderFixture;
using Slot = SectionFlyweight::HingeSlot;

// Nine hinge-material slots and an empty surface slot, as tokens 3 to 12.
const std::string NoHinges = " 0 0 0 0 0 0 0 0 0 0";

// Each name gets a space in front and none follows the last, so the result can stand directly
// behind a tag, and whatever comes next must bring its own space. The names run in slot order from
// 0.
std::string NineHingesOf(const std::string& tag)
{
    std::string names;
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        names += " " + HingeMaterials::Name(tag, static_cast<Slot>(i));
    return names;
}

// The section of the tag as the given kind, or null.
template <class Kind>
Kind* Stored(const std::string& tag)
{
    // A null result has two causes that look alike to the caller: no section has the tag, or the
    // section found is of another kind. Casting a null pointer gives null again, so a failed Find
    // needs no check of its own.
    return dynamic_cast<Kind*>(SectionFlyweightFactory::Instance()->Find(tag));
}

std::size_t SectionCount() { return SectionFlyweightFactory::Instance()->GetSections().size(); }

// ---------------------------------------------------------------------------------------------
// Token counts: the minimum, the full count with the parent tag, one more than the full count.

TEST_F(ReadRCSectionTest, TokenCountsDecideTheRecordAndItsParent)
{
    // Where made is false the parent stays null; the loop moves on before it compares parents, so
    // that null is not used.
    struct Case {
        std::string line;
        bool made;
        const char* parent;
    };
    // Rectangle: 13 depth, 14 width, 15 fcp ... 22 TR, 23 parent. Circle: 13 diameter ... 21 TR.
    const std::string rectangle =
        "GUI_Section RC_RECTANGULAR_SECTION C1" + NoHinges + " 50 30 280 4200 2800 4 3 15 2 1";
    // Three leading tokens, ten from NoHinges and nine values make 22, one fewer than the
    // rectangle, because one diameter stands in place of depth and width.
    const std::string circle = "GUI_Section RC_CIRCLE_SECTION C1" + NoHinges + " 40 280 4200 2800 4 3 15 2 1";
    // Cutting at the last space drops one token and turns the shortest accepted line into one that
    // is too short. The parent is taken at exactly one token beyond the minimum: a rectangle of 24
    // tokens gets P0, while one of 25 is still made but ignores P0.
    const std::vector<Case> cases = {
        {rectangle.substr(0, rectangle.rfind(' ')), false, nullptr},     // 22 tokens
        {rectangle, true, SectionFlyweight::NoParentTag},                // 23
        {rectangle + " P0", true, "P0"},                                 // 24
        {rectangle + " P0 extra", true, SectionFlyweight::NoParentTag},  // 25
        {"GUI_Section RC_RectangularSection C1" + NoHinges + " 50 30 280 4200 2800 4 3 15 2 1 P0", true, "P0"},
        {circle.substr(0, circle.rfind(' ')), false, nullptr},  // 21
        {circle, true, SectionFlyweight::NoParentTag},          // 22
        {circle + " P0", true, "P0"},                           // 23
        {circle + " P0 extra", true, SectionFlyweight::NoParentTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The rows share the tag C1, so a section left over from the row before would make a
        // refused line look accepted.
        ClearStores();
        const ReadResult result = Read(c.line + "\n", "kgf", "cm");
        SectionFlyweight* section = SectionFlyweightFactory::Instance()->Find("C1");
        // Must end the test on a mismatch, because the checks further down dereference the
        // pointer.
        ASSERT_EQ(section != nullptr, c.made);
        if (!c.made) {
            const bool circular = c.line.find("CIRCLE") != std::string::npos;
            const std::string kind = circular ? "RC_CIRCLE_SECTION" : "RC_RECTANGULAR_SECTION";
            // The index runs one ahead of the line's place in the text, so the single line read
            // here is reported as 2.
            EXPECT_EQ(Errors(result, "ReadGUISection()"),
                      (std::vector<std::string>{"INDEX = [2]:" + kind + " data is lack!"}));
            continue;
        }
        EXPECT_EQ(section->parentTag, c.parent);
        EXPECT_TRUE(Errors(result, "ReadGUISection()").empty());
    }
}

TEST_F(ReadRCSectionTest, BrickWallLineFormsGiveOffsetsAndParent)
{
    struct Case {
        std::string tail;  // tokens 19 on
        bool made;
        float widthOffset, heightOffset;
        const char* parent;
    };
    // 13 thickness, 14 f_mc, 15 f_bc, 16 normal stress, 17 bond, 18 confinement.
    const std::string head = "GUI_Section RC_BRICKWALL_SECTION W1" + NoHinges + " 20 100 200 0 1.0 4.9";
    // The offsets count only when a parent follows them: "30 40" makes 21 tokens and leaves both
    // at 0, while "30 40 P0" makes 22 and sets all three. A single extra token is taken as the
    // parent, and four extra tokens set nothing at all.
    const std::vector<Case> cases = {
        {"", true, 0.0f, 0.0f, SectionFlyweight::NoParentTag},                 // 19 tokens
        {" P0", true, 0.0f, 0.0f, "P0"},                                       // 20
        {" 30 40", true, 0.0f, 0.0f, SectionFlyweight::NoParentTag},           // 21
        {" 30 40 P0", true, 30.0f, 40.0f, "P0"},                               // 22
        {" 30 40 P0 extra", true, 0.0f, 0.0f, SectionFlyweight::NoParentTag},  // 23
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        ClearStores();
        const ReadResult result = Read(head + c.tail + "\n", "kgf", "cm");
        auto* wall = Stored<RCBRICKWALLSection>("W1");
        ASSERT_NE(wall, nullptr);
        EXPECT_TRUE(Errors(result, "ReadGUISection()").empty());
        EXPECT_EQ(wall->t, 20.0f);
        EXPECT_EQ(wall->f_mc, 100.0f);
        EXPECT_EQ(wall->f_bc, 200.0f);
        // Bond and confinement are whole numbers cut at the decimal point, not rounded, which is
        // why 4.9 gives 4 and not 5.
        EXPECT_EQ(wall->bond, 1);         // "1.0"
        EXPECT_EQ(wall->confinement, 4);  // "4.9"
        EXPECT_EQ(wall->widthOffset, c.widthOffset);
        EXPECT_EQ(wall->heightOffset, c.heightOffset);
        EXPECT_EQ(wall->parentTag, c.parent);
        // The value is 20² in each row, including the one with offsets 30 and 40, so the offsets
        // do not enter the area.
        EXPECT_NEAR(wall->properties[SectionFlyweight::A], 400.0, 1e-9);  // t²
    }
    ClearStores();
    // Without its last token the head has 18 tokens, one below the minimum. The stores were
    // cleared just before, as W1 of the last row would otherwise still be found.
    const ReadResult shortLine = Read(head.substr(0, head.rfind(' ')) + "\n", "kgf", "cm");
    EXPECT_EQ(Stored<RCBRICKWALLSection>("W1"), nullptr);
    EXPECT_EQ(Errors(shortLine, "ReadGUISection()"),
              (std::vector<std::string>{"INDEX = [2]:RC_BRICKWALL_SECTION data is lack!"}));
}

// ---------------------------------------------------------------------------------------------
// Values: leading-number conversions, whole bar numbers, the properties, the unit and surface.

TEST_F(ReadRCSectionTest, RectangleTakesItsValuesAsTheyStand)
{
    // Token 12 of the section line names S1, which the line before it defines, so the surface
    // lookup has something to find. The values mix plain numbers with forms that need converting,
    // such as 4200abc and 2.9.
    Read("InteractionSurface RC S1 1 2 3 4 5 6 7 8 1 1\n"
         "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 S1 50 30 280 4200abc 2800 4.5 4.0 15 2.9 1 P0\n",
         "kgf", "cm");
    auto* section = Stored<RCRectangularSection>("C1");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->t3, 50.0);
    EXPECT_EQ(section->t2, 30.0);
    EXPECT_EQ(section->fcp, 280.0f);
    EXPECT_EQ(section->fyl, 4200.0f);  // the leading number of "4200abc"
    EXPECT_EQ(section->fyt, 2800.0f);
    EXPECT_EQ(section->cover, 4.5f);
    EXPECT_EQ(section->hoop, 4.0f);  // "4.0": bar #4
    EXPECT_EQ(section->spacing, 15.0f);
    EXPECT_EQ(section->num_hoop, 2);  // "2.9": two legs
    EXPECT_EQ(section->TR, 1);
    ASSERT_NE(section->GetInteractionSurface(), nullptr);
    EXPECT_EQ(section->GetInteractionSurface()->GetTag(), "S1");
    ASSERT_NE(section->GetLengthUnit(), nullptr);
    EXPECT_EQ(UnitControlCenter::NameOf(*section->GetLengthUnit()), "cm");

    // 50 x 30 in cm: A = 1500, Iz = 30·50³/12, Iy = 50·30³/12, J = k·50·30³ with q = 0.6,
    // k = (1 − 0.378 + 0.052·0.07776)/3 = 0.2086811, Sz = Iz/25, Sy = Iy/15, Av = 1250.
    const std::vector<double> expected{1500, 312500, 112500, 281719.5, 12500, 7500, 1250, 1250};
    // The size is checked first because the loop indexes both lists together. The tolerance is
    // relative, one part in ten thousand, so 281719.5 may be off by about 28 and 1250 by 0.125.
    ASSERT_EQ(section->properties.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(section->properties[i], expected[i], 1e-4 * expected[i]) << "property " << i;
}

TEST_F(ReadRCSectionTest, CircleTakesItsValuesAndATokenWithoutNumberReadsZero)
{
    // The line has 22 tokens, the minimum for a circle, so it carries no parent. The word none has
    // no leading number and gives 0 for fyl, and the bar number 3.6 is cut to 3.
    Read("GUI_Section RC_CIRCLE_SECTION D1" + NoHinges + " 40 210 none 2800 5 3.6 10 4 0\n", "kgf", "cm");
    auto* section = Stored<RCCIRCLESection>("D1");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->t3, 40.0);
    EXPECT_EQ(section->fcp, 210.0f);
    EXPECT_EQ(section->fyl, 0.0f);
    EXPECT_EQ(section->fyt, 2800.0f);
    EXPECT_EQ(section->cover, 5.0f);
    EXPECT_EQ(section->hoop, 3.0f);
    EXPECT_EQ(section->spacing, 10.0f);
    EXPECT_EQ(section->num_hoop, 4);
    EXPECT_EQ(section->TR, 0);
    EXPECT_EQ(section->GetInteractionSurface(), nullptr);
    EXPECT_EQ(section->parentTag, SectionFlyweight::NoParentTag);
    // r = 20: A = 400π, I = π·20⁴/4, J = π·20⁴/2, S = I/20, Av = 2.8274333886·400.
    const std::vector<double> expected{1256.6371, 125663.71, 125663.71, 251327.41,
                                       6283.1853, 6283.1853, 1130.9734, 1130.9734};
    // The shear factor 2.8274333886 is 0.9π, so Av is 0.9 of the area: 0.9 · 1256.6371 =
    // 1130.9734.
    ASSERT_EQ(section->properties.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(section->properties[i], expected[i], 1e-4 * expected[i]) << "property " << i;
}

// ---------------------------------------------------------------------------------------------
// Hinge materials: found under the section's names, made when missing; tokens 3 to 11 unused.

TEST_F(ReadRCSectionTest, HingeMaterialsInTheFileAreUsedAndMissingOnesMade)
{
    // Only Mz_i is in the file, with its own backbone; the names in the record point elsewhere.
    Read("Material  Fracture02 C1_Mat_Mz_i 2e5 300 0.2 1 1 2 3 4 5 6 7 8 -1 -2 -3 -4 -5 -6 -7 -8\n"
         "Material  Elastic OTHER 1000 0.3\n"
         "GUI_Section RC_RECTANGULAR_SECTION C1 OTHER OTHER OTHER OTHER OTHER OTHER OTHER OTHER OTHER 0"
         " 50 30 280 4200 2800 4 3 15 2 1 GUI_PARENT_SECTION_NONE\n",
         "kgf", "cm");
    auto* section = Stored<RCRectangularSection>("C1");
    ASSERT_NE(section, nullptr);
    MaterialFlyweightFactory& store = *MaterialFlyweightFactory::Instance();
    // The file brings two materials, C1_Mat_Mz_i and OTHER. Of the nine slots one finds its
    // material by name and eight get a new one, which makes ten records; a reader that followed
    // the tokens to OTHER would make fewer.
    EXPECT_EQ(store.Records().size(), 2u + 8u);
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i) {
        const auto slot = static_cast<Slot>(i);
        const std::string name = HingeMaterials::Name("C1", slot);
        SCOPED_TRACE(name);
        ASSERT_NE(store.Find(name), nullptr);
        // Compares pointers, not values: the section must use the very record in the store, so
        // that a later change to the material reaches the section.
        EXPECT_EQ(section->GetHingeMaterial(slot), store.Find(name));
    }
    // The backbone from the file must survive untouched; presets written over it would replace 2e5
    // and 300 with values derived from f'c.
    EXPECT_EQ(store.Find("C1_Mat_Mz_i")->GetParameters(),
              (std::vector<double>{2e5, 300, 0.2, 1, 1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, -5, -6, -7, -8}));
    // A made one starts elastic at E_c = 15000·√280 = 250998.0, fy = f'c.
    const std::vector<double> made = store.Find("C1_Mat_Mz_j")->GetParameters();
    // Guards the indexed reads of Ei and Fy that follow.
    ASSERT_EQ(made.size(), HingeMaterials::FractureParameterCount);
    EXPECT_NEAR(made[HingeMaterials::Ei], 250998.0, 1e-4 * 250998.0);
    EXPECT_EQ(made[HingeMaterials::Fy], 280.0);
    // The P_T slot gets an elastic material, unlike Mz_j above, which carries the full list of
    // fracture parameters.
    EXPECT_EQ(store.Find("C1_Mat_P_T")->GetTypeWord(), "Elastic");
}

// The engine line of an RC section names a tag the section record has taken: no second section,
// and the record keeps its own properties.
TEST_F(ReadRCSectionTest, EngineLineOfTheSectionMakesNoSecondSection)
{
    Read("GUI_Section RC_CIRCLE_SECTION D1" + NoHinges +
             " 40 280 4200 2800 4 3 15 2 1 GUI_PARENT_SECTION_NONE\n"
             "Section  BCSection03 D1" +
             NineHingesOf("D1") + " 0 1 2 3 4 5 6 7 8 \n",
         "kgf", "cm");
    // Both lines use the tag D1, so a second section here would mean that the engine line was
    // filed beside its own record.
    EXPECT_EQ(SectionCount(), 1u);
    auto* section = Stored<RCCIRCLESection>("D1");
    ASSERT_NE(section, nullptr);
    // The engine line gives 1 as its first property. The area must still be π·20² = 1256.6371,
    // computed from the diameter 40.
    EXPECT_NEAR(section->properties[SectionFlyweight::A], 1256.6371, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Round trip: what a save writes reads back into records that write the same text.

class ReadRCSectionRoundTripTest : public RecordReaderFixture {
protected:
    // Saves the stores, reads the text back into cleared stores and saves again.
    void ExpectSameTextAfterReading()
    {
        // Text is compared with text, so a value lost in reading shows up only if it changes what
        // is written. Afterwards the stores hold the records that were read, and callers look them
        // up again by tag to check single fields.
        const std::string first = WriteRecords();
        ClearStores();
        Read(first, "kgf", "cm");
        EXPECT_EQ(WriteRecords(), first);
    }

    // Ownership passes to the store only after it has accepted the section. If Add fails, the
    // assertion leaves this helper before release and the unique_ptr still frees the section; the
    // calling test itself goes on, since a fatal assertion returns only from the function it
    // stands in.
    static void Add(std::unique_ptr<SectionFlyweight> section)
    {
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section.get()));
        section.release();
    }
};

TEST_F(ReadRCSectionRoundTripTest, RectangleWithBarsFactorsColourAndHingePoints)
{
    auto section = std::make_unique<RCRectangularSection>("C1", 50.0, 30.0, 280.0);
    section->fyl = 4200.0f;
    section->cover = 4.0f;
    section->hoop = 3.0f;
    section->spacing = 12.5f;
    section->num_hoop = 2;
    section->TR = 1;
    section->parentTag = "C0";
    // Arguments are designation, top, left and fy, and the saved line puts the designation after
    // the positions, as in "C1 6 24 #6 2800" for the third bar.
    section->AddRebar(Rebar("#8", 44.0f, 6.0f, 4200.0f));
    section->AddRebar(Rebar("#8", 44.0f, 15.0f, 4200.0f));
    section->AddRebar(Rebar("#6", 6.0f, 24.0f, 2800.0f));
    section->propertyFactors[SectionFlyweight::Iz] = 0.7;
    section->displayColor = {0.25f, 0.5f, 1.0f};
    // Hinge points a report would set.
    const std::vector<double> points{1.0,  1.0,  1.00472,  1.10354,  1.01037,  0.2,  10.1037,  0.2,
                                     -1.0, -1.0, -1.00472, -1.10354, -1.01037, -0.2, -10.1037, -0.2};
    // The sixteen points fill the parameters from Bx on, eight positive and then their negatives.
    // They are set while this test still holds the section, before it is moved into the store.
    ASSERT_EQ(HingeMaterials::WriteFractureParameters(section->GetHingeMaterial(SectionFlyweight::MzI),
                                                      HingeMaterials::Bx, points),
              HingeMaterials::WriteResult::Written);
    Add(std::move(section));

    const std::string first = WriteRecords();
    EXPECT_NE(first.find("GUI_REBAR C1 6 24 #6 2800"), std::string::npos) << first;
    // Finding both numbers in full shows that the points are saved with all their digits, so the
    // round trip below really tests them.
    EXPECT_NE(first.find(" 1.00472 1.10354 "), std::string::npos) << first;
    ExpectSameTextAfterReading();
    auto* read = Stored<RCRectangularSection>("C1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rebars.size(), 3u);
    EXPECT_EQ(read->parentTag, "C0");
}

TEST_F(ReadRCSectionRoundTripTest, CircleAndItsDerivedCopy)
{
    auto section = std::make_unique<RCCIRCLESection>("D1", 60.0, 350.0);
    section->cover = 5.0f;
    section->hoop = 4.0f;
    section->spacing = 10.0f;
    section->num_hoop = 3;
    section->AddRebar(Rebar("#10", 30.0f, 6.0f, 4200.0f));
    section->AddRebar(Rebar("#10", 6.0f, 30.0f, 4200.0f));
    // The copy is taken before the original is moved into the store, since section is empty after
    // that.
    std::unique_ptr<SectionFlyweight> copy = section->Clone("D1_copy");
    ASSERT_NE(copy, nullptr);
    copy->MakeElastic();
    Add(std::move(section));
    Add(std::move(copy));

    ExpectSameTextAfterReading();
    ASSERT_NE(Stored<RCCIRCLESection>("D1_copy"), nullptr);
    // The test sets no parent itself; Clone records the tag of the original in the copy.
    EXPECT_EQ(Stored<RCCIRCLESection>("D1_copy")->parentTag, "D1");
    // Nine hinge materials for each of the two sections. Fewer would mean that the copy shares
    // materials with D1, more that reading made extra ones.
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 18u);
}

TEST_F(ReadRCSectionRoundTripTest, ColumnAfterItsHingeReport)
{
    auto column = std::make_unique<RCRectangularSection>("C40", 40.0, 40.0, 210.0);
    column->fyl = 4200.0f;
    column->cover = 4.0f;
    column->hoop = 3.0f;
    column->spacing = 20.0f;
    column->num_hoop = 2;
    for (float top : {6.0f, 34.0f})
        for (float left : {6.0f, 20.0f, 34.0f}) column->AddRebar(Rebar("#8", top, left, 4200.0f));
    // Keeps access to the column after the unique_ptr has given it up. The pointer is used only
    // before the round trip clears the stores.
    RCRectangularSection* section = column.get();
    Add(std::move(column));
    // Saved before the report so that the two texts can be compared. If the report changed
    // nothing, the round trip would only repeat the test of preset materials.
    const std::string preset = WriteRecords();
    std::ostringstream report;
    section->WriteColumnHingeReport(300.0f, 50000.0f, report);
    // The report set the hinge points; the saved text carries them and reads back to the same.
    ASSERT_NE(WriteRecords(), preset) << report.str();
    ExpectSameTextAfterReading();
}

TEST_F(ReadRCSectionRoundTripTest, BrickWallAfterItsReportAndItsCopy)
{
    auto wall = std::make_unique<RCBRICKWALLSection>("W1", 20.0f, 100.0f, 200.0f, 0.0f, 1, 4, 30.0f, 20.0f);
    std::ostringstream report;
    // The report runs before Clone, so the copy is taken from the wall in its state after the
    // report.
    wall->WriteBrickwallHingeReport(400.0f, 300.0f, report);
    std::unique_ptr<SectionFlyweight> copy = wall->Clone("W2");
    ASSERT_NE(copy, nullptr);
    Add(std::move(wall));
    Add(std::move(copy));

    ExpectSameTextAfterReading();
    auto* read = Stored<RCBRICKWALLSection>("W1");
    ASSERT_NE(read, nullptr);
    // Offsets are read only from a line of 22 tokens, so the saved line must also carry a parent
    // token, even though W1 was built without a parent.
    EXPECT_EQ(read->widthOffset, 30.0f);
    EXPECT_EQ(read->heightOffset, 20.0f);
    ASSERT_NE(Stored<RCBRICKWALLSection>("W2"), nullptr);
    EXPECT_EQ(Stored<RCBRICKWALLSection>("W2")->parentTag, "W1");
}

}  // namespace
