/*
 * Reads and writes the cells of the pair grids, where a QTableWidget cell has no item until one is
 * set. Cell reads such a cell as empty, while SetCell creates the item, which the grid then owns.
 */
#include "dialogs/NodePairGrid.h"

#include <QTableWidget>

namespace NodePairGrid {

QString Cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

void SetRowNode(QTableWidget* grid, int row, bool prime, int primeColumn, int secondaryColumn)
{
    SetCell(grid, row, primeColumn, prime ? "Y" : "N");
    SetCell(grid, row, secondaryColumn, prime ? "N" : "Y");
}

}  // namespace NodePairGrid
