/*
 * Drives the building grid dialog, for the most part through a real main window, and checks what
 * OK and Cancel leave behind. New Model opens the dialog, the seven text fields are filled, and OK
 * turns them into grid lines and, with CheckBox1 cleared, into nodes, columns and beams. Results
 * are read from the shared GridDB, NodeDB, ElementDB and UnitControlCenter instances and from the
 * form's view pointers, while messages collect in ui.messages. Because that state outlives a
 * single dialog, the looping tests clear messages where they count them and let closed dialogs be
 * deleted before the next case.
 */
#include "dialogs/TGridForm.h"

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "dialogs/RegisterDialogs.h"
#include "main/TMainForm.h"
#include "main/support/MainFormFixture.h"
#include "model/LineElement.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class GridFormTest : public MainFormTest {
protected:
    // The creator is registered after the base set-up and before a test triggers New Model;
    // NewModel's cast relies on it to find a real TGridForm.
    void SetUp() override
    {
        MainFormTest::SetUp();
        RegisterCreator(DialogNames::TGridForm,
                        [](DialogContext& context) -> MainFormDialog* { return new TGridForm(context); });
    }

    // File > New Model with a title: the real grid dialog, on screen.
    TGridForm* NewModel(TMainForm& form)
    {
        // The answer to the title prompt has to be waiting before the action is triggered.
        // Assigning the list, not appending to it, gives each call exactly one answer; the title
        // ends up in AnalysisTitle.
        ui.inputs = {std::string("Frame")};
        form.NewModel1->trigger();
        auto* dialog = dynamic_cast<TGridForm*>(form.OpenDialog(DialogNames::TGridForm));
        // A fatal assertion cannot be used in a function that returns a value, so a null pointer
        // is reported here and still returned. Callers stop on it with their own ASSERT_NE.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // A whole text arriving at once, as when it is pasted.
    static void Type(QLineEdit* edit, const QString& text) { edit->setText(text); }

    // The fields are texts, not numbers, so that a case can also enter an empty field. The story
    // count includes the bottom story: "2", "3", "3" gives the levels 0, 3 and 6.
    struct Entries {
        const char* baysX;
        const char* spacingX;
        const char* baysZ;
        const char* spacingZ;
        const char* stories;
        const char* storyHeight;
        const char* bottomHeight;
    };
    // The edits are not numbered in the order of Entries: LabeledEdit1 and 2 hold the two bay
    // counts, 3 and 4 the two spacings. Swapping 2 and 3 would mix a count with a length.
    static void Enter(TGridForm& dialog, const Entries& e)
    {
        Type(dialog.LabeledEdit1, e.baysX);
        Type(dialog.LabeledEdit3, e.spacingX);
        Type(dialog.LabeledEdit2, e.baysZ);
        Type(dialog.LabeledEdit4, e.spacingZ);
        Type(dialog.LabeledEdit5, e.stories);
        Type(dialog.LabeledEdit6, e.storyHeight);
        Type(dialog.LabeledEdit7, e.bottomHeight);
    }

    // Grid lines are stored under the plane they are normal to: ViewPlaneYZ holds X positions,
    // ViewPlaneXY holds Z positions and ViewPlaneZX holds the story levels. An axis without an
    // entry gives an empty list.
    static std::vector<float> Lines(ViewPlaneType axis)
    {
        const auto& lines = GridDB::Instance()->gridLines;
        const auto found = lines.find(axis);
        return found == lines.end() ? std::vector<float>{} : found->second;
    }

    // Both marks are required: exactly six flags, all restrained, and the support flag. A node
    // with only one of them does not count as fixed.
    static bool Fixed(const Node& n)
    {
        return n.dofFlags == std::vector<std::int32_t>(6, Node::kRestrained) && n.supportFlag == 1;
    }
    // Returns how many nodes at baseLevel are fixed and overwrites othersFree, which turns false
    // if a node at another level has anything but six free flags. A base node that is not fixed
    // only lowers the count.
    static int FixedNodes(float baseLevel, bool& othersFree)
    {
        int fixed = 0;
        othersFree = true;
        for (const Node* n : NodeDB::Instance()->primaryNodes) {
            // The exact comparison of floats works for the base because its level is 0 and is not
            // a computed sum.
            if (n->y == baseLevel) {
                fixed += Fixed(*n) ? 1 : 0;
            } else if (n->dofFlags != std::vector<std::int32_t>(6, Node::kFree)) {
                othersFree = false;
            }
        }
        return fixed;
    }

    // Closed dialogs are deleted by the event loop.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

TEST_F(GridFormTest, TheDefaultsGiveTheGridOnlyAndOpenTheViews)
{
    TMainForm form;
    TGridForm* dialog = NewModel(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Building Plan Grid System & Story Data Definition");
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->Context, &form);
    EXPECT_TRUE(dialog->CheckBox1->isChecked());
    EXPECT_EQ(dialog->ComboBox1->currentText(), "kgf-m");
    EXPECT_EQ(dialog->ComboBox1->count(), 16);
    // Opening the dialog already gives this message. The size check after OK therefore still
    // expects one, meaning that OK added none.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please define units of the system!"}));

    dialog->BitBtn2->click();
    EXPECT_EQ(Lines(ViewPlaneYZ), (std::vector<float>{0, 6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(Lines(ViewPlaneXY), (std::vector<float>{0, 13, 26, 39}));
    const std::vector<float> levels = Lines(ViewPlaneZX);
    ASSERT_EQ(levels.size(), 9U);
    EXPECT_EQ(levels[0], 0.0F);
    // Nine levels stand for eight stories: the bottom one is 5 high and the seven above it 3.8
    // each, so the top lies at 5 + 7 * 3.8 = 31.6.
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], 5.0 + 3.8 * static_cast<double>(i - 1), 1e-5) << i;
    EXPECT_NEAR(levels.back(), 31.6, 1e-5);

    // With CheckBox1 left checked, OK stores the grid lines but makes no nodes or elements; the
    // views open all the same.
    EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
    EXPECT_TRUE(ElementDB::Instance()->columns.empty());
    EXPECT_NE(form.PlaneView, nullptr);
    EXPECT_NE(form.View3D, nullptr);
    // 0 goes with open views. The refused and cancelled runs further down leave it at 1.
    EXPECT_EQ(form.ViewsMayClose, 0);
    EXPECT_EQ(form.AnalysisTitle, "Frame");
    EXPECT_EQ(ui.messages.size(), 1U);
    Settle();
    EXPECT_EQ(form.OpenDialog(DialogNames::TGridForm), nullptr);
}

// The frame of a grid entered in the dialog: nX * nZ * (nY - 1) columns and
// (nY - 1) * ((nX - 1) * nZ + nX * (nZ - 1)) beams, every node of the base fixed.
TEST_F(GridFormTest, NewModelBuildsTheFrameOfTheEnteredGridAndOpensBothViews)
{
    struct Case {
        Entries entries;
        // Numbers of grid lines, not of bays or stories, so each is one more than the count
        // entered.
        std::size_t nX, nY, nZ;
    };
    const Case cases[] = {
        // X = 0, 6; Z = 0, 4; Y = 0, 3, 6: 8 columns, 8 beams, 12 nodes, 4 fixed.
        {{"1", "6", "1", "4", "2", "3", "3"}, 2, 3, 2},
        {{"3", "5", "2", "7", "4", "3.2", "4.5"}, 4, 5, 3},
        // One bay each way, one story: four columns, four beams.
        {{"1", "8", "1", "8", "1", "3", "4"}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        TMainForm form;
        TGridForm* dialog = NewModel(form);
        ASSERT_NE(dialog, nullptr);
        Enter(*dialog, c.entries);
        dialog->CheckBox1->setChecked(false);
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);

        // For the second case, 4 by 3 lines and 5 levels, this gives 4 * 3 * 4 = 48 columns and 4
        // * (3 * 3 + 4 * 2) = 68 beams. The counts are exact, so nothing of the preceding case's
        // frame may remain.
        const std::size_t columns = c.nX * c.nZ * (c.nY - 1);
        const std::size_t beams = (c.nY - 1) * ((c.nX - 1) * c.nZ + c.nX * (c.nZ - 1));
        const ElementDB& elements = *ElementDB::Instance();
        EXPECT_EQ(Lines(ViewPlaneYZ).size(), c.nX) << c.entries.baysX;
        EXPECT_EQ(elements.columns.size(), columns) << c.entries.baysX;
        EXPECT_EQ(elements.beams.size(), beams) << c.entries.baysX;
        EXPECT_TRUE(elements.braces.empty());
        for (const LineElement* e : elements.columns) EXPECT_EQ(e->kind, kBeamColumn);
        for (const LineElement* e : elements.beams) {
            // Columns and beams share one kind, so only the list an element is in tells them
            // apart. A beam must be level and may not lie on the base, hence the nY - 1 in the
            // beam count.
            EXPECT_EQ(e->kind, kBeamColumn);
            EXPECT_EQ(e->nodeI->y, e->nodeJ->y);
            EXPECT_NE(e->nodeI->y, 0.0F);
        }
        EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), c.nX * c.nY * c.nZ);
        bool othersFree = false;
        EXPECT_EQ(FixedNodes(0.0F, othersFree), static_cast<int>(c.nX * c.nZ));
        EXPECT_TRUE(othersFree);
        EXPECT_NE(form.PlaneView, nullptr);
        EXPECT_NE(form.View3D, nullptr);
        EXPECT_EQ(form.ViewsMayClose, 0);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Please define units of the system!"}));
        // The next case expects the units message alone, so this one's must go first.
        ui.messages.clear();
        Settle();
    }
}

// Nodes of neighbouring grid lines one metre apart stay apart, whatever pixel size an earlier
// model left.
TEST_F(GridFormTest, CloseGridLinesKeepTheirOwnNodes)
{
    TMainForm form;
    GridDB::Instance()->scale = 5.0;
    TGridForm* dialog = NewModel(form);
    ASSERT_NE(dialog, nullptr);
    // Five X lines, three Z lines and three levels make 45 nodes. Joining even two neighbours, 1
    // apart in X, would lower that number.
    Enter(*dialog, {"4", "1", "2", "1.5", "2", "1", "1.2"});
    dialog->CheckBox1->setChecked(false);
    dialog->BitBtn2->click();
    EXPECT_EQ(ElementDB::Instance()->columns.size(), 5U * 3U * 2U);
    EXPECT_EQ(ElementDB::Instance()->beams.size(), 2U * (4U * 3U + 5U * 2U));
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 5U * 3U * 3U);
}

// The fields keep whatever is typed, a number or not, without a message: OK reads them.
TEST_F(GridFormTest, FieldsKeepWhatIsTyped)
{
    // Pointers to members name the fields before a dialog exists; the loop then applies each to
    // the same dialog, which here has no main window.
    const std::pair<QLineEdit * TGridForm::*, const char*> cases[] = {
        {&TGridForm::LabeledEdit1, "-2"},  {&TGridForm::LabeledEdit1, "0"},   {&TGridForm::LabeledEdit1, "x"},
        {&TGridForm::LabeledEdit1, "12"},  {&TGridForm::LabeledEdit2, "2.5"}, {&TGridForm::LabeledEdit3, "-2"},
        {&TGridForm::LabeledEdit3, "0,5"}, {&TGridForm::LabeledEdit4, "a"},   {&TGridForm::LabeledEdit5, "-2"},
        {&TGridForm::LabeledEdit5, "x"},   {&TGridForm::LabeledEdit6, "-1"},  {&TGridForm::LabeledEdit6, "."},
        {&TGridForm::LabeledEdit7, "1e-"}, {&TGridForm::LabeledEdit7, "1e3"},
    };
    TGridForm dialog;
    for (const auto& [field, typed] : cases) {
        QLineEdit* edit = dialog.*field;
        Type(edit, typed);
        EXPECT_EQ(edit->text().toStdString(), typed);
        edit->clear();
        EXPECT_EQ(edit->text(), "");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GridFormTest, CountsOfAThousandAreRefusedAndNothingIsBuilt)
{
    struct Case {
        Entries entries;
        const char* message;
    };
    const Case cases[] = {
        // The story count is read first: the empty bay counts are never read.
        {{"", "6", "", "4", "1000", "3", "3"}, "The Sotry Number  must be less than 1000."},
        {{"1000", "6", "", "4", "2", "3", "3"}, "Bays in X Dir. must be less than 1000."},
        {{"2", "6", "1000", "4", "2", "3", "3"}, "Bays in Z Dir. must be less than 1000."},
        // A field that holds no number stops OK with a message naming the field and the text.
        {{"2", "6", "2", "4", "2", "3", ""}, "Bottom Story Height: '' is not a number"},
        {{"2", "", "2", "4", "2", "3", "3"}, "Spacing in X Direction: '' is not a number"},
        {{"2", "6", "2", "4", "", "3", "3"}, "Story Number: '' is not a whole number"},
    };
    // One main window serves all the cases, so every refused dialog is cancelled at the end of its
    // turn before New Model opens another.
    TMainForm form;
    for (const Case& c : cases) {
        TGridForm* dialog = NewModel(form);
        ASSERT_NE(dialog, nullptr);
        Enter(*dialog, c.entries);
        dialog->CheckBox1->setChecked(false);
        // Drops the units message given on opening, so that the comparison below sees only what OK
        // says.
        ui.messages.clear();
        dialog->BitBtn2->click();
        EXPECT_EQ(ui.messages, (std::vector<std::string>{c.message}));
        EXPECT_TRUE(GridDB::Instance()->IsEmpty()) << c.message;
        EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
        EXPECT_EQ(form.PlaneView, nullptr);
        // A refusal keeps the dialog open with its entries and leaves the form as it was before
        // OK: no views, no grid.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(form.ViewsMayClose, 1);
        dialog->BitBtn3->click();
        Settle();
    }
}

TEST_F(GridFormTest, NineHundredNinetyNineStoriesAreAccepted)
{
    TMainForm form;
    TGridForm* dialog = NewModel(form);
    ASSERT_NE(dialog, nullptr);
    Enter(*dialog, {"1", "6", "1", "6", "999", "3", "4"});
    // 999 is the largest count accepted and gives 1000 levels with the base. CheckBox1 stays
    // checked, so no frame of that height is built.
    dialog->BitBtn2->click();
    EXPECT_EQ(Lines(ViewPlaneZX).size(), 1000U);
    EXPECT_EQ(ui.messages.size(), 1U);
    EXPECT_NE(form.PlaneView, nullptr);
}

// No story: the single level 0; the frame has nothing to stand on and nothing is built.
TEST_F(GridFormTest, NoStoryLeavesTheBaseLevelOnlyAndBuildsNothing)
{
    for (const char* stories : {"0", "-3"}) {
        TMainForm form;
        TGridForm* dialog = NewModel(form);
        ASSERT_NE(dialog, nullptr);
        Enter(*dialog, {"2", "6", "2", "6", stories, "3", "4"});
        dialog->CheckBox1->setChecked(false);
        dialog->BitBtn2->click();
        // Zero and negative counts end alike, and neither is a refusal: the level 0 is stored and
        // the plane view opens, though CheckBox1 asked for a frame.
        EXPECT_EQ(Lines(ViewPlaneZX), (std::vector<float>{0}));
        EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
        EXPECT_TRUE(ElementDB::Instance()->columns.empty());
        EXPECT_NE(form.PlaneView, nullptr);
        Settle();
    }
}

TEST_F(GridFormTest, CancelLeavesTheEmptyModelWithoutViewsButKeepsTheUnitsChosen)
{
    TMainForm form;
    TGridForm* dialog = NewModel(form);
    ASSERT_NE(dialog, nullptr);
    // Choosing a pair changes the shared units at once, before either button is pressed. Cancel
    // does not take that back, as the last check shows.
    dialog->ComboBox1->setCurrentText("kN-m");
    const UnitControlCenter& units = *UnitControlCenter::Instance();
    EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentForceUnit()), "kN");
    EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentLengthUnit()), "m");
    EXPECT_EQ(form.StatusPanelText(3), QString("units: kN-m   "));

    dialog->BitBtn3->click();
    Settle();
    EXPECT_EQ(form.OpenDialog(DialogNames::TGridForm), nullptr);
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_EQ(form.PlaneView, nullptr);
    EXPECT_EQ(form.View3D, nullptr);
    EXPECT_EQ(form.ViewsMayClose, 1);
    EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentForceUnit()), "kN");
}

TEST_F(GridFormTest, ATypedUnitTextGoesToTheMainWindowAtOnce)
{
    TMainForm form;
    TGridForm* dialog = NewModel(form);
    ASSERT_NE(dialog, nullptr);
    ui.messages.clear();
    const UnitControlCenter& units = *UnitControlCenter::Instance();
    dialog->ComboBox1->setEditText("Ton-cm");
    EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentForceUnit()), "Ton");
    EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentLengthUnit()), "cm");
    EXPECT_TRUE(ui.messages.empty());

    // A text that names no pair (as every text does on its way, typed letter by letter) leaves
    // the units alone; OK refuses it and builds nothing.
    dialog->ComboBox1->setEditText("kg-m");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentForceUnit()), "Ton");
    // The units still in force are Ton-cm, a valid pair, yet OK goes by the text in the box and
    // refuses.
    dialog->BitBtn2->click();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"No this Unit type"}));
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_EQ(form.OpenDialog(DialogNames::TGridForm), dialog);
    EXPECT_EQ(form.PlaneView, nullptr);
}

// The Units box shows the units the new model gets: left alone after a model in other units, or
// typed key by key where the text begins a listed pair ("kN-m" before "kN-mm").
TEST_F(GridFormTest, TheModelGetsTheUnitsTheBoxShows)
{
    struct Case {
        const char* before;  // the units of the model worked in before
        const char* typed;   // nothing: the box left alone
        const char* force;
        const char* length;
    };
    const Case cases[] = {
        {"kN-m", nullptr, "kgf", "m"}, {"lb-in", nullptr, "kgf", "m"}, {"kgf-m", "kN-m", "kN", "m"},
        {"kgf-m", "N-m", "N", "m"},    {"kN-mm", "Ton-m", "Ton", "m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + (c.typed ? c.typed : "-"));
        TMainForm form;
        // Sets the units left over from earlier work. Where nothing is typed, the box and the new
        // model must still come out as kgf-m.
        form.ChooseUnits(c.before);
        TGridForm* dialog = NewModel(form);
        ASSERT_NE(dialog, nullptr);
        dialog->resize(500, 500);
        if (c.typed != nullptr) {
            dialog->ComboBox1->setFocus();
            // Selecting and deleting the old text makes the keys start from an empty box, so each
            // one passes through an unfinished text.
            dialog->ComboBox1->lineEdit()->selectAll();
            QTest::keyClick(dialog->ComboBox1, Qt::Key_Delete);
            QTest::keyClicks(dialog->ComboBox1, c.typed);
        }
        const std::string shown = dialog->ComboBox1->currentText().toStdString();
        // The box must hold just the typed keys. Completing "kN-m" to the longer listed pair
        // "kN-mm" would fail here and give the model millimetres.
        EXPECT_EQ(shown, c.typed != nullptr ? c.typed : "kgf-m");
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
        const UnitControlCenter& units = *UnitControlCenter::Instance();
        EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentForceUnit()), c.force);
        EXPECT_EQ(UnitControlCenter::NameOf(units.CurrentLengthUnit()), c.length);
        EXPECT_EQ(form.StatusPanelText(3), QString::fromStdString("units: " + shown + "   "));
        EXPECT_NE(form.PlaneView, nullptr);
        Settle();
    }
}

TEST_F(GridFormTest, RegisterDialogsMakesTheDialogTheFactoryCreates)
{
    // A factory of its own, filled by RegisterDialogs, keeps the fixture's creator out of this
    // check.
    DialogFactory factory;
    RegisterDialogs(factory);
    TMainForm form;
    // Declared after the form, the dialog is destroyed before it, so its Context never outlives
    // the window it points to.
    std::unique_ptr<MainFormDialog> dialog(factory.Create(TGridForm::ClassName, form));
    auto* grid = dynamic_cast<TGridForm*>(dialog.get());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Context, &form);
}
