// The engine lines of an element's loads beside the program's GUI_ElementLoad records: a file
// whose engine lines were edited by hand (a force of a fixed-end-force line, a factor of an
// element-load case, the element's own factor, a record removed or added) is what the engine ran.
// The open compares them, as the engine reads them, with what the records write: where they
// differ the element takes the forces the engine applied and the open says so; a load whose
// engine lines the file lacks is named and saved with them. The save runs as the file ran (or,
// for a load the engine did not run, as the program's records say), and a second save gives the
// same bytes.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A cantilever E1 of 4 along X from the fixed N1 and a truss T1 from the fixed N3 to its tip, a
// nodal load DEAD at the tip, and the program's records of E1's
// loads: DL a point load of 4 at mid-span (end forces 2 and moments 2), LL a uniform load of 1.5 (end forces 3 and
// moments 2), SD a load case of the gravity analysis without loads; on T1 a user-defined axial load of DL. The text is
// saved by the program before a row edits it.
const char* const kRecords =
    "KORVAL\nA cantilever with element loads\nkN\nm\n"
    "Node  N1 0 0 0\nNode  N2 4 0 0\nNode  N3 0 3 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1\nDOF  N3 -1 -1 -1 -1 -1 -1\n"
    "LoadPattern  NodalLoad  DEAD N2 0 -1 0 0 0 0\n"
    "Material  Elastic STEEL 2e+08 0.3\n"
    "Section BCSection S1 STEEL 0 0.01 1e-04 1e-04 1e-04 1e-04 1e-04 0.005 0.005\n"
    "GUI_LoadCase  DL\nGUI_LoadCase  LL\nGUI_LoadCase  SD\n"
    "Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
    "Element  Truss  T1 N3 N2 STEEL 0.01 0 1 T1_ElemCase 1\n"
    "GUI_ElementLoad FEF DL  T1    User_Define_FEF  USER_DEFINED_IN_LOCAL -1  0  0  0  0  0  -1  0  0  0  0  0\n"
    "ElemLoadCase  T1_ElemCase  T1_DL  1\n"
    "ElementLoad  FEF  T1_DL  0  -1  0  0  0  0  0  -1  0  0  0  0  0\n"
    "GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n"
    "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n"
    "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1\n"
    "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2\n"
    "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2\n"
    "GUI_Analysis  Gravity  G1  DEAD  1  DL  1  LL  1  SD  1  ON\n"
    "Analysis  Gravity  DEAD  1\n"
    "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";

// The first line (counted from 1) of text that holds part.
unsigned LineOf(const std::string& text, const std::string& part)
{
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at == std::string::npos) return 0;
    unsigned line = 1;
    for (std::size_t k = 0; k < at; ++k) line += text[k] == '\n' ? 1U : 0U;
    return line;
}

// text with each "{part}" replaced by the number of the first line of file holding part, and each
// "[part]" by that line as read (its tokens joined by one blank).
std::string WithLines(const std::string& file, std::string text)
{
    for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open)) {
        const std::size_t close = text.find(']', open);
        const std::string part = text.substr(open + 1, close - open - 1);
        const std::size_t at = file.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        if (at == std::string::npos) break;
        const std::size_t begin = file.rfind('\n', at) == std::string::npos ? 0 : file.rfind('\n', at) + 1;
        std::istringstream tokens(file.substr(begin, file.find('\n', at) - begin));
        std::string read, token;
        while (tokens >> token) read += (read.empty() ? "" : " ") + token;
        text.replace(open, close - open + 1, read);
        open += read.size();
    }
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const std::size_t close = text.find('}', open);
        const std::string number = std::to_string(LineOf(file, text.substr(open + 1, close - open - 1)));
        text.replace(open, close - open + 1, number);
        open += number.size();
    }
    return text;
}

// text with the one place that holds from replaced by to.
std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << "\n---\n" << text;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const std::string kDifferFrom = ": its engine line ";
const std::string kDifferWhy =
    ") differs from what the record writes; the analysis program ran that line, so the element takes its values";
const std::string kLackWhy =
    ": the file holds no engine line of it, so the analysis program did not run it; a save writes its record alone "
    "until the load is edited";

struct EditRow {
    std::string what;
    // The edits of the program's save, in order.
    std::vector<std::pair<std::string, std::string>> edits;
    // The open's notes, "{part}" the line of the edited file holding part.
    std::vector<std::string> notes;
    // Texts the save holds, in this order.
    std::vector<std::string> saved;
    // Whether the engine ran the file's element loads as the save gives them; else the save runs
    // as the program's own save of the records.
    bool runsAsTheFile = true;
    // Whether a load keeps its record alone, which the open of the save names again.
    bool recordsAlone = false;
};

void PrintTo(const EditRow& row, std::ostream* out) { *out << row.what; }

std::vector<EditRow> Rows()
{
    const std::string e1 = "Element E1 of line {Element  BeamColumn   E1 }";
    std::vector<EditRow> rows;
    rows.push_back({"an untouched file", {}, {}, {}});
    rows.push_back(
        {"an edited force of a fixed-end-force line",
         {{"ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  ", "ElementLoad  FEF  E1_LL  0  0  3.25  0  0  0  2  "}},
         {e1 + kDifferFrom + "{ElementLoad  FEF  E1_LL} ([ElementLoad  FEF  E1_LL]" + kDifferWhy},
         {"GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n",
          "GUI_ElementLoad FEF LL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  3.25  0  0  0  2  0  3  0  "
          "0  0  -2  \n",
          "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  \n",
          "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n",
          "ElementLoad  FEF  E1_LL  0  0  3.25  0  0  0  2  0  3  0  0  0  -2  \n"}});
    rows.push_back({"an edited factor of an element-load case",
                    {{"E1_LL  1  \n", "E1_LL  1.5  \n"}},
                    {e1 + kDifferFrom + "{ElemLoadCase  E1_ElemCase} ([ElemLoadCase  E1_ElemCase]" + kDifferWhy},
                    {"GUI_ElementLoad FEF LL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  4.5  0  0  0  3  0  4.5  "
                     "0  0  0  -3  \n",
                     "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  \n",
                     "ElementLoad  FEF  E1_LL  0  0  4.5  0  0  0  3  0  4.5  0  0  0  -3  \n"}});
    // The point and uniform records are no products of the element's factor: every record of
    // the element takes the engine's forces, and the element its factor.
    rows.push_back(
        {"an edited factor of the element beside records of loads",
         {{"E1_ElemCase 1 ", "E1_ElemCase 2.5 "}},
         {e1 + kDifferFrom + "{Element  BeamColumn   E1 } ([Element  BeamColumn   E1 ]" + kDifferWhy},
         {"Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 2.5 ",
          "GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  5  0  0  0  5  0  5  0  0  "
          "0  -5  \n",
          "GUI_ElementLoad FEF LL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  7.5  0  0  0  5  0  7.5  0  "
          "0  0  -5  \n",
          "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  \n",
          "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n",
          "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n"}});
    // User-defined records equal to the engine's forces (no products of the factor).
    rows.push_back(
        {"an edited factor of the element beside user-defined records of its forces",
         {{"GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n",
           "GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  2  0  0  0  2  0  2  0  "
           "0  0  -2\n"},
          {"GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n",
           "GUI_ElementLoad FEF LL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  3  0  0  0  2  0  3  0  "
           "0  0  -2\n"},
          {"E1_ElemCase 1 ", "E1_ElemCase 0.75 "}},
         {e1 + kDifferFrom + "{Element  BeamColumn   E1 } ([Element  BeamColumn   E1 ]" + kDifferWhy},
         {"Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 0.75 ",
          "GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  1.5  0  0  0  1.5  0  1.5  "
          "0  0  0  -1.5  \n",
          "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n",
          "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n"}});
    // The records are the engine's forces times the element's factor: the file stands as the
    // program reads it, and says nothing.
    rows.push_back({"a factor of the element of which the user-defined records are the products",
                    {{"GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n",
                      "GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  4  0  0  0  4  0  4  0  "
                      "0  0  -4\n"},
                     {"GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n",
                      "GUI_ElementLoad FEF LL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  6  0  0  0  4  0  6  0  "
                      "0  0  -4\n"},
                     {"E1_ElemCase 1 ", "E1_ElemCase 2 "}},
                    {},
                    {"Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 2 ",
                     "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n"}});
    rows.push_back(
        {"a removed fixed-end-force line",
         {{"  E1_LL  1  \n", "  \n"}, {"ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n", ""}},
         {"Element load LL of element E1 of line {GUI_ElementLoad FEF LL }" + kLackWhy},
         {"GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n",
          "ElemLoadCase  E1_ElemCase  E1_DL  1  \n",
          "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n\n"},
         true,
         true});
    rows.push_back({"a removed element-load case",
                    {{"E1_ElemCase 1 ", "0 0 "},
                     {"ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  \n", ""},
                     {"ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n", ""},
                     {"ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n", ""}},
                    {"Element load DL of element E1 of line {GUI_ElementLoad FEF DL }" + kLackWhy,
                     "Element load LL of element E1 of line {GUI_ElementLoad FEF LL }" + kLackWhy},
                    {"Element  BeamColumn   E1 N1 N2 S1 0 0 1  0 0 ", "GUI_ElementLoad FEF DL  E1 "},
                    true,
                    true});
    rows.push_back({"a fixed-end-force line without a record",
                    {{"E1_LL  1  \n", "E1_LL  1  E1_SD  1\n"},
                     {"ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n",
                      "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n"
                      "ElementLoad  FEF  e1_sd  1  0.125  -1  0  0  0  0.5  0.125  -1  0  0  0  -0.5\n"}},
                    {e1 + kDifferFrom + "{ElemLoadCase  E1_ElemCase} ([ElemLoadCase  E1_ElemCase]" + kDifferWhy},
                    {"GUI_ElementLoad FEF SD  E1    User_Define_FEF  USER_DEFINED_IN_GLOBAL 0.125  -1  0  0  0  0.5  "
                     "0.125  -1  0  0  0  -0.5  \n",
                     "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_SD  1  \n",
                     "ElementLoad  FEF  E1_SD  1  0.125  -1  0  0  0  0.5  0.125  -1  0  0  0  -0.5  \n"}});
    // The record is gone, its engine lines stay: the element takes them, in the place of the
    // case among its loads.
    rows.push_back(
        {"a removed record beside its engine lines",
         {{"GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n", ""}},
         {e1 + kDifferFrom + "{ElemLoadCase  E1_ElemCase} ([ElemLoadCase  E1_ElemCase]" + kDifferWhy},
         {"GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  2  0  0  0  2  0  2  0  0  "
          "0  -2  \n",
          "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n",
          "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  \n"}});
    rows.push_back(
        {"an edited factor of a truss",
         {{"Element  Truss   T1 N3 N2 STEEL 0.01  0 1 T1_ElemCase 1 ",
           "Element  Truss   T1 N3 N2 STEEL 0.01  0 1 T1_ElemCase 1.25 "}},
         {"Element T1 of line {Element  Truss   T1 }" + kDifferFrom + "{Element  Truss   T1 } ([Element  Truss   T1 ]" +
          kDifferWhy},
         {"Element  Truss   T1 N3 N2 STEEL 0.01  0 1 T1_ElemCase 1.25 ",
          "GUI_ElementLoad FEF DL  T1    User_Define_FEF  USER_DEFINED_IN_LOCAL -1.25  0  0  0  0  0  -1.25  0  0  0  0  0  \n",
          "ElementLoad  FEF  T1_DL  0  -1  0  0  0  0  0  -1  0  0  0  0  0  \n"}});
    // The gravity analysis takes DL with factor 2: the engine's factor 3 of the case is held in
    // the forces (times 3 over 2).
    rows.push_back(
        {"an edited factor of an element-load case beside a gravity factor other than 1",
         {{"GUI_Analysis  Gravity  G1  DEAD  1  DL  1  ", "GUI_Analysis  Gravity  G1  DEAD  1  DL  2  "},
          {"E1_DL  1  ", "E1_DL  3  "},
          {"T1_DL  1  ", "T1_DL  2  "}},
         {e1 + kDifferFrom + "{ElemLoadCase  E1_ElemCase} ([ElemLoadCase  E1_ElemCase]" + kDifferWhy},
         {"GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  3  0  0  0  3  0  3  0  0  "
          "0  -3  \n",
          "ElemLoadCase  E1_ElemCase  E1_DL  2  E1_LL  1  \n",
          "ElementLoad  FEF  E1_DL  0  0  3  0  0  0  3  0  3  0  0  0  -3  \n"}});
    return rows;
}

class ModelFileElementLoadLinesTest : public EngineRulesFileTest, public ::testing::WithParamInterface<EditRow> {
protected:
    // The program's save of the records.
    std::string ProgramFile()
    {
        EXPECT_TRUE(Open(kRecords, "RECORDS.ipt").read.completed);
        const std::string path = (directory / "PROGRAM.ipt").string();
        EXPECT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        return ReadFileText(path);
    }
};

// The open names what differs, the save holds the engine's forces, a second save the same bytes,
// and the engine runs the save as it ran the file.
TEST_P(ModelFileElementLoadLinesTest, TheSaveRunsAsTheFileRan)
{
    const EditRow& row = GetParam();
    const std::string program = ProgramFile();
    std::string file = program;
    for (const auto& [from, to] : row.edits) file = Edited(file, from, to);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    std::vector<std::string> notes;
    for (const std::string& note : row.notes) notes.push_back(WithLines(file, note));
    EXPECT_EQ(opened.read.notes, notes) << file;
    const std::string saved = SaveTwice();
    EXPECT_EQ(againNotes.size(), row.recordsAlone ? row.notes.size() : 0U) << ::testing::PrintToString(againNotes);
    for (const std::string& note : againNotes)
        EXPECT_NE(note.find("a save writes its record alone until the load is edited"), std::string::npos) << note;
    if (row.edits.empty()) {
        EXPECT_EQ(saved, file);
    }
    std::size_t at = 0;
    for (const std::string& text : row.saved) {
        const std::size_t found = saved.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n---\n" << saved;
        at = found + text.size();
    }
    ExpectRunsAlike(row.runsAsTheFile ? file : program, saved, {".showNode1", ".showElement1"});
}

// Under a comma-decimal locale every row opens with the same notes and saves the same bytes.
TEST_P(ModelFileElementLoadLinesTest, ACommaDecimalLocaleChangesNothing)
{
    const EditRow& row = GetParam();
    std::string file = ProgramFile();
    for (const auto& [from, to] : row.edits) file = Edited(file, from, to);
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string saved = SaveTwice();

    const CommaDecimalLocale comma;
    const ModelFile::OpenResult again = Open(file);
    ASSERT_TRUE(again.read.completed) << again.read.message;
    EXPECT_EQ(again.read.notes, opened.read.notes);
    EXPECT_EQ(SaveTwice(), saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileElementLoadLinesTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<EditRow>& info) {
                             std::string name;
                             for (char c : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Engine lines the model cannot hold refuse the open naming the line; the model held before
// stays.
struct RefusedRow {
    const char* what;
    const char* from;
    const char* to;
    const char* why;  // "{part}" the line of the edited file holding part
};

const RefusedRow kRefusedRows[] = {
    {"a record of no load case of a gravity analysis", "E1_LL  1  \n", "E1_LL  1  E1_WIND  1\n",
     "Element E1 of line {Element  BeamColumn   E1 }: its engine element load E1_WIND (line {ElementLoad  FEF  "
     "E1_WIND}) is of no load case of a gravity analysis of the model (its name is not E1_ followed by such a load "
     "case), so the model cannot hold it"},
    {"two records of one load case", "E1_LL  1  \n", "E1_LL  1  e1_ll  2\n",
     "Element E1 of line {Element  BeamColumn   E1 }: its element-load case (line {ElemLoadCase  E1_ElemCase}) lists "
     "the record e1_ll twice; the model holds one load of a load case on an element"},
};

void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.what; }

class ModelFileElementLoadRefusedTest : public EngineRulesFileTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(ModelFileElementLoadRefusedTest, TheOpenIsRefused)
{
    const RefusedRow& row = GetParam();
    ASSERT_TRUE(Open(kRecords, "RECORDS.ipt").read.completed);
    const std::string program = (directory / "PROGRAM.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, program), ModelFile::SaveStatus::Saved);
    std::string file = Edited(ReadFileText(program), row.from, row.to);
    file = Edited(file, "ElementLoad  FEF  E1_LL ",
                  "ElementLoad  FEF  E1_WIND  0  0  1  0  0  0  1  0  1  0  0  0  -1\nElementLoad  FEF  E1_LL ");
    // The engine runs the file.
    EXPECT_EQ(EngineRun::Run(file).exitStatus, 0);

    const std::string path = (directory / "EDITED.ipt").string();
    WriteFileText(path, file);
    const ModelFile::OpenResult refused = ModelFile::Open(session, path);
    EXPECT_FALSE(refused.read.completed);
    const std::string why = WithLines(file, row.why);
    EXPECT_NE(refused.read.message.find(why), std::string::npos) << refused.read.message << "\n" << why;
    const std::string kept = (directory / "KEPT.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, kept), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadFileText(kept), ReadFileText(program));
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileElementLoadRefusedTest, ::testing::ValuesIn(kRefusedRows),
                         [](const ::testing::TestParamInfo<RefusedRow>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
                             return name;
                         });

}  // namespace
