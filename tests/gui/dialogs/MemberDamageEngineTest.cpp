// The member damage scan of the ground-acceleration window on the engine's own records of a
// brick-wall strut pushed past its strength.
#include "dialogs/MemberDamage.h"

#include "school/support/BrickwallStrut.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class MemberDamageEngineTest : public BrickwallStrutFixture {};

// The damage scan on the engine's own records: pushed in 25 equal steps to 1.2 u_u, the strut
// reaches its strength (lateral u_u) within step 21 (1.008 u_u; step 20 is at 0.96 u_u) and then
// softens on B-C, whose end force (0.385 of the yield force) lies below its start: the wall,
// confined on four sides, has failed at row 21 of a 25-row curve.
TEST_F(MemberDamageEngineTest, DamageScanFindsTheStrutFailingWhereItStartsToSoften)
{
    constexpr double u_u = 1.43909;
    const std::string text = StrutModel("LoadPattern  NodalLoad  PUSH  N2  -1000  0  0  0  0  0\n"
                                        "Analysis  AbsDispControl  PUSH  1  " +
                                        std::to_string(-1.2 * u_u) + "  25  N2  UX\n");
    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    const MemberDamageScan::Result damage = ScanMemberDamage(run.modelPath, 700000, 25, false);
    EXPECT_TRUE(damage.matched) << damage.message;
    EXPECT_EQ(damage.firstFailureRow, 21);
    EXPECT_EQ(damage.brickWall, (std::map<int, std::vector<std::string>>{{21, {"E1"}}}));
    EXPECT_TRUE(damage.columnFlexure.empty());
    EXPECT_TRUE(damage.columnShear.empty());
    // With a leading (0, 0) row the same step is row 22.
    EXPECT_EQ(ScanMemberDamage(run.modelPath, 700000, 26, true).firstFailureRow, 22);
}

}  // namespace
