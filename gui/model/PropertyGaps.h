#pragma once

#include <string>
#include <vector>

#include <cstddef>

class ElementDB;
class JointElement;
class LineElement;
class PanelElement;
class SectionFlyweight;

// The elements a save gives the analysis program without the records their engine lines name, and
// the note that names them.
//
// A truss's engine line names its section's axial material, a beam-column's its section, a
// damper's (with a property set that gives its spring by a section) that section's axial material,
// a panel's and a joint's the materials of their property sets; a save writes the mark of none
// ("Undefined!", "!MATERIAL", "GUI_UNDEFINED!") or the name the model file gave for a record the
// model does not define, and the analysis program stops at the first such line in the file
// ("Material: !MATERIAL doesn't exist!"). A damper or a joint without a property set writes its
// record alone: the analysis program runs without it. The file is written all the same (a model
// is built before its properties are assigned); the save says so, and so does the variant a
// gravity run writes, before the analysis program starts, and so does the open of such a file.
namespace PropertyGaps {

enum class Effect {
    None,     // the engine line names what the model holds, or the file gives no engine line
    Stops,    // the engine line names a material or section the model does not hold
    LeftOut,  // a damper or joint without its property set: the analysis program runs without it
};

struct Gap {
    Effect effect = Effect::None;
    // What it lacks: "no section", "section S9 is not defined", "section S1 has no material",
    // "material M9 of section S1 is not defined", "property set VD1 has no section", "section S1 of
    // property set VD1 has no material", "no property set", "property set VD9 is not defined",
    // "property set WALL has no material", "property set J6 has no material for DX and RZ".
    std::string what;
    // The section whose own line the analysis program stops at (a section without its material):
    // it reads every section line before the first element line.
    const SectionFlyweight* atSection = nullptr;
};

// The element as a file gives it: inactiveBrace for a brace of the file without braces (a
// beam-column or damper there gives no engine line, a truss its line with area 0).
Gap Of(const LineElement& element, bool inactiveBrace = false);
Gap Of(const PanelElement& element);
Gap Of(const JointElement& element);

// The kinds of element a note names (Other: an element line of a kind the program holds as text).
enum class Kind { Truss, BeamColumn, Damper, Panel, Joint, Other };

// One element of a file with what it lacks: sectionPlace is the place among the file's section
// lines of the section line the analysis program stops at for it (Gap::atSection), kElementLine
// where it stops at the element's own line.
inline constexpr std::size_t kElementLine = static_cast<std::size_t>(-1);
struct Named {
    Kind kind = Kind::Other;
    std::string name;
    Gap gap;
    std::size_t sectionPlace = kElementLine;
};

// The note of the elements given in the order of their lines in the file: after the line "These
// elements lack a material or a section, and the analysis program stops at the first of them:"
// those whose engine lines stop it, and, after an empty line, the dampers and joints it runs
// without, after the line "These dampers lack a property set, and the analysis program runs
// without them:" ("These joints", "These dampers and joints"). Each element line names the
// elements of one kind that lack the same thing ("Trusses E1 and E3: no section."); the lines
// follow the first element each names, so that the first element the note names is the one the
// analysis program stops at: those it stops at a section line for first (it reads the section
// lines before the element lines), in the order of those lines, then the others in the order
// given. Empty when none lacks anything.
std::string Note(const std::vector<Named>& elements);

// What a write of the model says (withoutBraces: the gravity run's file without braces): the
// note (Note) of its elements in the order the write gives them (ElementDB::InWriteOrder).
std::string SaveNote(const ElementDB& store, bool withoutBraces = false);

}  // namespace PropertyGaps
