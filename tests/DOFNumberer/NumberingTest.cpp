/*
 * Checks how model nodes get their equation numbers, first in plain model order and then in the
 * order RCMNumberer finds. The tests build a small model, let a numberer fill its DOF table and
 * equation count, and compare both with tables worked out by hand; some call RCMNumberer::Order
 * directly on lists of cells. In these tables 0 stands for a DOF without an equation, and
 * equations count from 1. Input that cannot be numbered must throw EngineExit with a message
 * naming the culprit.
 */
#include "Model/ModelTestSupport.h"

#include "Constraint/Diaphragm.h"
#include "DOFNumberer/PlainNumberer.h"
#include "DOFNumberer/RCMNumberer.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

namespace {

using Codes = std::array<std::string, 6>;

// Numbers the fixture's model with the numberer and returns the table as integers.
std::vector<std::array<int, 6>> Numbered(ModelFixture& f, DOFNumberer& numberer, int& numEq)
{
    // The numberer fills numEq and its own table in this call, so the table can be read only after
    // it.
    numberer.Number(numEq, f.model.nodes, f.model.elements, f.model.constraints);
    std::vector<std::array<int, 6>> rows;
    for (int m = 0; m < f.model.numNodes; ++m) {
        std::array<int, 6> row{};
        for (int v = 0; v < 6; ++v) row[v] = ModelFixture::Eq(numberer.GetDOFIDTable(), m, v);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Nodes added without codes have all six DOFs free, so two nodes give 2 * 6 = 12 equations.
TEST(PlainNumberer, NumbersFreeDOFsNodeByNodeInModelOrder)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0);
    f.AddNode("2", 1, 0, 0);
    PlainNumberer numberer(*f.cap.recorder);
    // Starts at a value no numbering gives, so a count left unset would show.
    int n = -1;
    const auto t = Numbered(f, numberer, n);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(t[0], (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t[1], (std::array<int, 6>{7, 8, 9, 10, 11, 12}));
}

// Ties: each case lists the codes of up to three nodes and the expected table.
struct TieCase {
    const char* label;
    std::vector<Codes> codes;
    int numEq;
    std::vector<std::array<int, 6>> table;
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter;
// otherwise it would fall back on dumping the struct's bytes.
void PrintTo(const TieCase& c, std::ostream* os) { *os << c.label; }

class TieNumbering : public ::testing::TestWithParam<TieCase> {};

// Builds one node per row of codes, all at the origin, since plain numbering looks at codes and
// model order and not at coordinates.
TEST_P(TieNumbering, SharesOrDropsEquationsAsTheCodesSay)
{
    const TieCase& c = GetParam();
    ModelFixture f;
    // Three names are enough for the cases below; a case with more nodes needs more names here, or
    // the loop reads past the array.
    const char* names[] = {"A", "B", "C"};
    for (std::size_t k = 0; k < c.codes.size(); ++k) f.AddNode(names[k], 0, 0, 0, c.codes[k]);
    PlainNumberer numberer(*f.cap.recorder);
    int n = 0;
    // This call also sets n, so it has to come before the check of the count.
    EXPECT_EQ(Numbered(f, numberer, n), c.table) << c.label;
    EXPECT_EQ(n, c.numEq) << c.label;
}

// A code of "0" is a free DOF, "-1" a fixed one, and a node's name ties the DOF to the same DOF of
// that node. In the last case A's UX takes equation 1, B and C share it, and C's free UY takes 2,
// so three nodes need just two equations.
INSTANTIATE_TEST_SUITE_P(Ties, TieNumbering,
                         ::testing::Values(
                             // B's UX shares A's UX, which A numbered first.
                             TieCase{"tie to earlier node",
                                     {{"0", "-1", "-1", "-1", "-1", "-1"}, {"A", "0", "-1", "-1", "-1", "-1"}},
                                     2,
                                     {{1, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}}},
                             // A's UX names B: the number is given when A is reached, for both.
                             TieCase{"tie to later node, named in lower case",
                                     {{"b", "0", "-1", "-1", "-1", "-1"}, {"0", "-1", "-1", "-1", "-1", "-1"}},
                                     2,
                                     {{1, 2, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}},
                             TieCase{"tied to a fixed DOF is fixed",
                                     {{"-1", "0", "-1", "-1", "-1", "-1"}, {"A", "0", "-1", "-1", "-1", "-1"}},
                                     2,
                                     {{0, 1, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}}},
                             TieCase{"mutual tie",
                                     {{"B", "-1", "-1", "-1", "-1", "-1"}, {"A", "-1", "-1", "-1", "-1", "-1"}},
                                     1,
                                     {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}},
                             TieCase{"two nodes tied to one",
                                     {{"0", "-1", "-1", "-1", "-1", "-1"},
                                      {"A", "-1", "-1", "-1", "-1", "-1"},
                                      {"A", "0", "-1", "-1", "-1", "-1"}},
                                     2,
                                     {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}}}));

// A tie may reach one step and no further: B tied to the free A is accepted, but C tied to B,
// itself a tied DOF, stops the run. The message names C and the code it was given.
TEST(PlainNumberer, TieToANodeTiedToAThirdNodeIsFatal)
{
    ModelFixture f;
    f.AddNode("A", 0, 0, 0, FreeOnly({0}));
    f.AddNode("B", 0, 0, 0, {"A", "-1", "-1", "-1", "-1", "-1"});
    f.AddNode("C", 0, 0, 0, {"B", "-1", "-1", "-1", "-1", "-1"});
    PlainNumberer numberer(*f.cap.recorder);
    int n = 0;
    EXPECT_THROW(numberer.Number(n, f.model.nodes, f.model.elements, f.model.constraints), EngineExit);
    const std::string text = "Identical nodal DOF is assigned error!\nDOF Command of Node: C\n"
                             "Nodal DOF \"B\" is assigned incorrectly!\nExit execute!";
    EXPECT_NE(f.cap.err.str().find(text), std::string::npos) << f.cap.err.str();
    EXPECT_NE(f.cap.Echo().find(text), std::string::npos);
}

TEST(PlainNumberer, TieToAnUnknownNodeIsFatal)
{
    ModelFixture f;
    // The unknown name stands at the second DOF, between free ones, so the error has to be found
    // on the way through the codes.
    f.AddNode("A", 0, 0, 0, {"0", "Z", "0", "0", "0", "0"});
    PlainNumberer numberer(*f.cap.recorder);
    int n = 0;
    EXPECT_THROW(numberer.Number(n, f.model.nodes, f.model.elements, f.model.constraints), EngineExit);
    EXPECT_NE(f.cap.err.str().find("Identical nodal DOF is assigned error!\nDOF Command of Node: A\n"
                                   "Unknown node: Z\nExit execute!"),
              std::string::npos)
        << f.cap.err.str();
}

TEST(RCMNumberer, PathAndIsolatedNodes)
{
    // 0-1, 1-2: a path needs no root search.
    EXPECT_EQ(RCMNumberer::Order(3, {{0, 1}, {1, 2}}), (std::vector<int>{0, 1, 2}));
    // Node 1 belongs to no cell: it is placed when its index is reached, after 0's component.
    EXPECT_EQ(RCMNumberer::Order(4, {{0, 2}, {2, 3}}), (std::vector<int>{0, 2, 3, 1}));
    // Without cells each node is a component of its own, and index order remains.
    EXPECT_EQ(RCMNumberer::Order(3, {}), (std::vector<int>{0, 1, 2}));
}

// Checks that the result is a permutation, with no node lost or placed twice. It says nothing
// about how good the order is.
TEST(RCMNumberer, EveryNodeAppearsOnceInAGrid)
{
    // 4 x 4 grid of four-node cells, nodes numbered column by column in a scrambled order.
    std::vector<std::vector<int>> cells;
    // Maps a grid position, 4 * r + c, to a node index, so that neighbours in the grid have
    // distant numbers.
    const int perm[16] = {5, 12, 0, 9, 14, 3, 7, 10, 1, 15, 6, 2, 11, 8, 13, 4};
    // Nine cells, each listing its corners in turn around the edge. The first, at r = c = 0, takes
    // positions 0, 1, 5 and 4 and becomes {5, 12, 3, 14}.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            cells.push_back({perm[4 * r + c], perm[4 * r + c + 1], perm[4 * (r + 1) + c + 1], perm[4 * (r + 1) + c]});
    std::vector<int> order = RCMNumberer::Order(16, cells);
    // The loop below reads 16 entries, so a wrong size must end the test here.
    ASSERT_EQ(order.size(), 16u);
    std::sort(order.begin(), order.end());
    // Sixteen sorted entries equal to 0 to 15 leave no room for a duplicate or a gap.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(order[k], k);
}

// Constraints have to count as connections besides elements. There is no element here, so without
// the diaphragm the order would be the plain {0, 1, 2}.
TEST(RCMNumberer, ConstraintsJoinMasterAndSlaves)
{
    ModelFixture f;
    for (const char* name : {"M", "X", "S"}) f.AddNode(name, 0, 0, 0, FreeOnly({0}));
    // Master 0 and slave 2 are joined only through the diaphragm; node 1 is alone.
    f.model.AddConstraint(new Diaphragm("d1", 1, 0, {2}, "M", {"S"}));
    RCMNumberer numberer(*f.cap.recorder);
    int n = 0;
    numberer.Number(n, f.model.nodes, f.model.elements, f.model.constraints);
    EXPECT_EQ(numberer.GetPermutation(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(n, 3);
    // The table's rows follow the model's node order, not the permutation. Node 2 comes second in
    // the permutation and has one free DOF, so its row holds equation 2.
    EXPECT_EQ(ModelFixture::Eq(numberer.GetDOFIDTable(), 2, 0), 2);
}

// The model has one node, so slave index 7 points nowhere and must stop the run before it is
// numbered. The message gives the constraint's name in upper case, D1 for "d1".
TEST(RCMNumberer, ConstraintWithANodeIndexOutsideTheModelIsFatal)
{
    ModelFixture f;
    f.AddNode("M", 0, 0, 0);
    f.model.AddConstraint(new Diaphragm("d1", 1, 0, {7}, "M", {"S"}));
    RCMNumberer numberer(*f.cap.recorder);
    int n = 0;
    EXPECT_THROW(numberer.Number(n, f.model.nodes, f.model.elements, f.model.constraints), EngineExit);
    EXPECT_NE(f.cap.err.str().find("Constraint assigned error!\nConstraint: D1\nNode index 7 is out of range!\n"
                                   "Exit execute!"),
              std::string::npos)
        << f.cap.err.str();
}

TEST(RCMNumberer, ElementNodeMissingFromTheModelIsFatal)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0);
    // This node is made outside the model, so the element's second end has a valid pointer but no
    // place in the model's node list.
    SpaceNode stray("9", 1, 0, 0);
    f.model.AddElement(new AxialSpringElement("e1", f.model.nodes[0], &stray, 1.0));
    RCMNumberer numberer(*f.cap.recorder);
    int n = 0;
    // The numberer looks for the element's nodes among the model's own, and the miss ends the run
    // with the names of both element and node.
    EXPECT_THROW(numberer.Number(n, f.model.nodes, f.model.elements, f.model.constraints), EngineExit);
    EXPECT_NE(f.cap.err.str().find("End Node assigned error in Element E1!\nNode: 9 doesn't exist!\nExit execute!"),
              std::string::npos)
        << f.cap.err.str();
}
