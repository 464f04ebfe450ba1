/*
 * Checks a store of recorders grouped by kind: the text it writes, lookup and removal by name, and
 * what happens to the recorders once they leave it. The tests go through Add, which hands a
 * recorder over to the store and gives back a plain pointer, and through Written, which catches
 * the output as a string. The store is one shared instance, so the fixture clears it before and
 * after each test; otherwise leftovers of one test would show in the next one's output and
 * lookups.
 */
#include "model/RecorderDB.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RecorderDBTest : public ::testing::Test {
protected:
    void SetUp() override { RecorderDB::Instance()->Clear(); }
    void TearDown() override { RecorderDB::Instance()->Clear(); }

    // The store takes over ownership through the moved unique_ptr. The returned pointer merely
    // observes the recorder; tests use it to tell recorders of equal name apart and to read
    // removed ones.
    static Recorder* Add(const std::string& name, const std::string& kind, std::vector<std::string> items,
                         bool flag = false)
    {
        auto recorder = std::make_unique<Recorder>(name, kind);
        recorder->items = std::move(items);
        recorder->flag = flag;
        return RecorderDB::Instance()->Add(std::move(recorder));
    }

    static std::string Written()
    {
        std::ostringstream out;
        RecorderDB::Instance()->Write(out);
        return out.str();
    }
};

TEST_F(RecorderDBTest, NewFunctionHasNoItemsAndAClearedFlag)
{
    const Recorder recorder("D1", "NODE_RESPONSE");
    EXPECT_EQ(recorder.name, "D1");
    EXPECT_EQ(recorder.kind, "NODE_RESPONSE");
    EXPECT_TRUE(recorder.items.empty());
    EXPECT_FALSE(recorder.flag);
}

TEST_F(RecorderDBTest, EmptyStoreWritesOnlyTheHeader) { EXPECT_EQ(Written(), "% RESPONSE HISTORY %\n"); }

TEST_F(RecorderDBTest, WritesKindsInByteOrderAndEachKindInOrderAdded)
{
    // The kinds are added out of order to show that writing sorts them: TRUSS_RESPONSE comes first
    // here and last in the output. Within NODE_RESPONSE, D1 stays before D0, so names are not
    // sorted.
    Add("T1", "TRUSS_RESPONSE", {"E7", "3"});
    Add("D1", "NODE_RESPONSE", {"N5", "0", "0"});
    Add("G1", "FORCE_GROUP_RESPONSE", {"FG1", "2"}, true);
    Add("D0", "NODE_RESPONSE", {"N1", "5", "2"});
    Add("EN", "ENERGY_GROUP_RESPONSE", {"All_Groups", "4"});

    EXPECT_EQ(Written(), "% RESPONSE HISTORY %\n"
                         "GUI_RESPONSE_HISTORY  ENERGY_GROUP_RESPONSE  EN  All_Groups  4  FALSE\n"
                         "GUI_RESPONSE_HISTORY  FORCE_GROUP_RESPONSE  G1  FG1  2  TRUE\n"
                         "GUI_RESPONSE_HISTORY  NODE_RESPONSE  D1  N5  0  0  FALSE\n"
                         "GUI_RESPONSE_HISTORY  NODE_RESPONSE  D0  N1  5  2  FALSE\n"
                         "GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  T1  E7  3  FALSE\n");
}

TEST_F(RecorderDBTest, NameIsUsableOnlyWhenNonEmptyAndBorneByNoFunctionOfAnyKind)
{
    Add("D1", "NODE_RESPONSE", {"N5", "0", "0"});
    Add("B1", "BEAMCOLUMN_RESPONSE", {"E1", "0", "3"});

    EXPECT_FALSE(RecorderDB::Instance()->IsNameUsable(""));
    EXPECT_FALSE(RecorderDB::Instance()->IsNameUsable("D1"));
    EXPECT_FALSE(RecorderDB::Instance()->IsNameUsable("B1"));  // another kind than the new one's
    EXPECT_TRUE(RecorderDB::Instance()->IsNameUsable("d1"));   // case counts
    EXPECT_TRUE(RecorderDB::Instance()->IsNameUsable("D2"));
}

TEST_F(RecorderDBTest, FindByNameSearchesKindsInMapOrder)
{
    // One name under three kinds. TRUSS_RESPONSE is added first, but NODE_RESPONSE sorts before
    // PANEL_RESPONSE and TRUSS_RESPONSE, so the lookup gives the node recorder.
    Recorder* truss = Add("X", "TRUSS_RESPONSE", {"E1", "0"});
    Recorder* node = Add("X", "NODE_RESPONSE", {"N1", "0", "0"});
    Recorder* panel = Add("X", "PANEL_RESPONSE", {"P1", "0", "0"});

    EXPECT_EQ(RecorderDB::Instance()->FindByName("X"), node);
    EXPECT_EQ(RecorderDB::Instance()->FindByName(""), nullptr);
    EXPECT_EQ(RecorderDB::Instance()->FindByName("x"), nullptr);

    RecorderDB::Instance()->RemoveByName("X");
    EXPECT_EQ(RecorderDB::Instance()->FindByName("X"), nullptr);
    // The removed functions stay alive for whoever still points at them.
    EXPECT_EQ(truss->name, "X");
    EXPECT_EQ(panel->items.front(), "P1");
}

TEST_F(RecorderDBTest, RemoveByNameKeepsTheOrderOfTheOthers)
{
    Add("A", "NODE_RESPONSE", {"N1", "0", "0"});
    Add("B", "NODE_RESPONSE", {"N2", "0", "0"});
    Add("C", "NODE_RESPONSE", {"N3", "0", "0"});
    // A second B after C: removal has to go through the whole list and not stop at the first
    // match.
    Add("B", "NODE_RESPONSE", {"N4", "0", "0"});

    RecorderDB::Instance()->RemoveByName("B");
    // No recorder here bears the empty name, so this call must leave A and C alone.
    RecorderDB::Instance()->RemoveByName("");

    const auto& list = RecorderDB::Instance()->recorders.at("NODE_RESPONSE");
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0]->name, "A");
    EXPECT_EQ(list[1]->name, "C");
}

TEST_F(RecorderDBTest, ResetEmptiesTheStoreButKeepsTheFunctionsAlive)
{
    Recorder* kept = Add("D1", "NODE_RESPONSE", {"N5", "1", "2"});
    RecorderDB::Instance()->Reset();

    EXPECT_TRUE(RecorderDB::Instance()->recorders.empty());
    EXPECT_TRUE(RecorderDB::Instance()->IsNameUsable("D1"));
    EXPECT_EQ(kept->items.size(), 3U);
    EXPECT_EQ(Written(), "% RESPONSE HISTORY %\n");
}

TEST_F(RecorderDBTest, ClearEmptiesTheStore)
{
    Add("D1", "NODE_RESPONSE", {"N5", "1", "2"});
    RecorderDB::Instance()->Clear();
    EXPECT_TRUE(RecorderDB::Instance()->recorders.empty());
    EXPECT_EQ(RecorderDB::Instance()->FindByName("D1"), nullptr);
}

TEST_F(RecorderDBTest, NullIsNotAdded)
{
    EXPECT_EQ(RecorderDB::Instance()->Add(nullptr), nullptr);
    EXPECT_TRUE(RecorderDB::Instance()->recorders.empty());
}

}  // namespace
