/*
 * Drives the rigid end zone dialog through its own widgets and checks what reaches the zone store,
 * the recorded messages and questions, and the recorded calls on the dialog's context. A test
 * fills the edits, picks a mode in the radio group and clicks the OK button, then compares the
 * store and the fields with what that mode should leave. The dialog and the tests share one store
 * singleton, so zones put in directly and zones added through the dialog are seen by both. Tests
 * that need existing zones store them before they construct the dialog.
 */
#include "dialogs/TDefineREZForm.h"

#include "dialogs/DialogContext.h"
#include "files/ModelFile.h"
#include "files/ModelFileSession.h"
#include "model/support/RecordingUi.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Elements are only counted by a zone, never dereferenced: a stand-in address does.
LineElement* ElementAt(int& place) { return reinterpret_cast<LineElement*>(&place); }

class DefineREZFormTest : public ::testing::Test {
protected:
    // The singleton outlives a test, so zones left by other code in the same process are dropped
    // before the test counts or looks up anything.
    void SetUp() override { store->Clear(); }
    void TearDown() override
    {
        // Zones still hold the address of a member of this fixture, so it is taken off them before
        // the fixture goes. The loop also covers zones that never had it attached.
        for (REZ* zone : store->GetZones()) zone->DetachElement(ElementAt(user));
        store->Clear();
    }

    // Picks the tag in the list, as the user does.
    static void Choose(TDefineREZForm& dialog, const QString& tag)
    {
        // Setting the text from code does not emit textActivated, which Qt sends only for a user's
        // choice, so the signal is emitted by hand.
        dialog.ComboBox1->setEditText(tag);
        emit dialog.ComboBox1->textActivated(tag);
    }
    // Tag, then Xi, Yi, Zi, Xj, Yj, Zj.
    static void Enter(TDefineREZForm& dialog, const QString& tag, const std::array<const char*, 6>& offsets)
    {
        dialog.LabeledEdit7->setText(tag);
        SetOffsets(dialog, offsets);
    }
    // Leaves the tag field alone, so a test can change the offsets of a zone already chosen.
    static void SetOffsets(TDefineREZForm& dialog, const std::array<const char*, 6>& offsets)
    {
        // The array order ties each offset to its field: index 4, for example, is LabeledEdit5,
        // which the dialog's messages call Yj.
        QLineEdit* edits[] = {dialog.LabeledEdit1, dialog.LabeledEdit2, dialog.LabeledEdit3,
                              dialog.LabeledEdit4, dialog.LabeledEdit5, dialog.LabeledEdit6};
        for (std::size_t i = 0; i < offsets.size(); ++i) edits[i]->setText(offsets[i]);
    }
    static std::vector<QString> Offsets(const TDefineREZForm& dialog)
    {
        return {dialog.LabeledEdit1->text(), dialog.LabeledEdit2->text(), dialog.LabeledEdit3->text(),
                dialog.LabeledEdit4->text(), dialog.LabeledEdit5->text(), dialog.LabeledEdit6->text()};
    }
    // The mode doubles as the radio item's index, so the enum values must follow the order of the
    // buttons. The click runs its handler before it returns, so results can be checked at once.
    static void Ok(TDefineREZForm& dialog, TDefineREZForm::Mode mode)
    {
        dialog.RadioGroup1->SetItemIndex(mode);
        dialog.BitBtn1->click();
    }
    static std::vector<QString> Items(const QComboBox* combo)
    {
        std::vector<QString> items;
        for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i));
        return items;
    }
    // The six offsets all differ, so a swapped field or end shows up in a comparison. The fixture
    // never deletes the zone; the pointer returned is only for looking at it.
    REZ* Stored(const std::string& tag)
    {
        auto* zone = new REZ(tag, {1, 2, 3}, {4, 5, 6});
        EXPECT_TRUE(store->Add(zone));
        return zone;
    }

    RecordingUi ui;
    RecordingContext services;
    REZFactory* store = REZFactory::Instance();
    int user = 0;
};

TEST_F(DefineREZFormTest, AnAddedZoneIsStoredShownAndSavedToTheModelFile)
{
    TDefineREZForm dialog(services);
    EXPECT_EQ(dialog.windowTitle(), "Define Rigid End Zone");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.RadioGroup1->ItemIndex(), TDefineREZForm::AddMode);

    Enter(dialog, "A", {"0.5", "0", "0", "0", "0", "0"});
    Ok(dialog, TDefineREZForm::AddMode);
    REZ* zone = store->Find("A");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->offsetI, (std::vector<double>{0.5, 0, 0}));
    EXPECT_EQ(zone->offsetJ, (std::vector<double>{0, 0, 0}));
    // The length is that of the offset vector, here sqrt(0.5² + 0 + 0). 0.5 is exact in binary, so
    // comparing floats for equality holds.
    EXPECT_EQ(zone->lengthI, 0.5F);
    EXPECT_EQ(zone->lengthJ, 0.0F);
    // The list shows the new tag without choosing it; the fields are emptied.
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"A"}));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "A");
    EXPECT_EQ(dialog.CurrentREZ, nullptr);
    EXPECT_EQ(dialog.LabeledEdit7->text(), "");
    EXPECT_EQ(Offsets(dialog), std::vector<QString>(6, "0."));
    // Adding makes no call on the context, unlike a completed Edit, which enables saving and
    // repaints.
    EXPECT_TRUE(services.calls.empty());

    // A small and a large value bring out the number format: the fields show 1.000E-03 and 12345.
    // while the model file below has 0.001 and 12345.
    Enter(dialog, "B", {"0.001", "0", "0", "0", "0", "12345"});
    Ok(dialog, TDefineREZForm::AddMode);
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"A", "B"}));
    Choose(dialog, "B");
    EXPECT_EQ(Offsets(dialog), (std::vector<QString>{"1.000E-03", "0.", "0.", "0.", "0.", "12345."}));
    Choose(dialog, "A");
    EXPECT_EQ(dialog.CurrentREZ, zone);
    EXPECT_EQ(dialog.LabeledEdit7->text(), "A");
    EXPECT_EQ(Offsets(dialog), (std::vector<QString>{"0.5", "0.", "0.", "0.", "0.", "0."}));
    EXPECT_TRUE(ui.messages.empty());

    // Removes itself with its contents at the end of the test; the stream declared later is closed
    // before that, as locals are destroyed in reverse order.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("rez.ipt").toStdString();
    ModelFileSession session;
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    std::ifstream saved(path);
    std::vector<std::string> zones;
    for (std::string line; std::getline(saved, line);)
        if (line.rfind("RigidEndZone", 0) == 0) zones.push_back(line);
    EXPECT_EQ(zones, (std::vector<std::string>{"RigidEndZone  A  0.5  0  0  0  0  0",
                                               "RigidEndZone  B  0.001  0  0  0  0  12345"}));
}

TEST_F(DefineREZFormTest, AddRefusesAMissingInvalidOrDuplicateTagAndAnOffsetThatIsNoNumber)
{
    Stored("A");
    TDefineREZForm dialog(services);
    struct Case {
        const char* tag;
        const char* yi;
        std::vector<std::string> messages;
    };
    // An empty tag is refused without a message. The last row uses a free, valid tag, so that only
    // the bad Yi can stop the add.
    const Case cases[] = {
        {"", "0", {}},
        {"Undefined!", "0", {"Invalid Tag!"}},
        {"A", "0", {"Duplicate Tag!"}},
        {"C", "abc", {"Yi: 'abc' is not a number"}},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        Enter(dialog, c.tag, {"1", c.yi, "0", "0", "0", "0"});
        Ok(dialog, TDefineREZForm::AddMode);
        EXPECT_EQ(ui.messages, c.messages) << c.tag;
        // Only the zone stored at the start may be there; a refused add also keeps the typed tag,
        // while a successful one empties the field.
        EXPECT_EQ(store->GetZones().size(), 1U) << c.tag;
        EXPECT_EQ(dialog.LabeledEdit7->text(), c.tag) << c.tag;
    }
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(DefineREZFormTest, ATagOnlyChoosesAZoneWhenOneHasIt)
{
    Stored("AB");
    TDefineREZForm dialog(services);
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"AB"}));
    // Typed letter by letter: "A" is no tag; the blank is dropped from "Tag" at each change and
    // before the lookup.
    QTest::keyClicks(dialog.ComboBox1->lineEdit(), "A B");
    // The texts "A" and "A " both look up "A", which no zone has, and each leaves the same pair of
    // messages: four in all. The third key gives "A B", looked up as "AB", and adds none.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Operating Error!", "Incorrect Format", "Operating Error!",
                                                     "Incorrect Format"}));
    EXPECT_EQ(dialog.LabeledEdit7->text(), "AB");
    EXPECT_EQ(dialog.CurrentREZ, store->Find("AB"));
    EXPECT_EQ(Offsets(dialog), (std::vector<QString>{"1.", "2.", "3.", "4.", "5.", "6."}));
}

TEST_F(DefineREZFormTest, EditChangesTheOffsetsOnlyWhenAllConvertAndThenRefreshesTheWindow)
{
    REZ* zone = Stored("A");
    TDefineREZForm dialog(services);
    // Nothing chosen yet: nothing asked, nothing done.
    Ok(dialog, TDefineREZForm::EditMode);
    Ok(dialog, TDefineREZForm::DeleteMode);
    EXPECT_TRUE(ui.questions.empty());

    Choose(dialog, "A");
    // A field that is no number leaves the zone as it was, the earlier fields included.
    dialog.LabeledEdit7->setText("Z");
    SetOffsets(dialog, {"3", "0", "4", "0", "x", "0"});
    Ok(dialog, TDefineREZForm::EditMode);
    // Stops the test here if no question was asked, since the next lines index the first one. The
    // question comes before the fields are converted, so it is recorded even though Yj then fails.
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Modify A?");
    EXPECT_EQ(ui.questions[0].caption, "Please note");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Yj: 'x' is not a number"}));
    EXPECT_EQ(zone->offsetI, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(services.calls.empty());

    // Cancel changes nothing either.
    dialog.LabeledEdit5->setText("0");
    // Serves one question only; with no answer queued a question counts as confirmed, as the Edit
    // before and the one after show.
    ui.answers = {false};
    Ok(dialog, TDefineREZForm::EditMode);
    EXPECT_EQ(zone->offsetI, (std::vector<double>{1, 2, 3}));

    Ok(dialog, TDefineREZForm::EditMode);
    EXPECT_EQ(zone->offsetI, (std::vector<double>{3, 0, 4}));
    EXPECT_EQ(zone->offsetJ, (std::vector<double>{0, 0, 0}));
    // Worked out anew from the edited offsets: sqrt(3² + 0² + 4²) = 5.
    EXPECT_EQ(zone->lengthI, 5.0F);
    EXPECT_EQ(zone->lengthJ, 0.0F);
    // Edit goes by the chosen zone, not by the tag field: the "Z" typed there neither renames A
    // nor makes a new zone.
    EXPECT_EQ(zone->GetTag(), "A");
    EXPECT_EQ(store->Find("Z"), nullptr);
    // One pair of calls for three confirmed or cancelled attempts: only the Edit that changed the
    // zone refreshes the window.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"EnableSaveButton", "RepaintViews"}));
}

TEST_F(DefineREZFormTest, DeleteKeepsAZoneInUseAndForgetsTheOneItRemoves)
{
    Stored("A")->AttachElement(ElementAt(user));
    REZ* b = Stored("B");
    TDefineREZForm dialog(services);

    Choose(dialog, "A");
    Ok(dialog, TDefineREZForm::DeleteMode);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"It has observers!"}));
    EXPECT_NE(store->Find("A"), nullptr);
    // A refused delete leaves the zone chosen and its tag shown, whereas the successful one below
    // empties the fields.
    EXPECT_EQ(dialog.LabeledEdit7->text(), "A");

    Choose(dialog, "B");
    Ok(dialog, TDefineREZForm::DeleteMode);
    EXPECT_EQ(ui.questions.back().text, "Remove B?");
    EXPECT_EQ(ui.questions.back().caption, "Please note");
    EXPECT_EQ(store->Find("B"), nullptr);
    EXPECT_EQ(Items(dialog.ComboBox1), (std::vector<QString>{"A"}));
    EXPECT_EQ(dialog.ComboBox1->currentText(), "");
    EXPECT_EQ(dialog.LabeledEdit7->text(), "");
    EXPECT_EQ(Offsets(dialog), std::vector<QString>(6, "0."));
    // The removed zone is no longer the dialog's: a later Edit asks nothing and changes nothing.
    const std::size_t asked = ui.questions.size();
    Ok(dialog, TDefineREZForm::EditMode);
    EXPECT_EQ(ui.questions.size(), asked);
    EXPECT_EQ(b->offsetI, (std::vector<double>{1, 2, 3}));
}

// Dialogs share the store: one destroys the zones nobody uses, among them the zone the others
// show. Their Edit and Delete find no zone of that tag and do nothing; once a zone is added again
// under the tag, it is the one they work on.
TEST_F(DefineREZFormTest, AZoneDestroyedByAnotherDialogIsNeverTouchedAgain)
{
    Stored("A");
    // The attached element keeps U out of the redundant zones, so A is the only one the delete
    // below removes.
    Stored("U")->AttachElement(ElementAt(user));
    TDefineREZForm first(services);
    TDefineREZForm third(services);
    TDefineREZForm second(services);
    Choose(first, "A");
    Choose(third, "A");
    Choose(second, "U");

    Ok(second, TDefineREZForm::DeleteRedundantMode);
    EXPECT_EQ(ui.questions.back().text, "Delete Redundant REZs?");
    EXPECT_EQ(ui.questions.back().caption, "Please note");
    EXPECT_EQ(Items(second.ComboBox1), (std::vector<QString>{"U"}));
    EXPECT_EQ(second.CurrentREZ, nullptr);
    EXPECT_EQ(second.ComboBox1->currentText(), "");
    EXPECT_EQ(second.LabeledEdit7->text(), "");
    EXPECT_EQ(Offsets(second), std::vector<QString>(6, "0."));
    // The rest of the test depends on A being gone, so it stops here otherwise.
    ASSERT_EQ(store->Find("A"), nullptr);

    const std::size_t asked = ui.questions.size();
    SetOffsets(first, {"7", "0", "0", "0", "0", "0"});
    Ok(first, TDefineREZForm::EditMode);
    Ok(first, TDefineREZForm::DeleteMode);
    EXPECT_EQ(ui.questions.size(), asked);
    EXPECT_EQ(first.CurrentREZ, nullptr);
    // All three dialogs share this context, so the check covers the redundant delete as well as
    // the two attempts in the first dialog.
    EXPECT_TRUE(services.calls.empty());

    // The new A starts with zero offsets, so the 7 found at the end can only come from the third
    // dialog's Edit, which had chosen the destroyed A and was not touched in between.
    Enter(second, "A", {"0", "0", "0", "0", "0", "0"});
    Ok(second, TDefineREZForm::AddMode);
    SetOffsets(third, {"7", "0", "0", "0", "0", "0"});
    Ok(third, TDefineREZForm::EditMode);
    EXPECT_EQ(ui.questions.back().text, "Modify A?");
    EXPECT_EQ(store->Find("A")->offsetI, (std::vector<double>{7, 0, 0}));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
