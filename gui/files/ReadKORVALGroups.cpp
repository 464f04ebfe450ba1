// Read steps of the rigid-diaphragm constraints, the force and energy groups, the load-case
// names, the plot functions, the inclined planes, the building properties and the area-load mode.
//
// An engine diaphragm line too short for the engine refuses the open; GUI_ records too short for
// their kind are skipped and filed in the error log (constraints also show "Constraint Command is
// lack!"); names that match no node are passed over and filed too.
#include "files/ReadKORVAL.h"

#include "Format/InputGrammar.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/RecorderDB.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

void ReadKORVAL::KeepRefusedKind(unsigned line)
{
    // A kind of the keyword the engine has no type row for stops the engine; the program has no
    // record of it either. It is kept as text, so that a save stops the engine as the file did,
    // and named.
    const std::string keyword = Token(line, 0);
    const std::string& kind = Token(line, 1);
    if (Format::FindType(Format::FindKeyword(keyword)->word, kind) != nullptr) return;
    AddNote(keyword + " line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) +
            "): the engine refuses the kind " + (kind.empty() ? std::string("(none)") : kind) +
            " and stops there; it is kept as the file holds it, as text, so that a save stops the engine too");
    Keep(KeptLineStore::Place::Outputs, line);
}

bool ReadKORVAL::EngineTakesElementLine(unsigned line) const
{
    const unsigned count = TokenCount(line);
    return count > 1 && Format::TakesTypedLine("Element", Token(line, 1), static_cast<int>(count));
}

void ReadKORVAL::ReadConstraintDB()
{
    if (constraintDB == nullptr) constraintDB = ConstraintDB::Instance();
    const char* const operation = "ReadConstraintDB()";
    const std::string lack = "Constraint Command is lack!";
    // The engine's diaphragms are read before the GUI's node-less ones, so that a name given to
    // both keeps its nodes; the constraints are then listed in the order of their lines, the order
    // in which the store writes them, so that a written file reads back to itself.
    const std::size_t listedBefore = constraintDB->constraints.size();
    std::unordered_map<const Constraint*, unsigned> lineOf;

    for (const unsigned line : LinesOf("CONSTRAINT")) {
        currentLine = line;
        if (!ModelText::EqualsIgnoringCase(Token(line, 1), "Diaphragm")) {
            KeepRefusedKind(line);
            continue;
        }
        const unsigned count = TokenCount(line);
        if (count < 5) throw ShortLine(line, 5);
        const std::string& name = Token(line, 2);
        // The store keeps the first constraint of a name; a later one must not take the nodes of
        // the kept one (a node joining it would leave its constraint), so it is dropped whole.
        if (constraintDB->FindConstraint(name) != nullptr) {
            AddError(operation, line, "constraint \"" + name + "\" is defined already");
            continue;
        }
        auto constraint = std::make_unique<Constraint>(name);
        for (unsigned k = 3; k < count; ++k) {
            currentTokenIndex = k;
            Node* node = nodeDB->FindNode(Token(line, k));
            if (node == nullptr) {
                AddError(operation, line, "node \"" + Token(line, k) + "\" not found");
                continue;
            }
            node->SetConstraint(constraint.get());
        }
        Constraint* made = constraint.release();
        if (constraintDB->AddConstraint(made)) lineOf[made] = line;
    }

    for (const unsigned line : LinesOf("GUI_CONSTRAINT")) {
        currentLine = line;
        if (!ModelText::EqualsIgnoringCase(Token(line, 1), "Diaphragm")) continue;
        if (TokenCount(line) < 3) {
            PlatformUi::Current().ShowMessage(lack);
            AddError(operation, line, lack);
            continue;
        }
        const std::string& name = Token(line, 2);
        if (constraintDB->FindConstraint(name) != nullptr) {
            AddError(operation, line, "constraint \"" + name + "\" is defined already");
            continue;
        }
        auto* made = new Constraint(name);
        if (constraintDB->AddConstraint(made)) lineOf[made] = line;
    }
    currentLine = NoLine;
    auto& listed = constraintDB->constraints;
    if (listed.size() >= listedBefore)
        std::stable_sort(listed.begin() + static_cast<std::ptrdiff_t>(listedBefore), listed.end(),
                         [&lineOf](const Constraint* a, const Constraint* b) {
                             const auto lineA = lineOf.find(a), lineB = lineOf.find(b);
                             const unsigned first = lineA == lineOf.end() ? 0 : lineA->second;
                             const unsigned second = lineB == lineOf.end() ? 0 : lineB->second;
                             return first < second;
                         });
    AdvanceProgress();
}

void ReadKORVAL::ReadForceGpDB()
{
    EchoOpenBlock("[6]ReadForceGpDB()");
    Echo("  a.Get Force Groups");
    unsigned names = 0;
    for (const unsigned line : LinesOf("GUI_FORCEGP")) {
        currentLine = line;
        for (unsigned k = 1; k < TokenCount(line); ++k) {
            forceGpDB->AddGroup(Token(line, k));
            ++names;
            Echo("    [GUI_FORCEGP] = " + Token(line, k));
        }
    }
    currentLine = NoLine;
    AdvanceProgress();
    Echo("   The Num. of [GUI_FORCEGP] = " + std::to_string(names));
    EchoCloseBlock();
}

void ReadKORVAL::ReadEnergyGpDB()
{
    EchoOpenBlock("[5]ReadEnergyGpDB()");
    Echo("  a.Get Energy Groups");
    unsigned names = 0;
    for (const unsigned line : LinesOf("GUI_ENERGYGP")) {
        currentLine = line;
        for (unsigned k = 1; k < TokenCount(line); ++k) {
            energyGpDB->AddGroup(Token(line, k));
            ++names;
            Echo("    [GUI_ENERGYGP] = " + Token(line, k));
        }
    }
    currentLine = NoLine;
    AdvanceProgress();
    Echo("   The Num. of [GUI_ENERGYGP] = " + std::to_string(names));
    EchoCloseBlock();
}

void ReadKORVAL::ReadNodeLoadDB()
{
    for (const unsigned line : LinesOf("GUI_LOADCASE")) {
        currentLine = line;
        for (unsigned k = 1; k < TokenCount(line); ++k) loadCaseFactory->AddLoadCase(Token(line, k));
    }
    currentLine = NoLine;
    AdvanceProgress();
}

void ReadKORVAL::Read_RESPONSE_HISTORY()
{
    if (recorderDB == nullptr) recorderDB = RecorderDB::Instance();
    for (const unsigned line : LinesOf("GUI_RESPONSE_HISTORY")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        // Kind, name and the flag at least; without them the flag would be taken from the name.
        if (count < 4) {
            AddError("Read_RESPONSE_HISTORY()", line, "GUI_RESPONSE_HISTORY Command is lack!");
            continue;
        }
        // Added as the file holds them, without a name check.
        auto recorder = std::make_unique<Recorder>(Token(line, 2), Token(line, 1));
        for (unsigned k = 3; k + 1 < count; ++k) recorder->items.push_back(Token(line, k));
        recorder->flag = Token(line, count - 1) == "TRUE";
        recorderDB->Add(std::move(recorder));
    }
    currentLine = NoLine;
}

void ReadKORVAL::ReadInclinedPlane()
{
    for (const unsigned line : LinesOf("GUI_INCLINED_PLANE")) {
        currentLine = line;
        if (TokenCount(line) < 12) {
            AddError("ReadInclinedPlane()", line, "GUI_INCLINED_PLANE Command is lack!");
            continue;
        }
        auto plane = std::make_unique<InclinedPlane>(
            Token(line, 1), static_cast<float>(ToDouble(Token(line, 2))), static_cast<float>(ToDouble(Token(line, 3))),
            static_cast<float>(ToDouble(Token(line, 4))), static_cast<float>(ToDouble(Token(line, 5))));
        plane->ClipToBox(ToDouble(Token(line, 6)), ToDouble(Token(line, 7)), ToDouble(Token(line, 8)),
                         ToDouble(Token(line, 9)), ToDouble(Token(line, 10)), ToDouble(Token(line, 11)));
        const std::string name = plane->name;
        // The grid store takes only a plane that meets its box (one the views can draw).
        if (!gridDB->AddInclinedPlane(std::move(plane)))
            AddError("ReadInclinedPlane()", line, "inclined plane \"" + name + "\" does not meet its box");
    }
    currentLine = NoLine;
}

void ReadKORVAL::ReadBuildingProperties()
{
    for (const unsigned line : LinesOf("GUI_BUILDING_PROPERTIES")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 3) {
            AddError("ReadBuildingProperties()", line, "GUI_BUILDING_PROPERTIES Command is lack!");
            continue;
        }
        const float height = static_cast<float>(ToDouble(Token(line, 1)));
        gridDB->storyWeights[height] = static_cast<float>(ToDouble(Token(line, 2)));
        gridDB->storyNodes[height] = count == 4 ? Token(line, 3) : std::string("?");
    }
    for (const unsigned line : LinesOf("GUI_AREA_LOAD_ASSIGNED_TYPE")) {
        currentLine = line;
        if (TokenCount(line) < 2) {
            AddError("ReadBuildingProperties()", line, "GUI_AREA_LOAD_ASSIGNED_TYPE Command is lack!");
            continue;
        }
        loadCaseFactory->areaLoadMode = Token(line, 1);
    }
    currentLine = NoLine;
}
