// Reading the node block of the model file: nodes with their DOF settings, lumped masses, nodal
// springs and nodal load patterns.
#include "files/ReadKORVAL.h"

#include "Format/InputText.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kAreaLoadPrefix = "GUI_AREA_LOAD_";

// The loads the main window derives from the area loads of a case stand under this prefix and the
// case name.
bool IsAreaLoadCaseName(const std::string& name)
{
    return name.size() > kAreaLoadPrefix.size() && name.compare(0, kAreaLoadPrefix.size(), kAreaLoadPrefix) == 0;
}

}  // namespace

bool ReadKORVAL::NodeLineCoordinates(unsigned line, double& x, double& y, double& z) const
{
    const unsigned count = TokenCount(line);
    if (count < 3) return false;
    x = ToDouble(Token(line, 2));
    y = count > 3 ? ToDouble(Token(line, 3)) : 0.0;
    z = count > 4 ? ToDouble(Token(line, 4)) : 0.0;
    return true;
}

void ReadKORVAL::BuildDofIndex()
{
    // As the analysis program takes them: names without case, and a node's later DOF line
    // replaces its earlier one.
    dofLineOfNode_.clear();
    for (unsigned line : LinesOf("DOF"))
        if (TokenCount(line) >= 2) dofLineOfNode_.insert_or_assign(Token(line, 1), line);
    dofIndexBuilt_ = true;
}

// ---------------------------------------------------------------------------------------------
// Nodes

void ReadKORVAL::ReadNodeDB()
{
    const std::vector<unsigned>& lines = LinesOf("NODE");
    if (lines.empty()) return;

    // New nodes drawn after the read continue above every "N"-number of the file, so that their
    // default names never repeat one of it.
    int highest = static_cast<int>(lines.size() < INT_MAX ? lines.size() : INT_MAX - 1);
    for (unsigned line : lines) {
        const std::string& name = Token(line, 1);
        if (name.empty() || name[0] != 'N') continue;
        int value = highest;
        try {
            value = ToIntStrict(std::string_view(name).substr(1));
        } catch (const ReaderError&) {
            value = highest;
        }
        // A number at the top of the range would leave no room for the next node's number.
        if (value > highest && value < INT_MAX) highest = value;
    }

    BuildDofIndex();
    // Names as the analysis program compares them: without case. A name given again is one node
    // there, placed where the later line puts it; so it is here, named at open.
    std::unordered_map<std::string, std::pair<Node*, unsigned>, Format::NameHash, Format::NameEqual> names;
    names.reserve(lines.size());
    std::vector<Node*> made;
    made.reserve(lines.size());
    std::int32_t number = 0;
    for (unsigned line : lines) {
        currentLine = line;
        double x = 0, y = 0, z = 0;
        if (!NodeLineCoordinates(line, x, y, z)) {
            AddError("ReadNodeDB()", line, "Node Command is lack!");
            continue;
        }
        if (const auto earlier = names.find(Token(line, 1)); earlier != names.end()) {
            Node* node = earlier->second.first;
            NoteDefinedAgain("Node", "node", Token(line, 1), line, node->name, earlier->second.second);
            node->x = static_cast<float>(x);
            node->y = static_cast<float>(y);
            node->z = static_cast<float>(z);
            nodeFileCoordinates_.insert_or_assign(node->name, NodeOfFile{line, {x, y, z}});
            earlier->second.second = line;
            continue;
        }
        ++number;
        auto node = std::make_unique<Node>(number, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        node->name = Token(line, 1);
        nodeFileCoordinates_.emplace(node->name, NodeOfFile{line, {x, y, z}});
        ReadNodeDOF(node.get());
        // Every node comes back as a primary node, whichever list it was written from; a twin's
        // ties to its primary node come back with its DOF line.
        node->primary = 1;
        const std::string name = node->name;
        made.push_back(nodeDB->AdoptNode(std::move(node)));
        names.emplace(name, std::make_pair(made.back(), line));
    }
    currentLine = NoLine;

    AdvanceProgress();
    nodeDB->nodeCount = highest;
    NoteNodesMergedByTheFormat(made);

    // DOF lines that no node takes, and ties to nodes the file does not hold: the engine refuses
    // such a model, so the user is told which lines they are.
    for (unsigned line : LinesOf("DOF")) {
        if (TokenCount(line) < 2) {
            AddError("ReadNodeDOF()", line, "DOF Command is lack!");
            continue;
        }
        const std::string& name = Token(line, 1);
        if (names.count(name) == 0) {
            AddError("ReadNodeDOF()", line, "DOF node " + name + " doesn't exist!");
        } else if (const unsigned later = dofLineOfNode_.at(name); later != line) {
            AddNote("DOF " + name + " of line " + std::to_string(FileLineNumber(line)) + ": line " +
                    std::to_string(FileLineNumber(later)) + " gives the DOF of node " + name +
                    " again; the later line holds, as the analysis program takes it");
        }
    }
    // A tie to a node the file does not hold stays on its node as written (a node of that name
    // defined later mends it); the analysis program stops on it until then.
    for (const Node* node : made) {
        for (std::size_t dof = 0; dof < 6; ++dof) {
            if (node->dofFlags[dof] != Node::kIdenticalTo || names.count(node->linkedNodeNames[dof]) != 0) continue;
            AddNote("DOF " + node->name + " of line " + std::to_string(FileLineNumber(dofLineOfNode_.at(node->name))) +
                    ": node " + node->linkedNodeNames[dof] +
                    ", which it ties to, is not defined; it is kept as written, and the analysis program "
                    "stops on it until that node is defined");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Places the model file's six digits merge

std::string ReadKORVAL::WrittenPlace(const Node& node)
{
    // The node line's order: x, y, z, each as a save writes it.
    return ModelText::Number(node.x) + ' ' + ModelText::Number(node.y) + ' ' + ModelText::Number(node.z);
}

void ReadKORVAL::NoteNodesMergedByTheFormat(const std::vector<Node*>& made)
{
    // The first node written at each place; a later node written there too that the file held
    // elsewhere is named with it.
    std::unordered_map<std::string, const Node*> firstAt;
    firstAt.reserve(made.size());
    for (const Node* node : made) {
        const std::string place = WrittenPlace(*node);
        const auto [first, added] = firstAt.emplace(place, node);
        if (added) continue;
        const auto a = nodeFileCoordinates_.find(first->second->name);
        const auto b = nodeFileCoordinates_.find(node->name);
        if (a == nodeFileCoordinates_.end() || b == nodeFileCoordinates_.end() || a->second.xyz == b->second.xyz)
            continue;
        AddNote("Node " + node->name + " of line " + std::to_string(FileLineNumber(b->second.line)) + " and node " +
                first->second->name + " of line " + std::to_string(FileLineNumber(a->second.line)) +
                " lie apart in the file but at one point in its six significant digits (" + place +
                "): a save writes them there");
    }
}

void ReadKORVAL::NoteElementWithoutLength(unsigned line, const std::string& name, const Node& i, const Node& j)
{
    if (&i == &j) return;
    const std::string place = WrittenPlace(i);
    if (place != WrittenPlace(j)) return;
    const auto a = nodeFileCoordinates_.find(i.name);
    const auto b = nodeFileCoordinates_.find(j.name);
    if (a == nodeFileCoordinates_.end() || b == nodeFileCoordinates_.end() || a->second.xyz == b->second.xyz) return;
    AddNote("Element " + name + " of line " + std::to_string(FileLineNumber(line)) + " has no length in the file's " +
            "six significant digits: a save writes its nodes " + i.name + " and " + j.name + " at one point (" + place +
            ")");
}

bool ReadKORVAL::ReadNodeDOF(Node* node)
{
    if (node == nullptr) return false;
    if (!dofIndexBuilt_) BuildDofIndex();
    bool namesNode = false;
    const auto found = dofLineOfNode_.find(node->name);
    if (found != dofLineOfNode_.end()) {
        const unsigned line = found->second;
        std::vector<std::int32_t> flags(6, Node::kFree);
        std::array<std::string, 6> linked;
        for (unsigned dof = 0; dof < 6; ++dof) {
            if (2 + dof >= TokenCount(line)) break;
            const std::string& token = Token(line, 2 + dof);
            if (token == "0") {
                flags[dof] = Node::kFree;
            } else if (token == "-1") {
                flags[dof] = Node::kRestrained;
            } else {
                flags[dof] = Node::kIdenticalTo;
                linked[dof] = token;
                namesNode = true;
            }
        }
        node->linkedNodeNames = std::move(linked);
        node->dofFlags = std::move(flags);
    }
    node->UpdateRestraintType();
    return namesNode;
}

void ReadKORVAL::ReadRestraint() {}

// ---------------------------------------------------------------------------------------------
// Masses and springs

void ReadKORVAL::ReadNodalMass()
{
    // Every node of a name, primary nodes first, then twins.
    std::unordered_map<std::string, std::vector<Node*>, Format::NameHash, Format::NameEqual> byName;
    for (const auto* list : {&nodeDB->primaryNodes, &nodeDB->twinNodes})
        for (Node* node : *list) byName[node->name].push_back(node);

    for (unsigned line : LinesOf("MASS")) {
        currentLine = line;
        if (TokenCount(line) < 2) {
            AddError("ReadNodalMass()", line, "Mass Command is lack!");
            continue;
        }
        const auto found = byName.find(Token(line, 1));
        if (found == byName.end()) {
            AddError("ReadNodalMass()", line, "Mass node " + Token(line, 1) + " doesn't exist!");
            continue;
        }
        // A mass the line leaves out is the engine's 1e-6, so the model the engine ran comes back.
        std::vector<double> masses(6, 1e-6);
        for (unsigned dof = 0; dof < 6 && 2 + dof < TokenCount(line); ++dof)
            masses[dof] = ToDouble(Token(line, 2 + dof));
        for (Node* node : found->second) {
            node->lumpedMass = masses;
            node->DropZeroMass();
        }
    }
    currentLine = NoLine;
    AdvanceProgress();
}

void ReadKORVAL::ReadNodalLinearSpring()
{
    static constexpr const char* kDiagonal[6] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};
    for (unsigned line : LinesOf("SPRING")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 2) {
            AddError("ReadNodalLinearSpring()", line, "Spring Command is lack!");
            continue;
        }
        Node* node = nodeDB->FindNode(Token(line, 1));
        if (node == nullptr) {
            AddError("ReadNodalLinearSpring()", line, "Spring node " + Token(line, 1) + " doesn't exist!");
            continue;
        }
        // A term without its value: the engine warns and passes over the whole line, keeping the
        // node's spring as it was; so does the read.
        if (count > 8 && count % 2 == 1) {
            AddError("ReadNodalLinearSpring()", line, "Spring term " + Token(line, count - 1) + " has no value!");
            continue;
        }
        // A later line of a node sets its whole spring again, as the engine replaces the spring.
        node->springs.clear();
        for (unsigned k = 0; k < 6; ++k)
            node->springs[kDiagonal[k]] = 2 + k < count ? static_cast<float>(ToDouble(Token(line, 2 + k))) : 0.0F;
        for (unsigned k = 8; k + 1 < count; k += 2)
            node->springs[Token(line, k)] = static_cast<float>(ToDouble(Token(line, k + 1)));
    }
    currentLine = NoLine;
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Nodal load patterns

void ReadKORVAL::ReadNodalLoad()
{
    static constexpr const char* kComponents[6] = {"        [FX] = ", "        [FY] = ", "        [FZ] = ",
                                                   "        [MX] = ", "        [MY] = ", "        [MZ] = "};
    EchoOpenBlock("[5]ReadNodalLoad()");
    // The program writes each nodal load as its GUI_LoadPattern record and, when an analysis
    // applies it, as the engine's LoadPattern line right beside it. The records are read first;
    // then every engine NodalLoad line is a load as the engine runs it: the line of a record (the
    // same case and node) is that record's own, one that differs from it is what the engine ran
    // (the node takes its values, and both lines are named), and one without a record is a load
    // of its own. In a file with records, the zero load a gravity case puts on the first node when
    // none of its patterns reaches the engine is that case's own line, no load of the model.
    const bool records = !LinesOf("GUI_LOADPATTERN").empty() || !LinesOf("GUI_OUTPUT").empty();
    Echo(records ? "  b.Get COMMAND of [GUI_LOADPATTERN]" : "  a.Get COMMAND of [LOADPATTERN]W/O[GUI_LOADPATTERN]");
    const std::string firstNode = nodeDB->GetFirstNodeName();

    struct Load {
        std::string caseName;
        std::string nodeName;
        std::array<double, 6> values{};
    };
    // The load of a NodalLoad line; false (filed when short) for a line of another kind.
    const auto loadOf = [this](unsigned line, Load& load) {
        const unsigned count = TokenCount(line);
        if (count < 2 || UpperCase(Token(line, 1)) != "NODALLOAD") return false;
        if (count < 4) {
            PlatformUi::Current().ShowMessage("NodalLoad data is lack!");
            AddError("ReadNodalLoad()", line, "NodalLoad data is lack!");
            return false;
        }
        load.caseName = Token(line, 2);
        load.nodeName = Token(line, 3);
        load.values = {};
        for (unsigned k = 0; k < 6 && 4 + k < count; ++k) load.values[k] = ToDouble(Token(line, 4 + k));
        return true;
    };
    // Adds the load to its node's load of the case (replace: sets it).
    const auto apply = [this](unsigned line, const Load& load, bool replace) {
        // Loads derived from area loads stand under their own name, outside the load-case store,
        // as the main window makes them; a file whose load-case line names such a case has them
        // as loads of that case.
        const bool areaShare = IsAreaLoadCaseName(load.caseName) && loadCaseFactory->LookUp(load.caseName) == nullptr;
        if (!areaShare) loadCaseFactory->AddLoadCase(load.caseName);
        Node* node = nodeDB->FindNode(load.nodeName);
        EchoRecordRule();
        if (node != nullptr) {
            if (areaShare) {
                // Shares of one name add up; the sums as the model keeps and writes them.
                node->AddNodalLoadByName(load.caseName, load.values);
                for (double sum : node->nodalLoads[load.caseName]) ModelText::Held(sum);
            } else if (replace) {
                node->ReplaceNodalLoad(loadCaseFactory->FindLoadCase(load.caseName), load.values);
            } else {
                node->SetNodalLoad(loadCaseFactory->FindLoadCase(load.caseName), load.values);
            }
            Echo("    [NODE_TAG] = " + load.nodeName);
        } else if (UpperCase(Token(line, 0)) == "GUI_LOADPATTERN") {
            AddError("ReadNodalLoad()", line, "NodalLoad node " + load.nodeName + " doesn't exist!");
            Echo("    [*ERROR][NODE_TAG] = " + load.nodeName + "<--NOT FOUND!");
        } else {
            // The engine stops on a load of a node it lacks ("Node assigned error in LoadPattern");
            // the model holds no such load, so the open is refused.
            throw ReaderError("Nodal load " + load.caseName + " of line " + std::to_string(FileLineNumber(line)) +
                              " names the node " + load.nodeName +
                              ", which the file does not define; the analysis program stops on it, and the model "
                              "holds no load on a missing node");
        }
        Echo("      [LOAD_CASE] = " + load.caseName);
        for (unsigned k = 0; k < 6; ++k) EchoValue(kComponents[k], load.values[k]);
        EchoRecordRule();
        Echo("");
    };

    // The load of each case and node as read so far, with the line that gave it; names compared
    // as the engine compares them. A later line of a case and node sets that node's load again,
    // as the engine sets it (a record after a record, an engine line after an engine line), and
    // is named; an engine line beside the record of its case and node is the record's own where
    // it gives the same values, else what the engine ran.
    std::unordered_map<std::string, std::pair<unsigned, std::array<double, 6>>> current;
    const auto key = [](const Load& load) { return UpperCase(load.caseName) + '\n' + UpperCase(load.nodeName); };
    const auto fileLine = [this](unsigned at) { return std::to_string(FileLineNumber(at)); };
    const auto givenAgain = [&](unsigned earlier, unsigned line, const Load& load) {
        AddNote("Nodal load " + load.caseName + " of node " + load.nodeName + " of line " + fileLine(line) + ": line " +
                fileLine(earlier) + " gives it too; the analysis program takes the later line, and so does the model");
    };
    Load load;
    for (const unsigned line : LinesOf("GUI_LOADPATTERN")) {
        currentLine = line;
        if (!loadOf(line, load)) continue;
        const auto [entry, added] = current.try_emplace(key(load), line, load.values);
        if (!added) {
            if (!IsAreaLoadCaseName(load.caseName)) givenAgain(entry->second.first, line, load);
            entry->second = {line, load.values};
        }
        apply(line, load, !added);
    }
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        currentLine = line;
        if (!loadOf(line, load)) continue;
        const auto found = current.find(key(load));
        if (found == current.end()) {
            const bool zero = std::all_of(load.values.begin(), load.values.end(), [](double v) { return v == 0.0; });
            if (records && zero && load.nodeName == firstNode) continue;
            current.try_emplace(key(load), line, load.values);
            apply(line, load, false);
            continue;
        }
        if (IsAreaLoadCaseName(load.caseName)) continue;
        auto& [earlier, values] = found->second;
        const bool besideRecord = UpperCase(Token(earlier, 0)) == "GUI_LOADPATTERN";
        if (values == load.values) {
            if (!besideRecord) givenAgain(earlier, line, load);
            earlier = line;
            continue;
        }
        if (besideRecord)
            AddNote("Nodal load " + load.caseName + " of node " + load.nodeName + " of line " + fileLine(earlier) +
                    ": the engine line of line " + fileLine(line) + " (" + LineText(line) +
                    ") differs from it, and the engine ran that line: the load takes its values");
        else
            givenAgain(earlier, line, load);
        earlier = line;
        values = load.values;
        apply(line, load, true);
    }
    // A record whose engine line the file lacks did not run on the file. The program writes such
    // records itself where no case the engine is given runs their pattern (the gravity runs' saves
    // give the engine only the gravity cases), and a full save writes them with their engine line:
    // the open names them. One whose pattern an analysis line of the file runs is no such save:
    // the engine ran that line without the load, or stopped on it, and the program cannot show the
    // load beside the line; once the cases are read, it refuses the open (RefuseUnrunNodalLoads).
    unrunNodalLoads_.clear();
    if (records) {
        std::unordered_set<std::string_view, Format::NameHash, Format::NameEqual> engineCases, analysisCases;
        for (const unsigned line : LinesOf("LOADPATTERN"))
            if (TokenCount(line) > 2) engineCases.insert(Token(line, 2));
        for (const unsigned line : LinesOf("ANALYSIS"))
            for (unsigned k = 2; k < TokenCount(line); ++k) analysisCases.insert(Token(line, k));
        std::vector<std::pair<unsigned, Load>> unrun;
        for (const unsigned line : LinesOf("GUI_LOADPATTERN")) {
            // (A short record was filed above.)
            if (TokenCount(line) < 4 || UpperCase(Token(line, 1)) != "NODALLOAD") continue;
            load.caseName = Token(line, 2);
            load.nodeName = Token(line, 3);
            const bool analysed = analysisCases.count(load.caseName) != 0;
            if (IsAreaLoadCaseName(load.caseName) || (!analysed && engineCases.count(load.caseName) == 0)) continue;
            const auto found = current.find(key(load));
            if (found == current.end() || found->second.first != line) continue;
            if (analysed)
                unrunNodalLoads_.push_back(line);
            else
                unrun.emplace_back(line, load);
        }
        for (const auto& [line, unrunLoad] : unrun)
            AddNote("Nodal load " + unrunLoad.caseName + " of node " + unrunLoad.nodeName + " of line " +
                    fileLine(line) +
                    ": the file holds no engine line of it, so the analysis program did not run it; a save writes "
                    "the load with its engine line");
    }
    currentLine = NoLine;
    EchoCloseBlock();
    AdvanceProgress();
}

void ReadKORVAL::RefuseUnrunNodalLoads()
{
    for (const unsigned line : unrunNodalLoads_) {
        // The case as the model holds it (names compare as the engine compares them).
        const LoadCase* loadCase = LoadCaseFactory::Instance()->LookUp(Token(line, 2));
        const std::string& caseName = loadCase != nullptr ? loadCase->name : Token(line, 2);
        if (!Node::LoadReachesEngine(caseName)) continue;
        currentLine = line;
        throw ReaderError("Nodal load " + caseName + " of node " + Token(line, 3) + " of line " +
                          std::to_string(FileLineNumber(line)) +
                          ": the file holds no engine line of it, while an analysis line of the file runs its "
                          "pattern: the analysis program ran that line without the load, and a save would run it "
                          "with the load; add the engine line (LoadPattern NodalLoad) or remove the record in a "
                          "text editor");
    }
    unrunNodalLoads_.clear();
}
