// The element step of the model-file reader: beam-columns, trusses and dampers from their engine
// lines or, where the file holds them, from the graphical program's GUI_Element lines; panels and
// joints from either form. Each element is numbered by the position of its engine line among the
// file's Element lines, so result files find it again.
//
// Every kind is a row of kElementKinds, and one loop (ReadElementKind) reads the lines of a row:
// the token count (for engine lines the input grammar's), the nodes, the name and number, the
// flags and groups; the row's maker does what only that kind does. A record shorter than its
// kind's count, or a GUI_Element record naming a node the model lacks, is skipped and filed in the
// error log (an engine line on a missing node, which stops the engine, refuses the open); optional
// tokens the engine lets a user omit take the engine's defaults (output on, no geometric
// stiffness, velocity exponent 1, no groups).
//
// Where the file holds a kind's GUI_Element records, each record's engine line (the Element line
// of its name the program writes beside it) is compared with the line the record's element
// writes, token by token as the engine reads them: a line edited beside its record is what the
// engine ran, and the element is made of it (ReadElementLines, MakeOfEngineLine). An engine line
// of no record's name is an element of its own.
#include "files/ReadKORVAL.h"

#include "files/ReaderNotes.h"
#include "files/RecordLineComparison.h"

#include "Format/ElementReferences.h"
#include "Format/EngineLine.h"
#include "Format/InputGrammar.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/BCSectionFlyweight.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace {

ElementDB* Elements() { return ElementDB::Instance(); }

std::int32_t ToCount(unsigned value) { return value > INT_MAX ? INT_MAX : static_cast<std::int32_t>(value); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

bool ReadKORVAL::HasTokens(unsigned line, unsigned needed, const char* operation, std::string_view what)
{
    if (TokenCount(line) >= needed) return true;
    AddError(operation, line, std::string(what) + " is lack!");
    return false;
}

void ReadKORVAL::RaiseCounter(unsigned& counter, const std::string& name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return;
    int number = 0;
    if (!NameNumber(std::string_view(name).substr(prefix.size()), number)) return;  // not a number: the counter stays
    // A negative number never raises the counter (as unsigned it would be huge).
    if (number > 0 && static_cast<unsigned>(number) > counter) counter = static_cast<unsigned>(number);
}

namespace {

// The output flag and the geometric-stiffness flag of an element line, as the engine takes the
// integer of token k for the line's element type (Format::OutputSwitch, GeometricSwitch); a line
// without that token keeps the engine's default (output on, geometric stiffness off).
bool OutputFlag(const AbsReader& reader, unsigned line, unsigned k)
{
    return k < reader.TokenCount(line)
               ? Format::SwitchOn(Format::OutputSwitch(reader.Token(line, 1)), AbsReader::ToInt(reader.Token(line, k)))
               : true;
}

bool GeometricFlag(const AbsReader& reader, unsigned line, unsigned k)
{
    return k < reader.TokenCount(line) &&
           Format::SwitchOn(Format::GeometricSwitch(reader.Token(line, 1)), AbsReader::ToInt(reader.Token(line, k)));
}

// The group named by token k; none when the line has no such token (the group stores make a group
// for any name they are asked about, and an omitted group is none, as in the engine).
template <typename Store>
AbsGroup* GroupOf(const AbsReader& reader, Store* store, unsigned line, unsigned k)
{
    return k < reader.TokenCount(line) ? store->FindGroup(reader.Token(line, k)) : nullptr;
}

// The centre of a panel's four corners and the plane it lies in: across the axis along which the
// first corner lies level with the centre (within 0.001), the Z-X plane when that is no single axis.
ViewPlaneType PanelPlane(Node* const* corners, PanelElement::Point3f& centre)
{
    centre = {};
    for (unsigned k = 0; k < 4; ++k) {
        centre[0] += corners[k]->x;
        centre[1] += corners[k]->y;
        centre[2] += corners[k]->z;
    }
    for (float& c : centre) c *= 0.25F;
    const bool flatX = std::fabs(corners[0]->x - centre[0]) < 0.001F;
    const bool flatY = std::fabs(corners[0]->y - centre[1]) < 0.001F;
    const bool flatZ = std::fabs(corners[0]->z - centre[2]) < 0.001F;
    if (flatX && !flatY && !flatZ) return ViewPlaneYZ;
    if (flatZ && !flatX && !flatY) return ViewPlaneXY;
    return ViewPlaneZX;
}

LineElement* Adopt(std::unique_ptr<LineElement> element) { return Elements()->AdoptLineElement(std::move(element)); }
PanelElement* Adopt(std::unique_ptr<PanelElement> element) { return Elements()->AdoptPanelElement(std::move(element)); }
JointElement* Adopt(std::unique_ptr<JointElement> element) { return Elements()->AdoptJointElement(std::move(element)); }

}  // namespace

SectionFlyweight* ReadKORVAL::MakeAxialSection(const std::string& tag, unsigned line)
{
    auto section =
        std::make_unique<BCSectionFlyweight>(tag, ToDouble(Token(line, 6)), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    section->SetLengthUnit(unitControlCenter->CloneLengthUnit());
    const TokenText material = Token(line, 5);
    section->SetMaterial(materialFactory->Find(material));
    // The engine finds the surface "0" of a section line's "0" where the file defines one (it
    // looks the name up first): the section's line in a save names it so, and so does the section.
    if (InteractionSurface* zero = InteractionSurfaceDB::Instance()->Find("0")) section->SetInteractionSurface(zero);
    // The engine stops on the element line; the section keeps the name, so that the element's line
    // names it alike. The file gave the engine no line of the section, and a section line of a
    // material the file lacks would stop it before the elements: a save writes the section's
    // record alone until it is edited, and the open names it as the open of a save names that
    // record.
    const bool missing = section->GetMaterial() == nullptr && material != "Undefined!";
    if (missing) section->KeepMissingName(SectionFlyweight::kBaseSlot, material);
    SectionFlyweight* made = section.get();
    if (!sectionFactory->Add(made)) return nullptr;
    section.release();
    if (missing) {
        AddNote("Section " + made->GetTag() + " of line " + std::to_string(FileLineNumber(line)) + ": material " +
                material +
                " is not defined; the section keeps the name, and the analysis program refuses the section until "
                "it is defined");
        AddNote(ReaderNotes::NotRun("Section " + made->GetTag(), FileLineNumber(line),
                                    "a save writes its record alone until the section is edited"));
        sectionsWithoutLines_.push_back(made->GetTag());
    }
    return made;
}

SectionFlyweight* ReadKORVAL::EngineAxialSection(unsigned line, const std::string& name)
{
    SectionFlyweight* taken = sectionFactory->Find(name + "_SEC");
    const MaterialFlyweight* material = materialFactory->Find(Token(line, 5));
    if (taken != nullptr && material != nullptr && taken->GetAxialMaterial() == material &&
        !taken->properties.empty() && taken->properties[SectionFlyweight::A] == ToDouble(Token(line, 6)))
        return taken;
    return MakeEngineLineSection(line, name);
}

VelocityDepProperties* ReadKORVAL::MakeDamperProperties(unsigned line, SectionFlyweight* spring, bool bilinear)
{
    const std::string tag =
        FreeMadeTag(*velocityDepPropertiesFactory, MadeStore::VelocityDep, Token(line, 2) + "_VDP", Token(line, 2));
    const unsigned modelToken = bilinear ? 13 : 12;
    const bool maxwell = modelToken < TokenCount(line) && ToInt(Token(line, modelToken)) == 1;
    auto set =
        std::make_unique<VelocityDepProperties>(tag, maxwell ? "MAXWELL_MODEL" : "KELVIN_MODEL", "DEFINED_By_SECTION",
                                                bilinear ? "DEFINED_By_BILINEAR_DAMPER" : "DEFINED_By_DAMPER");
    set->SetSection(spring);
    if (bilinear) {
        set->Fr = ToReal(Token(line, 7));
        set->C1 = ToReal(Token(line, 8));
        set->C2 = ToReal(Token(line, 9));
    } else {
        set->C = ToReal(Token(line, 7));
        set->eta = TokenCount(line) > 8 ? ToReal(Token(line, 8)) : 1.0;
    }
    VelocityDepProperties* made = set.get();
    if (!velocityDepPropertiesFactory->Add(made)) return nullptr;
    set.release();
    return made;
}

// ---------------------------------------------------------------------------------------------
// The element step

namespace {
std::vector<std::string_view> EngineWordsBeside(std::string_view guiWord);
}  // namespace

void ReadKORVAL::ReadElementDB()
{
    highestPlaceUpTo_.clear();
    keptBesideLines_.clear();
    engineLinesOfSkippedRecords_.clear();
    loadLinesKept_.clear();
    madeElements_.clear();
    for (auto& names : namesElementsGive_) names.reset();
    trussSectionsMadeAs_.clear();
    // Every engine line of a kind the program makes elements of runs in the engine, beside a record
    // or not, and an earlier line of a name as much as the later that replaces it: one on a node
    // the file does not define stops it. The lines the element step reads as engine lines are
    // checked as they are read (ReadElementLines); those beside the records of a GUI kind here.
    for (const ElementKind& kind : kElementKinds) {
        if (!kind.gui || GuiElementLinesOf(kind.word).empty()) continue;
        for (const std::string_view word : EngineWordsBeside(kind.word))
            for (const unsigned line : ElementLinesOf(word)) RefuseEngineLineOnAMissingNode(line, 3, kind.nodes);
    }
    const auto& guiDampers = GuiElementLinesOf("DAMPER");
    const auto& guiTrusses = GuiElementLinesOf("TRUSS");
    lineElementCount =
        static_cast<unsigned>(ElementLinesOf("BEAMCOLUMN").size() +
                              (guiDampers.empty() ? ElementLinesOf("DAMPER").size() : guiDampers.size()) +
                              (guiTrusses.empty() ? ElementLinesOf("TRUSS").size() : guiTrusses.size()));
    panelCount = static_cast<unsigned>(ElementLinesOf("PANEL").size());
    jointCount = static_cast<unsigned>(ElementLinesOf("JOINT").size() + ElementLinesOf("SIXDJOINT").size());
    Elements()->ReserveLineElements(lineElementCount);

    ReadEngineElementNumbers();
    ReadBeamColumnElement();
    if (!GuiElementLinesOf("VD_ELEMENT").empty()) {
        ReadVDElement();
        NoteUnusedDamperMaterials();
    } else {
        ReadDamperElement();
        ReadBilinearDamperElement();
    }
    if (!guiTrusses.empty())
        ReadTrussElement();
    else
        ReadTrussElementWithSection();
    if (!GuiElementLinesOf("PANEL").empty())
        ReadPanelElementWithoutPEP();
    else
        ReadPanelElement();
    if (!GuiElementLinesOf("JOINT").empty())
        ReadFakeJointElement();
    else
        ReadJointElement();

    // Element kinds the program does not hold (fibre members, laboratory elements) are kept as
    // text, in file order, with the nodes they join: those cannot be deleted while the line is kept.
    const auto hasKind = [](bool gui, const std::string& type) {
        return std::any_of(kElementKinds.begin(), kElementKinds.end(),
                           [&](const ElementKind& kind) { return kind.gui == gui && kind.word == type; });
    };
    std::vector<unsigned> kept = keptBesideLines_;
    for (const auto& [type, lines] : ElementIndex()) {
        if (hasKind(false, type)) continue;
        kept.insert(kept.end(), lines.begin(), lines.end());
    }
    for (const auto& [type, lines] : GuiElementIndex()) {
        if (hasKind(true, type)) continue;
        kept.insert(kept.end(), lines.begin(), lines.end());
    }
    std::sort(kept.begin(), kept.end());
    if (elementNamesMayRepeat_) KeepTheLaterOfOneName(kept);
    // Kept in the order of their places among the element lines (a GUI_ line after them all). A
    // line that gives an element again takes the place of the element it replaces in the engine's
    // numbering, but is written where the file has it: after the lines before it, so that the
    // engine meets the lines of a save in the file's order (a line it stops on before the later
    // one, as in the file).
    std::vector<std::pair<unsigned, unsigned>> placed;
    placed.reserve(kept.size());
    unsigned lastPlace = 0;
    for (const unsigned line : kept) {
        if (Format::BeginsWithWord(Token(line, 0), "GUI_")) {
            placed.emplace_back(UINT_MAX, line);
            continue;
        }
        lastPlace = std::max(lastPlace, ElementOrdinal(line));
        placed.emplace_back(lastPlace == 0 ? UINT_MAX : lastPlace, line);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ends;
    for (const auto& [place, line] : placed) {
        // The nodes follow the name (token 2): one for a measured specimen, three for a
        // three-node rotational joint, two for the others.
        const TokenText type = Token(line, 1);
        const unsigned nodeCount = Format::SameName(type, "PseudoExpert")            ? 1
                                   : Format::SameName(type, "ThreeDRotationalJoint") ? 3
                                                                                     : 2;
        ends.clear();
        for (unsigned k = 3; k < 3 + nodeCount && k < TokenCount(line); ++k) ends.push_back(Token(line, k));
        if (!Format::BeginsWithWord(Token(line, 0), "GUI_") && !EngineTakesElementLine(line))
            AddNote("Element line " + std::to_string(FileLineNumber(line)) + " (" + LineText(line) +
                    "): the engine refuses the line (\"Unsupported element type\") and stops there; it is kept as "
                    "the file holds it, as text, so that a save stops the engine too");
        const std::string text = LineText(line);
        ListKept(line, text);
        KeptLineStore::Instance()->KeepElementAt(text, place, ends);
    }
    currentLine = NoLine;
    KeepLoadsOfKeptElements(kept);

    // Elements made from now on continue the numbering of the file.
    LineElement::serialCount = lineElementCount;
    PanelElement::panelCount = ToCount(panelCount);
    JointElement::jointCount = ToCount(jointCount);
    // The engine compares the names of every kind without case: new elements are named above every
    // "E", "P" and "J" number of the file's elements in either letter case, kept lines' too.
    for (const MadeAt& made : madeElements_) ElementDB::RaiseNamingCounters(made.Name());
    for (const unsigned line : kept)
        if (TokenCount(line) > 2) ElementDB::RaiseNamingCounters(Token(line, 2));
    ElementDB* store = Elements();
    store->SyncElementCounters();
    store->CountLineElementKinds();
    store->FillAxisPlaneLists();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// The element kinds

namespace {

// The token count of an engine Element line of the type word: the input grammar's.
constexpr unsigned EngineTokens(std::string_view word)
{
    return static_cast<unsigned>(Format::TypeNamed("Element", word).tokens);
}

using Kind = ReadKORVAL::ElementKind;
constexpr unsigned kNone = ReadKORVAL::kNoToken;
constexpr Kind::NameNumber kStrict = Kind::NameNumber::Strict;

}  // namespace

// The kinds in the order of the element step: line elements, then panels, then joints. Of an
// engine kind and the GUI_Element kind that stands for it, the element step reads only one.
constexpr std::array<ReadKORVAL::ElementKind, 11> ReadKORVAL::kElementKinds = {{
    // gui, word, tokens, first node, nodes, property, geometric, output, energy, force,
    // counter, letter, numbering, operation, what, shown, maker
    {false, "BEAMCOLUMN", EngineTokens("BEAMCOLUMN"), 3, 2, 5, 7, 8, 11, 12, &ReadKORVAL::lineElementCount, 'E',
     kStrict, "ReadBeamColumnElement()", "BeamColumnElement", false, &ReadKORVAL::MakeBeamColumn},
    {true, "VD_ELEMENT", 6, 3, 2, 5, kNone, 6, 7, 8, &ReadKORVAL::lineElementCount, 'E', kStrict, "ReadVDElement()",
     "VDElement", false, &ReadKORVAL::MakeVDElement},
    {false, "DAMPER", EngineTokens("DAMPER"), 3, 2, 5, kNone, 9, 10, 11, &ReadKORVAL::lineElementCount, 'E', kStrict,
     "ReadDamperElement()", "DamperElement", false, &ReadKORVAL::MakeDamper},
    {false, "BILINEARDAMPER", EngineTokens("BILINEARDAMPER"), 3, 2, 5, kNone, 10, 11, 12, &ReadKORVAL::lineElementCount,
     'E', kStrict, "ReadBilinearDamperElement()", "BilinearDamperElement", false, &ReadKORVAL::MakeBilinearDamper},
    {true, "TRUSS", 6, 3, 2, 5, 6, 7, 10, 11, &ReadKORVAL::lineElementCount, 'E', kStrict, "ReadTrussElement()",
     "TrussElement", false, &ReadKORVAL::MakeTruss},
    {false, "TRUSS", EngineTokens("TRUSS"), 3, 2, 5, 7, 8, 11, 12, &ReadKORVAL::lineElementCount, 'E', kStrict,
     "ReadTrussElementWithSection()", "TrussElement", false, &ReadKORVAL::MakeEngineTruss},
    {true, "PANEL", 11, 3, 4, 7, kNone, 8, 9, 10, &ReadKORVAL::panelCount, 'P', Kind::NameNumber::AsPanelNames,
     "ReadPanelElementWithoutPEP()", "GUI_Element Panel data", false, &ReadKORVAL::MakePanel},
    {false, "PANEL", EngineTokens("PANEL"), 3, 4, 7, kNone, 9, 10, 11, &ReadKORVAL::panelCount, 'P', kStrict,
     "ReadPanelElement()", "PanelElement", false, &ReadKORVAL::MakeEnginePanel},
    {true, "JOINT", 8, 3, 2, 5, kNone, 6, 7, kNone, &ReadKORVAL::jointCount, 'J', kStrict, "ReadFakeJointElement()",
     "FakeJointElement", true, &ReadKORVAL::MakeJoint},
    {false, "JOINT", EngineTokens("JOINT"), 3, 2, 5, kNone, 8, 9, kNone, &ReadKORVAL::jointCount, 'J', kStrict,
     "ReadJointElement()", "JointElement", true, &ReadKORVAL::MakeEngineJoint},
    {false, "SIXDJOINT", EngineTokens("SIXDJOINT"), 3, 2, 5, kNone, 23, 24, kNone, &ReadKORVAL::jointCount, 'J',
     kStrict, "ReadJointElement()", "SixDJointElement", true, &ReadKORVAL::MakeEngineJoint},
}};

namespace {

// The row of a kind; a kind the table lacks fails to compile.
consteval const Kind& KindOf(bool gui, std::string_view word)
{
    for (const Kind& kind : ReadKORVAL::kElementKinds)
        if (kind.gui == gui && kind.word == word) return kind;
    throw "no such element kind";
}

// A kind's lines are read by its count alone: the engine takes a line of at least the grammar's
// count, and every token the element step needs of each line lies within that count.
constexpr bool KindsFitTheirCounts()
{
    for (const Kind& kind : ReadKORVAL::kElementKinds) {
        if (!kind.gui && Format::TypeNamed("Element", kind.word).rule != Format::CountRule::AtLeast) return false;
        if (kind.nodes > ReadKORVAL::kMaxNodes || kind.firstNode <= 2 || kind.firstNode + kind.nodes > kind.tokens)
            return false;
        if (kind.property >= kind.tokens) return false;
    }
    return true;
}
static_assert(KindsFitTheirCounts(), "an element kind reads tokens beyond the count it checks");

// An engine kind reads its nodes and what it takes at the tokens the engine looks them up.
constexpr bool KindsReadTheEnginesReferences()
{
    for (const Kind& kind : ReadKORVAL::kElementKinds) {
        if (kind.gui) continue;
        const Format::ElementReferences& references = Format::ElementReferencesOf(kind.word);
        const int property = references.section != Format::kNoToken ? references.section : references.firstMaterial;
        if (static_cast<int>(kind.firstNode) != references.firstNode ||
            static_cast<int>(kind.nodes) != references.nodes || static_cast<int>(kind.property) != property)
            return false;
    }
    return true;
}
static_assert(KindsReadTheEnginesReferences(), "an element kind reads its references elsewhere than the engine");

}  // namespace

namespace {

using NameToLine = std::unordered_map<std::string, unsigned, Format::NameHash, Format::NameEqual>;

// The engine kinds whose lines a GUI_Element kind's records write beside them.
std::vector<std::string_view> EngineWordsBeside(std::string_view guiWord)
{
    if (guiWord == "TRUSS") return {"TRUSS"};
    if (guiWord == "VD_ELEMENT") return {"DAMPER", "BILINEARDAMPER"};
    if (guiWord == "PANEL") return {"PANEL"};
    if (guiWord == "JOINT") return {"JOINT", "SIXDJOINT"};
    return {};
}

// The engine kind of a type word (upper case); null for a kind the program makes no element of.
const Kind* EngineKindOf(std::string_view word)
{
    for (const Kind& kind : ReadKORVAL::kElementKinds)
        if (!kind.gui && kind.word == word) return &kind;
    return nullptr;
}

// The file's engine line and the line a record writes (written), compared place by place as the
// analysis program reads them (Format::EngineLine: a left-out token as the value it takes, a
// token it does not read not at all), out to the last token it reads of either. A truss's
// element-load reference (tokens 9 and 10) is left out: the element's loads are read after it,
// from their own records.
class BesideLines {
public:
    BesideLines(const std::vector<std::string>& file, const std::vector<std::string>& written)
        : file_(file), written_(written), writes_(!written.empty()),
          truss_(file.size() > 1 && Format::SameName(file[1], "Truss"))
    {
    }
    bool Same(unsigned k) const { return file_.SameAt(written_, k); }
    bool Same(std::initializer_list<unsigned> tokens) const
    {
        return std::all_of(tokens.begin(), tokens.end(), [this](unsigned k) { return Same(k); });
    }
    bool SameRange(unsigned first, unsigned last) const
    {
        for (unsigned k = first; k <= last; ++k)
            if (!Same(k)) return false;
        return true;
    }
    bool AllSame() const
    {
        if (!writes_) return false;
        const std::size_t end = std::max(file_.Extent(), written_.Extent());
        for (std::size_t k = 0; k < end; ++k) {
            if (truss_ && (k == 9 || k == 10)) continue;
            if (!file_.SameAt(written_, k)) return false;
        }
        return true;
    }

private:
    Format::EngineLine file_;
    Format::EngineLine written_;
    bool writes_;
    bool truss_;
};

// Token k of an engine line as the analysis program takes it: the token, the value it takes where
// the line leaves it out, else an empty text (which reads as 0).
std::string_view EngineToken(const Format::EngineLine& line, unsigned k)
{
    return line.TextAt(k).value_or(std::string_view());
}

// The first engine element line of a model-file text, as tokens; empty when it holds none.
std::vector<std::string> FirstEngineLine(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> tokens = AbsReader::SplitTokens(line);
        if (!tokens.empty() && Format::SameName(tokens[0], "Element")) return tokens;
    }
    return {};
}

// The engine line a save writes for the element, as tokens; empty when it writes none.
std::vector<std::string> WrittenEngineLine(const LineElement& element)
{
    std::ostringstream out;
    element.Write(out);
    return FirstEngineLine(out.str());
}

std::vector<std::string> WrittenEngineLine(const PanelElement& element)
{
    std::ostringstream out;
    element.Write(out);
    return FirstEngineLine(out.str());
}

std::vector<std::string> WrittenEngineLine(const JointElement& element)
{
    std::ostringstream out;
    element.Write(out);
    return FirstEngineLine(out.str());
}

}  // namespace

namespace {

// The program's own mark of none in a record's place of its section or property set, which a
// save writes for an element without one: "Undefined!", and a panel's "!PEP".
bool IsMarkOfNone(const ReadKORVAL::ElementKind& kind, std::string_view tag)
{
    return tag == "Undefined!" || (kind.gui && kind.word == "PANEL" && tag == "!PEP");
}

// A record whose save writes it alone, without an engine line: a damper's or a joint's without a
// property set.
bool IsSavedAlone(const ReadKORVAL::ElementKind& kind, std::string_view tag)
{
    return kind.gui && (kind.word == "VD_ELEMENT" || kind.word == "JOINT") && IsMarkOfNone(kind, tag);
}

}  // namespace

void ReadKORVAL::KeepMaterialZeroOfTheLine(MadeElement& made, unsigned beside)
{
    // A section line writes 0 both for no material and for a material 0 the model lacks, where a
    // truss or damper line writes "Undefined!" for none: beside an engine line of the material 0,
    // the element's section that read as having none is of that material, as the save that wrote
    // both lines held it.
    if (TokenCount(beside) <= 5 || Token(beside, 5) != "0" || materialFactory->Find("0") != nullptr) return;
    const auto* element = std::get_if<std::unique_ptr<LineElement>>(&made);
    if (element == nullptr) return;
    const LineElement& e = **element;
    SectionFlyweight* section = e.kind == kTruss ? e.section : nullptr;
    if (e.kind == kDamper && e.velocityDepProperties != nullptr &&
        e.velocityDepProperties->GetSpringWord() == "DEFINED_By_SECTION")
        section = e.velocityDepProperties->GetSection();
    if (section != nullptr && section->GetAxialMaterial() == nullptr &&
        section->MissingNames().count(SectionFlyweight::kBaseSlot) == 0)
        section->KeepMissingName(SectionFlyweight::kBaseSlot, "0");
}

bool ReadKORVAL::StopsAlikeOnAMaterial(const std::vector<std::string>& file,
                                       const std::vector<std::string>& written) const
{
    if (file.size() < 2 || written.size() < 2) return false;
    const auto lacksAMaterial = [this](const std::vector<std::string>& tokens) {
        // A panel's and a joint's materials, at the tokens the engine looks them up.
        const std::string word = Format::NameKey(tokens[1]);
        if (word != "PANEL" && word != "JOINT" && word != "SIXDJOINT") return false;
        const Format::ElementReferences& references = Format::ElementReferencesOf(word);
        for (int k = references.firstMaterial; k <= references.lastMaterial; ++k)
            if (static_cast<std::size_t>(k) >= tokens.size() ||
                materialFactory->Find(tokens[static_cast<std::size_t>(k)]) == nullptr)
                return true;
        return false;
    };
    return lacksAMaterial(file) && lacksAMaterial(written);
}

void ReadKORVAL::ReadEngineElementNumbers()
{
    // The tokens each kind's line gives the engine as numbers, as it reads them
    // (Format::EngineLine): reals, and whole numbers (switches and codes among them); a token past
    // the end of the line, or one the engine does not read, is not read. Of an element line the
    // token count and a joint's local axis (whether it is 0) decide which tokens those are, so the
    // lines of one kind, count and axis share them.
    struct Numbers {
        std::vector<unsigned> reals;
        std::vector<unsigned> integers;
    };
    static constexpr std::string_view kWords[] = {"BEAMCOLUMN", "TRUSS", "DAMPER",   "BILINEARDAMPER",
                                                  "PANEL",      "JOINT", "SIXDJOINT"};
    for (const std::string_view word : kWords) {
        std::map<std::pair<unsigned, bool>, Numbers> numbersOf;
        for (const unsigned line : ElementLinesOf(word)) {
            currentLine = line;
            const unsigned count = TokenCount(line);
            const auto [entry, added] = numbersOf.try_emplace({count, count > 7 && Token(line, 7) == "0"});
            Numbers& numbers = entry->second;
            if (added) {
                const Format::EngineLine engine(tokenLines[line]);
                for (unsigned k = 0; k < count && k < engine.Extent(); ++k) {
                    switch (engine.KindAt(k)) {
                    case Format::TokenKind::Real: numbers.reals.push_back(k); break;
                    case Format::TokenKind::Integer:
                    case Format::TokenKind::SwitchAtOne:
                    case Format::TokenKind::SwitchAtAnyButZero:
                    case Format::TokenKind::Magnitude: numbers.integers.push_back(k); break;
                    default: break;
                    }
                }
            }
            for (const unsigned k : numbers.reals) ToReal(Token(line, k));
            for (const unsigned k : numbers.integers) ToInt(Token(line, k));
            // The engine finds the element's nodes, section and materials before it reads a number
            // of its line: on a line it stops on there (such as a save's line of an element
            // without its properties, "!MATERIAL  !THICKNESS") it warns of none of them.
            if (!LookUpElementLine(line).missing.empty())
                for (unsigned k = 0; k < count; ++k) KeepAsWritten(Token(line, k));
        }
    }
    currentLine = NoLine;
}

ReadKORVAL::ElementLineLookups ReadKORVAL::LookUpElementLine(unsigned line) const
{
    // The engine looks up what the line names at the tokens of its type's row, in the row's order
    // (the shared table of the element lines' references), and stops on the first it lacks.
    ElementLineLookups found;
    const int count = static_cast<int>(TokenCount(line));
    found.references = Format::FindElementReferences(Token(line, 1));
    const Format::ElementReferences* references = found.references;
    if (references == nullptr || count < references->firstNode + references->nodes) {
        found.references = nullptr;
        return found;
    }
    const auto token = [&](int k) { return Token(line, static_cast<unsigned>(k)); };
    for (int k = 0; k < references->nodes; ++k) {
        const std::string& node = token(references->firstNode + k);
        found.ends[static_cast<std::size_t>(k)] = nodeDB->FindNode(node);
        if (found.ends[static_cast<std::size_t>(k)] == nullptr) {
            found.missing = "its node " + node + " is not defined";
            return found;
        }
    }
    if (references->Names(references->section, count)) {
        found.sectionLine = DefiningLine("SECTION", 2, token(references->section));
        if (found.sectionLine == nullptr) {
            found.missing = "its section " + token(references->section) + " is not defined";
            return found;
        }
    }
    if (references->firstMaterial != Format::kNoToken)
        for (int k = references->firstMaterial; k <= references->lastMaterial && k < count; ++k)
            if (materialFactory->Find(token(k)) == nullptr && damperMaterialLines_.count(token(k)) == 0) {
                found.missing = "its material " + token(k) + " is not defined";
                return found;
            }
    return found;
}

const unsigned* ReadKORVAL::DefiningLine(const char* keyword, unsigned k, const std::string& name) const
{
    // The last line of the keyword that names the name at token k, as the engine finds it.
    const std::vector<unsigned>& lines = LinesOf(keyword);
    const auto at =
        std::find_if(lines.rbegin(), lines.rend(), [&](unsigned at) { return Format::SameName(Token(at, k), name); });
    return at == lines.rend() ? nullptr : &*at;
}

std::string ReadKORVAL::WhyTheEngineStopsOnElementLine(unsigned line) const
{
    const ElementLineLookups found = LookUpElementLine(line);
    const Format::ElementReferences* references = found.references;
    if (references == nullptr) return {};
    if (!found.missing.empty()) return found.missing;
    const int count = static_cast<int>(TokenCount(line));
    const auto token = [&](int k) { return Token(line, static_cast<unsigned>(k)); };
    const std::array<const Node*, kMaxNodes>& ends = found.ends;
    const unsigned* sectionLine = found.sectionLine;
    if (references->Names(references->zone, count) && token(references->zone) != "0" &&
        DefiningLine("RIGIDENDZONE", 1, token(references->zone)) == nullptr)
        return "its rigid end zone " + token(references->zone) + " is not defined";
    if (references->Names(references->loadCase, count) && token(references->loadCase) != "0" &&
        DefiningLine("ELEMLOADCASE", 1, token(references->loadCase)) == nullptr)
        return "its element-load case " + token(references->loadCase) + " is not defined";
    if (references->apart && references->nodes >= 2) {
        const auto place = [](const Node& node) {
            return node.placeAsRead ? *node.placeAsRead
                                    : std::array<double, 3>{double(node.x), double(node.y), double(node.z)};
        };
        const std::array<double, 3> a = place(*ends[0]), b = place(*ends[1]);
        const double apart = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        if (!(apart > 1e-12)) return "its nodes " + ends[0]->name + " and " + ends[1]->name + " stand at one place";
    }
    // The element drives its section as a section of its kind.
    if (sectionLine != nullptr && !Format::IsSectionOfKind(Token(*sectionLine, 1), references->sectionKind))
        return "its section " + token(references->section) + " is a " + Token(*sectionLine, 1) +
               ", which an element of its type does not take";
    const std::string word = Format::NameKey(Token(line, 1));
    // A bilinear damper's law needs its first slope C1.
    if (word == "BILINEARDAMPER" && count > 8 && ToReal(Token(line, 8)) == 0.0)
        return "its first slope C1 (token 8, " + Token(line, 8) + ") reads as 0";
    // A rotational joint turns about a local axis the engine knows, axis 0 about its point K.
    if (word == "JOINT" && count > 7) {
        const std::string axis = Format::NameKey(Token(line, 7));
        if (axis != "RX" && axis != "RY" && axis != "RZ" && axis != "0")
            return "its local axis " + Token(line, 7) + " is none of RX, RY, RZ and 0";
        if (axis == "0" && count < 13) return "its local axis 0 lacks its point K (tokens 10 to 12)";
    }
    return {};
}

void ReadKORVAL::RefuseAnEarlierLineTheEngineStopsOn(unsigned earlier, unsigned later)
{
    if (!Format::SameName(Token(earlier, 0), "Element")) return;
    const std::string why = WhyTheEngineStopsOnElementLine(earlier);
    if (why.empty()) return;
    currentLine = earlier;
    throw ReaderError(ModelFileRefusals::Refusal::StopsBeforeGivenAgain,
                      {"Element " + Token(earlier, 2), std::to_string(FileLineNumber(earlier)), why,
                       std::to_string(FileLineNumber(later)), "element"});
}

void ReadKORVAL::KeepLoadsOfKeptElements(const std::vector<unsigned>& kept)
{
    // The element-load cases a kept element line names (the engine finds a case by its tag
    // wherever the line's type holds it), and the fixed-end-force records they list.
    if (kept.empty()) return;
    using NameSet = std::unordered_set<std::string, Format::NameHash, Format::NameEqual>;
    NameSet caseTags;
    for (const unsigned line : LinesOf("ELEMLOADCASE"))
        if (TokenCount(line) > 1) caseTags.insert(Token(line, 1));
    NameSet named;
    for (const unsigned line : kept)
        for (unsigned k = 5; k < TokenCount(line); ++k)
            if (caseTags.count(Token(line, k)) != 0) named.insert(Token(line, k));
    if (named.empty()) return;
    // A line given again as it stands is kept once: an element of the model writes its own case
    // and records beside the kept copies, which a save would otherwise add again at every save.
    std::unordered_set<std::string> keptTexts;
    const auto keep = [&](unsigned line) {
        if (keptTexts.insert(LineText(line)).second) Keep(KeptLineStore::Place::Elements, line);
    };
    NameSet records;
    for (const unsigned line : LinesOf("ELEMLOADCASE")) {
        if (TokenCount(line) < 2 || named.count(Token(line, 1)) == 0) continue;
        for (unsigned k = 2; k < TokenCount(line); k += 2) records.insert(Token(line, k));
        keep(line);
        loadLinesKept_.push_back(line);
    }
    for (const unsigned line : LinesOf("ELEMENTLOAD"))
        if (TokenCount(line) > 2 && Format::SameName(Token(line, 1), "FEF") && records.count(Token(line, 2)) != 0) {
            keep(line);
            loadLinesKept_.push_back(line);
        }
}

unsigned ReadKORVAL::PlaceAfterElementLinesBefore(unsigned line)
{
    // The highest place of the Element lines up to each one (a line that gives a name again takes
    // the earlier place), once for the read.
    const std::vector<unsigned>& lines = LinesOf("ELEMENT");
    if (highestPlaceUpTo_.size() != lines.size()) {
        highestPlaceUpTo_.clear();
        highestPlaceUpTo_.reserve(lines.size());
        unsigned highest = 0;
        for (const unsigned at : lines) highestPlaceUpTo_.push_back(highest = std::max(highest, ElementOrdinal(at)));
    }
    const auto after = std::lower_bound(lines.begin(), lines.end(), line);
    return (after == lines.begin() ? 0U : highestPlaceUpTo_[static_cast<std::size_t>(after - lines.begin()) - 1]) + 1;
}

unsigned ReadKORVAL::EngineElementLineNamed(const std::string& name)
{
    if (!engineElementLinesIndexed_) {
        engineElementLinesIndexed_ = true;
        for (const unsigned line : LinesOf("ELEMENT"))
            if (TokenCount(line) > 2) engineElementLineOfName_.insert_or_assign(Token(line, 2), line);
    }
    const auto found = engineElementLineOfName_.find(name);
    return found != engineElementLineOfName_.end() ? found->second : NoLine;
}

void ReadKORVAL::ReadElementKind(const ElementKind& kind)
{
    ReadElementLines(kind, kind.gui ? GuiElementLinesOf(kind.word) : ElementLinesOf(kind.word));
}

// What the element step knows of a kind's lines before it reads them: the engine lines beside the
// records and which record each pairs with, the records a later record of their name replaces,
// and the names whose engine lines stand twice.
struct ReadKORVAL::ElementLineIndex {
    using NameCount = std::unordered_map<std::string_view, unsigned, Format::NameHash, Format::NameEqual>;
    // The engine lines beside the records of a GUI kind, by name: the last line of a name, as the
    // engine keeps the last element of a name.
    NameToLine besideLines;
    // The engine line each record name pairs with (RecordLineComparison::PairByName).
    NameToLine pairedLines;
    // The last line of each name among the kind's lines, read or not: an engine line of a record's
    // name is the record's.
    NameCount recordNames;
    // A line whose name a later line gives again makes no element: the engine replaces that
    // element by the later one (names compared as the engine compares them), and warns at the
    // later line.
    std::unordered_map<unsigned, unsigned> replacedBy;
    // The names whose engine lines beside the records stand twice or more: the engine warns of
    // each later line, and the open names those lines, not the records'.
    std::unordered_set<std::string_view, Format::NameHash, Format::NameEqual> engineLinesGivenAgain;

    unsigned BesideOf(const std::string& name) const
    {
        const auto found = pairedLines.find(name);
        return found != pairedLines.end() ? found->second : NoLine;
    }
};

void ReadKORVAL::RaiseKindCounter(const ElementKind& kind, const std::vector<unsigned>& lines)
{
    unsigned& counter = this->*kind.counter;
    for (const unsigned line : lines) {
        const TokenText name = Token(line, 2);
        if (kind.numbering == ElementKind::NameNumber::Strict) {
            RaiseCounter(counter, name, std::string_view(&kind.letter, 1));
        } else {
            std::int32_t number = 0;
            if (PanelElement::NumberFromName(name, number) && number > 0 && static_cast<unsigned>(number) > counter)
                counter = static_cast<unsigned>(number);
        }
    }
}

void ReadKORVAL::IndexBesideLines(const ElementKind& kind, const std::vector<unsigned>& lines, ElementLineIndex& index)
{
    // How many records of the kind bear each name; counted when a name's engine line first stands
    // twice.
    ElementLineIndex::NameCount recordsOfName;
    for (const std::string_view word : EngineWordsBeside(kind.word)) {
        for (const unsigned at : ElementLinesOf(word)) {
            if (TokenCount(at) < 3) continue;
            const auto [entry, added] = index.besideLines.try_emplace(Token(at, 2), at);
            if (added) continue;
            // The engine stops on the earlier line of a name before the later one replaces it.
            const unsigned earlier = std::min(entry->second, at);
            const unsigned later = std::max(entry->second, at);
            RefuseAnEarlierLineTheEngineStopsOn(earlier, later);
            // Beside records of the name, the later line is a record's: the engine warns of it as
            // it replaces the earlier, and the open names both lines (an engine line of no
            // record's name is named where it is read).
            if (recordsOfName.empty())
                for (const unsigned record : lines)
                    if (TokenCount(record) > 2) ++recordsOfName[Token(record, 2)];
            if (recordsOfName.count(Token(later, 2)) != 0) {
                AddError("ReadElementDB()", later, RedefinedWarning(Token(later, 2)));
                NoteDefinedAgain("Element", "element", Token(later, 2), later, Token(earlier, 2), earlier);
                index.engineLinesGivenAgain.insert(entry->first);
            }
            entry->second = later;
        }
    }
}

void ReadKORVAL::IndexRecordNames(const ElementKind& kind, const std::vector<unsigned>& lines, ElementLineIndex& index)
{
    // Of an engine kind the names matter only where the file's element lines may repeat one.
    if (!kind.gui && !elementNamesMayRepeat_) return;
    index.recordNames.reserve(lines.size());
    for (auto at = lines.rbegin(); at != lines.rend(); ++at) {
        if (TokenCount(*at) <= 2) continue;
        const auto [entry, added] = index.recordNames.try_emplace(Token(*at, 2), *at);
        if (added) continue;
        index.replacedBy.emplace(*at, entry->second);
        entry->second = *at;
    }
}

void ReadKORVAL::PairRecordsWithBesideLines(ElementLineIndex& index) const
{
    // The last record and the last engine line of each name, the ones the engine keeps, in file
    // order.
    std::vector<std::pair<unsigned, std::string>> records, lines;
    for (const auto& [name, line] : index.recordNames) records.emplace_back(line, std::string(name));
    for (const auto& [name, line] : index.besideLines) lines.emplace_back(line, name);
    std::sort(records.begin(), records.end());
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> recordNames, lineNames;
    std::vector<unsigned> recordLines, lineNumbers;
    for (auto& [line, name] : records) {
        recordLines.push_back(line);
        recordNames.push_back(std::move(name));
    }
    for (auto& [line, name] : lines) {
        lineNumbers.push_back(line);
        lineNames.push_back(std::move(name));
    }
    const std::vector<std::size_t> paired =
        RecordLineComparison::PairByName(recordNames, recordLines, lineNames, lineNumbers);
    for (std::size_t r = 0; r < paired.size(); ++r)
        if (paired[r] != LineMatching::kNone) index.pairedLines.emplace(recordNames[r], lineNumbers[paired[r]]);
}

void ReadKORVAL::ReadElementLines(const ElementKind& kind, const std::vector<unsigned>& lines, bool withoutRecord)
{
    RaiseKindCounter(kind, lines);
    ElementLineIndex index;
    if (kind.gui) IndexBesideLines(kind, lines, index);
    IndexRecordNames(kind, lines, index);
    if (kind.gui) PairRecordsWithBesideLines(index);
    for (const unsigned line : lines) ReadElementLine(kind, line, index, withoutRecord);
    currentLine = NoLine;
    if (kind.gui) ReadLinesBesideNoRecord(kind, index);
}

std::string ReadKORVAL::ElementOfLine(unsigned line) const
{
    return "Element " + Token(line, 2) + " of line " + std::to_string(FileLineNumber(line));
}

void ReadKORVAL::GiveWayToEngineLine(unsigned line, unsigned beside, const std::string& why)
{
    // A record passed over beside its engine line: the engine ran that line, so it becomes the
    // element (read with the lines that stand beside no record), and the open says why.
    if (beside == NoLine) return;
    engineLinesOfSkippedRecords_.insert(beside);
    AddNote(ElementOfLine(line) + ": its record " + why + "; the analysis program ran its engine line " +
            std::to_string(FileLineNumber(beside)) + ", so the element is made of that line");
}

bool ReadKORVAL::RecordOfAnotherKindsLine(const ElementKind& kind, unsigned line, unsigned beside)
{
    // A record of an element the file runs as an engine line of another kind: the engine ran that
    // line under the record's name, so the record describes no element of the file.
    if (!kind.gui || beside != NoLine || TokenCount(line) <= 2) return false;
    const unsigned other = EngineElementLineNamed(Token(line, 2));
    if (other == NoLine) return false;
    const std::string otherLine = std::to_string(FileLineNumber(other));
    AddError(kind.operation, line, "record passed over: line " + otherLine + " is the element");
    AddNote(ElementOfLine(line) +
            ": the file holds no engine line of its record's kind; the analysis program ran the " + Token(other, 1) +
            " of line " + otherLine + " under its name, so the record is passed over");
    return true;
}

bool ReadKORVAL::ElementLineNodes(const ElementKind& kind, unsigned line, unsigned beside, Node** nodes)
{
    if (TokenCount(line) < kind.tokens) {
        const std::string message = std::string(kind.what) + " is lack!";
        if (kind.shown) PlatformUi::Current().ShowMessage(message);
        AddError(kind.operation, line, message);
        GiveWayToEngineLine(line, beside,
                            "holds " + std::to_string(TokenCount(line)) + " tokens where the program reads at least " +
                                std::to_string(kind.tokens));
        return false;
    }
    // An engine line on a node the file lacks refuses the open (so did ReadElementDB for the
    // lines beside records); a record on a missing node is skipped and filed, as before. Its
    // engine line is what the engine ran: it becomes the element.
    for (unsigned k = 0; k < kind.nodes; ++k) {
        const TokenText name = Token(line, kind.firstNode + k);
        nodes[k] = nodeDB->FindNode(name);
        if (nodes[k] != nullptr) continue;
        if (!kind.gui) RefuseEngineLineOnAMissingNode(line, kind.firstNode, kind.nodes);
        AddError(kind.operation, line,
                 kind.gui && kind.word == "PANEL" ? "Undefined Node! " + name : "Node " + name + " doesn't exist!");
        GiveWayToEngineLine(line, beside, "names the node " + name + ", which the file does not define");
        return false;
    }
    return true;
}

bool ReadKORVAL::ReplacedByALaterLine(const ElementKind& kind, unsigned line, const ElementLineIndex& index)
{
    const auto later = index.replacedBy.find(line);
    if (later == index.replacedBy.end()) return false;
    // The engine stops on an engine line before the later line replaces its element; the model
    // holds the later line alone, and a save would run where the file stops.
    if (!kind.gui) RefuseAnEarlierLineTheEngineStopsOn(line, later->second);
    // A record given again beside engine lines given again: those lines are named.
    if (index.engineLinesGivenAgain.count(Token(line, 2)) == 0) {
        AddError("ReadElementDB()", later->second, RedefinedWarning(Token(later->second, 2)));
        NoteDefinedAgain("Element", "element", Token(later->second, 2), later->second, Token(line, 2), line);
    }
    return true;
}

SectionFlyweight* ReadKORVAL::MakeTrussSectionOfItsLine(const ElementKind& kind, unsigned line, unsigned beside)
{
    // A GUI truss record stands behind the engine's Truss line of its name, which the engine runs
    // with its own material and area: a section the file does not define is made of them.
    if (beside == NoLine || kind.word != "TRUSS" || TokenCount(beside) <= 6) return nullptr;
    const TokenText tag = Token(line, kind.property);
    // The program's own mark of none gives no material to make it of.
    if (tag == "Undefined!" || Token(beside, 5) == "Undefined!" || sectionFactory->Find(tag) != nullptr) return nullptr;
    if (const auto made = trussSectionsMadeAs_.find(tag); made != trussSectionsMadeAs_.end()) return made->second;
    // Another element naming the tag finds nothing of it in the file: the section takes a free tag.
    const std::string madeTag = FreeMadeTag(*sectionFactory, MadeStore::Section, tag, Token(line, 2));
    const bool renamed = madeTag != std::string_view(tag);
    SectionFlyweight* made = MakeAxialSection(madeTag, beside);
    AddNote(ElementOfLine(line) + ": its section " + tag + " is not defined; it is made of the material " +
            Token(beside, 5) + " and the area " + Token(beside, 6) + " of line " +
            std::to_string(FileLineNumber(beside)) + ", as the engine takes the element" +
            (renamed ? ", under the tag " + madeTag + ": element " +
                           std::string(ElementNamingMadeTag(MadeStore::Section, tag, Token(line, 2))) + " names " +
                           tag + " too, which the file does not define"
                     : std::string()));
    if (!renamed || made == nullptr) return nullptr;
    trussSectionsMadeAs_.emplace(tag, made);
    return made;
}

std::string_view ReadKORVAL::ElementNamingMadeTag(MadeStore store, std::string_view tag, std::string_view element)
{
    std::unique_ptr<NamesGiven>& names = namesElementsGive_[static_cast<unsigned>(store)];
    if (names == nullptr) {
        names = std::make_unique<NamesGiven>();
        // The lines of the kind (word) giving the store's names at token; a record beside an engine
        // line of its name is settled by that line.
        const auto gather = [&](bool gui, std::string_view word, unsigned token) {
            std::unordered_set<std::string_view, Format::NameHash, Format::NameEqual> withLines;
            if (gui)
                for (const std::string_view engineWord : EngineWordsBeside(word))
                    for (const unsigned at : ElementLinesOf(engineWord))
                        if (TokenCount(at) > 2) withLines.insert(tokenLines[at][2]);
            for (const unsigned at : gui ? GuiElementLinesOf(word) : ElementLinesOf(word))
                if (TokenCount(at) > token && withLines.count(tokenLines[at][2]) == 0)
                    names->emplace(tokenLines[at][token], tokenLines[at][2]);
        };
        switch (store) {
        case MadeStore::Section:
            gather(false, "BEAMCOLUMN", 5);
            gather(true, "TRUSS", 5);
            break;
        case MadeStore::VelocityDep: gather(true, "VD_ELEMENT", 5); break;
        case MadeStore::Panel: gather(true, "PANEL", 7); break;
        case MadeStore::Joint: gather(true, "JOINT", 5); break;
        }
    }
    const auto [first, last] = names->equal_range(tag);
    for (auto at = first; at != last; ++at)
        if (!Format::SameName(at->second, element)) return at->second;
    return {};
}

template <typename Store>
std::string ReadKORVAL::FreeMadeTag(Store& store, MadeStore which, const std::string& base, std::string_view element)
{
    std::string tag = base;
    for (unsigned n = 1; !store.IsNewTag(tag) || !ElementNamingMadeTag(which, tag, element).empty(); ++n)
        tag = base + std::to_string(n);
    return tag;
}

ReadKORVAL::MadeElement ReadKORVAL::MakeElementOfLine(const ElementKind& kind, unsigned line, unsigned beside,
                                                      Node* const* nodes)
{
    MadeElement made = (this->*kind.make)(kind, line, nodes);
    std::visit(
        [&](auto& element) {
            element->name = Token(line, 2);
            KeepMissingNames(kind, line, *element);
            element->number = static_cast<std::int32_t>(ElementOrdinal(line));
            // The place of the element's engine line among the file's element lines; a record
            // alone stands before the engine line after it.
            element->filePlace = ElementOrdinal(beside != NoLine ? beside : line);
            if (kind.gui && beside == NoLine && element->filePlace == 0) {
                element->filePlace = PlaceAfterElementLinesBefore(line);
                element->placeRank = line + 1;
            }
            element->geometricNonlinear = GeometricFlag(*this, line, kind.geometric);
            element->outputResponse = OutputFlag(*this, line, kind.output);
            element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, kind.energy));
            if constexpr (requires { element->SetForceGroup(nullptr); })
                element->SetForceGroup(GroupOf(*this, forceGpDB, line, kind.force));
        },
        made);
    return made;
}

bool ReadKORVAL::SettleBesideLine(unsigned line, unsigned beside, MadeElement& made)
{
    // An engine line beside the record that differs from what the record writes was edited beside
    // it: the engine ran that line, and the element takes its values.
    if (beside == NoLine) return false;
    KeepMaterialZeroOfTheLine(made, beside);
    const std::vector<std::string> written =
        std::visit([](auto& element) { return WrittenEngineLine(*element); }, made);
    const std::span<const std::string_view> file = tokenLines[beside];
    // A truss's element-load reference (tokens 9 and 10) is its loads' to compare.
    const bool truss = file.size() > 1 && Format::SameName(file[1], "Truss");
    const RecordLineComparison::Skipped skipped = truss ? (1U << 9) | (1U << 10) : 0U;
    const RecordLineComparison::Subject subject{"Element " + Token(line, 2), FileLineNumber(line),
                                                FileLineNumber(beside), LineText(beside), "element"};
    std::string note;
    const auto verdict = RecordLineComparison::Settle(
        RecordLineComparison::Same(written, file, skipped), subject,
        [&] {
            const std::vector<std::string> fileTokens(file.begin(), file.end());
            // The engine stops on either line alike at a material the model lacks: the record stands.
            if (StopsAlikeOnAMaterial(fileTokens, written)) return false;
            made = MakeOfEngineLine(line, beside, made, written);
            currentLine = line;
            return true;
        },
        note);
    if (verdict != RecordLineComparison::Verdict::Takes) return false;
    AddNote(std::move(note));
    return true;
}

void ReadKORVAL::NoteElementRecord(const ElementKind& kind, unsigned line, unsigned beside, bool remade,
                                   const std::vector<std::string>& undefined, bool withoutRecord)
{
    // A record naming what the model does not define: the engine refuses it. The element keeps the
    // name on its record, and every save writes it as the record then stands. (An element made of
    // its engine line is named with that line.)
    if (!remade)
        for (const std::string& reason : undefined)
            AddNote(ElementOfLine(line) + ": its " + reason +
                    " is not defined, and the engine refuses such an element; a save writes it as the record stands");
    // A record whose engine line the file lacks: the engine did not run the element, which a save
    // writes with its line. The open says so.
    if (kind.gui && beside == NoLine) {
        // A damper or joint without its property set is saved so: the note of the elements the
        // analysis program runs without names it.
        if (!IsSavedAlone(kind, Token(line, kind.property)))
            AddNote(ReaderNotes::NotRun("Element " + Token(line, 2), FileLineNumber(line),
                                        "a save writes its record alone until the element is edited"));
        recordsWithoutLines_.push_back(Token(line, 2));
    }
    if (withoutRecord && engineLinesOfSkippedRecords_.count(line) == 0)
        AddNote(ElementOfLine(line) +
                " stands beside no GUI_Element record of its name; the analysis program ran it, so it becomes an "
                "element of the model");
}

void ReadKORVAL::ReadElementLine(const ElementKind& kind, unsigned line, const ElementLineIndex& index,
                                 bool withoutRecord)
{
    currentLine = line;
    const unsigned beside = kind.gui && TokenCount(line) > 2 ? index.BesideOf(Token(line, 2)) : NoLine;
    if (RecordOfAnotherKindsLine(kind, line, beside)) return;
    Node* nodes[kMaxNodes] = {};
    if (!ElementLineNodes(kind, line, beside, nodes)) return;
    if (ReplacedByALaterLine(kind, line, index)) return;
    SectionFlyweight* madeUnderAnotherTag = MakeTrussSectionOfItsLine(kind, line, beside);
    const std::vector<std::string> undefined =
        madeUnderAnotherTag != nullptr ? std::vector<std::string>() : UndefinedReferences(kind, line);
    MadeElement made = MakeElementOfLine(kind, line, beside, nodes);
    if (madeUnderAnotherTag != nullptr) std::get<std::unique_ptr<LineElement>>(made)->SetSection(madeUnderAnotherTag);
    // The property set of a damper's record, before an edited engine line gives it one of its own.
    const VelocityDepProperties* recordSet = nullptr;
    if (const auto* damper = std::get_if<std::unique_ptr<LineElement>>(&made); damper && kind.word == "VD_ELEMENT")
        recordSet = (*damper)->velocityDepProperties;
    const bool remade = SettleBesideLine(line, beside, made);
    // A damper whose spring is given by a stiffness: its own material line is what the engine ran.
    if (auto* damper = std::get_if<std::unique_ptr<LineElement>>(&made); damper && kind.word == "VD_ELEMENT")
        TakeDamperMaterial(line, beside, **damper, recordSet);
    NoteElementRecord(kind, line, beside, remade, undefined, withoutRecord);
    std::visit(
        [&](auto& element) {
            if (auto* adopted = Adopt(std::move(element))) madeElements_.push_back({line, adopted});
        },
        made);
}

void ReadKORVAL::ReadLinesBesideNoRecord(const ElementKind& kind, const ElementLineIndex& index)
{
    // The engine lines of the kinds the records write whose name no record's element has: the
    // engine ran them, so they become elements too (or, of a kind the program makes none of, are
    // kept as text).
    for (const std::string_view word : EngineWordsBeside(kind.word)) {
        std::vector<unsigned> alone;
        for (const unsigned at : ElementLinesOf(word))
            if (TokenCount(at) < 3 || index.recordNames.count(Token(at, 2)) == 0 ||
                engineLinesOfSkippedRecords_.count(at) != 0)
                alone.push_back(at);
        if (alone.empty()) continue;
        if (const Kind* engineKind = EngineKindOf(word)) {
            ReadElementLines(*engineKind, alone, true);
            continue;
        }
        for (const unsigned at : alone) {
            AddNote("Element " + (TokenCount(at) > 2 ? Token(at, 2) + " " : std::string()) + "of line " +
                    std::to_string(FileLineNumber(at)) +
                    " stands beside no GUI_Element record of its name, and the program holds no element of its "
                    "kind; it is kept as the file holds it");
            keptBesideLines_.push_back(at);
        }
    }
}

void ReadKORVAL::KeepRecordsWithoutLines()
{
    // Once the element loads are read: the record as the element of that name writes it then
    // (an element a later line replaced is no longer there).
    for (const std::string& name : recordsWithoutLines_) {
        if (LineElement* line = elementDB->FindLineElementByName(name))
            line->recordAsRead = AbsElement::RecordLines(line->AllLines());
        else if (PanelElement* panel = elementDB->FindPanelElementByName(name))
            panel->recordAsRead = AbsElement::RecordLines(panel->AllLines());
        else if (JointElement* joint = elementDB->FindJointElementByName(name))
            joint->recordAsRead = AbsElement::RecordLines(joint->AllLines());
    }
    recordsWithoutLines_.clear();
    for (const std::string& tag : sectionsWithoutLines_)
        if (SectionFlyweight* section = sectionFactory->Find(tag)) section->recordAsRead = section->RecordLines();
    sectionsWithoutLines_.clear();
}

void ReadKORVAL::RefuseEngineLineOnAMissingNode(unsigned line, unsigned firstNode, unsigned nodes)
{
    for (unsigned k = firstNode; k < firstNode + nodes && k < TokenCount(line); ++k) {
        if (nodeDB->FindNode(Token(line, k)) != nullptr) continue;
        currentLine = line;
        throw ReaderError(ModelFileRefusals::Refusal::MissingNode,
                          {"Element " + Token(line, 2) + " of line " + std::to_string(FileLineNumber(line)),
                           Token(line, k), "element"});
    }
}

std::vector<std::string> ReadKORVAL::UndefinedReferences(const ElementKind& kind, unsigned line) const
{
    const TokenText tag = Token(line, kind.property);
    // The program's own mark of an element without one: the file gives the engine what a save does.
    if (IsMarkOfNone(kind, tag)) return {};
    const std::string_view word = kind.word;
    // An engine line's material stays named by the section or property set made of it.
    if (!kind.gui && word != "BEAMCOLUMN") return {};
    if (word == "BEAMCOLUMN" || word == "TRUSS") {
        std::vector<std::string> missing;
        if (sectionFactory->Find(tag) == nullptr) missing.push_back("section " + tag);
        // A rigid end zone given and not defined; "0" is none.
        if (word == "BEAMCOLUMN" && TokenCount(line) > 6) {
            const TokenText zone = Token(line, 6);
            if (zone != "0" && rezFactory->Find(zone) == nullptr) missing.push_back("rigid end zone " + zone);
        }
        return missing;
    }
    if (word == "VD_ELEMENT" && velocityDepPropertiesFactory->Find(tag) == nullptr)
        return {"velocity-dependent property set " + tag};
    if (word == "PANEL" && panelElementPropertiesFactory->Find(tag) == nullptr) return {"panel property set " + tag};
    if (word == "JOINT" && jointElementPropertiesFactory->Find(tag) == nullptr) return {"joint property set " + tag};
    return {};
}

void ReadKORVAL::KeepMissingNames(const ElementKind& kind, unsigned line, LineElement& element) const
{
    const TokenText tag = Token(line, kind.property);
    if (IsMarkOfNone(kind, tag) || (!kind.gui && kind.word != "BEAMCOLUMN")) return;
    if (kind.word == "VD_ELEMENT") {
        if (element.velocityDepProperties == nullptr) element.missingProperties = tag;
        return;
    }
    if (element.section == nullptr) element.missingSection = tag;
    if (kind.word == "BEAMCOLUMN" && TokenCount(line) > 6 && Token(line, 6) != "0" && element.rigidEndZone == nullptr)
        element.missingZone = Token(line, 6);
}

void ReadKORVAL::KeepMissingNames(const ElementKind& kind, unsigned line, PanelElement& element) const
{
    const TokenText tag = Token(line, kind.property);
    if (kind.gui && !IsMarkOfNone(kind, tag) && element.properties == nullptr) element.missingProperties = tag;
}

void ReadKORVAL::KeepMissingNames(const ElementKind& kind, unsigned line, JointElement& element) const
{
    const TokenText tag = Token(line, kind.property);
    if (kind.gui && !IsMarkOfNone(kind, tag) && element.properties == nullptr) element.missingProperties = tag;
}

void ReadKORVAL::ReadBeamColumnElement() { ReadElementKind(KindOf(false, "BEAMCOLUMN")); }
void ReadKORVAL::ReadTrussElementWithSection() { ReadElementKind(KindOf(false, "TRUSS")); }
void ReadKORVAL::ReadTrussElement() { ReadElementKind(KindOf(true, "TRUSS")); }
void ReadKORVAL::ReadDamperElement() { ReadElementKind(KindOf(false, "DAMPER")); }
void ReadKORVAL::ReadBilinearDamperElement() { ReadElementKind(KindOf(false, "BILINEARDAMPER")); }
void ReadKORVAL::ReadVDElement() { ReadElementKind(KindOf(true, "VD_ELEMENT")); }
void ReadKORVAL::ReadPanelElement() { ReadElementKind(KindOf(false, "PANEL")); }
void ReadKORVAL::ReadPanelElementWithoutPEP() { ReadElementKind(KindOf(true, "PANEL")); }
// The engine's joint lines of both kinds, rotational and six-degree-of-freedom.
void ReadKORVAL::ReadJointElement()
{
    ReadElementKind(KindOf(false, "JOINT"));
    ReadElementKind(KindOf(false, "SIXDJOINT"));
}
void ReadKORVAL::ReadFakeJointElement() { ReadElementKind(KindOf(true, "JOINT")); }

// ---------------------------------------------------------------------------------------------
// Line elements

ReadKORVAL::MadeElement ReadKORVAL::MakeBeamColumn(const ElementKind& kind, unsigned line, Node* const* nodes)
{
    auto element = std::make_unique<LineElement>(kBeamColumn, nodes[0], nodes[1]);
    element->SetSection(sectionFactory->Find(Token(line, kind.property)));
    element->SetRigidEndZone(rezFactory->Find(Token(line, 6)));
    const unsigned count = TokenCount(line);
    // The element-load case (token 9) only with its load factor (token 10), as the engine takes it.
    if (count > 10) element->elementLoadCaseTag = Token(line, 9);
    element->angle = count >= 14 ? ToReal(Token(line, 13)) : 0.0;
    for (unsigned k = 0; k < 6; ++k)
        if (count >= 15 + k) element->stiffnessCoefficients[k] = ToReal(Token(line, 14 + k));
    return element;
}

// An engine truss: the material and the area (tokens 5 and 6) give its section.
ReadKORVAL::MadeElement ReadKORVAL::MakeEngineTruss(const ElementKind&, unsigned line, Node* const* nodes)
{
    auto element = std::make_unique<LineElement>(kTruss, nodes[0], nodes[1]);
    element->SetSection(EngineAxialSection(line, Token(line, 2)));
    return element;
}

ReadKORVAL::MadeElement ReadKORVAL::MakeTruss(const ElementKind& kind, unsigned line, Node* const* nodes)
{
    auto element = std::make_unique<LineElement>(kTruss, nodes[0], nodes[1]);
    element->SetSection(sectionFactory->Find(Token(line, kind.property)));
    return element;
}

// An engine damper: the spring's section as for a truss, C (token 7) and eta (token 8, the engine's
// 1 when omitted).
ReadKORVAL::MadeElement ReadKORVAL::MakeDamper(const ElementKind&, unsigned line, Node* const* nodes)
{
    TakeWithheldDamperMaterial(Token(line, 5));
    SectionFlyweight* spring = EngineAxialSection(line, Token(line, 2));
    auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
    element->dampingCoefficient = static_cast<float>(ToDouble(Token(line, 7)));
    if (TokenCount(line) > 8) element->dampingExponent = static_cast<float>(ToDouble(Token(line, 8)));
    element->SetSection(spring);
    // The program writes a damper's engine line from its property set: the line's spring,
    // dashpot and model become one, so a save gives the engine what this line gave it.
    element->SetVelocityDepProperties(MakeDamperProperties(line, spring, false));
    return element;
}

// As for a power-law damper: the spring from the material and the area, and a property set
// holding Fr, C1 and C2, so a save gives the engine the same line.
ReadKORVAL::MadeElement ReadKORVAL::MakeBilinearDamper(const ElementKind&, unsigned line, Node* const* nodes)
{
    TakeWithheldDamperMaterial(Token(line, 5));
    SectionFlyweight* spring = EngineAxialSection(line, Token(line, 2));
    auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
    element->SetSection(spring);
    element->SetVelocityDepProperties(MakeDamperProperties(line, spring, true));
    return element;
}

ReadKORVAL::MadeElement ReadKORVAL::MakeVDElement(const ElementKind& kind, unsigned line, Node* const* nodes)
{
    auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
    const VelocityDepProperties* set = velocityDepPropertiesFactory->Find(Token(line, kind.property));
    // A spring given by its stiffness is written as a material of modulus length x stiffness: the
    // model holds the damper only when a model file can hold that modulus.
    if (set != nullptr && set->GetSpringWord() == "DEFINED_By_STIFFNESS")
        ModelText::Held(element->WrittenLength() * set->stiffness);
    element->SetVelocityDepProperties(velocityDepPropertiesFactory->Find(Token(line, kind.property)));
    return element;
}

// ---------------------------------------------------------------------------------------------
// Panels

// Each engine panel carries its own material (token 7) and thickness (token 8); they become a
// property set named after the panel, shared with a later panel of the same name and the same two.
ReadKORVAL::MadeElement ReadKORVAL::MakeEnginePanel(const ElementKind& kind, unsigned line, Node* const* nodes)
{
    PanelElement::Point3f centre{};
    const ViewPlaneType plane = PanelPlane(nodes, centre);
    auto panel = std::make_unique<PanelElement>(plane, nodes[0], nodes[1], nodes[2], nodes[3]);
    const std::string tag = Token(line, 2) + "_PEP";
    MaterialFlyweight* material = PropertySetMaterial(line, kind.property, "panel");
    const auto thickness = static_cast<float>(ToDouble(Token(line, 8)));
    PanelElementProperties* set = panelElementPropertiesFactory->Find(tag);
    // A set of that tag with another material or thickness (a set of the file, or a panel of the
    // name read before) is left to its holders: the panel takes one of its own.
    if (set == nullptr || material == nullptr || set->GetMaterial() != material || set->thickness != thickness) {
        auto own = std::make_unique<PanelElementProperties>(
            FreeMadeTag(*panelElementPropertiesFactory, MadeStore::Panel, tag, Token(line, 2)));
        own->SetMaterial(material);
        own->thickness = thickness;
        set = panelElementPropertiesFactory->Add(own.get()) ? own.release() : nullptr;
    }
    panel->SetPanelElementProperties(set);
    panel->SetCentroid(centre);
    return panel;
}

// A GUI_Element panel names its property set, read before from its own line.
ReadKORVAL::MadeElement ReadKORVAL::MakePanel(const ElementKind& kind, unsigned line, Node* const* nodes)
{
    PanelElement::Point3f centre{};
    const ViewPlaneType plane = PanelPlane(nodes, centre);
    auto panel = std::make_unique<PanelElement>(plane, nodes[0], nodes[1], nodes[2], nodes[3]);
    if (PanelElementProperties* set = panelElementPropertiesFactory->Find(Token(line, kind.property)))
        panel->SetPanelElementProperties(set);
    panel->SetCentroid(centre);
    return panel;
}

// ---------------------------------------------------------------------------------------------
// Joints

// An engine joint line (rotational or six-degree-of-freedom) carries the joint's own spring; it
// becomes a property set named after the joint ("<name>_JEP"), shared with a set of that tag only
// where the set holds the same spring (a set of the file with another is left to its holders).
ReadKORVAL::MadeElement ReadKORVAL::MakeEngineJoint(const ElementKind& /*kind*/, unsigned line, Node* const* nodes)
{
    // A rotational joint about local axis 0 takes the point K from tokens 10 to 12; without them
    // the analysis program stops on the line.
    if (Format::NameKey(Token(line, 1)) == "JOINT" && Token(line, 7) == "0" && TokenCount(line) < 13)
        throw ReaderError(ModelFileRefusals::Refusal::JointPointKMissing,
                          {Token(line, 2), std::to_string(TokenCount(line))});
    auto joint = std::make_unique<JointElement>(nodes[0], nodes[1]);
    const std::string tag = Token(line, 2) + "_JEP";
    auto own =
        JointSpringOfLine(line, FreeMadeTag(*jointElementPropertiesFactory, MadeStore::Joint, tag, Token(line, 2)),
                          [&](unsigned token) { return PropertySetMaterial(line, token, "joint"); });
    JointElementProperties* set = jointElementPropertiesFactory->Find(tag);
    if (set == nullptr || !SameSpring(*set, *own))
        set = jointElementPropertiesFactory->Add(own.get()) ? own.release() : nullptr;
    if (set != nullptr) joint->SetJointElementProperties(set);
    return joint;
}

std::unique_ptr<JointElementProperties>
ReadKORVAL::JointSpringOfLine(unsigned line, const std::string& tag,
                              const std::function<MaterialFlyweight*(unsigned)>& material) const
{
    const std::string word = Format::NameKey(Token(line, 1));
    const bool rotational = word == "JOINT";
    auto set = std::make_unique<JointElementProperties>(tag, rotational ? "JOINT_ELEMENT" : "6DJOINT_ELEMENT");
    const Format::EngineLine engine(tokenLines[line]);
    const auto real = [&](unsigned k) { return static_cast<float>(ToDouble(EngineToken(engine, k))); };
    if (rotational) {
        set->SetMaterial(material(5));
        set->ki = real(6);
        set->axisWord = Token(line, 7);
        // The point K as the line gives it, which the program reads about local axis 0 alone.
        for (unsigned k = 0; k < 3; ++k)
            set->nodeK[k] = 10 + k < TokenCount(line) ? static_cast<float>(ToDouble(Token(line, 10 + k))) : 0.0F;
    } else {
        for (unsigned dof = 0; dof < JointElementProperties::kDofCount; ++dof) {
            set->SetDofMaterial(dof, material(5 + dof));
            set->c[dof] = real(11 + dof);
            set->eta[dof] = real(17 + dof);
        }
    }
    return set;
}

bool ReadKORVAL::SameSpring(const JointElementProperties& a, const JointElementProperties& b)
{
    if (a.IsRotationalJoint() != b.IsRotationalJoint()) return false;
    if (a.IsRotationalJoint())
        return a.GetMaterial() != nullptr && a.GetMaterial() == b.GetMaterial() && a.ki == b.ki &&
               a.axisWord == b.axisWord && a.nodeK == b.nodeK;
    for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof)
        if (a.GetDofMaterial(dof) == nullptr || a.GetDofMaterial(dof) != b.GetDofMaterial(dof)) return false;
    return a.c == b.c && a.eta == b.eta;
}

MaterialFlyweight* ReadKORVAL::PropertySetMaterial(unsigned line, unsigned token, const char* set) const
{
    const TokenText name = Token(line, token);
    MaterialFlyweight* found = materialFactory->Find(name);
    if (found != nullptr || name == "GUI_UNDEFINED!") return found;
    // An engine element line, which the engine stops on, or a property-set record.
    const bool engineLine = Format::NameKey(Token(line, 0)) == "ELEMENT";
    const std::string what = (engineLine ? "Element " + Token(line, 2) : Token(line, 0) + " " + Token(line, 1)) +
                             " of line " + std::to_string(FileLineNumber(line));
    throw ReaderError(engineLine ? ModelFileRefusals::Refusal::MaterialOfEngineSetMissing
                                 : ModelFileRefusals::Refusal::MaterialOfRecordSetMissing,
                      {what, name, set});
}

ReadKORVAL::MadeElement ReadKORVAL::MakeJoint(const ElementKind& kind, unsigned line, Node* const* nodes)
{
    auto joint = std::make_unique<JointElement>(nodes[0], nodes[1]);
    if (JointElementProperties* set = jointElementPropertiesFactory->Find(Token(line, kind.property)))
        joint->SetJointElementProperties(set);
    return joint;
}

// ---------------------------------------------------------------------------------------------
// Engine lines edited beside their records

SectionFlyweight* ReadKORVAL::MakeEngineLineSection(unsigned line, const std::string& name)
{
    return MakeAxialSection(FreeMadeTag(*sectionFactory, MadeStore::Section, name + "_SEC", name), line);
}

ReadKORVAL::MadeElement ReadKORVAL::MakeOfEngineLine(unsigned recordLine, unsigned engineLine,
                                                     const MadeElement& record, const std::vector<std::string>& written)
{
    currentLine = engineLine;
    const std::string word = Format::NameKey(Token(engineLine, 1));
    const TokenText name = Token(recordLine, 2);
    const std::string where = "Element " + name + " of line " + std::to_string(FileLineNumber(recordLine)) +
                              ": its engine line " + std::to_string(FileLineNumber(engineLine));
    // (An engine line shorter than its type, or on a node the file lacks, refused the open before.)
    const unsigned count = TokenCount(engineLine);
    Node* nodes[kMaxNodes] = {};
    const unsigned nodeCount = word == "PANEL" ? 4 : 2;
    for (unsigned k = 0; k < nodeCount; ++k) {
        const TokenText node = Token(engineLine, 3 + k);
        nodes[k] = nodeDB->FindNode(node);
        if (nodes[k] == nullptr) throw ReaderError(ModelFileRefusals::Refusal::MissingNode, {where, node, "element"});
    }
    const auto definedMaterial = [&](unsigned token) {
        const TokenText material = Token(engineLine, token);
        MaterialFlyweight* found = materialFactory->Find(material);
        if (found == nullptr)
            throw ReaderError(ModelFileRefusals::Refusal::MaterialOfEngineSetMissing,
                              {where, material, word == "PANEL" ? "panel" : "joint"});
        return found;
    };
    std::vector<std::string> tokens;
    for (unsigned k = 0; k < count; ++k) tokens.push_back(Token(engineLine, k));
    const BesideLines lines(tokens, written);
    const Format::EngineLine engine(tokens);
    const auto real = [&](unsigned k) { return static_cast<float>(ToDouble(EngineToken(engine, k))); };

    MadeElement made;
    if (word == "TRUSS") {
        const LineElement& old = *std::get<std::unique_ptr<LineElement>>(record);
        auto element = std::make_unique<LineElement>(kTruss, nodes[0], nodes[1]);
        if (lines.Same({1, 5, 6})) {
            element->SetSection(old.section);
            element->missingSection = old.missingSection;
        } else {
            element->SetSection(MakeEngineLineSection(engineLine, name));
        }
        made = std::move(element);
    } else if (word == "DAMPER" || word == "BILINEARDAMPER") {
        const LineElement& old = *std::get<std::unique_ptr<LineElement>>(record);
        auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
        const bool bilinear = word == "BILINEARDAMPER";
        const unsigned modelToken = bilinear ? 13 : 12;
        VelocityDepProperties* set = old.velocityDepProperties;
        if (set == nullptr || !lines.SameRange(1, bilinear ? 9 : 8) || !lines.Same(modelToken)) {
            // The spring stays the set's where the line gives the material and area it writes.
            const bool sameSpring = set != nullptr && lines.Same({5, 6});
            // A spring of the damper's own material line that is not the record's: the program
            // holds such a spring only as the stiffness of a property set, which the line does not give.
            constexpr std::string_view ownMaterial = "GUI_dp0xMat0f_of_";
            const TokenText material = Token(engineLine, 5);
            if (!sameSpring && material.size() >= ownMaterial.size() &&
                Format::SameName(std::string_view(material).substr(0, ownMaterial.size()), ownMaterial))
                throw ReaderError(ModelFileRefusals::Refusal::DamperSpringByDamperMaterial, {where, material});
            const bool maxwell = Format::ReadInteger(std::string(EngineToken(engine, modelToken))).value == 1;
            auto made = std::make_unique<VelocityDepProperties>(
                FreeMadeTag(*velocityDepPropertiesFactory, MadeStore::VelocityDep, name + "_VDP", name),
                maxwell ? "MAXWELL_MODEL" : "KELVIN_MODEL", sameSpring ? set->GetSpringWord() : "DEFINED_By_SECTION",
                bilinear ? "DEFINED_By_BILINEAR_DAMPER" : "DEFINED_By_DAMPER");
            if (sameSpring) {
                made->SetSection(set->GetSection());
                made->stiffness = set->stiffness;
            } else {
                made->SetSection(MakeEngineLineSection(engineLine, name));
            }
            if (bilinear) {
                made->Fr = real(7);
                made->C1 = real(8);
                made->C2 = real(9);
            } else {
                made->C = real(7);
                made->eta = real(8);
            }
            set = made.get();
            if (!velocityDepPropertiesFactory->Add(set)) set = nullptr;
            if (set != nullptr) made.release();
        }
        element->SetVelocityDepProperties(set);
        if (!bilinear) {
            element->dampingCoefficient = real(7);
            element->dampingExponent = real(8);
        }
        made = std::move(element);
    } else if (word == "PANEL") {
        const PanelElement& old = *std::get<std::unique_ptr<PanelElement>>(record);
        PanelElement::Point3f centre{};
        const ViewPlaneType plane = PanelPlane(nodes, centre);
        auto panel = std::make_unique<PanelElement>(plane, nodes[0], nodes[1], nodes[2], nodes[3]);
        if (lines.Same({1, 7, 8})) {
            panel->SetPanelElementProperties(old.properties);
            panel->missingProperties = old.missingProperties;
        } else {
            auto set = std::make_unique<PanelElementProperties>(
                FreeMadeTag(*panelElementPropertiesFactory, MadeStore::Panel, name + "_PEP", name));
            set->SetMaterial(definedMaterial(7));
            set->thickness = real(8);
            if (panelElementPropertiesFactory->Add(set.get())) panel->SetPanelElementProperties(set.release());
        }
        panel->SetCentroid(centre);
        made = std::move(panel);
    } else {
        const JointElement& old = *std::get<std::unique_ptr<JointElement>>(record);
        auto joint = std::make_unique<JointElement>(nodes[0], nodes[1]);
        const bool rotational = word == "JOINT";
        if (rotational ? lines.Same({1, 5, 6, 7, 10, 11, 12}) : lines.SameRange(1, 22)) {
            joint->SetJointElementProperties(old.properties);
            joint->missingProperties = old.missingProperties;
        } else {
            auto set = JointSpringOfLine(
                engineLine, FreeMadeTag(*jointElementPropertiesFactory, MadeStore::Joint, name + "_JEP", name),
                definedMaterial);
            if (jointElementPropertiesFactory->Add(set.get())) joint->SetJointElementProperties(set.release());
        }
        made = std::move(joint);
    }

    // The flags and groups the engine line gives (a six-degree-of-freedom joint's: its output
    // flag, token 23, and its energy group, token 24).
    const Kind* engineKind = EngineKindOf(word);
    const unsigned geometric = engineKind != nullptr ? engineKind->geometric : kNone;
    const unsigned output = engineKind != nullptr ? engineKind->output : 23;
    const unsigned energy = engineKind != nullptr ? engineKind->energy : 24;
    const unsigned force = engineKind != nullptr ? engineKind->force : kNone;
    std::visit(
        [&](auto& element) {
            element->name = name;
            element->number = static_cast<std::int32_t>(ElementOrdinal(engineLine));
            element->filePlace = ElementOrdinal(engineLine);
            element->geometricNonlinear = GeometricFlag(*this, engineLine, geometric);
            element->outputResponse = OutputFlag(*this, engineLine, output);
            element->SetEnergyGroup(GroupOf(*this, energyGpDB, engineLine, energy));
            if constexpr (requires { element->SetForceGroup(nullptr); })
                element->SetForceGroup(GroupOf(*this, forceGpDB, engineLine, force));
        },
        made);
    return made;
}

// ---------------------------------------------------------------------------------------------
// A damper's own material line

namespace {

constexpr std::string_view kDamperMaterialPrefix = "GUI_dp0xMat0f_of_";

// The modulus of an elastic material line as the analysis program takes it from the number it
// reads: its magnitude, at least 1e-12.
double EngineModulus(double value)
{
    value = std::fabs(value);
    return value > 1e-12 ? value : 1e-12;
}

// Poisson's ratio of an elastic material line as the analysis program takes it from the number it
// reads (token 4): the magnitude up to 0.5, else 0.
double EnginePoisson(double value)
{
    value = std::fabs(value);
    return value <= 0.5 ? value : 0.0;
}

// A stiffness of a spring of the length whose modulus a save writes as the model file's modulus
// (six digits of length x stiffness equal to those of modulus, SpringModulusText): one of six
// digits where there is one near modulus / length, else the single-precision one nearest it or
// a neighbour; none for an element without length or a modulus no model file holds.
std::optional<float> StiffnessGiving(double modulus, double length)
{
    if (!(length > 0.0) || !ModelText::Holdable(modulus)) return std::nullopt;
    const std::string wanted = ModelText::Number(modulus);
    const auto gives = [&](float stiffness) {
        const double product = length * static_cast<double>(stiffness);
        return std::isfinite(stiffness) && ModelText::Holdable(stiffness) && ModelText::Holdable(product) &&
               ModelText::Number(static_cast<float>(product)) == wanted;
    };
    const float nearest = static_cast<float>(modulus / length);
    if (!std::isfinite(nearest)) return std::nullopt;
    const float sixDigits = static_cast<float>(Format::ReadReal(ModelText::Number(nearest)).value);
    if (gives(sixDigits)) return sixDigits;
    if (gives(nearest)) return nearest;
    float below = nearest;
    float above = nearest;
    for (int step = 0; step < 8; ++step) {
        below = std::nextafter(below, -HUGE_VALF);
        above = std::nextafter(above, HUGE_VALF);
        if (gives(below)) return below;
        if (gives(above)) return above;
    }
    return std::nullopt;
}

}  // namespace

void ReadKORVAL::TakeDamperMaterial(unsigned recordLine, unsigned engineLine, LineElement& element,
                                    const VelocityDepProperties* recordSet)
{
    VelocityDepProperties* set = element.velocityDepProperties;
    if (set == nullptr || set->GetSpringWord() != "DEFINED_By_STIFFNESS") return;
    const std::string own = std::string(kDamperMaterialPrefix) + element.name;
    unsigned materialLine = NoLine;
    if (const auto entry = damperMaterialLines_.find(own); entry != damperMaterialLines_.end()) {
        materialLine = entry->second;
        damperMaterialLines_.erase(entry);
    }
    const std::string elementOf = "Element " + element.name + " of line " + std::to_string(FileLineNumber(recordLine));
    // Without its engine line the engine ran no such element, and a save writes both lines from
    // the record: the material line would define a second time a material of the model that
    // other lines of the file name.
    if (engineLine == NoLine && materialLine == NoLine && materialFactory->Find(own) != nullptr)
        throw ReaderError(ModelFileRefusals::Refusal::DamperMaterialNameTaken, {elementOf, own});
    // Only a damper the engine ran on its own material.
    if (engineLine == NoLine || TokenCount(engineLine) <= 5 || !Format::SameName(Token(engineLine, 5), own)) return;
    // A set of the element's own with the dashpot of the record's set and the spring word given
    // (the record's set stays as the file gave it, for the elements that share it).
    const auto ownSet = [&](const std::string& springWord, const std::string& where) {
        auto made = std::make_unique<VelocityDepProperties>(
            FreeMadeTag(*velocityDepPropertiesFactory, MadeStore::VelocityDep, element.name + "_VDP", element.name),
            set->GetModelWord(), springWord, set->GetDamperWord());
        made->C = set->C;
        made->eta = set->eta;
        made->Fr = set->Fr;
        made->C1 = set->C1;
        made->C2 = set->C2;
        made->displayColor = set->displayColor;
        if (!velocityDepPropertiesFactory->Add(made.get()))
            throw std::logic_error(where + ": the property set " + made->GetTag() + " could not be added");
        VelocityDepProperties* added = made.release();
        element.SetVelocityDepProperties(added);
        return added;
    };
    if (materialLine == NoLine && materialFactory->Find(own) != nullptr) {
        // Other lines name the material too, so the model holds it as an ordinary material (ReadMaterial):
        // the damper's spring is that material on the line's area, as the engine ran it, under a
        // set of its own, and a save writes no second line of the tag.
        if (set != recordSet) {
            // A set made of the element's edited engine line is the element's own already.
            set->SetWords(set->GetModelWord(), "DEFINED_By_SECTION", set->GetDamperWord());
            set->SetSection(MakeEngineLineSection(engineLine, element.name));
        } else {
            ownSet("DEFINED_By_SECTION", elementOf)->SetSection(MakeEngineLineSection(engineLine, element.name));
        }
        AddNote(elementOf + ": its engine line " + std::to_string(FileLineNumber(engineLine)) +
                " gives the spring by the material " + Token(engineLine, 5) +
                ", which other lines of the file name too; the damper takes that material as its spring, as the "
                "analysis program ran it, under the property set " +
                element.velocityDepProperties->GetTag());
        return;
    }
    if (materialLine == NoLine) {
        AddNote(elementOf + ": the file holds no material line " + own + ", which its engine line " +
                std::to_string(FileLineNumber(engineLine)) +
                " names, so the analysis program stopped on it; a save writes the material line of the record");
        return;
    }
    const std::string where = elementOf + ": its material line " + std::to_string(FileLineNumber(materialLine)) + " (" +
                              Token(materialLine, 2) + ")";
    const TokenText type = Token(materialLine, 1);
    if (!Format::SameName(type, "Elastic"))
        throw ReaderError(ModelFileRefusals::Refusal::DamperMaterialNotElastic, {where, type});
    if (TokenCount(materialLine) < 4) {
        AddNote(where +
                " gives no modulus, so the analysis program stopped on it; a save writes the modulus of the record");
        return;
    }
    // The line's numbers as every line's are read (a token that is no number is named, as the
    // engine warns of it; one no double holds refuses the open).
    const double modulus = ToReal(Token(materialLine, 3));
    const double poisson = TokenCount(materialLine) > 4 ? ToReal(Token(materialLine, 4)) : 0.0;
    if (EnginePoisson(poisson) != 0.0)
        AddNote(where + " gives Poisson's ratio " + Token(materialLine, 4) +
                ", which the damper's spring does not use; a save writes 0");

    // The modulus as the engine takes it (its magnitude) against the one the record writes.
    const double read = EngineModulus(modulus);
    element.springModulusAsRead = read;
    const RecordLineComparison::Subject subject{"Element " + element.name, FileLineNumber(recordLine),
                                                FileLineNumber(materialLine), LineText(materialLine), "damper"};
    std::string note;
    const auto verdict = RecordLineComparison::Settle(
        EngineModulus(Format::ReadReal(element.SpringModulusText()).value) == read, subject,
        [&] {
            const std::optional<float> stiffness = StiffnessGiving(read, element.WrittenLength());
            if (!stiffness)
                throw ReaderError(ModelFileRefusals::Refusal::DamperModulusNoStiffness,
                                  {where, Token(materialLine, 3), ModelText::Shown(element.WrittenLength())});
            // A set made of the element's edited engine line is the element's own already.
            if (set == recordSet) set = ownSet(set->GetSpringWord(), where);
            set->stiffness = *stiffness;
            return true;
        },
        note);
    if (verdict == RecordLineComparison::Verdict::Takes) AddNote(std::move(note));
}

void ReadKORVAL::NoteUnusedDamperMaterials()
{
    std::vector<unsigned> unused;
    for (const auto& [tag, line] : damperMaterialLines_) unused.push_back(line);
    std::sort(unused.begin(), unused.end());
    for (const unsigned line : unused) {
        // The engine reads the line all the same, warning of a token that is no number.
        currentLine = line;
        ReadNumbersOfAReplacedLine(line);
        AddNote("Material " + Token(line, 2) + " of line " + std::to_string(FileLineNumber(line)) +
                ": no damper of the model gives its spring by this material of its own, so a save leaves the line out");
    }
    currentLine = NoLine;
    damperMaterialLines_.clear();
}
