// A model built through the stores as the user builds it, written block by block in the order of
// a save, run by the engine program: every kind of engine line the writers produce must be taken
// by the engine and come back in its echo with the values written.
#include "base/units/KNUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/mUnit.h"
#include "model/CompositeElementLoad.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/BCSectionFlyweight.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// printf-style text, as the engine's echo writes it.
template <class... Values>
std::string Echoed(const char* format, Values... values)
{
    // Text beyond 1023 characters is cut off, so a longer piece must be split. The arguments pass
    // through C varargs: %f and %E need a double, %d an int, and %s a C string rather than a
    // std::string.
    char text[1024];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A node's row of the engine's node table: tag, coordinates, and the code of each DOF: -1, 0
// or the name of the node a tie follows.
template <class Expect>
void ExpectNodeEchoed(const Expect& expectEcho, const Node& n)
{
    std::string row = Echoed("   %-5s%13.3E%13.3E%13.3E  ", n.name.c_str(), static_cast<double>(n.x),
                             static_cast<double>(n.y), static_cast<double>(n.z));
    for (std::size_t dof = 0; dof < 6; ++dof) {
        // A tied DOF prints the name of the node it follows, while a free or restrained one prints
        // its flag as a number. A twin tied to N4 in five directions and free in the sixth thus
        // shows N4 five times and then 0.
        const std::int32_t flag = n.dofFlags[dof];
        const std::string code = flag == Node::kIdenticalTo ? n.linkedNodeNames[dof] : std::to_string(flag);
        row += Echoed("%5s", code.c_str());
    }
    expectEcho(row);
}

constexpr std::int32_t R = Node::kRestrained;

// Empties every store the model uses, elements before nodes.
void ClearStores()
{
    // Users go before what they use: elements before the property records, sections and end zones
    // they refer to, property records before sections and materials, and sections before the
    // surfaces and materials in their slots. Keep a new store in that order.
    ElementDB::Instance()->Clear();
    ConstraintDB::Instance()->Clear();
    NodeDB::Instance()->Clear();
    NodeDB::Instance()->absoluteOutputToEngine = NodeDB::Instance()->relativeOutputToEngine = true;
    AnalysisFactory::Instance()->Clear();
    // Save fills in the first node name and the model path, so they are reset by hand along with
    // the commands.
    AnalysisFactory::Instance()->firstNodeName.clear();
    AnalysisFactory::Instance()->modelFilePath.clear();
    LoadCaseFactory::Instance()->Clear();
    LoadCaseFactory::Instance()->areaLoadMode.clear();
    VelocityDepPropertiesFactory::Instance()->Clear();
    JointElementPropertiesFactory::Instance()->Clear();
    PanelElementPropertiesFactory::Instance()->Clear();
    SectionFlyweightFactory::Instance()->Clear();
    REZFactory::Instance()->Clear();
    InteractionSurfaceDB::Instance()->Clear();
    MaterialFlyweightFactory::Instance()->Clear();
    GridDB::Instance()->Reset();
    UnitControlCenter::Instance()->Reset();
}

// Holds the temporary folder and the helpers that build a model in the singleton stores. A test
// fills the stores, calls Save for the whole input text, hands that to the engine and compares the
// results. Records made with new are passed to their store, and the plain pointers kept in the
// test are valid until ClearStores runs.
class EngineCrossCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stores outlive a test, so they are emptied before use as well as after; a test
        // therefore doesn't depend on what ran before it in the same process.
        ClearStores();
        folder = MakeTemporaryFolder();
        GridDB* grid = GridDB::Instance();
        grid->gridLines = {{ViewPlaneYZ, {0, 6}}, {ViewPlaneZX, {0, 3.5F}}, {ViewPlaneXY, {0, 5}}};
        grid->currentInclinedPlane = nullptr;
        UnitControlCenter::Instance()->SetForceUnit(std::make_unique<KNUnit>());
        UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<mUnit>());
    }
    void TearDown() override
    {
        ClearStores();
        std::filesystem::remove_all(folder);
    }

    // The file in the order the main window saves it. The group blocks are left out with their
    // empty stores, and so is the main window's own output-setting line (the engine's defaults).
    std::string Save()
    {
        // Writes the heading, units and control line first, then one block per store, and closes
        // with STOP. The text is built from the stores as they stand, so the model must be
        // complete before the call.
        std::ostringstream file;
        file << "KORVAL\nCross-check of the model writers\n";
        UnitControlCenter::Instance()->Write(file);
        file << "ControlData    GeometricNL  0\n";
        AnalysisFactory* analyses = AnalysisFactory::Instance();
        // The analysis store does not look these two up itself: both are set just before it
        // writes. The path points into the temporary folder, where a test also puts its ground
        // motion record.
        analyses->firstNodeName = NodeDB::Instance()->GetFirstNodeName();
        analyses->modelFilePath = (folder / "MODEL.ipt").string();
        analyses->Write(file);
        GridDB::Instance()->Write(file);
        NodeDB::Instance()->Write(file);
        ConstraintDB::Instance()->Write(file);
        ElementDB::Instance()->Write(file);
        MaterialFlyweightFactory::Instance()->Write(file);
        SectionFlyweightFactory::Instance()->Write(file);
        REZFactory::Instance()->Write(file);
        InteractionSurfaceDB::Instance()->Write(file);
        if (!LoadCaseFactory::Instance()->IsEmpty()) LoadCaseFactory::Instance()->Write(file);
        NodeDB::Instance()->WriteNodeAbsOutput(file);
        NodeDB::Instance()->WriteNodeRelOutput(file);
        VelocityDepPropertiesFactory::Instance()->Write(file);
        JointElementPropertiesFactory::Instance()->Write(file);
        PanelElementPropertiesFactory::Instance()->Write(file);
        file << "STOP\n";
        return file.str();
    }

    template <class Kind>
    Kind* Material(Kind* record)
    {
        // Returns the same pointer it was given, so a record can be created, stored and set up
        // further in one statement. The check is an EXPECT because the fatal ASSERT macros cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Add(record));
        return record;
    }
    template <class Kind>
    Kind* Section(Kind* record)
    {
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(record));
        return record;
    }
    Node* NodeAt(ViewPlaneType plane, int line, float x, float y, float z)
    {
        // The current view plane is state of the node store, so it is chosen before the node is
        // added. It stays selected afterwards, which is why the twin nodes below select their own
        // plane again.
        NodeDB::Instance()->SetViewPlane(plane, line);
        return NodeDB::Instance()->AddNodeAt(x, y, z);
    }
    static void SetParameters(MaterialFlyweight* record, const std::vector<double>& values)
    {
        // The count is checked first so that a list of the wrong length doesn't shift values or
        // index past the parameters. A fatal failure here leaves this helper but not the calling
        // test.
        ASSERT_EQ(values.size(), record->ParameterCount()) << record->GetTag();
        for (std::size_t p = 0; p < values.size(); ++p) record->SetParameter(p, values[p]);
    }
    LineElement* Line(ElementType kind, Node* i, Node* j)
    {
        // Ownership moves to the element store; the returned pointer is for setting up the element
        // and must not be deleted.
        return ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
    }

    std::filesystem::path folder;
    RecordingUi ui;
};

// Builds one model that uses each kind of record at least once, saves it, runs the engine and
// looks for the expected pieces in the echo. The expected texts name nodes and elements by their
// generated names, so the order in which things are created below is part of the test.
TEST_F(EngineCrossCheckTest, EveryWrittenEngineLineRuns)
{
    // Names follow creation order: b1, b2, a1, a2 are N1 to N4, b3, b4, a3, a4 are N5 to N8, a2's
    // twin is N9 and b4's twin N10. Adding a node in between would shift the names in the expected
    // echo.
    NodeDB* nodes = NodeDB::Instance();
    // A frame of one bay in X (6) and Z (5), one storey of 3.5, Y up.
    Node* b1 = NodeAt(ViewPlaneXY, 1, 0, 0, 0);
    Node* b2 = NodeAt(ViewPlaneXY, 1, 6, 0, 0);
    Node* a1 = NodeAt(ViewPlaneXY, 1, 0, 3.5F, 0);
    Node* a2 = NodeAt(ViewPlaneXY, 1, 6, 3.5F, 0);
    Node* b3 = NodeAt(ViewPlaneXY, 2, 0, 0, 5);
    Node* b4 = NodeAt(ViewPlaneXY, 2, 6, 0, 5);
    Node* a3 = NodeAt(ViewPlaneXY, 2, 0, 3.5F, 5);
    Node* a4 = NodeAt(ViewPlaneXY, 2, 6, 3.5F, 5);
    // The flags are written directly, so the restraint type has to be brought up to date by a
    // separate call after each change.
    for (Node* base : {b1, b2, b3, b4}) {
        base->dofFlags = {R, R, R, R, R, R};
        base->UpdateRestraintType();
    }
    // The beam end at a2 hangs on its twin, freed in RZ (X-Y plane): a rotational joint.
    nodes->SetViewPlane(ViewPlaneXY, 1);
    Node* a2Twin = nodes->AddTwinNodes({a2});
    // The column at b4 stands on b4's twin, joined to it by a six-degree-of-freedom joint.
    nodes->SetViewPlane(ViewPlaneXY, 2);
    Node* b4Twin = nodes->AddTwinNodes({b4});
    // The twin comes with ties to b4. Clearing both the flags and the linked names leaves all six
    // directions free, so the column foot is held by the six-degree-of-freedom joint alone.
    b4Twin->dofFlags = {0, 0, 0, 0, 0, 0};
    b4Twin->linkedNodeNames = {};
    b4Twin->UpdateRestraintType();
    ASSERT_NE(a2Twin, nullptr);
    ASSERT_NE(b4Twin, nullptr);

    for (Node* roof : {a1, a2, a3, a4}) roof->lumpedMass = {2, 2, 2, 0, 0, 0.5};
    // Kuy and Krz are diagonal terms and come back in the second and sixth columns, 5000 and 300.
    // Kuyrz couples the two directions and comes back as the off-diagonal 20.
    a3->springs = {{"Kuy", 5000.0F}, {"Krz", 300.0F}, {"Kuyrz", 20.0F}};

    // The roof is a rigid diaphragm on a1.
    ui.answers.push_back(true);
    Constraint* roof = ConstraintDB::Instance()->CreateConstraint("ROOF");
    for (Node* n : {a1, a2, a3, a4}) n->SetConstraint(roof);
    // Called after the four nodes have joined. The first of them, a1, is expected as the master,
    // N3, with N4, N7 and N8 as slaves.
    roof->SetMasterDOFs();

    // Materials, one of every kind.
    auto* steel = Material(new ElasticFlyweight("STEEL", 2.0e8, 0.3));
    auto* bilinear = Material(new BilinearFlyweight("BIL", 2.1e8, 0.02, 3.5e5, 3.4e5, 0.3));
    // The values within this record all differ, so two parameters written in each other's place
    // change the echo. The list runs fyt, fyc, the four Hi values 0.11 to 0.14, Hk1, Hk2 and
    // BS/YS, while the echo shows the Hk values before the Hi values.
    Material(new HardeningFlyweight("HARD", 2.2e8, 8, {3.3e5, 3.2e5, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 1.7}, 0.29));
    Material(new DegradingFlyweight("DEG", 2.3e8, {3.1e5, 3.0e5, 0.02, 0.03, 0.5, 0.9, 0.6, 0.1, 0.3, 0.8, 0.4}, 0.28));
    auto* bilinearElastic = Material(new BilinearElasticFlyweight("BILEL"));
    // The order is the tension side's modulus, hardening ratio and strength, then ν, then the same
    // three for compression. The compression strength is entered as +2.5e5 and expected back as
    // -2.5e5.
    SetParameters(bilinearElastic, {2.0e8, 0.05, 3.0e5, 0.3, 1.5e8, 0.04, 2.5e5});
    auto* bilinear02 = Material(new BilinearSecondFlyweight("BIL02"));
    SetParameters(bilinear02, {1.9e8, 0.04, 3.6e5, 3.7e5, 0.27, 0});
    auto* fracture = Material(new FractureFlyweight("FRAC"));
    // Twenty values: modulus, strength, ν and UFac, followed by four points B to E as pairs and
    // the four points B' to E' as pairs. The primed points are entered with their minus signs.
    SetParameters(fracture, {1.8e8, 3.8e5, 0.26, 0.75,  1.5,  1.1,   3,    1.2,   6,    0.9,
                             9,     0.1,   -1.6, -1.05, -3.5, -1.25, -6.5, -0.85, -9.5, -0.15});
    Material(new FractureSecondFlyweight("FRAC02", 1.7e8F, 4.0e5F, 0.25F, 0.5F));
    auto* buckle = Material(new BuckleFlyweight("BUCK"));
    SetParameters(buckle,
                  {2.4e8, -1.0e5, 3.9e5, 0.025, -1, -3, -0.3, 0.01, 1, 0.5, 2, 0.8, 3, 1, 0.02, -0.5, 0.45, 0.31});
    auto* tension = Material(new TensionOnlyBilinearFlyweight("TONLY", 2.05e8, 0.01, 2.4e5, 0.3));

    // Sections of the three beam-column kinds and one shape.
    auto* surface = new SteelInteractionSurface("PM1", 1, 0, 0.9, 0.1, 0.5, 0.7, 0, 1, 1.5, 2);
    ASSERT_TRUE(InteractionSurfaceDB::Instance()->Add(surface));
    // The eight numbers are A, Iz, Iy, J, Sz, Sy, Avy and Avz, the order in which the echo check
    // below reads them from the section.
    auto* col1 = Section(new BCSectionFlyweight("COL1", 0.012, 2e-4, 1.5e-4, 1e-5, 1e-3, 8e-4, 0.005, 0.004));
    col1->SetMaterial(steel);
    col1->SetInteractionSurface(surface);
    auto* col2 = Section(new BCSectionSecondFlyweight("COL2", 0.012, 2e-4, 1.5e-4, 1e-5, 1e-3, 8e-4, 0.005, 0.004));
    // The bilinear materials take the first two slots and steel the other three, so the echoed
    // list BIL, BIL02, STEEL, STEEL, STEEL shows whether the slots kept their order.
    col2->SetMaterial1(bilinear);
    col2->SetMaterial2(bilinear02);
    col2->SetMaterial3(steel);
    col2->SetMaterial4(steel);
    col2->SetMaterial5(steel);
    auto* col3 = Section(new BCSectionThirdFlyweight("COL3", 0.012, 2e-4, 1.5e-4, 1e-5, 1e-3, 8e-4, 0.005, 0.004));
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        col3->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), steel);
    // Replaces the steel that the loop has just put into this slot, so it has to come after the
    // loop. The echo must then start with BIL and go on with eight times STEEL.
    col3->SetMaterialMzI(bilinear);
    auto* shape = Section(new IShapeSectionFlyweight("W300", 0.3, 0.15, 0.012, 0.008, 0.15, 0.012));
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        shape->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), steel);
    // This section serves two users: the truss takes its material and area from it, and so does
    // the damper whose stiffness is defined by a section.
    auto* braceSection = Section(new BCSectionFlyweight("BR", 0.002, 1e-6, 1e-6, 1e-7, 1e-5, 1e-5, 0, 0));
    braceSection->SetMaterial(tension);

    // The second offset is entered as -0.2, pointing back from the far end, and is expected as 0.2
    // next to the 0.15 of the first.
    auto* zone = new REZ("Z1", {0.15F, 0, 0}, {-0.2F, 0, 0});
    ASSERT_TRUE(REZFactory::Instance()->Add(zone));

    // Elements.
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    // Line elements are also named in creation order: the columns are E1 to E4, the beams E5 and
    // E6, the truss E7 and the dampers E8 and E9. Joints and the panel have their own series, J1,
    // J2 and P1.
    LineElement* c1 = Line(kBeamColumn, b1, a1);
    c1->SetSection(col1);
    LineElement* c2 = Line(kBeamColumn, b2, a2);
    c2->SetSection(col2);
    LineElement* c3 = Line(kBeamColumn, b3, a3);
    c3->SetSection(col3);
    // Starts at the twin and not at b4, so the column's forces pass through joint J2 on their way
    // to the support.
    LineElement* c4 = Line(kBeamColumn, b4Twin, a4);
    c4->SetSection(shape);
    LineElement* beam1 = Line(kBeamColumn, a1, a2Twin);
    beam1->SetSection(shape);
    beam1->SetRigidEndZone(zone);
    // The order is KZii, KZjj, KZij, KYii, KYjj, KYij. The Z set 4, 4, 2 differs from the Y set 3,
    // 3, 0, so exchanging the two axes would be noticed.
    beam1->stiffnessCoefficients = {4, 4, 2, 3, 3, 0};
    LineElement* beam2 = Line(kBeamColumn, a3, a4);
    beam2->SetSection(col1);
    beam2->angle = 90.0F;
    LineElement* truss = Line(kTruss, b2, a1);
    truss->SetSection(braceSection);

    // The two damper records cover different writing paths. This one gives its spring as a
    // stiffness, for which the writer makes up an elastic material; the other takes material and
    // area from a section and has a bilinear damper.
    auto kelvin = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    kelvin->stiffness = 2000.0F;
    kelvin->C = 35.0F;
    kelvin->eta = 0.4F;
    ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(kelvin));
    auto maxwell =
        new VelocityDepProperties("VD2", "MAXWELL_MODEL", "DEFINED_By_SECTION", "DEFINED_By_BILINEAR_DAMPER");
    maxwell->SetSection(braceSection);
    maxwell->Fr = 50.0F;
    maxwell->C1 = 40.0F;
    maxwell->C2 = 4.0F;
    ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(maxwell));
    LineElement* damper1 = Line(kDamper, b3, a4);
    damper1->SetVelocityDepProperties(kelvin);
    LineElement* damper2 = Line(kDamper, b1, a3);
    damper2->SetVelocityDepProperties(maxwell);

    auto* rotational = new JointElementProperties("JR", "JOINT_ELEMENT");
    rotational->SetMaterial(bilinear);
    rotational->ki = 8000.0F;
    // The axis matches the one direction in which a2's twin is free; the remaining five are tied
    // to a2, so the joint spring acts on RZ alone.
    rotational->axisWord = "RZ";
    ASSERT_TRUE(JointElementPropertiesFactory::Instance()->Add(rotational));
    auto* sixDof = new JointElementProperties("J6", "6DJOINT_ELEMENT");
    for (std::size_t dof = 0; dof < 6; ++dof) {
        // The cast is needed because the two branches point to different derived classes, which
        // have no common pointer type of their own. Directions 0 to 2 get steel and 3 to 5 the
        // bilinear material.
        sixDof->SetDofMaterial(dof, dof < 3 ? static_cast<MaterialFlyweight*>(steel) : bilinear);
        // Gives the six directions the distinct values 1 to 6, so a misplaced coefficient shows in
        // the echo.
        sixDof->c[dof] = static_cast<float>(dof + 1);
        sixDof->eta[dof] = 1.0F;
    }
    ASSERT_TRUE(JointElementPropertiesFactory::Instance()->Add(sixDof));
    JointElement* roofJoint = ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(a2, a2Twin));
    roofJoint->SetJointElementProperties(rotational);
    JointElement* baseJoint = ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(b4, b4Twin));
    baseJoint->SetJointElementProperties(sixDof);

    auto* wall = new PanelElementProperties("WALL");
    wall->SetMaterial(steel);
    wall->thickness = 0.01F;
    ASSERT_TRUE(PanelElementPropertiesFactory::Instance()->Add(wall));
    // The corners go round the panel: bottom left, bottom right, top right, top left. They come
    // back as I=N1, J=N2, K=N4, L=N3, and the engine's width 6 and height 3.5 follow from them.
    PanelElement* panel =
        ElementDB::Instance()->AdoptPanelElement(std::make_unique<PanelElement>(ViewPlaneXY, b1, b2, a2, a1));
    panel->SetPanelElementProperties(wall);

    // Loads: a uniform gravity load and a user-defined load on the beams (DL), roof loads of
    // DL and a lateral push PUSH.
    LoadCase* dl = cases->FindLoadCase("DL");
    LoadCase* push = cases->FindLoadCase("PUSH");
    {
        auto load = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        // A positive GRAVITY value acts downwards. Over the full 6 between the nodes it gives end
        // forces 12 * 6 / 2 = 36 and end moments 12 * 36 / 12 = 36; the beam's rigid end zone does
        // not shorten that length in the expected echo.
        uniform->value = 12.0F;
        load->Add(std::move(uniform));
        ASSERT_TRUE(beam1->AddElementLoad(dl, std::move(load)));
    }
    {
        auto load = std::make_unique<CompositeElementLoad>("DL");
        auto fef = std::make_unique<UDefineFEFElementLoad>("DL");
        fef->direction = "USER_DEFINED_IN_LOCAL";
        fef->fixedEndForces = {0, 15, 0, 0, 0, 7.5, 0, 15, 0, 0, 0, -7.5};
        load->Add(std::move(fef));
        ASSERT_TRUE(beam2->AddElementLoad(dl, std::move(load)));
    }
    a3->SetNodalLoad(dl, {0, -20, 0, 0, 0, 0});
    a1->SetNodalLoad(push, {10, 0, 0, 0, 0, 0});
    a3->SetNodalLoad(push, {10, 0, 0, 0, 0, 0});

    // Analyses: gravity, modes, load control, displacement control, pushover, ground motion.
    WriteFileText(folder / "eq.txt", "0 0\n0.01 0.5\n0.02 1\n0.03 0.5\n0.04 0\n");
    AnalysisFactory* analyses = AnalysisFactory::Instance();
    {
        auto g = std::make_unique<OneStepNLSAnalysisCommand>();
        g->name = "G1";
        g->patternFactors = {{"DL", 1.0F}};
        ASSERT_TRUE(analyses->Add(std::move(g)));
        // Added after the gravity command but expected first in the engine's list, so the
        // numbering of the analyses in the echo doesn't simply follow the order of these calls.
        auto modes = std::make_unique<ModalAnalysisCommand>();
        modes->name = "M1";
        modes->numberOfModes = 3;
        modes->firstModeId = 1;
        modes->secondModeId = 2;
        modes->firstModeDamping = 0.02F;
        modes->secondModeDamping = 0.03F;
        ASSERT_TRUE(analyses->Add(std::move(modes)));
        auto lc = std::make_unique<LoadControlNLSAnalysisCommand>();
        lc->name = "LC1";
        lc->patternFactors = {{"PUSH", 0.5F}};
        lc->loadSteps = 2;
        ASSERT_TRUE(analyses->Add(std::move(lc)));
        auto dc = std::make_unique<DispControlNLSAnalysisCommand>();
        dc->name = "DC1";
        dc->patternFactors = {{"PUSH", 1.0F}};
        dc->totalDisplacement = 0.002F;
        dc->steps = 2;
        dc->monitoredNode = a1->name;
        dc->controlledDof = "UX";
        ASSERT_TRUE(analyses->Add(std::move(dc)));
        auto po = std::make_unique<DispControlNLSAnalysisCommand>();
        po->name = "PO1";
        po->patternFactors = {{"PUSH", 1.0F}};
        po->totalDisplacement = 0.004F;
        po->steps = 2;
        po->monitoredNode = a1->name;
        po->controlledDof = "UX";
        // Apart from its target this command is set up like DC1. The flag makes the writer ask for
        // a pushover, and the echo then speaks of a monitored node instead of a controlled one.
        po->pushover = true;
        ASSERT_TRUE(analyses->Add(std::move(po)));
        auto eq = std::make_unique<NLDynamicAnalysisCommand>();
        eq->name = "EQ1";
        // The bare file name goes into the model text, so the record must lie in the folder the
        // engine runs in; the run below is handed a copy.
        eq->directions[0].recordFileText = "eq.txt";
        eq->directions[0].directionFactor = 1.0F;
        eq->directions[0].timeFactor = 1.0F;
        eq->directions[0].magnitudeFactor = 0.5F;
        eq->stepLength = 0.01F;
        // Four steps of 0.01 reach 0.04, the time of the record's last point.
        eq->steps = 4;
        ASSERT_TRUE(analyses->Add(std::move(eq)));
    }
    analyses->UpdatePatternSets();

    nodes->absoluteOutputNodes = {a1->name, a3->name};
    // The engine takes a relative request's name as the DOF word of its pairs ("All", "UX" ...).
    nodes->relativeOutputRequests = {{"All", {{a1->name, b1->name}}}};

    const std::string text = Save();
    // The record is named as given, beside the model: the engine runs in the model's folder.
    const EngineRun run = EngineRun::Run(text, "MODEL", {{"eq.txt", ReadFileText(folder / "eq.txt")}});
    // Fatal, since the echo is of no use after a failed run. The message carries the whole input
    // and both output streams, which is what is needed to find the rejected line.
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    for (const std::string* stream : {&run.out, &run.err}) {
        // An exit status of 0 does not rule out complaints, so both streams are searched. A line
        // the engine warned about counts as a failure here.
        EXPECT_EQ(stream->find("Warning"), std::string::npos) << *stream;
        EXPECT_EQ(stream->find("Error"), std::string::npos) << *stream;
    }
    const std::string echo = run.ReadText(".Echo");
    // Looks for the piece anywhere in the echo, so neither its position nor the number of times it
    // occurs is checked. Failures are not fatal, and one run reports all missing pieces.
    const auto expectEcho = [&echo](const std::string& piece) {
        EXPECT_NE(echo.find(piece), std::string::npos) << "not echoed: \"" << piece << "\"";
    };

    // Nodes, with the restraint codes of their DOF lines (a tie names the node followed).
    for (Node* n : nodes->GetPrimaryNodes()) ExpectNodeEchoed(expectEcho, *n);
    for (Node* n : nodes->GetTwinNodes()) ExpectNodeEchoed(expectEcho, *n);
    // Masses, spring (the coupling term shown as row RZ, column UY), diaphragm.
    for (Node* n : {a1, a2, a3, a4})
        expectEcho(
            Echoed("   %-5s%12.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n", n->name.c_str(), 2.0, 2.0, 2.0, 0.0, 0.0, 0.5));
    // N7 has a mass row as well. This piece is the spring row: it carries 5000 and 300 on the
    // diagonal and is told apart by the off-diagonal line that follows directly.
    expectEcho(Echoed("   %-5s%12.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n          Off Diag.: Krzuy=%-12.5E", "N7", 0.0,
                      5000.0, 0.0, 0.0, 0.0, 300.0, 20.0));
    expectEcho(Echoed("   %-6s    %-13s  Master:%-s Slave:N4 N7 N8 \n", "ROOF", "Diaphragm", "N3"));

    // Materials, every kind with each parameter in its place (compression strengths negative).
    const auto material = [](const char* tag, const char* type) { return Echoed("   %-6s    %-13s", tag, type); };
    // The widths in these formats are minimums: 2.0e8 prints as 200000000.000 although the field
    // asks for 8 characters. Blanks count too, because the pieces are compared as plain text.
    expectEcho(material("STEEL", "Elastic") + Echoed("  Elastic Modulus = %-8.3f  ν = %-8.3f\n", 2.0e8, 0.3));
    expectEcho(material("BIL", "Bilinear") +
               Echoed("  Ei=%-8.3f SHR=%-5.2f fyt=%-6.2ffyc=%-6.2fν=%-6.2f\n", 2.1e8, 0.02, 3.5e5, -3.4e5, 0.3));
    // The number of steps is printed with %d and so has to be passed as the int 8, while the other
    // values must be doubles.
    expectEcho(material("HARD", "Hardening") +
               Echoed("  Ei=%-7.3f fyt=%-5.2f fyc=%-4.2f Hk1=%-4.2f Hk2+=%-4.2f ν=%-4.2f\n", 2.2e8, 3.3e5, -3.2e5, 0.15,
                      0.16, 0.29) +
               Echoed("                            Hi1+=%-4.2f Hi2+=%-4.2f Hi1-=%-4.2f Hi2-=%-4.2f BS/YS=%-4.2f "
                      "Step=%-d\n",
                      0.11, 0.12, 0.13, 0.14, 1.7, 8));
    // The echo regroups the list entered above: the first three factors 0.5, 0.9, 0.6 stand in one
    // row and the second three 0.3, 0.8, 0.4 in the next, with the value between them, 0.1, shown
    // last as BV.
    expectEcho(material("DEG", "Degrading") +
               Echoed("  Ei=%-7.3f fyt=%-5.2f fyc=%-4.2f SHR+=%-4.2f SHR-=%-4.2f\n", 2.3e8, 3.1e5, -3.0e5, 0.02, 0.03) +
               Echoed("                            Fstiff1=%-4.2f Fstrength1=%-4.2f Fpinch1=%-4.2f ν=%-4.2f\n", 0.5,
                      0.9, 0.6, 0.28) +
               Echoed("                            Fstiff2=%-4.2f Fstrength2=%-4.2f Fpinch2=%-4.2f BV=%-4.2f\n", 0.3,
                      0.8, 0.4, 0.1));
    expectEcho(material("BILEL", "Bi-Elastic") +
               Echoed("  Ei+=%-8.3f SHR+=%-5.2f fyt=%-6.2fν=%-6.2f\n", 2.0e8, 0.05, 3.0e5, 0.3) +
               Echoed("                            Ei-=%-8.3f SHR-=%-5.2f fyc=%-6.2f\n", 1.5e8, 0.04, -2.5e5));
    // The piece stops after ν, so the sixth parameter entered for this material, 0, is not checked
    // here.
    expectEcho(material("BIL02", "Bilinear02") +
               Echoed("  Ei=%-8.3f SHR=%-5.2f fyt=%-6.2ffyc=%-6.2fν=%-5.2f", 1.9e8, 0.04, 3.6e5, -3.7e5, 0.27));
    expectEcho(material("FRAC", "Fracture") +
               Echoed("  Ei=%-9.3ffy=%-9.3fν=%-6.2fUFac=%-6.2f\n", 1.8e8, 3.8e5, 0.26, 0.75) +
               Echoed("                            B=(%-4.2f,%-4.2f) C(%-4.2f,%-4.2f) D(%-4.2f,%-4.2f) "
                      "E(%-4.2f,%-4.2f)\n",
                      1.5, 1.1, 3.0, 1.2, 6.0, 0.9, 9.0, 0.1) +
               Echoed("                            B'=(%-4.2f,%-4.2f) C'(%-4.2f,%-4.2f) D'(%-4.2f,%-4.2f) "
                      "E'(%-4.2f,%-4.2f)\n",
                      -1.6, -1.05, -3.5, -1.25, -6.5, -0.85, -9.5, -0.15));
    // This kind takes four numbers. The points B to E were not entered and are expected at 100,
    // 200, 300 and 400 in both coordinates.
    expectEcho(material("FRAC02", "Fracture02") +
               Echoed("  Ei=%-9.3ffy=%-9.3fν=%-6.2fUFac=%-6.2f\n", 1.7e8, 4.0e5, 0.25, 0.5) +
               Echoed("                            B=(%-4.2f,%-4.2f) C(%-4.2f,%-4.2f) D(%-4.2f,%-4.2f) "
                      "E(%-4.2f,%-4.2f)\n",
                      100.0, 100.0, 200.0, 200.0, 300.0, 300.0, 400.0, 400.0));
    // The strength 3.9e5 is entered third but shown at the end of the fourth row, and GF is shown
    // before PCRF although it is entered after it. PCR is entered negative and keeps its sign. The
    // last value entered, 0.31, is not part of the piece.
    expectEcho(material("BUCK", "Buckle") +
               Echoed("  Einit=%-8.3f PCR=%-5.2f U34=%-7.3f U45=%-7.3f\n", 2.4e8, -1.0e5, -1.0, -3.0) +
               Echoed("                            P45=%-7.3f E5=%-7.3f U6=%-7.3f P6=%-7.3f U7=%-7.3f\n", -0.3, 0.01,
                      1.0, 0.5, 2.0) +
               Echoed("                            P7=%-7.3f U8=%-7.3f P8=%-7.3f E8=%-7.3f fy=%-7.3f\n", 0.8, 3.0, 1.0,
                      0.02, 3.9e5) +
               Echoed("                            SHR=%-7.3f GF=%-7.3f PCRF=%-7.3f", 0.025, 0.45, -0.5));
    expectEcho(Echoed("   %-6s    %-13s", "TONLY", "TensionOnlyBilinear") +
               Echoed("  Ei=%-8.2f SHR=%-5.2f fy=%-6.2f ν=%-6.2f\n", 2.05e8, 0.01, 2.4e5, 0.3));
    // The damper's spring material: E = k L over area 1, written with six significant digits.
    const double damperModulus = 2000.0 * std::sqrt(6.0 * 6.0 + 3.5 * 3.5);
    // The damper runs 6 in X and 3.5 in Y, so L is about 6.9462 and the modulus about 13892.44.
    // Formatting with %g and reading it back gives 13892.4, the number the engine saw; comparing
    // with the unrounded value would fail in the third decimal.
    expectEcho(Echoed("   %-6s    %-13s  Elastic Modulus = %-8.3f", "GUI_DP0XMAT0F_OF_E8", "Elastic",
                      std::stod(Echoed("%g", damperModulus))));

    // Interaction surface, rigid end zone, sections.
    expectEcho(
        Echoed("   %-6s    %-13s  MA=%-5.2f PA=%-5.2f MB=%-5.2f PB=%-5.2f\n", "PM1", "Steel", 1.0, 0.0, 0.9, 0.1) +
        Echoed("                            ME=%-5.2f PE=%-5.2f MF=%-5.2f PF=%-5.2fα1=%-5.2fα2=%-5.2f\n", 0.5, 0.7, 0.0,
               1.0, 1.5, 2.0));
    expectEcho(Echoed("   %-5s%12.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n", "Z1", 0.15, 0.2, 0.0, 0.0, 0.0, 0.0));
    const char* const propertyRows = "A=%-9.3E Iz=%-9.3E Iy=%-9.3E J=%-9.3E\n"
                                     "                            InterSurf.=%-s Sz=%-9.3E Sy=%-9.3E Avy=%-9.3E "
                                     "Avz=%-9.3E\n";
    const auto properties = [&](const SectionFlyweight* s, const char* surfaceTag) {
        const std::vector<double>& p = s->properties;
        return Echoed(propertyRows, p[0], p[1], p[2], p[3], surfaceTag, p[4], p[5], p[6], p[7]);
    };
    // Kept as a std::string so that formats can be joined with +. The c_str() of such a joined
    // temporary is valid until the end of the full expression, which covers the call to Echoed.
    const std::string section = "   %-6s    %-13s  ";
    expectEcho(Echoed((section + "Mat.=%-s ").c_str(), "COL1", "BCSection", "STEEL") + properties(col1, "PM1"));
    expectEcho(Echoed((section + "Mat.=%-s ").c_str(), "BR", "BCSection", "TONLY") + properties(braceSection, "None"));
    expectEcho(Echoed((section + "Mat.= BIL, BIL02, STEEL, STEEL, STEEL\n                            ").c_str(), "COL2",
                      "BCSection02") +
               properties(col2, "None"));
    expectEcho(Echoed((section + "Mat.= BIL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, "
                                 "STEEL\n                            ")
                          .c_str(),
                      "COL3", "BCSection03") +
               properties(col3, "None"));
    // The shape has no kind of its own in the engine: it arrives as a BCSection03 with nine hinge
    // materials and its computed properties.
    expectEcho(Echoed((section + "Mat.= STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, STEEL, "
                                 "STEEL\n                            ")
                          .c_str(),
                      "W300", "BCSection03") +
               properties(shape, "None"));

    // Element loads and their cases: fixed-end forces of the uniform load w = 12 over 6 (w L / 2,
    // w L^2 / 12) and the user-defined forces as entered.
    expectEcho(Echoed("   %-5s   %-13s  I:%11.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n             Local-Dir.   "
                      "J:%11.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n",
                      "E5_DL", "FixedEndForce", 0.0, 36.0, 0.0, 0.0, 0.0, 36.0, 0.0, 36.0, 0.0, 0.0, 0.0, -36.0));
    expectEcho(Echoed("   %-5s   %-13s  I:%11.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n             Local-Dir.   "
                      "J:%11.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n",
                      "E6_DL", "FixedEndForce", 0.0, 15.0, 0.0, 0.0, 0.0, 7.5, 0.0, 15.0, 0.0, 0.0, 0.0, -7.5));
    // The writer spells the name E5_ElemCase, but the engine's echo has it in capitals. Expected
    // names therefore have to be in upper case.
    expectEcho(Echoed("   %-5s   %-5s %-6.3f\n", "E5_ELEMCASE", "E5_DL", 1.0));
    expectEcho(Echoed("   %-5s   %-5s %-6.3f\n", "E6_ELEMCASE", "E6_DL", 1.0));

    // Elements.
    const std::string element = "   %-6s    %-13s  ";
    const std::string wrap = "\n                            ";
    expectEcho(Echoed((element + "I=%-s J=%-s Sec.=%-s REZ=%-s E_Gp=%-s F_Gp=%-s" + wrap +
                       "GeoK=%-d OutCode=%-d FEFCase=%-s LFac=%-3.1f PhiY=%-2.0f")
                          .c_str(),
                      "E5", "BeamColumn", "N3", "N9", "W300", "Z1", "0", "0", 0, 0, "E5_ELEMCASE", 1.0, 0.0) +
               wrap + "KZii=4 KZjj=4 KZij=2 KYii=3 KYjj=3 KYij=0");
    // No stiffness coefficients were set on this beam, so its entry ends right after PhiY, which
    // shows the angle of 90 given above. E5 goes on with a row of coefficients instead.
    expectEcho(Echoed((element + "I=%-s J=%-s Sec.=%-s REZ=%-s E_Gp=%-s F_Gp=%-s" + wrap +
                       "GeoK=%-d OutCode=%-d FEFCase=%-s LFac=%-3.1f PhiY=%-2.0f\n")
                          .c_str(),
                      "E6", "BeamColumn", "N7", "N8", "COL1", "None", "0", "0", 0, 0, "E6_ELEMCASE", 1.0, 90.0));
    struct Column {
        const char* tag;
        const char* i;
        const char* j;
        const char* section;
    };
    // The four columns differ just in name, ends and section, so they share one format. E4 starts
    // at N10, the twin, which confirms that the column isn't attached to N6 directly.
    for (const Column& c : {Column{"E1", "N1", "N3", "COL1"}, Column{"E2", "N2", "N4", "COL2"},
                            Column{"E3", "N5", "N7", "COL3"}, Column{"E4", "N10", "N8", "W300"}})
        expectEcho(Echoed((element + "I=%-s J=%-s Sec.=%-s REZ=None E_Gp=0 F_Gp=0" + wrap +
                           "GeoK=0 OutCode=0 FEFCase=None LFac=0.0 PhiY=0 \n")
                              .c_str(),
                          c.tag, "BeamColumn", c.i, c.j, c.section));
    // A truss entry names no section: the material TONLY and the area 0.002 of BR are written in
    // its place.
    expectEcho(Echoed(
        (element + "I=%-s J=%-s Mat.=%-s A=%-10.3E E_Gp=0 F_Gp=0" + wrap + "GeoK=0 OutCode=0 FEFCase=None LFac=0.0\n")
            .c_str(),
        "E7", "Truss", "N2", "N3", "TONLY", 0.002));
    // The spring goes in as the made-up elastic material over an area of 1, because the stiffness
    // 2000 is already contained in its modulus through k L.
    expectEcho(Echoed((element + "I=%-s J=%-s Mat.=%-s A=%-10.3E E_Gp=0 F_Gp=0" + wrap +
                       "C=%-12.5E η=%-4.2f OutCode=0 model_type=0\n")
                          .c_str(),
                      "E8", "Damper", "N5", "N8", "GUI_DP0XMAT0F_OF_E8", 1.0, 35.0, 0.4));
    // Here the section supplies material and area, so no extra material is expected. The name
    // BilinearDamper is longer than the 13 characters of its field and pushes the rest of the row
    // one place to the right.
    expectEcho(Echoed("   %-6s    %-13s I=%-s J=%-s Mat.=%-s A=%-10.3E E_Gp=0 F_Gp=0"
                      "\n                            Fr=%-12.5E C1=%-4.2f C2=%-4.2f OutCode=0 model_type=1\n",
                      "E9", "BilinearDamper", "N1", "N7", "TONLY", 0.002, 50.0, 40.0, 4.0));
    expectEcho(Echoed((element + "I=%-s J=%-s K=%-s L=%-s Mat.=%-s T=%-10.3E E_Gp=0 F_Gp=0" + wrap +
                       "OutCode=0 W=%-10.3E H=%-10.3E\n")
                          .c_str(),
                      "P1", "Panel", "N1", "N2", "N4", "N3", "STEEL", 0.01, 6.0, 3.5));
    expectEcho(Echoed((element + "I=%-s J=%-s Mat.=%-s Ki=%-10.3E E_Gp=0" + wrap + "OutCode=0 LocalDir.=RZ\n").c_str(),
                      "J1", "Joint", "N4", "N9", "BIL", 8000.0));
    expectEcho(Echoed((element + "I=%-s J=%-s Mat1.=%-s Mat2.=%-s Mat3.=%-s" + wrap +
                       "Mat4.=%-s Mat5.=%-s Mat6.=%-s C1=%-10.3E" + wrap + "C2=%-10.3E  C3=%-10.3E  C4=%-10.3E" + wrap +
                       "C5=%-10.3E  C6=%-10.3E η1=%-4.2f η2=%-4.2f" + wrap +
                       "η3=%-4.2f η4=%-4.2f η5=%-4.2f η6=%-4.2f E_Gp=0\n")
                          .c_str(),
                      "J2", "SixDJoint", "N6", "N10", "STEEL", "STEEL", "STEEL", "BIL", "BIL", "BIL", 1.0, 2.0, 3.0,
                      4.0, 5.0, 6.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0));

    // Load patterns.
    expectEcho(Echoed("   %-5s%12.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n", "N3", 10.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    // N7 also carries 10 in X under PUSH; the row checked here is its DL load.
    expectEcho(Echoed("   %-5s%12.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n", "N7", 0.0, -20.0, 0.0, 0.0, 0.0, 0.0));
    expectEcho("   GroundAccel  EQ1_XGNDMOT");
    // The 5 is the number of points in eq.txt, followed by the time factor 1 and the magnitude
    // factor 0.5. The direction factor appears separately, with the dynamic analysis below.
    expectEcho(Echoed("     %-17s      %-7d     %-11.3E       %-12.3E\n", "eq.txt", 5, 1.0, 0.5));

    // Analyses, in queue order (the modal case first).
    expectEcho(Echoed("   1.ModeShape Analysis: RequiredModes=%d  ID_M1=%d C1=%-6.3f  ID_M2=%d C2=%-6.3f\n", 3, 1, 0.02,
                      2, 0.03));
    expectEcho(Echoed("   2.Gravity Analysis: Load Pattern: { DL %-6.3f }\n", 1.0));
    expectEcho(Echoed("   3.Static Analysis (Load Control): Load Steps=%d\n", 2));
    // Checked apart from the line before it, so this shows that the factor 0.5 was written but not
    // which analysis it stands under.
    expectEcho(Echoed("Load Pattern: { PUSH %-6.3f }\n", 0.5));
    expectEcho(Echoed("   4.Static Analysis (AbsDisp Control): Target Disp.=%-8.3f Load Steps=%d\n", 0.002, 2) +
               "                                        Controlled Node=N3 DOF=UX\n");
    expectEcho(Echoed("   5.Pushover Analysis: Target Disp.=%-8.3f Load Steps=%d\n", 0.004, 2) +
               "                                        Monitored Node=N3 DOF=UX\n");
    expectEcho(Echoed("   6.Dynamic Analysis: Newmark Method  timeStepLen=%-6.3f totalSteps=%d\n", 0.01, 4));
    expectEcho(Echoed("Load Pattern X-dir: { EQ1_XGNDMOT %-6.3f}\n", 1.0));

    // Output requests: the engine found their nodes (no warning above) and wrote the relative
    // responses.
    EXPECT_TRUE(run.HasResult(".NodeRelDisp"));
}

// UY and RZ of the node at index node (in the order of the node lines) after each output step.
std::vector<std::array<double, 2>> BendingResponses(const EngineRun& run, std::int64_t nodeCount, std::int64_t node)
{
    // The reader needs the number of nodes to find its way in the file, so the count passed in has
    // to include twin nodes. The index of a node is its number less one.
    Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
    std::vector<std::array<double, 2>> responses;
    std::vector<double> record(Format::NodeRecord::kDoubles);
    for (std::int64_t step = 0; step < reader.Steps(); ++step) {
        const Format::ReadStatus status = reader.Read(step, node, record.data());
        // A failed read marks the test as failed but does not stop the loop, so the result still
        // has one entry for each step.
        if (!status) ADD_FAILURE() << status.Message();
        responses.push_back({record[Format::NodeRecord::Response(0, 1)], record[Format::NodeRecord::Response(0, 5)]});
    }
    return responses;
}

// A uniform GRAVITY load of the case on the element.
void GiveUniformGravityLoad(LineElement* element, const std::string& caseName, double w)
{
    // The case name is needed in three places, for the composite load, for the uniform load inside
    // it and for finding the load case, and has to be the same in each.
    auto load = std::make_unique<CompositeElementLoad>(caseName);
    auto uniform = std::make_unique<UniformElementLoad>(caseName);
    uniform->direction = "GRAVITY";
    uniform->value = static_cast<float>(w);
    load->Add(std::move(uniform));
    ASSERT_TRUE(element->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(load)));
}

// A beam of span L along X from the fixed node N1 to the twin N3 of the fixed node N2 (the twin
// freed in RZ on the X-Y plane), under a uniform gravity load w: the ties of the twin's DOF line
// make the far end a pin, which turns by w L^3 / 48 E I and does not move (no shear deformation:
// shear areas 0). Without its DOF line the twin would be a cantilever's free tip.
TEST_F(EngineCrossCheckTest, TwinNodeTiesReachTheEngine)
{
    // With these numbers the expected end rotation is 8 * 125 / (48 * 2e8 * 3e-4) = 1000 / 2.88e6,
    // about 3.47e-4.
    constexpr double L = 5.0, w = 8.0, E = 2.0e8, Iz = 3.0e-4;
    Node* fixed = NodeAt(ViewPlaneXY, 1, 0, 0, 0);
    Node* other = NodeAt(ViewPlaneXY, 1, static_cast<float>(L), 0, 0);
    for (Node* n : {fixed, other}) {
        n->dofFlags = {R, R, R, R, R, R};
        n->UpdateRestraintType();
    }
    Node* twin = NodeDB::Instance()->AddTwinNodes({other});
    ASSERT_NE(twin, nullptr);
    auto* steel = Material(new ElasticFlyweight("STEEL", E, 0.3));
    auto* section = Section(new BCSectionFlyweight("B", 0.01, Iz, 1e-4, 1e-5, 1e-3, 1e-3, 0, 0));
    section->SetMaterial(steel);
    // Must end at the twin. Connected to N2 itself, the beam would be fixed at both ends and the
    // rotation would be zero.
    LineElement* beam = Line(kBeamColumn, fixed, twin);
    beam->SetSection(section);
    GiveUniformGravityLoad(beam, "DL", w);
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "G1";
    gravity->patternFactors = {{"DL", 1.0F}};
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));

    const std::string text = Save();
    // Checks the written line before the engine runs, so a failure can be placed on the writer's
    // side. Five directions follow N2, and the 0 leaves RZ free.
    ASSERT_NE(text.find("DOF  N3 N2  N2 N2 N2 N2 0 \n"), std::string::npos) << text;
    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    // Three nodes were written: the two fixed ones and the twin, which has number 3 and so index
    // 2.
    const auto responses = BendingResponses(run, 3, twin->number - 1);
    ASSERT_EQ(responses.size(), 1u);
    // The load's end moment is 8 * 25 / 12 = 16.666..., which is written as 16.6667. That is 2
    // parts in a million off, which the tolerance of 1e-5 below has to allow for.
    const double theta = w * L * L * L / (48 * E * Iz);
    // The fixed-end moment w L^2 / 12 travels with six significant digits.
    EXPECT_NEAR(std::fabs(responses[0][1]), theta, 1e-5 * theta);
    EXPECT_NEAR(responses[0][0], 0.0, 1e-15);
}

// Two enabled gravity cases, DL (a uniform element load and a nodal load) and then LL (a nodal
// load), on a fixed-fixed beam of two elements: the earlier case's loads reach the engine too, so
// its gravity step bends the beam by w L^4 / 384 E I + P L^3 / 192 E I at midspan, and the later
// case adds its own load on top.
TEST_F(EngineCrossCheckTest, TheLoadsOfTwoGravityCasesReachTheEngine)
{
    // With E I = 8e4 the uniform load gives 40960 / 3.072e7 = 1.3333e-3 and P gives 15360 /
    // 1.536e7 = 1e-3, together 2.3333e-3. Q adds 6.667e-4, so the second step should reach 3e-3.
    constexpr double L = 8.0, w = 10.0, P = 30.0, Q = 20.0, E = 2.0e8, Iz = 4.0e-4;
    Node* left = NodeAt(ViewPlaneXY, 1, 0, 0, 0);
    Node* middle = NodeAt(ViewPlaneXY, 1, static_cast<float>(L / 2), 0, 0);
    Node* right = NodeAt(ViewPlaneXY, 1, static_cast<float>(L), 0, 0);
    for (Node* n : {left, right}) {
        n->dofFlags = {R, R, R, R, R, R};
        n->UpdateRestraintType();
    }
    auto* steel = Material(new ElasticFlyweight("STEEL", E, 0.3));
    auto* section = Section(new BCSectionFlyweight("B", 0.01, Iz, 1e-4, 1e-5, 1e-3, 1e-3, 0, 0));
    section->SetMaterial(steel);
    // Both halves carry the same load, so the middle node receives 20 + 20 from them, and their
    // end moments of opposite sign cancel there. Rounding of those moments therefore doesn't enter
    // the midspan deflection.
    for (auto [i, j] : {std::pair{left, middle}, std::pair{middle, right}}) {
        LineElement* beam = Line(kBeamColumn, i, j);
        beam->SetSection(section);
        GiveUniformGravityLoad(beam, "DL", w);
    }
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    middle->SetNodalLoad(cases->FindLoadCase("DL"), {0, -P, 0, 0, 0, 0});
    middle->SetNodalLoad(cases->FindLoadCase("LL"), {0, -Q, 0, 0, 0, 0});
    // The order of this loop is the order of the results: step 0 is the state after DL and step 1
    // the state after LL.
    for (const char* caseName : {"DL", "LL"}) {
        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = std::string("G_") + caseName;
        gravity->patternFactors = {{caseName, 1.0F}};
        ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));
    }

    const std::string text = Save();
    ASSERT_NE(text.find("LoadPattern  NodalLoad  DL N2 0 -30 0 0 0 0 \n"), std::string::npos) << text;
    // The nodal loads and the element loads travel in separate blocks; both of the earlier case's
    // kinds are checked in the text before the engine runs.
    ASSERT_NE(text.find("ElemLoadCase  E1_ElemCase  E1_DL  1  \n"), std::string::npos) << text;
    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    const auto responses = BendingResponses(run, 3, middle->number - 1);
    // One output step for each gravity case. The count is fatal because both entries are read
    // below.
    ASSERT_EQ(responses.size(), 2u);
    const double dead = w * L * L * L * L / (384 * E * Iz) + P * L * L * L / (192 * E * Iz);
    const double live = Q * L * L * L / (192 * E * Iz);
    // The tolerance can be far tighter than in the twin-node test, since the rounded end moments
    // cancel at midspan and the forces, 20 and 30, are written exactly.
    EXPECT_NEAR(responses[0][0], -dead, 1e-9 * dead);
    EXPECT_NEAR(responses[0][1], 0.0, 1e-15);
    // The deflection is the total and not the increment, so the loads of the first case must still
    // be acting when the second is applied.
    EXPECT_NEAR(responses[1][0], -(dead + live), 1e-9 * dead);
}

}  // namespace
