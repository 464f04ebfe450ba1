// Nothing a model file gives the engine is lost by opening it in the program and saving it: every
// bundled example and every model of the file tests' data folder is opened, saved, and run by the
// engine program as the original and as the saved file. Both runs end with the same exit status
// and give the same periods, node histories and final displacements (the node result files
// compared to the printed digit; element files may list the elements in another order). A second
// open and save writes the same bytes. The hybrid-test example stops at its test without a
// laboratory, the same way in both runs. After each open the area loads are spread as the main
// window spreads them; the data folder holds a floor of each mode (to the beams and to the nodes).
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// The models: the examples and the file tests' data models.
std::vector<fs::path> Models()
{
    std::vector<fs::path> models;
    const fs::path data = fs::path(TestPaths::GoldenModel()).parent_path();
    for (const fs::path& folder : {fs::path(TestPaths::Examples()), data})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".ipt") models.push_back(entry.path());
    std::sort(models.begin(), models.end());
    return models;
}

// The files a model reads beside itself: those named after it ("<model>_eq.txt", "<model>_K.txt").
Files RecordFiles(const fs::path& model)
{
    Files files;
    const std::string prefix = model.stem().string() + "_";
    for (const auto& entry : fs::directory_iterator(model.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && entry.path().extension() != ".ipt")
            files.emplace_back(name, ReadFileText(entry.path()));
    }
    return files;
}

// The node results of a run: the history, envelope and step files of the nodes, and every named
// result file (the named files list their nodes or elements by name), compared as printed; the
// binary node steps and mode shapes (doubles after a count of 4 bytes in ".showMode") compared
// to far below the printed digits, since the elements may be summed in another order. The
// periods of ".Eigen" are compared on their own.
const char* const NodeSuffixes[] = {".NodeAbsDisp",  ".NodeDisRecord", ".NodeVelRecord", ".NodeAccRecord",
                                    ".NodeEnvelope", ".showNode1",     ".showMode"};

// The first double of the two binary files (from byte skip on) that differs by more than the
// tolerance, as a text; empty when none does and the sizes agree.
std::string BinaryDifference(const std::string& a, const std::string& b, std::size_t skip)
{
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    if (a.compare(0, skip, b, 0, skip) != 0) return "the leading bytes differ";
    for (std::size_t at = skip; at + sizeof(double) <= a.size(); at += sizeof(double)) {
        double x = 0, y = 0;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        if (std::fabs(x - y) > 1e-7 * std::max(std::fabs(x), std::fabs(y)) + 1e-15)
            return "byte " + std::to_string(at) + ": " + std::to_string(x) + " and " + std::to_string(y);
    }
    return {};
}

std::string Periods(const EngineRun& run)
{
    if (!run.HasResult(".Eigen")) return {};
    std::istringstream in(run.ReadText(".Eigen"));
    std::string line, periods;
    while (std::getline(in, line))
        if (line.find("Period of Mode") != std::string::npos) periods += line + "\n";
    return periods;
}

// Runs the engine on the model as given and as saved (each with its record files, the model
// named "MODEL.ipt"): both end alike and give the same periods and node results.
void ExpectSameRuns(const Files& originalFiles, const Files& savedFiles)
{
    std::string savedText;
    for (const auto& [name, text] : savedFiles)
        if (name == "MODEL.ipt") savedText = text;
    const EngineRun before = EngineRun::RunWithArguments({"MODEL"}, originalFiles);
    const EngineRun after = EngineRun::RunWithArguments({"MODEL"}, savedFiles);
    ASSERT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err << "\n" << savedText;
    if (before.exitStatus != 0) {
        EXPECT_EQ(after.LastErrorLine(), before.LastErrorLine());
    }
    EXPECT_EQ(Periods(after), Periods(before));

    std::set<std::string> inputs;
    for (const auto& [name, text] : originalFiles) inputs.insert(name);
    for (const std::string& name : before.Files()) {
        if (inputs.count(name) != 0 || name == ".stdout" || name == ".stderr") continue;
        const bool named = name.compare(0, 6, "MODEL.") != 0;
        bool node = false;
        for (const char* suffix : NodeSuffixes) node = node || name == std::string("MODEL") + suffix;
        if (!named && !node) continue;
        SCOPED_TRACE(name);
        const fs::path result = after.folder / name;
        ASSERT_TRUE(fs::exists(result)) << "the saved model's run lacks it";
        const std::string was = ReadFileText(before.folder / name), is = ReadFileText(result);
        const bool binary = name == "MODEL.showNode1" || name == "MODEL.showMode";
        if (binary)
            EXPECT_EQ(BinaryDifference(was, is, name == "MODEL.showMode" ? 4 : 0), "");
        else
            EXPECT_TRUE(was == is) << "the results differ";
    }
}

class ModelFileRoundTripEngineTest : public ModelFileTest {
protected:
    // Opens the model text (as ORIGINAL.ipt in folder, beside its record files, already there)
    // and saves it as MODEL.ipt; a second open and save gives the same bytes, and the engine runs
    // the saved model as the original. savedText: what the first save wrote.
    void ExpectOpenSaveKeepsTheRuns(const fs::path& folder, const std::string& original, const Files& records,
                                    std::string& savedText)
    {
        const std::string copy = (folder / "ORIGINAL.ipt").string();
        WriteFileText(copy, original);
        const ModelFile::OpenResult opened = ModelFile::Open(session, copy);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_TRUE(opened.read.errorLog.empty());
        // The main window spreads the area loads after every open.
        SpreadAreaLoads();
        const std::string saved = (folder / "MODEL.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        savedText = ReadFileText(saved);

        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, saved).read.completed);
        SpreadAreaLoads();
        const std::string again = (folder / "AGAIN.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadFileText(again), savedText);

        Files originalFiles = records, savedFiles = records;
        originalFiles.emplace_back("MODEL.ipt", original);
        savedFiles.emplace_back("MODEL.ipt", savedText);
        ExpectSameRuns(originalFiles, savedFiles);
    }
};

TEST_F(ModelFileRoundTripEngineTest, SavedModelsRunAsTheOriginals)
{
    const std::vector<fs::path> models = Models();
    ASSERT_GE(models.size(), 11U);
    for (const fs::path& model : models) {
        SCOPED_TRACE(model.filename().string());
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const Files records = RecordFiles(model);
        const fs::path folder = directory / model.stem();
        fs::create_directories(folder);
        for (const auto& [name, text] : records) WriteFileText(folder / name, text);

        // Opened where it lies (its record files beside it), saved beside the copies.
        std::string savedText;
        ExpectOpenSaveKeepsTheRuns(folder, ReadFileText(model), records, savedText);
    }
}

// Two ground-motion patterns of one name, the name the time history's case gives its own: the
// engine runs the later (the record), the open makes the case of it and keeps the earlier (a
// record of zeros) as text, and every save keeps the case's pattern where the engine takes it.
TEST_F(ModelFileRoundTripEngineTest, AKeptGroundMotionOfTheCasesNameNeverReplacesItsRecord)
{
    RecordingUi ui;
    const fs::path model = fs::path(TestPaths::Examples()) / "frame_timehistory.ipt";
    std::string original = ReadFileText(model);
    const std::string ground = "LoadPattern GroundAccel EQ frame_timehistory_eq.txt 1 1\n";
    const std::string dynamic = "Analysis Dynamic Newmark EQ ";
    ASSERT_NE(original.find(ground), std::string::npos);
    ASSERT_NE(original.find(dynamic), std::string::npos);
    original.replace(original.find(ground), ground.size(),
                     "LoadPattern GroundAccel Dynamic2_XGndMot zero_eq.txt 1 1\n"
                     "LoadPattern GroundAccel Dynamic2_XGndMot frame_timehistory_eq.txt 1 1\n");
    original.replace(original.find(dynamic), dynamic.size(), "Analysis Dynamic Newmark Dynamic2_XGndMot ");

    Files records = RecordFiles(model);
    records.emplace_back("zero_eq.txt", "0 0\n1 0\n2 0\n");
    const fs::path folder = directory / "twice";
    fs::create_directories(folder);
    for (const auto& [name, text] : records) WriteFileText(folder / name, text);
    std::string savedText;
    ExpectOpenSaveKeepsTheRuns(folder, original, records, savedText);
    // The earlier line stays, as it was.
    EXPECT_NE(savedText.find("LoadPattern GroundAccel Dynamic2_XGndMot zero_eq.txt 1 1\n"), std::string::npos)
        << savedText;
}

}  // namespace
