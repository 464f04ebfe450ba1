// The open reads each line as the analysis program reads it, so that a save runs as the file ran:
// element loads whatever analyses follow, a diaphragm's range of slaves and a diaphragm given
// again, a material given again after the materials it is made of, a pattern named in other
// capitals, a truss's switches, a record of a name the file runs as another kind, nodes apart in
// more digits than six, materials, sections and loads of more digits than six, a word where a mode-shape line takes a
// number, a letter for a digit, names that read as numbers (node 01, pattern 01, force groups -0 and 00, none of
// them the name of its number), a time history's None where a pattern bears that name. Each file is opened, saved,
// opened and saved again (the same bytes), and the engine runs the file and the save alike. Lines the analysis program
// stops on that no model can hold refuse the open, naming the line, and the model held before stays.
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "files/support/TrussModel.h"
#include "model/ElementDB.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// How many of the notes begin with the text.
long NotesBeginningWith(const std::vector<std::string>& notes, const std::string& text)
{
    return std::count_if(notes.begin(), notes.end(),
                         [&text](const std::string& note) { return note.rfind(text, 0) == 0; });
}

// A portal frame of three beam-columns (C1, B1, C2) on fixed feet N1 and N4, the lateral load H at
// N2, as the analysis program alone reads it, with the given lines before "Output".
std::string Portal(const std::string& lines, const std::string& materials = "Material Elastic STEEL 2.0e8\n")
{
    return "KORVAL\nPortal\nkN\nm\n"
           "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 6 3 0\nNode N4 6 0 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n" +
           materials +
           "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
           "Element BeamColumn C1 N1 N2 COL 0 0 1 0 0\n" +
           lines +
           "Element BeamColumn C2 N4 N3 COL 0 0 1 0 0\n"
           "LoadPattern NodalLoad H N2 10 0 0 0 0 0\n"
           "Output OutFlag 1 1 0 0 0\nSTOP\n";
}

// Four columns under a floor of four corners (5 to 8) and its centre 9, which a diaphragm ties.
std::string Floor(const std::string& constraints)
{
    return "KORVAL\nFloor\nkN\nm\n"
           "Node 1 0 0 0\nNode 2 4 0 0\nNode 3 0 0 4\nNode 4 4 0 4\n"
           "Node 5 0 3 0\nNode 6 4 3 0\nNode 7 0 3 4\nNode 8 4 3 4\nNode 9 2 3 2\n"
           "DOF 1 -1 -1 -1 -1 -1 -1\nDOF 2 -1 -1 -1 -1 -1 -1\nDOF 3 -1 -1 -1 -1 -1 -1\nDOF 4 -1 -1 -1 -1 -1 -1\n"
           "DOF 9 0 -1 0 -1 0 -1\n"
           "Material Elastic STEEL 2.0e8\n"
           "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
           "Element BeamColumn C1 1 5 COL\nElement BeamColumn C2 2 6 COL\n"
           "Element BeamColumn C3 3 7 COL\nElement BeamColumn C4 4 8 COL\n" +
           constraints +
           "LoadPattern NodalLoad H 9 10 0 0 0 0 0\nAnalysis Gravity H 1\nOutput OutFlag 1 1 0 0 0\nSTOP\n";
}

// A plane truss whose nodes and patterns bear names that read as numbers: bars T1 (1 to 3) and T2
// (2 to 3) carrying node 3, a fixed node 01 above node 1, the patterns 1 (down) and 01 (along X),
// with the program's records of them, around the given analysis lines; elements, when given, take
// the place of the two bars.
std::string NumberedTruss(const std::string& analyses, const std::string& elements = "")
{
    return "KORVAL\nA plane truss of numbered names\nkN\nm\nControlData    GeometricNL  1\n" + analyses +
           "GUI_GRID  XDIR  0  4  8\nGUI_GRID  YDIR  0  3  6\nGUI_GRID  ZDIR  0  1\n"
           "Node  1 0 0 0\nNode  2 8 0 0\nNode  3 4 3 0\nNode  01 0 6 0\n"
           "DOF  1 -1 -1 -1 -1 -1 -1 \nDOF  2 -1 -1 -1 -1 -1 -1 \nDOF  3 0 0 -1 -1 -1 -1 \n"
           "DOF  01 -1 -1 -1 -1 -1 -1 \n"
           "LoadPattern  NodalLoad  1 3 0 -120 0 0 0 0 \nGUI_LoadPattern  NodalLoad  1 3 0 -120 0 0 0 0 \n"
           "LoadPattern  NodalLoad  01 3 30 0 0 0 0 0 \nGUI_LoadPattern  NodalLoad  01 3 30 0 0 0 0 0 \n" +
           (elements.empty() ? "Element  Truss   T1 1 3 STEEL 0.001  0 1  0 0 0  0  \n"
                               "GUI_Element  Truss   T1 1 3 S1  0 1  0 0 0  0  \n"
                               "Element  Truss   T2 2 3 STEEL 0.001  0 1  0 0 0  0  \n"
                               "GUI_Element  Truss   T2 2 3 S1  0 1  0 0 0  0  \n"
                             : elements) +
           "Material  Elastic STEEL 2e+08 0.3 \n"
           "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n"
           "GUI_LoadCase  1  01  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
           "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

struct ReadRow {
    const char* what;
    std::string file;
    std::vector<std::string> notes;  // the open's notes, exactly
    std::vector<std::string> saved;  // texts the save holds
};

class ModelFileAsTheEngineReadsTest : public EngineRulesFileTest {
protected:
    RecordingUi ui;
};

TEST_F(ModelFileAsTheEngineReadsTest, EachLineIsTakenAsTheEngineTakesItAndTheSaveRunsAlike)
{
    const std::string truss = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n");
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::vector<ReadRow> rows = {
        {"element loads under a load-control analysis alone",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 BL 1\n"
                "ElementLoad FEF W1 0 0 60 0 0 0 -30 0 60 0 0 0 30\nElemLoadCase BL W1 1\n"
                "Analysis LoadControl H 1 5\n"),
         {},
         {"ElemLoadCase  B1_ElemCase  B1_W1  1  \n", "ElementLoad  FEF  B1_W1  0  0  60  0  0  0  -30  0  60"}},
        {"a diaphragm's slaves as a range of node numbers",
         Floor("Constraint Diaphragm F1 9 S 5 8\n"),
         {},
         {"Constraint  Diaphragm  F1  9  5  6  7  8  \n"}},
        {"a diaphragm given again",
         Floor("Constraint Diaphragm F1 9 5 6\nConstraint Diaphragm F1 9 5 6 7 8\n"),
         {"Constraint F1 of line 26: it defines diaphragm F1 of line 25 again; the later line holds, as the analysis "
          "program takes it"},
         {"Constraint  Diaphragm  F1  9  5  6  7  8  \n"}},
        {"a material given again, made of a material after the first",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis Gravity H 1\n",
                "Material Elastic STEEL 2.0e8\nMaterial Elastic E2 1.0e8\nMaterial Parallel STEEL E2 E2\n"),
         {"Material STEEL of line 13: it defines material STEEL of line 11 again; the later line holds, as the "
          "analysis program takes it"},
         {"Material  Elastic E2 1e+08", "Material Parallel STEEL E2 E2"}},
        {"a pattern named in other capitals than its loads",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis Gravity h 1\n"),
         {},
         {"Analysis  Gravity  H  1  \n"}},
        {"a truss's switches at 2",
         replaced(truss, "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n",
                  "Element  Truss   T1 N1 N3 STEEL 0.001  2 2  0 0 0  0  \n"),
         {"Element T1 of line 22: its engine line 21 (Element Truss T1 N1 N3 STEEL 0.001 2 2 0 0 0 0) differs from "
          "what the record writes; the analysis program ran that line, so the element takes its values"},
         {"Element  Truss   T1 N1 N3 STEEL 0.001  0 0  0 0 0  0  \n"}},
        // The engine keeps a truss's output code without its sign: -1 writes the truss as 1 does.
        {"a truss's output code at -1",
         replaced(truss, "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n",
                  "Element  Truss   T1 N1 N3 STEEL 0.001  0 -1  0 0 0  0  \n"),
         {},
         {"Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n"}},
        // The engine warns at its later line of a name: the open names the engine lines, not the
        // records beside them.
        {"a truss's line and record given twice",
         replaced(truss,
                  "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n"
                  "GUI_Element  Truss   T1 N1 N3 S1  0 1  0 0 0  0  \n",
                  "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n"
                  "GUI_Element  Truss   T1 N1 N3 S1  0 1  0 0 0  0  \n"
                  "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n"
                  "GUI_Element  Truss   T1 N1 N3 S1  0 1  0 0 0  0  \n"),
         {"Element T1 of line 23: it defines element T1 of line 21 again; the later line holds, as the analysis "
          "program takes it"},
         {"Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n"}},
        {"a damper line beside a truss record of its name",
         replaced(truss, "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n",
                  "Element  Damper  T1 N1 N3 STEEL 0.001 100 1 1 0 0 0\n"),
         {"Element T1 of line 22: the file holds no engine line of its record's kind; the analysis program ran the "
          "Damper of line 21 under its name, so the record is passed over"},
         {"Element  Damper  T1 N1 N3 STEEL 0.001  100  1  1 0  0  0  \n"}},
        {"nodes apart in more digits than six",
         replaced(Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis Gravity H 1\n"),
                  "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 6 3 0",
                  "Node N1 100000 0 0\nNode N2 100000 3 0\nNode N3 100000.3 3 0"),
         {},
         {"Node  N2 100000 3 0\nNode  N3 100000.3 3 0\n"}},
        {"a word where a mode-shape line takes a number",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nMass N2 1\nAnalysis ModeShape 1 x 1 0.05 0.05\n"),
         {"Analysis case ModeShape1 of line 16: its first mode id x is not positive, and the engine refuses such a "
          "case; a save writes it as it stands until it is mended"},
         {"Analysis  ModeShape  1  x  1  0.05  0.05"}},
        {"a word for a time history's step length",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern GroundAccel EQ eq.txt 1 1\n"
                "Analysis Dynamic Newmark EQ 1 None 0 None 0 dt 10 0 0\n"),
         {"Analysis case Dynamic1 of line 16: its time step length dt is not positive, and the engine refuses such a "
          "case; a save writes it as it stands until it is mended"},
         {"Analysis  Dynamic  Newmark  Dynamic1_XGndMot  1  none  0  none  0  dt  10"}},
        // The engine names the number of steps as written ("0.5" reads as 0 steps), and so does
        // its stop on the save; so is a displacement control's target that reads as 0.
        {"time-history steps that read as no whole step",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern GroundAccel EQ eq.txt 1 1\n"
                "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 .5 0 0\n"),
         {"Analysis case Dynamic1 of line 16: its number of steps .5 reads as 0 steps, and the engine refuses such a "
          "case; a save writes it as it stands until it is mended"},
         {"Analysis  Dynamic  Newmark  Dynamic1_XGndMot  1  none  0  none  0  0.01  .5  0  0"}},
        {"a pushover's target that is no number",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis Pushover H 1 x 5 N2 UX\n"),
         {"Analysis case Pushover1 of line 15: its target displacement x reads as 0, and the engine refuses such a "
          "case; a save writes it as it stands until it is mended"},
         {"Analysis  Pushover  H  1  x  5  N2  UX"}},
        {"a load and a mass of more digits than six",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nMass N3 1266.5147955292223\n"
                "LoadPattern NodalLoad W N3 30.842513753404248 0 0 0 0 "
                "-3084.2513753404246\nAnalysis Gravity W 1\n"),
         {},
         {"Mass  N3 1266.5147955292223 1e-06 1e-06 1e-06 1e-06 1e-06 \n",
          "LoadPattern  NodalLoad  W N3 30.842513753404248 0 0 0 0 -3084.2513753404246 \n",
          "GUI_LoadPattern  NodalLoad  W N3 30.842513753404248 0 0 0 0 -3084.2513753404246 \n"}},
        {"a material, a section and a rigid end zone of more digits than six",
         replaced(Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nRigidEndZone Z 0.123456789 0 0 0 0 0\n"
                         "Analysis LoadControl H 1.5 5\n",
                         "Material Bilinear STEEL 2.0e8 0.01 3.3333333333333331 -3.3333333333333331 0.3\n"),
                  "COL STEEL 0 1.0e-2 1.0e-4", "COL STEEL 0 1.0e-2 1.2345678901e-4"),
         {},
         {"Material  Bilinear STEEL 2e+08 0.01 3.333333333333333 -3.333333333333333 0.3 \n",
          "Section BCSection COL STEEL 0 0.01 0.00012345678901 0.0001 ", "RigidEndZone  Z  0.123456789  0  "}},
        {"element, spring and damper numbers of more digits than six",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0 0 0 12.3456789 4.123456789 4 2 4 4 2\n"
                "Element Truss T1 N1 N3 STEEL 0.00123456789 0 0\n"
                "Element Damper D1 N4 N2 STEEL 0.01 90.123456789 0.512345678 0 0 0 0\n"
                "Spring N2 0 123.456789 0 0 0 0 KUXUY 20.123456789\nAnalysis Gravity H 1\n"),
         {},
         {" 12.3456789   4.123456789 4 2 4 4 2 \n", "STEEL 0.00123456789  ", "90.123456789  0.512345678",
          "Spring  N2  0  123.456789  0  0  0  0  KUXUY  20.123456789  \n"}},
        {"an element load of the direction code 2, the element's local axes",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 EC 1\nElemLoadCase EC W 1\n"
                "ElementLoad FEF W 2 0 9 0 0 0 9 0 9 0 0 0 -9\nAnalysis Gravity H 1\n"),
         {},
         {"USER_DEFINED_IN_LOCAL"}},
        {"an element load no element takes, a word among its numbers",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElementLoad FEF W9 0 0 1 0 0 @ 1 0 1 0 0 0 -1\n"
                "Analysis Gravity H 1\n"),
         {"ElementLoad line 15 (ElementLoad FEF W9 0 0 1 0 0 @ 1 0 1 0 0 0 -1): no element takes the record W9 "
          "through its element-load case, so the analysis program applies it to no element; the model holds no such "
          "load, and a save does not write it"},
         {"Analysis  Gravity  H  1  \n"}},
        // So is an element-load case no element names, and the record it alone lists.
        {"an element-load case no element takes, a word for its factor",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElemLoadCase EC W 1.0E\n"
                "ElementLoad FEF W 0 0 9 0 0 0 9 0 9 0 0 0 -9\nAnalysis Gravity H 1\n"),
         {"ElemLoadCase line 15 (ElemLoadCase EC W 1.0E): no element takes the element-load case EC, so the analysis "
          "program applies it to no element; the model holds no such load, and a save does not write it",
          "ElementLoad line 16 (ElementLoad FEF W 0 0 9 0 0 0 9 0 9 0 0 0 -9): no element takes the record W "
          "through its element-load case, so the analysis program applies it to no element; the model holds no such "
          "load, and a save does not write it"},
         {"Analysis  Gravity  H  1  \n"}},
        // So is one beside the program's records (here an area's share, which the open leaves to the
        // areas), of an element the file does not hold; not one that an element line kept as text
        // takes, which a save writes again with that line.
        {"an element load no element takes beside element-load records",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n"
                "GUI_ElementLoad FEF GUI_AREA_LOAD_H B9 UniformElementLoad GRAVITY 2\n"
                "ElementLoad FEF B9_GUI_AREA_LOAD_H 0 0 1 0 0 @ 1 0 1 0 0 0 -1\n"
                "Element Spinner S1 N2 N3 COL 0 0 1 EC 1\nElemLoadCase EC W 1\n"
                "ElementLoad FEF W 0 0 9 0 0 0 9 0 9 0 0 0 -9\nAnalysis Gravity H 1\n"),
         {"Element line 17 (Element Spinner S1 N2 N3 COL 0 0 1 EC 1): the engine refuses the line (\"Unsupported "
          "element type\") and stops there; it is kept as the file holds it, as text, so that a save stops the "
          "engine too",
          "ElementLoad line 16 (ElementLoad FEF B9_GUI_AREA_LOAD_H 0 0 1 0 0 @ 1 0 1 0 0 0 -1): no element takes "
          "the record B9_GUI_AREA_LOAD_H through its element-load case, so the analysis program applies it to no "
          "element; the model holds no such load, and a save does not write it"},
         {"Analysis  Gravity  H  1  \n", "ElemLoadCase EC W 1\n", "ElementLoad FEF W 0 0 9 0 0 0 9 0 9 0 0 0 -9\n"}},
        // A later line of the beam's name of a kind the engine refuses replaces no element: the
        // beam keeps its load (the engine stops on that line, and on the save's copy of it).
        {"an element load beside a later element line of a kind the engine refuses",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 EC 1\nElemLoadCase EC W 1\n"
                "ElementLoad FEF W 0 0 9 0 0 0 9 0 9 0 0 0 -9\nElement Spinner B1 N2 N3 COL 0 0 1 EC 1\n"
                "Analysis Gravity H 1\n"),
         {"Element line 17 (Element Spinner B1 N2 N3 COL 0 0 1 EC 1): the engine refuses the line (\"Unsupported "
          "element type\") and stops there; it is kept as the file holds it, as text, so that a save stops the "
          "engine too"},
         {"ElementLoad  FEF  B1_W  0  0  9  0  0  0  9  0  9  0  0  0  -9  \n", "ElemLoadCase EC W 1\n"}},
        {"a beam and a truss given again, each naming its element-load case: the loads once",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 EC 1\nElement Truss T1 N1 N3 STEEL 0.001 0 1 EC 1\n"
                "ElemLoadCase EC W 1\nElementLoad FEF W 0 0 9 0 0 0 9 0 9 0 0 0 -9\n"
                "Element BeamColumn B1 N2 N3 COL 0 0 1 EC 1\nElement Truss T1 N1 N3 STEEL 0.001 0 1 EC 1\n"
                "Analysis Gravity H 1\n"),
         {"Element B1 of line 18: it defines element B1 of line 14 again; the later line holds, as the analysis "
          "program takes it",
          "Element T1 of line 19: it defines element T1 of line 15 again; the later line holds, as the analysis "
          "program takes it"},
         {}},
        // The element lines and their sections' lines name the material alike, so that the
        // records read back as the same sections.
        {"a damper and a truss on material 0, which the file does not define",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement Damper D1 N4 N2 0 0.01 90 0.5 0 0 0 0\n"
                "Element Truss T1 N1 N3 0 0.001 0 0\nAnalysis Gravity H 1\n"),
         {"Section D1_SEC of line 15: material 0 is not defined; the section keeps the name, and the analysis "
          "program refuses the section until it is defined",
          "Section D1_SEC of line 15: the file holds no engine line of it, so the analysis program did not run it; a "
          "save writes its record alone until the section is edited",
          "Section T1_SEC of line 16: material 0 is not defined; the section keeps the name, and the analysis "
          "program refuses the section until it is defined",
          "Section T1_SEC of line 16: the file holds no engine line of it, so the analysis program did not run it; a "
          "save writes its record alone until the section is edited"},
         {"Element  Damper  D1 N4 N2 0 0.01  90  0.5", "Element  Truss   T1 N1 N3 0 0.001",
          "GUI_Section BCSection D1_SEC 0 0 0.01 ", "GUI_Section BCSection T1_SEC 0 0 0.001 "}},
        // The engine reads an OpenSees law's values as it parses the line, a line a later one
        // replaces too, and warns of a token that is no number: a save leaves the line out.
        {"an OpenSees material given again whose first line holds a token that is no number",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis Gravity H 1\n",
                "Material Elastic STEEL 2.0e8\nMaterial OpenSeesMaterial Bond_SP01 BAR 60 0.02 90 0.42 0.x5 0.8\n"
                "Material OpenSeesMaterial Bond_SP01 BAR 60 0.02 90 0.42 0.5 0.8\n"),
         {"Material BAR of line 13: it defines material BAR of line 12 again; the later line holds, as the "
          "analysis program takes it",
          "Line 12 (Material OpenSeesMaterial Bond_SP01 BAR 60 0.02 90 0.42 0.x5 0.8): token 8, 0.x5, is not a "
          "number; the analysis program warns of it and reads it as 0, and so does the model"},
         {"Material OpenSeesMaterial Bond_SP01 BAR 60 0.02 90 0.42 0.5 0.8\n"}},
        {"a word where a truss line's load factor stands, without a load case",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement Truss T1 N1 N3 STEEL 0.001 0 1 0 x\n"
                "Analysis Gravity H 1\n"),
         {"Line 15 (Element Truss T1 N1 N3 STEEL 0.001 0 1 0 x): token 10, x, is not a number; the analysis "
          "program warns of it and reads it as 0, and so does the model"},
         {"Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \n"}},
        // The engine reads a whole number at its integer positions ("1.0e-3" is 1, a material's
        // buckling switch on): the model holds that number and a save writes it.
        {"a material's switch written with an exponent",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement Truss T1 N1 N3 SHEAR 0.001 0 1\n"
                "Analysis Gravity H 1\n",
                "Material Elastic STEEL 2.0e8\nMaterial Bilinear02 SHEAR 2e8 0.02 250000 0.3 0.5 1.0e-3\n"),
         {"Line 12 (Material Bilinear02 SHEAR 2e8 0.02 250000 0.3 0.5 1.0e-3): token 8, 1.0e-3, is not a whole "
          "number; the analysis program warns of it and reads it as 1, and so does the model"},
         {"Material  Bilinear02 SHEAR 2e+08 0.02 250000 0.3 0.5 1 \n"}},
        // The engine reads every line of an element load and an element-load case, warning of a
        // token that is no number, and replaces it by a later line of its name without a word:
        // the open names both lines and the earlier line's token.
        {"an element load and an element-load case given again, the first of each with a word for a number",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 EC 1\n"
                "ElementLoad FEF W 1 0 x 0 0 0 9 0 9 0 0 0 -9\nElementLoad FEF W 1 0 9 0 0 0 9 0 9 0 0 0 -9\n"
                "ElemLoadCase EC W y\nElemLoadCase EC W 1\nAnalysis Gravity H 1\n"),
         {"ElementLoad W of line 16: it defines element load W of line 15 again; the later line holds, as the "
          "analysis program takes it",
          "ElemLoadCase EC of line 18: it defines element-load case EC of line 17 again; the later line holds, as the "
          "analysis program takes it",
          "Line 15 (ElementLoad FEF W 1 0 x 0 0 0 9 0 9 0 0 0 -9): token 5, x, is not a number; the analysis program "
          "warns of it and reads it as 0, and so does the model",
          "Line 17 (ElemLoadCase EC W y): token 3, y, is not a number; the analysis program warns of it and reads it "
          "as 0, and so does the model"},
         {"ElementLoad  FEF  B1_W  1  0  9  0  0  0  9  0  9  0  0  0  -9  \n"}},
        // An engine line beside its record is read as every line is: a letter after a number (which
        // the engine warns of and reads as the number before it) is named alike on an element
        // load's line and on a nodal load's, and the record stands.
        {"a letter after a force of an element load and of a nodal load beside their records",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 B1_ElemCase 1\n"
                "GUI_LoadCase  W  V\n"
                "GUI_ElementLoad FEF W  B1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  125  0  0  0  0  0  125  0  0  "
                "0  0\n"
                "ElemLoadCase  B1_ElemCase  B1_W  1\n"
                "ElementLoad  FEF  B1_W  0  0  125  0  0A  0  0  0  125  0  0  0  0\n"
                "GUI_LoadPattern  NodalLoad  V N3 0 -10 0 0 0 0\nLoadPattern  NodalLoad  V N3 0 -10A 0 0 0 0\n"
                "GUI_Analysis  Gravity  G1  H  1  V  1  W  1  ON\nAnalysis  Gravity  H  1  V  1\n"),
         {"Line 18 (ElementLoad FEF B1_W 0 0 125 0 0A 0 0 0 125 0 0 0 0): token 7, 0A, is not a number; the analysis "
          "program warns of it and reads it as 0, and so does the model",
          "Line 20 (LoadPattern NodalLoad V N3 0 -10A 0 0 0 0): token 5, -10A, is not a number; the analysis program "
          "warns of it and reads it as -10, and so does the model"},
         {"ElementLoad  FEF  B1_W  0  0  125  0  0  0  0  0  125  0  0  0  0  \n",
          "LoadPattern  NodalLoad  V N3 0 -10 0 0 0 0 \n"}},
        // A whole-number code of the engine's control data is read as every whole number is.
        {"a geometric nonlinearity code of 1.5",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nControlData GeometricNL 1.5\nAnalysis Gravity H 1\n"),
         {"Line 15 (ControlData GeometricNL 1.5): token 2, 1.5, is not a whole number; the analysis program warns of "
          "it and reads it as 1, and so does the model"},
         {"ControlData    GeometricNL  1\n"}},
        {"a letter O for a zero in a load",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern NodalLoad W N3 5 O 0 0 0 0\n"
                "Analysis Gravity W 1\n"),
         {"Line 15 (LoadPattern NodalLoad W N3 5 O 0 0 0 0): token 5, O, is not a number; the analysis program "
          "warns of it and reads it as 0, and so does the model"},
         {"LoadPattern  NodalLoad  W N3 5 0 0 0 0 0 \n"}},
        // The engine builds a shape section of its engine line: where that names other hinge
        // materials than the record, the section takes the line's.
        {"a shape section's engine line of other hinge materials than its record",
         Portal("GUI_Section RECTANGULAR_SECTION R1 HINGE HINGE HINGE HINGE HIN<GE HINGE HINGE HINGE HINGE PM1 0.6 "
                "0.3\nSection BCSection03 R1 HINGE HINGE HINGE HINGE HINGE HINGE HINGE HINGE HINGE PM1 0.18 0.0054 "
                "0.00135 0.00370777 0.018 0.009 0.15 0.15\nElement BeamColumn B1 N2 N3 R1 0 0 1 0 0\n"
                "Analysis Gravity H 1\n",
                "Material Elastic STEEL 2.0e8\nMaterial Bilinear HINGE 2e+08 0.02 250000 250000 0.3\n"
                "InteractionSurface Steel PM1 100 -500 80 0 0 300 -50 100 1.5 2\n"),
         {"Section R1 of line 16: its engine line 17 (Section BCSection03 R1 HINGE HINGE HINGE HINGE HINGE HINGE HINGE "
          "HINGE HINGE PM1 0.18 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15) differs from what the record writes; "
          "the analysis program ran that line, so the section takes its values"},
         {"GUI_Section RECTANGULAR_SECTION R1 HINGE HINGE HINGE HINGE HINGE HINGE HINGE HINGE HINGE PM1 "}},
        // The engine reads a node, a pattern and a group by its name, never as a number: node 01 is
        // not node 1, pattern 01 not pattern 1, and groups -0 and 00 are groups, not "0" (none).
        {"a truss line on node 01 beside its record on node 1",
         NumberedTruss("GUI_Analysis  Gravity  G1  1  1  ON\nAnalysis  Gravity  1  1  \n",
                       "Element  Truss   T1 01 3 STEEL 0.001  0 1  0 0 0  0  \n"
                       "GUI_Element  Truss   T1 1 3 S1  0 1  0 0 0  0  \n"
                       "Element  Truss   T2 2 3 STEEL 0.001  0 1  0 0 0  0  \n"
                       "GUI_Element  Truss   T2 2 3 S1  0 1  0 0 0  0  \n"),
         {"Element T1 of line 24: its engine line 23 (Element Truss T1 01 3 STEEL 0.001 0 1 0 0 0 0) differs from "
          "what the record writes; the analysis program ran that line, so the element takes its values"},
         {"Element  Truss   T1 01 3 STEEL 0.001  0 1  0 0 0  0  \n"}},
        {"a gravity line of pattern 01 beside the record of pattern 1",
         NumberedTruss("GUI_Analysis  Gravity  G1  1  1  ON\nAnalysis  Gravity  01  1  \n"),
         {"Analysis case G1 of line 6: its engine line 7 (Analysis Gravity 01 1) differs from what the record writes; "
          "the analysis program ran that line, so the case takes its values"},
         {"Analysis  Gravity  01  1  \n"}},
        {"truss lines of the force groups -0 and 00 beside records of none",
         NumberedTruss("GUI_Analysis  Gravity  G1  1  1  ON\nAnalysis  Gravity  1  1  \n",
                       "Element  Truss   T1 1 3 STEEL 0.001  0 1  0 0 0  -0  \n"
                       "GUI_Element  Truss   T1 1 3 S1  0 1  0 0 0  0  \n"
                       "Element  Truss   T2 2 3 STEEL 0.001  0 1  0 0 0  00  \n"
                       "GUI_Element  Truss   T2 2 3 S1  0 1  0 0 0  0  \n"),
         {"Element T1 of line 24: its engine line 23 (Element Truss T1 1 3 STEEL 0.001 0 1 0 0 0 -0) differs from "
          "what the record writes; the analysis program ran that line, so the element takes its values",
          "Element T2 of line 26: its engine line 25 (Element Truss T2 2 3 STEEL 0.001 0 1 0 0 0 00) differs from "
          "what the record writes; the analysis program ran that line, so the element takes its values"},
         {"Element  Truss   T1 1 3 STEEL 0.001  0 1  0 0 0  -0  \n",
          "Element  Truss   T2 2 3 STEEL 0.001  0 1  0 0 0  00  \n"}},
        // A time history whose engine line names a motion the file lacks writes no pattern line of
        // its own: a line of its own name is another the engine reads (here on a record file it
        // lacks, so it stops there), kept as the file holds it.
        {"a time history on a motion the file lacks beside a line of its own motion's name",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nMass N2 1 1 1 0 0 0\n"
                "GUI_Analysis  Dynamic  Newmark  EQ  eq.txt  1  1  1  none 0 0 0 none 0 0 0 0.01  10  0.5  0.25  0  "
                "ON\nAnalysis Dynamic Newmark EQ_XG 1 None 0 None 0 0.01 10 0.5 0.25 0\n"
                "LoadPattern GroundAccel EQ_XGndMot missing.txt 1 1\n"),
         {"Analysis case EQ of line 16: its engine line 17 (Analysis Dynamic Newmark EQ_XG 1 None 0 None 0 0.01 10 0.5 "
          "0.25 0) differs from what the record writes; the analysis program ran that line, so the case takes its "
          "values",
          "Analysis case EQ of line 16: its ground motion EQ_XG is not defined in the model; the engine warns and runs "
          "the case without it, and a save writes it as it stands until it is mended"},
         {"LoadPattern GroundAccel EQ_XGndMot missing.txt 1 1\n"}},
        // The engine compares pattern names without case: a line naming one pattern in two
        // spellings names it twice, which no case holds.
        {"a pattern the file lacks named in two spellings",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis AbsDispControl Lp 1 LP 0 0.005 20 N3 UX\n"),
         {"Analysis line 15 (Analysis AbsDispControl Lp 1 LP 0 0.005 20 N3 UX) is no case of the program: its pattern "
          "LP is named twice; it is kept as the file holds it, in its place among the cases"},
         {"Analysis AbsDispControl Lp 1 LP 0 0.005 20 N3 UX\n"}},
        {"a time history's None beside a nodal-load pattern named NONE, which the engine finds first",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern NodalLoad NONE N2 0 0 5\n"
                "LoadPattern GroundAccel ZM eq.txt 1 1\nAnalysis Dynamic Newmark None 0 None 0 ZM 1 0.01 10 0 0\n"),
         {"Analysis line 17 (Analysis Dynamic Newmark None 0 None 0 ZM 1 0.01 10 0 0) is no case of the program: its "
          "ground motion None is no ground-motion pattern of the file; it is kept as the file holds it, in its place "
          "among the cases"},
         {"Analysis Dynamic Newmark None 0 None 0 ZM 1 0.01 10 0 0\n"}},
        // In a file of the program's records, a zero load at the first node is taken for the line
        // a case writes for a pattern of no loads; where a line kept as text runs the pattern and
        // no case writes one, the line stays, so that a save defines the pattern as the file did.
        {"a zero load at the first node defining the pattern of a line kept as text",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern NodalLoad P N1 0 0 0 0 0 0\n"
                "Analysis GenDispControl P 1 0.001 10 N2 UX\nGUI_Output OutFlag 1 1 0 2 2 1 1\n"),
         {},
         {"LoadPattern NodalLoad P N1 0 0 0 0 0 0\n"}},
        {"a zero load at the first node of a pattern NONE beside a time history's None",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern NodalLoad NONE N1 0\n"
                "LoadPattern GroundAccel ZM eq.txt 1 1\nAnalysis Dynamic Newmark None 0 None 0 ZM 1 0.01 10 0 0\n"
                "GUI_Output OutFlag 1 1 0 2 2 1 1\n"),
         {"Analysis line 17 (Analysis Dynamic Newmark None 0 None 0 ZM 1 0.01 10 0 0) is no case of the program: its "
          "ground motion None is no ground-motion pattern of the file; it is kept as the file holds it, in its place "
          "among the cases"},
         {"LoadPattern NodalLoad NONE N1 0\n"}},
        // A gravity case of the pattern writes the zero load itself.
        {"a zero load at the first node of a pattern a gravity case and a line kept as text run",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern NodalLoad P N1 0 0 0 0 0 0\n"
                "Analysis GenDispControl P 1 0.001 10 N2 UX\nAnalysis Gravity P 1\n"
                "GUI_Output OutFlag 1 1 0 2 2 1 1\n"),
         {},
         {"Analysis  Gravity  P  1\n\n//Virtual Nodal Load for Analysis  Gravity\nLoadPattern  NodalLoad  P N1 0 0 0 0 0 0"}},
        {"a time history's None naming a ground motion NONE, in both slots that give it",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern GroundAccel NONE eq.txt 1 1\n"
                "Analysis Dynamic Newmark None 1 None 0 None 1 0.01 10 0 0\n"),
         {},
         {"Analysis  Dynamic  Newmark  Dynamic1_XGndMot  1  Dynamic1_YGndMot  0  Dynamic1_ZGndMot  1  0.01  10  0  0"}},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.what);
        const ModelFile::OpenResult opened = Open(row.file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, row.notes);
        const std::string saved = SaveTwice();
        for (const std::string& text : row.saved)
            EXPECT_NE(saved.find(text), std::string::npos) << text << "\n" << saved;
        ExpectRunsAlike(row.file, saved, {".showNode1", ".NodeEnvelope", ".ElemEnvelope", ".SectionX"});
    }
}

// Two sections the engine cannot build, the first of them the one it stops on: a beam-column
// section before the section of a shape record, each without materials; a fibre section of
// undefined fibres (a line the program keeps as text) before a beam-column section without its
// material, and the other way round. The save writes them in the file's order, so that the engine
// stops on the first as it does on the file.
// Forms whose save the reopen read otherwise than the open read the file: the reopen names nothing
// the open did not, the second save is the first, and the engine runs file and save alike.
TEST_F(ModelFileAsTheEngineReadsTest, TheReopenReadsTheSaveAsTheOpenReadTheFile)
{
    const std::string beam = "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n";
    const std::string dynamic =
        "GUI_Analysis Dynamic Newmark EQ eq.txt 1 1 1 none 0 0 0 none 0 0 0 0.01 10 0.5 0.25 0 ON\n";
    const struct {
        const char* what;
        std::string file;
        std::string once;  // a text the save holds once
    } rows[] = {
        // The engine compares pattern names without case: a record naming one pattern in two
        // spellings names it once, with the later factor, under the first spelling (which a save
        // gives the load case it makes).
        {"a record naming a pattern in two spellings",
         Portal(beam + "GUI_Analysis LoadControl LC1 W 1 w 2 10 ON\nGUI_Output OutFlag 1 1 0 2 2 1 1\n"),
         "GUI_Analysis  LoadControl  LC1  W  2  10"},
        // The second time history of a name is refused; the line kept as text stays before the
        // record that followed it, which a line right after it would pair with.
        {"a line kept as text after a case refused as a duplicate",
         Portal(beam + dynamic + dynamic +
                "Analysis Pushover H 1 0.1\nGUI_Analysis Pushover P2 H 1 0.1 10 N9 UX ON\n"
                "GUI_Output OutFlag 1 1 0 2 2 1 1\n"),
         "Analysis Pushover H 1 0.1\nGUI_Analysis  Pushover  P2"},
        // An element line kept as text names the element-load case of B1: the case's lines are
        // kept with it, and B1 does not write them a second time.
        {"an element-load case a kept element line and an element of the model name",
         Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 B1_ElemCase 1 0 0 0\n"
                "Element BeamColumnX B9 N2 N3 COL 0 0 1 B1_ElemCase 1 0 0 0\n"
                "GUI_ElementLoad FEF DL B1 UniformElementLoad GRAVITY 10\n"
                "ElemLoadCase B1_ElemCase B1_DL 1.2\nElementLoad FEF B1_DL 0 0 30 0 0 0 30 0 30 0 0 0 -30\n"
                "GUI_Output OutFlag 1 1 0 2 2 1 1\n"),
         "ElementLoad FEF B1_DL"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ModelFile::OpenResult opened = Open(row.file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string saved = SaveTwice();
        ExpectTheReopenNamesNothingNew(opened.read.notes, saved);
        const std::size_t at = saved.find(row.once);
        EXPECT_NE(at, std::string::npos) << row.once << "\n" << saved;
        EXPECT_EQ(saved.find(row.once, at + 1), std::string::npos) << row.once << "\n" << saved;
        ExpectRunsAlike(row.file, saved, {".showNode1", ".NodeEnvelope", ".ElemEnvelope", ".SectionX"});
    }
}

TEST_F(ModelFileAsTheEngineReadsTest, SectionsAreSavedInTheFilesOrder)
{
    const std::string plain = "Section BCSection03 AN0 0 0 0 0 0 0 0 0 0 0 5.85 58.0353 20.8927 0.312674 7.93472 "
                              "4.76083 2.925 2.925\n";
    const std::string fibres = "Section FiberSection FS 2 F1 F4\n";
    const std::string missing = "Section BCSection BCT SEEL 0 0.02 4.5e-4 1.28e-4 2e-3 1e-3 1e-3 0.012 0.008\n";
    const struct {
        const char* what;
        std::string sections;
        const char* first;      // the line the engine stops on, as the save writes it
        const char* second;     // the other, which the save writes after it
        const char* stop;       // the engine's message of the first
        const char* untouched;  // of the second, which neither run reaches
    } rows[] = {
        {"a beam-column section before a shape record's",
         plain + "GUI_Section CHANNEL_SECTION CH1 0 0 0 0 0 0 0 0 0 0 10 4 0.5 0.3\n"
                 "Section  BCSection03 CH1 0 0 0 0 0 0 0 0 0 0 6.7 108.558 10.8704 0.390233 21.7117 3.95934 3 4\n",
         "Section BCSection03 AN0 ", "GUI_Section CHANNEL_SECTION CH1 ", "Material assigned error in Section AN0!",
         "Section CH1"},
        {"a fibre section kept as text before a beam-column section", fibres + missing,
         "Section FiberSection FS 2 F1 F4", "Section BCSection BCT ", "Fiber assigned error in Section FS!",
         "Section BCT"},
        {"a beam-column section before a fibre section kept as text", missing + fibres, "Section BCSection BCT ",
         "Section FiberSection FS 2 F1 F4", "Material assigned error in Section BCT!", "Section FS"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string file = Portal(row.sections + "Analysis Gravity H 1\n");
        ASSERT_TRUE(Open(file).read.completed);
        const std::string saved = SaveTwice();
        const std::size_t first = saved.find(row.first);
        ASSERT_NE(first, std::string::npos) << saved;
        EXPECT_LT(first, saved.find(row.second)) << saved;
        for (const std::string& text : {file, saved}) {
            const EngineRun run = EngineRun::Run(text);
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_NE(run.err.find(row.stop), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find(row.untouched), std::string::npos) << run.err;
        }
        ExpectRunsAlike(file, saved);
    }
}

// The fibres kept as text go under the sections' heading, before the fibre sections that name
// them: a file of fibre sections alone saves its lines where it always did.
// A nodal-load pattern no analysis runs, named as a factor of an analysis line or as a displacement
// control's node: its engine line is no line of a case, the save writes its record alone, and the
// reopen names nothing the open did not (only the patterns of the analysis lines ran).
TEST_F(ModelFileAsTheEngineReadsTest, APatternNamedAsAnotherTokenOfAnAnalysisLineDidNotRun)
{
    for (const char* lines : {"LoadPattern NodalLoad 2 N2 0 5 0\nAnalysis Gravity H 2\n",
                              "LoadPattern NodalLoad N3 N2 0 5 0\nAnalysis AbsDispControl H 1 0.001 5 N3 UX\n"}) {
        SCOPED_TRACE(lines);
        const std::string file = Portal(std::string("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n") + lines);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_TRUE(opened.read.notes.empty()) << opened.read.notes.front();
        const std::string saved = SaveTwice();
        EXPECT_TRUE(againNotes.empty()) << againNotes.front();
        ExpectRunsAlike(file, saved);
    }
}

// The same of an analysis line the program keeps as text (a generalised displacement control):
// the patterns named as its factor and as its node are no patterns of a line that runs, and the
// save writes their loads as records alone.
TEST_F(ModelFileAsTheEngineReadsTest, APatternNamedAsAnotherTokenOfAKeptAnalysisLineIsWrittenAsItsRecord)
{
    const std::string file = Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n"
                                    "LoadPattern NodalLoad 1 N2 0 5 0\nLoadPattern NodalLoad N3 N2 0 5 0\n"
                                    "Analysis GenDispControl H 1 0.001 5 N3 UX\n");
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Analysis GenDispControl H 1 0.001 5 N3 UX\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("LoadPattern  NodalLoad  H "), std::string::npos) << saved;
    for (const char* pattern : {"1", "N3"}) {
        EXPECT_EQ(saved.find(std::string("\nLoadPattern  NodalLoad  ") + pattern + " "), std::string::npos) << saved;
        EXPECT_NE(saved.find(std::string("GUI_LoadPattern  NodalLoad  ") + pattern + " "), std::string::npos) << saved;
    }
    ExpectRunsAlike(file, saved);
}

// A section line of a type the engine does not know, kept as text, names a section the model makes
// for a truss record: the sections keep the places of their own lines, and the save writes the same
// bytes again.
TEST_F(ModelFileAsTheEngineReadsTest, ASectionLineKeptAsTextHoldsNoPlaceOfTheSectionItNames)
{
    const std::string file = Portal(
        "Element BeamColumn B1 N2 N3 COL2 0 0 1 0 0\n"
        "Element  Truss   T1 N1 N3 STEEL 0.01  0 0  0 0 0  0\nGUI_Element  Truss   T1 N1 N3 BSEC  0 0  0 0 0  0\n"
        "Analysis Gravity H 1\n",
        "Material Elastic STEEL 2.0e8\n"
        "Section B;Section BSEC STEEL 0 0.01 0.0002 0.0001 1e-05 0.001 0.0005 0.005 0.004\n"
        "Section BCSection COL2 STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n");
    ASSERT_TRUE(Open(file).read.completed);
    const std::string saved = SaveTwice();
    const auto at = [&saved](const char* text) {
        const std::size_t found = saved.find(text);
        EXPECT_NE(found, std::string::npos) << text << "\n" << saved;
        return found;
    };
    EXPECT_LT(at("Section B;Section BSEC "), at("Section BCSection COL2 "));
    EXPECT_LT(at("Section BCSection COL2 "), at("Section BCSection BSEC "));
    ExpectRunsAlike(file, saved);
}

TEST_F(ModelFileAsTheEngineReadsTest, KeptFibresStandUnderTheSectionsHeading)
{
    ASSERT_TRUE(Open(ReadFileText(TestPaths::Examples() + "/fibre_cantilever_pushover.ipt")).read.completed);
    const std::string saved = SaveTwice();
    const std::size_t heading = saved.find("% SECTION DATA %");
    ASSERT_NE(heading, std::string::npos) << saved;
    EXPECT_EQ(saved.find("% SECTION DATA %", heading + 1), std::string::npos) << saved;
    EXPECT_LT(heading, saved.find("Fiber UniaxialFiber")) << saved;
    EXPECT_LT(saved.find("Fiber UniaxialFiber"), saved.find("Section FiberSection")) << saved;
}

// Lines the analysis program stops on that no model can hold: the open is refused, naming the
// line, and the model held before stays (its save the same bytes).
TEST_F(ModelFileAsTheEngineReadsTest, LinesTheEngineStopsOnThatNoModelHoldsRefuseTheOpen)
{
    const struct {
        const char* what;
        std::string line;
        std::string message;
    } rows[] = {
        {"a control-data line without its code", "ControlData GeometricNL\n",
         "ControlData GeometricNL\nthe line holds 2 tokens where the analysis program reads at least 3"},
        {"a diaphragm on a master the file lacks", "Constraint Diaphragm F1 N9 N2 N3\n",
         "diaphragm F1: its master node N9 is not defined; the analysis program stops on the line"},
        {"an adapted law without its name", "Material OpenSeesMaterial Steel01\n",
         "Material OpenSeesMaterial Steel01\nthe line holds 3 tokens where the analysis program reads at least 4"},
        {"a spring term of no two degrees of freedom", "Spring N2 0 500 0 0 0 0 Kxx 20\n",
         "spring of node N2: its term Kxx names no two degrees of freedom of UX, UY, UZ, RX, RY, RZ"},
        {"an element given twice, the first on a material the file lacks",
         "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement Truss T2 N2 N4 IRON 0.001\n"
         "Element Truss T2 N2 N4 STEEL 0.001\n",
         "Element T2 of line 15: its material IRON is not defined, and the analysis program stops on it before line "
         "16 gives the element again"},
        // The engine's other lookups of an element line, each given again by a line of another kind.
        {"an element given twice, the first on a section the file lacks",
         "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement BeamColumn T2 N2 N4 NOSEC 0 0 1 0 0\n"
         "Element Truss T2 N2 N4 STEEL 0.001\n",
         "Element T2 of line 15: its section NOSEC is not defined, and the analysis program stops on it before line "
         "16 gives the element again"},
        {"an element given twice, the first on a rigid end zone the file lacks",
         "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement BeamColumn T2 N2 N4 COL Z9 0 1 0 0\n"
         "Element Truss T2 N2 N4 STEEL 0.001\n",
         "Element T2 of line 15: its rigid end zone Z9 is not defined, and the analysis program stops on it before "
         "line 16 gives the element again"},
        {"an element given twice, the first a gap on one node",
         "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nElement Gap T2 N2 N2 STEEL 0 0\n"
         "Element Truss T2 N2 N4 STEEL 0.001\n",
         "Element T2 of line 15: its nodes N2 and N2 stand at one place, and the analysis program stops on it before "
         "line 16 gives the element again"},
    };
    const std::string held = Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nAnalysis Gravity H 1\n");
    ASSERT_TRUE(Open(held).read.completed);
    const std::string saved = SaveTwice();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string file = Portal(row.line.find("Element") == 0 ? row.line + "Analysis Gravity H 1\n"
                                                                      : "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n" +
                                                                            row.line + "Analysis Gravity H 1\n");
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 1);
        ASSERT_TRUE(Open(saved).read.completed);
        const std::string path = (directory / "REFUSED.ipt").string();
        WriteFileText(path, file);
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_FALSE(opened.read.completed);
        EXPECT_NE(opened.read.message.find(row.message), std::string::npos) << opened.read.message;
        EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 3);
        EXPECT_EQ(SaveTwice(), saved);
    }
}

// Two lines of kinds the analysis program refuses, of two keywords: it stops on the first in the
// file; the open keeps both as text and says that a save, which writes each among the lines of its
// kind, may stop the analysis program on the other first.
TEST_F(ModelFileAsTheEngineReadsTest, TwoLinesTheEngineStopsOnAreNamedWithTheFirst)
{
    const std::string file = Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern Grb X\n"
                                    "ElementLoad Foo Y\nAnalysis Gravity H 1\n");
    const EngineRun ran = EngineRun::Run(file);
    EXPECT_EQ(ran.exitStatus, 1);
    EXPECT_NE(ran.err.find("Grb"), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find("Foo"), std::string::npos) << ran.err;

    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::vector<std::string> notes = {
        "ElementLoad line 16 (ElementLoad Foo Y): the engine refuses the kind Foo and stops there; it is kept as the "
        "file holds it, as text, so that a save stops the engine too",
        "LoadPattern line 15 (LoadPattern Grb X): the engine refuses the kind Grb and stops there; it is kept as the "
        "file holds it, as text, so that a save stops the engine too",
        "Lines 15 and 16 each stop the analysis program as it parses the file; it stops on the first of them, line 15 "
        "(LoadPattern Grb X), and a save, which writes each line among the lines of its kind, may put another of them "
        "first"};
    EXPECT_EQ(opened.read.notes, notes);
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("LoadPattern Grb X"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ElementLoad Foo Y"), std::string::npos) << saved;
    EXPECT_EQ(EngineRun::Run(saved).exitStatus, 1);
}

// A displacement control whose target reads as 0 stops the engine as it reads the line, as a line of
// a kind it refuses does: beside such a line the open names both, the first where the engine stops,
// since a save may put the other first.
TEST_F(ModelFileAsTheEngineReadsTest, ADisplacementControlOfTargetZeroIsALineTheEngineStopsOnAsItParses)
{
    for (const char* method : {"AbsDispControl", "Pushover", "GenDispControl"}) {
        SCOPED_TRACE(method);
        const std::string file = Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern Grb X\nAnalysis " +
                                        std::string(method) + " H 1 0 10 N2 UX\n");
        const EngineRun ran = EngineRun::Run(file);
        EXPECT_EQ(ran.exitStatus, 1);
        EXPECT_NE(ran.err.find("Grb"), std::string::npos) << ran.err;

        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string named = "Lines 15 and 16 each stop the analysis program as it parses the file; it stops "
                                  "on the first of them, line 15 (LoadPattern Grb X)";
        EXPECT_EQ(NotesBeginningWith(opened.read.notes, named), 1) << testing::PrintToString(opened.read.notes);
        EXPECT_EQ(EngineRun::Run(SaveTwice()).exitStatus, 1);
    }
}

// An OpenSees material short of its law's parameters stops the engine as it parses the file, before
// a later line of a kind it refuses: the open names both, the first the material.
TEST_F(ModelFileAsTheEngineReadsTest, AShortOpenSeesMaterialIsALineTheEngineStopsOnAsItParses)
{
    const std::string file =
        Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern Grb X\nAnalysis Gravity H 1\n",
               "Material Elastic STEEL 2.0e8\nMaterial OpenSeesMaterial Steel01 S1 250 2e5\n");
    const EngineRun ran = EngineRun::Run(file);
    EXPECT_EQ(ran.exitStatus, 1);
    EXPECT_NE(ran.err.find("Material OpenSeesMaterial Steel01 takes at least"), std::string::npos) << ran.err;

    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string named = "Lines 12 and 16 each stop the analysis program as it parses the file; it stops on "
                              "the first of them, line 12 (Material OpenSeesMaterial Steel01 S1 250 2e5)";
    EXPECT_EQ(NotesBeginningWith(opened.read.notes, named), 1) << testing::PrintToString(opened.read.notes);
}

// A time history naming a ground motion the file lacks in one direction and one the file defines in
// another: the save writes the one as a name and the other as its own motion, and its open reads
// them so, with the notes of the file's open.
TEST_F(ModelFileAsTheEngineReadsTest, ATimeHistoryOfAnUndefinedMotionBesideADefinedOneReopensAlike)
{
    const std::string file = Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern GroundAccel ZM eq.txt 1 1\n"
                                    "Analysis Dynamic Newmark EQQ 1 None 0 ZM 1 0.01 10 0 0 0\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string saved = SaveTwice();
    EXPECT_NE(saved.find("Analysis  Dynamic  Newmark  EQQ  1  none  0  Dynamic1_ZGndMot  1"), std::string::npos)
        << saved;
    ASSERT_EQ(opened.read.notes.size(), 1U);
    EXPECT_NE(opened.read.notes[0].find("its ground motion EQQ is not defined in the model"), std::string::npos);
    ASSERT_EQ(againNotes.size(), 1U);
    EXPECT_NE(againNotes[0].find("its ground motion EQQ is not defined in the model"), std::string::npos)
        << againNotes[0];
}

// A gravity analysis of a pattern the file defines nowhere, on a frame whose beam carries element
// loads: the engine stops on the pattern, and so does every save, the second the bytes of the
// first.
TEST_F(ModelFileAsTheEngineReadsTest, AGravityAnalysisOfAnUndefinedPatternBesideElementLoadsStopsOnEverySave)
{
    // With the element's factor 0 the loads are zero: the save writes none, and the case's record
    // alone names their load case (which the reopen must not take for a pattern the save defines).
    for (const char* factor : {"1", "0"}) {
        SCOPED_TRACE(factor);
        const std::string file = Portal(std::string("Element BeamColumn B1 N2 N3 COL 0 0 1 B1_EC ") + factor +
                                        "\nElemLoadCase B1_EC B1_W 1\nElementLoad FEF B1_W 0 0 4 0 0 0 2 0 4 0 0 0 -2\n"
                                        "Analysis Gravity NONE 1\n");
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string saved = SaveTwice();
        ASSERT_EQ(againNotes.size(), 1U);
        EXPECT_NE(againNotes[0].find("its pattern NONE is not defined in the model"), std::string::npos)
            << againNotes[0];
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 1);
        ExpectRunsAlike(file, saved);
    }
}

// A nodal load no analysis applies, beside a line of its pattern's name of a kind the engine
// refuses: the save writes the load's record alone, and its open names no more than the file's.
TEST_F(ModelFileAsTheEngineReadsTest, ALoadNoAnalysisAppliesBesideARefusedPatternLineReopensAlike)
{
    const std::string file =
        Portal("Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\nLoadPattern NodalTLoad P N2 1 0 0 0 0 0\n"
               "LoadPattern NodalLoad P N3 5 0 0 0 0 0\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    SaveTwice();
    ASSERT_EQ(opened.read.notes.size(), 1U);
    ASSERT_EQ(againNotes.size(), 1U) << againNotes.back();
    EXPECT_NE(againNotes[0].find("the engine refuses the kind NodalTLoad"), std::string::npos) << againNotes[0];
}

}  // namespace
