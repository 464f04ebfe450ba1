/*
 * Checks a single section record: its defaults, the lines it writes, its links to materials, an
 * interaction surface, elements and damper sets, its unit conversion and its static helpers. The
 * links run both ways, since a section points to its materials and surface while each of these
 * lists the sections using it. Most tests therefore change a slot and then look at the other
 * side's list. A section appears there once however many slots share the record, and must be gone
 * when the last slot lets go, because the material store uses that list to decide what it may
 * remove.
 */
#include "records/SectionFlyweight.h"
#include "base/units/mUnit.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"

#include "../model/support/RecordingUi.h"
#include "support/ProbeSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counting, rather than looking for one entry, exposes a double registration, which a later
// release could leave half undone.
long CountOf(const std::vector<SectionFlyweight*>& list, const SectionFlyweight* section)
{
    return std::count(list.begin(), list.end(), section);
}

// Cleared material, section and surface stores; materials made here are owned by the fixture
// (declared before the sections so that they outlive them).
class SectionFlyweightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MaterialFlyweightFactory::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        InteractionSurfaceDB::Instance()->Clear();
    }
    // Runs before the fixture's members are destroyed, so the stores forget their entries while
    // the materials still exist.
    void TearDown() override
    {
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
        InteractionSurfaceDB::Instance()->Clear();
    }
    // The material is not put in the store. A test that adds it there must also release it from
    // the vector, or it would have two owners. The returned pointer stays valid as the vector
    // grows, since only the unique_ptrs move.
    MaterialFlyweight* MakeMaterial(const std::string& tag)
    {
        materials.push_back(std::make_unique<ElasticFlyweight>(tag, 2.04e6, 0.3));
        return materials.back().get();
    }
    // Two-node beam-column named as given, on nodes of its own.
    LineElement* MakeElement(const std::string& name)
    {
        // Numbers follow the count of nodes made so far: the first element gets nodes 1 and 2, the
        // second 3 and 4.
        nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, 0.0f, 0.0f, 0.0f));
        Node* i = nodes.back().get();
        nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, 4.0f, 0.0f, 0.0f));
        Node* j = nodes.back().get();
        elements.push_back(std::make_unique<LineElement>(kBeamColumn, i, j));
        elements.back()->name = name;
        return elements.back().get();
    }

    RecordingUi ui;
    std::vector<std::unique_ptr<MaterialFlyweight>> materials;
    // Declared before the elements and so destroyed after them, as members go in reverse order: an
    // element never outlives its nodes.
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::unique_ptr<LineElement>> elements;
};

TEST_F(SectionFlyweightTest, AFreshRecordHoldsNothingAndEightUnitFactors)
{
    ProbeSection section("R1");
    EXPECT_EQ(section.GetTag(), "R1");
    EXPECT_EQ(section.GetTypeWord(), "RECTANGULAR_SECTION");
    EXPECT_EQ(section.GetMaterial(), nullptr);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        EXPECT_EQ(section.GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), nullptr);
    EXPECT_EQ(section.GetInteractionSurface(), nullptr);
    EXPECT_EQ(section.GetLengthUnit(), nullptr);
    EXPECT_TRUE(section.GetElementObservers().empty());
    EXPECT_TRUE(section.GetVelocityDepObservers().empty());
    EXPECT_TRUE(section.rebars.empty());
    EXPECT_EQ(section.propertyFactors, std::vector<double>(8, 1.0));
    EXPECT_EQ(section.parentTag, "GUI_PARENT_SECTION_NONE");
    EXPECT_FLOAT_EQ(section.displayLimits[0], 1e10f);
    EXPECT_FLOAT_EQ(section.displayLimits[1], 0.00999f);
    EXPECT_EQ(section.displayFormats[0], "0.000E+00");
    EXPECT_EQ(section.displayFormats[2], "0.000");
    EXPECT_FALSE(section.IsInUse());
    // Clone can answer null, as it does for this probe, so its result must be tested before use.
    EXPECT_EQ(section.Clone("R2"), nullptr);
}

TEST_F(SectionFlyweightTest, WritesTheRectangleLinesWithEmptySlotsAsZero)
{
    // The eight properties are those of the default 0.6 by 0.3 rectangle: 0.6 * 0.3 = 0.18, then
    // 0.3 * 0.6^3 / 12 = 0.0054. They end the last line, after ten zeros for the nine hinge slots
    // and the surface.
    ProbeSection r1("R1", {0.18, 0.0054, 0.00135, 0.00370777, 0.018, 0.009, 0.15, 0.15});
    std::ostringstream out;
    r1.Write(out);
    EXPECT_EQ(out.str(),
              "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 0.6 0.3\n"
              "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
              "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n"
              "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 0.18 0.0054 0.00135 0.00370777 0.018 0.009 0.15 0.15 \n");
}

// A stream whose locale writes a decimal comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(SectionFlyweightTest, SlotsNameTheirRecordsAndNumbersKeepTheDecimalPointInAnyLocale)
{
    // Streams take the global locale when they are created, so this reaches any stream Write may
    // create for itself as well as the one passed in. The locale owns the facet, so the bare new
    // needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ProbeSection section("C1");
    section.SetMaterialMzI(MakeMaterial("M1"));
    section.SetMaterialPT(MakeMaterial("M5"));
    SteelInteractionSurface surface("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    section.SetInteractionSurface(&surface);
    section.propertyFactors[SectionFlyweight::A] = 0.5;
    section.displayColor = {0.25f, 0.5f, 0.1f};
    std::ostringstream out;
    out.imbue(std::locale());
    section.Write(out);
    // Put back before the checks, so that neither their output nor the later tests run under the
    // decimal comma.
    std::locale::global(previous);
    std::istringstream lines(out.str());
    std::string shape, factors, colour;
    std::getline(lines, shape);
    std::getline(lines, factors);
    std::getline(lines, colour);
    EXPECT_EQ(shape, "GUI_Section RECTANGULAR_SECTION C1 M1 0 0 0 0 0 0 0 M5 IS1 0.6 0.3");
    EXPECT_EQ(factors, "GUI_SECTION_PROPERTY_FACTOR C1 0.5 1 1 1 1 1 1 1 ");
    // Single-precision colours are widened: 0.1f is 0.100000001..., six digits give 0.1.
    EXPECT_EQ(colour, "GUI_SECTION_DISPLAY_COLOR C1 0.25  0.5  0.1  ");
    // The surface was declared after the section and is destroyed first. Letting go here keeps the
    // section's destructor from unregistering at a surface that no longer exists.
    section.ReleaseAllMaterials();
}

TEST_F(SectionFlyweightTest, ShowObserversListsTheElementsInOrder)
{
    ProbeSection section("S1");
    section.ShowObservers();
    LineElement* b1 = MakeElement("B1");
    LineElement* b2 = MakeElement("B2");
    section.AttachElement(b1);
    section.AttachElement(b2);
    section.AttachVelocityDepProperties(reinterpret_cast<VelocityDepProperties*>(b1));  // not listed
    section.ShowObservers();
    // A second attachment adds a second entry, so the total becomes 3 and B1 is named twice.
    section.AttachElement(b1);
    section.ShowObservers();
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"Total Observers : 0 ---->  . ", "Total Observers : 2 ----> B1 ; B2 . ",
                                        "Total Observers : 3 ----> B1 ; B2 ; B1 . "}));
    section.DetachElement(b1);
    EXPECT_EQ(section.GetElementObservers(), (std::vector<LineElement*>{b2}));
}

// Attaching does not look for an earlier entry, while detaching removes every entry of that user.
// Attachments are thus not counted in pairs: after two attaches and one detach the section is no
// longer in use.
TEST_F(SectionFlyweightTest, AnElementOrDamperSetAttachedTwiceGoesWithOneDetach)
{
    ProbeSection section("S1");
    LineElement* e = MakeElement("E1");
    section.AttachElement(e);
    section.AttachElement(e);
    EXPECT_EQ(section.GetElementObservers().size(), 2u);
    section.DetachElement(e);
    EXPECT_FALSE(section.IsInUse());

    int damperSet = 0;
    auto* damper = reinterpret_cast<VelocityDepProperties*>(&damperSet);
    section.AttachVelocityDepProperties(damper);
    section.AttachVelocityDepProperties(damper);
    EXPECT_TRUE(section.IsInUse());
    section.DetachVelocityDepProperties(damper);
    EXPECT_TRUE(section.GetVelocityDepObservers().empty());
    EXPECT_FALSE(section.IsInUse());
}

TEST_F(SectionFlyweightTest, SettingASlotReleasesTheFormerMaterial)
{
    MaterialFlyweight* m1 = MakeMaterial("M1");
    MaterialFlyweight* m2 = MakeMaterial("M2");
    ProbeSection section("S1");
    section.SetMaterialMzI(m1);
    section.SetMaterialMzI(m1);  // the record it already holds: listed once
    EXPECT_EQ(CountOf(m1->SectionUsers(), &section), 1);
    section.SetMaterialMzI(m2);
    EXPECT_TRUE(m1->SectionUsers().empty());
    EXPECT_EQ(CountOf(m2->SectionUsers(), &section), 1);
    EXPECT_EQ(section.GetHingeMaterial(SectionFlyweight::MzI), m2);
    // Setting null has the effect of a release: the slot is emptied and the former material no
    // longer lists the section.
    section.SetMaterialMzI(nullptr);
    EXPECT_EQ(section.GetHingeMaterial(SectionFlyweight::MzI), nullptr);
    EXPECT_TRUE(m2->SectionUsers().empty());

    section.SetMaterial(m1);
    EXPECT_EQ(section.GetMaterial(), m1);
    section.ReleaseMaterial();
    EXPECT_EQ(section.GetMaterial(), nullptr);
    EXPECT_TRUE(m1->SectionUsers().empty());
}

// Every hinge setter and releaser acts on its own slot, in the written order.
TEST_F(SectionFlyweightTest, EachHingeSetterFillsItsSlot)
{
    using Setter = void (SectionFlyweight::*)(MaterialFlyweight*);
    using Releaser = void (SectionFlyweight::*)();
    // The position in this array is the number of the hinge slot, which the loops below cast to
    // HingeSlot. The releasers must keep the same order, and it is also the order in which the
    // slots are written.
    const Setter setters[] = {
        &SectionFlyweight::SetMaterialMzI, &SectionFlyweight::SetMaterialMzJ, &SectionFlyweight::SetMaterialMyI,
        &SectionFlyweight::SetMaterialMyJ, &SectionFlyweight::SetMaterialVyI, &SectionFlyweight::SetMaterialVyJ,
        &SectionFlyweight::SetMaterialVzI, &SectionFlyweight::SetMaterialVzJ, &SectionFlyweight::SetMaterialPT};
    const Releaser releasers[] = {&SectionFlyweight::ReleaseMaterialMzI, &SectionFlyweight::ReleaseMaterialMzJ,
                                  &SectionFlyweight::ReleaseMaterialMyI, &SectionFlyweight::ReleaseMaterialMyJ,
                                  &SectionFlyweight::ReleaseMaterialVyI, &SectionFlyweight::ReleaseMaterialVyJ,
                                  &SectionFlyweight::ReleaseMaterialVzI, &SectionFlyweight::ReleaseMaterialVzJ,
                                  &SectionFlyweight::ReleaseMaterialPT};
    ProbeSection section("S1");
    std::string expected = "GUI_Section RECTANGULAR_SECTION S1 ";
    for (int slot = 0; slot < 9; ++slot) {
        // Each slot gets a material of its own, so a setter that filled a neighbour's slot would
        // show both here and in the written line.
        MaterialFlyweight* m = MakeMaterial("H" + std::to_string(slot));
        (section.*setters[slot])(m);
        EXPECT_EQ(section.GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), m);
        expected += "H" + std::to_string(slot) + " ";
    }
    std::ostringstream out;
    section.Write(out);
    // Only the first line matters here. After the nine tags comes 0 for the empty surface, then
    // the two default dimensions.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), expected + "0 0.6 0.3");
    for (int slot = 0; slot < 9; ++slot) {
        (section.*releasers[slot])();
        EXPECT_EQ(section.GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), nullptr);
        // The index works because this test makes no other materials: slot 3 holds H3, which is
        // materials[3].
        EXPECT_TRUE(materials[slot]->SectionUsers().empty()) << slot;
    }
}

// One material in several slots stays registered, and so kept by the material store, until the
// last slot lets it go.
TEST_F(SectionFlyweightTest, AMaterialInSeveralSlotsStaysRegisteredUntilTheLastSlotReleases)
{
    auto* store = MaterialFlyweightFactory::Instance();
    MaterialFlyweight* hinge = MakeMaterial("H");
    ASSERT_TRUE(store->Add(hinge));
    materials.back().release();  // the store owns it now
    ProbeSection section("S1");
    section.SetMaterialMzI(hinge);
    section.SetMaterialMzJ(hinge);
    section.SetMaterialPT(hinge);
    EXPECT_EQ(CountOf(hinge->SectionUsers(), &section), 1);

    // One registration stands for three slots, so a release may end it only when no other slot
    // holds the same material. Here two slots still do, and both Remove and RemoveUnused must
    // leave the material in the store.
    section.ReleaseMaterialMzI();
    EXPECT_EQ(CountOf(hinge->SectionUsers(), &section), 1);
    EXPECT_FALSE(store->Remove(hinge));
    store->RemoveUnused();
    EXPECT_EQ(store->Find("H"), hinge);

    section.SetMaterialMzJ(nullptr);
    EXPECT_EQ(CountOf(hinge->SectionUsers(), &section), 1);
    section.ReleaseMaterialPT();
    EXPECT_TRUE(hinge->SectionUsers().empty());
    EXPECT_TRUE(store->Remove(hinge));
}

// The check for other holders has to cover the base material as well as the hinge slots: releasing
// the base material here must not unregister the section while VyI still uses it.
TEST_F(SectionFlyweightTest, TheBaseMaterialAndAHingeSlotShareOneRegistration)
{
    MaterialFlyweight* m = MakeMaterial("M");
    ProbeSection section("S1");
    section.SetMaterial(m);
    section.SetMaterialVyI(m);
    EXPECT_EQ(CountOf(m->SectionUsers(), &section), 1);
    section.ReleaseMaterial();
    EXPECT_EQ(CountOf(m->SectionUsers(), &section), 1);
    section.ReleaseMaterialVyI();
    EXPECT_TRUE(m->SectionUsers().empty());
}

// The PT slot wins when filled, the base material stands in when it is empty, and with neither the
// answer is null, which a caller must expect.
TEST_F(SectionFlyweightTest, TheAxialMaterialIsThePTSlotElseTheBaseMaterial)
{
    MaterialFlyweight* base = MakeMaterial("B");
    MaterialFlyweight* axial = MakeMaterial("P");
    ProbeSection section("S1");
    EXPECT_EQ(section.GetAxialMaterial(), nullptr);
    section.SetMaterial(base);
    EXPECT_EQ(section.GetAxialMaterial(), base);
    section.SetMaterialPT(axial);
    EXPECT_EQ(section.GetAxialMaterial(), axial);
    section.ReleaseAllMaterials();
}

TEST_F(SectionFlyweightTest, ReleaseAllMaterialsEmptiesEverySlotAndTheSurface)
{
    MaterialFlyweight* base = MakeMaterial("B");
    MaterialFlyweight* hinge = MakeMaterial("H");
    ConcreteInteractionSurface surface("RC1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    ProbeSection section("S1");
    section.SetMaterial(base);
    // The same material in two slots must be gone from both, with its single registration ended.
    section.SetMaterialMyJ(hinge);
    section.SetMaterialVzJ(hinge);
    section.SetInteractionSurface(&surface);
    section.SetInteractionSurface(&surface);  // the surface it holds: listed once
    EXPECT_EQ(CountOf(surface.GetObservers(), &section), 1);

    section.ReleaseAllMaterials();
    EXPECT_EQ(section.GetMaterial(), nullptr);
    EXPECT_EQ(section.GetHingeMaterial(SectionFlyweight::MyJ), nullptr);
    EXPECT_EQ(section.GetHingeMaterial(SectionFlyweight::VzJ), nullptr);
    EXPECT_EQ(section.GetInteractionSurface(), nullptr);
    EXPECT_TRUE(base->SectionUsers().empty());
    EXPECT_TRUE(hinge->SectionUsers().empty());
    EXPECT_TRUE(surface.GetObservers().empty());
}

// A material counts as the section's own when no other section uses it, whatever its tag. Own
// materials leave the store. A shared one is only released: it stays in the store and keeps its
// other user.
TEST_F(SectionFlyweightTest, DeleteOwnMaterialsTakesTheUnsharedOnesOutOfTheMaterialStore)
{
    auto* store = MaterialFlyweightFactory::Instance();
    auto stored = [&](const std::string& tag) {
        MaterialFlyweight* m = MakeMaterial(tag);
        EXPECT_TRUE(store->Add(m));
        materials.back().release();  // the store owns it now
        return m;
    };
    MaterialFlyweight* own = stored("S1_Mat_Mz_i");
    MaterialFlyweight* axial = stored("S1_Mat_P_T");
    MaterialFlyweight* shared = stored("Shared");
    SteelInteractionSurface surface("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    ProbeSection section("S1");
    ProbeSection other("S2");
    section.SetMaterialMzI(own);
    // Two slots of the same section are still one user, so this material counts as unshared.
    section.SetMaterialMzJ(own);
    section.SetMaterialPT(axial);
    section.SetMaterial(shared);
    section.SetInteractionSurface(&surface);
    // This second user is what keeps the shared material in the store.
    other.SetMaterialVyI(shared);

    section.DeleteOwnMaterials();
    EXPECT_EQ(section.GetMaterial(), nullptr);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        EXPECT_EQ(section.GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), nullptr);
    // The surface is not one of the materials and stays attached, unlike after
    // ReleaseAllMaterials.
    EXPECT_EQ(section.GetInteractionSurface(), &surface);
    // Looked up by tag, since the old pointers to the removed materials should not be relied on
    // after the call.
    EXPECT_EQ(store->Find("S1_Mat_Mz_i"), nullptr);
    EXPECT_EQ(store->Find("S1_Mat_P_T"), nullptr);
    EXPECT_EQ(store->Find("Shared"), shared);
    EXPECT_EQ(CountOf(shared->SectionUsers(), &other), 1);
    EXPECT_EQ(CountOf(shared->SectionUsers(), &section), 0);
    other.ReleaseAllMaterials();
    section.ReleaseAllMaterials();
}

// A destroyed section leaves no entry in the lists of its materials or its surface.
TEST_F(SectionFlyweightTest, DestroyingASectionUnregistersItEverywhere)
{
    MaterialFlyweight* base = MakeMaterial("B");
    MaterialFlyweight* hinge = MakeMaterial("H");
    SteelInteractionSurface surface("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    {
        // The inner scope ends the section's life while the materials and the surface live on, so
        // their lists can be examined afterwards.
        ProbeSection section("S1");
        section.SetMaterial(base);
        section.SetMaterialMzI(hinge);
        section.SetMaterialPT(hinge);
        section.SetInteractionSurface(&surface);
    }
    EXPECT_TRUE(base->SectionUsers().empty());
    EXPECT_TRUE(hinge->SectionUsers().empty());
    EXPECT_TRUE(surface.GetObservers().empty());
}

TEST_F(SectionFlyweightTest, TheSurfaceSlotAttachesAndReleases)
{
    SteelInteractionSurface first("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    SteelInteractionSurface second("IS2", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    ProbeSection section("S1");
    section.SetInteractionSurface(&first);
    EXPECT_EQ(CountOf(first.GetObservers(), &section), 1);
    // Replacing a surface must end the registration at the former one, or that surface would go on
    // listing a section that no longer uses it.
    section.SetInteractionSurface(&second);
    EXPECT_TRUE(first.GetObservers().empty());
    EXPECT_EQ(section.GetInteractionSurface(), &second);
    section.SetInteractionSurface(nullptr);
    EXPECT_TRUE(second.GetObservers().empty());
    EXPECT_EQ(section.GetInteractionSurface(), nullptr);
}

TEST_F(SectionFlyweightTest, LengthConversionDividesByTheFactorToEachPropertysDimension)
{
    // With a factor of 10 the first property and the last two are divided by 10^2, the next three
    // by 10^4 and the two after them by 10^3: 1e4 becomes 100, 1e8 becomes 1e4 and 1e6 becomes
    // 1e3.
    ProbeSection section("S1", {1e4, 1e8, 2e8, 3e8, 1e6, 2e6, 5e3, 6e3});
    section.propertyFactors[0] = 2.0;
    section.ConvertLengthUnit(10.0);
    const std::vector<double> expected{100, 1e4, 2e4, 3e4, 1e3, 2e3, 50, 60};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(section.properties[i], expected[i]) << i;
    EXPECT_EQ(section.baseProperties[0], 1e4);  // the base copy is converted on its own
    // Property factors are plain multipliers without a length in them, so a change of unit leaves
    // them alone.
    EXPECT_EQ(section.propertyFactors[0], 2.0);
    section.ConvertBaseLengthUnit(10.0);
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(section.baseProperties[i], expected[i]) << i;
}

TEST_F(SectionFlyweightTest, KeepsTheLengthUnitItIsGiven)
{
    ProbeSection section("S1");
    auto unit = std::make_unique<mUnit>();
    // Taken before the move, which leaves unit null. The equal address shows that the section
    // keeps this very object and not a copy.
    const LengthUnit* given = unit.get();
    section.SetLengthUnit(std::move(unit));
    EXPECT_EQ(section.GetLengthUnit(), given);
}

TEST(SectionFlyweightHelpers, TorsionFactorOfASquareAndOfAFlatRectangle)
{
    // The factor is (1 - 0.63 r + 0.052 r^5) / 3, with r the short side over the long one. A
    // square has r = 1 and gives 0.422 / 3, about 0.1407; 0.8 by 0.2 has r = 0.25 and gives about
    // 0.2809.
    EXPECT_NEAR(SectionFlyweight::TorsionFactor(0.4f, 0.4f), (1.0 - 0.63 + 0.052) / 3.0, 1e-7);
    const double r = 0.25;
    EXPECT_NEAR(SectionFlyweight::TorsionFactor(0.8f, 0.2f), (1.0 - 0.63 * r + 0.052 * std::pow(r, 5)) / 3.0, 1e-7);
}

TEST(SectionFlyweightHelpers, MaxAndMinGiveTheSecondOfTwoEqualNumbers)
{
    EXPECT_EQ(SectionFlyweight::Max(3.0f, 2.0f), 3.0f);
    EXPECT_EQ(SectionFlyweight::Max(2.0f, 3.0f), 3.0f);
    EXPECT_EQ(SectionFlyweight::Min(3.0f, 2.0f), 2.0f);
    EXPECT_EQ(SectionFlyweight::Min(2.0f, 3.0f), 2.0f);
    // 0 and -0 compare equal: the second is returned, which its sign shows.
    EXPECT_TRUE(std::signbit(SectionFlyweight::Max(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(SectionFlyweight::Min(-0.0f, 0.0f)));
}

TEST(SectionFlyweightHelpers, RebarAreasAndDiametersByBarNumber)
{
    const float pi = 3.1415925f;
    struct Case {
        int number;
        double area;
        double diameter;
    };
    // The rows for 3, 4 and 8 take the area of a circle of the given diameter. From 9 on the area
    // is that of a square, and the diameter is that of the circle with the same area: 2.54^2 =
    // 6.4516 gives 2 * sqrt(6.4516 / pi), about 2.866. Numbers without a bar, such as 12, give 0
    // for both.
    const Case cases[] = {
        {3, pi / 4 * 0.9525 * 0.9525, 0.9525},
        {4, pi / 4 * 1.27 * 1.27, 1.27},
        {8, pi / 4 * 2.54 * 2.54, 2.54},
        {9, 2.54 * 2.54, 2 * std::sqrt(2.54 * 2.54 / pi)},
        {10, 2.8575 * 2.8575, 2 * std::sqrt(2.8575 * 2.8575 / pi)},
        {11, 3.175 * 3.175, 2 * std::sqrt(3.175 * 3.175 / pi)},
        {14, 3.81 * 3.81, 2 * std::sqrt(3.81 * 3.81 / pi)},
        {18, 5.08 * 5.08, 2 * std::sqrt(5.08 * 5.08 / pi)},
        {12, 0, 0},
        {13, 0, 0},
        {19, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SectionFlyweight::RebarArea(c.number), c.area, 1e-5) << c.number;
        EXPECT_NEAR(SectionFlyweight::RebarDiameter(c.number), c.diameter, 1e-5) << c.number;
    }
    // Plain numbers, worked out apart from the formulas above, guard against the same slip in the
    // table and in the code. They are finer than the rounded values a Rebar holds, which has 2.87
    // for #9.
    EXPECT_NEAR(SectionFlyweight::RebarDiameter(9), 2.866, 5e-4);
    EXPECT_NEAR(SectionFlyweight::RebarArea(4), 1.267, 5e-4);
}

TEST(SectionFlyweightHelpers, RebarDiameterFromNameReadsTheNumberAfterTheSign)
{
    EXPECT_EQ(SectionFlyweight::RebarDiameterFromName("#9"), SectionFlyweight::RebarDiameter(9));
    EXPECT_EQ(SectionFlyweight::RebarDiameterFromName("#18"), SectionFlyweight::RebarDiameter(18));
    // The first character is skipped whatever it is, so "D4" reads as 4.
    EXPECT_EQ(SectionFlyweight::RebarDiameterFromName("D4"), SectionFlyweight::RebarDiameter(4));
    // What follows the first character must be a number and nothing else: no digits, a trailing
    // letter or a space before the digits all throw. A Rebar, by contrast, takes an unknown
    // designation and has zero size.
    for (const char* bad : {"", "#", "#x", "#8a", "# 8"})
        EXPECT_THROW(SectionFlyweight::RebarDiameterFromName(bad), std::invalid_argument) << bad;
}

}  // namespace
