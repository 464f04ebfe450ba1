// The ground-motion records a model names go along when the model is saved into another folder:
// copied when they are not there yet, replaced only on the user's word, and named when the saved
// model will not find them.
#include "files/RecordFiles.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

void Put(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class RecordFilesTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        oldFolder = directory / "old";
        newFolder = directory / "new";
        fs::create_directories(oldFolder);
        fs::create_directories(newFolder);
    }

    // A model of two time-history cases and a ground-motion pattern kept as text, its records
    // named relatively (a bare name, a name in a subfolder, names in angle brackets) and one
    // absolutely.
    std::string WriteModel(const std::string& absoluteRecord)
    {
        const std::string text =
            "KORVAL\nRecords\nkN\nm\n"
            "ControlData    GeometricNL  1\n"
            "GUI_Analysis  Dynamic  Newmark  EQ1  el.txt  1  9.81  1  <records/y dir.txt>  1  9.81  1  " +
            absoluteRecord +
            "  1  9.81  1  0.01  100  0  0  0  ON\n"
            "GUI_Analysis  Dynamic  Newmark  EQ2  gone.txt  1  1  1  none 0 0 0  el.txt  1  1  1  "
            "0.01  100  0  0  0  ON\n"
            "GUI_Analysis  Dynamic  Newmark  EQ3  same.txt  1  1  1  other.txt  1  1  1  none 0 0 0  "
            "0.01  100  0  0  0  ON\n"
            "LoadPattern  GroundAccel  EXTRA  kept.txt  1  1\n"
            "Node  N1  0  0  0\n"
            "STOP\n";
        const fs::path path = oldFolder / "frame.ipt";
        Put(path, text);
        return path.string();
    }

    fs::path oldFolder;
    fs::path newFolder;
};

TEST_F(RecordFilesTest, SaveAsIntoAnotherFolderTakesTheRelativeRecordsAlong)
{
    const fs::path absolute = directory / "library" / "z.txt";
    Put(absolute, "0 0\n1 3\n");
    const std::string oldModel = WriteModel(absolute.string());
    Put(oldFolder / "el.txt", "0 0\n0.01 1\n");
    Put(oldFolder / "records" / "y dir.txt", "0 0\n0.01 2\n");
    Put(oldFolder / "same.txt", "0 0\n0.01 4\n");
    Put(oldFolder / "other.txt", "0 0\n0.01 5\n");
    Put(oldFolder / "kept.txt", "0 0\n0.01 6\n");
    // Already in the new folder: the same record, and another file of a record's name.
    Put(newFolder / "same.txt", "0 0\n0.01 4\n");
    Put(newFolder / "other.txt", "another file\n");

    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        fs::remove(newFolder / "el.txt");
        fs::remove_all(newFolder / "records");
        fs::remove(newFolder / "kept.txt");
        Put(newFolder / "other.txt", "another file\n");
        RecordingUi ui;
        ui.answers = {replace};
        ModelFile::OpenResult opened = ModelFile::Open(session, oldModel);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(RecordFiles::RecordNames(), (Strings{"el.txt", "records/y dir.txt", absolute.string(), "gone.txt",
                                                       "same.txt", "other.txt", "kept.txt"}));
        const std::string newModel = (newFolder / "frame.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, newModel), ModelFile::SaveStatus::Saved);
        ui.messages.clear();

        const RecordFiles::CarryReport report = RecordFiles::CarryRecords(oldModel, newModel);
        EXPECT_EQ(report.copied, replace ? (Strings{"el.txt", "records/y dir.txt", "other.txt", "kept.txt"})
                                         : (Strings{"el.txt", "records/y dir.txt", "kept.txt"}));
        EXPECT_EQ(report.declined, replace ? Strings{} : Strings{"other.txt"});
        EXPECT_EQ(report.missing, Strings{"gone.txt"});
        for (const char* name : {"el.txt", "records/y dir.txt", "kept.txt", "same.txt"})
            EXPECT_EQ(ReadWhole(newFolder / name), ReadWhole(oldFolder / name)) << name;
        EXPECT_EQ(ReadWhole(newFolder / "other.txt"), replace ? ReadWhole(oldFolder / "other.txt") : "another file\n");
        // The absolute record is not copied.
        EXPECT_FALSE(fs::exists(newFolder / "z.txt"));
        EXPECT_FALSE(fs::exists(newFolder / "library"));

        // One question, for the other file of a record's name.
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, (newFolder / "other.txt").string() + " is another file than the record " +
                                            (oldFolder / "other.txt").string() +
                                            " of the model. Replace it with the model's record?");
        EXPECT_EQ(ui.questions[0].caption, "Please note!");
        // Copies through the platform layer, a replaced file overwritten.
        std::vector<std::string> copied;
        for (const RecordingUi::Copy& copy : ui.copies) {
            EXPECT_EQ(copy.from, (oldFolder / fs::path(copy.to).lexically_relative(newFolder)).string());
            EXPECT_EQ(copy.overwrite, copy.to == (newFolder / "other.txt").string());
            copied.push_back(fs::path(copy.to).lexically_relative(newFolder).string());
        }
        EXPECT_EQ(copied, report.copied);
        // The record the model names but the old folder does not hold is named.
        EXPECT_EQ(ui.messages, Strings{"The saved model " + newModel + " will not find its ground-motion record:\n" +
                                       (newFolder / "gone.txt").string() + "\nPut it there before the model is run."});
        ModelFile::ClearModel(session);
    }
}

// Every file under folder with its bytes, by path.
std::map<std::string, std::string> FilesUnder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        std::ifstream in(entry.path(), std::ios::binary);
        files[path] = entry.is_symlink()     ? "link"
                      : entry.is_directory() ? "folder"
                                             : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// A record named out of the folder the model is saved into ("../eq/el.txt", a name through a link
// to another folder) is neither copied nor given folders there: the message names it, with the
// model's own record, and no question is asked. Such a record already there, the same file, is
// left alone and not named; a missing one is named as missing.
TEST_F(RecordFilesTest, RecordsNamedOutOfTheChosenFolderAreNamedNotCopied)
{
    const fs::path chosen = directory / "projects" / "new";
    fs::create_directories(chosen);
    fs::create_directories(directory / "elsewhere");
    fs::create_directory_symlink(directory / "elsewhere", chosen / "linked");
    Put(directory / "eq" / "el.txt", "0 0\n0.01 1\n");
    Put(directory / "eq" / "other.txt", "0 0\n0.01 2\n");
    Put(directory / "projects" / "eq" / "other.txt", "another file\n");
    Put(directory / "lib" / "same.txt", "0 0\n0.01 3\n");
    Put(directory / "projects" / "lib" / "same.txt", "0 0\n0.01 3\n");
    Put(oldFolder / "linked" / "lk.txt", "0 0\n0.01 4\n");
    const fs::path oldModel = oldFolder / "frame.ipt";
    Put(oldModel, "KORVAL\nRecords\nkN\nm\n"
                  "ControlData    GeometricNL  1\n"
                  "GUI_Analysis  Dynamic  Newmark  EQ1  ../eq/el.txt  1  9.81  1  ../eq/other.txt  1  9.81  1  "
                  "../lib/same.txt  1  9.81  1  0.01  100  0  0  0  ON\n"
                  "LoadPattern  GroundAccel  L  linked/lk.txt  1  1\n"
                  "LoadPattern  GroundAccel  G  ../eq/gone.txt  1  1\n"
                  "Node  N1  0  0  0\n"
                  "STOP\n");
    RecordingUi ui;
    ModelFile::OpenResult opened = ModelFile::Open(session, oldModel.string());
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string newModel = (chosen / "frame.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, newModel), ModelFile::SaveStatus::Saved);
    // Everything but the chosen folder, which the save itself has written.
    const auto outsideChosen = [&] {
        std::map<std::string, std::string> files = FilesUnder(directory);
        std::erase_if(files, [&](const auto& file) { return file.first.rfind(chosen.string() + "/", 0) == 0; });
        return files;
    };
    const std::map<std::string, std::string> before = outsideChosen();
    ui.messages.clear();

    const RecordFiles::CarryReport report = RecordFiles::CarryRecords(oldModel.string(), newModel);
    EXPECT_EQ(report.outside, (Strings{"../eq/el.txt", "../eq/other.txt", "linked/lk.txt"}));
    EXPECT_EQ(report.missing, Strings{"../eq/gone.txt"});
    EXPECT_TRUE(report.copied.empty());
    EXPECT_TRUE(report.declined.empty());
    EXPECT_EQ(outsideChosen(), before);
    EXPECT_FALSE(fs::exists(directory / "projects" / "eq" / "el.txt"));
    EXPECT_TRUE(fs::is_empty(directory / "elsewhere"));
    EXPECT_TRUE(ui.copies.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.messages,
              Strings{"The saved model " + newModel + " will not find its ground-motion record:\n" +
                      (chosen / "../eq/gone.txt").string() + "\nPut it there before the model is run.\n\n" +
                      "The saved model " + newModel +
                      " reads 3 of its ground-motion records from outside its folder, where the save writes "
                      "nothing:\n" +
                      (directory / "projects/eq/el.txt").string() + " (the model's record: " +
                      (directory / "eq/el.txt").string() + ")\n" + (directory / "projects/eq/other.txt").string() +
                      " (the model's record: " + (directory / "eq/other.txt").string() + ")\n" +
                      (chosen / "linked/lk.txt").string() + " (the model's record: " +
                      (oldFolder / "linked/lk.txt").string() + ")\nCopy them there before the model is run."});
    EXPECT_EQ(RecordFiles::OutsideRecordsText({"../eq/el.txt"}, oldModel.string(), newModel),
              "The saved model " + newModel +
                  " reads its ground-motion record from outside its folder, where the save writes nothing:\n" +
                  (directory / "projects/eq/el.txt").string() + " (the model's record: " +
                  (directory / "eq/el.txt").string() + ")\nCopy it there before the model is run.");
    EXPECT_EQ(RecordFiles::OutsideRecordsText({}, oldModel.string(), newModel), "");
}

// Nothing is copied or asked when the model stays in its folder or had no file, nor for a
// model without relative records.
TEST_F(RecordFilesTest, NothingMovesWithinTheFolderOrWithoutAFileBefore)
{
    RecordingUi ui;
    const std::string oldModel = WriteModel((directory / "z.txt").string());
    ModelFile::OpenResult opened = ModelFile::Open(session, oldModel);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string sameFolder = (oldFolder / "copy.ipt").string();
    const std::string sameFolderOtherSpelling = (oldFolder / ".." / "old" / "copy.ipt").string();
    for (const auto& [from, to] : {std::pair{oldModel, sameFolder}, std::pair{oldModel, sameFolderOtherSpelling},
                                   std::pair{std::string(), (newFolder / "frame.ipt").string()}}) {
        const RecordFiles::CarryReport report = RecordFiles::CarryRecords(from, to);
        EXPECT_TRUE(report.copied.empty() && report.declined.empty() && report.missing.empty()) << from << " " << to;
    }
    EXPECT_TRUE(ui.copies.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::is_empty(newFolder));

    // Several missing records are named in one message.
    const std::string newModel = (newFolder / "frame.ipt").string();
    EXPECT_EQ(RecordFiles::MissingRecordsText({"a.txt", "b/c.txt"}, newModel),
              "The saved model " + newModel + " will not find 2 of its ground-motion records:\n" +
                  (newFolder / "a.txt").string() + "\n" + (newFolder / "b/c.txt").string() +
                  "\nPut them there before the model is run.");
    EXPECT_EQ(RecordFiles::MissingRecordsText({}, newModel), "");
}

}  // namespace
