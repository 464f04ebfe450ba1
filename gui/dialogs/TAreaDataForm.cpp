/*
 * Shows one area element read-only: its tag, its size and centroid, the tag and coordinates of its
 * four corner nodes, and its loads by load case. The constructor builds the window and fills in
 * the row labels; SetArea then stores the pointer and refreshes both grids through ShowArea.
 * Values are copied into cells as text, so a later change to the model appears only after another
 * refresh. The area is read through the stored pointer, so it must still exist whenever a refresh
 * runs.
 */
#include "dialogs/TAreaDataForm.h"

#include "dialogs/DefinitionRules.h"
#include "model/AREA.h"
#include "model/Node.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace {

// One area row, three centroid rows and four rows for each of four corners: 1 + 3 + 4 * 4 = 20.
// ShowLocation computes its row numbers from this same layout, so the two must change together.
constexpr int kLocationRows = 20;
constexpr const char* kIndent = "       ";  // seven blanks

// The grid arrives without a parent; adding it to the box's layout makes the box its owner, so it
// is destroyed with the form.
QWidget* Page(QTabWidget* pages, const QString& caption, const QString& group, QTableWidget* grid)
{
    auto* page = new QWidget(pages);
    auto* box = new QGroupBox(group, page);
    (new QVBoxLayout(box))->addWidget(grid);
    (new QVBoxLayout(page))->addWidget(box);
    pages->addTab(page, caption);
    return page;
}

// The grid owns the new item and deletes the one it replaces, so refilling a cell does not leak.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text)
{
    grid->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

}  // namespace

TAreaDataForm::TAreaDataForm(DialogContext&)
{
    DefinitionRules::SetUpWindow(this, "Area Information", false);
    // Comes after SetUpWindow so that the tool-window bits are off whatever flags that call has
    // set.
    setWindowFlag(Qt::Tool, false);
    auto* layout = new QVBoxLayout(this);

    auto* identification = new QGroupBox("Identification", this);
    LabeledEdit1 = new QLineEdit(identification);
    LabeledEdit1->setReadOnly(true);
    (new QFormLayout(identification))->addRow("Tag", LabeledEdit1);
    layout->addWidget(identification);

    auto* information = new QGroupBox("Information", this);
    PageControl1 = new QTabWidget(information);
    StringGrid1 = new QTableWidget(kLocationRows, 2);
    StringGrid3 = new QTableWidget(1, 2);
    for (QTableWidget* grid : {StringGrid1, StringGrid3}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
    }
    StringGrid1->horizontalHeader()->hide();
    StringGrid3->horizontalHeader()->hide();
    Page(PageControl1, "Location", "Location", StringGrid1);
    Page(PageControl1, "Loads", "Uniform Loads", StringGrid3);
    (new QVBoxLayout(information))->addWidget(PageControl1);
    layout->addWidget(information, 1);

    BitBtn1 = new QPushButton("OK", this);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ShowLocation();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAreaDataForm::SetArea(AREA* area)
{
    area_ = area;
    ShowArea();
}

void TAreaDataForm::ShowArea()
{
    if (area_ != nullptr) LabeledEdit1->setText(QString::fromStdString(area_->name));
    ShowLocation();
    ShowLoads();
}

void TAreaDataForm::ShowLocation()
{
    static const std::array<const char*, 4> kEnds{"I", "J", "K", "L"};
    StringGrid1->setRowCount(kLocationRows);
    const std::string indent = kIndent;
    SetCell(StringGrid1, 0, 0, "[1] Area");
    for (int axis = 0; axis < 3; ++axis) SetCell(StringGrid1, 1 + axis, 0, indent + "Centroid " + "XYZ"[axis]);
    for (int end = 0; end < 4; ++end) {
        const int row = 4 + 4 * end;
        const std::string name = std::string("End ") + kEnds[end] + " Node ";
        SetCell(StringGrid1, row, 0, "[" + std::to_string(end + 2) + "] " + name + "Tag");
        for (int axis = 0; axis < 3; ++axis) SetCell(StringGrid1, row + 1 + axis, 0, indent + name + "XYZ"[axis]);
    }
    // The labels are already written here, so the form shows a labelled grid even without an area.
    if (area_ == nullptr) return;

    setWindowTitle(QString::fromStdString("Area : " + area_->name));
    LabeledEdit1->setText(QString::fromStdString(area_->name));
    const NumberDisplay numbers = DefinitionRules::Numbers("0.000");
    const auto number = [&](int row, float value) { SetCell(StringGrid1, row, 1, numbers.FormatNumber(value)); };
    number(0, area_->area);
    for (int axis = 0; axis < 3; ++axis) number(1 + axis, area_->centre[axis]);
    for (int end = 0; end < 4; ++end) {
        const Node* node = area_->corners[end];
        if (node == nullptr) continue;
        const int row = 4 + 4 * end;
        SetCell(StringGrid1, row, 1, node->name);
        number(row + 1, node->x);
        number(row + 2, node->y);
        number(row + 3, node->z);
    }
}

void TAreaDataForm::ShowLoads()
{
    // Removes the cell items but keeps the row count and the header, which are set separately
    // below.
    StringGrid3->clearContents();
    if (area_ == nullptr || area_->loads.empty()) {
        // Without loads the grid keeps one blank row and no header.
        StringGrid3->setRowCount(1);
        StringGrid3->horizontalHeader()->hide();
        return;
    }
    // The title row is the grid's header; each load fills a row below it.
    StringGrid3->setHorizontalHeaderLabels({"Load Case", "Value"});
    StringGrid3->horizontalHeader()->show();
    StringGrid3->setRowCount(static_cast<int>(area_->loads.size()));
    const NumberDisplay numbers = DefinitionRules::Numbers("0.000");
    int row = 0;
    for (const auto& [caseName, value] : area_->loads) {
        SetCell(StringGrid3, row, 0, caseName);
        SetCell(StringGrid3, row, 1, numbers.FormatNumber(value));
        ++row;
    }
}

// Nothing is written back, as the tag field and both grids refuse edits.
void TAreaDataForm::BitBtn1Click() { close(); }
