// The dialogs that act on the model or its selection go with the model: File > Open of another
// model, Reopen, Close All and New close every open one (the divide dialog, the load and group
// displays, the inclined-plane editor, the selection dialog), while the display settings, which
// hold nothing of the model, stay. An open that is cancelled or refused changes no model, and
// every dialog stays as it was. The grid dialog of a new model left open goes when a file is
// opened in its place, and leaves the opened model's title alone.
#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How the model goes.
enum class ModelChange { OpenAnother, Reopen, CloseAll, New };

class TMainFormModelDialogsTest : public ::testing::TestWithParam<ModelChange> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        RegisterDialogs();
        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->show();
        for (const char* example : {"frame_damper.ipt", "frame_portal.ipt"})
            fs::copy_file(fs::path(TestPaths::Examples()) / example, Path(example));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.answers = {true};
        if (form->PlaneView != nullptr) form->CloseAllExecute(nullptr);
        form.reset();
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string Path(const std::string& name) const { return (fs::path(folder_.path().toStdString()) / name).string(); }

    // File > Open of the file (an empty name: the file dialog cancelled).
    void Open(const std::string& path)
    {
        ui.fileNames.push_back(path);
        form->DataRead->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window of the dialog made last under the class.
    QPointer<QWidget> Made(DialogName name) const
    {
        MainFormDialog* dialog = form->OpenDialog(name);
        return dialog != nullptr ? dialog->Widget() : nullptr;
    }

    RecordingUi ui;
    std::unique_ptr<TMainForm> form;

private:
    QTemporaryDir folder_;
};

}  // namespace

TEST_P(TMainFormModelDialogsTest, DialogsOnTheModelGoWithItAndOnlyWithIt)
{
    Open(Path("frame_damper.ipt"));
    ASSERT_EQ(form->InputFilePath, Path("frame_damper.ipt"));
    ASSERT_NE(form->PlaneView, nullptr);

    // Each dialog opened through its menu command, as the user opens it.
    LineElement* damper = ElementDB::Instance()->FindLineElementByName("D");
    ASSERT_NE(damper, nullptr);
    form->SelectedLineElements = {damper};
    form->DivideElem->trigger();
    const QPointer<QWidget> divide = Made(DialogNames::TDivideElemForm);
    form->ShowLoadCase1->trigger();
    form->ShowGroup->trigger();
    form->EditInclinedPlane1->trigger();
    form->Search1->trigger();
    form->SetDisplayItems1->trigger();
    const std::vector<std::pair<const char*, QPointer<QWidget>>> onTheModel{
        {"divide", divide},
        {"load display", Made(DialogNames::TSetLoadDisplayForm)},
        {"group display", Made(DialogNames::TSeDisplayGroupForm)},
        {"inclined planes", Made(DialogNames::TEditInclinedPlaneForm)},
        {"selection", Made(DialogNames::TSelectionForm)},
    };
    const QPointer<QWidget> displayItems = Made(DialogNames::TSetDisplayItemForm);
    for (const auto& [what, window] : onTheModel) {
        ASSERT_FALSE(window.isNull()) << what;
        ASSERT_TRUE(window->isVisible()) << what;
    }
    ASSERT_FALSE(displayItems.isNull());
    ui.messages.clear();

    // The file dialog cancelled, and a file that is no model refused: the model stays, and so
    // does every dialog.
    const std::string refused = Path("refused.ipt");
    std::ofstream(refused, std::ios::binary) << std::string("KORVAL\nNUL\0bytes\nkN\nm\nSTOP\n", 27);
    for (const std::string& path : {std::string(), refused}) {
        SCOPED_TRACE(path.empty() ? "cancelled" : "refused");
        Open(path);
        EXPECT_EQ(form->InputFilePath, Path("frame_damper.ipt"));
        EXPECT_EQ(ElementDB::Instance()->FindLineElementByName("D"), damper);
        for (const auto& [what, window] : onTheModel) {
            ASSERT_FALSE(window.isNull()) << what;
            EXPECT_TRUE(window->isVisible()) << what;
        }
        EXPECT_FALSE(displayItems.isNull());
    }
    ASSERT_EQ(ui.messages.size(), 1U);  // the refusal

    switch (GetParam()) {
    case ModelChange::OpenAnother:
        Open(Path("frame_portal.ipt"));
        ASSERT_EQ(form->InputFilePath, Path("frame_portal.ipt"));
        break;
    case ModelChange::Reopen:
        form->Reopen1->trigger();
        ASSERT_EQ(form->InputFilePath, Path("frame_damper.ipt"));
        break;
    case ModelChange::CloseAll:
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
        ASSERT_EQ(form->PlaneView, nullptr);
        break;
    case ModelChange::New:
        ui.answers = {true};
        form->NewFileSpeedButtonClick(nullptr);
        ASSERT_TRUE(form->InputFilePath.empty());
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& [what, window] : onTheModel) EXPECT_TRUE(window.isNull() || !window->isVisible()) << what;
    EXPECT_TRUE(divide.isNull());
    ASSERT_FALSE(displayItems.isNull());
    EXPECT_TRUE(displayItems->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ModelChanges, TMainFormModelDialogsTest,
                         ::testing::Values(ModelChange::OpenAnother, ModelChange::Reopen, ModelChange::CloseAll,
                                           ModelChange::New),
                         [](const ::testing::TestParamInfo<ModelChange>& info) {
                             switch (info.param) {
                             case ModelChange::OpenAnother: return std::string("OpenAnother");
                             case ModelChange::Reopen: return std::string("Reopen");
                             case ModelChange::CloseAll: return std::string("CloseAll");
                             case ModelChange::New: return std::string("New");
                             }
                             return std::string();
                         });

namespace {

class TMainFormNewModelDialogTest : public TMainFormModelDialogsTest {};

}  // namespace

// File > New Model, its grid dialog left open, then File > Open: the grid dialog goes (its OK would
// build a frame into the opened model), and the opened model keeps the title its file gives.
TEST_F(TMainFormNewModelDialogTest, TheGridDialogOfANewModelGoesWhenAFileIsOpened)
{
    ui.inputs.push_back(std::string("A new frame"));
    form->NewFileSpeedButtonClick(nullptr);
    const QPointer<QWidget> grid = Made(DialogNames::TGridForm);
    ASSERT_FALSE(grid.isNull());
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(form->AnalysisTitle, "A new frame");

    Open(Path("frame_damper.ipt"));
    ASSERT_EQ(form->InputFilePath, Path("frame_damper.ipt"));
    EXPECT_TRUE(grid.isNull());
    EXPECT_EQ(form->AnalysisTitle, "One-storey frame with a diagonal viscous damper, in free vibration");
    EXPECT_FALSE(form->ModelChanged());
}
