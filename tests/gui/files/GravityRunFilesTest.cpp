// The files of a gravity run: a folder of the run's own beside the model file, the model's result
// files removed as the engine removes them, the run's results moved in under the model's name.
#include "files/GravityRunFiles.h"

#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GravityRunFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("korval-gravity-files-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The names of the files in the folder, sorted.
    std::vector<std::string> Names(const fs::path& where) const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(where))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    RecordingUi ui;
    fs::path folder;
};

TEST_F(GravityRunFilesTest, TheSuffixesOfTheEnginesResultFilesWhateverTheirCase)
{
    const struct {
        const char* rest;
        bool result;
    } cases[] = {
        {".Echo", true},          {".ECHO", true},      {".BRINEL", true},     {".brinel", true},
        {".showNode", true},      {".showNode1", true}, {".SHOWELEM49", true}, {".showEngy", true},
        {".showMode", true},      {".NodeAcc", true},   {".Eigen", true},      {".DamageIndex", true},
        {".ipt", false},          {".ipt_echo", false}, {".ipt_COPY", false},  {".PDCurve", false},
        {".showNode1a", false},   {".Echo.ipt", false}, {"2.Echo", false},     {".showEngy1", false},
        {".NodeAccRecord", true}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GravityRunFiles::IsResultSuffix(c.rest), c.result) << c.rest;
}

// The model's result files go in every case of their suffix, the chunk files too; the model file,
// its own copies and the files of other models named alike stay.
TEST_F(GravityRunFilesTest, RemoveResultsTakesTheModelsResultFilesOnly)
{
    const std::vector<std::string> results = {"frame.Echo",       "frame.ECHO",    "frame.BRINEL", "frame.showNode1",
                                              "frame.showElem12", "frame.Element", "frame.Eigen",  "frame.showMode"};
    const std::vector<std::string> others = {"frame.ipt",       "frame.ipt_COPY", "frame.ipt_echo",
                                             "frame.PDCurve",   "frame2.Echo",    "frame.Echo.ipt",
                                             "frame.Echo.Echo", "Frame.Echo",     "frame.showNode1x"};
    for (const std::string& name : results) WriteText(folder / name, "old\n");
    for (const std::string& name : others) WriteText(folder / name, "kept\n");
    GravityRunFiles::RemoveResults((folder / "frame").string());
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder), expected);
}

// Every run gets a folder of its own inside the folder of the runs beside the model file; the
// variant is named after the model; a run's folder goes with it, the folder of the runs with the
// last one.
TEST_F(GravityRunFilesTest, EachRunHasAFolderOfItsOwnThatGoesWithIt)
{
    const std::string base = (folder / "frame").string();
    std::unique_ptr<GravityRunFiles> first = GravityRunFiles::Make(base);
    std::unique_ptr<GravityRunFiles> second = GravityRunFiles::Make(base);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(first->RunFolder(), second->RunFolder());
    for (const GravityRunFiles* run : {first.get(), second.get()}) {
        EXPECT_EQ(fs::path(run->RunFolder()).parent_path(), folder / ".korval-runs");
        EXPECT_TRUE(fs::is_directory(run->RunFolder()));
        EXPECT_EQ(run->VariantPath(), (fs::path(run->RunFolder()) / "frame.ipt").string());
        EXPECT_EQ(run->VariantBasePath(), (fs::path(run->RunFolder()) / "frame").string());
        EXPECT_EQ(run->WorkingFolder(), folder.string());
        EXPECT_EQ(run->ModelBasePath(), base);
    }
    WriteText(first->VariantPath(), "variant\n");
    const std::string firstFolder = first->RunFolder();
    first.reset();
    EXPECT_FALSE(fs::exists(firstFolder));
    EXPECT_TRUE(fs::is_directory(second->RunFolder()));
    second.reset();
    EXPECT_FALSE(fs::exists(folder / ".korval-runs"));
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
}

// A model named without its folder: the runs go into the working folder of the program.
TEST_F(GravityRunFilesTest, AModelInTheCurrentFolderHasItsRunsThere)
{
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    std::unique_ptr<GravityRunFiles> run = GravityRunFiles::Make("frame");
    fs::current_path(before);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->WorkingFolder(), folder.string());
    EXPECT_EQ(fs::path(run->RunFolder()).parent_path(), folder / ".korval-runs");
}

TEST_F(GravityRunFilesTest, AFolderThatCannotBeMadeIsNamed)
{
    // A file where the folder of the runs would be.
    WriteText(folder / ".korval-runs", "a file\n");
    EXPECT_EQ(GravityRunFiles::Make((folder / "frame").string()), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind(
                  "Cannot make a folder for the gravity run in " + (folder / ".korval-runs").string() + ": ", 0),
              0u)
        << ui.messages[0];
}

// The run's results replace the model's: the old ones go (also those the run did not write), the
// run's are moved in under the model's name; the variant itself and other files of the run stay
// out of the model's folder.
TEST_F(GravityRunFilesTest, TakeResultsReplacesTheModelsResultsWithTheRuns)
{
    const std::string base = (folder / "frame").string();
    for (const char* name : {"frame.Echo", "frame.ECHO", "frame.Eigen", "frame.BRINEL", "frame.showNode2"})
        WriteText(folder / name, "old\n");
    WriteText(folder / "frame.ipt", "the model\n");
    std::unique_ptr<GravityRunFiles> run = GravityRunFiles::Make(base);
    ASSERT_NE(run, nullptr);
    const fs::path runFolder = run->RunFolder();
    WriteText(run->VariantPath(), "the variant\n");
    for (const char* name : {"frame.Echo", "frame.BRINEL", "frame.showNode1", "frame.Element"})
        WriteText(runFolder / name, std::string("new ") + name + "\n");
    WriteText(runFolder / "frame.4711.p3dtmp", "scratch\n");

    EXPECT_TRUE(run->TakeResults());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Names(folder), (std::vector<std::string>{".korval-runs", "frame.BRINEL", "frame.Echo", "frame.Element",
                                                       "frame.ipt", "frame.showNode1"}));
    EXPECT_EQ(ReadText(folder / "frame.BRINEL"), "new frame.BRINEL\n");
    EXPECT_EQ(ReadText(folder / "frame.Echo"), "new frame.Echo\n");
    EXPECT_EQ(ReadText(folder / "frame.ipt"), "the model\n");
    run.reset();
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"frame.BRINEL", "frame.Echo", "frame.Element", "frame.ipt",
                                                       "frame.showNode1"}));
}

// A result file that cannot be moved is named; the step totals do not follow it, and the run's
// folder keeps what was not moved.
TEST_F(GravityRunFilesTest, AResultThatCannotBeMovedIsNamedAndTheRunsFolderStays)
{
    const std::string base = (folder / "frame").string();
    std::unique_ptr<GravityRunFiles> run = GravityRunFiles::Make(base);
    ASSERT_NE(run, nullptr);
    const fs::path runFolder = run->RunFolder();
    WriteText(runFolder / "frame.Echo", "new\n");
    WriteText(runFolder / "frame.BRINEL", "new\n");
    // A folder of a result file's name with a file in it cannot be replaced by the file.
    fs::create_directories(folder / "frame.Echo");
    WriteText(folder / "frame.Echo" / "inside", "x\n");

    EXPECT_FALSE(run->TakeResults());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Cannot move the result file " + (runFolder / "frame.Echo").string() + " to " +
                                       (folder / "frame.Echo").string() + ": ",
                                   0),
              0u)
        << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("The results of the gravity run are in " + runFolder.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "frame.BRINEL"));
    run.reset();
    EXPECT_TRUE(fs::is_regular_file(runFolder / "frame.BRINEL"));
    // No clearing takes the kept results.
    GravityRunFiles::ClearLeftovers(base);
    std::unique_ptr<GravityRunFiles> next = GravityRunFiles::Make(base);
    EXPECT_TRUE(fs::is_regular_file(runFolder / "frame.BRINEL"));
}

// What a run leaves when its program ends without clearing up (a crash, a kill) goes at the next
// clearing: a folder whose owner file nobody holds locked, a folder without one, an owner file
// without its folder. A run another program holds (its owner file locked), a run of this program
// and a kept run stay; a run whose program has ended goes at the clearing after.
TEST_F(GravityRunFilesTest, LeftoversGoAndRunsThatAreOwnedOrKeptStay)
{
    const std::string base = (folder / "frame").string();
    const fs::path runs = folder / ".korval-runs";
    std::unique_ptr<GravityRunFiles> live = GravityRunFiles::Make(base);
    ASSERT_NE(live, nullptr);
    const std::string own = fs::path(live->RunFolder()).filename().string();
    struct Left {
        const char* name;
        bool folder;
        const char* owner;  // the owner file's text; null: none
        bool stays;
    };
    const Left lefts[] = {
        {"crash1", true, "", false},       // a crashed program's run
        {"nohold", true, nullptr, false},  // no owner file
        {"lonely", false, "", false},      // an owner file without its folder
        {"other1", true, "", true},        // another program's live run (locked below)
        {"keptrs", true, "kept", true},    // a run whose results could not be moved out
    };
    for (const Left& left : lefts) {
        if (left.folder) {
            fs::create_directories(runs / left.name);
            WriteText(runs / left.name / "frame.ipt", "variant\n");
        }
        if (left.owner != nullptr) WriteText(runs / (std::string(left.name) + ".owner"), left.owner);
    }
    // The other program's lock, through a descriptor of its own.
    const int other = ::open((runs / "other1.owner").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    GravityRunFiles::ClearLeftovers(base);
    std::vector<std::string> expected{own, own + ".owner"};
    for (const Left& left : lefts) {
        if (!left.stays) continue;
        expected.push_back(left.name);
        expected.push_back(std::string(left.name) + ".owner");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(runs), expected);
    EXPECT_TRUE(fs::is_regular_file(runs / "other1" / "frame.ipt"));

    // The other program has ended: the next run clears its folder as it is made.
    ::close(other);
    std::unique_ptr<GravityRunFiles> next = GravityRunFiles::Make(base);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(fs::exists(runs / "other1"));
    EXPECT_FALSE(fs::exists(runs / "other1.owner"));
    EXPECT_TRUE(fs::is_directory(live->RunFolder()));
    EXPECT_TRUE(fs::is_directory(runs / "keptrs"));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
