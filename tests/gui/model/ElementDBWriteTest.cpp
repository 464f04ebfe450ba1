// The element section of the model file written by the element store: order, element numbers
// (the places in the engine's element result files), naming counters and the file without braces.
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/JointElementProperties.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/VelocityDepProperties.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

class ElementDBWriteTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        db->Clear();
        nodes->Clear();
        AnalysisFactory::Instance()->Clear();
        AnalysisFactory::Instance()->UpdatePatternSets();
        LoadCaseFactory::Instance()->Clear();
    }

    Node* At(float x, float y, float z) { return nodes->AdoptNode(std::make_unique<Node>(++madeNodes, x, y, z)); }
    LineElement* Line(ElementType kind, Node* i, Node* j, const std::string& name = "")
    {
        LineElement* e = db->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
        if (!name.empty()) e->name = name;
        return e;
    }
    PanelElement* Panel(float z)
    {
        return db->AdoptPanelElement(
            std::make_unique<PanelElement>(ViewPlaneXY, At(0, 0, z), At(1, 0, z), At(1, 1, z), At(0, 1, z)));
    }
    JointElement* Joint(JointElementProperties* set)
    {
        Node* primary = At(20, 0, 0);
        Node* twin = At(20, 0, 0);
        twin->primary = 0;
        JointElement* j = db->AdoptJointElement(std::make_unique<JointElement>(primary, twin));
        j->SetJointElementProperties(set);
        return j;
    }
    std::string Written(bool withoutBraces = false)
    {
        std::ostringstream out;
        if (withoutBraces)
            db->WriteWithoutBraces(out);
        else
            db->Write(out);
        return out.str();
    }

    RecordingUi ui;
    ElementDB* db = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    int madeNodes = 0;
    JointElementProperties jointSet{"JS", "JOINT_ELEMENT"};
};

TEST_F(ElementDBWriteTest, ElementsAreNumberedBeamsColumnsBracesPanelsJoints)
{
    Node* a = At(0, 0, 0);
    Node* b = At(5, 0, 0);
    Node* c = At(10, 0, 0);
    Node* d = At(15, 0, 0);
    Node* up = At(0, 3, 0);
    Node* up2 = At(5, 3, 0);
    JointElement* joint = Joint(&jointSet);
    std::vector<AbsElement*> expected{Line(kBeamColumn, a, b),
                                      Line(kTruss, b, c),
                                      Line(kBeamColumn, c, d),
                                      Line(kBeamColumn, a, up),
                                      Line(kBeamColumn, b, up2),
                                      Line(kTruss, a, up2),
                                      Panel(0),
                                      Panel(1),
                                      joint};
    ASSERT_EQ(db->beams.size(), 3U);
    ASSERT_EQ(db->columns.size(), 2U);
    ASSERT_EQ(db->braces.size(), 1U);
    Written();
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(expected[k]->number, static_cast<int>(k + 1)) << k;
    EXPECT_EQ(db->GetElementCount(), 9);
    // Writing counts nothing by kind: the counters of new elements stay as they were.
    const auto counts = std::make_tuple(LineElement::beamColumnCount, LineElement::trussCount);
    Written();
    EXPECT_EQ(std::make_tuple(LineElement::beamColumnCount, LineElement::trussCount), counts);
    joint->SetJointElementProperties(nullptr);
}

// An element without an engine line has no place in the engine's element result files: it is
// numbered 0 and the later elements keep the places the engine gives them.
TEST_F(ElementDBWriteTest, ElementsWithoutAnEngineLineTakeNoPlace)
{
    Node* a = At(0, 0, 0);
    Node* b = At(5, 0, 0);
    Node* c = At(10, 0, 0);
    LineElement* first = Line(kBeamColumn, a, b);
    LineElement* damper = Line(kDamper, b, c);  // no property set
    LineElement* column = Line(kBeamColumn, a, At(0, 3, 0));
    LineElement* brace = Line(kBeamColumn, a, At(5, 3, 0));
    LineElement* trussBrace = Line(kTruss, b, At(10, 3, 0));
    PanelElement* panel = Panel(0);
    JointElement* bare = Joint(nullptr);
    JointElement* set = Joint(&jointSet);

    const std::string text = Written();
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(damper->number, 0);
    EXPECT_EQ(column->number, 2);
    EXPECT_EQ(brace->number, 3);
    EXPECT_EQ(trussBrace->number, 4);
    EXPECT_EQ(panel->number, 5);
    EXPECT_EQ(bare->number, 0);
    EXPECT_EQ(set->number, 6);
    EXPECT_EQ(db->GetElementCount(), 6);

    // The gravity file without braces: the beam-column brace has no line either.
    const std::string frameOnly = Written(true);
    EXPECT_EQ(brace->number, 0);
    EXPECT_EQ(trussBrace->number, 3);
    EXPECT_EQ(panel->number, 4);
    EXPECT_EQ(set->number, 5);
    EXPECT_EQ(db->GetElementCount(), 5);
    EXPECT_EQ(frameOnly.find("Element  BeamColumn   " + brace->name + " "), std::string::npos);
    EXPECT_NE(text.find("Element  BeamColumn   " + brace->name + " "), std::string::npos);

    // A damper given a property set of a known damper word takes a place again.
    VelocityDepProperties damperSet("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    damper->SetVelocityDepProperties(&damperSet);
    Written();
    EXPECT_EQ(damper->number, 2);
    EXPECT_EQ(db->GetElementCount(), 7);
    damper->SetVelocityDepProperties(nullptr);
    set->SetJointElementProperties(nullptr);
}

TEST_F(ElementDBWriteTest, NamingCountersContinueAboveTheHighestNumberInUse)
{
    Node* a = At(0, 0, 0);
    Node* b = At(5, 0, 0);
    Node* c = At(10, 0, 0);
    Line(kBeamColumn, a, b, "E7");
    Line(kBeamColumn, b, c, "E12");
    Line(kBeamColumn, c, At(15, 0, 0), "Ex");
    Line(kBeamColumn, a, At(0, 3, 0), "E3a");
    Panel(0)->name = "P4";
    Written();
    EXPECT_EQ(LineElement::serialCount, 12U);
    EXPECT_EQ(PanelElement::panelCount, 4);
    auto made = std::make_unique<LineElement>(kBeamColumn, a, c);
    EXPECT_EQ(made->name, "E13");
}

// The analysis program compares element names of all kinds without case: a beam "j5", a truss
// "P8" and a panel "e20" keep the joint, panel and line counters above them, so no element drawn
// after the save takes a name the program would run as the same element.
TEST_F(ElementDBWriteTest, NamingCountersPassNamesOfEveryKindInEitherCase)
{
    Node* a = At(0, 0, 0);
    Node* b = At(5, 0, 0);
    Line(kBeamColumn, a, b, "j5");
    Line(kTruss, b, At(10, 0, 0), "P8");
    Panel(0)->name = "e20";
    Written();
    EXPECT_EQ(LineElement::serialCount, 20U);
    EXPECT_EQ(PanelElement::panelCount, 8);
    EXPECT_EQ(JointElement::jointCount, 5);
    const auto line = std::make_unique<LineElement>(kBeamColumn, a, b);
    EXPECT_EQ(line->name, "E21");
    const auto joint = std::make_unique<JointElement>(a, b);
    EXPECT_EQ(joint->name, "J6");
}

// A beam with a gravity load, a truss column, a damper brace, a panel and a joint without property
// set: every element's lines in the order beams, columns, braces, panels, joints, then the loads.
TEST_F(ElementDBWriteTest, SectionInOrderWithTheLoadsLast)
{
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "G1";
    gravity->patternFactors = {{"DL", 1.0F}};
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));
    AnalysisFactory::Instance()->UpdatePatternSets();
    Node* a = At(0, 0, 0);
    Node* b = At(4, 0, 0);
    Node* top = At(0, 3, 0);
    LineElement* beam = Line(kBeamColumn, a, b);
    Line(kTruss, a, top);
    Line(kDamper, b, top);
    PanelElement* panel = Panel(5);
    Joint(nullptr);
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto uniform = std::make_unique<UniformElementLoad>("DL");
    uniform->direction = "GRAVITY";
    uniform->value = 3.0F;
    load->Add(std::move(uniform));
    ASSERT_TRUE(beam->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), std::move(load)));

    std::ostringstream panelLines;
    panel->Write(panelLines);
    // Uniform 3 downwards over 4: 6 up at each end, 4 about z at I and -4 at J.
    const std::string expected = "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0 E1_ElemCase 1 0  0  0   \n"
                                 "Element  Truss   E2 N1 N3 Undefined!  Undefined!  0 0  0 0 0  0  \n"
                                 "GUI_Element  Truss   E2 N1 N3 Undefined!  0 0  0 0 0  0  \n"
                                 "GUI_Element  VD_Element  E3 N2 N3 Undefined!  0 0  0  \n" +
                                 panelLines.str() +
                                 "GUI_Element  Joint  J1  N8  N9  Undefined!  0 0  \n"
                                 "GUI_ElementLoad FEF DL  E1   UniformElementLoad GRAVITY 3\n"
                                 "ElemLoadCase  E1_ElemCase  E1_DL  1  \n"
                                 "ElementLoad  FEF  E1_DL  0  0  6  0  0  0  4  0  6  0  0  0  -4  \n"
                                 "\n";
    EXPECT_EQ(Written(), expected);
}

}  // namespace
