#include "main/QtPlatformUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QFileDialog>
#include <QInputDialog>
#include <QTemporaryDir>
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

TEST(QtPlatformUi, ACancelledInputBoxGivesNothingAndOkGivesTheText)
{
    QtPlatformUi ui;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString("Set Phi angle"));
        EXPECT_EQ(box->labelText(), QString("Phi angle"));
        EXPECT_EQ(box->textValue(), QString("90"));
        box->reject();
    });
    EXPECT_EQ(ui.InputBox("Set Phi angle", "Phi angle", "90"), std::nullopt);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->setTextValue("12.5");
        box->accept();
    });
    EXPECT_EQ(ui.InputBox("Set Phi angle", "Phi angle", "90"), std::optional<std::string>("12.5"));
}

TEST(QtPlatformUi, TheSaveDialogAppendsTheSuffixToANameWithoutOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtPlatformUi ui;
    for (const QString& typed : {QString("frame"), QString("frame.ipt")}) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(folder.filePath(typed));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_EQ(ui.SaveFileName("KORVAL|*.ipt", ".ipt"), folder.filePath("frame.ipt").toStdString());
    }
}

TEST(QtPlatformUi, FiltersBecomeQtsNamePatternList)
{
    EXPECT_EQ(QtPlatformUi::QtFilter("KORVAL|*.ipt|SAP7XX|*.s2k|All"), QString("KORVAL (*.ipt);;SAP7XX (*.s2k);;All (*)"));
    EXPECT_EQ(QtPlatformUi::QtFilter("KORVAL|*.ipt"), QString("KORVAL (*.ipt)"));
}

TEST(QtPlatformUi, TheTextViewerShowsAUtf8FileReadOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("frame.Echo");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("Mode 1  T = 0.512 s\nDämpfung 5 %\n").toUtf8());
    }
    QtPlatformUi ui;
    EXPECT_FALSE(ui.ShowTextFile(folder.filePath("missing.Echo").toStdString()));
    ASSERT_TRUE(ui.ShowTextFile(path.toStdString()));
    QWidget* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == path) viewer = window;
    ASSERT_NE(viewer, nullptr);
    auto* text = viewer->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QString("Mode 1  T = 0.512 s\nDämpfung 5 %\n"));
    viewer->close();
    QTRY_VERIFY(QApplication::topLevelWidgets().indexOf(viewer) < 0);
}

TEST(QtPlatformUi, TextViewersGoWithTheMainWindowSoThatClosingItEndsTheProgram)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("frame.Eigen");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Mode 1\n");
    }
    auto mainWindow = std::make_unique<QWidget>();
    mainWindow->show();
    QtPlatformUi ui(mainWindow.get());
    ASSERT_TRUE(ui.ShowTextFile(path.toStdString()));
    QPointer<QWidget> viewer;
    for (QWidget* window : mainWindow->findChildren<QWidget*>())
        if (window->isWindow() && window->windowTitle() == path) viewer = window;
    ASSERT_FALSE(viewer.isNull());
    EXPECT_TRUE(viewer->isVisible());

    // A window of the main window, not a window of its own the program would wait for.
    EXPECT_EQ(viewer->parentWidget(), mainWindow.get());
    mainWindow->close();
    mainWindow.reset();
    EXPECT_TRUE(viewer.isNull());
}
