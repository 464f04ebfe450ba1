#pragma once

#include "Link/OSigSel.h"

#include <atomic>
#include <cstdint>
#include <string>

class HostLink;
class OSigCategory;

// The engine as a program that embeds it sees it: run the analyses and, in a hybrid test, exchange target displacements
// and measured restoring forces step by step. One engine at a time in a process (see Utility/Console.h), on any thread.
class AnaEngine {
public:
    AnaEngine() = default;
    AnaEngine(const AnaEngine&) = delete;
    AnaEngine& operator=(const AnaEngine&) = delete;
    // Frees the output-signal tree.
    virtual ~AnaEngine();

    virtual float GetDuration() = 0;
    virtual void SetDuration(float duration) = 0;
    virtual void SetName(const char* text);
    virtual int Initialize(const std::string& modelPath) = 0;
    virtual bool Ready() = 0;
    virtual float GetNextDisp(int iDof) = 0;
    virtual void SetExpRestoringForce(int iDof, float force) = 0;
    virtual void Run() = 0;
    virtual void PrepareOSigInfo() = 0;
    virtual float GetOSigValue(OSigSel oSigSel) = 0;
    virtual int GetNDof() = 0;

    // The host that takes the test's messages (not owned; null: the messages go nowhere). Set it
    // before Run; a host-driven test refuses to start without one.
    void SetHostWindow(HostLink* link) { hostWindow = link; }
    // Called by the host (from its own thread) after it has given all forces of the step: the
    // release store makes them visible to the engine thread that sees the flag raised.
    void SetDataReady() { dataReady.store(true, std::memory_order_release); }
    OSigCategory* GetOSigCategory() const { return oSigCategory; }
    // The time of the running test (i dt summed in single precision after step i); the host reads
    // it while the engine waits for its forces.
    float GetTestTime() const { return testTime; }
    const char* GetName() const { return name; }

protected:
    static constexpr int kNameLength = 200;

    float testTime = 0.0f;
    char name[kNameLength] = {};
    std::atomic<bool> dataReady{false};
    HostLink* hostWindow = nullptr;
    std::int32_t built = 0;
    OSigCategory* oSigCategory = nullptr;
};
