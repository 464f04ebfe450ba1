// A shear wall built through the stores in kgf and cm, saved and run by the engine program as a
// cantilever against the cracked-wall answer; the saved file opened again gives the wall back.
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
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCSHEARWALLSection.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include "school/support/EngineCheck.h"
#include "school/support/ExampleShearWall.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using EngineCheck::LastDisplacement;

class RCShearwallEngineTest : public EngineCheck::SchoolModelTest {};

// A 360 cm cantilever of the example wall (lw 300, elements 40 x 40, web 20, f'c 280) with the
// hinges it is made with, a tip load P in the wall's plane: the cracked flexural stiffness
// 0.5 E_c Iz and the shear stiffness G 0.4 Avy with G = E_c / (2 (1 + 0.17)):
// P H³ / (3 · 0.5 E_c Iz) + P H / (G · 0.4 Avy), Iz = 72,253,333 cm⁴, Avy = 6000 cm².
TEST_F(RCShearwallEngineTest, CantileverWallDeflectsAsTheCrackedWall)
{
    constexpr double H = 360.0, P = 1000.0, Iz = 72253333.3, Avy = 6000.0;
    const double Ec = 15000.0 * std::sqrt(280.0);
    const double G = Ec / 2.34;
    session.AnalysisTitle = "Shear wall";

    auto* wall = new RCSHEARWALLSection("SW1", 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(wall));
    wall->H = static_cast<float>(H);
    wall->db_sz = "#8";
    wall->f_y = 4200.0f;
    for (float top : {10.0f, 30.0f, 270.0f, 290.0f})
        for (float left : {10.0f, 30.0f}) wall->AddRebar(Rebar("#8", top, left, 4200.0f));

    Node* top = StandingColumn(wall, H, 400).top;

    LoadCaseFactory::Instance()->AddLoadCase("TIP");
    top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {P, 0, 0, 0, 0, 0});
    auto push = std::make_unique<LoadControlNLSAnalysisCommand>();
    push->name = "PUSH";
    push->patternFactors["TIP"] = 1.0F;
    push->loadSteps = 1;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(push)));

    const std::string path = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadWhole(path);
    ASSERT_NE(saved.find("GUI_Section RC_SHEARWALL_SECTION SW1 "), std::string::npos) << saved;
    ASSERT_EQ(saved.find("-0 "), std::string::npos) << "no hinge point yet";
    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const double expected = P * H * H * H / (3 * 0.5 * Ec * Iz) + P * H / (G * 0.4 * Avy);
    EXPECT_NEAR(std::fabs(LastDisplacement(run, 2, 1, 0)), expected, 1e-4 * expected) << saved;

    // Opened again: the wall record with its bars, and the same bytes when saved.
    ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    auto* read = dynamic_cast<RCSHEARWALLSection*>(SectionFlyweightFactory::Instance()->Find("SW1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rebars.size(), 8u);
    EXPECT_EQ(read->db_sz, "#8");
    const std::string again = (directory / "AGAIN.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(again), saved);
}

// The same wall after its hinge report at P = 100,000 kgf: the hinges now hold the computed
// backbones (negated zeros included), and a tip load far below cracking (Vscr = 89,878 kgf) and
// yield (Vy H / 2 = 3.6e7 kgf-cm) still deflects it as the cracked elastic wall.
TEST_F(RCShearwallEngineTest, ReportedWallRunsAndStaysElasticBelowCracking)
{
    constexpr double H = 360.0, P = 1000.0, Iz = 72253333.3, Avy = 6000.0;
    const double Ec = 15000.0 * std::sqrt(280.0);
    const double G = Ec / 2.34;
    session.AnalysisTitle = "Reported shear wall";

    RCSHEARWALLSection* wall = ExampleShearWall("SW1").release();  // H 360
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(wall));
    std::ostringstream report;
    wall->WriteShearwallHingeReport(100000.0f, report);
    ASSERT_EQ(wall->displayColor, (std::array<float, 3>{1.0f, 1.0f, 0.0f})) << report.str();

    Node* top = StandingColumn(wall, H, 400).top;
    LoadCaseFactory::Instance()->AddLoadCase("TIP");
    top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {P, 0, 0, 0, 0, 0});
    auto push = std::make_unique<LoadControlNLSAnalysisCommand>();
    push->name = "PUSH";
    push->patternFactors["TIP"] = 1.0F;
    push->loadSteps = 1;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(push)));

    const std::string path = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadWhole(path);
    ASSERT_NE(saved.find("GUI_SECTION_DISPLAY_COLOR SW1 1  1  0  "), std::string::npos) << saved;
    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const double expected = P * H * H * H / (3 * 0.5 * Ec * Iz) + P * H / (G * 0.4 * Avy);
    EXPECT_NEAR(std::fabs(LastDisplacement(run, 2, 1, 0)), expected, 1e-4 * expected) << saved;
}

}  // namespace
