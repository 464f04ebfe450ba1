#pragma once

#include "base/NumberDisplay.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class SectionFlyweight;
class SectionFlyweightFactory;

// "Analysis Property Modification Factors": the eight properties (A, Iz, Iy, J, Sz, Sy, Avy, Avz)
// of one section and their eight modification factors, or, opened without a section, the eight
// factors the next shape section made in the section dialog takes (the section store's
// defaultFactors; "Section Properties" is disabled then). Made anew by every "Property" button of
// the section dialog, which calls ShowFactorsOf or ShowFactors and shows it modeless; a stay-on-top
// tool window centred on the main window that frees itself when closed.
class TModifyParametersForm final : public QWidget {
    Q_OBJECT

public:
    explicit TModifyParametersForm(QWidget* mainWindow = nullptr);

    // Edits the section's properties and factors.
    void ShowFactorsOf(SectionFlyweight* section);
    // Fills the edits from the section, or from the pending factors without one.
    void ShowFactors();
    // OK: every field is read first; a field that is not a number raises the conversion error
    // naming it, nothing is stored and the form stays open. Otherwise stores them, tells so and
    // closes.
    void BitBtn1Click();
    void BitBtn2Click();
    // "Defaults": a section's properties recomputed (factors kept), or eight pending factors 1.0.
    void BitBtn3Click();

    SectionFlyweightFactory* SectionStore = nullptr;
    SectionFlyweight* Section = nullptr;  // null: the pending factors are edited

    QGroupBox* GroupBox1 = nullptr;  // "Section Properties"
    QGroupBox* GroupBox2 = nullptr;  // "Property Modifiers"
    // Edit1_Area ... Edit1_Avz and LabeledEdit_F_Area ... LabeledEdit_F_Avz, in property order.
    std::array<QLineEdit*, 8> PropertyEdits{};
    std::array<QLineEdit*, 8> FactorEdits{};
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
    QPushButton* BitBtn3 = nullptr;  // Defaults

private:
    NumberDisplay display_;
};
