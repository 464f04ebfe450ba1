#pragma once

#include "model/PlatformUi.h"

#include <QPointer>
#include <QString>

#include <memory>

class QPrinter;
class QProgressDialog;
class QWidget;

// The program's platform interface: Qt message boxes, input boxes and file dialogs over the given
// parent window, a progress dialog of range 0 to 100 for long reads, the print dialog on one
// printer kept for the print jobs that follow it, our own read-only text viewer, the desktop's
// browser and Qt's file copy.
class QtPlatformUi final : public PlatformUi {
public:
    explicit QtPlatformUi(QWidget* parent = nullptr);
    ~QtPlatformUi() override;

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void SetProgressPosition(int position) override;
    void CloseProgress() override;

    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    std::string OpenFileName(const std::string& filter) override;
    std::string SaveFileName(const std::string& filter, const std::string& defaultSuffix) override;
    bool ConfirmPrint() override;
    bool ShowTextFile(const std::string& path) override;
    bool OpenUrl(const std::string& address) override;
    bool CopyFile(const std::string& from, const std::string& to, bool overwrite) override;

    // The printer the last print dialog set up.
    QPrinter* Printer();

    // "KORVAL|*.ipt|All" -> "KORVAL (*.ipt);;All (*)": name and pattern pairs, a name without a
    // pattern matching every file.
    static QString QtFilter(const std::string& filter);

private:
    QPointer<QWidget> parent_;
    QProgressDialog* progress_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};
