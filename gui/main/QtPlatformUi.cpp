#include "main/QtPlatformUi.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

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
