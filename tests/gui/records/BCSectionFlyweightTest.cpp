/*
 * Checks the text lines, material slots and bookkeeping of the three beam-column section kinds.
 * Sections are built on the stack or heap, materials are put into their slots, and the written
 * line is compared as a whole string, so a changed order or blank shows up. Section and material
 * refer to each other: the section holds the material in a slot, and the material lists the
 * sections using it, so both sides are checked after a release, a replacement or a destruction.
 * The stores are singletons and are emptied around each test.
 */
#include "records/BCSectionFlyweight.h"
#include "records/InteractionSurface.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string Written(const SectionFlyweight& section)
{
    std::ostringstream out;
    section.Write(out);
    return out.str();
}

class BCSectionFlyweightTest : public ::testing::Test {
protected:
    // Sections go before materials, because a material still held by a section cannot be removed
    // from its store.
    void SetUp() override
    {
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }
    void TearDown() override { SetUp(); }

    // These materials are fixture members and are never added to the store; sections local to a
    // test body are gone before the members are destroyed.
    ElasticFlyweight m1{"M1", 2.0e7, 0.3};
    ElasticFlyweight m2{"M2", 2.0e7, 0.3};
    ElasticFlyweight m5{"M5", 2.0e7, 0.3};
};

TEST_F(BCSectionFlyweightTest, SecondKindWritesItsFiveMaterialsSurfaceAndProperties)
{
    BCSectionSecondFlyweight c1("C1", 0.16, 0.00213, 0.00213, 0.0036, 0.0107, 0.0107, 0.133, 0.133);
    c1.SetMaterial1(&m1);
    c1.SetMaterial2(&m2);
    c1.SetMaterial5(&m5);
    // Slots 3 and 4 are empty and print 0; the 0 after M5 is the missing interaction surface, not
    // a sixth material.
    EXPECT_EQ(Written(c1),
              "Section BCSection02 C1 M1 M2 0 0 M5 0 0.16 0.00213 0.00213 0.0036 0.0107 0.0107 0.133 0.133 \n");
}

TEST_F(BCSectionFlyweightTest, LinesKeepTheirDecimalPointUnderACommaDecimalLocale)
{
    CommaDecimalLocale comma;
    BCSectionSecondFlyweight c1("C1", 0.16, 0.00213, 0.00213, 0.0036, 0.0107, 0.0107, 0.133, 1234.5);
    // A stream takes the global locale when it is constructed, so it is created after the comma
    // locale is in place.
    std::ostringstream out;
    c1.Write(out);
    EXPECT_EQ(out.str(),
              "Section BCSection02 C1 0 0 0 0 0 0 0.16 0.00213 0.00213 0.0036 0.0107 0.0107 0.133 1234.5 \n");
}

TEST_F(BCSectionFlyweightTest, FirstKindWritesItsOneMaterialAndSurface)
{
    BCSectionFlyweight b1("B1", 0.25, 0.0052, 0.0052, 0.0088, 0.0417, 0.0417, 0.208, 0.208);
    EXPECT_EQ(Written(b1), "Section BCSection B1 0 0 0.25 0.0052 0.0052 0.0088 0.0417 0.0417 0.208 0.208 \n");

    SteelInteractionSurface pm("PM1", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.0);
    b1.SetMaterial(&m1);
    b1.SetInteractionSurface(&pm);
    EXPECT_EQ(Written(b1), "Section BCSection B1 M1 PM1 0.25 0.0052 0.0052 0.0088 0.0417 0.0417 0.208 0.208 \n");
    EXPECT_EQ(b1.GetAxialMaterial(), &m1);
    b1.ReleaseAllMaterials();
    EXPECT_FALSE(m1.IsUsedBySections());
}

TEST_F(BCSectionFlyweightTest, ThirdKindWritesTheNineHingeMaterialsInSlotOrder)
{
    BCSectionThirdFlyweight h1("H1", 1, 2, 3, 4, 5, 6, 7, 8);
    h1.SetMaterialMzI(&m1);
    h1.SetMaterialMzJ(&m2);
    h1.SetMaterialVzJ(&m2);
    // Nine material slots precede the surface: MzI is first, MzJ second, VzJ eighth and PT ninth,
    // so the tenth word is the surface's 0.
    EXPECT_EQ(Written(h1), "Section BCSection03 H1 M1 M2 0 0 0 0 0 M2 0 0 1 2 3 4 5 6 7 8 \n");
    EXPECT_EQ(h1.GetAxialMaterial(), nullptr);
    h1.SetMaterial(&m5);  // a base material is not the axial material of this kind
    EXPECT_EQ(h1.GetAxialMaterial(), nullptr);
    h1.SetMaterialPT(&m5);
    EXPECT_EQ(h1.GetAxialMaterial(), &m5);
    EXPECT_EQ(Written(h1), "Section BCSection03 H1 M1 M2 0 0 0 0 0 M2 M5 0 1 2 3 4 5 6 7 8 \n");
    h1.ReleaseAllMaterials();
}

TEST_F(BCSectionFlyweightTest, PropertiesAreWrittenAsEnteredWhateverTheFactors)
{
    BCSectionThirdFlyweight h1("H1", 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(h1.baseProperties, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(h1.outlineY.empty());
    EXPECT_TRUE(h1.outlineZ.empty());
    // Were the factors applied on writing, the line would show 20 4 6 instead of 10 2 3.
    h1.propertyFactors.assign(8, 2.0);
    h1.properties[0] = 10.0;  // overwritten in the property-modifier dialog
    h1.ComputeProperties();   // nothing to recompute: the value stays
    EXPECT_EQ(Written(h1), "Section BCSection03 H1 0 0 0 0 0 0 0 0 0 0 10 2 3 4 5 6 7 8 \n");
}

TEST_F(BCSectionFlyweightTest, SecondKindsAxialMaterialIsItsFifth)
{
    BCSectionSecondFlyweight c1("C1", 1, 2, 3, 4, 5, 6, 7, 8);
    c1.SetMaterial1(&m1);
    EXPECT_EQ(c1.GetAxialMaterial(), nullptr);
    c1.SetMaterial5(&m5);
    EXPECT_EQ(c1.GetAxialMaterial(), &m5);
    EXPECT_EQ(c1.GetActionMaterial(1), &m1);
    // Action materials are numbered from 1 to 5; a number outside that range gives null.
    EXPECT_EQ(c1.GetActionMaterial(0), nullptr);
    EXPECT_EQ(c1.GetActionMaterial(6), nullptr);
    c1.ReleaseAllMaterials();
}

TEST_F(BCSectionFlyweightTest, SecondKindReleasesAllItsMaterialsAndSurface)
{
    SteelInteractionSurface pm("PM1", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.0);
    BCSectionSecondFlyweight c1("C1", 1, 2, 3, 4, 5, 6, 7, 8);
    c1.SetMaterial1(&m1);
    c1.SetMaterial3(&m2);
    c1.SetMaterial5(&m5);
    c1.SetInteractionSurface(&pm);
    EXPECT_TRUE(m1.IsUsedBySections());
    c1.ReleaseAllMaterials();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(c1.GetActionMaterial(n), nullptr) << n;
    EXPECT_EQ(c1.GetInteractionSurface(), nullptr);
    EXPECT_FALSE(m1.IsUsedBySections());
    EXPECT_FALSE(m2.IsUsedBySections());
    EXPECT_FALSE(m5.IsUsedBySections());
    EXPECT_EQ(Written(c1), "Section BCSection02 C1 0 0 0 0 0 0 1 2 3 4 5 6 7 8 \n");
}

TEST_F(BCSectionFlyweightTest, OneMaterialInSeveralSlotsStaysRegisteredUntilTheLastSlotLetsGo)
{
    BCSectionSecondFlyweight c1("C1", 1, 2, 3, 4, 5, 6, 7, 8);
    c1.SetMaterial1(&m1);
    c1.SetMaterial2(&m1);
    c1.SetMaterial5(&m1);
    // Three slots hold m1, yet the section is listed once.
    EXPECT_EQ(m1.SectionUsers(), (std::vector<SectionFlyweight*>{&c1}));
    c1.ReleaseMaterial1();
    c1.SetMaterial2(&m2);  // the slot lets go of m1 while slot 5 still holds it
    EXPECT_TRUE(m1.IsUsedBySections());
    c1.ReleaseMaterial5();
    EXPECT_FALSE(m1.IsUsedBySections());
    c1.ReleaseAllMaterials();
}

TEST_F(BCSectionFlyweightTest, MaterialOfASecondKindSectionCannotLeaveTheStoreWhileHeld)
{
    auto* materials = MaterialFlyweightFactory::Instance();
    auto* held = new ElasticFlyweight("MH", 2.0e7, 0.3);
    ASSERT_TRUE(materials->Add(held));
    auto* c1 = new BCSectionSecondFlyweight("C1", 1, 2, 3, 4, 5, 6, 7, 8);
    c1->SetMaterial4(held);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(c1));
    // The store refuses while slot 4 holds the material, and the record must still be findable
    // afterwards.
    EXPECT_FALSE(materials->Remove(held));
    EXPECT_NE(materials->Find("MH"), nullptr);
    // Taking the section out of its store releases its five materials.
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->Remove(c1));
    EXPECT_EQ(c1->GetActionMaterial(4), nullptr);
    EXPECT_TRUE(materials->Remove(held));
}

TEST_F(BCSectionFlyweightTest, DestroyedSecondKindSectionLeavesItsMaterialsLists)
{
    auto* c1 = new BCSectionSecondFlyweight("C1", 1, 2, 3, 4, 5, 6, 7, 8);
    c1->SetMaterial1(&m1);
    c1->SetMaterial5(&m5);
    // Nothing is released by hand here, so the destructor has to take the section off both lists;
    // otherwise m1 and m5 would keep a pointer to a dead section.
    delete c1;
    EXPECT_FALSE(m1.IsUsedBySections());
    EXPECT_FALSE(m5.IsUsedBySections());
}

}  // namespace
