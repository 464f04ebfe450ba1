#pragma once

#include "CommandBroker/CommandBroker.h"
#include "Commander/AnalysisCtrlCommander.h"

#include <memory>
#include <vector>

class Recorder;

// Broker of the "ControlData" lines: the type word (token 1) chooses the commander.
class AnalysisCtrlCmdBroker : public CommandBroker {
public:
    std::unique_ptr<AnalysisCtrlCommander> Create(TokenArray& Command, int n, Recorder& recorder) const;

    // The types in test order.
    static const std::vector<Type<AnalysisCtrlCommander>>& Types();
};
