#pragma once

// A laboratory participant of a hybrid test for the tests: a thread with a database connection of
// its own, written as plainly as a laboratory's program would be, so it also serves as a
// reference for writing one.
//
//   connect; read the own row of Exp<id>Lab (Getch, Putch, CheckLab, TimeStep);
//   count itself in:  update overview set Condition = Condition + 1 where ExpID = '<id>';
//   repeat every few milliseconds until stopped or Condition is -1 (the engine signed off):
//     when every watched participant's TimeStep is the own TimeStep + 1, with s that step:
//       commands := the Getch channels of row TimeStep = s of Exp<id> (by column position)
//       forces   := law(commands), one per Putch channel
//       update Exp<id> set ch<p> = force ... where TimeStep = s;
//       update Exp<id>Lab set TimeStep = s where LabNo = <own number>;
//
// A database error ends the thread and is kept in Error(). The destructor stops the thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LabParticipant {
public:
    // The specimen: its forces (one per put channel) for the commands read (one per get channel).
    // Called once per step, in order, so a law with a history may keep its state.
    using Law = std::function<std::vector<double>(const std::vector<double>& commands)>;

    // host: the server's socket folder or address; labNo: the participant's LabNo.
    LabParticipant(std::string host, std::string experimentId, int labNo, Law law);
    ~LabParticipant();
    LabParticipant(const LabParticipant&) = delete;
    LabParticipant& operator=(const LabParticipant&) = delete;

    // Run on the participant's thread after the commands of step s are read and before the forces
    // are written; returning false leaves the step unanswered and ends the participant.
    std::function<bool(LabParticipant& lab, int step)> beforeAnswer;

    void Start();
    // Waits until the thread has ended (the engine signed off, an error, or beforeAnswer said
    // stop); false when it had not ended within the timeout.
    bool WaitEnd(std::chrono::milliseconds timeout);
    void Stop();

    // Ends the engine's server connections (those with application_name 'KORVAL'); on the
    // participant's own connection, so call it from beforeAnswer. Returns how many were ended.
    int TerminateEngine();

    // After the end: the commands read and the forces written, one entry per step answered.
    std::vector<std::vector<double>> commands;
    std::vector<std::vector<double>> forces;
    bool Registered() const { return registered; }
    std::string Error() const;

private:
    void Loop();
    void Fail(const std::string& what);

    std::string host, experimentId;
    int labNo;
    Law law;
    void* connection = nullptr;  // PGconn
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> registered{false};
    mutable std::mutex lock;
    std::string error;
    std::thread thread;
};
