#include "model/EnergyGroup.h"
#include "model/JointElement.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t I = Node::kIdenticalTo;

// Two nodes at one place, the twin tied to the primary in everything but RZ, and the joint
// count at 0.
class JointElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        JointElement::ResetCounter();
        primary = std::make_unique<Node>(1, 2.0F, 3.0F, 0.0F);
        twin = std::make_unique<Node>(2, 2.0F, 3.0F, 0.0F);
        twin->primary = 0;
        twin->dofFlags = {I, I, I, I, I, F};
    }
    void TearDown() override { JointElement::ResetCounter(); }

    template <typename T>
    static long CountOf(const std::vector<T*>& list, const T* item)
    {
        return std::count(list.begin(), list.end(), item);
    }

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
    EXPECT_EQ(JointElement::jointCount, 2);
    EXPECT_EQ(first.kind, kJointElement);
    EXPECT_FALSE(first.outputResponse);
    EXPECT_EQ(first.properties, nullptr);
    EXPECT_EQ(first.energyGroup, nullptr);
    EXPECT_EQ(first.hingeIndicator, 0.0F);
    EXPECT_EQ(first.nodeI, primary.get());
    EXPECT_EQ(first.nodeJ, twin.get());
    EXPECT_EQ(first.rotationAxis, "RZ");
    EXPECT_EQ(primary->jointElements, (std::vector<JointElement*>{&first, &second}));
    EXPECT_EQ(twin->jointElements, (std::vector<JointElement*>{&first, &second}));
}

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
    JointElement::jointCount = 2147483647;
    EXPECT_THROW(JointElement(primary.get(), twin.get()), std::overflow_error);
    EXPECT_EQ(JointElement::jointCount, 2147483647);
    EXPECT_TRUE(primary->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
}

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
        JointElement joint(primary.get(), twin.get());
        EXPECT_EQ(joint.rotationAxis, c.word) << ::testing::PrintToString(c.flags);
    }
}

TEST_F(JointElementTest, NamesAfterCountReset)
{
    struct Case {
        std::vector<std::string> names;
        const char* next;
    };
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
        JointElement::jointCount = 1234;
        JointElement::SetCountFromNames(c.names);
        if (c.next == nullptr) {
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
    joint.AttachToNodes();
    joint.AttachToNodes();
    EXPECT_EQ(CountOf(primary->jointElements, &joint), 1);
    EXPECT_EQ(CountOf(twin->jointElements, &joint), 1);

    joint.DetachFromNodes();
    EXPECT_TRUE(primary->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
    EXPECT_TRUE(primary->IsFree());

    joint.AttachToNodes();  // put back, as undo does
    EXPECT_EQ(CountOf(primary->jointElements, &joint), 1);
    EXPECT_EQ(CountOf(twin->jointElements, &joint), 1);
}

TEST_F(JointElementTest, EnergyGroupIsReplacedAndListedOnce)
{
    EnergyGroup first("EG1");
    EnergyGroup second("EG2");
    JointElement joint(primary.get(), twin.get());

    joint.SetEnergyGroup(&first);
    joint.SetEnergyGroup(&first);
    EXPECT_EQ(first.jointElements, std::vector<JointElement*>{&joint});

    joint.SetEnergyGroup(&second);
    EXPECT_TRUE(first.jointElements.empty());
    EXPECT_EQ(second.jointElements, std::vector<JointElement*>{&joint});
    EXPECT_EQ(joint.energyGroup, &second);

    joint.SetEnergyGroup(nullptr);
    EXPECT_TRUE(second.jointElements.empty());
    EXPECT_EQ(joint.energyGroup, nullptr);

    joint.SetEnergyGroup(&first);
    joint.ClearEnergyGroup();
    EXPECT_TRUE(first.jointElements.empty());
    EXPECT_EQ(joint.energyGroup, nullptr);
    EXPECT_TRUE(first.lineElements.empty());
    EXPECT_TRUE(first.panelElements.empty());
}

TEST_F(JointElementTest, PropertySetIsKeptAndCleared)
{
    // The set is only held here, never looked into.
    int storage = 0;
    auto* set = reinterpret_cast<JointElementProperties*>(&storage);
    JointElement joint(primary.get(), twin.get());
    joint.SetJointElementProperties(set);
    EXPECT_EQ(joint.properties, set);
    joint.SetJointElementProperties(nullptr);
    EXPECT_EQ(joint.properties, nullptr);
    joint.SetJointElementProperties(set);
    joint.ClearJointElementProperties();
    EXPECT_EQ(joint.properties, nullptr);
}

TEST_F(JointElementTest, DetachAllLeavesNodesAndGroupWithoutTheJoint)
{
    EnergyGroup group("EG");
    int storage = 0;
    JointElement joint(primary.get(), twin.get());
    joint.SetEnergyGroup(&group);
    joint.SetJointElementProperties(reinterpret_cast<JointElementProperties*>(&storage));

    joint.ReleaseAll();

    EXPECT_TRUE(primary->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
    EXPECT_TRUE(group.jointElements.empty());
    EXPECT_EQ(joint.energyGroup, nullptr);
    EXPECT_EQ(joint.properties, nullptr);
    // The nodes stay known so that undo can put the joint back.
    EXPECT_EQ(joint.nodeI, primary.get());
    EXPECT_EQ(joint.nodeJ, twin.get());
}

TEST_F(JointElementTest, DestroyedJointLeavesNoPointerInNodesOrGroup)
{
    EnergyGroup group("EG");
    auto joint = std::make_unique<JointElement>(primary.get(), twin.get());
    JointElement other(primary.get(), twin.get());
    joint->SetEnergyGroup(&group);
    other.SetEnergyGroup(&group);

    joint.reset();

    EXPECT_EQ(primary->jointElements, std::vector<JointElement*>{&other});
    EXPECT_EQ(twin->jointElements, std::vector<JointElement*>{&other});
    EXPECT_EQ(group.jointElements, std::vector<JointElement*>{&other});
}

TEST_F(JointElementTest, HingeFlagSteps)
{
    struct Case {
        float indicator;
        std::vector<float> values;
        float expected;
    };
    const std::vector<Case> cases = {
        {0.0F, {0.5F}, 0.0F},
        {0.0F, {0.5F, 0.0F}, 0.0F},
        {0.3F, {0.5F}, 0.3F},
        {0.3F, {0.5F, 0.0F}, 0.01F},
        {0.3F, {0.5F, 0.0F, -1.0F}, 0.0F},
        {0.3F, {-1.0F}, 0.0F},
        {0.3F, {-0.2F}, 0.01F},   // smaller magnitude: marker value
        {0.3F, {-0.3F}, 0.01F},   // equal magnitude is not larger
        {-2.0F, {-1.0F}, 0.01F},  // magnitudes compared
        {0.0F, {-1.0F}, 0.0F},
    };
    for (const Case& c : cases) {
        JointElement joint(primary.get(), twin.get());
        joint.hingeIndicator = c.indicator;
        for (float v : c.values) joint.UpdateHingeFlag(&v);
        EXPECT_EQ(joint.hingeIndicator, c.expected)
            << c.indicator << " then " << ::testing::PrintToString(c.values);
    }
    JointElement joint(primary.get(), twin.get());
    joint.hingeIndicator = 0.3F;
    joint.UpdateHingeFlag(nullptr);
    EXPECT_EQ(joint.hingeIndicator, 0.3F);
}

}  // namespace
