// Line elements and the records they use (section, rigid end zone, velocity-dependent property
// set): two-sided attachment, the stores' refusal while a record is used, deletion and its undo,
// and what the pieces of a division and a merged element take over.
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "records/support/ProbeSection.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Elements = std::vector<LineElement*>;
using Offsets = std::vector<double>;

class LineElementRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 3, 6, 9}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0}}};
        grid->currentInclinedPlane = nullptr;
        grid->scale = 1.0;
        nodes->planeTolerance = nodes->duplicateTolerance = 0.001F;
        nodes->pointTolerance = 0.1F;
        db->SetViewPlane(ViewPlaneXY, 1);

        section = new ProbeSection("S1", {0.02, 4e-4, 1.5e-4, 2e-4, 1e-3, 1e-3, 0.012, 0.008});
        ASSERT_TRUE(sections->Add(section));
        zone = new REZ("Z1", {0.1F, 0.0F, 0.0F}, {0.2F, 0.0F, 0.0F});
        ASSERT_TRUE(zones->Add(zone));
        damperSet = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
        ASSERT_TRUE(damperSets->Add(damperSet));
    }
    void TearDown() override { Reset(); }
    void Reset()
    {
        db->Clear();
        nodes->Clear();
        grid->Reset();
        sections->Clear();
        zones->Clear();
        damperSets->Clear();
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }

    struct Edit {
        std::unique_ptr<ElementDBMemento> elements;
        std::unique_ptr<NodeDBMemento> nodes;
    };
    Edit Snapshot() { return {db->CreateMemento(), nodes->CreateMemento()}; }
    void Undo(const Edit& edit)
    {
        db->SetMemento(edit.elements.get());
        nodes->RestoreMemento(edit.nodes.get());
    }
    void Settle()
    {
        db->CreateMemento();
        nodes->DiscardChanges();
    }

    // A beam-column with all three records.
    LineElement* Equipped(LineElement* e)
    {
        e->SetSection(section);
        e->SetRigidEndZone(zone);
        e->SetVelocityDepProperties(damperSet);
        return e;
    }

    RecordingUi ui;
    GridDB* grid = GridDB::Instance();
    ElementDB* db = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
    REZFactory* zones = REZFactory::Instance();
    VelocityDepPropertiesFactory* damperSets = VelocityDepPropertiesFactory::Instance();
    ProbeSection* section = nullptr;
    REZ* zone = nullptr;
    VelocityDepProperties* damperSet = nullptr;
};

TEST_F(LineElementRecordsTest, SettersRegisterWithTheRecordAndReleaseThePreviousOne)
{
    LineElement* e = Equipped(db->AddBeam(2, 0, 0, 0, 3, 0, 0));
    EXPECT_EQ(section->GetElementObservers(), Elements{e});
    EXPECT_EQ(zone->GetObservers(), Elements{e});
    EXPECT_EQ(damperSet->GetElementObservers(), Elements{e});

    auto* other = new ProbeSection("S2");
    ASSERT_TRUE(sections->Add(other));
    e->SetSection(other);
    EXPECT_TRUE(section->GetElementObservers().empty());
    EXPECT_EQ(other->GetElementObservers(), Elements{e});
    e->SetSection(nullptr);
    EXPECT_EQ(e->section, nullptr);
    EXPECT_TRUE(other->GetElementObservers().empty());

    e->ClearRigidEndZone();
    e->ClearVelocityDepProperties();
    EXPECT_EQ(e->rigidEndZone, nullptr);
    EXPECT_EQ(e->velocityDepProperties, nullptr);
    EXPECT_FALSE(zone->IsInUse());
    EXPECT_FALSE(damperSet->IsInUse());

    // A destroyed element leaves every list it stood in.
    {
        LineElement loose(kBeamColumn, e->nodeI, e->nodeJ);
        Equipped(&loose);
        EXPECT_TRUE(section->IsInUse() && zone->IsInUse() && damperSet->IsInUse());
    }
    EXPECT_FALSE(section->IsInUse() || zone->IsInUse() || damperSet->IsInUse());
}

// Used records stay in their stores; after the deletion they may go; undo of the deletion gives
// the element its records back, registered again, so the stores refuse them once more.
TEST_F(LineElementRecordsTest, DeletionFreesTheRecordsAndItsUndoGivesThemBack)
{
    LineElement* e = Equipped(db->AddBeam(2, 0, 0, 0, 3, 0, 0));
    Settle();
    EXPECT_FALSE(sections->Remove(section));
    EXPECT_FALSE(zones->Remove(zone));
    EXPECT_FALSE(damperSets->Remove(damperSet));
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"This section has been assigned to some elements!", "It has observers!",
                                        "This properties has been assigned to some elements!"}));

    db->DeleteLineElements({e});
    const Edit edit = Snapshot();
    EXPECT_FALSE(section->IsInUse());
    EXPECT_FALSE(zone->IsInUse());
    EXPECT_FALSE(damperSet->IsInUse());
    EXPECT_EQ(e->section, nullptr);

    Undo(edit);
    ASSERT_EQ(db->beams, Elements{e});
    EXPECT_EQ(e->section, section);
    EXPECT_EQ(e->rigidEndZone, zone);
    EXPECT_EQ(e->velocityDepProperties, damperSet);
    EXPECT_EQ(section->GetElementObservers(), Elements{e});
    EXPECT_EQ(zone->GetObservers(), Elements{e});
    EXPECT_EQ(damperSet->GetElementObservers(), Elements{e});
    ui.messages.clear();
    EXPECT_FALSE(sections->Remove(section));
    EXPECT_FALSE(zones->Remove(zone));
    EXPECT_FALSE(damperSets->Remove(damperSet));
    EXPECT_EQ(ui.messages.size(), 3U);

    // Deleted again, the records can now leave their stores.
    db->DeleteLineElements({e});
    Snapshot();
    EXPECT_TRUE(sections->Remove(section));
    EXPECT_TRUE(zones->Remove(zone));
    EXPECT_TRUE(damperSets->Remove(damperSet));
}

// A record that left its store (or was destroyed by it) while the element was deleted is not
// given back by undo: the saved file could not name it.
TEST_F(LineElementRecordsTest, UndoDoesNotGiveBackARecordItsStoreNoLongerHolds)
{
    LineElement* e = Equipped(db->AddBeam(2, 0, 0, 0, 3, 0, 0));
    Settle();
    db->DeleteLineElements({e});
    const Edit edit = Snapshot();
    ASSERT_TRUE(sections->Remove(section));
    ASSERT_TRUE(damperSets->Remove(damperSet));
    zones->RemoveUnused();  // destroys the unused zone
    ASSERT_EQ(zones->Find("Z1"), nullptr);

    Undo(edit);
    ASSERT_EQ(db->beams, Elements{e});
    EXPECT_EQ(e->section, nullptr);
    EXPECT_EQ(e->rigidEndZone, nullptr);
    EXPECT_EQ(e->velocityDepProperties, nullptr);
    EXPECT_FALSE(section->IsInUse());
    EXPECT_FALSE(damperSet->IsInUse());
}

TEST_F(LineElementRecordsTest, PiecesOfADivisionTakeOverTheRecordsByKind)
{
    LineElement* beam = Equipped(db->AddBeam(2, 0, 0, 0, 6, 0, 0));  // a set no piece takes
    LineElement* damper = db->AddDamperColumn(2, 0, 0, 0, 0, 3, 0);
    damper->SetSection(section);
    damper->SetVelocityDepProperties(damperSet);
    Settle();
    ASSERT_TRUE(db->DivideLineElements({beam, damper}, 2, 1.0F));
    const Edit edit = Snapshot();

    ASSERT_EQ(db->beams.size(), 2U);
    ASSERT_EQ(db->columns.size(), 2U);
    for (LineElement* piece : db->beams) {
        EXPECT_EQ(piece->section, section);
        EXPECT_EQ(piece->rigidEndZone, zone);
        EXPECT_EQ(piece->velocityDepProperties, nullptr);
    }
    for (LineElement* piece : db->columns) {
        EXPECT_EQ(piece->section, section);
        EXPECT_EQ(piece->velocityDepProperties, nullptr);  // the set stays with the divided damper
    }
    EXPECT_EQ(section->GetElementObservers().size(), 4U);
    EXPECT_EQ(zone->GetObservers(), db->beams);
    EXPECT_FALSE(damperSet->IsInUse());

    Undo(edit);
    Elements users = section->GetElementObservers();
    std::sort(users.begin(), users.end());
    Elements expected{beam, damper};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(users, expected);
    EXPECT_EQ(zone->GetObservers(), Elements{beam});
    users = damperSet->GetElementObservers();
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, expected);
}

// Merging A (0-3) and B (3-6) into one element from 0 to 6: each end of its rigid end zone has
// the offsets its part had there, A's far-end offsets at its end I and B's far-end offsets at its
// end J, none where the part had no zone. The zones the parts use are shared, so they are never
// rewritten: the merged element gets a zone of its own, under a new tag in the zone store.
TEST_F(LineElementRecordsTest, MergedElementGetsAZoneOfItsOwnWhenTheOffsetsMove)
{
    struct Case {
        const char* what;
        bool aFromShared;  // A drawn from the shared node (its node I is the shared one)
        bool zoneOnA, zoneOnB;
        Offsets expectI, expectJ;
        const char* ownTag;  // the merged element's zone's tag before its name
    };
    const Offsets aI{0.1F, 0, 0}, aJ{0.2F, 0, 0}, bI{0.3F, 0, 0}, bJ{0.4F, 0, 0}, none{0, 0, 0};
    const Case cases[] = {
        {"A's zone, shared node A's J: A's far end, none at B's", false, true, false, aI, none, "Z1_"},
        {"A's zone, shared node A's I: A's far end J, none at B's", true, true, false, aJ, none, "Z1_"},
        {"both zones: A's far end, B's far end", false, true, true, aI, bJ, "Z1_"},
        {"B's zone only: none at A's, B's far end", false, false, true, none, bJ, "ZB_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        SetUp();
        REZ* zoneB = new REZ("ZB", bI, bJ);
        ASSERT_TRUE(zones->Add(zoneB));
        LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
        if ((a->nodeI->x == 3.0F) != c.aFromShared) std::swap(a->nodeI, a->nodeJ);
        LineElement* b = db->AddBeam(2, 3, 0, 0, 6, 0, 0);
        LineElement* sharer = db->AddBeam(2, 0, 3, 0, 3, 3, 0);  // another user of A's zone
        sharer->SetRigidEndZone(zone);
        if (c.zoneOnA) a->SetRigidEndZone(zone);
        if (c.zoneOnB) b->SetRigidEndZone(zoneB);
        a->SetSection(section);
        b->SetSection(section);
        Settle();

        db->MergeLineElements({a, b});
        const Edit edit = Snapshot();
        ASSERT_EQ(db->merged.size(), 1U);
        LineElement* whole = db->merged.front();
        ASSERT_NE(whole->rigidEndZone, nullptr);
        EXPECT_EQ(whole->rigidEndZone->offsetI, c.expectI);
        EXPECT_EQ(whole->rigidEndZone->offsetJ, c.expectJ);
        EXPECT_EQ(
            std::count(whole->rigidEndZone->GetObservers().begin(), whole->rigidEndZone->GetObservers().end(), whole),
            1);
        EXPECT_EQ(whole->section, section);
        EXPECT_EQ(section->GetElementObservers(), Elements{whole});
        // The zones A and B used keep their offsets.
        EXPECT_EQ(zone->offsetI, aI);
        EXPECT_EQ(zone->offsetJ, aJ);
        EXPECT_EQ(zoneB->offsetI, bI);
        EXPECT_EQ(zoneB->offsetJ, bJ);
        const std::string ownTag = c.ownTag + whole->name;
        EXPECT_EQ(whole->rigidEndZone->GetTag(), ownTag);
        EXPECT_EQ(zones->Find(ownTag), whole->rigidEndZone);
        EXPECT_NEAR(whole->rigidEndZone->lengthI, c.expectI[0], 1e-7);
        EXPECT_NEAR(whole->rigidEndZone->lengthJ, c.expectJ[0], 1e-7);
        EXPECT_EQ(zones->GetZones().size(), 3U);

        Undo(edit);
        EXPECT_EQ(a->rigidEndZone, c.zoneOnA ? zone : nullptr);
        EXPECT_EQ(b->rigidEndZone, c.zoneOnB ? zoneB : nullptr);
        EXPECT_EQ(a->section, section);
        EXPECT_EQ(std::count(zone->GetObservers().begin(), zone->GetObservers().end(), sharer), 1);
        Elements users = section->GetElementObservers();
        std::sort(users.begin(), users.end());
        Elements parts{a, b};
        std::sort(parts.begin(), parts.end());
        EXPECT_EQ(users, parts);
        // The zone made for the merged element leaves the store with it; the others stay.
        EXPECT_EQ(zones->GetZones(), (std::vector<REZ*>{zone, zoneB}));
        EXPECT_EQ(zones->Find(ownTag), nullptr);
    }
}

// A part's zone that gives both ends of the merged element as they are (no offset at the shared
// node, the other part without a zone) is the merged element's zone: no zone is made.
TEST_F(LineElementRecordsTest, AMergedElementTakesAPartsZoneThatGivesBothEnds)
{
    const Offsets outer{0.3F, 0, 0}, none{0, 0, 0};
    for (const bool onA : {true, false}) {
        SCOPED_TRACE(onA ? "on A" : "on B");
        Reset();
        SetUp();
        // A from 0 to 3, B from 3 to 6: the shared node is A's J and B's I.
        REZ* outerOnly = new REZ("ZO", onA ? outer : none, onA ? none : outer);
        ASSERT_TRUE(zones->Add(outerOnly));
        LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
        LineElement* b = db->AddBeam(2, 3, 0, 0, 6, 0, 0);
        (onA ? a : b)->SetRigidEndZone(outerOnly);
        Settle();
        db->MergeLineElements({a, b});
        ASSERT_EQ(db->merged.size(), 1U);
        EXPECT_EQ(db->merged.front()->rigidEndZone, outerOnly);
        EXPECT_EQ(zones->GetZones().size(), 2U);
    }
}

TEST_F(LineElementRecordsTest, AMergedZoneTagThatIsTakenIsNumbered)
{
    LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
    LineElement* b = db->AddBeam(2, 3, 0, 0, 6, 0, 0);
    REZ* zoneB = new REZ("ZB", {0.3F, 0, 0}, {0.4F, 0, 0});
    ASSERT_TRUE(zones->Add(zoneB));
    ASSERT_TRUE(zones->Add(new REZ("Z1_E3", {}, {})));
    ASSERT_TRUE(zones->Add(new REZ("Z1_E3_2", {}, {})));
    a->SetRigidEndZone(zone);
    b->SetRigidEndZone(zoneB);
    db->MergeLineElements({a, b});
    ASSERT_EQ(db->beams.size(), 1U);
    EXPECT_EQ(db->beams[0]->name, "E3");
    EXPECT_EQ(db->beams[0]->rigidEndZone->GetTag(), "Z1_E3_3");
    EXPECT_TRUE(ui.messages.empty());
}

// Three collinear beams with zones of their own merge in two steps; the zone made for the element
// of the first step, merged away by the second, does not stay in the zone store.
TEST_F(LineElementRecordsTest, AZoneOfAnElementMergedAwayAgainLeavesTheStore)
{
    LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
    LineElement* b = db->AddBeam(2, 3, 0, 0, 6, 0, 0);
    LineElement* c = db->AddBeam(2, 6, 0, 0, 9, 0, 0);
    REZ* zoneB = new REZ("ZB", {0.3F, 0, 0}, {0.4F, 0, 0});
    REZ* zoneC = new REZ("ZC", {0.5F, 0, 0}, {0.6F, 0, 0});
    ASSERT_TRUE(zones->Add(zoneB));
    ASSERT_TRUE(zones->Add(zoneC));
    a->SetRigidEndZone(zone);
    b->SetRigidEndZone(zoneB);
    c->SetRigidEndZone(zoneC);
    Settle();
    db->MergeLineElements({a, b, c});
    const Edit edit = Snapshot();
    ASSERT_EQ(db->beams.size(), 1U);
    REZ* made = db->beams[0]->rigidEndZone;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->offsetI, (Offsets{0.1F, 0, 0}));
    EXPECT_EQ(made->offsetJ, (Offsets{0.6F, 0, 0}));
    ASSERT_EQ(zones->GetZones().size(), 4U);
    EXPECT_EQ(zones->GetZones()[3], made);

    Undo(edit);
    EXPECT_EQ(a->rigidEndZone, zone);
    EXPECT_EQ(b->rigidEndZone, zoneB);
    EXPECT_EQ(c->rigidEndZone, zoneC);
    EXPECT_EQ(zone->offsetJ, (Offsets{0.2F, 0, 0}));
    EXPECT_EQ(zones->GetZones(), (std::vector<REZ*>{zone, zoneB, zoneC}));
}

// A zone made for a merged element that another element has taken on since stays in the store
// when the merge is undone.
TEST_F(LineElementRecordsTest, UndoOfAMergeKeepsItsZoneWhileAnotherElementUsesIt)
{
    LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
    LineElement* b = db->AddBeam(2, 3, 0, 0, 6, 0, 0);
    LineElement* other = db->AddBeam(2, 0, 3, 0, 3, 3, 0);
    REZ* zoneB = new REZ("ZB", {0.3F, 0, 0}, {0.4F, 0, 0});
    ASSERT_TRUE(zones->Add(zoneB));
    a->SetRigidEndZone(zone);
    b->SetRigidEndZone(zoneB);
    Settle();
    db->MergeLineElements({a, b});
    const Edit edit = Snapshot();
    ASSERT_EQ(zones->GetZones().size(), 3U);
    REZ* made = zones->GetZones()[2];
    other->SetRigidEndZone(made);

    Undo(edit);
    EXPECT_EQ(zones->GetZones(), (std::vector<REZ*>{zone, zoneB, made}));
    EXPECT_EQ(made->GetObservers(), Elements{other});
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
