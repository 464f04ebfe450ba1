#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"

#include <QWidget>

class DialogContext;
class ResultDisplayHost;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ReadModeShape3D;

// "Show Mode Shape": which vibration mode of the mode-shape results the views draw, how much it is
// magnified, and whether it is drawn once or oscillates (the main window's Timer1 then runs it).
// The dialog drives the main window's ReadModeShape3D and writes its choices into the main window,
// from which it loads its controls each time it is shown. A stay-on-top tool window, shown
// modeless; it frees itself when closed. Registered under its ClassName.
class TSetShowModeShapeForm final : public QWidget, public MainFormDialog, public ResultReaderDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSetShowModeShapeForm;

    // Made with the main window's context; without one the dialog drives nothing.
    TSetShowModeShapeForm();
    explicit TSetShowModeShapeForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void SetModeShapeReader(ReadModeShape3D* reader) override { ModeShapeReader = reader; }

    // Loads the controls from the main window (each time the dialog is shown).
    void FormPaint();
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    ReadModeShape3D* ModeShapeReader = nullptr;
    // The result state the dialog drives; it goes into the context once the result state
    // leaves the main window.
    ResultDisplayHost* MainWindow = nullptr;

    QLineEdit* LabeledEdit1 = nullptr;  // N-th Mode
    QSpinBox* UpDown1 = nullptr;
    QLineEdit* LabeledEdit2 = nullptr;  // Scale Factor
    QSpinBox* UpDown2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;     // Animation
    QLineEdit* LabeledEdit3 = nullptr;  // Time Interval
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Status panels 2, 1 and 0 for mode n with the whole-number scale factor.
    void ShowStatus(int mode, int scaleFactor);
};
