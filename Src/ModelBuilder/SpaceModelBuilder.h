#pragma once

#include "CommandBroker/AnalysisCtrlCmdBroker.h"
#include "CommandBroker/AnalysisMethodCmdBroker.h"
#include "CommandBroker/ConstraintCmdBroker.h"
#include "CommandBroker/DOFCmdBroker.h"
#include "CommandBroker/ElemLoadCaseCmdBroker.h"
#include "CommandBroker/ElementCmdBroker.h"
#include "CommandBroker/ElementLoadCmdBroker.h"
#include "CommandBroker/FiberCmdBroker.h"
#include "CommandBroker/InteractionSurfaceCmdBroker.h"
#include "CommandBroker/LoadPatternCmdBroker.h"
#include "CommandBroker/MassCmdBroker.h"
#include "CommandBroker/MaterialCmdBroker.h"
#include "CommandBroker/NodeCmdBroker.h"
#include "CommandBroker/OutputCmdBroker.h"
#include "CommandBroker/RigidEndZoneCmdBroker.h"
#include "CommandBroker/SectionCmdBroker.h"
#include "CommandBroker/SpringCmdBroker.h"
#include "Inputer/TokenArray.h"
#include "ModelBuilder/ModelBuilder.h"

#include <memory>
#include <span>
#include <vector>

// The model builder of the three-dimensional engine. It sorts every command line by its keyword,
// lets the keyword's broker turn it into a commander, then executes the model commanders group by
// group in a fixed order (nodes first, elements last) and sets up the model's output.
class SpaceModelBuilder : public ModelBuilder {
public:
    template <class C>
    using CommandList = std::vector<std::unique_ptr<C>>;

    SpaceModelBuilder(std::string& modelPath, Inputer& inputer, Recorder& recorder);
    ~SpaceModelBuilder() override;

    // Reads every command line, dispatches it, executes the model groups (ProcessData) and the
    // output commands (ProcessOutput), with the progress lines of the input phase.
    void BuildModel(SpaceModel& model) override;

    // Hands every line whose first token is a keyword (any case, whole word) to its broker and
    // keeps the commander. The broker's messages name the line (Recorder::InputLine: its file line
    // lineNumbers[k] for commands[k], when given, and its tokens), and the commander keeps that
    // file line for its own messages (KeywordCommander::Line). The "STOP" line and the graphical editor's "GUI_"
    // records are passed over without a word; any other line is passed over with a warning on the error stream and in
    // the echo that names its file line (lineNumbers[k] for commands[k], when given), its word and the keyword it was
    // most likely meant to be: "Warning: line 7 is passed over: Mas is no keyword!\nDid you mean Mass?"
    void DispatchCommands(TokenArrayList& commands, std::span<const int> lineNumbers = {});
    // Warns, without stopping, when line 3 or 4 of the file names no force or length unit (a file
    // that left out a unit line has a command there):
    // "Warning: line 3 holds \"Node 1 0 0 0\", not a force unit (lb, kip, kN, kgf, N, Ton)!\n
    // Lines 3 and 4 always name the force and the length unit; a command there is not read."
    void CheckUnitLines();
    // Executes the model groups in their fixed order, each announced on the console; while a
    // commander runs, the recorder's messages name its line (KeywordCommander::Executing).
    void ProcessData(SpaceModel& model);
    // Units and title into the model, the output commands, every node marked for output when none
    // is, and the groups of the elements.
    void ProcessOutput(SpaceModel& model);

    CommandList<AnalysisCtrlCommander>& GetControlDataCommands() override { return controlDataCommands; }
    CommandList<AnalysisMethodCommander>& GetAnalysisCommands() override { return analysisCommands; }
    // The same lines as the analyst runs them.
    std::vector<AnalystCommand*> ControlDataLines() override;
    std::vector<AnalystCommand*> AnalysisLines() override;

    // The command lines read from the input file, in input order ("STOP" last when present).
    // After ReleaseModelCommands a released line is null.
    const TokenArrayList& Commands() const { return commands; }

    // Once the model is built: releases the commanders of the nodes, restraints, masses,
    // constraints and elements with their command lines, which nothing reads again (the objects
    // made from them keep no token; a material may, so the other lines stay). A large model's
    // lines take as much memory as a good part of its elements.
    void ReleaseModelCommands();
    // Set before BuildModel: ProcessData releases each of those commanders with its line as
    // soon as it has executed (the objects made after it then take the memory the line leaves).
    void ReleaseLinesAsExecuted() { releaseLinesAsExecuted = true; }

    // The commanders of each keyword, in input order (the count of a keyword is its list's size).
    CommandList<DOFCommander> dofCommands;
    CommandList<NodeCommander> nodeCommands;
    CommandList<MassCommander> massCommands;
    CommandList<MaterialCommander> materialCommands;
    CommandList<ElementCommander> elementCommands;
    CommandList<LoadPatternCommander> loadPatternCommands;
    CommandList<AnalysisCtrlCommander> controlDataCommands;
    CommandList<OutputCommander> outputCommands;
    CommandList<AnalysisMethodCommander> analysisCommands;
    CommandList<RigidEndZoneCommander> rigidEndZoneCommands;
    CommandList<FiberCommander> fiberCommands;
    CommandList<SectionCommander> sectionCommands;
    CommandList<ElementLoadCommander> elementLoadCommands;
    CommandList<ElemLoadCaseCommander> elemLoadCaseCommands;
    CommandList<InteractionSurfaceCommander> interactionSurfaceCommands;
    CommandList<ConstraintCommander> constraintCommands;
    CommandList<SpringCommander> springCommands;

private:
    // The token arrays live as long as the builder: the commanders keep using them.
    TokenArrayList commands;
    bool releaseLinesAsExecuted = false;

    DOFCmdBroker dofBroker;
    NodeCmdBroker nodeBroker;
    MassCmdBroker massBroker;
    MaterialCmdBroker materialBroker;
    ElementCmdBroker elementBroker;
    LoadPatternCmdBroker loadPatternBroker;
    AnalysisCtrlCmdBroker controlDataBroker;
    OutputCmdBroker outputBroker;
    AnalysisMethodCmdBroker analysisBroker;
    RigidEndZoneCmdBroker rigidEndZoneBroker;
    FiberCmdBroker fiberBroker;
    SectionCmdBroker sectionBroker;
    ElementLoadCmdBroker elementLoadBroker;
    ElemLoadCaseCmdBroker elemLoadCaseBroker;
    InteractionSurfaceCmdBroker interactionSurfaceBroker;
    ConstraintCmdBroker constraintBroker;
    SpringCmdBroker springBroker;
};
