// The member failure rule on hinge states given row by row: when a hinge counts as failed, that a
// failure stays failed and is not read again, and that a row or a state that cannot be read stops
// the scan.
#include "school/MemberDamageScan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using MemberDamageScan::Group;
using MemberDamageScan::Hinge;
using Damage = std::map<int, std::vector<std::string>>;

// States by (row, element): (state code, force). Rows or states not listed cannot be read.
class ListedStates final : public MemberDamageScan::HingeStates {
public:
    std::map<std::pair<int, int>, std::pair<int, double>> states;
    std::set<int> rows;
    std::vector<std::pair<int, int>> reads;  // (row, element) in the order asked

    bool SeekRow(int row) override
    {
        row_ = row;
        return rows.count(row) > 0;
    }
    bool Read(const Hinge& hinge, int& state, double& force) override
    {
        reads.emplace_back(row_, hinge.element);
        const auto found = states.find({row_, hinge.element});
        if (found == states.end()) return false;
        state = found->second.first;
        force = found->second.second;
        return true;
    }

private:
    int row_ = 0;
};

Hinge MakeHinge(int element, int positive, int negative, Group group, const std::string& text)
{
    Hinge h;
    h.element = element;
    h.failsFrom = {positive, negative};
    h.group = group;
    h.text = text;
    return h;
}

// Rows 2 to 4. Element 1 fails on C-D (2) of its positive side: at row 3 (state 2, force > 0),
// and is not read at row 4. Element 2 reaches state 3 with a negative force, but its negative
// side never fails. Element 3 fails at its first segment on the negative side at row 4. Element
// 4 reports codes outside 1 to 5 (0, 6) and never fails.
TEST(MemberDamageFollowTest, HingesFailWhereTheirLoadedSideEntersItsDescendingSegment)
{
    const std::vector<Hinge> hinges = {
        MakeHinge(1, 2, 2, Group::ColumnFlexure, "C1 Mz_i"),
        MakeHinge(2, 1, 0, Group::ColumnShear, "C2 Vy_i"),
        MakeHinge(3, 4, 1, Group::BrickWall, "W3"),
        MakeHinge(4, 1, 1, Group::ColumnShear, "C4 Vy_i"),
    };
    ListedStates states;
    states.rows = {2, 3, 4};
    states.states = {
        {{2, 1}, {1, 5.0}},  {{3, 1}, {2, 4.0}},  {{2, 2}, {1, -1.0}}, {{3, 2}, {3, -2.0}},
        {{4, 2}, {3, -3.0}}, {{2, 3}, {0, -1.0}}, {{3, 3}, {3, 2.0}},  {{4, 3}, {1, -2.0}},
        {{2, 4}, {0, 1.0}},  {{3, 4}, {6, 1.0}},  {{4, 4}, {6, -1.0}},
    };
    MemberDamageScan::Result result;
    ASSERT_TRUE(MemberDamageScan::Follow(hinges, 2, 4, states, result));
    EXPECT_EQ(result.firstFailureRow, 3);
    EXPECT_EQ(result.columnFlexure, (Damage{{3, {"C1 Mz_i"}}}));
    EXPECT_TRUE(result.columnShear.empty());
    EXPECT_EQ(result.brickWall, (Damage{{4, {"W3"}}}));
    const std::vector<std::pair<int, int>> reads = {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2},
                                                    {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}};
    EXPECT_EQ(states.reads, reads);
}

// A row the states do not have, or a state that cannot be read, stops the scan; no hinges to
// follow ask for no row at all.
TEST(MemberDamageFollowTest, AnUnreadableRowOrStateStopsTheScan)
{
    const std::vector<Hinge> hinges = {MakeHinge(1, 1, 1, Group::ColumnShear, "C1 Vy_i"),
                                       MakeHinge(2, 1, 1, Group::ColumnShear, "C2 Vy_i")};
    ListedStates missingRow;
    missingRow.rows = {1};
    missingRow.states = {{{1, 1}, {0, 1.0}}, {{1, 2}, {0, 1.0}}};
    MemberDamageScan::Result result;
    EXPECT_FALSE(MemberDamageScan::Follow(hinges, 1, 2, missingRow, result));
    EXPECT_EQ(missingRow.reads.size(), 2u);

    ListedStates missingState;
    missingState.rows = {1, 2};
    missingState.states = {{{1, 1}, {0, 1.0}}};
    EXPECT_FALSE(MemberDamageScan::Follow(hinges, 1, 2, missingState, result));
    EXPECT_EQ(missingState.reads, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));

    ListedStates none;
    MemberDamageScan::Result empty;
    EXPECT_TRUE(MemberDamageScan::Follow({}, 1, 5, none, empty));
    EXPECT_TRUE(none.reads.empty());
    EXPECT_EQ(empty.firstFailureRow, 0);
}

}  // namespace
