#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QString>
#include <QWidget>

#include <array>

class ConstraintDB;
class DialogContext;
class ElementDB;
class GridDB;
class NodeDB;
class QLabel;
class QLineEdit;
class QPushButton;

// "SetToleranceForm": the five geometric tolerances with which the stores classify, match, snap
// and pick, shown and typed as multiples of the view scale s (GridDB::scale, the model length of
// one pixel of the plane view), "0.00000":
//
//   "Column & Beam Error"  the element store's level and plumb tolerances (a new line element is
//                          aligned within them)
//   "Layer Error"          the plane tolerances of the node, element and constraint stores
//   "Duplicate Error"      the node store's duplicate-node tolerance
//   "Snap Error"           the grid's snap tolerance
//   "Point Error"          the node store's point tolerance
//
// OK stores each typed multiple times s (single precision) into every tolerance of its row and
// closes; an edit left as shown stores the value it showed. Every edit is read first: a text that
// is no number shows "Error!", nothing is stored and the dialog stays open.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TSetToleranceForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSetToleranceForm;

    explicit TSetToleranceForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Cancel

    // Not owned.
    ::GridDB* GridDB = nullptr;
    ::ElementDB* ElementDB = nullptr;
    ::NodeDB* NodeDB = nullptr;
    ::ConstraintDB* ConstraintDB = nullptr;
    DialogContext* Context = nullptr;

    QLineEdit* LabeledEdit1 = nullptr;  // Column & Beam Error
    QLineEdit* LabeledEdit2 = nullptr;  // Layer Error
    QLineEdit* LabeledEdit3 = nullptr;  // Duplicate Error
    QLineEdit* LabeledEdit4 = nullptr;  // Snap Error
    QLineEdit* LabeledEdit5 = nullptr;  // Point Error
    QLabel* Label1 = nullptr;           // Scale Factor = s
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel

private:
    void FormCreate();

    // The edits in row order, the multiples they showed and the texts that showed them.
    std::array<QLineEdit*, 5> edits_{};
    std::array<double, 5> shownValues_{};
    std::array<QString, 5> shownTexts_{};
};
