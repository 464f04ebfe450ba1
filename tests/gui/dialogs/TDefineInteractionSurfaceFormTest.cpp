/*
 * Drives the interaction surface dialog through its own widgets and checks what reaches the
 * surface store, the cells and the recorded messages. A test that needs stored surfaces adds them
 * before it builds the dialog, because the tag list is filled from the store at construction. It
 * then picks a tag, fills the rows, sets a mode and presses OK, which acts on the mode and the
 * text as they stand at that moment. The store is one shared instance and is emptied before and
 * after each test. Surfaces are mostly compared through the line they write, which shows kind, tag
 * and numbers at once.
 */
#include "dialogs/TDefineInteractionSurfaceForm.h"

#include "model/support/RecordingUi.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sections are only counted by a surface, never dereferenced: a stand-in address does.
SectionFlyweight* SectionAt(int& place) { return reinterpret_cast<SectionFlyweight*>(&place); }

using Form = TDefineInteractionSurfaceForm;

// Position in the list is the table row: the tag is row 0 and number i of a surface is row i + 1,
// so pPB, the fourth number, stands in row 4.
const std::vector<QString> kSteelKeys = {"Tag", "pMA", "pPA", "pMB",    "pPB",   "pME",
                                         "pPE", "pMF", "pPF", "Alpha1", "Alpha2"};
// Differs from the steel names in rows 5 to 8 only; the type changes what these four numbers are
// called, not where they are kept.
const std::vector<QString> kRCKeys = {"Tag", "pMA", "pPA", "pMB",    "pPB",   "pMC",
                                      "pPC", "pMD", "pPD", "Alpha1", "Alpha2"};

class DefineInteractionSurfaceFormTest : public ::testing::Test {
protected:
    // The store outlives the fixture, so surfaces left by an earlier test would show up in the
    // list and in the counts.
    void SetUp() override { store->Clear(); }
    void TearDown() override
    {
        for (InteractionSurface* surface : store->GetSurfaces()) surface->DetachSection(SectionAt(user));
        store->Clear();
    }

    // Hands back the pointer it was given, so a test can compare it with what the store finds
    // later and read the surface after the dialog has worked on it.
    InteractionSurface* Stored(InteractionSurface* surface)
    {
        EXPECT_TRUE(store->Add(surface));
        return surface;
    }
    static std::string Line(const InteractionSurface& surface)
    {
        std::ostringstream out;
        surface.Write(out);
        return out.str();
    }

    // Picks the tag in the list, as the user does.
    static void Choose(Form& dialog, const QString& tag)
    {
        dialog.ComboBox1->setEditText(tag);
        // Setting the text from code does not send textActivated, which Qt keeps for a choice made
        // by the user, so the signal is sent by hand.
        emit dialog.ComboBox1->textActivated(tag);
    }
    static void SetValue(Form& dialog, int row, const QString& text)
    {
        dialog.ValueListEditor1->item(row, 1)->setText(text);
    }
    // The tag, then the ten numbers.
    static void Enter(Form& dialog, const QString& tag, const std::array<const char*, 10>& numbers)
    {
        SetValue(dialog, 0, tag);
        for (int i = 0; i < 10; ++i) SetValue(dialog, i + 1, numbers[i]);
    }
    // Clicks the real button so that its clicked signal goes out; the enum value serves as the
    // button's index.
    static void ClickType(Form& dialog, Form::Kind kind) { dialog.ISTypeRadioGroup->Button(kind)->click(); }
    static void Ok(Form& dialog, Form::Mode mode)
    {
        // The mode has to be set before the click, since OK chooses between add, edit and delete
        // by it.
        dialog.RadioGroup1->SetItemIndex(mode);
        dialog.BitBtn1->click();
    }
    static std::vector<QString> Keys(const Form& dialog)
    {
        std::vector<QString> keys;
        for (int row = 0; row < Form::RowCount; ++row) keys.push_back(dialog.Key(row));
        return keys;
    }
    static std::vector<QString> Values(const Form& dialog)
    {
        std::vector<QString> values;
        for (int row = 0; row < Form::RowCount; ++row) values.push_back(dialog.Value(row));
        return values;
    }
    static std::vector<QString> Items(const QComboBox* combo)
    {
        std::vector<QString> items;
        for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i));
        return items;
    }

    RecordingUi ui;
    InteractionSurfaceDB* store = InteractionSurfaceDB::Instance();
    int user = 0;
};

TEST_F(DefineInteractionSurfaceFormTest, TheTypeRenamesTheMiddleRowsAndKeepsEveryValue)
{
    Stored(new SteelInteractionSurface("W2", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    Stored(new ConcreteInteractionSurface("C1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    Form dialog;
    EXPECT_EQ(dialog.windowTitle(), "Define Interaction Surface");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.ValueListEditor1->horizontalHeaderItem(0)->text(), "Parament");
    EXPECT_EQ(dialog.ValueListEditor1->horizontalHeaderItem(1)->text(), "Value");
    EXPECT_FALSE(dialog.ValueListEditor1->item(3, 0)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(dialog.ValueListEditor1->item(3, 1)->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(dialog.RadioGroup1->ItemIndex(), Form::AddMode);
    EXPECT_EQ(dialog.ISTypeRadioGroup->ItemIndex(), Form::SteelKind);
    EXPECT_EQ(Keys(dialog), kSteelKeys);
    // Stored surfaces fill the list but none is shown at first: all the cells are empty until a
    // tag is picked.
    EXPECT_EQ(Values(dialog), std::vector<QString>(Form::RowCount, ""));
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"W2", "C1"}));

    Enter(dialog, "T", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    const std::vector<QString> typed = Values(dialog);
    ClickType(dialog, Form::RCKind);
    EXPECT_EQ(Keys(dialog), kRCKeys);
    EXPECT_EQ(Values(dialog), typed);
    ClickType(dialog, Form::SteelKind);
    EXPECT_EQ(Keys(dialog), kSteelKeys);
    EXPECT_EQ(Values(dialog), typed);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DefineInteractionSurfaceFormTest, ShowingASurfaceTakesItsKindAndFormatsItsNumbers)
{
    // The numbers are picked for the display rule: 0 and 12345 get a bare decimal point, 0.5 and
    // -0.3 stay as they are, and 0.00001 and 2.1e11 turn to exponent form with three decimals.
    InteractionSurface* rc =
        Stored(new ConcreteInteractionSurface("RC1", 0, 0.5, 0.00001, 12345, 5, 6, 7, 8, -0.3, 2.1e11));
    Form dialog;
    Choose(dialog, "RC1");
    EXPECT_EQ(dialog.CurrentSurface, rc);
    EXPECT_EQ(dialog.ISTypeRadioGroup->ItemIndex(), Form::RCKind);
    EXPECT_EQ(Keys(dialog), kRCKeys);
    EXPECT_EQ(Values(dialog), (std::vector<QString>{"RC1", "0.", "0.5", "1.000E-05", "12345.", "5.", "6.", "7.", "8.",
                                                    "-0.3", "2.100E+11"}));

    // A text that is no tag leaves the values and makes Edit do nothing.
    const std::vector<QString> shown = Values(dialog);
    // One more letter makes the text differ from RC1, and the dialog lets go of the surface at
    // that keystroke, without waiting for Return.
    QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_X);
    EXPECT_EQ(dialog.CurrentSurface, nullptr);
    EXPECT_EQ(Values(dialog), shown);
    SetValue(dialog, 1, "42");
    Ok(dialog, Form::EditMode);
    // Number 0 is the cell of row 1, where 42 was typed: with no current surface, Edit writes
    // nothing and gives no message either.
    EXPECT_EQ(rc->numbers[0], 0.0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DefineInteractionSurfaceFormTest, AddChecksTheTagAndNumbersAndNamesTheTypeOfADuplicate)
{
    Form dialog;
    struct Case {
        const char* tag;
        const char* pMB;
        Form::Kind kind;
        std::string message;
    };
    // The order matters, as the cases share one store. The fourth adds S1 as steel; the last two
    // then meet that tag, and the message depends on the chosen type: the same kind gives the
    // failed add, the other kind the duplicate.
    const Case cases[] = {
        {"", "3", Form::SteelKind, "Input Error!"},
        {"S1", "", Form::SteelKind, "Please define a section completely!"},
        {"S1", "abc", Form::RCKind, "Please define a section completely!"},
        {"S1", "3", Form::SteelKind, ""},
        {"S1", "3", Form::SteelKind, "Add to DataBase failed"},
        {"S1", "3", Form::RCKind, "Duplicate Interaction Surface!"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ClickType(dialog, c.kind);
        // All cells are entered again for each case, because a successful add empties them.
        Enter(dialog, c.tag, {"1", "2", c.pMB, "4", "5", "6", "7", "8", "9", "10"});
        Ok(dialog, Form::AddMode);
        EXPECT_EQ(ui.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.tag << " " << c.pMB;
        ASSERT_LE(store->GetSurfaces().size(), 1U);
    }
    ASSERT_EQ(store->GetSurfaces().size(), 1U);
    EXPECT_EQ(Line(*store->Find("S1")), "InteractionSurface  Steel  S1  1  2  3  4  5  6  7  8  9  10\n");
    // A refused add leaves no surface shown; the list holds the one added, as its text.
    EXPECT_EQ(dialog.CurrentSurface, nullptr);
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"S1"}));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "S1");
    EXPECT_TRUE(ui.questions.empty());

    // A successful add empties the values and shows the new surface's tag.
    ClickType(dialog, Form::RCKind);
    Enter(dialog, "R1", {"0.5", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    Ok(dialog, Form::AddMode);
    EXPECT_EQ(dialog.CurrentSurface, store->Find("R1"));
    EXPECT_EQ(Values(dialog), std::vector<QString>(Form::RowCount, ""));
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"S1", "R1"}));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "R1");
    EXPECT_EQ(Line(*store->Find("R1")), "InteractionSurface  RC  R1  0.5  2  3  4  5  6  7  8  9  10\n");
}

// Each refused edit leaves the surface's tag and numbers as they were; a complete one renames it
// through the store and keeps its kind whatever "Type" shows.
TEST_F(DefineInteractionSurfaceFormTest, EditChecksEverythingFirstAndKeepsTheSurfacesKind)
{
    InteractionSurface* rc = Stored(new ConcreteInteractionSurface("R", 0.1234567, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    Stored(new SteelInteractionSurface("S", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    const std::string before = Line(*rc);
    Form dialog;
    struct Case {
        const char* tag;
        const char* pPB;
        std::string message;
    };
    // The bad entries are an empty tag, the tag of another surface, and a pPB that is text or
    // empty. In the last two the new tag R2 is free, so finding the surface still under R shows
    // that no rename happens before the numbers are read.
    const Case cases[] = {
        {"", "4", "Input Error!"},
        {"S", "4", "Duplicate Interaction Surface!"},
        {"R2", "x", "pPB: 'x' is not a number"},
        {"R2", "", "pPB: '' is not a number"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        // Picking R again reloads its cells, so the bad text of the previous case does not leak
        // into this one.
        Choose(dialog, "R");
        SetValue(dialog, 0, c.tag);
        // A valid change in a row above the bad pPB: were numbers stored as they are read, 99
        // would already be in the surface when row 4 fails.
        SetValue(dialog, 2, "99");
        SetValue(dialog, 4, c.pPB);
        Ok(dialog, Form::EditMode);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.tag << " " << c.pPB;
        EXPECT_EQ(Line(*rc), before) << c.tag << " " << c.pPB;
        EXPECT_EQ(store->Find("R"), rc);
        EXPECT_EQ(dialog.CurrentSurface, rc);
    }

    ui.messages.clear();
    Choose(dialog, "R");
    ClickType(dialog, Form::SteelKind);
    SetValue(dialog, 0, "R2");
    SetValue(dialog, 2, "99");
    Ok(dialog, Form::EditMode);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(rc->GetTypeWord(), "RC");
    EXPECT_EQ(rc->GetTag(), "R2");
    // The first number, shown rounded and left alone, keeps its stored value.
    EXPECT_EQ(rc->numbers, (InteractionSurface::Numbers{0.1234567, 99, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(store->Find("R2"), rc);
    EXPECT_EQ(store->Find("R"), nullptr);
    // A successful edit lets go of the surface, so it has to be picked again before another edit
    // can reach it.
    EXPECT_EQ(dialog.CurrentSurface, nullptr);
    // The list is refilled only later; the values stay.
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"R", "S"}));
    EXPECT_EQ(dialog.Value(0), "R2");
    dialog.FillSurfaceList();
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"R2", "S"}));
}

// A section without a surface reads "0" in the model file: Add and a renaming Edit refuse the tag
// "0", saying so, and change nothing; a surface that a file holds under "0" is still edited.
TEST_F(DefineInteractionSurfaceFormTest, TheTagZeroIsRefusedSinceTheModelFileReadsItAsNone)
{
    const std::string message = "\"0\" cannot name an interaction surface: the model file reads \"0\" as none.";
    InteractionSurface* s1 = Stored(new SteelInteractionSurface("S1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    // The store itself accepts this tag, as the helper checks, so the refusal tested below is made
    // by the dialog.
    InteractionSurface* zero = Stored(new ConcreteInteractionSurface("0", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    const std::string s1Line = Line(*s1);
    Form dialog;
    dialog.show();
    dialog.activateWindow();
    // The cell editor is found through the application's focus widget, which is null while no
    // window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // A cell typed into as the user does: picked, F2, the text, Return.
    const auto type = [&dialog](int row, const char* text) {
        QTableWidget* table = dialog.ValueListEditor1;
        table->setFocus();
        table->setCurrentCell(row, 1);
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // If F2 opened no editor, the focus would still be on the table and the keys would go
        // there.
        ASSERT_NE(editor, table);
        // Selects the old text so that the typed text replaces it; Return then commits the editor
        // to the cell.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const auto choose = [&dialog](const char* tag) {
        QLineEdit* edit = dialog.ComboBox1->lineEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, tag);
    };
    // The mode's button clicked on its circle, then OK.
    const auto press = [&dialog](Form::Mode mode) {
        QRadioButton* button = dialog.RadioGroup1->Button(mode);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        // A click that missed would leave the former mode, and OK would run the wrong action.
        ASSERT_EQ(dialog.RadioGroup1->ItemIndex(), mode);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    };

    // Add.
    ASSERT_NO_FATAL_FAILURE(type(0, "0"));
    const char* numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // A fatal assertion inside a lambda leaves only the lambda, so the wrapper is what stops the
    // test here.
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(type(i + 1, numbers[i]));
    ASSERT_EQ(dialog.Value(0), "0");
    ASSERT_NO_FATAL_FAILURE(press(Form::AddMode));
    // The tag is also taken, by an RC surface while the dialog stands on steel, yet the only
    // message is the one about "0": that check comes before the duplicate one.
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    EXPECT_EQ(store->GetSurfaces().size(), 2U);
    EXPECT_EQ(store->Find("0"), zero);
    EXPECT_TRUE(dialog.isVisible());

    // Edit of S1 renamed to "0".
    ui.messages.clear();
    choose("S1");
    ASSERT_EQ(dialog.CurrentSurface, s1);
    ASSERT_NO_FATAL_FAILURE(type(0, "0"));
    ASSERT_NO_FATAL_FAILURE(type(1, "42"));
    ASSERT_NO_FATAL_FAILURE(press(Form::EditMode));
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    EXPECT_EQ(Line(*s1), s1Line);
    EXPECT_EQ(store->Find("S1"), s1);

    // The surface read under "0" keeps its tag and takes new numbers.
    ui.messages.clear();
    choose("0");
    ASSERT_EQ(dialog.CurrentSurface, zero);
    // The tag cell is left alone, and an unchanged "0" is accepted; only pMA changes, from 1 to
    // 42.
    ASSERT_NO_FATAL_FAILURE(type(1, "42"));
    ASSERT_NO_FATAL_FAILURE(press(Form::EditMode));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(Line(*zero), "InteractionSurface  RC  0  42  2  3  4  5  6  7  8  9  10\n");
}

TEST_F(DefineInteractionSurfaceFormTest, DeleteRemovesAtOnceUnlessUsedAndForgetsTheShownSurface)
{
    // The attached section makes A count as used, which is what blocks its deletion.
    Stored(new SteelInteractionSurface("A", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10))->AttachSection(SectionAt(user));
    InteractionSurface* b = Stored(new SteelInteractionSurface("B", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    Form dialog;
    Choose(dialog, "A");
    Ok(dialog, Form::DeleteMode);
    // Delete goes by the text in the box: A was shown last, but "none" is what is looked up.
    dialog.ComboBox1->setEditText("none");
    Ok(dialog, Form::DeleteMode);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"It has observers!", "The Interaction doesn't exsist!"}));
    EXPECT_EQ(store->GetSurfaces().size(), 2U);
    EXPECT_EQ(dialog.Value(0), "A");

    ui.messages.clear();
    Choose(dialog, "B");
    Ok(dialog, Form::DeleteMode);
    EXPECT_EQ(store->Find("B"), nullptr);
    EXPECT_EQ(Values(dialog), std::vector<QString>(Form::RowCount, ""));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "");
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"A"}));
    EXPECT_EQ(dialog.CurrentSurface, nullptr);
    // A later Edit reaches no surface, the removed one included.
    Enter(dialog, "B2", {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9"});
    Ok(dialog, Form::EditMode);
    // Reads B after its removal from the store, so the test needs the surface to stay alive once
    // it is no longer listed.
    EXPECT_EQ(Line(*b), "InteractionSurface  Steel  B  1  2  3  4  5  6  7  8  9  10\n");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.empty());
}

}  // namespace
