// Models built through the stores as a user would, saved and run by the engine program against
// closed-form answers; then the saved file is opened and saved again.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/BCSectionFlyweight.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Builds small frame models directly in the shared stores, saves them as a model file, has the
// engine run the saved text, and compares the last step's nodal displacement with a beam formula
// or with the engine's run of an example. A test fills the stores through the small helpers, then
// calls SaveAndRun, which leaves the file's text and path in the fixture for the checks after it.
// ExpectSavedFileComesBack needs that text and path, so it comes after SaveAndRun. It reads the
// file into the same session, so it stands last in each test.
class ModelFileEngineRunTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        LineElement::ResetCounters();
        // Every number in the tests is in these units: moduli in kN/m2, forces in kN, lengths in
        // m.
        UnitControlCenter::Instance()->Read("kN", "m");
    }

    // The grid the new-model dialog made (every model has one).
    static void Grid(std::vector<float> x, std::vector<float> y, std::vector<float> z)
    {
        // Grid lines are filed under the plane they stand perpendicular to: x positions under YZ,
        // y under ZX, z under XY.
        GridDB* grid = GridDB::Instance();
        grid->gridLines[ViewPlaneYZ] = std::move(x);
        grid->gridLines[ViewPlaneZX] = std::move(y);
        grid->gridLines[ViewPlaneXY] = std::move(z);
    }
    // The store takes the node over and the returned pointer is borrowed. Numbers start at 1 in
    // order of creation, while LastDisplacement counts from 0, so the second node made is read as
    // node 1.
    Node* At(float x, float y, float z)
    {
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++madeNodes, x, y, z));
    }
    static void Fix(Node* node, std::array<std::int32_t, 6> flags)
    {
        // The flags run through three translations, then three rotations, about X, Y and Z; -1
        // holds a freedom and 0 leaves it free. The restraint type is updated after the flags are
        // in place.
        node->dofFlags.assign(flags.begin(), flags.end());
        node->UpdateRestraintType();
    }
    static LineElement* BeamColumn(Node* i, Node* j, SectionFlyweight* section)
    {
        LineElement* element =
            ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        // The element refers to the section without owning it, so several elements can share one.
        element->SetSection(section);
        return element;
    }
    static ElasticFlyweight* Elastic(const std::string& tag, double e, double nu)
    {
        auto* material = new ElasticFlyweight(tag, e, nu);
        // Add takes the raw pointer over when it returns true; the caller goes on using the
        // returned pointer to fill sections.
        EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Add(material));
        return material;
    }
    // A rectangular section whose base slot and nine hinge slots hold the material.
    static SectionFlyweight* Rectangle(const std::string& tag, double t3, double t2, MaterialFlyweight* material)
    {
        auto* section = new RectSectionFlyweight(tag, t3, t2);
        section->SetMaterial(material);
        // The engine stops on a shape section whose hinge slots name no material, so each slot
        // gets one even though these models stay elastic.
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            section->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), material);
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        return section;
    }
    // The pattern must be the load case's own name, since the factor is stored by that name. A
    // failed ASSERT here leaves this helper and not the calling test.
    static void LoadControl(const std::string& caseName, const std::string& pattern, int steps)
    {
        auto command = std::make_unique<LoadControlNLSAnalysisCommand>();
        command->name = caseName;
        command->patternFactors[pattern] = 1.0F;
        command->loadSteps = steps;
        ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(command)));
    }

    // Saves the model as the engine's input and runs it.
    EngineRun SaveAndRun()
    {
        const std::string path = (directory / "MODEL.ipt").string();
        // EXPECT lets the run go on after a failed save, so the engine's output can still be seen
        // in the test's messages.
        EXPECT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        saved = ReadWhole(path);
        savedPath = path;
        return EngineRun::Run(saved);
    }

    // The saved file opened and saved again gives the same bytes; once more, too.
    void ExpectSavedFileComesBack()
    {
        ModelFile::OpenResult opened = ModelFile::Open(session, savedPath);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        // Checked before the bytes are compared, so that lost line elements are reported as such
        // and not as a long text difference.
        ASSERT_FALSE(ElementDB::Instance()->GetAllLineElements().empty()) << "the line elements were not read back";
        const std::string again = (directory / "AGAIN.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadWhole(again), saved);
    }

    // The node is a zero-based index in order of creation, and nodeCount must be the model's full
    // count. dof runs 0 to 5, in the order of the restraint flags.
    static double LastDisplacement(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof)
    {
        Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
        std::vector<double> record(Format::NodeRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        // Steps count from 0, so the last is Steps() - 1. The record starts as zeros, and a failed
        // read is reported as a test failure.
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, node, record.data());
        if (!status) ADD_FAILURE() << status.Message();
        return record[Format::NodeRecord::Response(0, dof)];
    }

    RecordingUi ui;
    // Google Test makes a new fixture for each test, so numbering starts again at 1.
    int madeNodes = 0;
    std::string saved;
    std::string savedPath;
};

// A cantilever column of height L with a lateral tip load P: P L^3 / 3 E I + P L / G Av, with the
// rectangle's I = t2 t3^3 / 12 and Av = 5/6 t2 t3 (bending in the depth direction t3).
TEST_F(ModelFileEngineRunTest, CantileverColumnOfRectangularShape)
{
    constexpr double E = 2.5e7, nu = 0.2, G = E / (2 * (1 + nu));
    constexpr double t3 = 0.5, t2 = 0.3, L = 3.0, P = 20.0;
    // I = 0.3 * 0.5^3 / 12 = 0.003125 and Av = 0.125.
    const double I = t2 * t3 * t3 * t3 / 12, Av = 5.0 / 6.0 * t2 * t3;
    session.AnalysisTitle = "Cantilever column";
    MaterialFlyweight* concrete = Elastic("CONC", E, nu);
    SectionFlyweight* rect = Rectangle("R50X30", t3, t2, concrete);
    Grid({0, 5}, {0, 3}, {0, 5});
    NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    Node* base = At(0, 0, 0);
    Node* top = At(0, static_cast<float>(L), 0);
    Fix(base, {-1, -1, -1, -1, -1, -1});
    // The column's local y points along -X: the tip load acts along the depth t3.
    BeamColumn(base, top, rect);
    LoadCaseFactory::Instance()->AddLoadCase("TIP");
    top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {P, 0, 0, 0, 0, 0});
    LoadControl("PUSH", "TIP", 1);

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // Bending gives 540 / 234375 = 2.304e-3 and shear 4.608e-5, together 2.350e-3. Shear is about
    // 2 percent, far above the tolerance, so a wrong shear area in the saved section fails the
    // test too.
    const double expected = P * L * L * L / (3 * E * I) + P * L / (G * Av);
    EXPECT_NEAR(LastDisplacement(run, 2, 1, 0), expected, 1e-5 * expected) << saved;
    ExpectSavedFileComesBack();
}

// The portal frame of the examples, built through the stores: the sway and the joint rotation
// of the engine's own run of the example.
TEST_F(ModelFileEngineRunTest, PortalFrameAgreesWithTheExample)
{
    const std::string example = ReadWhole(TestPaths::Examples() + "/frame_portal.ipt");
    const EngineRun reference = EngineRun::Run(example);
    ASSERT_EQ(reference.exitStatus, 0) << reference.out << reference.err;
    const double referenceSway = LastDisplacement(reference, 4, 1, 0);
    const double referenceRotation = LastDisplacement(reference, 4, 1, 5);
    // Slope deflection gives the same values: beam and columns have equal I/L of 5e-5, so the
    // joint turns 0.6 of the column drift angle. That angle is 42 * 4 / 2 / 84000 = 0.001, hence a
    // sway of 4.0e-3 and a rotation of -6.0e-4.
    EXPECT_NEAR(referenceSway, 4.0e-3, 1e-8);
    EXPECT_NEAR(referenceRotation, -6.0e-4, 1e-9);

    session.AnalysisTitle = "Portal frame";
    MaterialFlyweight* steel = Elastic("STEEL", 2.0e8, 0.3);
    // The example's general sections: area 1000, no shear area.
    auto* column = new BCSectionFlyweight("COLUMN", 1000, 2.0e-4, 2.0e-4, 1.0e-4, 1.0e-3, 1.0e-3, 0, 0);
    auto* beam = new BCSectionFlyweight("BEAM", 1000, 3.0e-4, 3.0e-4, 1.0e-4, 1.0e-3, 1.0e-3, 0, 0);
    for (SectionFlyweight* section : {static_cast<SectionFlyweight*>(column), static_cast<SectionFlyweight*>(beam)}) {
        section->SetMaterial(steel);
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
    }
    Grid({0, 6}, {0, 4}, {0, 6});
    NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    // The nodes are made in an order that puts the loaded joint at index 1, where the example's
    // results are read as well.
    Node* n1 = At(0, 0, 0);
    Node* n2 = At(0, 4, 0);
    Node* n3 = At(6, 4, 0);
    Node* n4 = At(6, 0, 0);
    Fix(n1, {-1, -1, -1, -1, -1, -1});
    Fix(n4, {-1, -1, -1, -1, -1, -1});
    // The joints keep the in-plane freedoms, X, Y and the rotation about Z; the rest are held so
    // that the frame stays plane.
    Fix(n2, {0, 0, -1, -1, -1, 0});
    Fix(n3, {0, 0, -1, -1, -1, 0});
    BeamColumn(n1, n2, column);
    BeamColumn(n2, n3, beam);
    BeamColumn(n4, n3, column);
    LoadCaseFactory::Instance()->AddLoadCase("WIND");
    n2->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("WIND"), {42, 0, 0, 0, 0, 0});
    LoadControl("LATERAL", "WIND", 4);

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    EXPECT_NEAR(LastDisplacement(run, 4, 1, 0), referenceSway, 1e-6 * std::fabs(referenceSway)) << saved;
    // The far joint sways alike because the beam's area of 1000 makes it almost rigid along its
    // length: about 21 kN shortens it by 21 * 6 / (2e8 * 1000) = 6.3e-10, inside the tolerance of
    // 4e-9.
    EXPECT_NEAR(LastDisplacement(run, 4, 2, 0), referenceSway, 1e-6 * std::fabs(referenceSway));
    EXPECT_NEAR(LastDisplacement(run, 4, 1, 5), referenceRotation, 1e-6 * std::fabs(referenceRotation));
    ExpectSavedFileComesBack();
}

// A beam fixed at both ends under a gravity uniform load w: the mid-span deflection w L^4 / 384 E I
// (plus the shear part w L^2 / 8 G Av).
TEST_F(ModelFileEngineRunTest, FixedFixedBeamUnderGravityUniformLoad)
{
    constexpr double E = 2.0e8, nu = 0.3, G = E / (2 * (1 + nu));
    constexpr double t3 = 0.6, t2 = 0.3, L = 8.0, w = 15.0;
    const double I = t2 * t3 * t3 * t3 / 12, Av = 5.0 / 6.0 * t2 * t3;
    session.AnalysisTitle = "Fixed-fixed beam";
    MaterialFlyweight* material = Elastic("MAT", E, nu);
    SectionFlyweight* rect = Rectangle("R60X30", t3, t2, material);
    Grid({0, 4, 8}, {0, 3}, {0, 6});
    NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    Node* left = At(0, 3, 0);
    Node* middle = At(static_cast<float>(L / 2), 3, 0);
    Node* right = At(static_cast<float>(L), 3, 0);
    Fix(left, {-1, -1, -1, -1, -1, -1});
    Fix(right, {-1, -1, -1, -1, -1, -1});
    // By symmetry the mid-span neither turns nor moves along the beam, so holding all but the
    // vertical freedom does not change the deflection.
    Fix(middle, {-1, 0, -1, -1, -1, -1});
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    LoadCase* dead = LoadCaseFactory::Instance()->FindLoadCase("DL");
    // The beam is split so that a node stands at mid-span to be read; each half carries the full
    // intensity w.
    for (auto [i, j] : {std::pair{left, middle}, std::pair{middle, right}}) {
        LineElement* half = BeamColumn(i, j, rect);
        auto composite = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        uniform->value = static_cast<float>(w);
        // The direction and value are set first, because the move hands the uniform load to the
        // composite and leaves the local pointer empty.
        composite->Add(std::move(uniform));
        ASSERT_TRUE(half->AddElementLoad(dead, std::move(composite)));
    }
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "GRAV";
    gravity->patternFactors["DL"] = 1.0F;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // Bending gives 61440 / 4.1472e8 = 1.481e-4 and shear 1.04e-5, together 1.585e-4. The load is
    // positive along gravity, so the displacement in Y is compared with the negative of this sum.
    const double expected = w * L * L * L * L / (384 * E * I) + w * L * L / (8 * G * Av);
    EXPECT_NEAR(LastDisplacement(run, 3, 1, 1), -expected, 1e-5 * expected) << saved;
    ExpectSavedFileComesBack();
}

}  // namespace
