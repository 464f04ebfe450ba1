#include "Node.h"
#include "model/AreaLoadDistribution.h"

#include "Format/InputText.h"
#include "KeptLineStore.h"
#include "base/ModelText.h"
#include "records/AnalysisFactory.h"
#include "records/CaseNumber.h"

#include <ostream>
#include <sstream>
#include <string_view>

namespace {

// Patterns of the analysis-case store that the engine's analyses apply: the patterns of the
// enabled gravity cases, and the names used by enabled load-control or displacement-control cases.
bool IsGravityPattern(const std::string& caseName)
{
    return AnalysisFactory::Instance()->GravityPatterns().count(caseName) != 0;
}

bool IsControlPattern(const std::string& caseName)
{
    const AnalysisFactory& store = *AnalysisFactory::Instance();
    return store.LoadControlPatternNames().count(caseName) != 0 || store.DispControlPatternNames().count(caseName) != 0;
}

}  // namespace

namespace {

// Whether the node stands where the coordinates as read put it.
bool StandsAsRead(const Node& node)
{
    return node.placeAsRead && static_cast<float>((*node.placeAsRead)[0]) == node.x &&
           static_cast<float>((*node.placeAsRead)[1]) == node.y && static_cast<float>((*node.placeAsRead)[2]) == node.z;
}

// A coordinate as the reader takes back its six significant digits.
float SixDigits(float value)
{
    if (!ModelText::Holdable(value)) return value;
    const std::string text = ModelText::Number(value);
    return static_cast<float>(Format::ParseReal(text.c_str(), nullptr));
}

}  // namespace

std::array<float, 3> Node::WrittenCoordinates() const
{
    if (StandsAsRead(*this)) return {x, y, z};
    return {SixDigits(x), SixDigits(y), SixDigits(z)};
}

std::string Node::PlaceText() const
{
    if (StandsAsRead(*this))
        return ExactNumber((*placeAsRead)[0]) + ' ' + ExactNumber((*placeAsRead)[1]) + ' ' +
               ExactNumber((*placeAsRead)[2]);
    return ModelText::Number(x) + ' ' + ModelText::Number(y) + ' ' + ModelText::Number(z);
}

// Loads derived from the area loads of a gravity pattern stand under "GUI_AREA_LOAD_" + its name
// and reach the engine with it.
bool Node::LoadReachesEngine(const std::string& caseName)
{
    // The analyses kept as text name their patterns themselves.
    if (IsGravityPattern(caseName) || IsControlPattern(caseName) || KeptLineStore::Instance()->NamesPattern(caseName))
        return true;
    const std::string_view name = caseName;
    const std::string_view kSharePrefix = AreaLoadDistribution::kDerivedCasePrefix;
    return name.size() > kSharePrefix.size() && name.substr(0, kSharePrefix.size()) == kSharePrefix &&
           IsGravityPattern(std::string(name.substr(kSharePrefix.size())));
}

namespace {

void WriteLoadLine(std::ostream& out, std::string_view keyword, const std::string& caseName,
                   const std::string& nodeName, const std::vector<double>& loads)
{
    out << keyword << ModelText::Name(caseName) << ' ' << ModelText::Name(nodeName) << ' ';
    // A load the user gave (typed, or read from a file) is written as the number it is, so that a
    // save applies what the file applied; the floor areas' shares, which the program works out
    // again at each open, in six digits.
    const bool share = std::string_view(caseName).rfind(AreaLoadDistribution::kDerivedCasePrefix, 0) == 0;
    // Six components whatever the vector holds, so that the engine always gets a complete line.
    for (std::size_t i = 0; i < 6; ++i) {
        const double value = i < loads.size() ? loads[i] : 0.0;
        out << (share ? ModelText::Number(value) : ExactNumber(value)) << ' ';
    }
    out << ModelText::EndOfLine;
}

}  // namespace

std::string Node::EngineLoadLine(const std::string& caseName, const std::string& nodeName,
                                 const std::vector<double>& loads)
{
    std::ostringstream out;
    WriteLoadLine(out, "LoadPattern  NodalLoad  ", caseName, nodeName, loads);
    return out.str();
}

void Node::WriteNodalLoads(std::ostream& out) const
{
    for (const auto& [caseName, loads] : nodalLoads) {
        const auto asRecord = loadsAsRecord.find(caseName);
        const bool recordOnly = asRecord != loadsAsRecord.end() && asRecord->second == loads;
        if (!recordOnly && LoadReachesEngine(caseName))
            WriteLoadLine(out, "LoadPattern  NodalLoad  ", caseName, name, loads);
        WriteLoadLine(out, "GUI_LoadPattern  NodalLoad  ", caseName, name, loads);
    }
}

void Node::WriteSprings(std::ostream& out) const
{
    static constexpr const char* kDiagonal[] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};
    out << "Spring  " << ModelText::Name(name) << "  ";
    for (const char* key : kDiagonal) {
        const auto it = springs.find(key);
        out << (it == springs.end() ? std::string("0") : HeldNumber(it->second)) << "  ";
    }
    for (const auto& [key, value] : springs)
        if (key.size() > 3) out << key << "  " << HeldNumber(value) << "  ";
    out << ModelText::EndOfLine;
}
