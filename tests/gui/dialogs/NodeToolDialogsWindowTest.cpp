// The node inspector, the quick rearrangement and the constraint editor opened as the user opens
// them: each gets its objects of the moment, and emptying the model closes every open one (two
// inspectors included) before its objects go.
#include "dialogs/TDefineConstraintForm.h"
#include "dialogs/TPointDataForm.h"
#include "dialogs/TQuickRearrangeNodesForm.h"
#include "dialogs/TRearrangeConstraintForm.h"
#include "main/support/MainFormFixture.h"
#include "model/Node.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <memory>
#include <vector>

namespace {

// Drives a real main form through the handlers that open node dialogs, then checks what each
// dialog received and that closing the model destroys it. The fixture registers the dialog classes
// and makes three nodes, two of them at the same point. The test puts those nodes into the form's
// selected and picked lists, runs a handler, and finds the resulting window among the form's
// children or by its dialog name. The constraint editor is reached through the define dialog
// instead, so that one has to be open first.
class NodeToolWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TPointDataForm>();
        Register<TQuickRearrangeNodesForm>();
        Register<TDefineConstraintForm>();
        Register<TRearrangeConstraintForm>();
        a = MakeNode("A", 0, 3, 0, true);
        b = MakeNode("B", 5, 3, 0, true);
        twin = MakeNode("A2", 0, 3, 0, false);
    }
    // The open windows of the dialog class, in the order made.
    template <class Dialog>
    static std::vector<Dialog*> Open(TMainForm& form)
    {
        std::vector<Dialog*> open;
        // Only direct children are searched, so a window parented to another dialog would not be
        // found here.
        for (QWidget* window : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->isVisible())
                open.push_back(dialog);
        return open;
    }

    Node *a = nullptr, *b = nullptr, *twin = nullptr;
};

TEST_F(NodeToolWindowTest, EachOpensOnItsObjectsAndEmptyingTheModelClosesThem)
{
    TMainForm form;
    form.SelectedNodes = {a, b};
    form.ShowPointDataExecute(nullptr);
    const std::vector<TPointDataForm*> inspectors = Open<TPointDataForm>(form);
    // Fatal on a mismatch, because the next lines index both entries.
    ASSERT_EQ(inspectors.size(), 2U);
    EXPECT_EQ(inspectors[0]->windowTitle().toStdString(), "Node : A");
    EXPECT_EQ(inspectors[1]->windowTitle().toStdString(), "Node : B");

    form.PickedNodes = {a, b};
    form.PickedSecondaryNodes = {twin};
    form.QuickRearrangeNodesExecute(nullptr);
    auto* rearrange = dynamic_cast<TQuickRearrangeNodesForm*>(form.OpenDialog(DialogNames::TQuickRearrangeNodesForm));
    ASSERT_NE(rearrange, nullptr);
    // B is picked too but has no secondary node at (5,3,0), so two prime nodes and one secondary
    // give a single pair.
    EXPECT_EQ(rearrange->NodePairs, (std::vector<std::pair<Node*, Node*>>{{a, twin}}));

    Constraint* floor = ConstraintDB::Instance()->CreateConstraint("F1");
    // Attach order matters: A goes first and is shown as the master in Edit1, which leaves B as
    // the one entry in ListBox1.
    a->SetConstraint(floor);
    b->SetConstraint(floor);
    form.DefineConstraint1Click(nullptr);
    auto* define = dynamic_cast<TDefineConstraintForm*>(form.OpenDialog(DialogNames::TDefineConstraintForm));
    ASSERT_NE(define, nullptr);
    define->ComboBox1->setEditText("F1");
    define->SpeedButton3Click();  // Edit
    auto* editor = dynamic_cast<TRearrangeConstraintForm*>(define->Editor.data());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Edit_Tag->text().toStdString(), "F1");
    EXPECT_EQ(editor->Edit1->text().toStdString(), "A");
    EXPECT_EQ(editor->ListBox1->count(), 1);

    // QPointer becomes null when its widget is destroyed, so the windows can be checked after
    // closing without touching freed memory.
    std::vector<QPointer<QWidget>> open{inspectors[0], inspectors[1], rearrange, editor};
    for (const QPointer<QWidget>& window : open) ASSERT_TRUE(window && window->isVisible());
    form.CloseAllExecute(nullptr);
    // No event loop runs in the test, so deletions queued by deleteLater happen only when sent
    // here; without this the pointers could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : open) EXPECT_TRUE(window.isNull());
}

}  // namespace
