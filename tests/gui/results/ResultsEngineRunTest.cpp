// The result readers on the files of an engine run of the two-storey example frame: the node
// history against the engine's own text history, the first mode against the closed-form shape
// of two equal storeys, the periods and Rayleigh coefficients against the eigen file, the input
// energy against the engine's binary energy history.
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultChunks.h"
#include "results/ResultFiles.h"

#include "Format/ResultFileReader.h"
#include "support/EngineRun.h"
#include "support/ResultFileFixture.h"
#include "support/TestPaths.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ResultsEngineRunTest : public ResultFileFixture {
protected:
    // The example as it stands, but with the text histories written besides the binary files.
    static std::string ExampleWithTextHistories()
    {
        std::string text = ReadFileText(std::filesystem::path(TestPaths::Examples()) / "frame_timehistory.ipt");
        const std::string binaryOnly = "Output OutFlag 1 1 0 2 2 1 1";
        const std::size_t at = text.find(binaryOnly);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.replace(at, binaryOnly.size(), "Output OutFlag 1 1 0 1 1 1 1");
        return text;
    }

    // The example's model in the stores, numbered as the engine numbers it (file order).
    void BuildExample()
    {
        const struct {
            const char* name;
            float x, y;
        } nodes[] = {{"B1", 0, 0}, {"B2", 6, 0}, {"A1", 0, 3.5F}, {"A2", 6, 3.5F}, {"R1", 0, 7}, {"R2", 6, 7}};
        int number = 0;
        for (const auto& n : nodes) {
            Node* node = AddNode(++number, n.x, n.y, 0);
            NodeDB::Instance()->RenameNode(node, n.name);
        }
        NodeDB* store = NodeDB::Instance();
        const struct {
            const char *i, *j;
        } lines[] = {{"B1", "A1"}, {"B2", "A2"}, {"A1", "R1"}, {"A2", "R2"}, {"A1", "A2"}, {"R1", "R2"}};
        number = 0;
        for (const auto& l : lines) AddLine(kBeamColumn, store->FindNode(l.i), store->FindNode(l.j), ++number);
    }

    static std::string Printed(const char* format, double value)
    {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
};

TEST_F(ResultsEngineRunTest, TheExampleFramesResultsReadBackAsTheEngineWroteThem)
{
    const std::string eq = ReadFileText(std::filesystem::path(TestPaths::Examples()) / "frame_timehistory_eq.txt");
    const EngineRun run = EngineRun::Run(ExampleWithTextHistories(), "frame", {{"frame_timehistory_eq.txt", eq}});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    BuildExample();

    Format::StepTotals totals;
    ASSERT_TRUE(ResultFiles::ReadStepTotals(run.modelPath, totals));
    ASSERT_EQ(totals.node, 200);

    // UX of the first floor (A1, node 3) at every output step, as the engine printed it.
    std::vector<std::pair<std::string, std::string>> printed;
    {
        std::istringstream history(run.ReadText(".NodeDisRecord"));
        std::string line;
        while (std::getline(history, line)) {
            std::istringstream words(line);
            std::string tag, time, ux;
            if (words >> tag >> time >> ux && tag == "A1") printed.emplace_back(time, ux);
        }
    }
    ASSERT_EQ(printed.size(), 200U);
    NodeResponseChunks chunks;
    ASSERT_TRUE(chunks.Setup(run.modelPath, NodeDB::Instance()->GetNodeCount(), 700000));
    double largest = 0.0;
    for (int s = 1; s <= totals.node; ++s) {
        ReadNodeDis3D* reader = chunks.ForStep(s);
        ASSERT_NE(reader, nullptr);
        const double ux = reader->GetDisplacement(s, 1, 3);
        EXPECT_EQ(Printed("%.3f", reader->GetTime(s)), printed[s - 1].first) << s;
        EXPECT_EQ(Printed("%.3E", ux), printed[s - 1].second) << s;
        largest = std::max(largest, std::fabs(ux));
    }
    EXPECT_GT(largest, 1e-3);

    // The deformed shape of the last step: coordinates + amplification x displacements.
    ReadNodeDis3D* last = chunks.ForStep(totals.node);
    last->CurrentStep = totals.node;
    last->ScaleFactor = 50.0;
    ASSERT_TRUE(last->UpdateDeformedShape());
    const Node* roof = NodeDB::Instance()->FindNode("R2");
    EXPECT_FLOAT_EQ(roof->displayX, 6.0F + static_cast<float>(50.0 * last->GetDisplacement(totals.node, 1, 6)));

    // Mode 1 of two equal storeys with equal floor masses: roof / floor = (1 + sqrt 5) / 2.
    ReadModeShape3D modes(run.modelPath + ".ipt");
    ASSERT_TRUE(modes.IsReady);
    ASSERT_EQ(modes.GetModeCount(), 2);
    modes.ModeNumber = 1;
    ASSERT_TRUE(modes.UpdateDeformedShape());
    const Node* floor = NodeDB::Instance()->FindNode("A1");
    const Node* top = NodeDB::Instance()->FindNode("R1");
    EXPECT_NEAR(top->displacement[0] / floor->displacement[0], (1.0 + std::sqrt(5.0)) / 2.0, 1e-5);
    EXPECT_FLOAT_EQ(top->displayX, top->displacement[0]);
    EXPECT_NEAR(modes.GetPeriod(1), 0.30384, 1e-5);
    EXPECT_NEAR(modes.GetPeriod(2), 0.11606, 1e-5);
    const std::string eigenText = run.ReadText(".Eigen");
    for (int m = 1; m <= 2; ++m)
        EXPECT_NE(eigenText.find("Period of Mode " + std::to_string(m) + "  = " + Printed("%.4E", modes.GetPeriod(m))),
                  std::string::npos);

    ReadEigen eigen(ResultFiles::Find(run.modelPath, ".EIGEN"));
    EXPECT_NEAR(eigen.Alpha, 1.49635, 1e-5);
    EXPECT_NEAR(eigen.Beta, 0.00133658, 1e-8);

    // The input energy as the engine's binary history holds it, to the table's printed digits.
    ReadEnergy3D energy(ResultFiles::Find(run.modelPath, ".ENERGY"), static_cast<std::uint32_t>(totals.energy));
    ASSERT_EQ(energy.ColumnNames.at(2), "InputEnergy");
    std::vector<std::vector<double>> records;
    ASSERT_TRUE(Format::ReadEnergyRecords(run.ResultPath(".showEngy"), 0, records));
    ASSERT_EQ(energy.Columns.at(2).size(), records.size());
    for (std::size_t s = 0; s < records.size(); ++s)
        EXPECT_EQ(energy.Columns.at(2)[s], std::stof(Printed("%.3E", records[s][1]))) << s;

    // The columns yield at their ends in the record: some column end shows a hinge.
    ElementResponseChunks elements;
    ASSERT_TRUE(elements.Setup(run.modelPath, ElementDB::Instance()->GetElementCount(), 700000));
    ReadPlasticHinge3D* hinges = elements.ForStep(totals.element);
    ASSERT_NE(hinges, nullptr);
    hinges->CurrentStep = totals.element;
    ASSERT_TRUE(hinges->ReadEnvelopePositive());
    bool yielded = false;
    for (const LineElement* column : ElementDB::Instance()->columns)
        for (int i = 1; i <= 2; ++i) yielded = yielded || column->hingeValues[i] > 0.0;
    EXPECT_TRUE(yielded);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
