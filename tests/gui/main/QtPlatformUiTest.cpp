#include "main/QtPlatformUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Presses the given button of the message box that is open once the event loop runs.
void PressLater(QMessageBox::StandardButton button, QString* seenCaption, QString* seenText)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seenCaption = box->windowTitle();
        *seenText = box->text();
        box->button(button)->click();
    });
}

}  // namespace

TEST(QtPlatformUi, TheQuestionIsAnOkCancelBoxWithItsCaptionAndTrueOnlyOnOk)
{
    QtPlatformUi ui;
    QString caption, text;
    PressLater(QMessageBox::Ok, &caption, &text);
    EXPECT_TRUE(ui.Confirm("Update this *.ipt file", "Please note!"));
    EXPECT_EQ(caption, QString("Please note!"));
    EXPECT_EQ(text, QString("Update this *.ipt file"));

    PressLater(QMessageBox::Cancel, &caption, &text);
    EXPECT_FALSE(ui.Confirm("Update this *.ipt file", "Please note!"));
}

TEST(QtPlatformUi, AMessageIsABoxWithTheExactText)
{
    QtPlatformUi ui;
    QString caption, text;
    PressLater(QMessageBox::Ok, &caption, &text);
    ui.ShowMessage(" Duplication Beam ");
    EXPECT_EQ(text, QString(" Duplication Beam "));
}
