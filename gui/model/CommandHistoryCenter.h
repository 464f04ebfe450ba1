#pragma once

#include "model/AbsCommand.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

// The undo history: the executed commands, newest at the front (index 0), and current, the index
// of the newest command still in effect (commands at lower indices are undone; current == size
// when all are undone).
//
//   Push(c)  after an undo the whole history is dropped first; then, while more than the limit
//            (1000) are held, the oldest is dropped; c goes in at the front and is current. So at
//            most 1001 commands are kept.
//   Undo     empty: "CommandHistory is empty"; all undone: nothing; else Unexecute current, move
//            current one towards the back.
//   Redo     empty: "CommandHistory is empty"; nothing undone: "Head"; else move current one
//            towards the front and Execute that command again.
// An exception thrown by a command shows "Exception" and leaves current where it was before the
// call, so that the history still describes the model: the command that failed to redo stays
// undone, the one that failed to undo stays in effect. Clear (after a save and on every model
// reset) deletes all commands.
class CommandHistoryCenter {
public:
    static constexpr std::uint32_t Limit = 1000;

    static CommandHistoryCenter* Instance();

    void Push(std::unique_ptr<AbsCommand> command);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's (its commands deleted).
    std::unique_ptr<CommandHistoryCenter> TakeAside();
    void PutBack(CommandHistoryCenter& aside);
    void Drop(std::unique_ptr<CommandHistoryCenter> aside);

    std::size_t Size() const { return history_.size(); }
    std::size_t Current() const { return current_; }

private:
    CommandHistoryCenter() = default;

    std::deque<std::unique_ptr<AbsCommand>> history_;
    std::size_t current_ = 0;
};
