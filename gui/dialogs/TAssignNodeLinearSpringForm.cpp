#include "dialogs/TAssignNodeLinearSpringForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/Node.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const char* const kDegrees[] = {"ux", "uy", "uz", "rx", "ry", "rz"};
const char* const kStart = "0.0";

// The cell (row, column from 0, row <= column) of a key in either form, or nothing for a key of
// no cell.
std::optional<std::pair<int, int>> Cell(const std::string& key)
{
    for (int row = 0; row < 6; ++row)
        for (int column = row; column < 6; ++column) {
            const std::string a = kDegrees[row];
            const std::string b = kDegrees[column];
            if (row == column ? key == "K" + a : key == "K" + a + b || key == "K" + b + a)
                return std::make_pair(row, column);
        }
    return std::nullopt;
}

}  // namespace

std::string TAssignNodeLinearSpringForm::Key(int row, int column)
{
    const std::string rowName = kDegrees[row - 1];
    return row == column ? "K" + rowName : "K" + rowName + kDegrees[column - 1];
}

TAssignNodeLinearSpringForm::TAssignNodeLinearSpringForm(DialogContext& context)
    : TBaseNodeAssignmentForm(&context), Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "AssignNodeLinearSpringForm", false);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Nodal Linear Spring 6 X6 Matrix", this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(kDegrees[i], group), 0, i + 1, Qt::AlignHCenter);
        grid->addWidget(new QLabel(kDegrees[i], group), i + 1, 0);
    }
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 6; ++column) {
            auto* edit = new QLineEdit(kStart, group);
            edit->setObjectName(QString("Edit%1_%2").arg(row).arg(column));
            Edits[row - 1][column - 1] = edit;
            grid->addWidget(edit, row, column);
            if (row > column) {
                edit->setEnabled(false);
                continue;
            }
            connect(edit, &QLineEdit::textChanged, this, [this, row, column] { EditChange(row, column); });
        }
    layout->addWidget(group);
    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

void TAssignNodeLinearSpringForm::ShowCurrentValues()
{
    if (Nodes.size() > 1) {
        for (auto& row : Edits)
            for (QLineEdit* edit : row) DefinitionRules::ResetNumber(edit, "0.");
        return;
    }
    if (Nodes.size() != 1 || Nodes.front() == nullptr) return;
    const Node* node = Nodes.front();
    setWindowTitle(QString::fromStdString(node->name));
    for (auto& row : Edits)
        for (QLineEdit* edit : row) DefinitionRules::ResetNumber(edit, kStart);
    for (const auto& [key, value] : node->springs) {
        const auto cell = Cell(key);
        if (!cell) continue;
        const auto [row, column] = *cell;
        // The mirror first: the edit above the diagonal passes its text on when it changes.
        if (row != column) DefinitionRules::ShowNumber(Edits[column][row], value, Numbers);
        DefinitionRules::ShowNumber(Edits[row][column], value, Numbers);
    }
}

// Every edit keeps what is typed (OK names a term that is no number); the mirror below the
// diagonal shows the text of its term as it stands.
void TAssignNodeLinearSpringForm::EditChange(int row, int column)
{
    if (row == column) return;
    Edit(column, row)->setText(Edit(row, column)->text());
}

bool TAssignNodeLinearSpringForm::ReadSpringMatrix()
{
    SpringMatrix.clear();
    // The diagonal first, then the terms above it row by row.
    std::vector<std::pair<int, int>> cells;
    for (int i = 1; i <= 6; ++i) cells.emplace_back(i, i);
    for (int row = 1; row <= 6; ++row)
        for (int column = row + 1; column <= 6; ++column) cells.emplace_back(row, column);
    // The value of an edit is the stored value while it shows it unchanged, else the number typed;
    // an edit is named by its term's key ("Kux").
    for (const auto& [row, column] : cells) {
        const std::string key = Key(row, column);
        double value = 0.0;
        try {
            value = DefinitionRules::ShownNumber(Edit(row, column), QString::fromStdString(key));
        } catch (const std::invalid_argument& error) {
            SpringMatrix.clear();
            DefinitionRules::ShowInvalidValue(error);
            return false;
        }
        if (value != 0.0) SpringMatrix[key] = value;
    }
    return true;
}

void TAssignNodeLinearSpringForm::Apply()
{
    if (Nodes.empty() || !ReadSpringMatrix()) return;
    for (Node* node : Nodes) node->springs = SpringMatrix;
}

void TAssignNodeLinearSpringForm::BitBtn1Click()
{
    DropMissingObjects();
    // A term that is no number has been named; the dialog stays open with the texts as typed.
    if (!ReadSpringMatrix()) return;
    Apply();
    Context->ClearSelection();
    Context->RepaintViews();
    close();
}

void TAssignNodeLinearSpringForm::BitBtn2Click() { close(); }
