// The section dialog worked as a user works it, in a window of a laptop's size: every kind's page
// is reached with the mouse from the kind list and each of its controls scrolls into view; the
// list of sections keeps its tags on a mode click; bars are entered, changed and deleted in the
// tables; "Count" of the circular page writes its report and says where; dimensions that no
// section can have are refused with their field's name.

#include "dialogs/TSectionDefineForm.h"

#include "dialogs/SectionPanel.h"
#include "dialogs/support/SectionFormFixture.h"
#include "records/Rebar.h"
#include "records/ShapeSectionFlyweight.h"
#include "school/RCBRICKWALLSection.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

// Hoops and steel, so that the page reads back whole on OK.
template <class Record>
Record* Detailed(Record* column)
{
    column->fyl = 4200.0f;
    column->fyt = 2800.0f;
    column->cover = 4.0f;
    column->hoop = 4.0f;
    column->spacing = 15.0f;
    column->num_hoop = 2;
    return column;
}

// A 1280 x 800 screen less the window frame and a desktop panel.
const QSize kRoom(1264, 712);

class SectionWindowTest : public SectionFormTest {
protected:
    // The dialog shown at the laptop's size.
    std::unique_ptr<Form> Shown()
    {
        auto d = std::make_unique<Form>(context);
        d->resize(kRoom);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    static void ClickMode(Form& d, Form::Mode mode) { QTest::mouseClick(d.RadioGroup1->Button(mode), Qt::LeftButton); }
    // Clicks the kind's row of the kind list, scrolling it into view first as the user would.
    static void ClickKind(Form& d, int page)
    {
        QListWidgetItem* item = d.SectionKindList->item(page);
        d.SectionKindList->scrollToItem(item);
        const QRect rect = d.SectionKindList->visualItemRect(item);
        ASSERT_TRUE(d.SectionKindList->viewport()->rect().contains(rect.center())) << page;
        QTest::mouseClick(d.SectionKindList->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Picks the tag from the list's drop-down with the mouse.
    static void PickFromList(Form& d, const QString& tag)
    {
        const int row = d.SectionComboBox->findText(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        d.SectionComboBox->showPopup();
        QAbstractItemView* view = d.SectionComboBox->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // The drop-down ignores a release that comes right after it opened.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Focuses the field and types the text over what it held.
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The widget's page scroll area shows it after it was scrolled to.
    static bool Reachable(QWidget* control)
    {
        for (QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
                scroll->ensureWidgetVisible(control, 0, 0);
                break;
            }
        const QRect inWindow(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        return control->isVisible() && !control->visibleRegion().isEmpty() &&
               control->window()->rect().intersects(inWindow);
    }
};

TEST_F(SectionWindowTest, EveryKindIsReachedFromTheListAndEachControlScrollsIntoView)
{
    auto d = Shown();
    ASSERT_EQ(d->SectionKindList->count(), Form::PageCount);
    EXPECT_EQ(d->SectionKindList->item(3)->text(), "4.I/W");
    EXPECT_EQ(d->SectionKindList->item(10)->text(), "11.Tee");
    // "Add New Section" lists the eleven kinds a new record is built from.
    for (int page = 0; page < Form::PageCount; ++page)
        EXPECT_EQ(d->SectionKindList->item(page)->isHidden(), page >= Form::BuiltPageCount) << page;
    EXPECT_TRUE(Reachable(d->BitBtn1));
    EXPECT_TRUE(Reachable(d->BitBtn2));
    // Last to first, so that each click moves the page.
    for (int page = Form::BuiltPageCount - 1; page >= 0; --page) {
        ClickKind(*d, page);
        EXPECT_EQ(d->PageControl1->currentIndex(), page);
        EXPECT_TRUE(d->SectionKindList->item(page)->isSelected()) << page;
        for (QWidget* control : d->PageControl1->widget(page)->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(control) == nullptr && qobject_cast<QComboBox*>(control) == nullptr &&
                qobject_cast<QPushButton*>(control) == nullptr)
                continue;
            if (qobject_cast<QLineEdit*>(control->parentWidget()) != nullptr ||
                qobject_cast<QComboBox*>(control->parentWidget()) != nullptr)
                continue;  // a combo box's own line edit
            EXPECT_TRUE(Reachable(control)) << page << " " << control->objectName().toStdString();
        }
    }
    // The keyboard walks the list as well.
    d->SectionKindList->setFocus();
    QTest::keyClick(d->SectionKindList, Qt::Key_Down);
    EXPECT_EQ(d->PageControl1->currentIndex(), 1);
}

// A concrete record's page is the only one listed while it shows; its bar area scrolls into view.
TEST_F(SectionWindowTest, AConcretePageIsListedAloneAndItsBarControlsAreReachable)
{
    Stored(std::make_unique<RCRectangularSection>("C1", 50.0, 50.0, 210.0));
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "C1");
    EXPECT_EQ(d->PageControl1->currentIndex(), 11);
    for (int page = 0; page < Form::PageCount; ++page)
        EXPECT_EQ(d->SectionKindList->item(page)->isHidden(), page != 11) << page;
    EXPECT_TRUE(d->SectionKindList->item(11)->isSelected());
    const Form::RebarTable& table = *d->RebarTableOf(11);
    for (QWidget* control : std::initializer_list<QWidget*>{table.grid, table.top, table.left, table.size, table.fy,
                                                            table.addEdit, table.remove, d->LabeledEdit_P, d->Button19})
        EXPECT_TRUE(Reachable(control)) << control->objectName().toStdString();
    // A mode click lists the building kinds again.
    ClickMode(*d, Form::AddNewMode);
    EXPECT_TRUE(d->SectionKindList->item(11)->isHidden());
    EXPECT_FALSE(d->SectionKindList->item(0)->isHidden());
}

// Choosing a mode empties the text of the list, not its tags: the user picks one next.
TEST_F(SectionWindowTest, AModeClickKeepsTheTagsToPickFrom)
{
    Stored(std::make_unique<RectSectionFlyweight>("R1", 0.5, 0.3));
    Stored(std::make_unique<RectSectionFlyweight>("R2", 0.6, 0.4));
    auto d = Shown();
    for (const Form::Mode mode : {Form::AddCopyMode, Form::EditMode, Form::DeleteMode}) {
        SCOPED_TRACE(mode);
        ClickMode(*d, mode);
        EXPECT_TRUE(d->SectionComboBox->isEnabled());
        EXPECT_TRUE(d->SectionComboBox->currentText().isEmpty());
        ASSERT_EQ(d->SectionComboBox->count(), 2);
        EXPECT_EQ(d->SectionComboBox->itemText(0), "R1");
        EXPECT_EQ(d->SectionComboBox->itemText(1), "R2");
    }
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "R2");
    EXPECT_EQ(d->CurrentSection, sections->Find("R2"));
    EXPECT_EQ(Edit(*d, "edt_5t3")->text(), "0.6");
    // Delete: the mode, then the tag from the list, then OK.
    ClickMode(*d, Form::DeleteMode);
    PickFromList(*d, "R1");
    Press(d->BitBtn1);
    EXPECT_EQ(sections->Find("R1"), nullptr);
    ASSERT_EQ(d->SectionComboBox->count(), 1);
    EXPECT_EQ(d->SectionComboBox->itemText(0), "R2");
}

std::vector<std::array<float, 2>> Positions(const std::vector<std::unique_ptr<Rebar>>& bars)
{
    std::vector<std::array<float, 2>> positions;
    for (const auto& bar : bars) positions.push_back({bar->top, bar->left});
    return positions;
}

QStringList Row(const QTableWidget* grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return texts;
}

void ClickRow(QTableWidget* grid, int row)
{
    const QRect rect = grid->visualItemRect(grid->item(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// A column without bars gets four, one changes its size and strength, one goes; the table and the
// preview follow at once, the record on OK.
TEST_F(SectionWindowTest, BarsAreEnteredChangedAndDeletedInTheTable)
{
    auto* c1 = Detailed(Stored(std::make_unique<RCRectangularSection>("C1", 50.0, 40.0, 280.0)));
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "C1");
    const Form::RebarTable& table = *d->RebarTableOf(11);
    ASSERT_EQ(table.grid->rowCount(), 1);

    const auto enter = [&](const QString& top, const QString& left, const QString& size, const QString& fy) {
        TypeInto(table.top, top);
        TypeInto(table.left, left);
        table.size->setFocus();
        table.size->lineEdit()->selectAll();
        QTest::keyClicks(table.size->lineEdit(), size);
        TypeInto(table.fy, fy);
        Press(table.addEdit);
    };
    // Entered out of order: the table lists them by Top, then Left.
    enter("44", "34", "#8", "4200");
    enter("6", "34", "#8", "4200");
    enter("44", "6", "#8", "4200");
    enter("6", "6", "#8", "4200");
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(table.grid->rowCount(), 5);
    EXPECT_EQ(Row(table.grid, 1), (QStringList{"1", "6.", "6.", "#8", "4200."}));
    EXPECT_EQ(Row(table.grid, 2), (QStringList{"2", "6.", "34.", "#8", "4200."}));
    EXPECT_EQ(Row(table.grid, 4), (QStringList{"4", "44.", "34.", "#8", "4200."}));
    // The preview draws them: Left across, 50 - Top up, a #8 bar 2.54 cm across.
    ASSERT_EQ(d->SectionPanel->LastPicture().bars.size(), 4u);
    EXPECT_FLOAT_EQ(d->SectionPanel->LastPicture().bars[1].centre.x, 34.0f);
    EXPECT_FLOAT_EQ(d->SectionPanel->LastPicture().bars[1].centre.y, 44.0f);
    EXPECT_NEAR(d->SectionPanel->LastPicture().bars[1].radius, 1.27f, 1e-3);

    // The second bar, double-clicked into the fields, becomes a #10 of 2800.
    ClickRow(table.grid, 2);
    QTest::mouseDClick(table.grid->viewport(), Qt::LeftButton, {},
                       table.grid->visualItemRect(table.grid->item(2, 2)).center());
    EXPECT_EQ(table.top->text(), "6.");
    EXPECT_EQ(table.left->text(), "34.");
    table.size->setFocus();
    table.size->lineEdit()->selectAll();
    QTest::keyClicks(table.size->lineEdit(), "#10");
    TypeInto(table.fy, "2800");
    Press(table.addEdit);
    ASSERT_EQ(table.grid->rowCount(), 5);
    EXPECT_EQ(Row(table.grid, 2), (QStringList{"2", "6.", "34.", "#10", "2800."}));
    // A selected bar elsewhere: new fields make a new bar, the selected one stays.
    ClickRow(table.grid, 1);
    TypeInto(table.top, "25");
    TypeInto(table.left, "6");
    Press(table.addEdit);
    ASSERT_EQ(table.grid->rowCount(), 6);
    EXPECT_EQ(Row(table.grid, 1), (QStringList{"1", "6.", "6.", "#8", "4200."}));
    EXPECT_EQ(Row(table.grid, 3), (QStringList{"3", "25.", "6.", "#10", "2800."}));
    // Delete removes the selected bar.
    ClickRow(table.grid, 3);
    Press(table.remove);
    ASSERT_EQ(table.grid->rowCount(), 5);
    EXPECT_EQ(d->SectionPanel->LastPicture().bars.size(), 4u);
    EXPECT_TRUE(ui.messages.empty());

    // The record has none until OK.
    EXPECT_TRUE(c1->rebars.empty());
    Press(d->BitBtn1);
    EXPECT_EQ(ui.questions.back().text, "Modify C1?");
    EXPECT_EQ(Positions(c1->rebars), (std::vector<std::array<float, 2>>{{6, 6}, {6, 34}, {44, 6}, {44, 34}}));
    EXPECT_EQ(c1->rebars[1]->designation, "#10");
    EXPECT_EQ(c1->rebars[1]->fy, 2800.0f);
    EXPECT_EQ(c1->rebars[0]->designation, "#8");
}

// A bad entry names its field and leaves the bars as they were; Delete without a selected bar
// says so.
TEST_F(SectionWindowTest, ABadBarEntryNamesItsField)
{
    auto* c1 = Detailed(Stored(std::make_unique<RCRectangularSection>("C1", 50.0, 40.0, 280.0)));
    c1->AddRebar(Rebar("#8", 6.0f, 6.0f, 4200.0f));
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "C1");
    const Form::RebarTable& table = *d->RebarTableOf(11);
    struct Case {
        const char* top;
        const char* left;
        const char* size;
        const char* fy;
        std::string message;
    };
    const Case cases[] = {
        {"abc", "6", "#8", "4200", "Top: 'abc' is not a number"},
        {"6", "1e400", "#8", "4200", "Left: '1e400' is not a number"},
        {"6", "", "#8", "4200", "Left: '' is not a number"},
        {"-2", "6", "#8", "4200", "Top: must not be less than 0"},
        {"6", "20", "#12", "4200", "Bar Size: '#12' is not a bar size (#3 to #18)"},
        {"6", "20", "#8", "0", "fy: must be greater than 0"},
        {"6", "20", "#8", "4200 kgf", "fy: '4200 kgf' is not a number"},
        // The bar's centre lies in the 40 wide, 50 deep column, edges included.
        {"20", "50", "#8", "4200", "Left: the bar's centre (Top 20, Left 50) lies outside the section"},
        {"50.5", "20", "#8", "4200", "Top: the bar's centre (Top 50.5, Left 20) lies outside the section"},
        {"51", "41", "#8", "4200", "Top, Left: the bar's centre (Top 51, Left 41) lies outside the section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.messages.clear();
        TypeInto(table.top, c.top);
        TypeInto(table.left, c.left);
        table.size->setFocus();
        table.size->lineEdit()->selectAll();
        QTest::keyClicks(table.size->lineEdit(), c.size);
        TypeInto(table.fy, c.fy);
        Press(table.addEdit);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(table.grid->rowCount(), 2);
    }
    ui.messages.clear();
    table.grid->clearSelection();
    Press(table.remove);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Select the bar to delete in the table!"});
    EXPECT_EQ(table.grid->rowCount(), 2);
}

// Each of the other pages with a bar table takes bars through its own "Add/Edit" and "Delete":
// two bars typed in on a shown record, listed by Top; the first deleted; the one left is the
// record's after OK.
TEST_F(SectionWindowTest, EachPageWithBarsEntersAndDeletesInItsOwnTable)
{
    Detailed(Stored(std::make_unique<RCTeeSection>("T1", 60.0, 100.0, 20.0, 30.0, 280.0)));
    Detailed(Stored(std::make_unique<RCSWSection>("W1", 60.0, 80.0, 15.0, 40.0, 210.0, 0)));
    Detailed(Stored(std::make_unique<RCCIRCLESection>("R1", 60.0, 280.0)));
    auto* wall = Stored(std::make_unique<RCSHEARWALLSection>("S1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0));
    wall->H = 320.0f;
    wall->f_y = 4200.0f;
    wall->nh = 2.0f;
    // Each bar's centre inside the page's outline at both depths: the tee's stem (35 to 65), the
    // wing's wall (40 to 80), the circle's middle, the shear wall's top flange (0 to 40).
    struct Case {
        std::string tag;
        int page;
        QString left;
    };
    const Case cases[] = {{"T1", Form::RCTeePage, "50"},
                          {"W1", Form::RCSWPage, "60"},
                          {"R1", Form::RCCirclePage, "30"},
                          {"S1", Form::RCShearWallPage, "10"}};
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PickFromList(*d, QString::fromStdString(c.tag));
        ASSERT_EQ(d->PageControl1->currentIndex(), c.page);
        const Form::RebarTable& table = *d->RebarTableOf(c.page);
        ASSERT_EQ(table.grid->rowCount(), 1);
        for (const auto& [top, size, fy] : {std::tuple{"30", "#6", "4200"}, {"5", "#5", "2800"}}) {
            TypeInto(table.top, top);
            TypeInto(table.left, c.left);
            table.size->setFocus();
            table.size->lineEdit()->selectAll();
            QTest::keyClicks(table.size->lineEdit(), size);
            TypeInto(table.fy, fy);
            Press(table.addEdit);
        }
        const QString left = c.left + ".";
        ASSERT_EQ(table.grid->rowCount(), 3);
        EXPECT_EQ(Row(table.grid, 1), (QStringList{"1", "5.", left, "#5", "2800."}));
        EXPECT_EQ(Row(table.grid, 2), (QStringList{"2", "30.", left, "#6", "4200."}));
        ClickRow(table.grid, 1);
        Press(table.remove);
        ASSERT_EQ(table.grid->rowCount(), 2);
        EXPECT_EQ(Row(table.grid, 1), (QStringList{"1", "30.", left, "#6", "4200."}));
        EXPECT_TRUE(ui.messages.empty());

        Press(d->BitBtn1);
        ASSERT_FALSE(ui.questions.empty());
        EXPECT_EQ(ui.questions.back().text, "Modify " + c.tag + "?");
        const SectionFlyweight* record = sections->Find(c.tag);
        ASSERT_EQ(record->rebars.size(), 1u);
        EXPECT_EQ(record->rebars[0]->top, 30.0f);
        EXPECT_EQ(record->rebars[0]->left, c.left.toFloat());
        EXPECT_EQ(record->rebars[0]->designation, "#6");
        EXPECT_EQ(record->rebars[0]->fy, 4200.0f);
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A new circular column from a copy of a shown one, with a bar added to the copy; "Count" of the
// circular page writes the report of the shown circle with that page's P and names the file.
TEST_F(SectionWindowTest, CountOnTheCircularPageWritesItsReportAndSaysWhere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path model = std::filesystem::path(folder.path().toStdString());
    context.SetResultBasePath((model / "frame").string());
    auto* r1 = Detailed(Stored(std::make_unique<RCCIRCLESection>("R1", 60.0, 280.0)));
    for (const auto& [top, left] : std::vector<std::pair<float, float>>{{6, 30}, {30, 6}, {54, 30}, {30, 54}})
        r1->AddRebar(Rebar("#8", top, left, 4200.0f));
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "R1");
    EXPECT_EQ(d->PageControl1->currentIndex(), 14);
    TypeInto(d->LabeledEdit8, "30000");
    Press(d->Button32);
    const std::filesystem::path report = model / "SCHOOL SECTION.txt";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "The column report of R1 is in " + report.string());
    std::ifstream in(report, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("HINGE PROPERTIES OF COLUMN"), std::string::npos);
    EXPECT_NE(text.str().find("R1"), std::string::npos);
    EXPECT_EQ(r1->P, 30000.0f);
    EXPECT_EQ(r1->L, 300.0f);

    // The rectangle's "Count" leaves a circle alone.
    ui.messages.clear();
    d->Button19->click();
    EXPECT_TRUE(ui.messages.empty());
}

// Numbers no section can have are refused with the field's name; nothing is built and the page
// keeps what was typed.
TEST_F(SectionWindowTest, ImpossibleDimensionsAreRefusedNamingTheField)
{
    struct Case {
        int page;
        std::vector<QString> dimensions;
        std::string message;
    };
    const Case cases[] = {
        {3, {"0.4", "0.2", "0.02", "-0.01", "0.2", "0.02"}, "Web Thickness (tw): must be greater than 0"},
        {3,
         {"0.4", "0.2", "0.2", "0.01", "0.2", "0.2"},
         "Top Flange Thickness (tf): with Bottom Flange Thickness (tfb) must be less than Outside Height (t3)"},
        {3,
         {"0.4", "0.2", "0.02", "0.2", "0.3", "0.02"},
         "Web Thickness (tw): must be less than Top Flange Width (t2)"},
        {3,
         {"0.4", "0.3", "0.02", "0.25", "0.2", "0.02"},
         "Web Thickness (tw): must be less than Bottom Flange Width (t2b)"},
        {3, {"0.4", "0.2", "0.02", "0.01", "0.2", "1e40"}, "Bottom Flange Thickness (tfb): '1e40' is not a number"},
        {3, {"0.4", "abc", "0.02", "0.01", "0.2", "0.02"}, "Top Flange Width (t2): 'abc' is not a number"},
        {4, {"0.3", "0.3", "0.15", "0.01"}, "Flange Thickness (tf): twice it must be less than Outside Depth (t3)"},
        {4, {"0.3", "0.3", "0.01", "0.2"}, "Web Thickness (tw): twice it must be less than Outside Width (t2)"},
        {5, {"0.3", "0.15"}, "Wall Thickness (tw): twice it must be less than Outside Diameter (t3)"},
        {6,
         {"0.1", "0.1", "0.1", "0.01"},
         "Horizontal Leg Thickness (tf): must be less than Outside Vertical Leg (t3)"},
        {7, {"0.5", "0"}, "Width (t2): must be greater than 0"},
        {8, {"0.3", "0.1", "0.01", "0.1"}, "Web Thickness (tw): must be less than Outside Width (t2)"},
        {9, {"-0.3"}, "Diameter (t3): must be greater than 0"},
        {10, {"0.3", "0.2", "0.3", "0.01"}, "Flange Thickness (tf): must be less than Outside Stem (t3)"},
    };
    auto d = Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.messages.clear();
        ClickKind(*d, c.page);
        TypeInto(d->PageAt(c.page).tag, "S1");
        for (std::size_t i = 0; i < c.dimensions.size(); ++i) TypeInto(d->PageAt(c.page).numbers[i], c.dimensions[i]);
        Press(d->BitBtn1);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(sections->GetSections().empty());
        EXPECT_EQ(d->PageAt(c.page).tag->text(), "S1");
        EXPECT_TRUE(d->isVisible());
    }
    // A sound I section is built from the same page.
    ui.messages.clear();
    ClickKind(*d, 3);
    for (int i = 0; i < 6; ++i)
        TypeInto(d->PageAt(3).numbers[i], std::vector<QString>{"0.4", "0.2", "0.02", "0.01", "0.2", "0.02"}[i]);
    Press(d->BitBtn1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(sections->Find("S1"), nullptr);
}

// A beam-column page's typed properties: the engine reads their magnitudes, so a negative one is
// refused with its field's name (a zero area or inertia too); a zero shear area means no shear
// deformation and is taken.
TEST_F(SectionWindowTest, ImpossibleBeamColumnPropertiesAreRefusedNamingTheField)
{
    struct Case {
        std::vector<QString> properties;  // A, Iz, Iy, J, Sz, Sy, Avy, Avz
        std::string message;
    };
    const Case cases[] = {
        {{"-0.2", "1e-3", "1e-3", "1e-4", "0", "0", "0", "0"}, "Area: '-0.2' must be greater than 0"},
        {{"0.2", "0", "1e-3", "1e-4", "0", "0", "0", "0"}, "Iz: '0' must be greater than 0"},
        {{"0.2", "1e-3", "1e-3", "-1e-4", "0", "0", "0", "0"}, "J: '-1e-4' must not be negative"},
        {{"0.2", "1e-3", "1e-3", "1e-4", "0", "0", "-0.1", "0"}, "Avy: '-0.1' must not be negative"},
        {{"0.2", "1e-3", "1e-3", "1e-4", "0", "0", "0", "1e40"}, "Avz: '1e40' is not a number"},
    };
    auto d = Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.messages.clear();
        ClickKind(*d, 0);
        TypeInto(d->PageAt(0).tag, "BC1");
        for (std::size_t i = 0; i < c.properties.size(); ++i) TypeInto(d->PageAt(0).numbers[i], c.properties[i]);
        Press(d->BitBtn1);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(sections->GetSections().empty());
        EXPECT_TRUE(d->isVisible());
    }
    ui.messages.clear();
    ClickKind(*d, 0);
    TypeInto(d->PageAt(0).tag, "BC1");
    const QString sound[] = {"0.2", "1e-3", "1e-3", "1e-4", "0", "0", "0", "0"};
    for (int i = 0; i < 8; ++i) TypeInto(d->PageAt(0).numbers[i], sound[i]);
    Press(d->BitBtn1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(sections->Find("BC1"), nullptr);
}

// Modify refuses them too and leaves the record as it was; so do the concrete pages.
TEST_F(SectionWindowTest, ModifyRefusesImpossibleDimensionsAndKeepsTheRecord)
{
    auto* w = Stored(std::make_unique<IShapeSectionFlyweight>("W1", 0.4, 0.2, 0.02, 0.01, 0.2, 0.02));
    auto* tee = Detailed(Stored(std::make_unique<RCTeeSection>("T1", 60.0, 100.0, 20.0, 30.0, 280.0)));
    auto* brick = Stored(std::make_unique<RCBRICKWALLSection>("B1", 24.0f, 100.0f, 150.0f, 2.0f, 1, 2, 0.0f, 0.0f));
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "W1");
    TypeInto(Edit(*d, "edt_1tf"), "0.39");
    Press(d->BitBtn1);
    EXPECT_EQ(
        ui.messages,
        std::vector<std::string>{
            "Top Flange Thickness (tf): with Bottom Flange Thickness (tfb) must be less than Outside Height (t3)"});
    EXPECT_EQ(w->GetDimensions(), (std::vector<double>{0.4, 0.2, 0.02, 0.01, 0.2, 0.02}));

    ui.messages.clear();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "T1");
    TypeInto(Edit(*d, "RC_TEE_tw"), "120");
    Press(d->BitBtn1);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Stem Thickness (tw): must not be greater than Outside Flange (t2)"});
    EXPECT_EQ(tee->tw, 30.0);
    // A wing as wide as the column is a rectangle, and is taken.
    ui.messages.clear();
    TypeInto(Edit(*d, "RC_TEE_tw"), "100");
    Press(d->BitBtn1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(tee->tw, 100.0);

    // A brick wall without thickness.
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "B1");
    TypeInto(Edit(*d, "RC_BRICKWALL_thick"), "0");
    Press(d->BitBtn1);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Thickness: must be greater than 0"});
    EXPECT_EQ(brick->t, 24.0f);
}

// Dimensions whose properties no model file can hold are refused with the section named, and the
// record stays as it was: the next save writes what the model shows.
TEST_F(SectionWindowTest, ModifyRefusesPropertiesBeyondTheModelsNumbersAndKeepsTheRecord)
{
    auto* column = Detailed(Stored(std::make_unique<RCRectangularSection>("C1", 50.0, 50.0, 210.0)));
    const std::vector<double> before = column->properties;
    auto d = Shown();
    ClickMode(*d, Form::EditMode);
    PickFromList(*d, "C1");
    TypeInto(Edit(*d, "Edit_11_t3"), "1e25");
    TypeInto(Edit(*d, "Edit_11_t2"), "1e25");
    Press(d->BitBtn1);
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].rfind("Section C1: a number of the model (", 0), 0U) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find(") is beyond the range of the model's numbers: no model file can hold it"),
              std::string::npos)
        << ui.messages[0];
    EXPECT_EQ(column->t3, 50.0);
    EXPECT_EQ(column->t2, 50.0);
    EXPECT_EQ(column->properties, before);
}

}  // namespace
