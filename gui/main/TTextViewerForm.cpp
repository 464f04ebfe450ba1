/*
 * Reads a whole file into a read-only text box and gives each path one viewer per parent window.
 * ShowFile first looks among the parent's direct children for a viewer of that path and reloads
 * it, and otherwise builds a new one; both ways go through Load.
 */
#include "main/TTextViewerForm.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TTextViewerForm::TTextViewerForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    // Result files are laid out in columns.
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
    resize(800, 600);
}

bool TTextViewerForm::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    // Nothing is changed before the read has succeeded, so a failed reload keeps the old path,
    // text and title.
    filePath_ = path;
    Memo->setPlainText(QString::fromUtf8(bytes));
    setWindowTitle(path);
    return true;
}

QString TTextViewerForm::Text() const { return Memo->toPlainText(); }

TTextViewerForm* TTextViewerForm::ShowFile(const QString& path, QWidget* parent)
{
    // The file already shown in a viewer of the main window: that viewer reads it again and comes
    // to the front.
    if (parent != nullptr) {
        for (TTextViewerForm* open : parent->findChildren<TTextViewerForm*>(Qt::FindDirectChildrenOnly)) {
            // Paths are compared as written, so two spellings of one file get two viewers. A
            // closed viewer can remain a child until its deferred deletion runs; the visibility
            // test passes it over.
            if (open->FilePath() != path || !open->isVisible()) continue;
            if (!open->Load(path)) return nullptr;
            if (open->isMinimized()) open->showNormal();
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto* viewer = new TTextViewerForm(parent);
    if (!viewer->Load(path)) {
        // WA_DeleteOnClose acts only on a close, and this window was never shown.
        delete viewer;
        return nullptr;
    }
    viewer->show();
    return viewer;
}
