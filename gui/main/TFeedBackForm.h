#pragma once

#include <QWidget>

// The contact box of Help > "Contact us": a fixed-size window of labels in the middle of the
// screen; it frees itself when closed.
class TFeedBackForm : public QWidget {
    Q_OBJECT

public:
    explicit TFeedBackForm(QWidget* parent = nullptr);
};
