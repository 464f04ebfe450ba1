// Read steps of the GUI records that complete a section (rebars, property factors, display
// colour) and of the velocity-dependent, joint-element and panel-element property sets with their
// display colours.
//
// A line too short for its record is skipped: the colour, factor and rebar lines say so in a
// message box, the property-set lines of a wrong token count silently; all of them are filed in
// the error log. A name that finds nothing passes the line over (colour, factor, rebar lines). A
// property set names its section (a damper's spring) or materials (a joint's or panel's), each
// defined or the program's mark of none ("GUI_Unidefined!", "GUI_UNDEFINED!"): a set holds no
// missing name, so another name refuses the open.
#include "files/ReadKORVAL.h"

#include "base/PlatformUi.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/Rebar.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <memory>
#include <string>

namespace {

constexpr std::string_view SpringBySection = "DEFINED_By_SECTION";
constexpr std::string_view PowerLawDamper = "DEFINED_By_DAMPER";

}  // namespace

void ReadKORVAL::ReadColorLines(const std::string& keyword, const std::string& operation,
                                const std::function<float*(const std::string& tag)>& find)
{
    for (const unsigned line : LinesOf(keyword)) {
        currentLine = line;
        if (TokenCount(line) < 5) {
            PlatformUi::Current().ShowMessage(keyword + " Command is lack!");
            AddError(operation, line, keyword + " Command is lack!");
            continue;
        }
        float* color = find(Token(line, 1));
        if (color == nullptr) continue;
        for (unsigned k = 0; k < 3; ++k) color[k] = static_cast<float>(ToDouble(Token(line, 2 + k)));
    }
    currentLine = NoLine;
}

// ---------------------------------------------------------------------------------------------
// Section extras

void ReadKORVAL::ReadRebar()
{
    for (const unsigned line : LinesOf("GUI_REBAR")) {
        currentLine = line;
        if (TokenCount(line) < 6) {
            PlatformUi::Current().ShowMessage("GUI_REBAR Command is lack!");
            AddError("ReadRebar()", line, "GUI_REBAR Command is lack!");
            continue;
        }
        SectionFlyweight* section = sectionFactory->Find(Token(line, 1));
        if (section == nullptr) continue;
        // Area, diameter and radius (tokens 6 to 8) follow from the designation.
        section->rebars.push_back(std::make_unique<Rebar>(Token(line, 4), static_cast<float>(ToDouble(Token(line, 2))),
                                                          static_cast<float>(ToDouble(Token(line, 3))),
                                                          static_cast<float>(ToDouble(Token(line, 5)))));
    }
    currentLine = NoLine;
}

void ReadKORVAL::ReadSectionPropertyFactor()
{
    for (const unsigned line : LinesOf("GUI_SECTION_PROPERTY_FACTOR")) {
        currentLine = line;
        if (TokenCount(line) < 10) {
            PlatformUi::Current().ShowMessage("GUI_SECTION_PROPERTY_FACTOR Command is lack!");
            AddError("ReadSectionPropertyFactor()", line, "GUI_SECTION_PROPERTY_FACTOR Command is lack!");
            continue;
        }
        SectionFlyweight* section = sectionFactory->Find(Token(line, 1));
        if (section == nullptr) continue;
        section->propertyFactors.resize(SectionFlyweight::PropertyCount);
        for (unsigned k = 0; k < SectionFlyweight::PropertyCount; ++k)
            section->propertyFactors[k] = ToDouble(Token(line, 2 + k));
    }
    currentLine = NoLine;
}

void ReadKORVAL::ReadSectionDisplayColor()
{
    ReadColorLines("GUI_SECTION_DISPLAY_COLOR", "ReadSectionDisplayColor()", [this](const std::string& tag) {
        SectionFlyweight* section = sectionFactory->Find(tag);
        return section == nullptr ? nullptr : section->displayColor.data();
    });
}

// ---------------------------------------------------------------------------------------------
// Velocity-dependent property sets

void ReadKORVAL::Read_VDP()
{
    EchoOpenBlock("[12]Read_VDP()");
    Echo("  a.Get COMMANDs of [GUI_DAPMER_PROPERTIES]");
    recordCount = 0;
    const std::vector<unsigned>& lines = LinesOf("GUI_DAPMER_PROPERTIES");
    for (const unsigned line : lines) {
        currentLine = line;
        ++recordCount;
        const unsigned count = TokenCount(line);
        if (count != 8 && count != 9) {
            AddError("Read_VDP()", line, "GUI_DAPMER_PROPERTIES needs 8 or 9 tokens");
            continue;
        }
        const std::string& tag = Token(line, 1);
        const std::string& modelWord = Token(line, 2);
        const std::string& springWord = Token(line, 3);
        const std::string& damperWord = Token(line, 5);
        const bool bySection = springWord == SpringBySection;
        const bool powerLaw = damperWord == PowerLawDamper;
        // The power-law dashpot takes two numbers (8 tokens), the bilinear one three (9 tokens). A
        // line whose count does not fit its word keeps the numbers it has in the word's order, the
        // missing one 0.
        if (powerLaw != (count == 8))
            AddError("Read_VDP()", line, "GUI_DAPMER_PROPERTIES numbers do not match " + damperWord);

        auto set = std::make_unique<VelocityDepProperties>(tag, modelWord, springWord, damperWord);
        if (bySection) {
            // The set holds no missing section: a name other than the program's mark of none
            // refuses the open rather than be lost by a save.
            const std::string& name = Token(line, 4);
            SectionFlyweight* section = sectionFactory->Find(name);
            if (section != nullptr) {
                set->SetSection(section);
            } else if (name == "GUI_Unidefined!") {
                PlatformUi::Current().ShowMessage("Undefined Section!");
            } else {
                throw ReaderError(
                    ModelFileRefusals::Refusal::SectionOfVelocitySetMissing,
                    {Token(line, 0) + " " + tag + " of line " + std::to_string(FileLineNumber(line)), name});
            }
        } else {
            set->stiffness = static_cast<float>(ToDouble(Token(line, 4)));
        }
        if (powerLaw) {
            set->C = ToReal(Token(line, 6));
            set->eta = ToReal(Token(line, 7));
        } else {
            set->Fr = ToReal(Token(line, 6));
            set->C1 = ToReal(Token(line, 7));
            set->C2 = ToReal(Token(line, 8));
        }

        EchoRecordRule();
        EchoValue("    [VDP_No] = ", std::to_string(recordCount));
        EchoValue("    [VDP_TAG] = ", tag);
        EchoValue("      [VDP_M_TYPE] = ", modelWord);
        EchoValue("      [VDP_S_TYPE] = ", springWord);
        if (bySection)
            EchoValue("        [VDP_SECTION] = ", Token(line, 4));
        else
            EchoValue("        [VDP_STIFFNESS] = ", set->stiffness);
        EchoValue("      [VDP_D_TYPE] = ", damperWord);
        if (powerLaw) {
            EchoValue("        [VDP_Coefficient] = ", set->C);
            EchoValue("        [VDP_Exponent] = ", set->eta);
        } else {
            EchoValue("        [VDP_Fr] = ", set->Fr);
            EchoValue("        [VDP_C1] = ", set->C1);
            EchoValue("        [VDP_C2] = ", set->C2);
        }
        EchoRecordRule();
        Echo("");

        // A later line of a tag replaces the earlier set, as for every record of a name: the store
        // holds one set per tag, and the colour lines and dampers of the tag find that one.
        if (VelocityDepProperties* earlier = velocityDepPropertiesFactory->Find(tag)) earlier->ReleaseSection();
        if (velocityDepPropertiesFactory->Add(set.get())) set.release();
    }
    currentLine = NoLine;
    Echo("   The Num. of [VDP] = " + std::to_string(lines.size()));
    EchoCloseBlock();
    ReadVDPDisplayColor();
}

void ReadKORVAL::ReadVDPDisplayColor()
{
    ReadColorLines("GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR", "ReadVDPDisplayColor()",
                   [this](const std::string& tag) {
                       VelocityDepProperties* set = velocityDepPropertiesFactory->Find(tag);
                       return set == nullptr ? nullptr : set->displayColor.data();
                   });
}

// ---------------------------------------------------------------------------------------------
// Joint-element property sets

void ReadKORVAL::Read_JEP()
{
    EchoOpenBlock("[13]Read_JEP()");
    Echo("  a.Get COMMANDs of [GUI_JOINT_ELEMENT_PROPERTIES]");
    recordCount = 0;
    const std::vector<unsigned>& lines = LinesOf("GUI_JOINT_ELEMENT_PROPERTIES");
    for (const unsigned line : lines) {
        currentLine = line;
        ++recordCount;
        const unsigned count = TokenCount(line);
        if (count != 9 && count != 21) {
            AddError("Read_JEP()", line, "GUI_JOINT_ELEMENT_PROPERTIES needs 9 or 21 tokens");
            continue;
        }
        const std::string& tag = Token(line, 1);
        JointElementProperties* set = jointElementPropertiesFactory->Find(tag);
        // A set read before is updated in place and keeps its form; the line must be of that form
        // (9 tokens for the rotational joint, 21 for the six-degree-of-freedom joint).
        const bool rotational = set != nullptr ? set->IsRotationalJoint() : Token(line, 2) == "JOINT_ELEMENT";
        if (rotational != (count == 9)) {
            AddError("Read_JEP()", line, "GUI_JOINT_ELEMENT_PROPERTIES tokens do not match the joint type");
            continue;
        }
        if (set == nullptr) {
            auto made = std::make_unique<JointElementProperties>(tag, Token(line, 2));
            set = made.get();
            if (jointElementPropertiesFactory->Add(set)) made.release();
        }
        if (rotational) {
            set->SetMaterial(PropertySetMaterial(line, 3, "joint"));
            set->ki = static_cast<float>(ToDouble(Token(line, 4)));
            set->axisWord = Token(line, 5);
            for (unsigned k = 0; k < 3; ++k) set->nodeK[k] = static_cast<float>(ToDouble(Token(line, 6 + k)));
        } else {
            for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof) {
                const unsigned first = 3 + 3 * static_cast<unsigned>(dof);
                set->SetDofMaterial(dof, PropertySetMaterial(line, first, "joint"));
                set->c[dof] = static_cast<float>(ToDouble(Token(line, first + 1)));
                set->eta[dof] = static_cast<float>(ToDouble(Token(line, first + 2)));
            }
        }

        EchoRecordRule();
        EchoValue("    [JEP_No] = ", std::to_string(recordCount));
        EchoValue("    [JEP_TAG] = ", tag);
        EchoValue("      [JEP_M_TYPE] = ", Token(line, 2));
        EchoRecordRule();
        Echo("");
    }
    currentLine = NoLine;
    Echo("   The Num. of [JEP] = " + std::to_string(lines.size()));
    EchoCloseBlock();
    ReadJEPDisplayColor();
}

void ReadKORVAL::ReadJEPDisplayColor()
{
    ReadColorLines("GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR", "ReadJEPDisplayColor()",
                   [this](const std::string& tag) {
                       JointElementProperties* set = jointElementPropertiesFactory->Find(tag);
                       return set == nullptr ? nullptr : set->color.data();
                   });
}

// ---------------------------------------------------------------------------------------------
// Panel-element property sets

void ReadKORVAL::Read_PEP()
{
    EchoOpenBlock("[13]Read_PEP()");
    Echo("  a.Get COMMANDs of [GUI_PANEL_ELEMENT_PROPERTIES]");
    recordCount = 0;
    const std::vector<unsigned>& lines = LinesOf("GUI_PANEL_ELEMENT_PROPERTIES");
    for (const unsigned line : lines) {
        currentLine = line;
        ++recordCount;
        if (TokenCount(line) != 4) {
            AddError("Read_PEP()", line, "GUI_PANEL_ELEMENT_PROPERTIES needs 4 tokens");
            continue;
        }
        const std::string& tag = Token(line, 1);
        PanelElementProperties* set = panelElementPropertiesFactory->Find(tag);
        if (set == nullptr) {
            auto made = std::make_unique<PanelElementProperties>(tag);
            set = made.get();
            if (panelElementPropertiesFactory->Add(set)) made.release();
        }
        set->SetMaterial(PropertySetMaterial(line, 2, "panel"));
        set->thickness = static_cast<float>(ToDouble(Token(line, 3)));

        EchoRecordRule();
        EchoValue("    [PEP_No] = ", std::to_string(recordCount));
        EchoValue("    [PEP_TAG] = ", tag);
        EchoRecordRule();
        Echo("");
    }
    currentLine = NoLine;
    Echo("   The Num. of [PEP] = " + std::to_string(lines.size()));
    EchoCloseBlock();
    ReadPEPDisplayColor();
}

void ReadKORVAL::ReadPEPDisplayColor()
{
    ReadColorLines("GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR", "ReadPEPDisplayColor()",
                   [this](const std::string& tag) {
                       PanelElementProperties* set = panelElementPropertiesFactory->Find(tag);
                       return set == nullptr ? nullptr : set->color.data();
                   });
}
