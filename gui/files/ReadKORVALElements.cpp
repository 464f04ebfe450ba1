// The element step of the model-file reader: beam-columns, trusses and dampers from their engine
// lines or, where the file holds them, from the graphical program's GUI_Element lines; engine
// panel lines; joints from either form. Each reader numbers its elements by the position of their
// engine line among the file's Element lines, so result files find them again.
//
// A record shorter than what its reader needs, or naming a node the model lacks, is skipped and
// filed in the error log; optional tokens the engine lets a user omit take the engine's defaults
// (output on, no geometric stiffness, velocity exponent 1, no groups).
#include "files/ReadKORVAL.h"

#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelText.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/PlatformUi.h"
#include "model/UnitControlCenter.h"
#include "records/BCSectionFlyweight.h"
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
#include <memory>

namespace {

ElementDB* Elements() { return ElementDB::Instance(); }

std::int32_t ToCount(unsigned value) { return value > INT_MAX ? INT_MAX : static_cast<std::int32_t>(value); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

bool ReadKORVAL::HasTokens(unsigned line, unsigned needed, const char* operation, const std::string& what)
{
    if (TokenCount(line) >= needed) return true;
    AddError(operation, line, what + " is lack!");
    return false;
}

bool ReadKORVAL::FindNodesOf(unsigned line, unsigned firstToken, unsigned count, Node** nodes, const char* operation)
{
    for (unsigned k = 0; k < count; ++k) {
        const std::string& name = Token(line, firstToken + k);
        nodes[k] = nodeDB->FindNode(name);
        if (nodes[k] == nullptr) {
            AddError(operation, line, "Node " + name + " doesn't exist!");
            return false;
        }
    }
    return true;
}

void ReadKORVAL::RaiseCounter(unsigned& counter, const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return;
    int number = 0;
    try {
        number = ToIntStrict(std::string_view(name).substr(prefix.size()));
    } catch (const ReaderError&) {
        return;  // not a number: the counter stays
    }
    // A negative number never raises the counter (as unsigned it would be huge).
    if (number > 0 && static_cast<unsigned>(number) > counter) counter = static_cast<unsigned>(number);
}

namespace {

// The output flag of an element line: the integer of token k is not 0; a line without that
// token keeps the engine's default (output on).
bool OutputFlag(const AbsReader& reader, unsigned line, unsigned k)
{
    return k < reader.TokenCount(line) ? AbsReader::ToInt(reader.Token(line, k)) != 0 : true;
}

// The geometric-stiffness flag: the integer of token k is not 0; off without the token.
bool GeometricFlag(const AbsReader& reader, unsigned line, unsigned k)
{
    return k < reader.TokenCount(line) && AbsReader::ToInt(reader.Token(line, k)) != 0;
}

// The group named by token k; none when the line has no such token (the group stores make a group
// for any name they are asked about, and an omitted group is none, as in the engine).
template <typename Store>
AbsGroup* GroupOf(const AbsReader& reader, Store* store, unsigned line, unsigned k)
{
    return k < reader.TokenCount(line) ? store->FindGroup(reader.Token(line, k)) : nullptr;
}

}  // namespace

void ReadKORVAL::MakeAxialSection(const std::string& tag, unsigned line)
{
    if (!sectionFactory->IsNewTag(tag)) return;  // taken: the element uses the section of that tag
    auto section = std::make_unique<BCSectionFlyweight>(tag, ToDouble(Token(line, 6)), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                                        0.0);
    section->SetLengthUnit(unitControlCenter->CloneLengthUnit());
    section->SetMaterial(materialFactory->Find(Token(line, 5)));
    if (sectionFactory->Add(section.get())) section.release();
}

VelocityDepProperties* ReadKORVAL::MakeDamperProperties(unsigned line, const std::string& sectionTag, bool bilinear)
{
    const std::string base = Token(line, 2) + "_VDP";
    std::string tag = base;
    for (unsigned n = 1; !velocityDepPropertiesFactory->IsNewTag(tag); ++n) tag = base + std::to_string(n);
    const unsigned modelToken = bilinear ? 13 : 12;
    const bool maxwell = modelToken < TokenCount(line) && ToInt(Token(line, modelToken)) == 1;
    auto set = std::make_unique<VelocityDepProperties>(tag, maxwell ? "MAXWELL_MODEL" : "KELVIN_MODEL",
                                                       "DEFINED_By_SECTION",
                                                       bilinear ? "DEFINED_By_BILINEAR_DAMPER" : "DEFINED_By_DAMPER");
    set->SetSection(sectionFactory->Find(sectionTag));
    if (bilinear) {
        set->Fr = static_cast<float>(ToDouble(Token(line, 7)));
        set->C1 = static_cast<float>(ToDouble(Token(line, 8)));
        set->C2 = static_cast<float>(ToDouble(Token(line, 9)));
    } else {
        set->C = static_cast<float>(ToDouble(Token(line, 7)));
        set->eta = TokenCount(line) > 8 ? static_cast<float>(ToDouble(Token(line, 8))) : 1.0F;
    }
    VelocityDepProperties* made = set.get();
    if (!velocityDepPropertiesFactory->Add(made)) return nullptr;
    set.release();
    return made;
}

// ---------------------------------------------------------------------------------------------
// The element step

void ReadKORVAL::ReadElementDB()
{
    const auto& guiDampers = GuiElementLinesOf("DAMPER");
    const auto& guiTrusses = GuiElementLinesOf("TRUSS");
    lineElementCount = static_cast<unsigned>(
        ElementLinesOf("BEAMCOLUMN").size() +
        (guiDampers.empty() ? ElementLinesOf("DAMPER").size() : guiDampers.size()) +
        (guiTrusses.empty() ? ElementLinesOf("TRUSS").size() : guiTrusses.size()));
    panelCount = static_cast<unsigned>(ElementLinesOf("PANEL").size());
    jointCount = static_cast<unsigned>(ElementLinesOf("JOINT").size());

    ReadBeamColumnElement();
    if (!GuiElementLinesOf("VD_ELEMENT").empty()) {
        ReadVDElement();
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

    // Element kinds the program does not hold (fibre members, laboratory elements, and
    // six-degree-of-freedom joints of a file without their GUI_Element records) are kept as text,
    // in file order, with the nodes they join: those cannot be deleted while the line is kept.
    const bool guiJoints = !GuiElementLinesOf("JOINT").empty();
    std::vector<unsigned> kept;
    for (const auto& [type, lines] : ElementIndex()) {
        if (type == "BEAMCOLUMN" || type == "TRUSS" || type == "DAMPER" || type == "BILINEARDAMPER" ||
            type == "PANEL" || type == "JOINT" || (type == "SIXDJOINT" && guiJoints))
            continue;
        kept.insert(kept.end(), lines.begin(), lines.end());
    }
    for (const auto& [type, lines] : GuiElementIndex()) {
        if (type == "TRUSS" || type == "VD_ELEMENT" || type == "PANEL" || type == "JOINT") continue;
        kept.insert(kept.end(), lines.begin(), lines.end());
    }
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> ends;
    for (const unsigned line : kept) {
        // The nodes follow the name (token 2): one for a measured specimen, three for a
        // three-node rotational joint, two for the others.
        const std::string& type = Token(line, 1);
        const unsigned nodeCount = ModelText::EqualsIgnoringCase(type, "PseudoExpert")            ? 1
                                   : ModelText::EqualsIgnoringCase(type, "ThreeDRotationalJoint") ? 3
                                                                                                 : 2;
        ends.clear();
        for (unsigned k = 3; k < 3 + nodeCount && k < TokenCount(line); ++k) ends.push_back(Token(line, k));
        Keep(KeptLineStore::Place::Elements, line, ends);
    }
    currentLine = NoLine;

    // Elements made from now on continue the numbering of the file.
    LineElement::serialCount = lineElementCount;
    PanelElement::panelCount = ToCount(panelCount);
    JointElement::jointCount = ToCount(jointCount);
    ElementDB* store = Elements();
    store->SyncElementCounters();
    store->CountLineElementKinds();
    store->FillAxisPlaneLists();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Line elements

void ReadKORVAL::ReadBeamColumnElement()
{
    static const char* const operation = "ReadBeamColumnElement()";
    const auto& lines = ElementLinesOf("BEAMCOLUMN");
    for (unsigned line : lines) RaiseCounter(lineElementCount, Token(line, 2), "E");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes and the section are required; the engine supplies the rest.
        if (!HasTokens(line, 6, operation, "BeamColumnElement")) continue;
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        auto element = std::make_unique<LineElement>(kBeamColumn, nodes[0], nodes[1]);
        element->name = Token(line, 2);
        element->number = static_cast<std::int32_t>(ElementOrdinal(line));
        element->SetSection(sectionFactory->Find(Token(line, 5)));
        element->SetRigidEndZone(rezFactory->Find(Token(line, 6)));
        element->geometricNonlinear = GeometricFlag(*this, line, 7);
        element->outputResponse = OutputFlag(*this, line, 8);
        const unsigned count = TokenCount(line);
        if (count > 10) element->elementLoadCaseTag = Token(line, 9);
        if (count > 11) element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 11));
        if (count > 12) element->SetForceGroup(GroupOf(*this, forceGpDB, line, 12));
        element->angle = count >= 14 ? static_cast<float>(ToDouble(Token(line, 13))) : 0.0F;
        for (unsigned k = 0; k < 6; ++k)
            if (count >= 15 + k) element->stiffnessCoefficients[k] = static_cast<float>(ToDouble(Token(line, 14 + k)));
        Elements()->AdoptLineElement(std::move(element));
    }
}

void ReadKORVAL::ReadTrussElementWithSection()
{
    static const char* const operation = "ReadTrussElementWithSection()";
    const auto& lines = ElementLinesOf("TRUSS");
    for (unsigned line : lines) RaiseCounter(lineElementCount, Token(line, 2), "E");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes, the material and the area.
        if (!HasTokens(line, 7, operation, "TrussElement")) continue;
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        const std::string tag = Token(line, 2) + "_SEC";
        MakeAxialSection(tag, line);
        auto element = std::make_unique<LineElement>(kTruss, nodes[0], nodes[1]);
        element->name = Token(line, 2);
        element->number = static_cast<std::int32_t>(ElementOrdinal(line));
        element->geometricNonlinear = GeometricFlag(*this, line, 7);
        element->outputResponse = OutputFlag(*this, line, 8);
        element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 11));
        element->SetForceGroup(GroupOf(*this, forceGpDB, line, 12));
        element->SetSection(sectionFactory->Find(tag));
        Elements()->AdoptLineElement(std::move(element));
    }
}

void ReadKORVAL::ReadTrussElement()
{
    static const char* const operation = "ReadTrussElement()";
    const auto& lines = GuiElementLinesOf("TRUSS");
    for (unsigned line : lines) RaiseCounter(lineElementCount, Token(line, 2), "E");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes and the section tag.
        if (!HasTokens(line, 6, operation, "TrussElement")) continue;
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        auto element = std::make_unique<LineElement>(kTruss, nodes[0], nodes[1]);
        element->name = Token(line, 2);
        element->number = static_cast<std::int32_t>(ElementOrdinal(line));
        element->SetSection(sectionFactory->Find(Token(line, 5)));
        element->geometricNonlinear = GeometricFlag(*this, line, 6);
        element->outputResponse = OutputFlag(*this, line, 7);
        element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 10));
        element->SetForceGroup(GroupOf(*this, forceGpDB, line, 11));
        Elements()->AdoptLineElement(std::move(element));
    }
}

void ReadKORVAL::ReadDamperElement()
{
    static const char* const operation = "ReadDamperElement()";
    const auto& lines = ElementLinesOf("DAMPER");
    for (unsigned line : lines) RaiseCounter(lineElementCount, Token(line, 2), "E");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes, the material, the area and C.
        if (!HasTokens(line, 8, operation, "DamperElement")) continue;
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        const std::string tag = Token(line, 2) + "_SEC";
        MakeAxialSection(tag, line);
        auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
        element->name = Token(line, 2);
        element->number = static_cast<std::int32_t>(ElementOrdinal(line));
        element->dampingCoefficient = static_cast<float>(ToDouble(Token(line, 7)));
        if (TokenCount(line) > 8) element->dampingExponent = static_cast<float>(ToDouble(Token(line, 8)));
        element->outputResponse = OutputFlag(*this, line, 9);
        element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 10));
        element->SetForceGroup(GroupOf(*this, forceGpDB, line, 11));
        element->SetSection(sectionFactory->Find(tag));
        // The program writes a damper's engine line from its property set: the line's spring,
        // dashpot and model become one, so a save gives the engine what this line gave it.
        element->SetVelocityDepProperties(MakeDamperProperties(line, tag, false));
        Elements()->AdoptLineElement(std::move(element));
    }
}

void ReadKORVAL::ReadBilinearDamperElement()
{
    static const char* const operation = "ReadBilinearDamperElement()";
    const auto& lines = ElementLinesOf("BILINEARDAMPER");
    for (unsigned line : lines) RaiseCounter(lineElementCount, Token(line, 2), "E");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes, the material, the area, Fr, C1 and C2.
        if (!HasTokens(line, 10, operation, "BilinearDamperElement")) continue;
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        // As for a power-law damper: the spring from the material and the area, and a property
        // set holding Fr, C1 and C2, so a save gives the engine the same line.
        const std::string tag = Token(line, 2) + "_SEC";
        MakeAxialSection(tag, line);
        auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
        element->name = Token(line, 2);
        element->number = static_cast<std::int32_t>(ElementOrdinal(line));
        element->outputResponse = OutputFlag(*this, line, 10);
        element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 11));
        element->SetForceGroup(GroupOf(*this, forceGpDB, line, 12));
        element->SetSection(sectionFactory->Find(tag));
        element->SetVelocityDepProperties(MakeDamperProperties(line, tag, true));
        Elements()->AdoptLineElement(std::move(element));
    }
}

void ReadKORVAL::ReadVDElement()
{
    static const char* const operation = "ReadVDElement()";
    const auto& lines = GuiElementLinesOf("VD_ELEMENT");
    for (unsigned line : lines) RaiseCounter(lineElementCount, Token(line, 2), "E");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes and the velocity-dependent property set.
        if (!HasTokens(line, 6, operation, "VDElement")) continue;
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        auto element = std::make_unique<LineElement>(kDamper, nodes[0], nodes[1]);
        element->name = Token(line, 2);
        element->number = static_cast<std::int32_t>(ElementOrdinal(line));
        element->SetVelocityDepProperties(velocityDepPropertiesFactory->Find(Token(line, 5)));
        element->outputResponse = OutputFlag(*this, line, 6);
        element->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 7));
        element->SetForceGroup(GroupOf(*this, forceGpDB, line, 8));
        Elements()->AdoptLineElement(std::move(element));
    }
}

// ---------------------------------------------------------------------------------------------
// Panels of the engine lines

void ReadKORVAL::ReadPanelElement()
{
    static const char* const operation = "ReadPanelElement()";
    const auto& lines = ElementLinesOf("PANEL");
    for (unsigned line : lines) RaiseCounter(panelCount, Token(line, 2), "P");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, four corners, the material and the thickness.
        if (!HasTokens(line, 9, operation, "PanelElement")) continue;
        Node* nodes[4];
        if (!FindNodesOf(line, 3, 4, nodes, operation)) continue;

        PanelElement::Point3f centre{};
        for (const Node* node : nodes) {
            centre[0] += node->x;
            centre[1] += node->y;
            centre[2] += node->z;
        }
        for (float& c : centre) c *= 0.25F;
        // The plane across the axis in which the first corner lies with the centre.
        const bool flatX = std::fabs(nodes[0]->x - centre[0]) < 0.001F;
        const bool flatY = std::fabs(nodes[0]->y - centre[1]) < 0.001F;
        const bool flatZ = std::fabs(nodes[0]->z - centre[2]) < 0.001F;
        ViewPlaneType plane = ViewPlaneZX;
        if (flatX && !flatY && !flatZ) plane = ViewPlaneYZ;
        if (flatZ && !flatX && !flatY) plane = ViewPlaneXY;

        auto panel = std::make_unique<PanelElement>(plane, nodes[0], nodes[1], nodes[2], nodes[3]);
        panel->number = static_cast<std::int32_t>(ElementOrdinal(line));
        panel->name = Token(line, 2);

        // Each engine panel carries its own material and thickness; they become a property set
        // named after the panel, shared with a later panel of the same name.
        const std::string tag = panel->name + "_PEP";
        auto set = std::make_unique<PanelElementProperties>(tag);
        set->SetMaterial(materialFactory->Find(Token(line, 7)));
        set->thickness = static_cast<float>(ToDouble(Token(line, 8)));
        if (panelElementPropertiesFactory->IsNewTag(tag) && panelElementPropertiesFactory->Add(set.get()))
            set.release();
        panel->SetPanelElementProperties(panelElementPropertiesFactory->Find(tag));

        panel->outputResponse = OutputFlag(*this, line, 9);
        panel->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 10));
        panel->SetForceGroup(GroupOf(*this, forceGpDB, line, 11));
        panel->SetCentroid(centre);
        Elements()->AdoptPanelElement(std::move(panel));
    }
}

// ---------------------------------------------------------------------------------------------
// Joints

void ReadKORVAL::ReadJointElement()
{
    static const char* const operation = "ReadJointElement()";
    const auto& lines = ElementLinesOf("JOINT");
    for (unsigned line : lines) RaiseCounter(jointCount, Token(line, 2), "J");
    for (unsigned line : lines) {
        currentLine = line;
        // Name, two nodes, the material, Ki and the axis word.
        if (TokenCount(line) < 8) {
            PlatformUi::Current().ShowMessage("JointElement is lack!");
            AddError(operation, line, "JointElement is lack!");
            continue;
        }
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        auto joint = std::make_unique<JointElement>(nodes[0], nodes[1]);
        joint->number = static_cast<std::int32_t>(ElementOrdinal(line));
        joint->name = Token(line, 2);

        // The engine line carries the joint's own spring; it becomes a property set named after
        // the joint. Point K is read as reals (a missing coordinate is 0).
        auto set = std::make_unique<JointElementProperties>(joint->name + "_JEP", "JOINT_ELEMENT");
        set->SetMaterial(materialFactory->Find(Token(line, 5)));
        set->ki = static_cast<float>(ToDouble(Token(line, 6)));
        set->axisWord = Token(line, 7);
        for (unsigned k = 0; k < 3; ++k) set->nodeK[k] = static_cast<float>(ToDouble(Token(line, 10 + k)));
        JointElementProperties* kept = set.get();
        if (jointElementPropertiesFactory->Add(kept)) {
            set.release();
            joint->SetJointElementProperties(kept);
        }

        joint->outputResponse = OutputFlag(*this, line, 8);
        if (TokenCount(line) >= 10) joint->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 9));
        Elements()->AdoptJointElement(std::move(joint));
    }
}

void ReadKORVAL::ReadFakeJointElement()
{
    static const char* const operation = "ReadFakeJointElement()";
    const auto& lines = GuiElementLinesOf("JOINT");
    for (unsigned line : lines) RaiseCounter(jointCount, Token(line, 2), "J");
    for (unsigned line : lines) {
        currentLine = line;
        if (TokenCount(line) < 8) {
            PlatformUi::Current().ShowMessage("FakeJointElement is lack!");
            AddError(operation, line, "FakeJointElement is lack!");
            continue;
        }
        Node* nodes[2];
        if (!FindNodesOf(line, 3, 2, nodes, operation)) continue;
        auto joint = std::make_unique<JointElement>(nodes[0], nodes[1]);
        joint->number = static_cast<std::int32_t>(ElementOrdinal(line));
        joint->name = Token(line, 2);
        if (JointElementProperties* set = jointElementPropertiesFactory->Find(Token(line, 5)))
            joint->SetJointElementProperties(set);
        joint->outputResponse = ToInt(Token(line, 6)) != 0;
        joint->SetEnergyGroup(GroupOf(*this, energyGpDB, line, 7));
        Elements()->AdoptJointElement(std::move(joint));
    }
}
