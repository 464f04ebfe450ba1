#pragma once

#include "Format/EngineMessages.h"
#include "Format/InputText.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The grammar of the input file's command lines as plain data: the seventeen keywords, the type
// words of each keyword with their token counts and count rules in the order a line is tested
// against them, and the analysis methods. A token count always includes the keyword (token 0)
// and the type word (token 1). Keywords and type words compare without regard to ASCII case, as
// names do (SameName).
//
// The engine's command brokers bind their commander makers to these rows; a program that writes
// or reads input files checks its lines against the same rows.
namespace Format {

// How a line's token count n is tested against a row's count.
enum class CountRule {
    AtLeast,        // n >= count; a shorter line goes on to the later type words
    Exactly,        // n == count; another count goes on to the later type words
    AtLeastOrFail,  // n >= count; a shorter line ends with the keyword's count failure
    ExactlyOrFail,  // n == count; another count ends with the keyword's count failure
};

// A keyword. A typed keyword chooses its commander by token 1 (rows of TypesOf, or the methods
// for "Analysis"); an untyped keyword has one commander and needs at least minTokens tokens.
struct Keyword {
    std::string_view word;
    bool typed;
    int minTokens;  // untyped keywords only
};

// One type word of a typed keyword.
struct TypeRow {
    std::string_view keyword;
    std::string_view word;
    int tokens;
    CountRule rule;
};

// One analysis method: token 1, and for "Dynamic" the scheme in token 2 (empty otherwise). A
// line of a method with fewer than `tokens` tokens ends with the method's own failure at once;
// 0 means any count.
struct MethodRow {
    std::string_view method;
    std::string_view scheme;
    int tokens;
};

// The keywords in the order the model builder keeps its command lists.
inline constexpr std::array<Keyword, 17> kKeywords = {{
    {"DOF", false, 3},
    {"Node", false, 3},
    {"Mass", false, 2},  // the node name is required; the masses are optional
    {"Material", true, 0},
    {"Element", true, 0},
    {"LoadPattern", true, 0},
    {"ControlData", true, 0},
    {"Output", true, 0},
    {"Analysis", true, 0},
    {"RigidEndZone", false, 3},
    {"Fiber", true, 0},
    {"Section", true, 0},
    {"ElementLoad", true, 0},
    {"ElemLoadCase", false, 4},
    {"InteractionSurface", true, 0},
    {"Constraint", true, 0},
    {"Spring", false, 8},
}};

// The type words of every typed keyword but "Analysis", each keyword's rows together and in the
// order a line is tested against them.
inline constexpr std::array<TypeRow, 46> kTypes = {{
    {"ControlData", "GeometricNL", 3, CountRule::AtLeast},
    {"Constraint", "Diaphragm", 5, CountRule::AtLeast},
    {"ElementLoad", "FEF", 5, CountRule::AtLeast},
    {"LoadPattern", "NodalLoad", 5, CountRule::AtLeast},
    {"LoadPattern", "GroundAccel", 4, CountRule::AtLeast},
    {"InteractionSurface", "Steel", 7, CountRule::AtLeast},
    {"InteractionSurface", "RC", 7, CountRule::AtLeast},
    {"Fiber", "UniaxialFiber", 7, CountRule::ExactlyOrFail},
    {"Material", "Elastic", 4, CountRule::AtLeast},
    {"Material", "Bilinear", 6, CountRule::AtLeast},
    {"Material", "Hardening", 8, CountRule::AtLeast},
    {"Material", "Degrading", 11, CountRule::AtLeast},
    {"Material", "BilinearElastic", 6, CountRule::AtLeast},
    {"Material", "Bilinear02", 6, CountRule::AtLeast},
    {"Material", "Fracture", 15, CountRule::AtLeastOrFail},
    {"Material", "Concrete", 7, CountRule::AtLeast},
    {"Material", "OpenSeesMaterial", 0, CountRule::AtLeast},
    {"Material", "TensionOnlyBilinear", 6, CountRule::AtLeast},
    {"Material", "Parallel", 4, CountRule::AtLeast},
    {"Material", "Buckle", 20, CountRule::AtLeast},
    {"Material", "Bilinear03", 6, CountRule::AtLeast},
    {"Material", "Fracture02", 15, CountRule::AtLeastOrFail},
    {"Section", "BCSection", 13, CountRule::AtLeastOrFail},
    {"Section", "BCSection02", 17, CountRule::AtLeastOrFail},
    {"Section", "FiberSection", 6, CountRule::ExactlyOrFail},
    {"Section", "BCSection03", 21, CountRule::AtLeastOrFail},
    {"Element", "Truss", 7, CountRule::AtLeast},
    {"Element", "BeamColumn", 6, CountRule::AtLeast},
    {"Element", "Panel", 9, CountRule::AtLeast},
    {"Element", "Damper", 8, CountRule::AtLeast},
    {"Element", "Joint", 8, CountRule::AtLeast},
    {"Element", "SpecimenBC", 6, CountRule::AtLeast},
    {"Element", "ThreeDRotationalJoint", 12, CountRule::AtLeast},
    {"Element", "SixDJoint", 17, CountRule::AtLeast},
    {"Element", "Gap", 8, CountRule::AtLeast},
    {"Element", "FiberBeamColumn", 10, CountRule::AtLeast},
    {"Element", "BeamColumn02", 6, CountRule::AtLeast},
    {"Element", "FiberBeamColumn02", 10, CountRule::AtLeast},
    {"Element", "PseudoExpert", 8, CountRule::AtLeast},
    {"Element", "BilinearDamper", 10, CountRule::AtLeast},
    {"Output", "OutFlag", 3, CountRule::AtLeast},
    {"Output", "NodeAbs", 3, CountRule::AtLeast},
    {"Output", "NodeRel", 5, CountRule::AtLeast},
    {"Output", "ElementFile", 4, CountRule::AtLeast},
    {"Output", "NodeFile", 4, CountRule::AtLeast},
    {"Output", "NodeDofFile", 5, CountRule::AtLeast},
}};

// The analysis methods in test order. A line whose method matches no row, or a "Dynamic" line
// whose scheme matches none, is an unsupported method.
inline constexpr std::array<MethodRow, 12> kMethods = {{
    {"Gravity", "", 0},
    {"LoadControl", "", 0},
    {"ModeShape", "", 7},
    {"Dynamic", "Newmark", 13},
    {"AbsDispControl", "", 0},
    {"Dynamic", "PseudoDynamic01", 13},
    {"Dynamic", "PseudoPseudoDynamic01", 13},
    {"Dynamic", "OS", 13},
    {"Dynamic", "PseudoDynamic02", 17},
    {"Pushover", "", 0},
    {"Dynamic", "Newmark02", 13},
    {"GenDispControl", "", 0},
}};

// The position in kKeywords of the keyword written exactly as there, and the keyword itself (a
// word that is none fails to compile where the result is a constant).
constexpr std::size_t KeywordIndex(std::string_view word)
{
    for (std::size_t k = 0; k < kKeywords.size(); ++k)
        if (kKeywords[k].word == word) return k;
    throw "no such keyword";
}
constexpr const Keyword& KeywordNamed(std::string_view word) { return kKeywords[KeywordIndex(word)]; }

// The six degrees of freedom of a node, in their order.
inline constexpr std::array<std::string_view, 6> kDofNames = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

// The index of a degree of freedom named in any ASCII case ("rz" is 5); -1 for no such name.
constexpr int DofIndex(std::string_view word)
{
    for (std::size_t k = 0; k < kDofNames.size(); ++k)
        if (SameName(word, kDofNames[k])) return static_cast<int>(k);
    return -1;
}

// How the engine takes a switch of an element line, an integer token: a geometric-stiffness
// switch is on at 1 alone ("2" and "-1" are off), but for BeamColumn02, whose switch is on at any
// value but 0; an output code writes the element's results at any value but 0, but for a truss,
// which writes them at 1 and -1 alone (it keeps the code without its sign). A line without the
// token takes the engine's default (off, on). The kinds of those positions in the line layouts
// (EngineLine.h) are these rules.
enum class SwitchRule { AtOneAlone, AtAnyButZero, AtMagnitudeOne };
constexpr SwitchRule GeometricSwitch(std::string_view elementType)
{
    return SameName(elementType, "BeamColumn02") ? SwitchRule::AtAnyButZero : SwitchRule::AtOneAlone;
}
constexpr SwitchRule OutputSwitch(std::string_view elementType)
{
    return SameName(elementType, "Truss") ? SwitchRule::AtMagnitudeOne : SwitchRule::AtAnyButZero;
}
constexpr bool SwitchOn(SwitchRule rule, int value)
{
    switch (rule) {
    case SwitchRule::AtOneAlone: return value == 1;
    case SwitchRule::AtAnyButZero: return value != 0;
    case SwitchRule::AtMagnitudeOne: return value == 1 || value == -1;
    }
    return false;
}

// The type row of a keyword (written exactly as in kKeywords) and a type word in any ASCII case,
// so that a program can take a line's token count from here where it needs it (a pair that is no
// row fails to compile where the result is a constant).
constexpr const TypeRow& TypeNamed(std::string_view keyword, std::string_view word)
{
    for (const TypeRow& row : kTypes)
        if (row.keyword == keyword && SameName(row.word, word)) return row;
    throw "no such type word";
}

// The most tokens a line of the keyword (written exactly as in kKeywords) and type word (any
// ASCII case; none for an untyped keyword) holds, 0 for no bound: a node's three coordinates, a
// DOF line's and a mass line's six values, a rigid end zone's six lengths, a nodal load's six
// values, a section's tokens (every section type takes exactly the tokens of its row). A longer
// line stops the analysis program ("The number of parameters is wrong!").
constexpr int MostTokens(std::string_view keyword, std::string_view type = {})
{
    if (keyword == "Node") return 5;
    if (keyword == "DOF" || keyword == "Mass" || keyword == "RigidEndZone") return 8;
    if (keyword == "LoadPattern" && SameName(type, "NodalLoad")) return 10;
    if (keyword == "Section")
        for (const TypeRow& row : kTypes)
            if (row.keyword == keyword && SameName(row.word, type)) return row.tokens;
    return 0;
}

// The keyword a line's token 0 names, or nullptr when it is no keyword.
const Keyword* FindKeyword(std::string_view token);

// The type rows of a keyword (written exactly as in kKeywords), in test order; empty for an
// untyped keyword, an unknown one and "Analysis".
std::span<const TypeRow> TypesOf(std::string_view keyword);

// The first type row of a keyword (written exactly as in kKeywords) whose word is the given one in
// any ASCII case; null when the keyword has no type of that word.
const TypeRow* FindType(std::string_view keyword, std::string_view word);

// Whether the engine takes a line of the keyword (written exactly as in kKeywords), type word and
// n tokens, as its broker tests the rows in order: the first row of the word whose count test
// passes, unless a row of the word whose failed test ends the line comes first. A line it does
// not take stops it as it parses the file.
bool TakesTypedLine(std::string_view keyword, std::string_view word, int n);

// The OpenSees laws the engine adapts ("Material OpenSeesMaterial <law> <name> <parameters>"):
// the law's type word, the number of parameter tokens it reads and the position among them of
// its one integer parameter (-1 when all are reals).
struct OpenSeesLaw {
    std::string_view word;
    int count;
    int integerIndex;
};
inline constexpr OpenSeesLaw kOpenSeesLaws[] = {
    {"Steel01", 7, -1},          {"Concrete01", 4, -1},          {"Concrete04", 7, -1},
    {"BoucWenMaterial", 11, 10}, {"HystereticMaterial", 17, -1}, {"Bond_SP01", 6, -1},
    {"ReinforcingSteel", 19, 6},
};
// The law of the type word (any ASCII case); null when the engine adapts no such law.
const OpenSeesLaw* FindOpenSeesLaw(std::string_view word);
// Whether the engine takes an OpenSeesMaterial line of n tokens whose law token (token 2) is law
// as it parses the file: the line needs its name (token 3), and a law the engine adapts all its
// parameters after it; a law it does not adapt stops it later, when the material is made.
bool TakesOpenSeesMaterialLine(std::string_view law, int n);
// Why the engine refuses the values of an OpenSees law as it makes the material (it stops on the
// line as it parses the file), null when it takes them: values are the law's parameters in order,
// as the engine reads them (the integer one as a whole number), as many as the law reads.
// The entry of the engine's messages that says why (Msg::kNoEntry when it takes them), and its text.
Msg::Id OpenSeesLawRefusalEntry(std::string_view law, const double* values, int count);
const char* OpenSeesLawRefusal(std::string_view law, const double* values, int count);
// The first value of a Buckle material the engine refuses as it makes the material (a
// compression backbone that is no backbone, or an fy that is not positive): the token that holds
// it, the parameter's name and the rule the engine prints after "<name> = <token>"; token 0 when
// it takes them. E is the modulus as the engine takes it (token 3 without its sign, at least
// 1e-12); PCR, fy, U34, U45 and P45 are tokens 4, 5, 7, 8 and 9 as numbers.
struct ParameterRefusal {
    int token = 0;
    const char* parameter = "";
    Msg::Id ruleEntry = Msg::kNoEntry;  // the entry of the engine's messages that states the rule
    const char* rule = "";              // its text
};
ParameterRefusal BuckleRefusal(double E, double PCR, double fy, double U34, double U45, double P45);

// How a token reads as a number. Reading never fails; fault says how the token differs from the
// number it stands for.
enum class NumberFault {
    None,        // the whole token is the number
    NotANumber,  // text that is no number, or a number followed by other characters
    NotInteger,  // a number with a fraction where an integer is required
    OutOfRange,  // beyond the range of the type
};

struct RealToken {
    double value;
    NumberFault fault;
};

struct IntegerToken {
    int value;
    NumberFault fault;
};

// A real: leading blanks, an optional sign, digits with an optional decimal point and an optional
// exponent ("1e3" is 1000). Text that is no decimal number reads as 0 (so do "inf", "nan" and
// hexadecimal texts, a hexadecimal text being its leading "0"); characters after the number are
// ignored. A number too large for a double reads as an infinity of its sign (OutOfRange).
RealToken ReadReal(std::string_view token);

// An integer: a token that is a whole number in integer or real notation ("100", "1e2", "100.0")
// reads as its value. Any other token reads by the integer conversion of its leading digits
// ("2.9" is 2, "abc" is 0). Values beyond the int range clamp to +/-2147483647, kept symmetric so
// that the magnitude of any integer read is an int.
IntegerToken ReadInteger(std::string_view token);

// The token of an Analysis line of n tokens that gives its target displacement, for the methods
// that move a degree of freedom by one (AbsDispControl, Pushover, GenDispControl): fourth from the
// line's end, after the load patterns. -1 for another method or a line too short to give one. The
// engine stops on a line whose target reads as 0 as it reads the line.
constexpr int DisplacementTargetToken(std::string_view method, int n)
{
    const bool moves =
        SameName(method, "AbsDispControl") || SameName(method, "Pushover") || SameName(method, "GenDispControl");
    return moves && n - 4 >= 2 ? n - 4 : -1;
}

// Whether n tokens pass a row's count test (the "OrFail" rules test the count the same way).
constexpr bool CountFits(CountRule rule, int tokens, int n)
{
    return rule == CountRule::Exactly || rule == CountRule::ExactlyOrFail ? n == tokens : n >= tokens;
}

// Whether a row's failed count test ends the line with the keyword's count failure.
constexpr bool CountFailureEnds(CountRule rule)
{
    return rule == CountRule::AtLeastOrFail || rule == CountRule::ExactlyOrFail;
}

}  // namespace Format
