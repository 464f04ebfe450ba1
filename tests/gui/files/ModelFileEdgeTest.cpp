// Damaged model files: every record of the golden model cut short, records naming nodes and
// records that do not exist. None may crash the read; a file the reader takes gives a model that
// saves, reopens and saves again to the same bytes, and a file it refuses leaves the model held
// before as it was.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

class ModelFileEdgeTest : public ModelFileTest {
protected:
    // Opens text; when the read completes, the model saves, reopens and saves again identically;
    // when it does not, the model held before (the golden model) is back.
    void Check(const std::string& text, const std::string& what)
    {
        SCOPED_TRACE(what);
        RecordingUi ui;
        ModelFile::ClearModel(session);
        ASSERT_TRUE(ModelFile::Open(session, golden).read.completed);
        const std::string held = ModelFile::BodyText(session);

        const std::string path = WriteFile("damaged.ipt", text);
        ModelFile::OpenResult opened = ModelFile::Open(session, path);
        ASSERT_TRUE(opened.read.opened);
        if (!opened.read.completed) {
            EXPECT_FALSE(ui.messages.empty());
            EXPECT_EQ(ModelFile::BodyText(session), held);
            return;
        }
        const std::string first = (directory / "first.ipt").string();
        const std::string second = (directory / "second.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, first), ModelFile::SaveStatus::Saved);
        ASSERT_TRUE(ModelFile::Open(session, first).read.completed);
        ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadWhole(second), ReadWhole(first));
    }

    void SetUp() override
    {
        ModelFileTest::SetUp();
        golden = WriteFile("golden.ipt", ReadWhole(TestPaths::GoldenModel()));
        lines = Lines(ReadWhole(golden));
    }

    std::string golden;
    std::vector<std::string> lines;
};

// Every command line of the golden file cut to fewer tokens: one, two, half and all but one.
TEST_F(ModelFileEdgeTest, ShortRecordsOfEveryKind)
{
    for (std::size_t n = 2; n < lines.size(); ++n) {
        const std::vector<std::string> tokens = AbsReader::SplitTokens(lines[n]);
        if (tokens.size() < 2 || tokens[0] == "STOP") continue;
        std::set<std::size_t> cuts = {1, 2, tokens.size() / 2, tokens.size() - 1};
        for (std::size_t cut : cuts) {
            if (cut == 0 || cut >= tokens.size()) continue;
            std::string shortLine;
            for (std::size_t k = 0; k < cut; ++k) shortLine += (k == 0 ? "" : "  ") + tokens[k];
            std::vector<std::string> damaged = lines;
            damaged[n] = shortLine;
            Check(Join(damaged), "line " + std::to_string(n + 1) + " cut to: " + shortLine);
        }
    }
}

// Records naming nodes, materials, sections and groups that do not exist, one record at a time.
TEST_F(ModelFileEdgeTest, RecordsNamingMissingNodesAndRecords)
{
    const std::set<std::string> names = {"N1",   "N2", "N3", "N4", "STEEL", "HINGE",
                                         "BSEC", "R1", "E1", "F1", "DL",    "B1"};
    for (std::size_t n = 2; n < lines.size(); ++n) {
        std::vector<std::string> tokens = AbsReader::SplitTokens(lines[n]);
        if (tokens.empty()) continue;
        const std::string keyword = Format::NameKey(tokens[0]);
        // The records that define these names are left alone; every other mention is renamed.
        if (keyword == "NODE" || keyword == "MATERIAL" || keyword == "GUI_LOADCASE" || keyword == "GUI_FORCEGP" ||
            keyword == "GUI_ENERGYGP")
            continue;
        bool changed = false;
        for (std::size_t k = 1; k < tokens.size(); ++k)
            if (names.count(tokens[k]) != 0) {
                tokens[k] = "MISSING_" + tokens[k];
                changed = true;
            }
        if (!changed) continue;
        std::string line;
        for (const auto& token : tokens) line += (line.empty() ? "" : "  ") + token;
        std::vector<std::string> damaged = lines;
        damaged[n] = line;
        Check(Join(damaged), "line " + std::to_string(n + 1) + " renamed: " + line);
    }
}

// Files that end early or hold stray lines.
TEST_F(ModelFileEdgeTest, TruncatedFilesAndStrayLines)
{
    for (std::size_t keep = 3; keep < lines.size(); keep += 7) {
        const std::vector<std::string> head(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(keep));
        Check(Join(head), "first " + std::to_string(keep) + " lines");
    }
    std::vector<std::string> stray = lines;
    stray.insert(stray.begin() + 10, "NoSuchKeyword  1  2  3");
    stray.insert(stray.begin() + 20, "Element");
    stray.insert(stray.begin() + 30, "GUI_Element");
    stray.insert(stray.begin() + 40, "<unclosed token");
    Check(Join(stray), "stray lines");
    // Old platform's line ends.
    std::string crlf;
    for (const auto& line : lines) crlf += line + "\r\n";
    Check(crlf, "CR LF line ends");
}

}  // namespace

namespace {

// A gravity case whose load cases carry no nodal load gives the engine a zero load on the first
// node; reading the file back must not turn that line into a load of the model.
TEST_F(ModelFileEdgeTest, GravityCaseWithoutNodalLoadsReadsBackToItself)
{
    RecordingUi ui;
    const std::string path =
        WriteFile("gravity.ipt", "KORVAL\nGravity of element loads only\nkN\nm\n"
                                 "ControlData    GeometricNL  1\n"
                                 "GUI_Analysis  Gravity  GRAV  DL  1  ON\n"
                                 "Analysis  Gravity  DL  1\n//Virtual Nodal Load for Analysis  Gravity\n"
                                 "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"
                                 "Node  N1 0 0 0\nNode  N2 4 0 0\n"
                                 "GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
                                 "GUI_Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n");
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    const std::string first = (directory / "first.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, first), ModelFile::SaveStatus::Saved);
    const std::string firstText = ReadWhole(first);
    ASSERT_NE(firstText.find("\nLoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"), std::string::npos) << firstText;
    ASSERT_EQ(firstText.find("GUI_LoadPattern"), std::string::npos) << firstText;

    ASSERT_TRUE(ModelFile::Open(session, first).read.completed);
    EXPECT_FALSE(NodeDB::Instance()->FindNode("N1")->HasNodalLoads());
    const std::string second = (directory / "second.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(second), firstText);
}

// A file written for the engine alone still has its load lines read.
TEST_F(ModelFileEdgeTest, EngineFileLoadLinesAreRead)
{
    RecordingUi ui;
    const std::string path =
        WriteFile("engine.ipt", "KORVAL\nEngine file\nkN\nm\nNode  N1 0 0 0\n"
                                "LoadPattern  NodalLoad  P  N1  1  2  3  0  0  0\nAnalysis  Gravity  P  1\nSTOP\n");
    ASSERT_TRUE(ModelFile::Open(session, path).read.completed);
    Node* node = NodeDB::Instance()->FindNode("N1");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->HasNodalLoads());
    EXPECT_EQ(node->nodalLoads.at("P"), (std::vector<double>{1, 2, 3, 0, 0, 0}));
}

}  // namespace
