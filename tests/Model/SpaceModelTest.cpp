/*
 * Checks how a space node stores its motion and envelopes, how a model registers elements, nodes
 * and groups, and the exact text that the node, spring, SpaceREZ and fixed-end force classes echo.
 * In the node tests, increments add up in the node and an envelope update samples the totals
 * reached so far, so the order of the calls decides the expected extremes. Echo text is compared
 * character by character: Printed catches what a Print method writes to the stream it is given,
 * while the model summary is taken from the echo file of a CapturedRecorder.
 */
#include "Model/ModelTestSupport.h"

#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/FixedEndForce.h"
#include "Model/LinearSpring.h"
#include "Model/SpaceModel.h"
#include "ModelPart/SpaceREZ.h"
#include "Node/SpaceNode.h"
#include "Node/SpaceRestraint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs fn on an in-memory POSIX stream and returns what it wrote, so an expected echo can be
// compared without a file on disk.
std::string Printed(const std::function<void(std::FILE*)>& fn)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    fn(f);
    // Closing flushes the stream and brings buffer and size up to date; they can't be relied on
    // before this, so the string is built afterwards.
    std::fclose(f);
    std::string text(buffer, size);
    // The stream allocated the buffer with malloc and leaves it to the caller; text already holds
    // its own copy.
    std::free(buffer);
    return text;
}

}  // namespace

TEST(SpaceNode, StartsFreeWithTinyMassesAndMovesWithTranslations)
{
    SpaceNode node("n1", 1.0, 2.0, 3.0);
    // Names are stored in upper case, so "n1" comes back as "N1".
    EXPECT_EQ(node.GetName(), "N1");
    EXPECT_EQ(node.GetNodeType(), "3D Node");
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(node.GetMass(k), 1e-6);
        // No restraint has been set yet, so the node must supply one of its own with every code
        // "0".
        EXPECT_EQ(node.GetDOF()->GetCode(k), "0");
    }
    // The arguments are the displacement, velocity and acceleration increments, then the DOF. DOF
    // 3 is a rotation, so the z coordinate stays at 3.0.
    node.AddIncrement(0.1, 0.2, 0.3, 3);
    EXPECT_DOUBLE_EQ(node.GetDisp(3), 0.1);
    EXPECT_DOUBLE_EQ(node.GetCoord(2), 3.0);
    // DOF 2 is a translation and moves the node: 3.0 + 0.1 = 3.1.
    node.AddIncrement(0.1, 0, 0, 2);
    EXPECT_DOUBLE_EQ(node.GetCoord(2), 3.1);
    EXPECT_DOUBLE_EQ(node.GetDispIncr(2), 0.1);
    // The first index of GetResponse picks displacement (0), velocity (1) or acceleration (2), and
    // the second is the DOF; the values are those added to DOF 3 above.
    EXPECT_EQ(node.GetResponse(0, 3), 0.1);
    EXPECT_EQ(node.GetResponse(1, 3), 0.2);
    EXPECT_EQ(node.GetResponse(2, 3), 0.3);
    EXPECT_EQ(node.GetResponse(3, 0), 0.0);
    const double dU[6] = {1, 1, 1, 0, 0, 0};
    node.AddDispIncrements(dU);
    EXPECT_DOUBLE_EQ(node.GetCoord(0), 2.0);
    EXPECT_DOUBLE_EQ(node.GetCoord(1), 3.0);
}

TEST(SpaceNode, EnvelopesStartAtZeroAndRecordTimeOrStep)
{
    SpaceNode node("A", 0, 0, 0);
    const double neg[6] = {-1, -2, -3, -4, -5, -6};
    // The same negative values go in as displacement, velocity and acceleration. The maxima start
    // at zero and are never exceeded, so they keep value 0 and time 0, while the minima take the
    // new values and the time 0.5.
    node.AddIncrements(neg, neg, neg);
    node.UpdateEnvelopeAtTime(0.5);
    double mx[6], tmx[6], mn[6], tmn[6];
    node.GetEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mx[0], 0.0);
    EXPECT_EQ(tmx[0], 0.0);
    EXPECT_EQ(mn[2], -3.0);
    EXPECT_EQ(tmn[2], 0.5);
    node.GetAccelerationEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mn[5], -6.0);
    const double pos[6] = {5, 0, 0, 0, 0, 0};
    // Displacement 0 becomes -1 + 5 = 4, above the zero maximum. The step number 3 is then stored
    // in the same array that held times, as 3.0.
    node.AddDispIncrements(pos);
    node.UpdateEnvelopeAtStep(3);
    node.GetEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mx[0], 4.0);
    EXPECT_EQ(tmx[0], 3.0);
    node.ZeroVelocityAcceleration();
    EXPECT_EQ(node.GetVel(0), 0.0);
    EXPECT_EQ(node.GetAcc(5), 0.0);
}

// A node moved by displacements only (a static run, or a dynamic tracer's zero velocity and
// acceleration increments) shows zero velocities and accelerations and their zero envelopes; the
// first increment with a velocity or acceleration, even a negative zero, is kept as given, and
// the envelopes follow from that update on.
TEST(SpaceNode, VelocityAndAccelerationAppearWithTheFirstDynamicIncrement)
{
    SpaceNode node("m", 0, 0, 0);
    node.AddIncrement(0.25, 0.0, 0.0, 0);
    // Here the value comes first and the DOF second: y moves from 0 to -0.5, which is also the
    // minimum checked below.
    node.AddDispIncrement(-0.5, 1);
    node.UpdateEnvelopeAtTime(0.5);
    // Clearing before any dynamic increment has arrived must be harmless and leave the
    // displacements alone.
    node.ZeroVelocityAcceleration();
    double mx[6], tmx[6], mn[6], tmn[6];
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(node.GetVel(k), 0.0);
        EXPECT_EQ(node.GetAcc(k), 0.0);
        EXPECT_EQ(node.GetVelIncr(k), 0.0);
        EXPECT_EQ(node.GetAccIncr(k), 0.0);
    }
    EXPECT_EQ(node.GetDisp(0), 0.25);
    EXPECT_EQ(node.GetCoord(1), -0.5);
    node.GetEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mx[0], 0.25);
    EXPECT_EQ(tmx[0], 0.5);
    EXPECT_EQ(mn[1], -0.5);
    EXPECT_EQ(tmn[1], 0.5);
    node.GetVelocityEnvelope(mx, tmx, mn, tmn);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(mx[k] == 0.0 && tmx[k] == 0.0 && mn[k] == 0.0 && tmn[k] == 0.0) << k;

    // A negative zero is a value of its own: the increments keep its sign.
    node.AddIncrement(0.0, -0.0, 0.0, 2);
    // A plain comparison can't tell -0.0 from 0.0, so the sign bit is read. The acceleration
    // increment was a positive zero and must not pick up the sign.
    EXPECT_TRUE(std::signbit(node.GetVelIncr(2)));
    EXPECT_FALSE(std::signbit(node.GetAccIncr(2)));

    // DOF 4 gets velocity 2 and acceleration -3, DOF 5 velocity -1 and acceleration 0.5, so both
    // envelopes gain a maximum and a minimum, all at time 1.5.
    node.AddIncrement(0.0, 2.0, -3.0, 4);
    node.AddIncrement(0.0, -1.0, 0.5, 5);
    node.UpdateEnvelopeAtTime(1.5);
    EXPECT_EQ(node.GetVel(4), 2.0);
    EXPECT_EQ(node.GetAccIncr(4), -3.0);
    node.GetVelocityEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mx[4], 2.0);
    EXPECT_EQ(tmx[4], 1.5);
    EXPECT_EQ(mn[5], -1.0);
    EXPECT_EQ(tmn[5], 1.5);
    EXPECT_EQ(tmx[0], 0.0);  // still zero: never exceeded
    node.GetAccelerationEnvelope(mx, tmx, mn, tmn);
    EXPECT_EQ(mn[4], -3.0);
    EXPECT_EQ(tmn[4], 1.5);
    EXPECT_EQ(mx[5], 0.5);
    node.ZeroVelocityAcceleration();
    EXPECT_EQ(node.GetVel(4), 0.0);
    EXPECT_EQ(node.GetAcc(4), 0.0);
    // Clearing velocity and acceleration leaves the accumulated displacement as it was.
    EXPECT_EQ(node.GetDisp(0), 0.25);
}

TEST(SpaceNode, EchoLineWithRestraintCodes)
{
    SpaceNode node("n7", 1.5, -2.0, 0.0);
    // A code can be a name as well as 0 or -1; "n2" is echoed in upper case like the node's own
    // name.
    SpaceRestraint r("n7", {"0", "-1", "n2", "0", "0", "-1"});
    // The restraint lives on the stack, so the node must not delete it.
    node.SetDOF(&r);
    // The coordinates take 13 columns each. The first code takes 7 and the other five take 5 each,
    // so a change of any width breaks this comparison.
    EXPECT_EQ(Printed([&](std::FILE* f) { node.Print(f); }), "   N7   "
                                                             "    1.500E+00"
                                                             "   -2.000E+00"
                                                             "    0.000E+00"
                                                             "      0"
                                                             "   -1"
                                                             "   N2"
                                                             "    0"
                                                             "    0"
                                                             "   -1"
                                                             "\n");
}

TEST(SpaceModel, SummaryTableAndCountsFollowTheLists)
{
    // Declared before the model so that it is destroyed after it, since the model is built on this
    // recorder.
    CapturedRecorder cap;
    SpaceModel model(*cap.recorder);
    EXPECT_EQ(model.modelType, "3D Model");
    model.AddNode(new SpaceNode("1", 0, 0, 0));
    model.AddNode(new SpaceNode("2", 1, 0, 0));
    model.AddElement(new AxialSpringElement("e1", model.nodes[0], model.nodes[1], 1.0, 1, 0, 0, "en", "G1"));
    // Gathers the group names from the elements: "en" and "G1" give the one energy group and one
    // force group in the last summary line.
    model.BuildGroups();
    // PrintSummary writes to the recorder's echo file by itself, so the stream passed to the
    // lambda is ignored; EchoOf returns just the text added by the call.
    const std::string text = cap.EchoOf([&](std::FILE*) { model.PrintSummary(); });
    EXPECT_EQ(text, "   Model Type             :   3D Model\n"
                    "   Num. of Nodes          :          2    Num. of Materials     :          0\n"
                    "   Num. of Fibers         :          0    Num. of InterSurfaces :          0\n"
                    "   Num. of Sections       :          0    Num. of RigidEndZones :          0\n"
                    "   Num. of Elements       :          1    Num. of ElementLoads  :          0\n"
                    "   Num. of ElemLoadCases  :          0    Num. of LoadPatterns  :          0\n"
                    "   Num. of Energy Groups  :          1    Num. of Force Groups  :          1\n");
    EXPECT_EQ(model.SearchNode("2"), 1);
    // An absent name gives the size of the list, here 2, not -1.
    EXPECT_EQ(model.SearchNode("x"), 2);
    EXPECT_EQ(model.nodeOutInterval, 1);
    EXPECT_EQ(model.nodeFileMode, 2);
    EXPECT_EQ(model.outFlag, 0);
}

TEST(GroupData, BuildGroupsRegistersFirstAppearanceIgnoringCase)
{
    CapturedRecorder cap;
    SpaceModel model(*cap.recorder);
    model.AddNode(new SpaceNode("1", 0, 0, 0));
    Node* n = model.nodes[0];
    // Both ends can be the same node because this test uses just the group names. The energy names
    // are E1, 0, e1, 0 and the force names A, b, a, 0; "0" means no group, which leaves one energy
    // group and two force groups.
    model.AddElement(new AxialSpringElement("a", n, n, 1, 1, 0, 0, "E1", "A"));
    model.AddElement(new AxialSpringElement("b", n, n, 1, 1, 0, 0, "0", "b"));
    model.AddElement(new AxialSpringElement("c", n, n, 1, 1, 0, 0, "e1", "a"));
    model.AddElement(new AxialSpringElement("d", n, n, 1, 1, 0, 0, "0", "0"));
    model.BuildGroups();
    GroupData& g = model.groupData;
    EXPECT_EQ(g.numForceGroups, 2);
    EXPECT_EQ(g.forceGroupNames[0], "A");
    EXPECT_EQ(g.forceGroupNames[1], "B");
    EXPECT_EQ(g.FindForceGroup("B"), 1);
    EXPECT_EQ(g.FindForceGroup("0"), -1);
    EXPECT_EQ(g.numEnergyGroups, 1);
    // Force and energy group names are separate registries.
    EXPECT_EQ(g.FindEnergyGroup("E1"), 0);
    EXPECT_EQ(g.FindForceGroup("e1"), -1);
    EXPECT_EQ(g.FindEnergyGroup("a"), -1);
    g.forceSumX[1] = 3;
    g.energySum[0] = 7;
    // Clears the force sums but must keep the energies, because elements add the work of each
    // update to energySum.
    g.ZeroForceSums();
    EXPECT_EQ(g.forceSumX[1], 0.0);
    EXPECT_EQ(g.energySum[0], 7.0);
}

TEST(LinearSpring, EchoListsOnlyPositiveCouplingTerms)
{
    Matrix k;
    k.Resize(6, 6);
    for (int i = 0; i < 6; ++i) k(i, i) = i + 1;
    // A negative coupling term is stored but left out of the echo, so the off-diagonal line shows
    // just the 3 at row uz, column ux, as Kuzux.
    k(1, 0) = -5;
    k(2, 0) = 3;
    k(0, 2) = 99;  // upper triangle is not used
    LinearSpring s("n1", k);
    EXPECT_EQ(s.GetStiffness(2, 0), 3.0);
    EXPECT_EQ(Printed([&](std::FILE* f) { s.Print(f); }), "   N1   "
                                                          "   1.000E+00"
                                                          "   2.000E+00"
                                                          "   3.000E+00"
                                                          "   4.000E+00"
                                                          "   5.000E+00"
                                                          "   6.000E+00\n"
                                                          "          Off Diag.: Kuzux=3.00000E+00 \n");
    Matrix d;
    d.Resize(6, 6);
    d(0, 0) = 1;
    // With no positive coupling term the off-diagonal line is missing altogether, while zero
    // diagonal terms are still printed.
    LinearSpring diag("n2", d);
    EXPECT_EQ(Printed([&](std::FILE* f) { diag.Print(f); }), "   N2   "
                                                             "   1.000E+00"
                                                             "   0.000E+00"
                                                             "   0.000E+00"
                                                             "   0.000E+00"
                                                             "   0.000E+00"
                                                             "   0.000E+00\n");
}

TEST(SpaceREZ, EchoLine)
{
    const double v[6] = {0.1, 0.2, 0, 0, 0.3, 0.4};
    SpaceREZ z("r1", v);
    // The six lengths keep their input order, and zeros are echoed like other values.
    EXPECT_EQ(z.lengths[4], 0.3);
    EXPECT_EQ(Printed([&](std::FILE* f) { z.Print(f); }), "   R1   "
                                                          "   1.000E-01"
                                                          "   2.000E-01"
                                                          "   0.000E+00"
                                                          "   0.000E+00"
                                                          "   3.000E-01"
                                                          "   4.000E-01\n");
}

TEST(FixedEndForce, StoresValuesAndEchoesThemNegated)
{
    const double v[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    FixedEndForce f("f1", 0, v);
    // The twelve inputs run forces then moments at I, then the same at J. Storage splits them into
    // two columns of six, so inputs 7 to 9 become force rows 3 to 5 and inputs 4 to 6 moment rows
    // 0 to 2.
    const double forces[6] = {1, 2, 3, 7, 8, 9}, moments[6] = {4, 5, 6, 10, 11, 12};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(f.GetForces()(k, 0), forces[k]);
        EXPECT_EQ(f.GetMoments()(k, 0), moments[k]);
    }
    // The echo returns to the input order with every sign reversed, so 1 prints as -1.000E+00. The
    // first value after each "I:" or "J:" is one column narrower than the rest.
    EXPECT_EQ(Printed([&](std::FILE* file) { f.Print(file); }), "   F1   "
                                                                "   FixedEndForce"
                                                                "  I:"
                                                                " -1.000E+00"
                                                                "  -2.000E+00"
                                                                "  -3.000E+00"
                                                                "  -4.000E+00"
                                                                "  -5.000E+00"
                                                                "  -6.000E+00\n"
                                                                "             Local-Dir.   J:"
                                                                " -7.000E+00"
                                                                "  -8.000E+00"
                                                                "  -9.000E+00"
                                                                "  -1.000E+01"
                                                                "  -1.100E+01"
                                                                "  -1.200E+01\n");
    // The second argument chooses the direction label: 0 gave Local-Dir. above and 1 gives
    // Global-Dir., with one space less so that "J:" stays in the same column.
    FixedEndForce g("g", 1, v);
    EXPECT_NE(Printed([&](std::FILE* file) { g.Print(file); }).find("             Global-Dir.  J:"), std::string::npos);
    ElemLoadCase c("case");
    c.AddLoad(&f, 1.0);
    // Adding the same load again makes a second entry with its own factor instead of merging the
    // two. The load is a stack object, so the case must not delete it.
    c.AddLoad(&f, 0.5);
    EXPECT_EQ(c.GetName(), "CASE");
    EXPECT_EQ(c.numLoads, 2);
    EXPECT_EQ(c.factors[1], 0.5);
}
