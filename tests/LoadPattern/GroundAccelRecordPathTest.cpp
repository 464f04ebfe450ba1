// Where the engine looks for a ground-motion record: a relative record name is relative to the
// folder of the input file, so a model runs the same from any working folder; an absolute name
// is the file it names.

#include "AnalysisMethod/DynamicResults.h"
#include "LoadPattern/GroundAccel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using dynamic_results::InputFile;
using dynamic_results::Record;

namespace {

TEST(GroundAccelRecordPath, ARelativeNameIsTakenFromTheInputFilesFolder)
{
    const struct {
        const char* record;
        const char* model;  // the model path as the engine is given it (no extension)
        const char* path;
    } cases[] = {
        {"el.txt", "/jobs/m1", "/jobs/el.txt"},
        {"records/el.txt", "/jobs/m1", "/jobs/records/el.txt"},
        {"../shared/el.txt", "/jobs/m1", "/jobs/../shared/el.txt"},
        {"el.txt", "jobs/m1", "jobs/el.txt"},
        {"el.txt", "../jobs/m1", "../jobs/el.txt"},
        // A model in the working folder: the name as written.
        {"el.txt", "m1", "el.txt"},
        // An absolute name stays.
        {"/data/el.txt", "/jobs/m1", "/data/el.txt"},
        {"/data/el.txt", "m1", "/data/el.txt"},
        {"my record.txt", "/jobs/a b/m1", "/jobs/a b/my record.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroundAccel::RecordPath(c.record, c.model), c.path) << c.record << " of " << c.model;
}

// A bar on a spring under the record "eq.txt" (a pulse of 1), output at every step.
std::string BarUnder(const std::string& recordName)
{
    return InputFile({"Node 1 0 0 0", "Node 2 1 0 0", "DOF 1 -1 -1 -1 -1 -1 -1", "DOF 2 0 0 0 -1 -1 -1",
                      "Mass 2 10 10 10", "Material Elastic E 1000", "Element Truss T 1 2 E 1",
                      "LoadPattern GroundAccel EQ " + recordName + " 1 1",
                      "Analysis Dynamic Newmark EQ 1 None 0 None 0 0.01 40 0 0", "Output OutFlag 1 1 0 2 2 1 1"});
}

const std::string kPulse = Record({{0.0, 0.0}, {0.05, 1.0}, {0.1, -1.0}, {10.0, 0.0}});
// Another record of the same name in the working folder, which the run must not read.
const std::string kDecoy = Record({{0.0, 0.0}, {0.05, 5.0}, {0.1, 2.0}, {10.0, 0.0}});

// The model and its record in one folder, the engine started from another folder that holds a
// record of the same name: the run reads the model's record, and gives what the run in the
// model's own folder gives, for an absolute and a relative model path and for an absolute
// record name.
TEST(GroundAccelRecordPath, AModelRunsFromAnotherWorkingFolderWithItsOwnRecord)
{
    const EngineRun reference = EngineRun::Run(BarUnder("eq.txt"), "MODEL", {{"eq.txt", kPulse}});
    ASSERT_EQ(reference.exitStatus, 0) << reference.out << reference.err;
    const double expected = LastNodeResponse(reference, 2, 1, 0);
    ASSERT_NE(expected, 0.0);

    const fs::path modelFolder = MakeTemporaryFolder();
    WriteFileText(modelFolder / "eq.txt", kPulse);
    fs::create_directories(modelFolder / "records");
    WriteFileText(modelFolder / "records" / "eq.txt", kPulse);
    const std::string absoluteRecord = (modelFolder / "records" / "eq.txt").string();
    const struct {
        const char* what;
        std::string recordName;
        bool relativeModelPath;
    } cases[] = {
        {"bare record name, absolute model path", "eq.txt", false},
        {"bare record name, relative model path", "eq.txt", true},
        {"record in a subfolder", "records/eq.txt", false},
        {"record in a subfolder, relative model path", "records/eq.txt", true},
        {"absolute record", absoluteRecord, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string model = (modelFolder / "MODEL").string();
        WriteFileText(model + ".ipt", BarUnder(c.recordName));
        // Both folders lie side by side under the tests' temporary folder.
        const std::string argument = c.relativeModelPath ? "../" + modelFolder.filename().string() + "/MODEL" : model;
        EngineRun run = EngineRun::RunWithArguments({argument}, {{"eq.txt", kDecoy}});
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        run.modelPath = model;
        EXPECT_DOUBLE_EQ(LastNodeResponse(run, 2, 1, 0), expected);
    }

    // No record beside the model: the run stops naming the file it looked for, and does not
    // read the working folder's file of that name.
    WriteFileText(modelFolder / "MODEL.ipt", BarUnder("missing.txt"));
    const EngineRun missing =
        EngineRun::RunWithArguments({(modelFolder / "MODEL").string()}, {{"missing.txt", kDecoy}});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(
        missing.err.find("Fail to open time history file.\nFile: " + (modelFolder / "missing.txt").string() + "\n"),
        std::string::npos)
        << missing.err;
    fs::remove_all(modelFolder);
}

}  // namespace
