#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"

#include <QWidget>

#include <vector>

class DialogContext;
class ResultDisplayHost;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class ReadNodeDis3D;

// "Show Deform Shape": which output step of the node responses the views draw as a deformed
// shape, with which whole-number magnification, and whether the main window animates the steps
// from there on (Timer2, one step a tick). The dialog holds copies of the main window's node
// response readers (one per response file; the single reader when the responses lie in one
// unnumbered file) and writes its choices into the main window, from which it loads its controls
// each time it is shown. A stay-on-top tool window, shown modeless; it frees itself when closed.
// Registered under its ClassName.
class TSetShowDeformShapeForm final : public QWidget, public MainFormDialog, public ResultReaderDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSetShowDeformShapeForm;

    // Made with the main window's context; without one the dialog drives nothing.
    TSetShowDeformShapeForm();
    explicit TSetShowDeformShapeForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void SetNodeReaders(ReadNodeDis3D* single, const std::vector<ReadNodeDis3D*>& readers) override
    {
        SingleReader = single;
        Readers = readers;
    }

    // Loads the controls from the main window (each time the dialog is shown).
    void FormPaint();
    void TrackBar1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    // Status panels 2, 1 and 0 of the chosen step.
    void ShowStatus();

    // Not owned.
    std::vector<ReadNodeDis3D*> Readers;
    ReadNodeDis3D* SingleReader = nullptr;
    ReadNodeDis3D* ChosenReader = nullptr;
    // The result state the dialog drives; it goes into the context once the result state
    // leaves the main window.
    ResultDisplayHost* MainWindow = nullptr;

    QSlider* TrackBar1 = nullptr;
    QLineEdit* LabeledEdit2 = nullptr;  // Step
    QLineEdit* LabeledEdit1 = nullptr;  // Scale Factor
    QCheckBox* CheckBox1 = nullptr;     // Animation
    QLineEdit* LabeledEdit3 = nullptr;  // Time interval
    QCheckBox* CheckBox2 = nullptr;     // Record (disabled)
    QCheckBox* CheckBox3 = nullptr;     // Show Analysis Step (hidden)
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the step and the scale factor and chooses the reader of the step; false, with a
    // message, when the step is outside the results or its reader is gone.
    bool ChooseReader();
};
