#include "base/ModelPaths.h"

#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using ModelPaths::ModelFileKind;

TEST(ModelPaths, TheReaderIsChosenByTheLastThreeCharactersWhateverTheirCase)
{
    const struct {
        const char* path;
        ModelFileKind kind;
    } cases[] = {
        {"/m/frame.ipt", ModelFileKind::Input},
        {"/m/frame.IPT", ModelFileKind::Input},
        {"/m/frame.Ipt", ModelFileKind::Input},
        {"/m/frame.s2k", ModelFileKind::Foreign},
        {"/m/frame.S2K", ModelFileKind::Foreign},
        {"/m/frame.txt", ModelFileKind::Other},
        {"/m/frame.ipt_COPY", ModelFileKind::Other},
        {"pt", ModelFileKind::Other},
        {"", ModelFileKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(ModelPaths::KindOf(c.path), c.kind) << c.path;
}

TEST(ModelPaths, TheOpenCopyKeepsTheExtensionAndAppendsCOPY)
{
    EXPECT_EQ(ModelPaths::OpenCopyPath("/Work/Frame.IPT"), "/Work/Frame.IPT_COPY");
}

TEST(ModelPaths, ASuffixIsFoundWhateverItsCaseWhileTheModelPathKeepsItsCase)
{
    const fs::path folder = MakeTemporaryFolder();
    WriteFileText(folder / "Frame.Echo", "echo\n");
    WriteFileText(folder / "Frame.Eigen", "eigen\n");
    WriteFileText(folder / "Frame.ipt_echo", "log\n");
    const std::string base = (folder / "Frame").string();

    EXPECT_EQ(ModelPaths::FindWithSuffix(base, ".ECHO"), base + ".Echo");
    EXPECT_EQ(ModelPaths::FindWithSuffix(base, ".EIGEN"), base + ".Eigen");
    EXPECT_EQ(ModelPaths::FindWithSuffix(base, ".ipt_echo"), base + ".ipt_echo");
    EXPECT_EQ(ModelPaths::FindWithSuffix(base, ".ENERGY"), "");
    // The model's own name is not matched case-blind.
    EXPECT_EQ(ModelPaths::FindWithSuffix((folder / "FRAME").string(), ".ECHO"), "");
    EXPECT_EQ(ModelPaths::FindWithSuffix((folder / "Fram").string(), "e.ECHO"), (folder / "Frame.Echo").string());
    // A folder of that name is no file.
    fs::create_directory(folder / "Frame.ENERGY");
    EXPECT_EQ(ModelPaths::FindWithSuffix(base, ".ENERGY"), "");
    fs::remove_all(folder);
}

// A dialog for the model's own files starts in the model's folder, named by the model file or by
// its base path; without a model file, or with its folder gone, in the folder last used (empty).
TEST(ModelPaths, ADialogForTheModelsFilesStartsInTheModelsFolder)
{
    const fs::path folder = MakeTemporaryFolder();
    const fs::path current = fs::current_path();
    const struct {
        std::string modelPath;
        std::string folder;
    } cases[] = {
        {(folder / "Frame.ipt").string(), folder.string()},
        {(folder / "Frame").string(), folder.string()},
        {(folder / "sub" / ".." / "Frame.ipt").string(), folder.string()},
        {"Frame.ipt", current.string()},
        {(folder / "gone" / "Frame.ipt").string(), ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ModelPaths::DialogFolder(c.modelPath), c.folder) << c.modelPath;
    fs::remove_all(folder);
}
