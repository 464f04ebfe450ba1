/*
 * Checks the files a Recorder leaves behind: which ones each open call creates, the exact text of
 * the tables, and the binary step files byte by byte. The tests build a small model by hand, open
 * a file set, record steps and then read the files back, partly as raw doubles and partly through
 * the Format readers, so that writer and readers are held to one layout. The order matters: output
 * marks, file modes and chunk size are set before the open call, and records follow it. Buffers of
 * files still open must be flushed before a test reads them. Many expected numbers follow from two
 * record sizes, 152 bytes per node and 1600 bytes per element.
 */
#include "../Model/ModelTestSupport.h"
#include "Element/Truss.h"
#include "Format/ElementLayouts.h"
#include "Format/ResultFileReader.h"
#include "Format/StepFileReader.h"
#include "Material/Elastic.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The titles of the text tables are indented by 21 blanks, and the title checks compare them
// exactly.
const std::string kTitlePad(21, ' ');

// Flushing with a null pointer writes out the buffers of all open C output streams, so the
// recorder's files can be read without closing them. Without it the bytes still buffered would be
// missing from the result.
std::vector<unsigned char> ReadBytes(const fs::path& file)
{
    std::fflush(nullptr);  // the recorder keeps its binary files open
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The division rounds down, so a tail shorter than eight bytes is dropped without notice. Tests
// that care about a file's exact length check the size as well.
std::vector<double> ReadDoubles(const fs::path& file)
{
    const auto bytes = ReadBytes(file);
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

// A model of nodes along X joined by trusses, with its recorder in a temporary folder.
class ResultFiles : public ::testing::Test {
protected:
    ResultFiles()
    {
        std::string name = "mat";
        material = std::make_unique<Elastic>(name, 100.0, 0.0);
    }
    Recorder& Rec() { return *fx.cap.recorder; }
    Model& M() { return fx.model; }
    fs::path File(const std::string& suffix) const { return fx.cap.path + suffix; }
    // The recorder keeps its tables open to the end of the run: their buffers go out first.
    std::string Text(const std::string& suffix) const
    {
        std::fflush(nullptr);
        return ReadFileText(File(suffix));
    }

    // Tags count from 1 and indexes from 0: N2 is nodes[1] and stands at x = 1.
    void AddNodes(int count)
    {
        for (int k = 0; k < count; ++k) fx.AddNode("N" + std::to_string(k + 1), k, 0, 0);
    }
    // i and j are indexes into the model's nodes, so AddNodes must run first. Output code 0 keeps
    // an element out of the text tables but not out of the binary step file, which the element
    // response test relies on.
    Truss* AddTruss(const std::string& tag, int i, int j, int outCode = 1)
    {
        auto* t =
            new Truss(tag, M().nodes[i], M().nodes[j], material.get(), 1.0, 0, outCode, nullptr, 0.0, "0", "0", &Rec());
        M().AddElement(t);
        return t;
    }
    // Files of the folder whose name starts with "MODEL." except the echo.
    std::vector<std::string> ResultSuffixes() const
    {
        // Cutting five characters removes "MODEL" and keeps the dot, so "MODEL.Eigen" becomes
        // ".Eigen". User-named files such as "nodes.txt" lack the prefix and are left out.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fx.cap.folder)) {
            const std::string n = entry.path().filename().string();
            if (n.rfind("MODEL.", 0) == 0 && n != "MODEL.Echo") names.push_back(n.substr(5));
        }
        // A directory iterator gives its entries in no particular order, so the names are sorted
        // to compare with the sorted lists in the tests.
        std::sort(names.begin(), names.end());
        return names;
    }

    ModelFixture fx;
    std::unique_ptr<Material> material;
};

}  // namespace

// Which files each open operation creates, with their title lines, by output mode.
TEST_F(ResultFiles, StaticDynamicAndEigenFileSets)
{
    AddNodes(10);
    for (int k = 0; k < 4; ++k) AddTruss("T" + std::to_string(k), k, k + 1);
    // Element mode 0 gives the table .Element without .ElemRecord, and node mode 1 adds
    // .NodeDisRecord to .NodeAbsDisp. A static set has no velocity or acceleration files.
    M().elemFileMode = 0;
    M().nodeFileMode = 1;
    Rec().OpenStaticFiles(M(), 1000, 1000);
    EXPECT_EQ(ResultSuffixes(),
              (std::vector<std::string>{".BRINEL", ".ElemEnvelope", ".Element", ".Energy", ".NodeAbsDisp",
                                        ".NodeDisRecord", ".NodeEnvelope", ".SectionX", ".SectionY", ".SectionZ",
                                        ".showElem1", ".showEngy", ".showNode1"}));
    EXPECT_EQ(Text(".Element"), kTitlePad + "KORVAL  Element Response File\n");
    EXPECT_EQ(Text(".Energy"), kTitlePad + "KORVAL  Energy Distribution File\n");
    // The chunk size counts whole output steps per file. Both values agree with a limit of
    // 716,800,000 bytes: ten nodes take 1520 bytes a step, giving 471,578 after rounding down, and
    // four elements take 6400, giving 112,000.
    EXPECT_EQ(Rec().GetNodeChunkSize(), 471578);
    EXPECT_EQ(Rec().GetElementChunkSize(), 112000);
    EXPECT_EQ(Rec().GetNumNodeChunkFiles(), 1);
    EXPECT_EQ(Rec().GetNumElementChunkFiles(), 1);
}

TEST_F(ResultFiles, DynamicSetWithRelativePairsAndElementRecordsOnly)
{
    AddNodes(3);
    AddTruss("T1", 0, 1);
    // Element mode 2 swaps .Element for .ElemRecord, and node mode 0 leaves out .NodeDisRecord.
    // The one relative pair brings in the three .NodeRel files.
    M().elemFileMode = 2;
    M().nodeFileMode = 0;
    M().numRelOutPairs = 1;
    M().relOutNode1 = {0};
    M().relOutNode2 = {1};
    M().relOutDof = {0};
    // Zero steps are announced, yet the first chunk file of each kind is still created.
    Rec().OpenDynamicFiles(M(), 0, 0);
    EXPECT_EQ(ResultSuffixes(), (std::vector<std::string>{
                                    ".BRINEL", ".ElemEnvelope", ".ElemRecord", ".Energy", ".NodeAbsDisp", ".NodeAbsVel",
                                    ".NodeAcc", ".NodeEnvelope", ".NodeRelAcc", ".NodeRelDisp", ".NodeRelVel",
                                    ".SectionX", ".SectionY", ".SectionZ", ".showElem1", ".showEngy", ".showNode1"}));
}

// The model has no element here, which the static open call refuses but the eigen one accepts. The
// totals file is written even when all four totals are zero: four 32-bit integers make the 16
// bytes.
TEST_F(ResultFiles, EigenOnlyRunCreatesEigenBrinelAndShowMode)
{
    AddNodes(2);
    Rec().OpenEigenFiles(M());
    EXPECT_EQ(ResultSuffixes(), (std::vector<std::string>{".BRINEL", ".Eigen", ".showMode"}));
    Rec().WriteResultHeader(0, 0, 0, 0);
    EXPECT_EQ(ReadBytes(File(".BRINEL")).size(), 16u);
}

TEST_F(ResultFiles, BrinelHoldsTheFourTotalsInOrder)
{
    AddNodes(2);
    AddTruss("T1", 0, 1);
    Rec().OpenStaticFiles(M(), 100, 50);
    // The element and force-group totals differ from each other and from the node total, so a
    // mix-up between those fields would show when they are read back.
    Rec().WriteResultHeader(100, 50, 100, 7);
    ASSERT_EQ(ReadBytes(File(".BRINEL")).size(), 16u);
    Format::StepTotals totals;
    ASSERT_TRUE(Format::ReadStepTotals(File(".BRINEL"), totals));
    EXPECT_EQ(totals.node, 100);
    EXPECT_EQ(totals.element, 50);
    EXPECT_EQ(totals.energy, 100);
    EXPECT_EQ(totals.forceGroup, 7);
}

// Fatal cases instead of a division by zero or more chunk files than the old-file deletion covers.
TEST_F(ResultFiles, ModelsTheChunkRuleCannotServeStopTheRun)
{
    // The byte limits sit right at the edge. One step of two nodes takes 304 bytes and is offered
    // 303; one element record takes 1600 and is offered 1599. The file count is steps / chunk size
    // + 1, so with ten steps per file 500 node steps need 51 files, not 50, and 490 element steps
    // need 50.
    struct Case {
        int nodes, elements;
        std::int64_t chunkBytes;
        int nodeSteps, elementSteps;
        const char* message;
    } cases[] = {
        {0, 0, Recorder::kChunkBytes, 1, 1, "The model has no node"},
        {2, 0, Recorder::kChunkBytes, 1, 1, "The model has no element"},
        {2, 1, 2 * 152 - 1, 1, 1, "one node output step of so many nodes does not fit"},
        {2, 1, 1599, 1, 1, "one element output step of so many elements does not fit"},
        {2, 1, 2 * 152 * 10, 500, 1, "500 node output steps need 51 files \".showNode\"; at most 50 are allowed!"},
        {2, 1, 1600 * 10, 1, 490, "490 element output steps need 50 files \".showElem\"; at most 49 are allowed!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets its own folder, recorder and captured error stream, so a message or file
        // from one case cannot satisfy the next.
        ModelFixture local;
        std::string name = "m";
        Elastic mat(name, 1.0, 0.0);
        for (int k = 0; k < c.nodes; ++k) local.AddNode("N" + std::to_string(k), k, 0, 0);
        for (int k = 0; k < c.elements; ++k)
            local.model.AddElement(new Truss("E", local.model.nodes[0], local.model.nodes[1], &mat, 1, 0, 1, nullptr, 0,
                                             "0", "0", local.cap.recorder.get()));
        local.cap.recorder->SetChunkBytes(c.chunkBytes);
        EXPECT_THROW(local.cap.recorder->OpenStaticFiles(local.model, c.nodeSteps, c.elementSteps), EngineExit);
        EXPECT_NE(local.cap.err.str().find(c.message), std::string::npos) << local.cap.err.str();
        EXPECT_NE(local.cap.Echo().find(c.message), std::string::npos);
        // The refusal comes before the totals file is created, so a run stopped here leaves no
        // .BRINEL that looks like a result.
        EXPECT_FALSE(fs::exists(local.cap.path + ".BRINEL"));
    }
    // The largest counts that are still served.
    ModelFixture ok;
    ok.AddNode("A", 0, 0, 0);
    ok.AddNode("B", 1, 0, 0);
    std::string name = "m";
    Elastic mat(name, 1.0, 0.0);
    ok.model.AddElement(new Truss("E", ok.model.nodes[0], ok.model.nodes[1], &mat, 1, 0, 1, nullptr, 0, "0", "0",
                                  ok.cap.recorder.get()));
    // 3040 bytes hold ten steps of two nodes but just one step of one element. So 499 node steps
    // give 499 / 10 + 1 = 50 files and 48 element steps give 48 / 1 + 1 = 49, both exactly at
    // their limits.
    ok.cap.recorder->SetChunkBytes(2 * 152 * 10);
    ok.cap.recorder->OpenStaticFiles(ok.model, 499, 48);
    EXPECT_EQ(ok.cap.recorder->GetNumNodeChunkFiles(), 50);
    EXPECT_EQ(ok.cap.recorder->GetNumElementChunkFiles(), 49);
    EXPECT_TRUE(fs::exists(ok.cap.path + ".showNode50"));
    EXPECT_TRUE(fs::exists(ok.cap.path + ".showElem49"));
}

// A chunk file that cannot be created (here a folder stands in its place) stops the run with its
// name, before any element writes a record into it.
TEST_F(ResultFiles, ChunkFileThatCannotBeCreatedStopsTheRun)
{
    for (const char* suffix : {".showNode1", ".showElem1"}) {
        SCOPED_TRACE(suffix);
        ModelFixture local;
        std::string name = "m";
        Elastic mat(name, 1.0, 0.0);
        local.AddNode("A", 0, 0, 0);
        local.AddNode("B", 1, 0, 0);
        local.model.AddElement(new Truss("E", local.model.nodes[0], local.model.nodes[1], &mat, 1, 0, 1, nullptr, 0,
                                         "0", "0", local.cap.recorder.get()));
        // The inner folder keeps the outer one from being empty. An empty folder could be removed
        // by a plain delete of old files, and the creation would then succeed.
        fs::create_directories(local.cap.path + suffix + "/in-the-way");
        EXPECT_THROW(local.cap.recorder->OpenStaticFiles(local.model, 1, 1), EngineExit);
        const std::string message =
            "Result File Error!\nCannot create the result file " + local.cap.path + suffix + "!\nExit execute!";
        EXPECT_NE(local.cap.err.str().find(message), std::string::npos) << local.cap.err.str();
        EXPECT_NE(local.cap.Echo().find(message), std::string::npos);
        EXPECT_FALSE(fs::exists(local.cap.path + ".BRINEL"));
    }
}

// The node records (19 doubles) land in the chunk file and position of the chunk rule, and the
// history tables read them back across chunk files.
TEST_F(ResultFiles, NodeRecordsChunksAndHistories)
{
    AddNodes(4);
    AddTruss("T1", 0, 1);
    M().nodeFileMode = 1;
    M().nodes[1]->SetOutput();
    M().numAbsOutNodes = 1;
    // One step takes 4 x 152 = 608 bytes, so 1600 bytes hold two. Five announced steps then need 5
    // / 2 + 1 = 3 files.
    Rec().SetChunkBytes(1600);  // two steps of four nodes per node chunk file
    Rec().OpenStaticFiles(M(), 5, 5);
    EXPECT_EQ(Rec().GetNodeChunkSize(), 2);
    EXPECT_EQ(Rec().GetNumNodeChunkFiles(), 3);
    // Registering a node file deletes an old file of that name, so the rows of an earlier run
    // cannot remain in it.
    WriteFileText(fx.cap.folder / "nodes.txt", "stale");
    Rec().AddNodeFile((fx.cap.folder / "nodes.txt").string(), "n2");
    EXPECT_FALSE(fs::exists(fx.cap.folder / "nodes.txt"));
    for (int s = 1; s <= 5; ++s) {
        // The increments add up: UX is 0.001, 0.003, 0.006, 0.010 and 0.015 after the five steps.
        // Each step thus has its own value, and a record read from the wrong position is noticed.
        const double du[6] = {0.001 * s, 0, 0, 0, 0, 0};
        const double zero[6] = {};
        for (Node* n : M().nodes) n->AddIncrements(du, zero, zero);
        Rec().RecordNodeResponse(M(), 1, s);
    }
    // Step s (0-based) is in chunk s / 2 + 1 at ((s mod 2) x 4 + n) x 152.
    const auto chunk2 = ReadDoubles(File(".showNode2"));
    // The second chunk file is full with steps 3 and 4, and the third holds step 5 alone. The size
    // check is fatal because the next lines index into the vector.
    ASSERT_EQ(chunk2.size(), 2u * 4 * 19);
    EXPECT_EQ(chunk2[(0 * 4 + 1) * 19 + 0], 3.0);                             // step index 2
    EXPECT_DOUBLE_EQ(chunk2[(1 * 4 + 1) * 19 + 1], 0.001 * (1 + 2 + 3 + 4));  // step index 3, UX
    EXPECT_EQ(ReadDoubles(File(".showNode3")).size(), 1u * 4 * 19);
    // The library's reader finds the same records by step and node.
    Format::StepFileReader reader = Format::StepFileReader::Nodes(fx.cap.path, 4, 1600);
    EXPECT_EQ(reader.Steps(), 5);
    std::vector<double> record;
    ASSERT_TRUE(reader.Read(3, 1, record));
    EXPECT_EQ(record[Format::NodeRecord::kTime], 4.0);
    EXPECT_DOUBLE_EQ(record[Format::NodeRecord::Response(0, 0)], 0.001 * (1 + 2 + 3 + 4));
    EXPECT_FALSE(reader.Read(5, 0, record));

    // Text table of a static step.
    const std::string disp = Text(".NodeAbsDisp");
    EXPECT_NE(disp.find("\n\n  Nodal Absolute Displacement at Step:  1           \n\n  Tag         UX"),
              std::string::npos);
    char line[128];
    std::snprintf(line, sizeof line, "  %-5s%13.3E%13.3E", "N2", 0.001, 0.0);
    EXPECT_NE(disp.find(line), std::string::npos);
    // N1 was recorded in the binary files, but it is not marked for output and so has no row in
    // the table.
    EXPECT_EQ(disp.find("  N1 "), std::string::npos);

    // Earlier (truncated) chunk files go on receiving records after being read. The node file
    // names the node as the Output line gave it ("n2"), not as the model stores it.
    Rec().WriteNodeHistories(M(), 5);
    const std::string history = ReadFileText(fx.cap.folder / "nodes.txt");
    EXPECT_EQ(history.rfind("  Tag   Time/Step    UX_Disp.", 0), 0u);
    double ux = 0;
    for (int s = 1; s <= 5; ++s) {
        // The sum is built up in the same way as the displacement of the node, so both carry the
        // same rounding before they are printed.
        ux += 0.001 * s;
        std::snprintf(line, sizeof line, "  %-5s%9.3f %13.3E%13.3E", "n2", static_cast<double>(s), ux, 0.0);
        EXPECT_NE(history.find(line), std::string::npos) << line;
    }
    const std::string records = Text(".NodeDisRecord");
    // This table prints the tag as the model stores it and the step as a whole number, unlike the
    // user's node file above. Step 4 has the displacement 1 + 2 + 3 + 4 = 10 thousandths.
    std::snprintf(line, sizeof line, "  %-5s%5d     %13.3E", "N2", 4, 0.001 * 10);
    EXPECT_NE(records.find(line), std::string::npos) << records;
    EXPECT_EQ(records.find("  N1 "), std::string::npos);
}

// A method that writes more output steps than were announced (a pushover announces none) gets
// further chunk files as it needs them, up to the limit of the old-file deletion.
TEST_F(ResultFiles, ChunkFilesBeyondTheAnnouncedStepsAreCreatedAsNeeded)
{
    AddNodes(2);
    AddTruss("T1", 0, 1);
    // Two nodes take 304 bytes a step, and 1600 / 304 rounds down to 5.
    Rec().SetChunkBytes(1600);  // five steps of two nodes per node chunk file
    Rec().OpenStaticFiles(M(), 0, 0);
    EXPECT_EQ(Rec().GetNumNodeChunkFiles(), 1);
    // Steps 1 to 5 fill the first file and 6 to 10 the second, so step 11 opens the third and is
    // the one step in it: two records of 19 doubles, the first starting with the time 11.
    for (int s = 1; s <= 11; ++s) Rec().RecordNodeResponse(M(), 1, s);
    EXPECT_EQ(ReadDoubles(File(".showNode3")).size(), 2u * 19);
    EXPECT_EQ(ReadDoubles(File(".showNode3"))[0], 11.0);
    // Fifty files of five steps end at step 250. Step 251 would need file 51, so the run stops
    // with an error and that file is not created.
    for (int s = 12; s <= 5 * Recorder::kMaxNodeChunkFiles; ++s) Rec().RecordNodeResponse(M(), 1, s);
    EXPECT_TRUE(fs::exists(File(".showNode50")));
    EXPECT_THROW(Rec().RecordNodeResponse(M(), 1, 251), EngineExit);
    EXPECT_NE(fx.cap.err.str().find("251 node output steps need more than 50 files \".showNode\"!\n"
                                    "Please raise the node output interval.\nExit execute!"),
              std::string::npos)
        << fx.cap.err.str();
    EXPECT_FALSE(fs::exists(File(".showNode51")));
}

TEST_F(ResultFiles, NodeDofFileHeadOnceAndRelativePairs)
{
    AddNodes(2);
    AddTruss("T1", 0, 1);
    M().numRelOutPairs = 1;
    // The pair is held as node indexes, 1 and 0, and the table shows it as N2=>N1. Only N2 moves,
    // by 0.5 in UY (freedom index 1), so the relative displacement is 0.5 - 0 = 0.5.
    M().relOutNode1 = {1};
    M().relOutNode2 = {0};
    M().relOutDof = {1};
    Rec().OpenStaticFiles(M(), 2, 2);
    const fs::path dofFile = fx.cap.folder / "dof.txt";
    Rec().AddNodeDofFile(dofFile.string(), "N2", "uy");
    const double du[6] = {0, 0.5, 0, 0, 0, 0}, zero[6] = {};
    M().nodes[1]->AddIncrements(du, zero, zero);
    // Two steps are recorded because a head printed for each step would not show after a single
    // one.
    Rec().RecordNodeResponse(M(), 1, 1);
    Rec().RecordNodeResponse(M(), 1, 2);
    std::fflush(nullptr);
    const std::string text = ReadFileText(dofFile);
    EXPECT_EQ(text.find(" Time/Step        N2_uy_Dis.    N2_uy_Vel.    N2_uy_Acc.\n    1.000         5.000E-01"), 0u)
        << text;
    // The head's own "Time/Step" begins at position 1, so a search from position 5 skips it and
    // would find a second head.
    EXPECT_EQ(text.find("Time/Step", 5), std::string::npos);
    std::fflush(nullptr);
    const std::string rel = Text(".NodeRelDisp");
    EXPECT_NE(rel.find("\n\n  Analysis      N2=>N1   \n  Time/Step  -----UY-----\n     1.000     5.000E-01\n"),
              std::string::npos)
        << rel;
}

// Element records of 200 doubles, the column-head rule, and element histories across chunk files.
TEST_F(ResultFiles, ElementResponseHeadsRecordsAndHistories)
{
    AddNodes(5);
    Truss* quiet = AddTruss("T0", 0, 1, 0);
    AddTruss("T1", 1, 2);
    AddTruss("T2", 2, 3);
    M().AddElement(new AxialSpringElement("S1", M().nodes[3], M().nodes[4], 1.0));
    AddTruss("T3", 3, 4);
    (void)quiet;
    M().elemFileMode = 1;
    // The limit is exactly two steps of five elements. Three steps therefore spread over two
    // files, the second holding one step.
    Rec().SetChunkBytes(5 * 1600 * 2);
    Rec().OpenStaticFiles(M(), 3, 3);
    Rec().AddElementFile((fx.cap.folder / "elem.txt").string(), "t2");
    for (int s = 1; s <= 3; ++s) Rec().RecordElementResponse(M(), 1, s);
    const std::string text = Text(".Element");
    EXPECT_NE(text.find("\n\n  Element Response at Step:  2           \n"), std::string::npos);
    // Per step: one head before T1 (T0 has output code 0), another before T3 after the spring.
    std::size_t heads = 0;
    // T2 follows T1 without a head of its own because the kind stays the same, while the spring S1
    // breaks the series and T3 gets a new one. Two heads in each of three steps make six.
    for (std::size_t at = text.find("Truss Element"); at != std::string::npos; at = text.find("Truss Element", at + 1))
        ++heads;
    EXPECT_EQ(heads, 6u);
    EXPECT_EQ(text.find("  T0 "), std::string::npos);
    const auto chunk1 = ReadDoubles(File(".showElem1"));
    ASSERT_EQ(chunk1.size(), 2u * 5 * 200);
    EXPECT_EQ(chunk1[(1 * 5 + 0) * 200], 2.0);  // T0's record at step index 1 despite output code 0
    EXPECT_EQ(ReadDoubles(File(".showElem2")).size(), 5u * 200);
    Format::StepFileReader reader = Format::StepFileReader::Elements(fx.cap.path, 5, 5 * 1600 * 2);
    std::vector<double> record;
    // Element 4 is T3 because T0 and the spring also take a place in each step. Leaving out
    // elements that are not printed would shift the records behind them.
    ASSERT_TRUE(reader.Read(2, 4, record));  // T3 at step index 2, in chunk file 2
    EXPECT_EQ(record[Format::TrussRecord::kTime], 3.0);
    EXPECT_EQ(record[Format::TrussRecord::kStateCode], 0.0);

    Rec().WriteElementHistories(M(), 3);
    const std::string user = ReadFileText(fx.cap.folder / "elem.txt");
    // The file was asked for with "t2", but the heading shows the tag as the model stores it. The
    // node history file does the opposite and keeps the user's spelling.
    EXPECT_EQ(user.rfind("\n\n  T2 : Truss Element\n", 0), 0u) << user;
    EXPECT_NE(user.find("     3.000    0  "), std::string::npos) << user;
    const std::string records = Text(".ElemRecord");
    EXPECT_NE(records.find("  T1 : Truss Element"), std::string::npos);
    EXPECT_NE(records.find("  T3 : Truss Element"), std::string::npos);
    EXPECT_EQ(records.find("T0"), std::string::npos);
}

// The recorder clears the one record it fills for every element: a kind that sets few fields
// (the spring: the time and its force) after one that sets them all leaves zeros in the rest,
// in the step files and in the pseudo-dynamic dumps alike.
TEST_F(ResultFiles, EveryElementRecordStartsCleared)
{
    // This element sets all 200 fields to 7, so whatever the recorder fails to clear shows up as a
    // 7 in the spring's record that comes next.
    struct FullRecord : AxialSpringElement {
        using AxialSpringElement::AxialSpringElement;
        void FillResultRecord(ResultRecord& record, double) override
        {
            std::fill(std::begin(record), std::end(record), 7.0);
        }
    };
    AddNodes(3);
    M().AddElement(new FullRecord("F1", M().nodes[0], M().nodes[1], 1.0));
    M().AddElement(new AxialSpringElement("S1", M().nodes[1], M().nodes[2], 1.0));
    Rec().OpenStaticFiles(M(), 2, 2);
    Rec().RecordElementResponse(M(), 1, 1);
    Rec().RecordElementResponse(M(), 1, 2);
    const fs::path before = fs::current_path();
    // The dump goes to the working folder, so the test moves into its temporary folder for the
    // call and then back.
    fs::current_path(fx.cap.folder);
    Rec().RecordPseudoData(M(), 0.5f, {1.0});
    fs::current_path(before);

    struct Case {
        std::vector<double> values;
        std::size_t first;  // where the element records of the step start
        double time;
    };
    const std::vector<double> steps = ReadDoubles(File(".showElem1"));
    // The second step starts after two records of 200 doubles, at 400. In the dump the element
    // records come after the time, six displacements for each of three nodes and one extra value:
    // 1 + 18 + 1 = 20.
    const Case cases[] = {
        {steps, 0, 1.0},
        {steps, 2 * 200, 2.0},
        {ReadDoubles(fx.cap.folder / "2fbrbfp2bz.showPseudoData1"), 1 + 3 * 6 + 1, 0.5},
    };
    ASSERT_EQ(steps.size(), 2u * 2 * 200);
    ASSERT_EQ(cases[2].values.size(), cases[2].first + 2 * 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_GE(c.values.size(), c.first + 2 * 200);
        for (std::size_t k = 0; k < 200; ++k) EXPECT_EQ(c.values[c.first + k], 7.0) << k;
        const double* spring = &c.values[c.first + 200];
        EXPECT_EQ(spring[0], c.time);
        // The loop starts at 2 because field 0 is the time and field 1 is left to the spring's
        // force.
        for (std::size_t k = 2; k < 200; ++k) EXPECT_EQ(spring[k], 0.0) << k;
    }
}

TEST_F(ResultFiles, GroupForceAndEnergyTables)
{
    AddNodes(2);
    AddTruss("T1", 0, 1);
    M().groupData.AddForceGroup("F1");
    M().groupData.AddEnergyGroup("E1");
    M().groupData.forceSumX[0] = 2.5;
    M().groupData.energySum[0] = 0.25;
    Rec().OpenStaticFiles(M(), 1, 1);
    // The method code decides how the first column is printed: code 1 gives a whole step number,
    // and code 3 gives a time with three decimals, here 0.500.
    Rec().RecordGroupForce(M(), 1, 1);
    Rec().RecordGroupForce(M(), 3, 0.5);
    EXPECT_EQ(Text(".SectionX"),
              kTitlePad + "KORVAL  X-Direction Group Force File\n" +
                  "\n\n  Time/Step   Group-F1  \n         1    2.500E+00\n     0.500    2.500E+00\n");
    Rec().RecordEnergy(M(), 1, 1);
    // Strain energy is the sum of its two parts, 1 + 2 = 3. With an input of 4 the unbalanced
    // share is (4 - 3) / 4 = 25%. The row before has no input energy, and its ratio is printed as
    // 0.00%.
    M().inputEnergy = 4.0;
    M().strainEnergy1 = 1.0;
    M().strainEnergy2 = 2.0;
    Rec().RecordEnergy(M(), 3, 0.25);
    const std::string energy = Text(".Energy");
    EXPECT_NE(energy.find("\n\n  Analysis     Unbalanced     Input       Kinetic     Damping     Strain     Element  \n"
                          "  Time/Step   Energy_Ratio    Energy      Energy      Energy      Energy     Group-E1  \n"
                          "         1        0.00%      0.000E+00   0.000E+00   0.000E+00   0.000E+00   2.500E-01\n"
                          "     0.250       25.00%      4.000E+00"),
              std::string::npos)
        << energy;
    EXPECT_EQ(energy.find("Analysis", energy.find("Analysis") + 1), std::string::npos);
    const auto engy = ReadDoubles(File(".showEngy"));
    // Each step takes six doubles: the time, the input energy, two energies that are zero here,
    // the strain energy and one value for the single group. A model with more groups has longer
    // records, so the reader is given the group count.
    EXPECT_EQ(engy, (std::vector<double>{1, 0, 0, 0, 0, 0.25, 0.25, 4, 0, 0, 3, 0.25}));
    std::vector<std::vector<double>> steps;
    ASSERT_TRUE(Format::ReadEnergyRecords(File(".showEngy"), 1, steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1][Format::EnergyRecord::kStrain], 3.0);
    EXPECT_EQ(steps[1][Format::EnergyRecord::kFirstGroup], 0.25);
}

TEST_F(ResultFiles, ModeShapeBlocks)
{
    AddNodes(2);
    Rec().OpenEigenFiles(M());
    Matrix table;
    table.Resize(2, 6);
    // The table holds equation numbers counted from 1, and 0 means that a freedom has none. Such
    // freedoms come out as zero in the mode shapes.
    table(1, 0) = 1;  // only UX of N2 has an equation
    const double shapes[2] = {0.5, -1.0};
    const double periods[2] = {1.5, 0.5};
    // The two calls differ in the number of modes and in the second-last value. With both last
    // values zero the damping factors read N/A; with 0.05 and 0 they are printed as numbers. The
    // heading counts the calls: 1st, then 2nd.
    Rec().RecordModeShapes(shapes, periods, 2, 1, 1, 2, 0.05, 0.05, 0.0, 0.0, M(), table);
    Rec().RecordModeShapes(shapes, periods, 1, 1, 1, 2, 0.05, 0.05, 0.05, 0.0, M(), table);
    const std::string eigen = Text(".Eigen");
    EXPECT_NE(eigen.find("\n\n  1st Mode Shape Analysis Method\n ----------------------------------\n\n"),
              std::string::npos);
    EXPECT_NE(eigen.find("\n\n  2nd Mode Shape Analysis Method\n"), std::string::npos);
    EXPECT_NE(eigen.find("  Period of Mode 1  = 1.5000E+00   Sec.\n"), std::string::npos) << eigen;
    EXPECT_NE(eigen.find("       Alpha                 Beta\n       N/A                   N/A\n"), std::string::npos);
    EXPECT_NE(eigen.find("       Alpha                 Beta\n  5.00000000E-02       0.00000000E+00      \n"),
              std::string::npos);
    EXPECT_NE(eigen.find("  N2      5.000E-01   0.000E+00"), std::string::npos) << eigen;
    EXPECT_NE(eigen.find("  N2     -1.000E+00"), std::string::npos);
    const auto bytes = ReadBytes(File(".showMode"));
    // Block 1: n, 2 periods, 2 modes x 2 nodes x 6; block 2: n, 1 period, 1 x 2 x 6.
    ASSERT_EQ(bytes.size(), 4u + 8 * (2 + 24) + 4 + 8 * (1 + 12));
    std::int32_t n;
    std::memcpy(&n, bytes.data(), 4);
    EXPECT_EQ(n, 2);
    double v[26];
    // The doubles start four bytes into the block, behind the count, and so are not aligned.
    // Copying them avoids reading through a misaligned pointer.
    std::memcpy(v, bytes.data() + 4, sizeof v);
    EXPECT_EQ(v[0], 1.5);
    // Two periods come first, then six values for each node of a mode. N2 of mode 1 is at 2 + 6 =
    // 8, and mode 2 starts 12 values later.
    EXPECT_EQ(v[2 + 6], 0.5);        // mode 1, N2, UX
    EXPECT_EQ(v[2 + 12 + 6], -1.0);  // mode 2, N2, UX
    EXPECT_EQ(v[2 + 7], 0.0);
    std::vector<Format::ModeShapeSet> blocks;
    // The file does not hold the node count, so the reader has to be told it to find where a block
    // ends.
    ASSERT_TRUE(Format::ReadModeShapes(File(".showMode"), 2, blocks));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].Shape(1, 1, 0, 2), -1.0);
    EXPECT_EQ(blocks[1].periods, std::vector<double>{1.5});
}

TEST_F(ResultFiles, EnvelopeTables)
{
    AddNodes(2);
    AddTruss("T1", 0, 1);
    // The mark on the node and the count in the model are separate. No builder runs here, so the
    // test has to set both.
    M().nodes[0]->SetOutput();
    M().numAbsOutNodes = 1;
    Rec().OpenDynamicFiles(M(), 1, 1);
    // Code 3 heads the table with a time and code 1, in the next call, with a step number, so the
    // two calls cover both forms.
    Rec().RecordNodeEnvelope(M(), 3, 0.5);
    Rec().RecordElementEnvelope(M(), 1, 2);
    const std::string nodes = Text(".NodeEnvelope");
    EXPECT_NE(nodes.find("\n\n  Time:  0.5000      \n\n  Node  ------------- UX Displacement -------------    "
                         "------------- UY Displacement -------------"),
              std::string::npos);
    EXPECT_NE(nodes.find("\n  Node  ------------- UX Acceleratoin -------------"), std::string::npos);
    EXPECT_NE(nodes.find("  Tag    Positive      Time     Negative      Time      Positive"), std::string::npos);
    const std::string elems = Text(".ElemEnvelope");
    EXPECT_NE(elems.find("\n\n  Element Response Envelopes at Step:  2           \n\n  Truss Element\n"),
              std::string::npos);
}

// Pseudo-test dumps: the laboratory's paths become their base names in the working folder (its
// two copies of a dump are one file); each dump holds the time, six displacements per node, the
// values and one element record per element.
TEST_F(ResultFiles, PseudoDataDumps)
{
    AddNodes(2);
    AddTruss("T1", 0, 1);
    const fs::path before = fs::current_path();
    fs::current_path(fx.cap.folder);
    Rec().RecordPseudoData(M(), 0.5f, {1.0, 2.0});
    Rec().RecordPseudoData(M(), 1.0f, {});
    fs::current_path(before);
    const fs::path dump1 = fx.cap.folder / "2fbrbfp2bz.showPseudoData1";
    const fs::path dump2 = fx.cap.folder / "2fbrbfp2bz.showPseudoData2";
    const auto first = ReadDoubles(dump1);
    // The time and 2 x 6 displacements fill positions 0 to 12, so the two extra values stand at 13
    // and 14 and the element record starts at 15. The second dump has no extra values and is
    // shorter by two.
    ASSERT_EQ(first.size(), 1u + 2 * 6 + 2 + 200);
    EXPECT_EQ(first[0], 0.5);
    EXPECT_EQ(first[13], 1.0);
    EXPECT_EQ(first[15], 0.5);  // the element record starts with the time
    EXPECT_EQ(ReadDoubles(dump2).size(), 1u + 2 * 6 + 200);
    // The number at the end of each name counts the calls on this recorder, so a later dump does
    // not overwrite an earlier one.
    EXPECT_TRUE(fs::exists(fx.cap.folder / "checkPseudoData.txt1"));
    EXPECT_TRUE(fs::exists(fx.cap.folder / "2fbrbfp2bz.fakePseudoData2"));
    // Nothing under the laboratory's folder names.
    for (const auto& entry : fs::directory_iterator(fx.cap.folder))
        EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists(fx.cap.folder / "temp01"));
    EXPECT_NE(ReadFileText(fx.cap.folder / "checkPseudoData.txt1").find("0.500000\n\n"), std::string::npos);
}
