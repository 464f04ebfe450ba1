#pragma once

#include "Format/InputText.h"

#include <array>
#include <string_view>

// What an element line of each type names that the model must hold, and in which order the
// engine looks each up as it makes the element: its nodes, its section, its materials, its rigid
// end zone, its element-load case; then what it checks of them in the element itself (the kind
// of section, two end nodes at one place). The engine stops on the first it does not find.
//
// The engine's element commanders take the tokens of their references from these rows, and a
// program that reads input files finds a line the engine stops on by the same rows, so that the
// two look at the same tokens. Token indices count the keyword as token 0 and the type word as
// token 1; kNoToken marks a reference the type does not have. A rigid end zone or an element-load
// case is optional: a line that ends before it, or "0" in its place, names none.
namespace Format {

inline constexpr int kNoToken = -1;

// The kind of section an element drives: the frame sections of six basic deformations
// (BCSection, BCSection02, BCSection03), or a fibre section.
enum class SectionKind {
    None,
    Frame,
    Fiber,
};

struct ElementReferences {
    std::string_view word;  // the type word, as the engine's broker spells it
    int firstNode, nodes;
    int section;  // kNoToken: none
    SectionKind sectionKind;
    int firstMaterial, lastMaterial;  // kNoToken: none
    int zone, loadCase;               // kNoToken: none
    bool apart;                       // the engine stops where its first two nodes stand at one place

    constexpr bool Names(int token, int count) const { return token != kNoToken && token < count; }
};

inline constexpr std::array<ElementReferences, 14> kElementReferences = {{
    {"Truss", 3, 2, kNoToken, SectionKind::None, 5, 5, kNoToken, 9, false},
    {"BeamColumn", 3, 2, 5, SectionKind::Frame, kNoToken, kNoToken, 6, 9, true},
    {"BeamColumn02", 3, 2, 5, SectionKind::Frame, kNoToken, kNoToken, 6, 9, true},
    {"Panel", 3, 4, kNoToken, SectionKind::None, 7, 7, kNoToken, kNoToken, false},
    {"Damper", 3, 2, kNoToken, SectionKind::None, 5, 5, kNoToken, kNoToken, true},
    {"BilinearDamper", 3, 2, kNoToken, SectionKind::None, 5, 5, kNoToken, kNoToken, true},
    {"Joint", 3, 2, kNoToken, SectionKind::None, 5, 5, kNoToken, kNoToken, false},
    {"SixDJoint", 3, 2, kNoToken, SectionKind::None, 5, 10, kNoToken, kNoToken, false},
    {"ThreeDRotationalJoint", 3, 3, kNoToken, SectionKind::None, 6, 8, kNoToken, kNoToken, false},
    {"Gap", 3, 2, kNoToken, SectionKind::None, 5, 5, kNoToken, kNoToken, true},
    {"FiberBeamColumn", 3, 2, 6, SectionKind::Fiber, kNoToken, kNoToken, 10, 13, true},
    {"FiberBeamColumn02", 3, 2, 6, SectionKind::Fiber, kNoToken, kNoToken, 10, 13, true},
    {"SpecimenBC", 3, 2, kNoToken, SectionKind::None, kNoToken, kNoToken, kNoToken, kNoToken, true},
    {"PseudoExpert", 3, 1, kNoToken, SectionKind::None, kNoToken, kNoToken, kNoToken, kNoToken, false},
}};

// The row of an element type word (any ASCII case); null for a word no row holds.
constexpr const ElementReferences* FindElementReferences(std::string_view word)
{
    for (const ElementReferences& row : kElementReferences)
        if (SameName(row.word, word)) return &row;
    return nullptr;
}

// The row of a type word the table holds; a word it lacks is a programming error.
constexpr const ElementReferences& ElementReferencesOf(std::string_view word)
{
    for (const ElementReferences& row : kElementReferences)
        if (SameName(row.word, word)) return row;
    throw "no element references of that type word";
}

// Whether a section type word (any ASCII case) is of the kind.
constexpr bool IsSectionOfKind(std::string_view sectionType, SectionKind kind)
{
    switch (kind) {
    case SectionKind::Frame:
        return SameName(sectionType, "BCSection") || SameName(sectionType, "BCSection02") ||
               SameName(sectionType, "BCSection03");
    case SectionKind::Fiber: return SameName(sectionType, "FiberSection");
    case SectionKind::None: break;
    }
    return true;
}

}  // namespace Format
