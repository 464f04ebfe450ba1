#pragma once

// The connection from the engine to a program that embeds it and drives a hybrid test. The
// engine calls Notify on its own thread; the call returns once the host has taken the message.
// The host may answer inside Notify or later from any thread of its own.
//   kForcesWanted: the displacements of the step are ready (read them with GetNextDisp); give
//                  the measured forces with SetExpRestoringForce, then raise the ready flag
//                  (SetDataReady). The engine waits for the flag.
//   kStepDone:     the step is finished; the engine goes on without waiting.
class HostLink {
public:
    static constexpr int kForcesWanted = 2024;
    static constexpr int kStepDone = 2025;

    virtual ~HostLink() = default;
    virtual void Notify(int message) = 0;
};
