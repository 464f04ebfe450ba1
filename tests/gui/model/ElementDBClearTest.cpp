// The element store's reset lets go of every registration of its line elements with sections,
// load cases and groups, which outlive the elements; a line element held elsewhere stays
// registered.
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/ForceGroup.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "records/BCSectionFlyweight.h"
#include "records/REZ.h"
#include "records/VelocityDepProperties.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ElementDBClearTest, ClearReleasesSectionsZonesDamperSetsLoadCasesAndGroupsOfEveryElement)
{
    RecordingUi ui;
    ElementDB* db = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    db->Clear();
    nodes->Clear();
    LoadCaseFactory::Instance()->Clear();
    // These sets are declared before the elements that will use them, so they are still alive when
    // the lists are read after those elements have gone.
    BCSectionFlyweight section("S", 1, 1, 1, 1, 1, 1, 1, 1);
    ForceGroup group("G");
    REZ zone("Z", {0.1F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    VelocityDepProperties damperSet("V", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    LoadCase* dead = LoadCaseFactory::Instance()->FindLoadCase("DL");

    Node* a = nodes->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
    Node* b = nodes->AdoptNode(std::make_unique<Node>(2, 5.0F, 0.0F, 0.0F));
    Node* c = nodes->AdoptNode(std::make_unique<Node>(3, 10.0F, 0.0F, 0.0F));
    // The pairs a-b, b-c and a-c share one set of property objects, so each list holds several
    // entries and a reset that released just one of them would show.
    for (auto [i, j] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
        LineElement* e = db->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        e->SetSection(&section);
        e->SetForceGroup(&group);
        e->SetRigidEndZone(&zone);
        e->SetVelocityDepProperties(&damperSet);
        auto load = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        uniform->value = 2.0F;
        load->Add(std::move(uniform));
        ASSERT_TRUE(e->AddElementLoad(dead, std::move(load)));
    }
    {
        // Held outside the store: its registrations stay until it goes itself.
        LineElement outside(kBeamColumn, a, c);
        // The outside element gets no damper set and no load. After the reset those two lists must
        // therefore be empty, while section, group and zone keep one entry.
        outside.SetSection(&section);
        outside.SetForceGroup(&group);
        outside.SetRigidEndZone(&zone);
        // Three stored elements and the outside one make 4; the load case has 3, as the outside
        // element carries no load.
        ASSERT_EQ(section.GetElementObservers().size(), 4U);
        ASSERT_EQ(group.lineElements.size(), 4U);
        ASSERT_EQ(dead->lineElements.size(), 3U);

        // Must take off the three stored elements without touching an element the store does not
        // own.
        db->Clear();
        EXPECT_EQ(section.GetElementObservers(), std::vector<LineElement*>{&outside});
        EXPECT_EQ(group.lineElements, std::vector<LineElement*>{&outside});
        EXPECT_TRUE(dead->lineElements.empty());
        EXPECT_EQ(zone.GetObservers(), std::vector<LineElement*>{&outside});
        EXPECT_TRUE(damperSet.GetElementObservers().empty());
    }
    // The outside element was destroyed at the end of the block, which has to take it off the
    // lists it was still on.
    EXPECT_TRUE(zone.GetObservers().empty());
    EXPECT_TRUE(section.GetElementObservers().empty());
    EXPECT_TRUE(group.lineElements.empty());
    // The nodes go last, once no element points at them.
    nodes->Clear();
    LoadCaseFactory::Instance()->Clear();
}

}  // namespace
