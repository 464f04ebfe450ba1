// Read steps of the records that sections, elements and property sets refer to by tag:
// interaction surfaces, rigid end zones, materials, beam-column sections and shape sections.
//
// Every step walks the lines of its keyword in file order and never reads past a line's tokens:
// a record too short for its kind is skipped and filed in the error log (some kinds also show a
// message). Numbers take the leading number of their token (0 when there is none), whatever the
// process locale. No unit conversion is applied: the numbers are in the units the file's header
// names, which the unit step has already made current.
#include "files/ReadKORVAL.h"
#include "files/ReaderNotes.h"
#include "records/KeptMaterialFlyweight.h"

#include "Format/EngineLine.h"
#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "records/BCSectionFlyweight.h"
#include "records/CaseNumber.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Interaction surfaces

// Ten numbers from token 3 on; a missing one of the second pair of control points takes the
// matching one of the first pair, a missing exponent 1.0.
InteractionSurface::Numbers SurfaceNumbers(const AbsReader& reader, unsigned line)
{
    InteractionSurface::Numbers numbers{};
    const unsigned count = reader.TokenCount(line);
    auto has = [count](unsigned token) { return token < count; };
    for (unsigned k = 0; k < 4; ++k) numbers[k] = AbsReader::ToDouble(reader.Token(line, 3 + k));
    for (unsigned k = 4; k < 8; ++k)
        numbers[k] = has(3 + k) ? AbsReader::ToDouble(reader.Token(line, 3 + k)) : numbers[k - 4];
    for (unsigned k = 8; k < 10; ++k) numbers[k] = has(3 + k) ? AbsReader::ToDouble(reader.Token(line, 3 + k)) : 1.0;
    return numbers;
}

// ---------------------------------------------------------------------------------------------
// Materials

// One parameter of a material kind: its name in the echo log and what a missing optional token
// gives (a constant, or the value of an earlier parameter of the same line).
struct MaterialParameter {
    const char* name;
    double fallback = 0.0;
    int copyOf = -1;
    bool negated = false;  // the copy takes the other sign (a compression value from a tension one)
};

// A material kind as a line gives it: parameter i stands at token 3 + i; the first
// minimumTokens - 3 parameters are required.
struct MaterialKind {
    const char* typeWord;
    unsigned minimumTokens;
    std::vector<MaterialParameter> parameters;
    std::function<std::unique_ptr<MaterialFlyweight>(const std::string& tag, const std::vector<double>& values)> make;
};

// The kinds made from the tag alone: every parameter is set by position afterwards.
template <class Kind>
std::unique_ptr<MaterialFlyweight> MakeByPosition(const std::string& tag, const std::vector<double>& values)
{
    auto record = std::make_unique<Kind>(tag);
    for (std::size_t i = 0; i < values.size(); ++i) record->SetParameter(i, values[i]);
    return record;
}

std::vector<MaterialParameter> Named(std::initializer_list<const char*> names)
{
    std::vector<MaterialParameter> parameters;
    for (const char* name : names) parameters.push_back({name});
    return parameters;
}

// Parameters that may be left out, each taking the negated value of an earlier one: the engine
// gives a missing compression value the tension value with the other sign.
std::vector<MaterialParameter> NegatedCopies(std::initializer_list<std::pair<const char*, int>> names)
{
    std::vector<MaterialParameter> parameters;
    for (const auto& [name, copyOf] : names) parameters.push_back({name, 0.0, copyOf, true});
    return parameters;
}

std::vector<MaterialParameter> Joined(std::vector<MaterialParameter> first, const std::vector<MaterialParameter>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The token count the engine needs for a line of the keyword and type word (Format::kTypes).
constexpr unsigned Counted(std::string_view keyword, std::string_view typeWord)
{
    return static_cast<unsigned>(Format::TypeNamed(keyword, typeWord).tokens);
}

const std::vector<MaterialKind>& MaterialKinds()
{
    static const std::vector<MaterialKind> kinds = [] {
        // The engine's token counts (Format::kTypes); the compression points B'x .. E'y may be left
        // out, each then the matching tension point with the other sign.
        const auto fracture = Joined(
            Named({"Ei", "fy", "Nu", "Ufac", "Bx", "By", "Cx", "Cy", "Dx", "Dy", "Ex", "Ey"}),
            NegatedCopies(
                {{"B'x", 4}, {"B'y", 5}, {"C'x", 6}, {"C'y", 7}, {"D'x", 8}, {"D'y", 9}, {"E'x", 10}, {"E'y", 11}}));
        std::vector<MaterialKind> list;
        list.push_back({"Elastic",
                        Counted("Material", "Elastic"),
                        {{"E"}, {"Nu", 0.0}},
                        [](const std::string& tag, const std::vector<double>& v) {
                            return std::make_unique<ElasticFlyweight>(tag, v[0], v[1]);
                        }});
        list.push_back({"Bilinear",
                        Counted("Material", "Bilinear"),
                        {{"Ei"}, {"SHR"}, {"fyt"}, {"fyc", 0.0, 2}, {"Nu", 0.0}},
                        [](const std::string& tag, const std::vector<double>& v) {
                            return std::make_unique<BilinearFlyweight>(tag, v[0], v[1], v[2], v[3], v[4]);
                        }});
        list.push_back({"Hardening",
                        Counted("Material", "Hardening"),
                        {{"Ei"},
                         {"fyt"},
                         {"fyc"},
                         {"Hiso1+"},
                         {"Hiso2+"},
                         {"Hiso1-", 0.0, 3},
                         {"Hiso2-", 0.0, 4},
                         {"Hkin1", 1.0},
                         {"Hkin2", 10.0},
                         {"B/Y", 1.0},
                         {"Nu", 0.0},
                         {"subStep", 10.0}},
                        [](const std::string& tag, const std::vector<double>& v) {
                            const std::array<double, 9> nine{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
                            return std::make_unique<HardeningFlyweight>(tag, v[0], v[11], nine, v[10]);
                        }});
        list.push_back({"Degrading",
                        Counted("Material", "Degrading"),
                        {{"Ei"},
                         {"fyt"},
                         {"fyc"},
                         {"SHR+"},
                         {"SHR-"},
                         {"FStiff1"},
                         {"FStren1"},
                         {"FPinch1"},
                         {"BV", 0.0},
                         {"FStiff2", 0.0, 5},
                         {"FStren2", 0.0, 6},
                         {"FPinch2", 0.0, 7},
                         {"Nu", 0.0}},
                        [](const std::string& tag, const std::vector<double>& v) {
                            const std::array<double, 11> eleven{v[1], v[2], v[3], v[4],  v[5], v[6],
                                                                v[7], v[8], v[9], v[10], v[11]};
                            return std::make_unique<DegradingFlyweight>(tag, v[0], eleven, v[12]);
                        }});
        // Left out, the negative branch is the positive one (fyc with the other sign), Nu 0.
        list.push_back(
            {"BilinearElastic",
             Counted("Material", "BilinearElastic"),
             {{"Ei+"}, {"SHR+"}, {"fyt"}, {"Nu", 0.0}, {"Ei-", 0.0, 0}, {"SHR-", 0.0, 1}, {"fyc", 0.0, 2, true}},
             MakeByPosition<BilinearElasticFlyweight>});
        // Left out: fyc is fyt with the other sign, Nu 0, no buckling.
        list.push_back({"Bilinear02",
                        Counted("Material", "Bilinear02"),
                        {{"Ei"}, {"SHR"}, {"fyt"}, {"fyc", 0.0, 2, true}, {"Nu", 0.0}, {"Buckle", 0.0}},
                        MakeByPosition<BilinearSecondFlyweight>});
        list.push_back({"Fracture", Counted("Material", "Fracture"), fracture, MakeByPosition<FractureFlyweight>});
        list.push_back(
            {"Fracture02", Counted("Material", "Fracture02"), fracture, MakeByPosition<FractureSecondFlyweight>});
        // Nu may be left out (20 tokens): the analysis program takes 0 then.
        list.push_back({"Buckle", Counted("Material", "Buckle"),
                        Named({"Einit", "PCR", "fy", "SHR", "U34", "U45", "P45", "E5", "U6", "P6", "U7", "P7", "U8",
                               "P8", "E8", "PCRF", "GF", "Nu"}),
                        MakeByPosition<BuckleFlyweight>});
        list.push_back({"TensionOnlyBilinear",
                        Counted("Material", "TensionOnlyBilinear"),
                        {{"Ei"}, {"SHR"}, {"fy"}, {"Nu", 0.0}},
                        [](const std::string& tag, const std::vector<double>& v) {
                            return std::make_unique<TensionOnlyBilinearFlyweight>(tag, v[0], v[1], v[2], v[3]);
                        }});
        return list;
    }();
    return kinds;
}

const MaterialKind* FindMaterialKind(const std::string& typeWord)
{
    for (const MaterialKind& kind : MaterialKinds())
        if (Format::SameName(typeWord, kind.typeWord)) return &kind;
    return nullptr;
}

// The elastic materials that damper elements write for themselves carry this prefix; the
// elements make them again when the model is saved. The read keeps the line of each for the
// element step, which compares it with what its damper writes (TakeDamperMaterial).
constexpr std::string_view DamperMaterialPrefix = "GUI_dp0xMat0f_of_";

bool IsDamperOwnMaterial(const std::string& tag)
{
    return tag.size() > DamperMaterialPrefix.size() &&
           Format::SameName(std::string_view(tag).substr(0, DamperMaterialPrefix.size()), DamperMaterialPrefix);
}

using NameSet = std::unordered_set<std::string, Format::NameHash, Format::NameEqual>;

constexpr std::array<std::string_view, 5> kRecordsOfMaterials = {"GUI_Section", "GUI_REBAR", "GUI_DAPMER_PROPERTIES",
                                                                 "GUI_JOINT_ELEMENT_PROPERTIES",
                                                                 "GUI_PANEL_ELEMENT_PROPERTIES"};

// The tags of the damper material lines that are a damper's own spring and nothing else: only in
// a file of damper records (VD_Element), and only a tag no line names but the material lines that
// define it and the engine line of the damper of its name (token 5 of "Element Damper <name>").
// Every other such line is an ordinary material of the model, which what names it keeps: a file
// written for the engine alone, or a material a section, a property set or another element uses.
// A line the engine reads names a material only where it reads a name: where it reads a number
// (which a save writes as the number the engine reads) the tag names nothing.
NameSet DamperOwnTags(const AbsReader& reader, const TokenLines& tokenLines, const std::vector<unsigned>& materialLines)
{
    NameSet own;
    if (reader.GuiElementLinesOf("VD_ELEMENT").empty()) return own;
    for (const unsigned line : materialLines)
        if (IsDamperOwnMaterial(reader.Token(line, 2))) own.insert(reader.Token(line, 2));
    if (own.empty()) return own;
    NameSet usedElsewhere;
    for (unsigned line = 0; line < reader.LineCount(); ++line) {
        const std::string& keyword = reader.Token(line, 0);
        // A line of no keyword is passed over by both programs: it names nothing.
        if (!ReadKORVAL::IsModelKeyword(keyword)) continue;
        // The program's records name a material only in the kinds that hold one: a section, a
        // rebar and a damper's, joint's or panel's property set. The others (elements, which name
        // nodes, a section or a property set; groups; loads; analyses; a record of no kind, which
        // a save leaves out) are written from the model, which reads no material in them.
        if (Format::BeginsWithWord(keyword, "GUI_") &&
            !std::any_of(kRecordsOfMaterials.begin(), kRecordsOfMaterials.end(),
                         [&keyword](std::string_view kind) { return Format::SameName(keyword, kind); }))
            continue;
        const bool material = Format::SameName(keyword, "Material");
        const std::string& type = reader.Token(line, 1);
        const bool damper = Format::SameName(keyword, "Element") &&
                            (Format::SameName(type, "Damper") || Format::SameName(type, "BilinearDamper"));
        // An element line of a kind the program reads names a material at one token at most (its
        // property of a truss, damper, panel or joint); its other tokens are nodes, numbers and
        // groups. A line of another kind, kept as text, may name one anywhere.
        unsigned materialToken = ReadKORVAL::kNoToken;
        bool knownElement = false;
        const Format::EngineLine read(tokenLines[line]);
        if (Format::SameName(keyword, "Element")) {
            for (const ReadKORVAL::ElementKind& kind : ReadKORVAL::kElementKinds) {
                if (kind.gui || !Format::SameName(type, kind.word)) continue;
                knownElement = true;
                if (kind.word != "BEAMCOLUMN") materialToken = kind.property;
            }
        }
        for (unsigned k = 1; k < reader.TokenCount(line); ++k) {
            const std::string& token = reader.Token(line, k);
            if (own.count(token) == 0) continue;
            if (material && k == 2) continue;
            if (knownElement && k != materialToken) continue;
            if (!knownElement && !read.Stops() && read.KindAt(k) != Format::TokenKind::Name) continue;
            if (damper && k == 5 &&
                Format::SameName(std::string_view(token).substr(DamperMaterialPrefix.size()), reader.Token(line, 2)))
                continue;
            usedElsewhere.insert(token);
        }
    }
    for (const std::string& tag : usedElsewhere) own.erase(tag);
    return own;
}

// ---------------------------------------------------------------------------------------------
// Shape sections

// A shape kind of a GUI_Section record: its type words, the record's minimum token count (13 and
// the dimensions) and its construction from the dimensions in their written order.
struct ShapeKind {
    const char* typeWord;
    const char* otherTypeWord;
    unsigned minimumTokens;
    std::function<std::unique_ptr<SectionFlyweight>(const std::string& tag, const std::vector<double>& d)> make;
};

const std::vector<ShapeKind>& ShapeKinds()
{
    using D = std::vector<double>;
    static const std::vector<ShapeKind> kinds = {
        {"I_SHAPE_SECTION", "IShapeSection", 19,
         [](const std::string& tag, const D& d) {
             return std::make_unique<IShapeSectionFlyweight>(tag, d[0], d[1], d[2], d[3], d[4], d[5]);
         }},
        {"BOX_SECTION", "BoxSection", 17,
         [](const std::string& tag, const D& d) {
             return std::make_unique<BoxSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"PIPE_SECTION", "PipeSection", 15,
         [](const std::string& tag, const D& d) { return std::make_unique<PipeSectionFlyweight>(tag, d[0], d[1]); }},
        {"ANGLE_SECTION", "AngleSection", 17,
         [](const std::string& tag, const D& d) {
             return std::make_unique<AngleSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"RECTANGULAR_SECTION", "RectSection", 15,
         [](const std::string& tag, const D& d) { return std::make_unique<RectSectionFlyweight>(tag, d[0], d[1]); }},
        {"CHANNEL_SECTION", "ChannelSection", 17,
         [](const std::string& tag, const D& d) {
             return std::make_unique<ChannelSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"CIRCLE_SECTION", "CircleSection", 14,
         [](const std::string& tag, const D& d) { return std::make_unique<CircleSectionFlyweight>(tag, d[0]); }},
        {"TEE_SECTION", "TeeSection", 17,
         [](const std::string& tag, const D& d) {
             return std::make_unique<TeeSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
    };
    return kinds;
}

const ShapeKind* FindShapeKind(const std::string& typeWord)
{
    for (const ShapeKind& kind : ShapeKinds())
        if (Format::SameName(typeWord, kind.typeWord) || Format::SameName(typeWord, kind.otherTypeWord)) return &kind;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reinforced-concrete sections of the school-building tools
//
// Their GUI_Section record holds the tag, the nine hinge-material names (not read: the record
// finds or makes the materials named after its tag when it is built), the surface (token 12), the
// kind's values from token 13 on and, at the kind's full count, the parent tag last. Bars, factors
// and colour come from the section's own GUI_REBAR, factor and colour lines.

// The tokens of one record, read the ways a record's values are read.
class RCRecordTokens {
public:
    RCRecordTokens(const AbsReader& reader, unsigned line) : reader_(reader), line_(line) {}
    unsigned Count() const { return reader_.TokenCount(line_); }
    // The longest leading decimal number of the token, 0 without one.
    double Real(unsigned token) const { return AbsReader::ToDouble(reader_.Token(line_, token)); }
    // The leading decimal integer ("3.5" gives 3, "4.0" gives 4), 0 without one.
    int Integer(unsigned token) const { return AbsReader::ToInt(reader_.Token(line_, token)); }
    // The token whole.
    TokenText Text(unsigned token) const { return reader_.Token(line_, token); }

private:
    const AbsReader& reader_;
    unsigned line_;
};

// The strengths and detailing of a column or beam record, in token order from the first token
// after the dimensions (fcp, fyl, fyt, cover, hoop bar number, spacing, hoop legs, the flag of
// conforming transverse reinforcement), set after the record is built.
template <class Section>
void SetDetailing(Section& section, const RCRecordTokens& tokens, unsigned first)
{
    section.fcp = static_cast<float>(tokens.Real(first));
    section.fyl = static_cast<float>(tokens.Real(first + 1));
    section.fyt = static_cast<float>(tokens.Real(first + 2));
    section.cover = static_cast<float>(tokens.Real(first + 3));
    // A bar number is a whole number, kept in a real field.
    section.hoop = static_cast<float>(tokens.Integer(first + 4));
    section.spacing = static_cast<float>(tokens.Real(first + 5));
    section.num_hoop = tokens.Integer(first + 6);
    section.TR = tokens.Integer(first + 7);
}

// One reinforced-concrete kind as its record gives it: make builds the record from its tokens
// and sets the fields read after construction. A line of one of the full counts ends with the
// parent tag; a kind without a maker is passed over (its engine Section line brings the section
// back as a plain beam-column section). A kind whose constructor takes every value (the brick
// wall: full counts 20 and 22, the longer line with the two offsets) reads them all in make,
// with Count() telling which form the line has.
struct RCKind {
    const char* typeWord;
    const char* otherTypeWord;  // "" when the kind has one type word
    unsigned minimumTokens;
    std::array<unsigned, 2> fullTokens;  // 0: no second full count
    std::function<std::unique_ptr<SectionFlyweight>(const std::string& tag, const RCRecordTokens& tokens)> make;

    bool IsFullCount(unsigned count) const
    {
        return std::find(fullTokens.begin(), fullTokens.end(), count) != fullTokens.end();
    }
};

const std::vector<RCKind>& RCKinds()
{
    using Tokens = RCRecordTokens;
    static const std::vector<RCKind> kinds = {
        {"RC_RECTANGULAR_SECTION",
         "RC_RectangularSection",
         23,
         {24, 0},
         [](const std::string& tag, const Tokens& t) -> std::unique_ptr<SectionFlyweight> {
             auto section = std::make_unique<RCRectangularSection>(tag, t.Real(13), t.Real(14), t.Real(15));
             SetDetailing(*section, t, 15);
             return section;
         }},
        {"RC_CIRCLE_SECTION",
         "",
         22,
         {23, 0},
         [](const std::string& tag, const Tokens& t) -> std::unique_ptr<SectionFlyweight> {
             auto section = std::make_unique<RCCIRCLESection>(tag, t.Real(13), t.Real(14));
             SetDetailing(*section, t, 14);
             return section;
         }},
        {"RC_BRICKWALL_SECTION",
         "",
         19,
         {20, 22},
         [](const std::string& tag, const Tokens& t) -> std::unique_ptr<SectionFlyweight> {
             // The two offsets stand only in the longer form of the line.
             const bool offsets = t.Count() == 22;
             return std::make_unique<RCBRICKWALLSection>(
                 tag, static_cast<float>(t.Real(13)), static_cast<float>(t.Real(14)), static_cast<float>(t.Real(15)),
                 static_cast<float>(t.Real(16)), t.Integer(17), t.Integer(18),
                 offsets ? static_cast<float>(t.Real(19)) : 0.0F, offsets ? static_cast<float>(t.Real(20)) : 0.0F);
         }},
        {"RC_TEE_SECTION",
         "",
         25,
         {26, 0},
         [](const std::string& tag, const Tokens& t) -> std::unique_ptr<SectionFlyweight> {
             auto section =
                 std::make_unique<RCTeeSection>(tag, t.Real(13), t.Real(14), t.Real(15), t.Real(16), t.Real(17));
             SetDetailing(*section, t, 17);
             return section;
         }},
        {"RC_SW_SECTION",
         "",
         26,
         {27, 0},
         [](const std::string& tag, const Tokens& t) -> std::unique_ptr<SectionFlyweight> {
             // The wall side stands after the detailing but is needed for the outline.
             auto section = std::make_unique<RCSWSection>(tag, t.Real(13), t.Real(14), t.Real(15), t.Real(16),
                                                          t.Real(17), t.Integer(25));
             SetDetailing(*section, t, 17);
             return section;
         }},
        {"RC_SHEARWALL_SECTION",
         "",
         31,
         {32, 0},
         [](const std::string& tag, const Tokens& t) -> std::unique_ptr<SectionFlyweight> {
             auto wall = std::make_unique<RCSHEARWALLSection>(tag, t.Real(13), t.Real(14), t.Real(15), t.Real(16),
                                                              t.Real(17), t.Real(18), t.Real(19));
             // A designation not entered yet is saved as "-".
             const auto designation = [&t](unsigned token) {
                 return t.Text(token) == "-" ? std::string() : t.Text(token);
             };
             wall->f_c = static_cast<float>(t.Real(19));
             wall->H = static_cast<float>(t.Real(20));
             wall->Hn = static_cast<float>(t.Real(21));
             wall->mu = static_cast<float>(t.Real(22));
             wall->db_sz = designation(23);
             wall->f_y = static_cast<float>(t.Real(24));
             wall->dbh_sz = designation(25);
             wall->f_yh = static_cast<float>(t.Real(26));
             wall->nh = static_cast<float>(t.Real(27));
             wall->dbv_sz = designation(28);
             wall->f_yv = static_cast<float>(t.Real(29));
             wall->nv = static_cast<float>(t.Real(30));
             return wall;
         }},
    };
    return kinds;
}

const RCKind* FindRCKind(const std::string& typeWord)
{
    for (const RCKind& kind : RCKinds())
        if (Format::SameName(typeWord, kind.typeWord) ||
            (*kind.otherTypeWord != '\0' && Format::SameName(typeWord, kind.otherTypeWord)))
            return &kind;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Beam-column sections

enum class BeamColumnKind { First, Second, Third };

struct BeamColumnForm {
    const char* typeWord;
    BeamColumnKind kind;
    unsigned minimumTokens;
};

constexpr std::array<BeamColumnForm, 3> BeamColumnKinds{{
    {"BCSection", BeamColumnKind::First, Counted("Section", "BCSection")},
    {"BCSection02", BeamColumnKind::Second, Counted("Section", "BCSection02")},
    {"BCSection03", BeamColumnKind::Third, Counted("Section", "BCSection03")},
}};

// A material parameter at a position the engine reads as a whole number: the real the token gives
// while the digits a save writes of it read as the engine's whole number (the engine then warns of
// the saved token as of the file's, so the open names no fault of it), else that whole number.
double WholeParameter(std::string_view token)
{
    const int engine = AbsReader::ToInt(token);
    const double real = AbsReader::ToDouble(token);
    const Format::IntegerToken saved = Format::ReadInteger(HeldNumber(real));
    if (saved.value != engine) return engine;
    // The save's digits draw the engine's warning again where they are no whole number themselves
    // ("7.9"); a token the save writes as a whole number ("7x", written 7) is named at the open.
    if (saved.fault != Format::NumberFault::None) AbsReader::KeepAsWritten(token);
    return real;
}

// Whether a section's slot token names nothing: "0" (and "Undefined!", which the writers put
// for an empty slot while a record is tagged "0").
bool NamesNothing(const std::string& token) { return token.empty() || token == "0" || token == "Undefined!"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// InteractionSurface lines

void ReadKORVAL::ReadInteractionSurface()
{
    EchoOpenBlock("[7]ReadInteractionSurface()");
    Echo("  a.Get COMMANDs of [INTERACTIONSURFACE]");
    recordCount = 0;
    const std::vector<unsigned>& lines = LinesOf("INTERACTIONSURFACE");
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> surfaceLines;
    for (const unsigned line : lines) {
        currentLine = line;
        ++recordCount;
        const std::string& type = Token(line, 1);
        const bool steel = Format::SameName(type, "Steel");
        const bool concrete = Format::SameName(type, "RC");
        if (!steel && !concrete) {
            // A type the engine has none of stops it: the line stays text, named.
            KeepRefusedKind(line);
            continue;
        }
        const unsigned least = Counted("InteractionSurface", type);
        if (TokenCount(line) < least) throw ShortLine(line, least);
        const std::string& tag = Token(line, 2);
        const InteractionSurface::Numbers n = SurfaceNumbers(*this, line);
        std::unique_ptr<InteractionSurface> surface;
        if (steel)
            surface = std::make_unique<SteelInteractionSurface>(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7],
                                                                n[8], n[9]);
        else
            surface = std::make_unique<ConcreteInteractionSurface>(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7],
                                                                   n[8], n[9]);

        EchoRecordRule();
        EchoValue("    [IS_No] = ", std::to_string(recordCount));
        EchoValue("    [IS_TAG] = ", tag);
        EchoValue("      [IS_TYPE] = ", steel ? "Wide-Flange Steel Type" : "RC Column Type");
        static constexpr std::array<const char*, 10> SteelNames{"pMA", "pPA", "pMB", "pPB",     "pME",
                                                                "pPE", "pMF", "pPF", "\u03b11", "\u03b12"};
        static constexpr std::array<const char*, 10> ConcreteNames{"pMA", "pPA", "pMB", "pPB",     "pMC",
                                                                   "pPC", "pMD", "pPD", "\u03b11", "\u03b12"};
        for (int k = 0; k < InteractionSurface::NumberCount; ++k)
            EchoValue(std::string("      [") + (steel ? SteelNames : ConcreteNames)[k] + "] = ", n[k]);
        EchoRecordRule();
        Echo("");

        // As the analysis program takes a surface given again (its tag in any case): the later
        // line replaces the earlier one in its place, and the open names both lines.
        const InteractionSurface* earlier = interactionSurfaceDB->Find(tag);
        const std::string earlierTag = earlier != nullptr ? earlier->GetTag() : std::string();
        if (interactionSurfaceDB->Replace(surface.get())) {
            surface.release();
            if (earlier != nullptr)
                NoteDefinedAgain("InteractionSurface", "interaction surface", tag, line, earlierTag,
                                 surfaceLines[earlierTag]);
            surfaceLines.erase(earlierTag);
            surfaceLines.insert_or_assign(tag, line);
        } else {
            AddError("ReadInteractionSurface()", line, "Duplicate Tag! " + tag);
        }
    }
    currentLine = NoLine;
    AdvanceProgress();
    Echo("   The Num. of [INTERACTIONSURFACE] = " + std::to_string(lines.size()));
    EchoCloseBlock();
}

// ---------------------------------------------------------------------------------------------
// RigidEndZone lines

void ReadKORVAL::ReadRigidEndZone()
{
    EchoOpenBlock("[8]ReadRigidEndZone()");
    Echo("  a.Get COMMANDs of [RIGIDENDZONE]");
    recordCount = 0;
    const std::vector<unsigned>& lines = LinesOf("RIGIDENDZONE");
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> zoneLines;
    for (const unsigned line : lines) {
        currentLine = line;
        ++recordCount;
        if (TokenCount(line) < 3) {
            AddError("ReadRigidEndZone()", line, "Failure of Rigid End Zone Initialization!");
            continue;
        }
        const std::string& tag = Token(line, 1);
        // The lengths are written interleaved by axis: Xi, Xj, Yi, Yj, Zi, Zj.
        std::vector<double> offsetI(3, 0.0), offsetJ(3, 0.0);
        for (unsigned axis = 0; axis < 3; ++axis) {
            offsetI[axis] = ToDouble(Token(line, 2 + 2 * axis));
            offsetJ[axis] = ToDouble(Token(line, 3 + 2 * axis));
        }
        auto zone = std::make_unique<REZ>(tag, offsetI, offsetJ);
        // As the analysis program takes a zone given again (its tag in any case): the later line
        // replaces the earlier one in its place, and the open names both lines.
        const REZ* earlier = rezFactory->Find(tag);
        const std::string earlierTag = earlier != nullptr ? earlier->GetTag() : std::string();
        if (rezFactory->Replace(zone.get())) {
            zone.release();
            if (earlier != nullptr)
                NoteDefinedAgain("RigidEndZone", "rigid end zone", tag, line, earlierTag, zoneLines[earlierTag]);
            zoneLines.erase(earlierTag);
            zoneLines.insert_or_assign(tag, line);
        } else {
            AddError("ReadRigidEndZone()", line, "Duplicate Tag! " + tag);
        }

        EchoRecordRule();
        EchoValue("    [REZ_No] = ", std::to_string(recordCount));
        EchoValue("    [REZ_TAG] = ", tag);
        EchoValue("      [Xi] = ", offsetI[0]);
        EchoValue("      [Yi] = ", offsetI[1]);
        EchoValue("      [Zi] = ", offsetI[2]);
        EchoValue("      [Xj] = ", offsetJ[0]);
        EchoValue("      [Yj] = ", offsetJ[1]);
        EchoValue("      [Zj] = ", offsetJ[2]);
        EchoRecordRule();
        Echo("");
    }
    currentLine = NoLine;
    AdvanceProgress();
    Echo("   The Num. of [RIGIDENDZONE] = " + std::to_string(lines.size()));
    EchoCloseBlock();
}

// ---------------------------------------------------------------------------------------------
// Material lines

void ReadKORVAL::ReadMaterial()
{
    EchoOpenBlock("[9]ReadMaterial()");
    Echo("  a.Get COMMANDs of [MATERIAL]");
    recordCount = 0;
    damperMaterialLines_.clear();
    const std::vector<unsigned>& lines = LinesOf("MATERIAL");
    const NameSet ownTags = DamperOwnTags(*this, tokenLines, lines);
    // As the analysis program takes a material given again (its tag in any case): the later line
    // holds, and the open names both lines. The record stands where the later line stands, after
    // the materials the line is made of (a parallel material's members). A parallel material
    // between the two lines that takes the earlier material as a member holds what the model
    // cannot: the open is refused.
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> lineOfTag;
    const auto take = [&](std::unique_ptr<MaterialFlyweight>& record, unsigned line) {
        const std::string tag = record->GetTag();
        MaterialFlyweight* earlier = materialFactory->Find(tag);
        if (earlier != nullptr && lineOfTag.count(tag) != 0) {
            const unsigned earlierLine = lineOfTag[tag];
            for (const unsigned between : lines) {
                if (between <= earlierLine || between >= line) continue;
                if (!Format::SameName(Token(between, 1), "Parallel")) continue;
                for (unsigned k = 3; k < TokenCount(between); ++k)
                    if (Format::SameName(Token(between, k), tag))
                        throw ReaderError(ModelFileRefusals::Refusal::ParallelOfRedefinedMaterial,
                                          {Token(between, 2), std::to_string(FileLineNumber(between)), tag,
                                           std::to_string(FileLineNumber(earlierLine)),
                                           std::to_string(FileLineNumber(line))});
            }
            // The engine stops on a type it has none of before the later line gives the material
            // again: the model would hold the later line alone and a save would run.
            const auto stopsBeforeGivenAgain = [&](const std::string& why) {
                return ReaderError(ModelFileRefusals::Refusal::StopsBeforeGivenAgain,
                                   {"Material " + tag, std::to_string(FileLineNumber(earlierLine)), why,
                                    std::to_string(FileLineNumber(line)), "material"});
            };
            if (Format::FindType("Material", Token(earlierLine, 1)) == nullptr)
                throw stopsBeforeGivenAgain("its type " + Token(earlierLine, 1) +
                                            " is no material type of the analysis program");
            // So it does on a line short of its type's tokens, as it parses the file.
            if (const int count = static_cast<int>(TokenCount(earlierLine));
                !Format::SameName(Token(earlierLine, 1), "OpenSeesMaterial") &&
                !Format::TakesTypedLine("Material", Token(earlierLine, 1), count))
                throw stopsBeforeGivenAgain(
                    "its type " + Token(earlierLine, 1) + " takes at least " +
                    std::to_string(Format::FindType("Material", Token(earlierLine, 1))->tokens) +
                    " tokens and the line gives " + std::to_string(count));
            // And on an OpenSees law it does not adapt, as it parses the file.
            if (Format::SameName(Token(earlierLine, 1), "OpenSeesMaterial") &&
                Format::FindOpenSeesLaw(Token(earlierLine, 2)) == nullptr)
                throw stopsBeforeGivenAgain("its OpenSees law " + Token(earlierLine, 2) +
                                            " is none the analysis program adapts");
            // And on a parallel material of a member no earlier line defines.
            if (Format::SameName(Token(earlierLine, 1), "Parallel"))
                for (unsigned k = 3; k < TokenCount(earlierLine); ++k) {
                    const TokenText member = Token(earlierLine, k);
                    const bool defined = std::any_of(lines.begin(), lines.end(), [&](unsigned before) {
                        const unsigned tagToken = Format::SameName(Token(before, 1), "OpenSeesMaterial") ? 3 : 2;
                        return before < earlierLine && Format::SameName(Token(before, tagToken), member);
                    });
                    if (!defined)
                        throw stopsBeforeGivenAgain("its member " + member + " is defined on no line before it");
                }
            // And on a Buckle law whose values make no backbone, as it makes the material.
            if (Format::SameName(Token(earlierLine, 1), "Buckle")) {
                const auto real = [&](unsigned k) {
                    return k < TokenCount(earlierLine) ? ToDouble(Token(earlierLine, k)) : 0.0;
                };
                const Format::ParameterRefusal refused = Format::BuckleRefusal(
                    std::max(std::fabs(real(3)), 1e-12), real(4), real(5), real(7), real(8), real(9));
                if (refused.token != 0) {
                    std::string rule = refused.rule;  // as the engine prints it, without its "!"
                    if (!rule.empty() && rule.back() == '!') rule.pop_back();
                    throw stopsBeforeGivenAgain("its " + std::string(refused.parameter) + " = " +
                                                Token(earlierLine, static_cast<unsigned>(refused.token)) + rule);
                }
            }
            // And on an OpenSees law short of its parameters.
            if (Format::SameName(Token(earlierLine, 1), "OpenSeesMaterial") &&
                !Format::TakesOpenSeesMaterialLine(Token(earlierLine, 2), static_cast<int>(TokenCount(earlierLine))))
                throw stopsBeforeGivenAgain("its OpenSees law " + Token(earlierLine, 2) + " takes " +
                                            std::to_string(Format::FindOpenSeesLaw(Token(earlierLine, 2))->count) +
                                            " parameters and the line gives fewer");
            // And on the values of an OpenSees law that make no working law. The values are read
            // as the engine reads them, so that a token that is no number (which the engine warns
            // of, and a save, which leaves the line out, does not give) is named.
            if (const Format::OpenSeesLaw* law = Format::SameName(Token(earlierLine, 1), "OpenSeesMaterial")
                                                     ? Format::FindOpenSeesLaw(Token(earlierLine, 2))
                                                     : nullptr) {
                std::vector<double> values(static_cast<std::size_t>(law->count));
                for (int k = 0; k < law->count; ++k) {
                    const TokenText token = Token(earlierLine, 4 + static_cast<unsigned>(k));
                    values[static_cast<std::size_t>(k)] = k == law->integerIndex ? ToInt(token) : ToDouble(token);
                }
                if (const char* why = Format::OpenSeesLawRefusal(law->word, values.data(), law->count))
                    throw stopsBeforeGivenAgain("its OpenSees law " + Token(earlierLine, 2) +
                                                " takes no such values (\"" + why + "\")");
            }
            const std::string earlierTag = earlier->GetTag();
            if (!materialFactory->Remove(earlier) || !materialFactory->Add(record.get())) return false;
            NoteDefinedAgain("Material", "material", tag, line, earlierTag, earlierLine);
        } else if (!materialFactory->Add(record.get())) {
            return false;
        }
        record.release();
        lineOfTag.insert_or_assign(tag, line);
        return true;
    };
    for (const unsigned line : lines) {
        currentLine = line;
        ++recordCount;
        const std::string& typeWord = Token(line, 1);
        const std::string& tag = Token(line, 2);
        if (ownTags.count(tag) != 0) {
            // Made again by its damper; the later of two lines of a tag is the one the engine ran.
            const auto [entry, added] = damperMaterialLines_.try_emplace(tag, line);
            if (!added) {
                ReadNumbersOfAReplacedLine(entry->second);
                NoteDefinedAgain("Material", "material", tag, line, Token(entry->second, 2), entry->second);
                entry->second = line;
            }
            continue;
        }
        const MaterialKind* kind = FindMaterialKind(typeWord);
        if (kind == nullptr) {
            // A law the program holds no kind for ("Parallel", "OpenSeesMaterial", ...) is kept
            // as its line, under its tag (after the adapted law's name on an OpenSeesMaterial
            // line), so that what uses it keeps naming it.
            const bool adapted = Format::SameName(typeWord, "OpenSeesMaterial");
            const unsigned tagToken = adapted ? 3 : 2;
            if (TokenCount(line) <= tagToken) {
                // The engine stops on a line shorter than its type takes, and on a type it has none
                // of (kept as text, named, so that a save stops it too).
                const Format::TypeRow* row = Format::FindType("Material", typeWord);
                if (row == nullptr) {
                    KeepRefusedKind(line);
                    continue;
                }
                if (!Format::TakesTypedLine("Material", typeWord, static_cast<int>(TokenCount(line))))
                    throw ShortLine(line, static_cast<unsigned>(row->tokens));
                // An adapted law without its name stops the engine too ("The number of parameters
                // is wrong!").
                if (adapted) throw ShortLine(line, tagToken + 1);
                AddError("ReadMaterial()", line, "Material line without a tag");
                continue;
            }
            std::string text = LineText(line);
            std::unique_ptr<MaterialFlyweight> kept =
                std::make_unique<KeptMaterialFlyweight>(Token(line, tagToken), typeWord, text);
            if (take(kept, line)) {
                ListKept(line, text);
            } else {
                AddError("ReadMaterial()", line, "Material tag " + Token(line, tagToken) + " is taken!");
            }
            continue;
        }
        std::vector<double> values;
        std::unique_ptr<MaterialFlyweight> record = MaterialOfLine(line, values);
        if (!take(record, line)) AddError("ReadMaterial()", line, "Failure in Initialize Material!");

        EchoRecordRule();
        EchoValue("    [MATERIAL_No] = ", std::to_string(recordCount));
        EchoValue("    [MATERIAL_TAG] = ", tag);
        EchoValue("      [MATERIAL_TYPE] = ", kind->typeWord);
        for (std::size_t i = 0; i < kind->parameters.size(); ++i) {
            const std::string label = std::string("      [") + kind->parameters[i].name + "] = ";
            if (std::string_view(kind->parameters[i].name) == "subStep")
                EchoValue(label, std::to_string(static_cast<long long>(values[i])));
            else
                EchoValue(label, values[i]);
        }
        EchoRecordRule();
        Echo("");
    }
    currentLine = NoLine;
    Echo("   The Num. of [MATERIAL] = " + std::to_string(lines.size()));
    EchoCloseBlock();
    AdvanceProgress();
}

std::unique_ptr<MaterialFlyweight> ReadKORVAL::MaterialOfLine(unsigned line, std::vector<double>& values)
{
    const MaterialKind* found = FindMaterialKind(Token(line, 1));
    if (found == nullptr) return nullptr;
    const MaterialKind& kind = *found;
    const unsigned count = TokenCount(line);
    if (count < kind.minimumTokens) throw ShortLine(line, kind.minimumTokens);
    values.assign(kind.parameters.size(), 0.0);
    // A parameter the engine reads as a whole number (a count of sub-steps, a switch) is kept as
    // the line gives it while the digits a save writes of it read as the same whole number ("0.5"
    // and "0.5" are 0); where they would not ("1.0e-3" is 1, its digits "0.001" are 0) it holds
    // the number the engine reads, which a save writes.
    const Format::EngineLine engine(tokenLines[line]);
    for (std::size_t i = 0; i < kind.parameters.size(); ++i) {
        const MaterialParameter& parameter = kind.parameters[i];
        const unsigned token = 3 + static_cast<unsigned>(i);
        const Format::TokenKind read = engine.KindAt(token);
        const bool whole = read == Format::TokenKind::Integer || read == Format::TokenKind::SwitchAtOne ||
                           read == Format::TokenKind::SwitchAtAnyButZero || read == Format::TokenKind::Magnitude;
        if (token < count) {
            const TokenText text = Token(line, token);
            values[i] = whole ? WholeParameter(text) : ToDouble(text);
        } else {
            values[i] = parameter.copyOf < 0 ? parameter.fallback
                        : parameter.negated  ? -values[static_cast<std::size_t>(parameter.copyOf)]
                                             : values[static_cast<std::size_t>(parameter.copyOf)];
        }
    }
    std::unique_ptr<MaterialFlyweight> record = kind.make(Token(line, 2), values);
    record->SetUnits(unitControlCenter->CloneForceUnit(), unitControlCenter->CloneLengthUnit());
    return record;
}

void ReadKORVAL::TakeWithheldDamperMaterial(const std::string& tag)
{
    const auto entry = damperMaterialLines_.find(tag);
    if (entry == damperMaterialLines_.end()) return;
    const unsigned line = entry->second;
    damperMaterialLines_.erase(entry);
    const unsigned restore = currentLine;
    currentLine = line;
    std::vector<double> values;
    std::unique_ptr<MaterialFlyweight> record = MaterialOfLine(line, values);
    if (!record) {
        // A law the program holds no kind for stays its line, as ReadMaterial keeps it.
        const std::string text = LineText(line);
        record = std::make_unique<KeptMaterialFlyweight>(Token(line, 2), Token(line, 1), text);
        ListKept(line, text);
    }
    if (materialFactory->Add(record.get())) record.release();
    currentLine = restore;
}

// ---------------------------------------------------------------------------------------------
// What a section names

MaterialFlyweight* ReadKORVAL::SectionMaterial(unsigned line, unsigned token, int slot)
{
    const std::string& name = Token(line, token);
    MaterialFlyweight* material = materialFactory->Find(name);
    if (material == nullptr && !NamesNothing(name)) missingSectionNames_.emplace_back(slot, name);
    return material;
}

InteractionSurface* ReadKORVAL::SectionSurface(unsigned line, unsigned token)
{
    const std::string& name = Token(line, token);
    InteractionSurface* surface = interactionSurfaceDB->Find(name);
    if (surface == nullptr && !NamesNothing(name))
        missingSectionNames_.emplace_back(SectionFlyweight::kSurfaceSlot, name);
    return surface;
}

void ReadKORVAL::SectionHingeMaterials(SectionFlyweight& section, unsigned line)
{
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        section.SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot),
                                 SectionMaterial(line, 3 + static_cast<unsigned>(slot), slot));
}

void ReadKORVAL::KeepMissingSectionNames(SectionFlyweight& section, unsigned line)
{
    // The analysis program refuses a section that names what the file does not define; the
    // section keeps the name, so that a save writes it as the record stands and a definition
    // added later mends it.
    for (auto& [slot, name] : missingSectionNames_) {
        const char* what = slot == SectionFlyweight::kSurfaceSlot ? "interaction surface " : "material ";
        AddNote("Section " + section.GetTag() + " of line " + std::to_string(FileLineNumber(line)) + ": " + what +
                name + " is not defined; the section keeps the name, and the analysis program refuses the " +
                "section until it is defined");
        section.KeepMissingName(slot, std::move(name));
    }
    missingSectionNames_.clear();
}

// ---------------------------------------------------------------------------------------------
// Section lines of the three beam-column kinds

std::unique_ptr<SectionFlyweight> ReadKORVAL::BeamColumnSectionOfLine(unsigned line, int kind)
{
    const auto form = static_cast<BeamColumnKind>(kind);
    const std::string& tag = Token(line, 2);
    const unsigned firstProperty = form == BeamColumnKind::First ? 5 : form == BeamColumnKind::Second ? 9 : 13;
    std::array<double, SectionFlyweight::PropertyCount> p{};
    for (unsigned k = 0; k < SectionFlyweight::PropertyCount; ++k) p[k] = ToDouble(Token(line, firstProperty + k));
    std::unique_ptr<SectionFlyweight> section;
    switch (form) {
    case BeamColumnKind::First: {
        auto first = std::make_unique<BCSectionFlyweight>(tag, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        first->SetLengthUnit(unitControlCenter->CloneLengthUnit());
        first->SetMaterial(SectionMaterial(line, 3, SectionFlyweight::kBaseSlot));
        first->SetInteractionSurface(SectionSurface(line, 4));
        section = std::move(first);
        break;
    }
    case BeamColumnKind::Second: {
        auto second = std::make_unique<BCSectionSecondFlyweight>(tag, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        second->SetLengthUnit(unitControlCenter->CloneLengthUnit());
        const int own = SectionFlyweight::kOwnSlot;
        second->SetMaterial1(SectionMaterial(line, 3, own));
        second->SetMaterial2(SectionMaterial(line, 4, own + 1));
        second->SetMaterial3(SectionMaterial(line, 5, own + 2));
        second->SetMaterial4(SectionMaterial(line, 6, own + 3));
        second->SetMaterial5(SectionMaterial(line, 7, own + 4));
        second->SetInteractionSurface(SectionSurface(line, 8));
        section = std::move(second);
        break;
    }
    case BeamColumnKind::Third: {
        auto third = std::make_unique<BCSectionThirdFlyweight>(tag, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        third->SetLengthUnit(unitControlCenter->CloneLengthUnit());
        SectionHingeMaterials(*third, line);
        third->SetInteractionSurface(SectionSurface(line, 12));
        section = std::move(third);
        break;
    }
    }
    KeepMissingSectionNames(*section, line);
    return section;
}

void ReadKORVAL::ReadSection()
{
    // Shape sections first: they own their tags, so their engine lines below find the tag taken.
    ReadGUISection();

    EchoOpenBlock("[11]ReadSection()");
    Echo("  a.Get COMMANDs of [SECTION]");
    // The fibres of the engine's fibre sections are held nowhere in the program: each is kept
    // as text, in file order (a fibre section names a run of them).
    for (const unsigned line : LinesOf("FIBER")) Keep(KeptLineStore::Place::Fibers, line);
    std::set<std::string> shapePropertiesTaken;
    // The Section lines of kinds the program has no record of, in file order.
    std::vector<unsigned> keptSectionLines;
    // The tags of the sections of GUI_Section records whose engine line the file holds.
    std::set<std::string> recordLinesMet;
    // The line of each tag a Section line of the file made, as the engine compares tags.
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> sectionLineOfTag;
    for (const unsigned line : LinesOf("SECTION")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 2) {
            // No type: the engine stops on it; kept as text, named, so that a save stops it too.
            KeepRefusedKind(line);
            continue;
        }
        const BeamColumnForm* form = nullptr;
        for (const BeamColumnForm& candidate : BeamColumnKinds)
            if (Format::SameName(Token(line, 1), candidate.typeWord)) {
                form = &candidate;
                break;
            }
        // Section kinds of the engine alone (fibre sections and the like) are not the program's:
        // kept as text, placed among the program's sections once they are in order (below).
        if (form == nullptr) {
            keptSectionLines.push_back(line);
            continue;
        }
        if (count < form->minimumTokens) throw ShortLine(line, form->minimumTokens);
        const std::string& tag = Token(line, 2);
        const unsigned firstProperty = form->kind == BeamColumnKind::First    ? 5
                                       : form->kind == BeamColumnKind::Second ? 9
                                                                              : 13;
        std::vector<double> p(SectionFlyweight::PropertyCount);
        for (unsigned k = 0; k < SectionFlyweight::PropertyCount; ++k) p[k] = ToDouble(Token(line, firstProperty + k));

        // A tag in use is the tag of a shape section read above (whose engine line this is) or of
        // an earlier Section line. The engine line of a shape section carries the properties the
        // engine ran with, which need not be those of its dimensions (an imported model gives its
        // own): they stand, each divided by its factor. An earlier Section line the engine
        // replaces by the later (with a warning), and so does the model; a later line the engine
        // reads as the earlier changes nothing but is named.
        const auto earlierLine = sectionLineOfTag.find(tag);
        if (!sectionFactory->IsNewTag(tag) && earlierLine == sectionLineOfTag.end()) {
            recordLinesMet.insert(Format::NameKey(tag));
            auto* shape = dynamic_cast<ShapeSectionFlyweight*>(sectionFactory->Find(tag));
            if (shape != nullptr && form->kind == BeamColumnKind::Third && shapePropertiesTaken.insert(tag).second)
                shape->TakeEngineProperties(p);
            sectionLineOfTag.emplace(tag, line);
            continue;
        }

        std::unique_ptr<SectionFlyweight> section = BeamColumnSectionOfLine(line, static_cast<int>(form->kind));
        if (earlierLine != sectionLineOfTag.end()) {
            const SectionFlyweight* earlier = sectionFactory->Find(tag);
            const std::string earlierTag = earlier != nullptr ? earlier->GetTag() : tag;
            // The engine stops on a section naming what the file does not define before the later
            // line gives the section again: the model would hold the later line alone and a save
            // would run.
            if (earlier != nullptr && !earlier->MissingNames().empty()) {
                const auto& [slot, name] = *earlier->MissingNames().begin();
                currentLine = earlierLine->second;
                throw ReaderError(ModelFileRefusals::Refusal::StopsBeforeGivenAgain,
                                  {"Section " + earlierTag, std::to_string(FileLineNumber(currentLine)),
                                   std::string("its ") +
                                       (slot == SectionFlyweight::kSurfaceSlot ? "interaction surface " : "material ") +
                                       name + " is not defined",
                                   std::to_string(FileLineNumber(line)), "section"});
            }
            if (Format::EngineLine(tokenLines[earlierLine->second]).Same(Format::EngineLine(tokenLines[line]))) {
                NoteDefinedAgain("Section", "section", tag, line, earlierTag, earlierLine->second);
                earlierLine->second = line;
                continue;
            }
            if (sectionFactory->Replace(section.get())) {
                section.release();
                NoteDefinedAgain("Section", "section", tag, line, earlierTag, earlierLine->second);
                earlierLine->second = line;
            }
            continue;
        }
        if (sectionFactory->Add(section.get())) {
            section.release();
            sectionLineOfTag.emplace(tag, line);
        }
    }
    // A record whose engine line the file lacks ran nothing: the section is named, and a save
    // writes its record alone until it is edited (KeepRecordsWithoutLines notes its lines).
    for (const auto& [tag, line] : recordSectionLines) {
        if (recordLinesMet.count(Format::NameKey(tag)) != 0 || sectionFactory->Find(tag) == nullptr) continue;
        AddNote(ReaderNotes::NotRun("Section " + tag, FileLineNumber(line),
                                    "a save writes its record alone until the section is edited"));
        sectionsWithoutLines_.push_back(tag);
    }
    currentLine = NoLine;

    // The sections in the order of their first engine lines, as the engine meets them (a section
    // without one, whose record a save writes alone, at its first record): a save writes them in
    // that order. Those the file gave no line stay after them, in the order they were made. A line
    // kept as text is no line of a section of the program, whatever it names.
    std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> firstLineOfTag;
    const std::unordered_set<unsigned> kept(keptSectionLines.begin(), keptSectionLines.end());
    for (const char* keyword : {"SECTION", "GUI_SECTION"}) {
        std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual> firstOfKeyword;
        for (const unsigned line : LinesOf(keyword))
            if (TokenCount(line) > 2 && kept.count(line) == 0 && firstLineOfTag.count(Token(line, 2)) == 0)
                firstOfKeyword.try_emplace(Token(line, 2), line);
        firstLineOfTag.merge(firstOfKeyword);
    }
    const auto firstLineOf = [&firstLineOfTag](const SectionFlyweight& section) -> std::size_t {
        const auto found = firstLineOfTag.find(section.GetTag());
        return found != firstLineOfTag.end() ? found->second : SIZE_MAX;
    };
    sectionFactory->OrderBy(firstLineOf);
    // Each section line kept as text stands after the program's sections whose first lines come
    // before it, so that a save keeps the order in which the engine builds them (and stops on the
    // first it cannot build).
    const std::vector<SectionFlyweight*>& ordered = sectionFactory->GetSections();
    std::size_t place = 0;
    for (const unsigned line : keptSectionLines) {
        while (place < ordered.size() && firstLineOf(*ordered[place]) < line) ++place;
        std::string text = LineText(line);
        ListKept(line, text);
        KeptLineStore::Instance()->KeepSectionAt(std::move(text), place);
    }

    // With its factors and its engine line taken, a shape section whose engine line no model
    // file could hold (a property times its factor beyond the model's numbers) is kept as read,
    // without one, and named.
    for (const auto& [tag, line] : recordSectionLines) {
        const auto* shape = dynamic_cast<const ShapeSectionFlyweight*>(sectionFactory->Find(tag));
        if (shape != nullptr && shape->Computable() && !shape->EngineLineHoldable())
            AddNote("Section " + tag + " of line " + std::to_string(FileLineNumber(line)) +
                    ": its properties times their factors are beyond the range of the model's numbers; it is "
                    "kept as read");
    }
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// GUI_Section records of the shape and reinforced-concrete sections

unsigned ReadKORVAL::EngineLineNamingOtherwise(unsigned record) const
{
    // The record's engine line is the first Section line of its tag; a shape section's is a
    // BCSection03 line, whose hinge materials and surface (tokens 3 to 12) stand where the
    // record's do.
    const std::string& tag = Token(record, 2);
    for (const unsigned line : LinesOf("SECTION")) {
        if (TokenCount(line) < 3 || !Format::SameName(Token(line, 2), tag)) continue;
        if (TokenCount(line) < 13 || !Format::SameName(Token(line, 1), "BCSection03")) return record;
        for (unsigned k = 3; k <= 12; ++k)
            if (!Format::SameName(Token(line, k), Token(record, k))) return line;
        return record;
    }
    return record;
}

void ReadKORVAL::ReadGUISection()
{
    recordSectionLines.clear();
    EchoOpenBlock("[10]ReadGUISection()");
    Echo("  a.Get COMMANDs of [GUI_SECTION]");
    for (const unsigned line : LinesOf("GUI_SECTION")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 2) {
            AddError("ReadGUISection()", line, "GUI_Section line without a type");
            continue;
        }
        // A beam-column section the program writes as its record alone (one it made of an element
        // line whose material the file lacks): its engine line under the program's keyword.
        if (const auto form = std::find_if(
                BeamColumnKinds.begin(), BeamColumnKinds.end(),
                [&](const BeamColumnForm& candidate) { return Format::SameName(Token(line, 1), candidate.typeWord); });
            form != BeamColumnKinds.end()) {
            if (count < form->minimumTokens) {
                AddError("ReadGUISection()", line, std::string(form->typeWord) + " data is lack!");
                continue;
            }
            if (!sectionFactory->IsNewTag(Token(line, 2))) continue;
            std::unique_ptr<SectionFlyweight> section = BeamColumnSectionOfLine(line, static_cast<int>(form->kind));
            if (sectionFactory->Add(section.get())) {
                recordSectionLines.emplace_back(section->GetTag(), line);
                section.release();
            }
            continue;
        }
        if (const RCKind* rcKind = FindRCKind(Token(line, 1)); rcKind != nullptr) {
            if (!rcKind->make) continue;
            if (count < rcKind->minimumTokens) {
                AddError("ReadGUISection()", line, std::string(rcKind->typeWord) + " data is lack!");
                continue;
            }
            const std::string& tag = Token(line, 2);
            if (!sectionFactory->IsNewTag(tag)) continue;
            // Values as they stand: no unit conversion.
            std::unique_ptr<SectionFlyweight> section = rcKind->make(tag, RCRecordTokens(*this, line));
            section->SetLengthUnit(unitControlCenter->CloneLengthUnit());
            section->ComputeProperties();
            // The properties the record's values give, as the model keeps and writes them.
            for (const double property : section->properties) ModelText::Held(property);
            if (rcKind->IsFullCount(count)) section->parentTag = Token(line, count - 1);
            section->SetInteractionSurface(SectionSurface(line, 12));
            KeepMissingSectionNames(*section, line);
            if (sectionFactory->Add(section.get())) {
                section.release();
                recordSectionLines.emplace_back(tag, line);
            }
            continue;
        }
        // Kinds this program does not build from a GUI_Section record (the double channel) are
        // passed over: their engine Section line brings them back.
        const ShapeKind* kind = FindShapeKind(Token(line, 1));
        if (kind == nullptr) continue;
        if (count < kind->minimumTokens) {
            AddError("ReadGUISection()", line, std::string(kind->typeWord) + " data is lack!");
            continue;
        }
        const std::string& tag = Token(line, 2);
        if (!sectionFactory->IsNewTag(tag)) continue;

        std::vector<double> dimensions;
        for (unsigned token = 13; token < kind->minimumTokens; ++token)
            dimensions.push_back(ToDouble(Token(line, token)));
        std::unique_ptr<SectionFlyweight> section = kind->make(tag, dimensions);
        section->SetLengthUnit(unitControlCenter->CloneLengthUnit());
        // The engine line beside the record names the hinge materials and the surface the
        // analysis program built the section of; where it names others than the record, the
        // section takes them.
        const unsigned names = EngineLineNamingOtherwise(line);
        if (names != line)
            AddNote(ReaderNotes::TakesItsEngineLine("Section " + tag, FileLineNumber(line), FileLineNumber(names),
                                                    LineText(names), "section"));
        SectionHingeMaterials(*section, names);
        section->SetInteractionSurface(SectionSurface(names, 12));
        KeepMissingSectionNames(*section, names);
        // Dimensions that give no properties, or none a model file can hold, are kept as read,
        // and named.
        if (const std::string fault = static_cast<const ShapeSectionFlyweight&>(*section).ComputationFault();
            !fault.empty())
            AddNote("Section " + tag + " of line " + std::to_string(FileLineNumber(line)) + ": " + fault +
                    "; it is kept as read");
        if (sectionFactory->Add(section.get())) {
            section.release();
            recordSectionLines.emplace_back(tag, line);
        }
    }
    currentLine = NoLine;

    ReadRebar();
    ReadSectionPropertyFactor();
    ReadSectionDisplayColor();
}
