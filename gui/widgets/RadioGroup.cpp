/*
 * Builds the buttons of a captioned group and gives each its item index as id in a QButtonGroup,
 * through which checking, lookup and the click callback then work.
 */
#include "widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(0);
    const int cols = columns < 1 ? 1 : columns;
    // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and item 4 lands in row 1,
    // column 1.
    const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        // As wide as its mark and text, which is where a click takes it, however wide the group.
        layout->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0, Qt::AlignLeft);
    }
    // idClicked follows clicks, not setChecked, so SetItemIndex does not call onClick.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        if (onClick) onClick(id);
    });
}

// -1 while no item is checked.
int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

int RadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

// Null for an index outside the items.
QRadioButton* RadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(buttons_->button(index)); }
