// The foreign model's elements: the FRAME and SHELL tables, and the element operations of the
// model file that a foreign model has no records for.
//
// FRAME: one beam-column per data line, its six leading tokens taken by position (label,
// "J=<i>", <j>, "SEC=<tag>", a segment count that is not read, "ANG=<degrees>") and the end
// offsets "IOFF=<a>" and "JOFF=<b>" anywhere on the line, the later of a key counting. An end
// offset becomes a rigid end zone "<label>_REZ" whose vectors are the offset length spread over
// the global axes in proportion to the member's projections on them (non-negative components,
// as the engine takes the zone's lengths per axis). Numbers are in the file's own units.
//
// SHELL: one floor area "AREA_<label>" per data line whose four joints exist, the corners in the
// order first, second, fourth, third joint (the file lists a quadrilateral's corners two by two).
//
// A line that cannot be taken is passed over and named after the import: a FRAME line of fewer
// than six tokens, naming a joint that does not exist, or repeating the label of an element read
// before (the first keeps the name); a SHELL line of fewer than five tokens. A zero-length member
// has no direction to spread an offset over: it is made without a zone, and named too; so is a
// member whose section line was passed over (it is made without a section). A
// number that does not read as one stops the read at its line.
#include "files/ReadSAP7XX.h"

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"

#include <climits>
#include <cmath>
#include <memory>
#include <unordered_set>

namespace {

// The tokens a FRAME data line needs (label to angle) and a SHELL data line (label and four joints).
constexpr unsigned kFrameTokens = 6;
constexpr unsigned kShellTokens = 5;

// The two end offsets of a FRAME line, 0 for an end the line gives none.
struct EndOffsets {
    float i = 0.0F;
    float j = 0.0F;
    bool Any() const { return i != 0.0F || j != 0.0F; }
};

// A label "E<n>" with n a whole number: n; 0 for any other label (a negative n included, which
// must not raise the count of the elements the user draws later).
unsigned LabelNumber(const std::string& label)
{
    if (label.size() < 2 || label[0] != 'E') return 0;
    int number = 0;
    if (!AbsReader::NameNumber(std::string_view(label).substr(1), number)) return 0;
    return number > 0 ? static_cast<unsigned>(number) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The element step

void ReadSAP7XX::ReadElementDB()
{
    panelCount = 0;
    jointCount = 0;
    ReadBeamColumnElement();
    // The other kinds read the element indices of the model-file form, which a foreign model leaves
    // empty: they make nothing, and run only so that the step is the family's.
    if (!GuiElementLinesOf("DAMPER").empty())
        ReadVDElement();
    else
        ReadDamperElement();
    if (!GuiElementLinesOf("TRUSS").empty())
        ReadTrussElement();
    else
        ReadTrussElementWithSection();
    ReadPanelElement();
    ReadJointElement();

    // Elements the user draws from now on are numbered past the imported ones.
    LineElement::serialCount = lineElementCount;
    PanelElement::panelCount = 0;
    JointElement::jointCount = 0;
    elementDB->SyncElementCounters();
    elementDB->CountLineElementKinds();
    elementDB->FillAxisPlaneLists();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// FRAME

namespace {

// The rigid end zone of a member from node i to node j of the given length (not 0) with end
// offset lengths a and b: each offset spread over the axes in proportion to the member's
// projections. A zone of the tag already kept takes the new vectors.
REZ* EndZone(REZFactory& store, const std::string& tag, const Node& i, const Node& j, double length, float a, float b)
{
    // The projections of the member on the three axes, as fractions of its length.
    const double share[3] = {std::fabs(static_cast<double>(j.x) - i.x) / length,
                             std::fabs(static_cast<double>(j.y) - i.y) / length,
                             std::fabs(static_cast<double>(j.z) - i.z) / length};
    // Each as the six digits a model file holds it in.
    std::vector<double> offsetI(3), offsetJ(3);
    for (int axis = 0; axis < 3; ++axis) {
        offsetI[axis] = ModelText::AsWritten(static_cast<float>(a * share[axis]));
        offsetJ[axis] = ModelText::AsWritten(static_cast<float>(b * share[axis]));
    }
    if (REZ* zone = store.Find(tag)) {
        zone->offsetI = offsetI;
        zone->offsetJ = offsetJ;
        zone->UpdateLengths();
        return zone;
    }
    auto zone = std::make_unique<REZ>(tag, offsetI, offsetJ);
    if (!store.Add(zone.get())) return nullptr;
    return zone.release();
}

}  // namespace

void ReadSAP7XX::ReadBeamColumnElement()
{
    const std::vector<unsigned>& lines = TableLines("FRAME");
    lineElementCount = lines.empty() ? 0 : static_cast<unsigned>(lines.size() - 1);
    if (lineElementCount == 0) return;

    // The running count: the number of data lines, raised by every label "E<n>".
    for (const unsigned line : lines) {
        if (TokenCount(line) < 2) continue;
        const unsigned number = LabelNumber(Token(line, 0));
        if (number > lineElementCount) lineElementCount = number;
    }

    std::unordered_set<std::string> labels;
    for (const unsigned line : lines) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 2) continue;  // the header, and a continuation line
        const std::string& label = Token(line, 0);
        if (count < kFrameTokens) {
            PassOver(line, "FRAME " + label + ": fewer than " + std::to_string(kFrameTokens) + " items");
            continue;
        }
        TakeName(label);
        if (labels.count(label) != 0) {
            PassOver(line, "FRAME " + label + ": the label is used by an element before");
            continue;
        }
        const std::string nameI = TextFrom(Token(line, 1), 3);
        const std::string& nameJ = Token(line, 2);
        Node* nodeI = nodeDB->FindNode(nameI);
        Node* nodeJ = nodeDB->FindNode(nameJ);
        if (nodeI == nullptr || nodeJ == nullptr) {
            PassOver(line, "FRAME " + label + ": joint " + (nodeI == nullptr ? nameI : nameJ) + " does not exist");
            continue;
        }

        // Every number of the line is read before the element is made: a line that stops the
        // read leaves no element behind.
        const double angle = ToDoubleStrict(TextFrom(Token(line, 5), 5));
        EndOffsets offsets;
        for (unsigned k = 0; k < count; ++k) {
            const std::string& token = Token(line, k);
            if (token.size() < 6) continue;
            if (token.compare(0, 5, "IOFF=") == 0)
                offsets.i = static_cast<float>(ToDoubleStrict(TextFrom(token, 6)));
            else if (token.compare(0, 5, "JOFF=") == 0)
                offsets.j = static_cast<float>(ToDoubleStrict(TextFrom(token, 6)));
        }

        auto made = std::make_unique<LineElement>(kBeamColumn, nodeI, nodeJ);
        made->name = label;
        const std::string sectionTag = TextFrom(Token(line, 3), 5);
        // A section imported under a free name is found by the file's name for it.
        const auto renamed = sectionNames.find(sectionTag);
        made->SetSection(sectionFactory->Find(renamed == sectionNames.end() ? sectionTag : renamed->second));
        if (made->section == nullptr && passedOverSections.count(sectionTag) != 0)
            PassOver(line,
                     "FRAME " + label + ": section " + sectionTag + " is not imported; the element has no section");
        made->angle = angle;
        if (offsets.Any()) {
            const double length = made->ComputeLength();
            if (length > 0.0 && std::isfinite(length)) {
                made->SetRigidEndZone(
                    EndZone(*rezFactory, label + "_REZ", *nodeI, *nodeJ, length, offsets.i, offsets.j));
            } else {
                PassOver(line, "FRAME " + label + ": the element has no length; its end offsets are not imported");
            }
        }
        currentElement = elementDB->AdoptLineElement(std::move(made));
        labels.insert(label);
    }
    currentElement = nullptr;
    currentLine = NoLine;
}

// ---------------------------------------------------------------------------------------------
// The kinds a foreign model has no lines for

void ReadSAP7XX::ReadTrussElementWithSection() {}

void ReadSAP7XX::ReadTrussElement() {}

void ReadSAP7XX::ReadDamperElement() {}

void ReadSAP7XX::ReadVDElement() {}

void ReadSAP7XX::ReadPanelElement() {}

void ReadSAP7XX::ReadJointElement() {}

// ---------------------------------------------------------------------------------------------
// SHELL

void ReadSAP7XX::ReadShellAreas()
{
    const std::vector<unsigned>& lines = TableLines("SHELL");
    if (lines.size() <= 1) return;  // no table, or its header alone: the count stays

    std::vector<Node*> corners;
    for (const unsigned line : lines) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 2) continue;
        const std::string& label = Token(line, 0);
        if (count < kShellTokens) {
            PassOver(line, "SHELL " + label + ": fewer than " + std::to_string(kShellTokens) + " items");
            continue;
        }
        TakeName(label);
        corners.clear();
        if (Node* node = nodeDB->FindNode(TextFrom(Token(line, 1), 3))) corners.push_back(node);
        for (unsigned k = 2; k < kShellTokens; ++k)
            if (Node* node = nodeDB->FindNode(Token(line, k))) corners.push_back(node);
        // A shell on three joints, or on a joint the file does not define, is no floor area.
        if (corners.size() != 4) continue;
        elementDB->AdoptArea(std::make_unique<AREA>("AREA_" + label, corners[0], corners[1], corners[3], corners[2]));
    }
    currentLine = NoLine;
    // The next area the user draws is numbered past the lines of the table, its header included.
    AREA::SetCount(lines.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                                    : static_cast<std::int32_t>(lines.size()));
}

// ---------------------------------------------------------------------------------------------
// Operations of the model file that a foreign model has no records for

void ReadSAP7XX::ReadFEF() {}

void ReadSAP7XX::ReadAnalysis() {}

void ReadSAP7XX::ReadElementLoadCase() {}
