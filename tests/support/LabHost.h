#pragma once

// A laboratory played in-process for host-driven pseudo-dynamic tests, and an engine run on a
// thread of its own in a fresh working folder with a host linked.
//
// LabHost answers on its own thread, as a real host program would: Notify records the message
// and, for "forces wanted", hands the exchange to the host thread and returns; the host thread
// reads the specimen's displacement (GetNextDisp), runs the test's probe, gives the specimen's
// force (SetExpRestoringForce) and raises the ready flag.

#include "Korval/KORVAL.h"
#include "Link/HostLink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

class LabHost : public HostLink {
public:
    // The specimen's force at a displacement; called once per exchange, in order, so a law with
    // a history (a yielding spring) may keep its state in the function object.
    using Specimen = std::function<double(double)>;

    LabHost(AnaEngine& engine, int equation, Specimen specimen);
    ~LabHost() override;
    LabHost(const LabHost&) = delete;
    LabHost& operator=(const LabHost&) = delete;

    void Notify(int message) override;

    // Run on the host thread in every wait, after GetNextDisp and before the force is given
    // (exchange 0 is the set-up's).
    std::function<void(AnaEngine& engine, int exchange)> probe;

    // What the host saw; read them after the run.
    std::vector<int> messages;
    std::vector<float> displacements;  // GetNextDisp of every exchange
    std::vector<float> forces;         // the force given in every exchange
    std::vector<float> times;          // the test time read in every wait

private:
    void Loop();

    AnaEngine& engine;
    int equation;
    Specimen specimen;
    std::mutex lock;
    std::condition_variable wake;
    int pending = 0;
    int exchanges = 0;
    bool stop = false;
    std::thread thread;
};

// A linear spring of stiffness k.
LabHost::Specimen LinearSpring(double k);
// An elastic-perfectly-plastic spring with hardening ratio r: stiffness k up to the force fy,
// then r k; unloading at k (the kinematic bilinear law).
LabHost::Specimen BilinearSpring(double k, double fy, double r);

// An engine built and run in-process in a fresh folder, which is the working folder during the
// run (the logs, the pseudo-test records and "testforce.txt" live there).
class HostedEngine {
public:
    explicit HostedEngine(std::string_view inputText,
                          const std::vector<std::pair<std::string, std::string>>& extraFiles = {});
    ~HostedEngine();
    HostedEngine(const HostedEngine&) = delete;
    HostedEngine& operator=(const HostedEngine&) = delete;

    // Links the host (may be null), then Initialize and Run on an engine thread of their own.
    // Returns 0 after a complete run, the exit status after a fatal error, and -1 when the run
    // had not ended within the timeout: the ready flag is then raised until the engine ends, so
    // the test never hangs.
    int Run(HostLink* host, std::chrono::seconds timeout = std::chrono::seconds(120));

    std::filesystem::path File(std::string_view name) const { return folder / std::string(name); }

    KORVAL engine;
    std::filesystem::path folder;
    std::string modelPath;
    std::string out, err;
};
