/*
 * Checks the text that modal and nonlinear dynamic analysis cases write. Each case produces a GUI
 * line that holds its full state, and engine lines that hold only what the run needs. Most tests
 * fill in a case, join both outputs into one string and compare it exactly, blanks included. One
 * test goes through the analysis store, which hands the model path to its cases before writing.
 */
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/support/AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class ModalAndDynamicAnalysisCommandsTest : public AnalysisStoreTest {
protected:
    // The GUI line comes first and the engine lines follow, so one expected string covers both
    // writers and their order. No path preparation is called here, so the writers must produce the
    // record texts without help from the caller.
    static std::string Lines(AnalysisCommand& command)
    {
        std::ostringstream out;
        command.WriteGuiCommand(out);
        command.WriteEngineCommand(out);
        return out.str();
    }

    // A Newmark case EQ1 with an El Centro record in X; the model saved as /home/eng/jobs/m1.ipt.
    void SetUp() override
    {
        // The base fixture is set up first and the case is filled afterwards. Directions 1 and 2
        // are left without a record, so tests start with motion in X only.
        AnalysisStoreTest::SetUp();
        eq1.name = "EQ1";
        eq1.modelFilePath = "/home/eng/jobs/m1.ipt";
        eq1.directions[0].recordFileText = "el.txt";
        eq1.directions[0].directionFactor = 1.0F;
        eq1.directions[0].timeFactor = 1.0F;
        eq1.directions[0].magnitudeFactor = 9.81F;
        eq1.stepLength = 0.01F;
        eq1.steps = 2000;
        eq1.alpha = 0.5F;
        eq1.beta = 0.25F;
        eq1.beta0 = 0.0F;
    }

    NLDynamicAnalysisCommand eq1;
};

}  // namespace

TEST_F(ModalAndDynamicAnalysisCommandsTest, ModeShapeLinesEndInTwoBlanksOnTheEngineSide)
{
    ModalAnalysisCommand modes;
    modes.name = "M1";
    modes.numberOfModes = 3;
    modes.firstModeId = 1;
    modes.secondModeId = 2;
    modes.firstModeDamping = 0.05F;
    modes.secondModeDamping = 0.02F;
    // The engine line leaves out the case name and the ON word. Its two closing blanks are part of
    // the expected text.
    EXPECT_EQ(Lines(modes), "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.02  ON\n"
                            "Analysis  ModeShape  3  1  2  0.05  0.02  \n");
    modes.enabled = false;
    // A disabled case keeps its GUI line, now ending in OFF, so it can be restored later, but
    // writes no engine line and is not run.
    EXPECT_EQ(Lines(modes), "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.02  OFF\n");
}

TEST_F(ModalAndDynamicAnalysisCommandsTest, ARecordInXOnly)
{
    // A direction without a record still fills its place: "none 0 0 0" with single blanks on the
    // GUI line and "none  0" on the engine line. It gets no LoadPattern line.
    EXPECT_EQ(
        Lines(eq1),
        "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  2000  0.5  0.25  0  ON\n"
        "Analysis  Dynamic  Newmark  EQ1_XGndMot  1  none  0  none  0  0.01  2000  0.5  0.25  0  \n"
        "LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  1  9.81\n");
}

TEST_F(ModalAndDynamicAnalysisCommandsTest, NoneInAnyCaseIsNoRecord)
{
    // The engine's own files write "None"; joined to the model's folder it would name a file.
    for (const char* none : {"None", "NONE"}) {
        // Whatever the spelling, the lines carry the lower-case word, the same text as for an
        // empty record.
        eq1.directions[1].recordFileText = none;
        EXPECT_FALSE(eq1.directions[1].HasRecord()) << none;
        EXPECT_EQ(
            Lines(eq1),
            "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  2000  0.5  0.25  0  ON\n"
            "Analysis  Dynamic  Newmark  EQ1_XGndMot  1  none  0  none  0  0.01  2000  0.5  0.25  0  \n"
            "LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  1  9.81\n")
            << none;
    }
}

TEST_F(ModalAndDynamicAnalysisCommandsTest, EveryDirectionWithARecordGetsItsPattern)
{
    // This switches the method word from Newmark to OS on both lines.
    eq1.osMethod = true;
    // The factors from SetUp are still in this direction, yet the GUI line shows zeros for it,
    // because without a record the stored factors are not written.
    eq1.directions[0].recordFileText = "none";  // "none" is no record
    eq1.directions[1].recordFileText = "/data/records/chichi_v.txt";
    eq1.directions[1].directionFactor = 0.5F;
    eq1.directions[1].timeFactor = 1.0F;
    eq1.directions[1].magnitudeFactor = 0.001F;
    eq1.directions[2].recordFileText = "el.txt";
    // The GUI line gives record, time factor, magnitude factor and direction factor, here el.txt,
    // 2, 980, -1. The engine splits them: the Analysis line has the pattern name with -1, and the
    // LoadPattern line has the record with 2 and 980.
    eq1.directions[2].directionFactor = -1.0F;
    eq1.directions[2].timeFactor = 2.0F;
    eq1.directions[2].magnitudeFactor = 980.0F;
    EXPECT_EQ(
        Lines(eq1),
        "GUI_Analysis  Dynamic  OS  EQ1  none 0 0 0 /data/records/chichi_v.txt  1  0.001  0.5  el.txt  2  980  -1  "
        "0.01  2000  0.5  0.25  0  ON\n"
        "Analysis  Dynamic  OS  none  0  EQ1_YGndMot  0.5  EQ1_ZGndMot  -1  0.01  2000  0.5  0.25  0  \n"
        "LoadPattern  GroundAccel  EQ1_YGndMot  /data/records/chichi_v.txt  1  0.001\n"
        "LoadPattern  GroundAccel  EQ1_ZGndMot  el.txt  2  980\n");
    eq1.enabled = false;
    EXPECT_EQ(
        Lines(eq1),
        "GUI_Analysis  Dynamic  OS  EQ1  none 0 0 0 /data/records/chichi_v.txt  1  0.001  0.5  el.txt  2  980  -1  "
        "0.01  2000  0.5  0.25  0  OFF\n");
}

// The engine runs in the model's folder: both lines carry the record as the user gave it, so a
// name relative to the model stays relative and the model moves with its folder, wherever the
// model file is.
TEST_F(ModalAndDynamicAnalysisCommandsTest, RecordTextsAreWrittenAsTheUserGaveThem)
{
    const struct {
        const char* record;
        const char* written;
    } cases[] = {
        {"el.txt", "el.txt"},
        {"records/el.txt", "records/el.txt"},
        {"../el.txt", "../el.txt"},
        {"/data/el.txt", "/data/el.txt"},
        {"C:\\jobs\\el.txt", "C:\\jobs\\el.txt"},
        {"el:2.txt", "el:2.txt"},
        // Texts with blanks are bracketed; a bracketed text stays as it is.
        {"el centro.txt", "<el centro.txt>"},
        {"<el centro.txt>", "<el centro.txt>"},
        {"<C:\\my jobs\\el.txt>", "<C:\\my jobs\\el.txt>"},
    };
    // The paths are absolute, absolute with a blank, relative and empty. The results must be the
    // same for all four, so neither the model's folder nor a blank in it may affect the record
    // text.
    for (const char* modelPath : {"/home/eng/jobs/m1.ipt", "/home/eng/my jobs/m1.ipt", "jobs/m1.ipt", ""}) {
        for (const auto& c : cases) {
            eq1.directions[0].recordFileText = c.record;
            eq1.modelFilePath = modelPath;
            // Both texts are derived anew at each call from the current record, so the call has to
            // follow the assignments. The same case is reused for every row, and a text left from
            // the row before would fail the comparison.
            eq1.PrepareRecordPaths();
            EXPECT_EQ(eq1.directions[0].guiRecordText, c.written) << c.record << " in " << modelPath;
            EXPECT_EQ(eq1.directions[0].engineRecordText, c.written) << c.record << " in " << modelPath;
        }
    }
    // Directions without a record keep their texts.
    EXPECT_EQ(eq1.directions[1].guiRecordText, "");
    EXPECT_EQ(eq1.directions[1].engineRecordText, "");
}

TEST_F(ModalAndDynamicAnalysisCommandsTest, AngleBracketsOnlyForTextsWithBlanksNotBracketedYet)
{
    // Brackets are needed when the text has a blank and is not bracketed yet. Bracketing again
    // would change a text that is already in its final form.
    EXPECT_TRUE(NLDynamicAnalysisCommand::NeedsAngleBrackets("el centro.txt"));
    EXPECT_FALSE(NLDynamicAnalysisCommand::NeedsAngleBrackets("el.txt"));
    EXPECT_FALSE(NLDynamicAnalysisCommand::NeedsAngleBrackets("<el centro.txt>"));
    EXPECT_FALSE(NLDynamicAnalysisCommand::NeedsAngleBrackets("<el.txt"));
    EXPECT_FALSE(NLDynamicAnalysisCommand::NeedsAngleBrackets(""));
}

TEST_F(ModalAndDynamicAnalysisCommandsTest, TheStoreGivesTheCaseTheModelPathBeforeItWrites)
{
    auto eq = std::make_unique<NLDynamicAnalysisCommand>();
    eq->name = "EQ1";
    eq->directions[0].recordFileText = "el centro.txt";
    eq->directions[0].directionFactor = 1.0F;
    eq->directions[0].timeFactor = 1.0F;
    eq->directions[0].magnitudeFactor = 1.0F;
    eq->steps = 10;
    eq->stepLength = 0.02F;
    eq->beta = 0.25F;
    eq->alpha = 0.5F;
    // The store takes the unique_ptr itself, so eq is empty after the move and the case can be
    // reached only through the store. The material store takes raw pointers instead.
    ASSERT_TRUE(store->Add(std::move(eq)));
    // The path is set on the store alone, never on the case.
    store->modelFilePath = "/srv/models/frame.ipt";
    store->firstNodeName = "N1";
    EXPECT_EQ(Written(), "GUI_Analysis  Dynamic  Newmark  EQ1  <el centro.txt>  1  1  1  none 0 0 0 none 0 0 0 "
                         "0.02  10  0.5  0.25  0  ON\n"
                         "Analysis  Dynamic  Newmark  EQ1_XGndMot  1  none  0  none  0  0.02  10  0.5  0.25  0  \n"
                         "LoadPattern  GroundAccel  EQ1_XGndMot  <el centro.txt>  1  1\n");
}

TEST_F(ModalAndDynamicAnalysisCommandsTest, NumbersIgnoreACommaDecimalLocale)
{
    // Locales can also group the digits of whole numbers, as in 12.000, so the step count is
    // raised to five digits to cover integers as well as decimals.
    eq1.steps = 12000;
    const CommaDecimalLocale comma;
    EXPECT_EQ(
        Lines(eq1),
        "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  none 0 0 0 none 0 0 0 0.01  12000  0.5  0.25  0  ON\n"
        "Analysis  Dynamic  Newmark  EQ1_XGndMot  1  none  0  none  0  0.01  12000  0.5  0.25  0  \n"
        "LoadPattern  GroundAccel  EQ1_XGndMot  el.txt  1  9.81\n");
}
