// Every dialog the main window opens fits a laptop screen of 1280 x 800 with its window frame, so
// that its title bar and its OK and Cancel stay on the screen; a taller page scrolls inside it.

#include "dialogs/DialogFactory.h"
#include "dialogs/DialogNames.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/ResultWindowDialogs.h"
#include "main/support/MainFormFixture.h"
#include "plots/TShowEnergyForm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// The screen less what the window manager takes: a border of 8 px on each side, a title bar of
// 32 px and a desktop panel of 40 px.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
const QSize kRoom(kScreenWidth - 2 * 8, kScreenHeight - 2 * 8 - 32 - 40);

// The smallest size the window can be given: its own minimum or its layout's.
QSize SmallestSize(QWidget* window)
{
    window->ensurePolished();
    if (window->layout() != nullptr) window->layout()->activate();
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

// A control the user works: a field, a list, a table or a button (not the parts of a combo box,
// a spin box, a table, a tab bar or a scroll bar, which come with their owner).
bool IsControl(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) == nullptr && qobject_cast<const QComboBox*>(widget) == nullptr &&
        qobject_cast<const QAbstractButton*>(widget) == nullptr &&
        qobject_cast<const QAbstractItemView*>(widget) == nullptr)
        return false;
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (qobject_cast<const QComboBox*>(parent) != nullptr || qobject_cast<const QTabBar*>(parent) != nullptr ||
            qobject_cast<const QScrollBar*>(parent) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(parent) != nullptr ||
            qobject_cast<const QAbstractItemView*>(parent) != nullptr)
            return false;
    return true;
}

// The control is on the window, after its page's scroll area (if any) scrolled to it.
bool Reachable(QWidget* window, QWidget* control)
{
    for (QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent);
            scroll != nullptr && scroll->widget() != nullptr && scroll->widget()->isAncestorOf(control)) {
            scroll->ensureWidgetVisible(control, 0, 0);
            break;
        }
    const QRect onWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    return !control->visibleRegion().isEmpty() && window->rect().intersects(onWindow);
}

// The names of the controls shown on any page of the window that the user cannot bring into view.
std::vector<std::string> Unreachable(QWidget* window)
{
    std::vector<std::string> missing;
    const auto check = [&] {
        // The page just chosen is laid out first, as the event loop would before the user sees it.
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* control : window->findChildren<QWidget*>())
            if (IsControl(control) && control->isVisibleTo(window) && !Reachable(window, control)) {
                const QRect onWindow(control->mapTo(window, QPoint(0, 0)), control->size());
                missing.push_back(control->objectName().toStdString() + " (" + control->metaObject()->className() +
                                  " at " + std::to_string(onWindow.x()) + ", " + std::to_string(onWindow.y()) + " in " +
                                  std::to_string(window->width()) + " x " + std::to_string(window->height()) + ")");
            }
    };
    check();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->isTabVisible(page)) {
                tabs->setCurrentIndex(page);
                check();
            }
    return missing;
}

// Ten steps of constant energies, the least an energy window is opened with.
EnergyChart::Columns TenSteps()
{
    EnergyChart::Columns columns;
    for (int i = 0; i < 10; ++i) {
        columns[0].push_back(0.1F * static_cast<float>(i + 1));
        columns[1].push_back(0.0F);
        columns[2].push_back(4.0F);
        for (int c = 3; c < 6; ++c) columns[c].push_back(1.0F);
    }
    return columns;
}

class DialogSizeTest : public MainFormTest {};

TEST_F(DialogSizeTest, EveryDialogFitsA1280By800Screen)
{
    DialogFactory factory;
    RegisterDialogs(factory);
    TMainForm form;
    for (DialogName name : DialogNames::All) {
        SCOPED_TRACE(name.String());
        std::unique_ptr<QWidget> window;
        if (name == ShowEnergyDialog::ClassName) {
            // Opened only over an energy table; made as the factory makes it.
            window = std::make_unique<TShowEnergyForm>(nullptr, 10, TenSteps());
        } else {
            MainFormDialog* dialog = factory.Create(name, form);
            ASSERT_NE(dialog, nullptr);
            window.reset(dialog->Widget());
        }
        const QSize smallest = SmallestSize(window.get());
        EXPECT_LE(smallest.width(), kRoom.width())
            << "smallest size " << smallest.width() << " x " << smallest.height();
        EXPECT_LE(smallest.height(), kRoom.height())
            << "smallest size " << smallest.width() << " x " << smallest.height();
        // It opens within that room too.
        window->show();
        const QSize opened = window->size();
        EXPECT_LE(opened.width(), kRoom.width()) << "opens at " << opened.width() << " x " << opened.height();
        EXPECT_LE(opened.height(), kRoom.height()) << "opens at " << opened.width() << " x " << opened.height();
        // Every control it shows can be brought into view.
        EXPECT_EQ(Unreachable(window.get()), std::vector<std::string>{});
        RecordProperty(name.String(), std::to_string(smallest.width()) + " x " + std::to_string(smallest.height()));
    }
}

}  // namespace
