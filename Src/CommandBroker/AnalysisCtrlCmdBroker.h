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

    // The makers of the keyword's type words.
    static const std::vector<Binding<AnalysisCtrlCommander>>& Makers();

    // The grammar's types of the keyword in test order, bound to their makers.
    static const std::vector<Type<AnalysisCtrlCommander>>& Types();
};
