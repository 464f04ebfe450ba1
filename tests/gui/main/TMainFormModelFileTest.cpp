// The model file is the user's own, through the main window: a picture renamed to a model file is
// refused and never written over, and runs, which save the model first, keep the file's comments
// and its record names.
#include "main/TMainForm.h"

#include "files/ModelComments.h"
#include "main/TEngineProgressForm.h"
#include "main/support/MainFormFixture.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QMdiArea>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The lines of text that begin with "%", in order.
std::vector<std::string> PercentLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '%' && !CommentLineStore::IsBanner(line)) lines.push_back(line);
    return lines;
}

class TMainFormModelFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("korval-mainform-modelfile-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* name : {"frame_timehistory.ipt", "frame_timehistory_eq.txt"})
            fs::copy_file(fs::path(TestPaths::Examples()) / name, folder_ / name);
        form_ = OpenWindowWithEngine();
    }
    void TearDown() override
    {
        StopEngineRun(*form_);
        ui_.answers = {true};
        form_->CloseAllExecute(nullptr);
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void Open(const std::string& path)
    {
        ui_.fileNames.push_back(path);
        form_->DataReadExecute(nullptr);
    }

    bool WaitForRunEnd() { return WaitForEngineRunEnd(*form_); }

    RecordingUi ui_;
    fs::path folder_;
    std::unique_ptr<TMainForm> form_;
};

// A PNG picture named like a model file: one message names it, the model held before stays with
// its file, no copy is made, and neither Reopen nor a save answered before Close All ever takes
// the picture for the model's file.
TEST_F(TMainFormModelFileTest, APictureNamedLikeAModelFileIsRefusedAndNeverWrittenOver)
{
    const fs::path picture = folder_ / "photo.ipt";
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "PNG"));
    const std::string bytes = ReadFileText(picture);

    // The model held before: the example, its views closed.
    const std::string model = (folder_ / "frame_timehistory.ipt").string();
    Open(model);
    ASSERT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
    form_->MdiArea->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form_->PlaneView, nullptr);
    ui_.messages.clear();

    Open(picture.string());
    // A PNG file's signature ends its second line; its first NUL byte opens the third.
    EXPECT_EQ(ui_.messages,
              std::vector<std::string>{picture.string() + " is not a model file: line 3 holds a NUL byte (a model file "
                                                          "holds text only)"});
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
    EXPECT_NE(NodeDB::Instance()->FindNode("R2"), nullptr);
    EXPECT_EQ(form_->InputFilePath, model);
    EXPECT_EQ(form_->PlaneView, nullptr);
    EXPECT_FALSE(fs::exists(picture.string() + "_COPY"));
    EXPECT_FALSE(fs::exists(picture.string() + "_echo"));

    // Reopen reads the model's own file again; a change, then Close All with Save: the save writes
    // the model's file, never the picture.
    form_->ReopenClick(nullptr);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 6);
    EXPECT_EQ(form_->InputFilePath, model);
    NodeDB::Instance()->AddNodeAt(20.0F, 0.0F, 0.0F);
    form_->ModelChanged();
    ui_.answers = {true};
    ui_.saveAnswers = {PlatformUi::SaveChoice::Save};
    form_->CloseAllExecute(nullptr);
    ASSERT_EQ(ui_.saveQuestions.size(), 1u);
    EXPECT_EQ(ui_.saveQuestions[0].text, "The model has changes that are not saved. Save them to " + model + "?");
    EXPECT_EQ(ReadFileText(picture), bytes);
    EXPECT_FALSE(fs::exists(picture.string() + "_COPY"));
}

// Two runs through Run All with the update answered OK: each saves the model first. The file keeps
// the example's comment lines and its ground-motion record named beside it, and both runs give the
// example's periods; the saved file runs the same in a folder it was moved to.
TEST_F(TMainFormModelFileTest, RunsKeepTheFilesCommentsAndItsRelativeRecordName)
{
    const fs::path path = folder_ / "frame_timehistory.ipt";
    const std::string shipped = ReadFileText(path);
    Open(path.string());
    ASSERT_EQ(form_->InputFilePath, path.string());
    ui_.messages.clear();

    std::string eigen;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ui_.answers = {true, true};
        form_->RunAnalysisExecute(nullptr);
        EXPECT_EQ(ui_.messages, std::vector<std::string>{"The *.ipt has been updated."});
        ui_.messages.clear();
        ASSERT_TRUE(WaitForRunEnd());
        ASSERT_TRUE(form_->LastEngineRunEnd.has_value());
        EXPECT_EQ(form_->LastEngineRunEnd->exitCode, 0) << form_->LastEngineRunEnd->output;

        const std::string saved = ReadFileText(path);
        EXPECT_EQ(PercentLines(saved), PercentLines(shipped));
        EXPECT_NE(saved.find("  frame_timehistory_eq.txt  "), std::string::npos) << saved;
        EXPECT_EQ(saved.find(folder_.string()), std::string::npos) << saved;
        const std::string periods = ReadFileText(folder_ / "frame_timehistory.Eigen");
        EXPECT_NE(periods.find("Period of Mode 1  = 3.0384E-01"), std::string::npos) << periods;
        EXPECT_NE(periods.find("Period of Mode 2  = 1.1606E-01"), std::string::npos) << periods;
        if (run == 2) {
            EXPECT_EQ(periods, eigen);
        }
        eigen = periods;
    }

    // The folder moved: the saved model finds its record beside it.
    const EngineRun moved =
        EngineRun::Run(ReadFileText(path), "frame_timehistory",
                       {{"frame_timehistory_eq.txt", ReadFileText(folder_ / "frame_timehistory_eq.txt")}});
    EXPECT_EQ(moved.exitStatus, 0) << moved.out << moved.err;
    EXPECT_EQ(moved.ReadText(".Eigen"), eigen);
}

// Every file under folder with its bytes (a folder or a link as such), by path.
std::map<std::string, std::string> FilesUnder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_symlink()     ? "link"
                                       : entry.is_directory() ? "folder"
                                                              : ReadFileText(entry.path());
    return files;
}

// "Show *ipt" opens any file of the model, so its dialog starts in the model's folder; without a
// model file it starts in the folder last used, as the model's own Open and Save as dialogs do.
TEST_F(TMainFormModelFileTest, ShowIptStartsInTheModelsFolderAndTheModelDialogsWhereTheLastEnded)
{
    form_->SpeedButton18->click();
    Open((folder_ / "frame_timehistory.ipt").string());
    form_->SpeedButton18->click();
    form_->DataSave->trigger();
    ASSERT_EQ(ui_.fileDialogs.size(), 4u);
    EXPECT_EQ(ui_.fileDialogs[0].startFolder, "");
    EXPECT_EQ(ui_.fileDialogs[1].startFolder, "");
    EXPECT_EQ(ui_.fileDialogs[2].startFolder, folder_.string());
    EXPECT_TRUE(ui_.fileDialogs[3].save);
    EXPECT_EQ(ui_.fileDialogs[3].startFolder, "");
}

// Save as into another folder with a record named "../eq/...": nothing is written or made outside
// the chosen folder, the saved model keeps the name, and one message names the record, where the
// saved model reads it and the model's own.
TEST_F(TMainFormModelFileTest, SaveAsWritesNothingOutsideTheChosenFolder)
{
    const fs::path models = folder_ / "models";
    const fs::path chosen = folder_ / "projects" / "new";
    fs::create_directories(models);
    fs::create_directories(chosen);
    fs::create_directories(folder_ / "eq");
    fs::rename(folder_ / "frame_timehistory_eq.txt", folder_ / "eq" / "frame_timehistory_eq.txt");
    std::string text = ReadFileText(folder_ / "frame_timehistory.ipt");
    const std::string shipped = "GroundAccel EQ frame_timehistory_eq.txt";
    ASSERT_NE(text.find(shipped), std::string::npos);
    text.replace(text.find(shipped), shipped.size(), "GroundAccel EQ ../eq/frame_timehistory_eq.txt");
    std::ofstream(models / "frame.ipt", std::ios::binary) << text;
    fs::remove(folder_ / "frame_timehistory.ipt");

    Open((models / "frame.ipt").string());
    ASSERT_EQ(form_->InputFilePath, (models / "frame.ipt").string());
    const std::map<std::string, std::string> before = FilesUnder(folder_);
    ui_.messages.clear();
    ui_.copies.clear();  // the copy the open keeps
    const std::string saved = (chosen / "frame.ipt").string();
    ui_.fileNames.push_back(saved);
    form_->DataSave->trigger();

    ASSERT_EQ(form_->InputFilePath, saved);
    std::map<std::string, std::string> after = FilesUnder(folder_);
    std::erase_if(after, [&](const auto& file) { return file.first.rfind(chosen.string() + "/", 0) == 0; });
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(folder_ / "projects" / "eq"));
    EXPECT_NE(ReadFileText(saved).find("../eq/frame_timehistory_eq.txt"), std::string::npos);
    EXPECT_TRUE(ui_.copies.empty());
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_EQ(ui_.messages,
              std::vector<std::string>{
                  "The saved model " + saved +
                  " reads its ground-motion record from outside its folder, where the save writes nothing:\n" +
                  (folder_ / "projects" / "eq" / "frame_timehistory_eq.txt").string() +
                  " (the model's record: " + (folder_ / "eq" / "frame_timehistory_eq.txt").string() +
                  ")\nCopy it there before the model is run."});
}

}  // namespace
