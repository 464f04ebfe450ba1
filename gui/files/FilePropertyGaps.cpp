/*
 * Finds the elements of a model text whose lines name something the text does not define, and
 * words a note about them. FileLines reads the text once into name sets, property lines and
 * element records; nothing is judged until that pass is over, so a line may name what a later line
 * defines. Note then walks the kept element lines in file order, sending Element lines to
 * ElementLineLack and GUI_Element records to RecordAloneLack. ElementLineLack decides that
 * something is lacking, and the helper for the element's kind only picks the words, following the
 * record back to its section or property set. Entries with a gap go on to PropertyGaps::Note.
 */
#include "files/FilePropertyGaps.h"

#include "Format/ElementReferences.h"
#include "Format/InputText.h"
#include "model/NameList.h"
#include "model/PropertyGaps.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace FilePropertyGaps {

namespace {

using PropertyGaps::Effect;
using PropertyGaps::Gap;
using PropertyGaps::Kind;
using Tokens = std::vector<std::string>;
using NameSet = std::unordered_set<std::string, Format::NameHash, Format::NameEqual>;
template <class Value>
using NameMap = std::unordered_map<std::string, Value, Format::NameHash, Format::NameEqual>;

// The program's own marks of none, which a save writes for a record an element lacks.
bool IsMark(const std::string& token)
{
    // Compared byte for byte, unlike the names in the sets and maps, which go through Format's
    // hash and equality.
    return token == "Undefined!" || token == "!MATERIAL" || token == "!PEP" || token == "GUI_UNDEFINED!";
}

const std::string& At(const Tokens& tokens, std::size_t k)
{
    // Static because a reference to it is returned: a token past the end of a short line reads as
    // empty text. For a token that exists, the reference lives only as long as the caller's
    // tokens.
    static const std::string none;
    return k < tokens.size() ? tokens[k] : none;
}

// What the analysis program and the program read of the file: the names its lines define, its
// element lines in order, and the program's records beside them.
struct FileLines {
    NameSet materials;
    // Each Section line's tag with its place among the section lines (the last line of a tag).
    NameMap<std::size_t> sections;
    // The whole line is kept because DamperLack reads tokens 3 and 4 of it; for panel and joint
    // sets only the tag's existence is asked.
    NameMap<Tokens> velocitySets;  // GUI_DAPMER_PROPERTIES by tag
    NameSet panelSets;
    NameSet jointSets;
    // The Element lines and the GUI_Element records, in the file's order.
    std::vector<Tokens> elementLines;
    // Filled from the whole file before Note asks it, so a GUI_Element record standing ahead of
    // its Element line still counts as accompanied.
    NameSet namesOfElementLines;
    // The record of each element (type word upper-cased and name), the last of them.
    NameMap<Tokens> records;

    explicit FileLines(std::string_view text);
    const Tokens* RecordOf(std::string_view type, const std::string& name) const
    {
        // The type must come in upper case, as the keys are stored: truss T1 is found under "TRUSS
        // T1". The pointer goes into the map, so it holds only while this FileLines lives.
        const auto found = records.find(std::string(type) + " " + name);
        return found != records.end() ? &found->second : nullptr;
    }
};

FileLines::FileLines(std::string_view text)
{
    std::size_t lineNumber = 0;
    std::size_t sectionPlace = 0;
    // A last line without a newline is still read: end becomes the text's size and at goes one
    // past it, which ends the loop.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Line 1 is the header, line 2 the title.
        if (++lineNumber <= 2) continue;
        // Cutting at the carriage return gives the same tokens for both kinds of line ending;
        // without one, find returns npos and the whole line stays.
        Tokens tokens = Format::SplitTokens(line.substr(0, line.find('\r')));
        if (tokens.empty() || !Format::IsCommandToken(tokens[0])) continue;
        // Tested before the token count, since a stop line may be a single word. Nothing after it
        // is read, so definitions there do not count.
        if (Format::IsStopToken(tokens[0])) break;
        const std::string& keyword = tokens[0];
        // Makes tokens[1] and tokens[2] valid in every branch below; later positions are read
        // through At.
        if (tokens.size() < 3) continue;
        if (Format::SameName(keyword, "Material")) {
            materials.insert(tokens[2]);
        } else if (Format::SameName(keyword, "Section")) {
            // The place advances for repeated tags too: lines A, B, A leave A at 2 and B at 1.
            sections.insert_or_assign(tokens[2], sectionPlace++);
        } else if (Format::SameName(keyword, "GUI_DAPMER_PROPERTIES")) {
            velocitySets.insert_or_assign(tokens[1], tokens);
        } else if (Format::SameName(keyword, "GUI_PANEL_ELEMENT_PROPERTIES")) {
            panelSets.insert(tokens[1]);
        } else if (Format::SameName(keyword, "GUI_JOINT_ELEMENT_PROPERTIES")) {
            jointSets.insert(tokens[1]);
        } else if (Format::SameName(keyword, "Element")) {
            namesOfElementLines.insert(tokens[2]);
            elementLines.push_back(std::move(tokens));
        } else if (Format::SameName(keyword, "GUI_Element")) {
            // The record takes a copy first, because the next line moves the tokens away.
            records.insert_or_assign(Format::NameKey(tokens[1]) + " " + tokens[2], tokens);
            elementLines.push_back(std::move(tokens));
        }
    }
}

Kind KindOfType(const std::string& type)
{
    if (Format::SameName(type, "Truss")) return Kind::Truss;
    if (Format::SameName(type, "BeamColumn")) return Kind::BeamColumn;
    if (Format::SameName(type, "Damper") || Format::SameName(type, "BilinearDamper") ||
        Format::SameName(type, "VD_Element"))
        return Kind::Damper;
    if (Format::SameName(type, "Panel")) return Kind::Panel;
    if (Format::SameName(type, "Joint") || Format::SameName(type, "SixDJoint")) return Kind::Joint;
    return Kind::Other;
}

// A lack at the line of the section: the analysis program stops there first.
struct Lack {
    Gap gap;
    std::size_t sectionPlace = PropertyGaps::kElementLine;
};

Lack Stops(std::string what) { return {{Effect::Stops, std::move(what)}}; }

// The words of a material the line names that the file does not define.
std::string MaterialWords(const std::string& material)
{
    return IsMark(material) ? "no material" : "material " + material + " is not defined";
}

// A material of a section line's element that the file does not define.
Lack SectionMaterialLack(const FileLines& file, const std::string& section, const std::string& material,
                         const std::string& ofWords)
{
    Lack lack =
        Stops(IsMark(material) ? "section " + section + ofWords + " has no material"
                               : "material " + material + " of section " + section + ofWords + " is not defined");
    // Replaces the default kElementLine with the place of the section line. Both callers have
    // already found the section, so the lookup succeeds for them.
    if (const auto found = file.sections.find(section); found != file.sections.end()) lack.sectionPlace = found->second;
    return lack;
}

// Called with a material already known to be undefined; the record only decides how to say it. If
// the record's token 5 is S1 and S1 is a defined section, M9 gives "material M9 of section S1 is
// not defined"; without a record it is "material M9 is not defined".
Lack TrussLack(const FileLines& file, const Tokens& line, const std::string& material)
{
    const Tokens* record = file.RecordOf("TRUSS", At(line, 2));
    if (record == nullptr) return Stops(MaterialWords(material));
    const std::string& section = At(*record, 5);
    if (IsMark(section)) return Stops("no section");
    if (file.sections.count(section) == 0) return Stops("section " + section + " is not defined");
    return SectionMaterialLack(file, section, material, "");
}

Lack DamperLack(const FileLines& file, const Tokens& line, const std::string& material)
{
    const Tokens* record = file.RecordOf("VD_ELEMENT", At(line, 2));
    if (record == nullptr) return Stops(MaterialWords(material));
    const std::string& tag = At(*record, 5);
    const auto set = file.velocitySets.find(tag);
    // Only a set marked DEFINED_By_SECTION leads on to a section, whose tag is token 4. An unknown
    // set, or one defined otherwise, falls back to naming the material alone.
    if (set == file.velocitySets.end() || !Format::SameName(At(set->second, 3), "DEFINED_By_SECTION"))
        return Stops(MaterialWords(material));
    const std::string& section = At(set->second, 4);
    if (file.sections.count(section) == 0) return Stops("property set " + tag + " has no section");
    return SectionMaterialLack(file, section, material, " of property set " + tag);
}

Lack PanelLack(const FileLines& file, const Tokens& line, const std::string& material)
{
    const Tokens* record = file.RecordOf("PANEL", At(line, 2));
    // A panel without a record gets the mark "!PEP", so it takes the same "no property set" way
    // out as a record holding a mark.
    const std::string tag = record != nullptr ? At(*record, 7) : std::string("!PEP");
    if (IsMark(tag)) return Stops("no property set");
    if (file.panelSets.count(tag) == 0) return Stops("property set " + tag + " is not defined");
    return Stops(IsMark(material) ? "property set " + tag + " has no material"
                                  : "material " + material + " of property set " + tag + " is not defined");
}

Lack JointLack(const FileLines& file, const Tokens& line, const Format::ElementReferences& references)
{
    static constexpr const char* kDofWords[] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
    const Tokens* record = file.RecordOf("JOINT", At(line, 2));
    std::vector<std::string> lacking;
    std::string firstMaterial;
    // Unlike the other kinds, a joint's whole material range is scanned, to list every direction
    // that lacks one. The caller found an undefined material in this same range, so firstMaterial
    // is set after the loop.
    for (int k = references.firstMaterial; k <= references.lastMaterial && static_cast<std::size_t>(k) < line.size();
         ++k) {
        const std::string& material = line[static_cast<std::size_t>(k)];
        if (file.materials.count(material) != 0) continue;
        if (firstMaterial.empty()) firstMaterial = material;
        // The offset from the first material gives the direction: with firstMaterial 5, token 7 is
        // offset 2, "DZ". The remainder starts over at "DX" after six.
        lacking.emplace_back(kDofWords[(k - references.firstMaterial) % 6]);
    }
    if (record == nullptr || IsMark(At(*record, 5))) return Stops(MaterialWords(firstMaterial));
    const std::string& tag = At(*record, 5);
    if (references.lastMaterial > references.firstMaterial)
        return Stops("property set " + tag + " has no material for " + NameList::Of(lacking));
    return Stops(IsMark(firstMaterial) ? "property set " + tag + " has no material"
                                       : "material " + firstMaterial + " of property set " + tag + " is not defined");
}

// What the analysis program stops at on an Element line: the first section or material it
// names that the file does not define, in the order it looks them up.
Lack ElementLineLack(const FileLines& file, const Tokens& line)
{
    const Format::ElementReferences* references = Format::FindElementReferences(At(line, 1));
    if (references == nullptr) return {};
    const int count = static_cast<int>(line.size());
    // A line too short to hold its nodes is not judged: with firstNode 3 and 2 nodes it needs 5
    // tokens.
    if (count < references->firstNode + references->nodes) return {};
    const Kind kind = KindOfType(At(line, 1));
    // The section comes before the materials, and the first lack found returns, so an element is
    // reported for one cause even when both are undefined.
    if (references->Names(references->section, count)) {
        const std::string& section = line[static_cast<std::size_t>(references->section)];
        if (file.sections.count(section) == 0)
            return Stops(IsMark(section) ? std::string("no section") : "section " + section + " is not defined");
    }
    if (references->firstMaterial == Format::kNoToken) return {};
    for (int k = references->firstMaterial; k <= references->lastMaterial && k < count; ++k) {
        const std::string& material = line[static_cast<std::size_t>(k)];
        if (file.materials.count(material) != 0) continue;
        switch (kind) {
        case Kind::Truss: return TrussLack(file, line, material);
        case Kind::Damper: return DamperLack(file, line, material);
        case Kind::Panel: return PanelLack(file, line, material);
        case Kind::Joint: return JointLack(file, line, *references);
        default: return Stops(MaterialWords(material));
        }
    }
    return {};
}

// A damper's or joint's record without an Element line of its name: the analysis program runs
// without the element.
Gap RecordAloneLack(const FileLines& file, const Tokens& record)
{
    const std::string& type = At(record, 1);
    const bool damper = Format::SameName(type, "VD_Element");
    if (!damper && !Format::SameName(type, "Joint")) return {};
    const std::string& tag = At(record, 5);
    // Marks are caught before the lookup, so the note says "no property set" and does not quote
    // the mark as an undefined tag.
    if (IsMark(tag)) return {Effect::LeftOut, "no property set"};
    const bool defined = damper ? file.velocitySets.count(tag) != 0 : file.jointSets.count(tag) != 0;
    if (!defined) return {Effect::LeftOut, "property set " + tag + " is not defined"};
    return {};
}

}  // namespace

std::string Note(std::string_view text)
{
    const FileLines file(text);
    std::vector<PropertyGaps::Named> elements;
    for (const Tokens& line : file.elementLines) {
        PropertyGaps::Named named;
        named.kind = KindOfType(At(line, 1));
        named.name = At(line, 2);
        // An Element line is judged by itself; a record is judged only when no Element line bears
        // its name, so one element is not listed twice.
        if (Format::SameName(At(line, 0), "Element")) {
            const Lack lack = ElementLineLack(file, line);
            named.gap = lack.gap;
            named.sectionPlace = lack.sectionPlace;
        } else if (file.namesOfElementLines.count(named.name) == 0) {
            named.gap = RecordAloneLack(file, line);
        }
        if (named.gap.effect != Effect::None) elements.push_back(std::move(named));
    }
    return PropertyGaps::Note(elements);
}

std::optional<std::string> NoteOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is asked: an empty file sets the fail state on text, not on in, and so
    // still counts as read.
    if (in.bad()) return std::nullopt;
    return Note(text.str());
}

}  // namespace FilePropertyGaps
