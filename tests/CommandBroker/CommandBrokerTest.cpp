// Every keyword reaches its broker; every type word, token count and failure text of the input
// keyword table, checked by dispatching one-line inputs. Every failure names the line (line 1 of
// the input here) ahead of its text.

#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A line of n tokens: the keyword, the type word, then "NAME" and filler values.
std::string Line(const std::string& keyword, const std::string& type, int n)
{
    std::string line = keyword;
    if (n > 1) line += " " + type;
    if (n > 2) line += " NAME";
    for (int k = 3; k < n; ++k) line += " 1";
    return line;
}

struct Outcome {
    bool fatal = false;
    std::string err;
    std::string commander;  // mangled class name of the one commander made, if any
};

// Dispatches one line and reports the commander made or the fatal text.
Outcome Dispatch(const std::string& line)
{
    ModelBuild build({line});
    TokenArrayList commands;
    build.inputer.ReadCommands(commands);
    Outcome outcome;
    try {
        build.builder->DispatchCommands(commands, build.inputer.LineNumbers());
    } catch (const EngineExit& exit) {
        EXPECT_EQ(exit.Status(), 1);
        outcome.fatal = true;
        outcome.err = build.Err();
        return outcome;
    }
    SpaceModelBuilder& b = *build.builder;
    auto note = [&](const auto& list) {
        for (const auto& c : list) outcome.commander += typeid(*c).name();
    };
    note(b.dofCommands), note(b.nodeCommands), note(b.massCommands), note(b.materialCommands);
    note(b.elementCommands), note(b.loadPatternCommands), note(b.controlDataCommands), note(b.outputCommands);
    note(b.analysisCommands), note(b.rigidEndZoneCommands), note(b.fiberCommands), note(b.sectionCommands);
    note(b.elementLoadCommands), note(b.elemLoadCaseCommands), note(b.interactionSurfaceCommands);
    note(b.constraintCommands), note(b.springCommands);
    return outcome;
}

// The error stream holds the pieces of Recorder::Error between two line ends, the place of the
// line refused ahead of them, and what is wrong in the line when the failure says it.
std::string ErrorText(const std::string& line, const std::string& pieces, const std::string& detail = "")
{
    std::string place = "Input line 1:";
    std::istringstream in(line);
    for (std::string token; in >> token;) place += " " + token;
    return "\n" + place + "\n" + (detail.empty() ? "" : detail + "\n") + pieces + "\n";
}

// The name a refusal gives the missing token k: the "<...>" after "token <k> " in the text.
std::string MissingName(const std::string& err, int k)
{
    const std::string mark = ": token " + std::to_string(k) + " <";
    const std::size_t from = err.find(mark);
    if (from == std::string::npos) return "";
    const std::size_t start = from + mark.size() - 1;
    return err.substr(start, err.find('>', start) + 1 - start);
}

// The unsupported-type failure, with the hint after its message ("\nDid you mean ...?") when one is
// given.
std::string Unsupported(const std::string& keyword, const std::string& type, const std::string& hint = "")
{
    if (keyword == "Output") return "Command error! Command: Output " + type + hint + "\nExit execute!";
    if (keyword == "ControlData") return "Command error! Command: ControlData" + hint + "\nExit execute!";
    const std::string what = keyword == "Constraint"           ? "constraint type"
                             : keyword == "ElementLoad"        ? "load type"
                             : keyword == "LoadPattern"        ? "load pattern type"
                             : keyword == "InteractionSurface" ? "type"
                             : keyword == "Fiber"              ? "fiber type"
                             : keyword == "Material"           ? "material type"
                             : keyword == "Section"            ? "section type"
                                                               : "element type";
    return "Command error! Command: " + keyword + "\nUnsupported " + what + ": " + type + hint + "\nExit execute!";
}

std::string CountFailure(const std::string& keyword, const std::string& name)
{
    return "Command error! Command: " + keyword + " " + name + "\nThe number of parameters is wrong!\nExit execute!";
}

// The pieces of a typed line refused for its count: the keyword's own text where it has one for
// a type word that fails, else the count failure naming token 2.
std::string CountPieces(const std::string& keyword, const std::string& type)
{
    if (keyword == "Output" || keyword == "ControlData") return Unsupported(keyword, type);
    return CountFailure(keyword, "NAME");
}

struct TypeRow {
    const char* keyword;
    const char* type;
    int tokens;         // 0: any count
    bool exact;         // exactly this count
    bool countFailure;  // a wrong count has its own failure
    const char* made;   // the commander class made today, or nullptr while the type is not built
};

// The keyword table, in each keyword's test order.
const std::vector<TypeRow> kTypes = {
    {"ControlData", "GeometricNL", 3, false, false, "GeoNLCommander"},
    {"Constraint", "Diaphragm", 5, false, false, "DiaphragmCommander"},
    {"ElementLoad", "FEF", 5, false, false, "FEFCommander"},
    {"LoadPattern", "NodalLoad", 5, false, false, "NodalLoadCommander"},
    {"LoadPattern", "GroundAccel", 4, false, false, "GroundAccelCommander"},
    {"InteractionSurface", "Steel", 7, false, false, "SteelYieldSurfaceCommander"},
    {"InteractionSurface", "RC", 7, false, false, "ConcreteYieldSurfaceCommander"},
    {"Fiber", "UniaxialFiber", 7, true, true, "UniaxialFiberCommander"},
    {"Material", "Elastic", 4, false, false, "ElasticCommander"},
    {"Material", "Bilinear", 6, false, false, "BilinearCommander"},
    {"Material", "Hardening", 8, false, false, "HardeningCommander"},
    {"Material", "Degrading", 11, false, false, "DegradingCommander"},
    {"Material", "BilinearElastic", 6, false, false, "BilinearElasticCommander"},
    {"Material", "Bilinear02", 6, false, false, "Bilinear02Commander"},
    {"Material", "Fracture", 15, false, true, "FractureCommander"},
    {"Material", "Concrete", 7, false, false, "ConcreteCommander"},
    {"Material", "OpenSeesMaterial", 0, false, true, "OpenSeesMaterialCommander"},
    {"Material", "TensionOnlyBilinear", 6, false, false, "TensionOnlyBilinearCommander"},
    {"Material", "Parallel", 4, false, false, "ParallelMaterialCommander"},
    {"Material", "Buckle", 20, false, false, "BuckleCommander"},
    {"Material", "Bilinear03", 6, false, false, "Bilinear03Commander"},
    {"Material", "Fracture02", 15, false, true, "Fracture02Commander"},
    {"Section", "BCSection", 13, false, true, "BCSectionCommander"},
    {"Section", "BCSection02", 17, false, true, "BCSection02Commander"},
    {"Section", "FiberSection", 6, true, true, "FiberSectionCommander"},
    {"Section", "BCSection03", 21, false, true, "BCSection03Commander"},
    {"Element", "Truss", 7, false, false, "TrussCommander"},
    {"Element", "BeamColumn", 6, false, false, "BeamColumnCommander"},
    {"Element", "Panel", 9, false, false, "PanelCommander"},
    {"Element", "Damper", 8, false, false, "DamperCommander"},
    {"Element", "Joint", 8, false, false, "JointCommander"},
    {"Element", "SpecimenBC", 6, false, false, "HybridBCCommander"},
    {"Element", "ThreeDRotationalJoint", 12, false, false, "ThreeDRotationalJointCommander"},
    {"Element", "SixDJoint", 17, false, false, "SixDJointCommander"},
    {"Element", "Gap", 8, false, false, "GapCommander"},
    {"Element", "FiberBeamColumn", 10, false, false, "FiberBeamColumnCommander"},
    {"Element", "BeamColumn02", 6, false, false, "BeamColumn02Commander"},
    {"Element", "FiberBeamColumn02", 10, false, false, "FiberBeamColumn02Commander"},
    {"Element", "PseudoExpert", 8, false, false, "PseudoExpertCommander"},
    {"Element", "BilinearDamper", 10, false, false, "BDHCommander"},
    {"Output", "OutFlag", 3, false, false, "OutFlagCommander"},
    {"Output", "NodeAbs", 3, false, false, "OutNodeAbsCommander"},
    {"Output", "NodeRel", 5, false, false, "OutNodeRelCommander"},
    {"Output", "ElementFile", 4, false, false, "OutElemFileCommander"},
    {"Output", "NodeFile", 4, false, false, "OutNodeFileCommander"},
    {"Output", "NodeDofFile", 5, false, false, "OutNodeFileCommander02"},
};

}  // namespace

TEST(KeywordTable, EveryTypeWordWithItsCountAndFailures)
{
    for (const TypeRow& row : kTypes) {
        SCOPED_TRACE(std::string(row.keyword) + " " + row.type);
        const std::string keyword = row.keyword;
        // A type of no fixed count with a failure of its own ("OpenSeesMaterial") needs at least
        // its law word and name: four tokens.
        const int enough = row.tokens != 0 ? row.tokens : row.countFailure ? 4 : 2;

        // Enough tokens, with the type word in lower case: the commander, or while the type is
        // not built, the unsupported-type failure naming the word as written.
        std::string lower = row.type;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string complete = Line(keyword, lower, enough);
        const Outcome ok = Dispatch(complete);
        if (row.made != nullptr) {
            EXPECT_FALSE(ok.fatal) << ok.err;
            EXPECT_NE(ok.commander.find(row.made), std::string::npos) << ok.commander;
        } else {
            EXPECT_TRUE(ok.fatal);
            EXPECT_EQ(ok.err, ErrorText(complete, Unsupported(keyword, lower)));
        }

        // A wrong count is refused with the count failure, which says the count the type takes, the
        // count the line has, and what it lacks or how many tokens it has too many.
        if (row.tokens == 0) continue;
        const std::string kind = keyword + " " + row.type;
        const std::string takes = kind + (row.exact ? " takes exactly " : " takes at least ") +
                                  std::to_string(row.tokens) + " tokens, counted from the keyword; the line has ";
        const std::string shorter = Line(keyword, row.type, row.tokens - 1);
        const Outcome wrong = Dispatch(shorter);
        EXPECT_TRUE(wrong.fatal);
        const std::string name = MissingName(wrong.err, row.tokens - 1);
        EXPECT_GT(name.size(), 2u) << wrong.err;
        EXPECT_EQ(wrong.err, ErrorText(shorter, CountPieces(keyword, row.type),
                                       takes + std::to_string(row.tokens - 1) + ": token " +
                                           std::to_string(row.tokens - 1) + " " + name + " is missing!"));
        if (row.exact) {
            const std::string longer = Line(keyword, row.type, row.tokens + 1);
            EXPECT_EQ(Dispatch(longer).err, ErrorText(longer, CountPieces(keyword, row.type),
                                                      takes + std::to_string(row.tokens + 1) + ": 1 token too many!"));
        }
    }
}

TEST(KeywordTable, UnknownTypeWordsAndLinesWithoutATypeWord)
{
    for (const char* keyword : {"ControlData", "Constraint", "ElementLoad", "LoadPattern", "InteractionSurface",
                                "Fiber", "Material", "Section", "Element", "Output"}) {
        SCOPED_TRACE(keyword);
        // The six-degree-of-freedom joint is "SixDJoint"; "6DJoint" is no type of any keyword.
        const std::string misspelt =
            std::string(keyword) + " 6DJoint A 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21";
        // Among the element types it is nearest to Joint (two letters left out).
        const std::string hint = std::string(keyword) == "Element" ? "\nDid you mean Joint?" : "";
        EXPECT_EQ(Dispatch(misspelt).err, ErrorText(misspelt, Unsupported(keyword, "6DJoint", hint)));
        // The keyword alone: refused as an unsupported type with an empty type word.
        const Outcome alone = Dispatch(keyword);
        EXPECT_TRUE(alone.fatal);
        EXPECT_EQ(alone.err, ErrorText(keyword, Unsupported(keyword, "")));
    }
}

TEST(KeywordTable, KeywordsWithoutTypeWords)
{
    struct Row {
        const char* keyword;
        int tokens;
        const char* made;
        const char* last;  // the last token a line needs
    };
    const Row rows[] = {
        {"DOF", 3, "SpaceRestraintCommander", "<UX>"},
        {"Node", 3, "SpaceNodeCommander", "<X>"},
        {"Mass", 2, "LumpMassCommander", "<node>"},
        {"RigidEndZone", 3, "SpaceREZCommander", "<XI>"},
        {"ElemLoadCase", 4, "SpaceELCaseCommander", "<factor>"},
        {"Spring", 8, "LinearSpringCommander", "<KRZ>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keyword);
        std::string line = row.keyword;
        for (int k = 1; k < row.tokens; ++k) line += " 1";
        const Outcome ok = Dispatch(line);
        EXPECT_FALSE(ok.fatal) << ok.err;
        EXPECT_NE(ok.commander.find(row.made), std::string::npos);
        const std::string shorter = line.substr(0, line.size() - 2);
        const Outcome shortLine = Dispatch(shorter);
        EXPECT_TRUE(shortLine.fatal);
        const std::string n = std::to_string(row.tokens), k = std::to_string(row.tokens - 1);
        EXPECT_EQ(shortLine.err,
                  ErrorText(shorter, std::string("Command error! Command: ") + row.keyword + "\nExit execute!",
                            row.keyword + (" takes at least " + n + " tokens, counted from the keyword; the line has " +
                                           k + ": token " + k + " " + row.last + " is missing!")));
    }
    // A Mass line may be as long as it likes; the broker leaves the values to the commander.
    EXPECT_FALSE(Dispatch("Mass N1 1 2 3 4 5 6 7 8 9").fatal);
}

TEST(KeywordTable, AnalysisMethodsAndSchemes)
{
    struct Row {
        const char* method;
        const char* scheme;
        int tokens;
        const char* tooShort;
        const char* last = "<Beta>";  // the last token a line needs
        bool built = true;            // false: the method's commander comes with later work
    };
    const Row rows[] = {
        {"Gravity", "", 0, nullptr},
        {"LoadControl", "", 0, nullptr},
        {"ModeShape", "", 7, "Command error! Command: ModeShape Analaysis\n", "<ratio2>"},
        {"Dynamic", "Newmark", 13, "Command error! Command: Dynamic Analaysis (Newmark)\n"},
        {"AbsDispControl", "", 0, nullptr},
        {"Dynamic", "PseudoDynamic01", 13,
         "Command error! Command: Pseudo Dynamic Analaysis (Newmark Application Approach)\n"},
        {"Dynamic", "PseudoPseudoDynamic01", 13, "Command error! Command: Pseudo Pseudo Dynamic Analaysis\n"},
        {"Dynamic", "OS", 13, "Command error! Command: Dynamic Analaysis (OS)\n"},
        {"Dynamic", "PseudoDynamic02", 17,
         "Command error! Command: Pseudo Dynamic Analaysis (Newmark Databased Approach)\n", "<equation>"},
        {"Pushover", "", 0, nullptr},
        {"Dynamic", "Newmark02", 13, "Command error! Command: Dynamic Analaysis (Newmark)\n"},
        {"GenDispControl", "", 0, nullptr},
    };
    auto line = [](const Row& row, int n) {
        std::string text = std::string("analysis ") + row.method;
        int k = 2;
        if (*row.scheme != '\0') text += std::string(" ") + row.scheme, ++k;
        for (; k < n; ++k) text += " 1";
        return text;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + row.scheme);
        const std::string full = line(row, std::max(row.tokens, 3));
        const Outcome complete = Dispatch(full);
        if (row.tooShort == nullptr) {
            // The static methods take any count here (their commanders check their tokens).
            EXPECT_EQ(complete.err, "");
            continue;
        }
        if (row.built) {
            EXPECT_EQ(complete.err, "");
        } else {
            // Methods whose commanders are not built yet: a complete line is refused as unsupported.
            EXPECT_EQ(complete.err,
                      ErrorText(full, std::string("Command error! Command: Analysis\nUnsupported analysis method: ") +
                                          row.method + "\nExit execute!"));
        }
        // One token short: the method's own failure, saying the count and the token the line lacks.
        const std::string shorter = line(row, row.tokens - 1);
        const std::string kind =
            std::string("Analysis ") + row.method + (*row.scheme != '\0' ? std::string(" ") + row.scheme : "");
        const std::string n = std::to_string(row.tokens), k = std::to_string(row.tokens - 1);
        EXPECT_EQ(Dispatch(shorter).err,
                  ErrorText(shorter, std::string(row.tooShort) + "Lack of analysis parameter!\nExit execute!",
                            kind + " takes at least " + n + " tokens, counted from the keyword; the line has " + k +
                                ": token " + k + " " + row.last + " is missing!"));
    }
    // "Dynamic" with an unknown scheme, or without any, names token 1.
    const std::string dynamic = "Command error! Command: Analysis\nUnsupported analysis method: Dynamic\nExit execute!";
    const std::string euler = "Analysis Dynamic Euler 1 2 3 4 5 6 7 8 9 10 11";
    EXPECT_EQ(Dispatch(euler).err, ErrorText(euler, dynamic));
    EXPECT_EQ(Dispatch("Analysis Dynamic").err, ErrorText("Analysis Dynamic", dynamic));
    EXPECT_EQ(Dispatch("Analysis").err,
              ErrorText("Analysis", "Command error! Command: Analysis\nUnsupported analysis method: \nExit execute!"));
}

TEST(Dispatch, KeywordsMatchAsWholeWordsInAnyCase)
{
    EXPECT_NE(Dispatch("node N1 0 0 0").commander.find("SpaceNodeCommander"), std::string::npos);
    EXPECT_NE(Dispatch("NODE N1 0 0 0").commander.find("SpaceNodeCommander"), std::string::npos);
    EXPECT_NE(Dispatch("eLeMeNtLoAd fef W1 1 0").commander.find("FEFCommander"), std::string::npos);
    // Not keywords: passed over, the run going on (the warnings are in tests/ModelBuilder).
    for (const char* line : {"Nodes N1 0 0 0", "GUI_Analysis Dynamic", "STOP", "Elementload2 FEF W1 1 0"}) {
        const Outcome outcome = Dispatch(line);
        EXPECT_FALSE(outcome.fatal) << line;
        EXPECT_EQ(outcome.commander, "") << line;
        EXPECT_EQ(outcome.err, "") << line;
    }
}
