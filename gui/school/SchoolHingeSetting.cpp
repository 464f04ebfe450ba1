/*
 * Gives each chosen member its own copy of its section, lets that copy set up and report its
 * hinges, and can sum the lateral capacity of a force group. Run drives it: it opens the report,
 * calls SetHinges, then LateralCapacity if a group is named, and tells the user the result.
 * SetHinges puts members back on their parent sections before ChosenKind and SetMember handle them
 * one by one, so repeated runs do not stack copies on copies. The model is reached through shared
 * stores, so the changes outlast the call.
 */
#include "school/SchoolHingeSetting.h"

#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/ElementDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSection.h"
#include "school/RCWingWallSection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace SchoolHingeSetting {

namespace {

// Selects the report label, the input a member needs (panel size, or clear length and axial force)
// and the hinge call in SetMember.
enum class Kind { Column, Beam, ShearWall, BrickWall };

const char* Label(Kind kind)
{
    switch (kind) {
    case Kind::Column: return "[Column] ";
    case Kind::Beam: return "[Beam] ";
    case Kind::ShearWall: return "[Shear Wall] ";
    case Kind::BrickWall: return "[Brick Wall] ";
    }
    return "";
}

// The RC column and beam kinds: rectangular, circular and the two wing-wall kinds.
bool IsFrameKind(const SectionFlyweight& section)
{
    // The casts also accept classes derived from these two.
    return dynamic_cast<const RCSection*>(&section) != nullptr ||
           dynamic_cast<const RCWingWallSection*>(&section) != nullptr;
}

bool IsShearWall(const SectionFlyweight& section)
{
    return dynamic_cast<const RCSHEARWALLSection*>(&section) != nullptr;
}

bool IsBrickWall(const SectionFlyweight& section)
{
    return dynamic_cast<const RCBRICKWALLSection*>(&section) != nullptr;
}

// The member's kind when the choices include it, by its list, element kind and section.
bool ChosenKind(const Choices& choices, const LineElement& e, bool onColumns, bool onBeams, Kind& kind)
{
    // kind is written only when the result is true, so the caller must not read it after false.
    if (e.section == nullptr) return false;
    const SectionFlyweight& s = *e.section;
    // The list decides before the section does: a member of the column list is a column, a shear
    // wall or nothing, and never falls through to the beam or brace tests.
    if (onColumns && e.kind == kBeamColumn) {
        if (choices.columns && IsFrameKind(s)) {
            kind = Kind::Column;
            return true;
        }
        if (choices.shearWalls && IsShearWall(s)) {
            kind = Kind::ShearWall;
            return true;
        }
        return false;
    }
    if (onBeams && e.kind == kBeamColumn) {
        if (choices.beams && IsFrameKind(s)) {
            kind = Kind::Beam;
            return true;
        }
        return false;
    }
    // Neither flag set means the member came from the braces, where only trusses with a brick wall
    // section count.
    if (!onColumns && !onBeams && e.kind == kTruss && choices.brickWalls && IsBrickWall(s)) {
        kind = Kind::BrickWall;
        return true;
    }
    return false;
}

// Every member goes back to its parent section first; the store's restore operations also take
// a copy nothing uses any more out of the store, with its hinge materials.
void RestoreParents(const Choices& choices)
{
    ElementDB& store = *ElementDB::Instance();
    // Loops over a copy of the list, so the loop does not depend on the restore calls leaving
    // store.columns as it is. Columns and shear walls share this list, hence the two separate
    // choices. Kinds that are not chosen keep the copies they have.
    for (LineElement* e : std::vector<LineElement*>(store.columns)) {
        if (e == nullptr || e->kind != kBeamColumn) continue;
        if (choices.columns) store.RestoreColumnParentSection(e);
        if (choices.shearWalls) store.RestoreShearWallParentSection(e);
    }
    if (choices.beams)
        for (LineElement* e : std::vector<LineElement*>(store.beams))
            if (e != nullptr && e->kind == kBeamColumn) store.RestoreBeamParentSection(e);
    if (choices.brickWalls)
        for (LineElement* e : std::vector<LineElement*>(store.braces))
            if (e != nullptr && e->kind == kTruss) store.RestoreBrickWallParentSection(e);
}

// "<parent>_<element>", or with _2, _3 ... when the store holds a section of that tag.
std::string FreeTag(const std::string& parent, const std::string& element)
{
    SectionFlyweightFactory& sections = *SectionFlyweightFactory::Instance();
    const std::string base = parent + "_" + element;
    // For parent "C1" and element "12" this tries C1_12, then C1_12_2, C1_12_3 and so on, and
    // returns the first tag the store does not hold.
    if (sections.Find(base) == nullptr) return base;
    for (int n = 2;; ++n) {
        const std::string tag = base + "_" + std::to_string(n);
        if (sections.Find(tag) == nullptr) return tag;
    }
}

// Asked for at each call, so the factor follows the length unit that is current at that moment.
double ToCm() { return UnitControlCenter::Instance()->CurrentLengthUnit().ToCm(); }

std::array<double, 3> Span(const LineElement& e)
{
    return {static_cast<double>(e.nodeJ->x) - e.nodeI->x, static_cast<double>(e.nodeJ->y) - e.nodeI->y,
            static_cast<double>(e.nodeJ->z) - e.nodeI->z};
}

void SetMember(const Choices& choices, const AxialForces& forces, LineElement& e, Kind kind, std::ostream& report,
               Counts& counts)
{
    // Taken before SetSection, so it still names the original section when the "from" part of the
    // report is written.
    SectionFlyweight& parent = *e.section;
    report << Label(kind) << e.name << ": ";
    // RestoreParents has already run, so a section that still has a parent tag could not be put
    // back. It is skipped rather than copied again.
    if (parent.parentTag != SectionFlyweight::NoParentTag) {
        report << "section " << parent.GetTag() << " is a copy of " << parent.parentTag
               << ", which the model no longer holds; left as it is\n\n";
        return;
    }
    float L = 0.0f, P = 0.0f, W = 0.0f, H = 0.0f;
    if (kind == Kind::BrickWall) {
        // The strut is read as the diagonal of its panel: the horizontal distance is the width,
        // the vertical one the height. A span of 3, 3.6 and 0 metres gives W = 300 and H = 360.
        const std::array<double, 3> d = Span(e);
        W = static_cast<float>(std::hypot(d[0], d[2]) * ToCm());
        H = static_cast<float>(std::fabs(d[1]) * ToCm());
        // Written with ! so that NaN is refused too. A vertical strut has W = 0, a level one H =
        // 0.
        if (!(W > 0.0f) || !(H > 0.0f)) {
            report << "the strut is not a panel diagonal (W = " << W << ", H = " << H << " (cm)); left as it is\n\n";
            return;
        }
    } else {
        L = static_cast<float>(ClearLength(e));
        if (!(L > 0.0f)) {
            report << "its rigid end zones leave no clear length; left as it is\n\n";
            return;
        }
        // A member without a record is skipped, not given P = 0, so no hinge rests on a force that
        // was never found.
        const auto found = forces.find(&e);
        if (found == forces.end()) {
            report << "no record in the results of the gravity analysis without braces; left as it is\n\n";
            return;
        }
        P = static_cast<float>(found->second);
    }

    // All checks on the member come before the copy, so a member left as it is keeps its section
    // and adds nothing to the store. The smart pointer frees the copy if Add refuses it.
    std::unique_ptr<SectionFlyweight> clone = parent.Clone(FreeTag(parent.GetTag(), e.name));
    if (clone == nullptr) {
        report << "section " << parent.GetTag() << " cannot be copied; left as it is\n\n";
        return;
    }
    SectionFlyweight* copy = clone.get();
    if (!SectionFlyweightFactory::Instance()->Add(copy)) {
        report << "section " << copy->GetTag() << " cannot be added; left as it is\n\n";
        return;
    }
    clone.release();  // the store owns it now
    // From here the member has a section of its own, so the hinge calls below do not touch other
    // members that share the parent.
    e.SetSection(copy);

    report << "section " << copy->GetTag() << " (from " << parent.GetTag() << "), ";
    if (kind == Kind::BrickWall)
        report << "W = " << W << " (cm), H = " << H << " (cm)\n";
    else
        report << "L = " << L << " (cm), P = " << P << " (kgf)\n";
    switch (kind) {
    case Kind::Column:
        copy->WriteColumnHingeReport(L, P, report);
        ++counts.columns;
        break;
    case Kind::Beam:
        copy->WriteBeamHingeReport(L, P, report);
        // Comes after the report call, so the report is written before the shear failure is
        // removed.
        if (!choices.beamShearFailure) copy->RemoveShearFailure();
        ++counts.beams;
        break;
    case Kind::ShearWall:
        // The cast relies on Clone keeping the class that ChosenKind tested. H must be set before
        // the report call, which is given P but not the length.
        static_cast<RCSHEARWALLSection*>(copy)->H = L;
        copy->WriteShearwallHingeReport(P, report);
        ++counts.shearWalls;
        break;
    case Kind::BrickWall:
        copy->WriteBrickwallHingeReport(W, H, report);
        ++counts.brickWalls;
        break;
    }
}

// The lower of two strengths by size, whatever their signs: -5 and 8 give 5.
double Smaller(double a, double b) { return std::min(std::fabs(a), std::fabs(b)); }

}  // namespace

double ClearLength(const LineElement& element)
{
    const std::array<double, 3> d = Span(element);
    double sum = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Offsets are taken off the absolute span axis by axis, so positive ones shorten the
        // member whichever way it runs. A span of 360 along Y with 60 at node J leaves 300. The
        // size checks allow offset lists with fewer than three values.
        double c = std::fabs(d[axis]);
        if (const REZ* zone = element.rigidEndZone) {
            if (axis < zone->offsetI.size()) c -= zone->offsetI[axis];
            if (axis < zone->offsetJ.size()) c -= zone->offsetJ[axis];
        }
        // One axis below zero makes the whole length 0, which SetMember reports as no clear
        // length. This includes a positive offset on an axis the member does not span.
        if (c < 0.0) return 0.0;
        sum += c * c;
    }
    return std::sqrt(sum) * ToCm();
}

Counts SetHinges(const Choices& choices, const AxialForces& forces, std::ostream& report)
{
    // Must come before the loop: SetMember leaves a section with a parent tag alone, so a second
    // run would otherwise skip the members set by the first.
    RestoreParents(choices);
    ElementDB& store = *ElementDB::Instance();
    Counts counts;
    for (const std::vector<LineElement*>* list : {&store.columns, &store.beams, &store.braces}) {
        // Lists are told apart by address; the one that is neither columns nor beams is the
        // braces.
        const bool onColumns = list == &store.columns;
        const bool onBeams = list == &store.beams;
        for (LineElement* e : std::vector<LineElement*>(*list)) {
            Kind kind = Kind::Column;
            if (e != nullptr && ChosenKind(choices, *e, onColumns, onBeams, kind))
                SetMember(choices, forces, *e, kind, report, counts);
        }
    }
    return counts;
}

bool LateralCapacity(const std::string& group, GroupCapacity& capacity)
{
    // Cleared first, so a false return leaves no members or totals of an earlier call.
    capacity = {};
    // The store's FindGroup would make the group; an unknown name must stay unknown.
    const AbsGroup* found = nullptr;
    // The name is compared again for an exact match. If several groups match, the last one is
    // used.
    for (const AbsGroup* g : ForceGpDB::Instance()->GetGroups(group))
        if (g != nullptr && g->name == group) found = g;
    if (found == nullptr) return false;
    ElementDB& store = *ElementDB::Instance();
    // Sets make the list lookup quick for each member of the group. Beams are not looked up and so
    // count as not lateral.
    const std::unordered_set<const LineElement*> columns(store.columns.begin(), store.columns.end());
    const std::unordered_set<const LineElement*> braces(store.braces.begin(), store.braces.end());
    for (const LineElement* e : found->lineElements) {
        if (e == nullptr) continue;
        MemberCapacity m;
        m.element = e;
        if (e->section != nullptr) m.section = e->section->GetTag();
        const SectionFlyweight* s = e->section;
        const bool onColumns = columns.count(e) > 0;
        const bool onBraces = braces.count(e) > 0;
        if (s != nullptr && onColumns && e->kind == kBeamColumn) {
            if (dynamic_cast<const RCSection*>(s) != nullptr) {
                m.lateral = true;
                // Frame sections resist along both local axes, and the lower of the two shear
                // values governs each. Wing walls and shear walls below set alongY only.
                m.alongY = Smaller(s->Vb_y, s->Vn_y);
                m.alongZ = Smaller(s->Vb_z, s->Vn_z);
            } else if (dynamic_cast<const RCWingWallSection*>(s) != nullptr || IsShearWall(*s)) {
                m.lateral = true;
                m.alongY = Smaller(s->ShearAtFlexuralStrength, s->ShearStrength);
            }
            if (m.lateral) {
                const LineElement::Axes axes = e->ComputeLocalAxes();
                // Projects the local strengths on global X and Z with absolute values, so opposite
                // axis directions do not cancel. Local axes (0.6, 0, 0.8) and (-0.8, 0, 0.6) with
                // strengths 100 and 50 give X = 60 + 40 = 100 and Z = 80 + 30 = 110.
                m.x = std::fabs(axes[1][0]) * m.alongY + std::fabs(axes[2][0]) * m.alongZ;
                m.z = std::fabs(axes[1][2]) * m.alongY + std::fabs(axes[2][2]) * m.alongZ;
            }
        } else if (s != nullptr && onBraces && e->kind == kTruss && IsBrickWall(*s)) {
            const std::array<double, 3> d = Span(*e);
            const double horizontal = std::hypot(d[0], d[2]);
            // Avoids dividing by zero for a vertical strut, which stays not lateral. Otherwise the
            // strength is shared by direction: a plan run of 300 by 400 with strength 1000 gives X
            // = 600 and Z = 800.
            if (horizontal > 0.0) {
                m.lateral = true;
                m.alongY = std::fabs(s->lateralStrength);
                m.x = std::fabs(d[0]) / horizontal * m.alongY;
                m.z = std::fabs(d[2]) / horizontal * m.alongY;
            }
        }
        capacity.x += m.x;
        capacity.z += m.z;
        // Members that are not lateral are kept too, so that WriteCapacity can list them. The move
        // comes last because m.x and m.z are read above.
        capacity.members.push_back(std::move(m));
    }
    return true;
}

void WriteCapacity(const std::string& group, const GroupCapacity& capacity, std::ostream& out)
{
    out << "************************************************\n"
        << "Lateral capacity of force group " << group << " (kgf)\n"
        << "element section along-y along-z X Z\n";
    for (const MemberCapacity& m : capacity.members) {
        // The dash keeps the section column filled for a member without one. The element pointers
        // are followed here, so the members must still exist.
        out << m.element->name << ' ' << (m.section.empty() ? "-" : m.section);
        if (m.lateral)
            out << ' ' << m.alongY << ' ' << m.alongZ << ' ' << m.x << ' ' << m.z << '\n';
        else
            out << " not lateral\n";
    }
    out << "Total X = " << capacity.x << " (kgf)\n"
        << "Total Z = " << capacity.z << " (kgf)\n"
        << "************************************************\n";
}

std::string ReportPath(const std::string& basePath) { return basePath + "_SchoolHinge.txt"; }

std::string ClosingMessage(const Counts& counts, const std::string& reportPath)
{
    std::ostringstream text;
    text << "Hinge properties set: " << counts.columns << " columns, " << counts.beams << " beams, "
         << counts.brickWalls << " brick walls, " << counts.shearWalls << " shear walls.\n"
         << "Report: " << reportPath << "\n"
         << "Save the model before the push-over analysis: the input file does not hold these hinges yet.";
    return text.str();
}

std::string CapacityMessage(const std::string& group, const GroupCapacity& capacity)
{
    std::ostringstream text;
    // Keeps a decimal point and no digit grouping, whatever the global locale is.
    text.imbue(std::locale::classic());
    text << "Lateral capacity of force group " << group << " (the sum of its members' capacities): X = " << capacity.x
         << " (kgf), Z = " << capacity.z << " (kgf)";
    return text.str();
}

Outcome Run(const Choices& choices, const std::string& forceGroup, const AxialForces& forces,
            const std::string& basePath)
{
    PlatformUi& ui = PlatformUi::Current();
    const std::string path = ReportPath(basePath);
    std::ofstream file;
    file.imbue(std::locale::classic());
    // Binary mode keeps line ends as written, and trunc replaces the report of an earlier run.
    file.open(path, std::ios::binary | std::ios::trunc);
    // The file is opened before the model is touched, so a bad path ends the run with no section
    // changed.
    if (!file) {
        ui.ShowMessage("Cannot create the report file " + path + ".");
        return {};
    }
    Outcome outcome;
    const Counts counts = SetHinges(choices, forces, file);
    // Set even when no member was counted, because restoring the parents may already have changed
    // sections.
    outcome.changed = true;
    // An empty group name skips the capacity part without a message.
    if (!forceGroup.empty()) {
        GroupCapacity capacity;
        if (LateralCapacity(forceGroup, capacity)) {
            WriteCapacity(forceGroup, capacity, file);
            ui.ShowMessage(CapacityMessage(forceGroup, capacity));
        } else {
            outcome.groupMissing = true;
            ui.ShowMessage("Force group " + forceGroup + " does not exist!");
        }
    }
    file.flush();
    // Read after the flush so that buffered text has reached the file; closing can fail as well
    // and is tested separately. A failed write does not undo the hinges, so the closing message
    // still follows.
    const bool written = static_cast<bool>(file);
    file.close();
    if (!written || file.fail()) ui.ShowMessage("Cannot write the report file " + path + ".");
    ui.ShowMessage(ClosingMessage(counts, path));
    return outcome;
}

}  // namespace SchoolHingeSetting
