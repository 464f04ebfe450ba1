#include "Format/ChunkRule.h"
#include "Format/ElementLayouts.h"
#include "Format/OutputFile.h"
#include "Format/ResultFileReader.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Format;

namespace {

// A temporary folder removed at the end of the test.
struct Folder {
    Folder() : path(MakeTemporaryFolder()) {}
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Base() const { return (path / "MODEL").string(); }
    fs::path path;
};

std::string Bytes(const void* data, std::size_t size) { return std::string(static_cast<const char*>(data), size); }

}  // namespace

// Sizes and positions of the records, as the post-processor reads them.
TEST(ResultLayout, RecordSizesAndFieldPositions)
{
    EXPECT_EQ(NodeRecord::kBytes, 152u);
    EXPECT_EQ(ElementRecord::kBytes, 1600u);
    EXPECT_EQ(StepTotals::kBytes, 16u);
    EXPECT_EQ(NodeRecord::Response(0, 0), 1);   // UX displacement
    EXPECT_EQ(NodeRecord::Response(1, 5), 12);  // RZ velocity
    EXPECT_EQ(NodeRecord::Response(2, 0), 13);  // UX acceleration
    EXPECT_EQ(NodeRecord::Response(2, 5), 18);  // last of the 19
    EXPECT_EQ(EnergyRecord::Doubles(3), 8);
    EXPECT_EQ(ModeShapeBlock::Bytes(2, 3), 4 + 8 * (2 + 2 * 3 * 6));
    // Truss: the history line's columns 0, 1, 2, 3, 19, 4, 5, 20, 21, 22.
    const int truss[] = {TrussRecord::kTime,
                         TrussRecord::kStateCode,
                         TrussRecord::kAxialForce,
                         TrussRecord::kExtension,
                         TrussRecord::kPlasticExtension,
                         TrussRecord::kPosPlasticExtension,
                         TrussRecord::kNegPlasticExtension,
                         TrussRecord::kStrainEnergy,
                         TrussRecord::kHystereticEnergy,
                         TrussRecord::kDampingEnergy};
    EXPECT_EQ(std::vector<int>(std::begin(truss), std::end(truss)),
              (std::vector<int>{0, 1, 2, 3, 19, 4, 5, 20, 21, 22}));
    EXPECT_EQ(TrussRecord::kTimeMaxStressRatio, 25);
    // BeamColumn: hinge codes 1-8, D/F pairs from 9, plastic triples from 29, envelopes from 53
    // and 85, energies at 165, ratios up to 173.
    EXPECT_EQ(BeamColumnRecord::Code(7), 8);
    EXPECT_EQ(BeamColumnRecord::Deformation(9), 27);
    EXPECT_EQ(BeamColumnRecord::Force(9), 28);
    EXPECT_EQ(BeamColumnRecord::NegPlastic(7), 52);
    EXPECT_EQ(BeamColumnRecord::TimeMinAccumPlastic(7), 84);
    EXPECT_EQ(BeamColumnRecord::TimeMinDeformation(9), 164);
    EXPECT_EQ(BeamColumnRecord::kTimeMaxRatioJ, 173);
}

// The chunk rule's sizes, counts and positions for the cases the contract names.
TEST(ChunkRule, StepsPerChunkFileCountsAndPositions)
{
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 10, NodeRecord::kBytes), 471578);
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 4, ElementRecord::kBytes), 112000);
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 2000, NodeRecord::kBytes), 2357);
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 4715789, NodeRecord::kBytes), 1);
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 4715790, NodeRecord::kBytes), 0);
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 448000, ElementRecord::kBytes), 1);
    EXPECT_EQ(ChunkRule::StepsPerChunk(ChunkRule::kChunkBytes, 0, NodeRecord::kBytes), 0);
    EXPECT_EQ(ChunkRule::FileCount(5000, 2357), 3);
    EXPECT_EQ(ChunkRule::FileCount(0, 2357), 1);
    EXPECT_EQ(ChunkRule::FileCount(2357, 2357), 2);  // one more than needed, as the rule has it
    EXPECT_EQ(ChunkRule::ChunkOf(2356, 2357), 0);
    EXPECT_EQ(ChunkRule::ChunkOf(2357, 2357), 1);
    EXPECT_EQ(ChunkRule::Offset(2357 + 3, 2357, 2000, 7, NodeRecord::kBytes), (3 * 2000 + 7) * 152);
    // Beyond 32 bits: a position inside a full chunk file of a large model.
    EXPECT_EQ(ChunkRule::Offset(1, 2, 448000, 447999, ElementRecord::kBytes), std::int64_t{895999} * 1600);
    EXPECT_EQ(ChunkRule::FileName("C:\\M", ".showNode", 12), "C:\\M.showNode12");
}

// Records written by hand at the chunk rule's positions come back by step and index; a step
// past the data, a short file and a missing chunk file are error values naming the file.
TEST(StepFileReader, ReadsByStepAndIndexAndReportsMissingData)
{
    Folder folder;
    const std::int64_t chunkBytes = 2 * 3 * NodeRecord::kBytes;  // two steps of three nodes per file
    auto record = [](int step, int node) {
        std::vector<double> r(NodeRecord::kDoubles);
        for (int k = 0; k < NodeRecord::kDoubles; ++k) r[k] = 1000.0 * step + 10.0 * node + k;
        return r;
    };
    // Steps 0-1 in file 1, steps 2-3 in file 2, step 4 and half of step 5 in file 3.
    for (int chunk = 0; chunk < 3; ++chunk) {
        std::string bytes;
        for (int s = 2 * chunk; s < 2 * chunk + 2; ++s)
            for (int n = 0; n < 3; ++n) {
                if (s == 5 && n == 2) break;
                const std::vector<double> r = record(s, n);
                bytes += Bytes(r.data(), NodeRecord::kBytes);
            }
        WriteFileText(folder.Base() + ".showNode" + std::to_string(chunk + 1), bytes);
    }
    StepFileReader reader = StepFileReader::Nodes(folder.Base(), 3, chunkBytes);
    EXPECT_EQ(reader.StepsPerChunk(), 2);
    EXPECT_EQ(reader.Steps(), 5);
    std::vector<double> r;
    for (int s : {0, 1, 2, 3, 4}) {
        for (int n = 0; n < 3; ++n) {
            ASSERT_TRUE(reader.Read(s, n, r)) << s << " " << n;
            EXPECT_EQ(r, record(s, n));
        }
    }
    ASSERT_TRUE(reader.Read(5, 1, r));  // the last whole record of the short file
    const ReadStatus shortFile = reader.Read(5, 2, r);
    EXPECT_FALSE(shortFile);
    EXPECT_EQ(shortFile.Message(), "The result file " + folder.Base() +
                                       ".showNode3 ends before the record 2 of output step 5 (152 bytes at byte 760).");
    const ReadStatus missing = reader.Read(6, 0, r);
    EXPECT_EQ(missing.Message(), "The result file " + folder.Base() + ".showNode4 is missing.");
    EXPECT_FALSE(reader.Read(0, 3, r));  // no fourth node
}

TEST(ResultFileReader, StepTotalsEnergyAndModeShapes)
{
    Folder folder;
    const std::int32_t totals[4] = {100, 50, 100, 2147483647};
    WriteFileText(folder.Base() + ".BRINEL", Bytes(totals, sizeof totals));
    StepTotals read;
    ASSERT_TRUE(ReadStepTotals(folder.Base() + ".BRINEL", read));
    EXPECT_EQ(read.node, 100);
    EXPECT_EQ(read.element, 50);
    EXPECT_EQ(read.energy, 100);
    EXPECT_EQ(read.forceGroup, 2147483647);
    WriteFileText(folder.Base() + ".BRINEL", "");
    EXPECT_EQ(ReadStepTotals(folder.Base() + ".BRINEL", read).Message(),
              "The result file " + folder.Base() + ".BRINEL holds 0 bytes instead of 16.");
    EXPECT_EQ(ReadStepTotals(folder.Base() + ".none", read).Message(),
              "The result file " + folder.Base() + ".none is missing.");

    const double energy[] = {1, 2, 3, 4, 5, 6, 0.5, 7, 8, 9, 10, 11};  // two steps, one group
    WriteFileText(folder.Base() + ".showEngy", Bytes(energy, sizeof energy));
    std::vector<std::vector<double>> steps;
    ASSERT_TRUE(ReadEnergyRecords(folder.Base() + ".showEngy", 1, steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1][EnergyRecord::kTime], 0.5);
    EXPECT_EQ(steps[1][EnergyRecord::kFirstGroup], 11);
    EXPECT_FALSE(ReadEnergyRecords(folder.Base() + ".showEngy", 0, steps));  // 12 doubles are no whole 5s

    // One node: a block of 1 mode, then a block of 2 modes cut short.
    std::string mode;
    const std::int32_t one = 1, two = 2;
    const double block1[] = {0.5, 1, 2, 3, 4, 5, 6};
    mode += Bytes(&one, 4) + Bytes(block1, sizeof block1);
    std::vector<ModeShapeSet> blocks;
    WriteFileText(folder.Base() + ".showMode", mode);
    ASSERT_TRUE(ReadModeShapes(folder.Base() + ".showMode", 1, blocks));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].periods, std::vector<double>{0.5});
    EXPECT_EQ(blocks[0].Shape(0, 0, 5, 1), 6);
    mode += Bytes(&two, 4) + Bytes(block1, sizeof block1);
    WriteFileText(folder.Base() + ".showMode", mode);
    EXPECT_EQ(ReadModeShapes(folder.Base() + ".showMode", 1, blocks).Message(),
              "The result file " + folder.Base() +
                  ".showMode ends inside the block of 2 modes that starts at byte 60.");
}

// A full device: the buffered writes succeed, the flush and the close report the failure.
TEST(OutputFile, AFullDiskShowsInGoodFlushAndClose)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OutputFile file;
    ASSERT_TRUE(file.Open("/dev/full", "w"));
    EXPECT_TRUE(file.Print("%d\n", 42));
    EXPECT_TRUE(file.Good());
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(file.Close());  // closed already

    // Writes larger than the buffer fail at once.
    ASSERT_TRUE(file.Open("/dev/full", "w", 16));
    const std::vector<double> values(64, 1.0);
    EXPECT_FALSE(file.WriteDoubles(values.data(), values.size()));
    EXPECT_FALSE(file.Good());
    EXPECT_FALSE(file.Close());

    Folder folder;
    ASSERT_TRUE(file.Open(folder.path / "ok.bin", "w+b"));
    EXPECT_TRUE(file.WriteDoubles(values.data(), 2));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(fs::file_size(folder.path / "ok.bin"), 16u);
    EXPECT_FALSE(file.Open(folder.path / "no" / "such.bin", "w"));
}
