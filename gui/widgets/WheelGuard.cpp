/*
 * Filters the application's events so that a wheel over an unfocused combo or spin box scrolls the
 * page around it and leaves the value alone. The polish event adjusts a box's focus policy; each
 * wheel event is then tested against the focus and, where the box lacks it, re-sent by
 * ScrollAround.
 */
#include "widgets/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWheelEvent>
#include <QWidget>

namespace {

bool HoldsAValue(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(object) != nullptr;
}

// Sends the wheel to the scroll areas that hold the box, innermost first, until one takes it.
void ScrollAround(QWidget* box, const QWheelEvent& wheel)
{
    for (QWidget* parent = box->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(parent);
        if (area == nullptr || area->viewport() == nullptr) continue;
        QWidget* viewport = area->viewport();
        // The position is mapped anew because the original one is relative to the box; the global
        // position stays the same.
        QWheelEvent passed(viewport->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(), wheel.pixelDelta(),
                           wheel.angleDelta(), wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                           wheel.source(), wheel.pointingDevice());
        // A new event starts out accepted, so the flag is cleared to let the test below show
        // whether the area used the wheel.
        passed.setAccepted(false);
        QCoreApplication::sendEvent(viewport, &passed);
        if (passed.isAccepted()) return;
        // The search ends at the box's own window, so a dialog's wheel does not scroll the window
        // that owns it.
        if (parent->isWindow()) return;
    }
}

class WheelGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && HoldsAValue(watched)) {
            auto* box = static_cast<QWidget*>(watched);
            // Any other policy, such as Qt::NoFocus, was set on purpose for the box and is kept.
            if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel && HoldsAValue(watched)) {
            auto* box = static_cast<QWidget*>(watched);
            if (!box->hasFocus()) {
                ScrollAround(box, *static_cast<QWheelEvent*>(event));
                // Taken here: the box's value stays, and the wheel went no further than the pages.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// The application is the filter's parent and so deletes it.
void InstallWheelGuard(QCoreApplication* application) { application->installEventFilter(new WheelGuard(application)); }
