// The model file stays the user's own: its comment lines come back from every save before the
// records they stood before, the lines after STOP stay, ground-motion record names stay as
// written, and a file that is no model file is refused without a store touched.
#include "files/ModelComments.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of text that begin with "%" (the examples' comment lines), in order.
std::vector<std::string> PercentLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(text))
        if (!line.empty() && line[0] == '%' && !CommentLineStore::IsBanner(line)) lines.push_back(line);
    return lines;
}

// The line after the first line equal to `line` in text, its tokens one blank apart; empty when
// there is none.
std::string LineAfter(const std::string& text, const std::string& line)
{
    const std::vector<std::string> lines = LinesOf(text);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != line) continue;
        std::string squeezed;
        std::istringstream tokens(lines[i + 1]);
        for (std::string token; tokens >> token;) squeezed += (squeezed.empty() ? "" : " ") + token;
        return squeezed;
    }
    return {};
}

class ModelFileCommentsTest : public ModelFileTest {
protected:
    // Opens text as a model file, saves it as <name>_1.ipt, opens that and saves it as <name>_2.ipt;
    // both saves must give the same bytes. Returns the first save.
    std::string SavedTwice(const std::string& name, const std::string& text)
    {
        const std::string source = WriteFile(name + ".ipt", text);
        const ModelFile::OpenResult first = ModelFile::Open(session, source);
        EXPECT_TRUE(first.read.completed) << first.read.message;
        const std::string once = (directory / (name + "_1.ipt")).string();
        EXPECT_EQ(ModelFile::SaveAs(session, once), ModelFile::SaveStatus::Saved);
        const ModelFile::OpenResult second = ModelFile::Open(session, once);
        EXPECT_TRUE(second.read.completed) << second.read.message;
        const std::string twice = (directory / (name + "_2.ipt")).string();
        EXPECT_EQ(ModelFile::SaveAs(session, twice), ModelFile::SaveStatus::Saved);
        const std::string bytes = ReadBytes(once);
        EXPECT_EQ(bytes, ReadBytes(twice)) << name;
        return bytes;
    }
};

const std::string kHeader = "KORVAL\nComments\nkN\nm\n";

// Each block comes back before the record it stood before, however the save writes that record;
// blank lines inside a block stay, the program's own banners are not doubled, the lines after
// STOP stay as they are.
TEST_F(ModelFileCommentsTest, CommentsComeBackBeforeTheirRecords)
{
    struct Case {
        const char* name;
        std::string text;
        // Each block's first line and the start of the line that must follow its last line in the
        // save (tokens one blank apart).
        std::vector<std::pair<std::string, std::string>> before;
        // A piece of the save, when the lines' order alone does not show the case.
        std::string piece;
    };
    const Case cases[] = {
        {"before_a_node_written_otherwise",
         kHeader + "% column base\nNode N1 0.0   0 0\n% column top\n#   h = 3.5 m\nNode N2 0 3.50 0\nSTOP\n",
         {{"% column base", "Node N1 0 0 0"}, {"#   h = 3.5 m", "Node N2 0 3.5 0"}},
         ""},
        {"blank_lines_inside_a_block",
         kHeader + "\n% first\n\n% second\n\nNode  N1  0  0  0\nSTOP\n",
         {{"% second", "Node N1 0 0 0"}},
         "\n% first\n\n% second\nNode"},
        {"before_stop_and_after_it",
         kHeader + "Node  N1  0  0  0\n% the end\nSTOP\nnotes after the model\n% and more\n",
         {{"% the end", "STOP"}, {"STOP", "notes after the model"}, {"notes after the model", "% and more"}},
         ""},
        // Two records of one text: each keeps its own comment.
        {"before_the_second_of_two_identical_lines",
         kHeader + "Node  N1  0  0  0\n% first request\nOutput  NodeFile  a.txt  N1\n% second request\n"
                   "Output  NodeFile  a.txt  N1\nSTOP\n",
         {},
         "% first request\nOutput NodeFile a.txt N1\n% second request\nOutput NodeFile a.txt N1\n"},
        {"before_a_material_under_the_programs_banner",
         kHeader +
             "% MATERIAL DATA %\n% steel of the frame\nMaterial  Elastic  STEEL  2e+08\nNode  N1  0  0  0\nSTOP\n",
         {{"% steel of the frame", "Material Elastic STEEL 2e+08"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const std::string saved = SavedTwice(c.name, c.text);
        for (const auto& [first, next] : c.before) {
            EXPECT_EQ(LineAfter(saved, first).rfind(next, 0), 0u) << first << "\n" << saved;
        }
        if (!c.piece.empty()) {
            EXPECT_NE(saved.find(c.piece), std::string::npos) << saved;
        }
        // Every comment line of the file is in the save once, in the file's order.
        EXPECT_EQ(PercentLines(saved), PercentLines(c.text)) << saved;
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    }
}

// The lines the program writes that are no records are the ones a read does not keep as comments:
// a model holding every kind of record writes no other, so its comments are not doubled by saves.
TEST_F(ModelFileCommentsTest, TheProgramsOwnNonRecordLinesAreNotKeptAsComments)
{
    RecordingUi ui;
    const std::string path = WriteFile("golden.ipt", ReadBytes(TestPaths::GoldenModel()));
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    EXPECT_TRUE(CommentLineStore::Instance()->Empty());
    const std::vector<std::string> lines = LinesOf(ModelFile::BodyText(session));
    ASSERT_GT(lines.size(), 100u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> tokens = AbsReader::SplitTokens(lines[i]);
        if (!tokens.empty() && !CommentLineStore::IsRecord(tokens)) {
            EXPECT_TRUE(CommentLineStore::IsBanner(lines[i])) << lines[i];
        }
    }
}

// A record the model no longer has: its comment goes to the head of its keyword's lines; with no
// line of the keyword left, before STOP, and the save says so once.
TEST_F(ModelFileCommentsTest, ACommentWhoseRecordIsGoneMovesAndTheSaveSaysSoOnce)
{
    RecordingUi ui;
    const std::string source = WriteFile("gone.ipt", kHeader + "Node  N1  0  0  0\n"
                                                               "% the top node\n"
                                                               "Node  N2  0  3  0\n"
                                                               "STOP\n");
    ASSERT_TRUE(ModelFile::Open(session, source).read.completed);
    NodeDB& nodes = *NodeDB::Instance();
    nodes.RemoveNode(nodes.FindNode("N2"));
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(LineAfter(ReadBytes(source), "% the top node").rfind("Node N1", 0), 0u) << ReadBytes(source);
    EXPECT_TRUE(ui.messages.empty());

    nodes.RemoveNode(nodes.FindNode("N1"));
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(LineAfter(ReadBytes(source), "% the top node"), "STOP") << ReadBytes(source);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"1 comment line of " + source +
                                                    " stood before a record the model no longer has: it is written "
                                                    "before STOP."});
    // Once: the next save keeps it there without a word.
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(LineAfter(ReadBytes(source), "% the top node"), "STOP");
    // A new model has no comments.
    ModelFile::ClearModel(session);
    EXPECT_TRUE(CommentLineStore::Instance()->Empty());
}

// The gravity runs' variant is no save of the model: a comment before a record the variant leaves
// out (the engine line of a mode-shape case) is not reported, and the next save writes it where
// the model file has it.
TEST_F(ModelFileCommentsTest, AGravityVariantLeavesTheCommentsWhereTheNextSaveWritesThem)
{
    RecordingUi ui;
    const std::string source = WriteFile("modes.ipt", kHeader + "Node  N1  0  0  0\n"
                                                                "Node  N2  0  3  0\n"
                                                                "% the modes\n"
                                                                "Analysis ModeShape 2 1 2 0.05 0.05\n"
                                                                "STOP\n");
    ASSERT_TRUE(ModelFile::Open(session, source).read.completed);
    ui.messages.clear();
    const std::string variant = (directory / "variant.ipt").string();
    for (auto write : {ModelFile::SaveGravityOnly, ModelFile::SaveWithoutBraces}) {
        ASSERT_EQ(write(session, variant), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(LineAfter(ReadBytes(variant), "% the modes"), "STOP") << ReadBytes(variant);
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(LineAfter(ReadBytes(source), "% the modes").rfind("Analysis ModeShape", 0), 0u) << ReadBytes(source);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// The example with its closed-form answers in comments and its ground-motion record named
// beside it: a save keeps every comment line in order and the record's name as written, the
// saved file runs in a folder of its own (the model moved) and gives the engine's results of the
// file as shipped, and a second save and run give the same again.
TEST_F(ModelFileCommentsTest, TheTimeHistoryExampleKeepsItsCommentsAndRecordNameThroughTwoSavesAndRuns)
{
    RecordingUi ui;
    const fs::path examples(TestPaths::Examples());
    const std::string shipped = ReadBytes((examples / "frame_timehistory.ipt").string());
    const std::string record = ReadBytes((examples / "frame_timehistory_eq.txt").string());
    const std::vector<std::pair<std::string, std::string>> files = {{"frame_timehistory_eq.txt", record}};
    const EngineRun original = EngineRun::Run(shipped, "frame_timehistory", files);
    ASSERT_EQ(original.exitStatus, 0) << original.out << original.err;
    const std::string eigen = original.ReadText(".Eigen");
    ASSERT_NE(eigen.find("Period of Mode 1  = 3.0384E-01"), std::string::npos) << eigen;

    const std::string path = WriteFile("frame_timehistory.ipt", shipped);
    WriteFile("frame_timehistory_eq.txt", record);
    std::string previous;
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
        ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
        const std::string saved = ReadBytes(path);
        EXPECT_EQ(PercentLines(saved), PercentLines(shipped));
        // The closed-form block still stands before the first node.
        EXPECT_EQ(LineAfter(saved, "% the time history runs its 2.0 s in 200 steps of 0.01 s."), "%%%%%%%%%%%%%%%%"
                                                                                                 "%%%%%%%%%%%%%%%%"
                                                                                                 "%%%%%%%%%%%%%%%%"
                                                                                                 "%%%%%%%%%%%%%%%%"
                                                                                                 "%%%%%%%%%%%%%%%%");
        EXPECT_NE(saved.find("GroundAccel  Dynamic2_XGndMot  frame_timehistory_eq.txt  1  1\n"), std::string::npos)
            << saved;
        EXPECT_EQ(saved.find(directory.string()), std::string::npos) << saved;
        if (save == 2) {
            EXPECT_EQ(saved, previous);
        }
        previous = saved;

        const EngineRun run = EngineRun::Run(saved, "frame_timehistory", files);
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        EXPECT_EQ(run.ReadText(".Eigen"), eigen);
        // The roof's sway at the last step, as the file as shipped gives it (the save may write
        // the elements in another order, which changes the sums in their last bits only).
        const double sway = LastNodeResponse(original, 6, 5, 0);
        EXPECT_NEAR(LastNodeResponse(run, 6, 5, 0), sway, 1e-9 * std::fabs(sway));
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// Files that are no model files are refused with one message naming them (and, for binary
// content, the line of its first NUL byte); the model held before stays and the file is not
// touched.
TEST_F(ModelFileCommentsTest, AFileThatIsNoModelFileIsRefusedAndTheModelStays)
{
    const std::string held = WriteFile("held.ipt", kHeader + "Node  N1  0  0  0\nNode  N2  5  0  0\nSTOP\n");
    const std::string nul = " holds a NUL byte (a model file holds text only)";
    const std::string noWord =
        ": its first line does not begin with \"KORVAL\" (the analysis program refuses such a file)";
    const struct {
        const char* name;
        std::string bytes;
        std::string why;  // after "<path> is not a model file"
    } cases[] = {
        {"picture.ipt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), ": line 3" + nul},
        {"notes.ipt", "Shopping list\nfor Sunday\nmilk\nbread\neggs 12\n", noWord},
        // An engine file whose first line lacks the product word: the engine refuses it too.
        {"engine.ipt", "MODEL\nTitle\nkN\nm\nnode N1 0 0 0\nSTOP\n", noWord},
        {"nul_late_in_the_first_block.ipt",
         "KORVAL\nTitle\nkN\nm\nNode N1 0 0 0\n" + std::string(3000, ' ') + "\n\n" + std::string(1, '\0') + "STOP\n",
         ": line 8" + nul},
        {"nul_first.ipt", std::string(1, '\0') + "KORVAL\nTitle\nkN\nm\nNode N1 0 0 0\nSTOP\n", ": line 1" + nul},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, held).read.completed);
        const std::string path = WriteFile(c.name, c.bytes);
        EXPECT_TRUE(ReadKORVAL::IsNotModelFile(path));
        const ModelFile::OpenResult opened = ModelFile::Open(session, path);
        EXPECT_FALSE(opened.read.completed);
        EXPECT_EQ(ui.messages, std::vector<std::string>{path + " is not a model file" + c.why});
        EXPECT_EQ(opened.read.message, path + " is not a model file" + c.why);
        EXPECT_EQ(ReadKORVAL::NotModelFileMessage(path), path + " is not a model file" + c.why);
        EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 2);
        EXPECT_EQ(session.InputFilePath, held);
        EXPECT_EQ(ReadBytes(path), c.bytes);
        EXPECT_FALSE(fs::exists(path + "_echo"));
    }
    // Model files: the program's own, and an engine file with the product word in any case.
    EXPECT_FALSE(ReadKORVAL::IsNotModelFile(held));
    EXPECT_FALSE(ReadKORVAL::IsNotModelFile(WriteFile("lower.ipt", "korval\nTitle\nkN\nm\nnode N1 0 0 0\nSTOP\n")));
    // A file that cannot be read is left to the read, which says so.
    EXPECT_FALSE(ReadKORVAL::IsNotModelFile((directory / "missing.ipt").string()));
}

}  // namespace
