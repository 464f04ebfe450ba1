// A number typed into a dialog that is no number, or one beyond single precision, is refused
// with a message naming the field and the text typed; the dialog stays open and nothing changes.
// Each dialog is worked as the user works it: the field focused, the text typed over it, OK (or
// the add button) pressed with the mouse.
#include "dialogs/GridLineDialogs.h"
#include "dialogs/PropertySetForm.h"
#include "dialogs/TAssignElementLoadForm.h"
#include "dialogs/TAssignNodeLinearSpringForm.h"
#include "dialogs/TDefineJEPForm.h"
#include "dialogs/TDefineNewNodeForm.h"
#include "dialogs/TDefinePEPForm.h"
#include "dialogs/TSelectionForm.h"
#include "dialogs/TSetDisplayItemForm.h"
#include "dialogs/support/AssignmentFixture.h"
#include "model/CompositeElementLoad.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// One dialog opened on its field: the window, the field typed into, the button pressed, and
// what must still hold afterwards (nothing applied).
struct Opened {
    // A QPointer, so the test can ask whether the window survived the press. The two raw pointers
    // below belong to that window and are valid only while it lives.
    QPointer<QWidget> window;
    QLineEdit* field = nullptr;
    QAbstractButton* press = nullptr;
    // Run after the press and before the window is closed, since a check may read the dialog's own
    // widgets.
    std::function<void()> unchanged;
};

// Each opener builds one dialog on the model made in SetUp, brings it to the point where a single
// number is left to type, and returns an Opened with its own check. The test body then drives
// every dialog through the same steps.
class FieldMessagesTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 6, 12}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 5}}};
        GridDB::Instance()->currentInclinedPlane = nullptr;
        n1 = MakeNode("N1", 0, 0, 0);
        n2 = MakeNode("N2", 6, 0, 0);
        // A spring already in place gives NodalSpring a value that a wrongly applied entry would
        // change or remove.
        n1->springs = {{"Kux", 2.0F}};
        beam = Line(kBeamColumn, "B1", n1, n2);
        LoadCaseFactory::Instance()->FindLoadCase("DL");
        NodeDB::Instance()->DiscardChanges();
    }
    void TearDown() override
    {
        // Windows the test loop has already freed are null here and skipped. What remains, for
        // example after a failed assertion left the loop early, is deleted before the base fixture
        // is torn down, as the dialogs were built on its context.
        for (const QPointer<QWidget>& window : windows)
            if (!window.isNull()) delete window.data();
        FreeClosedWindows();
        AssignmentFixture::TearDown();
    }
    // Records the dialog for TearDown and hands back the same pointer with its own type, so an
    // opener can still reach the dialog's widgets.
    template <class Dialog>
    Dialog* Made(Dialog* dialog)
    {
        windows.emplace_back(dialog);
        return dialog;
    }

public:
    // The dialogs, each opened as the main window opens it (public: the test table points at them).
    Opened JointProperties()
    {
        auto* d = Made(new TDefineJEPForm(context));
        d->show();
        // The tag is filled in so that a blank one cannot be the cause of the message.
        d->Edit_Tag->setText("J9");
        return {d, d->Ki_Edit, d->OkButton,
                [] { EXPECT_TRUE(JointElementPropertiesFactory::Instance()->Sets().empty()); }};
    }
    Opened PanelProperties()
    {
        auto* d = Made(new TDefinePEPForm(context));
        d->show();
        d->Edit_Tag->setText("P9");
        return {d, d->Thickness_Edit, d->OkButton,
                [] { EXPECT_TRUE(PanelElementPropertiesFactory::Instance()->Sets().empty()); }};
    }
    Opened NewNode()
    {
        auto* d = Made(new TDefineNewNodeForm(context));
        d->Fill();
        d->show();
        d->Edit1->setText("C");
        // Counted before the button is pressed and captured by value, so the check compares with
        // the store as it stood when the dialog was opened.
        const std::size_t count = NodeDB::Instance()->primaryNodes.size();
        return {d, d->LabeledEdit_POS_Y, d->BitBtn1,
                [count] { EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), count); }};
    }
    Opened SelectionRange()
    {
        auto* d = Made(new TSelectionForm(context));
        d->show();
        d->Refresh();
        // Set after Refresh, as the last step before the press. A range that was applied despite
        // the bad number would show as a selection other than n2 alone.
        context.selection.SelectedNodes = {n2};
        return {d, d->NX_min, d->BitBtn1,
                [this] { EXPECT_EQ(context.selection.SelectedNodes, std::vector<Node*>{n2}); }};
    }
    Opened GridEntry()
    {
        auto* d = Made(new TEditGridXZForm(context));
        d->Fill();
        d->show();
        // The button here is the one that adds a row, not OK. Both the list on screen, still three
        // rows, and the stored lines must be untouched.
        return {d, d->XOridinate, d->SpeedButton1, [d] {
                    EXPECT_EQ(d->ValueListEditor1->rowCount(), 3);
                    EXPECT_EQ(GridDB::Instance()->gridLines.at(ViewPlaneYZ), (std::vector<float>{0, 6, 12}));
                }};
    }
    Opened DisplayItems()
    {
        auto* d = Made(new TSetDisplayItemForm(context));
        d->Fill();
        d->show();
        // Copied into the check, because the local is gone by the time the check runs.
        const float before = context.settings.ColumnLineSize;
        return {d, d->Edit2, d->BitBtn1, [this, before] {
                    EXPECT_EQ(context.settings.ColumnLineSize, before);
                    EXPECT_TRUE(context.calls.empty());
                }};
    }
    Opened NodalSpring()
    {
        auto* d = Made(new TAssignNodeLinearSpringForm(context));
        d->SetNodes({n1});
        d->show();
        return {d, d->Edit(1, 1), d->BitBtn1, [this] {
                    // Comparing doubles exactly is fine here, since 2.0F converts to double
                    // without rounding.
                    EXPECT_EQ(n1->springs, (std::map<std::string, double>{{"Kux", 2.0F}}));
                    EXPECT_TRUE(context.calls.empty());
                }};
    }
    Opened UniformElementLoad()
    {
        auto* d = Made(new TAssignElementLoadForm(context));
        d->SetLineElements({beam});
        d->ComboBox2->setEditText("DL");
        d->RadioGroup2->SetItemIndex(TAssignElementLoadForm::Replace);
        // The page is switched before the field is used, because a widget on a hidden page can
        // take neither focus nor a real click.
        d->PageControl1->setCurrentIndex(1);
        d->show();
        return {d, d->LabeledEdit13, d->BitBtn3, [this] {
                    EXPECT_TRUE(beam->elementLoads.empty());
                    EXPECT_TRUE(context.calls.empty());
                }};
    }

    Node* n1 = nullptr;
    Node* n2 = nullptr;
    LineElement* beam = nullptr;
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(FieldMessagesTest, ABadNumberNamesItsFieldAndTheDialogStaysOpen)
{
    const std::string properties = "Please define the properties completely!\n";
    const std::string invalid = "Invalid Value\n";
    struct Case {
        const char* dialog;
        // A pointer to a member function, so each row can name its opener and the loop can call it
        // on the running fixture.
        Opened (FieldMessagesTest::*open)();
        const char* typed;
        std::string message;
    };
    // The expected text is a prefix, the field's label and the typed text in quotes, as in
    // "Invalid Value", then "Y: 'abc' is not a number". 1e400 is well formed but exceeds even
    // double precision, whose limit is near 1.8e308. The row "2,5" also expects the hint about the
    // decimal point.
    const Case cases[] = {
        {"joint properties", &FieldMessagesTest::JointProperties, "1e400", properties + "Ki: '1e400' is not a number"},
        {"joint properties", &FieldMessagesTest::JointProperties, "abc", properties + "Ki: 'abc' is not a number"},
        {"panel properties", &FieldMessagesTest::PanelProperties, "1e400",
         properties + "Thickness: '1e400' is not a number"},
        {"panel properties", &FieldMessagesTest::PanelProperties, "abc",
         properties + "Thickness: 'abc' is not a number"},
        {"new node", &FieldMessagesTest::NewNode, "1e400", invalid + "Y: '1e400' is not a number"},
        {"new node", &FieldMessagesTest::NewNode, "abc", invalid + "Y: 'abc' is not a number"},
        {"selection range", &FieldMessagesTest::SelectionRange, "1e400",
         invalid + "Node Selection X min: '1e400' is not a number"},
        {"selection range", &FieldMessagesTest::SelectionRange, "abc",
         invalid + "Node Selection X min: 'abc' is not a number"},
        {"grid entry", &FieldMessagesTest::GridEntry, "1e400", invalid + "X Grid: '1e400' is not a number"},
        {"grid entry", &FieldMessagesTest::GridEntry, "abc", invalid + "X Grid: 'abc' is not a number"},
        {"display items", &FieldMessagesTest::DisplayItems, "1e400", invalid + "Column: '1e400' is not a number"},
        {"display items", &FieldMessagesTest::DisplayItems, "abc", invalid + "Column: 'abc' is not a number"},
        {"nodal spring", &FieldMessagesTest::NodalSpring, "", invalid + "Kux: '' is not a number"},
        {"nodal spring", &FieldMessagesTest::NodalSpring, "abc", invalid + "Kux: 'abc' is not a number"},
        {"nodal spring", &FieldMessagesTest::NodalSpring, "2,5",
         invalid + "Kux: '2,5' is not a number; write the decimal point as '.'"},
        {"uniform element load", &FieldMessagesTest::UniformElementLoad, "1e400",
         invalid + "Load/Length: '1e400' is not a number"},
        {"uniform element load", &FieldMessagesTest::UniformElementLoad, "abc",
         invalid + "Load/Length: 'abc' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " '" + c.typed + "'");
        // All rows share one fixture, so both records are emptied first. The message list is
        // compared as a whole, and some checks require that no context call was made, even while
        // the dialog was opening.
        ui.messages.clear();
        context.calls.clear();
        const Opened opened = (this->*c.open)();
        ASSERT_TRUE(opened.window->isVisible());

        opened.field->setFocus();
        opened.field->selectAll();
        // Clears any preset text. In the row with an empty text keyClicks sends nothing, so this
        // key alone produces the empty field.
        QTest::keyClick(opened.field, Qt::Key_Delete);
        QTest::keyClicks(opened.field, c.typed);
        // A validator or input mask could swallow keys. Stopping here makes sure the message is
        // judged against the text that really reached the field.
        ASSERT_EQ(opened.field->text().toStdString(), c.typed);
        QTest::mouseClick(opened.press, Qt::LeftButton);

        EXPECT_EQ(ui.messages, Strings{c.message});
        // Must stop the test on failure, because the next line dereferences the pointer.
        ASSERT_FALSE(opened.window.isNull());
        EXPECT_TRUE(opened.window->isVisible());
        opened.unchanged();
        opened.window->close();
        // Delivers the pending deletion now, so a window that deletes itself on closing is gone
        // before the next row, which often opens the same dialog again.
        FreeClosedWindows();
    }
}

}  // namespace
