#pragma once

#include "Format/EngineMessages.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct pg_conn;

// The engine's client of the laboratory database (PostgreSQL through libpq) through which a
// hybrid test is run across several participants. Per experiment <id> the database holds:
//   overview      ExpID, Condition (participants present), LabSum (participants expected)
//   Exp<id>Lab    LabNo, ID, Getch, Putch, CheckLab (masks of '0'/'1'), TimeStep (last step done)
//   Exp<id>       TimeStep, ch1, ch2, ... (channel n is the column at position n)
// Unquoted names, so the server folds them to lower case. A mask character k = '1' puts k in the
// list; reading stops at the first character that is neither '0' nor '1'; NULL gives an empty list.
//
// Calling order: SetSQLIP, SetExpID, SetLabID, Connect(true, true), WaitCondition(-1); per step
// PutValues, IsStepReady polled until true, GetValues; at the end SetCondition.
//   Connect      opens the connection, reads the engine's masks, the watched participants'
//                TimeStep (as newest and last seen), and counts the engine in (Condition + 1).
//   PutValues    writes step s (insert: newest of the first watched + 1; otherwise last seen + 1
//                with advance, else last seen) as a new row (insert) or into row s (update),
//                every last seen step := newest, then the engine's own TimeStep := s.
//   IsStepReady  true when every watched TimeStep is exactly its last seen step + 1 (then all are
//                read again and stored as newest and last seen); otherwise nothing changes.
//   GetValues    the get channels of row TimeStep = newest step of the first watched; NULL -> 0.
//   SetCondition Condition - 1, then Condition := -1; disconnects.
//
// Errors: Connect, WaitCondition and SetCondition return false after a database error or a
// missing row or list (no participant row, no overview row, no watched participant, a watched
// participant without a row); ErrorMessage() then says what failed (the server's message, or the
// experiment, participant and counts). IsStepReady, GetValues, PutValues and Reset throw
// SQLAccess::Error with the same kind of message. The clients turn either into a fatal stop.
// Condition and LabSum are compared as integers (NULL reads 0). No waiting operation has a time
// limit except WaitCondition with a count other than -1.
//
// Connection: host = the server address (name, address or a socket folder starting with '/');
// database "TALMO", user "TALMO", password "pexul" unless PGDATABASE, PGUSER, PGPASSWORD are set;
// port PGPORT or 5432; TCP keepalives and a user timeout so a dead link becomes an error.
// Nothing is written to the console or the echo file by this class.
class SQLAccess {
public:
    // A database error raised by one of the step operations; its reason is a part of the
    // engine's messages (Format/EngineMessages.def).
    class Error : public std::runtime_error {
    public:
        explicit Error(Msg::Text why) : std::runtime_error(why.String()), reason(std::move(why)) {}
        const Msg::Text& Reason() const { return reason; }

    private:
        Msg::Text reason;
    };

    SQLAccess();
    ~SQLAccess();
    SQLAccess(const SQLAccess&) = delete;
    SQLAccess& operator=(const SQLAccess&) = delete;

    void SetSQLIP(std::string_view text);
    void SetExpID(std::string_view text);
    void SetLabID(std::string_view text);
    const std::string& GetSQLIP() const { return serverAddress; }
    const std::string& GetExpID() const { return experimentId; }
    const std::string& GetLabID() const { return participantNumber; }

    bool Connect(bool advance, bool insert);
    // count -1: compare every 100 ms until equal; 0: compare once; other: compare every 1000 ms,
    // at most count times (at least once more after the first when unequal).
    bool WaitCondition(int count);
    // How WaitCondition waits between two comparisons; by default the thread sleeps. A caller
    // that drives the other participants itself (a test) can act or count instead.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    void SetPause(Pause pause);
    bool IsStepReady();
    // One value per get channel, in list order; valid until the next GetValues or SetCondition.
    const double* GetValues();
    // values: one per put channel, in put-channel order.
    bool PutValues(const double* values);
    bool SetCondition();
    // Deletes the experiment's step rows, sets every TimeStep to 0 and Condition to 0.
    bool Reset();

    int GetNumGetChannels() const { return static_cast<int>(getChannels.size()); }
    int GetNumPutChannels() const { return static_cast<int>(putChannels.size()); }
    void GetGetChannels(int* out) const;
    void GetPutChannels(int* out) const;
    int GetNumWatched() const { return static_cast<int>(watched.size()); }

    // What the last failed operation reported.
    const std::string& ErrorMessage() const { return error.String(); }
    const Msg::Text& ErrorReason() const { return error; }

    // Channel mask text -> the 1-based positions of its '1' characters.
    static std::vector<int> ParseMask(std::string_view mask);
    // Texts that may stand in the statements: an experiment id of letters, digits and
    // underscores; a participant number of digits. Both non-empty.
    static bool IsValidExpID(std::string_view text);
    static bool IsValidLabID(std::string_view text);

private:
    // Runs a statement; throws Error with the server's message when it fails.
    struct Result;
    Result Execute(const std::string& statement);
    int ReadWatchedStep(int id);
    int ReadCondition(int& labSum);
    void Disconnect();
    void FreeLists();

    pg_conn* connection = nullptr;
    std::string serverAddress;
    std::string experimentId;
    std::string participantNumber;
    std::vector<int> getChannels;
    std::vector<int> putChannels;
    std::vector<int> watched;
    std::vector<int> lastSeenSteps;
    std::vector<int> newestSteps;
    std::vector<double> values;
    bool advance = false;
    bool insert = false;
    std::string watchedPrefix;
    std::string stepPrefix;
    std::string statement;
    Msg::Text error;
    Pause pause;
};
