/*
 * Checks the text file that tells why and where a run stopped. A filled record is turned into
 * text, written to a file and read back into a second record, which is compared with the first
 * field by field. The same text, spoiled in one place at a time, then goes to the parser, which
 * must refuse it and name the first wrong line. A record's answers about its analysis step and
 * about having stopped in an analysis are checked against its stage.
 */
#include "Format/StopRecord.h"

#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

Format::StopRecord Newmark02Stop()
{
    Format::StopRecord record;
    record.kind = Format::StopKind::kOutOfBalance;
    record.stage = Format::StopStage::kAnalysis;
    record.analysis = 2;
    record.method = "Dynamic Newmark02";
    record.place.step = 37;
    record.place.steps = 200;
    record.place.hasTime = true;
    record.place.time = 0.1 + 0.2;  // a time with no short decimal form
    record.place.equation = 142;
    record.place.node = "N 11";  // a bracketed name holds a blank
    record.place.dof = "RX";
    return record;
}

// A field added to the record needs a line here, or the round trip no longer covers it. The time
// is compared exactly, and also when hasTime is false, so a file without a time must read back
// with the time of a fresh record.
void ExpectSame(const Format::StopRecord& read, const Format::StopRecord& written)
{
    EXPECT_EQ(read.kind, written.kind);
    EXPECT_EQ(read.stage, written.stage);
    EXPECT_EQ(read.analysis, written.analysis);
    EXPECT_EQ(read.method, written.method);
    EXPECT_EQ(read.place.step, written.place.step);
    EXPECT_EQ(read.place.steps, written.place.steps);
    EXPECT_EQ(read.place.hasTime, written.place.hasTime);
    EXPECT_EQ(read.place.time, written.place.time);
    EXPECT_EQ(read.place.equation, written.place.equation);
    EXPECT_EQ(read.place.node, written.place.node);
    EXPECT_EQ(read.place.dof, written.place.dof);
}

}  // namespace

// The record reads back as it was written, the time to its last bit, in its one layout.
TEST(StopRecord, ReadsBackWhatWasWritten)
{
    const Format::StopRecord written = Newmark02Stop();
    // Values start after a label padded to 12 characters. The time needs 17 significant digits:
    // written as 0.3 it would read back as a different double and fail the exact comparison below.
    EXPECT_EQ(Format::StopRecordText(written), "                     KORVAL  Stop Record\n"
                                               "Kind        OutOfBalance\n"
                                               "Stage       Analysis\n"
                                               "Analysis    2\n"
                                               "Method      Dynamic Newmark02\n"
                                               "Step        37\n"
                                               "Steps       200\n"
                                               "Time        0.30000000000000004\n"
                                               "Equation    142\n"
                                               "Node        N 11\n"
                                               "DOF         RX\n");
    const fs::path folder = MakeTemporaryFolder();
    const fs::path file = folder / "MODEL.Stop";
    ASSERT_TRUE(Format::WriteStopRecord(file, written));
    Format::StopRecord read;
    ASSERT_TRUE(Format::ReadStopRecord(file, read)) << Format::ReadStopRecord(file, read).Message();
    ExpectSame(read, written);
    EXPECT_EQ(read.AnalysisStep(), 37);
    EXPECT_TRUE(read.InAnalysis());

    // A stop that names nothing: no time, no step, no equation.
    Format::StopRecord input;
    input.kind = Format::StopKind::kInput;
    ASSERT_TRUE(Format::WriteStopRecord(file, input));
    // The record still holds the first file's values here, so the comparison also shows that
    // reading resets what the new file does not name: a leftover step 37 or node "N 11" would
    // fail.
    ASSERT_TRUE(Format::ReadStopRecord(file, read));
    ExpectSame(read, input);
    EXPECT_EQ(read.AnalysisStep(), 0);
    EXPECT_FALSE(read.InAnalysis());
    fs::remove_all(folder);
}

// A sub-step of the element loads' pre-step names no analysis step, though the run stopped while
// it ran.
TEST(StopRecord, APreStepSubStepIsNoAnalysisStep)
{
    Format::StopRecord record;
    record.stage = Format::StopStage::kPreStep;
    record.place.step = 167;
    // The stage decides, not the number: step 167 is set, yet the answer is 0.
    EXPECT_EQ(record.AnalysisStep(), 0);
    EXPECT_TRUE(record.InAnalysis());
    record.stage = Format::StopStage::kAfterAnalyses;
    EXPECT_FALSE(record.InAnalysis());
}

// A file of another layout is refused, naming the file and its first line that reads otherwise.
TEST(StopRecord, RefusesAnotherLayoutNamingTheLine)
{
    const std::string good = Format::StopRecordText(Newmark02Stop());
    const auto edited = [&](const std::string& from, const std::string& to) {
        // The text to replace must occur in the good text, because replace throws
        // std::out_of_range when find returns npos.
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"", 1},
        {edited("KORVAL  Stop Record", "KORVAL  Stop Recorded"), 1},
        {edited("Kind        OutOfBalance", "Kind        Tired"), 2},
        {edited("Stage       ", "Stage      "), 3},
        {edited("Analysis    2", "Analysis    two"), 4},
        {edited("Step        37", "Step        37.5"), 6},
        {edited("Time        0.30000000000000004", "Time        0,3"), 8},
        {edited("Equation    142", "Equations   142"), 9},
        {good.substr(0, good.size() - 1), 11},  // the last line unfinished
        {good + "More        1\n", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Format::StopRecord read;
        const Format::ReadStatus status = Format::ParseStopRecord(c.text, "MODEL.Stop", read);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.Message(),
                  "The result file MODEL.Stop is no stop record: line " + std::to_string(c.line) + " reads otherwise.");
    }
    Format::StopRecord read;
    EXPECT_EQ(Format::ReadStopRecord("no-such-folder/MODEL.Stop", read).Message(),
              "The result file no-such-folder/MODEL.Stop is missing.");
}
