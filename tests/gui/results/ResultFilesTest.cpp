/*
 * Checks how result files are found beside a model path and how the four step totals are read from
 * their binary file, including what is reported when that file is short or absent.
 */
#include "results/ResultFiles.h"

#include "support/ResultFileFixture.h"

#include <cstdint>

namespace {

using ResultFilesTest = ResultFileFixture;

TEST_F(ResultFilesTest, TheSuffixIsFoundInAnyCaseAndTheModelPathAsItIs)
{
    WriteText(base + ".Energy", "x");
    EXPECT_EQ(ResultFiles::Find(base, ".ENERGY"), base + ".Energy");
    EXPECT_EQ(ResultFiles::Find(base, ".Energy"), base + ".Energy");
    // Only the suffix is matched regardless of case; with no match the result is an empty string.
    EXPECT_EQ(ResultFiles::Find((folder / "model").string(), ".Energy"), "");
    EXPECT_EQ(ResultFiles::Find(base, ".Eigen"), "");
}

TEST_F(ResultFilesTest, StepTotalsAreReadOnlyFromACompleteFile)
{
    // Four 32-bit counts, 16 bytes. The last two differ from the rest so that a swap would show.
    const std::int32_t counts[4] = {200, 200, 199, 198};
    WriteBytes(base + ".BRINEL", counts, sizeof counts);
    Format::StepTotals totals;
    ASSERT_TRUE(ResultFiles::ReadStepTotals(base, totals));
    EXPECT_EQ(totals.node, 200);
    EXPECT_EQ(totals.energy, 199);
    EXPECT_EQ(totals.forceGroup, 198);
    EXPECT_TRUE(ui.messages.empty());

    // A cancelled run leaves it empty or short: reported as missing, the counts untouched.
    for (std::size_t bytes : {std::size_t{0}, std::size_t{12}}) {
        WriteBytes(base + ".BRINEL", counts, bytes);
        Format::StepTotals kept{7, 7, 7, 7};
        EXPECT_FALSE(ResultFiles::ReadStepTotals(base, kept));
        EXPECT_EQ(kept.energy, 7);
        EXPECT_EQ(ui.messages.back(), base + ".BRINEL  does not exist!");
    }
    std::filesystem::remove(base + ".BRINEL");
    Format::StepTotals none;
    EXPECT_FALSE(ResultFiles::ReadStepTotals(base, none));
    // Two incomplete files and the absent one give one message each.
    EXPECT_EQ(ui.messages.size(), 3U);
}

}  // namespace
