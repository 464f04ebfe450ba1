// The element loads of the model file: the graphical program's GUI_ElementLoad records or, in a
// file without them, the engine's fixed-end-force records, which reach a beam-column or truss
// through an element-load case: each record becomes a load case of its name whose factor the
// first gravity case holds (ReadEngineElementLoads). The loads of one case on one element are
// gathered into one composite, which the element receives once every record is read.
#include "files/ReadKORVAL.h"

#include "files/ReaderNotes.h"
#include "files/RecordLineComparison.h"

#include "Format/EngineLine.h"

#include "Format/InputGrammar.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/PointElementLoad.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const std::string NoCase = "GUI_NONE_FEF_ELEMLOADCASE";
const std::string NoElement = "GUI_NONE_FEF_ELEMENT";
const std::string EngineLoadCase = "Default_Load_Case";

// The direction keyword of a record's direction code; other texts are kept as they stand.
std::string DirectionOf(const std::string& code)
{
    static const char* const keywords[] = {"USER_DEFINED_IN_LOCAL", "LOAD_DIR_LX", "LOAD_DIR_LY", "LOAD_DIR_LZ",
                                           "LOAD_DIR_GX",           "LOAD_DIR_GY", "LOAD_DIR_GZ", "GRAVITY"};
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '7') return keywords[code[0] - '0'];
    return code;
}

// Whether the engine takes an element load's direction code for the global axes: 1 or -1; any
// other whole number (0, 2, ...) stands for the element's local axes.
bool GlobalAxes(std::string_view code)
{
    // Read as every integer of the lines is, so that a token that is no integer is named.
    const int direction = AbsReader::ToInt(code);
    return direction == 1 || direction == -1;
}

// Whether record is "<element>_<load>", compared as the engine compares names.
bool NamesElementLoad(std::string_view record, std::string_view element, std::string_view load)
{
    return record.size() == element.size() + 1 + load.size() && record[element.size()] == '_' &&
           Format::SameName(record.substr(0, element.size()), element) &&
           Format::SameName(record.substr(element.size() + 1), load);
}

}  // namespace

// The loads of one case on one element and the first record line that gave one.
struct ReadKORVAL::Gathering {
    unsigned line = 0;
    std::unique_ptr<CompositeElementLoad> composite;
};

namespace {

template <class Gathered>
CompositeElementLoad& CompositeOf(Gathered& gathered, const std::string& caseName, const std::string& elementName,
                                  unsigned line)
{
    auto& slot = gathered[caseName][elementName];
    if (!slot.composite) {
        slot.line = line;
        slot.composite = std::make_unique<CompositeElementLoad>(caseName);
    }
    return *slot.composite;
}

}  // namespace

void ReadKORVAL::BuildFEFIndexes()
{
    if (fefIndexesBuilt) return;
    fefIndexesBuilt = true;
    caseOfFEF.clear();
    beamColumnOfCase.clear();
    // The first element-load case in file order that lists a fixed-end-force record: records are
    // named at tokens 2, 4, 6, ... and followed by their factors.
    for (unsigned line : LinesOf("ELEMLOADCASE")) {
        if (TokenCount(line) < 4) continue;
        for (unsigned k = 2; k < TokenCount(line); k += 2) caseOfFEF.emplace(Token(line, k), Token(line, 1));
    }
    // The first beam-column in file order that carries an element-load case.
    for (unsigned line : ElementLinesOf("BEAMCOLUMN")) {
        if (TokenCount(line) < 10) continue;
        beamColumnOfCase.emplace(Token(line, 9), Token(line, 2));
    }
}

std::string ReadKORVAL::ReadNoneFEFElementLoadCase(const std::string& fefName)
{
    BuildFEFIndexes();
    const auto found = caseOfFEF.find(fefName);
    return found == caseOfFEF.end() ? NoCase : found->second;
}

std::string ReadKORVAL::ReadNoneFEFElement(const std::string& tag)
{
    BuildFEFIndexes();
    const auto found = beamColumnOfCase.find(tag);
    return found == beamColumnOfCase.end() ? NoElement : found->second;
}

const ReadKORVAL::EngineLoadLines& ReadKORVAL::EngineLoadLineIndex()
{
    if (engineLoadLines_) return *engineLoadLines_;
    engineLoadLines_ = std::make_unique<EngineLoadLines>();
    EngineLoadLines& lines = *engineLoadLines_;
    lines.fef.reserve(LinesOf("ELEMENTLOAD").size());
    lines.cases.reserve(LinesOf("ELEMLOADCASE").size());
    const auto index = [&lines](EngineLoadLines::ByName& byName, unsigned line, TokenText name, bool fef) {
        const auto [at, added] = byName.try_emplace(name, line);
        if (added) return;
        lines.replaced.push_back({at->second, line, fef});
        at->second = line;
    };
    for (unsigned line : LinesOf("ELEMENTLOAD"))
        if (Format::SameName(Token(line, 1), "FEF") && TokenCount(line) >= 4)
            index(lines.fef, line, Token(line, 2), true);
    for (unsigned line : LinesOf("ELEMLOADCASE"))
        if (TokenCount(line) >= 4) index(lines.cases, line, Token(line, 1), false);
    return lines;
}

const ReadKORVAL::EngineLoadLines& ReadKORVAL::IndexEngineLoadLines()
{
    EngineLoadLines& lines = const_cast<EngineLoadLines&>(EngineLoadLineIndex());
    // A later line of a name replaces the earlier one, which the engine reads first (warning of a
    // token that is not its number) and replaces without a word: the open names both lines.
    for (const EngineLoadLines::Replaced& replaced : lines.replaced) {
        currentLine = replaced.later;
        ReadNumbersOfAReplacedLine(replaced.earlier);
        const unsigned nameToken = replaced.fef ? 2 : 1;
        NoteDefinedAgain(replaced.fef ? "ElementLoad" : "ElemLoadCase",
                         replaced.fef ? "element load" : "element-load case", Token(replaced.later, nameToken),
                         replaced.later, Token(replaced.earlier, nameToken), replaced.earlier);
    }
    lines.replaced.clear();
    currentLine = NoLine;
    return lines;
}

std::vector<ReadKORVAL::ElementLoadUse> ReadKORVAL::ElementLoadUses()
{
    // The element lines that name a case of the index, as the first step found them.
    IndexEngineLoadLines();
    std::vector<ElementLoadUse> uses;
    uses.reserve(elementCaseLines_.size());
    for (const ElementLoadUse& use : elementCaseLines_) {
        // An element line a later line of its name replaces loads nothing: the engine loads the
        // elements it holds when the analyses start. A later line of a kind the engine refuses
        // replaces nothing (the engine stops on it; a save writes it among the kept lines, after
        // the elements).
        if (elementNamesMayRepeat_) {
            const unsigned last = EngineElementLineNamed(Token(use.element, 2));
            if (last != use.element && EngineTakesElementLine(last)) continue;
        }
        uses.push_back(use);
    }
    return uses;
}

void ReadKORVAL::NoteLoadsNoElementTakes(const std::vector<ElementLoadUse>& uses)
{
    // A record that no element takes through its element-load case, and an element-load case that
    // no element names, load nothing; the model holds no such load, and the open names each line a
    // save leaves out. Each line taken is marked, and so is each kept as text with an element line
    // kept so (a save writes it again).
    const EngineLoadLines& index = IndexEngineLoadLines();
    if (index.fef.empty() && index.cases.empty()) return;
    std::vector<bool> taken(LineCount());
    for (const unsigned line : loadLinesKept_) taken[line] = true;
    for (const ElementLoadUse& use : uses) {
        taken[use.loadCase] = true;
        for (unsigned k = 2; k < TokenCount(use.loadCase); k += 2)
            if (const unsigned record = CaseRecordLine(use.loadCase, k); record != NoLine) taken[record] = true;
    }
    std::vector<unsigned> loadingNothing;
    for (const EngineLoadLines::ByName* lines : {&index.fef, &index.cases})
        for (const auto& [name, line] : *lines)
            if (!taken[line]) loadingNothing.push_back(line);
    std::sort(loadingNothing.begin(), loadingNothing.end());
    for (const unsigned line : loadingNothing) {
        const bool record = Format::SameName(Token(line, 0), "ElementLoad");
        AddNote((record ? "ElementLoad line " : "ElemLoadCase line ") + std::to_string(FileLineNumber(line)) + " (" +
                LineText(line) + "): no element takes the " +
                (record ? "record " + Token(line, 2) + " through its element-load case"
                        : "element-load case " + Token(line, 1)) +
                ", so the analysis program applies it to no element; the model holds no such load, and a save does "
                "not write it");
    }
}

void ReadKORVAL::ReadEngineElementLoads(Gathered& gathered)
{
    // The fixed-end-force records and the element-load cases by name as the engine finds them
    // (any case of their letters; a later line of a name replaces the earlier).
    const auto& fefLine = IndexEngineLoadLines().fef;

    // Before any analysis the engine loads each element that names an element-load case (token 9)
    // with every record of the case, times the case's factor of the record and the element's own
    // factor (token 10, 0 when missing).
    using Use = ElementLoadUse;
    const std::vector<Use> uses = ElementLoadUses();

    // Each record becomes a load case of its own name, its factor the gravity case's factor of
    // that load case, and each element gets the record's forces times the element's own factor;
    // the loads keep the record's forces and that factor, which a save writes again while the
    // loads stay as read: loads and factors stay as the file gave them.
    // That needs one factor per record and a name no load case of the model has; otherwise every
    // element gets each record times both factors, as a load case of the element-load case's
    // name with factor 1, and the open says so.
    std::unordered_map<std::string_view, double> factorOf;  // by record (its index entry's name)
    std::string conflict;
    for (const Use& use : uses) {
        for (unsigned k = 2; k + 1 < TokenCount(use.loadCase); k += 2) {
            // An area's share on the element is the areas' (CheckAreaShares).
            if (IsAreaShareRecord(Token(use.loadCase, k), Token(use.element, 2))) continue;
            const auto fef = fefLine.find(Token(use.loadCase, k));
            if (fef == fefLine.end()) continue;
            const std::string name = Token(fef->second, 2);
            const double factor = ToDouble(Token(use.loadCase, k + 1));
            const auto [at, fresh] = factorOf.emplace(fef->first, factor);
            if (!conflict.empty()) continue;
            if (!fresh && at->second != factor)
                conflict = "its record " + name + " is taken with the factors " + ModelText::Number(at->second) +
                           " and " + ModelText::Number(factor);
            else if (fresh && (loadCaseFactory->LookUp(name) != nullptr || IsAreaSharePattern(name)))
                conflict = "its record " + name + " bears the name of a load case of the model";
            if (!conflict.empty())
                AddNote("Element load case " + Token(use.loadCase, 1) + " of line " +
                        std::to_string(FileLineNumber(use.loadCase)) + ": " + conflict +
                        "; every element takes the records of its element-load case times their factors and its "
                        "own, as loads of a load case of the element-load case's name with factor 1");
        }
    }
    const bool byRecord = conflict.empty();

    NoteLoadsNoElementTakes(uses);

    std::unordered_set<std::string> added;
    const auto addCase = [this, &added](const std::string& caseName, double factor) {
        if (!added.insert(caseName).second) return;
        engineElementLoadCases_.emplace_back(caseName, factor);
        loadCaseFactory->AddLoadCase(caseName);
    };
    for (const Use& use : uses) {
        const unsigned line = use.element;
        currentLine = line;
        const TokenText tag = Token(use.loadCase, 1);
        const double elementFactor = TokenCount(line) > 10 ? ToDouble(Token(line, 10)) : 0.0;
        for (unsigned k = 2; k + 1 < TokenCount(use.loadCase); k += 2) {
            if (IsAreaShareRecord(Token(use.loadCase, k), Token(line, 2))) continue;
            const auto fef = fefLine.find(Token(use.loadCase, k));
            if (fef == fefLine.end()) continue;
            const double caseFactor = ToDouble(Token(use.loadCase, k + 1));
            const std::string& caseName = byRecord ? Token(fef->second, 2) : tag;
            const double factor = byRecord ? elementFactor : caseFactor * elementFactor;
            auto load = std::make_unique<UDefineFEFElementLoad>(caseName);
            load->direction = GlobalAxes(Token(fef->second, 3)) ? "USER_DEFINED_IN_GLOBAL" : "USER_DEFINED_IN_LOCAL";
            load->fixedEndForces.resize(12);
            for (unsigned f = 0; f < 12; ++f) {
                double& force = load->fixedEndForces[f];
                force = ToDouble(Token(fef->second, 4 + f)) * factor;
                ModelText::Held(force);
            }
            if (byRecord) {
                for (unsigned f = 0; f < 12; ++f) load->readForces.push_back(ToDouble(Token(fef->second, 4 + f)));
                load->readFactor = elementFactor;
            } else {
                load->readForces = load->fixedEndForces;
            }
            addCase(caseName, byRecord ? factorOf.at(fef->first) : 1.0);
            CompositeOf(gathered, caseName, Token(line, 2), line).Add(std::move(load));
        }
    }
    currentLine = NoLine;
}

void ReadKORVAL::HoldElementFactors(Gathered& gathered)
{
    // The element-load case and factor of each element line of a factor other than 1.
    struct Factored {
        unsigned loadCase;
        double factor;
    };
    // The engine's records are indexed only for a file that has such an element line.
    std::vector<std::pair<unsigned, double>> otherFactor;
    for (const char* type : {"BEAMCOLUMN", "TRUSS"}) {
        for (unsigned line : ElementLinesOf(type)) {
            if (TokenCount(line) < 11) continue;
            const double factor = ToDouble(Token(line, 10));
            if (factor != 1.0) otherFactor.emplace_back(line, factor);
        }
    }
    if (otherFactor.empty()) return;
    const EngineLoadLines& engine = IndexEngineLoadLines();
    std::unordered_map<std::string, Factored> factored;  // by element name in capitals
    for (const auto& [line, factor] : otherFactor) {
        const auto found = engine.cases.find(Token(line, 9));
        if (found != engine.cases.end()) factored[Format::NameKey(Token(line, 2))] = {found->second, factor};
    }
    if (factored.empty()) return;
    for (auto& [caseName, byElement] : gathered) {
        for (auto& [elementName, gathering] : byElement) {
            const auto element = factored.find(Format::NameKey(elementName));
            if (element == factored.end() || gathering.composite->Count() != 1) continue;
            auto* load = dynamic_cast<UDefineFEFElementLoad*>(gathering.composite->Begin()->get());
            if (load == nullptr || load->fixedEndForces.size() != 12) continue;
            // The element's record of this load, named in its element-load case as a save names it.
            const unsigned loadCase = element->second.loadCase;
            const std::string record = Format::NameKey(elementName + '_' + caseName);
            bool listed = false;
            for (unsigned k = 2; k + 1 < TokenCount(loadCase) && !listed; k += 2)
                listed = Format::NameKey(Token(loadCase, k)) == record;
            const auto fef = engine.fef.find(record);
            if (!listed || fef == engine.fef.end()) continue;
            const bool global = GlobalAxes(Token(fef->second, 3));
            if (global != (load->direction == "USER_DEFINED_IN_GLOBAL")) continue;
            std::vector<double> forces(12);
            bool same = true;
            for (unsigned f = 0; f < 12 && same; ++f) {
                forces[f] = ToDouble(Token(fef->second, 4 + f));
                same = forces[f] * element->second.factor == load->fixedEndForces[f];
            }
            if (!same) continue;
            load->readForces = std::move(forces);
            load->readFactor = element->second.factor;
        }
    }
}

void ReadKORVAL::ReadFEF()
{
    static const char* const operation = "ReadFEF()";
    elementLoads.clear();
    fefIndexesBuilt = false;
    Gathered gathered;
    // An element load of a type the engine has none of stops it; it stays text, named.
    for (unsigned line : LinesOf("ELEMENTLOAD")) KeepRefusedKind(line);

    const auto& guiLines = LinesOf("GUI_ELEMENTLOAD");
    if (guiLines.empty()) ReadEngineElementLoads(gathered);

    for (unsigned line : guiLines) {
        currentLine = line;
        const TokenText caseName = Token(line, 2);
        // The shares of the area loads come back through the main window's distribution.
        if (IsAreaSharePattern(caseName)) continue;
        if (Format::NameKey(Token(line, 1)) != "FEF") continue;
        if (TokenCount(line) < 7) {
            PlatformUi::Current().ShowMessage("FEF is lack!");
            AddError(operation, line, "FEF is lack!");
            continue;
        }
        const std::string direction = DirectionOf(Token(line, 5));
        const CaseReal magnitude = CaseReal::Read(ToDouble(Token(line, 6)));
        loadCaseFactory->AddLoadCase(caseName);
        CompositeElementLoad& composite = CompositeOf(gathered, caseName, Token(line, 3), line);

        const std::string type = Format::NameKey(Token(line, 4));
        std::unique_ptr<ElementLoad> load;
        if (type == "UNIFORMELEMENTLOAD") {
            load = std::make_unique<UniformElementLoad>(caseName);
            load->value = magnitude;
        } else if (type == "POINTELEMENTLOAD") {
            load = std::make_unique<PointElementLoad>(caseName);
            load->value = magnitude;
            if (TokenCount(line) >= 8)
                load->position = CaseReal::Read(ToDouble(Token(line, 7)));
            else
                load->position = 0.5F;
        } else if (type == "USER_DEFINE_FEF") {
            auto forces = std::make_unique<UDefineFEFElementLoad>(caseName);
            forces->fixedEndForces.resize(12);
            for (unsigned k = 0; k < 12; ++k) forces->fixedEndForces[k] = ToDouble(Token(line, 6 + k));
            forces->readForces = forces->fixedEndForces;
            load = std::move(forces);
        } else {
            AddError(operation, line, "Unknown element load type " + Token(line, 4) + "!");
            continue;
        }
        load->direction = direction;
        composite.Add(std::move(load));
    }
    currentLine = NoLine;

    if (!guiLines.empty()) HoldElementFactors(gathered);

    // Each element receives its composites in the order of the case names, then element names.
    ElementDB* store = ElementDB::Instance();
    for (auto& [caseName, byElement] : gathered) {
        for (auto& [elementName, gathering] : byElement) {
            LineElement* element = store->FindLineElementByName(elementName);
            if (element == nullptr) {
                AddError(operation, gathering.line, "Element " + elementName + " doesn't exist!");
                continue;
            }
            element->AddElementLoad(loadCaseFactory->FindLoadCase(caseName), std::move(gathering.composite));
            // Fixed-end forces no model file can hold (a load in a global direction on an
            // element without length): the load is kept as read, its record line saved again, and
            // named; no analysis takes it.
            for (const auto& load : element->elementLoads) {
                if (load->name != caseName || load->FixedEndForcesHoldable()) continue;
                const bool computed = std::all_of(load->fixedEndForces.begin(), load->fixedEndForces.end(),
                                                  [](double f) { return std::isfinite(f); });
                AddNote("Element " + elementName + " of line " + std::to_string(FileLineNumber(gathering.line)) +
                        ": the fixed-end forces of its load " + caseName +
                        (computed                     ? " are beyond the range of the model's numbers"
                         : !(element->Length() > 0.0) ? " cannot be computed (the element has no length)"
                                                      : " cannot be computed") +
                        "; the load is kept as read and reaches no analysis");
            }
        }
    }
    AdvanceProgress();
}

// One record of an element's element-load case as the engine applies it: its name, the case's
// factor of it (as written, and as read), whether its forces are in global axes, its twelve
// forces, the fixed-end-force line as the engine reads it (tokens) and the line that gives it.
struct ReadKORVAL::FefRecord {
    std::string name;
    std::string factorText;
    double factor = 0.0;
    bool global = false;
    std::array<double, 12> forces{};
    std::vector<std::string> tokens;
    unsigned line = 0;
};

namespace {

// A number the writer gives as text (a factor of a gravity analysis), as the engine reads it. The
// file's tokens are read through AbsReader::ToReal, which names a token that is not the number it
// stands for, as every number of the lines is.
double WrittenReal(const std::string& text) { return Format::ReadReal(text).value; }

// A file's record and one the element's loads write are alike when they name one record, the
// case gives it one factor and the fixed-end-force lines read alike, the direction as the engine
// takes it (global axes or not) and the forces as the analysis program reads them.
bool SameFefRecord(const ReadKORVAL::FefRecord& a, const ReadKORVAL::FefRecord& b)
{
    return Format::SameName(a.name, b.name) &&
           Format::SameEngineToken(Format::TokenKind::Real, a.factorText, b.factorText) && a.global == b.global &&
           RecordLineComparison::Same(a.tokens, b.tokens, RecordLineComparison::Skipped{1} << 3);
}

// The engine records an element's loads write (WriteElementLoads), as the writer writes them.
std::vector<ReadKORVAL::FefRecord> WrittenFefRecords(const LineElement& element)
{
    std::vector<ReadKORVAL::FefRecord> records;
    if (element.kind == kDamper || !element.WritesEngineElementLoads()) return records;
    const AnalysisFactory* cases = AnalysisFactory::Instance();
    const double elementFactor = element.EngineLoadFactor();
    for (const auto& load : element.elementLoads) {
        const std::string* pattern = LineElement::EnginePattern(*load);
        if (pattern == nullptr) continue;
        ReadKORVAL::FefRecord record;
        record.name = element.name + '_' + load->name;
        if (ReadKORVAL::IsAreaShareRecord(record.name, element.name)) continue;
        record.factorText = cases->ElementLoadFactorText(*pattern);
        record.factor = WrittenReal(record.factorText);
        record.global = load->CheckUserDefinedGlobal();
        record.tokens = {"ElementLoad", "FEF", record.name, record.global ? "1" : "0"};
        for (std::size_t k = 0; k < load->fixedEndForces.size(); ++k)
            record.tokens.push_back(LineElement::EngineForceText(*load, k, elementFactor));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

// What the settling of the elements' engine loads looks up: the file's fixed-end-force records
// and element-load cases, each element's engine line, each load's record line and the gravity
// analyses' load cases.
struct ReadKORVAL::ElementLoadLines {
    const EngineLoadLines& engine;
    // The file's element lines, in their order.
    const std::vector<unsigned>& elementLines;
    // The engine line of each element name: the last beam-column or truss line of it, indexed
    // when an element is not found by its number.
    Format::NameTable<unsigned> elementLine;
    bool elementLinesIndexed = false;
    // The first record line of each load case and element, by "<case>\n<element>" in capitals:
    // indexed when a note first needs it.
    std::unordered_map<std::string, unsigned> recordLine;
    // The load cases of the gravity analyses by name in capitals.
    std::unordered_map<std::string, std::string> patternNamed;
};

void ReadKORVAL::TakeEngineElementLoads()
{
    if (LinesOf("GUI_ELEMENTLOAD").empty()) return;
    ElementLoadLines lines{IndexEngineLoadLines(), LinesOf("ELEMENT"), {}, false, {}, {}};
    NoteLoadsNoElementTakes(ElementLoadUses());
    KeepFactorsOfLoadsNoGravityCaseTakes(lines);
    for (const auto& entry : AnalysisFactory::Instance()->ElementLoadPatterns())
        lines.patternNamed.emplace(Format::NameKey(entry.first), entry.first);
    for (LineElement* element : ElementDB::Instance()->GetAllLineElements())
        if (element->kind == kBeamColumn || element->kind == kTruss) SettleElementLoads(*element, lines);
}

unsigned ReadKORVAL::EngineLineOfElement(const LineElement& element, ElementLoadLines& lines)
{
    // Where no two element lines give one name, an element made of such a line finds it by its
    // number, its place among the element lines; the names are indexed when one does not.
    const std::vector<unsigned>& elementLines = lines.elementLines;
    const auto number = static_cast<std::size_t>(element.number);
    if (!elementNamesMayRepeat_ && element.number > 0 && number <= elementLines.size()) {
        const unsigned line = elementLines[number - 1];
        if (TokenCount(line) >= 3 && Format::SameName(Token(line, 2), element.name) &&
            (Format::SameName(Token(line, 1), "BEAMCOLUMN") || Format::SameName(Token(line, 1), "TRUSS")))
            return line;
    }
    if (!lines.elementLinesIndexed) {
        lines.elementLinesIndexed = true;
        lines.elementLine.reserve(ElementLinesOf("BEAMCOLUMN").size() + ElementLinesOf("TRUSS").size());
        for (const char* type : {"BEAMCOLUMN", "TRUSS"})
            for (unsigned line : ElementLinesOf(type)) {
                if (TokenCount(line) < 3) continue;
                unsigned& at = lines.elementLine[Token(line, 2)];
                at = std::max(at, line);
            }
    }
    const auto found = lines.elementLine.find(element.name);
    return found != lines.elementLine.end() ? found->second : NoLine;
}

unsigned ReadKORVAL::RecordLineOfLoad(const std::string& loadName, const std::string& elementName,
                                      ElementLoadLines& lines)
{
    if (lines.recordLine.empty()) {
        const auto& guiLines = LinesOf("GUI_ELEMENTLOAD");
        lines.recordLine.reserve(guiLines.size());
        for (unsigned line : guiLines)
            if (TokenCount(line) >= 4)
                lines.recordLine.emplace(Format::NameKey(Token(line, 2) + '\n' + Token(line, 3)), line);
    }
    const auto at = lines.recordLine.find(Format::NameKey(loadName + '\n' + elementName));
    return at != lines.recordLine.end() ? at->second : NoLine;
}

void ReadKORVAL::KeepFactorsOfLoadsNoGravityCaseTakes(ElementLoadLines& lines)
{
    // The load cases of the records no gravity case takes: the engine applied their loads before
    // the first analysis, with the factors of the elements' element-load cases; the model applies
    // them so (the factor of the first element whose case names the load).
    const std::map<std::string, float>& gravity = AnalysisFactory::Instance()->GravityPatterns();
    std::unordered_set<std::string> kept;
    const auto settled = [&](const auto& load) {
        return gravity.count(load->name) != 0 || kept.count(load->name) != 0;
    };
    for (const LineElement* element : ElementDB::Instance()->GetAllLineElements()) {
        if (element->kind != kBeamColumn && element->kind != kTruss) continue;
        // An element whose loads are all of gravity cases, or kept, has nothing to look up.
        if (std::all_of(element->elementLoads.begin(), element->elementLoads.end(), settled)) continue;
        const unsigned lineOfElement = EngineLineOfElement(*element, lines);
        if (lineOfElement == NoLine || TokenCount(lineOfElement) <= 9) continue;
        const unsigned caseLine = loadLineLinks_[lineOfElement];
        if (caseLine == NoLine) continue;
        for (const auto& load : element->elementLoads) {
            if (settled(load)) continue;
            const std::string record = element->name + '_' + load->name;
            for (unsigned k = 2; k + 1 < TokenCount(caseLine); k += 2) {
                if (!Format::SameName(Token(caseLine, k), record)) continue;
                AnalysisFactory::Instance()->KeepElementLoadFactor(load->name, ToDouble(Token(caseLine, k + 1)));
                kept.insert(load->name);
                break;
            }
        }
    }
}

bool ReadKORVAL::ElementLoadsWrittenAsTheFile(const LineElement& element, unsigned caseLine, double fileFactor) const
{
    // Whether the file's lines of the element are, token for token, the text a save writes for
    // its loads (the case's entries in order, each record's direction and forces): the common
    // file, told without reading a number. Any other text is compared as the engine reads it.
    if (!element.WritesEngineElementLoads()) return false;
    const AnalysisFactory& analyses = *AnalysisFactory::Instance();
    const double elementFactor = element.EngineLoadFactor();
    if (elementFactor != fileFactor) return false;
    unsigned k = 2;
    for (const auto& load : element.elementLoads) {
        const std::string* pattern = LineElement::EnginePattern(*load);
        if (pattern == nullptr) continue;
        if (k + 1 >= TokenCount(caseLine)) return false;
        const TokenText record = Token(caseLine, k);
        if (!NamesElementLoad(record, element.name, load->name) ||
            Token(caseLine, k + 1) != analyses.ElementLoadFactorText(*pattern))
            return false;
        const unsigned fef = CaseRecordLine(caseLine, k);
        const std::size_t forces = load->fixedEndForces.size();
        if (fef == NoLine || TokenCount(fef) != 4 + forces ||
            Token(fef, 3) != (load->CheckUserDefinedGlobal() ? "1" : "0"))
            return false;
        for (std::size_t f = 0; f < forces; ++f)
            if (Token(fef, 4 + static_cast<unsigned>(f)) != LineElement::EngineForceText(*load, f, elementFactor))
                return false;
        k += 2;
    }
    return k == TokenCount(caseLine);
}

bool ReadKORVAL::FileFefRecords(const LineElement& element, unsigned caseLine, std::vector<FefRecord>& file)
{
    // The file's records as the engine takes them for the element; false where the engine stops
    // on the case (a record it lacks, a name without its factor), which is left to the engine.
    for (unsigned k = 2; caseLine != NoLine && k < TokenCount(caseLine); k += 2) {
        const unsigned fefLine = CaseRecordLine(caseLine, k);
        if (k + 1 >= TokenCount(caseLine) || fefLine == NoLine) return false;
        if (IsAreaShareRecord(Token(caseLine, k), element.name)) continue;
        FefRecord record;
        record.name = Token(caseLine, k);
        record.factorText = Token(caseLine, k + 1);
        record.factor = ToReal(Token(caseLine, k + 1));
        record.global = GlobalAxes(Token(fefLine, 3));
        for (unsigned f = 0; f < 12; ++f)
            record.forces[f] = 4 + f < TokenCount(fefLine) ? ToReal(Token(fefLine, 4 + f)) : 0.0;
        const std::span<const std::string_view> tokens = tokenLines[fefLine];
        record.tokens.assign(tokens.begin(), tokens.end());
        record.line = fefLine;
        file.push_back(std::move(record));
    }
    return true;
}

void ReadKORVAL::SettleElementLoads(LineElement& element, ElementLoadLines& lines)
{
    const unsigned line = EngineLineOfElement(element, lines);
    if (line == NoLine) return;
    // An element line naming a case the file lacks is left to the engine, which stops on it.
    // (The first step found each element line's case.)
    unsigned caseLine = NoLine;
    if (TokenCount(line) > 9) {
        caseLine = loadLineLinks_[line];
        if (caseLine == NoLine && Token(line, 9) != "0") return;
    }
    // Without a case in the file and without loads the file and the model agree.
    if (caseLine == NoLine && element.elementLoads.empty()) return;
    const double fileFactor = TokenCount(line) > 10 ? ToReal(Token(line, 10)) : 0.0;
    if (caseLine != NoLine && ElementLoadsWrittenAsTheFile(element, caseLine, fileFactor)) return;
    std::vector<FefRecord> file;
    if (!FileFefRecords(element, caseLine, file)) return;

    const std::vector<FefRecord> written = WrittenFefRecords(element);
    const bool writes = element.WritesEngineElementLoads();
    const bool sameFactor =
        (file.empty() && written.empty()) || (caseLine != NoLine && writes && fileFactor == element.EngineLoadFactor());
    if (sameFactor && std::equal(file.begin(), file.end(), written.begin(), written.end(), SameFefRecord)) return;
    const std::string where = "Element " + element.name + " of line " + std::to_string(FileLineNumber(line));

    const std::vector<std::size_t> fileOfWritten = PairFefRecords(written, file, line, caseLine, where);
    // The loads whose engine records the file lacks: the engine ran none of them.
    if (KeepLoadsTheFileLacks(element, written, fileOfWritten, line, lines) && file.empty()) return;
    std::vector<const FefRecord*> changed;
    const unsigned differing =
        ChangedFefRecords(written, file, fileOfWritten, sameFactor ? NoLine : line, caseLine, changed);
    if (changed.empty()) return;
    TakeFileFefRecords(element, changed, fileFactor, where, lines);
    AddNote(RecordLineComparison::Note(
        {"Element " + element.name, FileLineNumber(line), FileLineNumber(differing), LineText(differing), "element"}));
}

std::vector<std::size_t> ReadKORVAL::PairFefRecords(const std::vector<FefRecord>& written,
                                                    const std::vector<FefRecord>& file, unsigned line,
                                                    unsigned caseLine, const std::string& where) const
{
    // The element's records and the file's pair by name (a case listing one twice cannot be held).
    std::unordered_set<std::string> fileNames;
    for (const FefRecord& record : file)
        if (!fileNames.insert(Format::NameKey(record.name)).second)
            throw ReaderError(ModelFileRefusals::Refusal::ElementLoadListedTwice,
                              {where, std::to_string(FileLineNumber(caseLine)), record.name});
    std::vector<std::string> writtenNames, fileNamesInOrder;
    std::vector<unsigned> writtenLines, fileLines;
    for (const FefRecord& record : written) {
        writtenNames.push_back(record.name);
        writtenLines.push_back(line);
    }
    for (const FefRecord& record : file) {
        fileNamesInOrder.push_back(record.name);
        fileLines.push_back(record.line);
    }
    return RecordLineComparison::PairByName(writtenNames, writtenLines, fileNamesInOrder, fileLines);
}

unsigned ReadKORVAL::ChangedFefRecords(const std::vector<FefRecord>& written, const std::vector<FefRecord>& file,
                                       const std::vector<std::size_t>& fileOfWritten, unsigned factorLine,
                                       unsigned caseLine, std::vector<const FefRecord*>& changed)
{
    // The file's records the element's loads do not write as they stand (all of them when the
    // element's factor differs: factorLine is then the element's line), and the line that first
    // differs.
    std::vector<const FefRecord*> writtenOfFile(file.size(), nullptr);
    for (std::size_t w = 0; w < written.size(); ++w)
        if (fileOfWritten[w] != LineMatching::kNone) writtenOfFile[fileOfWritten[w]] = &written[w];
    const bool sameFactor = factorLine == NoLine;
    unsigned differing = factorLine;
    for (std::size_t f = 0; f < file.size(); ++f) {
        const FefRecord* mine = writtenOfFile[f];
        if (sameFactor && mine != nullptr && SameFefRecord(file[f], *mine)) continue;
        changed.push_back(&file[f]);
        if (differing == NoLine)
            differing = mine != nullptr &&
                                Format::SameEngineToken(Format::TokenKind::Real, mine->factorText, file[f].factorText)
                            ? file[f].line
                            : caseLine;
    }
    return differing;
}

bool ReadKORVAL::KeepLoadsTheFileLacks(LineElement& element, const std::vector<FefRecord>& written,
                                       const std::vector<std::size_t>& fileOfWritten, unsigned line,
                                       ElementLoadLines& lines)
{
    // Each stays its record alone, as the file held it, until it is edited.
    bool any = false;
    for (std::size_t w = 0; w < written.size(); ++w) {
        if (fileOfWritten[w] != LineMatching::kNone) continue;
        any = true;
        const std::string loadName = written[w].name.substr(element.name.size() + 1);
        const unsigned at = RecordLineOfLoad(loadName, element.name, lines);
        for (const auto& load : element.elementLoads) {
            if (load->name != loadName) continue;
            std::ostringstream text;
            load->Write(text, "");
            load->recordAsRead = text.str();
        }
        AddNote(ReaderNotes::NotRun("Element load " + loadName + " of element " + element.name,
                                    at != NoLine ? FileLineNumber(at) : FileLineNumber(line),
                                    "a save writes its record alone until the load is edited"));
    }
    return any;
}

void ReadKORVAL::TakeFileFefRecords(LineElement& element, const std::vector<const FefRecord*>& changed,
                                    double fileFactor, const std::string& where, const ElementLoadLines& lines)
{
    // Each becomes the load of its load case (the record's name after "<element>_") that gives the
    // engine the forces it applied: the record's forces with the element's factor where the
    // case's factor is the gravity analysis's, else the forces times the case's factor over the
    // gravity analysis's. The file's records of the element are of one name each, so no two of
    // them are of one load case. All are checked before any is taken.
    struct Taken {
        const FefRecord* record;
        std::string loadName;
        double caseFactor;
    };
    std::vector<Taken> taken;
    const std::string prefix = Format::NameKey(element.name + '_');
    for (const FefRecord* record : changed) {
        const std::string recordLine = std::to_string(FileLineNumber(record->line));
        const std::string key = Format::NameKey(record->name);
        const auto pattern = key.compare(0, prefix.size(), prefix) == 0
                                 ? lines.patternNamed.find(key.substr(prefix.size()))
                                 : lines.patternNamed.end();
        if (pattern == lines.patternNamed.end())
            throw ReaderError(ModelFileRefusals::Refusal::ElementLoadOfNoGravityCase,
                              {where, record->name, recordLine, element.name});
        const double caseFactor = WrittenReal(AnalysisFactory::Instance()->ElementLoadFactorText(pattern->second));
        if (caseFactor == 0.0 && record->factor != 0.0)
            throw ReaderError(ModelFileRefusals::Refusal::ElementLoadCaseFactorZero,
                              {where, record->name, recordLine, pattern->second});
        taken.push_back({record, pattern->second, caseFactor});
    }
    for (const Taken& t : taken) TakeFileFefRecord(element, *t.record, t.loadName, t.caseFactor, fileFactor, where);
    // In the order of the case names, as the records give an element its loads.
    std::stable_sort(element.elementLoads.begin(), element.elementLoads.end(),
                     [](const auto& a, const auto& b) { return a->name < b->name; });
}

void ReadKORVAL::TakeFileFefRecord(LineElement& element, const FefRecord& record, const std::string& loadName,
                                   double caseFactor, double fileFactor, const std::string& where)
{
    auto load = std::make_unique<UDefineFEFElementLoad>(loadName);
    load->direction = record.global ? "USER_DEFINED_IN_GLOBAL" : "USER_DEFINED_IN_LOCAL";
    load->readForces.assign(record.forces.begin(), record.forces.end());
    if (record.factor != caseFactor)
        for (double& force : load->readForces) {
            force *= record.factor;
            if (caseFactor != 1.0) force /= caseFactor;
        }
    load->readFactor = fileFactor;
    load->fixedEndForces.resize(12);
    try {
        for (unsigned f = 0; f < 12; ++f) {
            load->fixedEndForces[f] = load->readForces[f] * fileFactor;
            ModelText::Held(load->readForces[f]);
            ModelText::Held(load->fixedEndForces[f]);
        }
    } catch (const ModelText::UnholdableNumber&) {
        throw ReaderError(ModelFileRefusals::Refusal::ElementLoadForceBeyondRange,
                          {where, record.name, std::to_string(FileLineNumber(record.line))});
    }
    auto composite = std::make_unique<CompositeElementLoad>(loadName);
    composite->Add(std::move(load));
    element.ReplaceElementLoad(loadCaseFactory->FindLoadCase(loadName), std::move(composite));
}
