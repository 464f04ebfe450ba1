/*
 * Checks a set of spring and damper values from two sides: the two text lines it writes, and the
 * store that holds such sets by tag. Two kinds of link run through the tests: a set registers
 * itself with the section that serves as its spring, and elements register with the set they use.
 * Either link blocks removal from the store concerned, so it has to be released first. The set
 * store takes raw pointers, and a set stays alive after it is replaced, removed or cleared, which
 * is why tests go on reading such sets.
 */
#include "records/VelocityDepProperties.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/support/RecordingUi.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Written(const VelocityDepProperties& set)
{
    std::ostringstream out;
    set.Write(out);
    return out.str();
}

class VelocityDepPropertiesTest : public ::testing::Test {
protected:
    // Both stores are singletons that outlast a test. A tag left over from an earlier test would
    // make IsNewTag fail or add an entry to Sets(), so the same clearing runs before and after
    // each test.
    void SetUp() override
    {
        VelocityDepPropertiesFactory::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
    }
    void TearDown() override { SetUp(); }

    VelocityDepPropertiesFactory& store = *VelocityDepPropertiesFactory::Instance();
    // Collects the messages the store reports. They pile up within one test, so a check on the
    // whole list sees everything since the last clear().
    RecordingUi ui;
    Node ni{1, 0.0f, 0.0f, 0.0f};
    Node nj{2, 3.0f, 0.0f, 0.0f};
};

TEST_F(VelocityDepPropertiesTest, KelvinSetWithSectionSpringAndPowerLawDamper)
{
    // Declared before the set, so it is destroyed after it: the set takes itself off the section's
    // observer list when it dies and needs the section alive for that.
    RectSectionFlyweight spring("R1", 0.6, 0.3);
    VelocityDepProperties set("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
    set.SetSection(&spring);
    // A DEFINED_By_DAMPER set writes C and then eta, hence 35.5 before 0.4 at the end of the line.
    set.C = 35.5f;
    set.eta = 0.4f;
    set.Fr = 7.0f;  // not the dashpot's kind: not written
    EXPECT_EQ(Written(set),
              "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_SECTION  R1  DEFINED_By_DAMPER  35.5  0.4\n"
              "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR VD1 1  0.5  0.5  \n");
}

TEST_F(VelocityDepPropertiesTest, MaxwellSetWithStiffnessSpringAndBilinearDamper)
{
    VelocityDepProperties set("VD2", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_BILINEAR_DAMPER");
    // The numbers come out with six significant digits in the stream's general format: 1.5e6 has
    // reached the exponent where that format turns scientific and gives 1.5e+06, and 0.00001 gives
    // 1e-05. The stiffness takes the place where a section spring has its section's tag.
    set.stiffness = 1.5e6f;
    set.Fr = 120.0f;
    set.C1 = 2500.0f;
    set.C2 = 0.00001f;
    set.C = 9.0f;  // not written by a bilinear damper
    set.displayColor = {0.25f, 0.0f, 1.0f};
    EXPECT_EQ(Written(set),
              "GUI_DAPMER_PROPERTIES  VD2  MAXWELL_MODEL  DEFINED_By_STIFFNESS  1.5e+06  DEFINED_By_BILINEAR_DAMPER  "
              "120  2500  1e-05\n"
              "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR VD2 0.25  0  1  \n");
}

TEST_F(VelocityDepPropertiesTest, LinesKeepTheirDecimalPointUnderACommaDecimalLocale)
{
    // Must stand before the stream is made, because a new stream copies the global locale at
    // construction. With plain output 1234.5 would then read 1.234,5, so the value tests the
    // grouping of thousands as well as the decimal point.
    CommaDecimalLocale comma;
    VelocityDepProperties set("VD2", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    set.stiffness = 1234.5f;
    set.C = 0.75f;
    set.eta = 0.5f;
    std::ostringstream out;
    set.Write(out);
    EXPECT_EQ(out.str(),
              "GUI_DAPMER_PROPERTIES  VD2  MAXWELL_MODEL  DEFINED_By_STIFFNESS  1234.5  DEFINED_By_DAMPER  0.75  0.5\n"
              "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR VD2 1  0.5  0.5  \n");
}

TEST_F(VelocityDepPropertiesTest, WordsAreComparedExactly)
{
    // The spring and damper words are written back just as given, but they also choose which
    // numbers follow. A spring word that differs in case no longer counts as a section and writes
    // the stiffness; a damper word that differs in case gets three numbers, as a bilinear damper
    // does, instead of two.
    struct Case {
        const char* spring;
        const char* damper;
        const char* line;
    };
    const Case cases[] = {
        // A fresh set writes zeros for every number; a missing section its placeholder.
        {"DEFINED_By_SECTION", "DEFINED_By_DAMPER",
         "GUI_DAPMER_PROPERTIES  V  KELVIN_MODEL  DEFINED_By_SECTION  GUI_Unidefined!  DEFINED_By_DAMPER  0  0"},
        {"DEFINED_BY_SECTION", "DEFINED_By_DAMPER",
         "GUI_DAPMER_PROPERTIES  V  KELVIN_MODEL  DEFINED_BY_SECTION  0  DEFINED_By_DAMPER  0  0"},
        {"DEFINED_By_STIFFNESS", "defined_by_damper",
         "GUI_DAPMER_PROPERTIES  V  KELVIN_MODEL  DEFINED_By_STIFFNESS  0  defined_by_damper  0  0  0"},
        {"", "", "GUI_DAPMER_PROPERTIES  V  KELVIN_MODEL    0    0  0  0"},
    };
    for (const Case& c : cases) {
        VelocityDepProperties set("V", "KELVIN_MODEL", c.spring, c.damper);
        const std::string text = Written(set);
        // Compares the text up to the first line break; the colour line after it does not depend
        // on the two words.
        EXPECT_EQ(text.substr(0, text.find('\n')), c.line);
    }
}

TEST_F(VelocityDepPropertiesTest, SectionSpringMovesFromOneSectionToTheNext)
{
    RectSectionFlyweight first("R1", 0.6, 0.3);
    CircleSectionFlyweight second("C1", 0.5);
    VelocityDepProperties set("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
    set.SetSection(&first);
    set.SetSection(&first);  // the same section again stands once
    EXPECT_EQ(first.GetVelocityDepObservers(), (std::vector<VelocityDepProperties*>{&set}));
    // One call has to do both halves of the move: leave the first section's list and enter the
    // second's. An entry left behind would keep the first section marked as used by this set.
    set.SetSection(&second);
    EXPECT_TRUE(first.GetVelocityDepObservers().empty());
    EXPECT_EQ(second.GetVelocityDepObservers(), (std::vector<VelocityDepProperties*>{&set}));
    EXPECT_EQ(set.GetSection(), &second);
    // Null is the way to let go of a section without choosing another one.
    set.SetSection(nullptr);
    EXPECT_EQ(set.GetSection(), nullptr);
    EXPECT_TRUE(second.GetVelocityDepObservers().empty());
}

TEST_F(VelocityDepPropertiesTest, ASectionUsedAsASpringStaysInItsStoreUntilReleased)
{
    // On the heap, since the section store is given the pointer and the section has to outlive the
    // set in the inner block.
    auto* spring = new RectSectionFlyweight("R1", 0.6, 0.3);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(spring));
    {
        // The block ends the set's life before the second Remove. No SetSection(nullptr) is
        // called, so the destructor alone has to release the section.
        VelocityDepProperties set("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
        set.SetSection(spring);
        EXPECT_FALSE(SectionFlyweightFactory::Instance()->Remove(spring));
        EXPECT_EQ(SectionFlyweightFactory::Instance()->Find("R1"), spring);
    }  // a destroyed set leaves the section's list
    EXPECT_TRUE(spring->GetVelocityDepObservers().empty());
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->Remove(spring));
}

TEST_F(VelocityDepPropertiesTest, ElementsAttachAndDetachEveryEntry)
{
    LineElement damper(kDamper, &ni, &nj);
    VelocityDepProperties set("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    set.AttachElement(&damper);
    // Unlike a section's list of sets, the element list keeps duplicates: two attaches make two
    // entries. A single detach drops both, so the set does not stay in use because of a repeated
    // attach.
    set.AttachElement(&damper);
    EXPECT_EQ(set.GetElementObservers().size(), 2u);
    EXPECT_TRUE(set.IsInUse());
    set.DetachElement(&damper);
    EXPECT_TRUE(set.GetElementObservers().empty());
    EXPECT_FALSE(set.IsInUse());
}

TEST_F(VelocityDepPropertiesTest, StoreChecksNewTagsExactly)
{
    ASSERT_TRUE(
        store.Add(new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER")));
    // The empty tag and the placeholder word are refused with a message each, whereas a tag
    // already taken is refused silently.
    EXPECT_FALSE(store.IsNewTag(""));
    EXPECT_FALSE(store.IsNewTag("Undefined!"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
    // Emptied so that the last check proves the taken tags added no message.
    ui.messages.clear();
    EXPECT_FALSE(store.IsNewTag("VD1"));
    EXPECT_FALSE(store.IsNewTag("vd1"));  // without case, as the analysis program compares tags
    // The trailing blank counts: tags are not trimmed before they are compared, so this one is
    // new.
    EXPECT_TRUE(store.IsNewTag("VD1 "));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VelocityDepPropertiesTest, ASetOfAStoredTagReplacesItInItsPlace)
{
    auto* first = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    auto* other = new VelocityDepProperties("VD2", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    auto* twin = new VelocityDepProperties("VD1", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    ASSERT_TRUE(store.Add(first));
    ASSERT_TRUE(store.Add(other));
    // Looks the old set up before it is replaced, so a remembered result or index entry that still
    // led to it would show in the lookup below.
    ASSERT_TRUE(store.Find("VD1") == first);
    ASSERT_TRUE(store.Add(twin));
    EXPECT_EQ(store.Sets(), (std::vector<VelocityDepProperties*>{twin, other}));
    EXPECT_EQ(store.Find("VD1"), twin);
    EXPECT_EQ(store.GetLastFound(), twin);
    EXPECT_EQ(store.Find("vd1"), twin);
    EXPECT_EQ(store.Find("VD3"), nullptr);
    // A failed lookup also resets the last found set, so the earlier hit on twin does not linger.
    EXPECT_EQ(store.GetLastFound(), nullptr);
    EXPECT_EQ(store.Find("Undefined!"), nullptr);
    // The replaced set is alive still (a damper may point at it); removal goes by tag.
    EXPECT_EQ(first->GetTag(), "VD1");
    // Takes out twin, the set now stored under VD1, although first is passed. The set behind it
    // moves from place 1 to 0 and must still be found by its tag.
    EXPECT_TRUE(store.Remove(first));
    EXPECT_EQ(store.Sets(), (std::vector<VelocityDepProperties*>{other}));
    EXPECT_EQ(store.Find("VD2"), other);
}

TEST_F(VelocityDepPropertiesTest, AddRefusesNullAndASetAlreadyStored)
{
    auto* set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    EXPECT_FALSE(store.Add(nullptr));
    EXPECT_TRUE(store.Add(set));
    // The same pointer twice is an error, while a different set with the same tag replaces the
    // stored one.
    EXPECT_FALSE(store.Add(set));
    EXPECT_EQ(store.Sets().size(), 1u);
    EXPECT_FALSE(store.Remove(nullptr));
}

TEST_F(VelocityDepPropertiesTest, RemoveIsRefusedWhileADamperUsesTheSet)
{
    LineElement damper(kDamper, &ni, &nj);
    auto* set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    auto* other = new VelocityDepProperties("VD2", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    ASSERT_TRUE(store.Add(set));
    ASSERT_TRUE(store.Add(other));
    set->AttachElement(&damper);

    // A refused removal changes nothing: the user gets the message and the set is still found
    // under its tag.
    EXPECT_FALSE(store.Remove(set));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This properties has been assigned to some elements!"}));
    EXPECT_EQ(store.Find("VD1"), set);

    set->DetachElement(&damper);
    EXPECT_TRUE(store.Remove(set));
    EXPECT_EQ(store.Find("VD1"), nullptr);
    EXPECT_EQ(store.Sets(), (std::vector<VelocityDepProperties*>{other}));
    EXPECT_TRUE(store.IsNewTag("VD1"));
    // The removed set lives on: an element or the undo history may still point to it, and it
    // may come back.
    EXPECT_EQ(set->GetTag(), "VD1");
    // Coming back counts as a new entry: the set goes to the end, behind other, and not to its
    // former first place.
    EXPECT_TRUE(store.Add(set));
    EXPECT_EQ(store.Sets(), (std::vector<VelocityDepProperties*>{other, set}));
    VelocityDepProperties unknown("none", "", "", "");
    EXPECT_FALSE(store.Remove(&unknown));
}

TEST_F(VelocityDepPropertiesTest, RemoveMatchesByTagAndWaitsUntilTheSetIsFree)
{
    LineElement damper(kDamper, &ni, &nj);
    auto* used = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    ASSERT_TRUE(store.Add(used));
    used->AttachElement(&damper);
    // Shares just the tag with the stored set and has no elements of its own. The refusal
    // therefore shows that the use check looks at the stored set and not at the one passed in.
    VelocityDepProperties probe("VD1", "", "", "");
    EXPECT_FALSE(store.Remove(&probe));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"This properties has been assigned to some elements!"}));
    EXPECT_EQ(store.Sets(), (std::vector<VelocityDepProperties*>{used}));
    used->DetachElement(&damper);
    EXPECT_TRUE(store.Remove(&probe));
    EXPECT_TRUE(store.Sets().empty());
}

// A rename keeps the set's place; the old tag is free, the new one found and written.
TEST_F(VelocityDepPropertiesTest, RenameKeepsThePlaceAndTheTagIndexRight)
{
    auto* a = new VelocityDepProperties("A", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    auto* b = new VelocityDepProperties("B", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    ASSERT_TRUE(store.Add(a));
    ASSERT_TRUE(store.Add(b));
    EXPECT_TRUE(store.Rename(a, "C"));
    EXPECT_EQ(store.Sets(), (std::vector<VelocityDepProperties*>{a, b}));
    EXPECT_EQ(store.Find("C"), a);
    EXPECT_EQ(store.Find("A"), nullptr);
    EXPECT_TRUE(store.IsNewTag("A"));
    EXPECT_NE(Written(*a).find("GUI_DAPMER_PROPERTIES  C  KELVIN_MODEL"), std::string::npos);
    // A tag in use and a set the store does not hold are refused.
    EXPECT_FALSE(store.Rename(a, "B"));
    VelocityDepProperties loose("L", "", "", "");
    EXPECT_FALSE(store.Rename(&loose, "D"));
    EXPECT_EQ(a->GetTag(), "C");
    EXPECT_EQ(loose.GetTag(), "L");
    // Removing the renamed set leaves the index of the next one right.
    EXPECT_TRUE(store.Remove(a));
    EXPECT_EQ(store.Find("B"), b);
    // The tag A was given up by the first rename, so another set can take it now.
    EXPECT_TRUE(store.Rename(b, "A"));
    EXPECT_EQ(store.Find("A"), b);
    // The two refused renames are reported by the return value alone, without a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VelocityDepPropertiesTest, StoreWritesEverySetInOrderAndForgetsThemOnClear)
{
    std::ostringstream empty;
    store.Write(empty);
    EXPECT_EQ(empty.str(), "");

    // B is added before A, so the output shows that sets are written in the order they were added
    // and not sorted by tag.
    auto* b = new VelocityDepProperties("B", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    auto* a = new VelocityDepProperties("A", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_BILINEAR_DAMPER");
    b->stiffness = 100.0f;
    ASSERT_TRUE(store.Add(b));
    ASSERT_TRUE(store.Add(a));
    std::ostringstream out;
    store.Write(out);
    EXPECT_EQ(out.str(),
              "GUI_DAPMER_PROPERTIES  B  MAXWELL_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  0  0\n"
              "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR B 1  0.5  0.5  \n"
              "GUI_DAPMER_PROPERTIES  A  KELVIN_MODEL  DEFINED_By_STIFFNESS  0  DEFINED_By_BILINEAR_DAMPER  0  0  0\n"
              "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR A 1  0.5  0.5  \n");

    // Makes A the last found set, so that Clear has something to reset; without it the null check
    // below would prove nothing.
    store.Find("A");
    store.Clear();
    EXPECT_TRUE(store.Sets().empty());
    EXPECT_EQ(store.GetLastFound(), nullptr);
    EXPECT_TRUE(store.IsNewTag("A"));
    EXPECT_TRUE(store.IsNewTag("B"));
    EXPECT_EQ(a->GetTag(), "A");  // forgotten, not destroyed
}

}  // namespace
