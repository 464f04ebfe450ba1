// A first session that loses no work: the caption marks a changed model, every command that sets
// the model aside asks to save it first, Save on a model without a file asks for one, the
// desktop's keys reach Save, Undo, Redo and Delete, and the commands are enabled by what they can
// do.
#include "main/TMainForm.h"

#include "dialogs/TGridForm.h"
#include "main/support/MainFormFixture.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Choice = PlatformUi::SaveChoice;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TMainFormUnsavedTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        path_ = (fs::path(folder_.path().toStdString()) / "frame_portal.ipt").string();
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path_);
        original_ = ReadText(path_);
        form = std::make_unique<TMainForm>();
        form->show();
    }
    void TearDown() override
    {
        ui.answers = {true};
        ui.saveAnswers = {Choice::Discard};
        if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
        form.reset();
        MainFormTest::TearDown();
    }

    void OpenExample()
    {
        ui.fileNames.push_back(path_);
        form->DataRead->trigger();
        ASSERT_NE(form->PlaneView, nullptr);
        QApplication::processEvents();
        ui.messages.clear();
        ui.questions.clear();
    }

    // New (its title box cancelled), Open (of the example's file) and Reopen, through their menu
    // items.
    enum class Command { New, Open, Reopen };
    void Issue(Command command)
    {
        switch (command) {
        case Command::New:
            ui.inputs = {std::optional<std::string>()};  // the title box: Cancel
            form->NewModel1->trigger();
            break;
        case Command::Open:
            ui.fileNames.push_back(path_);
            form->DataRead->trigger();
            break;
        case Command::Reopen: form->Reopen1->trigger(); break;
        }
        QApplication::processEvents();
    }

    // Deletes every line element through the Delete command.
    void DeleteAllElements()
    {
        form->StartElementsAll();
        ASSERT_FALSE(form->SelectedLineElements.empty());
        form->DeleteAction->trigger();
        ASSERT_EQ(ElementDB::Instance()->GetElementCount(), 0);
        QApplication::processEvents();
    }

    // The views are closed while the model stays (the user agreed to close the project, then
    // cancelled "Close All?"): what New, Open and Reopen meet.
    void CloseViewsKeepingTheModel()
    {
        form->ViewsMayClose = 1;
        form->MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_EQ(form->PlaneView, nullptr);
        ASSERT_EQ(form->View3D, nullptr);
    }

    bool Marked() const { return form->windowTitle().startsWith('*'); }
    bool FileUnchanged() const { return ReadText(path_) == original_; }

    QTemporaryDir folder_;
    std::string path_;
    std::string original_;
    std::unique_ptr<TMainForm> form;
};

TEST_F(TMainFormUnsavedTest, TheCaptionMarksAChangedModelAndASaveClearsTheMark)
{
    OpenExample();
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(form->ModelChanged());
    const QString caption = form->windowTitle();

    DeleteAllElements();
    EXPECT_TRUE(Marked());
    EXPECT_EQ(form->windowTitle(), "*" + caption);
    EXPECT_EQ(form->Caption(), caption);

    form->SaveAs1->trigger();  // "Save"
    EXPECT_FALSE(Marked());
    EXPECT_FALSE(form->ModelChanged());
    EXPECT_NE(ReadText(path_), original_);
    EXPECT_TRUE(ui.saveQuestions.empty());
}

// A dialog changes the stores directly; the caption follows once it closes.
TEST_F(TMainFormUnsavedTest, WhatADialogChangedShowsWhenItCloses)
{
    OpenExample();
    RegisterStandIn(DialogNames::TDefineConstraintForm);
    form->DefineConstraint1Click(nullptr);
    ASSERT_EQ(standIns.size(), 1u);
    QApplication::processEvents();
    EXPECT_FALSE(Marked());
    form->AnalysisTitle = "Portal frame, second thoughts";
    standIns[0]->close();
    QApplication::processEvents();
    EXPECT_TRUE(Marked());
}

TEST_F(TMainFormUnsavedTest, OpeningAndLookingChangeNothing)
{
    OpenExample();
    // Commands that only look at the model, and a selection, leave it unchanged.
    form->StartElementsAll();
    form->RepaintViews();
    form->EnableSaveButton();
    form->UpdateUndoRedoButtons();
    QApplication::processEvents();
    EXPECT_FALSE(Marked());
    ui.answers = {true};
    form->CloseAllExecute(nullptr);
    EXPECT_TRUE(ui.saveQuestions.empty());
    EXPECT_EQ(form->PlaneView, nullptr);
}

// Each command that sets a changed model aside asks first; Save saves and goes on, Discard goes
// on, Cancel keeps the model, its file and the marker.
TEST_F(TMainFormUnsavedTest, SettingAChangedModelAsideAsksToSaveItFirst)
{
    enum class Command { CloseAll, Exit, New, Open, Reopen };
    struct Case {
        Command command;
        Choice choice;
    };
    const Case cases[] = {
        {Command::CloseAll, Choice::Save}, {Command::CloseAll, Choice::Discard}, {Command::CloseAll, Choice::Cancel},
        {Command::Exit, Choice::Save},     {Command::Exit, Choice::Discard},     {Command::Exit, Choice::Cancel},
        {Command::New, Choice::Save},      {Command::New, Choice::Discard},      {Command::New, Choice::Cancel},
        {Command::Open, Choice::Save},     {Command::Open, Choice::Discard},     {Command::Open, Choice::Cancel},
        {Command::Reopen, Choice::Save},   {Command::Reopen, Choice::Discard},   {Command::Reopen, Choice::Cancel},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        SCOPED_TRACE("row " + std::to_string(row));
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path_,
                      fs::copy_options::overwrite_existing);
        form = std::make_unique<TMainForm>();
        form->show();
        OpenExample();
        DeleteAllElements();
        ui.saveQuestions.clear();
        ui.saveAnswers = {c.choice};
        ui.fileNames.clear();
        ui.inputs.clear();

        switch (c.command) {
        case Command::CloseAll:
            ui.answers = {true};
            form->CloseAll->trigger();
            break;
        case Command::Exit:
            // Views that ask ("Do you want to close the project?", "Close All?") do so after the
            // window has asked.
            ui.answers = {true, true};
            form->Exit1->trigger();
            QApplication::processEvents();
            break;
        case Command::New:
            CloseViewsKeepingTheModel();
            ui.inputs = {std::optional<std::string>()};  // the title box: Cancel
            form->NewModel1->trigger();
            break;
        case Command::Open:
            CloseViewsKeepingTheModel();
            ui.fileNames.push_back(path_);
            form->DataRead->trigger();
            break;
        case Command::Reopen:
            CloseViewsKeepingTheModel();
            form->Reopen1->trigger();
            break;
        }

        ASSERT_EQ(ui.saveQuestions.size(), 1u);
        EXPECT_EQ(ui.saveQuestions[0].caption, "Please note!");
        EXPECT_EQ(ui.saveQuestions[0].text, "The model has changes that are not saved. Save them to " + path_ + "?");
        // Saved exactly when the answer was Save.
        EXPECT_EQ(FileUnchanged(), c.choice != Choice::Save);
        if (c.choice == Choice::Cancel) {
            EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);  // the edited model is still here
            EXPECT_TRUE(Marked());
            if (c.command == Command::Exit) {
                EXPECT_TRUE(form->isVisible());
                EXPECT_NE(form->PlaneView, nullptr);
            }
            if (c.command == Command::CloseAll) {
                EXPECT_NE(form->PlaneView, nullptr);
            }
        } else if (c.command == Command::Exit) {
            EXPECT_FALSE(form->isVisible());
        } else {
            EXPECT_FALSE(Marked());
            if (c.command == Command::CloseAll) {
                EXPECT_EQ(form->PlaneView, nullptr);
            }
            if (c.command == Command::Open || c.command == Command::Reopen) {
                // The file read again: what it holds now.
                EXPECT_EQ(ElementDB::Instance()->GetElementCount() == 0, c.choice == Choice::Save);
            }
        }
        ui.answers = {true};
        ui.saveAnswers = {Choice::Discard};
        if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
    }
}

TEST_F(TMainFormUnsavedTest, ExitWithAnUnchangedModelDoesNotAskToSave)
{
    OpenExample();
    ui.answers = {true, true};
    form->Exit1->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(ui.saveQuestions.empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(FileUnchanged());
}

TEST_F(TMainFormUnsavedTest, ACancelledOrFailedSaveKeepsTheModel)
{
    // A model never saved: Save asks for a name, and Cancel there keeps everything.
    OpenExample();
    DeleteAllElements();
    form->InputFilePath.clear();
    ui.saveAnswers = {Choice::Save};
    ui.answers = {true};
    form->CloseAll->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 2u);  // the open, then the save
    EXPECT_TRUE(ui.fileDialogs[1].save);
    EXPECT_NE(form->PlaneView, nullptr);
    EXPECT_TRUE(Marked());

    // A save that fails says why and keeps the model too.
    const std::string blocked = (fs::path(folder_.path().toStdString()) / "no-such-folder" / "frame.ipt").string();
    ui.saveAnswers = {Choice::Save};
    ui.fileNames = {blocked};
    ui.answers = {true};
    ui.messages.clear();
    form->CloseAll->trigger();
    EXPECT_FALSE(ui.messages.empty());
    EXPECT_NE(form->PlaneView, nullptr);
    EXPECT_TRUE(Marked());
}

TEST_F(TMainFormUnsavedTest, SaveOnANewModelAsksForItsName)
{
    RegisterCreator(DialogNames::TGridForm,
                    [](DialogContext& context) -> MainFormDialog* { return new TGridForm(context); });
    ui.inputs = {std::string("Frame")};
    form->NewModel1->trigger();
    auto* grid = dynamic_cast<TGridForm*>(form->OpenDialog(DialogNames::TGridForm));
    ASSERT_NE(grid, nullptr);
    grid->BitBtn2->click();
    QApplication::processEvents();
    ASSERT_NE(form->PlaneView, nullptr);
    EXPECT_TRUE(form->InputFilePath.empty());
    // The new model is unsaved work.
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(form->SaveAs1->isEnabled());

    const std::string named = (fs::path(folder_.path().toStdString()) / "new_frame").string();
    ui.fileNames = {named};
    form->SaveAs1->trigger();  // "Save"
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(form->InputFilePath, named + ".ipt");
    EXPECT_TRUE(fs::is_regular_file(named + ".ipt"));
    EXPECT_FALSE(Marked());
    EXPECT_EQ(ReadText(named + ".ipt").rfind("KORVAL\nFrame\n", 0), 0u);
}

// Cancel in the grid dialog of New Model leaves no model behind: no marker in the caption, and
// neither Open nor Exit asks to save anything.
TEST_F(TMainFormUnsavedTest, ACancelledNewModelLeavesNothingToSave)
{
    RegisterCreator(DialogNames::TGridForm,
                    [](DialogContext& context) -> MainFormDialog* { return new TGridForm(context); });
    for (const bool thenOpen : {true, false}) {
        SCOPED_TRACE(thenOpen ? "then Open" : "then Exit");
        ui.inputs = {std::string("Frame")};
        form->NewModel1->trigger();
        auto* grid = dynamic_cast<TGridForm*>(form->OpenDialog(DialogNames::TGridForm));
        ASSERT_NE(grid, nullptr);
        grid->resize(500, 500);
        QTest::mouseClick(grid->BitBtn3, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(form->PlaneView, nullptr);
        EXPECT_FALSE(Marked());
        EXPECT_EQ(form->windowTitle(), "KORVAL");
        EXPECT_FALSE(form->ModelChanged());

        ui.saveQuestions.clear();
        if (thenOpen) {
            ui.fileNames.push_back(path_);
            form->DataRead->trigger();
            EXPECT_NE(form->PlaneView, nullptr);
            ui.answers = {true};
            ui.saveAnswers = {Choice::Discard};
            form->CloseAllExecute(nullptr);
        } else {
            form->Exit1->trigger();
            QApplication::processEvents();
            EXPECT_FALSE(form->isVisible());
        }
        EXPECT_TRUE(ui.saveQuestions.empty());
    }
}

// With a model open New closes it first as Close All does: "Close All?" answered Cancel keeps the
// model and does nothing more; OK closes it and New goes on.
TEST_F(TMainFormUnsavedTest, NewWithAModelOpenClosesItFirst)
{
    for (const bool closeAll : {false, true}) {
        SCOPED_TRACE(closeAll ? "Close All? OK" : "Close All? Cancel");
        OpenExample();
        const int elements = ElementDB::Instance()->GetElementCount();
        ASSERT_GT(elements, 0);
        ui.answers = {closeAll};
        ui.messages.clear();
        ui.questions.clear();
        Issue(Command::New);
        ASSERT_FALSE(ui.questions.empty());
        EXPECT_EQ(ui.questions[0].text, "Close All?");
        EXPECT_TRUE(ui.saveQuestions.empty());  // nothing was changed
        if (!closeAll) {
            EXPECT_NE(form->PlaneView, nullptr);
            EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elements);
        } else {
            EXPECT_EQ(form->PlaneView, nullptr);
            EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
            EXPECT_EQ(ui.messages, std::vector<std::string>{"Please define units of the system!"});
        }
        ui.answers = {true};
        ui.saveAnswers = {Choice::Discard};
        if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With an unchanged model open, Open (the file chosen) and Reopen ask nothing and read the file
// into fresh views; Open cancelled in its file dialog asks nothing and changes nothing.
TEST_F(TMainFormUnsavedTest, OpenAndReopenOfAnUnchangedModelAskNothing)
{
    struct Case {
        Command command;
        bool fileChosen;
    };
    const Case cases[] = {{Command::Open, false}, {Command::Open, true}, {Command::Reopen, true}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(++row));
        OpenExample();
        const int elements = ElementDB::Instance()->GetElementCount();
        ASSERT_GT(elements, 0);
        const PlaneViewWindow* view = form->PlaneView;
        const QString caption = form->windowTitle();
        ui.fileDialogs.clear();
        if (c.command == Command::Open && !c.fileChosen) {
            form->DataRead->trigger();  // the file dialog: Cancel
            QApplication::processEvents();
        } else {
            Issue(c.command);
        }
        EXPECT_TRUE(ui.questions.empty()) << ui.questions.front().text;
        EXPECT_TRUE(ui.saveQuestions.empty());
        EXPECT_EQ(ui.fileDialogs.size(), c.command == Command::Open ? 1U : 0U);
        EXPECT_NE(form->PlaneView, nullptr);
        EXPECT_EQ(form->PlaneView == view, !c.fileChosen);  // fresh views for a file read
        if (!c.fileChosen) {
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
            EXPECT_EQ(form->windowTitle(), caption);
        }
        EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elements);
        EXPECT_EQ(form->InputFilePath, path_);
        ui.answers = {true};
        ui.saveAnswers = {Choice::Discard};
        if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With a changed model open, New asks to save it before "Close All?", and asks once: Cancel there
// keeps the model without a further question; Save or Discard is followed by "Close All?", whose
// Cancel keeps the model (saved or not) and whose OK goes on with New.
TEST_F(TMainFormUnsavedTest, NewOfAChangedModelAsksToSaveBeforeCloseAll)
{
    struct Case {
        Choice choice;
        bool closeAll;  // the answer to "Close All?", when it is asked
    };
    const Case cases[] = {
        {Choice::Cancel, true},  {Choice::Discard, false}, {Choice::Save, false},
        {Choice::Discard, true}, {Choice::Save, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(++row));
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path_,
                      fs::copy_options::overwrite_existing);
        OpenExample();
        DeleteAllElements();
        ASSERT_TRUE(Marked());
        ui.saveQuestions.clear();
        ui.questions.clear();
        ui.messages.clear();
        ui.fileDialogs.clear();
        ui.fileNames.clear();
        ui.saveAnswers = {c.choice};
        ui.answers = {c.closeAll};
        Issue(Command::New);

        ASSERT_EQ(ui.saveQuestions.size(), 1u);
        EXPECT_EQ(ui.saveQuestions[0].text, "The model has changes that are not saved. Save them to " + path_ + "?");
        EXPECT_EQ(FileUnchanged(), c.choice != Choice::Save);
        // "Close All?" only after a Save or a Discard.
        std::vector<std::string> asked;
        for (const auto& question : ui.questions) asked.push_back(question.text);
        EXPECT_EQ(asked,
                  c.choice == Choice::Cancel ? std::vector<std::string>{} : std::vector<std::string>{"Close All?"});
        if (c.choice == Choice::Cancel || !c.closeAll) {
            // The model stays as it is, with its views; no file was asked for.
            EXPECT_NE(form->PlaneView, nullptr);
            EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
            EXPECT_EQ(Marked(), c.choice != Choice::Save);
            EXPECT_TRUE(ui.fileDialogs.empty());
        } else {
            // (A save may have a note of its own first.)
            EXPECT_EQ(form->PlaneView, nullptr);
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(ui.messages.back(), "Please define units of the system!");
        }
        ui.answers = {true};
        ui.saveAnswers = {Choice::Discard};
        if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With a changed model open, Open asks for the file first, then, as Reopen does, to save the
// changes (no "Close All?"): Cancel keeps the model, its changes, its views and its marker; Save
// saves them and reads the file; Discard reads the file as it is.
TEST_F(TMainFormUnsavedTest, OpenAndReopenOfAChangedModelAskForTheFileThenToSave)
{
    int row = 0;
    for (const Command command : {Command::Open, Command::Reopen}) {
        for (const Choice choice : {Choice::Cancel, Choice::Discard, Choice::Save}) {
            SCOPED_TRACE("row " + std::to_string(++row));
            fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path_,
                          fs::copy_options::overwrite_existing);
            OpenExample();
            const int elements = ElementDB::Instance()->GetElementCount();
            DeleteAllElements();
            ASSERT_TRUE(Marked());
            const PlaneViewWindow* view = form->PlaneView;
            ui.saveQuestions.clear();
            ui.questions.clear();
            ui.messages.clear();
            ui.fileDialogs.clear();
            ui.fileNames.clear();
            ui.saveAnswers = {choice};
            Issue(command);

            ASSERT_EQ(ui.saveQuestions.size(), 1u);
            EXPECT_EQ(ui.saveQuestions[0].text,
                      "The model has changes that are not saved. Save them to " + path_ + "?");
            EXPECT_EQ(FileUnchanged(), choice != Choice::Save);
            EXPECT_TRUE(ui.questions.empty()) << ui.questions.front().text;
            // Open's file dialog came first: a Cancel to the save question asks for nothing more.
            EXPECT_EQ(ui.fileDialogs.size(), command == Command::Open ? 1U : 0U);
            EXPECT_NE(form->PlaneView, nullptr);
            if (choice == Choice::Cancel) {
                EXPECT_EQ(form->PlaneView, view);
                EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
                EXPECT_TRUE(Marked());
                EXPECT_TRUE(form->UndoAction->isEnabled());
            } else {
                // The file read again: what it holds now.
                EXPECT_NE(form->PlaneView, view);
                EXPECT_EQ(form->InputFilePath, path_);
                EXPECT_EQ(ElementDB::Instance()->GetElementCount(), choice == Choice::Save ? 0 : elements);
                EXPECT_FALSE(Marked());
                EXPECT_FALSE(form->UndoAction->isEnabled());
            }
            ui.answers = {true};
            ui.saveAnswers = {Choice::Discard};
            if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(TMainFormUnsavedTest, TheDesktopKeysReachTheirCommands)
{
    EXPECT_EQ(form->SaveAs1->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(form->UndoAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
    EXPECT_EQ(form->RedoAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));
    EXPECT_EQ(form->DeleteAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Delete));
    // The tool buttons are the same commands.
    EXPECT_EQ(form->SpeedButton7->defaultAction(), form->UndoAction);
    EXPECT_EQ(form->SpeedButton8->defaultAction(), form->RedoAction);
    EXPECT_EQ(form->SpeedButton17->defaultAction(), form->DeleteAction);

    OpenExample();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const int elements = ElementDB::Instance()->GetElementCount();
    form->StartElementsAll();
    QTest::keySequence(form.get(), QKeySequence(QKeySequence::Delete));
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
    QTest::keySequence(form.get(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), elements);
    QTest::keySequence(form.get(), QKeySequence(QKeySequence::Redo));
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
    QTest::keySequence(form.get(), QKeySequence(QKeySequence::Save));
    EXPECT_NE(ReadText(path_), original_);
    EXPECT_FALSE(Marked());
    // The example's comment before its elements has no element left to stand before: the save
    // keeps it before STOP and says so.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"1 comment line of " + path_ +
                                                    " stood before a record the model no longer has: it is "
                                                    "written before STOP."});
}

TEST_F(TMainFormUnsavedTest, CommandsAreEnabledByWhatTheyCanDo)
{
    const auto states = [this] {
        return std::vector<bool>{form->SaveAs1->isEnabled(), form->DataSave->isEnabled(), form->UndoAction->isEnabled(),
                                 form->RedoAction->isEnabled(), form->DeleteAction->isEnabled()};
    };
    using V = std::vector<bool>;
    // Save, Save as, Undo, Redo, Delete.
    EXPECT_EQ(states(), (V{false, false, false, false, false}));
    OpenExample();
    EXPECT_EQ(states(), (V{true, true, false, false, true}));
    DeleteAllElements();
    EXPECT_EQ(states(), (V{true, true, true, false, true}));
    form->UndoAction->trigger();
    EXPECT_EQ(states(), (V{true, true, false, true, true}));
    ui.answers = {true};
    ui.saveAnswers = {Choice::Discard};
    form->CloseAll->trigger();
    EXPECT_EQ(states(), (V{false, false, false, false, false}));
    // Undo with nothing to undo is not offered, so "CommandHistory is empty" cannot appear.
    form->UndoAction->trigger();
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
