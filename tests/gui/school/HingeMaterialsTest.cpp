/*
 * Checks the helpers that name a hinge's materials and write numbers into their parameter lists.
 * The writers take a material pointer, which may be null, and answer with a WriteResult instead of
 * throwing; Explain turns that result and the material's name into a sentence for the user. The
 * tests build materials directly, write to them and compare the full list afterwards, because a
 * refused write must leave every value as it was.
 */
#include "school/HingeMaterials.h"

#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweightFactory.h"
#include "school/support/SectionStores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using HingeMaterials::WriteResult;

// The twenty parameters of an elastic hinge: four leading values, then eight pairs. The two
// members of each pair are equal (100, 100 up to -400, -400), so all eight points lie on one
// straight line through the origin.
const std::vector<double> ElasticHinge{250998, 280, 0.2,  1,    100,  100,  200,  200,  300,  300,
                                       400,    400, -100, -100, -200, -200, -300, -300, -400, -400};

class HingeMaterialsTest : public EmptySectionStoresTest {};

TEST_F(HingeMaterialsTest, NamesFollowTheTagInSlotOrder)
{
    const std::vector<std::string> expected{"C1_Mat_Mz_i", "C1_Mat_Mz_j", "C1_Mat_My_i", "C1_Mat_My_j", "C1_Mat_Vy_i",
                                            "C1_Mat_Vy_j", "C1_Mat_Vz_i", "C1_Mat_Vz_j", "C1_Mat_P_T"};
    // The index is cast to the slot, so this pins the numeric order of the enumeration. Each slot
    // below HingeSlotCount reads an entry of the list above, so a new slot needs its name added
    // there.
    for (int i = 0; i < SectionFlyweight::HingeSlotCount; ++i)
        EXPECT_EQ(HingeMaterials::Name("C1", static_cast<SectionFlyweight::HingeSlot>(i)), expected[i]);
}

// One table over the checked backbone writer: only a Fracture02 record with twenty parameters
// takes the values, all or none.
TEST_F(HingeMaterialsTest, BackboneWriterTakesOnlyFiniteValuesIntoATwentyParameterFracture02)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> points{1, 1, 2, 1.1, 3, 0.2, 30, 0.2};

    struct Case {
        const char* what;
        std::string kind;  // "Fracture02", "Elastic", "Fracture" or "" for none
        std::size_t first;
        std::vector<double> values;
        WriteResult result;
    };
    // A write fits when first plus the number of values is at most 20: 13 + 8 = 21 is refused. The
    // start at 25 is a case of its own because 20 - 25 in unsigned arithmetic wraps to a huge
    // number and would seem to leave room.
    const std::vector<Case> cases{
        {"points into a hinge", "Fracture02", HingeMaterials::Bx, points, WriteResult::Written},
        {"the last eight", "Fracture02", HingeMaterials::NegBx, points, WriteResult::Written},
        {"a user's Elastic record of the name", "Elastic", HingeMaterials::Bx, points, WriteResult::NotFracture},
        {"an older Fracture record", "Fracture", HingeMaterials::Bx, points, WriteResult::NotFracture},
        {"one past the list", "Fracture02", 13, points, WriteResult::PastList},
        {"a start past the list", "Fracture02", 25, {1.0}, WriteResult::PastList},
        {"no number in the middle", "Fracture02", HingeMaterials::Bx, {1, 1, nan, 1}, WriteResult::NotFinite},
        {"an infinite last value", "Fracture02", HingeMaterials::Bx, {1, 1, 2, -inf}, WriteResult::NotFinite},
        {"an empty slot", "", HingeMaterials::Bx, points, WriteResult::NoMaterial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MaterialFlyweight> material;
        if (c.kind == "Fracture02")
            material = std::make_unique<FractureSecondFlyweight>("C1_Mat_Mz_i", 250998, 280, 0.2f, 1);
        if (c.kind == "Elastic") material = std::make_unique<ElasticFlyweight>("C1_Mat_Mz_i", 2.0e5, 0.3);
        if (c.kind == "Fracture") material = std::make_unique<FractureFlyweight>("C1_Mat_Mz_i");
        // Taken from the material rather than typed in, since 0.2f widened to double is about
        // 0.200000003 and would not equal 0.2 exactly.
        const std::vector<double> before = material ? material->GetParameters() : std::vector<double>{};

        EXPECT_EQ(HingeMaterials::WriteFractureParameters(material.get(), c.first, c.values), c.result);

        // The empty kind leaves the pointer null; only the result can be checked.
        if (!material) continue;
        // Starts as the old list and changes only for Written. In the two NotFinite cases good
        // values stand before the bad one, so a writer that stored as it checked would fail here.
        std::vector<double> expected = before;
        if (c.result == WriteResult::Written)
            for (std::size_t i = 0; i < c.values.size(); ++i) expected[c.first + i] = c.values[i];
        EXPECT_EQ(material->GetParameters(), expected);
    }
}

TEST_F(HingeMaterialsTest, SingleValueWriterReachesAnyKindButNeverPastItsListOrWithNoNumber)
{
    ElasticFlyweight elastic("C1_Mat_Vy_j", 2.0e5, 0.2);
    EXPECT_EQ(HingeMaterials::WriteParameter(&elastic, 0, 250998.0), WriteResult::Written);
    // An Elastic record has two parameters, at 0 and 1, so index 2 is the first one past its list.
    EXPECT_EQ(HingeMaterials::WriteParameter(&elastic, 2, 1.0), WriteResult::PastList);
    EXPECT_EQ(HingeMaterials::WriteParameter(&elastic, 1, std::nan("")), WriteResult::NotFinite);
    EXPECT_EQ(HingeMaterials::WriteParameter(nullptr, 0, 1.0), WriteResult::NoMaterial);
    // Only the first write took effect; the refused NaN left 0.2 in place.
    EXPECT_EQ(elastic.GetParameters(), (std::vector<double>{250998.0, 0.2}));
}

TEST_F(HingeMaterialsTest, ExplanationsNameTheMaterial)
{
    EXPECT_EQ(HingeMaterials::Explain(WriteResult::NotFracture, "C1_Mat_Mz_i"),
              "C1_Mat_Mz_i is not a Fracture02 material with twenty parameters: left unchanged");
    EXPECT_EQ(HingeMaterials::Explain(WriteResult::NotFinite, "C1_Mat_Vy_i"),
              "C1_Mat_Vy_i would receive a value that is not a number: left unchanged");
    // Success has no explanation, so an empty text means there is nothing to report.
    EXPECT_EQ(HingeMaterials::Explain(WriteResult::Written, "C1_Mat_Vy_i"), "");
}

TEST_F(HingeMaterialsTest, ElasticBackboneRestoresAFracture02AndLeavesItsFirstFourAlone)
{
    FractureSecondFlyweight hinge("C1_Mat_Vz_i", 250998, 280, 0.2f, 1);
    // All sixteen values differ from the elastic ones at the same place, so a value the restore
    // missed would show.
    const std::vector<double> yielding{1, 1, 1, 1, 4.5, 0, 45, 0, -1, -1, -1, -1, -4.5, 0, -45, 0};
    ASSERT_EQ(HingeMaterials::WriteFractureParameters(&hinge, HingeMaterials::Bx, yielding), WriteResult::Written);
    // Moved off its constructed value so the test can tell a parameter left alone from one reset
    // to a default.
    hinge.SetParameter(HingeMaterials::Fy, 35.5);

    EXPECT_EQ(HingeMaterials::WriteElasticBackbone(&hinge), WriteResult::Written);

    std::vector<double> expected = ElasticHinge;
    expected[HingeMaterials::Fy] = 35.5;
    const std::vector<double> got = hinge.GetParameters();
    ASSERT_EQ(got.size(), 20u);
    // The tolerance is relative, one millionth of the expected value, which absorbs the float
    // rounding of 0.2f. It would be zero for an expected 0, but the list holds none.
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6 * std::abs(expected[i])) << i;
}

}  // namespace
