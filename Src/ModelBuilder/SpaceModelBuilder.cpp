#include "ModelBuilder/SpaceModelBuilder.h"

#include "Format/InputGrammar.h"
#include "Inputer/Inputer.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"

#include <ostream>

SpaceModelBuilder::SpaceModelBuilder(std::string& path, Inputer& in, Recorder& rec) : ModelBuilder(path, in, rec) {}

SpaceModelBuilder::~SpaceModelBuilder() = default;

void SpaceModelBuilder::BuildModel(SpaceModel& model)
{
    inputer.ReadCommands(commands);
    DispatchCommands(commands);
    Console::Out() << "\n Starting Input Phase..." << std::endl << std::endl;
    ProcessData(model);
    ProcessOutput(model);
    Console::Out() << " Input Complete!" << std::endl;
}

void SpaceModelBuilder::DispatchCommands(TokenArrayList& lines)
{
    for (auto& line : lines) {
        if (!line || line->empty()) continue;
        TokenArray& tokens = *line;
        const int n = static_cast<int>(tokens.size());
        // The grammar's keywords stand in the order of the cases below.
        const Format::Keyword* found = Format::FindKeyword(tokens[0]);
        const auto keyword = found == nullptr ? Format::kKeywords.size() : static_cast<std::size_t>(found - Format::kKeywords.data());
        switch (keyword) {
            case 0: dofCommands.push_back(dofBroker.Create(tokens, n, recorder)); break;
            case 1: nodeCommands.push_back(nodeBroker.Create(tokens, n, recorder)); break;
            case 2: massCommands.push_back(massBroker.Create(tokens, n, recorder)); break;
            case 3: materialCommands.push_back(materialBroker.Create(tokens, n, recorder)); break;
            case 4: elementCommands.push_back(elementBroker.Create(tokens, n, recorder)); break;
            case 5: loadPatternCommands.push_back(loadPatternBroker.Create(tokens, n, recorder)); break;
            case 6: controlDataCommands.push_back(controlDataBroker.Create(tokens, n, recorder)); break;
            case 7: outputCommands.push_back(outputBroker.Create(tokens, n, recorder)); break;
            case 8: analysisCommands.push_back(analysisBroker.Create(tokens, n, recorder)); break;
            case 9: rigidEndZoneCommands.push_back(rigidEndZoneBroker.Create(tokens, n, recorder)); break;
            case 10: fiberCommands.push_back(fiberBroker.Create(tokens, n, recorder)); break;
            case 11: sectionCommands.push_back(sectionBroker.Create(tokens, n, recorder)); break;
            case 12: elementLoadCommands.push_back(elementLoadBroker.Create(tokens, n, recorder)); break;
            case 13: elemLoadCaseCommands.push_back(elemLoadCaseBroker.Create(tokens, n, recorder)); break;
            case 14:
                interactionSurfaceCommands.push_back(interactionSurfaceBroker.Create(tokens, n, recorder));
                break;
            case 15: constraintCommands.push_back(constraintBroker.Create(tokens, n, recorder)); break;
            case 16: springCommands.push_back(springBroker.Create(tokens, n, recorder)); break;
            default: break;  // not a keyword: passed over
        }
    }
}

namespace {

// Announces a group that has commanders and executes them in input order.
template <class C>
void ExecuteGroup(const std::vector<std::unique_ptr<C>>& list, const char* message, SpaceModel& model)
{
    if (list.empty()) return;
    Console::Out() << message << std::endl << std::endl;
    for (const auto& commander : list) {
        const Commander::NumberWarnings numbers(commander->Tokens(), model.GetRecorder());
        commander->Execute(model);
    }
}

}  // namespace

void SpaceModelBuilder::ProcessData(SpaceModel& model)
{
    ExecuteGroup(nodeCommands, "   Processing Node Data...", model);
    ExecuteGroup(dofCommands, "   Processing Restraint Data...", model);
    ExecuteGroup(massCommands, "   Processing Mass Data...", model);
    ExecuteGroup(springCommands, "   Processing Spring Data...", model);
    ExecuteGroup(constraintCommands, "   Processing Constraint Data...", model);
    ExecuteGroup(materialCommands, "   Processing Material Data...", model);
    ExecuteGroup(fiberCommands, "   Processing Fiber Data...", model);
    ExecuteGroup(rigidEndZoneCommands, "   Processing RigidEndZone Data...", model);
    ExecuteGroup(interactionSurfaceCommands, "   Processing InteractonSurface Data...", model);
    ExecuteGroup(sectionCommands, "   Processing Section Data...", model);
    ExecuteGroup(loadPatternCommands, "   Processing Load Pattern Data...", model);
    ExecuteGroup(elementLoadCommands, "   Processing Element Load Data...", model);
    ExecuteGroup(elemLoadCaseCommands, "   Processing Element Load Case Data...", model);
    ExecuteGroup(elementCommands, "   Processing Element Data...", model);
}

void SpaceModelBuilder::ProcessOutput(SpaceModel& model)
{
    model.title = inputer.GetTitle();
    model.forceUnit = inputer.GetForceUnit();
    model.lengthUnit = inputer.GetLengthUnit();
    for (const auto& commander : outputCommands) {
        const Commander::NumberWarnings numbers(commander->Tokens(), model.GetRecorder());
        commander->Execute(model);
    }
    if (model.numAbsOutNodes == 0)
        for (Node* node : model.nodes) {
            node->SetOutput();
            ++model.numAbsOutNodes;
        }
    model.BuildGroups();
}
