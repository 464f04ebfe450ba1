// The open makes a section of an element's own material and area where the file gives the
// element by an engine line (a truss's or a damper's "<name>_SEC"), or where a truss record names
// a section the file lacks; panels and joints get property sets of their own. Whatever the open
// of the save says of such a section, the open of the file said first: the reopen names nothing
// the open did not (line numbers apart). The save saves again byte for byte, and the engine runs
// the file and the save alike.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "files/support/TrussModel.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two bars along X from the fixed N1 and N3 to N2 and N4, which move along X, and N5, the twin of
// N4, which turns about Z, each under a load; the given element lines between.
std::string Bars(const std::string& elements)
{
    return "KORVAL\nMade sections\nkN\nm\n"
           "Node N1 0 0 0\nNode N2 2 0 0\nNode N3 0 2 0\nNode N4 2 2 0\nNode N5 2 2 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 0 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\n"
           "DOF N4 0 -1 -1 -1 -1 -1\nDOF N5 -1 -1 -1 -1 -1 0\n"
           "Material Elastic STEEL 2e8 0.3\nMaterial Elastic ALU 7e7 0.3\n" +
           elements +
           "LoadPattern NodalLoad DEAD N2 10 0 0 0 0 0\nLoadPattern NodalLoad DEAD N4 20 0 0 0 0 0\n"
           "LoadPattern NodalLoad DEAD N5 0 0 0 0 0 5\nAnalysis Gravity DEAD 1.0\nSTOP\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << "\n" << text;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class ModelFileMadeSectionNotesTest : public EngineRulesFileTest {
protected:
    // The file the program writes of the engine lines given (each element with its record).
    std::string ProgramFile(const std::string& elements)
    {
        const ModelFile::OpenResult opened = Open(Bars(elements), "ENGINE.ipt");
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        return SaveTwice();
    }

    RecordingUi ui;
};

TEST_F(ModelFileMadeSectionNotesTest, TheReopenNamesNothingOfAMadeSectionTheOpenDidNot)
{
    const std::string undefined = ": material IRON is not defined; the section keeps the name, and the analysis "
                                  "program refuses the section until it is defined";
    // A section made of an element line whose material the file lacks: the engine ran no line of
    // it, and a save writes its record alone.
    const std::string notRun = ": the file holds no engine line of it, so the analysis program did not run it; a "
                               "save writes its record alone until the section is edited";
    const std::string truss = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n");
    const std::string t1 = "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n";
    const std::string t1OfIron = "Element  Truss   T1 N1 N3 IRON 0.001  0 1  0 0 0  0  \n";
    const std::string withoutS1 =
        Replaced(truss, "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n", "");
    const std::string damperLine = "Element  Damper  D1 N1 N2 STEEL 0.0005  50  1  1 0  0  0  \n";
    const std::string recordAlone = ": the file holds no engine line of it, so the analysis program did not run it; a "
                                    "save writes its record alone until the element is edited";
    const std::string lineAlone = " stands beside no GUI_Element record of its name; the analysis program ran it, so "
                                  "it becomes an element of the model";
    const std::string engineLine = " differs from what the record writes; the analysis program ran that line, so the "
                                   "element takes its values";
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> notes;  // the open's notes, exactly
    } rows[] = {
        {"a truss line alone", Bars("Element Truss T1 N1 N2 STEEL 0.001\n"), {}},
        {"a truss line alone on an undefined material",
         Bars("Element Truss T1 N1 N2 IRON 0.001\n"),
         {"Section T1_SEC of line 17" + undefined, "Section T1_SEC of line 17" + notRun}},
        {"a damper line alone", Bars("Element Damper D1 N1 N2 STEEL 0.0005 50 1\n"), {}},
        {"a damper line alone on an undefined material",
         Bars("Element Damper D1 N1 N2 IRON 0.0005 50 1\n"),
         {"Section D1_SEC of line 17" + undefined, "Section D1_SEC of line 17" + notRun}},
        {"a bilinear damper line alone on an undefined material",
         Bars("Element BilinearDamper D1 N1 N2 IRON 0.0005 10 50 5 0 0 0\n"),
         {"Section D1_SEC of line 17" + undefined, "Section D1_SEC of line 17" + notRun}},
        {"a panel line alone", Bars("Element Panel P1 N1 N2 N4 N3 STEEL 0.01\n"), {}},
        {"a joint line alone", Bars("Element Joint J1 N4 N5 STEEL 1e4 RZ\n"), {}},
        {"a six-way joint line alone",
         Bars("Element SixDJoint J1 N4 N5 STEEL STEEL STEEL STEEL STEEL STEEL 0 0 0 0 0 0 1 1 1 1 1 1 1 0\n"),
         {}},
        {"a truss record of a section the file lacks beside its line",
         withoutS1,
         {"Element T1 of line 22: its section S1 is not defined; it is made of the material STEEL and the area 0.001 "
          "of line 21, as the engine takes the element"}},
        // T2's record names the section made of T1's line, which its own line does not give.
        {"a truss record of a section the file lacks beside its line on an undefined material",
         Replaced(withoutS1, t1, t1OfIron),
         {"Section S1 of line 21" + undefined, "Section S1 of line 21" + notRun,
          "Element T1 of line 22: its section S1 is not defined; it is made of the material IRON and the area 0.001 "
          "of line 21, as the engine takes the element",
          "Element T2 of line 24: its engine line 23 (Element Truss T2 N2 N3 STEEL 0.001 0 1 0 0 0 0)" + engineLine}},
        {"a truss record beside its line edited to an undefined material",
         Replaced(truss, t1, t1OfIron),
         {"Section T1_SEC of line 21" + undefined, "Section T1_SEC of line 21" + notRun,
          "Element T1 of line 22: its engine line 21 (Element Truss T1 N1 N3 IRON 0.001 0 1 0 0 0 0)" + engineLine}},
        // A beam column names the section the trusses' records lack in another spelling: the
        // engine stops on it, so the section made of T1's line takes a tag of its own, which T2
        // shares, and the beam column keeps its name.
        {"a beam column naming the section truss records lack",
         Replaced(TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n",
                             "Element BeamColumn B1 N1 N2 s1 0 0 0 0 1 0 0 0\n"),
                  "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n", ""),
         {"Element B1 of line 30: its section s1 is not defined, and the engine refuses such an element; a save writes it as the record stands",
          "Element T1 of line 22: its section S1 is not defined; it is made of the material STEEL and the area 0.001 "
          "of line 21, as the engine takes the element, under the tag S11: element B1 names S1 too, which the file "
          "does not define"}},
        // A record without its engine line, read before the record whose line makes the section.
        {"a truss record without its line naming the section a truss record lacks",
         Replaced(withoutS1, t1, "GUI_Element  Truss   T3 N2 N1 s1  0 1  0 0 0  0  \n" + t1),
         {"Element T3 of line 21: its section s1 is not defined, and the engine refuses such an element; a save writes it as the record stands",
          "Element T3 of line 21" + recordAlone,
          "Element T1 of line 23: its section S1 is not defined; it is made of the material STEEL and the area 0.001 "
          "of line 22, as the engine takes the element, under the tag S11: element T3 names S1 too, which the file "
          "does not define"}},
        {"a beam column naming the section a truss line alone is given",
         Bars("Element BeamColumn B1 N1 N2 t1_sec 0 0 0 0 1 0 0 0\nElement Truss T1 N1 N2 STEEL 0.001\n"),
         {"Element B1 of line 17: its section t1_sec is not defined, and the engine refuses such an element; a save writes it as the record stands"}},
        {"a panel record naming the property set a panel line alone is given",
         Bars("Element Panel P1 N1 N2 N4 N3 STEEL 0.01\nGUI_Element Panel P2 N1 N2 N4 N3 p1_pep 1 0 0\n"),
         {"Element P2 of line 18: its panel property set p1_pep is not defined, and the engine refuses such an element; a save writes it as the record stands",
          "Element P2 of line 18" + recordAlone, "Element P1 of line 17" + lineAlone}},
        {"a joint record naming the property set a joint line alone is given",
         Bars("Element Joint J1 N4 N5 STEEL 1e4 RZ\nGUI_Element Joint J2 N4 N5 j1_jep 1 0\n"),
         {"Element J2 of line 18: its joint property set j1_jep is not defined, and the engine refuses such an element; a save writes it as the record stands",
          "Element J2 of line 18" + recordAlone, "Element J1 of line 17" + lineAlone}},
        {"a damper record naming the property set a damper line alone is given",
         Bars("Element Damper D1 N1 N2 STEEL 0.0005 50 1\nGUI_Element VD_Element D2 N1 N2 d1_vdp 1 0 0\n"),
         {"Element D2 of line 18: its velocity-dependent property set d1_vdp is not defined, and the engine refuses such an element; a save writes it as the record stands",
          "Element D2 of line 18" + recordAlone, "Element D1 of line 17" + lineAlone}},
        // The record's own section D1_SEC stays as the file gives it.
        {"a damper record beside its line edited to an undefined material",
         Replaced(ProgramFile("Element Damper D1 N1 N2 STEEL 0.0005 50 1\n"), damperLine,
                  "Element  Damper  D1 N1 N2 IRON 0.0005  50  1  1 0  0  0  \n"),
         {"Section D1_SEC1 of line 36" + undefined, "Section D1_SEC1 of line 36" + notRun,
          "Element D1 of line 37: its engine line 36 (Element Damper D1 N1 N2 IRON 0.0005 50 1 1 0 0 0)" + engineLine}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ModelFile::OpenResult opened = Open(row.file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::vector<std::string>& notes = opened.read.notes;
        EXPECT_EQ(notes, row.notes);
        const std::string saved = SaveTwice();
        ExpectTheReopenNamesNothingNew(notes, saved);
        ExpectRunsAlike(row.file, saved);
    }
}

}  // namespace
