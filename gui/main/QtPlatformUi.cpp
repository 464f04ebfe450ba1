#include "main/QtPlatformUi.h"

#include "main/TTextViewerForm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStringList>
#include <QUrl>

QtPlatformUi::QtPlatformUi(QWidget* parent) : parent_(parent) {}

QtPlatformUi::~QtPlatformUi()
{
    CloseProgress();
}

void QtPlatformUi::ShowMessage(const std::string& text)
{
    QMessageBox::information(parent_, QApplication::applicationName(), QString::fromStdString(text));
}

bool QtPlatformUi::Confirm(const std::string& text, const std::string& caption)
{
    return QMessageBox::question(parent_, QString::fromStdString(caption), QString::fromStdString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

void QtPlatformUi::SetProgressPosition(int position)
{
    if (progress_ == nullptr) {
        progress_ = new QProgressDialog(parent_);
        progress_->setRange(0, 100);
        progress_->setCancelButton(nullptr);
        progress_->setMinimumDuration(0);
        progress_->setWindowModality(Qt::ApplicationModal);
    }
    progress_->setValue(position);
}

void QtPlatformUi::CloseProgress()
{
    delete progress_;
    progress_ = nullptr;
}

std::optional<std::string> QtPlatformUi::InputBox(const std::string& caption, const std::string& prompt,
                                                  const std::string& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, QString::fromStdString(caption), QString::fromStdString(prompt),
                                               QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

QString QtPlatformUi::QtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString pattern = i + 1 < parts.size() && !parts[i + 1].isEmpty() ? parts[i + 1] : QString("*");
        filters << QString("%1 (%2)").arg(parts[i], pattern);
    }
    return filters.join(";;");
}

std::string QtPlatformUi::OpenFileName(const std::string& filter)
{
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFilter(filter)).toStdString();
}

std::string QtPlatformUi::SaveFileName(const std::string& filter, const std::string& defaultSuffix)
{
    QFileDialog dialog(parent_, QString(), QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QString suffix = QString::fromStdString(defaultSuffix);
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().constFirst();
    if (!suffix.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += '.' + suffix;
    return path.toStdString();
}

QPrinter* QtPlatformUi::Printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

bool QtPlatformUi::ConfirmPrint()
{
    QPrintDialog dialog(Printer(), parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPlatformUi::ShowTextFile(const std::string& path)
{
    // The viewers belong to the main window: Exit ends the program even while some are open.
    return TTextViewerForm::ShowFile(QString::fromStdString(path), parent_) != nullptr;
}

bool QtPlatformUi::OpenUrl(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

bool QtPlatformUi::CopyFile(const std::string& from, const std::string& to, bool overwrite)
{
    const QString target = QString::fromStdString(to);
    if (QFileInfo::exists(target)) {
        if (!overwrite) return false;
        QFile::remove(target);
    }
    return QFile::copy(QString::fromStdString(from), target);
}
