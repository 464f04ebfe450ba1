#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QProcess;
class QTimer;

// Runs the analysis engine as a child process beside the graphical program and reports what it
// prints and how it ended. The engine program lies in the graphical program's folder; it is given
// the model path without extension as its only argument, works in the model's folder and gets no
// standard input (it would otherwise wait for a key at its end). Its standard output and error
// stream are read together as they come: nothing waits on the caller's thread, the
// caller's event loop delivers the text and the end. One run at a time: a second start while one
// runs is refused with a message.
//
//   EngineRunController engine;
//   engine.onOutput = [&](const std::string& text) { ... };
//   engine.onEnd = [&](const EngineRunController::End& end) { ... };
//   engine.Start(EngineRunController::EnginePathIn(programFolder), "/models/frame");
//   ...
//   engine.Cancel();   // terminate, then kill when the engine does not end in time
//
// The engine is the child process itself (no shell between), and it ends with the program
// whatever ends the program: Stop and the destructor end it on the way out, and on Linux the
// child is killed by the system when the program dies without them (a crash, a kill).
//
// Messages go through PlatformUi: a missing engine program or a failed start names the program's
// path.
class EngineRunController {
public:
    // The engine program's file name.
    static constexpr const char* ProgramName = "KORVAL_R3_2_SE_2011_05_24";
    // The engine program in the given folder.
    static std::string EnginePathIn(const std::string& folder);

    // How a run ended.
    enum class Outcome {
        // The engine ended by itself; exitCode is its status (0 for a complete analysis).
        Finished,
        // The engine crashed or could not be read from after it started.
        Crashed,
        // Cancel or Stop ended it.
        Cancelled,
    };
    struct End {
        Outcome outcome = Outcome::Finished;
        int exitCode = -1;
        std::int64_t elapsedMs = 0;
        // Everything the engine printed (standard output and error stream, in the order read).
        std::string output;
    };

    EngineRunController();
    ~EngineRunController();
    EngineRunController(const EngineRunController&) = delete;
    EngineRunController& operator=(const EngineRunController&) = delete;

    // Called with every piece of text the engine prints (UTF-8 bytes, a piece may end anywhere
    // in a line), as it comes.
    std::function<void(const std::string&)> onOutput;
    // Called once when a started run has ended, whatever the way.
    std::function<void(const End&)> onEnd;

    // Starts enginePath on modelBasePath with the model's folder as working folder (workingFolder
    // when given: the engine then names the files of the model's lines, such as named output
    // files, from that folder). Refused with a message when a run is going on, when the engine
    // program does not exist, or when it cannot be started; false then (onEnd is not called).
    bool Start(const std::string& enginePath, const std::string& modelBasePath, const std::string& workingFolder = {});

    bool IsRunning() const;
    // Asks the engine to end (terminate); when it has not ended after the grace time it is killed.
    // Returns at once; onEnd reports Cancelled.
    void Cancel();
    // Ends a running engine before the program closes or the model goes: terminate, wait up to the
    // grace time, then kill and wait. onEnd has run when this returns.
    void Stop();
    // Milliseconds since the running (or last) run started; 0 before any run.
    std::int64_t ElapsedMs() const;
    // The text printed so far by the running (or last) run.
    const std::string& Output() const;
    // The system's process id of the running engine; 0 when none runs.
    std::int64_t ProcessId() const;
    // The program and the argument of the running (or last) run.
    const std::string& EnginePath() const;
    const std::string& ModelBasePath() const;

    // How long a terminated engine has to end before it is killed, in milliseconds.
    void SetGraceMs(int ms) { graceMs_ = ms; }

    // The message shown when a run is asked for while one is going on.
    static constexpr const char* BusyMessage =
        "An analysis is running. Wait for it to end or cancel it before starting another.";

private:
    void ReadOutput();
    void Finish(int exitCode, bool crashed);

    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTimer> killTimer_;
    std::string output_;
    std::string enginePath_;
    std::string modelBasePath_;
    std::int64_t startedAt_ = 0;
    std::int64_t endedAfter_ = -1;
    bool running_ = false;
    bool cancelled_ = false;
    int graceMs_ = 3000;
};
