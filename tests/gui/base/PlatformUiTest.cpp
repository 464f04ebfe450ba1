/*
 * Checks the process-wide interface behind PlatformUi::Current(), first with nothing installed and
 * then with a RecordingUi in its place. A RecordingUi becomes current when constructed and stops
 * being so when destroyed, so its scope decides who answers. Without one, questions and dialogs
 * come back cancelled, while file copies and tick counts are real. The recorder logs what it is
 * asked and answers from queues that the test fills beforehand.
 */
#include "base/PlatformUi.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

TEST(PlatformUi, WithNothingInstalledQuestionsAreAnsweredCancel)
{
    EXPECT_FALSE(PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!"));
}

TEST(PlatformUi, TheInstalledInterfaceGetsExactTextsAndAnswersUntilItIsGone)
{
    {
        RecordingUi ui;
        // One queued answer serves the first question; with the queue empty the second is answered
        // true.
        ui.answers = {false};
        PlatformUi::Current().ShowMessage(" Duplication Beam ");
        EXPECT_FALSE(PlatformUi::Current().Confirm("Do you want to output response?", "Please note!"));
        EXPECT_TRUE(PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!"));
        // ASSERT rather than EXPECT, since the next line indexes the vector and must not run when
        // it is empty.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], " Duplication Beam ");
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].text, "Update this *.ipt file");
        EXPECT_EQ(ui.questions[1].caption, "Please note!");
    }
    // The recorder died with the block above, so the answer is the cancelling one again.
    EXPECT_FALSE(PlatformUi::Current().Confirm("after the recorder", "Please note!"));
}

TEST(PlatformUi, WithNothingInstalledInputBoxesAndDialogsAreCancelledAndFilesAreCopiedForReal)
{
    PlatformUi& ui = PlatformUi::Current();
    EXPECT_EQ(ui.InputBox("Rename this node", "New Tag", "N1"), std::nullopt);
    EXPECT_EQ(ui.OpenFileName("KORVAL|*.ipt", ""), "");
    EXPECT_EQ(ui.SaveFileName("KORVAL|*.ipt", ".ipt", ""), "");
    EXPECT_FALSE(ui.ConfirmPrint());

    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart; the removal that follows clears what an earlier
    // run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("korval_copy_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string from = (folder / "frame.ipt").string();
    const std::string to = from + "_COPY";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the copy reads it.
    std::ofstream(from) << "first\n";
    EXPECT_TRUE(ui.CopyFile(from, to, false));
    // New source text makes a kept copy distinguishable from a replaced one.
    std::ofstream(from) << "second\n";
    EXPECT_FALSE(ui.CopyFile(from, to, false));  // an existing copy is kept
    std::string kept;
    std::getline(std::ifstream(to), kept);
    EXPECT_EQ(kept, "first");
    EXPECT_TRUE(ui.CopyFile(from, to, true));
    std::getline(std::ifstream(to), kept);
    EXPECT_EQ(kept, "second");
    // Permission to overwrite does not help when the source is missing.
    EXPECT_FALSE(ui.CopyFile((folder / "missing.ipt").string(), to, true));
    fs::remove_all(folder);

    const auto first = ui.TickCount();
    // Equality is allowed because both calls may fall within one tick.
    EXPECT_LE(first, ui.TickCount());
}

TEST(PlatformUi, TheRecorderAnswersInputBoxesAndDialogsFromItsQueues)
{
    RecordingUi ui;
    // The nullopt entry is a cancelled box. An exhausted queue differs: the third box below
    // returns its default text "x".
    ui.inputs = {std::string("12.5"), std::nullopt};
    EXPECT_EQ(PlatformUi::Current().InputBox("Set Phi angle", "Phi angle", "90"), std::optional<std::string>("12.5"));
    EXPECT_EQ(PlatformUi::Current().InputBox("Set Phi angle", "Phi angle", "90"), std::nullopt);
    EXPECT_EQ(PlatformUi::Current().InputBox("Analysis Title", "Title", "x"), std::optional<std::string>("x"));
    ASSERT_EQ(ui.inputBoxes.size(), 3U);
    EXPECT_EQ(ui.inputBoxes[0].caption, "Set Phi angle");
    EXPECT_EQ(ui.inputBoxes[0].prompt, "Phi angle");
    EXPECT_EQ(ui.inputBoxes[0].defaultText, "90");

    ui.fileNames = {"/tmp/frame.ipt"};
    EXPECT_EQ(PlatformUi::Current().OpenFileName("KORVAL|*.ipt|SAP7XX|*.s2k|All", ""), "/tmp/frame.ipt");
    // The only queued name went to the open dialog, so this one counts as cancelled.
    EXPECT_EQ(PlatformUi::Current().SaveFileName("KORVAL|*.ipt", ".ipt", "/tmp/models"), "");
    ASSERT_EQ(ui.fileDialogs.size(), 2U);
    EXPECT_FALSE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].filter, "KORVAL|*.ipt|SAP7XX|*.s2k|All");
    EXPECT_EQ(ui.fileDialogs[0].startFolder, "");
    EXPECT_TRUE(ui.fileDialogs[1].save);
    EXPECT_EQ(ui.fileDialogs[1].defaultSuffix, ".ipt");
    EXPECT_EQ(ui.fileDialogs[1].startFolder, "/tmp/models");

    ui.ticks = {1000, 3500};
    EXPECT_EQ(PlatformUi::Current().TickCount(), 1000);
    EXPECT_EQ(PlatformUi::Current().TickCount(), 3500);
}
