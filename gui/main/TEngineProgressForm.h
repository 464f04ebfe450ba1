#pragma once

#include "files/EngineRunController.h"

#include <QDialog>
#include <QStringDecoder>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The window of a running analysis: the engine's console text as it comes, the elapsed time and
// a Cancel button. It does not block: the main window goes on working while it is open. When the
// run has ended it shows how (the engine's status, or that it was cancelled) and Cancel becomes
// Close.
class TEngineProgressForm : public QDialog {
    Q_OBJECT

public:
    // elapsedMs gives the run's time so far; cancel asks the engine to stop.
    TEngineProgressForm(const QString& modelBasePath, std::function<std::int64_t()> elapsedMs,
                        std::function<void()> cancel, QWidget* parent = nullptr);

    // Adds a piece of the engine's text (UTF-8; a piece may end inside a character), without the
    // bell characters (BEL) the engine writes before an error message.
    void AppendOutput(const std::string& text);
    // Shows how the run ended and turns Cancel into Close.
    void ShowEnd(const EngineRunController::End& end);

    // What the window shows (for the user and for tests).
    QString ConsoleText() const;
    QString ElapsedText() const;
    QString StatusText() const;
    bool Ended() const { return ended_; }

    // The end as this window states it.
    static QString EndText(const EngineRunController::End& end);
    // The end of a run that stopped on an error and kept the output steps it finished (read from
    // the result files beside modelBasePath); EndText's words when it kept none.
    static QString EndText(const EngineRunController::End& end, const std::string& modelBasePath);

    QPushButton* CancelButton = nullptr;

protected:
    // While the engine runs the window stays: Cancel is the way to end the run.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void UpdateElapsed();

    QLabel* ModelLabel = nullptr;
    QPlainTextEdit* ConsoleMemo = nullptr;
    QLabel* ElapsedLabel = nullptr;
    QLabel* StatusLabel = nullptr;
    QTimer* ElapsedTimer = nullptr;
    std::string modelBasePath_;
    std::function<std::int64_t()> elapsedMs_;
    std::function<void()> cancel_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    bool ended_ = false;
};
