// A brick-wall strut after its hinge report, saved through the stores and run by the engine.
#include "school/RCBRICKWALLSection.h"

#include "results/MemberDamageScan.h"

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include "school/support/EngineCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using EngineCheck::LastDisplacement;

class RCBrickwallStrutEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    // The reported strut of the 400 x 300 example wall from N1 (0, 0) to N2 (400, 300), N1 fixed,
    // N2 free only along X, saved through the stores, then the given load and analysis lines.
    static std::string StrutModel(const std::string& loadAndAnalysis)
    {
        auto* wall = new RCBRICKWALLSection("BW", 20.0f, 100.0f, 200.0f, 0.0f, 1, 4, 0.0f, 0.0f);
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(wall));
        std::ostringstream report;
        wall->WriteBrickwallHingeReport(400.0f, 300.0f, report);

        NodeDB* nodes = NodeDB::Instance();
        Node* base = nodes->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
        Node* top = nodes->AdoptNode(std::make_unique<Node>(2, 400.0F, 300.0F, 0.0F));
        base->dofFlags = {-1, -1, -1, -1, -1, -1};
        base->UpdateRestraintType();
        top->dofFlags = {0, -1, -1, -1, -1, -1};
        top->UpdateRestraintType();
        ElementDB* db = ElementDB::Instance();
        LineElement* strut = db->AdoptLineElement(std::make_unique<LineElement>(kTruss, base, top));
        strut->SetSection(wall);
        strut->outputResponse = true;

        std::ostringstream file;
        file << "KORVAL\nBrick-wall strut\nkgf\ncm\n";
        // The save order: nodes, elements, materials, sections.
        nodes->Write(file);
        db->Write(file);
        MaterialFlyweightFactory::Instance()->Write(file);
        SectionFlyweightFactory::Instance()->Write(file);
        file << loadAndAnalysis << "STOP\n";
        return file.str();
    }

    static std::vector<double> LastStrutRecord(const EngineRun& run)
    {
        Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, 1);
        std::vector<double> record(Format::ElementRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, 0, record.data());
        if (!status) ADD_FAILURE() << status.Message();
        return record;
    }
};

// Pushed by F below the wall's lateral strength, the strut shortens by N / k with N = F / cos PHI
// and k = E_d A / L_d = 55914.7 x 400 / 500 = 44731.7 kgf/cm, so the top moves by F / (k cos² PHI),
// cos PHI = 0.8.
TEST_F(RCBrickwallStrutEngineTest, ReportedStrutCarriesTheLateralLoadWithItsHandComputedStiffness)
{
    constexpr double F = 20000.0, k = 55914.65 * 400.0 / 500.0, cos2 = 0.64;
    const std::string text = StrutModel("LoadPattern  NodalLoad  PUSH  N2  20000  0  0  0  0  0\n"
                                        "Analysis  LoadControl  PUSH  1.0  1\n");
    ASSERT_NE(text.find("Element  Truss   E1 N1 N2 BW_Mat_P_T 400 "), std::string::npos) << text;
    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    const double expected = F / (k * cos2);  // 0.698610 cm
    EXPECT_NEAR(LastDisplacement(run, 2, 1, 0), expected, 1e-5 * expected) << text;
}

// Pushed against the strut to 1.2 u_u (u_u = 1.43909 cm, where the strut shortens by its yield
// extension FORCESFP / k = DISPSFP): the strut's compression peaks at FORCESFP = 51498.2 kgf,
// then falls along B-C, which drops to c = 0.385334 at twice the yield extension: at 1.2 the force
// is (1 - 0.2 x (1 - c)) FORCESFP = 45167.6 kgf.
TEST_F(RCBrickwallStrutEngineTest, ReportedStrutYieldsAtItsStrutForceAndSoftens)
{
    constexpr double FORCESFP = 51498.2, c = 0.385334, u_u = 1.43909;
    const std::string text = StrutModel("LoadPattern  NodalLoad  PUSH  N2  -1000  0  0  0  0  0\n"
                                        "Analysis  AbsDispControl  PUSH  1  " +
                                        std::to_string(-1.2 * u_u) + "  24  N2  UX\n");
    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    const std::vector<double> last = LastStrutRecord(run);
    EXPECT_NEAR(last[Format::TrussRecord::kMinAxialForce], -FORCESFP, 1e-4 * FORCESFP);
    const double softened = (1.0 - 0.2 * (1.0 - c)) * FORCESFP;
    EXPECT_NEAR(last[Format::TrussRecord::kAxialForce], -softened, 1e-3 * softened);
    EXPECT_NEAR(LastDisplacement(run, 2, 1, 0), -1.2 * u_u, 1e-4 * u_u);
}


// The damage scan on the engine's own records: pushed in 25 equal steps to 1.2 u_u, the strut
// reaches its strength (lateral u_u) within step 21 (1.008 u_u; step 20 is at 0.96 u_u) and then
// softens on B-C, whose end force (0.385 of the yield force) lies below its start: the wall,
// confined on four sides, has failed at row 21 of a 25-row curve.
TEST_F(RCBrickwallStrutEngineTest, DamageScanFindsTheStrutFailingWhereItStartsToSoften)
{
    constexpr double u_u = 1.43909;
    const std::string text = StrutModel("LoadPattern  NodalLoad  PUSH  N2  -1000  0  0  0  0  0\n"
                                        "Analysis  AbsDispControl  PUSH  1  " +
                                        std::to_string(-1.2 * u_u) + "  25  N2  UX\n");
    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    const MemberDamageScan::Result damage = MemberDamageScan::Scan(run.modelPath, 700000, 25, false);
    EXPECT_TRUE(damage.matched) << damage.message;
    EXPECT_EQ(damage.firstFailureRow, 21);
    EXPECT_EQ(damage.brickWall, (std::map<int, std::vector<std::string>>{{21, {"E1"}}}));
    EXPECT_TRUE(damage.columnFlexure.empty());
    EXPECT_TRUE(damage.columnShear.empty());
    // With a leading (0, 0) row the same step is row 22.
    EXPECT_EQ(MemberDamageScan::Scan(run.modelPath, 700000, 26, true).firstFailureRow, 22);
}

}  // namespace
