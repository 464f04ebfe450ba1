#pragma once

#include "base/PlatformUi.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QPrinter;
class QProgressDialog;
class QWidget;

// The program's platform interface: Qt message boxes, input boxes, file dialogs that start in the
// folder they are given or else in the folder of the last file chosen, colour dialogs, a
// progress dialog of range 0 to 100 for long reads, the print dialog on one printer kept for the
// print jobs that follow it, our own read-only text viewer, the desktop's browser and Qt's file
// copy.
//
// Every box that asks or tells goes over the window that asked, not simply over the main window:
// a tool window that stays on top of the others (the grid dialog, the plot window) would
// otherwise cover an application-modal box that then takes every click, and the program would
// look hung. So a box goes over a visible stay-on-top window of the program when there is one
// (the active one, else the one opened last) and stays on top itself; else over the active modal
// window; else over the active window; else over the window given here. It keeps the
// application's default palette and font whatever the colours of the window it goes over.
//
// The progress window of a long read or save never covers a box: it closes before any box or
// dialog is shown, and the next progress position shows a new one.
//
// Its clock (TickCount) times the program's own work: it stands still while one of its boxes or
// dialogs waits for the user, so that a save that shows a message is timed without the time the
// message stayed open. A box's caption is shown whole: the box is at least as wide as the caption
// with the title bar's icon and buttons beside it.
class QtPlatformUi final : public PlatformUi {
public:
    // clock: the milliseconds the work clock runs on (PlatformUi's monotonic clock when empty).
    explicit QtPlatformUi(QWidget* parent = nullptr, std::function<std::int64_t()> clock = {});
    ~QtPlatformUi() override;

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    SaveChoice AskSaveChanges(const std::string& text, const std::string& caption) override;
    void SetProgressPosition(int position) override;
    void CloseProgress() override;

    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    std::string OpenFileName(const std::string& filter, const std::string& startFolder) override;
    std::string SaveFileName(const std::string& filter, const std::string& defaultSuffix,
                             const std::string& startFolder) override;
    std::optional<Color> ChooseColor(const Color& current) override;
    bool ConfirmPrint() override;
    bool ShowTextFile(const std::string& path) override;
    bool OpenUrl(const std::string& address) override;
    bool CopyFile(const std::string& from, const std::string& to, bool overwrite) override;
    // The work clock: the clock less the time the boxes waited for an answer.
    std::int64_t TickCount() override;

    // The room a box's title bar takes besides its caption: the window's icon, its buttons and
    // their spacing (pixels).
    static constexpr int TitleBarRoom = 180;

    // The printer the last print dialog set up.
    QPrinter* Printer();

    // "KORVAL|*.ipt|All" -> "KORVAL (*.ipt);;All (*)": name and pattern pairs, a name without a
    // pattern matching every file.
    static QString QtFilter(const std::string& filter);

private:
    class Waiting;
    // Puts a box, made without a parent, over the window that asked (see above): its parent, the
    // stay-on-top flag over a stay-on-top window, application-modal. The progress window, when one
    // is up, closes first.
    void PlaceOverAskingWindow(QDialog& box);
    // Makes a message box wide enough for its caption (QMessageBox allows it 50 pixels of title bar).
    static void ShowCaptionWhole(QMessageBox& box);
    std::int64_t Clock();
    // Shows the box until it is answered, the work clock standing still meanwhile.
    template <class Box>
    int Wait(Box& box);
    // The application's palette and font for the box's labels, fields and buttons, whatever the
    // window it goes over is dressed in.
    static void SpeakPlainly(QDialog& box);
    // The folder a file dialog starts in: startFolder, or the folder of the last file chosen.
    QString StartFolder(const std::string& startFolder) const;
    // A path chosen in a file dialog; its folder becomes the one the next dialog starts in.
    std::string Chosen(const QString& path);

    QPointer<QWidget> parent_;
    QProgressDialog* progress_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    // The folder of the last file chosen in a file dialog; empty before the first (Qt's dialog
    // then starts in the current folder).
    QString lastFolder_;
    std::function<std::int64_t()> clock_;
    // The time the boxes waited for the user, and how many wait now (a box opened over a box is
    // not counted twice).
    std::int64_t waited_ = 0;
    int waiting_ = 0;
};
