/*
 * Gives dialogs common window placement, buttons, record lists, tag checks and number fields. It
 * keeps no state of its own: what a number field must remember is stored on the edit widget as
 * dynamic properties, written by ShowNumber, read by ShownNumber and cleared by ResetNumber.
 * Signal handlers are tied to a widget as context, so they end with it. Code that rewrites a field
 * from inside its own change signal blocks that signal first.
 */
#include "dialogs/DefinitionRules.h"

#include "Format/InputText.h"
#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogText.h"
#include "records/RecordText.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace DefinitionRules {

namespace {

// Both properties are set and cleared together; the value counts only while the text beside it
// still matches the edit.
constexpr const char* kShownText = "korvalShownText";
constexpr const char* kShownValue = "korvalShownValue";

}  // namespace

void SetUpWindow(QWidget* window, const QString& caption, bool stayOnTop)
{
    Qt::WindowFlags flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    // This replaces the whole set of flags and hides a window already on screen, so it belongs
    // before the first show.
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    // Closing destroys the window, so it must be allocated with new, and pointers to it dangle
    // afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

const QScreen* ScreenOf(const QWidget* window)
{
    return window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
}

// Without a parent, MainFormCenter falls through to the screen branch and uses the available area
// of the screen.
void MoveTo(QWidget* window, Position position)
{
    QRect area;
    const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    if (position == Position::MainFormCenter && owner != nullptr) {
        area = owner->frameGeometry();
    } else if (const QScreen* screen = ScreenOf(window)) {
        area = position == Position::DesktopCenter ? screen->availableVirtualGeometry() : screen->availableGeometry();
    }
    // The window's own centre is subtracted because move takes the top left corner: with the
    // area's centre at (960, 540), a 400 by 300 window goes to (761, 391).
    if (area.isValid()) window->move(area.center() - window->rect().center());
}

}  // namespace

void Centre(QWidget* window, Position position)
{
    window->adjustSize();
    MoveTo(window, position);
}

void CentreWhole(QWidget* window, Position position)
{
    // The style and the layout must be settled before the size hints are read, or they may
    // describe an unfinished window.
    window->ensurePolished();
    if (window->layout() != nullptr) window->layout()->activate();
    QSize size = window->sizeHint().expandedTo(window->minimumSizeHint());
    // The window frame: its borders and title bar.
    if (const QScreen* screen = ScreenOf(window)) size = size.boundedTo(screen->availableSize() - QSize(16, 48));
    // The minimum sizes are applied last, so they win over the screen bound: a window that needs
    // more than the free room stays larger than it.
    window->resize(size.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize()));
    MoveTo(window, position);
}

void AddOkCancel(QBoxLayout* layout, QWidget* window, QPushButton*& ok, QPushButton*& cancel,
                 const std::function<void()>& onOk, const std::function<void()>& onCancel)
{
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton("OK", window);
    cancel = new QPushButton("Cancel", window);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    for (auto [button, handler] : {std::pair{ok, &onOk}, std::pair{cancel, &onCancel}}) {
        // A button without a handler is still made and handed back through the reference, for the
        // caller to connect.
        if (!*handler) continue;
        // The handler is copied into the lambda, because the pointer leads to the caller's
        // argument, which may be gone by the time of the click.
        QObject::connect(button, &QPushButton::clicked, window, [work = *handler] { RunGuarded(work); });
    }
}

void FillRecordList(QComboBox* combo, QListWidget* list, const std::vector<std::string>& names)
{
    // Clearing an editable combo and adding items to it changes the edit text, so the text is
    // saved first and put back last. The blocker keeps the combo's listeners, such as
    // FilterBlanks, from reacting to the steps between.
    const QString text = combo->currentText();
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const std::string& name : names) combo->addItem(QString::fromStdString(name));
        combo->setEditText(text);
    }
    if (list != nullptr) {
        list->clear();
        for (const std::string& name : names) list->addItem(QString::fromStdString(name));
    }
}

void CopyListItemOnDoubleClick(QListWidget* list, QComboBox* combo)
{
    QObject::connect(list, &QListWidget::itemDoubleClicked, combo, [list, combo] {
        if (const QListWidgetItem* item = list->currentItem(); item != nullptr && item->isSelected())
            combo->setEditText(item->text());
    });
}

namespace {

// A blank, a comma or a control byte (a tab, a line break pasted in): a model file's line parts a
// name there.
bool PartsAName(QChar c) { return c == QChar(' ') || Format::PartsEveryName(c.unicode()); }

bool HoldsPartingCharacter(const QString& text) { return std::any_of(text.begin(), text.end(), PartsAName); }

}  // namespace

QString DropBlanks(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (PartsAName(c))
            PlatformUi::Current().ShowMessage("Incorrect Format");
        else
            kept += c;
    }
    return kept;
}

void FilterBlanks(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // Clean text returns before setText, which would otherwise move the cursor to the end at
        // every key.
        if (!HoldsPartingCharacter(text)) return;
        const QString kept = DropBlanks(text);
        // With signals blocked, writing the kept text does not run this handler a second time.
        const QSignalBlocker blocker(edit);
        edit->setText(kept);
    });
}

void FilterBlanks(QComboBox* combo)
{
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [combo](const QString& text) {
        if (!HoldsPartingCharacter(text)) return;
        const QString kept = DropBlanks(text);
        const QSignalBlocker blocker(combo);
        combo->setEditText(kept);
    });
}

bool RefuseTagReadAsNone(const std::string& tag, const std::string& what)
{
    if (tag != RecordText::TagReadAsNone) return false;
    PlatformUi::Current().ShowMessage(RecordText::TagReadAsNoneText(what));
    return true;
}

bool RefuseUnwritableTag(const std::string& tag)
{
    if (tag.empty() || Format::NameFitsLine(tag)) return false;
    PlatformUi::Current().ShowMessage("Incorrect Format");
    return true;
}

std::string CopyTag(const std::string& tag, const std::function<bool(const std::string&)>& isNew)
{
    // The loop has no upper limit and ends only when isNew accepts: for "W" with W_1 and W_2 taken
    // it returns "W_3".
    for (long n = 1;; ++n) {
        std::string candidate = tag + "_" + std::to_string(n);
        if (isNew(candidate)) return candidate;
    }
}

bool Confirm(const std::string& text, const std::string& caption)
{
    return PlatformUi::Current().Confirm(text, caption);
}

NumberDisplay Numbers(const std::string& normalFormat)
{
    NumberDisplay display;
    display.NumberSmallThreshold = 0.00999F;
    display.NumberLargeThreshold = 1e10F;
    display.NumberFormats = {"0.000E+00", "0.000E+00", normalFormat};
    display.ZeroText = "0.";
    return display;
}

void ShowNumber(QLineEdit* edit, double value, const NumberDisplay& display)
{
    // Only the text goes through float and rounding; the property below keeps the full double.
    const QString text = QString::fromStdString(display.FormatNumber(static_cast<float>(value)));
    edit->setText(text);
    edit->setProperty(kShownText, text);
    edit->setProperty(kShownValue, value);
}

double ShownNumber(const QLineEdit* edit, const QString& field)
{
    const QVariant shown = edit->property(kShownText);
    // A stored 12.34567 shown as "12.346" reads back as 12.34567, so opening and accepting a
    // dialog does not round the model's data. Typing "12.35" breaks the match and the text is
    // parsed instead.
    if (shown.isValid() && shown.toString() == edit->text()) return edit->property(kShownValue).toDouble();
    return DialogText::Number(edit, field);
}

double ShownNumber(const QLineEdit* edit, const QString& field, FieldNumber::Sign sign)
{
    const double value = ShownNumber(edit, field);
    FieldNumber::CheckSign(value, edit->text().toStdString(), field.toStdString(), sign);
    return value;
}

void ShowInvalidValue(const std::exception& error)
{
    PlatformUi::Current().ShowMessage(std::string("Invalid Value\n") + error.what());
}

void ResetNumber(QLineEdit* edit, const QString& text)
{
    // An invalid QVariant removes the property. Without this, a new text equal to the remembered
    // one would bring back the old stored value.
    edit->setProperty(kShownText, QVariant());
    edit->setProperty(kShownValue, QVariant());
    edit->setText(text);
}

}  // namespace DefinitionRules
