/*
 * Exercises the store of sections through its one shared instance: adding, finding, renaming,
 * removing and writing sections, and forgetting them all. Each test starts from cleared section
 * and material stores and fills them with probe sections, then compares the returned flags, the
 * listed tags and the messages shown to the user. Much of it turns on use: a section held by an
 * element or a damper set must stay, and one that leaves must first let go of its materials.
 * Ownership matters too, since a refused section stays with its caller while an accepted one
 * belongs to the store.
 */
#include "records/SectionFlyweightFactory.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweight.h"

#include "../model/support/RecordingUi.h"
#include "support/ProbeSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Users of a section are only counted, never dereferenced: stand-in addresses do.
LineElement* ElementAt(int& place) { return reinterpret_cast<LineElement*>(&place); }
VelocityDepProperties* DamperSetAt(int& place) { return reinterpret_cast<VelocityDepProperties*>(&place); }

// Cleared stores. Sections handed to the store successfully belong to it; Make gives such
// sections.
class SectionFlyweightFactoryTest : public ::testing::Test {
protected:
    // The stores outlive a single test, so a tag left by an earlier one would make Add refuse the
    // same tag here.
    void SetUp() override
    {
        MaterialFlyweightFactory::Instance()->Clear();
        store->Clear();
    }
    void TearDown() override
    {
        store->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }
    // The unique_ptr holds the section until Add has taken it, and release then hands it over. The
    // returned pointer is borrowed: a test must not delete it.
    ProbeSection* Make(const std::string& tag)
    {
        auto section = std::make_unique<ProbeSection>(tag);
        EXPECT_TRUE(store->Add(section.get())) << tag;
        return section.release();
    }
    // Tags come in list order, so one comparison checks both which sections are listed and where
    // they stand.
    std::vector<std::string> Tags() const
    {
        std::vector<std::string> tags;
        for (const SectionFlyweight* s : store->GetSections()) tags.push_back(s->GetTag());
        return tags;
    }

    RecordingUi ui;
    SectionFlyweightFactory* store = SectionFlyweightFactory::Instance();
};

// Tags compare without ASCII case, as the analysis program compares them, and keep their spelling.
TEST_F(SectionFlyweightFactoryTest, TagsAreUniqueWithoutCase)
{
    ProbeSection* lower = Make("c1");
    ProbeSection* other = Make("C2");
    EXPECT_EQ(store->Find("c1"), lower);
    EXPECT_EQ(store->Find("C1"), lower);
    EXPECT_EQ(store->Find("c2"), other);

    // A refused section is not kept by the store, so a local can serve. Were it accepted, the
    // store would be left pointing at a dead object.
    ProbeSection duplicate("C1");
    EXPECT_FALSE(store->Add(&duplicate));
    ProbeSection empty("");
    EXPECT_FALSE(store->Add(&empty));
    EXPECT_EQ(Tags(), (std::vector<std::string>{"c1", "C2"}));
    EXPECT_EQ(store->Find("C1"), lower);
    // Add refuses in silence, for a duplicate as well as for an empty tag.
    EXPECT_TRUE(ui.messages.empty());
}

// Find also changes the store: it remembers its result, and a miss replaces the remembered section
// with null. A caller of GetLastFound therefore gets the outcome of the latest Find, not the
// latest success.
TEST_F(SectionFlyweightFactoryTest, FindKeepsTheLastFoundAndForgetsItAfterAMiss)
{
    ProbeSection* s = Make("S1");
    EXPECT_EQ(store->Find("S1"), s);
    EXPECT_EQ(store->GetLastFound(), s);
    EXPECT_EQ(store->Find("S2"), nullptr);
    EXPECT_EQ(store->GetLastFound(), nullptr);
}

TEST_F(SectionFlyweightFactoryTest, IsNewTagRefusesEmptyUndefinedAndUsedTags)
{
    Make("S1");
    EXPECT_FALSE(store->IsNewTag("Undefined!"));
    EXPECT_FALSE(store->IsNewTag(""));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
    // A taken tag is refused without a message, in either case of its letters, so the count stays
    // at the two messages for invalid tags.
    EXPECT_FALSE(store->IsNewTag("S1"));
    EXPECT_FALSE(store->IsNewTag("s1"));
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(SectionFlyweightFactoryTest, ASectionUsedByAnElementStaysWithItsMaterials)
{
    auto* m = new ElasticFlyweight("M1", 2.04e6, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(m));
    ProbeSection* s = Make("S1");
    s->SetMaterialMzI(m);
    int element = 0;
    s->AttachElement(ElementAt(element));

    // A refusal must change nothing: the use by elements has to be checked before any slot is
    // emptied, or the section would stay listed without its material.
    EXPECT_FALSE(store->Remove(s));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This section has been assigned to some elements!"}));
    EXPECT_EQ(store->Find("S1"), s);
    EXPECT_EQ(s->GetHingeMaterial(SectionFlyweight::MzI), m);
    EXPECT_FALSE(m->SectionUsers().empty());

    // Once the element lets go the section leaves the store, its slots emptied, still alive.
    s->DetachElement(ElementAt(element));
    EXPECT_TRUE(store->Remove(s));
    EXPECT_EQ(store->Find("S1"), nullptr);
    EXPECT_EQ(s->GetHingeMaterial(SectionFlyweight::MzI), nullptr);
    EXPECT_TRUE(m->SectionUsers().empty());
    EXPECT_EQ(s->GetTag(), "S1");
    // The material store refuses to remove a material that still has users, so this succeeds only
    // because the section's removal released its slot.
    EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Remove(m));
}

// A damper's velocity-dependent set whose spring is the section keeps it in the store, so a saved
// file never names a section it lacks.
TEST_F(SectionFlyweightFactoryTest, ASectionUsedOnlyAsADamperSpringCannotBeRemoved)
{
    ProbeSection* s = Make("SPRING");
    int damperSet = 0;
    s->AttachVelocityDepProperties(DamperSetAt(damperSet));
    EXPECT_FALSE(store->Remove(s));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This section has been assigned to some elements!"}));
    EXPECT_EQ(store->Find("SPRING"), s);
    // Naming a parent makes the section a derived one, which RemoveUnusedDerived would drop if
    // unused. Only the damper set holds it here, so this shows that such a use counts as well.
    s->parentTag = "PARENT";
    store->RemoveUnusedDerived();
    EXPECT_EQ(store->Find("SPRING"), s);

    s->DetachVelocityDepProperties(DamperSetAt(damperSet));
    EXPECT_TRUE(store->Remove(s));
}

TEST_F(SectionFlyweightFactoryTest, RemoveMatchesByTagAndRefusesUnknownTags)
{
    ProbeSection* listed = Make("S1");
    ProbeSection unknown("S9");
    EXPECT_FALSE(store->Remove(&unknown));
    EXPECT_FALSE(store->Remove(nullptr));
    // Only the tag of the argument matters: this local is a key, and the section that leaves the
    // list is the one made above.
    ProbeSection sameTag("S1");
    EXPECT_TRUE(store->Remove(&sameTag));
    EXPECT_EQ(store->Find("S1"), nullptr);
    EXPECT_TRUE(ui.messages.empty());
    // The section taken out is still the store's; added again it is listed again.
    EXPECT_TRUE(store->Add(listed));
    EXPECT_EQ(store->Find("S1"), listed);
}

TEST_F(SectionFlyweightFactoryTest, RemoveUnusedDerivedDropsOnlyUnusedDerivedSections)
{
    Make("BASE");  // unused, not derived: kept
    ProbeSection* usedDerived = Make("USED");
    usedDerived->parentTag = "BASE";
    int element = 0;
    usedDerived->AttachElement(ElementAt(element));
    // The one section here that is both derived and unused. Its material lets the test see that
    // dropping it also ends its registration there.
    ProbeSection* unusedDerived = Make("GONE");
    unusedDerived->parentTag = "BASE";
    auto* m = new ElasticFlyweight("M1", 2.04e6, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(m));
    unusedDerived->SetMaterialPT(m);
    // Stands after the section that is dropped, to show that the walk continues past a removal and
    // keeps the order.
    Make("LAST");

    // From here on unusedDerived points to a destroyed section, so the checks go through the store
    // and the material instead.
    store->RemoveUnusedDerived();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"BASE", "USED", "LAST"}));
    EXPECT_EQ(store->Find("GONE"), nullptr);
    EXPECT_TRUE(m->SectionUsers().empty());  // released before it was destroyed
    usedDerived->DetachElement(ElementAt(element));
}

TEST_F(SectionFlyweightFactoryTest, AnEmptyStoreWritesTheBannerOnly)
{
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "\n% SECTION DATA %\n");
}

TEST_F(SectionFlyweightFactoryTest, EverySectionIsFollowedByAnEmptyLine)
{
    Make("R1");
    ProbeSection* r2 = Make("R2");
    // Values other than the defaults 0.6 and 0.3, which end R1's first line, show that each block
    // is written from its own section.
    r2->t3 = 0.5;
    r2->t2 = 0.25;
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "\n% SECTION DATA %\n"
                         "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
                         "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
                         "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n"
                         "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n"
                         "\n"
                         "GUI_Section RECTANGULAR_SECTION R2 0 0 0 0 0 0 0 0 0 0 0.5 0.25\n"
                         "GUI_SECTION_PROPERTY_FACTOR R2 1 1 1 1 1 1 1 1 \n"
                         "GUI_SECTION_DISPLAY_COLOR R2 0  1  1  \n"
                         "Section  BCSection03 R2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n"
                         "\n");
}

TEST_F(SectionFlyweightFactoryTest, ClearForgetsTheSectionsButKeepsThemAliveAndTheDefaultFactors)
{
    ProbeSection* s = Make("S1");
    // Set before Clear to show that it drops the sections only: the eight factors are still there
    // afterwards.
    store->defaultFactors = std::vector<double>(8, 1.0);
    store->Clear();
    EXPECT_TRUE(store->GetSections().empty());
    EXPECT_TRUE(store->IsNewTag("S1"));
    EXPECT_EQ(store->Find("S1"), nullptr);
    EXPECT_EQ(store->defaultFactors.size(), 8u);
    EXPECT_EQ(s->GetTag(), "S1");  // a cleared section stays valid for those still pointing to it
    // Clear leaves these factors alone, so they are emptied by hand, or later tests would find
    // them in the shared store.
    store->defaultFactors.clear();
}

}  // namespace

// A rename has to change the section's tag and the store's lookup together. Afterwards the old tag
// finds nothing and is free again, the new one is taken, and a refused rename leaves the tag as it
// was.
TEST_F(SectionFlyweightFactoryTest, RenameMovesTheIndexAndRefusesTakenOrEmptyTags)
{
    ProbeSection* b1 = Make("B1");
    Make("B2");
    EXPECT_FALSE(store->Rename(b1, "B2"));
    EXPECT_FALSE(store->Rename(b1, ""));
    EXPECT_EQ(b1->GetTag(), "B1");

    ASSERT_TRUE(store->Rename(b1, "B3"));
    EXPECT_EQ(b1->GetTag(), "B3");
    EXPECT_EQ(store->Find("B3"), b1);
    EXPECT_EQ(store->Find("B1"), nullptr);
    EXPECT_TRUE(store->IsNewTag("B1"));
    EXPECT_FALSE(store->IsNewTag("B3"));
    EXPECT_EQ(Tags(), (std::vector<std::string>{"B3", "B2"}));  // the place in the list stays

    // A section the store does not list is not renamed behind its back.
    ProbeSection loose("L1");
    EXPECT_FALSE(store->Rename(&loose, "L2"));
    EXPECT_EQ(loose.GetTag(), "L1");
}
