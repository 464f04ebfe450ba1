#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How the analysis program reads each token of a command line: one layout per line kind of the
// input grammar (InputGrammar.h: every untyped keyword, every type word of kTypes, every method
// of kMethods), naming the kind of each token position, the value the program takes where a line
// leaves an optional token out, and where it stops reading. Two lines are the same to it when
// every position it reads compares equal by its kind:
//
//   Element Truss T1 1 2 STEEL 0.001 0 1 0 0 0 0    the same line as
//   ELEMENT truss t1 1 2 steel 1e-3 2 -1 0 +0 0 0 x (case, notation, switches and codes as taken, a
//                                                    token past the last one read)
//   Element Truss T1 1 2 STEEL 0.001 0 1             another line than the first, at token 9 alone:
//                                                    none given against a load case named 0
//   Element Truss T1 01 2 STEEL 0.001                another line: node 01 is not node 1
//
// A program that reads a line beside the line its own record writes compares them through
// EngineLine (or EngineLineKey, whose equality is EngineLine::Same), never by its own rule.
namespace Format {

// What a token position is to the analysis program.
enum class TokenKind : unsigned char {
    Keyword,             // token 0: a keyword of kKeywords, in any ASCII case
    Word,                // a type word, analysis method or scheme, adapted law, a joint's local axis
                         // (RX, RY, RZ or 0) or a diaphragm's range word S: any ASCII case
    Name,                // an object's or group's name ("0" for none where the line allows none): any
                         // ASCII case and never a number, so "1", "01" and "1.0" are three names
    Real,                // ReadReal's value to the bit: "2", "2.0", "2e0", "+2" alike; "-0" is not
                         // "0"; text that is no number reads as 0
    Integer,             // ReadInteger's value: "2", "2.0", "2e0", "2.9" alike
    SwitchAtOne,         // on at the integer 1 alone ("2" and "-1" are off, as "0" is)
    SwitchAtAnyButZero,  // on at any integer but 0
    Magnitude,           // an integer taken without its sign: a count, or a truss's output code ("-1" is
                         // 1, which writes the truss's results)
    Dof,                 // a degree of freedom UX, UY, UZ, RX, RY, RZ (or a relative output's All), any case
    SpringTerm,          // a spring's coupling term: characters 2-3 and 4-5 name two degrees of
                         // freedom, in either order ("KUXRZ", "krzux", "xUXRZ" alike); the rest is not read
    NodeNumber,          // a bound of a diaphragm's range "S <first> <last>": decimal digits (up to
                         // nine) read as their number ("05" is 5); other text as it is
    Text,                // the exact bytes: a file name as Linux opens it, a laboratory database's
                         // address or ids
    Unread,              // a position the analysis program does not read
};

// The layouts. Each row names a line kind (the keyword as in kKeywords; the type word or method,
// empty for an untyped keyword; a "Dynamic" method's scheme) and its tokens from token 0, blank
// apart, one letter per kind:
//
//   K Keyword  W Word  N Name  R Real  I Integer  1 SwitchAtOne  Z SwitchAtAnyButZero
//   M Magnitude  D Dof  T SpringTerm  # NodeNumber  X Text  . Unread
//
// "<letter>:<text>" is a position the line may leave out, which the program then takes as it
// takes <text> (a left-out position without ":" takes a value that depends on other tokens, and
// compares equal only to a left-out position). Positions after the last are not read.
// "( ... )" is a group read again and again up to the line's end (a partial last group too;
// "( ... )!" whole groups only, a partial last group not being read). "| ..." are the line's last
// tokens, counted from its end, the group filling the tokens between. Four kinds of line read
// tokens that depend on other tokens, named by `special`:
//   Motions   a time history's factor (tokens 4, 6, 8) is read only when the ground motion it
//             follows is not None (any case)
//   Slaves    after the layout, each token is a slave node's name, or the word S followed by the
//             two NodeNumber bounds of a range of node numbers
//   PointK    tokens 10 to 12 (K) are read only when the local axis, token 7, is "0"
//   LawValues after the layout, the adapted law's values (kOpenSeesLaws, by token 2): Real each,
//             Integer at the law's integer position; values past the law's count are not read,
//             and a law the program does not adapt stops it
//
// A line the program stops on as it parses the file (a keyword or type it does not know, a token
// count its row refuses, more tokens than MostTokens) is read whole: every token counts, the ones
// past its layout as Text.
enum class LayoutSpecial : unsigned char { None, Slaves, PointK, LawValues, Motions };

struct LineLayoutRow {
    std::string_view keyword;
    std::string_view word;
    std::string_view scheme;
    std::string_view tokens;
    LayoutSpecial special = LayoutSpecial::None;
};

inline constexpr LineLayoutRow kLineLayouts[] = {
    // Untyped keywords.
    {"DOF", "", "", "K N N N:0 N:0 N:0 N:0 N:0"},
    {"Node", "", "", "K N R R:0 R:0"},
    {"Mass", "", "", "K N R:1e-6 R:1e-6 R:1e-6 R:1e-6 R:1e-6 R:1e-6"},
    {"RigidEndZone", "", "", "K N R R:0 R:0 R:0 R:0 R:0"},
    {"ElemLoadCase", "", "", "K N (N R)"},
    {"Spring", "", "", "K N R R R R R R (T R)"},
    // Materials.
    {"Material", "Elastic", "", "K W N R R:0"},
    {"Material", "Bilinear", "", "K W N R R R R R:0"},
    {"Material", "Hardening", "", "K W N R R R R R R R R:1 R:10 R:1 R:0 M:10"},
    {"Material", "Degrading", "", "K W N R R R R R R R R R:0 R R R R:0"},
    {"Material", "BilinearElastic", "", "K W N R R R R:0 R R R"},
    {"Material", "Bilinear02", "", "K W N R R R R R:0 1:0"},
    {"Material", "Fracture", "", "K W N R R R R R R R R R R R R R R R R R R R R"},
    {"Material", "Concrete", "", "K W N R R R R R:0"},
    {"Material", "OpenSeesMaterial", "", "K W W N", LayoutSpecial::LawValues},
    {"Material", "TensionOnlyBilinear", "", "K W N R R R R:0"},
    {"Material", "Parallel", "", "K W N (N)"},
    {"Material", "Buckle", "", "K W N R R R R R R R R R R R R R R R R R R:0"},
    {"Material", "Bilinear03", "", "K W N R R R R R:0"},
    {"Material", "Fracture02", "", "K W N R R R R R R R R R R R R R R R R R R R R"},
    // Sections, fibres and interaction surfaces.
    {"Section", "BCSection", "", "K W N N N R R R R R R R R"},
    {"Section", "BCSection02", "", "K W N N N N N N N R R R R R R R R"},
    {"Section", "FiberSection", "", "K W N M N N"},
    {"Section", "BCSection03", "", "K W N N N N N N N N N N N R R R R R R R R"},
    {"Fiber", "UniaxialFiber", "", "K W N R R R N"},
    {"InteractionSurface", "Steel", "", "K W N R R R R R R R R R:1 R:1"},
    {"InteractionSurface", "RC", "", "K W N R R R R R R R R R:1 R:1"},
    // Elements.
    {"Element", "Truss", "", "K W N N N N R 1:0 M:1 N R:0 N:0 N:0"},
    {"Element", "BeamColumn", "", "K W N N N N N 1:0 Z:1 N R:0 N:0 N:0 R:0 R:4 R:4 R:2 R:4 R:4 R:2"},
    {"Element", "Panel", "", "K W N N N N N N R Z:1 N:0 N:0"},
    {"Element", "Damper", "", "K W N N N N R R R:1 Z:1 N:0 N:0 1:0"},
    {"Element", "Joint", "", "K W N N N N R W Z:1 N:0 R R R", LayoutSpecial::PointK},
    {"Element", "SpecimenBC", "", "K W N N N X Z:1 N:0 N:0"},
    {"Element", "ThreeDRotationalJoint", "", "K W N N N N N N N R R R . N:0"},
    {"Element", "SixDJoint", "", "K W N N N N N N N N N R R R R R R R:1 R:1 R:1 R:1 R:1 R:1 Z:1 N:0"},
    {"Element", "Gap", "", "K W N N N N . N N:0"},
    {"Element", "FiberBeamColumn", "", "K W N N N M N R R R N 1:0 Z:1 N R:0 N:0 N:0 R:0"},
    {"Element", "BeamColumn02", "", "K W N N N N N Z:1 Z:1 N R:0 N:0 N:0 R:0"},
    {"Element", "FiberBeamColumn02", "", "K W N N N M N R R R N 1:0 Z:1 N R:0 N:0 N:0 R:0"},
    {"Element", "PseudoExpert", "", "K W N N X X X (I)"},
    {"Element", "BilinearDamper", "", "K W N N N N R R R R Z:1 N:0 N:0 1:0"},
    // Loads.
    {"LoadPattern", "NodalLoad", "", "K W N N R R:0 R:0 R:0 R:0 R:0"},
    {"LoadPattern", "GroundAccel", "", "K W N X R:0 R:0"},
    {"ElementLoad", "FEF", "", "K W N I R R:0 R:0 R:0 R:0 R:0 R:0 R:0 R:0 R:0 R:0 R:0"},
    // Control data, output and constraints.
    {"ControlData", "GeometricNL", "", "K W I"},
    {"Output", "OutFlag", "", "K W I I:1 I:0 I:2 I:2 I I"},
    {"Output", "NodeAbs", "", "K W (N)"},
    {"Output", "NodeRel", "", "K W D (N)"},
    {"Output", "ElementFile", "", "K W X (N)"},
    {"Output", "NodeFile", "", "K W X (N)"},
    {"Output", "NodeDofFile", "", "K W X (N D)!"},
    {"Constraint", "Diaphragm", "", "K W N N", LayoutSpecial::Slaves},
    // Analyses.
    {"Analysis", "Gravity", "", "K W (N R)"},
    {"Analysis", "LoadControl", "", "K W (N R) | I"},
    {"Analysis", "ModeShape", "", "K W I I I R R"},
    {"Analysis", "Dynamic", "Newmark", "K W W N R N R N R R I R R R:0", LayoutSpecial::Motions},
    {"Analysis", "AbsDispControl", "", "K W (N R) | R I N D"},
    {"Analysis", "Dynamic", "PseudoDynamic01", "K W W N R N R N R R I R R R:0", LayoutSpecial::Motions},
    {"Analysis", "Dynamic", "PseudoPseudoDynamic01", "K W W N R N R N R R I R R R:0", LayoutSpecial::Motions},
    {"Analysis", "Dynamic", "OS", "K W W N R N R N R R I R R R:0 .", LayoutSpecial::Motions},
    {"Analysis", "Dynamic", "PseudoDynamic02", "K W W N R N R N R R I R R X X X (I)", LayoutSpecial::Motions},
    {"Analysis", "Pushover", "", "K W (N R) | R I N D"},
    {"Analysis", "Dynamic", "Newmark02", "K W W N R N R N R R I R R R:0", LayoutSpecial::Motions},
    {"Analysis", "GenDispControl", "", "K W (N R) | R I N D"},
};

// One command line as the analysis program reads it, by its layout. The tokens are the line's as
// SplitTokens gives them (token 0 the keyword), as texts or as views, and must outlive the object.
// A line whose keyword is none of kKeywords, or whose type word or method the program does not
// know, has no layout.
class EngineLine {
public:
    explicit EngineLine(std::span<const std::string> tokens);
    explicit EngineLine(std::span<const std::string_view> tokens);

    // The positions that count: every position the program reads of a line of this kind, a
    // left-out one included; every token of a line it stops on as it parses the file.
    std::size_t Extent() const { return extent_; }
    // Whether the program stops on the line as it parses the file (above), or passes it over (no
    // keyword).
    bool Stops() const { return stops_; }
    // The kind of position k; Unread past Extent.
    TokenKind KindAt(std::size_t k) const;
    // Token k as the program takes it: the line's token, else the text a left-out position reads
    // as; none for a left-out position without one and for a position it does not read.
    std::optional<std::string_view> TextAt(std::size_t k) const;
    // Position k reads alike in both lines (the same kind, and equal values of that kind, or both
    // left out).
    bool SameAt(const EngineLine& other, std::size_t k) const;
    // Every position reads alike.
    bool Same(const EngineLine& other) const;
    // A text whose equality is Same's, to index lines by.
    std::string Key() const;
    // Whether position k of an Analysis line names a load pattern, as the program reads the line:
    // a name, save a displacement control's node (the name before the line's last token, a degree
    // of freedom). A time history's "None" is a name too: the program looks a pattern of that
    // name up first.
    bool NamesPattern(std::size_t k) const;

    struct Layout;  // a row of kLineLayouts, read

private:
    // Finds the layout of the tokens and the extent.
    void Classify();
    std::size_t Count() const { return texts_.empty() ? views_.size() : texts_.size(); }
    std::string_view Token(std::size_t k) const { return texts_.empty() ? views_[k] : std::string_view(texts_[k]); }

    // The tokens, in whichever form the caller holds them (the other span is empty).
    std::span<const std::string> texts_;
    std::span<const std::string_view> views_;
    const Layout* layout_ = nullptr;
    bool typed_ = false;   // token 1 is a word of the keyword (known or not)
    bool stops_ = false;   // every token counts
    unsigned unread_ = 0;  // bit k: position k of the layout is not read (PointK, Motions)
    std::size_t extent_ = 0;
    std::string slaveKinds_;  // a diaphragm's kinds from token 4 on, one letter each
};

// Two tokens of the kind read alike.
bool SameEngineToken(TokenKind kind, std::string_view a, std::string_view b);
// EngineLine(a).Same(EngineLine(b)); EngineLine(tokens).Key().
bool SameEngineLine(std::span<const std::string> a, std::span<const std::string> b);
std::string EngineLineKey(std::span<const std::string> tokens);
std::string EngineLineKey(std::span<const std::string_view> tokens);

// The letter of a kind in kLineLayouts ('.' for Unread).
char KindLetter(TokenKind kind);

}  // namespace Format
