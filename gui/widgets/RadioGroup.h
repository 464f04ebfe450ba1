#pragma once

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons laid out in columns (filled column by column); its checked
// item is an index from 0. A click calls onClick with the new index.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int ItemIndex() const;
    // Checks item `index`; an index outside the items leaves the group as it is.
    void SetItemIndex(int index);
    int Count() const;
    QRadioButton* Button(int index) const;

    std::function<void(int)> onClick;

private:
    QButtonGroup* buttons_;
};
