#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

#include <array>
#include <string>

class QGroupBox;
class QLineEdit;
class QPushButton;

// "ModifyStiffnessForm": the six end-stiffness factors of the selected line elements, KZii, KZjj,
// KZij about the local z axis and KYii, KYjj, KYij about the local y axis (4, 4, 2 for a
// beam-column; 0, 3, 0 releases the moment at end I, 3, 0, 0 at end J). Opened on one element
// the edits show its factors, otherwise the beam-column values. The fast-set buttons only write
// edit texts. OK reads the six edits (a factor shown and left unchanged keeps its stored value)
// and gives them to every selected line element, of any kind; an edit holding no number stops OK
// with "Invalid Value" naming the field and the dialog stays open. OK leaves the main window's
// selection and views alone.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TModifyStiffnessForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TModifyStiffnessForm;
    static constexpr int kFactorCount = 6;

    explicit TModifyStiffnessForm(DialogContext& context);

    void Apply() override;
    void ShowCurrentValues() override;
    std::string FormatNumber(float value) const { return Numbers.FormatNumber(value); }

    // Fast-set button k (1 to 5).
    void FastSet(int button);
    void BitBtn1Click();
    void BitBtn2Click();

    // KZii, KZjj, KZij, KYii, KYjj, KYij: what OK read last.
    std::array<double, kFactorCount> StiffnessFactors{4.0, 4.0, 2.0, 4.0, 4.0, 2.0};
    NumberDisplay Numbers;

    QGroupBox* GroupBox1 = nullptr;  // "Local Z axis"
    QGroupBox* GroupBox2 = nullptr;  // "Local Y axis"
    QGroupBox* GroupBox3 = nullptr;  // "Fast Set"
    QLineEdit *Edit1_KZii = nullptr, *Edit1_KZjj = nullptr, *Edit1_KZij = nullptr;
    QLineEdit *Edit1_KYii = nullptr, *Edit1_KYjj = nullptr, *Edit1_KYij = nullptr;
    // The six edits in factor order.
    std::array<QLineEdit*, kFactorCount> Edits{};
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
