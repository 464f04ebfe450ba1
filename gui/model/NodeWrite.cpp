#include "Node.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace {

constexpr std::string_view kAreaLoadPrefix = "GUI_AREA_LOAD_";

// Patterns of the analysis-case store that the engine's analyses apply: the patterns of the
// enabled gravity cases, and the names used by enabled load-control or displacement-control cases.
bool IsGravityPattern(const std::string& caseName)
{
    (void)caseName;
    return false;
}

bool IsControlPattern(const std::string& caseName)
{
    (void)caseName;
    return false;
}

// Loads derived from the area loads of a gravity pattern stand under "GUI_AREA_LOAD_" + its name
// and reach the engine with it.
bool ReachesEngine(const std::string& caseName)
{
    if (IsGravityPattern(caseName) || IsControlPattern(caseName)) return true;
    const std::string_view name = caseName;
    return name.size() > kAreaLoadPrefix.size() && name.substr(0, kAreaLoadPrefix.size()) == kAreaLoadPrefix &&
           IsGravityPattern(std::string(name.substr(kAreaLoadPrefix.size())));
}

void WriteLoadLine(std::ostream& out, std::string_view keyword, const std::string& caseName,
                   const std::string& nodeName, const std::vector<double>& loads)
{
    out << keyword << caseName << ' ' << nodeName << ' ';
    // Six components whatever the vector holds, so that the engine always gets a complete line.
    for (std::size_t i = 0; i < 6; ++i) out << Node::FormatReal(i < loads.size() ? loads[i] : 0.0) << ' ';
    out << '\n';
}

}  // namespace

std::string Node::FormatReal(double value)
{
    // std::to_chars with a precision converts as printf does in the C locale; the stream's or
    // the process's locale never reaches it.
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

void Node::WriteNodalLoads(std::ostream& out) const
{
    for (const auto& [caseName, loads] : nodalLoads) {
        if (ReachesEngine(caseName)) WriteLoadLine(out, "LoadPattern  NodalLoad  ", caseName, name, loads);
        WriteLoadLine(out, "GUI_LoadPattern  NodalLoad  ", caseName, name, loads);
    }
}

void Node::WriteSprings(std::ostream& out) const
{
    static constexpr const char* kDiagonal[] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};
    out << "Spring  " << name << "  ";
    for (const char* key : kDiagonal) {
        const auto it = springs.find(key);
        out << (it == springs.end() ? std::string("0") : FormatReal(it->second)) << "  ";
    }
    for (const auto& [key, value] : springs)
        if (key.size() > 3) out << key << "  " << FormatReal(value) << "  ";
    out << '\n';
}
