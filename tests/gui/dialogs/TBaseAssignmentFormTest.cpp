// The two assignment bases: the three ways the selection is handed over, the unit-pair name, the
// number text and the objects the stores no longer hold.
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "base/units/kipUnit.h"
#include "base/units/mmUnit.h"
#include "dialogs/TBaseElementAssignmentForm.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QLabel>

#include <string>
#include <vector>

namespace {

// What each dialog shows: the current items at the moment ShowCurrentValues ran.
class ElementProbe final : public TBaseElementAssignmentForm {
public:
    void ShowCurrentValues() override { shown.push_back(CurrentLineElement); }
    std::vector<LineElement*> shown;
};

class NodeProbe final : public TBaseNodeAssignmentForm {
public:
    void ShowCurrentValues() override { shown.push_back(CurrentNode); }
    std::vector<Node*> shown;
};

class BaseAssignmentFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        n1 = MakeNode("N1", 0, 0, 0);
        n2 = MakeNode("N2", 5, 0, 0);
        n3 = MakeNode("N3", 5, 3, 0);
        n4 = MakeNode("N4", 0, 3, 0);
        b1 = Line(kBeamColumn, "B1", n1, n2);
        b2 = Line(kTruss, "B2", n2, n3);
        p1 = Panel("P1", n1, n2, n3, n4);
    }
    void TearDown() override
    {
        UnitPair::MakeCurrent("kN-m");
        AssignmentFixture::TearDown();
    }

    Node *n1 = nullptr, *n2 = nullptr, *n3 = nullptr, *n4 = nullptr;
    LineElement *b1 = nullptr, *b2 = nullptr;
    PanelElement* p1 = nullptr;
};

TEST_F(BaseAssignmentFormTest, EachRouteMakesItsCurrentItemAndShowsAsItSays)
{
    // Route A: an empty list is told, and the dialog still fills itself.
    ElementProbe empty;
    empty.SetLineElements({});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"empty "}));
    EXPECT_EQ(empty.shown, (std::vector<LineElement*>{nullptr}));

    ElementProbe lines;
    lines.SetLineElements({b2, b1});
    EXPECT_EQ(lines.CurrentLineElement, b2);
    EXPECT_EQ(lines.shown, (std::vector<LineElement*>{b2}));

    // Route B: the lists as they are, no message; the first of each list becomes current.
    ui.messages.clear();
    ElementProbe panels;
    panels.SetLineElementList({});
    panels.SetPanelElements({p1});
    panels.UpdateCurrentElements();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(panels.shown.empty());
    EXPECT_EQ(panels.CurrentPanelElement, p1);
    EXPECT_EQ(panels.CurrentLineElement, nullptr);
    EXPECT_EQ(panels.CurrentJointElement, nullptr);

    // Route C: one element, shown.
    ElementProbe info;
    info.SetCurrentLineElement(b1);
    EXPECT_EQ(info.shown, (std::vector<LineElement*>{b1}));

    // Nodes: an empty list leaves no current node and still shows; the second list shows nothing.
    NodeProbe nodes;
    nodes.SetNodes({});
    nodes.SetSecondNodes({n3});
    EXPECT_EQ(nodes.shown, (std::vector<Node*>{nullptr}));
    nodes.SetNodes({n2, n1});
    EXPECT_EQ(nodes.CurrentNode, n2);
    EXPECT_EQ(nodes.SecondNodes, (std::vector<Node*>{n3}));
    EXPECT_EQ(nodes.shown, (std::vector<Node*>{nullptr, n2}));
}

TEST_F(BaseAssignmentFormTest, UnitPairNameAndTrailingZeros)
{
    ElementProbe dialog;
    QLabel label("before");
    UnitPair::MakeCurrent("kN-m");
    dialog.ShowUnitName(&label);
    EXPECT_EQ(label.text(), QString("kN-m"));
    ASSERT_NE(dialog.CurrentForceUnit, nullptr);

    // kip with mm (a model file may name them): no pair, the label keeps its text.
    UnitControlCenter::Instance()->SetForceUnit(std::make_unique<kipUnit>());
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<mmUnit>());
    dialog.ShowUnitName(&label);
    EXPECT_EQ(label.text(), QString("kN-m"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"No this Unit type"}));

    const std::vector<std::pair<std::string, std::string>> cases{
        {"3.000", "3."}, {"2.50", "2.5"}, {"0.0", "0."}, {"300", "300"}, {"-12.0100", "-12.01"}};
    for (const auto& [text, cut] : cases) {
        EXPECT_EQ(TBaseElementAssignmentForm::CutTrailingZeros(text), cut) << text;
        EXPECT_EQ(TBaseNodeAssignmentForm::CutTrailingZeros(text), cut) << text;
    }
}

TEST_F(BaseAssignmentFormTest, ObjectsTheStoresNoLongerHoldAreDroppedBeforeUse)
{
    ElementProbe elements;
    elements.SetLineElements({b1, b2});
    elements.SetPanelElements({p1});
    NodeProbe nodes;
    nodes.SetNodes({n1, n2});
    nodes.SetSecondNodes({n3});

    ElementDB::Instance()->DeleteLineElements({b1});
    ElementDB::Instance()->DeletePanelElements({p1});
    // The deletions take the nodes left free (N1, N4) out of the store.
    nodes.SetCurrentNode(n4);
    elements.ShowHeldValues();
    nodes.ShowHeldValues();
    EXPECT_EQ(elements.LineElements, (std::vector<LineElement*>{b2}));
    EXPECT_EQ(elements.CurrentLineElement, nullptr);
    EXPECT_TRUE(elements.PanelElements.empty());
    EXPECT_EQ(elements.shown.back(), nullptr);
    EXPECT_EQ(nodes.CurrentNode, nullptr);
    EXPECT_EQ(nodes.Nodes, (std::vector<Node*>{n2}));
    EXPECT_EQ(nodes.SecondNodes, (std::vector<Node*>{n3}));

    // A cleared model destroys them all: nothing is read through the old pointers.
    ModelFile::ClearModel(session);
    elements.ApplyToHeld();
    nodes.ApplyToHeld();
    EXPECT_TRUE(elements.LineElements.empty());
    EXPECT_TRUE(nodes.Nodes.empty());
    EXPECT_TRUE(nodes.SecondNodes.empty());
}

}  // namespace
