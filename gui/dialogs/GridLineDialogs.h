#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"
#include "model/ViewPlaneType.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class DialogContext;
class GridDB;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The two grid-line editors: "Edit Grid X-Z Data" (the X and the Z lines) and "Edit Story Grid
// Data" (the story levels, the Y lines). Each direction has a key/value list ("X - 1" and the
// line's coordinate; keys are labels only), an entry edit and an add button that appends the
// entry at the end of its list, unsorted. A value typed as "d" drops its row.
//
// Apply writes every list of the dialog to the grid store, each ascending and without equal
// values, then refits the view scale and the stores' tolerances. It reads every row first: a text
// that is neither "d" nor a number ("Invalid Value"), or a direction that would keep fewer than
// two lines, leaves the grid as it was and the dialog open. A row still showing the value it was
// filled with gives back the stored line exactly. OK applies, refills the main window's
// view-plane list, shows its first plane and closes. A double click on a row of a list that holds
// three lines or more asks "Delete <key>" and, on OK, drops the row and applies at once (pending
// additions and "d" marks too), fills the lists again and refills the view-plane list; Cancel
// afterwards leaves the deletion applied.
//
// Stay-on-top tool windows, shown modeless; each frees itself when closed.
class GridLineDialog : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    QWidget* Widget() override { return this; }
    void Fill() override { FillLists(); }

    // Every list from the grid store, keyed "<prefix><n>" from 1 in stored order.
    void FillLists();
    // False (after its message) when a text or a direction refused the apply: nothing changed.
    bool ApplyToGrid();
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    ::GridDB* GridDB = nullptr;
    DialogContext* Context = nullptr;

    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
    // One direction of the dialog: its grid axis and the texts of its group.
    struct DirectionSpec {
        ViewPlaneType axis;
        const char* group;        // the group's caption
        const char* keyTitle;     // the key column's title
        const char* keyPrefix;    // the keys the fill writes
        const char* addedPrefix;  // the key of an added row, followed by the row count plus addedOffset
        int addedOffset;
        const char* entryLabel;
    };
    struct Direction {
        DirectionSpec spec;
        QTableWidget* list = nullptr;
        QLineEdit* entry = nullptr;
        QPushButton* add = nullptr;
    };

    GridLineDialog(DialogContext& context, const QString& caption, const std::vector<DirectionSpec>& specs);

    // The add button and the double click of direction index.
    void AddRow(int index);
    void DeleteRow(int index);

    std::vector<Direction> directions_;

private:
    // The lines of every direction as Apply would write them, the row skipRow of list skip left
    // out; nothing (after its message) when a text or a direction is refused.
    std::optional<std::vector<std::vector<float>>> ReadLines(const QTableWidget* skip = nullptr,
                                                             int skipRow = -1) const;
    void WriteLines(const std::vector<std::vector<float>>& lines);
    void AppendRow(QTableWidget* list, const QString& key, float value, bool stored);

    NumberDisplay display_;
};

// "Edit Grid X-Z Data": the X lines (list 1) and the Z lines (list 2).
class TEditGridXZForm final : public GridLineDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TEditGridXZForm;

    explicit TEditGridXZForm(DialogContext& context);

    void SpeedButton1Click() { AddRow(0); }
    void SpeedButton2Click() { AddRow(1); }
    void ValueListEditor1DblClick() { DeleteRow(0); }
    void ValueListEditor2DblClick() { DeleteRow(1); }

    QTableWidget* ValueListEditor1 = nullptr;  // X
    QTableWidget* ValueListEditor2 = nullptr;  // Z
    QLineEdit* XOridinate = nullptr;           // "X Grid"
    QLineEdit* LabeledEdit1 = nullptr;         // "Z Grid"
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
};

// "Edit Story Grid Data": the story levels.
class TEditStoryGridDataForm final : public GridLineDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TEditStoryGridDataForm;

    explicit TEditStoryGridDataForm(DialogContext& context);

    void FillList() { FillLists(); }
    void SpeedButton1Click() { AddRow(0); }
    void ValueListEditor1DblClick() { DeleteRow(0); }

    QTableWidget* ValueListEditor1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;  // "Y Grid"
    QPushButton* SpeedButton1 = nullptr;
};
