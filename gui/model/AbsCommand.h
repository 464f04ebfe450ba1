#pragma once

// An undoable model edit. The creator calls Execute once and hands the command to
// CommandHistoryCenter::Push, which owns it from then on. Execute performs the edit through the
// stores from the command's own stored inputs and then takes fresh snapshots (mementos) of the
// stores it changed; it runs again on every redo. Unexecute hands the snapshots back (element store
// first, then node store), which reverses the edit. The destructor frees what the command owns (its
// snapshots and copied input lists), never the nodes or elements they point to. A failure is
// thrown as an exception derived from std::exception.
class AbsCommand {
public:
    virtual ~AbsCommand() = default;
    virtual void Execute() = 0;
    virtual void Unexecute() = 0;
    virtual void Release() {}
};
