/*
 * Checks the two lines a joint property set writes, its registration with the materials in its
 * slots, and the store that keeps one set per tag. The type word selects the written form: exactly
 * JOINT_ELEMENT gives one material with ki, axis word and nodeK, while another word gives six
 * groups of material, c and eta. Filling a slot registers the set with the material, which keeps
 * that material in its own store until the last slot lets go. Joints attached to a set hold the
 * set in its store in the same way. Both stores are shared instances, so the fixture clears them
 * around each test.
 */
#include "records/JointElementProperties.h"
#include "model/support/RecordingUi.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The stream is built inside the call, so it takes the global locale in force at that moment; the
// locale test depends on this.
std::string LinesOf(const JointElementProperties& set)
{
    std::ostringstream out;
    set.Write(out);
    return out.str();
}

// Joint elements are only pointed at by a set; these stand for two of them.
int jointA = 0;
int jointB = 0;
// These pointers may be stored and compared but not read through, since no JointElement lives at
// either address.
JointElement* const kJointA = reinterpret_cast<JointElement*>(&jointA);
JointElement* const kJointB = reinterpret_cast<JointElement*>(&jointB);

class JointPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStores(); }
    void TearDown() override { ClearStores(); }

    static void ClearStores()
    {
        MaterialFlyweightFactory::Instance()->Clear();
        JointElementPropertiesFactory::Instance()->Clear();
    }

    // A set handed to the store, which owns it from then on.
    static JointElementProperties* Stored(const std::string& tag, const std::string& type = "JOINT_ELEMENT")
    {
        // The default type gives the rotational form, which is enough for tests that only care
        // about tags and places.
        auto* set = new JointElementProperties(tag, type);
        EXPECT_TRUE(store->Add(set));
        return set;
    }

    // Static so that the static Stored can reach it.
    static inline JointElementPropertiesFactory* store = JointElementPropertiesFactory::Instance();
    RecordingUi ui;
    // As fixture members these outlive the sets declared in a test body, so a set can still
    // deregister from them when it is destroyed. Only their tags appear in the written lines.
    ElasticFlyweight m1{"M1", 1000, 0};
    ElasticFlyweight mx{"MX", 2000, 0};
    ElasticFlyweight mz{"MZ", 3000, 0};
};

}  // namespace

TEST_F(JointPropertiesTest, RotationalJointWritesMaterialKiAxisAndNodeK)
{
    JointElementProperties set("J1", "JOINT_ELEMENT");
    set.SetMaterial(&m1);
    set.ki = 1500.0f;
    set.axisWord = "0";
    set.nodeK = {1.5f, 3.0f, -2.0f};
    set.color = {0.25f, 1.0f, 0.0f};
    // The match is exact, spacing included: the colour line has one space around the tag and two
    // after each number, the last one too.
    EXPECT_EQ(LinesOf(set), "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  M1  1500  0  1.5  3  -2\n"
                            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 0.25  1  0  \n");
}

TEST_F(JointPropertiesTest, NewRotationalJointStartsAtZeroWithoutMaterial)
{
    JointElementProperties set("J0", "JOINT_ELEMENT");
    EXPECT_EQ(set.ki, 0.0f);
    set.axisWord = "RZ";
    // An empty slot is written as a placeholder word and not skipped, so ki, the axis word and the
    // three nodeK values keep their columns.
    EXPECT_EQ(LinesOf(set), "GUI_JOINT_ELEMENT_PROPERTIES  J0  JOINT_ELEMENT  GUI_UNDEFINED!  0  RZ  0  0  0\n"
                            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J0 1  0.5  0.5  \n");
}

TEST_F(JointPropertiesTest, SixDofJointWritesAllTwelveDashpotNumbers)
{
    // A new set: the missing materials are written as such, every C and eta as 0.
    JointElementProperties fresh("J6", "6DJOINT_ELEMENT");
    // DX fills the first group and RZ the last, so the four empty slots between them show up as
    // placeholders, each with its own two zeros.
    fresh.SetMaterialDX(&mx);
    fresh.SetMaterialRZ(&mz);
    EXPECT_EQ(
        LinesOf(fresh),
        "GUI_JOINT_ELEMENT_PROPERTIES  J6  6DJOINT_ELEMENT  MX  0  0  GUI_UNDEFINED!  0  0  GUI_UNDEFINED!  0  0  "
        "GUI_UNDEFINED!  0  0  GUI_UNDEFINED!  0  0  MZ  0  0\n"
        "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J6 1  0.5  0.5  \n");

    // c and eta run in step with the slots: index 0 goes with DX (MX 10 0.5), index 1 with DY (M1
    // 20 1) and index 5 with RZ (MZ 60 0.1).
    fresh.c = {10, 20, 30, 40, 50, 60};
    fresh.eta = {0.5f, 1, 1.5f, 2, 2.5f, 0.1f};
    fresh.SetMaterialDY(&m1);
    EXPECT_EQ(LinesOf(fresh),
              "GUI_JOINT_ELEMENT_PROPERTIES  J6  6DJOINT_ELEMENT  MX  10  0.5  M1  20  1  GUI_UNDEFINED!  30  1.5  "
              "GUI_UNDEFINED!  40  2  GUI_UNDEFINED!  50  2.5  MZ  60  0.1\n"
              "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J6 1  0.5  0.5  \n");
}

TEST_F(JointPropertiesTest, TypeWordOtherThanExactlyJointElementIsTheSixDofForm)
{
    JointElementProperties set("J", "joint_element");
    // The material and ki belong to the rotational form. They are set here to show that the
    // six-slot form writes neither M1 nor 99. Unlike tags, the type word is compared with case.
    set.SetMaterial(&m1);
    set.ki = 99.0f;
    EXPECT_FALSE(set.IsRotationalJoint());
    EXPECT_EQ(LinesOf(set),
              "GUI_JOINT_ELEMENT_PROPERTIES  J  joint_element  GUI_UNDEFINED!  0  0  GUI_UNDEFINED!  0  0  "
              "GUI_UNDEFINED!  0  0  GUI_UNDEFINED!  0  0  GUI_UNDEFINED!  0  0  GUI_UNDEFINED!  0  0\n"
              "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J 1  0.5  0.5  \n");
}

TEST_F(JointPropertiesTest, LinesIgnoreACommaDecimalLocale)
{
    const CommaDecimalLocale comma;
    JointElementProperties set("J1", "JOINT_ELEMENT");
    set.SetMaterial(&m1);
    // The fraction matters: a whole number would read the same whichever decimal sign is in force.
    set.ki = 1234.5f;
    set.axisWord = "RX";
    EXPECT_EQ(LinesOf(set), "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  M1  1234.5  RX  0  0  0\n"
                            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 1  0.5  0.5  \n");
}

TEST_F(JointPropertiesTest, MaterialStaysRegisteredWhileAnySlotHoldsIt)
{
    JointElementProperties set("J", "6DJOINT_ELEMENT");
    // The same material twice on one slot: registered once.
    set.SetMaterialDX(&mx);
    set.SetMaterialDX(&mx);
    EXPECT_EQ(mx.JointPropertyUsers(), (std::vector<JointElementProperties*>{&set}));

    // In two slots: letting go of one keeps it in use through the other.
    set.SetMaterialRY(&mx);
    // RY still holds mx, so emptying DX must not deregister the set. A release has to look at the
    // other slots before it drops the registration.
    set.ReleaseMaterialDX();
    EXPECT_TRUE(mx.IsInUse());
    set.SetMaterialRY(&mz);  // replacing the last slot holding it
    EXPECT_FALSE(mx.IsInUse());
    EXPECT_EQ(mz.JointPropertyUsers(), (std::vector<JointElementProperties*>{&set}));

    // The rotational slot and a degree-of-freedom slot share the rule.
    set.SetMaterial(&mz);
    // mz sits in both the rotational slot and RY at this point, so it stays in use until
    // SetMaterial(nullptr) empties the other one.
    set.ReleaseMaterialRY();
    EXPECT_TRUE(mz.IsInUse());
    set.SetMaterial(nullptr);
    EXPECT_FALSE(mz.IsInUse());
    EXPECT_EQ(set.GetDofMaterial(JointElementProperties::RY), nullptr);
    // With six slots, 6 is one past the last index; the getter answers null for it.
    EXPECT_EQ(set.GetDofMaterial(6), nullptr);
}

TEST_F(JointPropertiesTest, MaterialOfASetCannotLeaveItsStoreUntilReleased)
{
    auto* material = new ElasticFlyweight("Spring", 1, 0);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(material));
    JointElementProperties* set = Stored("J1", "6DJOINT_ELEMENT");
    set->SetMaterialDZ(material);
    set->SetMaterialRX(material);
    // Two slots hold the material, so one release is not enough: Remove is refused with DZ and RX
    // filled, refused again with RX alone, and succeeds once both are empty.
    EXPECT_FALSE(MaterialFlyweightFactory::Instance()->Remove(material));
    set->ReleaseMaterialDZ();
    EXPECT_FALSE(MaterialFlyweightFactory::Instance()->Remove(material));
    set->ReleaseMaterialRX();
    EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Remove(material));
}

TEST_F(JointPropertiesTest, DestroyingASetLetsGoOfItsMaterials)
{
    {
        // The inner scope runs the destructor before the checks. A material keeps pointers to the
        // sets using it, so a registration left behind would point at a dead set; mx, held in two
        // slots, must be dropped completely.
        JointElementProperties set("J", "6DJOINT_ELEMENT");
        set.SetMaterial(&m1);
        set.SetMaterialDX(&mx);
        set.SetMaterialDY(&mx);
    }
    EXPECT_FALSE(m1.IsInUse());
    EXPECT_FALSE(mx.IsInUse());
}

TEST_F(JointPropertiesTest, IsNewTagRejectsInvalidAndStoredTags)
{
    Stored("J1");
    EXPECT_FALSE(store->IsNewTag(""));
    EXPECT_FALSE(store->IsNewTag("Undefined!"));
    // An invalid tag is reported to the user, whereas a tag already taken is refused silently.
    // Clearing the messages next lets the later check see only the second case.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
    ui.messages.clear();
    EXPECT_FALSE(store->IsNewTag("J1"));
    EXPECT_FALSE(store->IsNewTag("j1"));  // tags compare without case
    EXPECT_TRUE(ui.messages.empty());
    store->Clear();
    EXPECT_TRUE(store->IsNewTag("J1"));
}

TEST_F(JointPropertiesTest, RemoveRefusesASetJointsUseUntilTheLastDetaches)
{
    JointElementProperties* set = Stored("J1");
    set->AttachElement(kJointA);
    // A second entry for the same joint: the list holds three, and detaching kJointA once leaves
    // only kJointB's.
    set->AttachElement(kJointA);
    set->AttachElement(kJointB);
    EXPECT_FALSE(store->Remove(set));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This properties has been assigned to some elements!"}));
    EXPECT_EQ(store->Find("J1"), set);

    set->DetachElement(kJointA);  // every entry of it
    EXPECT_EQ(set->Elements().size(), 1u);
    set->DetachElement(kJointB);
    EXPECT_TRUE(store->Remove(set));
    EXPECT_EQ(store->Find("J1"), nullptr);
    EXPECT_TRUE(store->Sets().empty());
    // Taken out, not destroyed.
    EXPECT_EQ(set->GetTag(), "J1");

    ui.messages.clear();
    // A set that is no longer stored gives false without a message; the message is kept for sets
    // still in use.
    EXPECT_FALSE(store->Remove(set));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(JointPropertiesTest, ASetOfAStoredTagReplacesItInItsPlace)
{
    // No tag is stored twice: the later set of a tag takes the earlier one's place, as the engine
    // keeps the last definition of a name.
    JointElementProperties* first = Stored("J");
    JointElementProperties* other = Stored("K");
    // Add returns true for a replacement as well. The new set takes index 0 from the first, and K
    // stays at index 1.
    JointElementProperties* later = Stored("J");
    EXPECT_EQ(store->Sets(), (std::vector<JointElementProperties*>{later, other}));
    EXPECT_EQ(store->Find("J"), later);
    // LastFound follows the latest Find, so the failed lookup below resets it to null.
    EXPECT_EQ(store->LastFound(), later);
    EXPECT_EQ(store->Find("missing"), nullptr);
    EXPECT_EQ(store->LastFound(), nullptr);
    // The replaced set stays alive (a joint may still point at it) and is written no more.
    EXPECT_EQ(first->GetTag(), "J");
    std::ostringstream out;
    store->Write(out);
    // The first and the last match being at the same position means that J's line is not written
    // twice.
    EXPECT_EQ(out.str().find("GUI_JOINT_ELEMENT_PROPERTIES  J "), out.str().rfind("GUI_JOINT_ELEMENT_PROPERTIES  J "));

    // Removal goes by tag: the stored set, refused while a joint uses it.
    later->AttachElement(kJointA);
    // Passing the replaced set looks up its tag J and so reaches the later set, whose joint blocks
    // the removal. Once that joint is detached, the same call takes the later set out, and
    // Remove(later) then finds nothing under J.
    EXPECT_FALSE(store->Remove(first));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This properties has been assigned to some elements!"}));
    later->DetachElement(kJointA);
    EXPECT_TRUE(store->Remove(first));
    EXPECT_EQ(store->Sets(), (std::vector<JointElementProperties*>{other}));
    EXPECT_EQ(store->Find("K"), other);
    EXPECT_TRUE(store->IsNewTag("J"));
    EXPECT_FALSE(store->Remove(later));
}

// A rename keeps the set's place and moves its index entry: the old tag is free, the new one
// found, and a later removal finds every set after it at its right place.
TEST_F(JointPropertiesTest, RenameKeepsThePlaceAndTheTagIndexRight)
{
    JointElementProperties* first = Stored("J1");
    JointElementProperties* second = Stored("J2");
    JointElementProperties* third = Stored("J3");
    EXPECT_TRUE(store->Rename(second, "K"));
    EXPECT_EQ(second->GetTag(), "K");
    EXPECT_EQ(store->Sets(), (std::vector<JointElementProperties*>{first, second, third}));
    EXPECT_EQ(store->Find("K"), second);
    EXPECT_EQ(store->Find("J2"), nullptr);
    EXPECT_TRUE(store->IsNewTag("J2"));
    EXPECT_FALSE(store->IsNewTag("K"));
    EXPECT_NE(LinesOf(*second).find("GUI_JOINT_ELEMENT_PROPERTIES  K  JOINT_ELEMENT"), std::string::npos);

    // Refused, nothing changed: a tag another set has, a set the store does not hold (a replaced
    // one included). Its own tag again is no change.
    EXPECT_FALSE(store->Rename(second, "J1"));
    JointElementProperties loose("L", "JOINT_ELEMENT");
    EXPECT_FALSE(store->Rename(&loose, "M"));
    EXPECT_FALSE(store->Rename(nullptr, "M"));
    // This replaces third under J3. Rename must therefore compare the set itself and not just its
    // tag, or renaming third would move the entry that now belongs to later. Remove, by contrast,
    // goes by tag alone.
    JointElementProperties* later = Stored("J3");
    EXPECT_FALSE(store->Rename(third, "T"));
    EXPECT_EQ(third->GetTag(), "J3");
    EXPECT_TRUE(store->Rename(second, "K"));
    EXPECT_EQ(store->Find("J1"), first);
    EXPECT_EQ(store->Find("J3"), later);
    EXPECT_EQ(loose.GetTag(), "L");

    // Taking out index 0 moves second from 1 to 0 and later from 2 to 1. The tag index must
    // follow, or the lookups and the rename below would land on the wrong place.
    EXPECT_TRUE(store->Remove(first));
    EXPECT_EQ(store->Find("K"), second);
    EXPECT_EQ(store->Find("J3"), later);
    EXPECT_TRUE(store->Rename(later, "J1"));
    EXPECT_EQ(store->Find("J1"), later);
    EXPECT_EQ(store->Sets(), (std::vector<JointElementProperties*>{second, later}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(JointPropertiesTest, AddAppendsAnySetOnceAndWriteFollowsStoreOrder)
{
    std::ostringstream empty;
    store->Write(empty);
    EXPECT_EQ(empty.str(), "");

    JointElementProperties* b = Stored("B", "JOINT_ELEMENT");
    JointElementProperties* a = Stored("A", "JOINT_ELEMENT");
    b->axisWord = "RY";
    a->axisWord = "RX";
    // Adding the very set already stored is refused, unlike adding another set with the same tag,
    // which replaces the old one. The expected text accordingly shows A once, after B.
    EXPECT_FALSE(store->Add(a));
    EXPECT_FALSE(store->Add(nullptr));
    std::ostringstream out;
    store->Write(out);
    EXPECT_EQ(out.str(), "GUI_JOINT_ELEMENT_PROPERTIES  B  JOINT_ELEMENT  GUI_UNDEFINED!  0  RY  0  0  0\n"
                         "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR B 1  0.5  0.5  \n"
                         "GUI_JOINT_ELEMENT_PROPERTIES  A  JOINT_ELEMENT  GUI_UNDEFINED!  0  RX  0  0  0\n"
                         "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR A 1  0.5  0.5  \n");
}
