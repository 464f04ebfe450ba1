/*
 * Two threads share each exchange: the engine's thread posts a request in Notify, and the host
 * thread in Loop takes it, evaluates the specimen and releases the engine. One mutex guards the
 * counters, the stop flag and the records, and Loop drops it around its engine calls so that a
 * Notify meanwhile is not held up. HostedEngine redirects the console and the working folder for
 * the whole process, so its runs must follow one another.
 */
#include "support/LabHost.h"

#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "support/EngineRun.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <system_error>

LabHost::LabHost(AnaEngine& e, int eq, Specimen s) : engine(e), equation(eq), specimen(std::move(s))
{
    // Started in the body, when the mutex, the condition variable and the counters are already
    // initialised, because Loop uses them at once.
    thread = std::thread([this] { Loop(); });
}

LabHost::~LabHost()
{
    {
        // Set under the lock, so the host thread cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> guard(lock);
        stop = true;
    }
    wake.notify_all();
    thread.join();
}

void LabHost::Notify(int message)
{
    std::lock_guard<std::mutex> guard(lock);
    messages.push_back(message);
    if (message == kForcesWanted) {
        // A count rather than a flag, so a request that comes before the last one is answered is
        // not lost.
        ++pending;
        wake.notify_all();
    }
}

void LabHost::Loop()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return stop || pending > 0; });
        // Stopping comes first: requests still pending are dropped.
        if (stop) return;
        --pending;
        const int exchange = exchanges++;
        guard.unlock();
        const float u = engine.GetNextDisp(equation);
        const float time = engine.GetTestTime();
        if (probe) probe(engine, exchange);
        const float f = static_cast<float>(specimen(u));
        engine.SetExpRestoringForce(equation, f);
        guard.lock();
        // Recorded before the ready flag goes up, so the exchange is complete in the vectors when
        // the engine goes on.
        displacements.push_back(u);
        forces.push_back(f);
        times.push_back(time);
        guard.unlock();
        engine.SetDataReady();
        guard.lock();
    }
}

LabHost::Specimen LinearSpring(double k)
{
    return [k](double u) { return k * u; };
}

LabHost::Specimen BilinearSpring(double k, double fy, double r)
{
    // Kinematic hardening: the elastic range has the width 2 fy and moves with the plastic flow.
    struct State {
        double u = 0.0, f = 0.0;
    };
    // The shared pointer lets the const call operator change the state, and copies of the function
    // continue one history.
    auto state = std::make_shared<State>();
    return [=](double u) {
        const double trial = state->f + k * (u - state->u);
        const double hardening = r * k * u;
        const double upper = fy * (1.0 - r) + hardening, lower = -fy * (1.0 - r) + hardening;
        // With k = 100, fy = 10, r = 0.1, going to u = 0.2 gives trial 20 and upper 9 + 2 = 11, so
        // f = 11; back at u = 0.1 the trial 11 - 10 = 1 lies within -8 and 10 and stands.
        const double f = std::clamp(trial, lower, upper);
        state->u = u;
        state->f = f;
        return f;
    };
}

HostedEngine::HostedEngine(std::string_view inputText, const std::vector<std::pair<std::string, std::string>>& files)
    : folder(MakeTemporaryFolder()), modelPath((folder / "MODEL").string())
{
    WriteFileText(folder / "MODEL.ipt", inputText);
    for (const auto& [name, text] : files) WriteFileText(folder / name, text);
}

HostedEngine::~HostedEngine()
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

int HostedEngine::Run(HostLink* host, std::chrono::seconds timeout)
{
    std::ostringstream outStream, errStream;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    Console::SetStreams(&outStream, &errStream);
    engine.SetHostWindow(host);
    std::promise<int> done;
    std::future<int> finished = done.get_future();
    std::thread runner([this, &done] {
        int status = 0;
        try {
            engine.Initialize(modelPath);
            engine.Run();
        } catch (const EngineExit& exit) {
            // No exception may leave the thread function, as that would terminate the test
            // program.
            status = exit.Status();
        } catch (...) {
            status = 2;
        }
        done.set_value(status);
    });
    int status = -1;
    if (finished.wait_for(timeout) == std::future_status::ready) {
        status = finished.get();
    } else {
        // A wait nobody answers: raise the flag until the engine runs out of steps.
        while (finished.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) engine.SetDataReady();
    }
    // Joined before the streams and the folder are restored, since the engine thread writes to
    // locals of this function.
    runner.join();
    Console::SetStreams(nullptr, nullptr);
    std::filesystem::current_path(before);
    out = outStream.str();
    err = errStream.str();
    return status;
}
