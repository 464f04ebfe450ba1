#pragma once

// A throw-away PostgreSQL server for the laboratory database tests, on this machine only.
//
// The first Get() in a test program runs Debian's server programs (the newest folder under
// /usr/lib/postgresql/<version>/bin, which is off the PATH): initdb into a fresh temporary folder
// (superuser "TALMO", trust authentication), pg_ctl start with no TCP listening and the unix socket
// in that folder, then creates the database "TALMO" (quoted: the name keeps its case). As root the
// programs run as the "postgres" user, since the server refuses root. The server is stopped and
// its folder removed when the test program ends, whether its tests passed or not.
// Get() returns null when the server programs are absent; SkipReason() then says why, and the
// tests skip with that reason. A server that is present but fails to start is a test failure.

#include <string>
#include <string_view>

class PgServer {
public:
    static PgServer* Get();
    static const std::string& SkipReason();
    // Why the server could not be started, when the programs exist but the start failed.
    static const std::string& StartError();

    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // The socket folder: the host the engine is given as its "SQL IP".
    const std::string& Host() const { return folder; }

    // Runs SQL text (one or more statements) in "TALMO"; returns the server's message on failure,
    // an empty text on success.
    std::string Exec(std::string_view sql) const;
    // The first field of the first row of a query, or "<null>" / "<error: ...>".
    std::string Query(std::string_view sql) const;
    // Runs a file of SQL statements; an empty text on success.
    std::string ExecFile(const std::string& path) const;

private:
    PgServer() = default;
    bool Start(const std::string& bin, std::string& why);
    void Stop();

    std::string bin;
    std::string folder;
    bool running = false;
};
