// The floor areas of the model file and their surface loads, the last two steps of the read (the
// nodes and load cases they refer to exist by then). The loads stay on the areas; the main window
// distributes them onto beams or nodes after the read.
#include "files/ReadKORVAL.h"

#include "Format/InputGrammar.h"
#include "base/ModelText.h"

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>
void ReadKORVAL::Read_GUI_AREA()
{
    static const char* const operation = "Read_GUI_AREA()";
    const auto& lines = LinesOf("GUI_AREA");
    ElementDB* store = ElementDB::Instance();
    // The next area drawn takes a number past the records and past every "A_" number in use, so
    // it never takes the name of an area read here.
    unsigned counter = static_cast<unsigned>(lines.size());
    std::vector<Node*> found;
    for (unsigned line : lines) {
        currentLine = line;
        if (!HasTokens(line, 2, operation, "GUI_AREA")) continue;
        // Every token from 3 on names a corner; the nodes found, in token order, must be four.
        found.clear();
        for (unsigned k = 3; k < TokenCount(line); ++k)
            if (Node* node = nodeDB->FindNode(Token(line, k))) found.push_back(node);
        if (found.size() != 4) {
            AddError(operation, line, "GUI_AREA names " + std::to_string(found.size()) + " existing nodes, not 4!");
            continue;
        }
        auto area = std::make_unique<AREA>(Token(line, 1), found[0], found[1], found[2], found[3]);
        // The plan area the file's corners give, as the model keeps and writes it.
        ModelText::Held(area->PlanArea());
        store->AdoptArea(std::move(area));
        // The counter stays below the largest number, so that the next area's number exists.
        unsigned number = 0;
        RaiseCounter(number, Token(line, 1), "A_");
        if (number < static_cast<unsigned>(INT_MAX) && number > counter) counter = number;
    }
    currentLine = NoLine;
    AREA::SetCount(static_cast<std::int32_t>(counter > static_cast<unsigned>(INT_MAX) ? INT_MAX : counter));
    AdvanceProgress();
}

void ReadKORVAL::Read_GUI_AREA_LOAD()
{
    static const char* const operation = "Read_GUI_AREA_LOAD()";
    // Areas by name, the first of each name as the store's own search finds it.
    std::unordered_map<std::string, AREA*> areas;
    for (AREA* area : ElementDB::Instance()->areas) areas.emplace(area->name, area);

    for (unsigned line : LinesOf("GUI_AREA_LOAD")) {
        currentLine = line;
        if (!HasTokens(line, 4, operation, "GUI_AREA_LOAD")) continue;
        const auto area = areas.find(Token(line, 1));
        if (area == areas.end()) {
            AddError(operation, line, "AREA " + Token(line, 1) + " doesn't exist!");
            continue;
        }
        LoadCase* loadCase = loadCaseFactory->FindLoadCase(Token(line, 2));
        // The load must be the whole token, a number the model holds.
        const TokenText load = Token(line, 3);
        if (Format::ReadReal(load).fault == Format::NumberFault::NotANumber)
            throw ReaderError(ModelFileRefusals::Refusal::NotANumber, {load});
        const double value = ToDouble(load);
        // Two records of one area and case add up.
        area->second->AddAreaLoad(loadCase, static_cast<float>(value));
    }
    currentLine = NoLine;
    AdvanceProgress();
}
