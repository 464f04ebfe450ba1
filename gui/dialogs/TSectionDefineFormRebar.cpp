// The longitudinal bars of the reinforced-concrete pages: the form's working bar list and its
// order, the five bar tables with their entry fields, the row copy, and "Count", the column hinge
// report of the shown rectangular record into "SCHOOL SECTION.txt".
//
// The "Add/Edit" and "Delete" buttons of the tables have no action: bars come into the dialog
// only with the records read from the model file, and the entry fields are filled by the row copy
// for the user to read.

#include "dialogs/TSectionDefineForm.h"

#include "dialogs/DialogContext.h"
#include "dialogs/RadioGroup.h"
#include "main/KorvalApplication.h"
#include "model/FieldNumber.h"
#include "model/PlatformUi.h"
#include "records/SectionFlyweight.h"
#include "results/PlotExport.h"
#include "school/RCRectangularSection.h"
#include "school/RCSectionAnalysis.h"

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
#include <utility>

namespace {

// Member length of the single-section column report, cm.
constexpr float kReportLength = 300.0f;
constexpr const char* kReportFileName = "SCHOOL SECTION.txt";

const char* const kGridHeader[] = {"No.", "Top", "Left", "Bar Size", "fy"};
constexpr int kGridColumns = 5;

// The controls of one bar area: object names and initial texts.
struct RebarLayout {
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
};
constexpr RebarLayout kRebarLayouts[] = {
    {11, "Bar_StringGrid", "LabeledEdit_Top", "20", "LabeledEdit_Left", "50", "Bar_Size_ComboBox", "LabeledEdit_fy",
     "2800", "Button18", "Button20"},
    {12, "RC_Tee_Bar_StringGrid", "RC_TEE_Edit_Top", "2.5", "RC_TEE_Edit_Left", "5", "RC_TEE_Combo_Bar_size",
     "RC_TEE_Edit_fy", "2800", "Button42", "Button43"},
    {13, "RC_SW_Bar_StringGrid", "RC_SW_Edit_Top", "50", "RC_SW_Edit_Left", "50", "RC_SW_Combo_Bar_size",
     "RC_SW_Edit_fy", "2800", "Button29", "Button30"},
    {14, "RC_CIRCLE_Bar_StringGrid", "RC_CIRCLE_Edit_Top", "20", "RC_CIRCLE_Edit_Left", "25",
     "RC_CIRCLE_Combo_Bar_size", "RC_CIRCLE_Edit_fy", "2800", "Button34", "Button35"},
    {16, "RC_SHEARWALL_Bar_StringGrid", "RC_SHEARWALL_Edit_Top", "", "RC_SHEARWALL_Edit_Left", "",
     "RC_SHEARWALL_Combo_Bar_size", "RC_SHEARWALL_Edit_fy", "", "Button38", "Button39"},
};

int RebarSlot(int page)
{
    for (std::size_t i = 0; i < TSectionDefineForm::RebarPages.size(); ++i)
        if (TSectionDefineForm::RebarPages[i] == page) return static_cast<int>(i);
    return -1;
}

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
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(background);
}

// One bubble pass after another over a shrinking end, exchanging neighbours only when the first
// is strictly after the second, until a pass exchanges nothing: bars that compare equal keep their
// order.
template <class After>
void BubbleSort(std::vector<Rebar>& bars, After after)
{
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
    rebarList_.clear();
    rebarList_.reserve(section.rebars.size());
    for (const auto& bar : section.rebars)
        if (bar != nullptr) rebarList_.push_back(*bar);
}

std::vector<std::unique_ptr<Rebar>> TSectionDefineForm::RebarsForNewSection() const
{
    std::vector<std::unique_ptr<Rebar>> bars;
    bars.reserve(rebarList_.size());
    for (const Rebar& bar : rebarList_) bars.push_back(std::make_unique<Rebar>(bar));
    return bars;
}

std::vector<const Rebar*> TSectionDefineForm::PreviewBars() const
{
    std::vector<const Rebar*> bars;
    bars.reserve(rebarList_.size());
    for (const Rebar& bar : rebarList_) bars.push_back(&bar);
    return bars;
}

void TSectionDefineForm::SortBarsByTop(std::vector<Rebar>& bars)
{
    BubbleSort(bars, [](const Rebar& a, const Rebar& b) { return a.top > b.top; });
}

void TSectionDefineForm::SortBarsByLeft(std::vector<Rebar>& bars)
{
    BubbleSort(bars, [](const Rebar& a, const Rebar& b) { return a.top == b.top && a.left > b.left; });
}

// ---- The bar tables ----

void TSectionDefineForm::BuildRebarTable(int page, QWidget* area)
{
    const int slot = RebarSlot(page);
    if (slot < 0 || area == nullptr) return;
    const RebarLayout& layout = kRebarLayouts[slot];
    RebarTable& table = rebarTables_[slot];

    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    table.grid = new QTableWidget(1, kGridColumns);
    table.grid->setObjectName(layout.grid);
    table.grid->horizontalHeader()->hide();
    table.grid->verticalHeader()->hide();
    table.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    table.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(table.grid, 1);

    auto* fields = new QFormLayout;
    table.top = NewEdit(layout.top, layout.topText);
    fields->addRow("Top", table.top);
    table.left = NewEdit(layout.left, layout.leftText);
    fields->addRow("Left", table.left);
    table.size = new QComboBox;
    table.size->setObjectName(layout.size);
    table.size->setEditable(true);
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

    // The report's axial force and "Count" on the rectangular and circular pages.
    const auto count = [this] { KorvalApplication::Guarded([this] { Button19Click(); }); };
    if (page == 11 || page == 14) {
        auto* report = new QFormLayout;
        QLineEdit*& axial = page == 11 ? LabeledEdit_P : LabeledEdit8;
        axial = NewEdit(page == 11 ? "LabeledEdit_P" : "LabeledEdit8", "");
        report->addRow("P", axial);
        QPushButton*& button = page == 11 ? Button19 : Button32;
        button = NewButton(page == 11 ? "Button19" : "Button32", "Count");
        connect(button, &QPushButton::clicked, this, count);
        report->addRow(button);
        column->addLayout(report);
    }

    QTableWidget* grid = table.grid;
    switch (page) {
    case 11:
        Bar_StringGrid = grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Bar_StringGridDblClick(); });
        break;
    case 12:
        RC_Tee_Bar_StringGrid = grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { RC_Tee_Bar_StringGridDblClick(); });
        break;
    case 13:
        RC_SW_Bar_StringGrid = grid;
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { RC_SW_Bar_StringGridDblClick(); });
        break;
    case 14: RC_CIRCLE_Bar_StringGrid = grid; break;
    case 16: RC_SHEARWALL_Bar_StringGrid = grid; break;
    default: break;
    }
    RefreshBarGrid(page);
}

void TSectionDefineForm::BuildRebarTables()
{
    QWidget* const areas[] = {RebarArea11, RebarArea12, RebarArea13, RebarArea14, RebarArea16};
    for (std::size_t i = 0; i < RebarPages.size(); ++i) BuildRebarTable(RebarPages[i], areas[i]);
}

const TSectionDefineForm::RebarTable* TSectionDefineForm::RebarTableOf(int page) const
{
    const int slot = RebarSlot(page);
    return slot < 0 ? nullptr : &rebarTables_[slot];
}

void TSectionDefineForm::RefreshBarGrid(int page)
{
    SortBarsByTop(rebarList_);
    SortBarsByLeft(rebarList_);
    const RebarTable* table = RebarTableOf(page);
    if (table != nullptr && table->grid != nullptr) {
        QTableWidget* grid = table->grid;
        const QBrush fixed = grid->palette().brush(QPalette::Button);
        const bool hasBars = !rebarList_.empty();
        grid->clearContents();
        grid->setRowCount(1 + static_cast<int>(rebarList_.size()));
        grid->setColumnCount(kGridColumns);
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem(kGridHeader[c]);
            if (hasBars || c == 0) MakeFixed(item, fixed);
            grid->setItem(0, c, item);
        }
        int row = 1;
        for (const Rebar& bar : rebarList_) {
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
    }
    UpdatePreview();
}

void TSectionDefineForm::RefreshRCRectangularSectionBarGrid() { RefreshBarGrid(11); }
void TSectionDefineForm::RefreshRCTeeSectionBarGrid() { RefreshBarGrid(12); }
void TSectionDefineForm::RefreshRCSWSectionBarGrid() { RefreshBarGrid(13); }
void TSectionDefineForm::RefreshRCCIRCLESectionBarGrid() { RefreshBarGrid(14); }
void TSectionDefineForm::RefreshRCSHEARWALLSectionBarGrid() { RefreshBarGrid(16); }

void TSectionDefineForm::RefreshAllBarGrids()
{
    for (const int page : RebarPages) RefreshBarGrid(page);
}

// ---- The preview ----

bool TSectionDefineForm::ReadRCPreview(int page, SectionOutline::Shape& shape, SectionOutline::Dimensions& dimensions,
                                       int& wing) const
{
    using SectionOutline::Shape;
    std::vector<const QLineEdit*> edits;
    switch (page) {
    case 11: shape = Shape::RCRect; break;
    case 12: shape = Shape::RCTee; break;
    case 13:
        shape = Shape::RCSingleWing;
        wing = RC_SW_Flange_RadioGroup != nullptr ? RC_SW_Flange_RadioGroup->ItemIndex() : 0;
        break;
    case 14: shape = Shape::RCCircle; break;
    case 16:
        shape = Shape::RCShearWall;
        edits = {RC_SHEARWALL_lw, RC_SHEARWALL_t2, RC_SHEARWALL_tf, RC_SHEARWALL_tw, RC_SHEARWALL_t2b, RC_SHEARWALL_tfb};
        break;
    default: shape = Shape::None; return true;  // the brick wall: nothing to outline
    }
    if (page <= 14)
        for (const QLineEdit* edit : rcColumns_[page - FirstRCPage].dimensions) edits.push_back(edit);
    for (std::size_t i = 0; i < edits.size() && i < dimensions.size(); ++i) {
        if (edits[i] == nullptr) return false;
        const auto value = FieldNumber::TryReal(edits[i]->text().toStdString());
        if (!value) return false;
        dimensions[i] = *value;
    }
    return true;
}

// ---- Row copy ----

void TSectionDefineForm::CopyBarRow(int page)
{
    const RebarTable* table = RebarTableOf(page);
    if (table == nullptr || table->grid == nullptr) return;
    const int row = table->grid->currentRow();
    // Row 0 holds the headings.
    if (row < 1 || row >= table->grid->rowCount()) return;
    const auto text = [&](int column) {
        const QTableWidgetItem* item = table->grid->item(row, column);
        return item != nullptr ? item->text() : QString();
    };
    table->top->setText(text(1));
    table->left->setText(text(2));
    table->size->setCurrentText(text(3));
    table->fy->setText(text(4));
}

void TSectionDefineForm::Bar_StringGridDblClick() { CopyBarRow(11); }
void TSectionDefineForm::RC_Tee_Bar_StringGridDblClick() { CopyBarRow(12); }
void TSectionDefineForm::RC_SW_Bar_StringGridDblClick() { CopyBarRow(13); }

// ---- The single-section report ----

std::filesystem::path TSectionDefineForm::ReportFolder() const
{
    // The model's path without its extension; without a model, the current folder.
    const std::string base = Context != nullptr ? Context->ResultBasePath() : std::string();
    if (base.empty()) return {};
    return std::filesystem::path(base).parent_path();
}

void TSectionDefineForm::Button19Click()
{
    auto* section = dynamic_cast<RCRectangularSection*>(CurrentSection);
    if (section == nullptr) return;
    // P first: a text that is not a number stops here and leaves an earlier report as it was.
    const float P = static_cast<float>(FieldNumber::Real(LabeledEdit_P->text().toStdString(), "P"));
    const std::filesystem::path path = ReportFolder() / kReportFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        section->WriteColumnHingeReport(kReportLength, P, out);
        out.close();
    }
    if (!out) PlatformUi::Current().ShowMessage(PlotExport::WriteFailedText(path.string()));
}

// ---- Beam hinge parameters ----

void TSectionDefineForm::LookUpBeamHingeParameters(float r, float v, std::int32_t flag)
{
    // The table of the concrete sections' beam analysis; a refused flag leaves its values alone.
    RCSectionAnalysis table;
    table.beamHingeA = BeamHingeA;
    table.beamHingeB = BeamHingeB;
    table.LookupBeamHingeParameters(r, v, flag);
    BeamHingeA = table.beamHingeA;
    BeamHingeB = table.beamHingeB;
}
