// The "Analysis" lines of the static methods: token checks and their messages, the pattern
// pairs, and the definitions the created methods write into the echo file.

#include "AnalysisMethod/StaticResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace static_results;

namespace {

// A bar along X whose end 2 moves in UX only, with patterns P (100 in X) and Q (5 in X).
std::string BarWith(const std::string& analysis)
{
    return InputFile({"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 -1 -1 -1 -1 -1",
                      "Material Elastic E 2.0e8", "Element Truss T1 1 2 E 0.001", "LoadPattern NodalLoad P 2 100 0",
                      "LoadPattern NodalLoad Q 2 5 0", analysis});
}

}  // namespace

// Runs the engine once for each bad line and compares the whole error stream. Load control takes
// its last token as the step count; the displacement methods take target, steps, node and DOF from
// their last four tokens. What stands before these is read as pairs of pattern and factor.
TEST(StaticAnalysisCommands, BadLinesStopTheRunWithTheirMessages)
{
    struct Case {
        const char* line;
        // Holds the message without the place line ahead of it and the newline after it, both of
        // which the loop adds.
        const char* err;
        // Null means that the run must print no warning at all, since the stream is compared
        // exactly.
        const char* warning = nullptr;  // the number warning before the message, if any
    };
    // A step count is cut to a whole number, so 0.5 is refused like 0, while 10.9 passes as 10 in
    // the next test. A bare LoadControl line has its own keyword as last token, which reads as 0
    // and is refused too. In "P 0.1 10 2 UX" the last four tokens are the method's own, which
    // leaves P without a factor.
    const Case cases[] = {
        {"Analysis Gravity NOPE 1.0",
         "Error Load Pattern assigned in Gravity analysis command!\nLoad Pattern: NOPE is undefined!\nExit execute!"},
        {"Analysis Gravity P 1.0 Q", "Error Load Pattern assigned in Gravity analysis command!\nLoad Pattern: Q, "
                                     "unknown load factor!\nExit execute!"},
        {"Analysis LoadControl P 1.0 0.5",
         "Error analysis steps assigned in Load Control analysis command!\nAnalysis Steps: 0.5\nExit execute!"},
        {"Analysis LoadControl",
         "Error analysis steps assigned in Load Control analysis command!\nAnalysis Steps: LoadControl\nExit execute!",
         "Warning: number error in command Analysis LoadControl!\nToken 1: LoadControl is not a number; it reads as 0"},
        {"Analysis LoadControl NOPE 1.0 10",
         "Error Load Pattern assigned in Load Control analysis command!\nLoad Pattern: NOPE undefined!\nExit execute!"},
        {"Analysis LoadControl P 10", "Error Load Pattern assigned in Load Control analysis command!\nLoad Pattern: "
                                      "P, unknown load factor!\nExit execute!"},
        {"Analysis AbsDispControl P 1.0 0.1 x 2 UX",
         "Error analysis steps assigned in AbsDispControl analysis command!\nAnalysis Steps: x\nExit execute!",
         "Warning: number error in command Analysis AbsDispControl P!\nToken 5: x is not a number; it reads as 0"},
        {"Analysis AbsDispControl P 1.0 0.1 10 9 UX",
         "Error Node assigned in AbsDispControl analysis command!\nNode: 9 doesn't exist!\nExit execute!"},
        {"Analysis AbsDispControl P 1.0 0.1 10 2 UW",
         "Error DOF assigned in AbsDispControl analysis command!\nDOF: UW\nExit execute!"},
        {"Analysis AbsDispControl P 0.1 10 2 UX", "Error Load Pattern assigned in AbsDisp Control analysis command!\n"
                                                  "Load Pattern: P, unknown load factor!\nExit execute!"},
        {"Analysis AbsDispControl NOPE 1 0.1 10 2 UX", "Error Load Pattern assigned in AbsDisp Control analysis "
                                                       "command!\nLoad Pattern: NOPE undefined!\nExit execute!"},
        {"Analysis Pushover",
         "Error analysis steps assigned in Pushover analysis command!\nAnalysis Steps: \nExit execute!"},
        {"Analysis Pushover P 1.0 0.1 10 X UX",
         "Error Node assigned in Pushover analysis command!\nNode: X doesn't exist!\nExit execute!"},
        {"Analysis GenDispControl P 1.0 0.1 0 2 UX",
         "Error analysis steps assigned in GenDispControl analysis command!\nAnalysis Steps: 0\nExit execute!"},
        {"Analysis GenDispControl P 1.0 0.1 10 2 R", "Error DOF assigned in GenDispControl analysis command!\nDOF: "
                                                     "R\nExit execute!"},
        {"Analysis GenDispControl Q 1.0 P 0.1 10 2 UX",
         "Error Load Pattern assigned in GenDisp Control analysis "
         "command!\nLoad Pattern: P, unknown load factor!\nExit execute!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(BarWith(c.line));
        EXPECT_EQ(run.exitStatus, 1);
        // Each message names the analysis line, the file's line 13.
        const std::string place = "\nInput line 13: " + std::string(c.line) + "\n";
        // The warning is a message of its own, with its own place line, and comes before the
        // error. Its token numbers count from 0: in "Analysis AbsDispControl P 1.0 0.1 x 2 UX" the
        // x is token 5.
        const std::string warning = c.warning != nullptr ? place + std::string(c.warning) + "\n" : "";
        // Equality rather than a search, so a second error or an unexpected warning fails the case
        // as well.
        EXPECT_EQ(run.err, warning + place + std::string(c.err) + "\n");
        // The echo file holds other text besides, so here the message is searched for.
        EXPECT_NE(run.ReadText(".Echo").find(c.err), std::string::npos);
    }
}

// Six methods in one run check three things: the definitions in the echo, the order of the runs,
// and that each method starts from the displacement the one before it left.
TEST(StaticAnalysisCommands, AcceptedLinesCreateTheirMethodsInInputOrder)
{
    // The lines also cover the lenient readings: 10.9 steps become 10, "ux" is taken as UX, and a
    // pattern named twice (P 1 P 1) is kept as two pairs, so its load counts twice.
    const EngineRun run = EngineRun::Run(BarWith("Analysis Gravity P 1.0 Q -2\n"
                                                 "Analysis LoadControl P 0.5 10.9\n"
                                                 "Analysis AbsDispControl Q 1 P 2.5 0.004 4 2 ux\n"
                                                 "Analysis Pushover P 1.0 -0.002 2 2 UX\n"
                                                 "Analysis GenDispControl Q 3 0.001 1 2 UX\n"
                                                 "Analysis LoadControl P 1 P 1 1"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string echo = run.ReadText(".Echo");
    // One unbroken block, so numbering, order and column padding all count. A factor fills seven
    // columns, as in "1.000  " and "-2.000 ", and a target displacement nine.
    const std::string expected = " Analysis Method\n\n"
                                 "   1.Gravity Analysis: Load Pattern: { P 1.000  }\n"
                                 "                       Load Pattern: { Q -2.000 }\n"
                                 "   2.Static Analysis (Load Control): Load Steps=10\n"
                                 "                                     Load Pattern: { P 0.500  }\n"
                                 "   3.Static Analysis (AbsDisp Control): Target Disp.=0.004    Load Steps=4\n"
                                 "                                        Controlled Node=2 DOF=UX\n"
                                 "                                        Load Pattern: { Q 1.000  }\n"
                                 "                                        Load Pattern: { P 2.500  }\n"
                                 "   4.Pushover Analysis: Target Disp.=-0.002   Load Steps=2\n"
                                 "                                        Monitored Node=2 DOF=UX\n"
                                 "                                        Load Pattern: { P 1.000  }\n"
                                 "   5.Static Analysis (GenDisp Control): Target Disp.=0.001    Load Steps=1\n"
                                 "                                        Controlled Node=2 DOF=UX\n"
                                 "                                        Load Pattern: { Q 3.000  }\n"
                                 "   6.Static Analysis (Load Control): Load Steps=1\n"
                                 "                                     Load Pattern: { P 1.000  }\n"
                                 "                                     Load Pattern: { P 1.000  }\n"
                                 " --------------------------------------------------------------------------------\n";
    EXPECT_NE(echo.find(expected), std::string::npos) << echo;
    // The methods ran in input order, each from the state the previous one left.
    const std::string out = run.out;
    // Carries the place of the last hit from one search to the next, which is what turns six
    // searches into a check of order.
    std::size_t at = 0;
    // The load control text stands twice. Its second search starts at the GenDisp hit, so the
    // first load control run cannot satisfy it. This works because no two neighbouring texts are
    // equal; equal neighbours would both match at the same place.
    for (const char* start : {" Starting Gravity Analysis...", " Starting Load Control Analysis...",
                              " Starting AbsDisp Control Analysis...", " Starting Pushover Analysis...",
                              " Starting GenDisp Control Analysis...", " Starting Load Control Analysis..."}) {
        at = out.find(start, at);
        // Stops at the first miss, since npos would be useless as the start of the next search.
        ASSERT_NE(at, std::string::npos) << start << "\n" << out;
    }
    EXPECT_NE(out.find("\n Total Analysis Methods Performed: 6\n"), std::string::npos);
    // Gravity leaves 100 - 10 = 90 (9e-4); load control adds 50 (1.4e-3); displacement control
    // moves 0.004 further (5.4e-3), pushover 0.002 back (3.4e-3), generalised control 0.001
    // (4.4e-3); the last load control adds 200 (6.4e-3).
    const NodeSteps nodes(run, 2);
    // Without a recorded step the index Steps() - 1 below would be -1.
    ASSERT_GE(nodes.Steps(), 1);
    // The contributions are 0.9 + 0.5 + 4 - 2 + 1 + 2 = 6.4, in units of 1e-3. The last step shows
    // the total, so a method that started again from zero would change it.
    EXPECT_NEAR(nodes.Disp(nodes.Steps() - 1, 1, 0), 6.4e-3, 1e-12);
}
