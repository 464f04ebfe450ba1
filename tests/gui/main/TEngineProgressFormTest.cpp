#include "main/TEngineProgressForm.h"
#include "main/TTextViewerForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

TEST(TEngineProgressForm, ShowsTheConsoleTextAsItComesEvenWhenAPieceEndsInsideACharacter)
{
    TEngineProgressForm form("/models/frame", [] { return std::int64_t{12345}; }, [] {});
    const std::string text = "Gr\xC3\xB6\xC3\x9F" "e\n Starting Input Phase...\n";
    form.AppendOutput(text.substr(0, 3));  // ends after the first byte of the o with diaeresis
    form.AppendOutput(text.substr(3));
    EXPECT_EQ(form.ConsoleText(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e\n Starting Input Phase...\n"));
    EXPECT_EQ(form.ElapsedText(), QString("Elapsed time: 12.3 sec."));
}

TEST(TEngineProgressForm, StatesHowTheRunEnded)
{
    using Outcome = EngineRunController::Outcome;
    const struct {
        Outcome outcome;
        int exitCode;
        const char* text;
    } cases[] = {
        {Outcome::Finished, 0, "The analysis ended with status 0."},
        {Outcome::Finished, 1, "The analysis ended with status 1."},
        {Outcome::Cancelled, 15, "The analysis was cancelled."},
        {Outcome::Crashed, 11, "The analysis engine stopped abnormally."},
    };
    for (const auto& c : cases) {
        TEngineProgressForm form("/models/frame", [] { return std::int64_t{0}; }, [] {});
        EngineRunController::End end;
        end.outcome = c.outcome;
        end.exitCode = c.exitCode;
        form.ShowEnd(end);
        EXPECT_EQ(form.StatusText(), QString(c.text));
        EXPECT_TRUE(form.Ended());
        EXPECT_EQ(form.CancelButton->text(), QString("Close"));
    }
}

TEST(TEngineProgressForm, CancelAsksOnceAndCloseClosesOnceTheRunEnded)
{
    int cancels = 0;
    auto* form = new TEngineProgressForm("/models/frame", [] { return std::int64_t{0}; }, [&] { ++cancels; });
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TEngineProgressForm> owner(form);
    form->show();
    // While the run goes on the window cannot be closed or escaped, only cancelled.
    form->close();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cancels, 0);
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(form->CancelButton->isEnabled());

    form->ShowEnd({EngineRunController::Outcome::Cancelled, 15, 0, {}});
    EXPECT_TRUE(form->CancelButton->isEnabled());
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST(TTextViewerForm, ShowsAUtf8FileReadOnlyAndRefusesAFileThatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("frame.Echo");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Node A1  0 3.5 0\nLänge 6 m\n");
    file.close();

    QPointer<TTextViewerForm> viewer = TTextViewerForm::ShowFile(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Text(), QString::fromUtf8("Node A1  0 3.5 0\nLänge 6 m\n"));
    EXPECT_EQ(viewer->windowTitle(), path);
    auto* memo = viewer->findChild<QPlainTextEdit*>("Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());

    EXPECT_EQ(TTextViewerForm::ShowFile(dir.filePath("missing.Echo")), nullptr);
    EXPECT_EQ(TTextViewerForm::ShowFile(dir.path()), nullptr);
}
