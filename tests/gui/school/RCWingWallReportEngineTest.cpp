// A wing-wall column after its column hinge report, saved through the stores in kgf and cm and
// pushed by the engine program well past yield in both senses: the base hinge holds the section's
// nominal moment of that sense, so the base moment levels off at Mn(+) one way and Mn(-) the
// other.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCSWSection.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include "school/support/EngineCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RCWingWallReportEngineTest : public EngineCheck::SchoolModelTest {
protected:
    // The L section W1: column 60 deep and 20 thick, a 40 x 15 wall at one end, f'c 280, two #8
    // at 6 and two at 54 from the wall face (fy 4200), #3 hoops of two legs at 10, cover 4.
    static RCSWSection* W1()
    {
        auto* section = new RCSWSection("W1", 60.0, 40.0, 15.0, 20.0, 280.0, 1);
        section->fyl = 4200.0f;
        section->fyt = 2800.0f;
        section->cover = 4.0f;
        section->hoop = 3.0f;
        section->spacing = 10.0f;
        section->num_hoop = 2;
        for (float top : {6.0f, 54.0f})
            for (float left : {5.0f, 15.0f}) section->AddRebar(Rebar("#8", top, left, 4200.0f));
        if (SectionFlyweightFactory::Instance()->Add(section)) return section;
        delete section;
        return nullptr;
    }

    // A cantilever of the section standing L along Y from a fixed base, its tip pushed along X
    // to the given displacement (negative: the other way).
    LineElement* PushedCantilever(SectionFlyweight* section, double L, float push)
    {
        const auto [element, top] = StandingColumn(section, L, 300);
        element->outputResponse = true;
        LoadCaseFactory::Instance()->AddLoadCase("TIP");
        const double force = push > 0 ? 1000.0 : -1000.0;
        top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {force, 0, 0, 0, 0, 0});
        auto command = std::make_unique<DispControlNLSAnalysisCommand>();
        command->name = "PUSH";
        command->patternFactors["TIP"] = 1.0F;
        command->totalDisplacement = push;
        command->steps = 80;
        command->monitoredNode = top->name;
        command->controlledDof = "UX";
        EXPECT_TRUE(AnalysisFactory::Instance()->Add(std::move(command)));
        return element;
    }
};

// Without axial force the nominal moments are, by strain compatibility (f'c 280, beta1 0.85,
// E_s 2038902, #8 bars of 5.07 cm² (the bar table), the neutral axis where the forces balance,
// the moment of all forces about it):
//   compression at the wall face (40 wide for 15): x = 5.6861, Mn(+) = 2.20910e6 kgf-cm;
//   compression at the free end (20 wide): x = 7.7149, Mn(-) = 2.12916e6 kgf-cm.
// Yield of the 300 cm cantilever is near 1.5 cm at the tip and the plastic rotation before the
// hinge's point C is about 0.04, so pushes of 8 cm stay on the yield plateau: at 4 and 8 cm the
// base moment is the hinge's fy times the section modulus, one nominal moment each way.
TEST_F(RCWingWallReportEngineTest, ReportedColumnPushedBothWaysHoldsItsTwoNominalMoments)
{
    constexpr double L = 300.0, MnPos = 2.20910e6, MnNeg = 2.12916e6;
    std::vector<double> levels;
    for (const float push : {8.0f, -8.0f}) {
        SCOPED_TRACE(push);
        ModelFile::ClearModel(session);
        LineElement::ResetCounters();
        madeNodes = 0;
        UnitControlCenter::Instance()->Read("kgf", "cm");
        session.AnalysisTitle = "Wing-wall pushover";

        RCSWSection* section = W1();
        ASSERT_NE(section, nullptr);
        std::ostringstream report;
        section->WriteColumnHingeReport(static_cast<float>(L), 0.0f, report);
        ASSERT_NEAR(section->Mn_pos, MnPos, 1e-4 * MnPos) << report.str();
        ASSERT_NEAR(section->Mn_neg, MnNeg, 1e-4 * MnNeg) << report.str();
        PushedCantilever(section, L, push);

        const std::string path = (directory / "MODEL.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        const std::string saved = ReadWhole(path);
        const EngineRun run = EngineRun::Run(saved);
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
        Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, 1);
        ASSERT_GT(reader.Steps(), 2);
        std::vector<double> record(Format::ElementRecord::kDoubles);
        std::vector<double> baseMoments;
        for (std::int64_t step : {reader.Steps() / 2, reader.Steps() - 1}) {
            const Format::ReadStatus status = reader.Read(step, 0, record.data());
            ASSERT_TRUE(status) << status.Message();
            baseMoments.push_back(std::max(std::fabs(record[Format::BeamColumnRecord::Force(0)]),
                                           std::fabs(record[Format::BeamColumnRecord::Force(2)])));
        }
        // On the plateau: the same moment at half and at full push.
        EXPECT_NEAR(baseMoments[0], baseMoments[1], 0.005 * baseMoments[1]) << saved;
        levels.push_back(baseMoments[1]);
    }
    ASSERT_EQ(levels.size(), 2u);
    std::sort(levels.begin(), levels.end());
    EXPECT_NEAR(levels[0], MnNeg, 0.01 * MnNeg);
    EXPECT_NEAR(levels[1], MnPos, 0.01 * MnPos);
}

}  // namespace
