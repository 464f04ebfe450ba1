/*
 * A single worker thread owns the database connection and polls the tables: it waits for the
 * watched participants to move one step ahead, reads that step's commands, applies the law and
 * writes the forces back. Errors travel as exceptions from Loop to the thread function, which
 * keeps the text for Error. The plain vectors of commands and forces have no lock, so they are to
 * be read once the thread has ended.
 */
#include "support/LabParticipant.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

// Frees a result at the end of its scope, also when a later statement throws.
struct Rows {
    PGresult* r;
    ~Rows() { PQclear(r); }
};

// Turns a text of 0s and 1s into channel numbers counted from 1: "0110" gives 2 and 3. Null gives
// an empty list, and the first other character, such as a padding blank, ends the reading.
std::vector<int> Mask(const char* text)
{
    std::vector<int> list;
    for (int k = 0; text != nullptr && text[k] != '\0'; ++k) {
        if (text[k] == '1')
            list.push_back(k + 1);
        else if (text[k] != '0')
            break;
    }
    return list;
}

std::string Number(double value)
{
    char text[64];
    // 17 significant digits bring a double back unchanged when the text is read again.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

LabParticipant::LabParticipant(std::string h, std::string e, int n, Law l)
    : host(std::move(h)), experimentId(std::move(e)), labNo(n), law(std::move(l))
{
}

LabParticipant::~LabParticipant() { Stop(); }

void LabParticipant::Start()
{
    thread = std::thread([this] {
        try {
            Loop();
        } catch (const std::exception& e) {
            Fail(e.what());
        }
        // Reached after a normal end and after an error alike; ended is set last, so whoever sees
        // it knows that the connection is closed.
        if (connection != nullptr) PQfinish(static_cast<PGconn*>(connection));
        connection = nullptr;
        ended = true;
    });
}

// Polls the flag and does not join, so the thread stays joinable until Stop. Without a Start it
// runs into the timeout.
bool LabParticipant::WaitEnd(std::chrono::milliseconds timeout)
{
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!ended) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void LabParticipant::Stop()
{
    stop = true;
    // The test makes a second Stop, or one without a Start, harmless. Loop looks at the flag
    // between steps, so a query or law in progress is finished first.
    if (thread.joinable()) thread.join();
}

std::string LabParticipant::Error() const
{
    std::lock_guard<std::mutex> guard(lock);
    return error;
}

void LabParticipant::Fail(const std::string& what)
{
    std::lock_guard<std::mutex> guard(lock);
    // The first error is kept, as later ones may only follow from it.
    if (error.empty()) error = what;
}

int LabParticipant::TerminateEngine()
{
    auto* c = static_cast<PGconn*>(connection);
    Rows r{
        PQexec(c, "select count(pg_terminate_backend(pid)) from pg_stat_activity where application_name = 'KORVAL'")};
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK) return 0;
    return std::atoi(PQgetvalue(r.r, 0, 0));
}

void LabParticipant::Loop()
{
    auto* c = PQconnectdb(("host=" + host + " dbname=TALMO user=TALMO connect_timeout=10").c_str());
    // Stored before the status test, because a failed connection must be finished too.
    connection = c;
    if (PQstatus(c) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c));

    // One statement; the rows it returns (empty for commands). Throws on a database error.
    auto run = [c](const std::string& sql) {
        PGresult* r = PQexec(c, sql.c_str());
        ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            // The result can go first: the message read next belongs to the connection.
            PQclear(r);
            throw std::runtime_error(sql + ": " + PQerrorMessage(c));
        }
        return r;
    };
    const std::string lab = "Exp" + experimentId + "Lab";
    const std::string steps = "Exp" + experimentId;

    std::vector<int> getch, putch, watched;
    int mine = 0;
    {
        Rows own{
            run("select Getch, Putch, CheckLab, TimeStep from " + lab + " where LabNo = " + std::to_string(labNo))};
        if (PQntuples(own.r) != 1) throw std::runtime_error("no row for participant " + std::to_string(labNo));
        getch = Mask(PQgetvalue(own.r, 0, 0));
        putch = Mask(PQgetvalue(own.r, 0, 1));
        watched = Mask(PQgetvalue(own.r, 0, 2));
        // Work resumes after the step stored in the table, not from zero.
        mine = std::atoi(PQgetvalue(own.r, 0, 3));
    }
    // Comes after the own row is read, so only a participant able to answer is counted. The server
    // does the addition, so participants that register together do not overwrite each other's
    // count.
    PQclear(run("update overview set Condition = Condition + 1 where ExpID = '" + experimentId + "'"));
    registered = true;

    while (!stop) {
        {
            Rows o{run("select Condition from overview where ExpID = '" + experimentId + "'")};
            if (PQntuples(o.r) == 1 && std::atoi(PQgetvalue(o.r, 0, 0)) == -1) return;
        }
        // With nobody to watch it is never ready, and the loop idles until stopped or signed off.
        bool ready = !watched.empty();
        for (int id : watched) {
            Rows w{run("select TimeStep from " + lab + " where ID = " + std::to_string(id))};
            // Exactly one step ahead is required: with mine = 4, a watched row must stand at 5,
            // and 4 or 6 both keep it waiting.
            if (PQntuples(w.r) != 1 || std::atoi(PQgetvalue(w.r, 0, 0)) != mine + 1) ready = false;
        }
        if (!ready) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const int s = mine + 1;
        std::vector<double> command;
        {
            Rows row{run("select * from " + steps + " where TimeStep = " + std::to_string(s))};
            if (PQntuples(row.r) != 1) throw std::runtime_error("no row for step " + std::to_string(s));
            // Result columns count from 0, so channel 1 is the second column of the row. A null
            // command counts as 0.
            for (int ch : getch)
                command.push_back(PQgetisnull(row.r, 0, ch) ? 0.0 : std::atof(PQgetvalue(row.r, 0, ch)));
        }
        if (beforeAnswer && !beforeAnswer(*this, s)) return;
        std::vector<double> force = law(command);
        std::string update = "update " + steps + " set ";
        // Channels beyond the law's answer get 0: putch {2, 5} with the single force 1.5 gives
        // "ch2 = 1.5, ch5 = 0".
        for (std::size_t k = 0; k < putch.size(); ++k)
            update +=
                (k ? ", ch" : "ch") + std::to_string(putch[k]) + " = " + Number(k < force.size() ? force[k] : 0.0);
        PQclear(run(update + " where TimeStep = " + std::to_string(s)));
        // The step number is the signal that others wait for, and each statement commits by
        // itself, so it must follow the forces; otherwise a reader could find the row unfilled.
        PQclear(
            run("update " + lab + " set TimeStep = " + std::to_string(s) + " where LabNo = " + std::to_string(labNo)));
        mine = s;
        commands.push_back(command);
        forces.push_back(force);
    }
}
