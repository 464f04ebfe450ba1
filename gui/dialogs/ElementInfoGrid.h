#pragma once

#include "base/NumberDisplay.h"
#include "model/AbsGroup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>

// The read-only two-column grids of the element information windows: labels in column 0, values
// in column 1, no headers, nothing editable.
namespace ElementInfoGrid {

inline QTableWidget* Make(int rows, int columns, QWidget* parent = nullptr)
{
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

// A page of the window's page control: a group box around its content.
inline void AddPage(QTabWidget* pages, const QString& caption, const QString& group, QWidget* content)
{
    auto* page = new QWidget(pages);
    auto* box = new QGroupBox(group, page);
    (new QVBoxLayout(box))->addWidget(content);
    (new QVBoxLayout(page))->addWidget(box);
    pages->addTab(page, caption);
}

// The body of the joint and panel windows: an identification box with "Tag" and "ID Number",
// the "Location" and "Assignments" pages, and OK below them.
struct TwoPageFrame {
    QGroupBox* id = nullptr;
    QLineEdit* tag = nullptr;
    QLineEdit* number = nullptr;
    QTabWidget* pages = nullptr;
    QTableWidget* location = nullptr;
    QTableWidget* assignments = nullptr;
    QPushButton* ok = nullptr;
};

inline TwoPageFrame MakeTwoPageFrame(QWidget* form, const QString& idCaption, int locationRows, int assignmentRows)
{
    TwoPageFrame frame;
    auto* layout = new QVBoxLayout(form);
    frame.id = new QGroupBox(idCaption, form);
    auto* idLayout = new QFormLayout(frame.id);
    frame.tag = new QLineEdit(frame.id);
    frame.number = new QLineEdit(frame.id);
    idLayout->addRow("Tag", frame.tag);
    idLayout->addRow("ID Number", frame.number);
    layout->addWidget(frame.id);

    auto* information = new QGroupBox("Information", form);
    frame.pages = new QTabWidget(information);
    frame.location = Make(locationRows, 2);
    frame.assignments = Make(assignmentRows, 2);
    AddPage(frame.pages, "Location", "Location", frame.location);
    AddPage(frame.pages, "Assignments", "Assignments", frame.assignments);
    (new QVBoxLayout(information))->addWidget(frame.pages);
    layout->addWidget(information, 1);

    frame.ok = new QPushButton("OK", form);
    layout->addWidget(frame.ok, 0, Qt::AlignHCenter);
    return frame;
}

inline void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (row >= grid->rowCount() || column >= grid->columnCount()) return;
    grid->setItem(row, column, new QTableWidgetItem(text));
}

inline void SetCell(QTableWidget* grid, int row, int column, const std::string& text)
{
    SetCell(grid, row, column, QString::fromStdString(text));
}

inline void SetCell(QTableWidget* grid, int row, int column, const char* text)
{
    SetCell(grid, row, column, QString::fromUtf8(text));
}

inline void SetValue(QTableWidget* grid, int row, const std::string& text) { SetCell(grid, row, 1, text); }

// Sets the row count and writes the labels into column 0 from row 0 on; the values stay.
inline void SetLabels(QTableWidget* grid, std::initializer_list<const char*> labels)
{
    grid->setRowCount(static_cast<int>(labels.size()));
    int row = 0;
    for (const char* label : labels) SetCell(grid, row++, 0, QString::fromUtf8(label));
}

// Rows 0 to 8 of the Location page of a line or joint element: the length, then each end node's
// tag and its coordinates (indented by seven blanks).
inline void LocationLabels(QTableWidget* grid)
{
    SetLabels(grid,
              {"[1] Length", "[2] End I Node Tag", "       End I Node X", "       End I Node Y", "       End I Node Z",
               "[3] End J Node Tag", "       End J Node X", "       End J Node Y", "       End J Node Z"});
}

// A double is shown through single precision, as every number of these windows.
inline std::string Number(const NumberDisplay& numbers, double value)
{
    return numbers.FormatNumber(static_cast<float>(value));
}

inline std::string Flag(bool on) { return on ? "Yes" : "No"; }

inline std::string GroupName(const AbsGroup* group) { return group != nullptr ? group->name : "Undefined"; }

}  // namespace ElementInfoGrid
