// The rigid-end-zone dialogs ask each element that is to take a zone whether the analysis program
// takes it: a zone as long as the element, or longer, is refused naming the element, the model is
// as it was (the save gives the same bytes) and the dialog stays open with what the user typed;
// the analysis program stops on a model built with the refused lengths, and runs the save of a
// kept edit.
#include "dialogs/TAssignREZForm.h"
#include "dialogs/TDefineREZForm.h"
#include "dialogs/support/RecordingContext.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/support/RecordingUi.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "support/EngineRun.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Two fixed-ended beam-columns of length 4 along X: B1 (N1-N2) on the zone Z1, B2 (N2-N3) without
// one, a load at N2; Z2 of the given lengths is used by no element.
std::string ZoneModel(const std::string& zoneOne = "1 1 0 0 0 0", const std::string& zoneTwo = "3 3 0 0 0 0",
                      const std::string& zoneOfB2 = "")
{
    return "KORVAL\nZones\nkN\nm\n"
           "Material Elastic STEEL 2e8\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
           "RigidEndZone Z1 " +
           zoneOne + "\nRigidEndZone Z2 " + zoneTwo +
           "\nNode N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\n"
           "Element BeamColumn B1 N1 N2 S1 Z1\n"
           "Element BeamColumn B2 N2 N3 S1 " +
           zoneOfB2 +
           "\n"
           "LoadPattern NodalLoad DL N2 0 -10 0 0 0 0\n"
           "Analysis Gravity DL 1\n"
           "STOP\n";
}

// Types the text into the field as a user does: everything selected, then the keys.
void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Without the selection the keys would be added to the text already in the field instead of
    // replacing it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// ui keeps the messages and services the calls that a dialog makes, so a test can check both what
// the user was told and that a refused edit asked the window for nothing. Both live through all
// the cases of a test's loop, so each case clears them before it drives its dialog.
class ZoneDialogsTest : public ModelFileTest {
protected:
    void TearDown() override
    {
        // Frees the dialogs still waiting for their deletion while the services they were given
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelFileTest::TearDown();
    }
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    RecordingContext services;
};

TEST_F(ZoneDialogsTest, ModifyingAZoneBeyondAnElementUsingItIsRefused)
{
    struct Case {
        const char* xi;
        const char* xj;
        const char* zone;  // Z1 as a model file writes it
        // Empty for the lengths the dialog is to accept.
        std::string refusal;
    };
    // Against the element length of 4: 2.5 + 2 = 4.5 is too long, and 2 + 2 = 4 leaves nothing
    // between the ends and has a message of its own. The length -3 counts by its size, 3 + 1.5 =
    // 4.5, where a signed sum of -1.5 would pass. 1.5 + 2 = 3.5 fits.
    const Case cases[] = {
        {"2.5", "2", "2.5 2 0 0 0 0",
         "Element B1: its rigid end zone Z1 is not shorter than the element along X (zone 2.5 + 2, element 4)"},
        {"2", "2", "2 2 0 0 0 0", "Element B1: its rigid end zone Z1 leaves the element no length between its ends"},
        {"-3", "1.5", "-3 1.5 0 0 0 0",
         "Element B1: its rigid end zone Z1 is not shorter than the element along X (zone 3 + 1.5, element 4)"},
        {"1.5", "2", "1.5 2 0 0 0 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        OpenText(ZoneModel());
        // The later save is compared with this one, not with the text of ZoneModel, so only a
        // change to the model can make them differ.
        const std::string before = SaveText("before.ipt");
        ui.messages.clear();
        services.calls.clear();
        TDefineREZForm dialog(services);
        dialog.show();
        dialog.ComboBox1->setEditText("Z1");
        // Setting the edit text does not emit textActivated, which Qt sends only for a user's
        // choice, so the test emits it itself.
        emit dialog.ComboBox1->textActivated("Z1");
        dialog.RadioGroup1->SetItemIndex(TDefineREZForm::EditMode);
        Type(dialog.LabeledEdit1, c.xi);
        Type(dialog.LabeledEdit4, c.xj);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        const REZ* zone = REZFactory::Instance()->Find("Z1");
        ASSERT_NE(zone, nullptr);
        if (!c.refusal.empty()) {
            EXPECT_EQ(ui.messages, (std::vector<std::string>{c.refusal + "\nNo zone was modified."}));
            EXPECT_EQ(zone->offsetI, (std::vector<double>{1, 0, 0}));
            EXPECT_EQ(zone->offsetJ, (std::vector<double>{1, 0, 0}));
            EXPECT_TRUE(services.calls.empty());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.LabeledEdit1->text(), c.xi);
            EXPECT_EQ(dialog.LabeledEdit4->text(), c.xj);
            EXPECT_EQ(SaveText(), before);
            // The model in the stores still has the old lengths, so the engine gets a text written
            // with the refused ones. This shows that the dialog refuses what the engine stops on.
            const EngineRun run = EngineRun::Run(ZoneModel(c.zone));
            EXPECT_NE(run.exitStatus, 0);
            EXPECT_NE(run.err.find("RigidEndZone Z1 of Element B1 is not shorter than the member!"), std::string::npos)
                << run.err;
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(zone->offsetI, (std::vector<double>{1.5F, 0, 0}));
            EXPECT_EQ(services.calls, (std::vector<std::string>{"EnableSaveButton", "RepaintViews"}));
            const EngineRun run = EngineRun::Run(SaveText());
            EXPECT_EQ(run.exitStatus, 0) << run.err;
        }
    }
}

// A zone the analysis program stopped on before the edit does not stop an edit of its offsets.
TEST_F(ZoneDialogsTest, AZoneTooLongBeforeDoesNotStopItsEdit)
{
    // B2 is 4 long and starts on Z2 with 3 + 3 = 6. The edit makes it 2.5 + 3 = 5.5, still too
    // long, and is taken all the same because the zone did not fit before it.
    OpenText(ZoneModel("1 1 0 0 0 0", "3 3 0 0 0 0", "Z2"));
    TDefineREZForm dialog(services);
    dialog.show();
    dialog.ComboBox1->setEditText("Z2");
    emit dialog.ComboBox1->textActivated("Z2");
    dialog.RadioGroup1->SetItemIndex(TDefineREZForm::EditMode);
    Type(dialog.LabeledEdit1, "2.5");
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(REZFactory::Instance()->Find("Z2")->offsetI, (std::vector<double>{2.5F, 0, 0}));
}

TEST_F(ZoneDialogsTest, AssigningAZoneTooLongForAnElementIsRefused)
{
    // By lengths along the elements.
    struct Case {
        const char* endI;
        const char* endJ;
        std::string refusal;
    };
    // 2 + 2.5 = 4.5 and 2 + 2 = 4 are refused for the length of 4, and 1 + 0.5 = 1.5 is taken. The
    // refusals name no zone, as the lengths are typed and not taken from a record.
    const Case cases[] = {
        {"2", "2.5",
         "Element B2: its rigid end zone is not shorter than the element along X (zone 2 + 2.5, element 4)"},
        {"2", "2", "Element B2: its rigid end zone leaves the element no length between its ends"},
        {"1", "0.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endJ);
        OpenText(ZoneModel());
        const std::string before = SaveText("before.ipt");
        ui.messages.clear();
        services.calls.clear();
        // The QPointer turns null when the dialog is deleted, which is how the test tells an
        // accepted assignment from a refused one.
        QPointer<TAssignREZForm> dialog = new TAssignREZForm(services);
        dialog->SetLineElements({Element("B2")});
        dialog->show();
        Type(dialog->END_I_LabeledEdit, c.endI);
        Type(dialog->END_J_LabeledEdit, c.endJ);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        // A dialog that closed itself is deleted only when this event is delivered. Without this
        // line it would still exist at the isNull checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!c.refusal.empty()) {
            EXPECT_EQ(ui.messages, (std::vector<std::string>{c.refusal + "\nNo zone was assigned."}));
            ASSERT_FALSE(dialog.isNull());
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->END_J_LabeledEdit->text(), c.endJ);
            EXPECT_EQ(Element("B2")->rigidEndZone, nullptr);
            EXPECT_TRUE(services.calls.empty());
            EXPECT_EQ(SaveText(), before);
            // A refusal leaves the dialog open, so the test closes it before the next case opens
            // another model.
            dialog->close();
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_TRUE(dialog.isNull());
            ASSERT_NE(Element("B2")->rigidEndZone, nullptr);
            const EngineRun run = EngineRun::Run(SaveText());
            EXPECT_EQ(run.exitStatus, 0) << run.err;
        }
    }

    // By a record of the store: Z2 (3 + 3) fits neither element; B1 gives Z1 to B2 as well.
    OpenText(ZoneModel());
    const std::string before = SaveText("before.ipt");
    ui.messages.clear();
    QPointer<TAssignREZForm> dialog = new TAssignREZForm(services);
    dialog->SetLineElements({Element("B1"), Element("B2")});
    dialog->show();
    dialog->OptionRadioGroup->SetItemIndex(1);
    dialog->OptionRadioGroupClick();
    // Both checks must hold before item(1) is used, since item() gives null for a row the list
    // does not have.
    ASSERT_EQ(dialog->CheckListBox1->count(), 2);
    ASSERT_EQ(dialog->CheckListBox1->item(1)->text(), "Z2");
    dialog->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 3 + 3 = 6 is too long for both elements, but there is one message, for B1, the first in the
    // order given to the dialog.
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"Element B1: its rigid end zone Z2 is not shorter than the "
                                        "element along X (zone 3 + 3, element 4)\nNo zone was assigned."}));
    ASSERT_FALSE(dialog.isNull());
    // The refusal holds for the whole selection: B1 keeps its old zone and B2 still has none.
    EXPECT_EQ(Element("B1")->rigidEndZone, REZFactory::Instance()->Find("Z1"));
    EXPECT_EQ(Element("B2")->rigidEndZone, nullptr);
    EXPECT_EQ(SaveText(), before);
    // Here only B2 is on Z2, so the engine names B2 where the dialog named B1.
    const EngineRun run = EngineRun::Run(ZoneModel("1 1 0 0 0 0", "3 3 0 0 0 0", "Z2"));
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find("RigidEndZone Z2 of Element B2 is not shorter than the member!"), std::string::npos)
        << run.err;

    // The same dialog goes on after its refusal. The test does not uncheck Z2 itself, and the
    // assignment must follow the zone checked last: Z1, whose 1 + 1 = 2 fits both elements.
    dialog->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    ui.messages.clear();
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(dialog.isNull());
    // B2 points to the stored record itself, the one B1 uses, not to a copy of it.
    EXPECT_EQ(Element("B2")->rigidEndZone, REZFactory::Instance()->Find("Z1"));
    const EngineRun kept = EngineRun::Run(SaveText());
    EXPECT_EQ(kept.exitStatus, 0) << kept.err;
}

}  // namespace
