/*
 * Reads element lines of an input file and checks the elements, sections and property sets they
 * leave in the stores. Element lines are what the engine runs and GUI_Element lines are the
 * program's own records; where both describe one element, the tests check which of them its data
 * come from. Results are looked up by name after a read, next to the log, notes and message boxes
 * it produced. The stores and name counters are shared by the whole process, so tests that read
 * several files in a loop empty the stores they depend on before the next read.
 */
#include "Format/InputGrammar.h"
#include "Format/InputText.h"
#include "files/support/ElementReaderFixture.h"
#include "model/KeptLineStore.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Adds nothing to the base; it gives these tests a suite of their own. The nodes, section,
// material, groups and property sets that the lines refer to come from the base fixture.
class ReadKORVALElements : public ElementReaderFixture {};

using Coefficients = std::array<double, 6>;
// The order is that of the tokens on the line: the three Z coefficients ii, jj, ij, then the three
// Y coefficients. An element gets these values wherever its line ends before them.
const Coefficients DefaultCoefficients = {4, 4, 2, 4, 4, 2};

// ---------------------------------------------------------------------------------------------
// Beam-columns

TEST_F(ReadKORVALElements, BeamColumnLineAsWrittenWithNothingAttached)
{
    // A 0 in the place of a name means that nothing is attached, so the rigid end zone and both
    // groups come back as null and not as objects named "0".
    ASSERT_TRUE(Read("Element  BeamColumn   E1 N1 N2 S1 0 0 0  0 0 0  0  0   \n").completed);
    LineElement* e = Line("E1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, kBeamColumn);
    EXPECT_EQ(e->nodeI->name, "N1");
    EXPECT_EQ(e->nodeJ->name, "N2");
    EXPECT_EQ(e->number, 1);
    EXPECT_EQ(e->section, s1);
    EXPECT_EQ(e->rigidEndZone, nullptr);
    EXPECT_FALSE(e->geometricNonlinear);
    EXPECT_FALSE(e->outputResponse);
    // The element-load case is kept as the text of its token, so "none" is the string "0" here and
    // not an empty string.
    EXPECT_EQ(e->elementLoadCaseTag, "0");
    EXPECT_EQ(e->energyGroup, nullptr);
    EXPECT_EQ(e->forceGroup, nullptr);
    EXPECT_EQ(e->angle, 0.0F);
    EXPECT_EQ(e->stiffnessCoefficients, DefaultCoefficients);
    EXPECT_TRUE(reader.ErrorLog().empty());
}

TEST_F(ReadKORVALElements, BeamColumnLineWithEveryFieldSet)
{
    // The two lines after the element define E1_ElemCase. An element line naming an element-load
    // case that the file does not define would stop the engine.
    ASSERT_TRUE(Read("Element  BeamColumn   E1 N1 N2 S1 Z1  1 1 E1_ElemCase 1 EG1  FG1  30   4 3 2.5 4 4 1 \n"
                     "ElemLoadCase  E1_ElemCase  F1  1\nElementLoad  FEF  F1  0  0  1\n")
                    .completed);
    LineElement* e = Line("E1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->section, s1);
    EXPECT_EQ(e->rigidEndZone, z1);
    EXPECT_TRUE(e->geometricNonlinear);
    EXPECT_TRUE(e->outputResponse);
    EXPECT_EQ(e->elementLoadCaseTag, "E1_ElemCase");
    EXPECT_EQ(e->energyGroup, EnergyGroup("EG1"));
    EXPECT_EQ(e->forceGroup, ForceGroup("FG1"));
    EXPECT_EQ(e->angle, 30.0F);
    // The six values are the last six tokens in their written order, so a mix-up of the Z and Y
    // groups or of ij with jj would show.
    EXPECT_EQ(e->stiffnessCoefficients, (Coefficients{4, 3, 2.5F, 4, 4, 1}));
}

TEST_F(ReadKORVALElements, BeamColumnOptionalTokensByCount)
{
    // What a line of a given length must yield: the element-load case, whether both groups are
    // set, the angle and the coefficients.
    struct Case {
        const char* line;
        const char* tag;
        bool groups;
        float angle;
        Coefficients coefficients;
    };
    // Tokens are counted from 0: the case is token 9 and its factor token 10, the groups are 11
    // and 12, the angle 13 and the coefficients start at 14. The lengths are chosen so that lines
    // end at different places in this row.
    const Case cases[] = {
        // 11 tokens: the element-load case but no groups.
        {"Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1\n", "C1", false, 0, DefaultCoefficients},
        // 13 tokens: both groups; angle and coefficients keep their defaults.
        {"Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1 EG1 FG1\n", "C1", true, 0, DefaultCoefficients},
        // 17 tokens: KZii, KZjj, KZij; the Y coefficients keep 4, 4, 2.
        {"Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1 EG1 FG1 15 5 6 3\n", "C1", true, 15, {5, 6, 3, 4, 4, 2}},
        // 10 tokens: token 9 alone is not taken as the element-load case.
        {"Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1\n", "0", false, 0, DefaultCoefficients},
    };
    for (const Case& c : cases) {
        // E1 is defined in each round, so the one of the round before has to go first, or the
        // checks could find the wrong element.
        ElementDB::Instance()->Clear();
        ReadKORVAL fresh;
        // The case C1 as the engine needs it defined: a token 9 naming no case stops it.
        const std::string file = WriteFile("counts.ipt", std::string("KORVAL\nT\nkN\nm\n") + c.line +
                                                             "ElemLoadCase C1 F1 1\nElementLoad FEF F1 0 0 1\nSTOP\n");
        ASSERT_TRUE(fresh.ReadFile(file).completed) << c.line;
        LineElement* e = Line("E1");
        ASSERT_NE(e, nullptr) << c.line;
        EXPECT_EQ(e->elementLoadCaseTag, c.tag) << c.line;
        // The groups are compared as present or absent; which group a name leads to is checked in
        // the test above.
        EXPECT_EQ(e->energyGroup != nullptr, c.groups) << c.line;
        EXPECT_EQ(e->forceGroup != nullptr, c.groups) << c.line;
        EXPECT_EQ(e->angle, c.angle) << c.line;
        EXPECT_EQ(e->stiffnessCoefficients, c.coefficients) << c.line;
    }
}

TEST_F(ReadKORVALElements, EngineDefaultsForOmittedTokens)
{
    // The engine's shortest lines: output on, no geometric stiffness, velocity exponent 1.
    ASSERT_TRUE(Read("Element  BeamColumn  B1 N1 N2 S1\n"
                     "Element  Truss  T1 N1 N3 STEEL 12.5\n"
                     "Element  Damper  D1 N1 N4 STEEL 2 300\n"
                     "Element  Panel  P1 N1 N2 N4 N3 STEEL 0.2\n"
                     "Element  Joint  J1 N1 N1a STEEL 5000 RZ\n")
                    .completed);
    // These defaults differ from what a written 0 gives: leaving the output token out turns output
    // on, while a 0 in its place turns it off.
    for (const char* name : {"B1", "T1", "D1"}) {
        LineElement* e = Line(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_TRUE(e->outputResponse) << name;
        EXPECT_FALSE(e->geometricNonlinear) << name;
        EXPECT_EQ(e->energyGroup, nullptr) << name;
        EXPECT_EQ(e->forceGroup, nullptr) << name;
    }
    EXPECT_EQ(Line("B1")->rigidEndZone, nullptr);
    EXPECT_EQ(Line("D1")->dampingCoefficient, 300.0F);
    // The damper line ends after the coefficient 300, so the exponent is the default and not a
    // value from the file.
    EXPECT_EQ(Line("D1")->dampingExponent, 1.0F);
    ASSERT_NE(Panel("P1"), nullptr);
    EXPECT_TRUE(Panel("P1")->outputResponse);
    ASSERT_NE(Joint("J1"), nullptr);
    EXPECT_TRUE(Joint("J1")->outputResponse);
    EXPECT_TRUE(reader.ErrorLog().empty());
    // An omitted group token makes no group.
    EXPECT_EQ(EnergyGpDB::Instance()->groups.size(), 1u);
    EXPECT_EQ(ForceGpDB::Instance()->groups.size(), 1u);
}

TEST_F(ReadKORVALElements, ElementsGoToTheListOfTheirMemberType)
{
    // N5 lies at height 3.005 and N3 at 3, so the element between them is off level by 0.005 and
    // must still count as a beam.
    AddNode("N5", 6, 0, 3.005F, 6);  // within the level tolerance of N3
    // The list follows from where the ends lie, not from the name: B1 is level, C1 upright from N1
    // to N3, and R1 runs on the slope from N1 to N4.
    ASSERT_TRUE(Read("Element  BeamColumn  B1 N1 N2 S1\n"
                     "Element  BeamColumn  C1 N1 N3 S1\n"
                     "Element  BeamColumn  R1 N1 N4 S1\n"
                     "Element  BeamColumn  B2 N3 N5 S1\n"
                     "Element  BeamColumn  B3 N1 N1a S1\n")  // coincident ends: level, so a beam
                    .completed);
    ElementDB* store = ElementDB::Instance();
    // Beams stand in the order of their lines although a column and a brace come between them in
    // the file.
    ASSERT_EQ(store->beams.size(), 3u);
    EXPECT_EQ(store->beams[0]->name, "B1");
    EXPECT_EQ(store->beams[1]->name, "B2");
    EXPECT_EQ(store->beams[2]->name, "B3");
    ASSERT_EQ(store->columns.size(), 1u);
    EXPECT_EQ(store->columns[0]->name, "C1");
    ASSERT_EQ(store->braces.size(), 1u);
    EXPECT_EQ(store->braces[0]->name, "R1");
}

// ---------------------------------------------------------------------------------------------
// Numbering

TEST_F(ReadKORVALElements, ElementNumbersFollowTheElementLines)
{
    // The numbers count the Element lines through all kinds together. The GUI_Element line
    // describes T1 once more and takes no number, so the panel after it is 3 and not 4.
    ASSERT_TRUE(Read("Element  BeamColumn  B1 N1 N2 S1\n"                    // 1
                     "Element  Truss  T1 N1 N3 STEEL 1  0 1  0 0 0  0  \n"   // 2
                     "GUI_Element  Truss  T1 N1 N3 S1  0 1  0 0 0  0  \n"    // its record
                     "Element  Panel  P1 N1 N2 N4 N3 STEEL 0.2  1 0  0  \n"  // 3
                     "Element  Joint  J1 N1 N1a STEEL 5000 RZ 1 0  \n"       // 4
                     "Element  BeamColumn  C1 N1 N3 S1\n")                   // 5
                    .completed);
    EXPECT_EQ(Line("B1")->number, 1);
    EXPECT_EQ(Line("T1")->number, 2);
    EXPECT_EQ(Panel("P1")->number, 3);
    EXPECT_EQ(Joint("J1")->number, 4);
    EXPECT_EQ(Line("C1")->number, 5);
}

TEST_F(ReadKORVALElements, LineCounterTakesTheLargestENumber)
{
    // E3, E10 and X7 on three of six records: the counter ends at 10.
    ASSERT_TRUE(Read("Element  BeamColumn  E3 N1 N2 S1\n"
                     "Element  BeamColumn  E10 N1 N2 S1\n"
                     "Element  BeamColumn  X7 N1 N2 S1\n"
                     "Element  BeamColumn  E12a N1 N2 S1\n"
                     "Element  BeamColumn  E-50 N1 N2 S1\n"
                     "Element  BeamColumn  E N1 N2 S1\n")
                    .completed);
    // The letter has to be followed by digits to the end of the name. E12a, E-50 and the bare E do
    // not count, or the counter would have ended at 12 or more.
    EXPECT_EQ(LineElement::serialCount, 10u);
    // The next element drawn continues the numbering.
    LineElement next(kBeamColumn, NodeDB::Instance()->FindNode("N1"), NodeDB::Instance()->FindNode("N3"));
    // Building an element without a name draws the next one from the counter: 10 becomes 11.
    EXPECT_EQ(next.name, "E11");
}

// Names of every kind in either letter case raise each counter: the analysis program would run an
// element drawn as "J3" beside a beam "j3" as one element.
TEST_F(ReadKORVALElements, CountersPassTheNamesOfEveryKind)
{
    // Each name carries the letter of another kind: a beam j3, a beam p6 and a joint e9. They must
    // raise the counters of joints, panels and lines, whatever kind bears the name.
    ASSERT_TRUE(Read("Element  BeamColumn  j3 N1 N2 S1\n"
                     "Element  BeamColumn  p6 N1 N3 S1\n"
                     "Element  Joint  e9 N1 N1a STEEL 5000 RZ 1 0  \n")
                    .completed);
    EXPECT_EQ(LineElement::serialCount, 9u);
    EXPECT_EQ(PanelElement::panelCount, 6);
    EXPECT_EQ(JointElement::jointCount, 3);
    const auto joint =
        std::make_unique<JointElement>(NodeDB::Instance()->FindNode("N1"), NodeDB::Instance()->FindNode("N2"));
    // The joint counter stood at 3 because of the beam j3, so the new joint is J4 and clashes with
    // no name in either letter case.
    EXPECT_EQ(joint->name, "J4");
}

// An element line kept as text (a six-degree-of-freedom joint of a file without joint records)
// counts too.
TEST_F(ReadKORVALElements, CountersPassTheNamesOfKeptLines)
{
    ASSERT_TRUE(Read("Element  SixDJoint  j12 N3 N4 STEEL STEEL STEEL STEEL STEEL STEEL 0 0 0 0 0 0\n").completed);
    // The small letter counts as well: j12 puts the joint counter at 12, and the joint built next
    // is J13.
    EXPECT_EQ(JointElement::jointCount, 12);
    const auto joint =
        std::make_unique<JointElement>(NodeDB::Instance()->FindNode("N1"), NodeDB::Instance()->FindNode("N2"));
    EXPECT_EQ(joint->name, "J13");
}

TEST_F(ReadKORVALElements, LineCounterIsAtLeastTheNumberOfCountedRecords)
{
    // The largest E number is 3, but five records were read, the truss among them. The counter
    // takes the larger of the two figures, which is 5.
    ASSERT_TRUE(Read("Element  BeamColumn  E3 N1 N2 S1\n"
                     "Element  BeamColumn  A N1 N2 S1\n"
                     "Element  BeamColumn  B N1 N2 S1\n"
                     "Element  BeamColumn  C N1 N2 S1\n"
                     "Element  Truss  T1 N1 N3 STEEL 1\n")
                    .completed);
    EXPECT_EQ(LineElement::serialCount, 5u);
}

// ---------------------------------------------------------------------------------------------
// Trusses and dampers

TEST_F(ReadKORVALElements, EngineTrussMakesItsSection)
{
    // After the area 12.5 come the geometric stiffness flag 1, the output flag 0, the element-load
    // case and its factor, and the two groups.
    ASSERT_TRUE(Read("Element  Truss   T1 N1 N3 STEEL 12.5  1 0  0 0 EG1  FG1  \n").completed);
    // An engine truss line gives a material and an area where the model wants a section, so the
    // reader makes one and names it after the element with _SEC added.
    SectionFlyweight* section = SectionFlyweightFactory::Instance()->Find("T1_SEC");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetTypeWord(), "BCSection");
    // The area is the first of the eight properties. An engine truss line has no values for the
    // others, and they are zero.
    EXPECT_EQ(section->properties, (std::vector<double>{12.5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(section->GetMaterial(), steel);
    EXPECT_NE(section->GetLengthUnit(), nullptr);

    const auto trusses = ElementDB::Instance()->GetAllLineElements();
    ASSERT_EQ(trusses.size(), 1u);
    LineElement* truss = trusses[0];
    EXPECT_EQ(truss->kind, kTruss);
    // The element must point at the very section in the factory and not at an equal copy.
    EXPECT_EQ(truss->section, section);
    EXPECT_TRUE(truss->geometricNonlinear);
    EXPECT_FALSE(truss->outputResponse);
    EXPECT_EQ(truss->energyGroup, EnergyGroup("EG1"));
    EXPECT_EQ(truss->forceGroup, ForceGroup("FG1"));
}

// A later element line of a name (in any case, of any kind) replaces the element, as the engine
// does, with its warning at the later line; the element takes the first one's number, and a line
// of the kind read before leaves no section, set or element behind.
TEST_F(ReadKORVALElements, ALaterLineOfANameReplacesTheElement)
{
    // T1 comes again as t1 with other nodes and another area, and panel P1 comes again as a
    // beam-column. The marks 1 and 2 show whose number the later line takes over.
    const ReadResult read = Read("Element  Truss   T1 N1 N3 STEEL 12.5  1 0  0 0 EG1  FG1  \n"  // 1
                                 "Element  Panel  P1 N1 N2 N4 N3 STEEL 0.2  0 EG1  FG1  \n"     // 2
                                 "Element  Truss   t1 N2 N4 STEEL 99  0 1  0 0 0  0  \n"        // 1 again
                                 "Element  BeamColumn  P1 N1 N3 S1\n"                           // 2 again
                                 "Element  Joint  J1 N1 N1a STEEL 5000 RZ 1 0  \n");            // 3
    ASSERT_TRUE(read.completed);
    const auto lines = ElementDB::Instance()->GetAllLineElements();
    ASSERT_EQ(lines.size(), 2u);
    LineElement* truss = Line("t1");
    ASSERT_NE(truss, nullptr);
    EXPECT_EQ(truss->nodeI->name, "N2");
    ASSERT_NE(truss->section, nullptr);
    // The section is named after the later line's spelling, t1, and holds the later area 99.
    EXPECT_EQ(truss->section->GetTag(), "t1_SEC");
    EXPECT_EQ(truss->section->properties[0], 99.0);
    EXPECT_EQ(truss->number, 1);
    // Section tags are found in either letter case, so T1_SEC leads to the section t1_SEC. Being
    // the same object, it shows that the first section is gone.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("T1_SEC"), truss->section);
    // The panel read first must leave its list, since its name now belongs to a beam-column.
    EXPECT_TRUE(ElementDB::Instance()->panels.empty());
    ASSERT_NE(Line("P1"), nullptr);
    EXPECT_EQ(Line("P1")->kind, kBeamColumn);
    EXPECT_EQ(Line("P1")->number, 2);
    // Lines that define a name again use up no number. J1 stands on the fifth line but is the
    // third element.
    EXPECT_EQ(Joint("J1")->number, 3);
    const auto found = read.errorLog.find("ReadElementDB()");
    ASSERT_NE(found, read.errorLog.end());
    EXPECT_EQ(found->second,
              (std::vector<std::string>{
                  "INDEX = [4]:Warning: Element t1 is redefined! The previous element t1 would be replaced!",
                  "INDEX = [5]:Warning: Element P1 is redefined! The previous element P1 would be replaced!"}));
    // The open names each line given again, so that the user knows the save writes the element once.
    const auto named = [&read](const std::string& text) {
        // Counts exact matches, so that a note given twice fails the check just as a missing one
        // does.
        return std::count(read.notes.begin(), read.notes.end(), text);
    };
    EXPECT_EQ(named("Element t1 of line 7: it defines element T1 of line 5 again; the later line holds, as the "
                    "analysis program takes it"),
              1);
    EXPECT_EQ(named("Element P1 of line 8: it defines element P1 of line 6 again; the later line holds, as the "
                    "analysis program takes it"),
              1);
}

TEST_F(ReadKORVALElements, GuiTrussRecordsReplaceTheEngineLines)
{
    // The engine line is the one the record writes (S1 has no material and the area 10).
    ASSERT_TRUE(Read("Element  BeamColumn  B1 N1 N2 S1\n"
                     "Element  Truss   T1 N1 N3 Undefined! 10  1 1  0 0 EG1  FG1  \n"
                     "GUI_Element  Truss   T1 N1 N3 S1  1 1  0 0 EG1  FG1  \n")
                    .completed);
    // No section is made from the engine line, because the record names S1 and the two agree.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("T1_SEC"), nullptr);
    LineElement* t = Line("T1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, kTruss);
    EXPECT_EQ(t->number, 2);  // the Element line before it
    EXPECT_EQ(t->section, s1);
    EXPECT_TRUE(t->geometricNonlinear);
    EXPECT_TRUE(t->outputResponse);
    EXPECT_EQ(t->energyGroup, EnergyGroup("EG1"));
    EXPECT_EQ(t->forceGroup, ForceGroup("FG1"));
    // The beam and one truss: the record and its engine line must not give two elements.
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 2u);
}

TEST_F(ReadKORVALElements, EngineDamperAndBilinearDamper)
{
    // The damper's tokens after the area are the coefficient, the exponent, the output flag, the
    // two groups and the model. The bilinear line has one value more before its output flag.
    ASSERT_TRUE(Read("Element  Damper  D1 N1 N4 STEEL 2  300  0.5  0 EG1  FG1  0  \n"
                     "Element  BilinearDamper  D1b N2 N3 STEEL 2  50  300  0.1  1 0  FG1  0  \n")
                    .completed);
    LineElement* d = Line("D1");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, kDamper);
    EXPECT_EQ(d->dampingCoefficient, 300.0F);
    EXPECT_EQ(d->dampingExponent, 0.5F);
    EXPECT_FALSE(d->outputResponse);
    EXPECT_EQ(d->energyGroup, EnergyGroup("EG1"));
    EXPECT_EQ(d->forceGroup, ForceGroup("FG1"));
    ASSERT_NE(d->section, nullptr);
    // As with the truss, the section carries the element's name and has the area as its first
    // property.
    EXPECT_EQ(d->section->GetTag(), "D1_SEC");
    EXPECT_EQ(d->section->properties[0], 2.0);

    // The bilinear damper makes its section from material and area as the damper does.
    LineElement* b = Line("D1b");
    ASSERT_NE(b, nullptr);
    // Both type words of the file lead to the same kind of element; what tells the two apart is
    // kept in the property set.
    EXPECT_EQ(b->kind, kDamper);
    ASSERT_NE(b->section, nullptr);
    EXPECT_EQ(b->section->GetTag(), "D1b_SEC");
    EXPECT_EQ(b->section->properties, (std::vector<double>{2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b->section->GetMaterial(), steel);
    EXPECT_TRUE(b->outputResponse);
    // The energy token is 0 and the force token FG1, which shows that one group can be left out
    // while the other is set.
    EXPECT_EQ(b->energyGroup, nullptr);
    EXPECT_EQ(b->forceGroup, ForceGroup("FG1"));
}

// An engine damper line is kept as a property set of the damper (its spring the line's section,
// its dashpot and model those of the line), so the element writes the engine line it was read
// from, followed by its record.
TEST_F(ReadKORVALElements, EngineDampersWriteTheEngineLinesTheyWereReadFrom)
{
    struct Case {
        const char* line;
        const char* written;  // the element's lines
        const char* set;      // the property set's first line
    };
    // The shortest lines come back with their defaults written out. For the damper ending at 90
    // these are exponent 1, output 1, no groups and model 0, so the text read and the text written
    // differ although they mean the same.
    const Case cases[] = {
        {"Element  Damper  D1 N1 N4 STEEL 2  300  0.5  0 EG1  FG1  1  \n",
         "Element  Damper  D1 N1 N4 STEEL 2  300  0.5  0 EG1  FG1  1  \n"
         "GUI_Element  VD_Element  D1 N1 N4 D1_VDP  0 EG1  FG1  \n",
         "GUI_DAPMER_PROPERTIES  D1_VDP  MAXWELL_MODEL  DEFINED_By_SECTION  D1_SEC  DEFINED_By_DAMPER  300  0.5\n"},
        // The engine's shortest line: exponent 1, output on, no groups, the Kelvin model.
        {"Element Damper D1 N1 N4 STEEL 1 90\n",
         "Element  Damper  D1 N1 N4 STEEL 1  90  1  1 0  0  0  \n"
         "GUI_Element  VD_Element  D1 N1 N4 D1_VDP  1 0  0  \n",
         "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL  DEFINED_By_SECTION  D1_SEC  DEFINED_By_DAMPER  90  1\n"},
        // A model token other than the integer 1 is the Kelvin model.
        {"Element Damper D1 N1 N4 STEEL 1 90 1 1 0 0 2\n",
         "Element  Damper  D1 N1 N4 STEEL 1  90  1  1 0  0  0  \n"
         "GUI_Element  VD_Element  D1 N1 N4 D1_VDP  1 0  0  \n",
         "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL  DEFINED_By_SECTION  D1_SEC  DEFINED_By_DAMPER  90  1\n"},
        {"Element  BilinearDamper  B1 N2 N3 STEEL 2  50  300  -0.1  1 0  FG1  1  \n",
         "Element  BilinearDamper  B1 N2 N3 STEEL 2  50  300  -0.1  1 0  FG1  1  \n"
         "GUI_Element  VD_Element  B1 N2 N3 B1_VDP  1 0  FG1  \n",
         "GUI_DAPMER_PROPERTIES  B1_VDP  MAXWELL_MODEL  DEFINED_By_SECTION  B1_SEC  DEFINED_By_BILINEAR_DAMPER  50  "
         "300  -0.1\n"},
        {"Element BilinearDamper B1 N2 N3 STEEL 2 50 300 0.1\n",
         "Element  BilinearDamper  B1 N2 N3 STEEL 2  50  300  0.1  1 0  0  0  \n"
         "GUI_Element  VD_Element  B1 N2 N3 B1_VDP  1 0  0  \n",
         "GUI_DAPMER_PROPERTIES  B1_VDP  KELVIN_MODEL  DEFINED_By_SECTION  B1_SEC  DEFINED_By_BILINEAR_DAMPER  50  "
         "300  0.1\n"},
    };
    for (const Case& c : cases) {
        // Adds the input line to every failure message of the round, since the checks below do not
        // name it.
        SCOPED_TRACE(c.line);
        // D1 and B1 come back in several rounds. If the sets of the last round stayed, the tag
        // D1_VDP would be taken and the next damper would get D1_VDP1. Emptying the sets also
        // removes VD1 of the fixture, so the new set is the only one in the list.
        ElementDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        VelocityDepPropertiesFactory::Instance()->Clear();
        ReadKORVAL fresh;
        ASSERT_TRUE(
            fresh.ReadFile(WriteFile("damper.ipt", std::string("KORVAL\nT\nkN\nm\n") + c.line + "STOP\n")).completed);
        const auto elements = ElementDB::Instance()->GetAllLineElements();
        ASSERT_EQ(elements.size(), 1u);
        LineElement* damper = elements[0];
        ASSERT_NE(damper->velocityDepProperties, nullptr);
        // The set and the element share one section object, so a change to the section reaches
        // both.
        EXPECT_EQ(damper->velocityDepProperties->GetSection(), damper->section);
        EXPECT_EQ(VelocityDepPropertiesFactory::Instance()->Sets(),
                  std::vector<VelocityDepProperties*>{damper->velocityDepProperties});
        std::ostringstream written;
        damper->Write(written);
        EXPECT_EQ(written.str(), c.written);
        std::ostringstream set;
        damper->velocityDepProperties->Write(set);
        // Cuts the text after its first line break. Without a break, find gives npos, npos + 1
        // wraps to 0 and the result is an empty string, which matches none of the cases.
        EXPECT_EQ(set.str().substr(0, set.str().find('\n') + 1), c.set);
    }
}

TEST_F(ReadKORVALElements, AnEngineDamperTakesTheFirstFreePropertySetTag)
{
    // D1_VDP and D1_VDP1 are taken by sets of the file.
    VelocityDepPropertiesFactory::Instance()->Add(
        new VelocityDepProperties("D1_VDP", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"));
    VelocityDepPropertiesFactory::Instance()->Add(
        new VelocityDepProperties("D1_VDP1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"));
    // The tag is tried first without a number and then with 1, 2 and so on. Both earlier ones are
    // taken, which leaves D1_VDP2.
    ASSERT_TRUE(Read("Element  Damper  D1 N1 N4 STEEL 2  300\n").completed);
    const auto& sets = VelocityDepPropertiesFactory::Instance()->Sets();
    std::vector<std::string> tags;
    for (const VelocityDepProperties* set : sets) tags.push_back(set->GetTag());
    // VD1 is the fixture's own set and stands first; the damper's new set is added at the end, so
    // it is entry 3.
    EXPECT_EQ(tags, (std::vector<std::string>{"VD1", "D1_VDP", "D1_VDP1", "D1_VDP2"}));
    EXPECT_EQ(sets[3]->C, 300.0F);
    EXPECT_EQ(Line("D1")->velocityDepProperties, sets[3]);
    // The clash of names is settled without asking or telling the user.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadKORVALElements, DamperRecordsReplaceTheEngineLines)
{
    // The engine line and the material line are the ones the record writes (VD1 gives the spring
    // by its stiffness, 0).
    ASSERT_TRUE(Read("Element  Damper  D1 N1 N4 GUI_dp0xMat0f_of_D1 1  0  0  0 EG1  FG1  0  \n"
                     "Material  Elastic  GUI_dp0xMat0f_of_D1  0  0\n"
                     "GUI_Element  VD_Element  D1 N1 N4 VD1  0 EG1  FG1  \n")
                    .completed);
    // The damper takes its data from VD1, which the record names, so no section is made from the
    // engine line.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("D1_SEC"), nullptr);
    LineElement* d = Line("D1");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, kDamper);
    EXPECT_EQ(d->number, 1);  // its material line stands between
    EXPECT_EQ(d->velocityDepProperties, vd1);
    // The spring is given by the stiffness in the property set, so the element itself has no
    // section.
    EXPECT_EQ(d->section, nullptr);
    EXPECT_FALSE(d->outputResponse);
    EXPECT_EQ(d->energyGroup, EnergyGroup("EG1"));
    EXPECT_EQ(d->forceGroup, ForceGroup("FG1"));
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1u);
}

TEST_F(ReadKORVALElements, RecordWithoutItsEngineLineHasNoElementNumber)
{
    // A damper without a property set has no engine line: its record follows another element's.
    ASSERT_TRUE(Read("Element  BeamColumn  B1 N1 N2 S1\n"
                     "GUI_Element  VD_Element  D2 N3 N4 Undefined!  1 0  0  \n")
                    .completed);
    LineElement* d = Line("D2");
    ASSERT_NE(d, nullptr);
    // Numbers come from Element lines. D2 has none, so it gets 0 and must not take over the number
    // 1 of the beam before it.
    EXPECT_EQ(d->number, 0);
    EXPECT_EQ(d->velocityDepProperties, nullptr);
    EXPECT_EQ(Line("B1")->number, 1);
}

// ---------------------------------------------------------------------------------------------
// Engine panels

TEST_F(ReadKORVALElements, EnginePanelMakesItsPropertySet)
{
    // The two panels have the same corners and material but different thicknesses, so a set shared
    // between them would give one panel the wrong value.
    ASSERT_TRUE(Read("Element  Panel  P1 N1 N2 N4 N3 STEEL 0.2  0 EG1  FG1  \n"
                     "Element  Panel  P2 N1 N2 N4 N3 STEEL 0.9  1 0  0  \n")
                    .completed);
    const auto panels = ElementDB::Instance()->panels;
    ASSERT_EQ(panels.size(), 2u);
    // A panel's set is named after the panel with _PEP added, in the way a truss section gets
    // _SEC.
    PanelElementProperties* set = PanelElementPropertiesFactory::Instance()->Find("P1_PEP");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetMaterial(), steel);
    EXPECT_EQ(set->thickness, 0.2F);
    EXPECT_EQ(panels[0]->properties, set);
    ASSERT_NE(panels[1]->properties, nullptr);
    EXPECT_EQ(panels[1]->properties->GetTag(), "P2_PEP");
    EXPECT_EQ(panels[1]->properties->thickness, 0.9F);
    EXPECT_EQ(panels[0]->name, "P1");
    // The corners keep the order of the line, N1 N2 N4 N3, which runs around the edge; the third
    // is therefore N4.
    EXPECT_EQ(panels[0]->nodes[2]->name, "N4");
    EXPECT_EQ(panels[0]->planeType, ViewPlaneXY);
    // The centroid is the mean of the corners: X is (0 + 6 + 6 + 0) / 4 = 3 and Y is (0 + 0 + 3 +
    // 3) / 4 = 1.5.
    EXPECT_EQ(panels[0]->centroid, (PanelElement::Point3f{3, 1.5F, 0}));
    EXPECT_FALSE(panels[0]->outputResponse);
    EXPECT_EQ(panels[0]->energyGroup, EnergyGroup("EG1"));
    EXPECT_EQ(panels[0]->forceGroup, ForceGroup("FG1"));
    EXPECT_TRUE(panels[1]->outputResponse);
}

TEST_F(ReadKORVALElements, PanelPlaneTypeFromItsCorners)
{
    // The X nodes share X = 5 and the H nodes share Y = 3 with N3 and N4. The S nodes lie at Y = 0
    // and Z = 6, so that a panel from N3 and N4 down to them shares no coordinate. Node S1 and
    // section S1 bear the same name without getting in each other's way.
    AddNode("X1", 11, 5, 0, 0);
    AddNode("X2", 12, 5, 0, 4);
    AddNode("X3", 13, 5, 3, 4);
    AddNode("X4", 14, 5, 3, 0);
    AddNode("H1", 21, 0, 3, 6);
    AddNode("H2", 22, 6, 3, 6);
    AddNode("S1", 31, 0, 0, 6);
    AddNode("S2", 32, 6, 0, 6);
    ASSERT_TRUE(Read("Element  Panel  PX X1 X2 X3 X4 STEEL 0.2\n"   // share X = 5
                     "Element  Panel  PZ N1 N2 N4 N3 STEEL 0.2\n"   // share Z = 0
                     "Element  Panel  PY N3 N4 H2 H1 STEEL 0.2\n"   // share Y = 3
                     "Element  Panel  PS N3 N4 S2 S1 STEEL 0.2\n")  // sloping
                    .completed);
    EXPECT_EQ(Panel("PX")->planeType, ViewPlaneYZ);
    EXPECT_EQ(Panel("PZ")->planeType, ViewPlaneXY);
    EXPECT_EQ(Panel("PY")->planeType, ViewPlaneZX);
    // On the sloping panel X, Y and Z all vary from corner to corner, and ViewPlaneZX is what is
    // left when no coordinate is shared.
    EXPECT_EQ(Panel("PS")->planeType, ViewPlaneZX);
}

TEST_F(ReadKORVALElements, PanelCounterTakesTheLargestPNumber)
{
    // The largest number stands in the middle, so neither the last name nor the number of panels
    // could give 12.
    ASSERT_TRUE(Read("Element  Panel  P7 N1 N2 N4 N3 STEEL 0.2\n"
                     "Element  Panel  P12 N1 N2 N4 N3 STEEL 0.2\n"
                     "Element  Panel  P3 N1 N2 N4 N3 STEEL 0.2\n")
                    .completed);
    EXPECT_EQ(PanelElement::panelCount, 12);
}

// ---------------------------------------------------------------------------------------------
// Joints

TEST_F(ReadKORVALElements, EngineJointMakesItsPropertySet)
{
    // After the material come the stiffness 5000, the axis word, the output flag and the energy
    // group. The three further values that a joint line may carry are left off.
    ASSERT_TRUE(Read("Element  Joint  J3  N1  N1a  STEEL  5000  RZ  1 EG1  \n").completed);
    JointElement* j = Joint("J3");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->nodeI->name, "N1");
    EXPECT_EQ(j->nodeJ->name, "N1a");
    // The number comes from the line's place among the elements and has nothing to do with the 3
    // in the name.
    EXPECT_EQ(j->number, 1);
    EXPECT_TRUE(j->outputResponse);
    EXPECT_EQ(j->energyGroup, EnergyGroup("EG1"));
    JointElementProperties* set = JointElementPropertiesFactory::Instance()->Find("J3_JEP");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(j->properties, set);
    EXPECT_EQ(set->GetTypeWord(), "JOINT_ELEMENT");
    EXPECT_EQ(set->GetMaterial(), steel);
    EXPECT_EQ(set->ki, 5000.0F);
    EXPECT_EQ(set->axisWord, "RZ");
    // Values left off the end of the line are zero.
    EXPECT_EQ(set->nodeK, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(ReadKORVALElements, EngineJointPointKIsReadAsReals)
{
    // The stiffness is written with an exponent and the last three values with signs and
    // fractions; integer parsing would lose 2.5 and -0.75.
    ASSERT_TRUE(Read("Element  Joint  J1  N1  N1a  GUI_UNDEFINED!  2.5e3  0  0 0  2.5  -0.75  3\n").completed);
    JointElement* j = Joint("J1");
    ASSERT_NE(j, nullptr);
    EXPECT_FALSE(j->outputResponse);
    EXPECT_EQ(j->energyGroup, nullptr);  // "0" names no group
    ASSERT_NE(j->properties, nullptr);
    // The word GUI_UNDEFINED! stands for no material. The joint still gets its property set, with
    // a null material in it.
    EXPECT_EQ(j->properties->GetMaterial(), nullptr);
    EXPECT_EQ(j->properties->ki, 2500.0F);
    EXPECT_EQ(j->properties->axisWord, "0");
    EXPECT_EQ(j->properties->nodeK, (std::array<float, 3>{2.5F, -0.75F, 3.0F}));
}

TEST_F(ReadKORVALElements, GuiJointRecordsReplaceTheEngineLines)
{
    // JP1 gets the values of J3's engine line, 5000 about RZ in STEEL, so that the record and the
    // line agree. If they differed, the case tested would be another one.
    jp1->SetMaterial(steel);
    jp1->ki = 5000;
    jp1->axisWord = "RZ";
    // J3's engine line is the one its record writes; J4's record names no set and writes none, so
    // its engine line, which the engine ran, gives it a set of its own.
    ASSERT_TRUE(Read("Element  Joint  J3  N1  N1a  STEEL  5000  RZ  0 EG1  \n"
                     "GUI_Element  Joint  J3  N1  N1a  JP1  0 EG1  \n"
                     "Element  Joint  J4  N3  N1a  STEEL  5000  RZ  1 0  \n"
                     "GUI_Element  Joint  J4  N3  N1a  Undefined!  1 0  \n")
                    .completed);
    // J3 takes the set JP1 that its record names, so no set is made in its own name.
    EXPECT_EQ(JointElementPropertiesFactory::Instance()->Find("J3_JEP"), nullptr);
    JointElement* j3 = Joint("J3");
    ASSERT_NE(j3, nullptr);
    EXPECT_EQ(j3->number, 1);
    EXPECT_EQ(j3->properties, jp1);
    EXPECT_FALSE(j3->outputResponse);
    EXPECT_EQ(j3->energyGroup, EnergyGroup("EG1"));
    JointElement* j4 = Joint("J4");
    ASSERT_NE(j4, nullptr);
    EXPECT_EQ(j4->number, 2);
    ASSERT_NE(j4->properties, nullptr);
    // J4 still ends up with a set, filled from its engine line and named after the joint with _JEP
    // added.
    EXPECT_EQ(j4->properties->GetTag(), "J4_JEP");
    EXPECT_EQ(j4->properties->GetMaterial(), steel);
    EXPECT_EQ(j4->properties->ki, 5000.0F);
    EXPECT_EQ(j4->properties->axisWord, "RZ");
    EXPECT_TRUE(j4->outputResponse);
    EXPECT_EQ(j4->energyGroup, nullptr);
    EXPECT_EQ(ElementDB::Instance()->joints.size(), 2u);
}

TEST_F(ReadKORVALElements, JointCounterFromNamesOrLines)
{
    struct Case {
        const char* body;
        std::int32_t count;
    };
    // The first body has J numbers, and the largest of them, 9, wins over the three lines. The
    // second has none, so the number of joints, 3, is what remains.
    const Case cases[] = {
        {"Element  Joint  J2  N1  N1a  STEEL  1  RZ\n"
         "Element  Joint  J9  N1  N1a  STEEL  1  RZ\n"
         "Element  Joint  J4  N1  N1a  STEEL  1  RZ\n",
         9},
        {"Element  Joint  A  N1  N1a  STEEL  1  RZ\n"
         "Element  Joint  B  N1  N1a  STEEL  1  RZ\n"
         "Element  Joint  C  N1  N1a  STEEL  1  RZ\n",
         3},
    };
    for (const Case& c : cases) {
        // The joints of the first round have to leave the store, or their names and number could
        // weigh on the second count.
        ElementDB::Instance()->Clear();
        ReadKORVAL fresh;
        ASSERT_TRUE(
            fresh.ReadFile(WriteFile("j.ipt", std::string("KORVAL\nT\nkN\nm\n") + c.body + "STOP\n")).completed);
        EXPECT_EQ(JointElement::jointCount, c.count) << c.body;
    }
    // The next joint drawn continues after the largest number.
    JointElement next(NodeDB::Instance()->FindNode("N1"), NodeDB::Instance()->FindNode("N1a"));
    // The last round left the counter at 3, so the name is J4. The 9 of the round before must not
    // linger.
    EXPECT_EQ(next.name, "J4");
}

// ---------------------------------------------------------------------------------------------
// Records that cannot be read

TEST_F(ReadKORVALElements, ShortRecordsAreSkippedAndLogged)
{
    // The operation is the key under which the log files the message. A null in the last field
    // means that the kind logs its message without a message box.
    struct Case {
        const char* line;
        const char* operation;
        const char* message;
        const char* shown;  // the message box, where the record kind has one
    };
    // The program's own records, which the engine does not read.
    const Case cases[] = {
        {"GUI_Element  Truss  T1 N1 N2\n", "ReadTrussElement()", "TrussElement is lack!", nullptr},
        {"GUI_Element  VD_Element  D1 N1 N2\n", "ReadVDElement()", "VDElement is lack!", nullptr},
        {"GUI_Element  Joint  J1 N1 N1a JP1 1\n", "ReadFakeJointElement()", "FakeJointElement is lack!",
         "FakeJointElement is lack!"},
    };
    // The messages are emptied in every round because the checks compare the whole list, and a box
    // from an earlier round would count against a later one.
    for (const Case& c : cases) {
        ElementDB::Instance()->Clear();
        ui.messages.clear();
        ReadKORVAL fresh;
        // The short record stands between two good beam-columns, which are read.
        const std::string body =
            std::string("Element  BeamColumn  B1 N1 N2 S1\n") + c.line + "Element  BeamColumn  B2 N3 N4 S1\n";
        const ReadResult result = fresh.ReadFile(WriteFile("short.ipt", "KORVAL\nT\nkN\nm\n" + body + "STOP\n"));
        ASSERT_TRUE(result.completed) << c.line;
        ElementDB* store = ElementDB::Instance();
        // The bad line costs its own element and nothing else: B2, which stands after it, is read
        // as well.
        EXPECT_EQ(store->GetElementCount(), 2) << c.line;
        EXPECT_NE(Line("B1"), nullptr) << c.line;
        EXPECT_NE(Line("B2"), nullptr) << c.line;
        ASSERT_EQ(result.errorLog.count(c.operation), 1u) << c.line;
        // The beam B1 has index 2, so the short line after it has 3. The list must hold this
        // single entry.
        EXPECT_EQ(result.errorLog.at(c.operation), std::vector<std::string>{std::string("INDEX = [3]:") + c.message})
            << c.line;
        if (c.shown != nullptr)
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.shown}) << c.line;
        else
            EXPECT_TRUE(ui.messages.empty()) << c.line;
    }
}

// An engine element line shorter than its type takes stops the engine ("The number of parameters
// is wrong!"); no element of the model stands for it, so the read is refused, naming the line.
TEST_F(ReadKORVALElements, ShortEngineLinesRefuseTheRead)
{
    struct Case {
        const char* line;
        int least;
    };
    // Every line here is one token short of the least its type takes. The beam-column has 5 where
    // 6 are needed, the panel 8 where 9 are.
    const Case cases[] = {
        {"Element  BeamColumn  E1 N1 N2\n", 6},        {"Element  Truss  T1 N1 N2 STEEL\n", 7},
        {"Element  Damper  D1 N1 N2 STEEL 1\n", 8},    {"Element  BilinearDamper  D1 N1 N2 STEEL 1 50 300\n", 10},
        {"Element  Panel  P1 N1 N2 N4 N3 STEEL\n", 9}, {"Element  Joint  J1 N1 N1a STEEL 5000\n", 8},
    };
    for (const Case& c : cases) {
        ElementDB::Instance()->Clear();
        ReadKORVAL fresh;
        const std::string body =
            std::string("Element  BeamColumn  B1 N1 N2 S1\n") + c.line + "Element  BeamColumn  B2 N3 N4 S1\n";
        const ReadResult result = fresh.ReadFile(WriteFile("short.ipt", "KORVAL\nT\nkN\nm\n" + body + "STOP\n"));
        EXPECT_FALSE(result.completed) << c.line;
        // The number in the message is worked out from the line by the program's own splitting, so
        // runs of spaces do not count as tokens.
        const std::size_t tokens = Format::SplitTokens(c.line).size();
        EXPECT_NE(result.message.find("line 6: "), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("\nthe line holds " + std::to_string(tokens) +
                                      " tokens where the analysis program reads at least " + std::to_string(c.least) +
                                      "; it stops on the line, and the model holds no such line; complete the line"),
                  std::string::npos)
            << result.message;
    }
}

TEST_F(ReadKORVALElements, EveryKindReadsALineOfItsTokenCountAndNotOneTokenLess)
{
    // The count of an engine line is the one the engine's grammar gives its type word; the
    // graphical program's own GUI_Element lines are not in the grammar.
    const auto countOf = [](const ReadKORVAL::ElementKind& kind) {
        // For a GUI_Element kind the count is taken from the reader's own table; for an engine
        // kind it is looked up in the grammar by type word.
        if (kind.gui) return kind.tokens;
        for (const Format::TypeRow& row : Format::TypesOf("Element"))
            if (Format::SameName(row.word, kind.word)) return static_cast<unsigned>(row.tokens);
        // A word the grammar does not know gives 0 along with the failure, and the ASSERT_GT in
        // the loop below then ends the test before a line is built from it.
        ADD_FAILURE() << kind.word << " is no type word of the grammar";
        return 0u;
    };
    // The kind's line of n tokens: its nodes (the panel's corners in order) in their tokens, "1"
    // in every other.
    const auto lineOf = [](const ReadKORVAL::ElementKind& kind, unsigned n) {
        // The corners run around the panel's edge. A line element takes the first two of them, N1
        // and N2, and so gets two different ends.
        static const char* const corners[] = {"N1", "N2", "N4", "N3"};
        std::string text = std::string(kind.gui ? "GUI_Element " : "Element ") + std::string(kind.word) + " K1";
        // The keyword, the type word and the name K1 fill tokens 0 to 2, so filling starts at 3
        // and stops when the line has n tokens.
        for (unsigned k = 3; k < n; ++k)
            text += std::string(" ") +
                    (k >= kind.firstNode && k < kind.firstNode + kind.nodes ? corners[k - kind.firstNode] : "1");
        return text + "\n";
    };
    // Looks for K1 in all three lists, so that the loop need not know which kind of element a row
    // makes.
    const auto made = [] { return Line("K1") != nullptr || Panel("K1") != nullptr || Joint("K1") != nullptr; };

    for (const ReadKORVAL::ElementKind& kind : ReadKORVAL::kElementKinds) {
        const unsigned count = countOf(kind);
        // firstNode + nodes - 1 is the place of the last node. The count has to be greater, so
        // that a line of that length holds all its nodes: a panel with nodes at 3 to 6 needs more
        // than 6 tokens.
        ASSERT_GT(count, kind.firstNode + kind.nodes - 1) << kind.word;
        // The full count has to work and one token less has to fail, which pins the limit from
        // both sides.
        for (const unsigned n : {count, count - 1}) {
            ElementDB::Instance()->Clear();
            ui.messages.clear();
            ReadKORVAL fresh;
            const std::string line = lineOf(kind, n);
            // "1" names a material, as a panel's or joint's engine line must.
            const ReadResult result =
                fresh.ReadFile(WriteFile("count.ipt", "KORVAL\nT\nkN\nm\nMaterial Elastic 1 1\n" + line + "STOP\n"));
            // An engine line one token short stops the engine, and the read is refused.
            ASSERT_EQ(result.completed, kind.gui || n == count) << line;
            if (n == count) {
                EXPECT_TRUE(made()) << line;
                EXPECT_EQ(result.errorLog.count(kind.operation), 0u) << line;
                continue;
            }
            // For a short engine line the refusal checked above is the whole result; the skipping
            // and logging below concern records.
            if (!kind.gui) continue;
            EXPECT_FALSE(made()) << line;
            const std::string message = std::string(kind.what) + " is lack!";
            ASSERT_EQ(result.errorLog.count(kind.operation), 1u) << line;
            // The index is 3 because the Material line comes first and has index 2.
            EXPECT_EQ(result.errorLog.at(kind.operation), std::vector<std::string>{"INDEX = [3]:" + message}) << line;
            EXPECT_EQ(ui.messages, kind.shown ? std::vector<std::string>{message} : std::vector<std::string>{}) << line;
        }
    }
}

TEST_F(ReadKORVALElements, RecordsNamingMissingNodesAreSkippedAndLogged)
{
    struct Case {
        const char* line;
        const char* operation;
    };
    // A record on a missing node is skipped and filed; an engine line on one stops the engine,
    // and the open is refused, naming it.
    const Case cases[] = {
        {"GUI_Element  Truss  T1 N1 N9 S1\n", "ReadTrussElement()"},
        {"GUI_Element  VD_Element  D1 N9 N2 VD1\n", "ReadVDElement()"},
        {"GUI_Element  Joint  J1 N9 N1a JP1 1 0\n", "ReadFakeJointElement()"},
    };
    for (const Case& c : cases) {
        ElementDB::Instance()->Clear();
        ReadKORVAL fresh;
        const ReadResult result =
            fresh.ReadFile(WriteFile("nodes.ipt", std::string("KORVAL\nT\nkN\nm\n") + c.line + "STOP\n"));
        // The read completes even though its one element line was dropped; the log is where the
        // loss shows.
        ASSERT_TRUE(result.completed) << c.line;
        EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0) << c.line;
        ASSERT_EQ(result.errorLog.count(c.operation), 1u) << c.line;
        EXPECT_EQ(result.errorLog.at(c.operation), std::vector<std::string>{"INDEX = [2]:Node N9 doesn't exist!"})
            << c.line;
    }
    // Nothing was made for the skipped records.
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("T1_SEC"), nullptr);
    EXPECT_EQ(PanelElementPropertiesFactory::Instance()->Find("P1_PEP"), nullptr);
    EXPECT_EQ(JointElementPropertiesFactory::Instance()->Find("J1_JEP"), nullptr);
    EXPECT_TRUE(ui.messages.empty());

    // One engine line of each kind with N9 as an end or corner, the six-degree-of-freedom joint
    // included. Here the read is refused and not merely logged.
    for (const char* line :
         {"Element  BeamColumn  E1 N1 N9 S1\n", "Element  Truss  T1 N9 N2 STEEL 1\n",
          "Element  Damper  D1 N1 N9 STEEL 1 2\n", "Element  BilinearDamper  D1 N1 N9 STEEL 1 50 300 1\n",
          "Element  Panel  P1 N1 N2 N9 N3 STEEL 0.2\n", "Element  Joint  J1 N1 N9 STEEL 5000 RZ\n",
          "Element  SixDJoint  J1 N1 N9 STEEL STEEL STEEL STEEL STEEL STEEL 0 0 0 0 0 0\n"}) {
        ElementDB::Instance()->Clear();
        ReadKORVAL fresh;
        const ReadResult result =
            fresh.ReadFile(WriteFile("nodes.ipt", std::string("KORVAL\nT\nkN\nm\n") + line + "STOP\n"));
        EXPECT_FALSE(result.completed) << line;
        EXPECT_NE(result.message.find(" of line 5 names the node N9, which the file does not define; the analysis "
                                      "program stops on it, and the model holds no element on a missing node"),
                  std::string::npos)
            << result.message;
        // The refused read must not leave a half-built element in the store either.
        EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0) << line;
    }
}

TEST_F(ReadKORVALElements, KindsTheProgramDoesNotHoldAreKeptAsTextWithTheirNodes)
{
    // Four lines of different standing: an engine kind and a record kind that are kept as text, a
    // six-degree-of-freedom joint that becomes an element, and an ordinary beam-column. The
    // numbers beside them are the log's INDEX.
    const ReadResult result = Read("Element FiberBeamColumn COL N1 N3 5 RECT 1.0e6 0 0\n"  // 2
                                   "Element  SixDJoint  J1  N1  N1a  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  "
                                   "0  0.5  0  0  0  7  1  1  2  1  1  1  0 0  \n"  // 3
                                   "GUI_Element  Gap  G1  N1  N2\n"                 // 4
                                   "Element BeamColumn C1 N1 N3 S1\n");             // 5
    ASSERT_TRUE(result.completed);
    EXPECT_NE(Line("C1"), nullptr);
    // The kept FiberBeamColumn line is 1, the joint 2 and this beam-column 3. An engine line kept
    // as text uses up a number; the Gap record does not.
    EXPECT_EQ(Line("C1")->number, 3);
    EXPECT_EQ(result.errorLog.count("ReadElementDB()"), 0u);
    // The kept text has single spaces between its tokens, whatever spacing the file had. The
    // joint's line is missing from the list because the model holds that joint.
    const std::vector<std::string> expected = {"Element FiberBeamColumn COL N1 N3 5 RECT 1.0e6 0 0",
                                               "GUI_Element Gap G1 N1 N2"};
    EXPECT_EQ(KeptLineStore::Instance()->Lines(KeptLineStore::Place::Elements), expected);
    // Their nodes are held: the first line naming each; a node no kept line names is not.
    for (const auto& [node, line] : std::vector<std::pair<std::string, std::size_t>>{{"N1", 0}, {"N3", 0}, {"N2", 1}}) {
        const std::string* user = KeptLineStore::Instance()->LineUsingNode(node);
        ASSERT_NE(user, nullptr) << node;
        EXPECT_EQ(*user, expected[line]) << node;
    }
    // N1a is used by the joint, but the joint is an element and its line is not kept, so this
    // store knows nothing of the node.
    EXPECT_EQ(KeptLineStore::Instance()->LineUsingNode("N1a"), nullptr);
    EXPECT_EQ(KeptLineStore::Instance()->LineUsingNode("STEEL"), nullptr);
    // Emptied once its checks are done, so that these lines do not stay behind in the shared
    // store.
    KeptLineStore::Instance()->Clear();

    // A six-degree-of-freedom joint's engine line is a joint of the model, on a set of its own.
    ASSERT_NE(Joint("J1"), nullptr);
    EXPECT_EQ(Joint("J1")->number, 2);
    EXPECT_FALSE(Joint("J1")->outputResponse);
    const JointElementProperties* own = Joint("J1")->properties;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetTag(), "J1_JEP");
    EXPECT_EQ(own->GetTypeWord(), "6DJOINT_ELEMENT");
    // The six materials of the line go to the six directions in turn, and the set is typed as a
    // six-degree-of-freedom one.
    for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof)
        EXPECT_EQ(own->GetDofMaterial(dof), steel) << dof;
    // After the materials come six values of c and then six of eta. The odd ones, 0.5 and 7 in c
    // and 2 in eta, would show a shift by one place or a swap of the two groups.
    EXPECT_EQ(own->c, (std::array<float, 6>{0, 0.5F, 0, 0, 0, 7}));
    EXPECT_EQ(own->eta, (std::array<float, 6>{1, 1, 2, 1, 1, 1}));
    // The second half uses J1 again. Both the joint and the set J1_JEP are removed, so that what
    // is found afterwards can come from the second read alone.
    ElementDB::Instance()->Clear();
    JointElementPropertiesFactory::Instance()->Clear();

    // With its GUI_Element record a six-degree-of-freedom joint comes back through its set.
    ElementDB::Instance()->Clear();
    auto* six = new JointElementProperties("JP6", "6DJOINT_ELEMENT");
    // Steel and an eta of 1 in every direction are what the engine line below carries, so the
    // record naming JP6 agrees with its engine line.
    for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof) {
        six->SetDofMaterial(dof, steel);
        six->eta[dof] = 1.0F;
    }
    JointElementPropertiesFactory::Instance()->Add(six);
    ReadKORVAL fresh;
    const ReadResult withRecord = fresh.ReadFile(
        WriteFile("six.ipt", "KORVAL\nT\nkN\nm\n"
                             "Element  SixDJoint  J1  N1  N1a  STEEL  STEEL  STEEL  STEEL  STEEL  STEEL  "
                             "0  0  0  0  0  0  1  1  1  1  1  1  1 0  \n"
                             "GUI_Element  Joint  J1  N1  N1a  JP6  1 0  \n"
                             "STOP\n"));
    ASSERT_TRUE(withRecord.completed);
    EXPECT_TRUE(withRecord.errorLog.empty());
    ASSERT_NE(Joint("J1"), nullptr);
    // The joint points at the set JP6 that the record names, and not at one made from the engine
    // line.
    EXPECT_EQ(Joint("J1")->properties, six);
    // The number is that of the Element line; the record that follows it does not raise it.
    EXPECT_EQ(Joint("J1")->number, 1);
}

TEST_F(ReadKORVALElements, CommaDecimalLocaleChangesNothing)
{
    // Has to exist before the read starts and stays in force through the checks, until the end of
    // the test.
    const CommaDecimalLocale comma;
    // The fractions are spread over an area, an angle, a stiffness coefficient and the joint
    // values, since each goes through the reading of another kind of line or field.
    ASSERT_TRUE(Read("Element  Truss   T1 N1 N3 STEEL 12.5  0 1  0 0 0  0  \n"
                     "Element  BeamColumn  B1 N1 N2 S1 0 0 1 0 0 0 0 22.5 4.5\n"
                     "Element  Joint  J1  N1  N1a  STEEL  2.5e3  0  0 0  2.5  -0.75  3\n")
                    .completed);
    EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("T1_SEC")->properties[0], 12.5);
    EXPECT_EQ(Line("B1")->angle, 22.5F);
    // The line ends after the first coefficient, token 14, so 4.5 is ii of the Z group. Parsing
    // that stopped at the point would give 4, which is also the default.
    EXPECT_EQ(Line("B1")->stiffnessCoefficients[0], 4.5F);
    EXPECT_EQ(Joint("J1")->properties->nodeK, (std::array<float, 3>{2.5F, -0.75F, 3.0F}));
}

}  // namespace
