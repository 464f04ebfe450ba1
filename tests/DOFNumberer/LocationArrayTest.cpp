// Elements keep the model positions of their nodes so that numbering and location arrays need
// no search; a kept position that does not hold the element's node (never set, wrong, out of
// range) must not lead to another node's equations.

#include "Model/ModelTestSupport.h"

#include "DOFNumberer/PlainNumberer.h"
#include "DOFNumberer/RCMNumberer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LocationArrays, HoldEachElementsOwnNodesEquationsWhateverPositionsItKept)
{
    ModelFixture f;
    for (const char* name : {"A", "B", "C", "D"}) f.AddNode(name, 0, 0, 0);
    struct Case {
        const char* tag;
        int i, j;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"RIGHT", 0, 2, {0, 2}},         {"SWAPPED", 2, 1, {1, 2}}, {"NEVER SET", 1, 3, {}},
        {"OUT OF RANGE", 3, 0, {7, -1}}, {"TOO FEW", 1, 2, {1}},
    };
    std::vector<AxialSpringElement*> elements;
    for (const Case& c : cases) {
        elements.push_back(f.AddSpring(c.tag, c.i, c.j, 1.0));
        elements.back()->SetNodePositions(c.kept);
    }
    PlainNumberer numberer(*f.cap.recorder);
    int numEq = 0;
    numberer.Number(numEq, f.model.nodes, f.model.elements, f.model.constraints);
    ASSERT_EQ(numEq, 24);
    numberer.SetLocationArrays(f.model.elements, f.model.numElements, f.model.nodes);
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.tag);
        // Plain numbering of free nodes: node m has the equations 6m + 1 to 6m + 6.
        const std::vector<int> expected = {6 * c.i + 1, 6 * c.i + 2, 6 * c.i + 3,
                                           6 * c.j + 1, 6 * c.j + 2, 6 * c.j + 3};
        EXPECT_EQ(elements[k]->GetLocationArray(), expected);
        EXPECT_EQ(elements[k]->GetNodePositions(), (std::vector<int>{c.i, c.j}));
    }
}

TEST(LocationArrays, RCMOrderDoesNotDependOnTheKeptPositions)
{
    // A chain E - A - D - B - C listed out of order, so that positions matter.
    auto number = [](bool wrongPositions) {
        ModelFixture f;
        for (const char* name : {"A", "B", "C", "D", "E"}) f.AddNode(name, 0, 0, 0);
        const int chain[] = {4, 0, 3, 1, 2};
        for (int k = 0; k + 1 < 5; ++k) {
            AxialSpringElement* e = f.AddSpring("S" + std::to_string(k), chain[k], chain[k + 1], 1.0);
            e->SetNodePositions(wrongPositions ? std::vector<int>{chain[k + 1], chain[k]}
                                               : std::vector<int>{chain[k], chain[k + 1]});
        }
        RCMNumberer numberer(*f.cap.recorder);
        int numEq = 0;
        numberer.Number(numEq, f.model.nodes, f.model.elements, f.model.constraints);
        return numberer.GetPermutation();
    };
    const std::vector<int> order = number(false);
    EXPECT_EQ(number(true), order);
    // A path is ordered along itself, from one end to the other.
    const std::vector<int> forward = {4, 0, 3, 1, 2}, backward = {2, 1, 3, 0, 4};
    EXPECT_TRUE(order == forward || order == backward) << ::testing::PrintToString(order);
}
