/*
 * Builds the common window of the name dialogs and hands back its controls. The action, OK and
 * Cancel buttons come back unconnected: a dialog attaches its handlers with OnClick and can test
 * the combo's name with Named before acting on it.
 */
#include "dialogs/NameListForm.h"

#include "base/ExceptionWall.h"
#include "dialogs/DefinitionRules.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace NameListForm {

namespace {

QToolButton* AddButton(QLayout* row, const QString& text, const QString& hint)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(hint);
    row->addWidget(button);
    return button;
}

}  // namespace

Controls Build(QWidget* window, const Layout& layout)
{
    Controls c;
    auto* column = new QVBoxLayout(window);

    auto* names = new QGroupBox(layout.listCaption);
    auto* namesColumn = new QVBoxLayout(names);
    c.combo = new QComboBox;
    MakeTypedComboBox(c.combo);
    // Enter in the combo must not add the typed text to its items.
    c.combo->setInsertPolicy(QComboBox::NoInsert);
    c.list = new QListWidget;
    namesColumn->addWidget(c.combo);
    namesColumn->addWidget(c.list);

    auto* click = new QGroupBox(layout.clickCaption);
    auto* buttons = new QHBoxLayout(click);
    c.add = AddButton(buttons, "Add", layout.addHint);
    c.remove = AddButton(buttons, "Delete", layout.deleteHint);
    if (layout.edit) c.edit = AddButton(buttons, "Edit", "Edit");

    // The two boxes have no parent until column->addLayout gives them the window as theirs.
    auto* body = new QHBoxLayout;
    body->addWidget(names);
    body->addWidget(click, 0, Qt::AlignTop);
    column->addLayout(body);

    auto* closing = new QHBoxLayout;
    c.ok = new QPushButton("OK");
    closing->addWidget(c.ok);
    if (layout.cancel) {
        c.cancel = new QPushButton("Cancel");
        closing->addWidget(c.cancel);
    }
    column->addLayout(closing);

    DefinitionRules::CopyListItemOnDoubleClick(c.list, c.combo);
    DefinitionRules::FilterBlanks(c.combo);
    return c;
}

// The window is the connection's context, so the handler is no longer called once the window is
// destroyed.
void OnClick(QAbstractButton* button, QWidget* window, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [handler = std::move(handler)] { RunGuarded(handler); });
}

// With zeroNamesNothing "0" is refused but "00" passes, since the text is compared and not its
// value.
bool Named(const QString& name, bool zeroNamesNothing) { return !name.isEmpty() && !(zeroNamesNothing && name == "0"); }

}  // namespace NameListForm
