#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window of a model read or save: a bar from 0 to 100 and an empty label, without a
// border, on top, centred on the screen, with the busy cursor. It frees itself when closed.
class TProgressBarForm : public QWidget {
    Q_OBJECT

public:
    explicit TProgressBarForm(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
};
