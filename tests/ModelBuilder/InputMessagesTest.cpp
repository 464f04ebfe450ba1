// Wrong input lines through the engine program: each message names the line of the input file it
// is about (its number counted over every line of the file, comments and blank lines included,
// and its tokens as written) ahead of its own text, says what is wrong in the line, and stands
// the same on the error stream and in the echo.

#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cantilever whose lines stand at fixed places of the file; the line under test is line 13.
std::string ModelWith(const std::string& line)
{
    return "KORVAL\n"
           "Wrong lines\n"
           "kN\n"
           "m\n"
           "% A comment and a blank line count as lines of the file.\n"
           "\n"
           "Node 1 0 0 0\n"                                                    // 7
           "Node 2 0 4 0\n"                                                    // 8
           "DOF 1 -1 -1 -1 -1 -1 -1\n"                                         // 9
           "Material Elastic steel 2.0e8\n"                                    // 10
           "Section BCSection S1 STEEL 0 0.01 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n"  // 11
           "LoadPattern NodalLoad P 2 10 0\n"                                  // 12
           + line + "\n" +                                                     // 13
           "Element BeamColumn C1 1 2 S1\n"                                    // 14
           "Analysis Gravity P 1.0\n"                                          // 15
           "STOP\n";
}

struct Row {
    const char* what;
    std::string line;  // line 13 of the file
    int status;
    std::string err;  // the whole error stream
};

}  // namespace

TEST(InputMessages, EachNamesItsLineAndWhatIsWrongInIt)
{
    const std::string count = " tokens, counted from the keyword; the line has ";
    const std::vector<Row> rows = {
        {"an element line lacking its section", "Element BeamColumn C2 1 2", 1,
         "\nInput line 13: Element BeamColumn C2 1 2\n"
         "Element BeamColumn takes at least 6" +
             count +
             "5: token 5 <section> is missing!\n"
             "Command error! Command: Element C2\nThe number of parameters is wrong!\nExit execute!\n"},
        {"an element line lacking its nodes and section", "element truss T9", 1,
         "\nInput line 13: element truss T9\n"
         "Element Truss takes at least 7" +
             count +
             "3: tokens 3 to 6 <I> <J> <material> <A> are missing!\n"
             "Command error! Command: Element T9\nThe number of parameters is wrong!\nExit execute!\n"},
        {"a node line too long", "Node 3 0 0 5 7", 1,
         "\nInput line 13: Node 3 0 0 5 7\n"
         "Node takes at most 5" +
             count +
             "6: 1 token too many!\n"
             "Command error! Command: Node 3\nThe number of parameters is wrong!\nExit execute!\n"},
        {"a fibre line too long", "Fiber UniaxialFiber F1 0 0 1 STEEL 9", 1,
         "\nInput line 13: Fiber UniaxialFiber F1 0 0 1 STEEL 9\n"
         "Fiber UniaxialFiber takes exactly 7" +
             count +
             "8: 1 token too many!\n"
             "Command error! Command: Fiber F1\nThe number of parameters is wrong!\nExit execute!\n"},
        {"an end node that does not exist", "Element BeamColumn C2 1 N9 S1", 1,
         "\nInput line 13: Element BeamColumn C2 1 N9 S1\nNode: N9 doesn't exist!\n"
         "End Node assigned error in Element C2!\nExit execute!\n"},
        {"a section that does not exist", "Element BeamColumn C2 1 2 S9", 1,
         "\nInput line 13: Element BeamColumn C2 1 2 S9\nSection: S9 doesn't exist!\n"
         "Section assigned error in Element C2!\nExit execute!\n"},
        {"a misspelt element type", "Element BeamColum C2 1 2 S1", 1,
         "\nInput line 13: Element BeamColum C2 1 2 S1\n"
         "Command error! Command: Element\nUnsupported element type: BeamColum\nDid you mean BeamColumn?\n"
         "Exit execute!\n"},
        {"an analysis line lacking a parameter", "Analysis ModeShape 3 1 2 0.05", 1,
         "\nInput line 13: Analysis ModeShape 3 1 2 0.05\n"
         "Analysis ModeShape takes at least 7" +
             count +
             "6: token 6 <ratio2> is missing!\n"
             "Command error! Command: ModeShape Analaysis\nLack of analysis parameter!\nExit execute!\n"},
        {"an analysis line naming no pattern of the model", "Analysis Gravity Q 1.0", 1,
         "\nInput line 13: Analysis Gravity Q 1.0\n"
         "Error Load Pattern assigned in Gravity analysis command!\nLoad Pattern: Q is undefined!\nExit execute!\n"},
        {"a material line lacking its strength", "Material Bilinear M2 2e8 0.02", 1,
         "\nInput line 13: Material Bilinear M2 2e8 0.02\n"
         "Material Bilinear takes at least 6" +
             count +
             "5: token 5 <fyt> is missing!\n"
             "Command error! Command: Material M2\nThe number of parameters is wrong!\nExit execute!\n"},
        {"a section on a material that does not exist", "Section BCSection S2 nope 0 0.01 1 1 1 1 1 0 0", 1,
         "\nInput line 13: Section BCSection S2 nope 0 0.01 1 1 1 1 1 0 0\nMaterial: nope doesn't exist!\n"
         "Material assigned error in Section S2!\nExit execute!\n"},
        {"a section line with a token too many", "Section BCSection S2 STEEL 0 0.01 1 1 1 1 1 0 0 9", 1,
         "\nInput line 13: Section BCSection S2 STEEL 0 0.01 1 1 1 1 1 0 0 9\n"
         "Section BCSection takes at most 13" +
             count +
             "14: 1 token too many!\nCommand error! Command: Section S2\nThe number of parameters is wrong!\n"
             "Exit execute!\n"},
        {"a section line lacking its properties", "Section BCSection S2 STEEL 0 0.01", 1,
         "\nInput line 13: Section BCSection S2 STEEL 0 0.01\n"
         "Section BCSection takes at least 13" +
             count +
             "6: tokens 6 to 12 <Iz> <Iy> <J> <Sz> <Sy> <Avy> <Avz> are "
             "missing!\nCommand error! Command: Section S2\nThe number of parameters is wrong!\nExit execute!\n"},
        {"a load pattern line lacking its force", "LoadPattern NodalLoad P2 2", 1,
         "\nInput line 13: LoadPattern NodalLoad P2 2\n"
         "LoadPattern NodalLoad takes at least 5" +
             count +
             "4: token 4 <FX> is missing!\n"
             "Command error! Command: LoadPattern P2\nThe number of parameters is wrong!\nExit execute!\n"},
        {"an element load lacking its forces", "ElementLoad FEF W1 1", 1,
         "\nInput line 13: ElementLoad FEF W1 1\n"
         "ElementLoad FEF takes at least 5" +
             count +
             "4: token 4 <FxI> is missing!\n"
             "Command error! Command: ElementLoad W1\nThe number of parameters is wrong!\nExit execute!\n"},
        {"a diaphragm lacking its slaves", "Constraint Diaphragm D1 1", 1,
         "\nInput line 13: Constraint Diaphragm D1 1\n"
         "Constraint Diaphragm takes at least 5" +
             count +
             "4: token 4 <slave> is missing!\n"
             "Command error! Command: Constraint D1\nThe number of parameters is wrong!\nExit execute!\n"},
        {"a restraint of a node that does not exist", "DOF 7 -1", 0,
         "\nInput line 13: DOF 7 -1\nError DOF assign: Node 7 doesn't exist!\n"},
        {"a node defined twice", "node 2 0 4 0", 0,
         "\n\nInput line 13: node 2 0 4 0\n Warning: Node 2 is redefined!\n"
         "          The previous node 2 would be replaced!\n\n"},
        {"a material defined twice", "Material Elastic STEEL 2.1e8", 0,
         "\n\nInput line 13: Material Elastic STEEL 2.1e8\n Warning: Material STEEL is redefined!\n"
         "          The previous material STEEL would be replaced!\n\n"},
        {"a number that is none", "LoadPattern NodalLoad P 2 10 0 0 0 0 1o", 0,
         "\nInput line 13: LoadPattern NodalLoad P 2 10 0 0 0 0 1o\nWarning: number error in command LoadPattern "
         "NodalLoad P!\nToken 9: 1o is not a number; it reads as 1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const EngineRun run = EngineRun::Run(ModelWith(row.line));
        EXPECT_EQ(run.exitStatus, row.status) << run.err;
        EXPECT_EQ(run.err, row.err);
        // The echo holds the same message; a warning's run goes on past it.
        const std::string message = row.err.substr(0, row.err.size() - 1);
        EXPECT_NE(run.ReadText(".Echo").find(message), std::string::npos) << run.ReadText(".Echo");
        EXPECT_EQ(run.out.find("Input line"), std::string::npos) << run.out;
        if (row.status == 0) {
            EXPECT_NE(run.out.find("Gravity Analysis has succeeded!"), std::string::npos);
        }
    }
}

TEST(InputMessages, ALongLineIsNamedByItsFirstTokensAndATokenWithBlanksInBrackets)
{
    // An element-load case of 40 pairs naming a load no line defines: the line's place shows its
    // tokens up to 100 characters after "Input line 13:", then " ...".
    std::string pairs;
    for (int k = 0; k < 40; ++k) pairs += " W1 1.5";
    const EngineRun run = EngineRun::Run(ModelWith("ElemLoadCase LC1" + pairs));
    EXPECT_EQ(run.exitStatus, 1);
    const std::string shown = "Input line 13: ElemLoadCase LC1 W1 1.5 W1 1.5 W1 1.5 W1 1.5 W1 1.5 W1 1.5 W1 1.5 W1 1.5 "
                              "W1 1.5 W1 1.5 W1 1.5 W1 ...";
    EXPECT_EQ(run.err, "\n" + shown +
                           "\nError Element Load specified in ElementLoadCase command!\nElement Load: W1 is "
                           "undefined!\nExit execute!\n");

    // A name written as a bracketed token that holds a blank is shown in its brackets.
    const EngineRun named = EngineRun::Run(ModelWith("Material Elastic <mild steel> 2e8x"));
    EXPECT_EQ(named.exitStatus, 0) << named.err;
    EXPECT_EQ(named.err, "\nInput line 13: Material Elastic <mild steel> 2e8x\nWarning: number error in command "
                         "Material Elastic mild steel!\nToken 3: 2e8x is not a number; it reads as 2e+08\n");
}

TEST(InputMessages, ASectionLineHoldsItsTypesTokensAndNoMore)
{
    // Each section type with exactly its tokens runs; one token more is refused, as a node or a
    // nodal load line with a token too many is. The fibres a fibre section names come after its
    // line (fibres are made before sections, wherever their lines stand).
    const std::string fibres = "\nFiber UniaxialFiber F1 0 0.1 0.01 STEEL\nFiber UniaxialFiber F2 0 -0.1 0.01 STEEL";
    const std::string properties = " 0 0.01 1 1 1 1 1 0 0";
    struct Case {
        const char* type;
        std::string line;  // the exact line; the refused one adds " 9"
        int tokens;
        const char* bound;  // how the count is said
        std::string after;  // lines after it
    };
    const Case cases[] = {
        {"BCSection", "Section BCSection S2 STEEL" + properties, 13, " takes at most ", ""},
        {"BCSection02", "Section BCSection02 S2 STEEL STEEL STEEL STEEL STEEL" + properties, 17, " takes at most ", ""},
        {"BCSection03", "Section BCSection03 S2 STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL STEEL" + properties, 21,
         " takes at most ", ""},
        {"FiberSection", "Section FiberSection S2 2 F1 F2", 6, " takes exactly ", fibres},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const EngineRun exact = EngineRun::Run(ModelWith(c.line + c.after));
        EXPECT_EQ(exact.exitStatus, 0) << exact.err;
        EXPECT_EQ(exact.err, "");

        const std::string longer = c.line + " 9";
        const EngineRun refused = EngineRun::Run(ModelWith(longer + c.after));
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_EQ(refused.err, "\nInput line 13: " + longer + "\nSection " + c.type + c.bound +
                                   std::to_string(c.tokens) + " tokens, counted from the keyword; the line has " +
                                   std::to_string(c.tokens + 1) +
                                   ": 1 token too many!\nCommand error! Command: Section S2\nThe number of "
                                   "parameters is wrong!\nExit execute!\n");
        EXPECT_EQ(refused.out.find("Gravity Analysis"), std::string::npos) << refused.out;
    }
}

TEST(InputMessages, ADisplacementControlledAnalysisWithATargetOf0IsRefusedAsItsLineIsRead)
{
    // The target is the displacement the analysis adds from where it starts (the increment of a
    // step is target / steps): 0 drives nothing. The line is refused as the file is read, before
    // any model is built, whatever form the 0 takes; another target runs.
    const std::string cannot =
        "\nThe target is the displacement the analysis adds from where it starts and cannot be 0!\nExit execute!\n";
    for (const char* method : {"AbsDispControl", "Pushover", "GenDispControl"}) {
        for (const char* target : {"0", "0.0", "-0", "0e3", "zero"}) {
            const std::string line = std::string("Analysis ") + method + " P 1.0 " + target + " 10 2 UX";
            SCOPED_TRACE(line);
            const EngineRun run = EngineRun::Run(ModelWith(line));
            EXPECT_EQ(run.exitStatus, 1);
            const std::string reading = target[0] == 'z' ? " (not a number; it reads as 0)" : "";
            EXPECT_EQ(run.err, "\nInput line 13: " + line + "\nCommand error! Command: Analysis " + method +
                                   "\nTarget displacement: " + target + reading + cannot);
            EXPECT_NE(run.ReadText(".Echo").find(run.err.substr(1)), std::string::npos);
            EXPECT_EQ(run.out.find("Starting Input Phase"), std::string::npos) << run.out;
        }
        const EngineRun pushed = EngineRun::Run(ModelWith(std::string("Analysis ") + method + " P 1.0 0.001 10 2 UX"));
        EXPECT_EQ(pushed.exitStatus, 0) << pushed.err;
    }
}

TEST(InputMessages, AMisspeltTypeWordGetsTheNearestTypeWordAsAHint)
{
    // The nearness of a misspelt keyword: one edit (a letter put in, left out or changed, or two
    // neighbouring letters swapped) for type words of up to four letters, two up to eight, three
    // for longer ones, else a type word that begins with the word; over the type words the engine
    // builds of the line's keyword (for a "Dynamic" analysis, its schemes).
    struct Case {
        std::string line;     // line 13
        std::string message;  // the unsupported-type message, before its hint
        const char* hint;     // nullptr: none is near
    };
    const std::string element = "Command error! Command: Element\nUnsupported element type: ";
    const std::string material = "Command error! Command: Material\nUnsupported material type: ";
    const std::string section = "Command error! Command: Section\nUnsupported section type: ";
    const std::string analysis = "Command error! Command: Analysis\nUnsupported analysis method: ";
    const Case cases[] = {
        {"Element BeamColum C2 1 2 S1", element + "BeamColum", "BeamColumn"},
        {"element beamcolumn2 C2 1 2 S1", element + "beamcolumn2", "BeamColumn"},
        {"Element FiberBeamColum02 C2 1 2 5 S1 1 0 0", element + "FiberBeamColum02", "FiberBeamColumn02"},
        {"Element SixDJiont J1 1 2 M M M M M M 1 1 1 1 1 1", element + "SixDJiont", "SixDJoint"},
        // Two letters left out reach Joint before three edits reach SixDJoint.
        {"Element 6DJoint J1 1 2 M M M M M M 1 1 1 1 1 1", element + "6DJoint", "Joint"},
        {"Element Shell C2 1 2 S1", element + "Shell", nullptr},
        {"Material Bilinar M2 2e8 0.02 2.5e5", material + "Bilinar", "Bilinear"},
        {"Material Bilinear4 M2 2e8 0.02 2.5e5", material + "Bilinear4", "Bilinear"},
        {"Material Hardenig M2 2e8 1 1 1 1", material + "Hardenig", "Hardening"},
        {"Section BCSecton S2 STEEL 0 0.01 1 1 1 1 1 0 0", section + "BCSecton", "BCSection"},
        {"Section FibreSection S2 1 F1 F1", section + "FibreSection", "FiberSection"},
        {"LoadPattern NodalLod P2 2 1", "Command error! Command: LoadPattern\nUnsupported load pattern type: NodalLod",
         "NodalLoad"},
        {"LoadPattern Ground EQ eq.txt", "Command error! Command: LoadPattern\nUnsupported load pattern type: Ground",
         "GroundAccel"},
        {"Fiber Uniaxial F1 0 0 1 STEEL", "Command error! Command: Fiber\nUnsupported fiber type: Uniaxial",
         "UniaxialFiber"},
        {"InteractionSurface Stel I1 1 1 1 1 1", "Command error! Command: InteractionSurface\nUnsupported type: Stel",
         "Steel"},
        {"Constraint Diafragm D1 1 2 3", "Command error! Command: Constraint\nUnsupported constraint type: Diafragm",
         "Diaphragm"},
        {"ElementLoad FFE W1 1 0", "Command error! Command: ElementLoad\nUnsupported load type: FFE", "FEF"},
        {"ControlData GeometricN 1", "Command error! Command: ControlData", "GeometricNL"},
        {"Output OutFlg 1 1", "Command error! Command: Output OutFlg", "OutFlag"},
        {"Analysis LoadControll P 1.0 2", analysis + "LoadControll", "LoadControl"},
        {"Analysis Pushvoer P 1.0 0.01 10 2 UX", analysis + "Pushvoer", "Pushover"},
        {"Analysis GenDisp P 1.0 0.01 10 2 UX", analysis + "GenDisp", "GenDispControl"},
        {"Analysis Dynamic Newmak X 1 Y 0 Z 0 0.01 10 0.5 0.25", analysis + "Dynamic", "Dynamic Newmark"},
        {"Analysis Static P 1.0", analysis + "Static", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(ModelWith(c.line));
        EXPECT_EQ(run.exitStatus, 1);
        const std::string hint = c.hint != nullptr ? std::string("\nDid you mean ") + c.hint + "?" : "";
        EXPECT_EQ(run.err, "\nInput line 13: " + c.line + "\n" + c.message + hint + "\nExit execute!\n");
        EXPECT_NE(run.ReadText(".Echo").find(run.err.substr(1)), std::string::npos);
    }
}
