#pragma once

#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <memory>

class DialogContext;
class ForceUnit;
class LengthUnit;
class QLabel;
class QLineEdit;
class UnitControlCenter;

// The base of the dialogs that define records in the model's units (materials, sections,
// interaction surfaces, static load cases, fibre sections): a window that shows the current unit
// pair. The dialogs follow the rules of DefinitionRules.h.
class TBaseDefinitionForm : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    explicit TBaseDefinitionForm(DialogContext* context = nullptr);
    ~TBaseDefinitionForm() override;

    QWidget* Widget() override { return this; }

    // Takes copies of the current force and length units and writes their pair ("kN-m") into the
    // control; a pair of no known classes shows "No this Unit type" and leaves the text as it was.
    virtual void ShowUnitName(QLabel* control);
    virtual void ShowUnitName(QLineEdit* control);

    // The copies taken by ShowUnitName (null until then) and the unit settings (not owned).
    std::unique_ptr<LengthUnit> CurrentLengthUnit;
    std::unique_ptr<ForceUnit> CurrentForceUnit;
    ::UnitControlCenter* UnitControlCenter = nullptr;
    // The main window's services; null for a dialog made on its own.
    DialogContext* Context = nullptr;
};
