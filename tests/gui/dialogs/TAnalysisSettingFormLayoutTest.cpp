// Analysis Setting on a laptop's screen of 1280 x 800: the dialog fits it, and at the size it asks
// for every field of every case page is in view at once, none behind a scroll.
#include "dialogs/TAnalysisSettingForm.h"

#include "dialogs/support/AssignmentFixture.h"
#include "model/LoadCaseFactory.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QTabWidget>

#include <string>
#include <vector>

namespace {

// The screen less a border of 8 px on each side, a title bar of 32 px and a desktop panel of 40 px.
const QSize kRoom(1280 - 2 * 8, 800 - 2 * 8 - 32 - 40);

// A control the user works on a page (not a part of a combo box or a list).
bool IsControl(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) == nullptr && qobject_cast<const QComboBox*>(widget) == nullptr &&
        qobject_cast<const QAbstractButton*>(widget) == nullptr &&
        qobject_cast<const QAbstractItemView*>(widget) == nullptr)
        return false;
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (qobject_cast<const QComboBox*>(parent) != nullptr ||
            qobject_cast<const QAbstractItemView*>(parent) != nullptr)
            return false;
    return true;
}

std::string Where(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

using AnalysisSettingLayoutTest = AssignmentFixture;

TEST_F(AnalysisSettingLayoutTest, EveryCaseFieldIsInViewAt1280By800WithoutScrolling)
{
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    QPointer<TAnalysisSettingForm> d = new TAnalysisSettingForm(context);
    const QSize asked = d->sizeHint().expandedTo(d->minimumSizeHint());
    EXPECT_LE(asked.width(), kRoom.width()) << asked.width() << " x " << asked.height();
    EXPECT_LE(asked.height(), kRoom.height()) << asked.width() << " x " << asked.height();
    d->resize(asked.boundedTo(kRoom));
    d->show();

    int pagesSeen = 0;
    for (int page = 0; page < d->PageControl1->count(); ++page) {
        d->PageControl1->setCurrentIndex(page);
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* scroll = qobject_cast<QAbstractScrollArea*>(d->PageControl1->currentWidget());
        ASSERT_NE(scroll, nullptr);
        const QWidget* viewport = scroll->viewport();
        const QRect inView(viewport->mapTo(d.data(), QPoint(0, 0)), viewport->size());
        EXPECT_TRUE(d->rect().contains(inView)) << Where(inView);
        int fields = 0;
        for (QWidget* control : scroll->findChildren<QWidget*>()) {
            if (!IsControl(control) || !control->isVisibleTo(d.data())) continue;
            ++fields;
            const QRect at(control->mapTo(d.data(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(inView.contains(at))
                << d->PageControl1->tabText(page).toStdString() << ": " << control->metaObject()->className() << " at "
                << Where(at) << " outside the page's view " << Where(inView);
        }
        EXPECT_GE(fields, 3) << page;
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << d->PageControl1->tabText(page).toStdString();
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << d->PageControl1->tabText(page).toStdString();
        ++pagesSeen;
    }
    EXPECT_EQ(pagesSeen, TAnalysisSettingForm::PageCount);
    // The field that took scrolling to reach, by name.
    d->PageControl1->setCurrentIndex(TAnalysisSettingForm::DispControl);
    EXPECT_FALSE(d->LabeledEdit26->visibleRegion().isEmpty());
    EXPECT_EQ(d->LabeledEdit26->visibleRegion().boundingRect(), d->LabeledEdit26->rect());
    delete d.data();
}

}  // namespace
