/*
 * The first Get finds the server programs, starts one server for the whole process and keeps it in
 * a static whose destruction stops it. A missing installation and a failed start leave their texts
 * in two separate places, so callers can tell a skip from a failure. Shell commands go through
 * Run, which changes user when needed, while SQL goes through libpq. Exec and Query open a
 * connection for each call, so session settings and temporary tables do not carry over from one
 * call to the next.
 */
#include "support/PgServer.h"

#include <libpq-fe.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string& Reason()
{
    static std::string text;
    return text;
}

std::string& Failure()
{
    static std::string text;
    return text;
}

// The newest version folder's bin holding initdb, pg_ctl and postgres; empty when absent.
std::string FindServerPrograms()
{
    std::vector<fs::path> found;
    // With the error code a missing directory gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && fs::exists(bin / "postgres"))
            found.push_back(bin);
    }
    if (found.empty()) return {};
    // Compares versions as numbers: as text "9" would sort after "16", while here 16 comes last
    // and is taken.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
}

// Runs a shell command, as "postgres" when this process is root; returns its exit status.
int Run(const std::string& command)
{
    std::string line = command;
    if (geteuid() == 0) {
        std::string quoted;
        for (char c : command) {
            // A single quote cannot be escaped inside single quotes, so the text is closed, an
            // escaped quote added and the text reopened: it's becomes it'\''s.
            if (c == '\'')
                quoted += "'\\''";
            else
                quoted += c;
        }
        line = "runuser -u postgres -- /bin/sh -c '" + quoted + "'";
    }
    return std::system(line.c_str());
}

std::string ConnInfo(const std::string& host)
{
    // The warning level keeps the server's notices out of the test output.
    return "host=" + host + " dbname=TALMO user=TALMO connect_timeout=10 options='-c client_min_messages=warning'";
}

// Lets a unique_ptr close the connection on every return path; libpq wants PQfinish even after a
// failed connect.
struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};

// libpq ends its messages with a newline, which would break up the texts built from them.
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

const std::string& PgServer::SkipReason() { return Reason(); }
const std::string& PgServer::StartError() { return Failure(); }

PgServer* PgServer::Get()
{
    // The initialiser runs once, even with several threads calling. A null result is kept as well,
    // so a failed start is not tried again.
    static std::unique_ptr<PgServer> server = []() -> std::unique_ptr<PgServer> {
        std::string bin = FindServerPrograms();
        if (bin.empty()) {
            Reason() =
                "the PostgreSQL server programs (initdb, pg_ctl, postgres under /usr/lib/postgresql/<version>/bin) "
                "are not installed";
            return nullptr;
        }
        // Plain new, because make_unique cannot reach the private constructor.
        std::unique_ptr<PgServer> s(new PgServer);
        std::string why;
        if (!s->Start(bin, why)) {
            // Copied out before the return destroys the half-started object, whose destructor
            // stops the server if it runs and removes the folder.
            Failure() = why;
            return nullptr;
        }
        return s;
    }();
    return server.get();
}

bool PgServer::Start(const std::string& programs, std::string& why)
{
    bin = programs;
    std::string pattern = (fs::temp_directory_path() / "korval-pg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a closing null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        why = "cannot make a temporary folder for the server";
        return false;
    }
    folder = name.data();
    // mkdtemp gives access to the owner alone, so the postgres user could not enter a folder made
    // by root. For other users the test stops at the first condition.
    if (geteuid() == 0 && std::system(("chown postgres: '" + folder + "'").c_str()) != 0) {
        why = "cannot hand the server folder to the postgres user";
        fs::remove_all(folder);
        return false;
    }
    const std::string data = folder + "/data";
    const std::string log = folder + "/server.log";
    if (Run("'" + bin + "/initdb' -D '" + data + "' -U TALMO -A trust -E UTF8 --no-sync >'" + folder +
            "/initdb.log' 2>&1") != 0) {
        why = "initdb failed (see " + folder + "/initdb.log)";
        return false;
    }
    // The -w option waits up to 60 seconds until the server takes connections, so the connect
    // below needs no retry. Without fsync it runs faster, and the data need not survive a crash.
    if (Run("'" + bin + "/pg_ctl' -D '" + data + "' -l '" + log + "' -w -t 60 -o \"-c listen_addresses='' -k " +
            folder + " -c fsync=off\" start >/dev/null 2>&1") != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        why = "pg_ctl start failed: " + text.str();
        return false;
    }
    // Set as soon as the server is up, so that a failure in the steps below still gets it stopped.
    running = true;
    // Connects to the "postgres" database, which initdb creates, since "TALMO" does not exist yet.
    std::unique_ptr<PGconn, ConnCloser> admin(
        PQconnectdb(("host=" + folder + " dbname=postgres user=TALMO connect_timeout=10").c_str()));
    if (PQstatus(admin.get()) != CONNECTION_OK) {
        why = "cannot connect to the test server: " + Trimmed(PQerrorMessage(admin.get()));
        return false;
    }
    PGresult* r = PQexec(admin.get(), "CREATE DATABASE \"TALMO\"");
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) why = "CREATE DATABASE failed: " + Trimmed(PQerrorMessage(admin.get()));
    PQclear(r);
    return ok;
}

void PgServer::Stop()
{
    // Immediate mode skips the orderly shutdown work, as the data is deleted next; -w waits for
    // the end, so that the folder is not removed under a running server.
    if (running) Run("'" + bin + "/pg_ctl' -D '" + folder + "/data' -m immediate -w stop >/dev/null 2>&1");
    running = false;
    if (!folder.empty()) {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}

PgServer::~PgServer() { Stop(); }

std::string PgServer::Exec(std::string_view sql) const
{
    std::unique_ptr<PGconn, ConnCloser> c(PQconnectdb(ConnInfo(folder).c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) return Trimmed(PQerrorMessage(c.get()));
    // The copy supplies the closing null that a string_view need not have. Statements sent
    // together form one transaction unless the text has its own transaction commands, so a failing
    // one undoes those before it.
    PGresult* r = PQexec(c.get(), std::string(sql).c_str());
    ExecStatusType status = PQresultStatus(r);
    std::string message;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) message = Trimmed(PQerrorMessage(c.get()));
    PQclear(r);
    return message;
}

std::string PgServer::Query(std::string_view sql) const
{
    std::unique_ptr<PGconn, ConnCloser> c(PQconnectdb(ConnInfo(folder).c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) return "<error: " + Trimmed(PQerrorMessage(c.get())) + ">";
    PGresult* r = PQexec(c.get(), std::string(sql).c_str());
    std::string value;
    // The status is tested before the fields are read. An empty field comes back as an empty text,
    // distinct from "<null>".
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        value = "<error: " + Trimmed(PQerrorMessage(c.get())) + ">";
    else if (PQntuples(r) < 1 || PQnfields(r) < 1 || PQgetisnull(r, 0, 0))
        value = "<null>";
    else
        value = PQgetvalue(r, 0, 0);
    PQclear(r);
    return value;
}

std::string PgServer::ExecFile(const std::string& path) const
{
    std::ifstream in(path);
    // An unreadable file gives a message, because an empty text would pass for success.
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    return Exec(text.str());
}
