// The rule of how the analysis program reads each token of a line (Format/EngineLine.h), checked
// against the program itself: for every line kind and every position its layout names, the
// program runs a model holding the line in two forms the rule calls equal (the echo's model and
// every result file alike) and in forms the rule calls different (the runs differ).
#include "Format/EngineLine.h"
#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Format::EngineLine;
using Format::TokenKind;

std::vector<std::string> Tokens(const std::string& line) { return Format::SplitTokens(line); }

std::string Joined(const std::vector<std::string>& tokens)
{
    std::string line;
    for (const std::string& token : tokens) line += (line.empty() ? "" : " ") + token;
    return line;
}

// ---- the rule itself ----

struct LinePair {
    const char* a;
    const char* b;
    bool same;
};

// Lines the rule calls the same or not, with the reason in the line kind: case, notation, a
// position left out or written as the value it reads as, tokens past the last one read; names
// never as numbers, reals to the bit.
TEST(EngineLine, TwoLinesAreTheSameWhereEveryPositionReadsAlike)
{
    const LinePair pairs[] = {
        {"Element Truss T1 1 2 STEEL 0.001", "ELEMENT truss t1 1 2 steel 1e-3 0 1.0", true},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 0", "ELEMENT truss t1 1 2 steel 1e-3 2 -1 0 +0 0 0 x", true},
        {"Element Truss T1 1 2 STEEL 0.001", "Element Truss T1 01 2 STEEL 0.001", false},
        {"Element Truss T1 1 2 STEEL 0.001 0 -1", "Element Truss T1 1 2 STEEL 0.001 0 1", true},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 0 x", "Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 0 y", true},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 -0", "Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 0", false},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 00", "Element Truss T1 1 2 STEEL 0.001", false},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 0", "Element Truss T1 1 2 STEEL 0.001 0 1", false},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 A 1 0 0", "Element Truss T1 1 2 STEEL 0.001 0 1 a", false},
        {"Element Truss T1 1 2 STEEL 0.001 0 1 A 0 0 0", "Element Truss T1 1 2 STEEL 0.001 0 1 a 0", true},
        {"Analysis Gravity 01 1", "Analysis Gravity 1 1", false},
        {"Analysis Gravity dead 1", "ANALYSIS gravity DEAD 1.0", true},
        {"Analysis Gravity DEAD 1", "Analysis Gravity DEAD 1.5", false},
        {"Analysis Gravity DEAD 1", "Analysis Gravity DEAD 1 0", false},
        {"Analysis LoadControl DEAD 1 5", "Analysis LoadControl DEAD 1 5.9", true},
        {"Analysis Pushover P 1 0.1 10 N3 UX", "Analysis Pushover P 1 0.1 1e1 n3 ux", true},
        {"Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 10 0.5 0.25",
         "Analysis Dynamic newmark EQ 1 none 0 NONE 0 "
         "0.01 10 0.5 0.25 0",
         true},
        {"Node 1 0 0 0", "Node 1 0", true},
        {"Node 1 0 0 0", "Node 1 -0", false},
        {"Node 1 0 0 0", "Node 1 0 0 0 0", false},  // the program stops on the longer line
        {"Mass N1 1", "Mass N1 1 1e-6 0.000001", true},
        {"DOF N1 -1 -1", "DOF N1 -1 -1.0", false},
        {"Spring N1 0 0 0 0 0 0 KUXRZ 5", "Spring N1 0 0 0 0 0 0 xrzux 5.0", true},
        {"Constraint Diaphragm F1 9 S 5 8", "Constraint Diaphragm F1 9 s 05 8", true},
        {"Constraint Diaphragm F1 9 05 8", "Constraint Diaphragm F1 9 5 8", false},
        {"Element Joint J1 1 2 M 1 RX", "Element Joint J1 1 2 M 1 rx 1 0 7 8 9", true},
        {"Element Joint J1 1 2 M 1 0 1 0 7 8 9", "Element Joint J1 1 2 M 1 0 1 0 7 8 9.5", false},
        {"Material OpenSeesMaterial Steel01 S 1 2 3 4 5 6 7", "Material OpenSeesMaterial steel01 s 1 2 3 4 5 6 7 8",
         true},
        {"Material OpenSeesMaterial BoucWenMaterial B 1 1 1 1 1 1 1 1 1 0.5 20",
         "Material OpenSeesMaterial BoucWenMaterial B 1 1 1 1 1 1 1 1 1 0.5 20.9", true},
        {"Output NodeDofFile a.txt N1 UX N2", "Output NodeDofFile a.txt N1 UX", true},
        {"Output NodeFile a.txt N1", "Output NodeFile A.txt N1", false},
        {"Output OutFlag 1", "Output OutFlag 1 1 0 2 2", true},
        {"Element Spinner S1 1 2", "Element spinner S1 1 2.0", false},
    };
    for (const LinePair& pair : pairs) {
        const std::vector<std::string> a = Tokens(pair.a), b = Tokens(pair.b);
        EXPECT_EQ(EngineLine(a).Same(EngineLine(b)), pair.same) << pair.a << " | " << pair.b;
        EXPECT_EQ(EngineLine(b).Same(EngineLine(a)), pair.same) << pair.b << " | " << pair.a;
        EXPECT_EQ(Format::EngineLineKey(a) == Format::EngineLineKey(b), pair.same) << pair.a << " | " << pair.b;
        // Views of the line's tokens read as the tokens themselves.
        std::vector<std::string_view> viewsOfA;
        Format::SplitTokens(pair.a, viewsOfA);
        EXPECT_EQ(EngineLine(viewsOfA).Same(EngineLine(b)), pair.same) << pair.a << " | " << pair.b;
        EXPECT_EQ(Format::EngineLineKey(viewsOfA), Format::EngineLineKey(a)) << pair.a;
    }
}

// The element switches of the input grammar (GeometricSwitch, OutputSwitch) read each value as the
// kinds of their positions in the layouts do: the geometric-stiffness switch and the output code
// of every element type that has them.
// The patterns of an analysis line are its names, a displacement control's node aside; a factor
// that reads as a name ("P") names none.
TEST(EngineLine, AnAnalysisLineNamesItsPatterns)
{
    const struct {
        const char* line;
        std::vector<std::string> patterns;
    } rows[] = {
        {"Analysis Gravity DEAD 1 WIND 0.5", {"DEAD", "WIND"}},
        {"Analysis Gravity P1 -1 -1 P", {"P1", "-1"}},
        {"Analysis LoadControl H 1 10", {"H"}},
        {"Analysis AbsDispControl H 1 0.01 10 N3 UX", {"H"}},
        {"Analysis Pushover H 1 N9 0.01 10 N3 UX", {"H", "N9"}},
        {"Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 10 0.5 0.25", {"EQ", "None", "None"}},
        {"Analysis ModeShape 3 1 2 0.05 0.05", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const std::vector<std::string> tokens = Format::SplitTokens(row.line);
        const Format::EngineLine read(tokens);
        std::vector<std::string> named;
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (read.NamesPattern(k)) named.push_back(tokens[k]);
        EXPECT_EQ(named, row.patterns);
    }
}

TEST(EngineLine, TheElementSwitchesReadAsTheKindsOfTheirPositions)
{
    const struct {
        const char* line;  // every position written, the switches 1
        int geometric;     // the position of the geometric-stiffness switch; -1 for none
        int output;
    } types[] = {
        {"Element Truss T 1 2 M 1 1 1", 7, 8},
        {"Element BeamColumn B 1 2 S 0 1 1", 7, 8},
        {"Element BeamColumn02 B 1 2 S 0 1 1", 7, 8},
        {"Element FiberBeamColumn F 1 2 3 S 1 1 1 0 1 1", 11, 12},
        {"Element FiberBeamColumn02 F 1 2 3 S 1 1 1 0 1 1", 11, 12},
        {"Element Panel P 1 2 3 4 M 1 1", -1, 9},
        {"Element Damper D 1 2 M 1 1 1 1", -1, 9},
        {"Element BilinearDamper D 1 2 M 1 1 1 1 1", -1, 10},
        {"Element Joint J 1 2 M 1 RX 1", -1, 8},
        {"Element SixDJoint J 1 2 M M M M M M 1 1 1 1 1 1 1 1 1 1 1 1 1", -1, 23},
        {"Element SpecimenBC S 1 2 k.txt 1", -1, 6},
    };
    for (const auto& type : types) {
        const std::vector<std::string> on = Tokens(type.line);
        for (const int value : {-2, -1, 0, 1, 2}) {
            for (const int k : {type.geometric, type.output}) {
                if (k < 0) continue;
                std::vector<std::string> tokens = on;
                tokens[static_cast<std::size_t>(k)] = std::to_string(value);
                const Format::SwitchRule rule =
                    k == type.geometric ? Format::GeometricSwitch(on[1]) : Format::OutputSwitch(on[1]);
                // Read as the layout reads it, the switch is on where it reads as it does at 1.
                const bool layoutOn = EngineLine(tokens).SameAt(EngineLine(on), static_cast<std::size_t>(k));
                EXPECT_EQ(Format::SwitchOn(rule, value), layoutOn) << type.line << ": token " << k << " at " << value;
            }
        }
    }
}

// ---- the rule against the program ----

// A two-storey frame every line below stands in: nodes 1e0 to 6e0 (names that read as numbers),
// two materials, a section, an interaction surface, a gravity pattern and a ground motion, each
// run by an analysis. The line under test and the lines it needs come before "STOP".
const char* const kWorld = "KORVAL\nToken rule\nkN\nm\n"
                           "Node 1e0 0 0 0\nNode 2e0 0 3 0\nNode 3e0 4 3 0\nNode 4e0 4 0 0\nNode 5e0 0 6 0\n"
                           "Node 6e0 4 6 0\n"
                           "DOF 1e0 -1 -1 -1 -1 -1 -1\nDOF 4e0 -1 -1 -1 -1 -1 -1\n"
                           "Mass 2e0 1 1 1 1 1 1\nMass 3e0 1 1 1 1 1 1\nMass 5e0 1 1 1 1 1 1\nMass 6e0 1 1 1 1 1 1\n"
                           "Material Elastic 1e1 2.0e8 0.3\nMaterial Bilinear 2e1 2.0e8 0.01 3e5\n"
                           "Section BCSection 1e2 1e1 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
                           "InteractionSurface Steel 1e8 100 0 50 500 100 0 50 500\n"
                           "Element BeamColumn 1e6 1e0 2e0 1e2\nElement BeamColumn 2e6 4e0 3e0 1e2\n"
                           "Element BeamColumn 3e6 2e0 3e0 1e2\nElement BeamColumn 4e6 2e0 5e0 1e2\n"
                           "Element BeamColumn 5e6 3e0 6e0 1e2\nElement BeamColumn 6e6 5e0 6e0 1e2\n"
                           "LoadPattern NodalLoad 1e7 2e0 10 -5 0 0 0 0\nLoadPattern NodalLoad 1e7 5e0 10 -5 0 0 0 0\n"
                           "LoadPattern GroundAccel 2e7 eq.txt 1 1\n"
                           "Analysis Gravity 1e7 1\n"
                           "Analysis Dynamic Newmark 2e7 1 None 0 None 0 0.01 10 0.5 0.25 0\n"
                           "Output OutFlag 1 1 0 0 0\n";

// Fibres 1e9 and 2e9 of material 1e1 and a fibre section 9e2 of both; a rigid end zone 1e3; an
// element-load case 5e5 of the fixed-end forces 4e4.
const char* const kFibres =
    "Fiber UniaxialFiber 1e9 0.05 0.05 0.005 1e1\nFiber UniaxialFiber 2e9 -0.05 -0.05 0.005 1e1\n"
    "Section FiberSection 9e2 2 1e9 2e9\n";
const char* const kZone = "RigidEndZone 1e3 0.1 0.2 0 0 0 0\n";
const char* const kLoads = "ElemLoadCase 5e5 4e4 1\nElementLoad FEF 4e4 1 0 -10 0 0 0 5 0 -10 0 0 0 -5\n";

std::string Record(double scale)
{
    std::string text;
    for (int k = 0; k <= 12; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, "%.2f %.3f\n", 0.01 * k, scale * (k % 2 == 0 ? 1 : -1) * 0.4 * k);
        text += line;
    }
    return text;
}

std::string Stiffness()
{
    std::string text = "9e6\n";
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 12; ++col) text += row == col ? "5000 " : (row % 6 == col % 6 ? "-5000 " : "0 ");
        text += "\n";
    }
    return text;
}

const std::vector<std::pair<std::string, std::string>>& Files()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"eq.txt", Record(1.0)}, {"eq2.txt", Record(1.5)}, {"k.txt", Stiffness()}};
    return files;
}

// One line kind: the line with every position written, and the lines it needs besides the world.
struct KindRow {
    std::string line;
    std::string needs;
};

const std::vector<KindRow>& KindRows()
{
    static const std::vector<KindRow> rows = {
        {"DOF 3e0 0 0 -1 0 0 0", ""},
        {"Node 9e0 1 2 3", "DOF 9e0 -1 -1 -1 -1 -1 -1\n"},
        {"Mass 3e0 2 3 4 5 6 7", ""},
        {"RigidEndZone 3e3 0.1 0.2 0.3 0.4 0 0", "Element BeamColumn 9e6 2e0 6e0 1e2 3e3\n"},
        {"ElemLoadCase 5e5 4e4 1 3e4 2",
         "ElementLoad FEF 4e4 1 0 -10 0 0 0 5 0 -10 0 0 0 -5\nElementLoad FEF 3e4 1 1 0 0 0 0 0 1 0 0 0 0 0\n"
         "Element BeamColumn 9e6 2e0 6e0 1e2 0 0 1 5e5 1\n"},
        {"Spring 3e0 100 200 300 400 500 600 KUXRZ 50", ""},
        {"Material Elastic 9e1 2.0e8 0.3 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Bilinear 9e1 2.0e8 0.01 300 -200 0.3 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Hardening 9e1 2e8 300 -300 0.01 0.001 0.02 0.002 2 20 1.5 0.3 5 7",
         "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Degrading 9e1 2e8 300 -300 0.01 0.02 1e9 0.9 0.8 0.5 2e9 0.7 0.6 0.3 7",
         "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material BilinearElastic 9e1 2e8 0.01 300 0.3 1e8 0.02 -200 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Bilinear02 9e1 2e8 0.01 300 -200 0.3 1 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Fracture 9e1 2e8 300 0.3 0.5 0.001 250 0.002 260 0.003 270 0.004 0 -0.001 -250 -0.002 -260 "
         "-0.003 -270 -0.004 0 7",
         "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Concrete 9e1 2.5e7 -3e4 -0.002 -0.004 0.2 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material OpenSeesMaterial Steel01 9e1 300 2e8 0.01 0 1 0 1 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material OpenSeesMaterial BoucWenMaterial 9e1 0.1 2e8 1 0.5 0.5 1 0 0 0 1e-8 20 7",
         "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material TensionOnlyBilinear 9e1 2e8 0.01 300 0.3 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Parallel 9e1 1e1 2e1", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Buckle 9e1 2.0e8 -2.0e5 2.5e5 0.01 -4 -12 -0.2 0 3.2 0.2 1.2 0.1 3.2 0.5 0.2 -0.6 0.2 0.3 7",
         "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Bilinear03 9e1 2.0e8 0.01 300 -200 0.3 7", "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Material Fracture02 9e1 2e8 300 0.3 0.5 0.001 250 0.002 260 0.003 270 0.004 0 -0.001 -250 -0.002 -260 "
         "-0.003 -270 -0.004 0 7",
         "Element Truss 9e6 2e0 6e0 9e1 0.01\n"},
        {"Section BCSection 9e2 2e1 1e8 0.02 2e-4 3e-4 4e-4 2e-3 3e-3 0.01 0.02",
         "Element BeamColumn 9e6 2e0 6e0 9e2\n"},
        {"Section BCSection02 9e2 1e1 2e1 1e1 2e1 1e1 1e8 0.02 2e-4 3e-4 4e-4 2e-3 3e-3 0.01 0.02",
         "Element BeamColumn 9e6 2e0 6e0 9e2\n"},
        {"Section FiberSection 8e2 2 1e9 2e9",
         std::string(kFibres) + "Element FiberBeamColumn 9e6 2e0 6e0 3 8e2 1e4 1e4 1e4\n"},
        {"Section BCSection03 9e2 1e1 2e1 1e1 2e1 1e1 2e1 1e1 2e1 1e1 1e8 0.02 2e-4 3e-4 4e-4 2e-3 3e-3 0.01 0.02",
         "Element BeamColumn 9e6 2e0 6e0 9e2\n"},
        {"Fiber UniaxialFiber 3e9 0.1 0.2 0.01 2e1",
         std::string(kFibres) +
             "Section FiberSection 8e2 3 1e9 3e9\nElement FiberBeamColumn 9e6 2e0 6e0 3 8e2 1e4 1e4 1e4\n"},
        {"InteractionSurface Steel 9e8 100 10 50 500 110 -10 60 550 1.5 2.5 7",
         "Section BCSection 9e2 2e1 9e8 0.02 2e-4 3e-4 4e-4 2e-3 3e-3 0 0\nElement BeamColumn 9e6 2e0 6e0 9e2\n"},
        {"InteractionSurface RC 9e8 100 10 50 500 110 -10 60 550 1.5 2.5 7",
         "Section BCSection 9e2 2e1 9e8 0.02 2e-4 3e-4 4e-4 2e-3 3e-3 0 0\nElement BeamColumn 9e6 2e0 6e0 9e2\n"},
        {"Element Truss 9e6 2e0 6e0 1e1 0.01 0 1 5e5 1 1e10 1e11 7", kLoads},
        {"Element BeamColumn 9e6 2e0 6e0 1e2 1e3 0 1 5e5 1 1e10 1e11 30 4 4 2 4 4 2 7", std::string(kZone) + kLoads},
        {"Element Panel 9e6 2e0 3e0 6e0 5e0 1e1 0.2 1 1e10 1e11 7", ""},
        {"Element Damper 9e6 2e0 6e0 1e1 0.01 100 0.5 1 1e10 1e11 1 7", ""},
        {"Element Joint 9e6 2e0 3e0 1e1 1e5 RX 1 1e10 7 7 7", ""},
        {"Element Joint 9e6 2e0 3e0 1e1 1e5 0 1 1e10 2 9 0 7", ""},
        {"Element SpecimenBC 9e6 2e0 6e0 k.txt 1 1e10 1e11 7", ""},
        {"Element ThreeDRotationalJoint 9e6 2e0 3e0 5e0 1e1 2e1 1e1 1e5 2e5 3e5 1 1e10 7", ""},
        {"Element SixDJoint 9e6 2e0 6e0 1e1 2e1 1e1 2e1 1e1 2e1 100 200 300 400 500 600 0.5 0.6 0.7 0.8 0.9 0.4 1 "
         "1e10 7",
         ""},
        {"Element Gap 9e6 2e0 6e0 1e1 1 1e10 1e11 7", ""},
        {"Element FiberBeamColumn 9e6 2e0 6e0 3 9e2 1e4 2e4 3e4 1e3 0 1 5e5 1 1e10 1e11 30 7",
         std::string(kFibres) + kZone + kLoads},
        {"Element BeamColumn02 9e6 2e0 6e0 1e2 1e3 1 1 5e5 1 1e10 1e11 30 7", std::string(kZone) + kLoads},
        {"Element FiberBeamColumn02 9e6 2e0 6e0 3 9e2 1e4 2e4 3e4 1e3 0 1 5e5 1 1e10 1e11 30 7",
         std::string(kFibres) + kZone + kLoads},
        {"Element BilinearDamper 9e6 2e0 6e0 1e1 0.01 50 100 10 1 1e10 1e11 1 7", ""},
        {"LoadPattern NodalLoad 1e7 3e0 5 -5 1 1 1 1", ""},
        {"LoadPattern GroundAccel 2e7 eq2.txt 2 0.5 7", ""},
        {"ElementLoad FEF 4e4 1 0 -10 0 1 2 5 0 -10 0 1 2 -5 7",
         "ElemLoadCase 5e5 4e4 1\nElement BeamColumn 9e6 5e0 6e0 1e2 0 0 1 5e5 1\n"},
        {"ControlData GeometricNL 1 7", ""},
        {"Output OutFlag 2 2 1 1 1 2 2 7", ""},
        {"Output NodeAbs 2e0 3e0", ""},
        {"Output NodeRel UX 2e0 3e0 5e0 6e0", ""},
        {"Output ElementFile ef.txt 1e6 2e6", ""},
        {"Output NodeFile nf.txt 2e0 3e0", ""},
        {"Output NodeDofFile nd.txt 2e0 UX 3e0 RZ 7", ""},
        {"Constraint Diaphragm 9e0 2e0 3e0 S 7 8",
         "Node 70 0 0 4\nNode 80 4 0 4\nNode 7 0 3 4\nNode 8 4 3 4\nDOF 70 -1 -1 -1 -1 -1 -1\n"
         "DOF 80 -1 -1 -1 -1 -1 -1\nElement BeamColumn 7e6 70 7 1e2\nElement BeamColumn 8e6 80 8 1e2\n"},
        {"Analysis Gravity 1e7 1 3e7 0.5", "LoadPattern NodalLoad 3e7 3e0 0 -10 0 0 0 0\n"},
        {"Analysis LoadControl 1e7 1 3e7 0.5 5", "LoadPattern NodalLoad 3e7 3e0 0 -10 0 0 0 0\n"},
        {"Analysis ModeShape 2 1 2 0.05 0.05 7", ""},
        {"Analysis Dynamic Newmark 2e7 1 2e7 0.5 None 0 0.01 10 0.5 0.25 0.01 7", ""},
        {"Analysis AbsDispControl 1e7 1 3e7 0.5 0.01 5 3e0 UX", "LoadPattern NodalLoad 3e7 3e0 1 0 0 0 0 0\n"},
        {"Analysis Dynamic OS 2e7 1 2e7 0.5 None 0 0.01 10 0.5 0.25 0.01 0.02 7", ""},
        {"Analysis Pushover 1e7 1 3e7 0.5 0.01 5 3e0 UX", "LoadPattern NodalLoad 3e7 3e0 1 0 0 0 0 0\n"},
        {"Analysis Dynamic Newmark02 2e7 1 2e7 0.5 None 0 0.01 10 0.5 0.25 0.01 7", ""},
        {"Analysis GenDispControl 1e7 1 3e7 0.5 0.01 5 3e0 UX", "LoadPattern NodalLoad 3e7 3e0 1 0 0 0 0 0\n"},
    };
    return rows;
}

// What a run shows: its exit status, its last error line, the echo and every result file by name.
// The messages leave out the lines that quote the input line as written ("Input line 12: ...")
// and the warnings of a token that is not the number it stands for (which name the token as
// written), and the echo the time a run took.
struct Outcome {
    int status = 0;
    std::string lastError;
    std::string echo;
    std::map<std::string, std::string> results;
};

std::string Messages(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto numberWarning = [&](std::size_t k) {
        return k < lines.size() && lines[k].find("Warning: number error in command ") != std::string::npos;
    };
    std::string kept;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A number warning: a blank line, the input line, the warning and the token it names.
        if (lines[k].empty() && k + 1 < lines.size() && lines[k + 1].rfind("Input line ", 0) == 0 &&
            numberWarning(k + 2)) {
            k += 3;
            continue;
        }
        if (numberWarning(k)) {
            ++k;
            continue;
        }
        if (lines[k].rfind("Input line ", 0) == 0 || lines[k].find("Time Elapsed") != std::string::npos) continue;
        kept += lines[k] + "\n";
    }
    return kept;
}

Outcome Observe(const std::string& model)
{
    const EngineRun run = EngineRun::Run(model, "MODEL", Files());
    Outcome outcome;
    outcome.status = run.exitStatus;
    std::istringstream lines(Messages(run.err));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) outcome.lastError = line;
    outcome.echo = Messages(run.ReadText(".Echo"));
    for (const std::string& name : run.Files()) {
        if (name == "MODEL.ipt" || name == "MODEL.Echo") continue;
        if (std::any_of(Files().begin(), Files().end(), [&](const auto& file) { return file.first == name; })) continue;
        outcome.results[name] = ReadFileText(run.folder / name);
    }
    std::filesystem::remove_all(run.folder);
    return outcome;
}

bool TokenCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-'; }

// The text with every whole occurrence of the token written as the other: where the echo shows a
// token as the line writes it (an adapted law's word and values).
std::string WrittenAs(std::string text, const std::string& token, const std::string& other)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
        const bool whole = (at == 0 || !TokenCharacter(text[at - 1])) &&
                           (at + token.size() == text.size() || !TokenCharacter(text[at + token.size()]));
        if (!whole) {
            ++at;
            continue;
        }
        text.replace(at, token.size(), other);
        at += other.size();
    }
    return text;
}

// How two runs differ, in a line; empty when they do not. A line of b's that shows the token as the
// line writes it (an adapted law's word and values in the echo, a node's name in the files of
// Output NodeFile) is compared as showing a's token.
std::string Difference(const Outcome& a, const Outcome& b, const std::string& token = {},
                       const std::string& aToken = {})
{
    const auto sameLines = [&](const std::string& x, const std::string& y, std::string& lineX, std::string& lineY) {
        std::istringstream inX(x), inY(y);
        for (;;) {
            const bool moreX = static_cast<bool>(std::getline(inX, lineX));
            const bool moreY = static_cast<bool>(std::getline(inY, lineY));
            if (!moreX || !moreY) {
                if (moreX != moreY) return false;
                return true;
            }
            if (lineX != lineY && (token.empty() || WrittenAs(lineY, token, aToken) != lineX)) return false;
        }
    };
    std::string lineA, lineB;
    if (a.status != b.status) return "exit status " + std::to_string(a.status) + " and " + std::to_string(b.status);
    if (!sameLines(a.lastError, b.lastError, lineA, lineB))
        return "last error \"" + a.lastError + "\" and \"" + b.lastError + "\"";
    if (!sameLines(a.echo, b.echo, lineA, lineB)) return "echo \"" + lineA + "\" and \"" + lineB + "\"";
    std::string files;
    for (const auto& [name, bytes] : a.results) {
        const auto other = b.results.find(name);
        if (other == b.results.end() || !sameLines(bytes, other->second, lineA, lineB)) files += " " + name;
    }
    for (const auto& entry : b.results)
        if (a.results.count(entry.first) == 0) files += " " + entry.first;
    return files.empty() ? std::string() : "result files" + files;
}

std::string Model(const KindRow& row, const std::string& line) { return kWorld + row.needs + line + "\nSTOP\n"; }

bool HasLetter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::string Toggled(const std::string& text)
{
    std::string toggled = text;
    for (char& c : toggled) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return toggled;
}

std::string Shortest(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Exponent(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17e", value);
    return text;
}

struct Variant {
    std::string text;
    bool same;  // the rule reads it as the base token
    const char* why;
};

// Forms of a token of the kind: one the rule reads as the base token, one it does not, each chosen
// where a wrong kind would read them otherwise (a name in capitals and as another text of its
// number; a real in other notation and half a unit off, which an integer reads alike; an integer
// with a fraction, which a real reads otherwise).
std::vector<Variant> VariantsOf(TokenKind kind, const std::string& base)
{
    std::vector<Variant> variants;
    const Format::RealToken real = Format::ReadReal(base);
    const bool number = real.fault == Format::NumberFault::None;
    switch (kind) {
    case TokenKind::Keyword:
    case TokenKind::Word:
        variants.push_back({Toggled(base), true, "another case"});
        variants.push_back({base + "x", false, "another word"});
        break;
    case TokenKind::Name:
        if (HasLetter(base)) variants.push_back({Toggled(base), true, "another case"});
        if (number) {
            const std::string other = Shortest(real.value) != base ? Shortest(real.value) : base + ".0";
            variants.push_back({other, false, "another text of its number"});
        } else {
            variants.push_back({base + "x", false, "another name"});
        }
        break;
    case TokenKind::Real: {
        const double v = real.value;
        variants.push_back({(base[0] == '-' ? "" : "+") + Exponent(v), true, "another notation"});
        const bool whole = std::trunc(v) == v && std::fabs(v) < 1000;
        variants.push_back(
            {Shortest(whole ? v + 0.5 : v * 4 + 1), false, whole ? "half a unit more" : "four times and one more"});
        break;
    }
    case TokenKind::Integer: {
        const int v = Format::ReadInteger(base).value;
        variants.push_back({std::to_string(v) + ".5", true, "with a fraction"});
        variants.push_back({std::to_string(v + 1), false, "one more"});
        break;
    }
    case TokenKind::SwitchAtOne:
        if (Format::ReadInteger(base).value == 1) {
            variants.push_back({"1.0", true, "on, another notation"});
            variants.push_back({"-1", false, "minus one, off"});
        } else {
            variants.push_back({"2", true, "off at 2"});
            variants.push_back({"1", false, "on"});
        }
        break;
    case TokenKind::SwitchAtAnyButZero:
        if (Format::ReadInteger(base).value != 0) {
            variants.push_back({"-3", true, "on at -3"});
            variants.push_back({"0", false, "off"});
        } else {
            variants.push_back({"0.5", true, "off, read as 0"});
            variants.push_back({"2", false, "on at 2"});
        }
        break;
    case TokenKind::Magnitude: {
        const int v = Format::ReadInteger(base).value;
        variants.push_back({std::to_string(-v), true, "the other sign"});
        variants.push_back({std::to_string(v + 1), false, "one more"});
        break;
    }
    case TokenKind::Dof:
        variants.push_back({Toggled(base), true, "another case"});
        variants.push_back({Format::SameName(base, "UY") ? "UX" : "UY", false, "another degree of freedom"});
        break;
    case TokenKind::SpringTerm:
        variants.push_back({"x" + Toggled(base.substr(3, 2)) + base.substr(1, 2), true, "the two the other way"});
        variants.push_back(
            {base.substr(0, 3) + (Format::SameName(base.substr(3, 2), "RY") ? "RX" : "RY"), false, "another pair"});
        break;
    case TokenKind::NodeNumber:
        variants.push_back({"0" + base, true, "a leading zero"});
        variants.push_back({std::to_string(Format::ReadInteger(base).value + 1), false, "one more"});
        break;
    case TokenKind::Text:
        variants.push_back({HasLetter(base) ? Toggled(base) : base + "x", false, "another text"});
        break;
    case TokenKind::Unread: variants.push_back({"zz", true, "anything"}); break;
    }
    return variants;
}

const char* KindName(TokenKind kind)
{
    static const char* const names[] = {
        "Keyword",   "Word", "Name",       "Real",       "Integer", "SwitchAtOne", "SwitchAtAnyButZero",
        "Magnitude", "Dof",  "SpringTerm", "NodeNumber", "Text",    "Unread"};
    return names[static_cast<int>(kind)];
}

// The row of kLineLayouts of a line.
std::size_t LayoutOf(const std::vector<std::string>& tokens)
{
    for (std::size_t r = 0; r < std::size(Format::kLineLayouts); ++r) {
        const Format::LineLayoutRow& row = Format::kLineLayouts[r];
        if (!Format::SameName(tokens[0], row.keyword)) continue;
        if (!row.word.empty() && !Format::SameName(tokens[1], row.word)) continue;
        if (!row.scheme.empty() && !Format::SameName(tokens[2], row.scheme)) continue;
        return r;
    }
    return std::size(Format::kLineLayouts);
}

// The line kinds of the laboratory, which run only beside a laboratory database or a host program
// that embeds the engine: they are not run here (the time histories read their tokens as the
// Newmark line does, by the same commander).
bool OfTheLaboratory(const Format::LineLayoutRow& row)
{
    return row.word == "PseudoExpert" || row.scheme == "PseudoDynamic01" || row.scheme == "PseudoPseudoDynamic01" ||
           row.scheme == "PseudoDynamic02";
}

// The line kinds run in groups, each group a suite of its own, so that CTest runs them side by
// side: a group takes the rows whose line begins with one of its starts (a keyword, or a keyword
// and its type). Every row belongs to exactly one group, and every group is a suite below
// (EngineLineKinds).
struct KindGroup {
    const char* name;
    std::vector<std::string> starts;
};

const std::vector<KindGroup>& KindGroups()
{
    static const std::vector<KindGroup> groups = {
        {"Nodes", {"DOF", "Node", "Mass", "Spring", "Constraint"}},
        {"Materials1",
         {"Material Elastic", "Material Bilinear", "Material Hardening", "Material Degrading",
          "Material BilinearElastic", "Material Bilinear02", "Material Bilinear03"}},
        {"Materials2",
         {"Material Fracture", "Material Concrete", "Material OpenSeesMaterial", "Material TensionOnlyBilinear",
          "Material Parallel", "Material Buckle", "Material Fracture02"}},
        {"Sections", {"Section", "Fiber", "InteractionSurface", "RigidEndZone"}},
        {"Elements1",
         {"Element Truss", "Element BeamColumn", "Element Panel", "Element Damper", "Element Joint",
          "Element SpecimenBC", "Element ThreeDRotationalJoint"}},
        {"Elements2",
         {"Element SixDJoint", "Element Gap", "Element FiberBeamColumn", "Element BeamColumn02",
          "Element FiberBeamColumn02", "Element BilinearDamper"}},
        {"Loads", {"ElemLoadCase", "LoadPattern", "ElementLoad"}},
        {"Outputs", {"ControlData", "Output"}},
        {"Analyses", {"Analysis"}},
    };
    return groups;
}

// Whether the tokens begin with the tokens of start.
bool BeginsWith(const std::vector<std::string>& tokens, const std::string& start)
{
    const std::vector<std::string> begin = Tokens(start);
    return tokens.size() >= begin.size() && std::equal(begin.begin(), begin.end(), tokens.begin());
}

// The groups a row belongs to.
std::vector<std::string> GroupsOf(const KindRow& row)
{
    const std::vector<std::string> tokens = Tokens(row.line);
    std::vector<std::string> names;
    for (const KindGroup& group : KindGroups())
        if (std::any_of(group.starts.begin(), group.starts.end(),
                        [&](const std::string& start) { return BeginsWith(tokens, start); }))
            names.push_back(group.name);
    return names;
}

// A row's test is named by its line's keyword and type words, and a number where two rows of a
// group share them ("Element_Joint", "Element_Joint_2").
std::string TestNameOf(const KindRow& row)
{
    const std::vector<std::string> tokens = Tokens(row.line);
    const std::size_t layout = LayoutOf(tokens);
    std::string text = tokens[0];
    if (layout < std::size(Format::kLineLayouts))
        for (const std::string_view part : {Format::kLineLayouts[layout].word, Format::kLineLayouts[layout].scheme})
            if (!part.empty()) text += "_" + std::string(part);
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// The rows of each group, in the order of KindRows, with their tests' names; made once, when the
// suites are made (every start of the test program).
struct GroupRows {
    std::vector<KindRow> rows;
    std::vector<std::string> names;
};

const GroupRows& RowsOf(const std::string& group)
{
    static const std::map<std::string, GroupRows> groups = [] {
        std::map<std::string, GroupRows> made;
        std::map<std::string, std::vector<std::string>> kinds;  // of the rows so far, per group
        for (const KindRow& row : KindRows())
            for (const std::string& name : GroupsOf(row)) {
                std::vector<std::string>& before = kinds[name];
                const std::string kind = TestNameOf(row);
                const auto same = std::count(before.begin(), before.end(), kind);
                before.push_back(kind);
                made[name].rows.push_back(row);
                made[name].names.push_back(same == 0 ? kind : kind + "_" + std::to_string(same + 1));
            }
        return made;
    }();
    static const GroupRows none;
    const auto found = groups.find(group);
    return found == groups.end() ? none : found->second;
}

void PrintTo(const KindRow& row, std::ostream* out) { *out << row.line; }

// Every position of one line kind its layout reads (and one past the last where the line may hold
// more tokens): the program runs the forms the rule calls equal alike and the forms it calls
// different otherwise, and the rule's own verdict on the two lines is the same.
class EngineLineAsTheEngineReads : public ::testing::TestWithParam<KindRow> {};

TEST_P(EngineLineAsTheEngineReads, EveryPositionReadsAsItsKindSays)
{
    const KindRow& row = GetParam();
    const std::vector<std::string> tokens = Tokens(row.line);
    const EngineLine line(tokens);
    const Outcome base = Observe(Model(row, row.line));
    ASSERT_FALSE(line.Stops() || tokens.size() < line.Extent() || base.status != 0 ||
                 LayoutOf(tokens) >= std::size(Format::kLineLayouts))
        << "the row must run, and write every position it reads: " << base.lastError;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const TokenKind kind = line.KindAt(k);
        for (const Variant& variant : VariantsOf(kind, tokens[k])) {
            std::vector<std::string> changed = tokens;
            changed[k] = variant.text;
            SCOPED_TRACE("token " + std::to_string(k) + " " + KindName(kind) + ": " + tokens[k] + " -> " +
                         variant.text + " (" + variant.why + ")");
            EXPECT_EQ(line.Same(EngineLine(changed)), variant.same) << "the rule";
            const Outcome outcome = Observe(Model(row, Joined(changed)));
            if (variant.same) {
                EXPECT_EQ(Difference(base, outcome, variant.text, tokens[k]), "") << "the program runs them otherwise";
            } else {
                EXPECT_NE(Difference(base, outcome), "") << "the program runs both alike";
            }
        }
    }
    // A line that leaves out positions the program takes as fixed values runs as the line that
    // writes them.
    for (std::size_t cut = line.Extent(); cut-- > 2;) {
        const std::vector<std::string> shorter(tokens.begin(), tokens.begin() + static_cast<long>(cut));
        const EngineLine left(shorter);
        if (left.Stops()) break;
        std::vector<std::string> written = shorter;
        for (std::size_t k = cut; k < left.Extent() && left.TextAt(k).has_value(); ++k)
            written.emplace_back(*left.TextAt(k));
        if (written.size() != line.Extent()) break;
        SCOPED_TRACE("left out from token " + std::to_string(cut) + ": " + Joined(written));
        EXPECT_TRUE(left.Same(EngineLine(written)));
        EXPECT_EQ(Difference(Observe(Model(row, Joined(written))), Observe(Model(row, Joined(shorter)))), "");
    }
}

#define KORVAL_LINE_KINDS(group)                                                                                       \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        group, EngineLineAsTheEngineReads, ::testing::ValuesIn(RowsOf(#group).rows),                                   \
        [](const ::testing::TestParamInfo<KindRow>& info) { return RowsOf(#group).names[info.index]; });
KORVAL_LINE_KINDS(Nodes)
KORVAL_LINE_KINDS(Materials1)
KORVAL_LINE_KINDS(Materials2)
KORVAL_LINE_KINDS(Sections)
KORVAL_LINE_KINDS(Elements1)
KORVAL_LINE_KINDS(Elements2)
KORVAL_LINE_KINDS(Loads)
KORVAL_LINE_KINDS(Outputs)
KORVAL_LINE_KINDS(Analyses)
#undef KORVAL_LINE_KINDS

// Every line kind of the grammar but the laboratory's has a row, every row is in one group, and
// every group runs as a suite of as many tests as it has rows.
TEST(EngineLineKinds, EveryLineKindHasARowAndEveryRowRuns)
{
    std::vector<bool> covered(std::size(Format::kLineLayouts), false);
    for (const KindRow& row : KindRows()) {
        SCOPED_TRACE(row.line);
        const std::size_t layout = LayoutOf(Tokens(row.line));
        ASSERT_LT(layout, covered.size()) << "a row of no line kind";
        covered[layout] = true;
        EXPECT_EQ(GroupsOf(row).size(), 1U) << "the groups of the row";
    }
    for (std::size_t r = 0; r < covered.size(); ++r)
        EXPECT_EQ(covered[r], !OfTheLaboratory(Format::kLineLayouts[r]))
            << Format::kLineLayouts[r].keyword << " " << Format::kLineLayouts[r].word << " "
            << Format::kLineLayouts[r].scheme;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (const KindGroup& group : KindGroups()) {
        const std::string suite = std::string(group.name) + "/EngineLineAsTheEngineReads";
        int count = -1;
        for (int k = 0; k < tests.total_test_suite_count(); ++k)
            if (tests.GetTestSuite(k)->name() == suite) count = tests.GetTestSuite(k)->total_test_count();
        EXPECT_EQ(count, static_cast<int>(RowsOf(group.name).rows.size())) << suite;
    }
}

}  // namespace
