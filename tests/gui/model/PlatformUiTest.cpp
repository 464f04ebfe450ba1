/*
 * Checks that questions put through PlatformUi::Current() get false unless a RecordingUi is alive
 * to record and answer them.
 */
#include "model/PlatformUi.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

TEST(PlatformUi, WithNothingInstalledQuestionsAreAnsweredCancel)
{
    EXPECT_FALSE(PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!"));
}

TEST(PlatformUi, TheInstalledInterfaceGetsExactTextsAndAnswersUntilItIsGone)
{
    {
        RecordingUi ui;
        // One scripted answer for two questions: the first Confirm gets this false, the second
        // finds none left and is expected to get true.
        ui.answers = {false};
        PlatformUi::Current().ShowMessage(" Duplication Beam ");
        EXPECT_FALSE(PlatformUi::Current().Confirm("Do you want to output response?", "Please note!"));
        EXPECT_TRUE(PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!"));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], " Duplication Beam ");
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].text, "Update this *.ipt file");
        EXPECT_EQ(ui.questions[1].caption, "Please note!");
    }
    // The recorder's scope has closed, so false here, unlike its unscripted true, shows it no
    // longer answers.
    EXPECT_FALSE(PlatformUi::Current().Confirm("after the recorder", "Please note!"));
}
