// "Set Node Degrees of Freedom" and "Define a New Node": the degree-of-freedom groups they share,
// the fast-set rows, the partners of "Identical to", and adding nodes one after another.
#include "dialogs/TAssignNodeRestraintForm.h"
#include "dialogs/TDefineNewNodeForm.h"

#include "dialogs/NodeDofGroups.h"
#include "dialogs/support/AssignmentFixture.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::int32_t>;
constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t I = Node::kIdenticalTo;
using Items = std::array<int, 6>;
constexpr int Act = NodeDofGroups::Active;
constexpr int Idt = NodeDofGroups::IdenticalTo;
constexpr int Res = NodeDofGroups::Restrained;

Items ItemsOf(const NodeDofGroups& groups)
{
    Items items{};
    for (int dof = 0; dof < 6; ++dof) items[dof] = groups.Groups[dof]->ItemIndex();
    return items;
}

// Each group's colour and partner box follow its item.
void ExpectColoured(const NodeDofGroups& groups)
{
    for (int dof = 0; dof < 6; ++dof) {
        const int item = groups.Groups[dof]->ItemIndex();
        const QColor colour = groups.Groups[dof]->palette().color(QPalette::Window);
        const QColor expected = item == Idt   ? QColor(128, 128, 0)
                                : item == Res ? QColor(128, 0, 0)
                                              : QColor(0, 128, 128);
        EXPECT_EQ(colour, expected) << NodeDofGroups::DofWords[dof];
        EXPECT_EQ(groups.Partners[dof]->isEnabled(), item == Idt) << NodeDofGroups::DofWords[dof];
    }
}

class NodeDofDialogsTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        n1 = MakeNode("N1", 0, 0, 0);
        n2 = MakeNode("N2", 0, 3, 0);
        n3 = MakeNode("N3", 0, 120, 40);
        MakeNode("S1", 0, 3, 0, false);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AssignmentFixture::TearDown();
    }
    QPointer<TAssignNodeRestraintForm> Restraints(const std::vector<Node*>& nodes)
    {
        auto* dialog = new TAssignNodeRestraintForm(context);
        dialog->SetNodes(nodes);
        dialog->show();
        return dialog;
    }
    template <class Dialog>
    static bool Closed(const QPointer<Dialog>& dialog)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }

    Node* n1 = nullptr;
    Node* n2 = nullptr;
    Node* n3 = nullptr;
};

// The fast-set buttons, and OK with "Pin" on three nodes.
TEST_F(NodeDofDialogsTest, FastSetRowsAndTheirColours)
{
    QPointer<TAssignNodeRestraintForm> dialog = Restraints({n1, n2, n3});
    EXPECT_EQ(dialog->windowTitle(), "Set Node Degrees of Freedom");
    EXPECT_EQ(ItemsOf(*dialog->DOF), (Items{Act, Act, Act, Act, Act, Act}));
    ExpectColoured(*dialog->DOF);
    const std::vector<std::pair<QPushButton*, Items>> rows{
        {dialog->SpeedButton1, {Res, Res, Res, Res, Res, Res}},
        {dialog->SpeedButton3, {Act, Res, Act, Act, Act, Act}},  // "Roller": the vertical translation only
        {dialog->SpeedButton4, {Act, Act, Act, Act, Act, Act}},
        {dialog->SpeedButton2, {Res, Res, Res, Act, Act, Act}},
    };
    for (const auto& [button, items] : rows) {
        button->click();
        EXPECT_EQ(ItemsOf(*dialog->DOF), items) << button->text().toStdString();
        ExpectColoured(*dialog->DOF);
    }
    n2->linkedNodeNames[0] = "N1";
    n2->dofFlags[0] = I;
    dialog->BitBtn1->click();
    for (const Node* node : {n1, n2, n3}) {
        EXPECT_EQ(node->dofFlags, (Codes{R, R, R, F, F, F})) << node->name;
        EXPECT_EQ(node->linkedNodeNames, (std::array<std::string, 6>{})) << node->name;
        EXPECT_EQ(node->supportFlag, 1) << node->name;  // the support symbol follows
    }
    EXPECT_EQ(context.calls, (std::vector<std::string>{"ClearSelection", "RepaintViews"}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(Closed(dialog));
}

// One node is shown as it is: the caption names it, its states, its partner while that node exists.
TEST_F(NodeDofDialogsTest, OneNodeShowsItsStatesAndPartners)
{
    n2->dofFlags = {R, R, R, F, F, F};
    QPointer<TAssignNodeRestraintForm> dialog = Restraints({n2});
    EXPECT_EQ(dialog->windowTitle(), "Set Node Degrees of Freedom: node N2");
    EXPECT_EQ(ItemsOf(*dialog->DOF), (Items{Res, Res, Res, Act, Act, Act}));
    ExpectColoured(*dialog->DOF);
    // The partner boxes list the ordinary nodes only.
    ASSERT_EQ(dialog->DOF->Partners[0]->count(), 3);
    EXPECT_EQ(dialog->DOF->Partners[0]->itemText(2), "N3");
    dialog->close();

    Node* n7 = MakeNode("N7", 9, 9, 9);
    n2->dofFlags = {I, F, F, F, F, F};
    n2->linkedNodeNames[0] = "N7";
    dialog = Restraints({n2});
    EXPECT_EQ(ItemsOf(*dialog->DOF), (Items{Idt, Act, Act, Act, Act, Act}));
    EXPECT_EQ(dialog->DOF->Partners[0]->currentText(), "N7");
    EXPECT_TRUE(dialog->DOF->Partners[0]->isEnabled());
    dialog->close();

    // The partner gone, the tie still stands on the node (and in its DOF line): it shows as it is.
    NodeDB::Instance()->RemoveNode(n7);
    dialog = Restraints({n2});
    EXPECT_EQ(ItemsOf(*dialog->DOF), (Items{Idt, Act, Act, Act, Act, Act}));
    EXPECT_EQ(dialog->DOF->Partners[0]->currentText(), "N7");
    EXPECT_TRUE(ui.messages.empty());
}

// Each degree of freedom reads its own group and box: an empty box is active, a typed secondary
// node is taken.
TEST_F(NodeDofDialogsTest, EachDegreeOfFreedomTakesItsOwnPartner)
{
    QPointer<TAssignNodeRestraintForm> dialog = Restraints({n1});
    NodeDofGroups& dof = *dialog->DOF;
    dof.Groups[0]->SetItemIndex(Idt);    // UX identical, box left empty: active
    dof.Partners[1]->setEditText("N2");  // UY active, whatever its box holds
    dof.Groups[4]->SetItemIndex(Idt);
    dof.Partners[4]->setEditText("N3");
    dof.Groups[5]->SetItemIndex(Idt);
    dof.Partners[5]->setEditText("S1");
    dof.Groups[2]->SetItemIndex(Res);
    dialog->BitBtn1->click();
    EXPECT_EQ(n1->dofFlags, (Codes{F, F, R, F, I, I}));
    EXPECT_EQ(n1->linkedNodeNames, (std::array<std::string, 6>{"", "", "", "", "N3", "S1"}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(Closed(dialog));
}

// A partner that names no node, or one of the nodes being set, is refused by its degree of
// freedom; no node changes and the dialog stays open.
TEST_F(NodeDofDialogsTest, PartnersNamingNoNodeOrTheNodeItselfAreRefused)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"N99", "RY is identical to N99, but no node bears that tag."},
        {"N2", "RY is identical to N2, the node itself: a node cannot follow its own degree of freedom."},
    };
    for (const auto& [partner, message] : cases) {
        ui.messages.clear();
        context.calls.clear();
        QPointer<TAssignNodeRestraintForm> dialog = Restraints({n1, n2});
        dialog->SpeedButton1->click();
        dialog->DOF->Groups[4]->SetItemIndex(Idt);
        dialog->DOF->Partners[4]->setEditText(QString::fromStdString(partner));
        dialog->BitBtn1->click();
        EXPECT_EQ(ui.messages, std::vector<std::string>{message});
        EXPECT_EQ(n1->dofFlags, (Codes{F, F, F, F, F, F}));
        EXPECT_EQ(n2->dofFlags, (Codes{F, F, F, F, F, F}));
        EXPECT_TRUE(context.calls.empty());
        EXPECT_FALSE(Closed(dialog));
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    }
}

// A tie to a node the model does not define (as a model file may give it) shows with its partner's
// tag, and OK keeps it, also when another degree of freedom changes; another tag that names no
// node is still refused.
TEST_F(NodeDofDialogsTest, ATieToANodeTheModelDoesNotDefineIsKept)
{
    n1->dofFlags = {F, F, R, F, I, F};
    n1->linkedNodeNames = {"", "", "", "", "N 99", ""};
    struct Case {
        const char* title;
        int changedDof;  // -1: none
        const char* partner;
        Codes codes;
        std::vector<std::string> messages;
    };
    for (const Case& c : {Case{"OK as shown", -1, "N 99", {F, F, R, F, I, F}, {}},
                          Case{"RZ restrained", 5, "N 99", {F, F, R, F, I, R}, {}},
                          Case{"another missing tag",
                               -1,
                               "N98",
                               {F, F, R, F, I, F},
                               {"RY is identical to N98, but no node bears that tag."}}}) {
        SCOPED_TRACE(c.title);
        n1->dofFlags = {F, F, R, F, I, F};
        ui.messages.clear();
        QPointer<TAssignNodeRestraintForm> dialog = Restraints({n1});
        EXPECT_EQ(ItemsOf(*dialog->DOF), (Items{Act, Act, Res, Act, Idt, Act}));
        EXPECT_EQ(dialog->DOF->Partners[4]->currentText(), "N 99");
        if (c.changedDof >= 0) dialog->DOF->Groups[c.changedDof]->SetItemIndex(Res);
        dialog->DOF->Partners[4]->setEditText(c.partner);
        dialog->BitBtn1->click();
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(n1->dofFlags, c.codes);
        EXPECT_EQ(n1->linkedNodeNames[4], "N 99");
        if (!Closed(dialog)) dialog->close();
    }
}

class DefineNewNodeTest : public NodeDofDialogsTest {
protected:
    QPointer<TDefineNewNodeForm> Open()
    {
        auto* dialog = new TDefineNewNodeForm(context);
        dialog->Fill();
        dialog->show();
        return dialog;
    }
};

TEST_F(DefineNewNodeTest, TagDropsBlanksOneMessageEach)
{
    QPointer<TDefineNewNodeForm> dialog = Open();
    dialog->Edit1->setText("N 12");
    EXPECT_EQ(dialog->Edit1->text(), "N12");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Incorrect Format"});
}

// Copying N3 takes its position and makes every degree of freedom identical to it; the node made
// from it is numbered from the running number and keeps the states.
TEST_F(DefineNewNodeTest, CopyingANodeAndAddingInARow)
{
    QPointer<TDefineNewNodeForm> dialog = Open();
    EXPECT_EQ(dialog->CopyComboBox->count(), 3);  // no secondary node offered
    dialog->Edit1->setText("A");
    dialog->CopyComboBox->setCurrentIndex(2);
    EXPECT_EQ(dialog->LabeledEdit_POS_X->text(), "0");
    EXPECT_EQ(dialog->LabeledEdit_POS_Y->text(), "120");
    EXPECT_EQ(dialog->LabeledEdit_POS_Z->text(), "40");
    EXPECT_EQ(ItemsOf(*dialog->DOF), (Items{Idt, Idt, Idt, Idt, Idt, Idt}));
    ExpectColoured(*dialog->DOF);
    for (const QComboBox* partner : dialog->DOF->Partners) EXPECT_EQ(partner->currentText(), "N3");
    EXPECT_EQ(dialog->Edit1->text(), "A");

    NodeDB& store = *NodeDB::Instance();
    const int running = store.nodeCount;
    dialog->BitBtn1->click();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Add the new node to your model?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    Node* a = store.FindNode("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->number, running + 1);
    EXPECT_EQ((std::array<float, 3>{a->x, a->y, a->z}), (std::array<float, 3>{0, 120, 40}));
    EXPECT_EQ(a->dofFlags, (Codes{I, I, I, I, I, I}));
    EXPECT_EQ(a->linkedNodeNames, (std::array<std::string, 6>{"N3", "N3", "N3", "N3", "N3", "N3"}));
    EXPECT_EQ(store.primaryNodes.back(), a);

    // "Restrained" on UX and RZ only; "Identical to" with an empty box is active.
    dialog->Edit1->setText("B");
    dialog->DOF->SetItems({NodeDofGroups::Restrained, NodeDofGroups::IdenticalTo, NodeDofGroups::Active,
                           NodeDofGroups::Active, NodeDofGroups::Active, NodeDofGroups::Restrained});
    dialog->DOF->Partners[1]->setEditText("");
    dialog->BitBtn1->click();
    Node* b = store.FindNode("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->number, running + 2);
    EXPECT_EQ(b->dofFlags, (Codes{R, F, F, F, F, R}));

    dialog->Edit1->setText("A");
    dialog->BitBtn1->click();
    EXPECT_EQ(store.nodeCount, running + 2);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Add the new node sucessfully!", "Add the new node sucessfully!",
                                                     "Duplicatec Tag!"}));
    // The plane view is rebuilt after every OK, whether or not a node was added; the dialog stays.
    const std::vector<std::string> tail{"ShowPlaneComboBoxChange", "ClearSelection", "RepaintViews"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), tail.begin(), tail.end());
    EXPECT_EQ(context.calls, three);
    EXPECT_FALSE(Closed(dialog));
}

// Refusals: a position that is no number, a partner naming no node or the new node itself, and a
// Cancel in the question. Nothing is added and the running number stays.
TEST_F(DefineNewNodeTest, RefusedAdditionsAddNothing)
{
    struct Case {
        const char* x;
        const char* partner;
        bool answer;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        {"abc", "", true, {"Invalid Value\nX: 'abc' is not a number"}},
        {"1", "N99", true, {"UY is identical to N99, but no node bears that tag."}},
        {"1", "C", true, {"UY is identical to C, the node itself: a node cannot follow its own degree of freedom."}},
        {"1", "", false, {}},
    };
    NodeDB& store = *NodeDB::Instance();
    const int running = store.nodeCount;
    const std::size_t count = store.primaryNodes.size();
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.answers = {c.answer};
        QPointer<TDefineNewNodeForm> dialog = Open();
        dialog->Edit1->setText("C");
        dialog->LabeledEdit_POS_X->setText(c.x);
        dialog->DOF->Groups[1]->SetItemIndex(Idt);
        dialog->DOF->Partners[1]->setEditText(c.partner);
        dialog->BitBtn1->click();
        EXPECT_EQ(ui.messages, c.messages) << c.x << " " << c.partner;
        EXPECT_EQ(store.nodeCount, running);
        EXPECT_EQ(store.primaryNodes.size(), count);
        dialog->close();
    }
}

}  // namespace
