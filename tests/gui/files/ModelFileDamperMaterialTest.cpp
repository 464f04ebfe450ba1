// A damper whose spring is given by a stiffness writes a material line of its own beside its engine
// line ("Material Elastic GUI_dp0xMat0f_of_<name> <length x stiffness> 0"): the open leaves the
// line out of the model, which the damper writes again. What the engine ran is that line: a modulus
// edited in it is what the damper takes (under a property set of its own, named at open), a line
// missing, given twice, of no damper or with a Poisson's ratio is named. Each file is opened, saved,
// opened and saved again (the same bytes), and the engine runs the file and the save alike. A line
// of that name in a file without damper records, or one that other lines name, is an ordinary
// material; a damper modulus is taken on the length the save gives the engine.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/FileLines.h"
#include "files/support/ModelFileTestSupport.h"
#include "files/support/UserLocale.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweight.h"
#include "records/SectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The damper D1 and the truss T1 side by side from the fixed N1 to N2 (length 2), which moves
// along X under 10 kN; the damper D2 from N1 to N3 (length 4), N3 under 5 kN.
const std::string kEngineFile = "KORVAL\nDamper springs\nkN\nm\n"
                                "Node N1 0 0 0\nNode N2 2 0 0\nNode N3 0 4 0\n"
                                "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 0 -1 -1 -1 -1 -1\nDOF N3 -1 0 -1 -1 -1 -1\n"
                                "Material Elastic STEEL 2e8 0.3\n"
                                "Element Truss T1 N1 N2 STEEL 0.00001\n"
                                "Element Damper D1 N1 N2 STEEL 0.0005 50 1\n"
                                "Element Damper D2 N1 N3 STEEL 0.0005 50 1\n"
                                "LoadPattern NodalLoad DEAD N2 10 0 0 0 0 0\n"
                                "LoadPattern NodalLoad DEAD N3 0 5 0 0 0 0\n"
                                "Analysis Gravity DEAD 1.0\nSTOP\n";

// The material line the program writes for D1 (2 x 2500) and for D2 (4 x 400).
const std::string kD1Material = "Material Elastic GUI_dp0xMat0f_of_D1  5000  0";
const std::string kD2Material = "Material Elastic GUI_dp0xMat0f_of_D2  1600  0";

std::string AllNotes(const std::vector<std::string>& notes)
{
    std::string all;
    for (const std::string& note : notes) all += note + "\n";
    return all;
}

// One hand edit of the program's file and what the program makes of it.
struct Row {
    const char* name;
    std::function<std::string(const std::string&)> edit;
    std::vector<std::string> notes;   // parts of the open's notes ("@D1" and "@M" stand for lines)
    std::vector<std::string> saved;   // lines the save holds
    std::vector<std::string> absent;  // lines the save does not hold
    const char* setTag;               // D1's property set after the open
    float stiffness;                  // its stiffness
    bool runsAlike = true;            // else the engine stops on the file and runs the save
};

class ModelFileDamperMaterialTest : public EngineRulesFileTest {
protected:
    // The file the program writes of kEngineFile with D1 and D2 on springs of stiffness: D1 on the
    // set VD1 (2500), D2 on VD2 (400), or on VD1 too where shared, all power-law dashpots.
    std::string ProgramFile(bool shared = false)
    {
        const ModelFile::OpenResult opened = Open(kEngineFile, "ENGINE.ipt");
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        const auto give = [](const std::string& element, const std::string& tag, float stiffness) {
            auto* set = new VelocityDepProperties(tag, "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
            set->stiffness = stiffness;
            set->C = 50.0F;
            set->eta = 1.0F;
            EXPECT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
            ElementDB::Instance()->FindLineElementByName(element)->SetVelocityDepProperties(set);
        };
        give("D1", "VD1", 2500.0F);
        if (shared)
            ElementDB::Instance()->FindLineElementByName("D2")->SetVelocityDepProperties(
                VelocityDepPropertiesFactory::Instance()->Find("VD1"));
        else
            give("D2", "VD2", 400.0F);
        const std::string saved = SaveTwice();
        ModelFile::ClearModel(session);
        EXPECT_NE(saved.find(kD1Material + "\n"), std::string::npos) << saved;
        if (!shared) {
            EXPECT_NE(saved.find(kD2Material + "\n"), std::string::npos) << saved;
        }
        return saved;
    }
    static LineElement* Line(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    // Opens the edited file, checks the row's notes, set and save, and runs the engine on both.
    void Check(const Row& row, const std::string& program)
    {
        SCOPED_TRACE(row.name);
        const std::string file = row.edit(program);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string record = std::to_string(LineOf(file, "GUI_Element  VD_Element  D1 "));
        const std::string material = std::to_string(LineOf(file, "Material Elastic GUI_dp0xMat0f_of_D1 "));
        for (std::string part : row.notes) {
            for (const auto& [mark, number] : {std::pair{"@D1", record}, std::pair{"@M", material}}) {
                if (const std::size_t at = part.find(mark); at != std::string::npos)
                    part.replace(at, std::string(mark).size(), number);
            }
            EXPECT_TRUE(HasNoteWith(opened.read.notes, part)) << part << "\n" << AllNotes(opened.read.notes);
        }
        if (row.notes.empty()) {
            EXPECT_FALSE(HasNoteWith(opened.read.notes, "GUI_dp0xMat0f_of_")) << AllNotes(opened.read.notes);
        }
        const LineElement* damper = Line("D1");
        ASSERT_NE(damper, nullptr);
        ASSERT_NE(damper->velocityDepProperties, nullptr);
        EXPECT_EQ(damper->velocityDepProperties->GetTag(), row.setTag);
        EXPECT_EQ(damper->velocityDepProperties->stiffness, row.stiffness);

        const std::string saved = SaveTwice();
        EXPECT_FALSE(HasNoteWith(againNotes, "GUI_dp0xMat0f_of_")) << AllNotes(againNotes);
        for (const std::string& line : row.saved) EXPECT_NE(saved.find(line + "\n"), std::string::npos) << line;
        for (const std::string& line : row.absent) EXPECT_EQ(saved.find(line), std::string::npos) << line;
        if (row.runsAlike) {
            ExpectRunsAlike(file, saved);
        } else {
            EXPECT_NE(EngineRun::Run(file).exitStatus, 0);
            EXPECT_EQ(EngineRun::Run(saved).exitStatus, 0) << saved;
        }
    }

    RecordingUi ui;
};

const std::string kDiffers = "Element D1 of line @D1: its engine line @M (Material Elastic GUI_dp0xMat0f_of_D1 ";
const std::string kDiffersEnd = ") differs from what the record writes; the analysis program ran that line, so the "
                                "damper takes its values";

std::vector<Row> Rows()
{
    const auto edit = [](const std::string& line) {
        return [line](const std::string& text) { return Replaced(text, kD1Material, line); };
    };
    // A line of the damper prefix for a damper the file does not hold.
    const auto noDamperLine = [](const std::string& text) {
        return Replaced(text, kD1Material, kD1Material + "\nMaterial Elastic GUI_dp0xMat0f_of_D9 700 0");
    };
    const std::vector<std::string> noDamperNote = {
        "Material GUI_dp0xMat0f_of_D9 of line ",
        ": no damper of the model gives its spring by this material of its own, so a save leaves the line out"};
    return {
        {"untouched", [](const std::string& text) { return text; }, {}, {kD1Material, kD2Material}, {}, "VD1", 2500.0F},
        {"modulus edited",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 7777.76 0"),
         {kDiffers, kDiffersEnd},
         {"Material Elastic GUI_dp0xMat0f_of_D1  7777.76  0", kD2Material,
          "GUI_DAPMER_PROPERTIES  D1_VDP1  KELVIN_MODEL  DEFINED_By_STIFFNESS  3888.88  DEFINED_By_DAMPER  50  1",
          "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  2500  DEFINED_By_DAMPER  50  1"},
         {},
         "D1_VDP1",
         3888.88F},
        // The engine's modulus of more digits than six, written again exactly.
        {"modulus of more digits than six",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 1234.56789 0"),
         {kDiffers, kDiffersEnd},
         {"Material Elastic GUI_dp0xMat0f_of_D1  1234.56789  0",
          "GUI_DAPMER_PROPERTIES  D1_VDP1  KELVIN_MODEL  DEFINED_By_STIFFNESS  617.284  DEFINED_By_DAMPER  50  1"},
         {},
         "D1_VDP1",
         617.284F},
        // No stiffness of six digits gives 9999.99 on length 2 (5000 gives 10000): the set holds
        // one of more, which its line writes so that it reads back.
        {"modulus no stiffness of six digits gives",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 9999.99 0"),
         {kDiffers, kDiffersEnd},
         {"Material Elastic GUI_dp0xMat0f_of_D1  9999.99  0",
          "GUI_DAPMER_PROPERTIES  D1_VDP1  KELVIN_MODEL  DEFINED_By_STIFFNESS  4999.995  DEFINED_By_DAMPER  50  1"},
         {},
         "D1_VDP1",
         4999.995F},
        // Six digits the record writes, more in the file: the engine's number is kept without a note.
        {"more digits of the record's modulus",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 5000.0004 0"),
         {},
         {"Material Elastic GUI_dp0xMat0f_of_D1  5000.0004  0"},
         {},
         "VD1",
         2500.0F},
        {"negative modulus as the engine takes it",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 -5000 0"),
         {},
         {kD1Material},
         {},
         "VD1",
         2500.0F},
        {"Poisson's ratio edited",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 5000 0.3"),
         {"Element D1 of line @D1: its material line @M (GUI_dp0xMat0f_of_D1) gives Poisson's ratio 0.3, which the "
          "damper's spring does not use; a save writes 0"},
         {kD1Material},
         {},
         "VD1",
         2500.0F},
        {"line missing",
         edit(""),
         {"Element D1 of line @D1: the file holds no material line GUI_dp0xMat0f_of_D1, which its engine line "},
         {kD1Material},
         {},
         "VD1",
         2500.0F,
         false},
        {"line given twice",
         [](const std::string& text) {
             return Replaced(text, kD1Material, kD1Material + "\nMaterial Elastic GUI_dp0xMat0f_of_D1 6000 0");
         },
         {": it defines material GUI_dp0xMat0f_of_D1 of line @M again; the later line holds",
          "(Material Elastic GUI_dp0xMat0f_of_D1 6000 0) differs from what the record writes; the analysis program "
          "ran that line, so the damper takes its values"},
         {"Material Elastic GUI_dp0xMat0f_of_D1  6000  0"},
         {kD1Material},
         "D1_VDP1",
         3000.0F},
        // The engine reads the numbers of each such line, warning of a token that is no number,
        // whether the damper takes the line, a later line replaces it or no damper takes it.
        {"a word for Poisson's ratio",
         edit("Material Elastic GUI_dp0xMat0f_of_D1 5000 x"),
         {": token 4, x, is not a number; the analysis program warns of it and reads it as 0, and so does the model"},
         {kD1Material},
         {},
         "VD1",
         2500.0F},
        {"a word in a line given again",
         [](const std::string& text) {
             return Replaced(text, kD1Material, "Material Elastic GUI_dp0xMat0f_of_D1 5000 0.x\n" + kD1Material);
         },
         {": it defines material GUI_dp0xMat0f_of_D1 of line @M again; the later line holds",
          "(Material Elastic GUI_dp0xMat0f_of_D1 5000 0.x): token 4, 0.x, is not a number; the analysis program warns "
          "of it and reads it as 0, and so does the model"},
         {kD1Material},
         {},
         "VD1",
         2500.0F},
        {"a word in a line of no damper",
         [](const std::string& text) {
             return Replaced(text, kD1Material, kD1Material + "\nMaterial Elastic GUI_dp0xMat0f_of_D9 7x0 0");
         },
         {noDamperNote[0], noDamperNote[1],
          "(Material Elastic GUI_dp0xMat0f_of_D9 7x0 0): token 3, 7x0, is not a number; the analysis program warns "
          "of it and reads it as 7, and so does the model"},
         {kD1Material},
         {"GUI_dp0xMat0f_of_D9"},
         "VD1",
         2500.0F},
        {"line of no damper", noDamperLine, noDamperNote, {kD1Material}, {"GUI_dp0xMat0f_of_D9"}, "VD1", 2500.0F},
        // Nor does a token where the engine reads a number (it reads 0, and a save writes 0).
        {"line of no damper named where a material line takes a number",
         [noDamperLine](const std::string& text) {
             return Replaced(noDamperLine(text), kD1Material,
                             kD1Material + "\nMaterial Elastic MX GUI_dp0xMat0f_of_D9 0");
         },
         noDamperNote,
         {kD1Material},
         {"GUI_dp0xMat0f_of_D9"},
         "VD1",
         2500.0F},
        // Nor does a record of a kind that holds no material, which a save writes from the model
        // (here one of no kind, which it leaves out).
        {"line of no damper named in a record of no material",
         [noDamperLine](const std::string& text) {
             return Replaced(noDamperLine(text), kD1Material,
                             kD1Material + "\nGUI_LoadPattern  lastic GUI_dp0xMat0f_of_D9  700  0");
         },
         noDamperNote,
         {kD1Material},
         {"GUI_dp0xMat0f_of_D9"},
         "VD1",
         2500.0F},
        // A record reads no material: tokens past what its kind reads, naming one, are no use of it.
        {"line of no damper named past the tokens of a record",
         [noDamperLine](const std::string& text) {
             std::string edited = noDamperLine(text);
             const std::size_t record = edited.find("GUI_Element  VD_Element  D1 ");
             edited.insert(edited.find('\n', record), " D9 N1 N3 GUI_dp0xMat0f_of_D9 1");
             return edited;
         },
         noDamperNote,
         {kD1Material},
         {"GUI_dp0xMat0f_of_D9"},
         "VD1",
         2500.0F},
    };
}

TEST_F(ModelFileDamperMaterialTest, TheDamperTakesWhatItsMaterialLineGaveTheEngine)
{
    const std::string program = ProgramFile();
    for (const Row& row : Rows()) Check(row, program);
}

// A line of no keyword, which both programs pass over, names no material: the damper's own
// material it names is the damper's, as in the save, which lacks the line; the second save is the
// first one's bytes.
TEST_F(ModelFileDamperMaterialTest, ALineOfNoKeywordNamesNoMaterial)
{
    const std::string program = ProgramFile();
    const std::string file = Replaced(
        program, kD1Material,
        kD1Material + "\nMaterial Elastic GUI_dp0xMat0f_of_D9 700 0\nMaterialtsi caEl GUI_dp0xMat0f_of_D9 700");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(
        HasNoteWith(opened.read.notes, "Material GUI_dp0xMat0f_of_D9 of line " +
                                           std::to_string(LineOf(file, "Material Elastic GUI_dp0xMat0f_of_D9")) +
                                           ": no damper of the model gives its spring by this material of "
                                           "its own, so a save leaves the line out"))
        << AllNotes(opened.read.notes);
    const std::string saved = SaveTwice();
    EXPECT_EQ(saved.find("GUI_dp0xMat0f_of_D9"), std::string::npos) << saved;
}

// The line given twice names its first line by number.
TEST_F(ModelFileDamperMaterialTest, ALineGivenTwiceNamesBothLines)
{
    const std::string program = ProgramFile();
    const std::string file =
        Replaced(program, kD1Material, kD1Material + "\nMaterial Elastic GUI_dp0xMat0f_of_D1 6000 0");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const unsigned first = LineOf(file, kD1Material);
    EXPECT_TRUE(HasNoteWith(opened.read.notes, "Material GUI_dp0xMat0f_of_D1 of line " + std::to_string(first + 1) +
                                                   ": it defines material GUI_dp0xMat0f_of_D1 of line " +
                                                   std::to_string(first) +
                                                   " again; the later line holds, as the analysis program takes it"))
        << AllNotes(opened.read.notes);
}

// A damper's own spring of another kind than elastic is no stiffness: the open is refused naming
// the line, and the model held before stays.
TEST_F(ModelFileDamperMaterialTest, AnOwnMaterialOfAnotherKindRefusesTheOpen)
{
    const std::string program = ProgramFile();
    const std::string file = Replaced(program, kD1Material, "Material Bilinear GUI_dp0xMat0f_of_D1 5000 0.01 20 20 0");
    const ModelFile::OpenResult opened = Open(file);
    EXPECT_FALSE(opened.read.completed);
    EXPECT_NE(opened.read.message.find(
                  "Element D1 of line " + std::to_string(LineOf(file, "GUI_Element  VD_Element  D1 ")) +
                  ": its material line " + std::to_string(LineOf(file, "Material Bilinear GUI_dp0xMat0f_of_D1")) +
                  " (GUI_dp0xMat0f_of_D1) is of the kind Bilinear where the record writes an "
                  "elastic one"),
              std::string::npos)
        << opened.read.message;
}

// A damper record without its engine line writes its spring's material line at the save; where
// another line of the file names that material as one of the model's (here a line the engine
// refuses, kept as text), the save would define it twice: the open is refused.
TEST_F(ModelFileDamperMaterialTest, ARecordWithoutItsEngineLineOnAMaterialOthersNameRefusesTheOpen)
{
    const std::string program = ProgramFile();
    const std::size_t engineLine = program.find("Element  Damper  D2 ");
    ASSERT_NE(engineLine, std::string::npos);
    std::string file = program;
    file.replace(engineLine, std::string("Element  Damper  D2").size(), "Element  DamperX");
    ASSERT_TRUE(Open(program).read.completed);
    const std::string path = (directory / "EDITED.ipt").string();
    WriteFileText(path, file);
    const ModelFile::OpenResult opened = ModelFile::Open(session, path);
    EXPECT_FALSE(opened.read.completed);
    EXPECT_NE(opened.read.message.find(
                  "Element D2 of line " + std::to_string(LineOf(file, "GUI_Element  VD_Element  D2 ")) +
                  ": the file holds no engine line of it, and its record writes its spring as the material "
                  "GUI_dp0xMat0f_of_D2, which other lines of the file name as a material of the model; a save would "
                  "define that material twice"),
              std::string::npos)
        << opened.read.message;
    EXPECT_EQ(SaveTwice(), program);
}

// Groups share no names with materials: a truss in a force group and a damper in an energy group
// of a damper material's name, as a user may name them, leave each damper on its own spring at
// every open.
TEST_F(ModelFileDamperMaterialTest, AGroupOfADamperMaterialsNameNamesNoMaterial)
{
    const std::string program = ProgramFile();
    ASSERT_TRUE(Open(program).read.completed);
    Line("T1")->SetForceGroup(ForceGpDB::Instance()->FindGroup("GUI_dp0xMat0f_of_D1"));
    Line("D1")->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("GUI_dp0xMat0f_of_D2"));
    const std::string saved = SaveTwice();
    EXPECT_FALSE(HasNoteWith(againNotes, "GUI_dp0xMat0f_of_")) << AllNotes(againNotes);
    for (const std::string& line : {kD1Material, kD2Material}) EXPECT_NE(saved.find(line + "\n"), std::string::npos);
    for (const char* name : {"D1", "D2"}) {
        const LineElement* damper = Line(name);
        ASSERT_NE(damper, nullptr) << name;
        ASSERT_NE(damper->velocityDepProperties, nullptr) << name;
        EXPECT_EQ(damper->velocityDepProperties->GetSpringWord(), "DEFINED_By_STIFFNESS") << name;
    }
    ExpectRunsAlike(program, saved);
}

// An engine line edited beside the record (its dashpot) and the material line edited too: the set
// made of the engine line takes the modulus, no second set is made.
TEST_F(ModelFileDamperMaterialTest, AnEditedEngineLineAndMaterialLineMakeOneSet)
{
    const std::string program = ProgramFile();
    std::string file = Replaced(program, kD1Material, "Material Elastic GUI_dp0xMat0f_of_D1 8000 0");
    file =
        Replaced(file, "Element  Damper  D1 ", "Element  Damper  D1  N1 N2 GUI_dp0xMat0f_of_D1 1  80  1  1 0  0  0  ");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const LineElement* damper = Line("D1");
    ASSERT_NE(damper, nullptr);
    ASSERT_NE(damper->velocityDepProperties, nullptr);
    EXPECT_EQ(damper->velocityDepProperties->GetTag(), "D1_VDP1");
    EXPECT_EQ(damper->velocityDepProperties->C, 80.0F);
    EXPECT_EQ(damper->velocityDepProperties->stiffness, 4000.0F);
    EXPECT_EQ(VelocityDepPropertiesFactory::Instance()->Find("D1_VDP2"), nullptr);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_D1  8000  0\n"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// Two dampers on one set: the one whose material line was edited takes a set of its own, the
// other keeps the set and its modulus.
TEST_F(ModelFileDamperMaterialTest, ADamperOfASharedSetTakesASetOfItsOwn)
{
    const std::string program = ProgramFile(true);
    const std::string d2 = "Material Elastic GUI_dp0xMat0f_of_D2  10000  0";
    ASSERT_NE(program.find(d2 + "\n"), std::string::npos) << program;
    const std::string file = Replaced(program, kD1Material, "Material Elastic GUI_dp0xMat0f_of_D1 7777.76 0");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    ASSERT_NE(Line("D1"), nullptr);
    ASSERT_NE(Line("D2"), nullptr);
    EXPECT_EQ(Line("D1")->velocityDepProperties->GetTag(), "D1_VDP1");
    EXPECT_EQ(Line("D1")->velocityDepProperties->stiffness, 3888.88F);
    EXPECT_EQ(Line("D2")->velocityDepProperties->GetTag(), "VD1");
    EXPECT_EQ(Line("D2")->velocityDepProperties->stiffness, 2500.0F);
    EXPECT_FALSE(HasNoteWith(opened.read.notes, "GUI_dp0xMat0f_of_D2")) << AllNotes(opened.read.notes);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_D1  7777.76  0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(d2 + "\n"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

// Under a comma-decimal locale the edited modulus is read and written as under the C locale.
TEST_F(ModelFileDamperMaterialTest, AnEditedModulusUnderACommaDecimalLocale)
{
    const std::string program = ProgramFile();
    const fs::path locales = directory / "locales";
    if (!MakeCommaLocale(locales)) GTEST_SKIP() << "no comma-decimal locale can be made here";
    std::string saved;
    {
        UserLocale comma(locales);
        ASSERT_TRUE(comma.Active());
        const std::string file = Replaced(program, kD1Material, "Material Elastic GUI_dp0xMat0f_of_D1 9999.99 0");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        ASSERT_NE(Line("D1"), nullptr);
        EXPECT_EQ(Line("D1")->velocityDepProperties->stiffness, 4999.995F);
        saved = SaveTwice();
    }
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_D1  9999.99  0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("DEFINED_By_STIFFNESS  4999.995  DEFINED_By_DAMPER"), std::string::npos) << saved;
    ExpectRunsAlike(Replaced(program, kD1Material, "Material Elastic GUI_dp0xMat0f_of_D1 9999.99 0"), saved);
}

// The text without its lines that begin with start.
std::string WithoutLines(const std::string& text, const std::string& start)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(at, start.size(), start) != 0) kept += text.substr(at, end - at);
        at = end;
    }
    return kept;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A file whose damper material lines the engine ran as ordinary materials, and what the open
// makes of it: the dampers named keep a spring of that material as a section, the save writes
// each such line once.
struct UseRow {
    const char* name;
    std::function<std::string(const std::string&)> edit;
    std::vector<std::string> bySection;  // dampers whose spring is a section of the material
    std::vector<std::string> notes;      // parts of the open's notes
};

std::vector<UseRow> UseRows()
{
    const auto trussOn = [](const std::string& material) {
        return [material](const std::string& text) {
            return Replaced(text, "Element  Truss   T1 N1 N2 STEEL ",
                            "Element  Truss   T1 N1 N2 " + material + " 1e-05  0 1  0 0 0  0  ");
        };
    };
    // The program's file as the engine alone needs it: without the program's records and the
    // sections it made for them.
    const auto engineOnly = [](const std::string& text) {
        return WithoutLines(WithoutLines(text, "GUI_"), "Section ");
    };
    return {
        // Written for the engine alone: no damper records to make the lines again.
        {"program file without its records", engineOnly, {"D1", "D2"}, {}},
        // The truss beside the damper on the damper's material: the material stays, the damper
        // keeps its spring on it.
        {"truss on a damper's material",
         trussOn("GUI_dp0xMat0f_of_D1"),
         {"D1"},
         {"Element D1 of line ", " gives the spring by the material GUI_dp0xMat0f_of_D1, which other lines of the "
                                 "file name too; the damper takes that material as its spring, as the analysis "
                                 "program ran it, under the property set D1_VDP1"}},
        {"engine-only file with a truss on a damper's material",
         [trussOn, engineOnly](const std::string& text) { return engineOnly(trussOn("GUI_dp0xMat0f_of_D2")(text)); },
         {"D1", "D2"},
         {}},
        // D2's record passed over, its engine line made into the element: the engine ran that line
        // on the material line, which stays a material of the model.
        {"damper record on a missing node beside its engine line",
         [](const std::string& text) {
             return Replaced(text, "GUI_Element  VD_Element  D2 N1 N3 ",
                             "GUI_Element  VD_Element  D2 N1 N9 VD2  1 0  0");
         },
         {"D2"},
         {"its record names the node N9, which the file does not define; the analysis program ran its engine line"}},
        {"damper record cut short beside its engine line",
         [](const std::string& text) {
             return Replaced(text, "GUI_Element  VD_Element  D2 N1 N3 ", "GUI_Element  VD_Element  D2 N1 N3");
         },
         {"D2"},
         {"its record holds 5 tokens where the program reads at least 6; the analysis program ran its engine line"}},
        {"damper engine line without its record",
         [](const std::string& text) { return WithoutLines(text, "GUI_Element  VD_Element  D2 "); },
         {"D2"},
         {"Element D2 of line ", " stands beside no GUI_Element record of its name; the analysis program ran it"}},
    };
}

TEST_F(ModelFileDamperMaterialTest, AMaterialOfADamperNameThatOthersUseStaysAMaterial)
{
    const std::string program = ProgramFile();
    for (const UseRow& row : UseRows()) {
        SCOPED_TRACE(row.name);
        const std::string file = row.edit(program);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_FALSE(HasNoteWith(opened.read.notes, "is not defined")) << AllNotes(opened.read.notes);
        EXPECT_FALSE(HasNoteWith(opened.read.notes, "no damper of the model")) << AllNotes(opened.read.notes);
        for (const std::string& part : row.notes)
            EXPECT_TRUE(HasNoteWith(opened.read.notes, part)) << part << "\n" << AllNotes(opened.read.notes);
        for (const std::string& name : row.bySection) {
            const LineElement* damper = Line(name);
            ASSERT_NE(damper, nullptr) << name;
            ASSERT_NE(damper->velocityDepProperties, nullptr) << name;
            EXPECT_EQ(damper->velocityDepProperties->GetSpringWord(), "DEFINED_By_SECTION") << name;
            ASSERT_NE(damper->velocityDepProperties->GetSection(), nullptr) << name;
            ASSERT_NE(damper->velocityDepProperties->GetSection()->GetMaterial(), nullptr) << name;
            EXPECT_EQ(damper->velocityDepProperties->GetSection()->GetMaterial()->GetTag(), "GUI_dp0xMat0f_of_" + name);
        }
        const std::string saved = SaveTwice();
        EXPECT_FALSE(HasNoteWith(againNotes, "GUI_dp0xMat0f_of_")) << AllNotes(againNotes);
        EXPECT_EQ(Count(saved, "Elastic GUI_dp0xMat0f_of_D1 "), 1U) << saved;
        EXPECT_EQ(Count(saved, "Elastic GUI_dp0xMat0f_of_D2 "), 1U) << saved;
        ExpectRunsAlike(file, saved);
    }
}

// A modulus edited on a damper whose end lies at more digits than six: the save keeps the end as
// the file gives it and the engine's modulus, and the next open finds both unchanged.
TEST_F(ModelFileDamperMaterialTest, AnEditedModulusOnEndsOfMoreDigitsThanSix)
{
    const std::string program = ProgramFile();
    std::string file = Replaced(program, kD1Material, "Material Elastic GUI_dp0xMat0f_of_D1 7777.77 0");
    const std::string node = "Node  N2 ";
    ASSERT_NE(file.find(node), std::string::npos) << file;
    file = Replaced(file, node, "Node  N2 2.0004567 0 0");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    ASSERT_NE(Line("D1"), nullptr);
    EXPECT_EQ(Line("D1")->velocityDepProperties->GetTag(), "D1_VDP1");
    const std::string saved = SaveTwice();
    EXPECT_FALSE(HasNoteWith(againNotes, "GUI_dp0xMat0f_of_")) << AllNotes(againNotes);
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_D1  7777.77  0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Node  N2 2.0004567 0 0\n"), std::string::npos) << saved;
    ExpectRunsAlike(file, saved);
}

}  // namespace
