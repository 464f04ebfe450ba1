// File > Open of a foreign text model (".s2k" in any case): the window's reader, title, unit
// selector and views, and the model held before when the file cannot be read.
#include "main/TMainForm.h"

#include "base/units/UnitControlCenter.h"
#include "files/ReadSAP7XX.h"
#include "main/support/MainWindowProbe.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path DataFile(const std::string& name) { return fs::path(TestPaths::GoldenModel()).parent_path() / name; }

std::string CurrentUnits()
{
    const auto* units = UnitControlCenter::Instance();
    return UnitControlCenter::NameOf(units->CurrentForceUnit()) + "-" +
           UnitControlCenter::NameOf(units->CurrentLengthUnit());
}

// The shell step reads the first joint of every shell line as a number, so that a letter there
// stops the import in the shell step.
class StrictShells : public ReadSAP7XX {
public:
    void ReadShellAreas() override
    {
        ReadSAP7XX::ReadShellAreas();
        for (unsigned line : TableLines("SHELL")) {
            currentLine = line;
            if (TokenCount(line) > 3) ToDoubleStrict(TextFrom(Token(line, 1), 3));
        }
    }
};

class TMainFormS2KTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("korval-mainform-s2k-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        form_ = std::make_unique<TMainForm>();
        form_->ClearModel();
        form_->show();
    }
    void TearDown() override
    {
        ui_.answers = {true};
        form_->CloseAllExecute(nullptr);
        form_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Copy(const std::string& fixture, const std::string& name) const
    {
        const fs::path target = folder_ / name;
        fs::copy_file(DataFile(fixture), target, fs::copy_options::overwrite_existing);
        return target.string();
    }

    void Open(const std::string& path)
    {
        ui_.fileNames.push_back(path);
        form_->DataReadExecute(nullptr);
    }

    // A model held without views: one node, in kgf and cm.
    void HoldAModel()
    {
        UnitControlCenter::Instance()->Read("kgf", "cm");
        auto node = std::make_unique<Node>(1, 1.0F, 2.0F, 3.0F);
        node->name = "KEEP";
        NodeDB::Instance()->AdoptNode(std::move(node));
    }

    void ExpectTheModelHeldBefore()
    {
        const Node* kept = NodeDB::Instance()->FindNode("KEEP");
        ASSERT_NE(kept, nullptr);
        EXPECT_FLOAT_EQ(kept->x, 1);
        EXPECT_FLOAT_EQ(kept->y, 2);
        EXPECT_FLOAT_EQ(kept->z, 3);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 1);
        EXPECT_EQ(CurrentUnits(), "kgf-cm");
        EXPECT_EQ(form_->PlaneView, nullptr);
        EXPECT_EQ(form_->View3D, nullptr);
        EXPECT_TRUE(form_->InputFilePath.empty());
        // The model held is still unsaved work: the caption keeps its marker.
        EXPECT_EQ(form_->Caption(), QString("KORVAL"));
        EXPECT_EQ(form_->windowTitle(), QString("*KORVAL"));
    }

    RecordingUi ui_;
    fs::path folder_;
    std::unique_ptr<TMainForm> form_;
};

TEST_F(TMainFormS2KTest, AnUpperCaseExtensionIsImportedWithTheTitleTheUnitPairAndTheViews)
{
    // The file writes its units in capitals ("KN", "M").
    const std::string path = Copy("frame_column.s2k", "column.S2K");
    Open(path);

    EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.front();
    ASSERT_EQ(ui_.copies.size(), 1u);
    EXPECT_EQ(ui_.copies[0].from, path);
    EXPECT_EQ(ui_.copies[0].to, path + "_COPY");
    EXPECT_NE(dynamic_cast<const ReadSAP7XX*>(MainWindowProbe::ModelReader(*form_).get()), nullptr);
    EXPECT_EQ(form_->AnalysisTitle, "SAP7XX");
    EXPECT_EQ(form_->UnitComboBox->currentText(), QString("kN-m"));
    EXPECT_EQ(CurrentUnits(), "kN-m");
    EXPECT_EQ(form_->InputFilePath, path);
    EXPECT_EQ(form_->ModelBasePath, (folder_ / "column").string());
    EXPECT_NE(form_->PlaneView, nullptr);
    EXPECT_NE(form_->View3D, nullptr);
    EXPECT_EQ(form_->windowTitle().toStdString().rfind("KORVAL - SE-" + path + "  [", 0), 0u);
}

TEST_F(TMainFormS2KTest, AFileThatCannotBeReadLeavesTheModelHeldBefore)
{
    HoldAModel();
    const std::string path = (folder_ / "gone.s2k").string();
    Open(path);
    EXPECT_EQ(ui_.messages, std::vector<std::string>{"Cannot open file sample " + path});
    ExpectTheModelHeldBefore();
}

TEST_F(TMainFormS2KTest, AFailingStepLeavesTheModelHeldBefore)
{
    HoldAModel();
    form_->ForeignReaderFactory = [] { return std::unique_ptr<AbsReader>(std::make_unique<StrictShells>()); };
    Open(Copy("frame_failing.s2k", "failing.s2k"));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].rfind("Shells\nline 27: S2 J=X 2 4 3\n", 0), 0u) << ui_.messages[0];
    ExpectTheModelHeldBefore();
}

// Files that give no model are refused with one message: the model held before stays, the file is
// left as it was, and neither a copy of it nor an input file is written.
TEST_F(TMainFormS2KTest, AFileThatGivesNoModelIsRefusedAndNothingIsWritten)
{
    const struct {
        const char* fixture;
        const char* says;  // what the one message says after the path
    } cases[] = {
        {"s2k_table_form.s2k", " is an s2k file in the table form (line 3: TABLE: \"PROGRAM CONTROL\")"},
        {"s2k_table_rows.s2k", " is an s2k file in the table form (line 2: Joint=1 "},
        {"s2k_no_joints.s2k", " was not imported: it has no joints"},
        {"s2k_binary_png.s2k", " was not imported: it has no joints"},
    };
    for (const auto& c : cases) {
        form_->ClearModel();
        ui_.messages.clear();
        ui_.copies.clear();
        HoldAModel();
        const std::string path = Copy(c.fixture, c.fixture);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();

        Open(path);
        ASSERT_EQ(ui_.messages.size(), 1u) << c.fixture;
        EXPECT_EQ(ui_.messages[0].rfind(path + c.says, 0), 0u) << ui_.messages[0];
        EXPECT_NE(ui_.messages[0].find("The import reads s2k files in the keyword form"), std::string::npos);
        ExpectTheModelHeldBefore();
        EXPECT_TRUE(ui_.copies.empty()) << c.fixture;

        std::ifstream again(path, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), bytes);
        for (const auto& entry : fs::directory_iterator(folder_)) {
            EXPECT_NE(entry.path().extension(), ".ipt") << entry.path();
            EXPECT_EQ(entry.path().string().find("_COPY"), std::string::npos) << entry.path();
        }
        fs::remove(path);
    }
}

// A section the engine could not run with is not imported: one message after the import names it
// and the members that use it; the rest of the model is there.
TEST_F(TMainFormS2KTest, SectionsPassedOverAreNamedWithTheirMembers)
{
    const std::string path = Copy("s2k_zero_section.s2k", "zero.s2k");
    Open(path);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0],
              "4 records of " + path +
                  " were not imported:\n"
                  "line 14: Section ZERO: its area (A=) is zero or negative; the section is not imported\n"
                  "line 15: Section NOMAT: no material (MAT=) is given; the section is not imported\n"
                  "line 18: FRAME B1: section ZERO is not imported; the element has no section\n"
                  "line 19: FRAME B2: section NOMAT is not imported; the element has no section");
    EXPECT_EQ(form_->InputFilePath, path);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 3);
    ASSERT_EQ(ui_.copies.size(), 1u);
    EXPECT_EQ(ui_.copies[0].to, path + "_COPY");
}

}  // namespace
