// "Set Building View Options": the display switches, colours, sizes and alphas of the main
// window's view settings, edited and handed back.
#include "dialogs/TSetDisplayItemForm.h"

#include "dialogs/PropertySetForm.h"
#include "main/support/MainFormFixture.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/DisplaySettings.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/ViewPlaneType.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Color3 = DisplaySettings::Color3;

// The calls the context records for one accepted OK, in order: the main window gets the new values
// first, then the three files are written, then the views repaint. Tests compare the whole list,
// so a missing, repeated or reordered call fails.
const Strings kOkCalls{"PushDisplayColors", "PushDisplaySizes",  "PushDisplayFlags", "WriteDisplayColors",
                       "WriteDisplaySizes", "WriteDisplayItems", "RepaintViews"};

// Types the text over the edit's whole content, as the user would.
void TypeOver(QLineEdit* edit, const QString& text)
{
    // Selecting everything makes the first key replace the old text. Key events mark the edit as
    // changed by the user even if the text ends up the same, which setText does not. An empty text
    // sends no key and would leave the old content standing.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Runs the dialog against a recording context instead of the main window. Tests put their values
// into settings before Open, because Fill copies them into the controls.
class SetDisplayItemFormTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A dialog left open by the test is deleted here. One that has already been destroyed has
        // nulled the QPointer. The deferred deletes are then delivered by hand, since no event
        // loop runs between tests.
        if (!dialog.isNull()) delete dialog.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The dialog as the main window opens it: made, filled, shown.
    TSetDisplayItemForm& Open()
    {
        // The pointer follows just the newest dialog, so a test that opens several first accepts
        // or deletes the previous one.
        dialog = new TSetDisplayItemForm(context);
        dialog->Fill();
        dialog->show();
        return *dialog;
    }

    RecordingUi ui;
    RecordingContext context;
    // Bound to the context's own settings, so it has to be declared after context: members are
    // initialised in declaration order.
    DisplaySettings& settings = context.settings;
    QPointer<TSetDisplayItemForm> dialog;
};

TEST_F(SetDisplayItemFormTest, NumbersShowWithTheirFormats)
{
    // Each value probes a format: sizes show one decimal (1.26 as "1.3", 0.04 as "0.0"), label
    // heights and the zone line width show whole numbers, alphas show two decimals.
    settings.ColumnLineSize = 1.26F;
    settings.JointElementSize = 5.0F;
    settings.SecondaryNodePointSize = 0.04F;
    settings.NodeInfoTagSize = 12;
    settings.REZLineSize = 3;
    settings.AREAColor[3] = 0.4F;
    // 0.125 is exact in binary, so this is a true tie. Rounding half to even would show "0.12"
    // instead of the expected "0.13".
    settings.GridColor[3] = 0.125F;
    TSetDisplayItemForm& form = Open();

    const struct {
        QLineEdit* edit;
        const char* shown;
    } cases[] = {
        {form.Edit2, "1.3"}, {form.Edit5, "5.0"},   {form.Edit8, "0.0"},   {form.Edit15, "12"},
        {form.Edit9, "3"},   {form.Edit17, "0.40"}, {form.Edit13, "0.13"},  // a half rounds away from zero
    };
    for (const auto& c : cases) EXPECT_EQ(c.edit->text().toStdString(), c.shown) << c.edit->objectName().toStdString();
}

// The edits show rounded text, so reading them all back on OK would damage values nobody touched:
// 1.26 would become 1.3 and 0.04 would become 0. An edit's text may be stored only if the user
// typed in it.
TEST_F(SetDisplayItemFormTest, AnUntouchedNumberKeepsItsValueAndATypedOneIsStoredAsTyped)
{
    settings.ColumnLineSize = 1.26F;
    // Same start value as the column size, so typing is the one thing that can make the two differ
    // after OK.
    settings.BeamLineSize = 1.26F;
    settings.SecondaryNodePointSize = 0.04F;
    settings.MassColor[3] = 0.333F;
    TSetDisplayItemForm& form = Open();
    ASSERT_EQ(form.Edit3->text(), "1.3");

    // Retypes exactly the text already shown. Comparing old and new text could not detect this
    // edit, yet it has to store 1.3.
    TypeOver(form.Edit3, "1.3");
    form.BitBtn1->click();

    EXPECT_EQ(settings.ColumnLineSize, 1.26F);          // shown "1.3", left alone
    EXPECT_EQ(settings.BeamLineSize, 1.3F);             // "1.3" typed
    EXPECT_EQ(settings.SecondaryNodePointSize, 0.04F);  // shown "0.0"
    EXPECT_EQ(settings.MassColor[3], 0.333F);
    EXPECT_EQ(context.calls, kOkCalls);
    // Accepts both a dialog already destroyed and one merely hidden with its deletion still
    // pending. The null test must come first, as it guards the call on the pointer.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

// Choosing the background sets the contrast colours of labels, lines and the selection.
TEST_F(SetDisplayItemFormTest, TheBackgroundSetsTheContrastColours)
{
    const Color3 black{0, 0, 0}, white{1, 1, 1};
    // The rows pin two separate limits. Picks turn coloured when every channel reaches 0.8: 204 /
    // 255 is exactly 0.8 and passes, while 203 / 255 is about 0.796 and one such channel is enough
    // to fail. Words turn black for pure white but are still white at 204.
    const struct {
        const char* name;
        PlatformUi::Color chosen;
        Color3 words;                 // "RefWord" and "Line"
        std::array<Color3, 3> picks;  // selected node, joint element, panel element
    } cases[] = {
        {"pure white", {255, 255, 255}, black, {Color3{0, 1, 0}, Color3{0, 0, 1}, Color3{0, 1, 1}}},
        {"light grey at 0.8", {204, 204, 204}, white, {Color3{0, 1, 0}, Color3{0, 0, 1}, Color3{0, 1, 1}}},
        {"one channel below 0.8", {255, 255, 203}, white, {white, white, white}},
        {"black", {0, 0, 0}, white, {white, white, white}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Marker values for two selection colours that the background choice must leave alone;
        // they are checked again below.
        settings.SelectedLineElemColor = {0.5F, 0.5F, 0.5F};
        settings.SelectedDblNodeColor = {0.25F, 0.25F, 0.25F};
        TSetDisplayItemForm& form = Open();
        // The answer is queued before the click because the colour dialog opens and returns while
        // the click is being handled.
        ui.colorChoices.push_back(c.chosen);
        QTest::mouseClick(form.Panel1, Qt::LeftButton);

        // Uses the same division by 255 as the stored value, so the exact float comparison holds.
        // No OK has been pressed: the click alone changes the settings.
        const Color3 background{c.chosen[0] / 255.0F, c.chosen[1] / 255.0F, c.chosen[2] / 255.0F};
        EXPECT_EQ(settings.BackgroundColor, background);
        EXPECT_EQ(settings.RefWordColor, c.words);
        EXPECT_EQ(settings.LineColor, c.words);
        EXPECT_EQ(settings.SelectedNodeColor, c.picks[0]);
        EXPECT_EQ(settings.SelectedJointElemColor, c.picks[1]);
        EXPECT_EQ(settings.SelectedPanelElemColor, c.picks[2]);
        EXPECT_EQ(settings.SelectedLineElemColor, (Color3{0.5F, 0.5F, 0.5F}));
        EXPECT_EQ(settings.SelectedDblNodeColor, (Color3{0.25F, 0.25F, 0.25F}));
        // OK was not pressed, so the dialog is still open and the next Open would drop the pointer
        // to it.
        delete dialog.data();
    }
}

TEST_F(SetDisplayItemFormTest, APanelColourIsStoredAtOnceEvenWhenTheColourDialogIsCancelled)
{
    // Components chosen to expose truncation: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75
    // gives 63, where rounding would give 128 and 64.
    settings.ColumnColor = {0.5F, 0.25F, 1.0F};
    settings.AREAColor = {1, 1, 0, 0.4F};
    TSetDisplayItemForm& form = Open();

    ui.colorChoices.push_back(std::nullopt);  // Cancel
    QTest::mouseClick(form.Panel2, Qt::LeftButton);
    ui.colorChoices.push_back(PlatformUi::Color{51, 102, 0});
    QTest::mouseClick(form.Panel17, Qt::LeftButton);

    // The dialog opened on the panels' colours: each component times 255, truncated.
    EXPECT_EQ(ui.colorDialogs, (std::vector<PlatformUi::Color>{{127, 63, 255}, {255, 255, 0}}));
    // Cancel still writes the opening bytes back, so the colour shifts slightly: 0.5 becomes 127 /
    // 255, about 0.498, and 0.25 becomes about 0.247.
    EXPECT_EQ(settings.ColumnColor, (Color3{127 / 255.0F, 63 / 255.0F, 1.0F}));
    // 51 / 255 is 0.2 and 102 / 255 is 0.4. The fourth component is the alpha, which a colour
    // choice must not touch.
    EXPECT_EQ(settings.AREAColor, (DisplaySettings::Color4{0.2F, 0.4F, 0.0F, 0.4F}));
    EXPECT_EQ(form.Panel17->Bytes(), (PlatformUi::Color{51, 102, 0}));

    // Cancel of the whole dialog does not take the colours back.
    form.BitBtn2->click();
    EXPECT_EQ(settings.AREAColor[0], 0.2F);
    // Neither picking a colour nor cancelling pushes values, writes files or repaints; those calls
    // belong to OK.
    EXPECT_TRUE(context.calls.empty());
}

// Of several label switches of one exclusive set, the dialog opens with one box ticked, and OK
// turns the others off.
TEST_F(SetDisplayItemFormTest, ExclusiveLabelBoxesKeepTheOneTickedLast)
{
    using Flag = std::uint8_t DisplaySettings::*;
    const Flag labels[] = {&DisplaySettings::DisplayNodeTag,    &DisplaySettings::DisplayDoubleNodeTag,
                           &DisplaySettings::DisplayElementTag, &DisplaySettings::DisplayElemType,
                           &DisplaySettings::DisplayElemSec,    &DisplaySettings::DisplayREZ_Tag};
    // The element label rows fit a single ticking order in which each box clears the earlier ones:
    // element tag, zone tag, element type, section tag. So type beats zone tag, but section tag
    // beats type. The two node tags form a set of their own, where the secondary one wins.
    const struct {
        const char* name;
        std::vector<Flag> on;
        Flag kept;  // the only label switch on after OK
    } cases[] = {
        {"element tag and section tag",
         {&DisplaySettings::DisplayElementTag, &DisplaySettings::DisplayElemSec},
         &DisplaySettings::DisplayElemSec},
        {"element tag and zone tag",
         {&DisplaySettings::DisplayElementTag, &DisplaySettings::DisplayREZ_Tag},
         &DisplaySettings::DisplayREZ_Tag},
        {"element type and zone tag",
         {&DisplaySettings::DisplayElemType, &DisplaySettings::DisplayREZ_Tag},
         &DisplaySettings::DisplayElemType},
        {"element type and section tag",
         {&DisplaySettings::DisplayElemType, &DisplaySettings::DisplayElemSec},
         &DisplaySettings::DisplayElemSec},
        {"node tag and secondary node tag",
         {&DisplaySettings::DisplayNodeTag, &DisplaySettings::DisplayDoubleNodeTag},
         &DisplaySettings::DisplayDoubleNodeTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first so that the switch kept by the previous row does not join this one.
        for (Flag flag : labels) settings.*flag = 0;
        for (Flag flag : c.on) settings.*flag = 1;
        TSetDisplayItemForm& form = Open();
        // No box is clicked: opening and accepting is enough to reduce the settings to one label.
        form.BitBtn1->click();
        for (Flag flag : labels) EXPECT_EQ(settings.*flag, flag == c.kept ? 1 : 0);
    }

    // As the dialog opens with both element tag switches on: only "Section/Property Tag" ticked.
    for (Flag flag : labels) settings.*flag = 0;
    settings.DisplayElementTag = 1;
    settings.DisplayElemSec = 1;
    TSetDisplayItemForm& form = Open();
    std::vector<std::string> ticked;
    for (QCheckBox* box : {form.CheckBox4, form.CheckBox14, form.CheckBox15, form.CheckBox11})
        if (box->isChecked()) ticked.push_back(box->text().toStdString());
    EXPECT_EQ(ticked, Strings{"Section/Property Tag"});

    // Ticking "Node Tag" clears the hidden "Secondary Node Tag".
    settings.DisplayDoubleNodeTag = 1;
    // The switch changed after Open, so the dialog has to be filled again to see it. The assertion
    // below confirms that the hidden box really was ticked before the click has to clear it.
    form.Fill();
    ASSERT_TRUE(form.CheckBox13->isChecked());
    form.CheckBox3->click();
    form.BitBtn1->click();
    EXPECT_EQ(settings.DisplayNodeTag, 1);
    EXPECT_EQ(settings.DisplayDoubleNodeTag, 0);
}

// Sets one switch opposite to the others, checks that its box shows that, clicks the box and
// presses OK; then every switch must hold the common value. With value 0 the tested switch starts
// at 1, its box opens ticked, and one click brings all to 0. A box wired to another's switch
// breaks the pattern.
TEST_F(SetDisplayItemFormTest, EveryBoxCarriesItsSwitchThroughTheDialog)
{
    using Flag = std::uint8_t DisplaySettings::*;
    // The switches with a box of their own (the exclusive label switches apart).
    const struct {
        Flag flag;
        // Boxes are looked up by this text, so it must match exactly and be unique in the dialog;
        // with duplicates the last one found would be used.
        const char* caption;
    } boxes[] = {
        {&DisplaySettings::DisplayNode, "Node"},
        {&DisplaySettings::DisplayNodalMass, "Nodal Mass"},
        {&DisplaySettings::DisplayBoundaryCondition, "Supports"},
        {&DisplaySettings::DisplayConstraint, "Diaphragm Extent"},
        {&DisplaySettings::DisplayElement, "Element"},
        {&DisplaySettings::DisplayCrossSection, "Section Extrusion/Property Color"},
        {&DisplaySettings::DisplayREZ, "Rigid End Zone"},
        {&DisplaySettings::DisplayShrinkage, "Shrinkage"},
        {&DisplaySettings::Display_Area, "Area"},
        {&DisplaySettings::DisplayGrid, "Grid Lines"},
        {&DisplaySettings::DisplayIndexRect, "Index Plane"},
        {&DisplaySettings::DisplayCoordinateRef, "Global Axes"},
        {&DisplaySettings::Display_Local_Axis, "Line Local Axes in 3D view"},
        {&DisplaySettings::DisplayNodalLoad, "Nodal Load"},
        {&DisplaySettings::DisplayElemMat, "Material Tag"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{1}}) {
            // This loop also covers the tested switch, so the opposite value has to be set after
            // it.
            for (const auto& other : boxes) settings.*other.flag = value;
            settings.*b.flag = value == 0 ? 1 : 0;
            TSetDisplayItemForm& form = Open();
            QCheckBox* box = nullptr;
            for (QCheckBox* candidate : form.findChildren<QCheckBox*>())
                if (candidate->text() == b.caption) box = candidate;
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), value == 0);
            box->click();  // a hidden box is clicked in code only
            form.BitBtn1->click();
            for (const auto& other : boxes) EXPECT_EQ(settings.*other.flag, value) << other.caption;
        }
    }
    // The hidden boxes are never shown to the user.
    TSetDisplayItemForm& form = Open();
    // isVisible is also false for children of a window that is not shown. The check on CheckBox21
    // below proves the dialog is up, so these three are hidden themselves.
    for (QCheckBox* box : {form.CheckBox12, form.CheckBox13, form.CheckBox16}) EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(form.CheckBox21->isVisible());
}

// A text that is no number (of its kind) stops OK before anything is stored, wherever it stands.
TEST_F(SetDisplayItemFormTest, AnInvalidNumberStoresNothingAndKeepsTheDialogOpen)
{
    const struct {
        const char* name;
        // A pointer to member, because each row gets a new dialog and the edit does not exist
        // until then.
        QLineEdit* TSetDisplayItemForm::*edit;
        const char* text;
        const char* message;
    } cases[] = {
        {"letters in the first size read", &TSetDisplayItemForm::Edit2, "abc",
         "Invalid Value\nColumn: 'abc' is not a number"},
        {"a fraction in a label height", &TSetDisplayItemForm::Edit15, "2.5",
         "Invalid Value\nNode Information: '2.5' is not a whole number"},
        {"an empty Area alpha, read last", &TSetDisplayItemForm::Edit17, "",
         "Invalid Value\nArea alpha: '' is not a number"},
        {"a comma in the zone line width", &TSetDisplayItemForm::Edit9, "3,",
         "Invalid Value\nRigid End Zone: '3,' is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns into the context's own object through the reference, so each row starts from the
        // defaults; the copy below is what the settings must still equal after the failed OK.
        settings = DisplaySettings();
        const DisplaySettings before = settings;
        ui.messages.clear();
        context.calls.clear();
        TSetDisplayItemForm& form = Open();
        // Three valid changes go in beside the bad text. In the Area alpha row they are read
        // before the error is met, so this shows that OK parses everything before storing
        // anything. In the first row "abc" replaces the "4.5" typed here.
        form.CheckBox1->click();      // a switch changed
        TypeOver(form.Edit2, "4.5");  // and a size
        form.Edit14->setText("0.9");  // and an alpha
        (form.*c.edit)->setText(c.text);
        form.BitBtn1->click();

        // Exactly one message, naming the field and quoting its text.
        EXPECT_EQ(ui.messages, Strings{c.message});
        EXPECT_TRUE(context.calls.empty());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(settings.DisplayNode, before.DisplayNode);
        EXPECT_EQ(settings.ColumnLineSize, before.ColumnLineSize);
        EXPECT_EQ(settings.MassColor, before.MassColor);
        EXPECT_EQ(settings.AREAColor, before.AREAColor);
        EXPECT_EQ(settings.NodeInfoTagSize, before.NodeInfoTagSize);
        EXPECT_EQ(settings.REZLineSize, before.REZLineSize);
        delete dialog.data();
    }
}

// The diaphragms drawn on the floor the plane view shows are found again on OK (one may have been
// made since the floor was chosen).
TEST_F(SetDisplayItemFormTest, OkFindsTheDiaphragmsOfTheShownFloorAgain)
{
    GridDB::Instance()->gridLines[ViewPlaneZX] = {0.0F, 3.0F};
    ConstraintDB* diaphragms = ConstraintDB::Instance();
    // The line index counts from 1, so 2 picks the second entry, 3.0.
    diaphragms->SetViewPlane(ViewPlaneZX, 2);  // the floor at Y = 3
    // The floor is chosen while no diaphragm exists, so its list starts empty. Anything in it
    // later must come from the new search on OK.
    ASSERT_TRUE(diaphragms->planeConstraints.empty());

    // Two nodes at Y = 0 and two at Y = 3, so that just the roof lies on the shown floor and the
    // ground diaphragm has to be left out.
    Node ground1(1, 0, 0, 0), ground2(2, 4, 0, 0), roof1(3, 0, 3, 0), roof2(4, 4, 3, 0);
    Constraint* ground = diaphragms->CreateConstraint("D0");
    Constraint* roof = diaphragms->CreateConstraint("D1");
    ground->AddNode(&ground1);
    ground->AddNode(&ground2);
    roof->AddNode(&roof1);
    roof->AddNode(&roof2);

    Open().BitBtn1->click();
    EXPECT_EQ(diaphragms->planeConstraints, std::vector<Constraint*>{roof});

    // The databases are singletons and outlive the test, so their state is reset for later ones.
    // The diaphragms were given the addresses of local nodes and are cleared while those still
    // exist.
    diaphragms->Clear();
    diaphragms->SetViewPlane(0, 1);
    GridDB::Instance()->Reset();
}

// Through the main window: the settings it draws with change, and the settings file it writes
// is read back by a fresh settings object.
class SetDisplayItemFormWindowTest : public MainFormTest {};

TEST_F(SetDisplayItemFormWindowTest, TheAreaAlphaIsWrittenToTheColourFileAndReadBack)
{
    Register<TSetDisplayItemForm>();
    TMainForm form;
    form.SetDisplayItems1Click(nullptr);
    MainFormDialog* open = form.OpenDialog(DialogNames::TSetDisplayItemForm);
    ASSERT_NE(open, nullptr);
    auto* dialog = dynamic_cast<TSetDisplayItemForm*>(open);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Set Building View Options");
    EXPECT_EQ(dialog->Edit17->text().toStdString(), "0.40");  // the built-in Area alpha

    // One dialog at a time.
    form.SetDisplayItems1Click(nullptr);
    // The second request opens nothing new: it reports a message, and the dialog already open
    // stays registered.
    EXPECT_EQ(ui.messages, Strings{"SetDisplayItemForm exist"});
    EXPECT_EQ(form.OpenDialog(DialogNames::TSetDisplayItemForm), open);

    // Remembered to show that accepting a changed alpha leaves the untouched beam size exactly as
    // it was, despite its rounded display.
    const float beam = form.BeamLineSize;
    TypeOver(dialog->Edit17, "0.25");
    dialog->BitBtn1->click();
    // Delivers the pending deletion of the closed dialog. From here on dialog and open may dangle,
    // so the checks below go through the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(form.OpenDialog(DialogNames::TSetDisplayItemForm), nullptr);
    EXPECT_EQ(form.AREAColor[3], 0.25F);
    EXPECT_EQ(form.BeamLineSize, beam);

    std::ifstream file(SettingsFolder() + "/DisplayColor.txt");
    ASSERT_TRUE(file.good());
    std::string line, area;
    // The trailing space in the prefix keeps longer keywords that begin with AREA from matching.
    while (std::getline(file, line))
        if (line.rfind("AREA ", 0) == 0) area = line;
    std::istringstream words(area);
    std::string keyword;
    // If no AREA line was found, the stream is empty and alpha stays 0, so the check fails and
    // prints the empty line. 0.25 is exact in binary, which lets the value survive the trip
    // through text.
    float r = 0, g = 0, b = 0, alpha = 0;
    words >> keyword >> r >> g >> b >> alpha;
    EXPECT_EQ(alpha, 0.25F) << area;

    // Starts from the built-in alpha, shown as 0.40 above, so equality with the main window's
    // colour proves that the file was really read.
    DisplaySettings readBack;
    ASSERT_TRUE(readBack.ReadColorFile(SettingsFolder() + "/DisplayColor.txt"));
    EXPECT_EQ(readBack.AREAColor, form.AREAColor);
    // The other two files are written with it.
    EXPECT_TRUE(std::ifstream(SettingsFolder() + "/DisplaySize.txt").good());
    EXPECT_TRUE(std::ifstream(SettingsFolder() + "/DisplayItems.txt").good());
}

}  // namespace
