/*
 * Turns the tokenised input lines into commanders and executes those that build the model.
 * BuildModel reads the lines into commands, DispatchCommands files a commander for each recognised
 * line under its keyword, and ProcessData and ProcessOutput then execute the lists; control-data
 * and analysis commanders are only kept for the analyst. Commanders go on using the token arrays
 * that commands owns, so a line may be freed only once its commander is done with it. That happens
 * either group by group in ProcessData or in one sweep in ReleaseModelCommands.
 */
#include "ModelBuilder/SpaceModelBuilder.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "Format/KeywordSuggestion.h"
#include "Inputer/Inputer.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <ostream>
#include <string>
#include <string_view>

SpaceModelBuilder::SpaceModelBuilder(std::string& path, Inputer& in, Recorder& rec) : ModelBuilder(path, in, rec) {}

SpaceModelBuilder::~SpaceModelBuilder() = default;

namespace {

// The pointers are borrowed from the list's unique_ptrs and keep its order; they dangle once the
// list is cleared or a commander in it is destroyed.
template <class C>
std::vector<AnalystCommand*> AnalystLines(const SpaceModelBuilder::CommandList<C>& list)
{
    std::vector<AnalystCommand*> lines;
    lines.reserve(list.size());
    for (const auto& command : list) lines.push_back(command.get());
    return lines;
}

}  // namespace

std::vector<AnalystCommand*> SpaceModelBuilder::ControlDataLines() { return AnalystLines(controlDataCommands); }

std::vector<AnalystCommand*> SpaceModelBuilder::AnalysisLines() { return AnalystLines(analysisCommands); }

void SpaceModelBuilder::BuildModel(SpaceModel& model)
{
    inputer.ReadCommands(commands);
    CheckUnitLines();
    // Every line is dispatched before any commander executes, so the order of different keywords
    // in the file does not decide the order of execution. Warnings on units and unknown words
    // therefore come before the starting message.
    DispatchCommands(commands, inputer.LineNumbers());
    recorder.Say(Msg::kStartingInput);
    ProcessData(model);
    ProcessOutput(model);
    recorder.Say(Msg::kInputComplete);
}

void SpaceModelBuilder::ReleaseModelCommands()
{
    // The addresses of the token arrays are gathered while the commanders still exist, since only
    // they tell which lines are theirs. If ProcessData has already released the lines, the five
    // lists are empty and no line is touched here.
    std::vector<const TokenArray*> released;
    const auto release = [&released](auto& list) {
        for (const auto& commander : list) released.push_back(&commander->Tokens());
        list.clear();
    };
    release(nodeCommands);
    release(dofCommands);
    release(massCommands);
    release(constraintCommands);
    release(elementCommands);
    // Sorting allows a binary search per line instead of comparing each line with every released
    // address. Matching lines are reset, not erased, so the remaining ones keep their positions.
    std::sort(released.begin(), released.end());
    for (auto& line : commands)
        if (line && std::binary_search(released.begin(), released.end(), static_cast<const TokenArray*>(line.get())))
            line.reset();
#if defined(__GLIBC__)
    // The lines lay between the objects of the model: hand the whole pages they leave free back
    // to the system, or the heap would keep them for the run.
    malloc_trim(0);
#endif
}

namespace {

// The warning on a line whose first word is no keyword; line 0 is a line of unknown place.
void WarnPassedOver(Recorder& recorder, std::string_view word, int line)
{
    const Msg::Text suggestion = Format::DidYouMean(Format::NearestKeyword(word));
    if (line > 0)
        recorder.Say(Msg::kNoKeyword, line, word, suggestion);
    else
        recorder.Say(Msg::kNoKeywordOnALine, word, suggestion);
}

}  // namespace

void SpaceModelBuilder::CheckUnitLines()
{
    // The flag picks the test, the list of accepted units and the reported file line together: 3
    // for force, 4 for length.
    const auto check = [this](const std::string& line, bool force) {
        if (force ? Format::IsForceUnit(line) : Format::IsLengthUnit(line)) return;
        const std::string units =
            force ? Format::ListedWords(Format::kForceUnits) : Format::ListedWords(Format::kLengthUnits);
        recorder.Say(Msg::kNoUnit, force ? 3 : 4, line, force ? 0 : 1, units);
    };
    check(inputer.GetForceUnit(), true);
    check(inputer.GetLengthUnit(), false);
}

void SpaceModelBuilder::DispatchCommands(TokenArrayList& lines, std::span<const int> lineNumbers)
{
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto& line = lines[k];
        // A released line is null, and tokens[0] below needs at least one token.
        if (!line || line->empty()) continue;
        TokenArray& tokens = *line;
        const int n = static_cast<int>(tokens.size());
        // Without a matching entry the number is 0, which WarnPassedOver takes as an unknown
        // place; with the default empty span that holds for every line.
        const int number = k < lineNumbers.size() ? lineNumbers[k] : 0;
        using Format::KeywordIndex;
        const Format::Keyword* found = Format::FindKeyword(tokens[0]);
        if (found == nullptr) {
            if (!Format::BeginsWithWord(tokens[0], "GUI_") && !Format::BeginsWithWord(tokens[0], "STOP"))
                WarnPassedOver(recorder, tokens[0], number);
            continue;
        }
        // The broker's messages name the line; its commander keeps the line's number for its own.
        const Recorder::InputLine place(recorder, number, tokens);
        // SetLine reaches the new commander through back(), so it has to follow the push_back, and
        // the broker must return a non-null commander.
        const auto keep = [&](auto& list, const auto& broker) {
            list.push_back(broker.Create(tokens, n, recorder));
            list.back()->SetLine(number);
        };
        // The keyword found lies inside kKeywords, so the pointer difference is its index, and the
        // cases stay right if the table is reordered. A keyword added to the table also needs a
        // case here, or its lines fall to the default and yield no commander.
        switch (static_cast<std::size_t>(found - Format::kKeywords.data())) {
        case KeywordIndex("DOF"): keep(dofCommands, dofBroker); break;
        case KeywordIndex("Node"): keep(nodeCommands, nodeBroker); break;
        case KeywordIndex("Mass"): keep(massCommands, massBroker); break;
        case KeywordIndex("Material"): keep(materialCommands, materialBroker); break;
        case KeywordIndex("Element"): keep(elementCommands, elementBroker); break;
        case KeywordIndex("LoadPattern"): keep(loadPatternCommands, loadPatternBroker); break;
        case KeywordIndex("ControlData"): keep(controlDataCommands, controlDataBroker); break;
        case KeywordIndex("Output"): keep(outputCommands, outputBroker); break;
        case KeywordIndex("Analysis"): keep(analysisCommands, analysisBroker); break;
        case KeywordIndex("RigidEndZone"): keep(rigidEndZoneCommands, rigidEndZoneBroker); break;
        case KeywordIndex("Fiber"): keep(fiberCommands, fiberBroker); break;
        case KeywordIndex("Section"): keep(sectionCommands, sectionBroker); break;
        case KeywordIndex("ElementLoad"): keep(elementLoadCommands, elementLoadBroker); break;
        case KeywordIndex("ElemLoadCase"): keep(elemLoadCaseCommands, elemLoadCaseBroker); break;
        case KeywordIndex("InteractionSurface"): keep(interactionSurfaceCommands, interactionSurfaceBroker); break;
        case KeywordIndex("Constraint"): keep(constraintCommands, constraintBroker); break;
        case KeywordIndex("Spring"): keep(springCommands, springBroker); break;
        default: break;
        }
    }
}

namespace {

// The groups of commands in the order they execute, as Msg::kProcessingGroup names them.
enum DataGroup : int {
    // The value itself, from 0 here to 13 for kElementData, is passed to the message, so a new
    // group must take the same place in both. The execution order is set by the calls in
    // ProcessData, not by this enum.
    kNodeData,
    kRestraintData,
    kMassData,
    kSpringData,
    kConstraintData,
    kMaterialData,
    kFiberData,
    kRigidEndZoneData,
    kInteractionSurfaceData,
    kSectionData,
    kLoadPatternData,
    kElementLoadData,
    kElementLoadCaseData,
    kElementData
};

// Announces a group that has commanders and executes them in input order. With lines given,
// each commander is released with its line (found in lines, in input order like the group) as
// soon as it has executed, so that the objects of the commanders that follow take the memory
// the lines leave; the list is left empty.
template <class C>
void ExecuteGroup(std::vector<std::unique_ptr<C>>& list, DataGroup group, SpaceModel& model,
                  TokenArrayList* lines = nullptr)
{
    if (list.empty()) return;
    model.GetRecorder().Say(Msg::kProcessingGroup, group);
    std::size_t cursor = 0;
    for (auto& commander : list) {
        {
            // The inner block ends this guard, which was built from the commander, before the
            // commander can be destroyed below.
            const KeywordCommander::Executing executing(*commander, model.GetRecorder());
            commander->Execute(model);
        }
        if (lines == nullptr) continue;
        // The address is taken before the reset destroys the commander that supplies it. The
        // cursor only moves forward, so a whole group costs one pass: with its lines at positions
        // 2 and 5, the first search stops at 2 and the second goes on from there to 5.
        const TokenArray* line = &commander->Tokens();
        while (cursor < lines->size() && (*lines)[cursor].get() != line) ++cursor;
        // The commander goes before its line because it uses the tokens.
        commander.reset();
        if (cursor < lines->size()) (*lines)[cursor].reset();
    }
    // By now the entries are null pointers; clearing keeps later loops from dereferencing them,
    // but the list's size no longer tells how many commands there were.
    if (lines != nullptr) list.clear();
}

}  // namespace

void SpaceModelBuilder::ProcessData(SpaceModel& model)
{
    // The groups given lines are the five that ReleaseModelCommands covers, and the two sets
    // should stay in step. The other groups keep their commanders and tokens in either mode.
    TokenArrayList* lines = releaseLinesAsExecuted ? &commands : nullptr;
    ExecuteGroup(nodeCommands, kNodeData, model, lines);
    ExecuteGroup(dofCommands, kRestraintData, model, lines);
    ExecuteGroup(massCommands, kMassData, model, lines);
    ExecuteGroup(springCommands, kSpringData, model);
    ExecuteGroup(constraintCommands, kConstraintData, model, lines);
    ExecuteGroup(materialCommands, kMaterialData, model);
    ExecuteGroup(fiberCommands, kFiberData, model);
    ExecuteGroup(rigidEndZoneCommands, kRigidEndZoneData, model);
    ExecuteGroup(interactionSurfaceCommands, kInteractionSurfaceData, model);
    ExecuteGroup(sectionCommands, kSectionData, model);
    ExecuteGroup(loadPatternCommands, kLoadPatternData, model);
    ExecuteGroup(elementLoadCommands, kElementLoadData, model);
    ExecuteGroup(elemLoadCaseCommands, kElementLoadCaseData, model);
    ExecuteGroup(elementCommands, kElementData, model, lines);
}

void SpaceModelBuilder::ProcessOutput(SpaceModel& model)
{
    model.title = inputer.GetTitle();
    model.forceUnit = inputer.GetForceUnit();
    model.lengthUnit = inputer.GetLengthUnit();
    for (const auto& commander : outputCommands) {
        const KeywordCommander::Executing executing(*commander, model.GetRecorder());
        commander->Execute(model);
    }
    // This has to follow the output commands, since a count still at zero is what shows that they
    // chose no node. A model of 4 nodes then ends with all 4 marked and a count of 4.
    if (model.numAbsOutNodes == 0)
        for (Node* node : model.nodes) {
            node->SetOutput();
            ++model.numAbsOutNodes;
        }
    model.BuildGroups();
}
