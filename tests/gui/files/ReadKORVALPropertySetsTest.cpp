/*
 * Feeds short record texts to the model reader and checks what becomes of them in the stores of
 * velocity-dependent, joint and panel property sets. Each test passes its text to Read and then
 * looks at the sets in the store. Most also compare the messages shown through ui, the error log
 * filtered by reader step, and the echo text. The stores are reached through their Instance()
 * calls, so a test sees what its own Read or Add put there, and lookups by tag tie sets to their
 * materials and sections. The last two tests go further: one writes hand-made sets, reads them
 * back and compares the two texts, the other builds panel elements that refer to nodes, groups and
 * a property set.
 */
#include "model/Node.h"
#include "records/JointElementProperties.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementProperties.h"
#include "records/ShapeSectionFlyweight.h"
#include "records/VelocityDepProperties.h"

#include "../records/support/CommaDecimalLocale.h"
#include "support/RecordReaderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using ReadPropertySetTest = RecordReaderFixture;

// The section record that V1 names as its spring. Its tag SP has to match the word after
// DEFINED_By_SECTION, since the set finds its section by that tag.
const char* const SpringSection = "GUI_Section RECTANGULAR_SECTION SP 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n";

// Covers both spring forms and both damper forms in two lines. A DEFINED_By_DAMPER line has 8
// tokens and ends in C and eta; a DEFINED_By_BILINEAR_DAMPER line has 9 and ends in Fr, C1 and C2.
// The fifth token is a section tag or a stiffness, depending on the spring word before it.
TEST_F(ReadPropertySetTest, VelocityDependentSetsOfBothForms)
{
    const ReadResult result =
        Read(std::string(SpringSection) +
             "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_SECTION  SP  DEFINED_By_DAMPER  35  0.4\n"
             "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR V1 0.25  0.5  0.75  \n"
             "GUI_DAPMER_PROPERTIES  V2  MAXWELL_MODEL  DEFINED_By_STIFFNESS  2000  DEFINED_By_BILINEAR_DAMPER  10  "
             "20  30\n");
    const auto& sets = VelocityDepPropertiesFactory::Instance()->Sets();
    ASSERT_EQ(sets.size(), 2u);
    const VelocityDepProperties* v1 = sets[0];
    EXPECT_EQ(v1->GetTag(), "V1");
    EXPECT_EQ(v1->GetModelWord(), "KELVIN_MODEL");
    EXPECT_EQ(v1->GetSpringWord(), "DEFINED_By_SECTION");
    EXPECT_EQ(v1->GetDamperWord(), "DEFINED_By_DAMPER");
    EXPECT_EQ(v1->GetSection(), SectionFlyweightFactory::Instance()->Find("SP"));
    // A set that refers to a section marks it as in use, so reading V1 has to change the section's
    // state as well as the set's own pointer.
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->Find("SP")->IsInUse());
    EXPECT_EQ(v1->C, 35.0f);
    // The comparison is with the double 0.4 and holds only if eta keeps double precision: 0.4f
    // widened to double is about 0.400000006 and would not be equal.
    EXPECT_EQ(v1->eta, 0.4);
    EXPECT_EQ(v1->displayColor, (std::array<float, 3>{0.25f, 0.5f, 0.75f}));
    const VelocityDepProperties* v2 = sets[1];
    EXPECT_EQ(v2->GetSection(), nullptr);
    EXPECT_EQ(v2->stiffness, 2000.0f);
    EXPECT_EQ(v2->Fr, 10.0f);
    EXPECT_EQ(v2->C1, 20.0f);
    EXPECT_EQ(v2->C2, 30.0f);
    // V2 has no colour line, so this is the colour a new set starts with.
    EXPECT_EQ(v2->displayColor, (std::array<float, 3>{1.0f, 0.5f, 0.5f}));
    EXPECT_TRUE(result.errorLog.empty());
    EXPECT_TRUE(ui.messages.empty());
    // One long match pins the order of the echo as well as its words: model, spring and damper
    // follow each other inside a block, blocks are numbered from 1, and the count closes the step.
    // On failure the whole echo is printed.
    EXPECT_NE(
        Echo().find("----------------------\n    [VDP_No] = 1\n    [VDP_TAG] = V1\n"
                    "      [VDP_M_TYPE] = KELVIN_MODEL\n      [VDP_S_TYPE] = DEFINED_By_SECTION\n"
                    "        [VDP_SECTION] = SP\n      [VDP_D_TYPE] = DEFINED_By_DAMPER\n"
                    "        [VDP_Coefficient] = 35\n        [VDP_Exponent] = 0.4\n----------------------\n\n"
                    "----------------------\n    [VDP_No] = 2\n    [VDP_TAG] = V2\n"
                    "      [VDP_M_TYPE] = MAXWELL_MODEL\n      [VDP_S_TYPE] = DEFINED_By_STIFFNESS\n"
                    "        [VDP_STIFFNESS] = 2000\n      [VDP_D_TYPE] = DEFINED_By_BILINEAR_DAMPER\n"
                    "        [VDP_Fr] = 10\n        [VDP_C1] = 20\n        [VDP_C2] = 30\n"
                    "----------------------\n\n   The Num. of [VDP] = 2\n========================================\n"),
        std::string::npos)
        << Echo();
}

// Seven lines, each at a limit: an undefined section, a repeated tag, 7 tokens where 8 or 9 are
// needed, two numbers for a bilinear damper, three for a plain one, a colour with two parts, and a
// colour for a tag that no set has.
TEST_F(ReadPropertySetTest, VelocityDependentLinesAtTheEdges)
{
    const ReadResult result = Read(
        "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_SECTION  GUI_Unidefined!  DEFINED_By_DAMPER  35  0.4\n"
        "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  1  0.5\n"
        "GUI_DAPMER_PROPERTIES  V3  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  1\n"
        "GUI_DAPMER_PROPERTIES  V4  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_BILINEAR_DAMPER  7  8\n"
        "GUI_DAPMER_PROPERTIES  V5  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  1  2  3\n"
        "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR V1 0 0\n"
        "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR NONE 0 0 0\n");
    // Two lines of one tag make one set: the later line replaces the earlier.
    const auto& sets = VelocityDepPropertiesFactory::Instance()->Sets();
    // V1, V4 and V5 remain. The second V1 line adds no set, and V3 is dropped for its 7 tokens.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0]->GetTag(), "V1");
    EXPECT_EQ(sets[0]->stiffness, 100.0f);
    EXPECT_EQ(sets[0]->C, 1.0f);
    EXPECT_EQ(sets[0]->eta, 0.5f);
    EXPECT_EQ(VelocityDepPropertiesFactory::Instance()->Find("V1"), sets[0]);
    // A line whose numbers do not fit its damper word keeps what it holds in the word's order.
    EXPECT_EQ(sets[1]->GetTag(), "V4");
    // V4 gives 7 and 8 where three numbers are expected, so they fill Fr and C1 and the absent C2
    // stays 0. V5 gives 1, 2 and 3 where two are expected, so C and eta take the first two and the
    // 3 is left out.
    EXPECT_EQ(sets[1]->Fr, 7.0f);
    EXPECT_EQ(sets[1]->C1, 8.0f);
    EXPECT_EQ(sets[1]->C2, 0.0f);
    EXPECT_EQ(sets[2]->C, 1.0f);
    EXPECT_EQ(sets[2]->eta, 2.0f);
    // The first message comes from the section word of the first V1 line, although that line is
    // later replaced. The colour line for NONE has all three parts and leaves neither a message
    // here nor an entry in the log below.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Undefined Section!",
                                                     "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR Command is lack!"}));
    // The logged INDEX is one more than the line's place in the text given to Read: the V3 line is
    // the third and is reported as 4. Adding or moving a line in the text shifts these numbers.
    EXPECT_EQ(Errors(result, "Read_VDP()"),
              (std::vector<std::string>{"INDEX = [4]:GUI_DAPMER_PROPERTIES needs 8 or 9 tokens",
                                        "INDEX = [5]:GUI_DAPMER_PROPERTIES numbers do not match "
                                        "DEFINED_By_BILINEAR_DAMPER",
                                        "INDEX = [6]:GUI_DAPMER_PROPERTIES numbers do not match DEFINED_By_DAMPER"}));
    EXPECT_EQ(Errors(result, "ReadVDPDisplayColor()"),
              (std::vector<std::string>{"INDEX = [7]:GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR Command is lack!"}));
    // The skipped line still counts in the numbering.
    EXPECT_NE(Echo().find("    [VDP_No] = 4\n    [VDP_TAG] = V4\n"), std::string::npos);
    // The count is of the property lines met, not of the sets kept: five lines leave three sets.
    EXPECT_NE(Echo().find("   The Num. of [VDP] = 5\n"), std::string::npos);
}

// The plain form has 9 tokens: one material, ki, an axis word and three node values. The six-DOF
// form has 21: three leading words, then a material with its c and eta for each DOF, 3 + 6 x 3.
TEST_F(ReadPropertySetTest, JointSetsOfBothFormsAndUpdatesInPlace)
{
    const ReadResult result =
        Read("Material Elastic M1 2e6\nMaterial Elastic M2 3e6\n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  M1  1000  RZ  0.5  1.5  2.5\n"
             "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 0.1  0.2  0.3  \n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J6  6DJOINT_ELEMENT  M1  1  2  GUI_UNDEFINED!  3  4  M2  5  6  M1  7  8  "
             "GUI_UNDEFINED!  9  10  M2  11  12\n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  M2  2000  0  3  4  5\n");
    const auto& sets = JointElementPropertiesFactory::Instance()->Sets();
    ASSERT_EQ(sets.size(), 2u);
    const MaterialFlyweight* m1 = MaterialFlyweightFactory::Instance()->Find("M1");
    const MaterialFlyweight* m2 = MaterialFlyweightFactory::Instance()->Find("M2");
    const JointElementProperties* j1 = sets[0];
    EXPECT_EQ(j1->GetTag(), "J1");
    EXPECT_EQ(j1->GetTypeWord(), "JOINT_ELEMENT");
    // The later line of a tag updates the set read first.
    EXPECT_EQ(j1->GetMaterial(), m2);
    EXPECT_EQ(j1->ki, 2000.0f);
    // The axis is kept as the word that was read, so the 0 of the later line replaces RZ as text
    // and is not turned into a number.
    EXPECT_EQ(j1->axisWord, "0");
    EXPECT_EQ(j1->nodeK, (std::array<float, 3>{3, 4, 5}));
    // The later J1 line carries no colour, and the colour given for the tag still holds after it.
    EXPECT_EQ(j1->color, (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    const JointElementProperties* j6 = sets[1];
    EXPECT_EQ(j6->GetTypeWord(), "6DJOINT_ELEMENT");
    // GUI_UNDEFINED! in a material's place leaves that DOF with a null material, without a message
    // or an error, while its c and eta are still read.
    const std::array<const MaterialFlyweight*, 6> materials{m1, nullptr, m2, m1, nullptr, m2};
    for (std::size_t dof = 0; dof < 6; ++dof) {
        EXPECT_EQ(j6->GetDofMaterial(dof), materials[dof]) << dof;
        // The numbers in the J6 line run from 1 to 12, so a shifted or swapped pair shows at once:
        // DOF 2 must hold c = 5 and eta = 6.
        EXPECT_EQ(j6->c[dof], static_cast<float>(2 * dof + 1)) << dof;
        EXPECT_EQ(j6->eta[dof], static_cast<float>(2 * dof + 2)) << dof;
    }
    EXPECT_TRUE(result.errorLog.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(
        Echo().find("\n\n\n========================================\n[13]Read_JEP()\n"
                    "----------------------------------------\n  a.Get COMMANDs of [GUI_JOINT_ELEMENT_PROPERTIES]\n"
                    "----------------------\n    [JEP_No] = 1\n    [JEP_TAG] = J1\n"
                    "      [JEP_M_TYPE] = JOINT_ELEMENT\n----------------------\n\n"),
        std::string::npos)
        << Echo();
    EXPECT_NE(Echo().find("   The Num. of [JEP] = 3\n========================================\n"), std::string::npos);
}

// Both checks are covered: J1 has 8 tokens, which fits neither form, and J2 has the 9 tokens of
// the plain form under the six-DOF word.
TEST_F(ReadPropertySetTest, JointLinesOfAWrongCountForTheirFormAreSkipped)
{
    const ReadResult result =
        Read("Material Elastic M1 2e6\n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  M1  1000  RZ  0  0\n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J2  6DJOINT_ELEMENT  M1  1000  RZ  0  0  0\n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J3  JOINT_ELEMENT  M1  1000  RZ  0  0  0\n"
             "GUI_JOINT_ELEMENT_PROPERTIES  J3  6DJOINT_ELEMENT  A 1 2 B 3 4 C 5 6 D 7 8 E 9 10 F 11 12\n"
             "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J3 1\n");
    ASSERT_EQ(JointElementPropertiesFactory::Instance()->Sets().size(), 1u);
    const JointElementProperties* j3 = JointElementPropertiesFactory::Instance()->Find("J3");
    ASSERT_NE(j3, nullptr);
    // The second J3 line has the 21 tokens its own word calls for, but J3 is already stored as
    // JOINT_ELEMENT. The line is refused with the type mismatch, and the values of the first line
    // stay as they were.
    EXPECT_EQ(j3->GetTypeWord(), "JOINT_ELEMENT");
    EXPECT_EQ(j3->ki, 1000.0f);
    EXPECT_EQ(j3->axisWord, "RZ");
    EXPECT_EQ(j3->GetMaterial(), MaterialFlyweightFactory::Instance()->Find("M1"));
    EXPECT_EQ(
        Errors(result, "Read_JEP()"),
        (std::vector<std::string>{"INDEX = [3]:GUI_JOINT_ELEMENT_PROPERTIES needs 9 or 21 tokens",
                                  "INDEX = [4]:GUI_JOINT_ELEMENT_PROPERTIES tokens do not match the joint type",
                                  "INDEX = [6]:GUI_JOINT_ELEMENT_PROPERTIES tokens do not match the joint type"}));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR Command is lack!"}));
}

TEST_F(ReadPropertySetTest, PanelSetsAndTheirColours)
{
    const ReadResult result = Read("Material Elastic M1 2e6\n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES  P1  M1  0.2\n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR P1 0  0.5  1  \n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES  P2  GUI_UNDEFINED!  0\n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES  P2  M1  0.35\n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES  P3  M1\n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES  P4  M1  0.1  9\n"
                                   "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR P2 1 1\n");
    const auto& sets = PanelElementPropertiesFactory::Instance()->Sets();
    // P1 and P2 remain. P3 has 3 tokens and P4 has 5, and a panel line is taken with exactly 4.
    ASSERT_EQ(sets.size(), 2u);
    const MaterialFlyweight* m1 = MaterialFlyweightFactory::Instance()->Find("M1");
    EXPECT_EQ(sets[0]->GetTag(), "P1");
    EXPECT_EQ(sets[0]->GetMaterial(), m1);
    EXPECT_EQ(sets[0]->thickness, 0.2f);
    EXPECT_EQ(sets[0]->color, (std::array<float, 3>{0, 0.5f, 1}));
    EXPECT_EQ(sets[1]->GetTag(), "P2");
    // P2 was first read with no material and a thickness of 0; its second line fills in both on
    // the same single set.
    EXPECT_EQ(sets[1]->GetMaterial(), m1);
    EXPECT_EQ(sets[1]->thickness, 0.35f);
    // The colour line for P2 has two parts, so it is reported and the starting colour stays.
    EXPECT_EQ(sets[1]->color, (std::array<float, 3>{1, 0.5f, 0.5f}));
    EXPECT_TRUE(m1->IsInUse());
    EXPECT_EQ(Errors(result, "Read_PEP()"),
              (std::vector<std::string>{"INDEX = [7]:GUI_PANEL_ELEMENT_PROPERTIES needs 4 tokens",
                                        "INDEX = [8]:GUI_PANEL_ELEMENT_PROPERTIES needs 4 tokens"}));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR Command is lack!"}));
    EXPECT_NE(Echo().find("----------------------\n    [PEP_No] = 1\n    [PEP_TAG] = P1\n----------------------\n\n"),
              std::string::npos)
        << Echo();
    EXPECT_NE(Echo().find("   The Num. of [PEP] = 5\n========================================\n"), std::string::npos);
}

// Compares text with text: the sets are written, the stores emptied, the text read and everything
// written again. A field that the writer and the reader treat differently shows up as a difference
// between the two texts.
TEST_F(ReadPropertySetTest, WhatTheSetWritersWriteReadsBackToTheSameText)
{
    auto* m1 = new ElasticFlyweight("M1", 2e6, 0.2);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(m1));
    auto* section = new RectSectionFlyweight("SP", 0.6, 0.3);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section));

    // V1 and V2 take opposite spring and damper forms, so both layouts of the written line are
    // read back. The values mix fractions, a large number and a small one.
    auto* v1 = new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
    v1->SetSection(section);
    v1->C = 35.5f;
    v1->eta = 0.45f;
    v1->displayColor = {0.25f, 0.125f, 1};
    ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(v1));
    auto* v2 = new VelocityDepProperties("V2", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_BILINEAR_DAMPER");
    v2->stiffness = 1.5e6f;
    v2->Fr = 12.5f;
    v2->C1 = 0.001f;
    v2->C2 = 3;
    ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(v2));

    auto* j1 = new JointElementProperties("J1", "JOINT_ELEMENT");
    j1->SetMaterial(m1);
    j1->ki = 2.5e5f;
    j1->axisWord = "RY";
    j1->nodeK = {1.5f, -2, 0};
    ASSERT_TRUE(JointElementPropertiesFactory::Instance()->Add(j1));
    auto* j6 = new JointElementProperties("J6", "6DJOINT_ELEMENT");
    // Two of the six DOFs get a material and four stay without, so the text for an absent material
    // has to be read back as absent too.
    j6->SetMaterialDX(m1);
    j6->SetMaterialRZ(m1);
    for (std::size_t dof = 0; dof < 6; ++dof) {
        j6->c[dof] = 0.5f * static_cast<float>(dof);
        j6->eta[dof] = 1 + 0.25f * static_cast<float>(dof);
    }
    j6->color = {0, 1, 0};
    ASSERT_TRUE(JointElementPropertiesFactory::Instance()->Add(j6));
    auto* p1 = new PanelElementProperties("P1");
    p1->SetMaterial(m1);
    p1->thickness = 0.15f;
    ASSERT_TRUE(PanelElementPropertiesFactory::Instance()->Add(p1));
    // A panel set with nothing but its tag: the starting values must survive the round trip as
    // well.
    ASSERT_TRUE(PanelElementPropertiesFactory::Instance()->Add(new PanelElementProperties("P2")));

    const std::string before = WriteRecords();
    // Without this the second text could come from the sets made above instead of from those read.
    // The pointers made above are not used past this point.
    ClearStores();
    {
        // The comma is the decimal sign for the reading alone. A reader that followed the locale
        // would stop at the point and take 0.45 as 0, and the second text would differ.
        CommaDecimalLocale comma;
        Read(before);
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(WriteRecords(), before);
}

// Panels of the GUI_Element records, whose nodes, property sets and groups exist already.
TEST_F(ReadPropertySetTest, PanelsOfTheGuiElementRecords)
{
    // The records name nodes and groups by their names, so these are put in their stores before
    // the text is read. Nodes are numbered from 1 in the order they are made, and the store takes
    // over each one.
    NodeDB* nodes = NodeDB::Instance();
    int number = 0;
    auto node = [nodes, &number](const char* name, float x, float y, float z) {
        auto made = std::make_unique<Node>(++number, x, y, z);
        made->name = name;
        return nodes->AdoptNode(std::move(made));
    };
    // A to D in the Y-Z plane at X = 2, E to H in the X-Y plane at Z = 5.
    node("A", 2, 0, 0);
    node("B", 2, 0, 4);
    node("C", 2, 3, 4);
    node("D", 2, 3, 0);
    node("E", 0, 0, 5);
    node("F", 4, 0, 5);
    node("G", 4, 3, 5);
    node("H", 0, 3, 5);
    EnergyGpDB::Instance()->AddGroup("EG");
    ForceGpDB::Instance()->AddGroup("FG");

    // The element step builds the panels of the GUI_Element records.
    const ReadResult read = Read("GUI_PANEL_ELEMENT_PROPERTIES  PEP1  GUI_UNDEFINED!  0.2\n"
                                 "Element  Panel  P7 A B C D !MATERIAL  !THICKNESS  1 0  0  \n"
                                 "GUI_Element  Panel  P7 A B C D PEP1  1 EG  FG  \n"
                                 "Element  Panel  P12 E F G H !MATERIAL  !THICKNESS  0 0  0  \n"
                                 "GUI_Element  Panel  P12 E F G H NOPEP  0 0  0  \n"
                                 "GUI_Element  Panel  P3 A B C MISSING PEP1  0 0  0  \n"
                                 "GUI_Element  Panel  P4 A B C D PEP1  0 0\n");
    ASSERT_TRUE(read.completed);

    const std::vector<PanelElement*> panels = ElementDB::Instance()->GetAllPanelElements();
    // P7 and P12 are built; P3 names a node that does not exist, and the P4 record is one token
    // short of the others.
    ASSERT_EQ(panels.size(), 2u);
    const PanelElement* p7 = panels[0];
    EXPECT_EQ(p7->name, "P7");
    EXPECT_EQ(p7->number, 1);
    // The plane follows from the coordinate the corners share: X = 2 for A to D gives Y-Z, and Z =
    // 5 for E to H gives X-Y.
    EXPECT_EQ(p7->planeType, ViewPlaneYZ);
    EXPECT_EQ(p7->nodes[0], nodes->FindNode("A"));
    EXPECT_EQ(p7->nodes[3], nodes->FindNode("D"));
    EXPECT_EQ(p7->properties, PanelElementPropertiesFactory::Instance()->Find("PEP1"));
    EXPECT_TRUE(p7->outputResponse);
    EXPECT_EQ(p7->energyGroup, EnergyGpDB::Instance()->FindGroup("EG"));
    EXPECT_EQ(p7->forceGroup, ForceGpDB::Instance()->FindGroup("FG"));
    // The centroid is the mean of the four corners: Y is (0 + 0 + 3 + 3) / 4 = 1.5 and Z is (0 + 4
    // + 4 + 0) / 4 = 2.
    EXPECT_EQ(p7->centroid, (PanelElement::Point3f{2, 1.5f, 2}));
    const PanelElement* p12 = panels[1];
    EXPECT_EQ(p12->name, "P12");
    EXPECT_EQ(p12->number, 2);
    EXPECT_EQ(p12->planeType, ViewPlaneXY);
    // NOPEP matches no property set, yet the panel is built with a null pointer and nothing is
    // logged for it. A 0 in a group's place likewise means no group.
    EXPECT_EQ(p12->properties, nullptr);
    EXPECT_FALSE(p12->outputResponse);
    EXPECT_EQ(p12->energyGroup, nullptr);
    EXPECT_EQ(p12->forceGroup, nullptr);
    const std::vector<std::string> errors = Errors(read, "ReadPanelElementWithoutPEP()");
    // (A record on a missing node beside its engine line is made of that line:
    // ModelFileElementLinesTest.)
    EXPECT_EQ(errors, (std::vector<std::string>{"INDEX = [7]:Undefined Node! MISSING",
                                                "INDEX = [8]:GUI_Element Panel data is lack!"}));
}

}  // namespace
