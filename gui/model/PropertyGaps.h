#pragma once

#include <string>

class ElementDB;
class LineElement;

// The line elements a save gives the analysis program without the records their engine lines
// name, and the note that names them.
//
// A truss's engine line names its section's axial material, a beam-column's its section, a
// damper's (with a property set that gives its spring by a section) that section's axial material;
// a save writes the mark of none ("Undefined!") or the name the model file gave for a record the
// model does not define, and the analysis program stops at the first such line ("Material:
// Undefined! doesn't exist!"). A damper without a property set writes its record alone: the
// analysis program runs without it. The file is written all the same (a model is built before its
// properties are assigned); the save says so, and so does the variant a gravity run writes, before
// the analysis program starts.
namespace PropertyGaps {

enum class Effect {
    None,     // the engine line names what the model holds, or the file gives no engine line
    Stops,    // the engine line names a material or section the model does not hold
    LeftOut,  // a damper without its property set: the analysis program runs without it
};

struct Gap {
    Effect effect = Effect::None;
    // What it lacks: "no section", "section S9 is not defined", "section S1 has no material",
    // "material M9 of section S1 is not defined", "property set VD1 has no section", "section S1 of
    // property set VD1 has no material", "no property set", "property set VD9 is not defined".
    std::string what;
};

// The element as a file gives it: inactiveBrace for a brace of the file without braces (a
// beam-column or damper there gives no engine line, a truss its line with area 0).
Gap Of(const LineElement& element, bool inactiveBrace = false);

// What a write of the model says (withoutBraces: the gravity run's file without braces): the
// elements whose engine lines stop the analysis program, by kind and what they lack, after the
// line "These elements lack a material or a section, and the analysis program stops at the first
// of them:", and, after an empty line, the dampers it runs without, after the line "These dampers
// lack a property set, and the analysis program runs without them:". Each element line names the
// elements that lack the same thing: "Trusses E1 and E3: no section.". Empty when there is none.
std::string SaveNote(const ElementDB& store, bool withoutBraces = false);

}  // namespace PropertyGaps
