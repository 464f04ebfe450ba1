/*
 * Shows a running analysis through calls from outside: AppendOutput feeds the console, a timer
 * refreshes the elapsed time, and ShowEnd closes the run. The flag ended_ ties the parts together:
 * until ShowEnd sets it, the button asks for cancellation and the window refuses to close;
 * afterwards the same button closes it. The wording of the end comes from the outcome and exit
 * code, and for a failed run also from its result files.
 */
#include "main/TEngineProgressForm.h"

#include "results/RunEnd.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

TEngineProgressForm::TEngineProgressForm(const QString& modelBasePath, std::function<std::int64_t()> elapsedMs,
                                         std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), modelBasePath_(modelBasePath.toStdString()), elapsedMs_(std::move(elapsedMs)),
      cancel_(std::move(cancel))
{
    setWindowTitle("KORVAL - Analysis");
    setModal(false);

    ModelLabel = new QLabel(modelBasePath, this);
    ModelLabel->setObjectName("ModelLabel");
    ConsoleMemo = new QPlainTextEdit(this);
    ConsoleMemo->setObjectName("ConsoleMemo");
    ConsoleMemo->setReadOnly(true);
    ConsoleMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ElapsedLabel = new QLabel(this);
    ElapsedLabel->setObjectName("ElapsedLabel");
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setWordWrap(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ElapsedLabel);
    bottom->addWidget(StatusLabel, 1);
    bottom->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ModelLabel);
    layout->addWidget(ConsoleMemo, 1);
    layout->addLayout(bottom);
    resize(720, 420);

    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (ended_) {
            close();
            return;
        }
        // The disabled button keeps a second click from calling cancel_ again. Button and label
        // change before the call, so a ShowEnd reached from inside cancel_ would have the last
        // word.
        CancelButton->setEnabled(false);
        StatusLabel->setText("Cancelling...");
        if (cancel_) cancel_();
    });

    ElapsedTimer = new QTimer(this);
    connect(ElapsedTimer, &QTimer::timeout, this, &TEngineProgressForm::UpdateElapsed);
    ElapsedTimer->start(200);
    // The first timeout comes only after 200 ms; this call fills the label until then.
    UpdateElapsed();
}

void TEngineProgressForm::AppendOutput(const std::string& text)
{
    // The decoder keeps the bytes of an unfinished character for the next call, so pieces must
    // arrive in order; such a piece may decode to nothing.
    QString piece = decoder_.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // The engine rings the terminal's bell with an error message; the bell has no glyph here.
    piece.remove(QChar('\a'));
    if (piece.isEmpty()) return;
    QScrollBar* bar = ConsoleMemo->verticalScrollBar();
    // Read before the insertion, which can raise the maximum: the view follows new text only if it
    // stood at the bottom, and a user who scrolled up keeps the place.
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(ConsoleMemo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
    if (atEnd) bar->setValue(bar->maximum());
}

QString TEngineProgressForm::EndText(const EngineRunController::End& end)
{
    switch (end.outcome) {
    case EngineRunController::Outcome::Cancelled: return "The analysis was cancelled.";
    case EngineRunController::Outcome::Crashed: return "The analysis engine stopped abnormally.";
    case EngineRunController::Outcome::Finished: break;
    }
    // Exit code 0 is worded here too: "The analysis ended with status 0."
    return QString("The analysis ended with status %1.").arg(end.exitCode);
}

QString TEngineProgressForm::EndText(const EngineRunController::End& end, const std::string& modelBasePath)
{
    // The result files are read only for a finished run with a nonzero exit code.
    if (end.outcome != EngineRunController::Outcome::Finished || end.exitCode == 0) return EndText(end);
    const RunEnd run = RunEnd::Read(modelBasePath);
    if (!run.stopped) return EndText(end);
    const QString kept = QString::fromStdString(run.KeptUpTo());
    // Without a positive failedStep there is no step to name, so the exit code takes its place.
    if (run.failedStep > 0)
        return QString("The analysis ended at step %1: results up to %2 are kept.").arg(run.failedStep).arg(kept);
    return QString("The analysis ended with status %1: results up to %2 are kept.").arg(end.exitCode).arg(kept);
}

void TEngineProgressForm::ShowEnd(const EngineRunController::End& end)
{
    ended_ = true;
    ElapsedTimer->stop();
    // One last reading after the timer stops, or the label could lag behind the final time.
    UpdateElapsed();
    StatusLabel->setText(EndText(end, modelBasePath_));
    CancelButton->setText("Close");
    CancelButton->setEnabled(true);
}

void TEngineProgressForm::UpdateElapsed()
{
    // 12345 ms shows as 12.3 sec.; without a clock function the time stays 0.0.
    const double seconds = (elapsedMs_ ? elapsedMs_() : 0) * 0.001;
    ElapsedLabel->setText(QString("Elapsed time: %1 sec.").arg(seconds, 0, 'f', 1));
}

void TEngineProgressForm::closeEvent(QCloseEvent* event)
{
    if (!ended_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TEngineProgressForm::reject()
{
    // Escape reaches a dialog through reject, not closeEvent, so it needs its own guard.
    if (ended_) QDialog::reject();
}

QString TEngineProgressForm::ConsoleText() const { return ConsoleMemo->toPlainText(); }
QString TEngineProgressForm::ElapsedText() const { return ElapsedLabel->text(); }
QString TEngineProgressForm::StatusText() const { return StatusLabel->text(); }
