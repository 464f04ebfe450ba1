/*
 * Checks material records by themselves and in the shared store that keeps them. The first tests
 * build a record, write it to a string stream and compare the exact text, or compare its number
 * lists after unit conversions. The store tests use a fixture that empties the material, joint and
 * panel stores around each test, because these singletons outlive a single test. Records enter the
 * material store as raw pointers, while sections, joint sets and panel sets are registered on a
 * record as its users. That registration decides what Remove and RemoveUnused may take out.
 */
#include "records/MaterialFlyweight.h"
#include "base/units/TonUnit.h"
#include "base/units/cmUnit.h"
#include "base/units/kgfUnit.h"
#include "base/units/mUnit.h"
#include "model/support/RecordingUi.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/RecordText.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string LineOf(const MaterialFlyweight& material)
{
    std::ostringstream out;
    material.Write(out);
    return out.str();
}

std::string BlockOf(const MaterialFlyweightFactory& store)
{
    std::ostringstream out;
    store.Write(out);
    return out.str();
}

// Sections are only pointed at by a material; these stand for two of them.
int sectionA = 0;
int sectionB = 0;
// The pointers serve only as two distinct addresses to store and compare. They lead to plain ints,
// so nothing may dereference them as sections.
SectionFlyweight* const kSectionA = reinterpret_cast<SectionFlyweight*>(&sectionA);
SectionFlyweight* const kSectionB = reinterpret_cast<SectionFlyweight*>(&sectionB);

class MaterialStoreTest : public ::testing::Test {
protected:
    // Clearing before the test drops records that other tests in the same process left behind, and
    // clearing after it keeps this test's records from reaching the next one. Without it a tag
    // such as "S1" could already be taken.
    void SetUp() override { ClearStores(); }
    void TearDown() override { ClearStores(); }

    static void ClearStores()
    {
        MaterialFlyweightFactory::Instance()->Clear();
        JointElementPropertiesFactory::Instance()->Clear();
        PanelElementPropertiesFactory::Instance()->Clear();
    }

    // A new record handed to the store, which owns it from then on.
    static MaterialFlyweight* Stored(std::unique_ptr<MaterialFlyweight> record)
    {
        // The store gets the address while the unique_ptr still owns the record, and release()
        // then gives up ownership without destroying it. A non-fatal EXPECT is used because ASSERT
        // cannot return from a function that has a return value. Add has to succeed here, so the
        // tag must not be in the store yet in any spelling.
        EXPECT_TRUE(store->Add(record.get()));
        return record.release();
    }

    // Fetched once during static initialisation, so all tests of the fixture work on the same
    // store object and depend on ClearStores for a fresh start.
    static inline MaterialFlyweightFactory* store = MaterialFlyweightFactory::Instance();
    RecordingUi ui;
};

// A material kind that tells when it is destroyed.
class WatchedMaterial : public ElasticFlyweight {
public:
    // The reference is bound to a bool of the test, and the destructor writes through it. That
    // lets a test see the destruction without touching the dead record.
    WatchedMaterial(std::string tag, bool& destroyed) : ElasticFlyweight(std::move(tag), 1.0, 0.2), flag(destroyed)
    {
        flag = false;
    }
    ~WatchedMaterial() override { flag = true; }
    bool& flag;
};

}  // namespace

TEST(MaterialLineTest, BilinearRecordWritesTheMaterialLine)
{
    const BilinearFlyweight s1("S1", 2040000, 0.02, 2800, 2800, 0.3);
    EXPECT_EQ(LineOf(s1), "Material  Bilinear S1 2.04e+06 0.02 2800 2800 0.3 \n");
}

TEST(MaterialLineTest, FractureHingeMaterialCarriesTheFixedBackbone)
{
    // The constructor takes the tag and four numbers, and the kind adds sixteen fixed backbone
    // values, four positive pairs and then four negative ones, which makes twenty parameters.
    // Index 4 is therefore the first 100. The float 0.3f widens to about 0.30000001, which six
    // digits bring back to 0.3.
    const FractureSecondFlyweight hinge("C1_Mat_P_T", 2.1e6f, 3500.0f, 0.3f, 1.5f);
    EXPECT_EQ(LineOf(hinge), "Material  Fracture02 C1_Mat_P_T 2.1e+06 3500 0.3 1.5 100 100 200 200 300 300 400 400 "
                             "-100 -100 -200 -200 -300 -300 -400 -400 \n");
    // Right after construction the converted copy equals the parameters. The two lists part only
    // through later calls.
    EXPECT_EQ(hinge.GetConvertedParameters(), hinge.GetParameters());
}

TEST(MaterialLineTest, NumbersAreWrittenAsSixSignificantDigits)
{
    // The form follows the usual general format with precision 6: scientific notation starts at a
    // decimal exponent of 6 or below -4, and trailing zeros are dropped. So 123456 (exponent 5)
    // stays plain while 1234567 becomes 1.23457e+06, and 0.0001 (exponent -4) stays plain while
    // 0.00001234 becomes 1.234e-05. 2038902 rounds to 2.03890e+06 and loses its last zero.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2038902.0, "2.0389e+06"},
        {0.0000001, "1e-07"},
        {2800.0, "2800"},
        {0.0001, "0.0001"},
        {0.00001234, "1.234e-05"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {1.0 / 3.0, "0.333333"},
        {static_cast<double>(0.3f), "0.3"},
        {-1e10, "-1e+10"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordText::Number(c.value), c.text) << c.value;
}

TEST(MaterialLineTest, HardeningWritesSubStepLastAfterNu)
{
    // The argument order differs from the written order: 10 is the third argument but the last
    // number on the line, behind 0.25. One leading value, the nine of the array, 0.25 and 10 give
    // the twelve parameters of this kind.
    const HardeningFlyweight h("H1", 2e6, 10, {2400, 2300, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, 0.25);
    EXPECT_EQ(LineOf(h), "Material  Hardening H1 2e+06 2400 2300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.25 10 \n");
}

TEST(MaterialLineTest, DegradingTakesEiTheElevenAndNu)
{
    const DegradingFlyweight d("D1", 2e6, {2400, 2300, 0.02, 0.03, 1, 2, 3, 4, 5, 6, 7}, 0.3);
    EXPECT_EQ(LineOf(d), "Material  Degrading D1 2e+06 2400 2300 0.02 0.03 1 2 3 4 5 6 7 0.3 \n");
}

TEST(MaterialLineTest, EveryKindHasItsTypeWordAndParameterCount)
{
    // Each lambda returns a unique_ptr to its own class, which std::function converts to the base
    // pointer, so one loop can check every row through the base interface. A change to the
    // parameter list of a kind has to be matched by its count here, since ParameterCount and the
    // size of the list are both compared with it.
    const struct {
        std::function<std::unique_ptr<MaterialFlyweight>()> make;
        const char* typeWord;
        std::size_t count;
    } kinds[] = {
        {[] { return std::make_unique<ElasticFlyweight>("T", 2e6, 0.3); }, "Elastic", 2},
        {[] { return std::make_unique<BilinearFlyweight>("T", 1, 2, 3, 4, 5); }, "Bilinear", 5},
        {[] { return std::make_unique<HardeningFlyweight>("T", 1, 1, std::array<double, 9>{}, 0); }, "Hardening", 12},
        {[] { return std::make_unique<DegradingFlyweight>("T", 1, std::array<double, 11>{}, 0); }, "Degrading", 13},
        {[] { return std::make_unique<BilinearElasticFlyweight>("T"); }, "BilinearElastic", 7},
        {[] { return std::make_unique<BilinearSecondFlyweight>("T"); }, "Bilinear02", 6},
        {[] { return std::make_unique<FractureFlyweight>("T"); }, "Fracture", 20},
        {[] { return std::make_unique<FractureSecondFlyweight>("T"); }, "Fracture02", 20},
        {[] { return std::make_unique<BuckleFlyweight>("T"); }, "Buckle", 18},
        {[] { return std::make_unique<TensionOnlyBilinearFlyweight>("T", 1, 2, 3, 4); }, "TensionOnlyBilinear", 4},
    };
    for (const auto& kind : kinds) {
        const auto material = kind.make();
        EXPECT_EQ(material->GetTypeWord(), kind.typeWord);
        EXPECT_EQ(material->GetTag(), "T");
        EXPECT_EQ(material->ParameterCount(), kind.count) << kind.typeWord;
        EXPECT_EQ(material->GetParameters().size(), kind.count) << kind.typeWord;
    }
}

TEST(MaterialLineTest, TagOnlyKindsWriteZerosUntilFilledByPosition)
{
    BilinearElasticFlyweight b("T");
    EXPECT_EQ(LineOf(b), "Material  BilinearElastic T 0 0 0 0 0 0 0 \n");

    // The creator fills the list by position; the converted copy keeps the zeros of construction.
    const double values[] = {2e6, 0.02, 2800, 0.3, 1e6, 0.01, 1400};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(b.SetParameter(i, values[i]));
    // Seven values use indices 0 to 6, so 7 is one past the end. Writing there is refused with
    // false and changes nothing, and reading there gives 0.0 instead of failing.
    EXPECT_FALSE(b.SetParameter(7, 99.0));
    EXPECT_EQ(b.GetParameter(7), 0.0);
    EXPECT_EQ(LineOf(b), "Material  BilinearElastic T 2e+06 0.02 2800 0.3 1e+06 0.01 1400 \n");
    EXPECT_EQ(b.GetConvertedParameters(), std::vector<double>(7, 0.0));
}

TEST(MaterialLineTest, ConversionsScaleOnlyStressTypeParameters)
{
    BilinearFlyweight b("B", 2000000, 0.02, 2800, 2800, 0.3);
    // The force factor divides the stress-type numbers, here indices 0, 2 and 3: 2000000 / 10 =
    // 200000 and 2800 / 10 = 280. The ratio at index 1 and the last value stay as they are.
    b.ConvertForceUnit(10);
    EXPECT_EQ(b.GetParameters(), (std::vector<double>{200000, 0.02, 280, 280, 0.3}));
    // The length factor multiplies by its square: 200000 * 0.1 * 0.1 = 2000 and 280 * 0.01 = 2.8.
    // Since 0.1 has no exact binary form, the results are compared with a tolerance.
    b.ConvertLengthUnit(0.1);
    const std::vector<double> expected{2000, 0.02, 2.8, 2.8, 0.3};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(b.GetParameter(i), expected[i], 1e-12 * 2000) << i;
    // The working conversions leave the converted copy as it was taken.
    EXPECT_EQ(b.GetConvertedParameters(), (std::vector<double>{2000000, 0.02, 2800, 2800, 0.3}));

    // The copy conversions start from the parameters and scale the converted copy.
    b.ConvertCopyForceUnit(100);
    b.ConvertCopyLengthUnit(10);
    const std::vector<double> copied{2000, 0.02, 2.8, 2.8, 0.3};
    for (std::size_t i = 0; i < copied.size(); ++i) EXPECT_NEAR(b.GetConvertedParameters()[i], copied[i], 1e-9) << i;

    ElasticFlyweight e("E", 2e6, 0.3);
    e.ConvertForceUnit(2);
    EXPECT_EQ(e.GetParameters(), (std::vector<double>{1e6, 0.3}));
    TensionOnlyBilinearFlyweight t("T", 100, 0.5, 10, 0.3);
    // Length factor 2 multiplies by 4, so 100 becomes 400 and 10 becomes 40.
    t.ConvertLengthUnit(2);
    EXPECT_EQ(t.GetParameters(), (std::vector<double>{400, 0.5, 40, 0.3}));
    BuckleFlyweight k("K");
    for (std::size_t i = 0; i < 18; ++i) k.SetParameter(i, 1.0);
    k.ConvertForceUnit(4);
    std::vector<double> buckle(18, 1.0);
    // Only indices 0 and 2 of this kind scale with force: 1 / 4 = 0.25.
    buckle[0] = buckle[2] = 0.25;
    EXPECT_EQ(k.GetParameters(), buckle);
    FractureSecondFlyweight f("F", 2.0f, 4.0f, 0.5f, 1.0f);
    f.ConvertForceUnit(2);
    EXPECT_EQ(f.GetParameter(0), 1.0);
    EXPECT_EQ(f.GetParameter(1), 2.0);
    // The fixed backbone is not scaled with the force unit, so its first value is still 100 while
    // the two values before the ratios were halved.
    EXPECT_EQ(f.GetParameter(4), 100.0);

    // Conversions leave this kind's first parameter alone. The factors cannot hide a scaling by
    // cancelling out, as 5 / 10 * 100 would give 50.
    BilinearSecondFlyweight s("S");
    s.SetParameter(0, 5.0);
    s.ConvertForceUnit(10);
    s.ConvertLengthUnit(10);
    EXPECT_EQ(s.GetParameter(0), 5.0);
}

TEST(MaterialLineTest, LineIgnoresACommaDecimalLocale)
{
    // A stream copies the global locale when it is constructed, so this object has to exist before
    // the stream. The value 2800.5 is the one that would show a decimal comma if Write formatted
    // through the stream's locale.
    const CommaDecimalLocale comma;
    const BilinearFlyweight s1("S1", 2040000, 0.02, 2800.5, 2800, 0.3);
    std::ostringstream out;  // takes the comma locale
    s1.Write(out);
    EXPECT_EQ(out.str(), "Material  Bilinear S1 2.04e+06 0.02 2800.5 2800 0.3 \n");
}

TEST(MaterialUnitsTest, RecordOwnsItsUnitPairAndReplacesIt)
{
    ElasticFlyweight e("E", 2e6, 0.3);
    EXPECT_EQ(e.GetForceUnit(), nullptr);
    EXPECT_EQ(e.GetLengthUnit(), nullptr);
    e.SetUnits(std::make_unique<kgfUnit>(), std::make_unique<cmUnit>());
    EXPECT_EQ(e.GetForceUnit()->symbol, "kgf");
    EXPECT_EQ(e.GetLengthUnit()->symbol, "cm");
    // Replacing the pair changes only which units the record names. Scaling the numbers is a
    // separate step through the Convert methods, and a caller who wants both has to do both.
    e.ReplaceUnits(std::make_unique<TonUnit>(), std::make_unique<mUnit>());
    EXPECT_EQ(e.GetForceUnit()->symbol, "Ton");
    EXPECT_EQ(e.GetLengthUnit()->symbol, "m");
    // The numbers stay as entered.
    EXPECT_EQ(e.GetParameters(), (std::vector<double>{2e6, 0.3}));
}

// Tags compare without ASCII case, as the analysis program compares them, and keep their spelling.
TEST_F(MaterialStoreTest, AddFindAndIsNewTagCompareTagsWithoutCase)
{
    MaterialFlyweight* lower = Stored(std::make_unique<ElasticFlyweight>("steel", 1, 0));
    MaterialFlyweight* upper = Stored(std::make_unique<ElasticFlyweight>("Iron", 2, 0));
    auto respelt = std::make_unique<ElasticFlyweight>("Steel", 2, 0);
    // Refused because "Steel" and "steel" are the same tag to the store. The unique_ptr keeps the
    // record and destroys it at the end of the test.
    EXPECT_FALSE(store->Add(respelt.get()));
    EXPECT_EQ(store->Find("steel"), lower);
    EXPECT_EQ(store->Find("Steel"), lower);
    EXPECT_EQ(store->Find("STEEL"), lower);
    EXPECT_EQ(store->Find("STEEL")->GetTag(), "steel");
    EXPECT_EQ(store->Find("iRON"), upper);
    // Only case is ignored. Blanks count, so a tag with a trailing blank is a different tag.
    EXPECT_EQ(store->Find("steel "), nullptr);

    // A second record of a stored tag is refused and stays the caller's.
    auto twin = std::make_unique<BilinearFlyweight>("steel", 1, 2, 3, 4, 5);
    EXPECT_FALSE(store->Add(twin.get()));
    EXPECT_FALSE(twin->AddTo(*store));
    EXPECT_EQ(store->Find("steel"), lower);
    EXPECT_EQ(store->Records(), (std::vector<MaterialFlyweight*>{lower, upper}));
    EXPECT_FALSE(store->Add(nullptr));

    // An empty tag and "Undefined!" are refused silently, as the empty message list below
    // confirms. The panel property store reports the same two tags to the user.
    EXPECT_FALSE(store->IsNewTag(""));
    EXPECT_FALSE(store->IsNewTag("Undefined!"));
    EXPECT_FALSE(store->IsNewTag("steel"));
    EXPECT_FALSE(store->IsNewTag("STEEL"));
    EXPECT_TRUE(store->IsNewTag("STEEL2"));
    EXPECT_TRUE(ui.messages.empty());

    store->Clear();
    EXPECT_TRUE(store->IsNewTag("steel"));
    EXPECT_TRUE(store->IsNewTag("Steel"));
    EXPECT_EQ(store->Find("steel"), nullptr);
    // A cleared record stays alive for whoever still points at it.
    EXPECT_EQ(lower->GetTag(), "steel");
}

// A rename keeps the record in its place and its users with it; the index follows, so the old
// tag is free and the new one is found and taken.
TEST_F(MaterialStoreTest, RenameMovesTheRecordToItsNewTagInPlace)
{
    MaterialFlyweight* first = Stored(std::make_unique<ElasticFlyweight>("M1", 1, 0));
    MaterialFlyweight* second = Stored(std::make_unique<BilinearFlyweight>("M2", 2040000, 0.02, 2500, 2500, 0.3));
    auto joint = std::make_unique<JointElementProperties>("J1", "JOINT_ELEMENT");
    // The joint set keeps a pointer to the record, not its tag, so after the rename its line shows
    // the new tag without being set again.
    joint->SetMaterial(first);

    ASSERT_TRUE(store->Rename(first, "STEEL"));
    EXPECT_EQ(first->GetTag(), "STEEL");
    EXPECT_EQ(store->Find("STEEL"), first);
    EXPECT_EQ(store->Find("M1"), nullptr);
    EXPECT_TRUE(store->IsNewTag("M1"));
    EXPECT_FALSE(store->IsNewTag("STEEL"));
    EXPECT_EQ(store->Records(), (std::vector<MaterialFlyweight*>{first, second}));
    std::ostringstream jointLines;
    joint->Write(jointLines);
    EXPECT_NE(jointLines.str().find("  JOINT_ELEMENT  STEEL  "), std::string::npos) << jointLines.str();
    EXPECT_EQ(BlockOf(*store), "\n% MATERIAL DATA %\n"
                               "Material  Elastic STEEL 1 0 \n\n"
                               "Material  Bilinear M2 2.04e+06 0.02 2500 2500 0.3 \n\n");

    // The old tag takes a new record; renaming back to a tag in use is refused.
    MaterialFlyweight* reused = Stored(std::make_unique<ElasticFlyweight>("M1", 3, 0));
    EXPECT_EQ(store->Find("M1"), reused);

    struct Refused {
        const char* why;
        MaterialFlyweight* record;
        const char* tag;
    };
    // Rename wants the stored record itself, not just one with a matching tag, so this twin is
    // refused even for the free tag "M3". Remove differs: it goes by tag.
    ElasticFlyweight twin("M2", 9, 0);  // M2's tag, never stored
    auto removed = std::make_unique<ElasticFlyweight>("GONE", 4, 0);
    ASSERT_TRUE(store->Add(removed.get()));
    MaterialFlyweight* gone = removed.release();
    ASSERT_TRUE(store->Remove(gone));
    const Refused refused[] = {
        {"a tag in use", first, "M2"}, {"its own tag", first, "STEEL"},      {"Undefined!", first, "Undefined!"},
        {"an empty tag", first, ""},   {"a record not stored", &twin, "M3"}, {"a removed record", gone, "M4"},
        {"no record", nullptr, "M5"},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(store->Rename(r.record, r.tag)) << r.why;
        // A refused rename must not reserve the wanted tag. The rows for the first record are left
        // out, because their tags are taken or invalid and IsNewTag is false for them anyway.
        if (r.record != nullptr && r.record != first) {
            EXPECT_TRUE(store->IsNewTag(r.tag)) << r.why;
        }
        EXPECT_EQ(store->Find("STEEL"), first) << r.why;
        EXPECT_EQ(store->Find("M2"), second) << r.why;
    }
    EXPECT_EQ(twin.GetTag(), "M2");
    EXPECT_EQ(gone->GetTag(), "GONE");
    EXPECT_EQ(store->Records(), (std::vector<MaterialFlyweight*>{first, second, reused}));
    joint->ReleaseMaterial();
}

TEST_F(MaterialStoreTest, UndefinedIsNeverFound)
{
    // Add accepts this tag, as Stored expects true. It is Find that refuses it, so a record stored
    // this way is in the list but cannot be looked up.
    Stored(std::make_unique<ElasticFlyweight>("Undefined!", 1, 0));
    EXPECT_EQ(store->Find("Undefined!"), nullptr);
}

TEST_F(MaterialStoreTest, WritesTheBlockWithAnEmptyLineAfterEveryMaterial)
{
    // The heading is written even for an empty store, whereas the panel property store writes
    // nothing when it is empty.
    EXPECT_EQ(BlockOf(*store), "\n% MATERIAL DATA %\n");
    Stored(std::make_unique<BilinearFlyweight>("S1", 2040000, 0.02, 2800, 2800, 0.3));
    Stored(std::make_unique<ElasticFlyweight>("C1", 250000, 0.2));
    EXPECT_EQ(BlockOf(*store), "\n% MATERIAL DATA %\n"
                               "Material  Bilinear S1 2.04e+06 0.02 2800 2800 0.3 \n\n"
                               "Material  Elastic C1 250000 0.2 \n\n");
}

TEST_F(MaterialStoreTest, AttachingAppendsAndDetachingRemovesEveryEntry)
{
    ElasticFlyweight e("E", 1, 0);
    e.AttachSection(kSectionA);
    // Attaching the same section again adds a second entry, so there are three entries for two
    // sections. One detach of the first section drops both of its entries.
    e.AttachSection(kSectionA);
    e.AttachSection(kSectionB);
    EXPECT_EQ(e.SectionUsers().size(), 3u);
    e.DetachSection(kSectionA);
    EXPECT_EQ(e.SectionUsers(), (std::vector<SectionFlyweight*>{kSectionB}));
    e.DetachSection(kSectionB);
    EXPECT_FALSE(e.IsInUse());
}

TEST_F(MaterialStoreTest, RemoveRefusesAMaterialAnyUserHolds)
{
    MaterialFlyweight* bySection = Stored(std::make_unique<ElasticFlyweight>("BySection", 1, 0));
    MaterialFlyweight* byJoint = Stored(std::make_unique<ElasticFlyweight>("ByJoint", 1, 0));
    MaterialFlyweight* byPanel = Stored(std::make_unique<ElasticFlyweight>("ByPanel", 1, 0));
    MaterialFlyweight* unused = Stored(std::make_unique<ElasticFlyweight>("Unused", 1, 0));

    bySection->AttachSection(kSectionA);
    auto joint = std::make_unique<JointElementProperties>("J1", "JOINT_ELEMENT");
    joint->SetMaterial(byJoint);
    auto panel = std::make_unique<PanelElementProperties>("P1");
    panel->SetMaterial(byPanel);

    // A material held only by a property set stays: the saved file names it.
    EXPECT_FALSE(store->Remove(bySection));
    EXPECT_FALSE(store->Remove(byJoint));
    EXPECT_FALSE(store->Remove(byPanel));
    EXPECT_TRUE(store->Remove(unused));
    // The tag has left the index by now, so the second call finds nothing and returns false.
    EXPECT_FALSE(store->Remove(unused));
    EXPECT_EQ(store->Records(), (std::vector<MaterialFlyweight*>{bySection, byJoint, byPanel}));
    EXPECT_EQ(BlockOf(*store), "\n% MATERIAL DATA %\n"
                               "Material  Elastic BySection 1 0 \n\n"
                               "Material  Elastic ByJoint 1 0 \n\n"
                               "Material  Elastic ByPanel 1 0 \n\n");
    EXPECT_TRUE(ui.messages.empty());
    // Taken out of the store, not destroyed.
    EXPECT_EQ(unused->GetTag(), "Unused");
    EXPECT_TRUE(store->IsNewTag("Unused"));

    // Once the users let go, the records may leave.
    bySection->DetachSection(kSectionA);
    joint->ReleaseMaterial();
    panel->ReleaseMaterial();
    EXPECT_TRUE(store->Remove(bySection));
    EXPECT_TRUE(store->Remove(byJoint));
    EXPECT_TRUE(store->Remove(byPanel));
    EXPECT_TRUE(store->Records().empty());
    EXPECT_FALSE(store->Remove(nullptr));
}

TEST_F(MaterialStoreTest, RemoveWorksByTagOnTheStoredRecord)
{
    MaterialFlyweight* stored = Stored(std::make_unique<ElasticFlyweight>("M", 1, 0));
    // This record only lends its tag. Remove looks up the stored record by "M" and takes that one
    // out. It must not delete its argument, which lives on the stack.
    ElasticFlyweight sameTag("M", 2, 0);
    EXPECT_TRUE(store->Remove(&sameTag));
    EXPECT_EQ(store->Find("M"), nullptr);
    // Added again after its removal, it is stored (and owned) once.
    EXPECT_TRUE(store->Add(stored));
    EXPECT_EQ(store->Find("M"), stored);
}

TEST_F(MaterialStoreTest, RemoveUnusedDestroysOnlyRecordsNobodyUses)
{
    bool destroyedFirst = false;
    bool destroyedLast = false;
    bool destroyedPanel = false;
    // The watched records that are unused stand first and last with the used ones between them, so
    // removal is tried at both ends of the list. Unlike Remove and Clear, RemoveUnused destroys
    // what it takes out, so this pointer must not be followed afterwards.
    MaterialFlyweight* first = Stored(std::make_unique<WatchedMaterial>("First", destroyedFirst));
    MaterialFlyweight* bySection = Stored(std::make_unique<ElasticFlyweight>("BySection", 1, 0));
    MaterialFlyweight* byPanel = Stored(std::make_unique<WatchedMaterial>("ByPanel", destroyedPanel));
    MaterialFlyweight* byJoint = Stored(std::make_unique<ElasticFlyweight>("ByJoint", 1, 0));
    Stored(std::make_unique<WatchedMaterial>("Last", destroyedLast));
    (void)first;

    bySection->AttachSection(kSectionB);
    PanelElementProperties panel("P");
    panel.SetMaterial(byPanel);
    JointElementProperties joint("J", "6DJOINT_ELEMENT");
    // The material is set through a different joint slot than in the other tests, and that slot
    // has to count as a use as well.
    joint.SetMaterialRY(byJoint);

    store->RemoveUnused();
    EXPECT_TRUE(destroyedFirst);
    EXPECT_TRUE(destroyedLast);
    EXPECT_FALSE(destroyedPanel);
    EXPECT_EQ(store->Records(), (std::vector<MaterialFlyweight*>{bySection, byPanel, byJoint}));
    EXPECT_TRUE(store->IsNewTag("First"));
    EXPECT_FALSE(store->IsNewTag("ByPanel"));
    // The section is a bare address without a destructor that could deregister it, so the entry is
    // taken off by hand.
    bySection->DetachSection(kSectionB);
}
