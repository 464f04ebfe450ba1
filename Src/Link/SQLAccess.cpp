/*
 * Builds SQL texts and runs them through libpq to exchange step values among the participants of
 * an experiment. Connect fills the channel lists, the step counts and the two statement prefixes
 * that the step methods rely on, so it has to come first. Statements pass through Execute, which
 * turns a server failure into an Error; the public methods that run them catch it, keep its reason
 * and then either return false or throw it on. PutValues, IsStepReady and GetValues share
 * lastSeenSteps and newestSteps, which decide the row written or read.
 */
#include "Link/SQLAccess.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::string Decimal(int value) { return std::to_string(value); }

// "%e" of the C library: six digits after the point and an exponent of at least two digits.
std::string Exponent(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%e", value);
    return text;
}

// The leading integer of a field's text, as atoi reads it; NULL or no digits read 0.
int IntegerOf(const char* text) { return text == nullptr ? 0 : std::atoi(text); }

const char* EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

// A statement's result, cleared when it goes out of scope.
struct SQLAccess::Result {
    PGresult* result = nullptr;
    explicit Result(PGresult* r) : result(r) {}
    // The source gives up its pointer, so that PQclear runs once per result.
    Result(Result&& other) noexcept : result(other.result) { other.result = nullptr; }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result()
    {
        if (result != nullptr) PQclear(result);
    }
    int Rows() const { return PQntuples(result); }
    // The field of the first row in the named column, or null when it is NULL or absent.
    const char* Field(const char* column) const
    {
        // PQfnumber gives -1 for a column the result does not have.
        int c = PQfnumber(result, column);
        if (c < 0 || Rows() < 1 || PQgetisnull(result, 0, c)) return nullptr;
        return PQgetvalue(result, 0, c);
    }
};

// Installs the sleeping default, so that WaitCondition has something to call without a SetPause.
SQLAccess::SQLAccess() { SetPause(nullptr); }

SQLAccess::~SQLAccess() { Disconnect(); }

void SQLAccess::SetSQLIP(std::string_view text) { serverAddress = text; }
void SQLAccess::SetExpID(std::string_view text) { experimentId = text; }
void SQLAccess::SetLabID(std::string_view text) { participantNumber = text; }

std::vector<int> SQLAccess::ParseMask(std::string_view mask)
{
    std::vector<int> list;
    for (std::size_t k = 0; k < mask.size(); ++k) {
        // "0110" gives 2 and 3; "10x1" gives only 1, because the x ends the reading.
        if (mask[k] == '1')
            list.push_back(static_cast<int>(k) + 1);
        else if (mask[k] != '0')
            break;
    }
    return list;
}

bool SQLAccess::IsValidExpID(std::string_view text)
{
    // An empty id would name the tables "Exp" and "ExpLab".
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

bool SQLAccess::IsValidLabID(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

void SQLAccess::GetGetChannels(int* out) const
{
    // The caller's array must have room for GetNumGetChannels() integers.
    for (std::size_t i = 0; i < getChannels.size(); ++i) out[i] = getChannels[i];
}

void SQLAccess::GetPutChannels(int* out) const
{
    for (std::size_t i = 0; i < putChannels.size(); ++i) out[i] = putChannels[i];
}

SQLAccess::Result SQLAccess::Execute(const std::string& text)
{
    if (connection == nullptr) throw Error(Msg::Make(Msg::kLabNotConnected));
    Result r(PQexec(connection, text.c_str()));
    // PQexec returns a null result when it runs out of memory or cannot send the statement; that
    // counts as a fatal error.
    ExecStatusType status = r.result == nullptr ? PGRES_FATAL_ERROR : PQresultStatus(r.result);
    // A query that finds no rows still has the status PGRES_TUPLES_OK, so callers that need a row
    // check Rows() themselves.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // libpq ends its messages with a line break, which would split the engine's own message.
        std::string message = PQerrorMessage(connection);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        throw Error(message.empty() ? Msg::Make(Msg::kLabStatementFailed) : Msg::Make(Msg::kLabServerSays, message));
    }
    return r;
}

int SQLAccess::ReadWatchedStep(int id)
{
    // The prefix ends with an opening quote that is closed here: id 3 gives "... where ID='3'".
    Result r = Execute(watchedPrefix + Decimal(id) + "'");
    if (r.Rows() < 1) throw Error(Msg::Make(Msg::kLabNoParticipant, id, experimentId));
    return IntegerOf(r.Field("timestep"));
}

int SQLAccess::ReadCondition(int& labSum)
{
    // Both numbers come from one row of one query, so they belong to the same moment.
    Result r = Execute("Select * from overview where ExpID ='" + experimentId + "'");
    if (r.Rows() < 1) throw Error(Msg::Make(Msg::kLabNoOverviewRow, experimentId));
    labSum = IntegerOf(r.Field("labsum"));
    return IntegerOf(r.Field("condition"));
}

void SQLAccess::Disconnect()
{
    if (connection != nullptr) PQfinish(connection);
    // Null marks the closed state: a second Disconnect does nothing, and Execute throws instead of
    // using the freed connection.
    connection = nullptr;
}

void SQLAccess::FreeLists()
{
    getChannels.clear();
    putChannels.clear();
    // An empty watched list is what the step methods take as "not connected".
    watched.clear();
    lastSeenSteps.clear();
    newestSteps.clear();
    values.clear();
}

bool SQLAccess::Connect(bool advanceFlag, bool insertFlag)
{
    advance = advanceFlag;
    // Inserting takes effect only together with advancing; Connect(false, true) therefore updates
    // the row of the last seen step.
    insert = advanceFlag && insertFlag;
    error = {};
    Disconnect();
    FreeLists();
    try {
        // Keys and values are paired by position and both lists end with a null pointer, so an
        // entry must be added to or removed from both at the same place.
        const char* keys[] = {"host",
                              "port",
                              "dbname",
                              "user",
                              "password",
                              "application_name",
                              "connect_timeout",
                              "keepalives",
                              "keepalives_idle",
                              "keepalives_interval",
                              "keepalives_count",
                              "tcp_user_timeout",
                              nullptr};
        // An idle TCP link is probed after 10 s and then every 5 s; three unanswered probes end
        // it, about 25 s in all. The user timeout is in milliseconds, the connect timeout in
        // seconds.
        const char* vals[] = {serverAddress.c_str(),
                              EnvOr("PGPORT", "5432"),
                              EnvOr("PGDATABASE", "TALMO"),
                              EnvOr("PGUSER", "TALMO"),
                              EnvOr("PGPASSWORD", "pexul"),
                              "KORVAL",
                              "30",
                              "1",
                              "10",
                              "5",
                              "3",
                              "30000",
                              nullptr};
        connection = PQconnectdbParams(keys, vals, 0);
        // Null means only that libpq could not allocate the object. A refused connection still
        // yields one, which holds the message and must be freed by Disconnect.
        if (connection == nullptr) throw Error(Msg::Make(Msg::kLabOutOfMemory));
        if (PQstatus(connection) != CONNECTION_OK) {
            std::string message = PQerrorMessage(connection);
            while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
            throw Error(Msg::Make(Msg::kLabServerSays, message));
        }

        {
            Result self = Execute("Select * from Exp" + experimentId + "Lab where LabNo='" + participantNumber + "'");
            if (self.Rows() < 1)
                throw Error(Msg::Make(Msg::kLabNoParticipantRow, experimentId, participantNumber, experimentId));
            // The views point into the result's memory, so the masks must be parsed before self
            // leaves this block.
            auto text = [&](const char* column) {
                const char* t = self.Field(column);
                return std::string_view(t == nullptr ? "" : t);
            };
            getChannels = ParseMask(text("getch"));
            putChannels = ParseMask(text("putch"));
            watched = ParseMask(text("checklab"));
        }
        // PutValues and GetValues take their step from entry 0, so the list must not be empty.
        if (watched.empty()) throw Error(Msg::Make(Msg::kLabNoWatched, experimentId, participantNumber));
        values.assign(getChannels.size(), 0.0);
        lastSeenSteps.assign(watched.size(), 0);
        newestSteps.assign(watched.size(), 0);
        watchedPrefix = "Select * from Exp" + experimentId + "Lab where ID='";
        // Both counts start at the step found now: a participant at step 0 is next ready at step
        // 1.
        for (std::size_t l = 0; l < watched.size(); ++l)
            newestSteps[l] = lastSeenSteps[l] = ReadWatchedStep(watched[l]);
        stepPrefix = "Select * from Exp" + experimentId + " where TimeStep='";
        // The experiment's overview row must exist; the engine is then counted in by one
        // statement: read and written back in two, a laboratory registering in between lost its
        // count and the wait for all participants never ended.
        int labSum = 0;
        // An update that matches no row succeeds in SQL, so it is this read that reports a missing
        // overview row.
        ReadCondition(labSum);
        Execute("update overview set condition=condition::integer+1 where ExpID ='" + experimentId + "'");
        return true;
    } catch (const Error& e) {
        error = e.Reason();
        Disconnect();
        return false;
    }
}

void SQLAccess::SetPause(Pause wait)
{
    // An empty function brings the sleeping default back.
    pause = wait ? std::move(wait) : Pause([](std::chrono::milliseconds t) { std::this_thread::sleep_for(t); });
}

bool SQLAccess::WaitCondition(int count)
{
    error = {};
    try {
        int labSum = 0;
        bool equal = ReadCondition(labSum) == labSum;
        if (equal || count == 0) return equal;
        if (count == -1) {
            while (!equal) {
                pause(std::chrono::milliseconds(100));
                equal = ReadCondition(labSum) == labSum;
            }
            return equal;
        }
        // With a count of 3 there are up to three more comparisons after the first, one second
        // apart, so about 3 s of waiting.
        int comparisons = 0;
        do {
            pause(std::chrono::milliseconds(1000));
            equal = ReadCondition(labSum) == labSum;
            ++comparisons;
        } while (comparisons < count && !equal);
        return equal;
    } catch (const Error& e) {
        error = e.Reason();
        return false;
    }
}

bool SQLAccess::IsStepReady()
{
    try {
        if (watched.empty()) throw Error(Msg::Make(Msg::kLabNotConnected));
        bool ready = true;
        // With 4 as the last seen step, a TimeStep of 5 is ready, while 4 and 6 are not.
        for (std::size_t i = 0; i < watched.size(); ++i)
            if (ReadWatchedStep(watched[i]) != lastSeenSteps[i] + 1) ready = false;
        if (!ready) return false;
        // Nothing is stored until all watched participants were found ready, so an early poll
        // leaves the counts as they were for the next one.
        for (std::size_t i = 0; i < watched.size(); ++i)
            newestSteps[i] = lastSeenSteps[i] = ReadWatchedStep(watched[i]);
        return true;
    } catch (const Error& e) {
        // The reason is kept before the error travels on, so ErrorMessage() also answers after a
        // throw.
        error = e.Reason();
        throw;
    }
}

const double* SQLAccess::GetValues()
{
    try {
        if (watched.empty()) throw Error(Msg::Make(Msg::kLabNotConnected));
        Result r = Execute(stepPrefix + Decimal(newestSteps[0]) + "'");
        if (r.Rows() < 1) throw Error(Msg::Make(Msg::kLabNoStepRow, newestSteps[0], experimentId));
        int columns = PQnfields(r.result);
        for (std::size_t k = 0; k < getChannels.size(); ++k) {
            // The channel number is used directly as the column position, since position 0 holds
            // TimeStep. A table of 9 columns thus serves channels 1 to 8.
            int n = getChannels[k];
            if (n >= columns) throw Error(Msg::Make(Msg::kLabChannelBeyond, n, columns - 1, experimentId));
            values[k] = PQgetisnull(r.result, 0, n) ? 0.0 : std::atof(PQgetvalue(r.result, 0, n));
        }
        return values.data();
    } catch (const Error& e) {
        error = e.Reason();
        throw;
    }
}

bool SQLAccess::PutValues(const double* v)
{
    try {
        if (watched.empty() || putChannels.empty()) throw Error(Msg::Make(Msg::kLabNoPutChannels));
        // When both counts are 4, inserting or advancing writes step 5, and neither of them writes
        // step 4 again.
        int s = insert ? newestSteps[0] + 1 : (advance ? lastSeenSteps[0] + 1 : lastSeenSteps[0]);
        // The last channel is handled apart because no comma follows it; the check above ensures
        // that there is one.
        const std::size_t last = putChannels.size() - 1;
        if (insert) {
            // Channels 1 and 3 at step 5 give
            // "(TimeStep,ch1,ch3)Values('5','1.000000e+00','2.000000e+00')". Each round of the
            // value loop closes the quote before it and opens its own.
            statement = "insert into Exp" + experimentId + "(TimeStep,";
            for (std::size_t k = 0; k < last; ++k) statement += "ch" + Decimal(putChannels[k]) + ",";
            statement += "ch" + Decimal(putChannels[last]) + ")Values('" + Decimal(s);
            for (std::size_t k = 0; k <= last; ++k) statement += "','" + Exponent(v[k]);
            statement += "')";
        } else {
            // The same channels give "Set ch1='1.000000e+00',ch3='2.000000e+00' where
            // TimeStep='5'".
            statement = "update Exp" + experimentId + " Set ";
            for (std::size_t k = 0; k < last; ++k)
                statement += "ch" + Decimal(putChannels[k]) + "='" + Exponent(v[k]) + "',";
            statement +=
                "ch" + Decimal(putChannels[last]) + "='" + Exponent(v[last]) + "' where TimeStep='" + Decimal(s) + "'";
        }
        // The values go out before the engine's own TimeStep is raised. Participants polling
        // TimeStep would otherwise see the step as done and look for a row that is not there yet.
        Execute(statement);
        lastSeenSteps = newestSteps;
        Execute("update Exp" + experimentId + "Lab set TimeStep = '" + Decimal(s) +
                "' where LabNo=" + participantNumber);
        return true;
    } catch (const Error& e) {
        error = e.Reason();
        throw;
    }
}

bool SQLAccess::SetCondition()
{
    error = {};
    bool done = true;
    try {
        int labSum = 0;
        int condition = ReadCondition(labSum);
        // A count of 3 is written as 2 and then replaced by -1, the value that remains.
        Execute("update overview Set condition='" + Decimal(condition - 1) + "' where ExpID ='" + experimentId + "'");
        Execute("update overview Set condition='-1' where ExpID='" + experimentId + "'");
    } catch (const Error& e) {
        error = e.Reason();
        done = false;
    }
    // This runs after a failure too, so the step methods throw until the next Connect.
    Disconnect();
    FreeLists();
    return done;
}

bool SQLAccess::Reset()
{
    try {
        // Needs an open connection and leaves the lists and step counts in memory as they are.
        // Each statement takes effect by itself, so a failure midway keeps the earlier ones.
        Execute("delete from Exp" + experimentId);
        Execute("UPDATE Exp" + experimentId + "Lab SET TimeStep = '0'");
        Execute("UPDATE overview SET Condition = '0' where ExpID='" + experimentId + "'");
        return true;
    } catch (const Error& e) {
        error = e.Reason();
        throw;
    }
}
