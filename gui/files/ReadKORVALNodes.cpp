// Reading the node block of the model file: nodes with their DOF settings, lumped masses, nodal
// springs and nodal load patterns.
#include "files/ReadKORVAL.h"

#include "files/RecordLineComparison.h"

#include "files/ReaderNotes.h"

#include "Format/EngineLine.h"
#include "Format/InputGrammar.h"

#include "Format/InputText.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "model/AreaLoadDistribution.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisCommand.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    // A file without node lines still has its DOF lines checked below.
    const std::vector<unsigned>& lines = LinesOf("NODE");

    // New nodes drawn after the read continue above every "N"-number of the file, so that their
    // default names never repeat one of it.
    int highest = static_cast<int>(lines.size() < INT_MAX ? lines.size() : INT_MAX - 1);
    for (unsigned line : lines) {
        const TokenText name = Token(line, 1);
        if (name.empty() || name[0] != 'N') continue;
        int value = highest;
        if (!NameNumber(std::string_view(name).substr(1), value)) value = highest;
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
            node->placeAsRead = std::array<double, 3>{x, y, z};
            earlier->second.second = line;
            continue;
        }
        ++number;
        auto node = std::make_unique<Node>(number, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        node->name = Token(line, 1);
        node->placeAsRead = std::array<double, 3>{x, y, z};
        ReadNodeDOF(node.get());
        // Every node comes back as a primary node, whichever list it was written from; a twin's
        // ties to its primary node come back with its DOF line.
        node->primary = 1;
        const std::string name = node->name;
        made.push_back(nodeDB->AdoptNode(std::move(node)));
        names.emplace(name, std::make_pair(made.back(), line));
    }
    currentLine = NoLine;

    // The node step counts as a step of the read only in a file that has node lines.
    if (!lines.empty()) {
        AdvanceProgress();
        nodeDB->nodeCount = highest;
    }

    // DOF lines that no node takes, and ties to nodes the file does not hold: the engine refuses
    // such a model, so the user is told which lines they are.
    for (unsigned line : LinesOf("DOF")) {
        if (TokenCount(line) < 2) {
            AddError("ReadNodeDOF()", line, "DOF Command is lack!");
            continue;
        }
        const TokenText name = Token(line, 1);
        if (names.count(name) == 0) {
            AddError("ReadNodeDOF()", line, "DOF node " + name + " doesn't exist!");
            NoteLineOfAMissingNode(line, name);
        } else if (const unsigned later = dofLineOfNode_.at(name); later != line) {
            NoteDefinedAgain("DOF", "the DOF of node", Token(later, 1), later, name, line);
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

void ReadKORVAL::NoteLineOfAMissingNode(unsigned line, const std::string& node)
{
    AddNote(Token(line, 0) + " line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) +
            ") names the node " + node +
            ", which the file does not define: the analysis program warns and passes the line over, and so does "
            "the model (a save does not write it)");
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
            const TokenText token = Token(line, 2 + dof);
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
            NoteLineOfAMissingNode(line, Token(line, 1));
            continue;
        }
        // A mass the line leaves out is the engine's 1e-6, so the model the engine ran comes back.
        std::vector<double> masses(6, 1e-6);
        for (unsigned dof = 0; dof < 6 && 2 + dof < TokenCount(line); ++dof) masses[dof] = ToReal(Token(line, 2 + dof));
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
        // The degrees of freedom a coupling term names as the engine reads it: "K" and two of them
        // (KUXRZ) in any case and order; -1 for one it does not name.
        const auto dofsOf = [](std::string_view term) {
            if (term.size() < 5) return std::make_pair(-1, -1);
            return std::make_pair(Format::DofIndex(term.substr(1, 2)), Format::DofIndex(term.substr(3, 2)));
        };
        // The engine takes the coupling terms pair by pair before it looks for the node: a term
        // that names no two degrees of freedom stops it; a term without its value makes it warn
        // and pass over the whole line, keeping the node's spring as it was. So does the read.
        bool lacksValue = false;
        for (unsigned k = 8; k < count && !lacksValue; k += 2) {
            if (k + 1 >= count) {
                lacksValue = true;
                break;
            }
            currentTokenIndex = k;
            const TokenText term = Token(line, k);
            if (const auto [a, b] = dofsOf(term); a < 0 || b < 0)
                throw ReaderError(ModelFileRefusals::Refusal::SpringTermUnknown, {Token(line, 1), term});
        }
        currentTokenIndex = 0;
        if (lacksValue) {
            AddError("ReadNodalLinearSpring()", line, "Spring term " + Token(line, count - 1) + " has no value!");
            AddNote("Spring line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) + "): its term " +
                    Token(line, count - 1) +
                    " has no value: the analysis program warns and passes the line over, and so does the model (a "
                    "save does not write it)");
            continue;
        }
        Node* node = nodeDB->FindNode(Token(line, 1));
        if (node == nullptr) {
            AddError("ReadNodalLinearSpring()", line, "Spring node " + Token(line, 1) + " doesn't exist!");
            NoteLineOfAMissingNode(line, Token(line, 1));
            continue;
        }
        // A later line of a node sets its whole spring again, as the engine replaces the spring.
        node->springs.clear();
        for (unsigned k = 0; k < 6; ++k) node->springs[kDiagonal[k]] = 2 + k < count ? ToReal(Token(line, 2 + k)) : 0.0;
        // A term of one degree of freedom twice sets that diagonal, and a later term of a pair sets
        // the pair again.
        for (unsigned k = 8; k + 1 < count; k += 2) {
            currentTokenIndex = k;
            const TokenText term = Token(line, k);
            const std::pair<int, int> dofs = dofsOf(term);
            const int a = dofs.first, b = dofs.second;
            const double value = ToReal(Token(line, k + 1));
            if (a == b) {
                node->springs[kDiagonal[a]] = value;
                continue;
            }
            std::erase_if(node->springs, [a, b](const auto& entry) {
                const std::string& key = entry.first;
                if (key.size() < 5) return false;
                const int x = Format::DofIndex(std::string_view(key).substr(1, 2));
                const int y = Format::DofIndex(std::string_view(key).substr(3, 2));
                return std::min(x, y) == std::min(a, b) && std::max(x, y) == std::max(a, b);
            });
            node->springs[term] = value;
        }
        currentTokenIndex = 0;
    }
    currentLine = NoLine;
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Nodal load patterns

std::unordered_set<unsigned> ReadKORVAL::PairNodalLoadRecords(const NodalLoadsByKey& current)
{
    // The records: the line each case and node holds after the records are read, the last record
    // of them (a share of the floor areas is no record the model compares).
    std::vector<std::pair<unsigned, std::string>> records;
    for (const auto& [key, entry] : current)
        if (!IsAreaSharePattern(Token(entry.first, 2))) records.emplace_back(entry.first, key);
    if (records.empty()) return {};
    std::sort(records.begin(), records.end());
    // The lines: the first engine nodal-load line of each case and node.
    std::unordered_set<std::string> seen;
    std::vector<std::string> lineNames;
    std::vector<unsigned> lines;
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        if (TokenCount(line) < 4 || Format::NameKey(Token(line, 1)) != "NODALLOAD") continue;
        std::string key = Format::NameKey(Token(line, 2)) + '\n' + Format::NameKey(Token(line, 3));
        if (!seen.insert(key).second) continue;
        lineNames.push_back(std::move(key));
        lines.push_back(line);
    }
    std::vector<std::string> recordNames;
    std::vector<unsigned> recordLines;
    for (auto& [line, key] : records) {
        recordLines.push_back(line);
        recordNames.push_back(std::move(key));
    }
    const std::vector<std::size_t> paired =
        RecordLineComparison::PairByName(recordNames, recordLines, lineNames, lines);
    std::unordered_set<unsigned> beside;
    for (const std::size_t l : paired)
        if (l != LineMatching::kNone) beside.insert(lines[l]);
    return beside;
}

void ReadKORVAL::ReadNodalLoad() { nodalLoads_ = ReadNodalLoads(); }

ReadKORVAL::NodalLoadsRead ReadKORVAL::ReadNodalLoads()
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
    NodalLoadsRead read;
    const bool records = !LinesOf("GUI_LOADPATTERN").empty() || !LinesOf("GUI_OUTPUT").empty();
    read.records = records;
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
        if (count < 2 || Format::NameKey(Token(line, 1)) != "NODALLOAD") return false;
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
    // The engine stops on a load of a node it lacks ("Node assigned error in LoadPattern"), whatever
    // line of the case and node follows; the model holds no such load, so the open is refused.
    const auto refuseMissingNode = [this](unsigned line, const Load& load) {
        throw ReaderError(ModelFileRefusals::Refusal::MissingNode,
                          {"Nodal load " + load.caseName + " of line " + std::to_string(FileLineNumber(line)),
                           load.nodeName, "load"});
    };
    // Adds the load to its node's load of the case (replace: sets it).
    const auto apply = [this, &refuseMissingNode](unsigned line, const Load& load, bool replace) {
        // Loads derived from area loads stand under their own name, outside the load-case store,
        // as the main window makes them; a file whose load-case line names such a case has them
        // as loads of that case.
        const bool areaShare = IsAreaSharePattern(load.caseName) && loadCaseFactory->LookUp(load.caseName) == nullptr;
        if (!areaShare) loadCaseFactory->AddLoadCase(load.caseName);
        Node* node = nodeDB->FindNode(load.nodeName);
        EchoRecordRule();
        if (node != nullptr) {
            if (areaShare) {
                // Shares of one name add up; the sums as the model keeps and writes them, under
                // the name the program gives them (its prefix and the load case as the model spells
                // them), which the areas' spread replaces.
                static constexpr std::string_view prefix = AreaLoadDistribution::kDerivedCasePrefix;
                const std::string name = std::string(prefix) + ModelPatternName(load.caseName.substr(prefix.size()));
                node->AddNodalLoadByName(name, load.values);
                for (double sum : node->nodalLoads[name]) ModelText::Held(sum);
            } else if (replace) {
                node->ReplaceNodalLoad(loadCaseFactory->FindLoadCase(load.caseName), load.values);
            } else {
                node->SetNodalLoad(loadCaseFactory->FindLoadCase(load.caseName), load.values);
            }
            Echo("    [NODE_TAG] = " + load.nodeName);
        } else if (Format::NameKey(Token(line, 0)) == "GUI_LOADPATTERN") {
            AddError("ReadNodalLoad()", line, "NodalLoad node " + load.nodeName + " doesn't exist!");
            Echo("    [*ERROR][NODE_TAG] = " + load.nodeName + "<--NOT FOUND!");
        } else {
            refuseMissingNode(line, load);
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
    NodalLoadsByKey& current = read.loads;
    const auto key = [](const Load& load) {
        return Format::NameKey(load.caseName) + '\n' + Format::NameKey(load.nodeName);
    };
    const auto givenAgain = [this](unsigned earlier, unsigned line, const Load& load) {
        NoteDefinedAgain("Nodal load", "nodal load", load.caseName + " of node " + load.nodeName, line,
                         Token(earlier, 2) + " of node " + Token(earlier, 3), earlier);
    };
    Load load;
    for (const unsigned line : LinesOf("GUI_LOADPATTERN")) {
        currentLine = line;
        if (!loadOf(line, load)) continue;
        const auto [entry, added] = current.try_emplace(key(load), line, load.values);
        if (!added) {
            if (!IsAreaSharePattern(load.caseName)) givenAgain(entry->second.first, line, load);
            entry->second = {line, load.values};
        }
        apply(line, load, !added);
    }
    // The engine line each record stands beside (LineMatching by case and node): of a case and
    // node, the last record and the first engine line; the later engine lines of them give the
    // load again.
    const std::unordered_set<unsigned> besideRecords = PairNodalLoadRecords(current);
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        currentLine = line;
        if (!loadOf(line, load)) continue;
        if (nodeDB->FindNode(load.nodeName) == nullptr) refuseMissingNode(line, load);
        const auto found = current.find(key(load));
        if (found == current.end()) {
            const bool zero = std::all_of(load.values.begin(), load.values.end(), [](double v) { return v == 0.0; });
            if (records && zero && load.nodeName == firstNode) {
                read.zeroLoadsOfCases.insert(line);
                continue;
            }
            current.try_emplace(key(load), line, load.values);
            apply(line, load, false);
            continue;
        }
        if (IsAreaSharePattern(load.caseName)) continue;
        // (Named references, not a structured binding: the lambda below takes them.)
        auto& earlier = found->second.first;
        auto& values = found->second.second;
        if (besideRecords.count(line) != 0) {
            // The record's engine line: the record stands where the line reads as the one the
            // record writes, else the load takes the line's values.
            std::string text =
                Node::EngineLoadLine(Token(earlier, 2), Token(earlier, 3), {values.begin(), values.end()});
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            const std::vector<std::string> written = SplitTokens(text);
            const RecordLineComparison::Subject subject{"Nodal load " + load.caseName + " of node " + load.nodeName,
                                                        FileLineNumber(earlier), FileLineNumber(line), LineText(line),
                                                        "load"};
            std::string note;
            const auto verdict = RecordLineComparison::Settle(
                RecordLineComparison::Same(written, tokenLines[line]), subject,
                [&] {
                    values = load.values;
                    apply(line, load, true);
                    return true;
                },
                note);
            if (verdict == RecordLineComparison::Verdict::Takes) AddNote(std::move(note));
            earlier = line;
            continue;
        }
        givenAgain(earlier, line, load);
        earlier = line;
        if (values == load.values) continue;
        values = load.values;
        apply(line, load, true);
    }
    // A record whose engine line the file lacks did not run on the file; whether a case ran its
    // load case is known once the cases are read (NodalLoadRecordsThatDidNotRun).
    currentLine = NoLine;
    EchoCloseBlock();
    AdvanceProgress();
    return read;
}

std::vector<std::string> ReadKORVAL::NodalLoadRecordsThatDidNotRun(const NodalLoadsRead& nodalLoads)
{
    if (!nodalLoads.records) return {};
    // A record whose engine line the file lacks did not run on the file: the load stays its record
    // alone, as the file held it, until it is edited (Node::loadsAsRecord), and the open names it.
    using NameSet = std::unordered_set<std::string_view, Format::NameHash, Format::NameEqual>;
    NameSet engineCases, analysisCases;
    // (Only a nodal-load line is an engine line of nodal loads: neither a ground motion of a
    // case's name nor a line of a kind the engine refuses, kept as text.)
    for (const unsigned line : LinesOf("LOADPATTERN"))
        if (TokenCount(line) > 2 && Format::NameKey(Token(line, 1)) == "NODALLOAD") engineCases.insert(Token(line, 2));
    for (const std::string_view pattern : PatternsOfAnalysisLines()) analysisCases.insert(pattern);
    // The load cases an enabled static case record names, as its case writes its engine lines,
    // without an analysis line beside it (a file of records alone): such a case opens disabled,
    // and its loads ran no more than it did.
    std::unordered_set<std::string, Format::NameHash, Format::NameEqual> recordCases;
    for (const RecordCase& record : recordCases_) {
        AnalysisCommand* made = record.made.get();
        if (made == nullptr || !made->enabled ||
            !(made->IsOfType("OneStepNLSAnalysis") || made->IsOfType("LoadControlNLSAnalysis") ||
              made->IsOfType("DispControlNLSAnalysis")))
            continue;
        for (const std::vector<std::string>& tokens : AnalysisLinesWritten(*made)) {
            const Format::EngineLine read(tokens);
            for (std::size_t k = 2; k < tokens.size(); ++k)
                if (read.NamesPattern(k)) recordCases.insert(tokens[k]);
        }
    }
    std::vector<std::string> notRun;
    for (const unsigned line : LinesOf("GUI_LOADPATTERN")) {
        // (A short record was filed with the loads.)
        if (TokenCount(line) < 4 || Format::NameKey(Token(line, 1)) != "NODALLOAD") continue;
        const TokenText caseName = Token(line, 2);
        const TokenText nodeName = Token(line, 3);
        const std::string load = "Nodal load " + caseName + " of node " + nodeName;
        if (IsAreaSharePattern(caseName)) continue;
        if (analysisCases.count(caseName) == 0 && engineCases.count(caseName) == 0) {
            if (recordCases.count(std::string(caseName)) != 0 && nodeDB->FindNode(nodeName) != nullptr)
                notRun.push_back(ReaderNotes::NotRun(load, FileLineNumber(line),
                                                     "the cases that run its load case open disabled, so a save "
                                                     "writes its record alone until one of them is enabled"));
            continue;
        }
        const auto found = nodalLoads.loads.find(Format::NameKey(caseName) + '\n' + Format::NameKey(nodeName));
        if (found == nodalLoads.loads.end() || found->second.first != line) continue;
        Node* node = nodeDB->FindNode(nodeName);
        const LoadCase* loadCase = loadCaseFactory->LookUp(caseName);
        if (node == nullptr || loadCase == nullptr) continue;
        const auto held = node->nodalLoads.find(loadCase->name);
        if (held == node->nodalLoads.end()) continue;
        node->loadsAsRecord[loadCase->name] = held->second;
        notRun.push_back(
            ReaderNotes::NotRun(load, FileLineNumber(line), "a save writes its record alone until the load is edited"));
    }
    return notRun;
}
