// The input reference (docs/input-reference.md) quotes the engine's messages in double quotes, as
// the engine prints them, with `<...>` for what changes from run to run ("Unsupported material
// type: `<type>`") and "..." for a part left out.
//
// Its tables of messages (each headed "| Message |") quote every entry of the engine's table of
// messages (Format/EngineMessages.def), and nothing else: the last two tests check both ways,
// reading the engine's table itself.
//
// The messages quoted in the reference's text are checked by running the engine: each such quote
// is a row of kMessages below: the text as quoted, the text a model of Models() prints for it (the
// quote with its placeholders filled), and the streams the reference names for it. The tests run
// every model once and check that each row's printed text stands on a line of each of its streams
// (runs of blanks aside: the reference's lines wrap); that the printed text is the quote with its
// placeholders filled; that the reference quotes each row; and that the text outside the table
// quotes nothing else, but for the quotes of kOtherQuotes, which are no messages. So a message the
// engine no longer prints, a quote the reference has not caught up with, and a new quote without a
// model all fail.

#include "Format/EngineMessages.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where a message goes.
enum Stream : unsigned {
    kOut = 1,       // standard output
    kErr = 2,       // the error stream
    kEcho = 4,      // <MODEL>.Echo
    kTerminal = 8,  // the screen of a run with a terminal on its standard input
};

// A model run. Either the text of a model file (written as MODEL.ipt in a fresh folder, with the
// extra files beside it), or an example (its .ipt and its record copied into a fresh folder), or
// arguments given to the engine in an empty folder. A terminal run has a terminal as the engine's
// standard input, output and error stream.
struct Model {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> files;
    int status = 0;
    std::vector<std::string> arguments;
    bool useArguments = false;
    bool terminal = false;
    bool quiet = false;  // prints nothing on the error stream
};

// A quoted message: the text between the reference's double quotes; what the model prints for it,
// "{model}" standing for the model path the engine was given and "{program}" for the program as
// it was called; its streams; the model.
struct Message {
    const char* documented;
    const char* printed;
    unsigned streams;
    const char* model;
};

// The quotes of the reference that are no messages of the engine, each with what it is.
struct OtherQuote {
    const char* text;
    const char* what;
};

// The fenced code block of the file that starts with the given lines, up to its "STOP" line.
std::string CodeBlock(const std::string& file, const std::string& start)
{
    const std::string text = ReadFileText(file);
    const std::size_t from = text.find("```\n" + start);
    const std::size_t to = from == std::string::npos ? from : text.find("STOP\n```", from);
    EXPECT_NE(to, std::string::npos) << file << " shows no model that starts with " << start;
    return to == std::string::npos ? "" : text.substr(from + 4, to + 5 - from - 4);
}

// The text with the first place of `from` replaced by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::vector<Model> Models()
{
    const std::string record = "0 0\n0.01 1\n0.02 -1\n";
    auto model = [](std::string name, std::string text, int status,
                    std::vector<std::pair<std::string, std::string>> files = {}) {
        Model m;
        m.name = std::move(name);
        m.text = std::move(text);
        m.status = status;
        m.files = std::move(files);
        return m;
    };
    auto arguments = [](std::string name, std::vector<std::string> args) {
        Model m;
        m.name = std::move(name);
        m.arguments = std::move(args);
        m.useArguments = true;
        m.status = 1;
        return m;
    };
    auto example = [](const std::string& name, const std::string& recordFile) {
        Model m;
        m.name = name;
        m.text = ReadFileText(fs::path(TestPaths::Examples()) / (name + ".ipt"));
        if (!recordFile.empty())
            m.files.emplace_back(recordFile, ReadFileText(fs::path(TestPaths::Examples()) / recordFile));
        return m;
    };
    // The README's cantilever and the reference's fixed-ended beam, as they show them (the
    // reference names the cantilever's lines by their numbers).
    const std::string cantilever = CodeBlock(TestPaths::Examples() + "/../README.md", "KORVAL\nCantilever");
    const std::string beam = CodeBlock(TestPaths::InputReference(), "KORVAL\nFixed-ended beam");
    // The beam in two halves, as the reference describes them.
    const std::string halves =
        Edited(Edited(Edited(Edited(beam, "Node B 6 0 0\n", "Node M 3 0 0\nNode B 6 0 0\n"), "DOF B -1 -1 -1 0 -1 -1\n",
                             "DOF B -1 -1 -1 0 -1 -1\nDOF M -1 0 -1 -1 -1 0\n"),
                      "ElementLoad FEF W 1 0 330 0 0 0 330 0 330 0 0 0 -330\n",
                      "ElementLoad FEF W 1 0 165 0 0 0 82.5 0 165 0 0 0 -82.5\n"),
               "Element BeamColumn B1 A B BEAM 0 0 1 DL 1.0\n",
               "Element BeamColumn B1 A M BEAM 0 0 1 DL 1.0\nElement BeamColumn B2 M B BEAM 0 0 1 DL 1.0\n");
    const std::string redefined =
        Edited(Edited(cantilever, "Node TIP  0 3 0\n", "Node TIP  0 3 0\nNode TIP  0 3 0\n"),
               "Material Elastic STEEL 2.0e8\n", "Material Elastic STEEL 2.0e8x\nMaterial Elastic STEEL 2.0e8\n");
    // The cantilever with a mass at its tip under a time history "Analysis Dynamic Newmark <tokens>".
    const std::string run = "EQ 1.0 None 0 None 0 0.01 2 0 0";
    auto dynamic = [&](const std::string& tokens) {
        return Edited(cantilever, "Analysis Gravity P 1.0\n",
                      "Mass TIP 1 1 1\nLoadPattern GroundAccel EQ eq.txt\nAnalysis Dynamic Newmark " + tokens + "\n");
    };
    std::vector<Model> models = {
        model("cantilever", cantilever, 0),
        model("not KORVAL", "Hello\nCantilever\nkN\nm\n", 1),
        model("no length unit", Edited(cantilever, "kN\nm\n", "kN\n"), 1),
        model("misspelt keyword", Edited(cantilever, "\n% Section", "\nMas TIP 1\n% Section"), 0),
        model("redefined", redefined, 0),
        model("short element line", Edited(cantilever, "BASE TIP COL", "BASE TIP"), 1),
        model("no analysis", Edited(cantilever, "Analysis Gravity P 1.0\n", ""), 1),
        model("DOF of no node", Edited(cantilever, "DOF BASE", "DOF NOPE -1\nDOF BASE"), 0),
        model("unknown material", Edited(cantilever, "Material Elastic", "Material Elastik"), 1),
        model("soft concrete", Edited(cantilever, "\nSection", "\nMaterial Concrete C 2e3 28000 0.002 0.004\nSection"),
              1),
        model("unknown law", Edited(cantilever, "\nSection", "\nMaterial OpenSeesMaterial Steel99 S 1 2\nSection"), 1),
        model("too few fibres",
              Edited(cantilever, "\nSection",
                     "\nFiber UniaxialFiber F1 0 0 1 STEEL\nSection FiberSection S 2 F1 F1\nSection"),
              1),
        // Hinges on a surface typed in kN m and kN instead of ratios.
        model("surface in kN",
              Edited(cantilever, "Section BCSection COL STEEL 0 ",
                     "Material Bilinear HINGE 2.0e8 0.02 2.5e5\nInteractionSurface Steel PM 200 2000 200 2000\n"
                     "Section BCSection COL HINGE PM "),
              0),
        model("unknown end node", Edited(cantilever, "BASE TIP COL", "BASE TOP COL"), 1),
        model("unknown element material",
              Edited(cantilever, "Element BeamColumn C1 BASE TIP COL", "Element Truss T1 BASE TIP STEL 0.01"), 1),
        model("unknown element type", Edited(cantilever, "Element BeamColumn", "Element Beam"), 1),
        model("misspelt element type", Edited(cantilever, "Element BeamColumn", "Element BeamColum"), 1),
        model("misspelt method", Edited(cantilever, "Analysis Gravity", "Analysis Gravty"), 1),
        model("long section line", Edited(cantilever, "1.0e-3 1.0e-3 0 0\n", "1.0e-3 1.0e-3 0 0 0\n"), 1),
        model("target of 0", Edited(cantilever, "Analysis Gravity P 1.0", "Analysis AbsDispControl P 1.0 0 2 TIP UX"),
              1),
        // A bar that softens past its yield force fy A = 250 (hardening ratio -0.5) under 300: no
        // state carries the load, and every correction changes its stiffness again.
        model("no convergence",
              "KORVAL\nA bar loaded past what it can carry\nkN\nm\n"
              "Node 1 0 0 0\nNode 2 2 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\nDOF 2 0 -1 -1 -1 -1 -1\n"
              "Material Bilinear SOFT 2.0e8 -0.5 2.5e5\nElement Truss BAR 1 2 SOFT 0.001\n"
              "LoadPattern NodalLoad P 2 300 0\nAnalysis LoadControl P 1.0 2\nSTOP\n",
              1),
        model("geometric code 3", Edited(cantilever, "Analysis", "ControlData GeometricNL 3\nAnalysis"), 1),
        model("half a step", dynamic("EQ 1.0 None 0 None 0 0.01 0.5 0.1 0.001"), 1, {{"eq.txt", record}}),
        model("short dynamic line", dynamic("EQ 1.0 None 0 None 0 0.01"), 1, {{"eq.txt", record}}),
        // Records that cannot drive the time history.
        model("record time a word", dynamic(run), 1, {{"eq.txt", "Time Acc\n0 0\n0.01 1\nabc 0\n"}}),
        model("record acceleration a word", dynamic(run), 1, {{"eq.txt", "0 0\n0.01 0.1g\n"}}),
        model("record line of one value", dynamic(run), 1, {{"eq.txt", "0 0\n0.01 1\n0.02 0\n0.03\n"}}),
        model("record column a word", dynamic(run), 1, {{"eq.txt", "0 0 0\n0.01 1 x\n"}}),
        model("record of decimal commas", dynamic(run), 1, {{"eq.txt", "0,00 0,0\n0,01 1,0\n"}}),
        // A record with a heading and a closing word, which the echo names.
        model("record with a heading", dynamic(run), 0,
              {{"eq.txt", "NPTS= 50 DT= 0.01 SEC\n0 0\n0.01 1\n0.02 -1\nEND\n"}}),
        model("record number out of range", dynamic(run), 1, {{"eq.txt", "0 0\n0.01 1e999\n"}}),
        model("record time going back", dynamic(run), 1, {{"eq.txt", "0 0\n0.02 1\n0.01 0\n"}}),
        model("record of one sample", dynamic(run), 1, {{"eq.txt", "0 0\n"}}),
        model("record of one time", dynamic(run), 1, {{"eq.txt", "1 0\n1 1\n"}}),
        // A fixed-ended beam whose shear springs (Vy = 200) carry the support shears w L / 2 = 260.
        model("shear springs give way",
              "KORVAL\nFixed-ended beam whose shear springs give way\nkN\nm\n"
              "Node A 0 0 0\nNode B 6 0 0\nDOF A -1 -1 -1 -1 -1 -1\nDOF B -1 -1 -1 0 -1 -1\n"
              "Material Elastic ELASTIC 2.0e8 0.25\n"
              "Material Bilinear02 SHEAR 2.0e8 0 2.0e5 -2.0e5 0.25\n"
              "Section BCSection02 B ELASTIC ELASTIC SHEAR SHEAR ELASTIC 0 0.02 4.0e-4 1.5e-4 2.0e-4 1.0e-3 1.0e-3 "
              "1.0e-3 0\n"
              "ElementLoad FEF W 1 0 260 0 0 0 260 0 260 0 0 0 -260\nElemLoadCase DEAD W 1.0\n"
              "Element BeamColumn B1 A B B 0 0 1 DEAD 1.0\nLoadPattern NodalLoad NONE B 0\n"
              "Analysis Gravity NONE 1.0\nSTOP\n",
              1),
        // The beam past its collapse load: as one member it runs on; without its free twist it
        // has no free DOF; in two halves its midspan hinges at 88.9 kN/m.
        model("fixed-ended beam", beam, 0),
        model("no free DOF", Edited(beam, "DOF B -1 -1 -1 0 -1 -1", "DOF B -1 -1 -1 -1 -1 -1"), 1),
        model("halves past collapse", halves, 1),
        // A cantilever of 4 whose root hinge (Mp = 500) forms under 1.2 times its collapse load.
        model("cantilever past collapse",
              "KORVAL\nCantilever under its own load\nkN\nm\n"
              "Node 1 0 0 0\nNode 2 4 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\nDOF 2 -1 0 -1 -1 -1 0\n"
              "Material Bilinear STEEL 2e8 0 2.5e5 -2.5e5 0.3\n"
              "Section BCSection S STEEL 0 1000 4e-4 4e-4 1e-4 2e-3 2e-3 0 0\n"
              "ElementLoad FEF W 0 0 150 0 0 0 100 0 150 0 0 0 -100\nElemLoadCase DEAD W 1.0\n"
              "Element BeamColumn C 1 2 S 0 0 1 DEAD 1.0\nLoadPattern NodalLoad NONE 2 0\n"
              "Analysis Gravity NONE 1.0\nSTOP\n",
              1),
        // A fixed-base portal of hinges without hardening (Mp = 300): its mechanism load is 300.
        model("portal past collapse",
              "KORVAL\nPortal past its mechanism load\nkN\nm\n"
              "Node 1 0 0 0\nNode 2 0 4 0\nNode 3 6 4 0\nNode 4 6 0 0\n"
              "DOF 1 -1 -1 -1 -1 -1 -1\nDOF 4 -1 -1 -1 -1 -1 -1\nDOF 2 0 0 -1 -1 -1 0\nDOF 3 0 0 -1 -1 -1 0\n"
              "Material Bilinear STEEL 2e8 0 3e5 -3e5 0.3\n"
              "Section BCSection COLUMN STEEL 0 1000 2e-4 2e-4 1e-4 1e-3 1e-3 0 0\n"
              "Section BCSection BEAM STEEL 0 1000 3e-4 3e-4 1e-4 1e-3 1e-3 0 0\n"
              "Element BeamColumn C1 1 2 COLUMN\nElement BeamColumn B1 2 3 BEAM\nElement BeamColumn C2 4 3 COLUMN\n"
              "LoadPattern NodalLoad WIND 2 300 0 0\nAnalysis LoadControl WIND 1.2 10\nSTOP\n",
              1),
        arguments("no argument", {}),
        arguments("no input file", {"MODEL"}),
        arguments("no folder", {"nodir/MODEL"}),
        example("bilinear_bar_pushed", ""),
        example("frame_timehistory", "frame_timehistory_eq.txt"),
    };
    // Complete runs that warn of nothing: the README's model, and the beam past its collapse load,
    // which runs on without a word.
    for (Model& m : models) m.quiet = m.name == "fixed-ended beam" || m.name == "cantilever";
    models.push_back(model("redefined on a terminal", redefined, 0));
    models.back().terminal = true;
    return models;
}

// clang-format off
const Message kMessages[] = {
    // The file's layout, tokens and order.
    {"`<MODEL>`.ipt is not a KORVAL input file!", "{model}.ipt is not a KORVAL input file!", kErr | kEcho, "not KORVAL"},
    {"Warning: line 4 holds \"Node BASE 0 0 0\", not a length unit (in, ft, mm, cm, m)!",
     "Warning: line 4 holds \"Node BASE 0 0 0\", not a length unit (in, ft, mm, cm, m)!", kErr | kEcho, "no length unit"},
    {"Lines 3 and 4 always name the force and the length unit; a command there is not read.",
     "Lines 3 and 4 always name the force and the length unit; a command there is not read.", kErr | kEcho,
     "no length unit"},
    {"Warning: line 9 is passed over: Mas is no keyword!", "Warning: line 9 is passed over: Mas is no keyword!",
     kErr | kEcho, "misspelt keyword"},
    {"Did you mean Mass?", "Did you mean Mass?", kErr | kEcho, "misspelt keyword"},
    {"Warning: Material STEEL is redefined!", "Warning: Material STEEL is redefined!", kErr | kEcho, "redefined"},
    {"Warning: Node TIP is redefined!", "Warning: Node TIP is redefined!", kErr | kEcho, "redefined"},
    {"The previous node TIP would be replaced!", "The previous node TIP would be replaced!", kErr | kEcho, "redefined"},
    {"Warning: number error in command Material Elastic STEEL!",
     "Warning: number error in command Material Elastic STEEL!", kErr | kEcho, "redefined"},
    {"Token 3: 2.0e8x is not a number; it reads as 2e+08", "Token 3: 2.0e8x is not a number; it reads as 2e+08",
     kErr | kEcho, "redefined"},
    {"Input line `<n>`: `<the line>`", "Input line 11: Element BeamColumn C1 BASE TIP", kErr | kEcho,
     "short element line"},
    {"Input line 11: Element BeamColumn C1 BASE TIP", "Input line 11: Element BeamColumn C1 BASE TIP", kErr | kEcho,
     "short element line"},
    {"Element BeamColumn takes at least 6 tokens, counted from the keyword; the line has 5: token 5 <section> is "
     "missing!",
     "Element BeamColumn takes at least 6 tokens, counted from the keyword; the line has 5: token 5 <section> is "
     "missing!",
     kErr | kEcho, "short element line"},
    {"Command error! Command: Element C1", "Command error! Command: Element C1", kErr | kEcho, "short element line"},
    {"The number of parameters is wrong!", "The number of parameters is wrong!", kErr | kEcho, "short element line"},
    {"Unsupported element type: `<type>`", "Unsupported element type: Beam", kErr | kEcho, "unknown element type"},
    {"Unsupported material type: `<type>`", "Unsupported material type: Elastik", kErr | kEcho, "unknown material"},
    {"Unsupported ...", "Unsupported element type: Beam", kErr | kEcho, "unknown element type"},
    {"Unsupported element type: BeamColum", "Unsupported element type: BeamColum", kErr | kEcho,
     "misspelt element type"},
    {"Did you mean BeamColumn?", "Did you mean BeamColumn?", kErr | kEcho, "misspelt element type"},
    {"Unsupported analysis method: `<method>`", "Unsupported analysis method: Gravty", kErr | kEcho, "misspelt method"},
    {"No analysis command exists!", "No analysis command exists!", kErr | kEcho, "no analysis"},
    // Nodes, materials, sections, elements.
    {"Error DOF assign: Node `<node>` doesn't exist!", "Error DOF assign: Node NOPE doesn't exist!", kErr | kEcho,
     "DOF of no node"},
    {"The initial modulus Ec of Concrete material C must exceed fc/ec = ...!",
     "The initial modulus Ec of Concrete material C must exceed fc/ec = 1.4e+07!", kErr | kEcho, "soft concrete"},
    {"Unsupported OpenSees material type: `<law>`", "Unsupported OpenSees material type: Steel99", kOut | kEcho,
     "unknown law"},
    {"Section BCSection takes at most 13 tokens, counted from the keyword; the line has 14: 1 token too many!",
     "Section BCSection takes at most 13 tokens, counted from the keyword; the line has 14: 1 token too many!",
     kErr | kEcho, "long section line"},
    {"Fiber assigned error in Section ...", "Fiber assigned error in Section S!", kErr | kEcho, "too few fibres"},
    {"Warning: InteractionSurface PM of Section COL has the point A (200, 2000), which no section reaches!",
     "Warning: InteractionSurface PM of Section COL has the point A (200, 2000), which no section reaches!",
     kErr | kEcho, "surface in kN"},
    {"A point is a pair of ratios (M/Mp, P/Py): M/Mp at most 10, P/Py at most 1.",
     "A point is a pair of ratios (M/Mp, P/Py): M/Mp at most 10, P/Py at most 1.", kErr | kEcho, "surface in kN"},
    {"End Node assigned error in Element ...", "End Node assigned error in Element C1!", kErr | kEcho,
     "unknown end node"},
    {"Material assigned error in Element ...", "Material assigned error in Element T1!", kErr | kEcho,
     "unknown element material"},
    // Loads, control data, analyses.
    {"Element B1: both shear springs along its local y keep 1.000E-06 of their elastic stiffness and its span load "
     "still grows: the member has no shear strength left.",
     "Element B1: both shear springs along its local y keep 1.000E-06 of their elastic stiffness and its span load "
     "still grows: the member has no shear strength left.",
     kErr | kEcho, "shear springs give way"},
    {"Structural system is unstable!", "Structural system is unstable!", kErr | kEcho, "portal past collapse"},
    {"No free degree of freedom exists! Please check nodal data!",
     "No free degree of freedom exists! Please check nodal data!", kErr | kEcho, "no free DOF"},
    {"The loads of sub-step 162 of 200 of the element-load pre-step (PreAnalysis) pass what the structure can carry!",
     "The loads of sub-step 162 of 200 of the element-load pre-step (PreAnalysis) pass what the structure can carry!",
     kErr | kEcho, "halves past collapse"},
    {"Equation 1 (Node M, DOF UY) keeps 1.000E-06 of its elastic stiffness: the structure has become a mechanism.",
     "Equation 1 (Node M, DOF UY) keeps 1.000E-06 of its elastic stiffness: the structure has become a mechanism.",
     kErr | kEcho, "halves past collapse"},
    {"The loads of sub-step 167 of 200 of the element-load pre-step (PreAnalysis) pass what the structure can carry!",
     "The loads of sub-step 167 of 200 of the element-load pre-step (PreAnalysis) pass what the structure can carry!",
     kErr | kEcho, "cantilever past collapse"},
    {"Command error! Command: ControlData, GeometricNL = ?", "Command error! Command: ControlData, GeometricNL = ?",
     kErr | kEcho, "geometric code 3"},
    {"The loads of step 9 of 10 of analysis 1 (Load Control Analysis) pass what the structure can carry!",
     "The loads of step 9 of 10 of analysis 1 (Load Control Analysis) pass what the structure can carry!",
     kErr | kEcho, "portal past collapse"},
    {"Equation 3 (Node 2, DOF RZ) keeps 1.000E-06 of its elastic stiffness: the structure has become a mechanism.",
     "Equation 3 (Node 2, DOF RZ) keeps 1.000E-06 of its elastic stiffness: the structure has become a mechanism.",
     kErr | kEcho, "portal past collapse"},
    {"... reads as 0 steps: the number of steps should be at least 1!",
     "\"0.5\" reads as 0 steps: the number of steps should be at least 1!", kErr | kEcho, "half a step"},
    {"Lack of analysis parameter!", "Lack of analysis parameter!", kErr | kEcho, "short dynamic line"},
    {"The time on line `<n>` is not a number!", "The time on line 4 is not a number!", kErr | kEcho,
     "record time a word"},
    {"The acceleration on line `<n>` is not a number!", "The acceleration on line 2 is not a number!", kErr | kEcho,
     "record acceleration a word"},
    {"Line `<n>` holds one value, not a time and an acceleration!",
     "Line 4 holds one value, not a time and an acceleration!", kErr | kEcho, "record line of one value"},
    {"The value in column `<k>` on line `<n>` is not a number!", "The value in column 3 on line 2 is not a number!",
     kErr | kEcho, "record column a word"},
    {"The numbers on line `<n>` are written with decimal commas, not points!",
     "The numbers on line 1 are written with decimal commas, not points!", kErr | kEcho, "record of decimal commas"},
    {"Line 1 is a heading, not a sample: NPTS= 50 DT= 0.01 SEC",
     "Line 1 is a heading, not a sample: NPTS= 50 DT= 0.01 SEC", kEcho, "record with a heading"},
    {"Line `<n>` ends the record: END", "Line 5 ends the record: END", kEcho, "record with a heading"},
    {"The number on line `<n>` is out of range!", "The number on line 2 is out of range!", kErr | kEcho,
     "record number out of range"},
    {"The time on line `<n>` is smaller than the time before it!",
     "The time on line 3 is smaller than the time before it!", kErr | kEcho, "record time going back"},
    {"The record has fewer than two samples (lines of a time and an acceleration)!",
     "The record has fewer than two samples (lines of a time and an acceleration)!", kErr | kEcho,
     "record of one sample"},
    {"Every sample of the record has the same time!", "Every sample of the record has the same time!", kErr | kEcho,
     "record of one time"},
    {"The target is the displacement the analysis adds from where it starts and cannot be 0!",
     "The target is the displacement the analysis adds from where it starts and cannot be 0!", kErr | kEcho,
     "target of 0"},
    {"Target displacement: 0", "Target displacement: 0", kErr | kEcho, "target of 0"},
    {"Fail to converge in Load Control Analysis!", "Fail to converge in Load Control Analysis!", kErr | kEcho,
     "no convergence"},
    {"The loads of step 2 of 2 of analysis 1 (Load Control Analysis) are still out of balance after 1000 corrections: "
     "equation 1 (Node 2, DOF UX) by 5.002E+01, where the loads allow 2.500E-03.",
     "The loads of step 2 of 2 of analysis 1 (Load Control Analysis) are still out of balance after 1000 corrections: "
     "equation 1 (Node 2, DOF UX) by 5.002E+01, where the loads allow 2.500E-03.",
     kErr | kEcho, "no convergence"},
    // The run as a whole.
    {"Completion=", "Completion=", kOut, "portal past collapse"},
    {" Storing Analysis Results...", "Storing Analysis Results...", kOut, "cantilever"},
    {"K is modified in Element Load!", "K is modified in Element Load!", kOut | kEcho, "fixed-ended beam"},
    {"K is modified in Gravity Analysis!", "K is modified in Gravity Analysis!", kOut | kEcho, "fixed-ended beam"},
    {"K is modified at step `<step>` (`<share>`%)", "K is modified at step 5   (25.0%)", kOut | kEcho,
     "bilinear_bar_pushed"},
    {"K is modified at step 5 (25.0%)", "K is modified at step 5   (25.0%)", kOut | kEcho, "bilinear_bar_pushed"},
    {"K is modified at time `<time>` (`<share>`%)", "K is modified at time 0.460  (23.0%)", kOut | kEcho,
     "frame_timehistory"},
    {"K is modified at time 0.460 (23.0%)", "K is modified at time 0.460  (23.0%)", kOut | kEcho, "frame_timehistory"},
    {"Usage: KORVAL_R3_2_SE_2011_05_24 <model path without .ipt>", "Usage: {program} <model path without .ipt>", kErr,
     "no argument"},
    {"Reads <model path>.ipt and writes the result files beside it.",
     "Reads <model path>.ipt and writes the result files beside it.", kErr, "no argument"},
    {"Input file doesn't exist!", "Input file doesn't exist!", kErr | kEcho, "no input file"},
    {"File: `<MODEL>`.ipt", "File: {model}.ipt", kErr | kEcho, "no input file"},
    {"Cannot create the echo file `<MODEL>`.Echo; messages go to the console only.",
     "Cannot create the echo file {model}.Echo; messages go to the console only.", kErr, "no folder"},
    {"Press any key to continue", "Press any key to continue", kTerminal, "redefined on a terminal"},
    {"Press any key to close this window", "Press any key to close this window", kTerminal, "redefined on a terminal"},
};
// clang-format on

const OtherQuote kOtherQuotes[] = {
    {"...", "the mark of a part left out"},
    {"Material OpenSeesMaterial", "the words of an input line"},
    {"Element Panel name I J K L material T [OutCode E_Gp F_Gp]", "an input line's syntax"},
    {"at Step: 3", "a result file's block heading"},
    {"at Time: 0.0500", "a result file's block heading"},
    {"Absolute", "a result file's heading"},
    {"Relative", "a result file's heading"},
    {"Element Response File", "a result file's title"},
    {"yielded, not loaded further", "the meaning of a yield code"},
    {"The analysis ended at step 71: results up to step 70 are kept.", "the graphical program's message"},
    {"`<step>` GSP=`<parameter>` iter=`<passes>`", "a progress line"},
    {"`<pass>` KmustVary:`<0 or 1>`", "a progress line"},
    {"`<unbalanced force>`", "a progress line"},
    {"err1: `<largest>` err2: `<norm>`", "a progress line"},
    {"duration[`<k>`] = `<seconds>`", "a progress line"},
    {"`<time>` put data!", "a progress line"},
    {"`<time>` got data!", "a progress line"},
    {"currentTime = `<time>`", "a progress line"},
    {"`<step>` put data!", "a progress line"},
    {"`<step>` got data!", "a progress line"},
};

// Every run of blanks, tabs and line ends as one blank.
std::string Collapsed(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = true;
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    if (blank) out += ' ';
    return out;
}

// Collapsed, without blanks at either end.
std::string Trimmed(const std::string& text)
{
    std::string out = Collapsed(text);
    if (!out.empty() && out.front() == ' ') out.erase(0, 1);
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Whether the line is the head of the reference's table of messages.
bool IsMessageTableHead(const std::string& line) { return line.rfind("| Message |", 0) == 0; }

// The reference's prose: its fenced code blocks and its table of messages left out and every run
// of blanks and line ends one blank, so that a quote wrapped over two lines reads as one.
std::string Prose(const std::string& reference)
{
    std::istringstream lines(reference);
    std::string text;
    bool inBlock = false;
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            text += '\n';
            continue;
        }
        inTable = IsMessageTableHead(line) || (inTable && line.rfind('|', 0) == 0);
        if (!inBlock && !inTable) text += line + '\n';
    }
    return Collapsed(text);
}

// Marks the characters of every place of the text between double quotes; returns how many.
int MarkQuote(const std::string& prose, const std::string& text, std::vector<bool>& quoted)
{
    const std::string quote = "\"" + text + "\"";
    int count = 0;
    for (std::size_t at = prose.find(quote); at != std::string::npos; at = prose.find(quote, at + 1)) {
        for (std::size_t k = at; k < at + quote.size(); ++k) quoted[k] = true;
        ++count;
    }
    return count;
}

// A pattern of the quoted text: "`<...>`" and a "..." at the start or after a blank stand for any
// text, the rest stands for itself.
std::regex Pattern(const std::string& documented)
{
    std::string pattern;
    for (std::size_t k = 0; k < documented.size();) {
        const std::size_t end = documented.compare(k, 2, "`<") == 0 ? documented.find(">`", k) : std::string::npos;
        if (end != std::string::npos) {
            pattern += "(.+)";
            k = end + 2;
            continue;
        }
        if (documented.compare(k, 3, "...") == 0 && (k == 0 || documented[k - 1] == ' ')) {
            pattern += "(.*)";
            k += 3;
            continue;
        }
        const char c = documented[k++];
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) pattern += '\\';
        pattern += c;
    }
    return std::regex(pattern);
}

// The printed text with "{model}" and "{program}" filled in.
std::string Filled(std::string text, const std::string& model, const std::string& program)
{
    for (std::size_t at; (at = text.find("{model}")) != std::string::npos;) text.replace(at, 7, model);
    for (std::size_t at; (at = text.find("{program}")) != std::string::npos;) text.replace(at, 9, program);
    return text;
}

// Whether a line of the text holds the printed text with a blank or the line's end on either side.
bool OnALine(const std::string& text, const std::string& printed)
{
    const std::string wanted = Trimmed(printed);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string shown = Trimmed(line);
        for (std::size_t at = shown.find(wanted); at != std::string::npos; at = shown.find(wanted, at + 1)) {
            const std::size_t after = at + wanted.size();
            if ((at == 0 || shown[at - 1] == ' ') && (after == shown.size() || shown[after] == ' ')) return true;
        }
    }
    return false;
}

// What a run printed.
struct Printed {
    int status = -1;
    std::string out, err, echo, screen;
    std::string modelPath;  // the model path the engine was given
};

// Runs the model text with a terminal as the engine's standard input, output and error stream,
// answering each "Press any key" prompt with a key once the engine waits for one.
Printed RunOnATerminal(const Model& model)
{
    Printed printed;
    const fs::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "MODEL").string();
    WriteFileText(path + ".ipt", model.text);
    printed.modelPath = path;
    const std::string program = TestPaths::EngineProgram();
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "forkpty failed";
        fs::remove_all(folder);
        return printed;
    }
    auto drain = [&] {
        char buffer[256];
        for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return;
            printed.screen.append(buffer, static_cast<std::size_t>(n));
        }
    };
    std::size_t answered = 0;
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        drain();
        std::size_t prompts = 0;
        for (std::size_t at = printed.screen.find("Press any key"); at != std::string::npos;
             at = printed.screen.find("Press any key", at + 1))
            ++prompts;
        // The key wait switches the terminal to single keys before it reads one.
        termios mode{};
        if (prompts > answered && tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0) {
            EXPECT_EQ(write(master, "k", 1), 1);
            ++answered;
        }
        poll(nullptr, 0, 10);
    }
    if (ended == 0) {
        ADD_FAILURE() << "the run on a terminal did not end: " << printed.screen;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    drain();
    close(master);
    printed.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printed.echo = ReadFileText(path + ".Echo");
    fs::remove_all(folder);
    return printed;
}

Printed RunModel(const Model& model)
{
    if (model.terminal) return RunOnATerminal(model);
    Printed printed;
    if (model.useArguments) {
        const EngineRun run = EngineRun::RunWithArguments(model.arguments);
        printed.status = run.exitStatus;
        printed.out = run.out;
        printed.err = run.err;
        if (!model.arguments.empty()) {
            printed.modelPath = model.arguments.front();
            const fs::path echo = run.folder / (printed.modelPath + ".Echo");
            if (fs::exists(echo)) printed.echo = ReadFileText(echo);
        }
        return printed;
    }
    const EngineRun run = EngineRun::Run(model.text, "MODEL", model.files);
    printed.status = run.exitStatus;
    printed.out = run.out;
    printed.err = run.err;
    printed.modelPath = run.modelPath;
    if (run.HasResult(".Echo")) printed.echo = run.ReadText(".Echo");
    return printed;
}

// What stands for a part the engine fills in, in a quote and in an entry's text.
constexpr char kHole = '\x01';

// A row of the tables of messages: the row's whole text, with kHole for each `<...>` and for each
// "..." that stands for a part left out, its "<br>" as line ends and runs of blanks as one; the
// lines of its message (its first cell's quotes) and its other cells' quotes, read the same way;
// what follows the message (its last cell: "ends 1", "goes on" or "status"); its line in the file.
struct TableRow {
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::string> quotes;
    std::string then;
    int line;
};

// The quoted text with its placeholders as holes and Markdown's backslash escapes undone.
std::string QuoteText(const std::string& quoted)
{
    std::string text;
    for (std::size_t k = 0; k < quoted.size();) {
        const std::size_t end = quoted.compare(k, 2, "`<") == 0 ? quoted.find(">`", k) : std::string::npos;
        if (end != std::string::npos && quoted.find('`', k + 1) == end + 1) {
            text += kHole;
            k = end + 2;
        } else if (quoted.compare(k, 3, "...") == 0 && (k == 0 || quoted[k - 1] == ' ')) {
            text += kHole;
            k += 3;
        } else if (quoted.compare(k, 4, "<br>") == 0) {
            text += '\n';
            k += 4;
        } else if (quoted[k] == '\\' && k + 1 < quoted.size() &&
                   std::ispunct(static_cast<unsigned char>(quoted[k + 1])) != 0) {
            text += quoted[k + 1];
            k += 2;
        } else {
            text += quoted[k++];
        }
    }
    std::string trimmed;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) trimmed += Trimmed(line) + '\n';
    return trimmed;
}

// The cells of a table row, "|" escaped as "\|" aside.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 1;
    for (std::size_t k = 1; k < line.size(); ++k)
        if (line[k] == '|' && line[k - 1] != '\\') {
            cells.push_back(line.substr(start, k - start));
            start = k + 1;
        }
    return cells;
}

// The rows of the reference's tables of messages (each headed "| Message |"). A row's first cell
// holds the lines of one message, each in double quotes, with "<br>" between them (a cell that
// does not fails); its other cells may quote texts of the engine in double quotes as well, without
// double quotes inside them.
std::vector<TableRow> TableRows(const std::string& reference)
{
    std::vector<TableRow> rows;
    std::istringstream lines(reference);
    bool inTable = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (IsMessageTableHead(line)) {
            inTable = true;
            continue;
        }
        inTable = inTable && line.rfind('|', 0) == 0;
        if (!inTable || line.find_first_not_of("|-: ") == std::string::npos) continue;
        TableRow row{QuoteText(line), {}, {}, {}, number};
        const std::vector<std::string> cells = Cells(line);
        if (!cells.empty()) row.then = Trimmed(cells.back());
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                std::istringstream parts(cells[c]);
                std::string part;
                for (int k = 0; std::getline(parts, part, '"'); ++k)
                    if (k % 2 == 1) row.quotes.push_back(Trimmed(QuoteText(part)));
                continue;
            }
            for (std::size_t from = 0; from <= cells[c].size();) {
                const std::size_t next = std::min(cells[c].find("<br>", from), cells[c].size());
                const std::string quoted = Trimmed(cells[c].substr(from, next - from));
                from = next + 4;
                if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
                    ADD_FAILURE() << TestPaths::InputReference() << ":" << number
                                  << ": a message's cell holds its lines in double quotes, \"<br>\" between them: "
                                  << cells[c];
                else
                    row.lines.push_back(Trimmed(QuoteText(quoted.substr(1, quoted.size() - 2))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The fixed pieces of a text with holes, each within a line and without blanks at its ends.
std::vector<std::string> FixedPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream parts(line);
        for (std::string part; std::getline(parts, part, kHole);)
            if (!Trimmed(part).empty()) pieces.push_back(Trimmed(part));
    }
    return pieces;
}

// Whether the text holds the pieces one after another, in their order.
bool HoldsInOrder(const std::string& text, const std::vector<std::string>& pieces)
{
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        at = text.find(piece, at);
        if (at == std::string::npos) return false;
        at += piece.size();
    }
    return true;
}

// Each line of the text with its runs of blanks as one and no blank at either end; empty lines
// left out.
std::string LinesTrimmed(const std::string& text)
{
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        if (!out.empty()) out += '\n';
        out += trimmed;
    }
    return out;
}

std::string RegexEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) out += '\\';
        out += c;
    }
    return out;
}

// An entry of the engine's table of messages, as the reference is read against it: its text with
// each hole (a choice too) as kHole, lines trimmed as the reference writes them (runs of blanks as
// one, no empty line); the texts of its choices; and each of its lines as a pattern that a quote of
// the line matches: a hole stands for any text, a choice for one of its texts (or a placeholder of
// the quote). A line whose fixed text has no letter (a name and a part: "%s = %s%m") also stands
// with each part that can fill its part hole written out, so that a quote of the line as printed
// matches it.
struct TableEntry {
    const Msg::Entry* entry;
    std::string holed;
    std::vector<std::string> choices;
    struct Line {
        std::regex pattern;
        bool hasLetters;  // its fixed text (a choice's texts counted) holds a letter
    };
    std::vector<Line> lines;
};

// One line of an entry's text: its characters, and for each hole the pattern it stands for and,
// for a part, the part's index among the line's holes.
struct HoledLine {
    std::string text;                   // kHole for each hole
    std::vector<std::string> patterns;  // one per hole
    std::vector<bool> parts;            // one per hole: a part (%m)
    bool choiceLetters = false;         // a choice of the line has a letter
};

std::vector<HoledLine> HoledLines(std::string_view text, std::vector<std::string>* choices)
{
    std::vector<HoledLine> lines(1);
    std::size_t at = 0, fixedFrom = 0;
    Msg::HoleSpec hole;
    bool valid = true;
    const auto fixed = [&](std::string_view part) {
        for (std::size_t k = 0; k < part.size(); ++k) {
            if (part[k] == '\n') {
                lines.emplace_back();
                continue;
            }
            lines.back().text += part[k];
            if (part[k] == '%' && k + 1 < part.size() && part[k + 1] == '%') ++k;
        }
    };
    while (Msg::NextHole(text, at, hole, valid)) {
        fixed(text.substr(fixedFrom, hole.begin - fixedFrom));
        fixedFrom = hole.end;
        HoledLine& line = lines.back();
        line.text += kHole;
        if (hole.kind == Msg::Hole::kChoice) {
            std::string alternatives;
            std::istringstream split{std::string(hole.choices)};
            for (std::string choice; std::getline(split, choice, '|');) {
                if (choices != nullptr) choices->push_back(Trimmed(choice));
                line.choiceLetters = line.choiceLetters || HasLetter(choice);
                alternatives += RegexEscaped(Collapsed(choice)) + "|";
            }
            line.patterns.push_back("(?:" + alternatives + "\\x01)");
            line.parts.push_back(false);
        } else {
            line.patterns.push_back("(?:.*)");
            line.parts.push_back(hole.kind == Msg::Hole::kPart);
        }
    }
    EXPECT_TRUE(valid) << text;
    fixed(text.substr(fixedFrom));
    return lines;
}

// The pattern of a line, trimmed as the reference writes it; the part hole `expanded` (-1: none)
// stands for the given pattern.
std::string LinePattern(const HoledLine& line, int expanded, const std::string& part, bool& hasLetters)
{
    const std::string trimmed = Trimmed(line.text);
    std::string pattern, fixedText;
    int hole = 0;
    for (const char c : trimmed) {
        if (c == kHole) {
            pattern += hole == expanded ? part : line.patterns[static_cast<std::size_t>(hole)];
            ++hole;
        } else {
            pattern += RegexEscaped(std::string_view(&c, 1));
            fixedText += c;
        }
    }
    hasLetters = HasLetter(fixedText) || line.choiceLetters;
    return pattern;
}

// The patterns of the parts that fill a line alone (one line each), with whether they hold a letter.
const std::vector<std::pair<std::string, bool>>& PartPatterns()
{
    static const std::vector<std::pair<std::string, bool>> patterns = [] {
        std::vector<std::pair<std::string, bool>> found;
        for (const Msg::Entry& entry : Msg::kEntries) {
            if (entry.outcome.end != Msg::End::kPart) continue;
            std::vector<HoledLine> lines = HoledLines(entry.text, nullptr);
            if (lines.size() != 1) continue;
            bool letters = false;
            const std::string pattern = LinePattern(lines.front(), -1, {}, letters);
            // The part's blanks at its ends stand next to the text around it.
            found.emplace_back(" ?" + pattern + " ?", letters);
        }
        return found;
    }();
    return patterns;
}

TableEntry ReadEntry(const Msg::Entry& entry)
{
    TableEntry read{&entry, {}, {}, {}};
    std::vector<HoledLine> lines = HoledLines(entry.text, &read.choices);
    std::string holed;
    for (const HoledLine& line : lines) holed += line.text + '\n';
    read.holed = LinesTrimmed(holed);
    for (const HoledLine& line : lines) {
        if (Trimmed(line.text).empty()) continue;
        bool letters = false;
        read.lines.push_back({std::regex(LinePattern(line, -1, {}, letters)), letters});
        if (letters) continue;
        for (std::size_t h = 0; h < line.parts.size(); ++h) {
            if (!line.parts[h]) continue;
            for (const auto& [part, partLetters] : PartPatterns())
                if (partLetters)
                    read.lines.push_back({std::regex(LinePattern(line, static_cast<int>(h), part, letters)), true});
        }
    }
    return read;
}

std::vector<TableEntry> Entries()
{
    std::vector<TableEntry> entries;
    for (const Msg::Entry& entry : Msg::kEntries) entries.push_back(ReadEntry(entry));
    return entries;
}

// The entry's lines, each as its fixed pieces.
std::vector<std::vector<std::string>> PiecesByLine(const TableEntry& entry)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream split(entry.holed);
    for (std::string line; std::getline(split, line);)
        if (std::vector<std::string> pieces = FixedPieces(line); !pieces.empty()) lines.push_back(std::move(pieces));
    return lines;
}

// What the reference's last column says follows an entry's message: a part names none.
const char* ThenOf(const Msg::Entry& entry)
{
    switch (entry.outcome.end) {
    case Msg::End::kStatus: return "status";
    case Msg::End::kGoesOn:
    case Msg::End::kWaits: return "goes on";
    case Msg::End::kLeads:
    case Msg::End::kStops:
    case Msg::End::kStopsAtOnce: return "ends 1";
    case Msg::End::kPart: return nullptr;
    }
    return nullptr;
}

// Whether the quoted line is a line of the entry: a pattern of its lines matches it whole, a hole
// of the quote standing for any text the entry fills in. A line of the entry whose fixed text has
// no letter (a part alone, "%m") stands only for a quote that has none either.
bool IsLineOf(const std::string& quote, const TableEntry& entry)
{
    const bool quoteHasLetters = HasLetter(quote);
    for (const TableEntry::Line& line : entry.lines)
        if ((line.hasLetters || !quoteHasLetters) && std::regex_match(quote, line.pattern)) return true;
    return false;
}

// Whether the text's words, taken one run after another, each stand in one of the pieces as they
// stand in the text (a run breaks only at a blank, so a quote may join at a blank two pieces the
// engine joins with a name or a number of its own between them).
bool WordRunsIn(const std::string& text, const std::vector<std::string>& pieces)
{
    std::vector<std::string> words;
    std::istringstream split(text);
    for (std::string word; split >> word;) words.push_back(word);
    auto found = [&](const std::string& run) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](const std::string& p) { return p.find(run) != std::string::npos; });
    };
    for (std::size_t from = 0; from < words.size();) {
        std::size_t to = words.size();
        for (; to > from; --to) {
            std::string run = words[from];
            for (std::size_t k = from + 1; k < to; ++k) run += ' ' + words[k];
            if (found(run)) break;
        }
        if (to == from) return false;
        from = to;
    }
    return true;
}

// The text with each hole written "`<...>`", as the reference writes what the engine fills in.
std::string ShownHoled(const std::string& text)
{
    std::string shown;
    for (const char c : text) shown += c == kHole ? std::string("`<...>`") : std::string(1, c);
    return shown;
}

}  // namespace

// The quotes hold together: each row's printed text is its quote with the placeholders filled, each
// row names a model, and the matching reads "..." and "`<...>`" as it should.
TEST(MessagesReference, EachPrintedTextIsItsQuoteFilled)
{
    std::map<std::string, Model> models;
    for (Model& m : Models()) models.emplace(m.name, m);
    const std::string program = fs::path(TestPaths::EngineProgram()).filename().string();
    for (const Message& message : kMessages) {
        SCOPED_TRACE(message.documented);
        EXPECT_EQ(Collapsed(message.documented), message.documented) << "a quote reads with single blanks";
        EXPECT_NE(models.count(message.model), 0u) << "no model " << message.model;
        const std::string instance = Trimmed(Filled(message.printed, "MODEL", program));
        EXPECT_TRUE(std::regex_match(instance, Pattern(Trimmed(message.documented)))) << instance;
    }
    EXPECT_TRUE(std::regex_match("Unsupported element type: Beam", Pattern("Unsupported ...")));
    EXPECT_TRUE(std::regex_match("File: x.ipt", Pattern("File: `<MODEL>`.ipt")));
    EXPECT_FALSE(std::regex_match("File: x.ipt", Pattern("File: `<MODEL>`.txt")));
    EXPECT_FALSE(std::regex_match("Storing Analysis Resultsxyz", Pattern("Storing Analysis Results...")));
    EXPECT_TRUE(OnALine(" Completion= 20.0%  K is modified at step 5   (25.0%) \n", "K is modified at step 5 (25.0%)"));
    EXPECT_FALSE(OnALine("Unsupported element type: BeamColumn\n", "Unsupported element type: Beam"));
}

// The reference quotes every row, and nothing else but the quotes that are no messages.
TEST(MessagesReference, TheReferenceQuotesEveryMessageAndNoOther)
{
    const std::string prose = Prose(ReadFileText(TestPaths::InputReference()));
    ASSERT_FALSE(prose.empty()) << TestPaths::InputReference();
    std::vector<bool> quoted(prose.size(), false);
    for (const Message& message : kMessages)
        EXPECT_GT(MarkQuote(prose, message.documented, quoted), 0)
            << TestPaths::InputReference() << " does not quote \"" << message.documented
            << "\": quote it where the message belongs, or take the row out of kMessages";
    for (const OtherQuote& other : kOtherQuotes)
        EXPECT_GT(MarkQuote(prose, other.text, quoted), 0)
            << TestPaths::InputReference() << " no longer quotes \"" << other.text << "\" (" << other.what
            << "): take it out of kOtherQuotes";
    std::string stray;
    for (std::size_t k = 0; k < prose.size(); ++k) {
        if (prose[k] != '"' || quoted[k]) continue;
        const std::size_t from = k < 60 ? 0 : k - 60;
        stray += "  ..." + prose.substr(from, 140) + "...\n";
        const std::size_t close = prose.find('"', k + 1);
        if (close != std::string::npos) k = close;
    }
    EXPECT_TRUE(stray.empty()) << TestPaths::InputReference()
                               << " quotes texts that are no row of kMessages (a message the engine prints: add a "
                                  "row with a model that prints it; a stale text: quote what the engine prints) "
                                  "nor of kOtherQuotes:\n"
                               << stray;
}

// The engine prints every row's text on each stream the reference names for it.
TEST(MessagesReference, TheEnginePrintsEveryQuotedMessage)
{
    std::map<std::string, Printed> runs;
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        Printed printed = RunModel(model);
        EXPECT_EQ(printed.status, model.status) << printed.out << printed.err << printed.screen;
        if (model.quiet) {
            EXPECT_EQ(printed.err, "");
        }
        runs.emplace(model.name, std::move(printed));
    }
    const std::string& program = TestPaths::EngineProgram();
    for (const Message& message : kMessages) {
        SCOPED_TRACE(std::string(message.documented) + " (model \"" + message.model + "\")");
        const auto found = runs.find(message.model);
        ASSERT_NE(found, runs.end());
        const Printed& run = found->second;
        const std::string printed = Filled(message.printed, run.modelPath, program);
        const std::pair<Stream, const std::string*> streams[] = {
            {kOut, &run.out}, {kErr, &run.err}, {kEcho, &run.echo}, {kTerminal, &run.screen}};
        const char* const names[] = {"standard output", "the error stream", "the echo", "the terminal"};
        for (std::size_t s = 0; s < 4; ++s) {
            if ((message.streams & streams[s].first) == 0) continue;
            EXPECT_TRUE(OnALine(*streams[s].second, printed))
                << "not on " << names[s] << ": \"" << printed << "\"\n--- " << names[s] << " (its start):\n"
                << streams[s].second->substr(0, 4000);
        }
    }
}

// Every entry of the engine's table of messages stands in a row of the reference's tables: the
// row holds each of the entry's lines, its fixed pieces one after another in their order (the row
// may write a name or a number where the engine fills one in), each of its choices' texts, and
// says what follows the message as the entry does (a part, which fills a hole of other messages, says nothing of
// its own). An entry without a letter (a line end alone) is none the reference can quote.
TEST(MessagesReference, EveryEntryOfTheEnginesTableHasItsRow)
{
    const std::vector<TableRow> rows = TableRows(ReadFileText(TestPaths::InputReference()));
    ASSERT_FALSE(rows.empty()) << TestPaths::InputReference() << " has no table of messages (a table headed "
                               << "\"| Message |\")";
    std::string missing;
    for (const TableEntry& entry : Entries()) {
        if (!HasLetter(entry.holed)) continue;
        const std::vector<std::vector<std::string>> lines = PiecesByLine(entry);
        const char* then = ThenOf(*entry.entry);
        std::vector<const TableRow*> holding;
        for (const TableRow& row : rows)
            if ((then == nullptr || row.then == then) &&
                std::all_of(lines.begin(), lines.end(),
                            [&](const std::vector<std::string>& pieces) { return HoldsInOrder(row.text, pieces); }))
                holding.push_back(&row);
        std::string lacks;
        if (holding.empty()) lacks = then == nullptr ? "no row holds it" : std::string("no row holds it that ") + then;
        for (const std::string& choice : entry.choices)
            if (HasLetter(choice) && !holding.empty() &&
                std::none_of(holding.begin(), holding.end(),
                             [&](const TableRow* row) { return row->text.find(choice) != std::string::npos; }))
                lacks += (lacks.empty() ? "" : "; ") + ("its row does not name \"" + choice + "\"");
        if (!lacks.empty())
            missing +=
                "  " + std::string(entry.entry->name) + " \"" + Msg::Shown(entry.entry->text) + "\": " + lacks + "\n";
    }
    EXPECT_TRUE(missing.empty())
        << TestPaths::InputReference() << "'s tables of messages quote none of these entries of the engine's table "
        << "(Format/EngineMessages.def; `<...>` for what the engine fills in). Quote each in the row of its message, "
        << "or add a row that says when the engine prints it and whether the run goes on:\n"
        << missing;
}

// Every quote of the reference's tables is the text of an entry: each line of a row's message is a
// line of an entry (between its `<...>`, its text is the entry's, a `<...>` standing where the
// entry fills something in), and every other quote of a row is made of the entries' words (a
// choice's texts counted with them).
TEST(MessagesReference, EveryQuoteOfTheTablesIsAnEntrysText)
{
    const std::vector<TableRow> rows = TableRows(ReadFileText(TestPaths::InputReference()));
    ASSERT_FALSE(rows.empty());
    const std::vector<TableEntry> entries = Entries();
    // The entries' fixed pieces, and those of each entry with each of its choices written out.
    std::vector<std::string> pieces;
    for (const Msg::Entry& entry : Msg::kEntries) {
        std::size_t at = 0;
        Msg::HoleSpec hole;
        bool valid = true;
        std::vector<std::pair<std::size_t, std::size_t>> choiceHoles;
        while (Msg::NextHole(entry.text, at, hole, valid))
            if (hole.kind == Msg::Hole::kChoice) choiceHoles.emplace_back(hole.begin, hole.end);
        for (const std::string& piece : FixedPieces(ReadEntry(entry).holed)) pieces.push_back(piece);
        std::string text(entry.text);
        for (auto it = choiceHoles.rbegin(); it != choiceHoles.rend(); ++it) {
            const std::string choices = text.substr(it->first + 2, it->second - it->first - 3);
            std::istringstream split(choices);
            for (std::string choice; std::getline(split, choice, '|');) {
                std::string written = std::string(entry.text).replace(it->first, it->second - it->first, choice);
                for (const std::string& piece :
                     FixedPieces(ReadEntry(Msg::Entry{entry.name, entry.route, entry.outcome, written}).holed))
                    pieces.push_back(piece);
            }
        }
    }
    std::string stale;
    for (const TableRow& row : rows) {
        for (const std::string& line : row.lines)
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const TableEntry& entry) { return IsLineOf(line, entry); }))
                stale += "  line " + std::to_string(row.line) + ": \"" + ShownHoled(line) + "\" is no entry's line\n";
        for (const std::string& quote : row.quotes)
            for (const std::string& piece : FixedPieces(quote))
                if (HasLetter(piece) && !WordRunsIn(piece, pieces))
                    stale += "  line " + std::to_string(row.line) + ": \"" + piece + "\" in \"" + ShownHoled(quote) +
                             "\" is no entry's text\n";
    }
    EXPECT_TRUE(stale.empty()) << TestPaths::InputReference()
                               << "'s tables of messages quote text that no entry of the engine's table "
                               << "(Format/EngineMessages.def) holds (quote the entry's own words, `<...>` for what "
                               << "it fills in):\n"
                               << stale;
}

// The matching itself: a quote's line matches the entry's line it quotes and no invented one; a
// row holds an entry's pieces only in their order.
TEST(MessagesReference, TheMatchingReadsHolesAndChoicesAsTheyStand)
{
    const auto line = [](const char* quoted) { return Trimmed(QuoteText(quoted)); };
    const TableEntry refused = ReadEntry(Msg::EntryOf(Msg::kSectionMaterialsUnknown));
    EXPECT_TRUE(IsLineOf(line("Material assigned error in Section `<name>`!"), refused));
    EXPECT_TRUE(IsLineOf(line("Material assigned error in Section S1!"), refused));
    EXPECT_FALSE(IsLineOf(line("Material assigned error in Sections `<name>`!"), refused));
    EXPECT_FALSE(IsLineOf(line("Material assigned error in `<what>` S1!"), refused));
    const TableEntry balance = ReadEntry(Msg::EntryOf(Msg::kOutOfBalance));
    EXPECT_TRUE(IsLineOf(line("Fail to converge in Load Control Analysis!"), balance));
    EXPECT_TRUE(IsLineOf(line("Fail to converge in `<method>`!"), balance));
    EXPECT_FALSE(IsLineOf(line("Fail to converge in Lode Control Analysis!"), balance));
    EXPECT_TRUE(IsLineOf(line("Exit execute! Check your model!"), balance));
    // A part alone stands for no quote with words of its own; a line of a name and a part stands
    // with the part's words.
    const TableEntry server = ReadEntry(Msg::EntryOf(Msg::kLabServerSays));
    EXPECT_FALSE(IsLineOf(line("Any invented sentence!"), server));
    EXPECT_TRUE(IsLineOf(line("`<reason>`"), server));
    const TableEntry buckle = ReadEntry(Msg::EntryOf(Msg::kBuckleRefused));
    EXPECT_TRUE(IsLineOf(line("`<parameter>` = `<token>` must not be positive: compression is negative!"), buckle));
    EXPECT_FALSE(IsLineOf(line("`<parameter>` = `<token>` must be negative!"), buckle));
    EXPECT_TRUE(HoldsInOrder("a\nb c\n", {"a", "c"}));
    EXPECT_FALSE(HoldsInOrder("a\nb c\n", {"c", "a"}));
}
