#include "records/REZ.h"
#include "records/REZFactory.h"

#include "../model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Elements are only counted by a zone, never dereferenced: stand-in addresses do.
LineElement* ElementAt(int& place) { return reinterpret_cast<LineElement*>(&place); }

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class REZTest : public ::testing::Test {
protected:
    void SetUp() override { store->Clear(); }
    void TearDown() override { store->Clear(); }
    // A zone the store accepts and owns from then on.
    REZ* Stored(const std::string& tag, std::vector<double> i = {0, 0, 0}, std::vector<double> j = {0, 0, 0})
    {
        auto zone = std::make_unique<REZ>(tag, std::move(i), std::move(j));
        EXPECT_TRUE(store->Add(zone.get())) << tag;
        return zone.release();
    }
    std::vector<std::string> Tags() const
    {
        std::vector<std::string> tags;
        for (const REZ* zone : store->GetZones()) tags.push_back(zone->GetTag());
        return tags;
    }

    RecordingUi ui;
    REZFactory* store = REZFactory::Instance();
};

TEST_F(REZTest, OffsetsAreWrittenInterleavedByAxis)
{
    const REZ zone("Z1", {1, 2, 3}, {4, 5, 6});
    std::ostringstream out;
    zone.Write(out);
    EXPECT_EQ(out.str(), "RigidEndZone  Z1  1  4  2  5  3  6\n");
}

// Each offset reads back as itself, written with a point whatever the locale: in six digits where
// they give it back (-0.4f, a single-precision number worked out by the program, among them), in
// more where the offset has more (1234567, 0.123456789).
TEST_F(REZTest, NumbersReadBackAsThemselvesWithAPointUnderACommaLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const REZ zone("B-end", {0.25, -0.4f, 0.123456789}, {1234567.0, 0.00001, 0.3});
    std::ostringstream out;
    zone.Write(out);
    std::locale::global(previous);
    EXPECT_EQ(out.str(), "RigidEndZone  B-end  0.25  1234567  -0.4  1e-05  0.123456789  0.3\n");
}

TEST_F(REZTest, LengthsOfTheOffsetVectors)
{
    const REZ zero("Z0", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(zero.lengthI, 0.0f);
    EXPECT_EQ(zero.lengthJ, 0.0f);
    REZ zone("Z1", {3, 4, 0}, {1, 2, 2});
    EXPECT_EQ(zone.lengthI, 5.0f);
    EXPECT_EQ(zone.lengthJ, 3.0f);
    zone.offsetJ = {0, 0, -12};
    zone.UpdateLengths();
    EXPECT_EQ(zone.lengthJ, 12.0f);
}

// Offsets of the wrong length are completed to three axes, never read past their end.
TEST_F(REZTest, ShortOffsetsAreCompletedWithZeros)
{
    REZ zone("Z1", {3}, {});
    EXPECT_EQ(zone.offsetI, (std::vector<double>{3, 0, 0}));
    EXPECT_EQ(zone.offsetJ, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(zone.lengthI, 3.0f);
    zone.offsetI = {1, 2, 2, 9};
    zone.UpdateLengths();
    EXPECT_EQ(zone.lengthI, 3.0f);
    std::ostringstream out;
    zone.Write(out);
    EXPECT_EQ(out.str(), "RigidEndZone  Z1  1  0  2  0  2  0\n");
}

TEST_F(REZTest, AnEmptyStoreWritesNothingAndAFullOneEveryZoneInOrder)
{
    std::ostringstream empty;
    store->Write(empty);
    EXPECT_EQ(empty.str(), "");
    Stored("Z2", {0.5f, 0, 0}, {-0.5f, 0, 0});
    Stored("Z1", {0, 0.3f, 0}, {0, 0, 0});
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "RigidEndZone  Z2  0.5  -0.5  0  0  0  0\nRigidEndZone  Z1  0  0  0.3  0  0  0\n");
}

// Add tells the caller it refused, so the caller can destroy the zone it still owns.
TEST_F(REZTest, ADuplicateTagIsRefusedOnceWithItsMessage)
{
    REZ* first = Stored("Z1");
    auto duplicate = std::make_unique<REZ>("Z1", std::vector<double>{1, 1, 1}, std::vector<double>{1, 1, 1});
    EXPECT_FALSE(store->Add(duplicate.get()));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"duplicate!"}));
    EXPECT_EQ(Tags(), (std::vector<std::string>{"Z1"}));
    EXPECT_EQ(store->Find("Z1"), first);
    EXPECT_EQ(store->Find("z1"), first);  // without case, as the analysis program finds it
}

TEST_F(REZTest, IsNewTagRefusesInvalidAndListedTags)
{
    EXPECT_FALSE(store->IsNewTag("Undefined!"));
    EXPECT_FALSE(store->IsNewTag(""));
    Stored("Z1");
    EXPECT_FALSE(store->IsNewTag("Z1"));
    EXPECT_TRUE(store->IsNewTag("Z2"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!", "Duplicate Tag!"}));
}

TEST_F(REZTest, AZoneUsedByElementsStaysUntilTheyLetGo)
{
    REZ* zone = Stored("Z1");
    int element = 0;
    zone->AttachElement(ElementAt(element));
    zone->AttachElement(ElementAt(element));
    EXPECT_FALSE(store->Remove(zone));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"It has observers!"}));
    EXPECT_EQ(store->Find("Z1"), zone);
    zone->DetachElement(ElementAt(element));
    EXPECT_TRUE(zone->GetObservers().empty());
    EXPECT_TRUE(store->Remove(zone));
    EXPECT_EQ(store->Find("Z1"), nullptr);
    EXPECT_TRUE(store->IsNewTag("Z1"));
    EXPECT_EQ(zone->GetTag(), "Z1");  // taken out, not destroyed
}

TEST_F(REZTest, RemoveUnusedKeepsTheUsedZonesInOrder)
{
    int element = 0;
    for (const char* tag : {"A", "B", "C"}) Stored(tag)->AttachElement(ElementAt(element));
    store->RemoveUnused();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "B", "C"}));

    Stored("D");
    store->Find("B")->DetachElement(ElementAt(element));
    store->RemoveUnused();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(store->Find("B"), nullptr);
    EXPECT_TRUE(store->IsNewTag("D"));

    for (const char* tag : {"A", "C"}) store->Find(tag)->DetachElement(ElementAt(element));
    store->RemoveUnused();
    EXPECT_TRUE(store->GetZones().empty());
}

TEST_F(REZTest, ClearForgetsTheZonesWithoutDestroyingThem)
{
    REZ* zone = Stored("Z1", {1, 0, 0}, {0, 0, 0});
    store->Clear();
    EXPECT_TRUE(store->GetZones().empty());
    EXPECT_TRUE(store->IsNewTag("Z1"));
    EXPECT_EQ(zone->lengthI, 1.0f);
    // Added again after a reset, it is listed once more.
    EXPECT_TRUE(store->Add(zone));
    EXPECT_EQ(store->Find("Z1"), zone);
}

}  // namespace
