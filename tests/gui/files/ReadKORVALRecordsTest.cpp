/*
 * Checks how material, interaction surface, rigid end zone and section lines are read into the
 * shared stores, and what happens to lines that are short, repeated, of an unknown kind or without
 * an owner. Read takes the text of a model, fills the stores and returns notes, kept lines and
 * errors, while Refused gives the message of a read that is turned down. Sections point to
 * materials and surfaces by name, so their tests put those records into the same text. The last
 * tests save records of many kinds, read them back and compare the texts, and repeat a reading
 * under a comma-decimal locale.
 */
#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "records/BCSectionFlyweight.h"
#include "records/InteractionSurface.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialKinds.h"
#include "records/REZ.h"
#include "records/ShapeSectionFlyweight.h"
#include "school/RCRectangularSection.h"

#include "../records/support/CommaDecimalLocale.h"
#include "support/RecordReaderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReadMaterialTest = RecordReaderFixture;
using ReadSectionTest = RecordReaderFixture;
using ReadSurfaceAndZoneTest = RecordReaderFixture;

// A tag that is not in the store gives an empty list, so a missing record shows up as a failed
// comparison and not as a null dereference.
std::vector<double> Parameters(const std::string& tag)
{
    const MaterialFlyweight* record = MaterialFlyweightFactory::Instance()->Find(tag);
    return record == nullptr ? std::vector<double>{} : record->GetParameters();
}

// Keeps the order of the store, which the tests compare as well, since sections must stand in the
// order of the file.
std::vector<std::string> SectionTags()
{
    std::vector<std::string> tags;
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections())
        tags.push_back(section->GetTag());
    return tags;
}

// ---------------------------------------------------------------------------------------------
// Materials

TEST_F(ReadMaterialTest, GoldenLinesReadIntoTheStoreWithEveryValueAndTheFileUnits)
{
    // The last two arguments are the force and length units of the file. The values are expected
    // as written, so 2.04e+06 stays 2040000, and the units travel with each record instead of
    // scaling its numbers.
    Read("Material  Bilinear S1 2.04e+06 0.02 2800 2800 0.3 \n"
         "Material  Fracture02 F2 2.1e+06 3500 0.3 1.5 100 100 200 200 300 300 400 400 -100 -100 -200 -200 -300 "
         "-300 -400 -400 \n",
         "kN", "cm");
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 2u);
    const MaterialFlyweight* s1 = MaterialFlyweightFactory::Instance()->Find("S1");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->GetTypeWord(), "Bilinear");
    EXPECT_EQ(Parameters("S1"), (std::vector<double>{2040000, 0.02, 2800, 2800, 0.3}));
    // The unit pointers are asserted before they are dereferenced; a record may only be asked for
    // the name of a unit it has.
    ASSERT_NE(s1->GetForceUnit(), nullptr);
    ASSERT_NE(s1->GetLengthUnit(), nullptr);
    EXPECT_EQ(UnitControlCenter::NameOf(*s1->GetForceUnit()), "kN");
    EXPECT_EQ(UnitControlCenter::NameOf(*s1->GetLengthUnit()), "cm");

    const MaterialFlyweight* f2 = MaterialFlyweightFactory::Instance()->Find("F2");
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->GetTypeWord(), "Fracture02");
    // Twenty values in the order of the line: four leading parameters, then sixteen backbone
    // numbers, eight positive and eight negative.
    EXPECT_EQ(Parameters("F2"), (std::vector<double>{2100000, 3500, 0.3,  1.5,  100,  100,  200,  200,  300,  300,
                                                     400,     400,  -100, -100, -200, -200, -300, -300, -400, -400}));
    EXPECT_TRUE(ui.messages.empty());
}

// Optional parameters that a line leaves out take the defaults of their kind.
TEST_F(ReadMaterialTest, MissingOptionalParametersTakeTheirDefaults)
{
    struct Case {
        const char* line;
        const char* tag;
        const char* typeWord;
        std::vector<double> parameters;
    };
    // Some defaults are copied from earlier values of the same line. Bilinear B1 repeats 2800 for
    // its fourth value and takes 0 for the fifth; Hardening H1 repeats 0.1 and 0.2, then takes 1,
    // 10, 1, 0 and 10; Degrading D1 repeats 0.5, 0.6 and 0.7 with a 0 before and after them. Rows
    // without gaps check that full lines pass through unchanged.
    const std::vector<Case> cases = {
        {"Material Bilinear B1 2.04e+06 0.02 2800", "B1", "Bilinear", {2040000, 0.02, 2800, 2800, 0}},
        {"material ELASTIC E1 2.1e6", "E1", "Elastic", {2100000, 0}},
        {"Material Hardening H1 2e6 3000 3000 0.1 0.2",
         "H1",
         "Hardening",
         {2000000, 3000, 3000, 0.1, 0.2, 0.1, 0.2, 1, 10, 1, 0, 10}},
        // The sub-step count the engine reads as 7 is held as the line gives it, whose digits a save
        // writes again and the engine reads as 7 again, with its warning.
        {"Material Hardening H2 2e6 3000 2500 0.1 0.2 0.3 0.4 2 20 3 0.25 7.9",
         "H2",
         "Hardening",
         {2000000, 3000, 2500, 0.1, 0.2, 0.3, 0.4, 2, 20, 3, 0.25, 7.9}},
        {"Material Degrading D1 2e6 3000 2500 0.02 0.03 0.5 0.6 0.7",
         "D1",
         "Degrading",
         {2000000, 3000, 2500, 0.02, 0.03, 0.5, 0.6, 0.7, 0, 0.5, 0.6, 0.7, 0}},
        {"Material TensionOnlyBilinear T1 2e6 0.01 2400", "T1", "TensionOnlyBilinear", {2000000, 0.01, 2400, 0}},
        {"Material bilinearelastic BE 1 2 3 4 5 6 7", "BE", "BilinearElastic", {1, 2, 3, 4, 5, 6, 7}},
        {"Material Bilinear02 B2 1 2 3 4 5 6", "B2", "Bilinear02", {1, 2, 3, 4, 5, 6}},
        {"Material Buckle K1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18",
         "K1",
         "Buckle",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"Material Fracture R1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20",
         "R1",
         "Fracture",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    // All lines go into a single read, which works because each row has a tag of its own; a shared
    // tag would let the later line replace the earlier one.
    std::string body;
    for (const Case& c : cases) body += std::string(c.line) + "\n";
    const ReadResult result = Read(body);
    EXPECT_TRUE(Errors(result, "ReadMaterial()").empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MaterialFlyweight* record = MaterialFlyweightFactory::Instance()->Find(c.tag);
        ASSERT_NE(record, nullptr);
        // Type words are matched without case but stored in their own spelling, so ELASTIC comes
        // back as Elastic and bilinearelastic as BilinearElastic.
        EXPECT_EQ(record->GetTypeWord(), c.typeWord);
        const std::vector<double> got = record->GetParameters();
        // A list of the wrong length ends the test here, before the loop could index past the end
        // of the shorter one.
        ASSERT_EQ(got.size(), c.parameters.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.parameters[i]) << i;
    }
}

// One token fewer than its kind needs stops the engine ("Command error! Command: Material"): no
// record can stand for the line, and the read is refused, naming it.
TEST_F(ReadMaterialTest, ShortLinesOfEveryKindRefuseTheRead)
{
    // Most kinds appear with the longest line that is still too short, so a minimum lowered by one
    // would be noticed. The last entry has a type but no tag.
    const std::vector<std::string> shortLines = {
        "Material Elastic A1",
        "Material Bilinear A2 2.04e+06 0.02",
        "Material Hardening A3 1 2 3 4",
        "Material Degrading A4 1 2 3 4 5 6 7",
        "Material BilinearElastic A5 1 2",
        "Material Bilinear02 A6 1 2",
        "Material Fracture A7 1 2 3 4 5 6 7 8 9 10 11",
        "Material Fracture02 A8 1 2 3 4 5 6 7 8 9 10 11",
        "Material Buckle A9 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",  // nu alone may be left out
        "Material TensionOnlyBilinear A10 1 2",
        "Material Elastic",
    };
    for (const std::string& line : shortLines) {
        SCOPED_TRACE(line);
        const std::vector<std::string> tokens = Format::SplitTokens(line);
        // The minimum comes from the grammar table and not from a number in the test. The
        // assertion after it makes sure that the example really is too short, as a changed table
        // could otherwise turn it into a valid line.
        const int least = Format::TypeNamed("Material", tokens[1]).tokens;
        ASSERT_LT(static_cast<int>(tokens.size()), least);
        // A good line follows the short one, and the whole read is refused all the same; one bad
        // material is not skipped in favour of the rest.
        EXPECT_EQ(Refused(line + "\nMaterial Elastic OK 2.1e6 0.2\n"),
                  ShortLineRefusal("Materials", line, tokens.size(), least));
    }
}

// As the analysis program takes a material given again: tags compare without case, and the later
// line replaces the earlier record in its place, named in a note.
TEST_F(ReadMaterialTest, TheLastLineOfATagWinsAndTagsCompareWithoutCase)
{
    const ReadResult result = Read("Material Elastic M1 100\n"
                                   "Material Elastic M1 200\n"
                                   "Material Elastic m1 300\n"
                                   "Material Elastic M2 400\n");
    // Four lines leave two records, since M1, M1 and m1 are one tag and M2 is another.
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 2u);
    // The replacing record brings its own spelling of the tag, m1, and stands where the first M1
    // stood, ahead of M2. A lookup works with either spelling.
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records()[0]->GetTag(), "m1");
    EXPECT_EQ(Parameters("M1"), (std::vector<double>{300, 0}));
    EXPECT_EQ(Parameters("m1"), (std::vector<double>{300, 0}));
    EXPECT_TRUE(Errors(result, "ReadMaterial()").empty());
    EXPECT_EQ(result.notes, (std::vector<std::string>{
                                "Material M1 of line 6: it defines material M1 of line 5 again; the later line "
                                "holds, as the analysis program takes it",
                                "Material m1 of line 7: it defines material M1 of line 6 again; the later line "
                                "holds, as the analysis program takes it",
                            }));
    // Every line is echoed.
    const std::string echo = Echo();
    // The echo lists lines, not stored records, so number 2 still shows M1 with E = 200 although
    // the store holds 300.
    EXPECT_NE(echo.find("    [MATERIAL_No] = 2\n    [MATERIAL_TAG] = M1\n      [MATERIAL_TYPE] = Elastic\n"
                        "      [E] = 200\n"),
              std::string::npos)
        << echo;
}

TEST_F(ReadMaterialTest, DamperMaterialsOfAFileWithoutDamperRecordsAreReadAndUnknownKindsAreKeptAsText)
{
    const ReadResult result = Read("Material Elastic GUI_dp0xMat0f_of_D7 2.1e6 0\n"
                                   "Material Elastic gui_DP0XMAT0F_OF_D8 2.1e6 0\n"
                                   "Material Elastic GUI_dp0xMat0f_of_ 2.1e6 0\n"
                                   "Material Steel01 ST 2400 2.1e6 0.02\n"
                                   "Material OpenSeesMaterial Steel01 ST2 2400 2.1e6 0.02\n"
                                   "Material Wood\n");
    // Without damper records no damper makes its material again: the lines are ordinary
    // materials, as the engine reads them. A law of an unknown kind stays under its tag (after the
    // law's name on an OpenSeesMaterial line) and writes its line back; a line of a type the engine
    // has none of and without a tag is kept as text and named.
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 5u);
    // Finds the second material under a spelling that differs from its line in case, and the third
    // although nothing follows the final underscore of its tag.
    for (const char* tag : {"GUI_dp0xMat0f_of_D7", "GUI_dp0xMat0f_of_D8", "GUI_dp0xMat0f_of_"})
        EXPECT_NE(MaterialFlyweightFactory::Instance()->Find(tag), nullptr) << tag;
    // The kept laws must write their lines back unchanged, word for word and in the same order,
    // because the reader does not interpret the numbers behind an unknown kind.
    for (const auto& [tag, line] : std::vector<std::pair<std::string, std::string>>{
             {"ST", "Material Steel01 ST 2400 2.1e6 0.02\n"},
             {"ST2", "Material OpenSeesMaterial Steel01 ST2 2400 2.1e6 0.02\n"}}) {
        const MaterialFlyweight* kept = MaterialFlyweightFactory::Instance()->Find(tag);
        ASSERT_NE(kept, nullptr) << tag;
        std::ostringstream written;
        kept->Write(written);
        EXPECT_EQ(written.str(), line);
    }
    // The two laws appear here although they are also in the store: a kept line is reported
    // whether or not it has a tag to be filed under. The index is one ahead of the place in the
    // text, so the fourth line gives 5.
    EXPECT_EQ(result.keptLines,
              (std::vector<std::string>{"INDEX = [5]:Material Steel01 ST 2400 2.1e6 0.02",
                                        "INDEX = [6]:Material OpenSeesMaterial Steel01 ST2 2400 2.1e6 0.02",
                                        "INDEX = [7]:Material Wood"}));
    EXPECT_TRUE(Errors(result, "ReadMaterial()").empty());
    EXPECT_NE(std::find(result.notes.begin(), result.notes.end(),
                        "Material line 10 (Material Wood): the engine refuses the kind Wood and stops there; it is "
                        "kept as the file holds it, as text, so that a save stops the engine too"),
              result.notes.end())
        << ::testing::PrintToString(result.notes);
    // A kind of the engine's without its tag is shorter than the engine reads.
    EXPECT_EQ(Refused("Material Parallel\n"), ShortLineRefusal("Materials", "Material Parallel", 2, 4));
}

TEST_F(ReadMaterialTest, EchoBlockOfAFileWithoutMaterials)
{
    Read("");
    // Even without a material the step writes its whole block with a count of 0, so the echo has
    // the same frame for any file.
    EXPECT_NE(Echo().find("\n\n\n========================================\n[9]ReadMaterial()\n"
                          "----------------------------------------\n  a.Get COMMANDs of [MATERIAL]\n"
                          "   The Num. of [MATERIAL] = 0\n========================================\n"),
              std::string::npos)
        << Echo();
}

// ---------------------------------------------------------------------------------------------
// Interaction surfaces and rigid end zones

TEST_F(ReadSurfaceAndZoneTest, SurfacesTakeTheirMissingNumbersFromTheFirstPoints)
{
    // The three lines cover each amount of optional input: four numbers, all ten, and nine with
    // the last one left out. Keyword and type also appear in lower case.
    Read("InteractionSurface  Steel  IS1  1  2  3  4\n"
         "interactionsurface rc IS2 1 2 3 4 5 6 7 8 2.5 3.5\n"
         "InteractionSurface  Steel  IS3  1  2  3  4  5  6  7  8  1.5\n");
    const auto& surfaces = InteractionSurfaceDB::Instance()->GetSurfaces();
    ASSERT_EQ(surfaces.size(), 3u);
    EXPECT_EQ(surfaces[0]->GetTypeWord(), "Steel");
    // Missing numbers five to eight repeat the first four, and the last two become 1, so a line
    // with 1 2 3 4 is held as 1 2 3 4 1 2 3 4 1 1.
    EXPECT_EQ(surfaces[0]->numbers, (InteractionSurface::Numbers{1, 2, 3, 4, 1, 2, 3, 4, 1, 1}));
    EXPECT_EQ(surfaces[1]->GetTypeWord(), "RC");
    EXPECT_EQ(surfaces[1]->GetTag(), "IS2");
    EXPECT_EQ(surfaces[1]->numbers, (InteractionSurface::Numbers{1, 2, 3, 4, 5, 6, 7, 8, 2.5, 3.5}));
    // With nine numbers given, the 1.5 stays and only the tenth falls back to 1.
    EXPECT_EQ(surfaces[2]->numbers, (InteractionSurface::Numbers{1, 2, 3, 4, 5, 6, 7, 8, 1.5, 1}));
    const std::string echo = Echo();
    // The echo shows the completed surface, so pME to pPF carry the repeated 1 to 4 although the
    // line does not contain them. Its type is written in words of its own, not as the type word
    // Steel.
    EXPECT_NE(echo.find("----------------------\n    [IS_No] = 1\n    [IS_TAG] = IS1\n"
                        "      [IS_TYPE] = Wide-Flange Steel Type\n      [pMA] = 1\n      [pPA] = 2\n"
                        "      [pMB] = 3\n      [pPB] = 4\n      [pME] = 1\n      [pPE] = 2\n      [pMF] = 3\n"
                        "      [pPF] = 4\n      [\u03b11] = 1\n      [\u03b12] = 1\n----------------------\n\n"),
              std::string::npos)
        << echo;
    EXPECT_NE(echo.find("      [IS_TYPE] = RC Column Type\n"), std::string::npos);
    EXPECT_NE(echo.find("   The Num. of [INTERACTIONSURFACE] = 3\n"), std::string::npos);
}

// A later surface of a tag (in any case) replaces the earlier one, as the analysis program takes it.
TEST_F(ReadSurfaceAndZoneTest, BadSurfaceLinesAreSkippedAndLoggedAndTheLastOfATagStays)
{
    const ReadResult result = Read("InteractionSurface Wood S3 1 2 3 4\n"
                                   "InteractionSurface Steel S4 1 2 3 4\n"
                                   "InteractionSurface Steel s4 9 9 9 9\n");
    // One surface is left of three lines: Wood is kept as text and not filed, and s4 replaces S4.
    // The first number, 9, shows which of the two remains.
    ASSERT_EQ(InteractionSurfaceDB::Instance()->GetSurfaces().size(), 1u);
    EXPECT_EQ(InteractionSurfaceDB::Instance()->GetSurfaces()[0]->numbers[0], 9);
    // A type the engine has none of stops it: such a line stays text, named, so that a save stops
    // the engine too.
    EXPECT_TRUE(Errors(result, "ReadInteractionSurface()").empty());
    EXPECT_EQ(result.keptLines, (std::vector<std::string>{"INDEX = [2]:InteractionSurface Wood S3 1 2 3 4"}));
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{
                  "InteractionSurface line 5 (InteractionSurface Wood S3 1 2 3 4): the engine refuses the kind Wood "
                  "and stops there; it is kept as the file holds it, as text, so that a save stops the engine too",
                  "InteractionSurface s4 of line 7: it defines interaction surface S4 of line 6 again; the later "
                  "line holds, as the analysis program takes it"}));
    EXPECT_TRUE(ui.messages.empty());
    // Record numbers count every line of the keyword.
    EXPECT_NE(Echo().find("    [IS_No] = 2\n    [IS_TAG] = S4\n"), std::string::npos);
}

// A line without its type stops the engine whatever the keyword: the read is refused, naming it
// (every keyword: ReadKORVALDriver).
TEST_F(ReadSurfaceAndZoneTest, ASurfaceLineWithoutItsTypeRefusesTheRead)
{
    EXPECT_EQ(Refused("InteractionSurface Steel S4 1 2 3 4\nInteractionSurface\n"),
              "Lines of the file\nline 6: InteractionSurface\nthe line names no type of InteractionSurface; the "
              "analysis program stops on it, and the model holds no such line; complete or remove the line");
}

// A surface line without its four numbers stops the engine: the read is refused, naming it.
TEST_F(ReadSurfaceAndZoneTest, AShortSurfaceLineRefusesTheRead)
{
    // Both types need seven tokens: the keyword, the type, the tag and four numbers. These lines
    // have six, and the valid line after them does not save the read.
    for (const std::string line : {"InteractionSurface Steel S1 1 2 3", "InteractionSurface RC S2 1 2 3"})
        EXPECT_EQ(Refused(line + "\nInteractionSurface Steel S4 1 2 3 4\n"),
                  ShortLineRefusal("Interaction surfaces", line, 6, 7));
}

TEST_F(ReadSurfaceAndZoneTest, ZoneLengthsAreInterleavedByAxisAndMissingOnesAreZero)
{
    // (A line without a length stops the engine, and the open is refused: ModelFileReaderRulesTest.)
    const ReadResult result = Read("RigidEndZone  Z1  1  4  2  5  3  6\n"
                                   "RigidEndZone Z2 0.3\n"
                                   "RigidEndZone Z1 9 9 9 9 9 9\n");
    // Three lines leave two zones, with Z1 still first, because a replacement takes the place of
    // the zone it replaces.
    const auto& zones = REZFactory::Instance()->GetZones();
    ASSERT_EQ(zones.size(), 2u);
    // The later Z1 replaces the earlier one in its place, as the analysis program takes it.
    EXPECT_EQ(zones[0]->offsetI, (std::vector<double>{9, 9, 9}));
    EXPECT_EQ(zones[0]->offsetJ, (std::vector<double>{9, 9, 9}));
    // A single number is the X length at end I; the other five lengths become 0 and none is copied
    // from it.
    EXPECT_EQ(zones[1]->offsetI, (std::vector<double>{0.3, 0, 0}));
    EXPECT_EQ(zones[1]->offsetJ, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(Errors(result, "ReadRigidEndZone()").empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(result.notes, (std::vector<std::string>{"RigidEndZone Z1 of line 7: it defines rigid end zone Z1 of "
                                                      "line 5 again; the later line holds, as the analysis program "
                                                      "takes it"}));
    EXPECT_NE(Echo().find("========================================\n[8]ReadRigidEndZone()\n"
                          "----------------------------------------\n  a.Get COMMANDs of [RIGIDENDZONE]\n"
                          "----------------------\n    [REZ_No] = 1\n    [REZ_TAG] = Z1\n      [Xi] = 1\n"
                          "      [Yi] = 2\n      [Zi] = 3\n      [Xj] = 4\n      [Yj] = 5\n      [Zj] = 6\n"
                          "----------------------\n\n"),
              std::string::npos)
        << Echo();
    // The count is that of the lines read, 3, and not of the two zones in the store.
    EXPECT_NE(Echo().find("   The Num. of [RIGIDENDZONE] = 3\n========================================\n"),
              std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Sections

TEST_F(ReadSectionTest, BeamColumnSectionGoldenLineReadsWithMaterialsAndProperties)
{
    // Doubles as input and as expected output, so its single spaces and the trailing space matter.
    // After the tag come five material slots, the surface slot and eight properties, where 0
    // stands for an empty slot.
    const std::string section =
        "Section BCSection02 C1 M1 M2 0 0 M5 0 0.16 0.00213 0.00213 0.0036 0.0107 0.0107 0.133 0.133 \n";
    Read("Material  Elastic M1 2e+06 0 \nMaterial  Elastic M2 2e+06 0 \nMaterial  Elastic M5 2e+06 0 \n" + section);
    auto* c1 = dynamic_cast<BCSectionSecondFlyweight*>(SectionFlyweightFactory::Instance()->Find("C1"));
    ASSERT_NE(c1, nullptr);
    auto* materials = MaterialFlyweightFactory::Instance();
    // Action numbers start at 1 and follow the slots of the line, so M5 in the fifth slot is
    // action 5, and the two zeros before it leave actions 3 and 4 null.
    EXPECT_EQ(c1->GetActionMaterial(1), materials->Find("M1"));
    EXPECT_EQ(c1->GetActionMaterial(2), materials->Find("M2"));
    EXPECT_EQ(c1->GetActionMaterial(3), nullptr);
    EXPECT_EQ(c1->GetActionMaterial(4), nullptr);
    EXPECT_EQ(c1->GetActionMaterial(5), materials->Find("M5"));
    EXPECT_EQ(c1->GetInteractionSurface(), nullptr);
    EXPECT_EQ(c1->properties, (std::vector<double>{0.16, 0.00213, 0.00213, 0.0036, 0.0107, 0.0107, 0.133, 0.133}));
    // A section without a factor line starts with all eight factors at 1, so its properties are
    // written back as they were read.
    EXPECT_EQ(c1->propertyFactors, std::vector<double>(8, 1.0));
    ASSERT_NE(c1->GetLengthUnit(), nullptr);
    // Read is called here without units, and the section then has metres as its length unit.
    EXPECT_EQ(UnitControlCenter::NameOf(*c1->GetLengthUnit()), "m");
    // Filling a section slot also marks the material as used.
    EXPECT_TRUE(materials->Find("M1")->IsUsedBySections());
    std::ostringstream written;
    c1->Write(written);
    EXPECT_EQ(written.str(), section);
}

// The analysis program stops on a BCSection line without both shear areas ("The number of
// parameters is wrong!"): such a line refuses the read, as it does for the other section kinds.
TEST_F(ReadSectionTest, ABCSectionLineWithoutItsShearAreasIsShort)
{
    // These records are valid and come after the short line, yet the read is still refused. The
    // same text then serves the complete line, whose material and surface it defines.
    const std::string records = "InteractionSurface Steel IS1 1 2 3 4\nMaterial Elastic M1 2e6\n";
    for (const std::string line :
         {"Section BCSection B11 M1 IS1 1 2 3 4 5 6", "Section BCSection B12 M1 IS1 1 2 3 4 5 6 7"}) {
        const std::string message = Refused(line + "\n" + records);
        // The lines have 11 and 12 tokens where 13 are needed: three leading tokens, a material, a
        // surface and eight properties. Leaving out one shear area is treated like leaving out
        // both.
        EXPECT_EQ(message, ShortLineRefusal("Sections and property sets", line, Format::SplitTokens(line).size(), 13));
    }
    // The complete line has exactly 13 tokens. The read before it was refused, and the tag list
    // that follows shows that only B13 is in the store.
    Read(records + "SECTION bcsection B13 M1 IS1 1 2 3 4 5 6 7 8\n");
    auto* store = SectionFlyweightFactory::Instance();
    ASSERT_EQ(SectionTags(), (std::vector<std::string>{"B13"}));
    EXPECT_EQ(store->Find("B13")->properties, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(store->Find("B13")->GetMaterial(), MaterialFlyweightFactory::Instance()->Find("M1"));
    EXPECT_EQ(store->Find("B13")->GetInteractionSurface(), InteractionSurfaceDB::Instance()->Find("IS1"));
    EXPECT_NE(dynamic_cast<BCSectionFlyweight*>(store->Find("B13")), nullptr);
}

TEST_F(ReadSectionTest, ShortSectionLinesRefuseTheReadAndKindsOfTheEngineAloneAreKept)
{
    struct Case {
        std::string line;
        int least;
    };
    // The minimum is three leading tokens plus the slots plus eight properties: 3 + 2 + 8 = 13 for
    // one material and a surface, 3 + 6 + 8 = 17 for five and a surface, and 3 + 10 + 8 = 21 for
    // nine and a surface.
    const Case cases[] = {
        {"Section BCSection S1 M1 0 1 2 3 4 5", 13},
        {"Section BCSection02 S2 0 0 0 0 0 0 1 2 3 4 5 6 7", 17},
        {"Section BCSection03 S3 0 0 0 0 0 0 0 0 0 0 1 2 3 4 5 6 7", 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refused(c.line + "\n"),
                  ShortLineRefusal("Sections and property sets", c.line, Format::SplitTokens(c.line).size(), c.least));

    // A line without a type stops the engine: the read is refused, naming it.
    EXPECT_EQ(Refused("Section\n"), "Lines of the file\nline 5: Section\nthe line names no type of Section; the "
                                    "analysis program stops on it, and the model holds no such line; complete or "
                                    "remove the line");

    // A kind of the engine alone is kept as text, not filed.
    const ReadResult result = Read("Section FiberSection F1 1 2 3\n");
    // An unknown section kind lets the read go on and is reported among the kept lines, with
    // neither an error nor a note, unlike an unknown material kind, which is also named in a note
    // when it has no tag.
    EXPECT_EQ(result.keptLines, (std::vector<std::string>{"INDEX = [2]:Section FiberSection F1 1 2 3"}));
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->GetSections().empty());
    EXPECT_TRUE(Errors(result, "ReadSection()").empty());
    EXPECT_TRUE(result.notes.empty());
}

TEST_F(ReadSectionTest, NamesThatFindNothingLeaveTheSlotsEmptyAndCreateNothing)
{
    // None of the names X1 to X9 and NOSURF is defined anywhere in the text. The third line has a
    // tag that the store refuses, so it leaves a message and no section.
    Read("Section  BCSection03 H1 X1 X2 X3 X4 X5 X6 X7 X8 X9 NOSURF 1 2 3 4 5 6 7 8 \n"
         "Section BCSection H2 X1 0 9 9 9 9 9 9 9 9\n"
         "Section BCSection Undefined! X1 0 9 9 9 9 9 9 9 9\n");
    // A plain section line does not make the materials it fails to find, whereas a
    // reinforced-concrete record does.
    EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Records().empty());
    ASSERT_EQ(SectionTags(), (std::vector<std::string>{"H1", "H2"}));
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("H2")->GetMaterial(), nullptr);
    // The properties of H1 are still taken in full, so an unresolved name costs a section its slot
    // and nothing else.
    const SectionFlyweight* h1 = SectionFlyweightFactory::Instance()->Find("H1");
    EXPECT_NE(dynamic_cast<const BCSectionThirdFlyweight*>(h1), nullptr);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        EXPECT_EQ(h1->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), nullptr);
    EXPECT_EQ(h1->GetInteractionSurface(), nullptr);
    EXPECT_EQ(h1->properties, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    // "Undefined!" is the store's invalid tag.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!"}));
}

// Used both as input and as the expected result of a save, so each space counts. The engine line
// follows from 0.6 by 0.3: A = 0.18, Iz = 0.3·0.6³/12 = 0.0054, Iy = 0.6·0.3³/12 = 0.00135, Sz =
// 0.0054/0.3 = 0.018 and Sy = 0.00135/0.15 = 0.009.
const char* const RectangleR1 =
    "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
    "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
    "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n"
    "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.18 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15 \n";

TEST_F(ReadSectionTest, ShapeSectionGoldenLinesReadFromTheShapeRecord)
{
    Read(RectangleR1);
    ASSERT_EQ(SectionTags(), (std::vector<std::string>{"R1"}));
    // The tag occurs in a shape record and in an engine line. The cast shows that the shape holds
    // the tag, as a beam-column section would give null here.
    const auto* r1 = dynamic_cast<const RectSectionFlyweight*>(SectionFlyweightFactory::Instance()->Find("R1"));
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->GetDimensions(), (std::vector<double>{0.6, 0.3}));
    const std::vector<double> expected{0.18, 0.0054, 0.00135, 0.00370777, 0.018, 0.009, 0.15, 0.15};
    ASSERT_EQ(r1->properties.size(), 8u);
    // The comparison is relative because the text gives the torsion constant with only six digits,
    // 0.00370777.
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(r1->properties[k], expected[k], expected[k] * 1e-5) << k;
    EXPECT_EQ(r1->propertyFactors, std::vector<double>(8, 1.0));
    EXPECT_EQ(r1->displayColor, (std::array<float, 3>{0, 1, 1}));
    EXPECT_EQ(r1->GetMaterial(), nullptr);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        EXPECT_EQ(r1->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), nullptr);
    ASSERT_NE(r1->GetLengthUnit(), nullptr);
    std::ostringstream written;
    r1->Write(written);
    EXPECT_EQ(written.str(), RectangleR1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadSectionTest, EveryShapeKindAndItsSecondTypeWordWithHingeMaterialsAndSurface)
{
    std::string body = "Material Elastic H 2e6\nInteractionSurface Steel IS 1 2 3 4\n";
    // Slots 0, 2, 4, 6 and 8 name H and the odd ones are empty, so a material that lands one slot
    // off is noticed. The spaces at both ends let the string stand between the tag and the
    // dimensions.
    const std::string slots = " H 0 H 0 H 0 H 0 H IS ";
    struct Case {
        const char* typeWord;
        const char* tag;
        const char* dimensions;
        std::vector<double> expected;
    };
    // The type words appear in two spellings, with underscores or run together, and box_section
    // shows that case does not matter.
    const std::vector<Case> cases = {
        {"I_SHAPE_SECTION", "I1", "0.5 0.2 0.02 0.01 0.3 0.03", {0.5, 0.2, 0.02, 0.01, 0.3, 0.03}},
        {"IShapeSection", "I2", "0.5 0.2 0.02 0.01 0.2 0.02", {0.5, 0.2, 0.02, 0.01, 0.2, 0.02}},
        {"box_section", "X1", "0.4 0.3 0.02 0.01", {0.4, 0.3, 0.02, 0.01}},
        {"PipeSection", "P1", "0.3 0.01", {0.3, 0.01}},
        {"ANGLE_SECTION", "A1", "0.1 0.08 0.01 0.012", {0.1, 0.08, 0.01, 0.012}},
        {"RectSection", "R2", "0.6 0.3", {0.6, 0.3}},
        {"CHANNEL_SECTION", "C2", "0.3 0.1 0.012 0.008", {0.3, 0.1, 0.012, 0.008}},
        {"CircleSection", "O1", "0.5", {0.5}},
        {"TEE_SECTION", "T1", "0.3 0.2 0.015 0.01", {0.3, 0.2, 0.015, 0.01}},
    };
    // Each line ends with a surplus 77. The dimensions compared below must not contain it, so a
    // shape takes as many numbers as its kind needs and leaves the rest.
    for (const Case& c : cases)
        body += std::string("GUI_Section ") + c.typeWord + " " + c.tag + slots + c.dimensions + " 77\n";
    Read(body);
    ASSERT_EQ(SectionFlyweightFactory::Instance()->GetSections().size(), cases.size());
    const MaterialFlyweight* h = MaterialFlyweightFactory::Instance()->Find("H");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto* shape =
            dynamic_cast<const ShapeSectionFlyweight*>(SectionFlyweightFactory::Instance()->Find(c.tag));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetDimensions(), c.expected);
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            EXPECT_EQ(shape->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)),
                      slot % 2 == 0 ? h : nullptr);
        EXPECT_EQ(shape->GetInteractionSurface(), InteractionSurfaceDB::Instance()->Find("IS"));
    }
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("I1")->GetTypeWord(), "I_SHAPE_SECTION");
    // O1 was read from the word CircleSection but reports CIRCLE_SECTION, so the second spelling
    // is accepted on reading and not kept.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("O1")->GetTypeWord(), "CIRCLE_SECTION");
}

// A shape record one token short is filed and not built; its engine line then brings the section
// back as a beam-column section with the written properties.
TEST_F(ReadSectionTest, ShortShapeRecordsAreLoggedAndTheEngineLineTakesTheirPlace)
{
    const ReadResult result = Read("GUI_Section IShapeSection I1 0 0 0 0 0 0 0 0 0 0 0.5 0.2 0.02 0.01 0.3\n"
                                   "GUI_Section BOX_SECTION X1 0 0 0 0 0 0 0 0 0 0 0.4 0.3 0.02\n"
                                   "GUI_Section PIPE_SECTION P1 0 0 0 0 0 0 0 0 0 0 0.3\n"
                                   "GUI_Section ANGLE_SECTION A1 0 0 0 0 0 0 0 0 0 0 1 2 3\n"
                                   "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6\n"
                                   "GUI_Section CHANNEL_SECTION C1 0 0 0 0 0 0 0 0 0 0 1 2 3\n"
                                   "GUI_Section CIRCLE_SECTION O1 0 0 0 0 0 0 0 0 0 0\n"
                                   "GUI_Section TEE_SECTION T1 0 0 0 0 0 0 0 0 0 0 1 2 3\n"
                                   "GUI_Section\n"
                                   "Section  BCSection03 I1 0 0 0 0 0 0 0 0 0 0 1 2 3 4 5 6 7 8 \n");
    // The messages use the type word with underscores even for the line that says IShapeSection. A
    // GUI_Section line without a type is logged here and does not refuse the read, unlike a bare
    // Section line.
    EXPECT_EQ(Errors(result, "ReadGUISection()"),
              (std::vector<std::string>{
                  "INDEX = [2]:I_SHAPE_SECTION data is lack!", "INDEX = [3]:BOX_SECTION data is lack!",
                  "INDEX = [4]:PIPE_SECTION data is lack!", "INDEX = [5]:ANGLE_SECTION data is lack!",
                  "INDEX = [6]:RECTANGULAR_SECTION data is lack!", "INDEX = [7]:CHANNEL_SECTION data is lack!",
                  "INDEX = [8]:CIRCLE_SECTION data is lack!", "INDEX = [9]:TEE_SECTION data is lack!",
                  "INDEX = [10]:GUI_Section line without a type"}));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(SectionTags(), (std::vector<std::string>{"I1"}));
    const SectionFlyweight* i1 = SectionFlyweightFactory::Instance()->Find("I1");
    // The section under I1 is now of the beam-column kind, so its shape is gone and only the eight
    // numbers of the engine line remain.
    EXPECT_NE(dynamic_cast<const BCSectionThirdFlyweight*>(i1), nullptr);
    EXPECT_EQ(i1->properties, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The double channel is not built from its GUI_Section record: its engine line brings it back as
// a one-material section. A reinforced-concrete record is built from its record; its engine line
// then finds the tag taken, and the record keeps the hinge materials named after its tag.
TEST_F(ReadSectionTest, RecordsOfOtherKindsComeBackThroughTheirEngineLines)
{
    // The channel record is followed by an engine line with one material and eight properties. The
    // concrete record is in centimetres and its engine line holds other numbers, which makes it
    // visible which of the two lines was used.
    Read("Material Elastic M1 2e6\n"
         "Material Elastic RC1_Mat_Mz_i 2e6\n"
         "GUI_Section DbChannelSection D1 M1 0 0.3 0.2 0.012 0.008 0.05\n"
         "Section BCSection  D1 M1 0 0.01 2e-4 1e-4 3e-6 1e-3 8e-4 4e-3 5e-3 \n"
         "GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i 0 0 0 0 0 0 0 0 0 60 40 280 4200 2800 4 4 10 2 1 "
         "GUI_PARENT_SECTION_NONE\n"
         "Section  BCSection03 RC1 RC1_Mat_Mz_i 0 0 0 0 0 0 0 0 0 0.24 0.0072 0.0032 0.005 0.024 0.016 0.2 0.2 \n",
         "kgf", "cm");
    // In the order of their first lines in the file.
    ASSERT_EQ(SectionTags(), (std::vector<std::string>{"D1", "RC1"}));
    const auto* d1 = dynamic_cast<const BCSectionFlyweight*>(SectionFlyweightFactory::Instance()->Find("D1"));
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->GetMaterial(), MaterialFlyweightFactory::Instance()->Find("M1"));
    // These are the numbers of the engine line; the dimensions 0.3, 0.2 and so on of the channel
    // record leave no trace in the properties.
    EXPECT_EQ(d1->properties, (std::vector<double>{0.01, 2e-4, 1e-4, 3e-6, 1e-3, 8e-4, 4e-3, 5e-3}));
    const auto* rc1 = dynamic_cast<const RCRectangularSection*>(SectionFlyweightFactory::Instance()->Find("RC1"));
    ASSERT_NE(rc1, nullptr);
    // The material is found under the name built from the tag and the slot, so the record from the
    // file is used and no new one is made for MzI.
    EXPECT_EQ(rc1->GetHingeMaterial(SectionFlyweight::MzI), MaterialFlyweightFactory::Instance()->Find("RC1_Mat_Mz_i"));
    EXPECT_EQ(rc1->GetHingeMaterial(SectionFlyweight::MzI)->GetTypeWord(), "Elastic");  // the file's record
    // 60 x 40 cm: A = 2400, not the engine line's 0.24.
    EXPECT_EQ(rc1->properties[SectionFlyweight::A], 2400.0);
    EXPECT_TRUE(ui.messages.empty());
}

// Shape sections are read before the Section lines, and the sections then stand in the order of
// their first lines in the file: a beam-column section between two shape sections stays between
// them. The first GUI_Section record of a tag keeps it; of two Section lines of a tag the later
// holds, as the engine takes it.
TEST_F(ReadSectionTest, SectionsKeepTheFilesOrderAndRepeatedTagsAreReadAsTheEngineReadsThem)
{
    // Three kinds of repetition in one text: R1 as a shape and its engine line, B1 as two engine
    // lines, and O1 as two shape records. Each pair has different numbers, so the checks can tell
    // which line holds.
    Read("GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
         "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 \n"
         "Section BCSection B1 0 0 1 2 3 4 5 6 7 8 \n"
         "GUI_Section CIRCLE_SECTION O1 0 0 0 0 0 0 0 0 0 0 0.5 \n"
         "GUI_Section CIRCLE_SECTION O1 0 0 0 0 0 0 0 0 0 0 0.9 \n"
         "Section BCSection B1 0 0 9 9 9 9 9 9 9 9 \n");
    // Although shapes are read first, B1 stands between R1 and O1. Its second line comes last in
    // the text but does not move it, as the place is that of the first line.
    EXPECT_EQ(SectionTags(), (std::vector<std::string>{"R1", "B1", "O1"}));
    // R1 stays the rectangle of its GUI_Section line, with the properties its engine line gave
    // the engine (all 1 here, not the 0.18 of its dimensions).
    EXPECT_NE(dynamic_cast<const RectSectionFlyweight*>(SectionFlyweightFactory::Instance()->Find("R1")), nullptr);
    // A shape takes over the properties of its engine line, while a reinforced-concrete section
    // keeps those computed from its own dimensions.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("R1")->properties,
              (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1}));
    // The first record wins here, with 0.5 and not 0.9, which is the opposite of the rule for B1
    // below.
    EXPECT_EQ(
        dynamic_cast<const ShapeSectionFlyweight*>(SectionFlyweightFactory::Instance()->Find("O1"))->GetDimensions(),
        (std::vector<double>{0.5}));
    // For two engine lines the later one holds, so the first property is 9 and not 1.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("B1")->properties[0], 9);
}

TEST_F(ReadSectionTest, FactorColourAndRebarLinesCompleteTheirSections)
{
    // Valid lines for R1 come first. After them, each kind of line appears once too short and once
    // with the tag NONE, which no section has, and neither form may change R1.
    const ReadResult result = Read("GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
                                   "GUI_SECTION_PROPERTY_FACTOR R1 2 1 1 0.5 1 1 1 0.8 \n"
                                   "GUI_SECTION_DISPLAY_COLOR R1 0.25  0.5  0.75  \n"
                                   "GUI_REBAR R1 5 5 #8 4200 5.07 2.54 1.27\n"
                                   "GUI_REBAR R1 5 55 #6 2800 9 9 9\n"
                                   "GUI_REBAR R1 5 5 #8\n"
                                   "GUI_REBAR NONE 5 5 #8 4200 1 1 1\n"
                                   "GUI_SECTION_PROPERTY_FACTOR NONE 1 1 1 1 1 1 1 1\n"
                                   "GUI_SECTION_PROPERTY_FACTOR R1 9 9 9 9 9 9 9\n"
                                   "GUI_SECTION_DISPLAY_COLOR NONE 1 1 1\n"
                                   "GUI_SECTION_DISPLAY_COLOR R1 1 1\n");
    const SectionFlyweight* r1 = SectionFlyweightFactory::Instance()->Find("R1");
    ASSERT_NE(r1, nullptr);
    // The later factor line has seven numbers where eight are needed. It is dropped as a whole, so
    // no 9 appears in the list.
    EXPECT_EQ(r1->propertyFactors, (std::vector<double>{2, 1, 1, 0.5, 1, 1, 1, 0.8}));
    EXPECT_EQ(r1->displayColor, (std::array<float, 3>{0.25f, 0.5f, 0.75f}));
    // Two of the four bar lines count: the third stops after the designation and the fourth
    // belongs to no section.
    ASSERT_EQ(r1->rebars.size(), 2u);
    EXPECT_EQ(r1->rebars[0]->designation, "#8");
    EXPECT_EQ(r1->rebars[0]->top, 5.0f);
    EXPECT_EQ(r1->rebars[0]->left, 5.0f);
    EXPECT_EQ(r1->rebars[0]->fy, 4200.0f);
    EXPECT_EQ(r1->rebars[0]->area, 5.07f);
    // The designation decides the bar size, whatever the line says after it.
    EXPECT_EQ(r1->rebars[1]->designation, "#6");
    EXPECT_EQ(r1->rebars[1]->left, 55.0f);
    // The line gives 9 9 9 for #6, and the bar still has a diameter of 1.91 and an area of 2.87.
    // The numbers of the #8 line agree with its designation, so only this bar shows the rule.
    EXPECT_EQ(r1->rebars[1]->diameter, 1.91f);
    EXPECT_EQ(r1->rebars[1]->area, 2.87f);
    // One message for each short line, in the order in which the steps handle them: bars, factors,
    // colours. The three lines for NONE are dropped without a message.
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"GUI_REBAR Command is lack!", "GUI_SECTION_PROPERTY_FACTOR Command is lack!",
                                        "GUI_SECTION_DISPLAY_COLOR Command is lack!"}));
    EXPECT_EQ(Errors(result, "ReadRebar()"), (std::vector<std::string>{"INDEX = [7]:GUI_REBAR Command is lack!"}));
    // The engine line of the shape carries the factored properties when written again.
    std::ostringstream written;
    r1->Write(written);
    // A is 0.18 · 2 = 0.36 and the torsion constant 0.00370777 · 0.5 = 0.00185389, while the
    // factors of 1 leave Iz and Iy as they are. The factor is applied on writing; the record keeps
    // its plain properties and its factors apart.
    EXPECT_NE(written.str().find("Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.36 0.0054 0.00135 0.00185389 "),
              std::string::npos)
        << written.str();
}

TEST_F(ReadSectionTest, EchoBlocksOfTheSectionSteps)
{
    Read("");
    // Step 11 follows step 10 directly in the expected text, so this also fixes their order. The
    // shape step writes no count line and no closing rule between the two.
    EXPECT_NE(Echo().find("\n\n\n========================================\n[10]ReadGUISection()\n"
                          "----------------------------------------\n  a.Get COMMANDs of [GUI_SECTION]\n\n\n\n"
                          "========================================\n[11]ReadSection()\n"
                          "----------------------------------------\n  a.Get COMMANDs of [SECTION]\n"),
              std::string::npos)
        << Echo();
}

// ---------------------------------------------------------------------------------------------
// Write, read, write

TEST_F(ReadSectionTest, WhatTheRecordWritersWriteReadsBackToTheSameText)
{
    // The stores hold the records made here, and the sections below point to some of them through
    // s1, h1 and surface. These pointers are used only until ClearStores.
    auto* materials = MaterialFlyweightFactory::Instance();
    auto* s1 = new BilinearFlyweight("S1", 2040000, 0.02, 2800, 2800, 0.3);
    ASSERT_TRUE(materials->Add(s1));
    auto* h1 = new HardeningFlyweight("H1", 2e6, 12, {3000, 2900, 0.1, 0.2, 0.15, 0.25, 2, 12, 1.5}, 0.3);
    ASSERT_TRUE(materials->Add(h1));
    ASSERT_TRUE(materials->Add(
        new DegradingFlyweight("D1", 2e6, {3000, 2900, 0.02, 0.03, 0.5, 0.6, 0.7, 0.1, 0.55, 0.65, 0.75}, 0.2)));
    ASSERT_TRUE(materials->Add(new ElasticFlyweight("E1", 2.1e6, 0.2)));
    ASSERT_TRUE(materials->Add(new FractureSecondFlyweight("F2", 2.1e6f, 3500, 0.3f, 1.5f)));
    ASSERT_TRUE(materials->Add(new TensionOnlyBilinearFlyweight("T1", 2e6, 0.01, 2400, 0.3)));
    auto* be = new BilinearElasticFlyweight("BE");
    // Kinds with a long list are filled by index, each value different from its neighbours, so two
    // parameters swapped on the way would change the text. This loop gives 1.5 to 10.5.
    for (std::size_t i = 0; i < 7; ++i) be->SetParameter(i, 1.5 * static_cast<double>(i + 1));
    ASSERT_TRUE(materials->Add(be));
    auto* b2 = new BilinearSecondFlyweight("B2");
    for (std::size_t i = 0; i < 6; ++i) b2->SetParameter(i, 0.25 * static_cast<double>(i + 1));
    ASSERT_TRUE(materials->Add(b2));
    auto* fr = new FractureFlyweight("FR");
    // Runs from -50 to 140 in steps of 10, so negative numbers and a zero at index 5 are covered
    // as well.
    for (std::size_t i = 0; i < 20; ++i) fr->SetParameter(i, 10.0 * static_cast<double>(i) - 50);
    ASSERT_TRUE(materials->Add(fr));
    auto* bk = new BuckleFlyweight("BK");
    // Small values from 0.00001 to 0.00018 check that they are neither rounded to 0 nor cut short
    // in the saved text.
    for (std::size_t i = 0; i < 18; ++i) bk->SetParameter(i, 1e-5 * static_cast<double>(i + 1));
    ASSERT_TRUE(materials->Add(bk));

    auto* surface = new SteelInteractionSurface("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.5);
    ASSERT_TRUE(InteractionSurfaceDB::Instance()->Add(surface));
    ASSERT_TRUE(
        InteractionSurfaceDB::Instance()->Add(new ConcreteInteractionSurface("IS2", -1, 2, 3, 4, 5, 6, 7, 8, 1, 1)));
    ASSERT_TRUE(REZFactory::Instance()->Add(new REZ("Z1", {1, 2, 3}, {4, 5, 6})));
    ASSERT_TRUE(REZFactory::Instance()->Add(new REZ("Z2", {0.25f, 0, 0}, {0, 0, 0.125f})));

    auto* sections = SectionFlyweightFactory::Instance();
    auto* shape = new IShapeSectionFlyweight("I1", 0.5, 0.2, 0.02, 0.01, 0.3, 0.03);
    shape->SetLengthUnit(UnitControlCenter::Instance()->CloneLengthUnit());
    // The same material may serve several sections: h1 is used by I1, C1 and C3, and s1 by I1, B1
    // and C1. After reading, each of them must find it again by its tag.
    shape->SetMaterialMzI(h1);
    shape->SetMaterialPT(s1);
    shape->SetInteractionSurface(surface);
    // Factors other than 1 check that the saved properties are not multiplied again on the next
    // save, which would change the second text.
    shape->propertyFactors = {1, 0.5, 1, 1, 1, 1, 2, 1};
    shape->displayColor = {0.5f, 0.25f, 1.0f};
    ASSERT_TRUE(sections->Add(shape));
    // Has no material, no surface and no factor or colour of its own, and so covers the empty
    // slots and the defaults beside the fully equipped I1.
    auto* rect = new RectSectionFlyweight("R1", 0.6, 0.3);
    ASSERT_TRUE(sections->Add(rect));
    auto* first = new BCSectionFlyweight("B1", 0.16, 0.00213, 0.00213, 0.0036, 0.0107, 0.0107, 0.133, 0.133);
    first->SetMaterial(s1);
    first->SetInteractionSurface(surface);
    ASSERT_TRUE(sections->Add(first));
    auto* second = new BCSectionSecondFlyweight("C1", 1, 2, 3, 4, 5, 6, 7, 8);
    second->SetMaterial1(s1);
    second->SetMaterial5(h1);
    ASSERT_TRUE(sections->Add(second));
    auto* third = new BCSectionThirdFlyweight("C3", 1e-3, 2e-7, 3e-7, 4e-7, 5e-5, 6e-5, 7e-4, 8e-4);
    // All nine slots get one material, so a slot left out by the writer or the reader would show
    // as a 0 in the line.
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        third->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), h1);
    ASSERT_TRUE(sections->Add(third));

    const std::string before = WriteRecords();
    ClearStores();
    Read(before);
    // Calling front on an empty list would be undefined, but the text behind the assertion is
    // evaluated only when the check fails, and then there is at least one message.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    // Compares whole texts, so the order of the records, the number formats and the spacing must
    // all survive, not just the values.
    EXPECT_EQ(WriteRecords(), before);
}

TEST_F(ReadSectionTest, ACommaDecimalLocaleChangesNothing)
{
    // Stays in force until the end of the test and so covers the reading, the saving and the echo.
    // A conversion that follows the locale would stop at the point and read 0.02 as 0, or write
    // 0,02.
    CommaDecimalLocale comma;
    Read("Material  Bilinear S1 2.04e+06 0.02 2800 2800 0.3 \n"
         "InteractionSurface  Steel  IS1  0.5  1.5  2.5  3.5\n"
         "RigidEndZone  Z1  0.25  0.5\n" +
         std::string(RectangleR1));
    EXPECT_EQ(Parameters("S1"), (std::vector<double>{2040000, 0.02, 2800, 2800, 0.3}));
    EXPECT_EQ(InteractionSurfaceDB::Instance()->Find("IS1")->numbers[0], 0.5);
    // The second number of the zone line, 0.5, is the X length at end J, which also shows that
    // 0.25 before it was read to its end as one number.
    EXPECT_EQ(REZFactory::Instance()->Find("Z1")->offsetJ[0], 0.5f);
    std::ostringstream written;
    SectionFlyweightFactory::Instance()->Find("R1")->Write(written);
    EXPECT_EQ(written.str(), RectangleR1);
    // The echo is text of its own and must keep the decimal point too, apart from the saved line
    // checked above.
    EXPECT_NE(Echo().find("      [Ei] = 2.04e+06\n      [SHR] = 0.02\n"), std::string::npos) << Echo();
}

}  // namespace
