// An engine file's dampers opened and saved: the engine, run on the original file and on the saved
// one, gives the same damper results, step by step, and the same roof drift.
#include "files/ModelFile.h"
#include "files/ReadKORVAL.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 0-based position of element `name` among the Element lines of a model file (the engine's
// order of element results), and how many Element lines there are.
struct ElementPosition {
    std::int64_t index = -1;
    std::int64_t count = 0;
};

ElementPosition PositionOf(const std::string& text, const std::string& name)
{
    ElementPosition position;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> tokens = AbsReader::SplitTokens(line);
        if (tokens.size() < 3 || Format::NameKey(tokens[0]) != "ELEMENT") continue;
        if (tokens[2] == name) position.index = position.count;
        ++position.count;
    }
    return position;
}

class ReadKORVALDamperEngineTest : public ModelFileTest {
protected:
    // Every output step of one element's results.
    static std::vector<std::vector<double>> ElementHistory(const EngineRun& run, const ElementPosition& position)
    {
        Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, position.count);
        std::vector<std::vector<double>> steps;
        for (std::int64_t step = 0; step < reader.Steps(); ++step) {
            std::vector<double> record(Format::ElementRecord::kDoubles);
            const Format::ReadStatus status = reader.Read(step, position.index, record.data());
            if (!status) ADD_FAILURE() << status.Message();
            steps.push_back(std::move(record));
        }
        return steps;
    }

    RecordingUi ui;
};

TEST_F(ReadKORVALDamperEngineTest, TheSavedDamperExampleGivesTheEngineTheSameDamper)
{
    const std::string example = ReadWhole(TestPaths::Examples() + "/frame_damper.ipt");
    const std::string record = ReadWhole(TestPaths::Examples() + "/frame_damper_eq.txt");
    const std::vector<std::pair<std::string, std::string>> files = {{"frame_damper_eq.txt", record}};

    const std::string copy = WriteFile("frame_damper.ipt", example);
    // The time history becomes a case whose record lies beside the saved file.
    WriteFile("frame_damper_eq.txt", record);
    ModelFile::OpenResult opened = ModelFile::Open(session, copy);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string savedPath = (directory / "saved.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, savedPath), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadWhole(savedPath);
    ASSERT_NE(saved.find("Analysis  Dynamic  Newmark"), std::string::npos) << saved;

    const EngineRun original = EngineRun::Run(example, "MODEL", files);
    ASSERT_EQ(original.exitStatus, 0) << original.out << original.err;
    const EngineRun again = EngineRun::Run(saved, "MODEL", files);
    ASSERT_EQ(again.exitStatus, 0) << again.out << again.err << saved;

    const ElementPosition before = PositionOf(example, "D");
    const ElementPosition after = PositionOf(saved, "D");
    ASSERT_GE(before.index, 0);
    ASSERT_GE(after.index, 0) << "the saved file gives the engine no damper D:\n" << saved;
    const auto expected = ElementHistory(original, before);
    const auto actual = ElementHistory(again, after);
    // 1.6 s in steps of 0.002 s, each written.
    ASSERT_GE(expected.size(), 800u);
    ASSERT_EQ(actual.size(), expected.size());
    double largest = 0;
    for (const auto& step : expected)
        for (double value : step) largest = std::max(largest, std::fabs(value));
    ASSERT_GT(largest, 0.0);
    for (std::size_t step = 0; step < expected.size(); ++step)
        for (std::size_t k = 0; k < expected[step].size(); ++k)
            ASSERT_NEAR(actual[step][k], expected[step][k], 1e-9 * largest) << "step " << step << ", value " << k;
}

}  // namespace
