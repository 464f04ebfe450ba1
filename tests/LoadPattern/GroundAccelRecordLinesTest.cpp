// Which lines of a ground-motion record the engine takes. The lines before the first sample are
// the record's heading (a title, a heading of columns, "NPTS= 50 DT= 0.01 SEC", a count), never
// samples; a sample is a line that begins with a number, every token of which is a number (a
// Fortran exponent "1.0D+00" read as the exponent it is); a closing word as the last line ends the
// record. Headings and the closing line are named in the echo. Every other line stops the run
// naming the file and the line: a sample with a word in it, a line of one value, a record written
// with decimal commas.

#include "AnalysisMethod/DynamicResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dynamic_results::InputFile;
using dynamic_results::NodeSteps;

namespace {

// A bar on a spring along X, free to move along Y and Z, under the record "eq.txt" in all three
// directions, output at every step. The pattern's line is input line 12: the file's four heading
// lines come first.
std::string BarUnderTheRecord()
{
    return InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 0 0 -1 -1 -1",
                      "Mass 2 10 10 10", "Material Elastic E 1000", "Element Truss T 1 2 E 1",
                      "LoadPattern GroundAccel EQ eq.txt 1 1", "Analysis Dynamic Newmark EQ 1 EQ 0.5 EQ -2 0.01 40 0 0",
                      "Output OutFlag 1 1 0 2 2 1 1"});
}

// Two plain records: one from rest at time 0, and one whose first sample comes after the first
// step (at 0.05 s, five steps of 0.01 s), before which the ground does not move.
const std::string kFromZero = "0 0\n0.05 1\n0.1 -1\n10 0\n";
const std::string kLater = "0.05 1\n0.1 -1\n10 0\n";

// The pattern's block of the echo: its table row and the notes after it.
std::string PatternEcho(const EngineRun& run)
{
    const std::string echo = run.ReadText(".Echo");
    const std::size_t from = echo.find("   Time-History File");
    const std::size_t to = echo.find(" -----------------------------------------", from);
    if (from == std::string::npos || to == std::string::npos) return "no pattern block in the echo:\n" + echo;
    return echo.substr(from, to - from);
}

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
        {"a closing word that samples follow", "0 0\n0.02 0.1\n0.04 0\n\nEND\n0.06 0\n",
         "Line 5 holds one value, not a time and an acceleration!"},
        {"two closing words", "0 0\n0.02 0.1\nEnd of record\n", "The time on line 3 is not a number!"},
        {"a word after the closing word", "0 0\n0.02 0.1\nEND\nEOF\n",
         "Line 3 holds one value, not a time and an acceleration!"},
        {"a heading between samples", "0 0\n0.02 0.1\nStation 117\n0.04 0\n", "The time on line 3 is not a number!"},
        {"a number with a unit", "0 0\n0.02 0.1g\n", "The acceleration on line 2 is not a number!"},
        {"a Fortran exponent without its digits", "0 0\n0.02 1.5D\n", "The acceleration on line 2 is not a number!"},
        {"no number at all", "0 0\n0.02 nan\n0.04 inf\n", "The acceleration on line 2 is not a number!"},
        {"comma-separated", "0,0\n0.02,abc\n", "The acceleration on line 2 is not a number!"},
        {"a word after a heading", "Time Acc\n0 0\n0.02 x\n", "The acceleration on line 3 is not a number!"},
        // A record whose every line carries a word is no heading of samples.
        {"every acceleration with a unit", "0 0g\n0.05 1g\n0.1 -1g\n10 0g\n",
         "The acceleration on line 1 is not a number!"},
        {"every time with a unit", "0s 0\n0.05s 1\n", "The time on line 1 is not a number!"},
        {"a word in a further column", "0 0 0\n0.05 1 x\n", "The value in column 3 on line 2 is not a number!"},
        {"a word in the tenth column", "0 0 1 2 3 4 5 6 7 x\n", "The value in column 10 on line 1 is not a number!"},
        // Decimal commas split into other numbers: "0,05 1,0" is 0, 5, 1 and 0.
        {"decimal commas", "0,00 0,0\n0,05 1,0\n0,10 -1,0\n10,0 0,0\n",
         "The numbers on line 1 are written with decimal commas, not points!"},
        {"decimal commas and tabs", "0,00\t0,0\n0,05\t1,0\n",
         "The numbers on line 1 are written with decimal commas, not points!"},
        {"decimal commas with exponents", "0,0000E+00 0,0000E+00\n5,0000E-02 1,0000E+00\n",
         "The numbers on line 1 are written with decimal commas, not points!"},
        {"a decimal comma in the acceleration only", "0 0\n0.05 1,5\n",
         "The numbers on line 2 are written with decimal commas, not points!"},
        {"decimal commas after a heading", "Time Acc\n0 0\n0.05 1\n0,10 -1,0\n",
         "The numbers on line 4 are written with decimal commas, not points!"},
        // The first faulty line is named, whatever follows.
        {"two faults", "0 0\n0.02\n0.01 abc\n", "Line 2 holds one value, not a time and an acceleration!"},
        {"a fault before a time going back", "0 0\n0.02 abc\n0.01 1\n", "The acceleration on line 2 is not a number!"},
        {"a time going back before a fault", "0 0\n0.02 1\n0.01 1\nabc\n",
         "The time on line 3 is smaller than the time before it!"},
        {"a single sample and a fault", "0 0\nabc\n0.02 0\n",
         "Line 2 holds one value, not a time and an acceleration!"},
        // A record without two samples: headings alone, or one sample and a closing word.
        {"headings alone", "NPTS= 50 DT= 0.01 SEC\nStation 117\n",
         "The record has fewer than two samples (lines of a time and an acceleration)!"},
        {"headings and a count", "Time Acc\n4\n",
         "The record has fewer than two samples (lines of a time and an acceleration)!"},
        {"a single sample and a closing word", "0 0\nEND\n",
         "The record has fewer than two samples (lines of a time and an acceleration)!"},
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

// Each form a record is given in runs as the same record written plainly, and the echo names its
// heading lines and its closing line after the record's row (whose count is that of the samples).
TEST(GroundAccelRecordLines, EachFormOfARecordRunsAsTheRecordWrittenPlainly)
{
    const struct {
        const char* what;
        std::string record;
        const std::string& plain;
        std::string notes;  // the echo's lines after the record's row
    } cases[] = {
        // Headings, before a record from time 0 and before one whose first sample comes later.
        {"a heading of columns", "Time Acc\n" + kFromZero, kFromZero,
         "     Line 1 is a heading, not a sample: Time Acc\n"},
        {"a heading of columns before a later first sample", "Time Acc\n" + kLater, kLater,
         "     Line 1 is a heading, not a sample: Time Acc\n"},
        {"the heading of a published record", "NPTS= 50 DT= 0.01 SEC\n" + kLater, kLater,
         "     Line 1 is a heading, not a sample: NPTS= 50 DT= 0.01 SEC\n"},
        {"a station's name and number", "Station 117\n" + kLater, kLater,
         "     Line 1 is a heading, not a sample: Station 117\n"},
        {"a station before a record from 0", "Station 117\n" + kFromZero, kFromZero,
         "     Line 1 is a heading, not a sample: Station 117\n"},
        {"a title, a blank line and a heading", "El Centro 1940, NS\n\nTime(s)\tAcc(m/s2)\n" + kFromZero, kFromZero,
         "     Line 1 is a heading, not a sample: El Centro 1940, NS\n"
         "     Line 3 is a heading, not a sample: Time(s)\tAcc(m/s2)\n"},
        {"a title", "TITLE\n" + kFromZero, kFromZero, "     Line 1 is a heading, not a sample: TITLE\n"},
        {"a count of samples", "4\n" + kFromZero, kFromZero, "     Line 1 is a heading, not a sample: 4\n"},
        {"a count of samples and a time step", "NPTS=, 3\n  DT=, 0.05  \n" + kLater, kLater,
         "     Line 1 is a heading, not a sample: NPTS=, 3\n     Line 2 is a heading, not a sample: DT=, 0.05\n"},
        {"blank lines first", "\n\n" + kFromZero, kFromZero, ""},
        {"a heading with commas and CRLF", "time,acceleration\r\n" + kFromZero, kFromZero,
         "     Line 1 is a heading, not a sample: time,acceleration\n"},
        // A closing word.
        {"a closing END", kFromZero + "END\n", kFromZero, "     Line 5 ends the record: END\n"},
        {"a closing END and blank lines", kLater + "\nEND\n\n", kLater, "     Line 5 ends the record: END\n"},
        {"a heading and a closing end in CRLF", "Time Acc\r\n0 0\r\n0.05 1\r\n0.1 -1\r\n10 0\r\nend\r\n", kFromZero,
         "     Line 1 is a heading, not a sample: Time Acc\n     Line 6 ends the record: end\n"},
        // Numbers as records write them.
        {"Fortran exponents", "0.0D+00 0.0000D+00\n5.0D-02 1.0000D+00\n1.0D-01 -1.0000D+00\n1.0D+01 0.0000d0\n",
         kFromZero, ""},
        {"Fortran exponents after a later first sample", "5.0000D-02 1.0000D+00\n1.0000D-01 -1.0000D+00\n1.0D1 0D0\n",
         kLater, ""},
        {"exponents", "0.0000E+00 0.0000E+00\n5.0000E-02 1.0000E+00\n1.0000E-01 -1.0000E+00\n1.0000E+01 0.0000E+00\n",
         kFromZero, ""},
        {"signs and points", "+0 -0\n.05 +1.\n0.10 -1.0\n10. .0\n", kFromZero, ""},
        {"further columns of numbers", "0 0 0 0\n0.05 1 2 3\n0.1 -1 -2 -3\n10 0 0 0\n", kFromZero, ""},
        // Separators.
        {"blank lines between", "0 0\n\n0.05 1\n\n\n0.1 -1\n10 0\n\n", kFromZero, ""},
        {"trailing blanks", "0 0   \n0.05 1  \t\n0.1 -1 \n10 0    \n", kFromZero, ""},
        {"CRLF", "0 0\r\n0.05 1\r\n0.1 -1\r\n10 0\r\n", kFromZero, ""},
        {"tabs", "0\t0\n\t0.05\t1\n0.1\t\t-1\n10\t0\n", kFromZero, ""},
        {"commas between values", "0,0\n0.05,1\n0.1,-1\n10,0\n", kFromZero, ""},
        {"commas and blanks between values", "0.05, 1\n0.1 ,-1\n10 , 0\n", kLater, ""},
        // A UTF-8 byte-order mark, as Windows editors save text: the encoding's mark, not a character
        // of the first line, whether that line is a sample or a heading.
        {"a byte-order mark before the first sample", "\xEF\xBB\xBF" + kFromZero, kFromZero, ""},
        {"a byte-order mark before a later first sample", "\xEF\xBB\xBF" + kLater, kLater, ""},
        {"a byte-order mark before a heading", "\xEF\xBB\xBFTime Acc\r\n" + kFromZero, kFromZero,
         "     Line 1 is a heading, not a sample: Time Acc\n"},
    };
    const EngineRun fromZero = EngineRun::Run(BarUnderTheRecord(), "MODEL", {{"eq.txt", kFromZero}});
    const EngineRun later = EngineRun::Run(BarUnderTheRecord(), "MODEL", {{"eq.txt", kLater}});
    for (const EngineRun* plain : {&fromZero, &later}) {
        ASSERT_EQ(plain->exitStatus, 0) << plain->err;
        ASSERT_EQ(plain->err, "");
        ASSERT_EQ(NodeSteps(*plain, 2).Steps(), 40);
        for (int dof = 0; dof < 3; ++dof) ASSERT_NE(LastNodeResponse(*plain, 2, 1, dof), 0.0) << dof;
    }
    // The two plain records drive different motions, so a heading read as a sample shows.
    ASSERT_NE(NodeSteps(fromZero, 2).values, NodeSteps(later, 2).values);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun& plain = &c.plain == &kFromZero ? fromZero : later;
        const EngineRun run = EngineRun::Run(BarUnderTheRecord(), "MODEL", {{"eq.txt", c.record}});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        if (run.exitStatus != 0) continue;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(NodeSteps(run, 2).values, NodeSteps(plain, 2).values);
        EXPECT_EQ(run.ReadBytes(".NodeDisRecord"), plain.ReadBytes(".NodeDisRecord"));
        EXPECT_EQ(PatternEcho(run), PatternEcho(plain) + c.notes);
    }
}

}  // namespace
