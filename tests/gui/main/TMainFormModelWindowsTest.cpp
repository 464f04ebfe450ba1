// The windows on a model's results and files follow their model: the ground-acceleration window
// ("Durnal"), the plot and energy windows, the plastic-hinge display and the text viewers of the
// model's files close when the model is closed or replaced, and a second click on a tool while its
// window is open brings that window forward instead of stacking another on it. The model is the
// time-history example, run by the engine of this build once for the whole suite.
#include "main/TMainForm.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/TPGA_CALCULATE_Form.h"
#include "main/TTextViewerForm.h"
#include "model/support/RecordingUi.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/TShowEnergyForm.h"
#include "results/PlotExport.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of the folder with its size and a hash of its bytes.
std::map<std::string, std::pair<std::size_t, std::size_t>> FolderBytes(const fs::path& folder)
{
    std::map<std::string, std::pair<std::size_t, std::size_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = ReadAll(entry.path());
        files[entry.path().filename().string()] = {bytes.size(), std::hash<std::string>{}(bytes)};
    }
    return files;
}

// How the model goes.
enum class ModelChange { CloseAll, OpenAnother, ImportS2k, Reopen, New };

class MainFormModelWindowsTest : public ::testing::TestWithParam<ModelChange> {
protected:
    static void SetUpTestSuite()
    {
        std::string example = ReadAll(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
        // Element results too, for the plastic-hinge display.
        const std::string flags = "Output OutFlag 1 1 0 2 2 1 1\n";
        const std::size_t at = example.find(flags);
        ASSERT_NE(at, std::string::npos);
        example.replace(at, flags.size(), "Output OutFlag 1 1 0 1 1 1 1\n");
        run_.emplace(EngineRun::Run(
            example, "frame_timehistory",
            {{"frame_timehistory_eq.txt", ReadAll(fs::path(TestPaths::Examples()) / "frame_timehistory_eq.txt")}}));
        ASSERT_EQ(run_->exitStatus, 0) << run_->out << run_->err;
        other_ = MakeTemporaryFolder();
        fs::copy_file(run_->folder / "frame_timehistory.ipt", other_ / "other.ipt");
        fs::copy_file(run_->folder / "frame_timehistory_eq.txt", other_ / "frame_timehistory_eq.txt");
        fs::copy_file(fs::path(TestPaths::GoldenModel()).parent_path() / "frame_column.s2k", other_ / "column.s2k");
        // A user's curve, other than the model's.
        userCurve_ = other_ / "user.txt";
        std::ofstream(userCurve_) << " Displacement      Base Shear \n0     0\n1     50\n2     60\n";
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        if (run_) fs::remove_all(run_->folder, ignored);
        fs::remove_all(other_, ignored);
        run_.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(run_.has_value());
        RegisterDialogs();
        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->show();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.answers = {true};
        if (form->PlaneView != nullptr) form->CloseAllExecute(nullptr);
        form.reset();
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
    }

    static std::string ModelFile() { return run_->modelPath + ".ipt"; }

    // Opens the run model as the user does, its push-over curve written by the plot window's save.
    void OpenRunModel()
    {
        std::error_code ignored;
        fs::remove(run_->modelPath + ".PDCurve", ignored);
        std::vector<float> series{0.0F, 0.0F, 1.0F, 100.0F, 2.0F, 180.0F, 3.0F, 220.0F};
        ASSERT_TRUE(PlotExport::SavePushOverCurve(run_->modelPath, "[NODE]-[R1]-[1]-[1]", "[FGROUP]-[BASE]", series));
        ui.fileNames.push_back(ModelFile());
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, ModelFile());
        ASSERT_EQ(form->ModelBasePath, run_->modelPath);
        ui.messages.clear();
    }

    // The open window made for the class, or null.
    QWidget* Open(DialogName name) const
    {
        MainFormDialog* dialog = form->OpenDialog(name);
        return dialog != nullptr ? dialog->Widget() : nullptr;
    }
    // The shown windows of the main window of the kind.
    template <class Window>
    int Shown() const
    {
        int count = 0;
        for (QWidget* window : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<Window*>(window) != nullptr && window->isVisible()) ++count;
        return count;
    }

    RecordingUi ui;
    std::unique_ptr<TMainForm> form;
    static std::optional<EngineRun> run_;
    static fs::path other_;
    static fs::path userCurve_;
};

std::optional<EngineRun> MainFormModelWindowsTest::run_;
fs::path MainFormModelWindowsTest::other_;
fs::path MainFormModelWindowsTest::userCurve_;

}  // namespace

TEST_P(MainFormModelWindowsTest, TheWindowsOnAModelsResultsAndFilesGoWithTheModel)
{
    OpenRunModel();
    if (HasFatalFailure()) return;

    form->Durnal1->trigger();
    form->SpeedButton30Click(nullptr);  // Plot Function
    form->SpeedButton29Click(nullptr);  // Energy
    QPointer<QWidget> energy = Open(DialogNames::TShowEnergyForm);
    form->SpeedButton23Click(nullptr);  // Show Plastic Hinges
    form->ECHO1Click(nullptr);
    ASSERT_EQ(ui.shownFiles.size(), 1U);
    // The viewer the platform layer opens on the main window.
    QPointer<TTextViewerForm> echo = TTextViewerForm::ShowFile(QString::fromStdString(ui.shownFiles[0]), form.get());
    // "Show *ipt" on the ground-acceleration record beside the model: a file of its own choosing
    // whose name starts as the model's does, not a file of the model.
    const std::string record = (run_->folder / "frame_timehistory_eq.txt").string();
    ui.fileNames.push_back(record);
    form->SpeedButton18Click(nullptr);
    ASSERT_EQ(ui.shownFiles.size(), 2U);
    ASSERT_EQ(ui.shownFiles[1], record);
    QPointer<TTextViewerForm> chosen = TTextViewerForm::ShowFile(QString::fromStdString(record), form.get());
    ASSERT_FALSE(chosen.isNull());
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    QPointer<QWidget> durnal = Open(DialogNames::TPGA_CALCULATE_Form);
    QPointer<QWidget> plots = Open(DialogNames::TDisplayResponseTimeHistoryForm);
    QPointer<QWidget> hinges = Open(DialogNames::TSetPlasticHingeDisplayForm);
    const std::vector<std::pair<std::string, QPointer<QWidget>>> windows{
        {"Durnal", durnal},
        {"plots", plots},
        {"energy", energy},
        {"hinges", hinges},
        {"echo viewer", QPointer<QWidget>(echo.data())},
    };
    for (const auto& [what, window] : windows) {
        ASSERT_FALSE(window.isNull()) << what;
        ASSERT_TRUE(window->isVisible()) << what;
    }
    ASSERT_EQ(dynamic_cast<TPGA_CALCULATE_Form*>(durnal.data())->Curve.displacements.size(), 4U);
    const auto before = FolderBytes(run_->folder);

    switch (GetParam()) {
    case ModelChange::CloseAll:
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
        ASSERT_EQ(form->PlaneView, nullptr);
        break;
    case ModelChange::OpenAnother:
        ui.fileNames.push_back((other_ / "other.ipt").string());
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, (other_ / "other.ipt").string());
        break;
    case ModelChange::ImportS2k:
        ui.fileNames.push_back((other_ / "column.s2k").string());
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, (other_ / "column.s2k").string());
        break;
    case ModelChange::Reopen:
        form->ReopenClick(nullptr);
        ASSERT_EQ(form->InputFilePath, ModelFile());
        break;
    case ModelChange::New:
        ui.answers = {true};
        form->NewFileSpeedButtonClick(nullptr);
        ASSERT_TRUE(form->InputFilePath.empty());
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& [what, window] : windows) EXPECT_TRUE(window.isNull()) << what;
    // A Durnal left over would write the curve the user picks over the closed model's curve file.
    if (auto* left = dynamic_cast<TPGA_CALCULATE_Form*>(durnal.data())) {
        ui.answers = {true};
        ui.fileNames.push_back(userCurve_.string());
        QTest::mouseClick(left->BitBtn4, Qt::LeftButton);
    }
    EXPECT_EQ(Shown<TPGA_CALCULATE_Form>(), 0);
    EXPECT_EQ(Shown<TDisplayResponseTimeHistoryForm>(), 0);
    EXPECT_EQ(Shown<TShowEnergyForm>(), 0);
    EXPECT_EQ(Shown<TTextViewerForm>(), 1);
    EXPECT_FALSE(chosen.isNull());
    delete chosen.data();

    // Durnal opened again belongs to the model open now: it reads no curve of the model of before.
    form->Durnal1->trigger();
    if (auto* again = dynamic_cast<TPGA_CALCULATE_Form*>(Open(DialogNames::TPGA_CALCULATE_Form))) {
        EXPECT_EQ(again->ModelBasePath, form->ModelBasePath);
        if (GetParam() != ModelChange::Reopen) {
            EXPECT_TRUE(again->Curve.displacements.empty());
        }
        again->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A reopen reads the model file again and keeps its reader log; otherwise nothing of the model
    // of before was written.
    if (GetParam() != ModelChange::Reopen) {
        EXPECT_EQ(FolderBytes(run_->folder), before);
    }
}

INSTANTIATE_TEST_SUITE_P(ModelChanges, MainFormModelWindowsTest,
                         ::testing::Values(ModelChange::CloseAll, ModelChange::OpenAnother, ModelChange::ImportS2k,
                                           ModelChange::Reopen, ModelChange::New),
                         [](const ::testing::TestParamInfo<ModelChange>& info) {
                             switch (info.param) {
                             case ModelChange::CloseAll: return std::string("CloseAll");
                             case ModelChange::OpenAnother: return std::string("OpenAnother");
                             case ModelChange::ImportS2k: return std::string("ImportS2k");
                             case ModelChange::Reopen: return std::string("Reopen");
                             case ModelChange::New: return std::string("New");
                             }
                             return std::string();
                         });

namespace {

class MainFormModelWindowsAgainTest : public MainFormModelWindowsTest {};

}  // namespace

// Tools > Durnal, Plot Function, Energy or a text file while its window is open brings that window
// forward (restored when minimized): one window, never a second one stacked on it.
TEST_F(MainFormModelWindowsAgainTest, ASecondClickBringsTheOpenWindowForward)
{
    OpenRunModel();
    if (HasFatalFailure()) return;
    const std::vector<std::pair<DialogName, std::function<void()>>> tools{
        {DialogNames::TPGA_CALCULATE_Form, [this] { form->Durnal1->trigger(); }},
        {DialogNames::TDisplayResponseTimeHistoryForm, [this] { form->SpeedButton30Click(nullptr); }},
        {DialogNames::TShowEnergyForm, [this] { form->SpeedButton29Click(nullptr); }},
    };
    for (const auto& [name, click] : tools) {
        click();
        QPointer<QWidget> first = Open(name);
        ASSERT_FALSE(first.isNull()) << name.String();
        first->showMinimized();
        click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Open(name), first.data()) << name.String();
        ASSERT_FALSE(first.isNull()) << name.String();
        EXPECT_TRUE(first->isVisible()) << name.String();
        EXPECT_FALSE(first->isMinimized()) << name.String();
    }
    EXPECT_EQ(Shown<TPGA_CALCULATE_Form>(), 1);
    EXPECT_EQ(Shown<TDisplayResponseTimeHistoryForm>(), 1);
    EXPECT_EQ(Shown<TShowEnergyForm>(), 1);

    // The echo file asked for twice: its one viewer, read again.
    form->ECHO1Click(nullptr);
    form->ECHO1Click(nullptr);
    ASSERT_EQ(ui.shownFiles.size(), 2U);
    TTextViewerForm* viewer = TTextViewerForm::ShowFile(QString::fromStdString(ui.shownFiles[0]), form.get());
    ASSERT_NE(viewer, nullptr);
    viewer->showMinimized();
    EXPECT_EQ(TTextViewerForm::ShowFile(QString::fromStdString(ui.shownFiles[1]), form.get()), viewer);
    EXPECT_FALSE(viewer->isMinimized());
    EXPECT_EQ(Shown<TTextViewerForm>(), 1);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// Save As gives the model another name: the windows on the files of the old name close, and
// nothing of the old name is written afterwards.
TEST_F(MainFormModelWindowsAgainTest, SaveAsClosesTheWindowsOnTheFilesOfTheOldName)
{
    OpenRunModel();
    if (HasFatalFailure()) return;
    form->Durnal1->trigger();
    form->SpeedButton30Click(nullptr);
    QPointer<QWidget> durnal = Open(DialogNames::TPGA_CALCULATE_Form);
    QPointer<QWidget> plots = Open(DialogNames::TDisplayResponseTimeHistoryForm);
    ASSERT_FALSE(durnal.isNull());
    ASSERT_FALSE(plots.isNull());
    const auto before = FolderBytes(run_->folder);
    const fs::path renamed = other_ / "renamed.ipt";
    ui.fileNames.push_back(renamed.string());
    form->DataSaveExecute(nullptr);
    ASSERT_EQ(form->InputFilePath, renamed.string());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(durnal.isNull());
    EXPECT_TRUE(plots.isNull());
    EXPECT_EQ(FolderBytes(run_->folder), before);
    std::error_code ignored;
    fs::remove(renamed, ignored);
}
