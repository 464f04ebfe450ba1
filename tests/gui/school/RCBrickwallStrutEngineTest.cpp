// A brick-wall strut after its hinge report, saved through the stores and run by the engine.
#include "school/RCBRICKWALLSection.h"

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

#include "school/support/BrickwallStrut.h"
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

class RCBrickwallStrutEngineTest : public BrickwallStrutFixture {};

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

}  // namespace
