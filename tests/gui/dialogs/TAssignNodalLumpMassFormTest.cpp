// "Assign Nodal Lumped Masses": the same six masses for every selected node.
#include "dialogs/TAssignNodalLumpMassForm.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Masses = std::vector<double>;
using Strings = std::vector<std::string>;

// Texts come in the order of LabeledEdits, which is also the order of the six masses of a node.
Strings Texts(const TAssignNodalLumpMassForm& dialog)
{
    Strings texts;
    for (const QLineEdit* edit : dialog.LabeledEdits) texts.push_back(edit->text().toStdString());
    return texts;
}

class AssignNodalLumpMassFormTest : public NodeDialogFixture<TAssignNodalLumpMassForm> {
protected:
    void Type(TAssignNodalLumpMassForm& dialog, const Strings& texts)
    {
        // Fields beyond the given texts keep what they show; the tests here pass all six.
        for (std::size_t i = 0; i < texts.size(); ++i)
            dialog.LabeledEdits[i]->setText(QString::fromStdString(texts[i]));
    }
};

TEST_F(AssignNodalLumpMassFormTest, OneNodeWithMassesShowsThemUnderItsNameOtherwiseZeros)
{
    struct Case {
        const char* what;
        Masses n1Masses;
        bool both;
        const char* caption;
        Strings texts;
    };
    // Stored masses are shown only for a single node that has some. In the other rows the caption
    // stays general and the fields show zeros, even when one of two nodes has masses.
    const Case cases[] = {
        {"one node with masses", {2.5, 2.5, 0, 0, 0, 0.5}, false, "N1", {"2.5", "2.5", "0.", "0.", "0.", "0.5"}},
        {"a small mass", {1e-4, 0, 0, 0, 0, 0}, false, "N1", {"1.000E-04", "0.", "0.", "0.", "0.", "0."}},
        {"one node without masses", {}, false, "Assign Nodal Lumped Masses", Strings(6, "0.")},
        {"two nodes", {2.5, 2.5, 0, 0, 0, 0.5}, true, "Assign Nodal Lumped Masses", Strings(6, "0.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n1->lumpedMass = c.n1Masses;
        const QPointer<TAssignNodalLumpMassForm> dialog =
            Open(c.both ? std::vector<Node*>{n1, n2} : std::vector<Node*>{n1});
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(Texts(*dialog), c.texts);
        // This button leaves without storing: the masses stay as they were and the context gets no
        // call.
        dialog->BitBtn2Click();
        EXPECT_EQ(n1->lumpedMass, c.n1Masses);
    }
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(AssignNodalLumpMassFormTest, OkGivesEveryNodeTheMassesAnEmptyFieldBeingZero)
{
    struct Case {
        const char* what;
        Strings texts;
        Masses masses;
    };
    // Six zeros, typed or left empty, are stored as an empty vector, the same state as a node that
    // never had masses.
    const Case cases[] = {
        {"typed", {"2.5", "2.5", "0", "0", "0", "0.5"}, {2.5, 2.5, 0, 0, 0, 0.5}},
        {"UY left empty", {"10.5", "", "3", "0", "0", "-1"}, {10.5, 0, 3, 0, 0, -1}},
        {"all zero", {"0", "0", "0", "0", "0", "0"}, {}},
        {"all empty", {"", "", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The nines make sure that a node left untouched, or changed only in part, cannot pass for
        // a correct result.
        n1->lumpedMass = {9, 9, 9, 9, 9, 9};
        context.calls.clear();
        const QPointer<TAssignNodalLumpMassForm> dialog = Open({n1, n2});
        Type(*dialog, c.texts);
        dialog->BitBtn1Click();
        // The closed dialog is destroyed here; before this the pointer could still be set.
        FreeClosedWindows();
        EXPECT_EQ(n1->lumpedMass, c.masses);
        EXPECT_EQ(n2->lumpedMass, c.masses);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(context.calls, (Strings{"EnableSaveButton", "ClearSelection", "RepaintViews"}));
    }
}

// A bad text in a later field left the nodes handled before it with their new masses: every
// field is read before the first node changes.
TEST_F(AssignNodalLumpMassFormTest, ABadFieldChangesNoNodeAndKeepsTheDialogOpen)
{
    n1->lumpedMass = {1, 1, 1, 1, 1, 1};
    const QPointer<TAssignNodalLumpMassForm> dialog = Open({n1, n2});
    // Only the last field is bad. If the fields were read while the nodes were being changed, n1
    // would already hold 2.5 in its first entries.
    Type(*dialog, {"2.5", "2.5", "0", "0", "0", "abc"});

    try {
        dialog->BitBtn1Click();
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "RZ: 'abc' is not a number");
    }
    // Had the dialog closed in spite of the error, this would destroy it and the null check below
    // would fail.
    FreeClosedWindows();

    EXPECT_EQ(n1->lumpedMass, (Masses{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(n2->lumpedMass.empty());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(context.calls.empty());
}

TEST_F(AssignNodalLumpMassFormTest, AnUnchangedOkKeepsTheStoredMassesBitForBit)
{
    // These values do not survive the display: 1.23456789 shows as "1.235", and 1e-7 / 3 has no
    // short decimal form. The comparison is exact, so an OK that parsed unchanged texts would
    // fail.
    const Masses stored{1.23456789, 0.0123456789, 0, 0, 0, 1e-7 / 3};
    n1->lumpedMass = stored;
    const QPointer<TAssignNodalLumpMassForm> dialog = Open({n1});
    ASSERT_EQ(dialog->LabeledEdits[0]->text(), "1.235");

    dialog->BitBtn1Click();

    EXPECT_EQ(n1->lumpedMass, stored);
}

}  // namespace
