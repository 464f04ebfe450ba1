// A save runs as the file ran. Each model of the data folder's roundtrip set is opened
// (ModelFile::Open), saved as the main window saves (ModelFile::SaveAs), opened and saved again
// (the same bytes), and run by the engine program as the file and as the save: both end alike
// (the same stop text when they stop) and give the same node results. What the open could not
// take as the file gave it is named in its notes, with its line.
#include "Format/InputText.h"
#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/FloorOnFourBars.h"
#include "files/support/ModelFileTestSupport.h"
#include "files/support/TrussModel.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path SaveRunData() { return fs::path(TestPaths::GoldenModel()).parent_path() / "roundtrip"; }

// A model file and what its open and save must give.
struct SaveRunRow {
    std::string what;
    std::string file;
    // The open's notes, exactly, in order.
    std::vector<std::string> notes;
    // Texts the save holds, in this order.
    std::vector<std::string> savedInOrder;
    // Texts the save must not hold.
    std::vector<std::string> notSaved;
    // The main window spreads the area loads after each open.
    bool spreadAreaLoads = false;
};

struct SaveRunCase {
    const char* file;
    // The open's notes, exactly, in order.
    std::vector<std::string> notes;
    // Texts the save holds, in this order.
    std::vector<std::string> savedInOrder;
    // Texts the save must not hold.
    std::vector<std::string> notSaved;
};

const std::vector<SaveRunCase>& SaveRunCases()
{
    static const std::vector<SaveRunCase> cases = {
        // An engine line no record stands behind is a case where the file ran it: between the two cases.
        {"saverun_unbacked_analysis.ipt",
         {"Analysis line 8 (Analysis LoadControl WIND 1 10) stands beside no record of the program: it becomes the "
          "case LoadControl2"},
         {"GUI_Analysis  Gravity  G1", "Analysis  Gravity  DEAD  1",
          "GUI_Analysis  LoadControl  LoadControl2  WIND  1  10  ON\nAnalysis  LoadControl  WIND  1  10\n",
          "GUI_Analysis  LoadControl  L2", "Analysis  LoadControl  DEAD  0.5  5\n"},
         {}},
        // The truss record's section is made of what its engine line gives, as the engine runs it.
        {"saverun_undefined_section.ipt",
         {"Element T2 of line 27: its section S9 is not defined; it is made of the material STEEL and the area "
          "0.001 of line 26, as the engine takes the element"},
         {"Element  Truss   T2 N2 N3 STEEL 0.001  0 1 ", "GUI_Element  Truss   T2 N2 N3 S9  0 1 ",
          "Section BCSection S9 STEEL "},
         {"Undefined!"}},
        {"saverun_zero_modes.ipt",
         {"Analysis case M1 of line 6: the file holds no engine line of it, so the analysis program did not run "
          "it; it opens disabled, as the file ran without it; enabled, the engine refuses it: its number of modes 0 is not positive"},
         {"\nGUI_Analysis  ModeShape  M1  0  1  1  0.05  0.05  OFF\n", "GUI_Analysis  Gravity  G1"},
         {"\nAnalysis  ModeShape"}},
        {"saverun_zero_load_steps.ipt",
         {"Analysis case L0 of line 8: the file holds no engine line of it, so the analysis program did not run "
          "it; it opens disabled, as the file ran without it; enabled, the engine refuses it: its number of load steps 0 is below 1"},
         {"GUI_Analysis  Gravity  G1", "\nGUI_Analysis  LoadControl  L0  WIND  1  0  OFF\n"},
         {"\nAnalysis  LoadControl"}},
        {"saverun_pushover_missing_node.ipt",
         {"Analysis case P1 of line 8: the file holds no engine line of it, so the analysis program did not run "
          "it; it opens disabled, as the file ran without it; enabled, the engine refuses it: its monitored node N9 is not defined"},
         {"GUI_Analysis  Gravity  G1", "\nGUI_Analysis  Pushover  P1  WIND  1  0.001  10  N9  UX  OFF\n"},
         {"\nAnalysis  Pushover"}},
        {"saverun_dynamic_zero_step.ipt",
         {"Analysis case D1 of line 8: the file holds no engine line of it, so the analysis program did not run "
          "it; it opens disabled, as the file ran without it; enabled, the engine refuses it: its time step length 0 is not positive"},
         {"GUI_Analysis  Gravity  G1", "\nGUI_Analysis  Dynamic  Newmark  D1  none 0 0 0 none 0 0 0 none 0 0 0 0  "
                                       "100  0.5  0.25  0  OFF\n"},
         {"\nAnalysis  Dynamic"}},
        // The engine's own file: it stops at T2 on IRON, and so does the save, which writes the
        // section made of T2's line as its record alone (a section line of IRON would stop the
        // engine before the elements).
        {"saverun_undefined_material.ipt",
         {"Section T2_SEC of line 13: material IRON is not defined; the section keeps the name, and the analysis "
          "program refuses the section until it is defined",
          "Section T2_SEC of line 13: the file holds no engine line of it, so the analysis program did not run it; a "
          "save writes its record alone until the section is edited"},
         {"Element  Truss   T2 2 3 IRON 0.001  ", "GUI_Section BCSection T2_SEC IRON "},
         {"Undefined!", "\nSection BCSection T2_SEC"}},
        // 12345.62 and 12345.64 are one line in six digits: the first save writes it once.
        {"saverun_grid_six_digits.ipt",
         {"Grid line 12345.64 of line 8 and grid line 12345.62 of line 8 lie apart in the file but at one line in "
          "its six significant digits (12345.6): a save writes one grid line there"},
         {"GUI_GRID  XDIR  0  12345.6\n"},
         {"12345.6  12345.6"}},
        // Two supports 0.3 apart at x = 100000: the save writes them as the file gives them.
        {"saverun_nodes_six_digits.ipt",
         {},
         {"GUI_GRID  XDIR  0  4  8  100000\n", "Node  N4 100000.1 0 0\n", "Node  N5 100000.4 0 0\n"},
         {}},
    };
    return cases;
}

// ---------------------------------------------------------------------------------------------
// Engine lines are records

// The file line (counted from 1) of the first line holding text (a text that begins with a line
// feed: the first line that begins with the rest).
std::string LineOf(const std::string& file, const std::string& text)
{
    std::size_t at = file.find(text);
    if (at == std::string::npos) return "?";
    if (text.front() == '\n') ++at;
    return std::to_string(1 + std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The note of an engine Analysis line edited beside the record of the case WIND, the engine
// line as the file gives it.
std::string WindEditedNote(const std::string& file, const std::string& engineLine)
{
    return "Analysis case WIND of line " + LineOf(file, "GUI_Analysis  LoadControl") + ": its engine line " +
           LineOf(file, engineLine) + " (" + engineLine +
           ") differs from what the record writes; the analysis program ran that line, so the case takes its values";
}

// The engine's Analysis lines of a file, each as its tokens one blank apart, in file order.
std::vector<std::string> AnalysisLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream tokens(line);
        std::string token, joined;
        while (tokens >> token) joined += (joined.empty() ? "" : " ") + token;
        if (joined.rfind("Analysis ", 0) == 0 || joined.rfind("ANALYSIS ", 0) == 0) lines.push_back(joined);
    }
    return lines;
}

// The same truss as the engine alone reads it: no line of the program's own.
std::string EngineTruss(const std::string& lines)
{
    return "KORVAL\nA plane truss for the engine\nkN\nm\n"
           "Node  N1 0 0 0\nNode  N2 8 0 0\nNode  N3 4 3 0\n"
           "DOF  N1 -1 -1 -1 -1 -1 -1\nDOF  N2 -1 -1 -1 -1 -1 -1\nDOF  N3 0 0 -1 -1 -1 -1\n"
           "LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0\n"
           "Material  Elastic STEEL 2e+08 0.3\n"
           "Element  Truss  T1 N1 N3 STEEL 0.001\nElement  Truss  T2 N2 N3 STEEL 0.001\n" +
           lines + "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

// The floor on four bars, its load going to its corners ("BY_NODAL_LOAD"), run by the gravity
// case G1, as the program saves it.
std::string FloorModel() { return FloorOnFourBars("BY_NODAL_LOAD"); }

// Two cantilevers from N1, E1 along X and E2 along Z, loaded through the element-load case C1
// (E1 by 1.5 times, E2 by 0.5 times), with a nodal load DEAD at N2 run by a gravity analysis.
std::string FixedEndForceModel()
{
    return "KORVAL\nTwo cantilevers with fixed-end forces\nkN\nm\n"
           "Node  N1 0 0 0\nNode  N2 4 0 0\nNode  N3 0 0 4\n"
           "DOF  N1 -1 -1 -1 -1 -1 -1\n"
           "LoadPattern  NodalLoad  DEAD N2 0 -1 0 0 0 0\n"
           "Material  Elastic STEEL 2e+08 0.3\n"
           "Section BCSection S1 STEEL 0 0.01 1e-04 1e-04 1e-04 1e-04 1e-04 0.005 0.005\n"
           "ElementLoad  FEF  F1  0  0 10 0 0 0 10  0 10 0 0 0 -10\n"
           "ElementLoad  FEF  F2  0  0 0 4 0 -4 0  0 0 4 0 4 0\n"
           "ElemLoadCase  C1  F1  2  F2  1\n"
           "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1.5\n"
           "Element  BeamColumn  E2 N1 N3 S1 0 0 1 C1 0.5\n"
           "Analysis  Gravity  DEAD  1\n"
           "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}

// A channel section's record as the program writes it, without materials.
const std::string kChannelRecord = "GUI_Section CHANNEL_SECTION CH1 0 0 0 0 0 0 0 0 0 0 10 4 0.5 0.3\n";

std::vector<SaveRunRow> EngineLineCases()
{
    std::vector<SaveRunRow> cases;
    {
        const std::string file = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                                            "GUI_Analysis  LoadControl  WIND  WIND  1  10  ON\n"
                                            "Analysis LoadControl WIND 2 20\n");
        cases.push_back({"an engine line edited beside its record",
                         file,
                         {WindEditedNote(file, "Analysis LoadControl WIND 2 20")},
                         {"GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n",
                          "GUI_Analysis  LoadControl  WIND  WIND  2  20  ON\nAnalysis  LoadControl  WIND  2  20\n"},
                         {"WIND  1  10"}});
    }
    {
        const std::string file =
            TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                       "Analysis  LoadControl  WIND  1  10\n"
                       "GUI_Analysis  LoadControl  L3  DEAD  0.5  5  ON\nAnalysis  LoadControl  DEAD  0.5  5\n"
                       "Analysis LoadControl WIND 1 10\n");
        const std::string first = LineOf(file, "Analysis  LoadControl  WIND  1  10");
        const std::string last = LineOf(file, "Analysis LoadControl WIND 1 10");
        cases.push_back(
            {"two engine lines of equal text in their places",
             file,
             {"Analysis line " + first +
                  " (Analysis LoadControl WIND 1 10) stands beside no record of the program: it becomes "
                  "the case LoadControl2",
              "Analysis line " + last +
                  " (Analysis LoadControl WIND 1 10) stands beside no record of the program: it becomes "
                  "the case LoadControl4"},
             {"Analysis  Gravity  DEAD  1", "GUI_Analysis  LoadControl  LoadControl2  WIND  1  10  ON\n",
              "Analysis  LoadControl  WIND  1  10\n", "Analysis  LoadControl  DEAD  0.5  5\n",
              "GUI_Analysis  LoadControl  LoadControl4  WIND  1  10  ON\n", "Analysis  LoadControl  WIND  1  10\n"},
             {}});
    }
    {
        const std::string file = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                                            "GUI_Analysis  LoadControl  L2  ON\nAnalysis  LoadControl  WIND  1  10\n");
        cases.push_back(
            {"an analysis record the program cannot read",
             file,
             {"Analysis record of line " + LineOf(file, "GUI_Analysis  LoadControl") +
                  " cannot be read (LoadControlNLSAnalysisCommand is lack!): it is passed over, and the "
                  "engine lines beside it make cases of their own",
              "Analysis line " + LineOf(file, "\nAnalysis  LoadControl") +
                  " (Analysis LoadControl WIND 1 10) stands beside no record of the program: it becomes "
                  "the case LoadControl2"},
             {"GUI_Analysis  LoadControl  LoadControl2  WIND  1  10  ON\n", "Analysis  LoadControl  WIND  1  10\n"},
             {"L2"}});
    }
    {
        const std::string file = EngineTruss("Analysis  ModeShape  0  1  1  0.05  0.05\nAnalysis  Gravity  DEAD  1\n");
        cases.push_back({"engine analysis lines only, one of 0 modes",
                         file,
                         {"Analysis case ModeShape1 of line " + LineOf(file, "Analysis  ModeShape") +
                          ": its number of modes 0 is not positive, and the engine refuses such a case; a save writes "
                          "it as it stands until it is mended"},
                         {"GUI_Analysis  ModeShape  ModeShape1  0  1  1  0.05  0.05  ON\n",
                          "Analysis  ModeShape  0  1  1  0.05  0.05", "GUI_Analysis  Gravity  Gravity2  DEAD  1  ON\n",
                          "Analysis  Gravity  DEAD  1"},
                         {}});
    }
    {
        // The engine line of a nodal load edited beside its record: the load the engine ran.
        std::string file = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n");
        const std::string engineLine = "LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n";
        file.replace(file.find(engineLine), engineLine.size(), "LoadPattern NodalLoad DEAD N3 0 -100\n");
        cases.push_back({"an engine nodal load edited beside its record",
                         file,
                         {"Nodal load DEAD of node N3 of line " + LineOf(file, "GUI_LoadPattern  NodalLoad  DEAD") +
                          ": its engine line " + LineOf(file, "LoadPattern NodalLoad DEAD") +
                          " (LoadPattern NodalLoad DEAD N3 0 -100) differs from what the record writes; the analysis "
                          "program ran that line, so the load takes its values"},
                         {"LoadPattern  NodalLoad  DEAD N3 0 -100 0 0 0 0 \n",
                          "GUI_LoadPattern  NodalLoad  DEAD N3 0 -100 0 0 0 0 \n"},
                         {"-120"}});
    }
    {
        // DL is defined nowhere: the engine stops on the line of DL, and a record of DL without
        // its line did not run. Enabled, the record would write its zero load of DL, and the save
        // would run the line the file stopped on.
        const std::string file = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                                            "Analysis  Gravity  DL  1.2\n"
                                            "GUI_Analysis  Gravity  GRAV  DL  0.2  ON\n");
        cases.push_back({"a gravity record without its line on a pattern defined nowhere",
                         file,
                         {"Analysis line " + LineOf(file, "Analysis  Gravity  DL") +
                              " (Analysis Gravity DL 1.2) stands beside no record of the program: it becomes the "
                              "case Gravity2",
                          "Analysis case Gravity2 of line " + LineOf(file, "Analysis  Gravity  DL") +
                              ": its pattern DL is not defined in the model, and the engine refuses such a case; a "
                              "save writes it as it stands until it is mended",
                          "Analysis case GRAV of line " + LineOf(file, "GUI_Analysis  Gravity  GRAV") +
                              ": the file holds no engine line of it, so the analysis program did not run it; it "
                              "opens disabled, as the file ran without it"},
                         {"GUI_Analysis  Gravity  Gravity2  DL  1.2  ON\nAnalysis  Gravity  DL  1.2  \n",
                          "GUI_Analysis  Gravity  GRAV  DL  0.2  OFF\n"},
                         {"LoadPattern  NodalLoad  DL"}});
    }
    {
        // A shape section's record without its Section line: the engine ran no such section, and
        // the line a save would add names no material, on which the engine stops.
        const std::string file =
            TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n", kChannelRecord);
        cases.push_back({"a shape section record without its engine line",
                         file,
                         {"Section CH1 of line " + LineOf(file, "GUI_Section") +
                          ": the file holds no engine line of it, so the analysis program did not run it; a save "
                          "writes its record alone until the section is edited"},
                         {kChannelRecord},
                         {"BCSection03 CH1"}});
    }
    // One line of the program's own beside the engine's nodal loads: they stay loads.
    cases.push_back(
        {"engine nodal loads beside a GUI_Output line",
         EngineTruss("Analysis  Gravity  DEAD  1\nGUI_Output  OutFlag  1  1  0  2  2  1  1\n"),
         {},
         {"GUI_Analysis  Gravity  Gravity1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1",
          "LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n", "GUI_LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n"},
         {}});
    {
        const std::string file = EngineTruss("Constraint  Equal  N1  N3\nAnalysis  Gravity  DEAD  1\n");
        cases.push_back({"a constraint kind the engine refuses",
                         file,
                         {"Constraint line " + LineOf(file, "Constraint") +
                          " (Constraint Equal N1 N3): the engine refuses the kind Equal and stops there; it is kept "
                          "as the file holds it, as text, so that a save stops the engine too"},
                         {"Constraint Equal N1 N3\n"},
                         {}});
    }
    {
        const std::string file = EngineTruss("Analysis  Gravity  DEAD  1\nOutput  Step  1\n");
        cases.push_back({"an output kind the engine refuses",
                         file,
                         {"Output line " + LineOf(file, "Output  Step") +
                          " (Output Step 1): the engine refuses the kind Step and stops there; it is kept as the "
                          "file holds it, as text, so that a save stops the engine too"},
                         {"Output Step 1\n"},
                         {}});
    }
    for (const std::string line : {"ElementLoad Point P1 1 2 3", "InteractionSurface Wood I1 1 2 3 4"}) {
        const std::string file = EngineTruss("Analysis  Gravity  DEAD  1\n" + line + "\n");
        const std::vector<std::string> tokens = Format::SplitTokens(line);
        cases.push_back(
            {"an " + tokens[0] + " kind the engine refuses",
             file,
             {tokens[0] + " line " + LineOf(file, line) + " (" + line + "): the engine refuses the kind " + tokens[1] +
              " and stops there; it is kept as the file holds it, as text, so that a save stops the "
              "engine too"},
             {line + "\n"},
             {}});
    }
    cases.push_back(
        {"element loads of an element-load case on two elements",
         FixedEndForceModel(),
         {},
         // Each record a load case with the case's factor; each element's loads the records times
         // its own factor, which its line and its records keep.
         {"GUI_Analysis  Gravity  Gravity1  DEAD  1  F1  2  F2  1  ON\n",
          "Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 1.5 ",
          "Element  BeamColumn   E2 N1 N3 S1 0 0 1 E2_ElemCase 0.5 ",
          "GUI_ElementLoad FEF F1  E1    User_Define_FEF  USER_DEFINED_IN_LOCAL 0  15  0  0  0  15  0  15  0  0  0  -15  \n",
          "ElemLoadCase  E1_ElemCase  E1_F1  2  E1_F2  1  \n"
          "ElementLoad  FEF  E1_F1  0  0  10  0  0  0  10  0  10  0  0  0  -10  \n"
          "ElementLoad  FEF  E1_F2  0  0  0  4  0  -4  0  0  0  4  0  4  0  \n",
          "ElemLoadCase  E2_ElemCase  E2_F1  2  E2_F2  1  \n"
          "ElementLoad  FEF  E2_F1  0  0  10  0  0  0  10  0  10  0  0  0  -10  \n"
          "ElementLoad  FEF  E2_F2  0  0  0  4  0  -4  0  0  0  4  0  4  0  \n"},
         {"C1"}});
    // The gravity case of the floor writes the line of the area-load pattern once, also at the
    // second save.
    cases.push_back({"a floor whose load goes to the nodes",
                     FloorModel(),
                     {},
                     {"GUI_Analysis  Gravity  G1  DL  1  ON\nAnalysis  Gravity  GUI_AREA_LOAD_DL  1  \n",
                      "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -8 0 0 0 0 \n"},
                     {},
                     true});
    {
        // A factor of more than six digits: the case keeps the engine's number and writes it back.
        const std::string file = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                                            "GUI_Analysis  LoadControl  WIND  WIND  1  10  ON\n"
                                            "Analysis LoadControl WIND 1.2345678 20\n");
        cases.push_back({"an engine line of a factor of more than six digits beside its record",
                         file,
                         {WindEditedNote(file, "Analysis LoadControl WIND 1.2345678 20")},
                         {"GUI_Analysis  LoadControl  WIND  WIND  1.2345678  20  ON\n"
                          "Analysis  LoadControl  WIND  1.2345678  20\n"},
                         {"1.23457"}});
    }
    cases.push_back({"engine lines of reals of more than six digits",
                     EngineTruss("LoadPattern  NodalLoad  WIND N3 1 0 0 0 0 0\n"
                                 "Analysis  Gravity  DEAD  0.98765432\n"
                                 "Analysis  AbsDispControl  WIND  1  0.0123456789  10  N3  UX\n"),
                     {},
                     {"GUI_Analysis  Gravity  Gravity1  DEAD  0.98765432  ON\nAnalysis  Gravity  DEAD  0.98765432  \n",
                      "GUI_Analysis  AbsDispControl  AbsDispControl2  WIND  1  0.0123456789  10  N3  UX  ON\n"
                      "Analysis  AbsDispControl  WIND  1  0.0123456789  10  N3  UX\n"},
                     {}});
    {
        // The engine finds the modes where the line stands, after the gravity step.
        const std::string file = TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                                            "Analysis  ModeShape  2  1  2  0.05  0.05\n");
        cases.push_back({"a mode-shape line after a gravity case",
                         file,
                         {"Analysis line " + LineOf(file, "Analysis  ModeShape") +
                          " (Analysis ModeShape 2 1 2 0.05 0.05) stands beside no record of the program: it becomes "
                          "the case ModeShape2"},
                         {"GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n",
                          "GUI_Analysis  ModeShape  ModeShape2  2  1  2  0.05  0.05  ON\n"
                          "Analysis  ModeShape  2  1  2  0.05  0.05  \n"},
                         {}});
    }
    // A mode-shape case the queue held after a gravity case: it stays there.
    cases.push_back({"a mode-shape case after a gravity case",
                     TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                                "GUI_Analysis  ModeShape  M1  2  1  2  0.05  0.05  ON\n"
                                "Analysis  ModeShape  2  1  2  0.05  0.05  \n"),
                     {},
                     {"GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n",
                      "GUI_Analysis  ModeShape  M1  2  1  2  0.05  0.05  ON\n"
                      "Analysis  ModeShape  2  1  2  0.05  0.05  \n"},
                     {}});
    {
        // EMPTY is the pattern of a gravity case of no nodal loads: its zero load at the first node
        // is no load of the model, and adds nothing where a line names it.
        const std::string file =
            TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n"
                       "GUI_Analysis  Gravity  G0  EMPTY  1  ON\n\nAnalysis  Gravity  EMPTY  1\n\n"
                       "//Virtual Nodal Load for Analysis  Gravity\nLoadPattern  NodalLoad  EMPTY N1 0 0 0 0 0 0 \n"
                       "Analysis LoadControl EMPTY 2 WIND 1 10\n");
        cases.push_back({"an engine line naming a pattern without nodal loads",
                         file,
                         {"Analysis line " + LineOf(file, "Analysis LoadControl EMPTY") +
                          " (Analysis LoadControl EMPTY 2 WIND 1 10) stands beside no record of the program: it "
                          "becomes the case LoadControl3"},
                         {"GUI_Analysis  Gravity  G0  EMPTY  1  ON\n\nAnalysis  Gravity  EMPTY  1\n",
                          "GUI_Analysis  LoadControl  LoadControl3  EMPTY  2  WIND  1  10  ON\n"
                          "Analysis  LoadControl  WIND  1  10\n"},
                         {}});
    }
    return cases;
}

class ModelFileSaveRunTest : public ModelFileTest {
protected:
    // Writes the file, opens it, saves it, opens the save and saves it again: the second save is
    // the first's bytes. The first save's text; empty where a step failed.
    std::string SavedTwice(const std::string& file)
    {
        const std::string path = (directory / "ORIGINAL.ipt").string();
        WriteFileText(path, file);
        const std::string saved = (directory / "MODEL.ipt").string();
        const std::string again = (directory / "AGAIN.ipt").string();
        if (!ModelFile::Open(session, path).read.completed ||
            ModelFile::SaveAs(session, saved) != ModelFile::SaveStatus::Saved) {
            ADD_FAILURE() << "the file did not open and save";
            return std::string();
        }
        const std::string text = ReadFileText(saved);
        ModelFile::ClearModel(session);
        if (!ModelFile::Open(session, saved).read.completed ||
            ModelFile::SaveAs(session, again) != ModelFile::SaveStatus::Saved) {
            ADD_FAILURE() << "the save did not open and save\n" << text;
            return std::string();
        }
        EXPECT_EQ(ReadFileText(again), text);
        return text;
    }

    // Opens the row's file as the main window opens it (the area loads spread after the read),
    // saves it, opens the save and saves again: the open names what the row names, the save holds
    // what the row says, the engine runs as many analyses, the second save equals the first, and
    // the engine runs the file and each save alike.
    void ExpectSavesRunAsTheFileRan(const SaveRunRow& row)
    {
        RecordingUi ui;
        const fs::path folder = directory / std::to_string(std::hash<std::string>{}(row.what));
        fs::create_directories(folder);
        const std::string copy = (folder / "ORIGINAL.ipt").string();
        WriteFileText(copy, row.file);
        const auto open = [this, &row](const std::string& path) {
            ModelFile::ClearModel(session);
            ModelFile::OpenResult opened = ModelFile::Open(session, path);
            if (row.spreadAreaLoads && opened.read.completed) SpreadAreaLoads();
            return opened;
        };

        const ModelFile::OpenResult opened = open(copy);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, row.notes);
        const std::string saved = (folder / "MODEL.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        const std::string savedText = ReadFileText(saved);
        std::size_t at = 0;
        for (const std::string& text : row.savedInOrder) {
            const std::size_t found = savedText.find(text, at);
            ASSERT_NE(found, std::string::npos) << "\"" << text << "\" in order in\n" << savedText;
            at = found + text.size();
        }
        for (const std::string& text : row.notSaved)
            EXPECT_EQ(savedText.find(text), std::string::npos) << "\"" << text << "\" in\n" << savedText;
        // The engine runs as many analyses as it ran on the file.
        EXPECT_EQ(AnalysisLines(savedText).size(), AnalysisLines(row.file).size()) << savedText;

        // Opened again and saved untouched: the same bytes.
        const ModelFile::OpenResult again = open(saved);
        ASSERT_TRUE(again.read.completed) << again.read.message;
        const std::string second = (folder / "AGAIN.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        const std::string secondText = ReadFileText(second);
        EXPECT_EQ(secondText, savedText);

        ExpectRunsAlike(row.file, savedText, {".showNode1", ".NodeEnvelope", ".Energy"});
        ExpectRunsAlike(row.file, secondText, {".showNode1", ".NodeEnvelope", ".Energy"});
    }
};

// Every engine line the program has a record kind for is a record in its place: the save runs
// what the user sees, an untouched file's save runs as the file ran, and a second save equals
// the first.
TEST_F(ModelFileSaveRunTest, EngineLinesAreRecordsAndTheSaveRunsAsTheFileRan)
{
    for (const SaveRunRow& row : EngineLineCases()) {
        SCOPED_TRACE(row.what);
        ExpectSavesRunAsTheFileRan(row);
    }
}

TEST_F(ModelFileSaveRunTest, EverySaveRunsAsTheFileRan)
{
    for (const SaveRunCase& c : SaveRunCases()) {
        SCOPED_TRACE(c.file);
        ExpectSavesRunAsTheFileRan({c.file, ReadFileText(SaveRunData() / c.file), c.notes, c.savedInOrder, c.notSaved});
    }
}

// A record case the engine would run whose engine line the file lacks did not run on the file: it
// opens disabled and named, as the open names such an element; the save runs as the file ran.
TEST_F(ModelFileSaveRunTest, ARecordCaseWithoutItsEngineLineOpensDisabled)
{
    RecordingUi ui;
    std::string text = ReadFileText(SaveRunData() / "saverun_zero_load_steps.ipt");
    const std::string record = "GUI_Analysis  LoadControl  L0  WIND  1  0  ON";
    ASSERT_NE(text.find(record), std::string::npos);
    text.replace(text.find(record), record.size(), "GUI_Analysis  LoadControl  L0  WIND  1  10  ON");
    ExpectSavesRunAsTheFileRan({"a record case without its engine line",
                                text,
                                {"Analysis case L0 of line 8: the file holds no engine line of it, so the analysis "
                                 "program did not run it; it opens disabled, as the file ran without it"},
                                {"\nGUI_Analysis  LoadControl  L0  WIND  1  10  OFF\n"},
                                {"\nAnalysis  LoadControl"}});
}

// Records G1 (DEAD) and G2 (WIND) above the lines WIND, DEAD, WIND: each record stands for the line
// it writes wherever it stands, and the third line, which no record describes, is a case of its
// own; the engine runs three analyses on the file and on the save.
TEST_F(ModelFileSaveRunTest, RecordsStandForTheLinesTheyWriteWhereverTheLinesStand)
{
    RecordingUi ui;
    std::string text = ReadFileText(SaveRunData() / "saverun_unbacked_analysis.ipt");
    const std::string cases = text.substr(text.find("GUI_Analysis"), text.find("GUI_GRID") - text.find("GUI_Analysis"));
    text.replace(text.find(cases), cases.size(),
                 "GUI_Analysis  Gravity  G1  DEAD  1  ON\nGUI_Analysis  Gravity  G2  WIND  1  ON\n"
                 "Analysis  Gravity  WIND  1\nAnalysis  Gravity  DEAD  1\nAnalysis  Gravity  WIND  1\n");
    ExpectSavesRunAsTheFileRan(
        {"records above their lines in another order",
         text,
         {"Analysis line 10 (Analysis Gravity WIND 1) stands beside no record of the program: it becomes the case "
          "Gravity3"},
         {"GUI_Analysis  Gravity  G2  WIND  1  ON\nAnalysis  Gravity  WIND  1  \n",
          "GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n",
          "GUI_Analysis  Gravity  Gravity3  WIND  1  ON\nAnalysis  Gravity  WIND  1  \n"},
         {}});
    EXPECT_EQ(AnalysisFactory::Instance()->Cases().size(), 3U);
}

// The truss with a mass at N3, its gravity case and the given lines of a time history.
std::string ShakenTruss(const std::string& lines)
{
    return TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n" + lines,
                      "Mass  N3 1 1 0 0 0 0 \n");
}

// A time-history record beside its engine line, beside no ground-motion line of the motion the
// line names ("EQ_XGndMot"): the engine ran the line without the motion (it warns), and so does the
// save, the case keeping the motion by its name.
TEST_F(ModelFileSaveRunTest, ATimeHistoryRecordBesideItsLineTakesTheMotionsTheFileDefines)
{
    RecordingUi ui;
    const std::string engineLine =
        "Analysis  Dynamic  Newmark  EQ_XGndMot  1  none  0  none  0  0.01  10  0.5  0.25  0";
    const std::string record =
        "GUI_Analysis  Dynamic  Newmark  EQ  rec.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  10  "
        "0.5  0.25  0  ";
    const std::string file = ShakenTruss(engineLine + "\n" + record + "ON\n");
    const std::string path = (directory / "ORIGINAL.ipt").string();
    WriteFileText(path, file);
    const ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_EQ(opened.read.notes,
              (std::vector<std::string>{
                  "Analysis case EQ of line 9: its ground motion EQ_XGndMot is not defined in the model; the engine "
                  "warns and runs the case without it, and a save writes it as it stands until it is mended"}));
    const std::string saved = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
    const std::string savedText = ReadFileText(saved);
    EXPECT_NE(savedText.find("GUI_Analysis  Dynamic  Newmark  EQ  EQ_XGndMot  1  9.81  1  none"), std::string::npos)
        << savedText;
    EXPECT_EQ(savedText.find("GroundAccel"), std::string::npos) << savedText;
    ModelFile::ClearModel(session);
    ASSERT_TRUE(ModelFile::Open(session, saved).read.completed);
    const std::string again = (directory / "AGAIN.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadFileText(again), savedText);

    const std::vector<std::pair<std::string, std::string>> motion = {{"rec.txt", "0\n0.1\n0.2\n0.1\n0\n-0.1\n0\n"}};
    const EngineRun before = EngineRun::Run(file, "MODEL", motion);
    const EngineRun after = EngineRun::Run(savedText, "MODEL", motion);
    ASSERT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err;
    EXPECT_EQ(after.ReadText(".showNode1"), before.ReadText(".showNode1"));
    EXPECT_EQ(after.ReadText(".NodeEnvelope"), before.ReadText(".NodeEnvelope"));
}

// Edited, a section the file ran no engine line of writes its engine line again: the user's
// section is the model's from then on.
TEST_F(ModelFileSaveRunTest, ASectionRecordWithoutItsEngineLineWritesItOnceEdited)
{
    RecordingUi ui;
    const std::string path = (directory / "ORIGINAL.ipt").string();
    WriteFileText(path,
                  TrussModel("GUI_Analysis  Gravity  G1  DEAD  1  ON\nAnalysis  Gravity  DEAD  1  \n", kChannelRecord));
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    auto* channel = dynamic_cast<ShapeSectionFlyweight*>(SectionFlyweightFactory::Instance()->Find("CH1"));
    ASSERT_NE(channel, nullptr);
    channel->SetDimensions({12, 4, 0.5, 0.3});
    const std::string saved = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
    const std::string text = ReadFileText(saved);
    EXPECT_NE(text.find("GUI_Section CHANNEL_SECTION CH1 0 0 0 0 0 0 0 0 0 0 12 4 0.5 0.3\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Section  BCSection03 CH1 "), std::string::npos) << text;
}

// A time-history record without its engine line opens disabled, and a disabled case writes no
// ground motion; the engine read the file's ground-motion line of the case all the same (here it
// stops on its missing record file), so the save keeps that line as the file holds it. Enabled
// again, the case writes its own motion after it, which the engine takes (the later line of a
// name holds).
TEST_F(ModelFileSaveRunTest, ADisabledTimeHistoryCaseKeepsTheGroundMotionLineTheFileRan)
{
    RecordingUi ui;
    const std::string record =
        "GUI_Analysis  Dynamic  Newmark  EQ  rec.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  10  0.5  0.25  0  ON";
    const std::string ground = "LoadPattern  GroundAccel  EQ_XGndMot  lost.txt  1  9.81";
    const std::string file = ShakenTruss(record + "\n" + ground + "\n");
    const std::string path = (directory / "ORIGINAL.ipt").string();
    WriteFileText(path, file);
    const ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_EQ(opened.read.notes,
              (std::vector<std::string>{"Analysis case EQ of line 8: the file holds no engine line of it, so the "
                                        "analysis program did not run it; it opens disabled, as the file ran without "
                                        "it"}));
    const std::string saved = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
    const std::string savedText = ReadFileText(saved);
    // Kept as text: its tokens one blank apart.
    const std::string kept = "LoadPattern GroundAccel EQ_XGndMot lost.txt 1 9.81\n";
    EXPECT_NE(savedText.find(kept), std::string::npos) << savedText;
    ExpectRunsAlike(file, savedText, {});

    // The engine reads both ground-motion lines, so both record files are at hand.
    const std::vector<std::pair<std::string, std::string>> motion = {
        {"rec.txt", "0 0\n0.01 0.1\n0.02 0.2\n0.03 0.1\n0.04 0\n0.05 -0.1\n0.06 0\n"},
        {"lost.txt", "0 0\n0.01 0.5\n0.02 0\n"}};
    const auto& cases = AnalysisFactory::Instance()->Cases();
    const auto quake =
        std::find_if(cases.begin(), cases.end(), [](const AnalysisCommand* c) { return c->name == "EQ"; });
    ASSERT_NE(quake, cases.end());
    (*quake)->enabled = true;
    const std::string enabled = (directory / "ENABLED.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, enabled), ModelFile::SaveStatus::Saved);
    const std::string enabledText = ReadFileText(enabled);
    const std::size_t ownLine = enabledText.find("LoadPattern  GroundAccel  EQ_XGndMot  rec.txt");
    ASSERT_NE(ownLine, std::string::npos) << enabledText;
    EXPECT_LT(enabledText.find(kept), ownLine) << enabledText;
    const EngineRun run = EngineRun::Run(enabledText, "MODEL", motion);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The case shook the frame with its own motion: as without the kept line.
    std::string alone = enabledText;
    alone.erase(alone.find(kept), kept.size());
    const EngineRun own = EngineRun::Run(alone, "MODEL", motion);
    ASSERT_EQ(own.exitStatus, 0) << own.err;
    EXPECT_EQ(run.ReadText(".showNode1"), own.ReadText(".showNode1"));
}

// A ground motion of another name that the file gives after a time history's own: the engine opens
// each record file as it reads the line and stops at the first it cannot open, so the save keeps
// the kept line after the case's own, both saves alike, and the engine names the same file.
TEST_F(ModelFileSaveRunTest, AKeptGroundMotionAfterATimeHistorysOwnStaysAfterIt)
{
    RecordingUi ui;
    const std::string file = ShakenTruss("LoadPattern GroundAccel EQ first.txt 1 9.81\n"
                                         "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 10 0.5 0.25 0\n"
                                         "LoadPattern GroundAccel QUAKE second.txt 1 9.81\n");
    const std::string savedText = SavedTwice(file);
    const std::size_t own = savedText.find("first.txt"), kept = savedText.find("second.txt");
    ASSERT_NE(own, std::string::npos) << savedText;
    EXPECT_LT(own, kept) << savedText;

    const EngineRun before = EngineRun::Run(file);
    const EngineRun after = EngineRun::Run(savedText);
    ASSERT_NE(before.err.find("first.txt"), std::string::npos) << before.err;
    ASSERT_EQ(before.err.find("second.txt"), std::string::npos) << before.err;
    EXPECT_EQ(after.exitStatus, before.exitStatus) << after.err;
    EXPECT_NE(after.err.find("first.txt"), std::string::npos) << after.err;
    EXPECT_EQ(after.err.find("second.txt"), std::string::npos) << after.err;
}

// A gravity record on a pattern the file defines by a ground motion, and a load-control record on
// it beside a line the engine ran otherwise: the gravity case writes the pattern by its name, as the
// file ran it, without the zero nodal load that keeps a gravity step of no loads (it would define
// the pattern again), and both saves are alike and run as the file.
TEST_F(ModelFileSaveRunTest, AGravityCaseOnAPatternAnotherLineDefinesWritesItsNameAlone)
{
    RecordingUi ui;
    const std::string file = TrussModel("LoadPattern GroundAccel QUAKE quake.txt 1 9.81\n"
                                        "GUI_Analysis  Gravity  G1  QUAKE  1  ON\nAnalysis  Gravity  QUAKE  1\n"
                                        "GUI_Analysis  LoadControl  L2  QUAKE  0.5  5  ON\n"
                                        "Analysis LoadControl QUAKE 2.5 5\n",
                                        "Mass  N3 1 1 0 0 0 0 \n");
    const std::vector<std::pair<std::string, std::string>> motion = {{"quake.txt", "0 0\n0.01 0.1\n0.02 0\n"}};
    WriteFileText((directory / "quake.txt").string(), motion[0].second);
    const std::string savedText = SavedTwice(file);
    EXPECT_NE(savedText.find("GUI_Analysis  Gravity  G1  QUAKE  1  ON\nAnalysis  Gravity  QUAKE  1"), std::string::npos)
        << savedText;
    EXPECT_EQ(savedText.find("NodalLoad  QUAKE"), std::string::npos) << savedText;

    const EngineRun before = EngineRun::Run(file, "MODEL", motion);
    const EngineRun after = EngineRun::Run(savedText, "MODEL", motion);
    ASSERT_EQ(before.exitStatus, 0) << before.err;
    ASSERT_EQ(after.exitStatus, 0) << after.err;
    EXPECT_EQ(after.ReadText(".showNode1"), before.ReadText(".showNode1"));
}

// A truss line beside an interaction surface named 0: the section made of the line's material and
// area is written with "0" in its surface slot, which the engine reads as that surface (it looks
// the name up first), so the section holds it; a save no longer writes a word the engine stops on.
TEST_F(ModelFileSaveRunTest, ASectionMadeOfATrussLineBesideASurfaceNamedZeroHoldsIt)
{
    RecordingUi ui;
    const std::string file = "KORVAL\nA bar beside a surface named 0\nkN\nm\n"
                             "Node N1 0 0 0\nNode N2 1 0 0\nDOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 0 -1 -1 -1 -1 -1\n"
                             "Material Elastic E 1000\nElement Truss T N1 N2 E 1\n"
                             "InteractionSurface Steel 0 100 -500 80 0 0 300 -50 100 1.5 2\n"
                             "LoadPattern NodalLoad P N2 10 0 0 0 0 0\nAnalysis Gravity P 1\nSTOP\n";
    const std::string path = (directory / "ORIGINAL.ipt").string();
    WriteFileText(path, file);
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    const std::string saved = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
    const std::string savedText = ReadFileText(saved);
    EXPECT_NE(savedText.find("Section BCSection T_SEC E 0 1 "), std::string::npos) << savedText;
    EXPECT_EQ(savedText.find("Undefined!"), std::string::npos) << savedText;
    ExpectRunsAlike(file, savedText, {".showNode1"});
}

// An element whose two nodes the file holds 0.3 apart at x = 100000 keeps its length: the save
// writes the nodes as the file gives them, and the engine runs the save as the file.
TEST_F(ModelFileSaveRunTest, AnElementWhoseNodesLieApartInMoreDigitsThanSixKeepsItsLength)
{
    std::string text = ReadFileText(SaveRunData() / "saverun_nodes_six_digits.ipt");
    const std::string after = "GUI_Element  Truss   T2 N2 N3 S1  0 1  0 0 0  0  \n";
    ASSERT_NE(text.find(after), std::string::npos);
    text.insert(text.find(after) + after.size(), "Element  Truss   T3 N4 N5 STEEL 0.001  0 1  0 0 0  0  \n"
                                                 "GUI_Element  Truss   T3 N4 N5 S1  0 1  0 0 0  0  \n");
    ExpectSavesRunAsTheFileRan({"an element of nodes apart in more digits than six",
                                text,
                                {},
                                {"Node  N4 100000.1 0 0\n", "Node  N5 100000.4 0 0\n"},
                                {}});
}

// The grid as the model holds it stays: only the file's lines are merged as the reader takes
// them back.
TEST_F(ModelFileSaveRunTest, TheModelKeepsItsOwnGridLines)
{
    RecordingUi ui;
    const std::string path = (directory / "GRID.ipt").string();
    WriteFileText(path, ReadFileText(SaveRunData() / "saverun_grid_six_digits.ipt"));
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    GridDB::Instance()->gridLines[ViewPlaneYZ] = {0.0F, 12345.62F, 12345.64F};
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    const std::vector<float> held = {0.0F, 12345.62F, 12345.64F};
    EXPECT_EQ(GridDB::Instance()->gridLines[ViewPlaneYZ], held);
    EXPECT_NE(ReadFileText(path).find("GUI_GRID  XDIR  0  12345.6\n"), std::string::npos);
}

}  // namespace

// A file of records alone (the school example as the program saves it, its engine lines but the
// nodes taken out): the engine runs nothing of it. The open names every record that did not run,
// the loads among them; its cases open disabled, and the untouched save runs as the file ran. A
// load runs once a case that runs its load case is enabled.
TEST_F(ModelFileSaveRunTest, AFileOfRecordsAloneNamesEveryRecordThatDidNotRun)
{
    RecordingUi ui;
    const std::string whole = (directory / "WHOLE.ipt").string();
    ASSERT_TRUE(ModelFile::Open(session, TestPaths::Examples() + "/school_building.ipt").read.completed);
    ASSERT_EQ(ModelFile::SaveAs(session, whole), ModelFile::SaveStatus::Saved);
    std::istringstream lines(ReadFileText(whole));
    std::string recordsAlone;
    int loadRecords = 0;
    unsigned number = 0;
    for (std::string line; std::getline(lines, line);) {
        const bool record = line.rfind("GUI_", 0) == 0, node = line.rfind("Node ", 0) == 0;
        if (++number > 4 && !record && !node && line != "STOP") continue;
        loadRecords += line.rfind("GUI_LoadPattern  NodalLoad", 0) == 0;
        recordsAlone += line + "\n";
    }
    ASSERT_GT(loadRecords, 0);
    const std::string path = (directory / "RECORDS.ipt").string();
    WriteFileText(path, recordsAlone);
    ModelFile::ClearModel(session);
    const ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const auto named = [&](const std::string& start) {
        return std::count_if(opened.read.notes.begin(), opened.read.notes.end(), [&](const std::string& note) {
            return note.rfind(start, 0) == 0 &&
                   note.find(": the file holds no engine line of it, so the analysis program did not run it; ") !=
                       std::string::npos;
        });
    };
    EXPECT_EQ(named("Nodal load "), loadRecords);
    EXPECT_EQ(named("Analysis case "), 2);
    EXPECT_GT(named("Element "), 0);
    EXPECT_GT(named("Section "), 0);
    const std::string note = "Nodal load DL of node N2 of line " +
                             LineOf(recordsAlone, "GUI_LoadPattern  NodalLoad  DL N2 ") +
                             ": the file holds no engine line of it, so the analysis program did not run it; the "
                             "cases that run its load case open disabled, so a save writes its record alone until "
                             "one of them is enabled";
    EXPECT_NE(std::find(opened.read.notes.begin(), opened.read.notes.end(), note), opened.read.notes.end());
    for (const AnalysisCommand* c : AnalysisFactory::Instance()->Cases()) EXPECT_FALSE(c->enabled) << c->name;
    const std::string saved = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadFileText(saved).find("\nLoadPattern  NodalLoad"), std::string::npos);
    ExpectRunsAlike(recordsAlone, ReadFileText(saved), {});

    // The analysis dialog's "enable all": the loads of the cases' load cases reach the engine.
    AnalysisFactory::Instance()->EnableAll();
    AnalysisFactory::Instance()->UpdatePatternSets();
    ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
    EXPECT_NE(ReadFileText(saved).find("\nLoadPattern  NodalLoad  DL N2 "), std::string::npos);
}
