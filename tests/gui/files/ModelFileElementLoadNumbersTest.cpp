// Element loads keep the numbers of their lines: a fixed-end force, a factor of an element-load
// case, and a value or position of a GUI_ElementLoad record of more than six digits is saved as
// the file gave it, so that the engine runs the save as it ran the file; a second save gives the
// same bytes. A value set in the program (as the element-load dialog sets it) is written in six
// digits, as it always was.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/UDefineFEFElementLoad.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A cantilever E1 of 4 along X from the fixed N1, a nodal load DEAD at its tip, run by a gravity
// analysis; the rest carries the element's line and its loads.
std::string Cantilever(const std::string& loads)
{
    return "KORVAL\nA cantilever with element loads\nkN\nm\n"
           "Node  N1 0 0 0\nNode  N2 4 0 0\n"
           "DOF  N1 -1 -1 -1 -1 -1 -1\n"
           "LoadPattern  NodalLoad  DEAD N2 0 -1 0 0 0 0\n"
           "Material  Elastic STEEL 2e+08 0.3\n"
           "Section BCSection S1 STEEL 0 0.01 1e-04 1e-04 1e-04 1e-04 1e-04 0.005 0.005\n" +
           loads + "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

struct NumbersRow {
    std::string what;
    std::string file;
    // Texts the save holds, in this order.
    std::vector<std::string> saved;
    // Texts the save must not hold.
    std::vector<std::string> notSaved;
    // The open's notes, exactly, in order.
    std::vector<std::string> notes = {};
};

void PrintTo(const NumbersRow& row, std::ostream* out) { *out << row.what; }

std::vector<NumbersRow> Rows()
{
    std::vector<NumbersRow> rows;
    rows.push_back(
        {"fixed-end forces of more than six digits",
         Cantilever("ElementLoad  FEF  F1  0  0 12.3456789 0 0 0 10.1234567  0 12.3456789 0 0 0 -10.1234567\n"
                    "ElemLoadCase  C1  F1  1\n"
                    "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1\n"
                    "Analysis  Gravity  DEAD  1\n"),
         {"GUI_ElementLoad FEF F1  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  12.3456789  0  0  0  "
          "10.1234567  0  12.3456789  0  0  0  -10.1234567  \n",
          "ElemLoadCase  E1_ElemCase  E1_F1  1  \n",
          "ElementLoad  FEF  E1_F1  0  0  12.3456789  0  0  0  10.1234567  0  12.3456789  0  0  0  "
          "-10.1234567  \n"},
         {"12.3457", "10.1235"}});
    rows.push_back({"a factor of an element-load case of more than six digits",
                    Cantilever("ElementLoad  FEF  F1  0  0 10 0 0 0 10  0 10 0 0 0 -10\n"
                               "ElemLoadCase  C1  F1  1.23456789\n"
                               "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1\n"
                               "Analysis  Gravity  DEAD  1\n"),
                    {"ElemLoadCase  E1_ElemCase  E1_F1  1.23456789  \n",
                     "ElementLoad  FEF  E1_F1  0  0  10  0  0  0  10  0  10  0  0  0  -10  \n"},
                    {"1.23457"}});
    rows.push_back(
        {"fixed-end forces in global axes and a factor of more than six digits on two records",
         Cantilever("ElementLoad  FEF  F1  1  0 -7.00000001 0 0 0 -4.66666667  0 -7.00000001 0 0 0 4.66666667\n"
                    "ElementLoad  FEF  F2  0  0.333333333\n"
                    "ElemLoadCase  C1  F1  0.987654321  F2  2.5\n"
                    "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1\n"
                    "Analysis  Gravity  DEAD  1\n"),
         {"ElemLoadCase  E1_ElemCase  E1_F1  0.987654321  E1_F2  2.5  \n",
          "ElementLoad  FEF  E1_F1  1  0  -7.00000001  0  0  0  -4.66666667  0  -7.00000001  0  0  0  "
          "4.66666667  \n",
          "ElementLoad  FEF  E1_F2  0  0.333333333  0  0  0  0  0  0  0  0  0  0  0  \n"},
         {"0.987654 ", "-7 ", "4.66667", "0.333333 "}});
    // The element's own factor stays on its line and its records keep the record's forces, so
    // that the engine multiplies them as it did for the file; the program's records hold the
    // products, which the load shows.
    rows.push_back({"an element's own factor of more than six digits",
                    Cantilever("ElementLoad  FEF  F1  0  0 10 0 0 0 6.66666667  0 10 0 0 0 -6.66666667\n"
                               "ElemLoadCase  C1  F1  1.5\n"
                               "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1.23456789\n"
                               "Analysis  Gravity  DEAD  1\n"),
                    {"Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 1.23456789 ",
                     "ElemLoadCase  E1_ElemCase  E1_F1  1.5  \n",
                     "ElementLoad  FEF  E1_F1  0  0  10  0  0  0  6.66666667  0  10  0  0  0  -6.66666667  \n"},
                    {"1.23457", "12.3457", "E1_ElemCase 1 "}});
    rows.push_back({"an element's own factor on a truss and on two beam-columns of one case",
                    Cantilever("Node  N3 0 4 0\nDOF  N3 -1 -1 -1 -1 -1 -1\n"
                               "ElementLoad  FEF  F1  0  -0.123456789 0.3 0 0 0 0.2  -0.123456789 0.3 0 0 0 -0.2\n"
                               "ElementLoad  FEF  F2  1  0 -1.1 0 0 0 0  0 -1.1 0 0 0 0\n"
                               "ElemLoadCase  C1  F1  0.75  F2  1.25\n"
                               "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 2.2\n"
                               "Element  BeamColumn  E2 N3 N2 S1 0 0 1 c1 -0.3\n"
                               "Element  Truss  T1 N3 N1 STEEL 0.01 0 1 C1 3.3\n"
                               "Analysis  Gravity  DEAD  1\n"),
                    {"Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 2.2 ",
                     "Element  BeamColumn   E2 N3 N2 S1 0 0 1 E2_ElemCase -0.3 ",
                     "Element  Truss   T1 N3 N1 STEEL 0.01  0 1 T1_ElemCase 3.3 ",
                     "ElementLoad  FEF  E1_F1  0  -0.123456789  0.3  0  0  0  0.2  -0.123456789  0.3  0  0  0  -0.2  \n"
                     "ElementLoad  FEF  E1_F2  1  0  -1.1  0  0  0  0  0  -1.1  0  0  0  0  \n",
                     "ElemLoadCase  T1_ElemCase  T1_F1  0.75  T1_F2  1.25  \n"},
                    {"0.123457"}});
    // A record taken with two factors: each element's loads are the record times both factors,
    // under a load case of the element-load case's name with factor 1, written exactly.
    rows.push_back({"a record taken with two factors of more than six digits",
                    Cantilever("Node  N3 0 4 0\nDOF  N3 -1 -1 -1 -1 -1 -1\n"
                               "ElementLoad  FEF  F1  0  0 1.23456789 0 0 0 0.7  0 1.23456789 0 0 0 -0.7\n"
                               "ElemLoadCase  C1  F1  2.2\n"
                               "ElemLoadCase  C2  F1  3.3\n"
                               "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1.1\n"
                               "Element  BeamColumn  E2 N3 N2 S1 0 0 1 C2 1\n"
                               "Analysis  Gravity  DEAD  1\n"),
                    {"GUI_Analysis  Gravity  Gravity1  C1  1  C2  1  DEAD  1  ON\n",
                     "Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 1 ",
                     "ElemLoadCase  E1_ElemCase  E1_C1  1  \n", "ElemLoadCase  E2_ElemCase  E2_C2  1  \n"},
                    {"2.98765  ", "4.07407  "},
                    {"Element load case C2 of line 15: its record F1 is taken with the factors 2.2 and 3.3; every "
                     "element takes the records of its element-load case times their factors and its own, as loads of "
                     "a load case of the element-load case's name with factor 1"}});
    // The program's own records: the loads come from them, the engine's lines of the element from
    // the loads (P = 4 at mid-span of 4 gives P/2 and P L / 8 = 2; w = 1.5 over 4 gives 3 and 2).
    rows.push_back(
        {"records of the program of more than six digits",
         Cantilever("GUI_LoadCase  DL\nGUI_LoadCase  LL\nGUI_LoadCase  SD\n"
                    "Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
                    "GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4.00000001  0.500000001\n"
                    "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.50000001\n"
                    "GUI_ElementLoad FEF SD  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  "
                    "12.3456789  0  0  0  0  0  12.3456789  0  0  0  0\n"
                    "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_SD  1\n"
                    "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n"
                    "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n"
                    "ElementLoad  FEF  E1_SD  0  0  12.3456789  0  0  0  0  0  12.3456789  0  0  0  0  \n"
                    "GUI_Analysis  Gravity  G1  DEAD  1  DL  1  LL  1  SD  1  ON\n"
                    "Analysis  Gravity  DEAD  1  \n"),
         {"GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4.00000001  0.500000001\n",
          "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.50000001\n",
          "GUI_ElementLoad FEF SD  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  12.3456789  0  0  0  0  0  "
          "12.3456789  0  0  0  0  \n",
          "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_SD  1  \n",
          "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2  \n",
          "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2  \n",
          "ElementLoad  FEF  E1_SD  0  0  12.3456789  0  0  0  0  0  12.3456789  0  0  0  0  \n"},
         {"12.3457", "-4 ", "-1.5\n"}});
    return rows;
}

class ModelFileElementLoadNumbersTest : public EngineRulesFileTest, public ::testing::WithParamInterface<NumbersRow> {};

// The save holds the file's numbers, a second save the same bytes, and the engine runs the file
// and the save alike.
TEST_P(ModelFileElementLoadNumbersTest, TheSaveKeepsTheNumbersOfTheLines)
{
    const NumbersRow& row = GetParam();
    const ModelFile::OpenResult opened = Open(row.file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_EQ(opened.read.notes, row.notes);
    const std::string saved = SaveTwice();
    std::size_t at = 0;
    for (const std::string& text : row.saved) {
        const std::size_t found = saved.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n---\n" << saved;
        at = found + text.size();
    }
    for (const std::string& text : row.notSaved)
        EXPECT_EQ(saved.find(text), std::string::npos) << text << "\n---\n" << saved;
    ExpectRunsAlike(row.file, saved, {".showNode1", ".showElement1"});
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelFileElementLoadNumbersTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<NumbersRow>& info) {
                             std::string name;
                             for (char c : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A value set in the program after the open, as the element-load dialog sets it, is written in
// six digits, as it always was; a value left as read keeps its digits.
class ModelFileElementLoadEditTest : public EngineRulesFileTest {};

TEST_F(ModelFileElementLoadEditTest, AValueSetInTheProgramIsWrittenInSixDigits)
{
    const ModelFile::OpenResult opened =
        Open(Cantilever("GUI_LoadCase  DL\nGUI_LoadCase  SD\n"
                        "Element  BeamColumn  E1 N1 N2 S1 0 0 1 0 0\n"
                        "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_LY -1.50000001\n"
                        "GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4.00000001  0.500000001\n"
                        "GUI_ElementLoad FEF SD  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  "
                        "12.3456789  0  0  0  0  0  12.3456789  0  0  0  0\n"));
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    LineElement* e1 = ElementDB::Instance()->FindLineElementByName("E1");
    ASSERT_NE(e1, nullptr);
    for (const auto& composite : e1->elementLoads) {
        for (auto child = composite->Begin(); child != composite->End(); ++child) {
            ElementLoad& load = **child;
            if (load.type == "UNIFORMLOAD") load.value = 12.3456789F;
            if (load.type == "USERDEFINE") load.fixedEndForces[8] = 9.87654321;
        }
    }
    const std::string path = (directory / "EDITED.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadFileText(path);
    for (const char* text :
         {"GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_LY 12.3457\n",
          "GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4.00000001  0.500000001\n",
          "GUI_ElementLoad FEF SD  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  12.3456789  0  0  0  "
          "0  0  12.3456789  9.87654  0  0  0  \n"})
        EXPECT_NE(saved.find(text), std::string::npos) << text << "\n---\n" << saved;
}

// An element whose loads are edited gives its line the factor 1 again, and its engine records the
// loads as the program holds them: the products it read, exactly, and the edited load in six
// digits.
TEST_F(ModelFileElementLoadEditTest, AnEditedLoadTakesTheElementsFactorIntoItsRecords)
{
    const ModelFile::OpenResult opened =
        Open(Cantilever("ElementLoad  FEF  F1  0  0 10 0 0 0 6.66666667  0 10 0 0 0 -6.66666667\n"
                        "ElementLoad  FEF  F2  0  0 0 4 0 -4 0  0 0 4 0 4 0\n"
                        "ElemLoadCase  C1  F1  2  F2  1\n"
                        "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1.5\n"
                        "Analysis  Gravity  DEAD  1\n"));
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    LineElement* e1 = ElementDB::Instance()->FindLineElementByName("E1");
    ASSERT_NE(e1, nullptr);
    // As the element-load dialog replaces the loads of a case: twelve forces as typed.
    auto composite = std::make_unique<CompositeElementLoad>("F2");
    auto typed = std::make_unique<UDefineFEFElementLoad>("F2");
    typed->direction = "USER_DEFINED_IN_LOCAL";
    typed->fixedEndForces = {0, 0, 4.12345678, 0, -4, 0, 0, 0, 4, 0, 4, 0};
    composite->Add(std::move(typed));
    e1->ReplaceElementLoad(LoadCaseFactory::Instance()->FindLoadCase("F2"), std::move(composite));
    const std::string path = (directory / "EDITED.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadFileText(path);
    for (const char* text :
         {"Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 1 ",
          "ElementLoad  FEF  E1_F1  0  0  15  0  0  0  10.000000005  0  15  0  0  0  -10.000000005  \n",
          "ElementLoad  FEF  E1_F2  0  0  0  4.12346  0  -4  0  0  0  4  0  4  0  \n"})
        EXPECT_NE(saved.find(text), std::string::npos) << text << "\n---\n" << saved;
}

}  // namespace
