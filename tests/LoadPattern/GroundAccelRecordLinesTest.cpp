// Which lines of a ground-motion record the engine takes: from the first line of two numbers on,
// every line that is not blank is a sample of a time and an acceleration, and any other line
// stops the run naming the file and the line; the lines before it (a title, a heading of
// columns) are read as they always were.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dynamic_results::InputFile;
using dynamic_results::NodeSteps;

namespace {

// A bar on a spring under the record "eq.txt", output at every step. The pattern's line is input
// line 12: the file's four heading lines come first.
std::string BarUnderTheRecord()
{
    return InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 0 0 -1 -1 -1",
                      "Mass 2 10 10 10", "Material Elastic E 1000", "Element Truss T 1 2 E 1",
                      "LoadPattern GroundAccel EQ eq.txt 1 1",
                      "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 40 0 0", "Output OutFlag 1 1 0 2 2 1 1"});
}

const std::string kSamples = "0 0\n0.05 1\n0.1 -1\n10 0\n";

TEST(GroundAccelRecordLines, ALineThatIsNoSampleAfterTheFirstSampleStopsTheRunNamingFileAndLine)
{
    const struct {
        const char* what;
        const char* record;
        const char* fault;
    } cases[] = {
        {"an acceleration that is a word", "0 0\n0.02 abc\n0.04 0\n", "The acceleration on line 2 is not a number!"},
        {"a time that is a word", "0 0\n0.02 0.1\nabc 0.1\n0.06 0\n", "The time on line 3 is not a number!"},
        {"a line of one number", "0 0\n0.02 0.1\n0.04\n0.06 0\n",
         "Line 3 holds one value, not a time and an acceleration!"},
        {"a closing word", "0 0\n0.02 0.1\n0.04 0\n\nEND\n", "Line 5 holds one value, not a time and an acceleration!"},
        {"two closing words", "0 0\n0.02 0.1\nEnd of record\n", "The time on line 3 is not a number!"},
        {"a number with a unit", "0 0\n0.02 0.1g\n", "The acceleration on line 2 is not a number!"},
        {"a Fortran exponent", "0 0\n0.2D-01 0.1\n", "The time on line 2 is not a number!"},
        {"no number at all", "0 0\n0.02 nan\n0.04 inf\n", "The acceleration on line 2 is not a number!"},
        {"comma-separated", "0,0\n0.02,abc\n", "The acceleration on line 2 is not a number!"},
        {"a word after a heading", "Time Acc\n0 0\n0.02 x\n", "The acceleration on line 3 is not a number!"},
        // The first faulty line is named, whatever follows.
        {"two faults", "0 0\n0.02\n0.01 abc\n", "Line 2 holds one value, not a time and an acceleration!"},
        {"a fault before a time going back", "0 0\n0.02 abc\n0.01 1\n", "The acceleration on line 2 is not a number!"},
        {"a time going back before a fault", "0 0\n0.02 1\n0.01 1\nabc\n",
         "The time on line 3 is smaller than the time before it!"},
        {"a single sample and a fault", "0 0\nabc\n", "Line 2 holds one value, not a time and an acceleration!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(BarUnderTheRecord(), "MODEL", {{"eq.txt", c.record}});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "\nInput line 12: LoadPattern GroundAccel EQ eq.txt 1 1\n"
                           "Error time history file in LoadPattern EQ!\nFile: " +
                               (run.folder / "eq.txt").string() + "\n" + c.fault + "\nExit execute!\n");
        EXPECT_FALSE(run.HasResult(".NodeRelDisp"));
    }
}

// Lines before the first sample keep their old reading: blank lines and lines of one token are
// passed over, a heading of two or more words is a sample at time 0 with acceleration 0, which a
// record starting from rest at time 0 does not change.
TEST(GroundAccelRecordLines, HeadingLinesBeforeTheFirstSampleRunAsTheRecordAlone)
{
    const EngineRun reference = EngineRun::Run(BarUnderTheRecord(), "MODEL", {{"eq.txt", kSamples}});
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    const NodeSteps expected(reference, 2);
    ASSERT_EQ(expected.Steps(), 40);
    ASSERT_NE(LastNodeResponse(reference, 2, 1, 0), 0.0);

    for (const std::string heading : {"Time Acc\n", "El Centro 1940, NS\n\nTime(s)\tAcc(m/s2)\n", "TITLE\n", "4\n",
                                      "\n\n", "time,acceleration\r\n"}) {
        SCOPED_TRACE(heading);
        const EngineRun run = EngineRun::Run(BarUnderTheRecord(), "MODEL", {{"eq.txt", heading + kSamples}});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const NodeSteps nodes(run, 2);
        EXPECT_EQ(nodes.values, expected.values);
    }
}

}  // namespace
