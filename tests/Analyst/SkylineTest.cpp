#include "Model/ModelTestSupport.h"

#include "Constraint/Diaphragm.h"
#include "DOFNumberer/PlainNumberer.h"
#include "DOFNumberer/RCMNumberer.h"
#include "Model/LinearSpring.h"
#include "Utility/EngineExit.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

void NumberPlain(ModelFixture& f)
{
    SpaceAnalyst& a = f.Analyst();
    a.SetNumberer(std::make_unique<PlainNumberer>(*f.cap.recorder));
    a.NumberEquations();
}

Matrix SpringMatrix(std::initializer_list<std::tuple<int, int, double>> terms)
{
    Matrix k;
    k.Resize(6, 6);
    for (auto [i, j, v] : terms) k(i, j) = v;
    return k;
}

}  // namespace

TEST(Skyline, LayoutOfThreeEquationsWithTopsOneOneTwo)
{
    // Node A: UX only; node B: UX and RX. The element couples equations 1 and 2, a spring at B
    // couples 2 and 3: column tops (1, 1, 2).
    ModelFixture f;
    f.AddNode("A", 0, 0, 0, FreeOnly({0}));
    f.AddNode("B", 1, 0, 0, FreeOnly({0, 3}));
    f.AddSpring("e", 0, 1, 1.0);
    f.model.AddSpring(new LinearSpring("B", SpringMatrix({{3, 0, 2.0}})));
    NumberPlain(f);
    SpaceAnalyst& a = f.Analyst();
    EXPECT_EQ(a.GetNumEquations(), 3);
    EXPECT_EQ(a.GetColumnTop(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(a.GetKAddressIndex(), (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(a.GetStorageSize(), 5);
    EXPECT_EQ(a.GetMaxColumnHeight(), 2);
    // K(1, 2) at 3 and K(2, 2) at 4.
    EXPECT_EQ(a.GetKAddressIndex()[2] + 1, 3);
    EXPECT_EQ(a.GetKAddressIndex()[2] + 2, 4);
}

TEST(Skyline, TwoUncoupledEquationsShareAddressZero)
{
    ModelFixture f;
    f.AddNode("A", 0, 0, 0, FreeOnly({0}));
    f.AddNode("B", 0, 0, 0, FreeOnly({0}));
    NumberPlain(f);
    EXPECT_EQ(f.Analyst().GetStorageSize(), 2);
    EXPECT_EQ(f.Analyst().GetKAddressIndex(), (std::vector<std::int64_t>{0, 0}));
}

TEST(Skyline, ElementJoiningEquationsThreeAndSevenGivesHeightFive)
{
    // Seven single-DOF nodes; the element joins nodes 3 and 7.
    ModelFixture f;
    for (int k = 1; k <= 7; ++k) f.AddNode(std::to_string(k), 0, 0, 0, FreeOnly({0}));
    f.AddSpring("e", 2, 6, 1.0);
    NumberPlain(f);
    EXPECT_EQ(f.Analyst().GetColumnTop()[6], 3);
    EXPECT_EQ(f.Analyst().GetMaxColumnHeight(), 5);
    EXPECT_EQ(f.Analyst().GetStorageSize(), 6 + 5);
}

// Spring coupling (UY, UX) at a node with both free: which terms take a place in the profile.
struct SpringCase {
    double term;
    int storage;
};

void PrintTo(const SpringCase& c, std::ostream* os) { *os << "term " << c.term << ", storage " << c.storage; }

class SpringSkyline : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringSkyline, CouplingAboveTheThresholdReservesItsEntry)
{
    ModelFixture f;
    f.AddNode("A", 0, 0, 0, FreeOnly({0, 1}));
    f.model.AddSpring(new LinearSpring("a", SpringMatrix({{0, 0, 1.0}, {1, 1, 1.0}, {1, 0, GetParam().term}})));
    NumberPlain(f);
    EXPECT_EQ(f.Analyst().GetStorageSize(), GetParam().storage) << GetParam().term;
}

INSTANTIATE_TEST_SUITE_P(Terms, SpringSkyline,
                         ::testing::Values(SpringCase{2e-10, 3}, SpringCase{1e-10, 2}, SpringCase{0.0, 2},
                                           SpringCase{-1e-11, 2},
                                           // A negative coupling is a real stiffness term: it keeps its place.
                                           SpringCase{-5.0, 3}));

TEST(Skyline, DiaphragmCouplesPlanarDOFsOfMasterAndSlave)
{
    ModelFixture f;
    f.AddNode("M", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.AddNode("X", 0, 0, 0, FreeOnly({0}));
    f.AddNode("S", 1, 0, 1, FreeOnly({0, 2, 4}));
    f.model.AddConstraint(new Diaphragm("d", 1, 0, {2}, "M", {"S"}));
    NumberPlain(f);
    // Equations: M 1..3, X 4, S 5..7; S's columns reach up to row 1.
    EXPECT_EQ(f.Analyst().GetColumnTop(), (std::vector<int>{1, 1, 1, 4, 1, 1, 1}));
}

TEST(Skyline, SpringOnANodeTheModelDoesNotHoldIsFatal)
{
    ModelFixture f;
    f.AddNode("A", 0, 0, 0);
    f.model.AddSpring(new LinearSpring("Q", SpringMatrix({{0, 0, 1.0}})));
    EXPECT_THROW(f.Analyst(), EngineExit);  // the constructor's numbering reaches the spring
    EXPECT_NE(f.cap.err.str().find("Spring assigned error!\nNode: Q doesn't exist!\nExit execute!"), std::string::npos)
        << f.cap.err.str();
}

TEST(Skyline, NoFreeDegreeOfFreedomIsFatal)
{
    ModelFixture f;
    f.AddNode("A", 0, 0, 0, FreeOnly({}));
    EXPECT_THROW(f.Analyst(), EngineExit);
    const std::string text = "No free degree of freedom exists! Please check nodal data!\nExit execute!";
    EXPECT_NE(f.cap.err.str().find(text), std::string::npos) << f.cap.err.str();
    EXPECT_NE(f.cap.Echo().find(text), std::string::npos);
}

TEST(NumberingChoice, ReverseCuthillMcKeeShortensABadlyNumberedChain)
{
    // Six nodes in a chain 0-3-1-5-2-4 of springs on the three translations.
    ModelFixture f;
    for (int k = 0; k < 6; ++k) f.AddNode(std::to_string(k), k, 0, 0);
    const int chain[6] = {0, 3, 1, 5, 2, 4};
    for (int k = 0; k < 5; ++k) f.AddSpring("e" + std::to_string(k), chain[k], chain[k + 1], 1.0);
    SpaceAnalyst& a = f.Analyst();
    // Numbered along the chain: the first node's columns 1, 2, 3, 1, 1, 1; every next node's
    // translations reach the previous node's UX: 7, 8, 9, then 1, 1, 1.
    EXPECT_EQ(a.GetStorageSize(), (1 + 2 + 3 + 3) + 5 * (7 + 8 + 9 + 3));
    EXPECT_NE(dynamic_cast<RCMNumberer*>(a.GetNumberer()), nullptr);
    const auto& order = dynamic_cast<RCMNumberer*>(a.GetNumberer())->GetPermutation();
    const bool forward = std::equal(order.begin(), order.end(), chain);
    const bool backward = std::equal(order.rbegin(), order.rend(), chain);
    EXPECT_TRUE(forward || backward);
    // The plain numbering of the same model needs more.
    a.SetNumberer(std::make_unique<PlainNumberer>(*f.cap.recorder));
    a.NumberEquations();
    EXPECT_GT(a.GetStorageSize(), 144);
}

TEST(NumberingChoice, EqualStorageKeepsReverseCuthillMcKee)
{
    ModelFixture f;
    f.AddNode("A", 0, 0, 0);
    f.AddNode("B", 1, 0, 0);
    f.AddSpring("e", 0, 1, 1.0);
    EXPECT_NE(dynamic_cast<RCMNumberer*>(f.Analyst().GetNumberer()), nullptr);
    EXPECT_EQ(f.Analyst().GetNumEquations(), 12);
}

TEST(NumberingChoice, PlainIsKeptWhenStrictlySmaller)
{
    // A grid numbered row by row is already good; whichever numbering wins, the kept one is
    // never larger than the plain one.
    ModelFixture f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) f.AddNode(std::to_string(3 * r + c), c, r, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (c < 2) f.AddSpring("h" + std::to_string(3 * r + c), 3 * r + c, 3 * r + c + 1, 1.0);
            if (r < 2) f.AddSpring("v" + std::to_string(3 * r + c), 3 * r + c, 3 * r + c + 3, 1.0, 0, 1, 0);
        }
    SpaceAnalyst& a = f.Analyst();
    const int kept = a.GetStorageSize();
    const bool rcm = dynamic_cast<RCMNumberer*>(a.GetNumberer()) != nullptr;
    a.SetNumberer(std::make_unique<PlainNumberer>(*f.cap.recorder));
    a.NumberEquations();
    EXPECT_LE(kept, a.GetStorageSize());
    if (!rcm) {
        EXPECT_EQ(kept, a.GetStorageSize());
    }
}
