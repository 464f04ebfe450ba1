#pragma once

#include <QWidget>

class QPlainTextEdit;

// The program's text viewer: a read-only window showing a text file (UTF-8), such as the engine's
// echo and eigenvalue files or a model file. Each file gets a window of its own, which frees itself
// when closed; the main window closes the viewers of a model's files with the model.
//
//   TTextViewerForm::ShowFile("/models/frame.Echo");
class TTextViewerForm : public QWidget {
    Q_OBJECT

public:
    // Opens a viewer on the file; null (and no window) when the file cannot be read. A viewer of
    // the main window (parent) stays a window of its own but goes when the main window closes; a
    // file one of its viewers shows already is read again in that viewer, brought to the front.
    static TTextViewerForm* ShowFile(const QString& path, QWidget* parent = nullptr);

    // Reads the file into the viewer; false when it cannot be read (the viewer stays empty).
    bool Load(const QString& path);

    QString FilePath() const { return filePath_; }
    QString Text() const;

    explicit TTextViewerForm(QWidget* parent = nullptr);

private:
    QPlainTextEdit* Memo = nullptr;
    QString filePath_;
};
