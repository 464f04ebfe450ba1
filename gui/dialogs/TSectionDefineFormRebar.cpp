// The longitudinal bars of the reinforced-concrete pages: the form's working bar list and its
// order, the five bar tables with their entry fields, the row copy, "Add/Edit" and "Delete", and
// "Count", the column hinge report of the shown rectangular or circular record into
// "SCHOOL SECTION.txt".
//
// The bars a user enters or changes go into the working list and its table at once; the record
// takes them on OK, with the page's other fields (Add Copy or Edit/Show).

#include "dialogs/TSectionDefineForm.h"

#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogContext.h"
#include "files/ModelFileSession.h"
#include "records/SectionFlyweight.h"
#include "results/PlotExport.h"
#include "school/RCCIRCLESection.h"
#include "school/RCRectangularSection.h"
#include "school/RCSectionAnalysis.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QBrush>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Member length of the single-section column report, cm.
constexpr float kReportLength = 300.0f;
constexpr const char* kReportFileName = "SCHOOL SECTION.txt";

// The column order is shared by three places: these headings, the texts array in RefreshBarGrid()
// and the column numbers 1 to 4 in CopyBarRow(). A column moved in one has to be moved in the
// others.
const char* const kGridHeader[] = {"No.", "Top", "Left", "Bar Size", "fy"};
constexpr int kGridColumns = 5;

// The controls of one bar area: object names and initial texts.
struct RebarLayout {
    // One of the page constants of TSectionDefineForm. The controls are created from the names and
    // texts that follow, so one builder serves all the bar pages.
    int page;
    const char* grid;
    const char* top;
    const char* topText;
    const char* left;
    const char* leftText;
    const char* size;
    const char* fy;
    const char* fyText;
    const char* addEdit;
    const char* remove;
    // The handlers of the two buttons (the tee page's Button42 and Button43 run Button22Click and
    // Button23Click).
    void (TSectionDefineForm::*addEditClick)();
    void (TSectionDefineForm::*removeClick)();
};
using F = TSectionDefineForm;
// The entries must stand in the order of TSectionDefineForm::RebarPages. BuildRebarTable() takes a
// slot found in that array and uses it directly as the index here, so a swapped pair would give
// one page the names, initial texts and handlers of another.
constexpr RebarLayout kRebarLayouts[] = {
    {TSectionDefineForm::RCRectangularPage, "Bar_StringGrid", "LabeledEdit_Top", "20", "LabeledEdit_Left", "50",
     "Bar_Size_ComboBox", "LabeledEdit_fy", "2800", "Button18", "Button20", &F::Button18Click, &F::Button20Click},
    {TSectionDefineForm::RCTeePage, "RC_Tee_Bar_StringGrid", "RC_TEE_Edit_Top", "2.5", "RC_TEE_Edit_Left", "5",
     "RC_TEE_Combo_Bar_size", "RC_TEE_Edit_fy", "2800", "Button42", "Button43", &F::Button22Click, &F::Button23Click},
    {TSectionDefineForm::RCSWPage, "RC_SW_Bar_StringGrid", "RC_SW_Edit_Top", "50", "RC_SW_Edit_Left", "50",
     "RC_SW_Combo_Bar_size", "RC_SW_Edit_fy", "2800", "Button29", "Button30", &F::Button29Click, &F::Button30Click},
    {TSectionDefineForm::RCCirclePage, "RC_CIRCLE_Bar_StringGrid", "RC_CIRCLE_Edit_Top", "20", "RC_CIRCLE_Edit_Left",
     "25", "RC_CIRCLE_Combo_Bar_size", "RC_CIRCLE_Edit_fy", "2800", "Button34", "Button35", &F::Button34Click,
     &F::Button35Click},
    {TSectionDefineForm::RCShearWallPage, "RC_SHEARWALL_Bar_StringGrid", "RC_SHEARWALL_Edit_Top", "",
     "RC_SHEARWALL_Edit_Left", "", "RC_SHEARWALL_Combo_Bar_size", "RC_SHEARWALL_Edit_fy", "", "Button38", "Button39",
     &F::Button38Click, &F::Button39Click},
};

// Searches RebarPages for the page and returns its position, which indexes both kRebarLayouts and
// rebarTables_. A page without a bar table gives -1, so callers test for that before indexing.
int RebarSlot(int page)
{
    for (std::size_t i = 0; i < TSectionDefineForm::RebarPages.size(); ++i)
        if (TSectionDefineForm::RebarPages[i] == page) return static_cast<int>(i);
    return -1;
}

// The field is created without a parent. It gets one, and with it an owner, when its form layout
// is added to the column layout of the page's area.
QLineEdit* NewEdit(const char* name, const char* text)
{
    auto* edit = new QLineEdit(QString::fromUtf8(text));
    edit->setObjectName(name);
    return edit;
}

QPushButton* NewButton(const char* name, const char* caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

// A cell the user cannot select, drawn like a heading.
void MakeFixed(QTableWidgetItem* item, const QBrush& background)
{
    // With only ItemIsEnabled set, the cell is neither selectable nor editable. Selecting a bar's
    // row therefore yields its other cells, which is enough for SelectedBarRow() to find the row.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(background);
}

// One bubble pass after another over a shrinking end, exchanging neighbours only when the first
// is strictly after the second, until a pass exchanges nothing: bars that compare equal keep their
// order.
template <class After>
void BubbleSort(std::vector<Rebar>& bars, After after)
{
    // Each pass carries the last bar of the compared range to its place, so the next pass can stop
    // one earlier. Lists of zero or one bar skip the loop entirely.
    for (std::size_t end = bars.size(); end > 1; --end) {
        bool exchanged = false;
        for (std::size_t i = 0; i + 1 < end; ++i) {
            if (after(bars[i], bars[i + 1])) {
                std::swap(bars[i], bars[i + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) return;
    }
}

}  // namespace

// ---- The working bar list ----

void TSectionDefineForm::LoadRebars(const SectionFlyweight& section)
{
    // Replaces the working list with copies of the record's bars, leaving out null entries. Later
    // edits change the copies and not the record. The tables are not refilled here; that takes a
    // separate call of a refresh method.
    rebarList_.clear();
    rebarList_.reserve(section.rebars.size());
    for (const auto& bar : section.rebars)
        if (bar != nullptr) rebarList_.push_back(*bar);
}

// Makes a new Rebar for each working bar and hands ownership to the caller. The working list stays
// as it is, so the form can go on editing without touching bars already handed out.
std::vector<std::unique_ptr<Rebar>> TSectionDefineForm::RebarsForNewSection() const
{
    std::vector<std::unique_ptr<Rebar>> bars;
    bars.reserve(rebarList_.size());
    for (const Rebar& bar : rebarList_) bars.push_back(std::make_unique<Rebar>(bar));
    return bars;
}

// The pointers refer to the elements of rebarList_ itself. Adding or deleting a bar or loading
// another section can invalidate them, and sorting changes the bars they point to, so they are for
// immediate use only.
std::vector<const Rebar*> TSectionDefineForm::PreviewBars() const
{
    std::vector<const Rebar*> bars;
    bars.reserve(rebarList_.size());
    for (const Rebar& bar : rebarList_) bars.push_back(&bar);
    return bars;
}

// Puts the bars in ascending order of top. It has to run before SortBarsByLeft(), which relies on
// bars of equal top being neighbours.
void TSectionDefineForm::SortBarsByTop(std::vector<Rebar>& bars)
{
    BubbleSort(bars, [](const Rebar& a, const Rebar& b) { return a.top > b.top; });
}

// Orders by left within each run of equal top. For (top, left) bars (20, 50), (10, 5), (20, 5),
// sorting by top gives (10, 5), (20, 50), (20, 5), and this step exchanges the last two. On the
// unsorted list it would exchange nothing. The comparison ignores bars of different top, so it is
// not a valid ordering for std::sort; the neighbour-by-neighbour pass is needed.
void TSectionDefineForm::SortBarsByLeft(std::vector<Rebar>& bars)
{
    BubbleSort(bars, [](const Rebar& a, const Rebar& b) { return a.top == b.top && a.left > b.left; });
}

// ---- The bar tables ----

void TSectionDefineForm::BuildRebarTable(int page, QWidget* area)
{
    const int slot = RebarSlot(page);
    // An unknown page or a missing area builds nothing. The methods that use the table check its
    // grid pointer for this case.
    if (slot < 0 || area == nullptr) return;
    const RebarLayout& layout = kRebarLayouts[slot];
    RebarTable& table = rebarTables_[slot];

    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    table.grid = new QTableWidget(1, kGridColumns);
    table.grid->setObjectName(layout.grid);
    table.grid->horizontalHeader()->hide();
    table.grid->verticalHeader()->hide();
    // The cells are for display only. Bars change through the entry fields and AddEditBar(), where
    // the values are checked, and a double click stays free for the row copy.
    table.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // At most one row can be selected, so SelectedBarRow() may take the row of the first selected
    // item.
    table.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(table.grid, 1);

    auto* fields = new QFormLayout;
    table.top = NewEdit(layout.top, layout.topText);
    fields->addRow("Top", table.top);
    table.left = NewEdit(layout.left, layout.leftText);
    fields->addRow("Left", table.left);
    table.size = new QComboBox;
    table.size->setObjectName(layout.size);
    MakeTypedComboBox(table.size);
    // Text typed into the box never becomes a new list entry. AddEditBar() checks the text against
    // BarSizes() instead.
    table.size->setInsertPolicy(QComboBox::NoInsert);
    table.size->addItems(BarSizes());
    table.size->setCurrentIndex(0);
    fields->addRow("Bar Size", table.size);
    table.fy = NewEdit(layout.fy, layout.fyText);
    fields->addRow("fy", table.fy);
    column->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    table.addEdit = NewButton(layout.addEdit, "Add/Edit");
    table.remove = NewButton(layout.remove, "Delete");
    buttons->addWidget(table.addEdit);
    buttons->addWidget(table.remove);
    column->addLayout(buttons);

    // The handlers are member pointers from the layout entry. Each puts its own RunGuarded()
    // around the work, so they can be connected directly.
    connect(table.addEdit, &QPushButton::clicked, this, layout.addEditClick);
    connect(table.remove, &QPushButton::clicked, this, layout.removeClick);

    // The report's axial force and "Count" on the rectangular and circular pages.
    const auto count = [this, page] {
        // Button19Click() and Button32Click() have no guard of their own, and a bad P raises an
        // exception in WriteColumnReport(). The guard is therefore placed around the call here.
        RunGuarded([this, page] { page == RCRectangularPage ? Button19Click() : Button32Click(); });
    };
    if (page == RCRectangularPage || page == RCCirclePage) {
        auto* report = new QFormLayout;
        // A reference to the page's own member pointer, so the assignment below sets LabeledEdit_P
        // or LabeledEdit8, the field the matching click handler reads later. The button reference
        // works the same way.
        QLineEdit*& axial = page == RCRectangularPage ? LabeledEdit_P : LabeledEdit8;
        axial = NewEdit(page == RCRectangularPage ? "LabeledEdit_P" : "LabeledEdit8", "");
        report->addRow("P", axial);
        QPushButton*& button = page == RCRectangularPage ? Button19 : Button32;
        button = NewButton(page == RCRectangularPage ? "Button19" : "Button32", "Count");
        connect(button, &QPushButton::clicked, this, count);
        report->addRow(button);
        column->addLayout(report);
    }

    // The grid is also kept under the page's own member name. Only the rectangular, tee and
    // RCSWPage tables are connected to the row copy; in the other two a double click copies
    // nothing.
    QTableWidget* grid = table.grid;
    switch (page) {
    case RCRectangularPage:
        Bar_StringGrid = grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Bar_StringGridDblClick(); });
        break;
    case RCTeePage:
        RC_Tee_Bar_StringGrid = grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { RC_Tee_Bar_StringGridDblClick(); });
        break;
    case RCSWPage:
        RC_SW_Bar_StringGrid = grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { RC_SW_Bar_StringGridDblClick(); });
        break;
    case RCCirclePage: RC_CIRCLE_Bar_StringGrid = grid; break;
    case RCShearWallPage: RC_SHEARWALL_Bar_StringGrid = grid; break;
    default: break;
    }
    // Comes last because the refresh fills the grid just created. With an empty working list it
    // still writes the heading row.
    RefreshBarsOf(page);
}

void TSectionDefineForm::BuildRebarTables()
{
    // The areas are paired with RebarPages by position, so both must keep the same order and
    // length. The fifth page's area is RebarArea16, not a number following RebarArea14.
    QWidget* const areas[] = {RebarArea11, RebarArea12, RebarArea13, RebarArea14, RebarArea16};
    for (std::size_t i = 0; i < RebarPages.size(); ++i) BuildRebarTable(RebarPages[i], areas[i]);
}

// Returns nullptr for a page that has no bar table; callers must test for it. A table that is
// returned may still have no grid if its area was never built.
const TSectionDefineForm::RebarTable* TSectionDefineForm::RebarTableOf(int page) const
{
    const int slot = RebarSlot(page);
    return slot < 0 ? nullptr : &rebarTables_[slot];
}

void TSectionDefineForm::RefreshBarGrid(int page)
{
    // Sorting the list itself, and not a copy, keeps table and list in step: the bar in row n is
    // rebarList_[n - 1], which editing and deleting depend on. The sort runs even for a page
    // without a table, because the preview uses the same list.
    SortBarsByTop(rebarList_);
    SortBarsByLeft(rebarList_);
    const RebarTable* table = RebarTableOf(page);
    if (table != nullptr && table->grid != nullptr) {
        QTableWidget* grid = table->grid;
        const QBrush fixed = grid->palette().brush(QPalette::Button);
        // While there are no bars, only the "No." heading is made fixed and the other headings
        // stay selectable. SelectedBarRow() counts a selection in row 0 as none.
        const bool hasBars = !rebarList_.empty();
        grid->clearContents();
        // One heading row plus one row per bar: three bars give four rows, numbered 0 to 3, with
        // the bars in rows 1 to 3.
        grid->setRowCount(1 + static_cast<int>(rebarList_.size()));
        grid->setColumnCount(kGridColumns);
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem(kGridHeader[c]);
            if (hasBars || c == 0) MakeFixed(item, fixed);
            grid->setItem(0, c, item);
        }
        int row = 1;
        for (const Rebar& bar : rebarList_) {
            // The number in the first column is the bar's place after sorting, not an identity.
            // Adding a bar with a smaller top renumbers those after it.
            const std::string texts[kGridColumns] = {std::to_string(row), display_.FormatNumber(bar.top),
                                                     display_.FormatNumber(bar.left), bar.designation,
                                                     display_.FormatNumber(bar.fy)};
            for (int c = 0; c < kGridColumns; ++c) {
                auto* item = new QTableWidgetItem(QString::fromStdString(texts[c]));
                if (c == 0) MakeFixed(item, fixed);
                grid->setItem(row, c, item);
            }
            ++row;
        }
        grid->resizeColumnsToContents();
    }
    // Outside the table test, so the drawing follows the list even when the page has no table to
    // fill.
    UpdatePreview();
}

void TSectionDefineForm::RefreshRCRectangularSectionBarGrid() { RefreshBarGrid(RCRectangularPage); }
void TSectionDefineForm::RefreshRCTeeSectionBarGrid() { RefreshBarGrid(RCTeePage); }
void TSectionDefineForm::RefreshRCSWSectionBarGrid() { RefreshBarGrid(RCSWPage); }
void TSectionDefineForm::RefreshRCCIRCLESectionBarGrid() { RefreshBarGrid(RCCirclePage); }
void TSectionDefineForm::RefreshRCSHEARWALLSectionBarGrid() { RefreshBarGrid(RCShearWallPage); }

void TSectionDefineForm::RefreshBarsOf(int page)
{
    // Takes the refresh method from the page's operations entry. Where that is null,
    // RefreshBarGrid() finds no slot for the page and only sorts the list and updates the preview.
    const auto refresh = RCOperationsOf(page).refreshBars;
    if (refresh != nullptr)
        (this->*refresh)();
    else
        RefreshBarGrid(page);  // no table: the preview alone
}

void TSectionDefineForm::RefreshAllBarGrids()
{
    // All bar pages show the one working list, so each table is refilled from the same bars.
    for (const int page : RebarPages) RefreshBarsOf(page);
}

// ---- The preview ----

bool TSectionDefineForm::ReadRCPreview(int page, SectionOutline::Shape& shape, SectionOutline::Dimensions& dimensions,
                                       int& wing) const
{
    using SectionOutline::Shape;
    // Collects the page's dimension fields in outline order, then reads them as numbers. On false
    // the shape may already be set and some dimensions filled, so the caller must not use them. A
    // page without an outline returns true with Shape::None.
    std::vector<const QLineEdit*> edits;
    switch (page) {
    case RCRectangularPage: shape = Shape::RCRect; break;
    case RCTeePage: shape = Shape::RCTee; break;
    case RCSWPage:
        shape = Shape::RCSingleWing;
        // Set for this page alone; for the others the caller's starting value of wing remains. A
        // missing radio group counts as index 0.
        wing = RC_SW_Flange_RadioGroup != nullptr ? RC_SW_Flange_RadioGroup->ItemIndex() : 0;
        break;
    case RCCirclePage: shape = Shape::RCCircle; break;
    case RCShearWallPage:
        shape = Shape::RCShearWall;
        // The order here decides which dimension each value becomes, since the loop below copies
        // by position. This page's fields are separate members and not part of rcColumns_.
        edits = {RC_SHEARWALL_lw, RC_SHEARWALL_t2,  RC_SHEARWALL_tf,
                 RC_SHEARWALL_tw, RC_SHEARWALL_t2b, RC_SHEARWALL_tfb};
        break;
    default: shape = Shape::None; return true;  // the brick wall: nothing to outline
    }
    // Relies on the pages from FirstRCPage to RCCirclePage being numbered without gaps, as the
    // difference is the index into rcColumns_. RCShearWallPage must lie above that range, or its
    // fields would be collected twice.
    if (page <= RCCirclePage)
        for (const QLineEdit* edit : rcColumns_[page - FirstRCPage].dimensions) edits.push_back(edit);
    // Stops at the shorter of the two: surplus fields are ignored, and dimensions without a field
    // keep the value the caller gave them.
    for (std::size_t i = 0; i < edits.size() && i < dimensions.size(); ++i) {
        if (edits[i] == nullptr) return false;
        // TryReal reports bad text through an empty result and not an exception, so a half-typed
        // number merely makes the method return false.
        const auto value = FieldNumber::TryReal(edits[i]->text().toStdString());
        if (!value) return false;
        dimensions[i] = *value;
    }
    return true;
}

// ---- Row copy ----

void TSectionDefineForm::CopyBarRow(int page)
{
    // Copies the current row's texts into the entry fields and leaves the working list alone. The
    // row stays selected, so changing the size or fy and pressing "Add/Edit" then replaces that
    // bar.
    const RebarTable* table = RebarTableOf(page);
    if (table == nullptr || table->grid == nullptr) return;
    const int row = table->grid->currentRow();
    // Row 0 holds the headings.
    if (row < 1 || row >= table->grid->rowCount()) return;
    const auto text = [&](int column) {
        const QTableWidgetItem* item = table->grid->item(row, column);
        // A cell without an item reads as empty text.
        return item != nullptr ? item->text() : QString();
    };
    table->top->setText(text(1));
    table->left->setText(text(2));
    table->size->setCurrentText(text(3));
    table->fy->setText(text(4));
}

void TSectionDefineForm::Bar_StringGridDblClick() { CopyBarRow(RCRectangularPage); }
void TSectionDefineForm::RC_Tee_Bar_StringGridDblClick() { CopyBarRow(RCTeePage); }
void TSectionDefineForm::RC_SW_Bar_StringGridDblClick() { CopyBarRow(RCSWPage); }

// ---- The single-section report ----

std::filesystem::path TSectionDefineForm::ReportFolder() const
{
    // The model's path without its extension; without a model, the current folder.
    const std::string base = Context != nullptr ? Context->FileSettings().ModelBasePath : std::string();
    // An empty result joined with the file name is just the file name, which resolves against the
    // current folder. With a model, only the last part of the base path is dropped: /jobs/frame
    // gives /jobs.
    if (base.empty()) return {};
    return std::filesystem::path(base).parent_path();
}

void TSectionDefineForm::Button19Click()
{
    // The cast gives null when no section is current or when it is of another kind, and
    // WriteColumnReport() then returns without a message. The report comes from the record itself,
    // so bars still waiting for OK are not in it.
    WriteColumnReport(dynamic_cast<RCRectangularSection*>(CurrentSection), LabeledEdit_P);
}

void TSectionDefineForm::Button32Click()
{
    WriteColumnReport(dynamic_cast<RCCIRCLESection*>(CurrentSection), LabeledEdit8);
}

void TSectionDefineForm::WriteColumnReport(SectionFlyweight* section, const QLineEdit* axial)
{
    if (section == nullptr) return;
    // P first: a text that is not a number stops here and leaves an earlier report as it was.
    const float P = static_cast<float>(FieldNumber::Real(axial->text().toStdString(), "P"));
    // This form of absolute() reports failure through the error code and does not throw. The full
    // path serves the messages, which tell the user where the file is; on failure the shorter path
    // is used.
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(ReportFolder() / kReportFileName, error);
    if (error) path = ReportFolder() / kReportFileName;
    // Binary mode writes line ends exactly as the report produces them on each platform, and trunc
    // discards the earlier report.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        section->WriteColumnHingeReport(kReportLength, P, out);
        out.close();
    }
    // Tested after close(), because buffered text may reach the disk only then. This one test
    // covers a file that did not open, a failed write and a failed close.
    if (!out) {
        PlatformUi::Current().ShowMessage(PlotExport::WriteFailedText(path.string()));
        return;
    }
    PlatformUi::Current().ShowMessage("The column report of " + section->GetTag() + " is in " + path.string());
}

// ---- Entering and removing bars ----

int TSectionDefineForm::SelectedBarRow(int page) const
{
    // Returns the table row, counted from 1, so the bar is rebarList_[row - 1]; 0 means that no
    // bar is selected. The upper limit keeps that index inside the list.
    const RebarTable* table = RebarTableOf(page);
    if (table == nullptr || table->grid == nullptr) return 0;
    const QList<QTableWidgetItem*> selected = table->grid->selectedItems();
    // Row 0 holds the headings.
    const int row = selected.isEmpty() ? 0 : selected.front()->row();
    return row >= 1 && row <= static_cast<int>(rebarList_.size()) ? row : 0;
}

void TSectionDefineForm::AddEditBar(int page)
{
    const RebarTable* table = RebarTableOf(page);
    if (table == nullptr) return;
    // Every field is read before the list changes; a bad one names itself.
    const QString size = table->size->currentText().trimmed();
    // The box accepts typed text, so the size is compared with the known list after surrounding
    // blanks are removed.
    if (!BarSizes().contains(size))
        throw std::invalid_argument("Bar Size: '" + size.toStdString() + "' is not a bar size (#3 to #18)");
    const auto length = [](const QLineEdit* edit, const char* field) {
        const double value = FieldNumber::Real(edit->text().toStdString(), field);
        // Zero is accepted for a distance, unlike fy below, which must be positive. The field name
        // goes into the message so the user can tell which entry was refused.
        if (value < 0.0) throw std::invalid_argument(std::string(field) + ": must not be less than 0");
        return static_cast<float>(value);
    };
    const float top = length(table->top, "Top");
    const float left = length(table->left, "Left");
    const double fy = FieldNumber::Real(table->fy->text().toStdString(), "fy");
    if (fy <= 0.0) throw std::invalid_argument("fy: must be greater than 0");
    // The bar's centre lies in the concrete of the page's outline (while the page's dimensions
    // are numbers; the page's own OK checks them).
    SectionOutline::Shape shape = SectionOutline::Shape::None;
    SectionOutline::Dimensions dimensions{};
    int wing = 0;
    if (ReadRCPreview(page, shape, dimensions, wing) && shape != SectionOutline::Shape::None) {
        const SectionOutline::BarCentre place = SectionOutline::PlaceBarCentre(shape, dimensions, wing, top, left);
        if (!place.inside) {
            // Equal flags mean one of two things: both values lie outside the box, or neither does
            // and yet the centre is not in the concrete. No single field is at fault in either
            // case, so both are named.
            const std::string field = place.topOutsideBox == place.leftOutsideBox ? "Top, Left"
                                      : place.topOutsideBox                       ? "Top"
                                                                                  : "Left";
            throw std::invalid_argument(field + ": the bar's centre (Top " +
                                        table->top->text().trimmed().toStdString() + ", Left " +
                                        table->left->text().trimmed().toStdString() + ") lies outside the section");
        }
    }

    Rebar bar(size.toStdString(), top, left, static_cast<float>(fy));
    // Taken before the refresh, while the selection still refers to the list in its present order.
    const int row = SelectedBarRow(page);
    // The selected bar is replaced only if its position is unchanged; otherwise a bar is added.
    // With (20, 50) selected, entering 20 and 50 with another size changes that bar, while 20 and
    // 55 adds a second one and keeps the first. Moving a bar thus means adding the new one and
    // deleting the old.
    if (row > 0 && rebarList_[row - 1].top == top && rebarList_[row - 1].left == left)
        rebarList_[row - 1] = bar;
    else
        rebarList_.push_back(bar);
    // The refresh sorts the list, so the bar may end up at another index. The loop below therefore
    // looks for it by position.
    RefreshBarsOf(page);
    // The bar entered or changed stays selected, ready for the next change.
    for (std::size_t i = 0; i < rebarList_.size(); ++i)
        if (rebarList_[i].top == top && rebarList_[i].left == left) {
            // One is added because list index 0 is shown in table row 1, below the headings.
            table->grid->selectRow(static_cast<int>(i) + 1);
            break;
        }
}

void TSectionDefineForm::DeleteBar(int page)
{
    // With nothing selected, or only a heading, the user is asked to choose and the list stays as
    // it is.
    const int row = SelectedBarRow(page);
    if (row == 0) {
        PlatformUi::Current().ShowMessage("Select the bar to delete in the table!");
        return;
    }
    // Row 1 is the first element, hence the subtraction. Later bars move up, and the refresh
    // renumbers them.
    rebarList_.erase(rebarList_.begin() + (row - 1));
    RefreshBarsOf(page);
}

// AddEditBar() refuses a bad entry by throwing before it touches the list, so when the guard ends
// the click the bars and the table are as they were. The other "Add/Edit" handlers work alike for
// their pages.
void TSectionDefineForm::Button18Click()
{
    RunGuarded([this] { AddEditBar(RCRectangularPage); });
}
void TSectionDefineForm::Button22Click()
{
    RunGuarded([this] { AddEditBar(RCTeePage); });
}
void TSectionDefineForm::Button29Click()
{
    RunGuarded([this] { AddEditBar(RCSWPage); });
}
void TSectionDefineForm::Button34Click()
{
    RunGuarded([this] { AddEditBar(RCCirclePage); });
}
void TSectionDefineForm::Button38Click()
{
    RunGuarded([this] { AddEditBar(RCShearWallPage); });
}
void TSectionDefineForm::Button20Click()
{
    RunGuarded([this] { DeleteBar(RCRectangularPage); });
}
void TSectionDefineForm::Button23Click()
{
    RunGuarded([this] { DeleteBar(RCTeePage); });
}
void TSectionDefineForm::Button30Click()
{
    RunGuarded([this] { DeleteBar(RCSWPage); });
}
void TSectionDefineForm::Button35Click()
{
    RunGuarded([this] { DeleteBar(RCCirclePage); });
}
void TSectionDefineForm::Button39Click()
{
    RunGuarded([this] { DeleteBar(RCShearWallPage); });
}

// ---- Beam hinge parameters ----

void TSectionDefineForm::LookUpBeamHingeParameters(float r, float v, std::int32_t flag)
{
    // The table of the concrete sections' beam analysis; a refused flag leaves its values alone.
    RCSectionData table;
    // The present values go in first, so that after a refused flag the copy back at the end writes
    // the same numbers again. Without this, the defaults of a fresh table would replace them.
    table.beamHingeA = BeamHingeA;
    table.beamHingeB = BeamHingeB;
    table.LookupBeamHingeParameters(r, v, flag);
    BeamHingeA = table.beamHingeA;
    BeamHingeB = table.beamHingeB;
}
