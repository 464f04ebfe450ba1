#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <array>
#include <cstdint>

class DialogContext;
class NodeDB;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "OutputSettingForm": what the saved model asks the engine to record. The intervals of node,
// element, envelope, energy-group and force-group output and the two file codes belong to the
// main window's file settings (DialogContext::FileSettings, stored by OK); the nodes whose absolute
// response is recorded and the node pairs whose relative response is recorded per degree of
// freedom belong to NodeDB and change at once (Cancel keeps them).
//
// A file code stands for two boxes: 0 only the first, 2 only the second, 1 both. A click that
// would leave both boxes of a pair unchecked checks the clicked box again.
//
// OK reads all five intervals before it stores anything: a text that is no whole number stops it
// with the conversion error naming the interval, and the dialog stays open with nothing stored.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TOutputSettingForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TOutputSettingForm;

    explicit TOutputSettingForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void Fill() override { FillFromModel(); }

    void FillFromModel();
    void FillIntervals();
    void FillAbsoluteList();
    void FillRelativeGrid();

    // ---- Handlers ----
    void CheckBox1Click() { KeepOneChecked(CheckBox1, CheckBox2); }
    void CheckBox2Click() { KeepOneChecked(CheckBox2, CheckBox1); }
    void CheckBox3Click() { KeepOneChecked(CheckBox3, CheckBox4); }
    void CheckBox4Click() { KeepOneChecked(CheckBox4, CheckBox3); }
    void BitBtn3Click();  // add the node to the absolute-response list
    void BitBtn4Click();  // remove it
    void ListBox1DblClick();
    void BitBtn5Click();  // add the pair under the degree of freedom
    void StringGrid1DblClick();
    void BitBtn6Click();  // remove the pair
    void BitBtn1Click();  // OK
    void BitBtn2Click();  // Cancel

    // The degrees of freedom offered for relative response.
    static constexpr std::array<const char*, 6> DofNames{"UX", "UY", "UZ", "RX", "RY", "RZ"};

    // Not owned.
    DialogContext* Context = nullptr;
    ::NodeDB* NodeDB = nullptr;

    QTabWidget* PageControl1 = nullptr;
    // "1.Interval Setting Command".
    QLineEdit* Edit_NodeIntv = nullptr;
    QLineEdit* Edit_ElemIntv = nullptr;
    QLineEdit* Edit_EvlpIntv = nullptr;
    QLineEdit* Edit_EGPIntv = nullptr;
    QLineEdit* Edit_FGPIntv = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // .NodeAbsDisp
    QCheckBox* CheckBox2 = nullptr;  // .NodeDispRecord
    QCheckBox* CheckBox3 = nullptr;  // .Element
    QCheckBox* CheckBox4 = nullptr;  // .ElementRecord
    QCheckBox* CheckBox5 = nullptr;  // Enabled (the engine's interval line)
    // "2.Nodal Abs. Response".
    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // "3.Nodal Rel.Response".
    QComboBox* ComboBox2 = nullptr;  // degree of freedom
    QComboBox* ComboBox3 = nullptr;  // first node
    QComboBox* ComboBox4 = nullptr;  // second node
    QTableWidget* StringGrid1 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;

    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    void FormCreate();
    static void KeepOneChecked(QCheckBox* clicked, QCheckBox* partner);
};
