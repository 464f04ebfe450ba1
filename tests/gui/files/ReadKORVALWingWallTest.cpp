/*
 * Saves wing-wall sections of two kinds as model text, reads the text into emptied stores and
 * checks that the same records come back; a second test feeds single section lines of varying
 * length to the reader. Sections and their hinge materials live in factories reached through
 * Instance(), which all steps share, so the stores must be cleared before each read or the results
 * would mix with earlier records. The expected values come either from sections built a second
 * time by the same steps or from numbers worked out by hand.
 */
#include "records/MaterialFlyweight.h"
#include "records/Rebar.h"
#include "school/HingeMaterials.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include "support/RecordReaderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Nine hinge-material slots and an empty surface slot, as tokens 3 to 12.
const std::string NoHinges = " 0 0 0 0 0 0 0 0 0 0";

template <class Kind>
Kind* Stored(const std::string& tag)
{
    // The cast gives null for a record of another kind, so a non-null result also proves that the
    // reader made the right class.
    return dynamic_cast<Kind*>(SectionFlyweightFactory::Instance()->Find(tag));
}

class ReadWingWallTest : public RecordReaderFixture {
protected:
    // The factory holds the section once Add has accepted it, so the pointer is released only
    // after that. On refusal the assertion returns early and the unique_ptr still destroys the
    // section. The early return leaves this helper only, not the test that called it.
    static void Add(std::unique_ptr<SectionFlyweight> section)
    {
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section.get()));
        section.release();
    }

    // Used on the saved sections and again on the ones they are compared with, so both sides
    // change together. The float values, such as 4.5, 12.5 and 0.25, are exact in binary, which
    // suits the exact comparisons made after the trip through text.
    static void Detail(RCWingWallSection& section)
    {
        section.fyl = 4200.0f;
        section.fyt = 2800.0f;
        section.cover = 4.5f;
        section.hoop = 4.0f;
        section.spacing = 12.5f;
        section.num_hoop = 3;
        section.TR = 1;
        section.AddRebar(Rebar("#8", 54.0f, 6.0f, 4200.0f));
        section.AddRebar(Rebar("#6", 6.0f, 10.0f, 2800.0f));
        section.propertyFactors[SectionFlyweight::Iz] = 0.7;
        section.propertyFactors[SectionFlyweight::Avy] = 0.5;
        section.displayColor = {0.25f, 0.5f, 1.0f};
    }

    // The entered values, properties, factors, colour and bars of the two agree.
    static void ExpectSameRecord(const RCWingWallSection& read, const RCWingWallSection& made)
    {
        EXPECT_EQ(read.GetTypeWord(), made.GetTypeWord());
        using W = RCWingWallSection;
        // Walks over pointers to members, so a field is added by extending a list. An initializer
        // list needs one common pointer type, so a field of another type needs a loop of its own.
        for (auto field : {&W::t3, &W::t2, &W::tf, &W::tw}) EXPECT_EQ(read.*field, made.*field);
        for (auto field : {&RCWingWallSection::fcp, &RCWingWallSection::fyl, &RCWingWallSection::fyt,
                           &RCWingWallSection::cover, &RCWingWallSection::hoop, &RCWingWallSection::spacing})
            EXPECT_EQ(read.*field, made.*field);
        EXPECT_EQ(read.num_hoop, made.num_hoop);
        EXPECT_EQ(read.TR, made.TR);
        EXPECT_EQ(read.parentTag, made.parentTag);
        EXPECT_EQ(read.propertyFactors, made.propertyFactors);
        EXPECT_EQ(read.displayColor, made.displayColor);
        EXPECT_EQ(read.outlineZ, made.outlineZ);
        EXPECT_EQ(read.outlineY, made.outlineY);
        // The size is asserted first because the loop indexes both vectors. The tolerance is
        // relative: an area of 1500 may differ by 1.5e-6, while a property of 0 must match
        // exactly.
        ASSERT_EQ(read.properties.size(), made.properties.size());
        for (std::size_t i = 0; i < made.properties.size(); ++i)
            EXPECT_NEAR(read.properties[i], made.properties[i], 1e-9 * made.properties[i]);
        EXPECT_EQ(read.A_g, made.A_g);
        EXPECT_EQ(read.I_g, made.I_g);
        ASSERT_EQ(read.rebars.size(), made.rebars.size());
        for (std::size_t i = 0; i < made.rebars.size(); ++i) {
            EXPECT_EQ(read.rebars[i]->designation, made.rebars[i]->designation);
            EXPECT_EQ(read.rebars[i]->top, made.rebars[i]->top);
            EXPECT_EQ(read.rebars[i]->left, made.rebars[i]->left);
            EXPECT_EQ(read.rebars[i]->fy, made.rebars[i]->fy);
        }
        for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i) {
            const auto slot = static_cast<SectionFlyweight::HingeSlot>(i);
            ASSERT_NE(read.GetHingeMaterial(slot), nullptr);
            // The expected name is built from the section's own tag, so a hinge left bound to
            // another section's material fails here.
            EXPECT_EQ(read.GetHingeMaterial(slot)->GetTag(), HingeMaterials::Name(read.GetTag(), slot));
        }
    }
};

TEST_F(ReadWingWallTest, BothKindsComeBackFromTheModelFile)
{
    // Made, detailed, copied and given hinge points as a report would; saved; read into cleared
    // stores; compared with sections made the same way.
    const auto makeAll = [] {
        auto wall = std::make_unique<RCSWSection>("W1", 60.0, 40.0, 15.0, 20.0, 280.0, 0);
        auto tee = std::make_unique<RCTeeSection>("T1", 70.0, 90.0, 15.0, 25.0, 245.0);
        Detail(*wall);
        Detail(*tee);
        // The copy must be taken while tee still owns its section; the moves into Add below leave
        // the local pointers null.
        std::unique_ptr<SectionFlyweight> copy = tee->Clone("T1_copy");
        // Eight pairs, the last four repeating the first four with the signs turned. The fourth
        // number, 1.1035, is the one looked up as Cy after the read.
        const std::vector<double> points{1.0,  1.0,  1.0047,  1.1035,  1.0104,  0.2,  10.104,  0.2,
                                         -1.0, -1.0, -1.0047, -1.1035, -1.0104, -0.2, -10.104, -0.2};
        EXPECT_EQ(HingeMaterials::WriteFractureParameters(wall->GetHingeMaterial(SectionFlyweight::MzI),
                                                          HingeMaterials::Bx, points),
                  HingeMaterials::WriteResult::Written);
        Add(std::move(wall));
        Add(std::move(tee));
        Add(std::move(copy));
    };
    makeAll();
    const std::string saved = WriteRecords();
    // Comparing the two saved texts alone would also pass if bars were lost from both, so one bar
    // line is checked literally: the second bar of Detail, top 6, left 10.
    EXPECT_NE(saved.find("GUI_REBAR W1 6 10 #6 2800"), std::string::npos) << saved;

    ClearStores();
    const ReadResult result = Read(saved, "kgf", "cm");
    EXPECT_TRUE(Errors(result, "ReadGUISection()").empty());
    EXPECT_EQ(WriteRecords(), saved);
    // Three sections, W1, T1 and T1_copy, with nine hinge materials each.
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 27u);
    EXPECT_NEAR(MaterialFlyweightFactory::Instance()->Find("W1_Mat_Mz_i")->GetParameter(HingeMaterials::Cy), 1.1035,
                1e-12);

    // The read sections against sections made the same way (they find the read materials).
    auto* readWall = Stored<RCSWSection>("W1");
    auto* readTee = Stored<RCTeeSection>("T1");
    auto* readCopy = Stored<RCTeeSection>("T1_copy");
    ASSERT_NE(readWall, nullptr);
    ASSERT_NE(readTee, nullptr);
    ASSERT_NE(readCopy, nullptr);
    // ExpectSameRecord sees only the common base class, so the wall's own field is checked apart.
    // The copy has no rebuilt twin, and its parent is checked here.
    EXPECT_EQ(readWall->FlangeDirection, 0);
    EXPECT_EQ(readCopy->parentTag, "T1");

    // These stay local and are not added to the factory, where their tags are already taken by the
    // read records. Their arguments must match those in makeAll.
    RCSWSection wall("W1", 60.0, 40.0, 15.0, 20.0, 280.0, 0);
    RCTeeSection tee("T1", 70.0, 90.0, 15.0, 25.0, 245.0);
    Detail(wall);
    Detail(tee);
    {
        SCOPED_TRACE("L");
        ExpectSameRecord(*readWall, wall);
    }
    {
        SCOPED_TRACE("T");
        ExpectSameRecord(*readTee, tee);
    }
}

TEST_F(ReadWingWallTest, TokenCountsDecideTheRecordAndItsParent)
{
    // L: 13 t3, 14 t2, 15 tf, 16 tw, 17 fcp ... 24 TR, 25 wall side, 26 parent.
    // T: the same without the wall side, parent 25.
    const std::string wall = "GUI_Section RC_SW_SECTION C1" + NoHinges + " 60 40 15 20 280 4200 2800 4 3.7 10 2 1 0";
    const std::string tee = "GUI_Section RC_TEE_SECTION C1" + NoHinges + " 60 60 15 20 280 4200 2800 4 3.7 10 2 1";
    struct Case {
        std::string line;
        bool made;
        const char* parent;
    };
    // Cutting at the last space drops exactly one token. 26 tokens make a wall without a parent
    // but a tee with one, so the limits belong to the kind. One token beyond the parent still
    // makes the wall, but without a parent.
    const std::vector<Case> cases{
        {wall.substr(0, wall.rfind(' ')), false, nullptr},          // 25 tokens
        {wall, true, SectionFlyweight::NoParentTag},                // 26
        {wall + " P0", true, "P0"},                                 // 27
        {wall + " P0 extra", true, SectionFlyweight::NoParentTag},  // 28
        {tee.substr(0, tee.rfind(' ')), false, nullptr},            // 24
        {tee, true, SectionFlyweight::NoParentTag},                 // 25
        {tee + " P0", true, "P0"},                                  // 26
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case uses the tag C1, so a record left from the case before would be found in
        // place of the new one.
        ClearStores();
        const ReadResult result = Read(c.line + "\n", "kgf", "cm");
        auto* section = dynamic_cast<RCWingWallSection*>(SectionFlyweightFactory::Instance()->Find("C1"));
        // Taken from the line and not from the section, which is null in the cases that make
        // nothing.
        const bool isWall = c.line.find("RC_SW_SECTION") != std::string::npos;
        if (!c.made) {
            EXPECT_EQ(section, nullptr);
            const std::string kind = isWall ? "RC_SW_SECTION" : "RC_TEE_SECTION";
            EXPECT_EQ(Errors(result, "ReadGUISection()"),
                      (std::vector<std::string>{"INDEX = [2]:" + kind + " data is lack!"}));
            // Nothing below may run for these cases: both section and c.parent are null.
            continue;
        }
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(Errors(result, "ReadGUISection()").empty());
        EXPECT_EQ(section->parentTag, c.parent);
        EXPECT_EQ(section->fcp, 280.0f);
        EXPECT_EQ(section->fyl, 4200.0f);
        // The token is 3.7, so the fraction is cut off; rounding would give 4.
        EXPECT_EQ(section->hoop, 3.0f);  // a whole bar number
        EXPECT_EQ(section->spacing, 10.0f);
        EXPECT_EQ(section->num_hoop, 2);
        EXPECT_EQ(section->TR, 1);
        // Flange plus the rest of the web: the wall has 40·15 + 45·20 = 1500, the tee 60·15 +
        // 45·20 = 1800.
        EXPECT_NEAR(section->properties[SectionFlyweight::A], isWall ? 1500.0 : 1800.0, 1e-9);
        if (isWall) {
            // The wall side reaches the outline: the column stands at the -u edge.
            auto* l = dynamic_cast<RCSWSection*>(section);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->FlangeDirection, 0);
            // Point 2 has Z equal to tw = 20 and Y equal to tf = 15, and point 3 goes back to Z =
            // 0.
            EXPECT_EQ(l->outlineZ[2], 20.0f);
            EXPECT_EQ(l->outlineY[2], 15.0f);
            EXPECT_EQ(l->outlineZ[3], 0.0f);
        }
    }
}

}  // namespace
