#include "records/MaterialFlyweight.h"
#include "records/Rebar.h"
#include "school/HingeMaterials.h"
#include "school/RCSHEARWALLSection.h"

#include "base/units/UnitControlCenter.h"
#include "support/RecordReaderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReadShearwallTest = RecordReaderFixture;
using Slot = SectionFlyweight::HingeSlot;

// Nine hinge-material slots and an empty surface slot, as tokens 3 to 12.
const std::string NoHinges = " 0 0 0 0 0 0 0 0 0 0";

RCSHEARWALLSection* StoredWall(const std::string& tag)
{
    return dynamic_cast<RCSHEARWALLSection*>(SectionFlyweightFactory::Instance()->Find(tag));
}

// Tokens 13 to 30: lw t2 tf tw t2b tfb f_c H Hn mu db f_y dbh f_yh nh dbv f_yv nv.
const std::string WallLine = "GUI_Section RC_SHEARWALL_SECTION SW1" + NoHinges +
                             " 300 40 40 20 40 40 280 360 320 0.17 #8 4200 #4 2800 4 #5 3500 6";

TEST_F(ReadShearwallTest, TokenCountsDecideTheRecordAndItsParent)
{
    struct Case {
        std::string line;
        bool made;
        const char* parent;
    };
    const std::vector<Case> cases = {
        {WallLine.substr(0, WallLine.rfind(' ')), false, nullptr},       // 30 tokens
        {WallLine, true, SectionFlyweight::NoParentTag},                 // 31
        {WallLine + " SW0", true, "SW0"},                                // 32
        {WallLine + " SW0 extra", true, SectionFlyweight::NoParentTag},  // 33
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearStores();
        const ReadResult result = Read(c.line + "\n", "kgf", "cm");
        RCSHEARWALLSection* wall = StoredWall("SW1");
        ASSERT_EQ(wall != nullptr, c.made);
        if (!c.made) {
            EXPECT_EQ(Errors(result, "ReadGUISection()"),
                      (std::vector<std::string>{"INDEX = [2]:RC_SHEARWALL_SECTION data is lack!"}));
            continue;
        }
        EXPECT_TRUE(Errors(result, "ReadGUISection()").empty());
        EXPECT_EQ(wall->parentTag, c.parent);
    }
}

// Values as they stand: reals from their leading number, designations as text, no conversion
// in a metre model; the properties follow from the dimensions.
TEST_F(ReadShearwallTest, WallTakesItsValuesAndDesignationsAsTheyStand)
{
    Read("GUI_Section RC_SHEARWALL_SECTION SW1" + NoHinges +
             " 300 60 50 20 40 30 245.5 360cm 320 0.2 #8 4200 #4 2800 4.5 - 3500 none P0\n",
         "Ton", "m");
    RCSHEARWALLSection* wall = StoredWall("SW1");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->lw, 300.0);
    EXPECT_EQ(wall->t2, 60.0);
    EXPECT_EQ(wall->tf, 50.0);
    EXPECT_EQ(wall->tw, 20.0);
    EXPECT_EQ(wall->t2b, 40.0);
    EXPECT_EQ(wall->tfb, 30.0);
    EXPECT_EQ(wall->f_c, 245.5f);
    EXPECT_EQ(wall->H, 360.0f);  // the leading number of "360cm"
    EXPECT_EQ(wall->Hn, 320.0f);
    EXPECT_EQ(wall->mu, 0.2f);
    EXPECT_EQ(wall->db_sz, "#8");
    EXPECT_EQ(wall->f_y, 4200.0f);
    EXPECT_EQ(wall->dbh_sz, "#4");
    EXPECT_EQ(wall->f_yh, 2800.0f);
    EXPECT_EQ(wall->nh, 4.5f);
    EXPECT_EQ(wall->dbv_sz, "");  // "-": not entered
    EXPECT_EQ(wall->f_yv, 3500.0f);
    EXPECT_EQ(wall->nv, 0.0f);
    EXPECT_EQ(wall->parentTag, "P0");
    ASSERT_NE(wall->GetLengthUnit(), nullptr);
    EXPECT_EQ(UnitControlCenter::NameOf(*wall->GetLengthUnit()), "m");
    // A = 50·60 + 30·40 + 220·20 = 8600 cm², whatever the model's units; Avy = 300·20.
    EXPECT_NEAR(wall->properties[SectionFlyweight::A], 8600.0, 1e-9);
    EXPECT_NEAR(wall->properties[SectionFlyweight::Avy], 6000.0, 1e-9);
    // The nine hinges are made under the tag.
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i) {
        const auto slot = static_cast<Slot>(i);
        ASSERT_NE(wall->GetHingeMaterial(slot), nullptr);
        EXPECT_EQ(wall->GetHingeMaterial(slot)->GetTag(), HingeMaterials::Name("SW1", slot));
    }
}

class ReadShearwallRoundTripTest : public RecordReaderFixture {
protected:
    static void Add(std::unique_ptr<SectionFlyweight> section)
    {
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section.get()));
        section.release();
    }
};

// A wall with bars, factors and colour, after its hinge report, and its copy: the saved text
// reads back into records that save the same text, hinge parameters included.
TEST_F(ReadShearwallRoundTripTest, WallAfterItsReportAndItsCopy)
{
    auto wall = std::make_unique<RCSHEARWALLSection>("SW1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
    wall->H = 360.0f;
    wall->Hn = 320.0f;
    wall->db_sz = "#8";
    wall->f_y = 4200.0f;
    wall->dbh_sz = "#4";
    wall->f_yh = 4200.0f;
    wall->nh = 4.0f;
    wall->dbv_sz = "#4";
    wall->f_yv = 4200.0f;
    wall->nv = 4.0f;
    for (float top : {10.0f, 30.0f, 270.0f, 290.0f})
        for (float left : {10.0f, 30.0f}) wall->AddRebar(Rebar("#8", top, left, 4200.0f));
    wall->propertyFactors[SectionFlyweight::Avy] = 0.5;
    std::ostringstream report;
    wall->WriteShearwallHingeReport(100000.0f, report);
    std::unique_ptr<SectionFlyweight> copy = wall->Clone("SW2");
    ASSERT_NE(copy, nullptr);
    copy->MakeElastic();
    // A wall whose designations are not entered yet.
    auto bare = std::make_unique<RCSHEARWALLSection>("SW3", 200.0, 30.0, 30.0, 15.0, 30.0, 30.0, 210.0);
    Add(std::move(wall));
    Add(std::move(copy));
    Add(std::move(bare));

    const std::string first = WriteRecords();
    ASSERT_NE(first.find("GUI_SECTION_DISPLAY_COLOR SW1 1  1  0  "), std::string::npos) << first;
    ClearStores();
    Read(first, "kgf", "cm");
    EXPECT_EQ(WriteRecords(), first);

    RCSHEARWALLSection* read = StoredWall("SW1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rebars.size(), 8u);
    EXPECT_EQ(read->propertyFactors[SectionFlyweight::Avy], 0.5);
    EXPECT_EQ(read->dbv_sz, "#4");
    ASSERT_NE(StoredWall("SW2"), nullptr);
    EXPECT_EQ(StoredWall("SW2")->parentTag, "SW1");
    ASSERT_NE(StoredWall("SW3"), nullptr);
    EXPECT_EQ(StoredWall("SW3")->db_sz, "");
    // The reported hinge came back: Fy of Mz_i is (Vy H / 2) / Sz = 75.27, not the made f'c.
    EXPECT_NEAR(read->GetHingeMaterial(Slot::MzI)->GetParameters()[HingeMaterials::Fy], 75.27, 0.01);
}

}  // namespace
