#pragma once

#include "model/PlatformUi.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The program's platform interface: Qt message boxes over the given parent window and a progress
// dialog of range 0 to 100 for long reads.
class QtPlatformUi final : public PlatformUi {
public:
    explicit QtPlatformUi(QWidget* parent = nullptr);
    ~QtPlatformUi() override;

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void SetProgressPosition(int position) override;
    void CloseProgress() override;

private:
    QPointer<QWidget> parent_;
    QProgressDialog* progress_ = nullptr;
};
