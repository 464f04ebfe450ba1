// Records kept as read: the lines of a record whose numbers no model file can hold as the model
// would write them (a sum of loads, an area, a section property beyond the range of the model's
// numbers) are kept as text, so that every save writes the file's own lines for it. The open
// finds such a record by writing the model once in memory (ModelFile::Open); this file finds the
// record's lines and keeps them.
#include "files/ReadKORVAL.h"

#include "base/ModelText.h"

#include <algorithm>
#include <unordered_set>

namespace {

// One keyword of a record: where its line names the record (token positions, the first of them
// perhaps under a prefix), and whether a line of it can stand for the record it belongs to.
struct HeldMember {
    const char* keyword;  // upper case
    std::vector<unsigned> key;
    const char* prefix;
    bool seeds;
};

// The lines that make one record, the word that names it in a note, whether other records name
// it (then keeping it as read would take it from them) and whether a number its read refuses is
// kept as read (a line of the program's own records that nothing else needs).
struct HeldFamily {
    const char* label;
    std::vector<HeldMember> members;
    bool named;
    bool heldOnRead;
};

const std::vector<HeldFamily>& HeldFamilies()
{
    static const std::vector<HeldFamily> families = {
        {"AREA", {{"GUI_AREA", {1}, "", true}, {"GUI_AREA_LOAD", {1}, "", true}}, false, true},
        {"Nodal load", {{"GUI_LOADPATTERN", {1, 2, 3}, "", true}, {"LOADPATTERN", {1, 2, 3}, "", true}}, false, true},
        {"Element load", {{"GUI_ELEMENTLOAD", {1, 2, 3}, "", true}}, false, true},
        // A damper with its stiffness writes its own material, named after it; an element's loads
        // go with it.
        {"Element",
         {{"ELEMENT", {2}, "", true},
          {"GUI_ELEMENT", {2}, "", true},
          {"MATERIAL", {2}, "GUI_dp0xMat0f_of_", false},
          {"GUI_ELEMENTLOAD", {3}, "", false}},
         true,
         false},
        {"Section",
         {{"GUI_SECTION", {2}, "", true},
          {"SECTION", {2}, "", true},
          {"GUI_SECTION_PROPERTY_FACTOR", {1}, "", true},
          {"GUI_REBAR", {1}, "", true},
          {"GUI_SECTION_DISPLAY_COLOR", {1}, "", true}},
         true,
         true},
        {"Material", {{"MATERIAL", {2}, "", true}}, true, false},
        {"Node",
         {{"NODE", {1}, "", true},
          {"DOF", {1}, "", true},
          {"MASS", {1}, "", true},
          {"SPRING", {1}, "", true},
          {"GUI_NODE", {1}, "", true}},
         true,
         false},
    };
    return families;
}

// The family and member a keyword seeds; null when none.
std::pair<const HeldFamily*, const HeldMember*> HeldSeedOf(const std::string& keyword)
{
    for (const HeldFamily& family : HeldFamilies())
        for (const HeldMember& member : family.members)
            if (member.seeds && keyword == member.keyword) return {&family, &member};
    return {nullptr, nullptr};
}

KeptLineStore::Place HeldPlaceOf(const std::string& keyword)
{
    using Place = KeptLineStore::Place;
    if (keyword == "ELEMENT" || keyword == "GUI_ELEMENT" || keyword == "GUI_ELEMENTLOAD") return Place::Elements;
    if (keyword == "SECTION" || keyword == "MATERIAL" || keyword.rfind("GUI_SECTION", 0) == 0 || keyword == "GUI_REBAR")
        return Place::Sections;
    if (keyword == "ANALYSIS") return Place::Analyses;
    if (keyword == "OUTPUT") return Place::Outputs;
    // Load patterns, and the program's own lines the engine passes over.
    return Place::LoadPatterns;
}

}  // namespace

void ReadKORVAL::HoldAsRead(std::map<unsigned, std::string> lines) { heldLines = std::move(lines); }

bool ReadKORVAL::IsHeld(unsigned line) const { return heldLines.count(FileLineNumber(line)) != 0; }

void ReadKORVAL::KeepHeldLines()
{
    if (heldLines.empty()) return;
    // The nodes the kept lines name cannot be deleted while the lines are kept.
    std::unordered_set<std::string> nodeNames;
    for (unsigned line = 0; line < lineCount; ++line)
        if (!IsHeld(line) && UpperCase(Token(line, 0)) == "NODE") nodeNames.insert(Token(line, 1));
    for (unsigned line = 0; line < lineCount; ++line) {
        const auto held = heldLines.find(FileLineNumber(line));
        if (held == heldLines.end()) continue;
        std::vector<std::string> nodes;
        for (unsigned k = 1; k < TokenCount(line); ++k)
            if (nodeNames.count(Token(line, k)) != 0) nodes.push_back(Token(line, k));
        Keep(HeldPlaceOf(UpperCase(Token(line, 0))), line, nodes);
        if (!held->second.empty()) AddNote(held->second);
    }
}

std::vector<unsigned> ReadKORVAL::RecordFileLines(unsigned seed, std::string& label, std::string& refusal) const
{
    refusal.clear();
    const std::string keyword = UpperCase(Token(seed, 0));
    const auto [family, member] = HeldSeedOf(keyword);
    if (family == nullptr) {
        refusal = "no record of its kind can be kept as read";
        return {};
    }
    std::vector<std::string> key;
    for (unsigned position : member->key) key.push_back(Token(seed, position));
    label = family->label;
    for (std::size_t k = key.size() > 1 ? 1 : 0; k < key.size(); ++k) label += " " + key[k];

    // Every line of the family whose key is the seed's.
    std::vector<unsigned> lines;
    for (unsigned line = 0; line < lineCount; ++line) {
        const std::string word = UpperCase(Token(line, 0));
        for (const HeldMember& other : family->members) {
            if (word != other.keyword) continue;
            bool same = other.key.size() == key.size();
            for (std::size_t k = 0; same && k < key.size(); ++k) {
                const std::string expected = (k == 0 ? std::string(other.prefix) : std::string()) + key[k];
                same = k == 0 && *other.prefix != '\0'
                           ? ModelText::EqualsIgnoringCase(Token(line, other.key[k]), expected)
                           : Token(line, other.key[k]) == expected;
            }
            if (same) lines.push_back(line);
            break;
        }
    }
    if (family->named) {
        // Kept as text, the record would be lost to every other record that names it.
        const std::string& name = key.back();
        std::vector<bool> inRecord(lineCount, false);
        for (unsigned line : lines) inRecord[line] = true;
        for (unsigned line = 0; line < lineCount; ++line) {
            if (inRecord[line] || IsHeld(line)) continue;
            for (unsigned k = 1; k < TokenCount(line); ++k)
                if (Token(line, k) == name) {
                    refusal = "line " + std::to_string(FileLineNumber(line)) + " names it";
                    return {};
                }
        }
    }
    std::vector<unsigned> fileLines;
    for (unsigned line : lines) fileLines.push_back(FileLineNumber(line));
    return fileLines;
}

std::vector<unsigned> ReadKORVAL::RecordFileLinesOfLine(unsigned fileLine, bool onRead, std::string& label,
                                                        std::string& refusal) const
{
    for (unsigned line = 0; line < lineCount; ++line) {
        if (FileLineNumber(line) != fileLine) continue;
        if (onRead) {
            const auto [family, member] = HeldSeedOf(UpperCase(Token(line, 0)));
            if (family == nullptr || !family->heldOnRead) {
                refusal = "no record of its kind can be kept as read";
                return {};
            }
        }
        return RecordFileLines(line, label, refusal);
    }
    refusal = "no record of its kind can be kept as read";
    return {};
}

std::vector<unsigned> ReadKORVAL::RecordFileLinesOf(const std::string& keyword, const std::vector<std::string>& tokens,
                                                    std::string& label, std::string& refusal) const
{
    // The lines the record's writer names (an empty token matches any), each with its record.
    // The program's own line of an engine record ("GUI_Element" beside "Element") stands for it too.
    const std::string word = UpperCase(keyword);
    const std::string own = "GUI_" + word;
    std::vector<unsigned> all;
    refusal = "no line of the file holds it";
    for (unsigned line = 0; line < lineCount; ++line) {
        const std::string lineWord = UpperCase(Token(line, 0));
        if (IsHeld(line) || (lineWord != word && lineWord != own)) continue;
        bool same = true;
        for (std::size_t k = 0; same && k < tokens.size(); ++k)
            same = tokens[k].empty() ||
                   ModelText::EqualsIgnoringCase(Token(line, static_cast<unsigned>(k + 1)), tokens[k]);
        if (!same) continue;
        std::vector<unsigned> lines = RecordFileLines(line, label, refusal);
        if (lines.empty()) return {};
        all.insert(all.end(), lines.begin(), lines.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    if (!all.empty()) refusal.clear();
    return all;
}
