/*
 * Drives the progress window of an engine run, and the text viewer, mostly with made-up input; one
 * test runs the engine itself. A window is built from a model path, a clock and a cancel callback.
 * Console text goes in through AppendOutput, then ShowEnd sets the status line and turns the
 * cancel button into a close button. The status sentence draws on the End value and on files that
 * share the model's base path, so those files must be written before ShowEnd is called. EndText
 * gives such a sentence from an End value and a model path, without a window.
 */
#include "main/TEngineProgressForm.h"
#include "Format/StopRecord.h"
#include "main/TTextViewerForm.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The engine's output arrives in pieces cut at any byte, so the window has to hold back an
// unfinished UTF-8 sequence until its remaining bytes come.
TEST(TEngineProgressForm, ShowsTheConsoleTextAsItComesEvenWhenAPieceEndsInsideACharacter)
{
    // The clock is a callback, which lets the test fix the elapsed time at 12345 ms instead of
    // waiting for it.
    TEngineProgressForm form(
        "/models/frame", [] { return std::int64_t{12345}; }, [] {});
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // "\x9Fe" would be read as one escape.
    const std::string text = "Gr\xC3\xB6\xC3\x9F"
                             "e\n Starting Input Phase...\n";
    form.AppendOutput(text.substr(0, 3));  // ends after the first byte of the o with diaeresis
    // This piece starts with the continuation byte B6. Decoding each piece alone would show
    // replacement characters on both sides of the cut.
    form.AppendOutput(text.substr(3));
    EXPECT_EQ(form.ConsoleText(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                    "e\n Starting Input Phase...\n"));
    // 12345 ms is 12.345 s, shown with one decimal as 12.3.
    EXPECT_EQ(form.ElapsedText(), QString("Elapsed time: 12.3 sec."));
}

// The bell the engine rings with an error message is not shown (it has no glyph); the text around
// it is, whatever piece it comes in.
TEST(TEngineProgressForm, ShowsTheEnginesTextWithoutItsBell)
{
    TEngineProgressForm form(
        "/models/frame", [] { return std::int64_t{0}; }, [] {});
    // A piece made of nothing but a bell adds no text and no empty line.
    form.AppendOutput("\a");
    // The cut falls inside "execute", so the next piece must continue the same line. Bells also
    // stand before a line break and at the very end, and the line breaks around them must survive.
    form.AppendOutput("End Node assigned error in Element C1!\a\a\n!\nExit exe");
    form.AppendOutput("cute!\n\a");
    EXPECT_EQ(form.ConsoleText(), QString("End Node assigned error in Element C1!\n!\nExit execute!\n"));
}

// The exit code is quoted only for a run that finished by itself. The codes 15 and 11 of the
// cancelled and the crashed run do not appear in their texts.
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
    // Each outcome gets a window of its own, since ShowEnd leaves a window in its ended state.
    for (const auto& c : cases) {
        TEngineProgressForm form(
            "/models/frame", [] { return std::int64_t{0}; }, [] {});
        EngineRunController::End end;
        end.outcome = c.outcome;
        end.exitCode = c.exitCode;
        form.ShowEnd(end);
        EXPECT_EQ(form.StatusText(), QString(c.text));
        EXPECT_TRUE(form.Ended());
        EXPECT_EQ(form.CancelButton->text(), QString("Close"));
    }
}

// A run that stopped on an error after some output steps: ".BRINEL" counts the steps it kept, its
// stop record says where and why it stopped (a complete run writes none), and its group-force
// table names the last kept step. The window says where the analysis ended and how far the results
// reach.
TEST(TEngineProgressForm, SaysWhereAStoppedRunEndedAndHowFarItsResultsReach)
{
    using Kind = Format::StopKind;
    using Stage = Format::StopStage;
    // The stop record the engine writes: the kind, the stage, the analysis and its method, the
    // step, the steps, the time (below 0: none), the equation.
    const auto stop = [](Kind kind, Stage stage, int analysis, const char* method, int step, int steps,
                         double time = -1.0, int equation = 0, const char* node = "", const char* dof = "") {
        Format::StopRecord record;
        record.kind = kind;
        record.stage = stage;
        record.analysis = analysis;
        record.method = method;
        record.place.step = step;
        record.place.steps = steps;
        // A negative time means that the record carries none: the default -1.0 gives hasTime false
        // and a stored time of 0, while 0.37 is kept as it is. A time of exactly 0 counts as a
        // time.
        record.place.hasTime = time >= 0.0;
        record.place.time = time >= 0.0 ? time : 0.0;
        record.place.equation = equation;
        record.place.node = node;
        record.place.dof = dof;
        return record;
    };
    // The step is named only if the record's stage is kAnalysis, its step is above 0 and some
    // output step was kept. So sub-step 167 of the pre-step, and the Newmark02 stop at step 1
    // without rows, both read "ended with status 1". A stop after the analyses does not mention
    // the kept results, although there are some.
    const struct {
        const char* what;
        const char* output;             // the engine's text
        const char* echoEnd;            // the last lines of the echo file
        // The last entry is what the status text quotes: "70" gives "up to step 70", "0.120" gives
        // "up to time 0.120" with its digits unchanged.
        std::vector<const char*> rows;  // the first words of the group-force rows
        bool totals;                    // ".BRINEL" written
        Format::StopRecord stop;        // the stop record
        const char* text;
    } cases[] = {
        {"a section that failed to converge in a push-over",
         " Starting Pushover Analysis...\n\nSection C40X40_E4 of Element E4 failed to converge! (step 71)\n"
         "Exit execution!\nPress any key to close this window\n",
         "Section C40X40_E4 of Element E4 failed to converge! ( step  71  ) \nExit execution! \n",
         {"1", "35", "70"},
         true,
         stop(Kind::kSection, Stage::kAnalysis, 2, "Pushover", 71, 0),
         "The analysis ended at step 71: results up to step 70 are kept."},
        {"a push-over step the corrections left out of balance",
         " Starting Pushover Analysis...\n\nFail to converge in Pushover Analysis!\nThe loads of step 43 of 90 of analysis 2 "
         "(Pushover Analysis) are still out of balance after 1000 corrections: equation 142 (Node N11, DOF RX) by "
         "-7.353E+04, where the loads allow 7.353E-01.\nExit execution!\n",
         "The loads of step 43 of 90 of analysis 2 (Pushover Analysis) are still out of balance after 1000 "
         "corrections\n",
         {"1", "21", "42"},
         true,
         stop(Kind::kOutOfBalance, Stage::kAnalysis, 2, "Pushover", 43, 90, -1.0, 142, "N11", "RX"),
         "The analysis ended at step 43: results up to step 42 are kept."},
        {"a load-control step past what the structure can carry",
         "\nThe loads of step 7 of 10 of analysis 1 (Load Control Analysis) pass what the structure can carry!\n"
         "Equation 4 (Node 2, DOF UX) keeps 1.000E-06 of its elastic stiffness: the structure has become a "
         "mechanism.\nExit execute!\n",
         "\n",
         {"1", "6"},
         true,
         stop(Kind::kMechanism, Stage::kAnalysis, 1, "LoadControl", 7, 10, -1.0, 4, "2", "UX"),
         "The analysis ended at step 7: results up to step 6 are kept."},
        {"a sub-step of the element-load pre-step, no analysis step",
         "\nFail to converge in Element Load!\nThe loads of sub-step 167 of 200 of the element-load pre-step (PreAnalysis) are "
         "still out of balance after 1000 corrections\n",
         "\n",
         {"0"},
         true,
         stop(Kind::kOutOfBalance, Stage::kPreStep, 0, "", 167, 200),
         "The analysis ended with status 1: results up to step 0 are kept."},
        {"a material that refused a strain in a static analysis",
         "\nMaterial BAR (ReinforcingSteel) cannot take the strain -9.5e-01 (status -1)!\nExit execute!\n",
         "\n",
         {"1", "2", "9"},
         true,
         stop(Kind::kMaterial, Stage::kAnalysis, 1, "LoadControl", 0, 0),
         "The analysis ended with status 1: results up to step 9 are kept."},
        {"a time history",
         "\nMaterial M of Element T failed to converge!\nExit execution!\n",
         "Material M of Element T failed to converge! ( step  61  ) \n",
         {"0.002", "0.120"},
         true,
         stop(Kind::kMaterial, Stage::kAnalysis, 1, "Dynamic Newmark", 0, 0),
         "The analysis ended with status 1: results up to time 0.120 are kept."},
        {"a Newmark02 step the corrections left out of balance",
         "\nFail to converge in Dynamic Analysis (Newmark02)!\nThe loads of step 37 of 200 (time 0.3700) of analysis 1 "
         "(Dynamic Analysis (Newmark02)) are still out of balance after 1000 corrections: equation 4 (Node 2, DOF UX) "
         "by 1.250E+01, where the loads allow 1.000E-05.\nExit execution!\n",
         "\n",
         {"0.010", "0.360"},
         true,
         stop(Kind::kOutOfBalance, Stage::kAnalysis, 1, "Dynamic Newmark02", 37, 200, 0.37, 4, "2", "UX"),
         "The analysis ended at step 37: results up to time 0.360 are kept."},
        {"a Newmark02 step out of balance before any output step was kept",
         "\nFail to converge in Dynamic Analysis (Newmark02)!\n",
         "\n",
         {},
         false,
         stop(Kind::kOutOfBalance, Stage::kAnalysis, 1, "Dynamic Newmark02", 1, 200, 0.01, 4, "2", "UX"),
         "The analysis ended with status 1."},
        {"a run that ended after its elapsed time",
         "Result File Error!\n",
         " Analysis Time Elapsed: 1.250 Sec.\n\n\nResult File Error!\n",
         {"1", "2"},
         true,
         stop(Kind::kResultFile, Stage::kAfterAnalyses, 0, "", 0, 0),
         "The analysis ended with status 1."},
        {"a stop before any step",
         "(step 1)\n",
         "\n",
         {},
         false,
         stop(Kind::kInput, Stage::kBeforeAnalyses, 0, "", 0, 0),
         "The analysis ended with status 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps the files of one case, such as ".BRINEL", from being
        // found by the next. It is removed at the end of the round.
        QTemporaryDir dir;
        const std::string base = dir.filePath("frame").toStdString();
        // The QFile is closed when the lambda returns, so the content is on disk before the window
        // reads it. The ASSERT leaves only the lambda, not the test.
        const auto write = [&](const std::string& suffix, const std::string& text) {
            QFile file(QString::fromStdString(base + suffix));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.data(), static_cast<qint64>(text.size()));
        };
        write(".Echo", std::string("Node A1 0 0 0\n") + c.echoEnd);
        std::string table = "                     KORVAL  X-Direction Group Force File\n\n\n  Time/Step   Group-BASE\n";
        // The first word is right-aligned in 10 columns: "70" gets 8 spaces, "0.120" gets 5. A
        // word may have at most 10 characters, because the subtraction is unsigned.
        for (const char* row : c.rows) table += std::string(10 - std::strlen(row), ' ') + row + "   1.000E+02\n";
        write(".SectionX", table);
        // This counts the kept output steps, not the analysis steps. In the first case it is 3
        // while the last row says 70, and the expected text has 70.
        const std::int32_t steps = static_cast<std::int32_t>(c.rows.size());
        const std::int32_t totals[4] = {steps, steps, steps, steps};
        // The file holds the raw bytes of four 32-bit integers, 16 bytes in the byte order of the
        // machine. Cases without a kept step leave the file out altogether.
        if (c.totals) write(".BRINEL", std::string(reinterpret_cast<const char*>(totals), sizeof totals));
        // The record goes through the program's own writer, so this test does not depend on the
        // layout of the file.
        ASSERT_TRUE(Format::WriteStopRecord(base + ".Stop", c.stop));

        TEngineProgressForm form(
            QString::fromStdString(base), [] { return std::int64_t{0}; }, [] {});
        form.AppendOutput(c.output);
        EngineRunController::End end;
        // The outcome keeps its default; the expected texts treat it as a run that ended by itself
        // with status 1.
        end.exitCode = 1;
        end.output = c.output;
        form.ShowEnd(end);
        EXPECT_EQ(form.StatusText(), QString(c.text));
        // The engine's message stays in the window.
        EXPECT_EQ(form.ConsoleText(), QString(c.output));
    }
}

// The engine's own runs that stop in a step: the window reads the step from the run's stop record,
// of a static step and of a Newmark02 step alike (its kept steps are times).
TEST(TEngineProgressForm, SaysWhereTheEnginesOwnRunStopped)
{
    // A bar of fy A = 250 that softens past its yield force; its second step asks 300 of it.
    const std::string bar = "KORVAL\nA bar loaded past what it can carry\nkN\nm\n"
                            "Node 1 0 0 0\nNode 2 2 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\nDOF 2 0 -1 -1 -1 -1 -1\n"
                            "Material Bilinear SOFT 2.0e8 -0.5 2.5e5\nElement Truss BAR 1 2 SOFT 0.001\n";
    // The bar yields at 2.5e5 * 0.001 = 250. The load of 300 comes in two steps: 150 in the first
    // is carried, 300 in the second is not, and with the negative hardening ratio there is no
    // balance beyond yield. Hence the stop at step 2 with step 1 kept.
    const struct {
        const char* what;
        std::string model;
        std::vector<std::pair<std::string, std::string>> files;
        const char* text;
    } cases[] = {
        {"a load control step out of balance",
         bar + "LoadPattern NodalLoad P 2 300 0\nAnalysis LoadControl P 1.0 2\nSTOP\n",
         {},
         "The analysis ended at step 2: results up to step 1 are kept."},
        {"a Newmark02 step out of balance",
         bar + "Mass 2 1e-6 0 0\nLoadPattern GroundAccel EQ eq.txt\n"
               "Analysis Dynamic Newmark02 EQ 1.0 None 0 None 0 10 2 0 0\nSTOP\n",
         {{"eq.txt", "0 0\n10 1e10\n20 3e12\n"}},
         "The analysis ended at step 2: results up to time 10.000 are kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EngineRun run = EngineRun::Run(c.model, "MODEL", c.files);
        // Without this check a run that completes or fails in another way would show up only as a
        // puzzling status text; the engine's error text is printed with the failure.
        ASSERT_EQ(run.exitStatus, 1) << run.err;
        EngineRunController::End end;
        end.exitCode = 1;
        end.output = run.out + run.err;
        EXPECT_EQ(TEngineProgressForm::EndText(end, run.modelPath), QString(c.text));
    }
}

// The one button has two roles: during the run it calls the cancel callback, after ShowEnd it
// closes the window. Asking for a cancel does not end the run; the window waits for ShowEnd.
TEST(TEngineProgressForm, CancelAsksOnceAndCloseClosesOnceTheRunEnded)
{
    int cancels = 0;
    auto* form = new TEngineProgressForm(
        "/models/frame", [] { return std::int64_t{0}; }, [&] { ++cancels; });
    // The unique_ptr below owns the window. If closing deleted it as well, the later isVisible
    // would read a dead object and the window would be deleted twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TEngineProgressForm> owner(form);
    form->show();
    // While the run goes on the window cannot be closed or escaped, only cancelled.
    form->close();
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // A refused close or Escape must not count as a request to cancel either.
    EXPECT_EQ(cancels, 0);
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    // The disabled button keeps a second click from asking again while the engine is still
    // stopping.
    EXPECT_FALSE(form->CancelButton->isEnabled());

    // The end of the run enables the button again, now for closing.
    form->ShowEnd({EngineRunController::Outcome::Cancelled, 15, 0, {}});
    EXPECT_TRUE(form->CancelButton->isEnabled());
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
    // The count stays at 1, which shows that the second click did not reach the cancel callback.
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
    // Closing flushes the text to disk before the viewer opens the file by its path.
    file.close();

    // The viewer deletes itself when closed. A QPointer turns null at that moment, which the check
    // further down relies on.
    QPointer<TTextViewerForm> viewer = TTextViewerForm::ShowFile(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Text(), QString::fromUtf8("Node A1  0 3.5 0\nLänge 6 m\n"));
    EXPECT_EQ(viewer->windowTitle(), path);
    auto* memo = viewer->findChild<QPlainTextEdit*>("Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    viewer->close();
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by
    // hand; the null receiver means the events of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());

    EXPECT_EQ(TTextViewerForm::ShowFile(dir.filePath("missing.Echo")), nullptr);
    // A directory exists but cannot be read as a file, so it must give null like the missing file,
    // not an empty window.
    EXPECT_EQ(TTextViewerForm::ShowFile(dir.path()), nullptr);
}
