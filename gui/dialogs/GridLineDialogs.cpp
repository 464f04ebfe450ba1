/*
 * Lets the user edit the grid coordinates of one or more directions in tables and writes them back
 * to the gridLines map of the grid store. FillLists copies the store into the tables, which then
 * serve as the working copy: AddRow changes only them. OK and a row deletion both go through
 * ReadLines, which checks all directions before WriteLines stores the first, so a refusal can't
 * leave the grid half changed. The two forms at the end supply the texts and axes of their
 * directions, and call FillLists once the base constructor has built the tables.
 */
#include "dialogs/GridLineDialogs.h"

#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/GridDB.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int KeyColumn = 0;
constexpr int ValueColumn = 1;
// A filled row's value cell keeps the stored line and the text it was shown with.
constexpr int StoredRole = Qt::UserRole;
constexpr int ShownRole = Qt::UserRole + 1;

// The mark of a row to drop: exactly this one letter.
const QString kDropMark = "d";

QTableWidget* MakeList(const char* keyTitle)
{
    // Has no parent yet; adding it to the group box's layout makes the box its owner.
    auto* list = new QTableWidget(0, 2);
    list->setHorizontalHeaderLabels({keyTitle, "Value"});
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click deletes; values are edited by typing or a click on the chosen cell.
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    return list;
}

}  // namespace

// The position of a spec in specs becomes the index of its direction, which the signal handlers,
// the derived forms and the result of ReadLines all rely on. The tables are still empty when this
// returns. The leading :: names the class, since inside this class GridDB is the member.
GridLineDialog::GridLineDialog(DialogContext& context, const QString& caption, const std::vector<DirectionSpec>& specs)
    : GridDB(::GridDB::Instance()), Context(&context), display_(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, caption, true);
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    for (const DirectionSpec& spec : specs) {
        Direction direction{spec};
        auto* group = new QGroupBox(spec.group);
        auto* groupLayout = new QVBoxLayout(group);
        direction.list = MakeList(spec.keyTitle);
        groupLayout->addWidget(direction.list);
        auto* entryRow = new QHBoxLayout;
        auto* entryForm = new QFormLayout;
        direction.entry = new QLineEdit;
        entryForm->addRow(spec.entryLabel, direction.entry);
        entryRow->addLayout(entryForm);
        direction.add = new QPushButton("Add");
        entryRow->addWidget(direction.add);
        groupLayout->addLayout(entryRow);
        groups->addWidget(group);

        // Taken before the push_back below, so it is the position this direction is about to get.
        // The handlers capture the index and not a reference, because a later push_back may move
        // the elements of the vector.
        const int index = static_cast<int>(directions_.size());
        connect(direction.add, &QPushButton::clicked, this,
                [this, index] { RunGuarded([this, index] { AddRow(index); }); });
        connect(direction.list, &QTableWidget::cellDoubleClicked, this, [this, index](int row, int column) {
            // DeleteRow works on the current row, so the clicked cell has to become current first.
            directions_[index].list->setCurrentCell(row, column);
            RunGuarded([this, index] { DeleteRow(index); });
        });
        directions_.push_back(direction);
    }
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("OK");
    BitBtn2 = new QPushButton("Cancel");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void GridLineDialog::AppendRow(QTableWidget* list, const QString& key, float value, bool stored)
{
    const int row = list->rowCount();
    list->insertRow(row);
    auto* keyItem = new QTableWidgetItem(key);
    keyItem->setFlags(keyItem->flags() & ~Qt::ItemIsEditable);
    list->setItem(row, KeyColumn, keyItem);
    const QString text = QString::fromStdString(display_.FormatNumber(value));
    auto* valueItem = new QTableWidgetItem(text);
    // Only a filled row gets the two roles. A row from AddRow has no stored line, so ReadLines
    // takes its value from the text of the cell.
    if (stored) {
        valueItem->setData(StoredRole, value);
        valueItem->setData(ShownRole, text);
    }
    list->setItem(row, ValueColumn, valueItem);
}

void GridLineDialog::FillLists()
{
    for (Direction& direction : directions_) {
        // Discards whatever the table held, unsaved additions and edits included.
        direction.list->setRowCount(0);
        // Looked up with find, as operator[] would insert an empty entry for an axis without
        // lines; such a direction just shows an empty list.
        const auto lines = GridDB->gridLines.find(direction.spec.axis);
        if (lines == GridDB->gridLines.end()) continue;
        int n = 0;
        for (const float line : lines->second)
            AppendRow(direction.list, direction.spec.keyPrefix + QString::number(++n), line, true);
    }
}

void GridLineDialog::AddRow(int index)
{
    const Direction& direction = directions_[index];
    float value = 0.0F;
    try {
        // Narrowed to float, the type in which the grid store keeps its lines.
        value = static_cast<float>(FieldNumber::Real(direction.entry->text().toStdString(), direction.spec.entryLabel));
    } catch (const std::invalid_argument& error) {
        DefinitionRules::ShowInvalidValue(error);
        return;
    }
    // The count is taken before the row is appended: with three rows, an offset of 1 gives "X - 4"
    // and an offset of 0 gives "Story - 3".
    const QString key =
        direction.spec.addedPrefix + QString::number(direction.list->rowCount() + direction.spec.addedOffset);
    AppendRow(direction.list, key, value, false);
}

// Returns one vector per direction, in the order of directions_. With the default arguments skip
// is null and matches no list, so every row is read.
std::optional<std::vector<std::vector<float>>> GridLineDialog::ReadLines(const QTableWidget* skip, int skipRow) const
{
    std::vector<std::vector<float>> lines;
    for (const Direction& direction : directions_) {
        std::vector<float> values;
        for (int row = 0; row < direction.list->rowCount(); ++row) {
            if (direction.list == skip && row == skipRow) continue;
            const QTableWidgetItem* item = direction.list->item(row, ValueColumn);
            const QString text = item != nullptr ? item->text() : QString();
            if (text == kDropMark) continue;
            // An unchanged text means the value was not edited, so the stored float is used.
            // Parsing the text instead would round the line to the displayed decimals: 3.33333
            // shown as 3.333 would come back as 3.333.
            if (item != nullptr && item->data(StoredRole).isValid() && item->data(ShownRole).toString() == text) {
                values.push_back(item->data(StoredRole).toFloat());
                continue;
            }
            // A typed value is named by its row's key ("X - 3").
            const QTableWidgetItem* key = direction.list->item(row, KeyColumn);
            try {
                values.push_back(static_cast<float>(
                    FieldNumber::Real(text.toStdString(), key != nullptr ? key->text().toStdString() : "Value")));
            } catch (const std::invalid_argument& error) {
                DefinitionRules::ShowInvalidValue(error);
                return std::nullopt;
            }
        }
        // std::unique removes only neighbouring equals, hence the sort first: 6, 3, 0, 3 becomes
        // 0, 3, 6. The comparison is exact, so 3 and 3.001 both stay. The minimum below counts
        // what is left, so two rows of 5 make one line and are refused.
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        // The plane list, the view fitting and the selection ranges read a direction's first and
        // last line.
        if (values.size() < 2) {
            PlatformUi::Current().ShowMessage(std::string(direction.spec.group) + " needs at least two grid lines.");
            return std::nullopt;
        }
        lines.push_back(std::move(values));
    }
    return lines;
}

// Expects lines[i] to belong to directions_[i], as ReadLines returns them. The scale is refitted
// once, after the last direction is stored, so that it is based on the complete new grid.
void GridLineDialog::WriteLines(const std::vector<std::vector<float>>& lines)
{
    for (std::size_t i = 0; i < directions_.size(); ++i) GridDB->gridLines[directions_[i].spec.axis] = lines[i];
    GridDB->GrowViewScale();
    Context->ApplyModelScale();
}

bool GridLineDialog::ApplyToGrid()
{
    const auto lines = ReadLines();
    if (!lines) return false;
    WriteLines(*lines);
    return true;
}

void GridLineDialog::DeleteRow(int index)
{
    const Direction& direction = directions_[index];
    const int row = direction.list->currentRow();
    // Three rows are the fewest that leave two after the deletion; currentRow is -1 when no cell
    // is current. ReadLines can still refuse later: deleting 0 from 0, 3, 3 leaves a single
    // distinct line.
    if (direction.list->rowCount() < 3 || row < 0) return;
    const QTableWidgetItem* key = direction.list->item(row, KeyColumn);
    if (!DefinitionRules::Confirm("Delete " + (key != nullptr ? key->text().toStdString() : std::string()))) return;
    // The row is left out of the reading but stays in the table, so a refusal keeps the table as
    // the user sees it.
    const auto lines = ReadLines(direction.list, row);
    if (!lines) return;
    WriteLines(*lines);
    // Rebuilds the table from the store, which removes the deleted row, sorts the rest and numbers
    // the keys from 1 again.
    FillLists();
    Context->RefillViewPlanes();
}

void GridLineDialog::BitBtn1Click()
{
    if (!ApplyToGrid()) return;
    Context->RefillViewPlanes();
    close();
}

void GridLineDialog::BitBtn2Click() { close(); }

// An axis is given as the plane its lines stand for: a line of constant X is a Y-Z plane, one of
// constant Z an X-Y plane.
TEditGridXZForm::TEditGridXZForm(DialogContext& context)
    : GridLineDialog(context, "Edit Grid X-Z Data",
                     {{ViewPlaneYZ, "X Grid Data", "X - Number", "X - ", "X - ", 1, "X Grid"},
                      {ViewPlaneXY, "Z Grid Data", "Z - Number", "Z - ", "Z - ", 1, "Z Grid"}})
{
    // These members are second names for widgets the base class built and connected; the indexes
    // follow the order of the specs above.
    ValueListEditor1 = directions_[0].list;
    ValueListEditor2 = directions_[1].list;
    XOridinate = directions_[0].entry;
    LabeledEdit1 = directions_[1].entry;
    SpeedButton1 = directions_[0].add;
    SpeedButton2 = directions_[1].add;
    FillLists();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

// Has one direction, the levels along Y, stored under the Z-X plane. Filled rows are keyed "Y -
// n", added ones "Story - n".
TEditStoryGridDataForm::TEditStoryGridDataForm(DialogContext& context)
    : GridLineDialog(context, "Edit Story Grid Data",
                     {{ViewPlaneZX, "Story Grid Data", "Story - Item", "Y - ", "Story - ", 0, "Y Grid"}})
{
    ValueListEditor1 = directions_[0].list;
    LabeledEdit1 = directions_[0].entry;
    SpeedButton1 = directions_[0].add;
    FillLists();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}
