// The engine lines of the loads the program derives from floor areas (the corner loads of
// "GUI_AREA_LOAD_<case>" in the nodal mode, each edge beam's "<beam>_GUI_AREA_LOAD_<case>" record
// in the beam mode) are what the analysis program ran. An open compares them with the share the
// areas give: lines the program wrote open (six-digit numbers of older files too), and a line
// edited by hand, or an area or mode changed beside it, refuses the open over the model held
// before, naming the line and what the areas give. Each file that opens is saved, opened and
// saved again (the same bytes), and the engine runs the file and the save alike.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/FloorOnFourBars.h"
#include "files/support/ModelFileTestSupport.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The text with the first occurrence of from replaced by to; the test fails when it is missing.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << "\n" << text;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text without the whole line that begins with start.
std::string RemoveLine(std::string text, const std::string& start)
{
    const std::size_t at = text.find(start);
    EXPECT_NE(at, std::string::npos) << start << "\n" << text;
    if (at == std::string::npos) return text;
    return text.erase(at, text.find('\n', at) + 1 - at);
}

// How many times part stands in text.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ModelFileAreaSharesTest : public EngineRulesFileTest {
protected:
    // The file the program writes for a model: the text opened, its areas spread, saved twice.
    std::string ProgramFile(const std::string& text)
    {
        const ModelFile::OpenResult opened = Open(text);
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        SpreadAreaLoads();
        return SaveTwice();
    }
    // The floor on four bars in the nodal mode, as the program writes it.
    std::string NodalFile() { return ProgramFile(FloorOnFourBars("BY_NODAL_LOAD")); }
    // The floor on four columns with its edge beams in the beam mode, as the program writes it.
    std::string BeamFile()
    {
        const auto path =
            std::filesystem::path(TestPaths::Examples()).parent_path() / "tests/gui/files/data" / "areas_to_beams.ipt";
        return ProgramFile(ReadFileText(path.string()));
    }
    // Opens dirty over the model of saved, as the main window opens a file: the open is refused,
    // and the model held before saves as it did.
    ModelFile::OpenResult RefusedOver(const std::string& saved, const std::string& dirty)
    {
        EXPECT_TRUE(Open(saved).read.completed);
        const std::string path = (directory / "DIRTY.ipt").string();
        WriteFileText(path, dirty);
        ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_FALSE(opened.read.completed);
        SpreadAreaLoads();
        EXPECT_EQ(SaveTwice(), saved);
        return opened;
    }
};

struct RefusedRow {
    const char* name;
    bool beams;                                           // the beam file, else the nodal one
    std::function<std::string(const std::string&)> edit;  // the hand edit
    std::vector<std::string> message;                     // parts of the refusal, in order
    bool engineStops = false;                             // the engine stops on the edited file
};

TEST_F(ModelFileAreaSharesTest, AnEngineLineOfAnAreaShareEditedByHandRefusesTheOpen)
{
    const char* const nodalLine = "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL ";
    const std::vector<RefusedRow> rows = {
        {"a corner's share edited",
         false,
         [&](const std::string& t) {
             return Replace(t, std::string(nodalLine) + "N1 0 -8 ", std::string(nodalLine) + "N1 0 -9 ");
         },
         {"Nodal load GUI_AREA_LOAD_DL of node N1 of line ",
          " (LoadPattern NodalLoad GUI_AREA_LOAD_DL N1 0 -9 0 0 0 0): the floor areas give the node 0 -8 0 0 0 0; "
          "the program derives these loads from the floor areas' loads, so the model cannot hold what the analysis "
          "program ran: mend the engine lines to the areas' share, or the areas' loads"}},
        {"a corner's share removed",
         false,
         [&](const std::string& t) { return RemoveLine(t, std::string(nodalLine) + "N2 "); },
         {"Node N2: the floor areas give it 0 -8 0 0 0 0 as GUI_AREA_LOAD_DL, which the analysis program did not "
          "run on the file (no line of the file gives the node that load); the program derives"}},
        {"a share on a node no area has",
         false,
         [&](const std::string& t) {
             return Replace(t, std::string(nodalLine) + "N1 ",
                            std::string(nodalLine) + "B1 0 -5 0 0 0 0\n" + nodalLine + "N1 ");
         },
         {"Nodal load GUI_AREA_LOAD_DL of node B1 of line ",
          "the floor areas give the node none (the model spreads its areas' loads by BY_NODAL_LOAD)"}},
        {"the mode changed to the beams beside the corner loads",
         false,
         [](const std::string& t) {
             return Replace(t, "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD",
                            "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD");
         },
         {"Analysis case G1 of line 6: the engine line of line 7 (Analysis Gravity GUI_AREA_LOAD_DL 1) differs from "
          "what the case writes, and the analysis program ran that line, which no case can hold: its pattern "
          "GUI_AREA_LOAD_DL holds no nodal load of the model; mend the line to what the case applies"}},
        {"the analysis line names the load case without its share",
         false,
         [](const std::string& t) {
             return Replace(t, "Analysis  Gravity  GUI_AREA_LOAD_DL  1", "Analysis  Gravity  DL  1");
         },
         {"Analysis case G1 of line 6: the engine line of line 7 (Analysis Gravity DL 1) differs from what the case "
          "writes",
          "its pattern DL holds no nodal load of the model"},
         true},
        {"an edge beam's fixed-end forces edited",
         true,
         [](const std::string& t) {
             return Replace(t, "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  4  ",
                            "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  5  ");
         },
         {"Element E1 of line ", ": its engine element load E1_GUI_AREA_LOAD_DL of line ",
          " applies the fixed-end forces 0 5 0 0 0 2.6666", "where the floor areas give the element 0 4 0 0 0 2.6666",
          "; the program derives these loads"}},
        {"a share's factor edited in the element-load case",
         true,
         [](const std::string& t) { return Replace(t, "E1_GUI_AREA_LOAD_DL  1  \n", "E1_GUI_AREA_LOAD_DL  2  \n"); },
         {"Element E1 of line ", " applies the fixed-end forces 0 8 0 0 0 5.3333",
          "where the floor areas give the element 0 4 0 0 0 2.6666"}},
        {"a share's fixed-end-force line removed",
         true,
         [](const std::string& t) { return RemoveLine(t, "ElementLoad  FEF  E2_GUI_AREA_LOAD_DL"); },
         {"Lines of the file\nline ",
          ": ElemLoadCase E2_ElemCase E2_GUI_AREA_LOAD_DL 1\nelement-load case E2_ElemCase names the element load "
          "E2_GUI_AREA_LOAD_DL, which no ElementLoad FEF line defines; the analysis program stops on the line "
          "(\"Element Load: E2_GUI_AREA_LOAD_DL is undefined!\")"},
         true},
        {"an edge beam's element-load case taken off its line",
         true,
         [](const std::string& t) { return Replace(t, "E3_ElemCase 1 ", "0 0 "); },
         {"Element E3 of line ", ": the floor areas give it the fixed-end forces 0 4 0 0 0 2.6666",
          " as E3_GUI_AREA_LOAD_DL, which the analysis program did not run on the file (the element line names no "
          "element-load case of the file)"}},
    };
    const std::string nodal = NodalFile();
    const std::string beams = BeamFile();
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string& saved = row.beams ? beams : nodal;
        const std::string dirty = row.edit(saved);
        ASSERT_NE(dirty, saved);
        EXPECT_EQ(EngineRun::Run(dirty).exitStatus, row.engineStops ? 1 : 0);
        const ModelFile::OpenResult opened = RefusedOver(saved, dirty);
        std::size_t from = 0;
        for (const std::string& part : row.message) {
            const std::size_t at = opened.read.message.find(part, from);
            ASSERT_NE(at, std::string::npos) << part << "\n---\n" << opened.read.message;
            from = at + part.size();
        }
    }
}

// The files the program writes open, and so do the lines an engine file or an older program wrote
// of them; each saves twice alike and runs as the file ran.
TEST_F(ModelFileAreaSharesTest, AreaSharesTheProgramWritesOpenAndRunAsTheFileRan)
{
    const std::string nodal = NodalFile();
    EXPECT_EQ(Count(nodal, "\nAnalysis  Gravity  GUI_AREA_LOAD_DL  1"), 1U) << nodal;
    EXPECT_EQ(Count(nodal, "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N"), 8U) << nodal;
    const std::string beams = BeamFile();
    EXPECT_EQ(Count(beams, "ElementLoad  FEF  E"), 4U) << beams;

    {
        SCOPED_TRACE("the share's analysis line gives it factor 0: the case takes it");
        const std::string file =
            Replace(nodal, "Analysis  Gravity  GUI_AREA_LOAD_DL  1", "Analysis  Gravity  GUI_AREA_LOAD_DL  0");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        SpreadAreaLoads();
        const std::string saved = SaveTwice();
        EXPECT_EQ(Count(saved, "\nAnalysis  Gravity"), 1U) << saved;
        EXPECT_NE(saved.find("GUI_Analysis  Gravity  G1  DL  0  ON"), std::string::npos) << saved;
        ExpectRunsAlike(file, saved);
    }
    {
        // The engine stops on the line as it parses the file, so the line applies no share; the
        // corner loads stay the records the file gives, and the line is kept as text.
        SCOPED_TRACE("the share's analysis line of a method the engine does not know");
        const std::string file =
            Replace(nodal, "Analysis  Gravity  GUI_AREA_LOAD_DL  1", "Analysis  Gravi|y  GUI_AREA_LOAD_DL  1");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        SpreadAreaLoads();
        const std::string saved = SaveTwice();
        EXPECT_NE(saved.find("\nAnalysis Gravi|y GUI_AREA_LOAD_DL 1\n"), std::string::npos) << saved;
        ExpectRunsAlike(file, saved);
    }
    {
        SCOPED_TRACE("the beam shares without their records");
        std::string file = beams;
        for (const char* beam : {"E1", "E2", "E3", "E4"})
            file = RemoveLine(file, std::string("GUI_ElementLoad FEF GUI_AREA_LOAD_DL  ") + beam);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        SpreadAreaLoads();
        EXPECT_EQ(SaveTwice(), beams);
        ExpectRunsAlike(file, beams);
    }
    {
        SCOPED_TRACE("a beam share's force written with a letter after it: named, read as the engine reads it");
        const std::string file = Replace(beams, "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  4  ",
                                         "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  4x  ");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(std::count_if(opened.read.notes.begin(), opened.read.notes.end(),
                                [](const std::string& note) {
                                    return note.find(": token 5, 4x, is not a number; the analysis program warns of "
                                                     "it and reads it as 4, and so does the model") !=
                                           std::string::npos;
                                }),
                  1)
            << ::testing::PrintToString(opened.read.notes);
        SpreadAreaLoads();
        EXPECT_EQ(SaveTwice(), beams);
        ExpectRunsAlike(file, beams);
    }
    {
        // What writing a share in six significant digits may change; the save writes the areas'.
        SCOPED_TRACE("corner loads that differ from the areas' beyond the sixth digit");
        std::string file = nodal;
        for (const char* corner : {"N1", "N2", "N3", "N4"})
            file = Replace(file, std::string("LoadPattern  NodalLoad  GUI_AREA_LOAD_DL ") + corner + " 0 -8 ",
                           std::string("LoadPattern  NodalLoad  GUI_AREA_LOAD_DL ") + corner + " 0 -7.99999 ");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        SpreadAreaLoads();
        EXPECT_EQ(SaveTwice(), nodal);
    }
}

// The area-load patterns are names: the analysis program finds "gui_area_load_dl" as it finds
// "GUI_AREA_LOAD_DL". A file that writes them in other capitals (the corner loads, the analysis
// line, the edge beams' records and their element-load cases) holds the areas' share as the
// program's spelling does: it opens without a note, its save is the program's file, and the engine
// runs the save as the file.
TEST_F(ModelFileAreaSharesTest, AreaSharesWrittenInOtherCapitalsAreTheAreasShares)
{
    struct Row {
        const char* name;
        bool beams;
        const char* spelling;
    };
    const std::vector<Row> rows = {
        {"the nodal mode in small letters", false, "gui_area_load_dl"},
        {"the nodal mode in mixed capitals", false, "Gui_Area_Load_Dl"},
        {"the beam mode in small letters", true, "gui_area_load_dl"},
        {"the beam mode in mixed capitals", true, "Gui_Area_Load_Dl"},
    };
    const std::string nodal = NodalFile();
    const std::string beams = BeamFile();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string& program = row.beams ? beams : nodal;
        std::string file = program;
        std::size_t spelled = 0;
        for (std::size_t at; (at = file.find("GUI_AREA_LOAD_DL")) != std::string::npos; ++spelled)
            file.replace(at, 16, row.spelling);
        ASSERT_GE(spelled, row.beams ? 12U : 9U) << file;
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 0);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_TRUE(opened.read.notes.empty()) << ::testing::PrintToString(opened.read.notes);
        SpreadAreaLoads();
        const std::string saved = SaveTwice();
        EXPECT_EQ(saved, program);
        ExpectRunsAlike(file, saved, {".showNode1", ".Element"});
    }
}

}  // namespace
