#pragma once

#include <string>

// The model database's only way to talk to the user: plain message boxes, the OK/Cancel question
// and the progress bar of a long read. The program installs one that shows Qt message boxes; the
// tests install a recorder that keeps the exact texts and answers the questions. With nothing
// installed, messages go to the standard error stream, questions are answered Cancel and progress
// is dropped, so the library never needs a display.
//
//   PlatformUi::Current().ShowMessage("Duplicate Tag!");
//   if (!PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!")) return;
//
// Install does not take ownership; the installed object must outlive its use (Install(nullptr)
// restores the fallback).
class PlatformUi {
public:
    virtual ~PlatformUi() = default;

    // A plain message box with the text and one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // An OK/Cancel question with its caption ("Please note!"); true only on OK.
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
    // The progress bar of a long operation: position 0 to 100; CloseProgress ends it.
    virtual void SetProgressPosition(int position) = 0;
    virtual void CloseProgress() = 0;

    // The installed interface, or the fallback when none is installed.
    static PlatformUi& Current();
    static void Install(PlatformUi* ui);
};
