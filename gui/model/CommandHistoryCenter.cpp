/*
 * Keeps executed commands in a deque and moves one index along it: Undo steps towards the back,
 * Redo towards the front, and Push starts again at 0.
 */
#include "model/CommandHistoryCenter.h"

#include "base/PlatformUi.h"

#include <exception>
#include <utility>

CommandHistoryCenter* CommandHistoryCenter::Instance()
{
    static CommandHistoryCenter* instance = new CommandHistoryCenter();
    return instance;
}

void CommandHistoryCenter::Push(std::unique_ptr<AbsCommand> command)
{
    if (command == nullptr) return;
    if (current_ != 0) Clear();
    // One removal is enough, as each push adds one: 1001 held become 1000, then 1001 again.
    if (history_.size() > Limit) history_.pop_back();
    history_.push_front(std::move(command));
    current_ = 0;
}

void CommandHistoryCenter::Undo()
{
    if (history_.empty()) {
        PlatformUi::Current().ShowMessage("CommandHistory is empty");
        return;
    }
    // At this point current_ is one past the last entry and must not be used as an index.
    if (current_ == history_.size()) return;
    try {
        history_[current_]->Unexecute();
        // Moves only after Unexecute returns, so a throw skips it.
        ++current_;
    } catch (const std::exception&) {
        PlatformUi::Current().ShowMessage("Exception");
    }
}

void CommandHistoryCenter::Redo()
{
    if (history_.empty()) {
        PlatformUi::Current().ShowMessage("CommandHistory is empty");
        return;
    }
    if (current_ == 0) {
        PlatformUi::Current().ShowMessage("Head");
        return;
    }
    try {
        // The command undone last sits just before current_: with current_ 2, index 1 runs and
        // current_ becomes 1.
        history_[current_ - 1]->Execute();
        --current_;
    } catch (const std::exception&) {
        PlatformUi::Current().ShowMessage("Exception");
    }
}

bool CommandHistoryCenter::CanUndo() const { return !history_.empty() && current_ != history_.size(); }

bool CommandHistoryCenter::CanRedo() const { return !history_.empty() && current_ != 0; }

// Pops from the front, so the newest command is destroyed first.
void CommandHistoryCenter::Clear()
{
    while (!history_.empty()) history_.pop_front();
    current_ = 0;
}

std::unique_ptr<CommandHistoryCenter> CommandHistoryCenter::TakeAside()
{
    // Allocated before the swap, so a failure here leaves the store untouched. The swap exchanges
    // commands and index together.
    std::unique_ptr<CommandHistoryCenter> fresh(new CommandHistoryCenter());
    std::swap(*this, *fresh);
    return fresh;
}

void CommandHistoryCenter::PutBack(CommandHistoryCenter& aside) { std::swap(*this, aside); }

void CommandHistoryCenter::Drop(std::unique_ptr<CommandHistoryCenter> aside)
{
    if (aside != nullptr) aside->Clear();
}
