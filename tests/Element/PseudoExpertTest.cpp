// The PseudoExpert element without a database: its location array and its range check, its
// zero matrices, its output record and its echo line.

#include "Element/PseudoExpert.h"
#include "Format/ResultLayout.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"
#include "Recorder/Recorder.h"
#include "Utility/EngineExit.h"
#include "Utility/Matrix.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Members are built in declaration order and destroyed in reverse: the element takes the node's
// address and the recorder held by build, so both must be declared before it.
struct Fixture {
    ModelBuild build{{}};
    SpaceNode node{"N7", 0, 0, 0};
    PseudoExpert element{"p1", &node, {3, 1}, "/tmp/lab", "Exp_2", "4", build.recorder.get(), false};
};

// Two nodes, equations 1 to 3 and one fixed DOF.
Matrix Table()
{
    Matrix table;
    table.Resize(2, 6);
    // One row per node, one column per DOF. The highest equation number, 3, becomes the upper
    // limit quoted by the range check, and -1 marks a DOF without an equation.
    const double rows[2][6] = {{1, 2, -1, -1, -1, -1}, {3, -1, -1, -1, -1, -1}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 6; ++j) table(i, j) = rows[i][j];
    return table;
}

}  // namespace

TEST(PseudoExpertTest, HoldsNothingButTheMeasuredForce)
{
    Fixture f;
    f.element.SetLocationArray(Table(), {});
    // The LabDOF list comes back in the order given to the constructor, 3 before 1; it is neither
    // sorted nor rebuilt from the table's rows.
    EXPECT_EQ(f.element.GetLocationArray(), (std::vector<int>{3, 1}));
    EXPECT_EQ(f.element.GetType(), "PseudoExpert");
    EXPECT_EQ(f.element.GetTag(), "P1");
    for (const Matrix* m : {&f.element.GetInitialStiffness(), &f.element.GetTangentStiffness(),
                            &f.element.GetDampingMatrix(1.0, 1.0), &f.element.GetGeometricStiffness()}) {
        // The size follows the two LabDOF entries, not the model's three equations or the node's
        // six DOFs.
        ASSERT_EQ(m->RowSize(), 2);
        ASSERT_EQ(m->ColSize(), 2);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) EXPECT_EQ((*m)(i, j), 0.0);
    }
    for (const Matrix* v : {&f.element.GetResistingForce(), &f.element.GetDampingForce(), &f.element.GetDeviceForce(),
                            &f.element.GetElementLoadVector()}) {
        ASSERT_EQ(v->RowSize(), 2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ((*v)(i, 0), 0.0);
    }
    // A static state determination does not exchange and keeps the forces.
    double energy = 0.0;
    bool modified = false;
    // One increment per equation. Entry 0 of the element is equation 3, so accumulating here would
    // give du[2] = 0.3 instead of the 0.0 expected below.
    const double du[3] = {0.1, 0.2, 0.3};
    GroupData groups;
    f.element.UpdateStaticState(energy, groups, modified, du, 1);
    EXPECT_EQ(f.element.GetAccumulatedDisplacement(0), 0.0);
    EXPECT_FALSE(modified);
}

TEST(PseudoExpertTest, LabDOFOutsideTheEquationsStopsNamingElementAndNumber)
{
    // 0 and 4 lie just outside the range 1 to 3, and -2 is a negative number. The valid 1 ahead of
    // each makes the second entry the one reported.
    for (int bad : {0, 4, -2}) {
        SCOPED_TRACE(bad);
        ModelBuild build{{}};
        SpaceNode node{"N7", 0, 0, 0};
        PseudoExpert element{"p1", &node, {1, bad}, "/tmp/lab", "Exp_2", "4", build.recorder.get(), false};
        // Construction stands outside the expectation: the range can only be checked once the
        // table supplies the equations.
        EXPECT_THROW(element.SetLocationArray(Table(), {}), EngineExit);
        EXPECT_NE(build.Err().find("Element P1 (PseudoExpert)!\nLabDOF " + std::to_string(bad) +
                                   " is not an equation of the model (1 to 3)!"),
                  std::string::npos)
            << build.Err();
    }
}

TEST(PseudoExpertTest, RecordIsTheTimeThenZerosAndTheEchoLine)
{
    Fixture f;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    f.element.PrintResponse(file, true);
    EXPECT_EQ(std::ftell(file), 0);  // no text lines
    std::fclose(file);
    // The record starts zeroed, so the loop below shows that nothing nonzero is written after the
    // time, not that old contents are cleared.
    Element::ResultRecord record = {};
    f.element.FillResultRecord(record, 0.25);
    EXPECT_EQ(record[0], 0.25);
    for (int k = 1; k < 200; ++k) EXPECT_EQ(record[static_cast<std::size_t>(k)], 0.0) << k;

    EXPECT_EQ(f.build.EchoOf([&](std::FILE* echo) { f.element.PrintDefinition(echo); }),
              "   P1        PseudoExpert   Node=N7 SQLIP=/tmp/lab ExpID=Exp_2 LabID=4 LabDOF=3 1 \n");
}
