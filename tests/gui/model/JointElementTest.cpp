/*
 * Checks JointElement, which ties two nodes and keeps links in both directions with its nodes, an
 * energy group and a property set. The first tests follow construction, naming from a shared
 * static count, and how the links are made, replaced and dropped, also when either side is
 * destroyed. The tests on JointElementWriteTest then compare the written text: an engine line if a
 * property set is assigned, followed by a graphical line. The last test steps the hinge indicator.
 * Count and stores are process-wide, so the fixture resets them around each test.
 */
#include "model/JointElement.h"
#include "model/EnergyGroup.h"
#include "model/Node.h"
#include "model/support/RecordingUi.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Short forms for the flag tables below. A flag list runs through three translations and then
// three rotations, so index 3 is RX, 4 is RY and 5 is RZ.
constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t I = Node::kIdenticalTo;

// Two nodes at one place, the twin tied to the primary in everything but RZ, the joint count at
// 0 and the material and joint property-set stores empty.
class JointElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStores();
        primary = std::make_unique<Node>(1, 2.0F, 3.0F, 0.0F);
        twin = std::make_unique<Node>(2, 2.0F, 3.0F, 0.0F);
        twin->primary = 0;
        twin->dofFlags = {I, I, I, I, I, F};
    }
    void TearDown() override { ClearStores(); }

    // The joint count is static and the stores are singletons. Without the reset, a test's first
    // joint would not be J1 and sets of an earlier test could still be listed.
    static void ClearStores()
    {
        JointElement::ResetCounter();
        JointElementPropertiesFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    // Counts entries instead of just searching, so a joint listed twice by the same node is
    // noticed.
    template <typename T>
    static long CountOf(const std::vector<T*>& list, const T* item)
    {
        return std::count(list.begin(), list.end(), item);
    }

    // The nodes belong to the fixture and so outlive joints local to a test body. That order is
    // needed because a joint takes itself out of its nodes' lists when it is destroyed.
    std::unique_ptr<Node> primary;
    std::unique_ptr<Node> twin;
};

TEST_F(JointElementTest, ConstructionRegistersWithBothNodesAndNamesFromTheCount)
{
    JointElement first(primary.get(), twin.get());
    JointElement second(primary.get(), twin.get());

    EXPECT_EQ(first.name, "J1");
    EXPECT_EQ(first.jointNumber, 1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(second.name, "J2");
    // The count is shared by all joints and goes up with each construction; the new value becomes
    // the joint's number and the digits of its name.
    EXPECT_EQ(JointElement::jointCount, 2);
    EXPECT_EQ(first.kind, kJointElement);
    EXPECT_FALSE(first.outputResponse);
    EXPECT_EQ(first.properties, nullptr);
    EXPECT_EQ(first.energyGroup, nullptr);
    EXPECT_EQ(first.hingeIndicator, 0.0F);
    EXPECT_EQ(first.nodeI, primary.get());
    EXPECT_EQ(first.nodeJ, twin.get());
    // Derived from the twin's flags set in SetUp, where RZ alone is free.
    EXPECT_EQ(first.rotationAxis, "RZ");
    EXPECT_EQ(primary->jointElements, (std::vector<JointElement*>{&first, &second}));
    EXPECT_EQ(twin->jointElements, (std::vector<JointElement*>{&first, &second}));
}

// Both nodes are checked before anything changes. With one node missing, the other must not list a
// joint whose constructor threw, and no number may be used up, so the next joint is still J1.
TEST_F(JointElementTest, NullNodeIsRefusedWithoutCountingOrRegistering)
{
    EXPECT_THROW(JointElement(nullptr, twin.get()), MissingEndNode);
    EXPECT_THROW(JointElement(primary.get(), nullptr), MissingEndNode);
    EXPECT_EQ(JointElement::jointCount, 0);
    EXPECT_TRUE(twin->jointElements.empty());
    EXPECT_TRUE(primary->jointElements.empty());

    JointElement joint(primary.get(), twin.get());
    EXPECT_EQ(joint.name, "J1");
}

TEST_F(JointElementTest, ExhaustedCountIsRefusedWithoutRegistering)
{
    // The largest 32-bit signed value. One more joint would overflow the count, so the constructor
    // throws before it changes the count or the node lists.
    JointElement::jointCount = 2147483647;
    EXPECT_THROW(JointElement(primary.get(), twin.get()), std::overflow_error);
    EXPECT_EQ(JointElement::jointCount, 2147483647);
    EXPECT_TRUE(primary->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
}

// The axis word names the single free rotation, provided the other five flags are all
// identical-to. Anything else, including a list that does not hold six flags, gives "0".
TEST_F(JointElementTest, RotationAxisWordFromTheTwinsFlags)
{
    struct Case {
        std::vector<std::int32_t> flags;
        const char* word;
    };
    const std::vector<Case> cases = {
        {{I, I, I, F, I, I}, "RX"},
        {{I, I, I, I, F, I}, "RY"},
        {{I, I, I, I, I, F}, "RZ"},
        {{I, I, I, I, I, I}, "0"},  // every degree of freedom tied
        {{F, F, F, F, F, F}, "0"},  // an unrelated free node
        {{I, I, I, R, I, I}, "0"},  // restrained is not free
        {{I, I, R, I, I, F}, "0"},  // restrained is not identical-to
        {{I, I, I, F, F, I}, "0"},  // two free rotations
        {{I, I, F, I, I, I}, "0"},  // a free translation
        {{I, I, I, F, I}, "0"},     // five flags only
        {{}, "0"},                  // no flags
    };
    for (const Case& c : cases) {
        twin->dofFlags = c.flags;
        EXPECT_EQ(JointElement::RotationAxisOf(*twin), c.word) << ::testing::PrintToString(c.flags);
        // The constructor must store the same word the static function returns. The joint ends
        // with each pass, so the nodes' lists do not grow over the table.
        JointElement joint(primary.get(), twin.get());
        EXPECT_EQ(joint.rotationAxis, c.word) << ::testing::PrintToString(c.flags);
    }
}

// SetCountFromNames sets the count to the largest number among names made of a capital J and
// digits, so the next joint cannot repeat a name already in use.
TEST_F(JointElementTest, NamesAfterCountReset)
{
    struct Case {
        std::vector<std::string> names;
        const char* next;
    };
    // In the fourth row J4 is the one well-formed name: the others have no digits, other
    // characters after the J, or another first letter, so J5 follows. Leading zeros are accepted,
    // so J007 counts as 7.
    const std::vector<Case> cases = {
        {{}, "J1"},
        {{"J4", "J9"}, "J10"},
        {{"J9", "J4"}, "J10"},
        {{"J4", "Jx", "J", "J9a", "J 12", "j30", "P40", "E50"}, "J5"},
        {{"J3", "J99999999999999"}, "J4"},  // too large for the count: passed over
        {{"J2147483647"}, nullptr},         // the last number: no joint can follow
        {{"J-5"}, "J1"},
        {{"J007"}, "J8"},
    };
    for (const Case& c : cases) {
        // A leftover count that must be overwritten: with an empty name list the next joint has to
        // be J1, not J1235.
        JointElement::jointCount = 1234;
        JointElement::SetCountFromNames(c.names);
        if (c.next == nullptr) {
            // The name is accepted and sets the count to its maximum; the refusal comes from
            // constructing the next joint.
            EXPECT_THROW(JointElement(primary.get(), twin.get()), std::overflow_error);
            continue;
        }
        JointElement joint(primary.get(), twin.get());
        EXPECT_EQ(joint.name, c.next) << ::testing::PrintToString(c.names);
    }
    JointElement::ResetCounter();
    JointElement joint(primary.get(), twin.get());
    EXPECT_EQ(joint.name, "J1");
}

TEST_F(JointElementTest, AttachingTwiceListsTheJointOnceAndDetachingTakesItOut)
{
    JointElement joint(primary.get(), twin.get());
    // The constructor has already attached the joint, so these two calls are repeats and must not
    // add entries.
    joint.AttachToNodes();
    joint.AttachToNodes();
    EXPECT_EQ(CountOf(primary->jointElements, &joint), 1);
    EXPECT_EQ(CountOf(twin->jointElements, &joint), 1);

    joint.DetachFromNodes();
    EXPECT_TRUE(primary->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
    // The joint was the one element attached to this node, so the node counts as free once it is
    // detached.
    EXPECT_TRUE(primary->IsFree());

    joint.AttachToNodes();  // put back, as undo does
    // Detaching keeps nodeI and nodeJ, which is how the joint finds its way back without being
    // given them again.
    EXPECT_EQ(CountOf(primary->jointElements, &joint), 1);
    EXPECT_EQ(CountOf(twin->jointElements, &joint), 1);
}

TEST_F(JointElementTest, EnergyGroupIsReplacedAndListedOnce)
{
    EnergyGroup first("EG1");
    EnergyGroup second("EG2");
    JointElement joint(primary.get(), twin.get());

    joint.SetEnergyGroup(&first);
    // Assigning the group it already has must leave a single entry; a plain add on each call would
    // list the joint twice.
    joint.SetEnergyGroup(&first);
    EXPECT_EQ(first.jointElements, std::vector<JointElement*>{&joint});

    // Moving to another group must also take the joint out of the old one, or both groups would
    // list it.
    joint.SetEnergyGroup(&second);
    EXPECT_TRUE(first.jointElements.empty());
    EXPECT_EQ(second.jointElements, std::vector<JointElement*>{&joint});
    EXPECT_EQ(joint.energyGroup, &second);

    // Null means no group and has the same effect as ClearEnergyGroup below.
    joint.SetEnergyGroup(nullptr);
    EXPECT_TRUE(second.jointElements.empty());
    EXPECT_EQ(joint.energyGroup, nullptr);

    joint.SetEnergyGroup(&first);
    joint.ClearEnergyGroup();
    EXPECT_TRUE(first.jointElements.empty());
    EXPECT_EQ(joint.energyGroup, nullptr);
    // Joints belong in the group's joint list alone. An entry among the line elements would keep
    // the energy store from removing the group.
    EXPECT_TRUE(first.lineElements.empty());
    EXPECT_TRUE(first.panelElements.empty());
}

TEST_F(JointElementTest, PropertySetIsReplacedAndListsTheJointOnce)
{
    JointElementProperties first("JS1", "JOINT_ELEMENT");
    JointElementProperties second("JS2", "6DJOINT_ELEMENT");
    JointElement joint(primary.get(), twin.get());
    // A second user of the same set, to show that one joint leaving does not disturb the other's
    // entry.
    JointElement other(primary.get(), twin.get());
    using Users = std::list<JointElement*>;

    joint.SetJointElementProperties(&first);
    joint.SetJointElementProperties(&first);
    other.SetJointElementProperties(&first);
    EXPECT_EQ(joint.properties, &first);
    // The repeated assignment neither adds an entry nor moves the joint behind the other one.
    EXPECT_EQ(first.Elements(), (Users{&joint, &other}));

    joint.SetJointElementProperties(&second);
    EXPECT_EQ(first.Elements(), Users{&other});
    EXPECT_EQ(second.Elements(), Users{&joint});

    joint.SetJointElementProperties(nullptr);
    EXPECT_EQ(joint.properties, nullptr);
    // A set is in use as long as its list of joints is not empty; assigning null removed the last
    // one.
    EXPECT_FALSE(second.IsInUse());

    other.ClearJointElementProperties();
    EXPECT_EQ(other.properties, nullptr);
    EXPECT_FALSE(first.IsInUse());
}

TEST_F(JointElementTest, DestroyedSetIsForgottenByItsJoints)
{
    JointElement joint(primary.get(), twin.get());
    {
        // The set ends with the inner block while the joint lives on. Its destructor has to clear
        // the pointer in each joint using it, or joint.properties would dangle.
        JointElementProperties set("JS", "JOINT_ELEMENT");
        joint.SetJointElementProperties(&set);
    }
    EXPECT_EQ(joint.properties, nullptr);
}

TEST_F(JointElementTest, DetachAllLeavesNodesGroupAndPropertySetWithoutTheJoint)
{
    EnergyGroup group("EG");
    JointElementProperties set("JS", "JOINT_ELEMENT");
    JointElement joint(primary.get(), twin.get());
    joint.SetEnergyGroup(&group);
    joint.SetJointElementProperties(&set);

    // Drops the links with nodes, group and set in one call, on both sides: their lists no longer
    // name the joint, and its own group and set pointers become null.
    joint.ReleaseAll();

    EXPECT_TRUE(primary->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
    EXPECT_TRUE(group.jointElements.empty());
    EXPECT_FALSE(set.IsInUse());
    EXPECT_EQ(joint.energyGroup, nullptr);
    EXPECT_EQ(joint.properties, nullptr);
    // The nodes stay known so that undo can put the joint back.
    EXPECT_EQ(joint.nodeI, primary.get());
    EXPECT_EQ(joint.nodeJ, twin.get());
}

TEST_F(JointElementTest, DestroyedJointLeavesNoPointerInNodesOrGroup)
{
    // Group and set are declared before the joints and so are destroyed after them, which the
    // joints' destructors need to take themselves out of their lists.
    EnergyGroup group("EG");
    JointElementProperties set("JS", "JOINT_ELEMENT");
    auto joint = std::make_unique<JointElement>(primary.get(), twin.get());
    JointElement other(primary.get(), twin.get());
    joint->SetEnergyGroup(&group);
    other.SetEnergyGroup(&group);
    joint->SetJointElementProperties(&set);
    other.SetJointElementProperties(&set);

    // Ends one joint in the middle of the test, which is why it lives on the heap. The full lists
    // compared below show that its entries are gone and the other joint's remain.
    joint.reset();

    EXPECT_EQ(primary->jointElements, std::vector<JointElement*>{&other});
    EXPECT_EQ(twin->jointElements, std::vector<JointElement*>{&other});
    EXPECT_EQ(group.jointElements, std::vector<JointElement*>{&other});
    EXPECT_EQ(set.Elements(), std::list<JointElement*>{&other});
}

TEST_F(JointElementTest, StoreRefusesToRemoveASetWhileAJointUsesIt)
{
    RecordingUi ui;
    JointElementPropertiesFactory* store = JointElementPropertiesFactory::Instance();
    // Handed to the store by Add. The test does not delete it, and after the Remove that succeeds
    // it no longer uses the pointer.
    auto* set = new JointElementProperties("JS", "JOINT_ELEMENT");
    ASSERT_TRUE(store->Add(set));
    JointElement joint(primary.get(), twin.get());
    joint.SetJointElementProperties(set);

    // Refusal has three visible signs: the return value is false, the user gets a message, and the
    // set can still be found by name.
    EXPECT_FALSE(store->Remove(set));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"This properties has been assigned to some elements!"});
    EXPECT_EQ(store->Find("JS"), set);

    // Deleting the joint releases the set; putting the joint back with its set uses it again.
    joint.DetachAll();
    joint.AttachToNodes();
    // AttachToNodes restores the node links alone, so the property set has to be assigned again
    // separately.
    joint.SetJointElementProperties(set);
    EXPECT_FALSE(store->Remove(set));
    joint.DetachAll();
    EXPECT_TRUE(store->Remove(set));
    EXPECT_EQ(store->Find("JS"), nullptr);
    // Two refusals gave two messages; the Remove that succeeded added none.
    EXPECT_EQ(ui.messages.size(), 2U);
}

// The lines of one joint between nodes N1 and N2.
class JointElementWriteTest : public JointElementTest {
protected:
    // The base part runs first because the joint needs its nodes, and because the count must be
    // reset for the joint to be named J1.
    void SetUp() override
    {
        JointElementTest::SetUp();
        made = std::make_unique<JointElement>(primary.get(), twin.get());
        joint = made.get();
    }
    void TearDown() override
    {
        // Takes the joint out while the nodes still exist and before the base clears the stores.
        made.reset();
        JointElementTest::TearDown();
    }

    // Also checks that Write returns the stream it was given, so that calls can be chained.
    std::string Written()
    {
        std::ostringstream out;
        EXPECT_EQ(&joint->Write(out), &out);
        return out.str();
    }
    // The blank-separated tokens of one line.
    static std::vector<std::string> Tokens(const std::string& line)
    {
        // Extraction skips runs of blanks, so the token positions do not depend on whether one or
        // two blanks separate the fields.
        std::istringstream in(line);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        return tokens;
    }
    // The text up to the first newline: the engine line if a property set is assigned, otherwise
    // the graphical line.
    static std::string FirstLine(const std::string& lines) { return lines.substr(0, lines.find('\n')); }

    // Just the names of these two materials appear in the written lines, not their numbers.
    ElasticFlyweight spring{"Spring", 2e6, 0.3};
    ElasticFlyweight rotation{"Rot", 5e4, 0.0};
    EnergyGroup group{"EG"};
    std::unique_ptr<JointElement> made;
    JointElement* joint = nullptr;
};

TEST_F(JointElementWriteTest, WithoutPropertySetOnlyTheGraphicalLine)
{
    // Without a property set there is nothing to tell the engine, so one line is written, with
    // "Undefined!" where the set's name would stand.
    EXPECT_FALSE(joint->WritesEngineLine());
    EXPECT_EQ(Written(), "GUI_Element  Joint  J1  N1  N2  Undefined!  0 0  \n");
    joint->outputResponse = true;
    joint->SetEnergyGroup(&group);
    // The last two fields are the output flag and the group name, with "0" for no group. They are
    // separated by a single blank, unlike the other fields.
    EXPECT_EQ(Written(), "GUI_Element  Joint  J1  N1  N2  Undefined!  1 EG  \n");
}

TEST_F(JointElementWriteTest, RotationalJointLines)
{
    struct Case {
        const char* axis;
        std::array<float, 3> nodeK;
        bool withMaterial;
        const char* engineLine;
    };
    // Point K ends the line if the axis word is "0" or if one of its coordinates is not zero.
    // Without it, the line ends in two blanks after the group name. The last row has no material,
    // which is written as GUI_UNDEFINED! so that the later fields keep their positions.
    const std::vector<Case> cases = {
        {"RZ", {0, 0, 0}, true, "Element  Joint  J1  N1  N2  Spring  25000  RZ  1 EG  \n"},
        // Axis word "0": point K always, also at the origin.
        {"0", {0, 0, 0}, true, "Element  Joint  J1  N1  N2  Spring  25000  0  1 EG  0  0  0\n"},
        {"0", {1.25F, 3, -0.5F}, true, "Element  Joint  J1  N1  N2  Spring  25000  0  1 EG  1.25  3  -0.5\n"},
        // A global axis with a point K given keeps it on the line; the engine passes over it.
        {"RX", {0, 0, 2}, true, "Element  Joint  J1  N1  N2  Spring  25000  RX  1 EG  0  0  2\n"},
        {"RY", {0, 0, 0}, false, "Element  Joint  J1  N1  N2  GUI_UNDEFINED!  25000  RY  1 EG  \n"},
    };
    for (const Case& c : cases) {
        // A new set for each row, so material and point K do not carry over from the row before.
        JointElementProperties set("JS1", "JOINT_ELEMENT");
        if (c.withMaterial) set.SetMaterial(&spring);
        set.ki = 25000.0F;
        set.axisWord = c.axis;
        set.nodeK = c.nodeK;
        joint->SetJointElementProperties(&set);
        joint->SetEnergyGroup(&group);
        joint->outputResponse = true;
        EXPECT_TRUE(joint->WritesEngineLine());
        // The graphical line follows the engine line and refers to the set by name instead of
        // repeating its values.
        EXPECT_EQ(Written(), std::string(c.engineLine) + "GUI_Element  Joint  J1  N1  N2  JS1  1 EG  \n") << c.axis;
        joint->ClearJointElementProperties();
    }
}

TEST_F(JointElementWriteTest, RotationalLineHasTheEnginesTokenLayout)
{
    // Tokens: 0 "Element", 1 "Joint", 2 name, 3 node I, 4 node J, 5 material, 6 Ki, 7 axis word,
    // 8 output flag, 9 energy group, 10 to 12 point K (read, and required, for axis word "0").
    JointElementProperties set("JS1", "JOINT_ELEMENT");
    set.SetMaterial(&spring);
    // Written with the default six significant digits, where a value of a million or more changes
    // to exponent form: 1.5e+06, while the 25000 above stays plain.
    set.ki = 1.5e6F;
    set.axisWord = "0";
    joint->SetJointElementProperties(&set);
    const std::vector<std::string> tokens = Tokens(FirstLine(Written()));
    EXPECT_EQ(tokens, (std::vector<std::string>{"Element", "Joint", "J1", "N1", "N2", "Spring", "1.5e+06", "0", "0",
                                                "0", "0", "0", "0"}));

    // With a global axis and point K at the origin, the three coordinates drop out and the line
    // shrinks from 13 tokens to 10.
    set.axisWord = "RZ";
    EXPECT_EQ(Tokens(FirstLine(Written())),
              (std::vector<std::string>{"Element", "Joint", "J1", "N1", "N2", "Spring", "1.5e+06", "RZ", "0", "0"}));
}

TEST_F(JointElementWriteTest, SixDegreeOfFreedomLineHasTwentyFiveTokens)
{
    JointElementProperties set("JS6", "6DJOINT_ELEMENT");
    // One material per direction. The one left out must still take its place on the line, or the
    // tokens after it would move up by one.
    set.SetMaterialDX(&spring);  // DY left without material
    set.SetMaterialDZ(&spring);
    set.SetMaterialRX(&rotation);
    set.SetMaterialRY(&rotation);
    set.SetMaterialRZ(&rotation);
    set.c = {0.1F, 0.2F, 0.3F, 0.0F, 0.0F, 1e-5F};
    set.eta = {1.0F, 1.0F, 0.5F, 1.0F, 1.0F, 2.5F};
    joint->SetJointElementProperties(&set);
    joint->SetEnergyGroup(&group);
    joint->outputResponse = true;

    // The tokens add up to 25: two keywords, the name, two nodes, six materials, twice six
    // numbers, the output flag and the group. The value 1e-5 is written as 1e-05, as the default
    // format uses an exponent for numbers this small.
    const std::string expected = "Element  SixDJoint  J1  N1  N2  Spring  GUI_UNDEFINED!  Spring  Rot  Rot  Rot  "
                                 "0.1  0.2  0.3  0  0  1e-05  1  1  0.5  1  1  2.5  1 EG  \n"
                                 "GUI_Element  Joint  J1  N1  N2  JS6  1 EG  \n";
    EXPECT_EQ(Written(), expected);
    {
        // Holds for this block, during which the process locale has a decimal comma. The text must
        // come out unchanged, as 0,1 would no longer match the expected 0.1.
        const CommaDecimalLocale comma;
        EXPECT_EQ(Written(), expected);
    }
    // Tokens: 2 name, 3 and 4 nodes, 5 to 10 materials, 11 to 16 C, 17 to 22 eta, 23 output flag,
    // 24 energy group.
    const std::vector<std::string> tokens = Tokens(FirstLine(expected));
    // Stops here if the count is wrong, since the checks below index up to token 24.
    ASSERT_EQ(tokens.size(), 25U);
    EXPECT_EQ(tokens[6], "GUI_UNDEFINED!");
    EXPECT_EQ(tokens[11], "0.1");
    EXPECT_EQ(tokens[22], "2.5");
    EXPECT_EQ(tokens[23], "1");
    EXPECT_EQ(tokens[24], "EG");
}

// The type word is compared exactly, with case, unlike group names. Any difference from
// JOINT_ELEMENT selects the line for six degrees of freedom.
TEST_F(JointElementWriteTest, TypeWordOtherThanExactlyJointElementWritesTheSixDegreeOfFreedomLine)
{
    JointElementProperties set("JS", "Joint_Element");
    // Stiffness and axis word are set to show that they do not reach this line. It has six
    // undefined materials, then twelve zeros from the untouched arrays, then the output flag and
    // the group.
    set.ki = 100.0F;
    set.axisWord = "RZ";
    joint->SetJointElementProperties(&set);
    EXPECT_EQ(Written(),
              "Element  SixDJoint  J1  N1  N2  GUI_UNDEFINED!  GUI_UNDEFINED!  GUI_UNDEFINED!  GUI_UNDEFINED!  "
              "GUI_UNDEFINED!  GUI_UNDEFINED!  0  0  0  0  0  0  0  0  0  0  0  0  0 0  \n"
              "GUI_Element  Joint  J1  N1  N2  JS  0 0  \n");
}

TEST_F(JointElementWriteTest, NumbersDoNotFollowTheProcessLocale)
{
    JointElementProperties set("JS", "JOINT_ELEMENT");
    set.SetMaterial(&spring);
    set.ki = 1234.5F;
    set.axisWord = "0";
    // The values cover fractions and a large number. Six significant digits turn 1234567 into
    // 1.23457e+06, so the text carries a rounded value.
    set.nodeK = {0.5F, 2.25F, 1234567.0F};
    joint->SetJointElementProperties(&set);
    const CommaDecimalLocale comma;
    EXPECT_EQ(Written(), "Element  Joint  J1  N1  N2  Spring  1234.5  0  0 0  0.5  2.25  1.23457e+06\n"
                         "GUI_Element  Joint  J1  N1  N2  JS  0 0  \n");
}

// Rule behind the table: a positive value changes nothing, and an indicator of 0 stays 0.
// Otherwise a value of zero or below sets the indicator to 0 if its magnitude is larger than the
// indicator's, and to the marker 0.01 if not.
TEST_F(JointElementTest, HingeFlagSteps)
{
    struct Case {
        float indicator;
        std::vector<float> values;
        float expected;
    };
    // The fifth case takes all three steps from 0.3: 0.5 is positive and changes nothing, 0 sets
    // the marker 0.01, and -1 is larger in magnitude than 0.01, so the result is 0.
    const std::vector<Case> cases = {
        {0.0F, {0.5F}, 0.0F},        {0.0F, {0.5F, 0.0F}, 0.0F},        {0.3F, {0.5F}, 0.3F},
        {0.3F, {0.5F, 0.0F}, 0.01F}, {0.3F, {0.5F, 0.0F, -1.0F}, 0.0F}, {0.3F, {-1.0F}, 0.0F},
        {0.3F, {-0.2F}, 0.01F},   // smaller magnitude: marker value
        {0.3F, {-0.3F}, 0.01F},   // equal magnitude is not larger
        {-2.0F, {-1.0F}, 0.01F},  // magnitudes compared
        {0.0F, {-1.0F}, 0.0F},
    };
    for (const Case& c : cases) {
        JointElement joint(primary.get(), twin.get());
        joint.hingeIndicator = c.indicator;
        for (float v : c.values) joint.UpdateHingeFlag(&v);
        // Exact comparison works because the indicator either keeps its value or is set to one of
        // two constants; no arithmetic result is stored.
        EXPECT_EQ(joint.hingeIndicator, c.expected) << c.indicator << " then " << ::testing::PrintToString(c.values);
    }
    JointElement joint(primary.get(), twin.get());
    joint.hingeIndicator = 0.3F;
    // A null pointer means no value, so the indicator stays as it was.
    joint.UpdateHingeFlag(nullptr);
    EXPECT_EQ(joint.hingeIndicator, 0.3F);
}

}  // namespace
