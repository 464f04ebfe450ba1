// The loads the program derives from the floor areas stand in a model file as the program's
// records and as the engine lines the analysis program runs: in the nodal mode the nodal loads of
// the pattern "GUI_AREA_LOAD_<case>" at the corners, in the beam mode each edge beam's fixed-end
// forces "<beam>_GUI_AREA_LOAD_<case>" in its element-load case. The model holds no such load of
// its own: it spreads the areas' loads again after every open and at every edit, and a save writes
// what the spread gives. So the open spreads the areas once the model is read and compares, as
// the engine reads them, the file's engine lines of these loads with what the spread gives. They
// may differ by the rounding of the six significant digits the program once wrote such numbers
// in; any other difference is a line edited by hand, or an area, load or mode changed beside it,
// and the engine ran something the model cannot hold: the open is refused, naming the first such
// line (or node or element) and what the areas give there. The lines settle as every record's
// engine line does (RecordLineComparison), alike meaning within the six digits, and a differing
// line always becomes a refusal: no share of the model can hold it.
#include "files/ReadKORVAL.h"

#include "files/RecordLineComparison.h"

#include "Format/InputGrammar.h"
#include "Format/InputText.h"

#include "base/ModelText.h"
#include "model/AreaLoadDistribution.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::string_view kSharePrefix = AreaLoadDistribution::kDerivedCasePrefix;

// Two sets of numbers the engine applies are one share: equal within a hundred-thousandth of the
// largest of them, which covers what writing each in six significant digits and working the areas
// in single precision change.
template <std::size_t N>
bool SameShare(const std::array<double, N>& a, const std::array<double, N>& b)
{
    double scale = 0.0;
    for (std::size_t k = 0; k < N; ++k) scale = std::max({scale, std::fabs(a[k]), std::fabs(b[k])});
    for (std::size_t k = 0; k < N; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-5 * scale) return false;
    return true;
}

template <std::size_t N>
std::string Numbers(const std::array<double, N>& values)
{
    std::string text;
    for (std::size_t k = 0; k < N; ++k) {
        if (k != 0) text += ' ';
        text += ModelText::Number(values[k]);
    }
    return text;
}

double ShareReal(const std::string& token) { return Format::ReadReal(token).value; }

}  // namespace

// (Nothing is allocated: the open asks it of every load line and every load.)
bool ReadKORVAL::IsAreaSharePattern(std::string_view name)
{
    return name.size() > kSharePrefix.size() && Format::SameName(name.substr(0, kSharePrefix.size()), kSharePrefix);
}

bool ReadKORVAL::IsAreaShareRecord(const std::string& record, const std::string& element)
{
    const std::string_view name = record;
    return name.size() > element.size() + 1 && Format::SameName(name.substr(0, element.size()), element) &&
           name[element.size()] == '_' && IsAreaSharePattern(name.substr(element.size() + 1));
}

void ReadKORVAL::CheckAreaShares()
{
    // The areas spread as the main window spreads them after the open (it names what it passes
    // over then); without areas the model holds no share, and a file that runs one is compared
    // all the same.
    // A model without areas and without a share read from the file has nothing to spread.
    bool sharesRead = false;
    for (const char* keyword : {"LOADPATTERN", "GUI_LOADPATTERN"})
        for (const unsigned line : LinesOf(keyword))
            sharesRead = sharesRead || (TokenCount(line) > 2 && IsAreaSharePattern(Token(line, 2)));
    if (!elementDB->areas.empty() || sharesRead) AreaLoadDistribution::OfModel().SpreadAreaLoads();
    const std::string mode = loadCaseFactory->areaLoadMode;
    const auto lineOf = [this](unsigned line) { return std::to_string(FileLineNumber(line)); };
    // What the areas give, in the words of a refusal.
    const auto areasGive = [&mode](bool any, const std::string& values) {
        if (any) return values;
        return mode == AreaLoadDistribution::kByNodalLoad || mode == AreaLoadDistribution::kByBeamSpanLoad
                   ? std::string("none (the model spreads its areas' loads by ") + mode + ")"
                   : "none (the model's area-load mode " + mode + " spreads no area load)";
    };

    // ---- nodal shares ----
    // The derived patterns the file's analyses run (lines kept as text run too, where the engine
    // reads them).
    std::unordered_set<std::string> runs;
    for (const std::string_view pattern : PatternsOfAnalysisLines())
        if (IsAreaSharePattern(pattern)) runs.insert(Format::NameKey(pattern));
    // The derived patterns a save runs: the gravity cases name the share of each of their load
    // cases with areas in the nodal mode. A case whose engine line the file lacks is no case the
    // file ran, so its shares are not compared.
    std::unordered_set<std::string> saveRuns;
    if (mode == AreaLoadDistribution::kByNodalLoad)
        for (const auto& entry : AnalysisFactory::Instance()->GravityPatterns()) {
            const LoadCase* loadCase = loadCaseFactory->LookUp(entry.first);
            if (loadCase != nullptr && loadCase->HasAreasInModel())
                saveRuns.insert(Format::NameKey(std::string(kSharePrefix) + entry.first));
        }
    for (const std::string& loadCase : casesWithoutEngineLine_)
        if (runs.count(Format::NameKey(std::string(kSharePrefix) + loadCase)) == 0)
            saveRuns.erase(Format::NameKey(std::string(kSharePrefix) + loadCase));

    struct NodalShare {
        unsigned line = NoLine;  // the file's line that gave it
        std::string caseName, nodeName;
        std::array<double, 6> file{}, model{};
        bool inModel = false;
    };
    std::unordered_map<std::string, NodalShare> nodal;
    std::vector<std::string> order;  // the keys in the order the file, then the model, gives them
    const auto shareOf = [&](const std::string& caseName, const std::string& nodeName) -> NodalShare& {
        const std::string key = Format::NameKey(caseName) + '\n' + Format::NameKey(nodeName);
        const auto [at, fresh] = nodal.try_emplace(key);
        if (fresh) {
            at->second.caseName = caseName;
            at->second.nodeName = nodeName;
            order.push_back(key);
        }
        return at->second;
    };
    for (const unsigned line : LinesOf("LOADPATTERN")) {
        if (runs.empty()) break;
        if (TokenCount(line) < 4 || !IsAreaSharePattern(Token(line, 2)) ||
            !Format::SameName(Token(line, 1), "NodalLoad"))
            continue;
        if (runs.count(Format::NameKey(Token(line, 2))) == 0) continue;
        // A later line of a node sets its load again, as the engine sets it.
        NodalShare& share = shareOf(Token(line, 2), Token(line, 3));
        share.line = line;
        share.file = {};
        for (unsigned k = 0; k < 6 && 4 + k < TokenCount(line); ++k) share.file[k] = ToDouble(Token(line, 4 + k));
    }
    const auto takeModel = [&](Node* node) {
        for (const auto& [caseName, loads] : node->nodalLoads) {
            if (!IsAreaSharePattern(caseName)) continue;
            const std::string key = Format::NameKey(caseName);
            if (runs.count(key) == 0 && saveRuns.count(key) == 0) continue;
            NodalShare& share = shareOf(caseName, node->name);
            share.inModel = true;
            for (std::size_t k = 0; k < 6 && k < loads.size(); ++k) share.model[k] += loads[k];
        }
    };
    if (!runs.empty() || !saveRuns.empty()) {
        for (Node* node : nodeDB->primaryNodes) takeModel(node);
        for (Node* node : nodeDB->twinNodes) takeModel(node);
    }
    for (const std::string& key : order) {
        const NodalShare& share = nodal.at(key);
        const std::string caseKey = key.substr(0, key.find('\n'));
        // What the engine applied on the file and applies on the save under the pattern.
        const std::array<double, 6> ran = share.line != NoLine ? share.file : std::array<double, 6>{};
        const std::array<double, 6> runsOnSave =
            saveRuns.count(caseKey) != 0 || runs.count(caseKey) != 0 ? share.model : std::array<double, 6>{};
        std::string note;
        RecordLineComparison::Settle(
            SameShare(ran, runsOnSave), {},
            [&]() -> bool {
                const std::string give = areasGive(share.inModel, Numbers(share.model));
                if (share.line != NoLine)
                    throw ReaderError(ModelFileRefusals::Refusal::AreaNodalShareDiffers,
                                      {share.caseName, share.nodeName, lineOf(share.line), LineText(share.line), give});
                throw ReaderError(ModelFileRefusals::Refusal::AreaNodalShareNotRun,
                                  {share.nodeName, give, share.caseName,
                                   runs.count(caseKey) != 0 ? "no line of the file gives the node that load"
                                                            : "no analysis line of the file names " + share.caseName});
            },
            note);
    }

    // ---- beam shares ----
    // Before any analysis the engine loads each element with the records of its element-load case
    // (token 9) times their factors in the case and the element's own factor (token 10). Compared
    // only where the file lists a share or the model holds one.
    // A record lists a share where the text after one of its "_" begins with the share prefix.
    const auto namesAShare = [](std::string_view record) {
        for (std::size_t at = record.find('_'); at != std::string_view::npos; at = record.find('_', at + 1))
            if (IsAreaSharePattern(record.substr(at + 1))) return true;
        return false;
    };
    bool anyShare = false;
    for (const unsigned line : LinesOf("ELEMLOADCASE"))
        for (unsigned k = 2; k < TokenCount(line) && !anyShare; k += 2) anyShare = namesAShare(Token(line, k));
    const std::vector<LineElement*> lineElements = ElementDB::Instance()->GetAllLineElements();
    for (const LineElement* element : lineElements) {
        if (anyShare) break;
        for (const auto& load : element->elementLoads) anyShare = anyShare || IsAreaSharePattern(load->name);
    }
    if (!anyShare) return;
    // (The given-again load lines are named once the index is first asked.)
    IndexEngineLoadLines();
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> elementLine;
    for (const char* type : {"BEAMCOLUMN", "TRUSS"})
        for (unsigned line : ElementLinesOf(type)) {
            if (TokenCount(line) < 3) continue;
            unsigned& at = elementLine[Token(line, 2)];
            at = std::max(at, line);
        }
    const AnalysisFactory& analyses = *AnalysisFactory::Instance();
    struct BeamShare {
        std::string record;
        unsigned line = NoLine;  // the file's fixed-end-force line, or its element-load case line
        bool listed = false, defined = false, inModel = false;
        bool ranOnFile = true;  // its load case is one a case the file ran applies
        bool fileGlobal = false, modelGlobal = false;
        std::array<double, 12> file{}, model{};
    };
    std::vector<BeamShare> shares;
    for (LineElement* element : lineElements) {
        if (element->kind != kBeamColumn && element->kind != kTruss) continue;
        const auto lineOfElement = elementLine.find(element->name);
        if (lineOfElement == elementLine.end()) continue;
        const unsigned line = lineOfElement->second;
        shares.clear();
        const auto shareNamed = [&shares](const std::string& record) -> BeamShare& {
            for (BeamShare& share : shares)
                if (Format::SameName(share.record, record)) return share;
            BeamShare& made = shares.emplace_back();
            made.record = record;
            return made;
        };
        // (The first step found each element line's case and each case's records.)
        const unsigned caseLine = TokenCount(line) > 9 ? loadLineLinks_[line] : NoLine;
        // The file's tokens as every number of the lines is read, so that one that is no number is
        // named.
        const double fileFactor = TokenCount(line) > 10 ? ToDouble(Token(line, 10)) : 0.0;
        for (unsigned k = 2; caseLine != NoLine && k < TokenCount(caseLine); k += 2) {
            if (!IsAreaShareRecord(Token(caseLine, k), element->name)) continue;
            BeamShare& share = shareNamed(Token(caseLine, k));
            share.listed = true;
            const unsigned fef = CaseRecordLine(caseLine, k);
            if (k + 1 >= TokenCount(caseLine) || fef == NoLine) {
                // The engine stops on a record it lacks (or a name without its factor).
                share.line = caseLine;
                continue;
            }
            share.defined = true;
            share.line = fef;
            const int direction = ToInt(Token(fef, 3));
            share.fileGlobal = direction == 1 || direction == -1;
            const double factor = ToDouble(Token(caseLine, k + 1)) * fileFactor;
            for (unsigned f = 0; f < 12 && 4 + f < TokenCount(fef); ++f)
                share.file[f] += ToDouble(Token(fef, 4 + f)) * factor;
        }
        if (element->WritesEngineElementLoads()) {
            const double elementFactor = element->EngineLoadFactor();
            for (const auto& load : element->elementLoads) {
                if (!IsAreaSharePattern(load->name)) continue;
                const std::string* pattern = LineElement::EnginePattern(*load);
                const std::string record = element->name + '_' + load->name;
                if (pattern == nullptr) continue;
                BeamShare& share = shareNamed(record);
                share.inModel = true;
                share.ranOnFile = std::find(casesWithoutEngineLine_.begin(), casesWithoutEngineLine_.end(), *pattern) ==
                                  casesWithoutEngineLine_.end();
                share.modelGlobal = load->CheckUserDefinedGlobal();
                const double factor = ShareReal(analyses.GravityFactorText(*pattern)) * elementFactor;
                for (std::size_t f = 0; f < 12 && f < load->fixedEndForces.size(); ++f)
                    share.model[f] += ShareReal(LineElement::EngineForceText(*load, f, elementFactor)) * factor;
            }
        }
        for (const BeamShare& share : shares) {
            if (!share.listed && (!share.inModel || !share.ranOnFile)) continue;
            const bool same = share.listed && share.defined && share.inModel && share.fileGlobal == share.modelGlobal &&
                              SameShare(share.file, share.model);
            std::string note;
            RecordLineComparison::Settle(
                same, {},
                [&]() -> bool {
                    const std::string elementLine = lineOf(line);
                    const std::string give =
                        areasGive(share.inModel, Numbers(share.model) + (share.modelGlobal ? " in global axes" : ""));
                    if (!share.listed)
                        throw ReaderError(
                            ModelFileRefusals::Refusal::AreaBeamShareNotRun,
                            {element->name, elementLine, give, share.record,
                             caseLine == NoLine
                                 ? "the element line names no element-load case of the file"
                                 : "its element-load case of line " + lineOf(caseLine) + " does not list it"});
                    // (A record no ElementLoad FEF line defines refused the open at its first step.)
                    throw ReaderError(ModelFileRefusals::Refusal::AreaBeamShareDiffers,
                                      {element->name, elementLine, share.record, lineOf(share.line),
                                       Numbers(share.file) + (share.fileGlobal ? " in global axes" : ""), give});
                },
                note);
        }
    }
}
