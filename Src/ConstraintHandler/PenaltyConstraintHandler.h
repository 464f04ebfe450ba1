#pragma once

#include "SystemEquation/SystemEquation.h"

#include "ConstraintHandler/ConstraintHandler.h"

// Enforces rigid diaphragms approximately with stiff penalty springs between each slave and
// its master, scaled from the assembled diagonal.
class PenaltyConstraintHandler : public ConstraintHandler {
public:
    // The address index belongs to the caller and must outlive the handler.
    PenaltyConstraintHandler(const std::vector<std::int64_t>& KAddressIndex, Recorder& recorder);
    ~PenaltyConstraintHandler() override;

    // For every constraint and slave: T^T T x factor on (UX, UZ, RY of master; UX, UZ, RY of
    // slave), factor = 10000 x the largest diagonal of those equations before this call.
    void Apply(std::span<double> K, const std::vector<Constraint*>& constraints, int numConstraints,
               const std::vector<Node*>& nodes, const Matrix& DOFIDTable, int numEq) override;

    // While set, every addition to K is recorded in the log (its position and the value before).
    void SetEntryLog(std::vector<SystemEquation::EntryBefore>* log) { entryLog = log; }

    // The penalty factor of the last slave handled (for the echo and the tests).
    double LastFactor() const { return lastFactor; }

private:
    const std::vector<std::int64_t>& KAddressIndex;
    std::vector<double> diagonal;
    double lastFactor = 0.0;
    std::vector<SystemEquation::EntryBefore>* entryLog = nullptr;
};
