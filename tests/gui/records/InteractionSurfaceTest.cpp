/*
 * Checks the text an interaction surface writes for itself and the rules of the one store that
 * lists surfaces by tag. The store tests put surfaces in with Add, change the list through Rename,
 * Remove or Clear, and read the result back through Find, GetSurfaces or the written lines. The
 * fixture empties the shared store around each test. Messages raised on a refusal collect in its
 * RecordingUi, so a test can tell a refusal with a message from a silent one.
 */
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"

#include "../model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sections are only counted by a surface, never dereferenced: stand-in addresses do.
SectionFlyweight* SectionAt(int& place) { return reinterpret_cast<SectionFlyweight*>(&place); }

// Only the decimal sign is overridden, so a stream using this facet would print 0.5 as 0,5.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class InteractionSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { store->Clear(); }
    void TearDown() override { store->Clear(); }
    // A steel surface the store accepts and owns from then on.
    InteractionSurface* Stored(const std::string& tag)
    {
        // The unique_ptr holds the surface until Add has returned; release then gives it up
        // without destroying it, so the returned pointer stays valid. Ten different numbers make a
        // swapped column visible in the written line.
        auto surface = std::make_unique<SteelInteractionSurface>(tag, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
        EXPECT_TRUE(store->Add(surface.get())) << tag;
        return surface.release();
    }

    RecordingUi ui;
    InteractionSurfaceDB* store = InteractionSurfaceDB::Instance();
};

TEST_F(InteractionSurfaceTest, EachKindWritesItsTypeWordTagAndTenNumbers)
{
    // -1.23456789e7 needs nine digits: a stream's default precision of six would give -1.23457e+07
    // instead of the expected -12345678.9.
    SteelInteractionSurface steel("W1", 2.5e6, 0, -1.23456789e7, 0.00001, 850.5, -300, 0, -1500, 1.5, 2);
    ConcreteInteractionSurface concrete("RCC", 45.25, 1200, 60, -0.5, 30, 2400, 0, 3600.75, 1, 1.75);
    std::ostringstream out;
    steel.Write(out);
    concrete.Write(out);
    EXPECT_EQ(out.str(),
              "InteractionSurface  Steel  W1  2.5e+06  0  -12345678.9  1e-05  850.5  -300  0  -1500  1.5  2\n"
              "InteractionSurface  RC  RCC  45.25  1200  60  -0.5  30  2400  0  3600.75  1  1.75\n");
    EXPECT_EQ(steel.GetTypeWord(), "Steel");
    EXPECT_EQ(concrete.GetTypeWord(), "RC");
}

TEST_F(InteractionSurfaceTest, NumbersKeepTheDecimalPointUnderACommaLocale)
{
    // The locale object owns the new facet, so nothing deletes it here. The change must come
    // before the stream is built, because a stream takes the global locale at construction.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ConcreteInteractionSurface surface("C", 0.5, 1, 2, 3, 4, 5, 6, 7, 1.25, 2);
    std::ostringstream out;
    surface.Write(out);
    std::locale::global(previous);
    EXPECT_EQ(out.str(), "InteractionSurface  RC  C  0.5  1  2  3  4  5  6  7  1.25  2\n");
}

TEST_F(InteractionSurfaceTest, StoreWritesItsSurfacesInOrderAndNothingWhenEmpty)
{
    std::ostringstream empty;
    store->Write(empty);
    EXPECT_EQ(empty.str(), "");
    // B goes in before A, so the expected text proves insertion order and not sorting by tag.
    Stored("B");
    Stored("A");
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "InteractionSurface  Steel  B  1  2  3  4  5  6  7  8  9  10\n"
                         "InteractionSurface  Steel  A  1  2  3  4  5  6  7  8  9  10\n");
}

TEST_F(InteractionSurfaceTest, ADuplicateTagIsRefusedAndTheFirstKeepsItsPlace)
{
    InteractionSurface* first = Stored("IS1");
    Stored("IS2");
    // The other kind and the zeros show that the tag alone decides. A refused Add leaves ownership
    // with the caller, so a local object will do.
    ConcreteInteractionSurface duplicate("IS1", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(store->Add(&duplicate));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(store->GetSurfaces().size(), 2u);
    EXPECT_EQ(store->GetSurfaces()[0], first);
    EXPECT_EQ(store->Find("IS1"), first);
    EXPECT_EQ(store->Find("is1"), first);  // without case, as the analysis program finds it
}

TEST_F(InteractionSurfaceTest, FindOfUndefinedGivesNull)
{
    auto surface = std::make_unique<SteelInteractionSurface>("Undefined!", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    ASSERT_TRUE(store->Add(surface.get()));
    surface.release();
    // The surface is in the store, yet this tag reads as "no surface" and Find gives null for it.
    // The failed lookups leave GetLastFound null too.
    EXPECT_EQ(store->Find("Undefined!"), nullptr);
    EXPECT_EQ(store->Find("missing"), nullptr);
    EXPECT_EQ(store->GetLastFound(), nullptr);
}

TEST_F(InteractionSurfaceTest, ASurfaceUsedBySectionsStaysUntilTheyLetGo)
{
    InteractionSurface* surface = Stored("IS1");
    int section = 0;
    // Each attach adds an entry, even for the same section, while the single DetachSection below
    // removes both: 2 observers become 0.
    surface->AttachSection(SectionAt(section));
    surface->AttachSection(SectionAt(section));
    EXPECT_EQ(surface->GetObservers().size(), 2u);
    EXPECT_FALSE(store->Remove(surface));
    EXPECT_EQ(store->Find("IS1"), surface);
    surface->DetachSection(SectionAt(section));
    EXPECT_TRUE(surface->GetObservers().empty());
    EXPECT_TRUE(store->Remove(surface));
    EXPECT_EQ(store->Find("IS1"), nullptr);
    EXPECT_FALSE(store->Remove(nullptr));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"It has observers!", "The Interaction doesn't exsist!"}));
    // Removed, the surface is still usable by whoever points to it, and can be added again.
    surface->numbers[0] = 42;
    EXPECT_EQ(surface->GetTag(), "IS1");
    EXPECT_TRUE(store->Add(surface));
    EXPECT_EQ(store->Find("IS1"), surface);
}

TEST_F(InteractionSurfaceTest, ARenameMovesTheTagIndexAndATagInUseIsRefused)
{
    InteractionSurface* a = Stored("A");
    InteractionSurface* b = Stored("B");
    // The index entry must move with the tag; a stale "A" would stop b from taking it below.
    EXPECT_TRUE(store->Rename(a, "C"));
    EXPECT_EQ(store->Find("C"), a);
    EXPECT_EQ(store->Find("A"), nullptr);
    // The freed tag can be taken again; a tag in use cannot, and the surface keeps its own.
    EXPECT_TRUE(store->Rename(b, "A"));
    EXPECT_FALSE(store->Rename(a, "A"));
    EXPECT_EQ(a->GetTag(), "C");
    EXPECT_EQ(store->Find("A"), b);
    // Renaming to its own tag succeeds, as the tag's only holder is the surface itself.
    EXPECT_TRUE(store->Rename(a, "C"));
    EXPECT_FALSE(store->Rename(nullptr, "D"));
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "InteractionSurface  Steel  C  1  2  3  4  5  6  7  8  9  10\n"
                         "InteractionSurface  Steel  A  1  2  3  4  5  6  7  8  9  10\n");

    // A surface out of the list takes the new tag and is listed under it when added again.
    ASSERT_TRUE(store->Remove(a));
    // Even out of the list, a is refused a tag that a listed surface holds, here b's "A".
    EXPECT_FALSE(store->Rename(a, "A"));
    EXPECT_TRUE(store->Rename(a, "D"));
    EXPECT_EQ(store->Find("D"), nullptr);
    EXPECT_TRUE(store->Add(a));
    EXPECT_EQ(store->Find("D"), a);
    EXPECT_EQ(store->Find("C"), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InteractionSurfaceTest, ClearForgetsTheSurfacesWithoutDestroyingThem)
{
    InteractionSurface* surface = Stored("IS1");
    store->Clear();
    EXPECT_TRUE(store->GetSurfaces().empty());
    EXPECT_EQ(store->Find("IS1"), nullptr);
    std::ostringstream out;
    surface->Write(out);
    EXPECT_EQ(out.str(), "InteractionSurface  Steel  IS1  1  2  3  4  5  6  7  8  9  10\n");
}

}  // namespace
