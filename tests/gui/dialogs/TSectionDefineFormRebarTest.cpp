// The section dialog's bars: the order of the working bar list, the five bar tables, the row copy,
// the buttons without an action, and "Count" with the single-section report.

#include "dialogs/TSectionDefineForm.h"

#include "dialogs/SectionPanel.h"
#include "dialogs/support/SectionFormFixture.h"
#include "files/ReadKORVAL.h"
#include "records/Rebar.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSHEARWALLSection.h"

#include <QTableWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using RebarFormTest = SectionFormTest;

struct Bar {
    float top;
    float left;
};

std::vector<Rebar> Bars(const std::vector<Bar>& bars, const std::string& designation = "#8")
{
    std::vector<Rebar> made;
    for (const Bar& bar : bars) made.emplace_back(designation, bar.top, bar.left, 4200.0f);
    return made;
}

// The (Top, Left, fy) of each bar in order; fy tells bars of equal position apart.
std::vector<std::array<float, 3>> Positions(const std::vector<Rebar>& bars)
{
    std::vector<std::array<float, 3>> positions;
    for (const Rebar& bar : bars) positions.push_back({bar.top, bar.left, bar.fy});
    return positions;
}

std::vector<QStringList> Rows(const QTableWidget* grid)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows.push_back(row);
    }
    return rows;
}

bool Fixed(const QTableWidget* grid, int row, int column)
{
    return !(grid->item(row, column)->flags() & Qt::ItemIsSelectable);
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(RebarOrder, TopThenLeftAndEqualBarsKeepTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<std::array<float, 3>> bars;  // top, left, fy (the bar's identity)
        std::vector<std::array<float, 3>> sorted;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one", {{5, 5, 1}}, {{5, 5, 1}}},
        {"model file", {{5, 40, 1}, {5, 5, 2}, {45, 5, 3}}, {{5, 5, 2}, {5, 40, 1}, {45, 5, 3}}},
        {"reversed",
         {{45, 40, 1}, {45, 5, 2}, {5, 40, 3}, {5, 5, 4}},
         {{5, 5, 4}, {5, 40, 3}, {45, 5, 2}, {45, 40, 1}}},
        {"equal bars keep their order",
         {{5, 5, 1}, {2, 9, 2}, {5, 5, 3}, {5, 5, 4}},
         {{2, 9, 2}, {5, 5, 1}, {5, 5, 3}, {5, 5, 4}}},
        {"left only among equal tops",
         {{10, 1, 1}, {5, 30, 2}, {10, 0.5f, 3}},
         {{5, 30, 2}, {10, 0.5f, 3}, {10, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rebar> bars;
        for (const auto& [top, left, fy] : c.bars) bars.emplace_back("#5", top, left, fy);
        TSectionDefineForm::SortBarsByTop(bars);
        TSectionDefineForm::SortBarsByLeft(bars);
        EXPECT_EQ(Positions(bars), c.sorted);
    }
}

// A rectangular record read with its bars out of order: the table lists them by Top, then Left,
// numbered from 1, and the copies handed out for a new record follow that order.
TEST_F(RebarFormTest, TheTableListsTheBarsInOrderAndCopiesFollowIt)
{
    auto* c1 = Stored(std::make_unique<RCRectangularSection>("C1", 50.0, 50.0, 210.0));
    for (const Rebar& bar : Bars({{5, 40}, {5, 5}, {45, 5}})) c1->AddRebar(bar);
    Form d(context);
    d.LoadRebars(*c1);
    d.RefreshRCRectangularSectionBarGrid();

    const std::vector<QStringList> expected = {{"No.", "Top", "Left", "Bar Size", "fy"},
                                               {"1", "5.", "5.", "#8", "4200."},
                                               {"2", "5.", "40.", "#8", "4200."},
                                               {"3", "45.", "5.", "#8", "4200."}};
    EXPECT_EQ(Rows(d.Bar_StringGrid), expected);
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(Fixed(d.Bar_StringGrid, 0, c)) << c;
    EXPECT_TRUE(Fixed(d.Bar_StringGrid, 2, 0));
    EXPECT_FALSE(Fixed(d.Bar_StringGrid, 2, 1));

    const auto copies = d.RebarsForNewSection();
    ASSERT_EQ(copies.size(), 3u);
    const std::vector<std::array<float, 2>> order = {{5, 5}, {5, 40}, {45, 5}};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ((std::array<float, 2>{copies[i]->top, copies[i]->left}), order[i]) << i;
        EXPECT_EQ(copies[i]->designation, "#8");
        for (const auto& own : c1->rebars) EXPECT_NE(copies[i].get(), own.get());
    }
    // The record keeps its own bars as read.
    EXPECT_EQ(c1->rebars[0]->left, 40.0f);

    // Emptied: only the heading row, not fixed.
    d.ClearRebars();
    d.RefreshRCRectangularSectionBarGrid();
    EXPECT_EQ(Rows(d.Bar_StringGrid), (std::vector<QStringList>{expected[0]}));
    EXPECT_FALSE(Fixed(d.Bar_StringGrid, 0, 1));
}

// A double click copies the selected bar row into the page's entry fields on pages 11 to 13; on
// pages 14 and 16 and on the heading row nothing changes.
TEST_F(RebarFormTest, RowCopyFillsTheEntryFieldsOnlyWhereItShould)
{
    auto* wall = Stored(std::make_unique<RCRectangularSection>("W", 60.0, 30.0, 280.0));
    wall->AddRebar(Rebar("#4", 45.0f, 25.0f, 2800.0f));
    wall->AddRebar(Rebar("#6", 7.5f, 12.25f, 4200.0f));
    struct Case {
        int page;
        int row;
        std::array<QString, 4> entries;  // top, left, size, fy after the double click
    };
    const Case cases[] = {
        {11, 1, {"7.5", "12.25", "#6", "4200."}}, {12, 1, {"7.5", "12.25", "#6", "4200."}},
        {13, 2, {"45.", "25.", "#4", "2800."}},   {12, 0, {"2.5", "5", "#3", "2800"}},
        {14, 1, {"20", "25", "#3", "2800"}},      {16, 1, {"", "", "#3", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        SCOPED_TRACE(c.row);
        Form d(context);
        d.show();
        d.LoadRebars(*wall);
        d.RefreshAllBarGrids();
        const Form::RebarTable& table = *d.RebarTableOf(c.page);
        table.grid->setCurrentCell(c.row, 1);
        emit table.grid->cellDoubleClicked(c.row, 1);
        EXPECT_EQ((std::array<QString, 4>{table.top->text(), table.left->text(), table.size->currentText(),
                                          table.fy->text()}),
                  c.entries);
        EXPECT_EQ(Positions(d.RebarList()), (std::vector<std::array<float, 3>>{{7.5f, 12.25f, 4200}, {45, 25, 2800}}));
    }
}

TEST_F(RebarFormTest, TheEntryFieldsAndReportBoxesStartWithTheirTexts)
{
    Form d(context);
    struct Case {
        int page;
        std::array<QString, 3> texts;  // Top, Left, fy
    };
    const Case cases[] = {{11, {"20", "50", "2800"}},
                          {12, {"2.5", "5", "2800"}},
                          {13, {"50", "50", "2800"}},
                          {14, {"20", "25", "2800"}},
                          {16, {"", "", ""}}};
    for (const Case& c : cases) {
        const Form::RebarTable& table = *d.RebarTableOf(c.page);
        EXPECT_EQ((std::array<QString, 3>{table.top->text(), table.left->text(), table.fy->text()}), c.texts) << c.page;
        EXPECT_EQ(table.size->count(), 11) << c.page;
        EXPECT_EQ(table.size->currentText(), "#3") << c.page;
        EXPECT_EQ(table.size->itemText(10), "#18") << c.page;
        EXPECT_EQ(Rows(table.grid), (std::vector<QStringList>{{"No.", "Top", "Left", "Bar Size", "fy"}})) << c.page;
    }
    EXPECT_TRUE(d.LabeledEdit_P->text().isEmpty());
    EXPECT_TRUE(d.LabeledEdit8->text().isEmpty());
    // Each table with its fields in its page's bar area; "Count" and "P" on pages 11 and 14.
    const std::pair<int, QWidget*> areas[] = {
        {11, d.RebarArea11}, {12, d.RebarArea12}, {13, d.RebarArea13}, {14, d.RebarArea14}, {16, d.RebarArea16}};
    for (const auto& [page, area] : areas) {
        const Form::RebarTable& table = *d.RebarTableOf(page);
        for (QWidget* control : std::initializer_list<QWidget*>{table.grid, table.top, table.left, table.size, table.fy,
                                                                table.addEdit, table.remove})
            EXPECT_TRUE(area->isAncestorOf(control)) << page << " " << control->objectName().toStdString();
    }
    EXPECT_TRUE(d.RebarArea11->isAncestorOf(d.Button19) && d.RebarArea11->isAncestorOf(d.LabeledEdit_P));
    EXPECT_TRUE(d.RebarArea14->isAncestorOf(d.Button32) && d.RebarArea14->isAncestorOf(d.LabeledEdit8));
    EXPECT_EQ(d.Button19->text(), "Count");
    EXPECT_EQ(d.Button32->text(), "Count");
}

// "Count" writes the column hinge report of the shown rectangular record, L = 300 and the P of
// page 11, into "SCHOOL SECTION.txt" in the model's folder, and names the file.
class RebarReportTest : public RebarFormTest {
protected:
    void SetUp() override
    {
        RebarFormTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        model = std::filesystem::path(folder.path().toStdString()) / "school";
        std::filesystem::create_directory(model);
        context.SetResultBasePath((model / "frame").string());
        report = model / "SCHOOL SECTION.txt";
        column = Stored(std::make_unique<RCRectangularSection>("C1", 50.0, 50.0, 210.0));
        column->fyl = 4200.0f;
        column->cover = 4.0f;
        column->hoop = 4.0f;
        column->spacing = 15.0f;
        column->num_hoop = 2;
        for (const Rebar& bar : Bars({{6, 6}, {6, 44}, {44, 6}, {44, 44}})) column->AddRebar(bar);
    }

    QTemporaryDir folder;
    std::filesystem::path model;
    std::filesystem::path report;
    RCRectangularSection* column = nullptr;
};

TEST_F(RebarReportTest, CountWritesTheColumnReportIntoTheModelsFolder)
{
    Form d(context);
    d.CurrentSection = column;
    d.LabeledEdit_P->setText("20000");
    d.Button19->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The column report of C1 is in " + report.string()});
    const std::string text = FileText(report);
    std::istringstream lines(text);
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    EXPECT_EQ(second, "[RC柱]非線性塑鉸計算");
    EXPECT_EQ(third, "HINGE PROPERTIES OF COLUMN");
    EXPECT_NE(text.find("C1"), std::string::npos);
    EXPECT_EQ(column->L, 300.0f);
    EXPECT_EQ(column->P, 20000.0f);
    EXPECT_EQ(column->displayColor, (std::array<float, 3>{1, 1, 0}));

    // The page-14 "Count" reports a circular record only.
    std::filesystem::remove(report);
    ui.messages.clear();
    d.LabeledEdit8->setText("20000");
    d.Button32->click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(report));
}

TEST_F(RebarReportTest, WithoutAModelTheReportGoesIntoTheCurrentFolder)
{
    context.SetResultBasePath("");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(model);
    Form d(context);
    d.CurrentSection = column;
    d.LabeledEdit_P->setText("0");
    d.Button19->click();
    std::filesystem::current_path(before);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The column report of C1 is in " + report.string()});
    EXPECT_EQ(FileText(report).rfind("**", 0), 0u);
}

// A P that is not a number, a record of another kind or none: the earlier report stays as it was.
TEST_F(RebarReportTest, ABadPOrAnotherRecordLeavesTheEarlierReport)
{
    auto* round = Stored(std::make_unique<RCCIRCLESection>("R1", 60.0, 210.0));
    struct Case {
        const char* name;
        SectionFlyweight* shown;
        QString p;
        bool circlePage;  // the "Count" of page 14, else of page 11
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"empty P", column, "", false, {"P: '' is not a number"}},
        {"P not a number", column, "20 kN", false, {"P: '20 kN' is not a number"}},
        {"circle, P not a number", round, "abc", true, {"P: 'abc' is not a number"}},
        {"circular record on the rectangle's page", round, "20000", false, {}},
        {"rectangular record on the circle's page", column, "20000", true, {}},
        {"no record", nullptr, "20000", false, {}},
        {"no record", nullptr, "20000", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(report, "earlier report\n");
        ui.messages.clear();
        Form d(context);
        d.CurrentSection = c.shown;
        d.LabeledEdit_P->setText(c.p);
        d.LabeledEdit8->setText(c.p);
        (c.circlePage ? d.Button32 : d.Button19)->click();
        EXPECT_EQ(FileText(report), "earlier report\n");
        EXPECT_EQ(ui.messages, c.messages);
    }
    EXPECT_EQ(column->P, 0.0f);
    EXPECT_EQ(round->P, 0.0f);
}

TEST_F(RebarReportTest, AReportThatCannotBeWrittenIsNamed)
{
    // The report's name is taken by a folder.
    std::filesystem::create_directory(report);
    Form d(context);
    d.CurrentSection = column;
    d.LabeledEdit_P->setText("20000");
    d.Button19->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Cannot write the file " + report.string() + " !"});
}

// A model file read with a rectangular concrete column whose bars are out of order: showing it
// lists and draws them by Top, then Left; "Count" writes its report beside the model; a copy and a
// modified record hold them in that order, each section its own bars.
TEST_F(RebarFormTest, AColumnReadFromTheModelFileShowsCopiesAndReportsItsBars)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path modelFile = std::filesystem::path(folder.path().toStdString()) / "frame.ipt";
    WriteFile(modelFile, "KORVAL\nframe\nkgf\ncm\n"
                         "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 50 50 210 4200 2800 4 4 15 2 1\n"
                         "GUI_REBAR C1 5 40 #8 4200 5.07 2.54 1.27\n"
                         "GUI_REBAR C1 5 5 #8 4200 5.07 2.54 1.27\n"
                         "GUI_REBAR C1 45 5 #6 2800 2.87 1.91 0.955\n"
                         "STOP\n");
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(modelFile.string()).completed);
    context.SetResultBasePath((modelFile.parent_path() / "frame").string());
    auto* c1 = dynamic_cast<RCRectangularSection*>(sections->Find("C1"));
    ASSERT_NE(c1, nullptr);
    ASSERT_EQ(c1->rebars.size(), 3u);
    const std::vector<std::array<float, 2>> sorted = {{5, 5}, {5, 40}, {45, 5}};
    const auto barsOf = [](const SectionFlyweight& section) {
        std::vector<std::array<float, 2>> bars;
        for (const auto& bar : section.rebars) bars.push_back({bar->top, bar->left});
        return bars;
    };

    Form d(context);
    Click(d, Form::EditMode);
    Choose(d, "C1");
    EXPECT_EQ(VisibleTabs(d), std::vector<int>{11});
    const std::vector<QStringList> rows = {{"No.", "Top", "Left", "Bar Size", "fy"},
                                           {"1", "5.", "5.", "#8", "4200."},
                                           {"2", "5.", "40.", "#8", "4200."},
                                           {"3", "45.", "5.", "#6", "2800."}};
    EXPECT_EQ(Rows(d.Bar_StringGrid), rows);
    // The preview draws them at (Left, 50 - Top), in table order, with half the nominal diameter.
    const SectionOutline::Picture& picture = d.SectionPanel->LastPicture();
    ASSERT_EQ(picture.bars.size(), 3u);
    const float centres[3][3] = {{5, 45, 1.27f}, {40, 45, 1.27f}, {5, 5, 0.955f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(picture.bars[i].centre.x, centres[i][0]) << i;
        EXPECT_FLOAT_EQ(picture.bars[i].centre.y, centres[i][1]) << i;
        EXPECT_FLOAT_EQ(picture.bars[i].radius, centres[i][2]) << i;
    }

    // "Count" with P 20000.
    d.LabeledEdit_P->setText("20000");
    d.Button19->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The column report of C1 is in " +
                                                    (modelFile.parent_path() / "SCHOOL SECTION.txt").string()});
    ui.messages.clear();
    const std::string report = FileText(modelFile.parent_path() / "SCHOOL SECTION.txt");
    EXPECT_NE(report.find("\nHINGE PROPERTIES OF COLUMN\n"), std::string::npos);
    EXPECT_LT(report.find("HINGE PROPERTIES OF COLUMN"), 200u);
    EXPECT_EQ(c1->P, 20000.0f);

    // The copy: C1_1 with copies of the bars in table order.
    Click(d, Form::AddCopyMode);
    Choose(d, "C1");
    EXPECT_EQ(d.Edit_11_Tag->text(), "C1_1");
    Ok(d);
    auto* copy = sections->Find("C1_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(barsOf(*copy), sorted);
    EXPECT_EQ(copy->rebars[2]->designation, "#6");
    for (const auto& bar : copy->rebars)
        for (const auto& own : c1->rebars) EXPECT_NE(bar.get(), own.get());
    EXPECT_EQ(barsOf(*c1), (std::vector<std::array<float, 2>>{{5, 40}, {5, 5}, {45, 5}}));
    // A page cleared after the add: its table holds no bar.
    EXPECT_EQ(Rows(d.Bar_StringGrid).size(), 1u);

    // Modify keeps the record's own bars, now in table order.
    Click(d, Form::EditMode);
    Choose(d, "C1");
    Ok(d);
    EXPECT_EQ(barsOf(*c1), sorted);
    EXPECT_EQ(barsOf(*copy), sorted);
}

// Beam hinge a and b: the table's corners, and r and v between them interpolated linearly.
TEST_F(RebarFormTest, BeamHingeParametersFollowTheTableAndRefuseAnUnknownFlag)
{
    struct Case {
        float r, v;
        std::int32_t flag;
        float a, b;
    };
    const Case cases[] = {
        {0.25f, 4.5f, 1, 0.02f, 0.035f},           {0.0f, 3.0f, 0, 0.02f, 0.03f},  {0.5f, 6.0f, 1, 0.015f, 0.02f},
        {-1.0f, 2.0f, 1, 0.025f, 0.05f},           {0.8f, 9.0f, 0, 0.005f, 0.01f}, {0.25f, 6.0f, 0, 0.0075f, 0.0125f},
        {0.0f, 4.0f, 1, 0.02333333f, 0.04666667f},
    };
    Form d(context);
    for (const Case& c : cases) {
        d.LookUpBeamHingeParameters(c.r, c.v, c.flag);
        EXPECT_NEAR(d.BeamHingeA, c.a, 1e-4 * c.a) << c.r << " " << c.v << " " << c.flag;
        EXPECT_NEAR(d.BeamHingeB, c.b, 1e-4 * c.b) << c.r << " " << c.v << " " << c.flag;
    }
    EXPECT_TRUE(ui.messages.empty());
    d.LookUpBeamHingeParameters(0.25f, 4.5f, 2);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"!! 梁箍筋圍束狀態輸入錯誤 !!"});
    EXPECT_NEAR(d.BeamHingeA, 0.02333333f, 1e-6);
}

}  // namespace
