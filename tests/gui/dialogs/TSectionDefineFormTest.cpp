// The section dialog's frame: modes, the list, OK in each mode, deleting, the colour, the unit,
// the record kinds without a page, and the dialog opened from the main window.

#include "dialogs/TSectionDefineForm.h"

#include "base/units/cmUnit.h"
#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/support/SectionFormFixture.h"
#include "main/support/MainFormFixture.h"
#include "records/BCSectionFlyweight.h"
#include "records/ShapeSectionFlyweight.h"

#include <QToolButton>

#include <array>
#include <vector>

namespace {

using SectionFormFrameTest = SectionFormTest;

// The index is the page number: the test below compares entry i with tab i for every i below
// Form::PageCount. Operator[] does no bounds check, so a page added to the dialog needs its
// caption added here at the same position.
const std::vector<QString> kCaptions = {"1.BCSection", "2.BCSection02", "3.BCSection03", "4.I/W",     "5.Box",
                                        "6.Pipe",      "7.Angle",       "8.Rectangular", "9.Channel", "10.Circle",
                                        "11.Tee",      "矩形",          "雙T型",         "單翼",      "圓形",
                                        "磚牆",        "剪力"};

// The caller owns the section until Stored takes it. No test here checks the eight numbers; only
// the tag, colour, material and use of these records matter.
std::unique_ptr<BCSectionFlyweight> Column(const std::string& tag)
{
    return std::make_unique<BCSectionFlyweight>(tag, 1, 2, 3, 4, 5, 6, 7, 8);
}

TEST_F(SectionFormFrameTest, OpensInAddNewWithTheShapePagesAndEveryListFilledOnce)
{
    // Two materials and one surface exist before the dialog is built, so the counts below show
    // lists filled exactly once: a second filling would give 4 and 2 instead of 2 and 1.
    Material("M1");
    Material("M2");
    Surface("S1");
    Form d(context);
    EXPECT_EQ(d.windowTitle(), "Define Sections");
    EXPECT_EQ(d.RadioGroup1->ItemIndex(), Form::AddNewMode);
    EXPECT_FALSE(d.SectionComboBox->isEnabled());
    EXPECT_EQ(d.SectionComboBox->count(), 0);
    ASSERT_EQ(d.PageControl1->count(), Form::PageCount);
    for (int i = 0; i < Form::PageCount; ++i) EXPECT_EQ(d.PageControl1->tabText(i), kCaptions[i]);
    EXPECT_EQ(VisibleTabs(d), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(d.UnitComboBox->isHidden());
    EXPECT_EQ(d.UnitComboBox->currentText(), "m");
    EXPECT_EQ(d.DisplayColor, (std::array<float, 3>{1, 0, 1}));
    // The red byte is lowest, then green, then blue. The start colour {1, 0, 1} gives 255 + 256 *
    // 0 + 65536 * 255.
    EXPECT_EQ(d.PanelColor(), 255 + 65536 * 255);

    int materialBoxes = 0;
    int surfaceBoxes = 0;
    // The loop stops at BuiltPageCount, not PageCount, because only these pages are asked for
    // material and surface boxes.
    for (int page = 0; page < Form::BuiltPageCount; ++page) {
        for (const QComboBox* box : d.PageAt(page).materials) {
            ++materialBoxes;
            ASSERT_EQ(box->count(), 2) << box->objectName().toStdString();
            EXPECT_EQ(box->itemText(0), "M1");
            // The lists are filled but nothing is preselected, so a material is assigned only when
            // the user picks one.
            EXPECT_TRUE(box->currentText().isEmpty());
        }
        // Each page has a single surface box, so this total equals the number of pages visited.
        ++surfaceBoxes;
        EXPECT_EQ(d.PageAt(page).surface->count(), 1);
    }
    EXPECT_EQ(materialBoxes, 87);
    EXPECT_EQ(surfaceBoxes, 11);
    for (const char* name : {"ComboBox_0_Mat", "ComboBox_7_Mat_P_T", "ComboBox_12_Mat_Mz_i", "ComboBox1_Mat_P_T",
                             "TEE_Mat_Vz_j", "ComboBox_12_IS", "ComboBox_10_IS"})
        Box(d, name);
    EXPECT_TRUE(ui.messages.empty());
}

// One table of what a mode, a record chosen and OK leave behind.
TEST_F(SectionFormFrameTest, ModesListAndOkFollowTheMode)
{
    // C1 is stored once and shared by all the cases, so no case may add, delete or rename it; the
    // size check at the end of the loop guards the number of records.
    Stored(Column("C1"));
    struct Case {
        const char* what;
        std::vector<Form::Mode> clicks;  // in order
        bool chosen;                     // C1 is chosen after the first click
        bool answer;                     // the answer to the question asked
        std::vector<std::string> questions;
        std::vector<std::string> messages;
        bool listEnabled;
        std::vector<std::string> calls;  // the main window's
    };
    const Case cases[] = {
        {"a cancelled add still refills and repaints",
         {Form::AddNewMode},
         false,
         false,
         {"Add New Section "},
         {},
         false,
         {"RepaintViews"}},
        {"a cancelled copy", {Form::AddCopyMode}, true, false, {"Add Copy of Section"}, {}, true, {"RepaintViews"}},
        {"edit without a record chosen", {Form::EditMode}, false, true, {}, {"A Section must be selected!"}, true, {}},
        {"the list is emptied by the delete mode: OK asks nothing",
         {Form::EditMode, Form::DeleteMode},
         true,
         true,
         {},
         {},
         true,
         {}},
        {"a cancelled modify", {Form::EditMode}, true, false, {"Modify C1?"}, {}, true, {"RepaintViews"}},
    };
    for (const Case& c : cases) {
        // Fresh recorders for each case keep the questions, messages and calls of one case out of
        // the next. The form is given only the context, so the recording ui has to exist before
        // the form asks anything.
        RecordingUi caseUi;
        RecordingContext caseContext;
        Form d(caseContext);
        for (std::size_t i = 0; i < c.clicks.size(); ++i) {
            Click(d, c.clicks[i]);
            // Choosing only after the first click matters in the two-click case: C1 is chosen in
            // edit mode, then the click on delete mode drops the choice, and OK ends with no
            // question, message or repaint.
            if (i == 0 && c.chosen) Choose(d, "C1");
        }
        // The answer must be queued before OK, which asks its question at once. Where OK stops
        // earlier, as with no record chosen, the answer stays unused.
        caseUi.answers.push_back(c.answer);
        Ok(d);
        std::vector<std::string> questions;
        for (const auto& q : caseUi.questions) {
            questions.push_back(q.text);
            EXPECT_EQ(q.caption, "Please note!") << c.what;
        }
        EXPECT_EQ(questions, c.questions) << c.what;
        EXPECT_EQ(caseUi.messages, c.messages) << c.what;
        EXPECT_EQ(d.SectionComboBox->isEnabled(), c.listEnabled) << c.what;
        EXPECT_EQ(caseContext.calls, c.calls) << c.what;
        // The refill is checked only where a repaint is expected. The cancelled add shows it best:
        // its list is disabled, yet holds C1 after OK.
        if (!c.calls.empty()) {
            EXPECT_EQ(d.SectionComboBox->count(), 1) << c.what;
        }
        EXPECT_EQ(sections->GetSections().size(), 1u) << c.what;
    }
}

TEST_F(SectionFormFrameTest, ChoosingARecordShowsOnlyItsPageAndKeepsItOnlyInTheEditModes)
{
    Stored(std::make_unique<BoxSectionFlyweight>("B1", 0.4, 0.2, 0.02, 0.01));
    for (const Form::Mode mode : {Form::AddCopyMode, Form::EditMode, Form::DeleteMode}) {
        Form d(context);
        Click(d, mode);
        Choose(d, "B1");
        // The box record belongs to page index 4, captioned "5.Box"; tab indices count from 0 and
        // captions from 1.
        EXPECT_EQ(VisibleTabs(d), std::vector<int>{4}) << mode;
        EXPECT_EQ(d.PageControl1->currentIndex(), 4) << mode;
        // A copy becomes a new record, so the source is not kept as the current section; edit and
        // delete need the pointer to know which record to act on.
        EXPECT_EQ(d.CurrentSection != nullptr, mode != Form::AddCopyMode) << mode;
        // Clicking the mode that is already active also resets the dialog: all eleven shape tabs
        // return and the box page is cleared.
        Click(d, mode);
        EXPECT_EQ(VisibleTabs(d), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << mode;
        EXPECT_TRUE(PageIsEmpty(d, 4)) << mode;
    }
}

// The panel shows the truncated bytes; a cancelled colour dialog still takes the panel's colour.
TEST_F(SectionFormFrameTest, TheColourPanelShowsTheBytesAndACancelledDialogKeepsThePanelColour)
{
    Stored(Column("G"))->displayColor = {0.5f, 0.5f, 0.5f};
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "G");
    // 0.5 * 255 = 127.5, which is cut to 127 in each channel rather than rounded to 128.
    EXPECT_EQ(d.PanelColor(), 127 + 256 * 127 + 65536 * 127);
    // No colour choice is queued yet, so this dialog counts as cancelled. DisplayColor is still
    // read back from the panel's bytes and moves from 0.5 to 127 / 255, about 0.498.
    d.Display_Color_Panel->click();
    ASSERT_EQ(ui.colorDialogs.size(), 1u);
    EXPECT_EQ(ui.colorDialogs[0], (PlatformUi::Color{127, 127, 127}));
    EXPECT_EQ(d.DisplayColor, (std::array<float, 3>{127 / 255.0f, 127 / 255.0f, 127 / 255.0f}));
    ui.colorChoices.push_back(PlatformUi::Color{255, 128, 0});
    d.Display_Color_Panel->click();
    // Blue is 0, so its 65536 term drops out.
    EXPECT_EQ(d.PanelColor(), 255 + 256 * 128);
    EXPECT_EQ(d.DisplayColor, (std::array<float, 3>{1.0f, 128 / 255.0f, 0.0f}));
    // A record modified takes the colour.
    ui.answers.push_back(true);
    Ok(d);
    EXPECT_EQ(sections->Find("G")->displayColor, (std::array<float, 3>{1.0f, 128 / 255.0f, 0.0f}));
}

TEST_F(SectionFormFrameTest, DeletingRemovesOnlyMaterialsNothingElseUsesAndNeverASectionInUse)
{
    MaterialFlyweight* own = Material("OWN");
    MaterialFlyweight* shared = Material("SHARED");
    auto* gone = Stored(std::make_unique<BCSectionThirdFlyweight>("GONE", 1, 2, 3, 4, 5, 6, 7, 8));
    gone->SetMaterialMzI(own);
    gone->SetMaterialPT(shared);
    Stored(Column("OTHER"))->SetMaterial(shared);
    auto* used = Stored(Column("USED"));
    used->SetMaterial(own);
    // Marks the section as in use, which is what makes the first deletion below be refused.
    Use(used);

    Form d(context);
    Click(d, Form::DeleteMode);
    Choose(d, "USED");
    Ok(d);  // both questions answered OK
    EXPECT_EQ(ui.messages, std::vector<std::string>{"This section has been assigned to some elements!"});
    EXPECT_EQ(sections->Find("USED"), used);
    // The refusal covers the materials too: OWN stays assigned even though both questions were
    // answered OK.
    EXPECT_EQ(used->GetMaterial(), own);

    Choose(d, "GONE");
    Ok(d);
    EXPECT_EQ(ui.questions.back().text, "Do you want to delete its materials?");
    EXPECT_EQ(sections->Find("GONE"), nullptr);
    EXPECT_EQ(materials->Find("SHARED"), shared);  // OTHER still uses it
    EXPECT_EQ(materials->Find("OWN"), own);        // USED still uses it
    EXPECT_TRUE(d.SectionComboBox->currentText().isEmpty());
    // OTHER and USED remain after the list is refilled.
    EXPECT_EQ(d.SectionComboBox->count(), 2);
    EXPECT_EQ(context.calls, (std::vector<std::string>{"RepaintViews", "RepaintViews"}));

    // Without another user the material leaves the store with the section.
    used->DetachElement(nullptr);
    Choose(d, "USED");
    Ok(d);
    EXPECT_EQ(materials->Find("OWN"), nullptr);
    EXPECT_EQ(materials->Find("SHARED"), shared);
}

// A record of a kind without a page (the double channel) is never written from another page.
TEST_F(SectionFormFrameTest, ARecordWithoutAPageIsNotShownAndNotModified)
{
    auto* channels = Stored(std::make_unique<DbChannelSectionFlyweight>("DC", 0.3, 0.2, 0.01, 0.008, 0.02));
    Stored(std::make_unique<RectSectionFlyweight>("R1", 0.5, 0.3));
    // A copy by value, so a change made to the record through the dialog would show up in the
    // comparison below.
    const std::vector<double> before = channels->properties;
    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "DC");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Undefined Type!"});
    Ok(d);
    // Choosing the record gives the first message and OK the second; OK stops there, before the
    // "Modify" question.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Undefined Type!", "Undefined Type!"}));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(channels->GetTag(), "DC");
    EXPECT_EQ(channels->properties, before);
    EXPECT_EQ(channels->GetDimensions().size(), 5u);
}

TEST_F(SectionFormFrameTest, TheLengthUnitOfTheModelGoesToEveryNewRecord)
{
    // The unit is set before the dialog is built, because the dialog takes the model's unit as its
    // starting selection.
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<cmUnit>());
    Form d(context);
    EXPECT_EQ(d.UnitComboBox->currentText(), "cm");
    // Index 9 is the circle page, where a tag and a single dimension are enough for a record.
    d.PageControl1->setCurrentIndex(9);
    Type(d, "Edit_9_Tag", "D1");
    Type(d, "Edit_9_t3", "30");
    Ok(d);
    ASSERT_NE(sections->Find("D1"), nullptr);
    EXPECT_EQ(UnitControlCenter::NameOf(*sections->Find("D1")->GetLengthUnit()), "cm");
    // The dialog is still in add mode after the first OK, so a second record can be typed without
    // another click on a mode.
    d.UnitComboBox->setCurrentText("km");
    Type(d, "Edit_9_Tag", "D2");
    Type(d, "Edit_9_t3", "30");
    Ok(d);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"No this Unit type"});
    // An unknown unit gives a message but does not stop the add: D2 is stored with a null length
    // unit, which code reading the unit must allow for.
    EXPECT_EQ(sections->Find("D2")->GetLengthUnit(), nullptr);
}

class SectionFormWindowTest : public MainFormTest {};

TEST_F(SectionFormWindowTest, DefineSectionOpensTheRegisteredDialog)
{
    // The factory is declared before the form because the creator captures it by reference; locals
    // are destroyed in reverse order, so it outlives the form. Registration must also come before
    // the click that opens the dialog.
    DialogFactory factory;
    RegisterDialogs(factory);
    RegisterCreator(DialogNames::TSectionDefineForm,
                    [&factory](DialogContext& c) { return factory.Create(DialogNames::TSectionDefineForm, c); });
    TMainForm form;
    form.SpeedButton2->click();
    auto* dialog = dynamic_cast<TSectionDefineForm*>(form.OpenDialog(DialogNames::TSectionDefineForm));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The main window passes itself as the dialog's context, so the dialog's calls, such as
    // repainting, go to this form.
    EXPECT_EQ(dialog->Context, &form);
    EXPECT_FALSE(form.IsAddModeActive());
    dialog->close();
}

}  // namespace
