// The mouse wheel over a combo box or a spin box that has not the keyboard focus changes nothing in
// it and scrolls the page around it; over a box that has the focus it steps the box's value. A
// wheel never gives a box the focus.
#include "dialogs/TAnalysisSettingForm.h"
#include "dialogs/TSectionDefineForm.h"
#include "dialogs/TSetShowModeShapeForm.h"

#include "dialogs/support/AssignmentFixture.h"
#include "model/LoadCaseFactory.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

// One notch of the wheel turned toward the user, over the middle of the box: the event the box
// gets once it has passed the parts of the box (its edit) that do not take it.
void WheelDown(QWidget* box)
{
    const QPointF at = QRectF(box->rect()).center();
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
}

void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void Settle()
{
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The boxes of the window that a wheel would focus.
std::vector<std::string> WheelFocused(QWidget* window)
{
    std::vector<std::string> boxes;
    for (QWidget* box : window->findChildren<QWidget*>())
        if ((qobject_cast<QComboBox*>(box) != nullptr || qobject_cast<QAbstractSpinBox*>(box) != nullptr) &&
            (box->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            boxes.push_back(box->objectName().toStdString() + " (" + box->metaObject()->className() + ")");
    return boxes;
}

QScrollBar* PageScrollBar(QTabWidget* pages)
{
    auto* scroll = qobject_cast<QAbstractScrollArea*>(pages->currentWidget());
    return scroll == nullptr ? nullptr : scroll->verticalScrollBar();
}

using WheelGuardTest = AssignmentFixture;

// Analysis Setting: the "DOF" box of page 5 and the integration method of page 3 keep their items
// under the wheel while the tag has the focus; focused, each box steps to its next item.
TEST_F(WheelGuardTest, AnalysisSettingBoxesChangeOnlyWithTheFocus)
{
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    QPointer<TAnalysisSettingForm> d = new TAnalysisSettingForm(context);
    Activate(d);
    EXPECT_EQ(WheelFocused(d), std::vector<std::string>{});

    struct Row {
        int page;
        QComboBox* box;
        int start;
    };
    const Row rows[] = {{TAnalysisSettingForm::DispControl, d->ComboBox4, 2},
                        {TAnalysisSettingForm::Dynamic, d->IntergrationMethodComboBox, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(d->PageControl1->tabText(row.page).toStdString());
        d->PageControl1->setCurrentIndex(row.page);
        Settle();
        row.box->setCurrentIndex(row.start);
        d->TagEdits[row.page]->setFocus();
        ASSERT_TRUE(d->TagEdits[row.page]->hasFocus());

        WheelDown(row.box);
        EXPECT_EQ(row.box->currentIndex(), row.start);
        EXPECT_TRUE(d->TagEdits[row.page]->hasFocus());

        row.box->setFocus();
        ASSERT_TRUE(row.box->hasFocus());
        WheelDown(row.box);
        EXPECT_EQ(row.box->currentIndex(), row.start + 1);
    }
    delete d.data();
}

// The section dialog's RC page in a window small enough for it to scroll: the confinement bar
// size keeps "#4" under the wheel and the page scrolls instead, until the user focuses the box.
TEST_F(WheelGuardTest, SectionDialogBoxChangesOnlyWithTheFocusAndThePageScrolls)
{
    QPointer<TSectionDefineForm> d = new TSectionDefineForm(context);
    Activate(d);
    EXPECT_EQ(WheelFocused(d), std::vector<std::string>{});
    d->resize(d->minimumSizeHint());
    d->PageControl1->setCurrentIndex(TSectionDefineForm::RCRectangularPage);
    Settle();
    auto* hoop = d->findChild<QComboBox*>("ComboBox_hoop");
    ASSERT_NE(hoop, nullptr);
    hoop->setCurrentText("#4");
    const int start = hoop->currentIndex();
    auto* other = d->findChild<QLineEdit*>("Edit_11_t3");
    ASSERT_NE(other, nullptr);
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    QScrollBar* bar = PageScrollBar(d->PageControl1);
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 0) << "the page does not scroll in a window of " << d->width() << " x " << d->height();
    bar->setValue(0);

    WheelDown(hoop);
    EXPECT_EQ(hoop->currentText(), "#4");
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(other->hasFocus());

    hoop->setFocus();
    const int scrolled = bar->value();
    WheelDown(hoop);
    EXPECT_EQ(hoop->currentIndex(), start + 1);
    EXPECT_EQ(bar->value(), scrolled);
    delete d.data();
}

// The mode-shape dialog's arrows beside "Scale Factor": the factor stays 1 under the wheel until
// the arrows have the focus.
TEST_F(WheelGuardTest, SpinBoxStepsOnlyWithTheFocus)
{
    QPointer<TSetShowModeShapeForm> d = new TSetShowModeShapeForm;
    Activate(d);
    EXPECT_EQ(WheelFocused(d), std::vector<std::string>{});
    d->LabeledEdit3->setFocus();
    ASSERT_TRUE(d->LabeledEdit3->hasFocus());

    WheelDown(d->UpDown2);
    EXPECT_EQ(d->UpDown2->value(), 1);
    EXPECT_EQ(d->LabeledEdit2->text(), "1");

    d->UpDown2->setFocus();
    ASSERT_TRUE(d->UpDown2->hasFocus());
    WheelDown(d->UpDown2);
    EXPECT_EQ(d->UpDown2->value(), 0);
    EXPECT_EQ(d->LabeledEdit2->text(), "0");
    delete d.data();
}

}  // namespace
