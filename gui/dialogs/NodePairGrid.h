#pragma once

#include <QString>

class QTableWidget;

// The grids of the double-node dialogs: a row names the prime or the secondary node by "Y" under
// one of two columns and "N" under the other.
namespace NodePairGrid {

// The cell's text ("" for a cell never set).
QString Cell(const QTableWidget* grid, int row, int column);
void SetCell(QTableWidget* grid, int row, int column, const QString& text);
// "Y" under the prime column and "N" under the secondary one when prime, else the other way round.
void SetRowNode(QTableWidget* grid, int row, bool prime, int primeColumn, int secondaryColumn);

}  // namespace NodePairGrid
