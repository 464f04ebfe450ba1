#pragma once

#include "AnalysisMethod/OSigSel.h"

#include <atomic>
#include <cstdint>
#include <string>

class OSigCategory;

// The engine as a program that embeds it sees it: run the analyses and, in a hybrid test,
// exchange target displacements and measured restoring forces step by step.
class AnaEngine {
public:
    virtual ~AnaEngine() = default;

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

    void SetHostWindow(std::intptr_t window) { hostWindow = window; }
    // Called by the host (from its own thread) after it has given all forces of the step: the
    // release store makes them visible to the engine thread that sees the flag raised.
    void SetDataReady() { dataReady.store(true, std::memory_order_release); }
    OSigCategory* GetOSigCategory() const { return oSigCategory; }
    const char* GetName() const { return name; }

protected:
    static constexpr int kNameLength = 200;

    float testTime = 0.0f;
    char name[kNameLength] = {};
    std::atomic<bool> dataReady{false};
    std::intptr_t hostWindow = 0;
    std::int32_t built = 0;
    OSigCategory* oSigCategory = nullptr;
};
