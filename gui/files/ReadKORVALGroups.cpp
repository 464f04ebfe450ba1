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
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
void ReadKORVAL::KeepRefusedKind(unsigned line, KeptLineStore::Place place)
{
    // A kind of the keyword the engine has no type row for stops the engine; the program has no
    // record of it either. It is kept as text, so that a save stops the engine as the file did,
    // and named.
    const std::string keyword = Token(line, 0);
    const std::string& kind = Token(line, 1);
    if (Format::FindType(Format::FindKeyword(keyword)->word, kind) != nullptr) return;
    AddNote(keyword + " line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) +
            "): the engine refuses the kind " + kind +
            " and stops there; it is kept as the file holds it, as text, so that a save stops the engine too");
    Keep(place, line);
}

bool ReadKORVAL::EngineTakesElementLine(unsigned line) const
{
    const unsigned count = TokenCount(line);
    return count > 1 && Format::TakesTypedLine("Element", Token(line, 1), static_cast<int>(count));
}

std::vector<Node*> ReadKORVAL::DiaphragmNodes(unsigned line)
{
    static const char* const operation = "ReadConstraintDB()";
    const std::string& name = Token(line, 2);
    const unsigned count = TokenCount(line);
    Node* master = nodeDB->FindNode(Token(line, 3));
    if (master == nullptr)
        throw ReaderError(ModelFileRefusals::Refusal::DiaphragmMasterMissing, {name, Token(line, 3)});
    std::vector<Node*> nodes = {master};
    // "Constraint line <n> (<the line>)", as each note on the line begins.
    const auto lineNamed = [this, line] {
        return "Constraint line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) + ")";
    };
    // A slave as the engine takes it: a node of the model, not the master, given once.
    const auto addSlave = [&](Node* node, const std::string& token) {
        if (node == nullptr) {
            AddError(operation, line, "node \"" + token + "\" not found");
            AddNote(lineNamed() + " names the slave node " + token +
                    ", which the file does not define: the analysis program warns and passes the node over, and so "
                    "does the model (a save does not write it)");
            return;
        }
        if (node == master) {
            AddError(operation, line, "node \"" + token + "\" is the master node");
            AddNote(lineNamed() + " names its master node " + token +
                    " as a slave: the analysis program warns and passes it over, and so does the model (a save does "
                    "not write it)");
            return;
        }
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            throw ReaderError(ModelFileRefusals::Refusal::DiaphragmSlaveTwice, {name, node->name});
        nodes.push_back(node);
    };
    for (unsigned k = 4; k < count;) {
        currentTokenIndex = k;
        if (!Format::SameName(Token(line, k), "S")) {
            addSlave(nodeDB->FindNode(Token(line, k)), Token(line, k));
            ++k;
            continue;
        }
        // "S <first> <last>": the nodes named by the numbers first to last.
        if (k + 2 >= count) throw ReaderError(ModelFileRefusals::Refusal::DiaphragmRangeShort, {name});
        const std::string& first = Token(line, k + 1);
        const std::string& last = Token(line, k + 2);
        const std::string range = "the range S " + first + " " + last;
        if (!IsNodeNumber(first) || !IsNodeNumber(last)) {
            AddError(operation, line, range + " is no range of node numbers");
            AddNote(lineNamed() + ": " + range +
                    " is no range of node numbers: the analysis program warns and passes it over, and so does the "
                    "model (a save does not write it)");
        } else {
            const long long from = std::stoll(first), to = std::stoll(last);
            long long named = 0;
            for (const auto& [number, node] : NumberedNodes()) {
                if (number < from) continue;
                if (number > to) break;
                addSlave(node, node->name);
                ++named;
            }
            // The engine warns of each number of the range that names no node.
            if (to >= from && named < to - from + 1)
                AddNote(lineNamed() + ": " + range +
                        " names numbers of nodes which the file does not define: the analysis program warns and "
                        "passes those nodes over, and so does the model (a save does not write them)");
        }
        k += 3;
    }
    currentTokenIndex = 0;
    return nodes;
}

const std::map<long long, Node*>& ReadKORVAL::NumberedNodes()
{
    if (numberedNodesBuilt_) return numberedNodes_;
    numberedNodesBuilt_ = true;
    numberedNodes_.clear();
    // Decimal names without leading zeros, as a range names them.
    for (Node* node : nodeDB->GetPrimaryNodes()) {
        const std::string& text = node->name;
        if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0')) continue;
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        numberedNodes_.emplace(std::stoll(text), node);
    }
    return numberedNodes_;
}

bool ReadKORVAL::IsNodeNumber(const std::string& token)
{
    return !token.empty() && token.size() <= 9 &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// Whether the engine finds a diaphragm's master fixed in its plane: UX, UZ or RY restrained.
bool FixedInPlane(const Node& node)
{
    return node.dofFlags.size() == 6 &&
           (node.dofFlags[0] == Node::kRestrained || node.dofFlags[2] == Node::kRestrained ||
            node.dofFlags[4] == Node::kRestrained);
}

}  // namespace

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
    // The diaphragms of the engine lines by name as the engine finds them: a later line of a name
    // replaces the earlier diaphragm in its place.
    std::unordered_map<std::string, Constraint*, Format::NameHash, Format::NameEqual> byName;
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> lastLineOf;

    for (const unsigned line : LinesOf("CONSTRAINT")) {
        currentLine = line;
        if (!Format::SameName(Token(line, 1), "Diaphragm")) {
            KeepRefusedKind(line);
            continue;
        }
        constexpr unsigned kDiaphragmTokens = Format::TypeNamed("Constraint", "Diaphragm").tokens;
        if (TokenCount(line) < kDiaphragmTokens) throw ShortLine(line, kDiaphragmTokens);
        const std::string& name = Token(line, 2);
        const std::vector<Node*> nodes = DiaphragmNodes(line);
        // A line without a slave the engine takes makes no diaphragm, and replaces none; the engine
        // stops on it first where the master has a fixed in-plane freedom.
        if (nodes.size() < 2) {
            const Node& master = *nodes.front();
            if (FixedInPlane(master))
                throw ReaderError(ModelFileRefusals::Refusal::DiaphragmMasterFixed, {name, master.name});
            AddError(operation, line, "diaphragm \"" + name + "\" ties no slave node");
            continue;
        }
        unsigned place = line;
        if (const auto earlier = byName.find(name); earlier != byName.end()) {
            Constraint* replaced = earlier->second;
            place = lineOf.at(replaced);
            // The engine stops on the earlier line before this one gives the diaphragm again.
            const unsigned earlierLine = lastLineOf.at(name);
            if (const Node* master = nodeDB->FindNode(Token(earlierLine, 3));
                master != nullptr && FixedInPlane(*master)) {
                currentLine = earlierLine;
                throw ReaderError(ModelFileRefusals::Refusal::StopsBeforeGivenAgain,
                                  {"Constraint " + Token(earlierLine, 2), std::to_string(FileLineNumber(earlierLine)),
                                   "its master node " + master->name + " has a fixed UX, UZ or RY",
                                   std::to_string(FileLineNumber(line)), "diaphragm"});
            }
            NoteDefinedAgain("Constraint", "diaphragm", name, line, replaced->name, place);
            replaced->ClearNodes();
            constraintDB->RemoveConstraint(replaced->name);
            lineOf.erase(replaced);
            byName.erase(earlier);
        }
        // A node the model ties to one diaphragm at most.
        for (const Node* node : nodes)
            if (node->constraint != nullptr)
                throw ReaderError(ModelFileRefusals::Refusal::NodeOfTwoDiaphragms,
                                  {name, node->name, node->constraint->name});
        auto constraint = std::make_unique<Constraint>(name);
        for (Node* node : nodes) node->SetConstraint(constraint.get());
        Constraint* made = constraint.release();
        if (constraintDB->AddConstraint(made)) {
            lineOf[made] = place;
            byName[name] = made;
            lastLineOf.insert_or_assign(name, line);
        }
    }

    for (const unsigned line : LinesOf("GUI_CONSTRAINT")) {
        currentLine = line;
        if (!Format::SameName(Token(line, 1), "Diaphragm")) continue;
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
