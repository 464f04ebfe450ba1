#include "main/QtPlatformUi.h"

#include "main/TMainForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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

// What a box showed itself as once it was open.
struct SeenBox {
    bool seen = false;
    QWidget* parent = nullptr;
    bool staysOnTop = false;
    Qt::WindowModality modality = Qt::NonModal;
};

// Notes the parent and the flags of the box (any dialog) that is open once the event loop runs,
// then cancels it.
void NoteAndCancelLater(SeenBox* seen)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->seen = true;
        seen->parent = box->parentWidget();
        seen->staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen->modality = box->windowModality();
        box->reject();
    });
}

// Picks a file in a file dialog as a user does: the path typed into the dialog's file-name field,
// then the dialog's accept. (QFileDialog::selectFile leaves that field as it is while the field
// has the keyboard focus, as it has once the dialog is the active window: an answer through it
// would be lost, and the dialog would wait for ever.)
void TypeFileName(QFileDialog* dialog, const QString& path)
{
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

void ShowAndActivate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace

// A stay-on-top tool window (the grid dialog, the plot window) would cover an application-modal
// box over any other window, and the program would take no click: every box goes over the window
// that asked, over a shown stay-on-top window above all, and then stays on top itself.
TEST(QtPlatformUi, EveryBoxGoesOverTheWindowThatAskedAndAboveAStayOnTopWindow)
{
    struct Windows {
        QWidget mainWindow;  // the program's main window, given at construction; not shown here
        QWidget toolWindow{nullptr, Qt::Tool | Qt::WindowStaysOnTopHint};
        QWidget otherToolWindow{nullptr, Qt::Tool | Qt::WindowStaysOnTopHint};
        QWidget plainWindow;
        QDialog modalDialog;
    };
    struct Case {
        const char* name;
        // Shows what the case needs; gives the window the box must go over.
        std::function<QWidget*(Windows&)> arrange;
        bool staysOnTop;
    };
    const std::vector<Case> cases = {
        {"no window shown: the main window", [](Windows& w) { return &w.mainWindow; }, false},
        {"an active plain window",
         [](Windows& w) {
             ShowAndActivate(&w.plainWindow);
             return &w.plainWindow;
         },
         false},
        {"an application-modal dialog",
         [](Windows& w) {
             w.plainWindow.show();
             w.modalDialog.setWindowModality(Qt::ApplicationModal);
             ShowAndActivate(&w.modalDialog);
             return static_cast<QWidget*>(&w.modalDialog);
         },
         false},
        {"an active stay-on-top tool window",
         [](Windows& w) {
             ShowAndActivate(&w.toolWindow);
             return &w.toolWindow;
         },
         true},
        {"a stay-on-top tool window while another window is active",
         [](Windows& w) {
             w.toolWindow.show();
             ShowAndActivate(&w.plainWindow);
             return &w.toolWindow;
         },
         true},
        {"two stay-on-top tool windows while another window is active: the one opened last",
         [](Windows& w) {
             w.otherToolWindow.show();
             w.toolWindow.show();
             ShowAndActivate(&w.plainWindow);
             return &w.toolWindow;
         },
         true},
        {"a hidden stay-on-top tool window and an active plain window",
         [](Windows& w) {
             w.toolWindow.show();
             ShowAndActivate(&w.plainWindow);
             w.toolWindow.hide();
             return &w.plainWindow;
         },
         false},
    };
    struct Ask {
        const char* name;
        std::function<void(QtPlatformUi&)> ask;
    };
    const std::vector<Ask> asks = {
        {"message", [](QtPlatformUi& ui) { ui.ShowMessage("Please define units of the system!"); }},
        {"question", [](QtPlatformUi& ui) { EXPECT_FALSE(ui.Confirm("Add New Plot Function", "Please note!")); }},
        {"input box",
         [](QtPlatformUi& ui) { EXPECT_EQ(ui.InputBox("Set Phi angle", "Phi angle", "90"), std::nullopt); }},
        {"save-changes question",
         [](QtPlatformUi& ui) {
             EXPECT_EQ(ui.AskSaveChanges("Save changes?", "Please note!"), PlatformUi::SaveChoice::Cancel);
         }},
        {"open dialog", [](QtPlatformUi& ui) { EXPECT_EQ(ui.OpenFileName("KORVAL|*.ipt", ""), std::string()); }},
        {"colour dialog",
         [](QtPlatformUi& ui) {
             EXPECT_EQ(ui.ChooseColor({255, 0, 0}), std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        for (const Ask& a : asks) {
            SCOPED_TRACE(std::string(c.name) + ", " + a.name);
            Windows windows;
            QtPlatformUi ui(&windows.mainWindow);
            QWidget* expected = c.arrange(windows);
            SeenBox seen;
            NoteAndCancelLater(&seen);
            a.ask(ui);
            ASSERT_TRUE(seen.seen);
            EXPECT_EQ(seen.parent, expected);
            EXPECT_EQ(seen.staysOnTop, c.staysOnTop);
            EXPECT_EQ(seen.modality, Qt::ApplicationModal);
        }
    }
}

// A tool window may be deleted while its box is open (closing deletes it): the box goes with it
// and counts as cancelled, and nothing is deleted twice.
TEST(QtPlatformUi, ABoxWhoseWindowGoesWhileItIsOpenCountsAsCancelled)
{
    const std::vector<std::function<bool(QtPlatformUi&)>> cancelled = {
        [](QtPlatformUi& ui) { return !ui.Confirm("Add New Plot Function", "Please note!"); },
        [](QtPlatformUi& ui) {
            return ui.AskSaveChanges("Save changes?", "Please note!") == PlatformUi::SaveChoice::Cancel;
        },
        [](QtPlatformUi& ui) { return !ui.InputBox("Set Phi angle", "Phi angle", "90").has_value(); },
        [](QtPlatformUi& ui) { return ui.OpenFileName("KORVAL|*.ipt", "").empty(); },
        [](QtPlatformUi& ui) {
            return !ui.ChooseColor({255, 0, 0}).has_value();
        },
    };
    for (std::size_t i = 0; i < cancelled.size(); ++i) {
        SCOPED_TRACE(i);
        QPointer<QWidget> toolWindow = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        ShowAndActivate(toolWindow);
        QtPlatformUi ui;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->parentWidget(), toolWindow.data());
            delete toolWindow.data();
        });
        EXPECT_TRUE(cancelled[i](ui));
        EXPECT_TRUE(toolWindow.isNull());
        delete toolWindow.data();
    }
}

TEST(QtPlatformUi, TheSaveChangesQuestionGivesSaveDiscardOrCancel)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> answer;
        PlatformUi::SaveChoice expected;
    };
    const std::vector<Case> cases = {
        {"Save", [](QMessageBox* box) { box->button(QMessageBox::Save)->click(); }, PlatformUi::SaveChoice::Save},
        {"Discard", [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); },
         PlatformUi::SaveChoice::Discard},
        {"Cancel", [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, PlatformUi::SaveChoice::Cancel},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, PlatformUi::SaveChoice::Cancel},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, PlatformUi::SaveChoice::Save},
    };
    QtPlatformUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption, text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            c.answer(box);
        });
        EXPECT_EQ(ui.AskSaveChanges("Save changes to frame.ipt?", "Please note!"), c.expected);
        EXPECT_EQ(caption, QString("Please note!"));
        EXPECT_EQ(text, QString("Save changes to frame.ipt?"));
    }
}

TEST(QtPlatformUi, TheColourDialogStartsOnTheColourAndGivesTheChosenOneOrNothing)
{
    QtPlatformUi ui;
    QColor started;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        started = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 200, 30));
        dialog->accept();
    });
    EXPECT_EQ(ui.ChooseColor({255, 128, 0}), std::optional<PlatformUi::Color>(PlatformUi::Color{10, 200, 30}));
    EXPECT_EQ(started, QColor(255, 128, 0));

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(10, 200, 30));
        dialog->reject();
    });
    EXPECT_EQ(ui.ChooseColor({255, 128, 0}), std::nullopt);
}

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

// The work clock stands still while a box waits for the user: a message left open a hundred
// seconds, a question, a box opened over a box, a file dialog, none of them counts; the work
// between them does.
TEST(QtPlatformUi, TheClockStandsStillWhileABoxWaitsForTheUser)
{
    std::int64_t now = 5000;
    QtPlatformUi ui(nullptr, [&now] { return now; });
    const std::int64_t start = ui.TickCount();
    now += 30;  // work
    const auto answerLater = [&now](std::int64_t open, std::function<void(QDialog&)> answer) {
        QTimer::singleShot(0, [&now, open, answer] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            now += open;
            answer(*box);
        });
    };
    answerLater(100000, [](QDialog& box) { box.accept(); });
    ui.ShowMessage("Saved.");
    EXPECT_EQ(ui.TickCount() - start, 30);
    now += 12;  // work
    answerLater(2500, [](QDialog& box) { box.reject(); });
    EXPECT_FALSE(ui.Confirm("Close All?", "Please note!"));
    // A message over the question: the time both stood open counts once, not at all.
    answerLater(700, [&](QDialog&) {
        answerLater(400, [](QDialog& inner) { inner.accept(); });
        ui.ShowMessage("Over the question.");
        now += 300;
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(ui.Confirm("Update this *.ipt file", "Please note!"));
    answerLater(9000, [](QDialog& box) { box.reject(); });
    EXPECT_EQ(ui.SaveFileName("KORVAL|*.ipt", ".ipt", QDir::tempPath().toStdString()), "");
    now += 8;  // work
    EXPECT_EQ(ui.TickCount() - start, 50);
}

// A question over a short text keeps its caption whole: the box is as wide as the caption with
// the room of a title bar's icon and buttons.
TEST(QtPlatformUi, AQuestionShowsItsCaptionWhole)
{
    QtPlatformUi ui;
    for (const char* caption : {"Please note!", "Please note", "FilePath"}) {
        int width = 0;
        QTimer::singleShot(0, [&width] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_TRUE(ui.Confirm("OK?", caption));
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(caption) + QtPlatformUi::TitleBarRoom) << caption;
    }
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

// Over a coloured dialog (teal, cream bold labels, black bold fields in another font) a message,
// a question and an input box keep the application's own colours and font, so that they are read.
TEST(QtPlatformUi, ABoxKeepsTheApplicationsPaletteOverAColouredDialog)
{
    QWidget coloured(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    coloured.setAutoFillBackground(true);
    QPalette teal = coloured.palette();
    teal.setColor(QPalette::Window, QColor("#008080"));
    teal.setColor(QPalette::WindowText, QColor("#FFFBF0"));
    coloured.setPalette(teal);
    coloured.setStyleSheet("QLabel { color: #FFFBF0; font-weight: bold; }"
                           "QLineEdit { font-family: 'Arial Black'; font-weight: bold; color: red; }"
                           "QPushButton { color: yellow; }");
    coloured.resize(400, 300);
    ShowAndActivate(&coloured);

    const QPalette plain = QApplication::palette();
    struct Seen {
        int labels = 0;
        std::vector<QString> wrong;
    };
    const auto check = [plain](Seen* seen) {
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->ensurePolished();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                label->ensurePolished();
                if (label->text().isEmpty()) continue;
                ++seen->labels;
                if (label->palette().color(label->foregroundRole()) != plain.color(QPalette::WindowText))
                    seen->wrong.push_back("label colour " + label->text());
                if (label->font().bold()) seen->wrong.push_back("bold label " + label->text());
            }
            for (QLineEdit* edit : box->findChildren<QLineEdit*>()) {
                edit->ensurePolished();
                if (edit->palette().color(QPalette::Text) != plain.color(QPalette::Text))
                    seen->wrong.push_back("field colour");
                if (edit->font().bold() || edit->font().family() != QApplication::font().family())
                    seen->wrong.push_back("field font");
            }
            for (QPushButton* button : box->findChildren<QPushButton*>()) {
                button->ensurePolished();
                if (button->palette().color(QPalette::ButtonText) != plain.color(QPalette::ButtonText))
                    seen->wrong.push_back("button colour " + button->text());
            }
            box->reject();
        });
    };
    QtPlatformUi ui;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Seen seen;
        check(&seen);
        if (kind == 0) ui.ShowMessage("Please define a material completely!");
        if (kind == 1) ui.Confirm("Add New Material?", "Please note!");
        if (kind == 2) ui.InputBox("Analysis Title", "Title", "");
        EXPECT_GE(seen.labels, 1);
        EXPECT_EQ(seen.wrong, std::vector<QString>{});
    }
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
            TypeFileName(dialog, folder.filePath(typed));
        });
        EXPECT_EQ(ui.SaveFileName("KORVAL|*.ipt", ".ipt", ""), folder.filePath("frame.ipt").toStdString());
    }
}

// A file dialog starts in the folder it is given; given none, in the folder of the last file
// chosen in any file dialog (a cancelled one changes nothing).
TEST(QtPlatformUi, AFileDialogStartsInItsFolderOrWhereTheLastFileWasChosen)
{
    QTemporaryDir model;
    QTemporaryDir other;
    ASSERT_TRUE(model.isValid() && other.isValid());
    const QString modelFolder = QDir(model.path()).canonicalPath();
    const QString otherFolder = QDir(other.path()).canonicalPath();
    QtPlatformUi ui;
    // Each dialog: the folder it shows, then the file picked in it (none: Cancel).
    const auto answer = [](QString* shown, const QString& pick) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            *shown = QDir(dialog->directory()).canonicalPath();
            if (pick.isEmpty()) return dialog->reject();
            TypeFileName(dialog, pick);
        });
    };
    QString shown;
    answer(&shown, modelFolder + "/plot.txt");
    EXPECT_EQ(ui.SaveFileName("Text|*.txt", ".txt", modelFolder.toStdString()),
              (modelFolder + "/plot.txt").toStdString());
    EXPECT_EQ(shown, modelFolder);

    answer(&shown, otherFolder + "/picture.jpg");
    ui.SaveFileName("JPEG|*.jpg", ".jpg", "");
    EXPECT_EQ(shown, modelFolder);

    QFile record(otherFolder + "/el.txt");
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.close();
    answer(&shown, QString());
    EXPECT_EQ(ui.OpenFileName("All|*", modelFolder.toStdString()), "");
    EXPECT_EQ(shown, modelFolder);

    answer(&shown, otherFolder + "/el.txt");
    EXPECT_EQ(ui.OpenFileName("All|*", ""), (otherFolder + "/el.txt").toStdString());
    EXPECT_EQ(shown, otherFolder);
}

TEST(QtPlatformUi, FiltersBecomeQtsNamePatternList)
{
    EXPECT_EQ(QtPlatformUi::QtFilter("KORVAL|*.ipt|SAP7XX|*.s2k|All"),
              QString("KORVAL (*.ipt);;SAP7XX (*.s2k);;All (*)"));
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

namespace {

// Whether a progress window is shown now.
bool ProgressShown()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QProgressDialog*>(widget) != nullptr && widget->isVisible()) return true;
    return false;
}

}  // namespace

// The progress window of a long read or save is application-modal and would stay over a box that
// the work stops to show: every box and dialog closes it first, and the work's next step shows a
// new one.
TEST(QtPlatformUi, NoBoxOrDialogIsShownUnderTheProgressWindow)
{
    const std::vector<std::pair<const char*, std::function<void(QtPlatformUi&)>>> boxes = {
        {"message", [](QtPlatformUi& ui) { ui.ShowMessage("Incorrect File!"); }},
        {"question", [](QtPlatformUi& ui) { ui.Confirm("Quickly Initialize Model?", "Please note!"); }},
        {"save question", [](QtPlatformUi& ui) { ui.AskSaveChanges("Save changes?", "Please note!"); }},
        {"input box", [](QtPlatformUi& ui) { ui.InputBox("Set Phi angle", "Phi angle", "90"); }},
        {"open dialog", [](QtPlatformUi& ui) { ui.OpenFileName("KORVAL|*.ipt", ""); }},
        {"save dialog", [](QtPlatformUi& ui) { ui.SaveFileName("KORVAL|*.ipt", ".ipt", ""); }},
        {"colour dialog",
         [](QtPlatformUi& ui) {
             ui.ChooseColor({255, 0, 0});
         }},
    };
    QWidget mainWindow;
    mainWindow.show();
    for (const auto& [what, show] : boxes) {
        SCOPED_TRACE(what);
        QtPlatformUi ui(&mainWindow);
        ui.SetProgressPosition(40);
        ASSERT_TRUE(ProgressShown());
        bool seen = false;
        bool progressUnderBox = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(qobject_cast<QProgressDialog*>(box), nullptr);
            seen = true;
            progressUnderBox = ProgressShown();
            box->reject();
        });
        show(ui);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(progressUnderBox);
        // The work goes on: its progress shows again.
        ui.SetProgressPosition(60);
        EXPECT_TRUE(ProgressShown());
        ui.CloseProgress();
        EXPECT_FALSE(ProgressShown());
    }
}

// File > Open through the program's own boxes: the read's messages (a record it passes over, then
// the note naming it in the echo file, and a refusal that stops the read) are never shown under
// the read's progress window.
TEST(QtPlatformUi, TheOpensMessagesAreNotCoveredByItsProgressWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string head = "KORVAL\nProgress\nkN\nm\nMaterial Elastic STEEL 2e8\n"
                             "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                             "Node N1 0 0 0\nNode N2 0 3 0\nDOF N1 -1 -1 -1 -1 -1 -1\n"
                             "Element BeamColumn C1 N1 N2 S1\n";
    const auto write = [&folder](const char* name, const std::string& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
        return path;
    };
    const QString lacking = write("lacking.ipt", head + "GUI_SECTION_PROPERTY_FACTOR S1 1\nSTOP\n");
    const QString beyond = write("beyond.ipt", head + "Node N3 1e39 0 0\nSTOP\n");

    TMainForm form;
    form.ClearModel();
    form.show();
    QtPlatformUi ui(&form);
    // Installed for the test only, whatever ends it.
    struct Installed {
        explicit Installed(PlatformUi* installed) { PlatformUi::Install(installed); }
        ~Installed() { PlatformUi::Install(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    } installed(&ui);
    struct Seen {
        QString text;
        bool progressShown = false;
    };
    std::vector<Seen> seen;
    // Answers every box of the open as the user would: the file picked, every message read and
    // closed.
    QString pick;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // A user answers the dialog once it is the active window, its file-name field taking
            // the keys.
            if (dialog->isActiveWindow()) TypeFileName(dialog, pick);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back({box->text(), ProgressShown()});
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(10);

    pick = lacking;
    form.DataReadExecute(nullptr);
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].text, "GUI_SECTION_PROPERTY_FACTOR Command is lack!");
    EXPECT_TRUE(seen[1].text.startsWith("1 record of " + lacking + " was not read")) << seen[1].text.toStdString();
    for (const Seen& box : seen) EXPECT_FALSE(box.progressShown) << box.text.toStdString();
    ASSERT_NE(form.PlaneView, nullptr);
    form.CloseAllExecute(nullptr);

    seen.clear();
    pick = beyond;
    form.DataReadExecute(nullptr);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_TRUE(seen[0].text.contains("1e39")) << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].progressShown);
    EXPECT_EQ(form.PlaneView, nullptr);
    answerer.stop();
}
