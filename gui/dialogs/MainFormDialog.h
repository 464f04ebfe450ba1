#pragma once

class QWidget;

// A dialog the main window opens: its window, shown modeless, which frees itself when closed.
// What a dialog works on it takes from the DialogContext it is made with; what the main window
// hands it besides goes through the role interfaces of DialogRoles.h it implements.
class MainFormDialog {
public:
    virtual ~MainFormDialog() = default;

    virtual QWidget* Widget() = 0;
    // The dialog loads its controls from the stores.
    virtual void Fill() {}
};
