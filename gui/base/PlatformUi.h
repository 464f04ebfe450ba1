#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The program's only way to talk to the user and to the desktop: plain message boxes, the
// OK/Cancel question, the progress bar of a long read, input boxes, file and print dialogs, the
// text viewer, the web browser, file copy and the millisecond clock. The program installs one
// that shows Qt windows; the tests install a recorder that keeps the exact texts and gives the
// answers. With nothing installed, messages go to the standard error stream, questions, input
// boxes and dialogs are answered Cancel (so nothing is set aside unsaved) and progress is dropped,
// so the library never needs a display; file copy and the clock work for real.
//
//   PlatformUi::Current().ShowMessage("Duplicate Tag!");
//   if (!PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!")) return;
//   if (auto title = PlatformUi::Current().InputBox("Analysis Title", "Title", "")) ...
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
    // The question asked before a changed model is set aside (closed, replaced or reread): save
    // the changes first, go on without them, or stay where the user was.
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice AskSaveChanges(const std::string& text, const std::string& caption);
    // The progress bar of a long operation: position 0 to 100; CloseProgress ends it.
    virtual void SetProgressPosition(int position) = 0;
    virtual void CloseProgress() = 0;

    // A one-line input box with its caption, prompt and the text it starts with: the text typed
    // on OK, nothing on Cancel (so a cancelled box changes nothing).
    virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& defaultText);
    // The file dialogs. filter lists "name|pattern" pairs separated by "|" ("KORVAL|*.ipt|All|*").
    // The dialog starts in startFolder; an empty one means the folder of the last file chosen in
    // any file dialog (ModelPaths::DialogFolder gives the model's folder, or empty without one).
    // The chosen path, or an empty text on Cancel. The save dialog appends defaultSuffix (".ipt")
    // to a name that has no suffix.
    virtual std::string OpenFileName(const std::string& filter, const std::string& startFolder);
    virtual std::string SaveFileName(const std::string& filter, const std::string& defaultSuffix,
                                     const std::string& startFolder);
    // The colour dialog, starting on the colour given as red, green and blue bytes: the colour
    // chosen, or nothing on Cancel.
    using Color = std::array<std::uint8_t, 3>;
    virtual std::optional<Color> ChooseColor(const Color& current);
    // The print dialog: true when the user confirms printing.
    virtual bool ConfirmPrint();
    // Shows a text file (UTF-8) in a read-only viewer; false when it cannot be read.
    virtual bool ShowTextFile(const std::string& path);
    // Opens a web address in the desktop's browser; false when that fails.
    virtual bool OpenUrl(const std::string& address);
    // Copies a file; an existing target is kept unless overwrite. False when nothing was copied.
    virtual bool CopyFile(const std::string& from, const std::string& to, bool overwrite);
    // A monotonic clock in milliseconds, for timing reads and saves.
    virtual std::int64_t TickCount();

    // The installed interface, or the fallback when none is installed.
    static PlatformUi& Current();
    static void Install(PlatformUi* ui);
};
