/*
 * Checks the two process-wide stores for energy and force groups, the groups they hand out, and
 * the start values of AbsElement. A test takes a store from Instance(), makes groups by AddGroup
 * or FindGroup, then compares the name list, the written record or the member lists. Refusals show
 * up as messages recorded by ui. Because the stores outlive a single test, the fixture empties
 * both before and after each one, and the exact name lists expected below depend on that.
 */
#include "base/PlatformUi.h"
#include "model/AbsElement.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Stand-ins for elements: the groups only keep and compare the pointers.
struct Members {
    // Raw storage that supplies distinct, 8-byte aligned addresses. The casts below turn them into
    // element pointers that must not be dereferenced, since no element object lives there.
    alignas(8) char line[2][8];
    alignas(8) char panel[8];
    LineElement* Line(int i) { return reinterpret_cast<LineElement*>(line[i]); }
    PanelElement* Panel() { return reinterpret_cast<PanelElement*>(panel); }
};

// Both stores are cleared for each test, even when it uses just one, so a group left behind by one
// test cannot turn up in the names or records of another.
class GroupStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }
    void TearDown() override
    {
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }
    // GoogleTest builds a new fixture object per test, so the recorded messages start out empty
    // each time.
    RecordingUi ui;
};

TEST_F(GroupStoreTest, EachStoreWritesItsRecordWithTheNamesInOrder)
{
    EnergyGpDB* energy = EnergyGpDB::Instance();
    energy->AddGroup("E1");
    energy->AddGroup("E2");
    std::ostringstream out;
    energy->Write(out);
    // Each name is followed by two blanks, the last one too, so the blanks before the newline
    // belong to the expected record.
    EXPECT_EQ(out.str(), "GUI_EnergyGp  E1  E2  \n");

    ForceGpDB* force = ForceGpDB::Instance();
    force->AddGroup("F1");
    std::ostringstream forceOut;
    force->Write(forceOut);
    EXPECT_EQ(forceOut.str(), "GUI_ForceGp  F1  \n");
}

TEST_F(GroupStoreTest, DuplicateNamesAreRefusedQuietlyOrWithAMessage)
{
    EnergyGpDB::Instance()->AddGroup("G");
    EnergyGpDB::Instance()->AddGroup("G");
    EXPECT_EQ(EnergyGpDB::Instance()->GetGroupNames(), std::vector<std::string>{"G"});
    // The energy store drops the second "G" without telling the user; the force store below drops
    // its duplicates as well but reports them.
    EXPECT_TRUE(ui.messages.empty());

    ForceGpDB::Instance()->AddGroup("G");
    ForceGpDB::Instance()->AddGroup("G");
    ForceGpDB::Instance()->AddGroup("g");  // names compare without case, as the analysis program's
    EXPECT_EQ(ForceGpDB::Instance()->GetGroupNames(), (std::vector<std::string>{"G"}));
    // One message for the second "G" and one for "g"; the first AddGroup reports nothing.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Duplication", "Duplication"}));
}

TEST_F(GroupStoreTest, FindGroupMakesANamedGroupButNeverTheNoGroupName)
{
    ForceGpDB* store = ForceGpDB::Instance();
    store->AddGroup("A");
    // "0" stands for no group. FindGroup returns null for it and adds nothing, as the unchanged
    // name list on the next line shows.
    EXPECT_EQ(store->FindGroup("0"), nullptr);
    EXPECT_EQ(store->GetGroupNames(), std::vector<std::string>{"A"});
    ForceGroup* made = store->FindGroup("B");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "B");
    // A second lookup must return the same object, since elements hold groups by pointer.
    EXPECT_EQ(store->FindGroup("B"), made);
    EXPECT_EQ(store->GetGroupNames(), (std::vector<std::string>{"A", "B"}));
    // "All Groups" is a reserved word that selects the whole store, here A and B. Any other text
    // is looked up as a name, and unlike FindGroup, GetGroups makes no group for an unknown one.
    EXPECT_EQ(store->GetGroups("All Groups").size(), 2U);
    EXPECT_EQ(store->GetGroups("B"), std::vector<AbsGroup*>{made});
    EXPECT_TRUE(store->GetGroups("C").empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(GroupStoreTest, OnlyLineElementMembersKeepAGroupInItsStore)
{
    Members m;
    EnergyGpDB* store = EnergyGpDB::Instance();
    EnergyGroup* panels = store->FindGroup("PANELS");
    EnergyGroup* frame = store->FindGroup("FRAME");
    // One group gets a panel and the other a line element, so the two RemoveGroup calls below
    // differ just in the kind of member.
    panels->AddPanelElement(m.Panel());
    frame->AddLineElement(m.Line(0));

    store->RemoveGroup("FRAME");
    // The line element blocks the removal: FRAME stays listed and the user is told why.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"It has observers!"});
    store->RemoveGroup("PANELS");
    store->RemoveGroup("NONE");
    // PANELS went without a message although it had a panel; the added "Not Found" comes from
    // NONE.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"It has observers!", "Not Found"}));
    EXPECT_EQ(store->GetGroupNames(), std::vector<std::string>{"FRAME"});
    // The dropped group stays valid for the elements that point at it.
    EXPECT_EQ(panels->name, "PANELS");
    EXPECT_EQ(panels->panelElements.size(), 1U);
    // Made again under its name, it is a new, empty group.
    EnergyGroup* again = store->FindGroup("PANELS");
    // The old object still exists, so a different address proves that a new group was made instead
    // of the old one being revived.
    EXPECT_NE(again, panels);
    EXPECT_TRUE(again->panelElements.empty());
}

// Names are found as the analysis program compares them, without ASCII case, each spelling kept;
// the record keeps the order the groups were made in, a name with a blank in brackets.
TEST_F(GroupStoreTest, GroupsAreFoundWithoutCaseAndWrittenInTheirOrder)
{
    ForceGpDB* store = ForceGpDB::Instance();
    // Deliberately not in alphabetical order, so a record written in sorted order would fail the
    // checks below.
    const std::vector<std::string> names = {"zeta", "Alpha", "UPPER storey", "mid"};
    for (const std::string& name : names) store->AddGroup(name);
    struct Lookup {
        const char* asked;
        const char* found;  // null: none
    };
    // The last two rows bound the matching: a trailing blank counts as part of the name, and an
    // underscore does not match a blank.
    for (const Lookup& l : {Lookup{"ZETA", "zeta"}, Lookup{"alpha", "Alpha"}, Lookup{"upper STOREY", "UPPER storey"},
                            Lookup{"MID", "mid"}, Lookup{"mid ", nullptr}, Lookup{"upper_storey", nullptr}}) {
        SCOPED_TRACE(l.asked);
        const std::vector<AbsGroup*> found = store->GetGroups(l.asked);
        if (l.found == nullptr) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0]->name, l.found);
        // FindGroup must find the existing group under the other spelling. If it compared case, it
        // would make a second group here and the name list below would grow.
        EXPECT_EQ(store->FindGroup(l.asked), found[0]);
    }
    // A name that is none of them makes a group at the end.
    ASSERT_NE(store->FindGroup("mid "), nullptr);
    EXPECT_EQ(store->GetGroupNames(), (std::vector<std::string>{"zeta", "Alpha", "UPPER storey", "mid", "mid "}));
    std::ostringstream out;
    store->Write(out);
    // A blank anywhere in the name brings the brackets, so "mid " is written as <mid > and keeps
    // its trailing blank.
    EXPECT_EQ(out.str(), "GUI_ForceGp  zeta  Alpha  <UPPER storey>  mid  <mid >  \n");

    // Removed under another spelling: gone from the index and the record, the rest in order.
    AbsGroup* alpha = store->FindGroup("Alpha");
    store->RemoveGroup("ALPHA");
    EXPECT_TRUE(ui.messages.empty());
    // Lists takes the group's pointer, not its name, so it is asked about the object found before
    // the removal.
    EXPECT_FALSE(store->Lists(alpha));
    EXPECT_TRUE(store->GetGroups("alpha").empty());
    EXPECT_TRUE(store->Lists(store->GetGroups("ZETA").front()));
    EXPECT_EQ(store->GetGroupNames(), (std::vector<std::string>{"zeta", "UPPER storey", "mid", "mid "}));
    store->Clear();
    EXPECT_TRUE(store->GetGroups("zeta").empty());
    EXPECT_NE(store->FindGroup("ZETA"), nullptr);
    // The new spelling shows that Clear emptied the index too; a leftover entry would have brought
    // back "zeta".
    EXPECT_EQ(store->GetGroupNames(), std::vector<std::string>{"ZETA"});
}

TEST_F(GroupStoreTest, MembersAreKeptInOrderAndRemovedWithEveryOccurrence)
{
    Members m;
    ForceGroup* group = ForceGpDB::Instance()->FindGroup("F");
    group->AddLineElement(m.Line(1));
    group->AddLineElement(m.Line(0));
    group->AddLineElement(m.Line(1));
    // Adding does not filter duplicates: Line(1) is listed twice, in the order of the calls.
    EXPECT_EQ(group->lineElements, (std::vector<LineElement*>{m.Line(1), m.Line(0), m.Line(1)}));
    group->RemoveLineElement(m.Line(1));
    EXPECT_EQ(group->lineElements, std::vector<LineElement*>{m.Line(0)});
    group->RemoveLineElement(m.Line(0));
    // The element is already gone, so this repeated removal must do nothing.
    group->RemoveLineElement(m.Line(0));
    EXPECT_TRUE(group->lineElements.empty());
    // The panel storage serves as a joint address here, as just the pointer value matters.
    auto* joint = reinterpret_cast<JointElement*>(m.panel);
    group->AddJointElement(joint);
    group->RemoveJointElement(joint);
    EXPECT_TRUE(group->jointElements.empty());
}

TEST(AbsElementTest, ANewElementHasBothSwitchesOffAndNoResults)
{
    // Probe adds nothing, so the values checked are those AbsElement itself starts with.
    struct Probe : AbsElement {};
    Probe element;
    EXPECT_FALSE(element.geometricNonlinear);
    EXPECT_FALSE(element.outputResponse);
    EXPECT_TRUE(element.results.empty());
    EXPECT_TRUE(element.name.empty());
    // The kinds are pinned to fixed numbers, so inserting or reordering enumerators makes this
    // fail. No kind is checked for 3.
    EXPECT_EQ(static_cast<int>(kTruss), 0);
    EXPECT_EQ(static_cast<int>(kBeamColumn), 1);
    EXPECT_EQ(static_cast<int>(kJointElement), 2);
    EXPECT_EQ(static_cast<int>(kPanel), 4);
    EXPECT_EQ(static_cast<int>(kDamper), 5);
}

}  // namespace
