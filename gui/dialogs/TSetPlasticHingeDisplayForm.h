#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"

#include <QWidget>

#include <string>
#include <vector>

class DialogContext;
class ResultDisplayHost;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class ReadNodeDis3D;
class ReadPlasticHinge3D;

// "Show Plastic Hinges": how the element results of one output step are shown as plastic-hinge
// marks: the step, the state ("Now", an envelope or an accumulation), the standard size that
// scales the marks and how it is used, optionally the deformed shape of the same step (only when
// the node and element step counts agree), and whether the main window animates the steps from
// there on (Timer3). The three size options travel in the sign of the main window's
// StateThreshold: [1] positive, [2] negative, [3] zero; on [3] the Standard Size is the size of
// every mark (HingeMarkSize) and must be greater than 0.
//
// The dialog holds copies of the main window's element and node response readers and writes its
// choices into the main window, from which it loads its controls each time it is shown. A
// stay-on-top tool window, shown modeless; it frees itself when closed. Registered under its
// ClassName.
class TSetPlasticHingeDisplayForm final : public QWidget, public MainFormDialog, public ResultReaderDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSetPlasticHingeDisplayForm;

    // Made with the main window's context; without one the dialog drives nothing.
    TSetPlasticHingeDisplayForm();
    explicit TSetPlasticHingeDisplayForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void SetNodeReaders(ReadNodeDis3D* single, const std::vector<ReadNodeDis3D*>& readers) override
    {
        SingleNodeReader = single;
        NodeReaders = readers;
    }
    void SetHingeReaders(ReadPlasticHinge3D* single, const std::vector<ReadPlasticHinge3D*>& readers) override
    {
        SingleHingeReader = single;
        HingeReaders = readers;
    }

    // Loads the controls from the main window (each time the dialog is shown); on option [3] the
    // Standard Size is the identical size the marks have now (HingeMarkSize), "0.01" before one.
    void FormPaint();
    void TrackBar1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    // The number display of the dialog: 0.00999 and 1e10, "0.000E+00", "0.000E+00", "0.000",
    // trailing zeros cut.
    static std::string FormatNumber(float value);

    // The checked item of a radio group, from 0; -1 when none.
    int RadioGroup1Index() const;
    int PH_DisplayRadioGroupIndex() const;
    void SetRadioGroup1Index(int index);
    void SetPH_DisplayRadioGroupIndex(int index);

    // Not owned.
    std::vector<ReadNodeDis3D*> NodeReaders;
    std::vector<ReadPlasticHinge3D*> HingeReaders;
    ReadNodeDis3D* SingleNodeReader = nullptr;
    ReadPlasticHinge3D* SingleHingeReader = nullptr;
    ReadNodeDis3D* ChosenNodeReader = nullptr;
    ReadPlasticHinge3D* ChosenHingeReader = nullptr;
    // The result state the dialog drives; it goes into the context once the result state
    // leaves the main window.
    ResultDisplayHost* MainWindow = nullptr;

    QSlider* TrackBar1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;  // "State"
    QButtonGroup* RadioGroup1Buttons = nullptr;
    QLineEdit* LabeledEdit2 = nullptr;          // Step
    QLineEdit* LabeledEdit3 = nullptr;          // Standard Size
    QGroupBox* PH_DisplayRadioGroup = nullptr;  // "Options"
    QButtonGroup* PH_DisplayRadioGroupButtons = nullptr;
    QCheckBox* CheckBox1 = nullptr;     // Show Deformed Shape
    QLineEdit* LabeledEdit1 = nullptr;  // Scale Factor
    QCheckBox* CheckBox2 = nullptr;     // Animation
    QLineEdit* LabeledEdit4 = nullptr;  // Time Interval
    QCheckBox* CheckBox3 = nullptr;     // Record (disabled)
    QCheckBox* CheckBox4 = nullptr;     // Show Analysis Step (hidden)
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The reader of step s among the copies, set to the step (and the threshold); null, with a
    // message, when the step is outside the results or its reader is gone.
    ReadPlasticHinge3D* ChooseHingeReader(std::int32_t step);
    ReadNodeDis3D* ChooseNodeReader(std::int32_t step);
    // The "Standard Size" read for the option chosen (0 .. 2), by one rule for the three: [1]
    // its size, [2] its size negated (0 in both for the default size), [3] the identical size,
    // above 0. A text that is no number, or a size too small or too large for its marks to be
    // drawn in any option, is refused with the field named.
    float StandardSize(int option) const;
};
