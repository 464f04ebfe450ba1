#include "main/QtPlatformUi.h"

#include "main/TTextViewerForm.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSpacerItem>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// A window a box must not hide under: shown, staying on top, and not a menu, tooltip or other
// popup (those close by themselves).
bool IsStayOnTopWindow(const QWidget* window)
{
    if (window == nullptr || !window->isVisible()) return false;
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A box made by new and deleted once answered. The window it goes over may go while the box is
// open (a window deleted on close takes its children with it); the box then counts as rejected
// and is not read again.
template <class Dialog>
class OpenBox {
public:
    template <class... Args>
    explicit OpenBox(Args&&... args) : box_(new Dialog(std::forward<Args>(args)...))
    {
    }
    ~OpenBox() { delete box_.data(); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

    Dialog* operator->() const { return box_.data(); }
    Dialog& operator*() const { return *box_; }
    // Shows the box until it is answered: its result, Rejected when it went with its window.
    int Exec()
    {
        const int result = box_->exec();
        return box_.isNull() ? QDialog::Rejected : result;
    }

private:
    QPointer<Dialog> box_;
};

}  // namespace

// While a box waits for the user: the outermost one's time is added to the time waited.
class QtPlatformUi::Waiting {
public:
    explicit Waiting(QtPlatformUi& ui) : ui_(ui), from_(ui.waiting_++ == 0 ? ui.Clock() : 0) {}
    ~Waiting()
    {
        if (--ui_.waiting_ == 0) ui_.waited_ += ui_.Clock() - from_;
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    QtPlatformUi& ui_;
    std::int64_t from_;
};

template <class Box>
int QtPlatformUi::Wait(Box& box)
{
    const Waiting waiting(*this);
    return box.Exec();
}

QtPlatformUi::QtPlatformUi(QWidget* parent, std::function<std::int64_t()> clock)
    : parent_(parent), clock_(std::move(clock))
{
}

QtPlatformUi::~QtPlatformUi() { CloseProgress(); }

std::int64_t QtPlatformUi::Clock() { return clock_ ? clock_() : PlatformUi::TickCount(); }

std::int64_t QtPlatformUi::TickCount() { return Clock() - waited_; }

void QtPlatformUi::ShowCaptionWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    // Title bars draw their caption in a bold face, mostly.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + TitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void QtPlatformUi::PlaceOverAskingWindow(QDialog& box)
{
    // The progress window of a read or a save that stops to tell or ask something would stay over
    // the box and hide its text: it goes first (a new one comes when the work moves on).
    CloseProgress();
    QWidget* asking = QApplication::activeModalWidget();
    if (asking == nullptr) asking = QApplication::activeWindow();
    QWidget* stayOnTop = IsStayOnTopWindow(asking) ? asking : nullptr;
    if (stayOnTop == nullptr) {
        // The one opened last: the application lists its windows in the order they were made.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible()) continue;
            QWidget* widget = QWidget::find(window->winId());
            if (IsStayOnTopWindow(widget)) stayOnTop = widget;
        }
    }
    QWidget* owner = stayOnTop != nullptr ? stayOnTop : asking != nullptr ? asking : parent_.data();
    Qt::WindowFlags flags = box.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, stayOnTop != nullptr);
    box.setParent(owner, flags);
    box.setWindowModality(Qt::ApplicationModal);
    SpeakPlainly(box);
}

// A box keeps the application's own colours and font over a coloured dialog: a window's palette
// does not pass to the box, but its style sheet would reach the box's labels and fields (cream
// bold labels over the box's light grey are unreadable). The box's own sheet puts them back.
void QtPlatformUi::SpeakPlainly(QDialog& box)
{
    const QFont font = QApplication::font();
    const QString plainFont = QString("font-family: \"%1\"; font-size: %2pt; font-weight: normal; font-style: normal;")
                                  .arg(font.family())
                                  .arg(font.pointSizeF() > 0 ? font.pointSizeF() : 9.0);
    box.setPalette(QApplication::palette());
    box.setStyleSheet(QString("QLabel { color: palette(window-text); background: transparent; %1 }"
                              "QLineEdit { color: palette(text); background: palette(base); %1 }"
                              "QPushButton, QCheckBox { color: palette(button-text); %1 }")
                          .arg(plainFont));
}

void QtPlatformUi::ShowMessage(const std::string& text)
{
    OpenBox<QMessageBox> box(QMessageBox::Information, QApplication::applicationName(), QString::fromStdString(text),
                             QMessageBox::Ok);
    PlaceOverAskingWindow(*box);
    ShowCaptionWhole(*box);
    Wait(box);
}

bool QtPlatformUi::Confirm(const std::string& text, const std::string& caption)
{
    OpenBox<QMessageBox> box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                             QMessageBox::Ok | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Ok);
    PlaceOverAskingWindow(*box);
    ShowCaptionWhole(*box);
    return Wait(box) == QMessageBox::Ok;
}

PlatformUi::SaveChoice QtPlatformUi::AskSaveChanges(const std::string& text, const std::string& caption)
{
    OpenBox<QMessageBox> box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    PlaceOverAskingWindow(*box);
    ShowCaptionWhole(*box);
    switch (Wait(box)) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default:
        // Cancel, Escape, or the box closed some other way: nothing is set aside.
        return SaveChoice::Cancel;
    }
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
    OpenBox<QInputDialog> box;
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(QString::fromStdString(caption));
    box->setLabelText(QString::fromStdString(prompt));
    box->setTextEchoMode(QLineEdit::Normal);
    box->setTextValue(QString::fromStdString(defaultText));
    PlaceOverAskingWindow(*box);
    if (Wait(box) != QDialog::Accepted) return std::nullopt;
    return box->textValue().toStdString();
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

QString QtPlatformUi::StartFolder(const std::string& startFolder) const
{
    return startFolder.empty() ? lastFolder_ : QString::fromStdString(startFolder);
}

std::string QtPlatformUi::Chosen(const QString& path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
    return path.toStdString();
}

std::string QtPlatformUi::OpenFileName(const std::string& filter, const std::string& startFolder)
{
    // Qt's own dialog, like the save dialog: the desktop's could not be kept above a stay-on-top window.
    OpenBox<QFileDialog> dialog(nullptr, QString(), StartFolder(startFolder), QtFilter(filter));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    PlaceOverAskingWindow(*dialog);
    if (Wait(dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return Chosen(dialog->selectedFiles().constFirst());
}

std::string QtPlatformUi::SaveFileName(const std::string& filter, const std::string& defaultSuffix,
                                       const std::string& startFolder)
{
    OpenBox<QFileDialog> dialog(nullptr, QString(), StartFolder(startFolder), QtFilter(filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    PlaceOverAskingWindow(*dialog);
    QString suffix = QString::fromStdString(defaultSuffix);
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog->setDefaultSuffix(suffix);
    if (Wait(dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    QString path = dialog->selectedFiles().constFirst();
    if (!suffix.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += '.' + suffix;
    return Chosen(path);
}

std::optional<PlatformUi::Color> QtPlatformUi::ChooseColor(const Color& current)
{
    OpenBox<QColorDialog> dialog(QColor(current[0], current[1], current[2]));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    PlaceOverAskingWindow(*dialog);
    if (Wait(dialog) != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog->selectedColor();
    return Color{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                 static_cast<std::uint8_t>(chosen.blue())};
}

QPrinter* QtPlatformUi::Printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

bool QtPlatformUi::ConfirmPrint()
{
    OpenBox<QPrintDialog> dialog(Printer());
    PlaceOverAskingWindow(*dialog);
    return Wait(dialog) == QDialog::Accepted;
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
