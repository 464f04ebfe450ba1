// The table of the forms of a model file the open refuses, row by row: the analysis program's run
// of each example (a stop, or a run the model cannot hold), the open's message for it, whole, and
// the model held before, whose save stays the same bytes. The maintainers' reference lists every
// row: its rule, its example lines and its message.
#include "files/ModelFileRefusals.h"

#include "files/ModelFile.h"
#include "files/support/EngineRulesFixture.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ModelFileRefusalsTest : public EngineRulesFileTest {
protected:
    RecordingUi ui;
};

TEST_F(ModelFileRefusalsTest, EachExampleIsRefusedWithItsMessageAndTheModelHeldStays)
{
    // The model held while the examples are opened: the loaded cantilever, with records and
    // engine lines of both kinds.
    ASSERT_TRUE(Open(ModelFileRefusals::BaseText(ModelFileRefusals::Base::LoadedCantilever)).read.completed);
    const std::string held = SaveTwice();
    for (const ModelFileRefusals::Row& row : ModelFileRefusals::Rows()) {
        SCOPED_TRACE(row.rule);
        const std::string file = ModelFileRefusals::ExampleFile(row);
        ASSERT_NE(file, ModelFileRefusals::BaseText(row.base)) << "the example's lines did not go in";
        const EngineRun run = EngineRun::Run(file);
        const bool stops = run.exitStatus == 1;
        EXPECT_TRUE(stops || run.exitStatus == 0) << run.err;

        ASSERT_TRUE(Open(held).read.completed);
        const std::string path = (directory / "REFUSED.ipt").string();
        WriteFileText(path, file);
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_TRUE(opened.read.opened);
        EXPECT_FALSE(opened.read.completed);
        EXPECT_EQ(opened.read.message, row.message);
        EXPECT_EQ(SaveTwice(), held);
    }
}

// Each base opens whole and its save runs as the file ran: the examples differ from a file the
// program takes by their lines alone.
TEST_F(ModelFileRefusalsTest, EachBaseOpensAndItsSaveRunsAsTheFileRan)
{
    for (const auto base : {ModelFileRefusals::Base::Portal, ModelFileRefusals::Base::LoadedCantilever}) {
        const std::string file = ModelFileRefusals::BaseText(base);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_TRUE(opened.read.notes.empty());
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 0);
        ExpectRunsAlike(file, SaveTwice(), {".showNode1", ".Element"});
    }
}

// The maintainers' reference names every row's rule, each of its example lines and its message.
TEST_F(ModelFileRefusalsTest, TheReferenceListsEveryRow)
{
    const std::string reference =
        ReadFileText(std::filesystem::path(TestPaths::InputReference()).parent_path() / "model-file-refusals.md");
    for (const ModelFileRefusals::Row& row : ModelFileRefusals::Rows()) {
        SCOPED_TRACE(row.rule);
        EXPECT_NE(reference.find(row.rule), std::string::npos);
        std::string lines = row.lines;
        for (std::size_t end; (end = lines.find('\n')) != std::string::npos; lines.erase(0, end + 1)) {
            std::string line = lines.substr(0, end);
            for (char& c : line)
                if (static_cast<unsigned char>(c) < 32) c = '?';
            EXPECT_NE(reference.find(line), std::string::npos) << line;
        }
        std::string message = row.message;
        for (std::size_t end; (end = message.find('\n')) != std::string::npos;) message.replace(end, 1, " / ");
        for (char& c : message)
            if (static_cast<unsigned char>(c) < 32) c = '?';
        EXPECT_NE(reference.find(message), std::string::npos) << message;
    }
}

}  // namespace
