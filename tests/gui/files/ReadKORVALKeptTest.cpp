// A file written for the engine alone: its analysis lines become cases when every one of them can,
// in input order, and are all kept as text otherwise; the lines of kinds the program holds no
// record for are kept as text and written back after what they depend on.
#include "files/ModelFile.h"
#include "files/ReadKORVAL.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/KeptLineStore.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweightFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

class ReadKORVALKeptTest : public ModelFileTest {
protected:
    // Opens a kN-m model of the given lines and gives the body a save writes (no model path).
    std::string OpenAndWrite(const std::string& lines)
    {
        const std::string path = WriteFile("engine.ipt", "KORVAL\nEngine lines\nkN\nm\n" + lines + "STOP\n");
        opened = ModelFile::Open(session, path);
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        AnalysisFactory::Instance()->modelFilePath.clear();
        return ModelFile::BodyText(session);
    }

    // The command lines of a text whose first token is one of the words (any case), tokenized.
    // Opens a saved body and gives the body a second save writes.
    std::string Reopen(const std::string& body)
    {
        ModelFile::ClearModel(session);
        opened = ModelFile::Open(session, WriteFile("again.ipt", body));
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        AnalysisFactory::Instance()->modelFilePath.clear();
        return ModelFile::BodyText(session);
    }

    static std::vector<Tokens> LinesOf(const std::string& text, const std::vector<std::string>& words)
    {
        std::vector<Tokens> lines;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            Tokens tokens = AbsReader::SplitTokens(line);
            if (tokens.empty()) continue;
            for (const std::string& word : words)
                if (Format::SameName(tokens[0], word)) lines.push_back(tokens);
        }
        return lines;
    }

    // The engine's analysis lines and ground-motion patterns of a text, in order.
    static std::vector<Tokens> EngineAnalysisLines(const std::string& text)
    {
        std::vector<Tokens> lines;
        for (Tokens& tokens : LinesOf(text, {"Analysis", "LoadPattern"}))
            if (tokens[0] == "Analysis" || (tokens.size() > 1 && tokens[1] == "GroundAccel")) lines.push_back(tokens);
        return lines;
    }

    static std::vector<std::string> CaseNames()
    {
        std::vector<std::string> names;
        for (const AnalysisCommand* made : AnalysisFactory::Instance()->Cases()) names.push_back(made->name);
        return names;
    }

    RecordingUi ui;
    ModelFile::OpenResult opened;
};

const std::string Model = "Node N1 0 0 0\nNode N2 1 0 0\nDOF N1 -1 -1 -1 -1 -1 -1\n"
                          "Material Elastic STEEL 2.0e8\nElement Truss T1 N1 N2 STEEL 0.001\n"
                          "LoadPattern NodalLoad DEAD N2 0 -1\nLoadPattern NodalLoad WIND N2 1 0\n";

struct AnalysisCase {
    const char* what;
    std::string lines;               // after the model
    std::vector<std::string> names;  // the cases made; a line no case writes back is kept in its place
    std::vector<Tokens> written;     // the engine's analysis lines of the saved body, in order
};

// A line that cannot become a case keeps its place among the cases (and its patterns).
const Tokens KeptGround = {"LoadPattern", "GroundAccel", "EQ", "el.txt", "1", "1"};

const AnalysisCase analysisCases[] = {
    {"gravity, load control, displacement control, pushover in order",
     "Analysis Gravity DEAD 1.0 WIND 0.5\nAnalysis LoadControl WIND 2 10\n"
     "Analysis AbsDispControl WIND 1.0 -0.084 21 N2 UX\nAnalysis Pushover DEAD 1.0 0.01 5 N2 UY\n",
     {"Gravity1", "LoadControl2", "AbsDispControl3", "Pushover4"},
     {{"Analysis", "Gravity", "DEAD", "1", "WIND", "0.5"},
      {"Analysis", "LoadControl", "WIND", "2", "10"},
      {"Analysis", "AbsDispControl", "WIND", "1", "-0.084", "21", "N2", "UX"},
      {"Analysis", "Pushover", "DEAD", "1", "0.01", "5", "N2", "UY"}}},
    {"mode shapes, then a Newmark time history on its record",
     "LoadPattern GroundAccel EQ el.txt 0.5 9.81\nAnalysis ModeShape 2 1 2 0.05 0.05\n"
     "Analysis Dynamic Newmark EQ 1.0 None 0 None 0 0.01 200 1.49635 0.00133658\n",
     {"ModeShape1", "Dynamic2"},
     {{"Analysis", "ModeShape", "2", "1", "2", "0.05", "0.05"},
      {"Analysis", "Dynamic", "Newmark", "Dynamic2_XGndMot", "1", "none", "0", "none", "0", "0.01", "200", "1.49635",
       "0.00133658", "0"},
      {"LoadPattern", "GroundAccel", "Dynamic2_XGndMot", "el.txt", "0.5", "9.81"}}},
    // Before the cases' own lines: the engine takes the later pattern of a name.
    {"a ground-motion pattern no case uses is kept",
     "LoadPattern GroundAccel EQ el.txt 1 1\nAnalysis Gravity DEAD 1\n",
     {"Gravity1"},
     {KeptGround, {"Analysis", "Gravity", "DEAD", "1"}}},
    {"a method without a case kind keeps its line between the cases",
     "LoadPattern GroundAccel EQ el.txt 1 1\nAnalysis Gravity DEAD 1\nAnalysis GenDispControl WIND 1.0 -0.3 300 N2 UX\n"
     "Analysis Dynamic Newmark EQ 1.0 None 0 None 0 0.01 200 0 0\n",
     {"Gravity1", "Dynamic3"},
     {{"Analysis", "Gravity", "DEAD", "1"},
      {"Analysis", "GenDispControl", "WIND", "1.0", "-0.3", "300", "N2", "UX"},
      {"Analysis", "Dynamic", "Newmark", "Dynamic3_XGndMot", "1", "none", "0", "none", "0", "0.01", "200", "0", "0",
       "0"},
      {"LoadPattern", "GroundAccel", "Dynamic3_XGndMot", "el.txt", "1", "1"}}},
    {"Newmark02 is no case kind",
     "LoadPattern GroundAccel EQ el.txt 1 1\n"
     "Analysis Dynamic Newmark02 EQ 1.0 None 0 None 0 0.01 200 0 0\n",
     {},
     {KeptGround,
      {"Analysis", "Dynamic", "Newmark02", "EQ", "1.0", "None", "0", "None", "0", "0.01", "200", "0", "0"}}},
    // The engine finds the modes where the line stands: the case keeps that place.
    {"mode shapes after a gravity case",
     "Analysis Gravity DEAD 1\nAnalysis ModeShape 2 1 2 0.05 0.05\n",
     {"Gravity1", "ModeShape2"},
     {{"Analysis", "Gravity", "DEAD", "1"}, {"Analysis", "ModeShape", "2", "1", "2", "0.05", "0.05"}}},
    // The case keeps the engine's number and writes the digits that give it back.
    {"a factor of more digits than six",
     "Analysis Gravity DEAD 0.123456789\n",
     {"Gravity1"},
     {{"Analysis", "Gravity", "DEAD", "0.123456789"}}},
    // "1e2" steps are 100, as the engine reads an integer: a case, written as it writes it.
    {"steps written as a real",
     "Analysis LoadControl WIND 1 1e2\n",
     {"LoadControl1"},
     {{"Analysis", "LoadControl", "WIND", "1", "100"}}},
    // The engine stops at a pattern the file does not define: a case keeps its name, and so does
    // the stop.
    {"a pattern the file does not define",
     "Analysis Gravity LIVE 1\n",
     {"Gravity1"},
     {{"Analysis", "Gravity", "LIVE", "1"}}},
    // The engine runs without a ground motion the file lacks: a case keeps its name, and writes
    // no pattern for it.
    {"a time history on a pattern the file lacks",
     "Analysis Dynamic Newmark EQ 1.0 None 0 None 0 0.01 200 0 0\n",
     {"Dynamic1"},
     {{"Analysis", "Dynamic", "Newmark", "EQ", "1", "none", "0", "none", "0", "0.01", "200", "0", "0", "0"}}},
};

TEST_F(ReadKORVALKeptTest, AnalysisLinesBecomeCasesInOrderOrAreKeptInTheirPlaces)
{
    for (const AnalysisCase& c : analysisCases) {
        SCOPED_TRACE(c.what);
        ModelFile::ClearModel(session);
        const std::string body = OpenAndWrite(Model + c.lines);
        EXPECT_TRUE(opened.read.errorLog.empty());
        EXPECT_EQ(CaseNames(), c.names);
        EXPECT_EQ(EngineAnalysisLines(body), c.written) << body;
        // The nodal loads of the patterns the analyses name reach the engine, kept lines or not.
        for (const char* pattern : {"DEAD", "WIND"}) {
            bool named = false, loaded = false;
            for (const Tokens& line : c.written)
                for (std::size_t k = 2; k < line.size(); ++k) named = named || line[k] == pattern;
            for (const Tokens& line : LinesOf(body, {"LoadPattern"}))
                loaded = loaded || (line.size() > 2 && line[1] == "NodalLoad" && line[2] == pattern);
            EXPECT_EQ(loaded, named) << pattern;
        }
        // Opened and saved again, the text is the same.
        EXPECT_EQ(Reopen(body), body);
    }
}

// Every kind of line the program holds no record for is kept as read and written after the lines
// it depends on: a material law combining others after its parts, the fibres before the fibre
// section naming a run of them, the named output files after the output flags; the element using
// a kept material keeps naming it.
TEST_F(ReadKORVALKeptTest, KeptLinesAreWrittenAfterWhatTheyDependOn)
{
    const std::string lines = "Node 1 0 0 0\nNode 2 3 0 0\nNode 3 6 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\n"
                              "Material Elastic SOFT 2.0e5\n"
                              "Material OpenSeesMaterial Steel01 ST01 2.5e5 2.0e8 0.02\n"
                              "Material Parallel BRACE ST01 SOFT\n"
                              "Material Bilinear STEEL 2.0e8 0 2.5e5\n"
                              "Fiber UniaxialFiber L1 -0.25 -0.1 0.02 STEEL\n"
                              "Fiber UniaxialFiber L2 0.25 0.1 0.02 STEEL\n"
                              "Section FiberSection RECT 2 L1 L2\n"
                              "Element FiberBeamColumn COL 1 2 5 RECT 1.0e6 0 0\n"
                              "Element Truss B1 2 3 BRACE 0.004\n"
                              "Element SpecimenBC SPEC 1 3 <k file.txt>\n"
                              "LoadPattern NodalLoad PUSH 2 1 0\n"
                              "Analysis AbsDispControl PUSH 1.0 0.15 30 2 UY\n"
                              "Output NodeFile apex.txt 2\nOutput OutFlag 1 1 0 0 0\nOutput ElementFile bars.txt B1\n";
    const std::string body = OpenAndWrite(lines);
    EXPECT_TRUE(opened.read.errorLog.empty());

    auto at = [&body](const std::string& line) {
        const std::size_t found = body.find(line + "\n");
        EXPECT_NE(found, std::string::npos) << line << "\n" << body;
        return found;
    };
    const std::string kept[] = {"Material OpenSeesMaterial Steel01 ST01 2.5e5 2.0e8 0.02",
                                "Material Parallel BRACE ST01 SOFT",
                                "Fiber UniaxialFiber L1 -0.25 -0.1 0.02 STEEL",
                                "Fiber UniaxialFiber L2 0.25 0.1 0.02 STEEL",
                                "Section FiberSection RECT 2 L1 L2",
                                "Element FiberBeamColumn COL 1 2 5 RECT 1.0e6 0 0",
                                "Element SpecimenBC SPEC 1 3 <k file.txt>",
                                "Output NodeFile apex.txt 2",
                                "Output ElementFile bars.txt B1"};
    std::vector<std::string> listed;
    for (const std::string& line : kept) at(line);
    for (const std::string& entry : opened.read.keptLines) listed.push_back(entry.substr(entry.find(':') + 1));
    EXPECT_EQ(listed, std::vector<std::string>(std::begin(kept), std::end(kept)));
    EXPECT_LT(body.find("Elastic SOFT"), at("Material Parallel BRACE ST01 SOFT"));
    EXPECT_LT(at(kept[0]), at(kept[1]));
    EXPECT_LT(at(kept[2]), at(kept[3]));
    EXPECT_LT(at(kept[3]), at(kept[4]));
    EXPECT_LT(at("Output  OutFlag  1  1  0  0  0  1  1"), at(kept[7]));
    // The truss keeps naming the kept material.
    bool named = false;
    for (const Tokens& line : LinesOf(body, {"Element"}))
        named = named || (line.size() > 5 && line[2] == "B1" && line[5] == "BRACE");
    EXPECT_TRUE(named) << body;
    ASSERT_NE(MaterialFlyweightFactory::Instance()->Find("BRACE"), nullptr);

    // The echo log lists the kept lines.
    const std::string echo = ReadWhole((directory / "engine.ipt_echo").string());
    for (const std::string& line : kept) EXPECT_NE(echo.find(line), std::string::npos) << line;

    // The kept elements hold their nodes: 1, 2 and 3 cannot be deleted; the truss's nodes alike.
    NodeDB* nodes = NodeDB::Instance();
    for (const char* name : {"1", "3"}) {
        Node* node = nodes->FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_FALSE(node->IsFree()) << name;
        nodes->RemoveNode(node);
        EXPECT_EQ(nodes->FindNode(name), node) << name;
    }

    // The second save gives the same text.
    EXPECT_EQ(Reopen(body), body);
}

// The nodes a kept history file follows are held by its line: node 3 only by the node file, node 2
// only by the node-DOF file, whose DOF words are no nodes.
TEST_F(ReadKORVALKeptTest, KeptHistoryFilesHoldTheirNodes)
{
    OpenAndWrite("Node 1 0 0 0\nNode 2 3 0 0\nNode 3 6 0 0\nDOF 1 -1 -1 -1 -1 -1 -1\n"
                 "Material Elastic SOFT 2.0e5\nElement Truss T1 1 2 SOFT 0.01\n"
                 "Output NodeFile apex.txt 3\nOutput NodeDofFile tip.txt 2 UX 2 UY\nOutput ElementFile bars.txt T1\n");
    const KeptLineStore& kept = *KeptLineStore::Instance();
    ASSERT_NE(kept.LineUsingNode("3"), nullptr);
    EXPECT_EQ(*kept.LineUsingNode("3"), "Output NodeFile apex.txt 3");
    ASSERT_NE(kept.LineUsingNode("2"), nullptr);
    EXPECT_EQ(kept.LineUsingNode("UX"), nullptr);
    EXPECT_EQ(kept.LineUsingNode("T1"), nullptr);
    Node* node = NodeDB::Instance()->FindNode("3");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->IsFree());
}

}  // namespace
