#include "model/CommandHistoryCenter.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

// A model of letters and a command that appends its letter; it keeps a record of its deletion
// and can be told to fail on its next Execute or Unexecute.
struct LetterModel {
    std::string text;
    std::set<std::string> deleted;
};

class AppendCommand final : public AbsCommand {
public:
    AppendCommand(LetterModel& model, std::string letter) : model_(model), letter_(std::move(letter)) {}
    ~AppendCommand() override { model_.deleted.insert(letter_); }

    void Execute() override
    {
        if (failExecute) throw std::runtime_error("redo failed");
        model_.text += letter_;
    }
    void Unexecute() override
    {
        if (failUnexecute) throw std::runtime_error("undo failed");
        model_.text.erase(model_.text.size() - letter_.size());
    }

    bool failExecute = false;
    bool failUnexecute = false;

private:
    LetterModel& model_;
    std::string letter_;
};

class CommandHistoryCenterTest : public ::testing::Test {
protected:
    void SetUp() override { history->Clear(); }
    void TearDown() override { history->Clear(); }

    AppendCommand* Push(const std::string& letter)
    {
        auto command = std::make_unique<AppendCommand>(model, letter);
        command->Execute();
        AppendCommand* kept = command.get();
        history->Push(std::move(command));
        return kept;
    }

    LetterModel model;
    CommandHistoryCenter* history = CommandHistoryCenter::Instance();
    RecordingUi ui;
};

}  // namespace

TEST_F(CommandHistoryCenterTest, ScriptedSequences)
{
    // Each step: an action ("+X" pushes the command X, "u" undo, "r" redo, "c" clear), then the
    // model, CanUndo, CanRedo and the message shown ("" for none).
    struct Step {
        std::string action, model;
        bool canUndo, canRedo;
        std::string message;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"u", "", false, false, "CommandHistory is empty"}, {"r", "", false, false, "CommandHistory is empty"}},
        {{"+A", "A", true, false, ""},
         {"r", "A", true, false, "Head"},
         {"u", "", false, true, ""},
         {"u", "", false, true, ""},  // all undone: nothing happens, no message
         {"r", "A", true, false, ""},
         {"r", "A", true, false, "Head"}},
        {{"+A", "A", true, false, ""},
         {"+B", "AB", true, false, ""},
         {"+C", "ABC", true, false, ""},
         {"u", "AB", true, true, ""},
         {"u", "A", true, true, ""},
         {"+D", "AD", true, false, ""},  // the undone B and C and the older A are dropped
         {"u", "A", false, true, ""},    // A can no longer be undone
         {"r", "AD", true, false, ""}},
        {{"+A", "A", true, false, ""},
         {"+B", "AB", true, false, ""},
         {"u", "A", true, true, ""},
         {"u", "", false, true, ""},
         {"r", "A", true, true, ""},
         {"r", "AB", true, false, ""},
         {"c", "AB", false, false, ""},
         {"u", "AB", false, false, "CommandHistory is empty"}},
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        history->Clear();
        model = LetterModel();
        for (std::size_t i = 0; i < sequences[s].size(); ++i) {
            const Step& step = sequences[s][i];
            ui.messages.clear();
            if (step.action[0] == '+')
                Push(step.action.substr(1));
            else if (step.action == "u")
                history->Undo();
            else if (step.action == "r")
                history->Redo();
            else
                history->Clear();
            const std::string where = "sequence " + std::to_string(s) + " step " + std::to_string(i);
            EXPECT_EQ(model.text, step.model) << where;
            EXPECT_EQ(history->CanUndo(), step.canUndo) << where;
            EXPECT_EQ(history->CanRedo(), step.canRedo) << where;
            EXPECT_EQ(ui.messages,
                      step.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.message})
                << where;
        }
    }
}

TEST_F(CommandHistoryCenterTest, APushAfterAnUndoDeletesEveryDroppedCommand)
{
    Push("A");
    Push("B");
    Push("C");
    history->Undo();
    history->Undo();
    Push("D");
    EXPECT_EQ(model.deleted, (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(history->Size(), 1u);
    history->Clear();
    EXPECT_EQ(model.deleted, (std::set<std::string>{"A", "B", "C", "D"}));
}

TEST_F(CommandHistoryCenterTest, KeepsOneThousandAndOneCommandsAndDropsTheOldestAtTheNext)
{
    for (int i = 1; i <= 1001; ++i) Push("<" + std::to_string(i) + ">");
    EXPECT_EQ(history->Size(), 1001u);
    EXPECT_TRUE(model.deleted.empty());

    Push("<1002>");
    EXPECT_EQ(history->Size(), 1001u);
    EXPECT_EQ(model.deleted, (std::set<std::string>{"<1>"}));

    // All 1001 kept commands undo; the first one's letters stay, it can no longer be undone.
    for (int i = 0; i < 1001; ++i) history->Undo();
    EXPECT_EQ(model.text, "<1>");
    EXPECT_FALSE(history->CanUndo());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CommandHistoryCenterTest, AFailedRedoShowsExceptionAndTheCommandStaysUndone)
{
    Push("A");
    AppendCommand* b = Push("B");
    history->Undo();
    history->Undo();
    ASSERT_EQ(model.text, "");
    history->Redo();  // A again
    b->failExecute = true;
    history->Redo();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Exception"});
    EXPECT_EQ(model.text, "A");
    EXPECT_TRUE(history->CanRedo());  // B is still undone and may be redone once it can be
    EXPECT_EQ(history->Current(), 1u);

    // Undo takes out A, the newest command in effect, not the B that never came back.
    history->Undo();
    EXPECT_EQ(model.text, "");
    history->Redo();
    b->failExecute = false;
    history->Redo();
    EXPECT_EQ(model.text, "AB");
    EXPECT_FALSE(history->CanRedo());
}

TEST_F(CommandHistoryCenterTest, AFailedUndoShowsExceptionAndTheCommandStaysInEffect)
{
    Push("A");
    AppendCommand* b = Push("B");
    b->failUnexecute = true;
    history->Undo();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Exception"});
    EXPECT_EQ(model.text, "AB");
    EXPECT_EQ(history->Current(), 0u);
    EXPECT_FALSE(history->CanRedo());
}
