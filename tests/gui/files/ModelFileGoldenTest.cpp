// The golden model file: one record of each kind, typed from the file's layouts (a dynamic
// analysis case is left out: its lines carry the path of the file being written). The same model
// built through the stores saves to it byte for byte, and reading it and saving gives it back.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/Constraint.h"
#include "model/ElementDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/PointElementLoad.h"
#include "model/Recorder.h"
#include "model/RecorderDB.h"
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
#include "records/support/CommaDecimalLocale.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture for tests that compare whole files with the golden model. A test either fills the stores
// by hand through BuildGoldenModel or opens a copy of the golden file, then saves and compares
// bytes. The stores are reached through Instance() and outlive a test, so what one test leaves in
// them could show up in the next test's file.
class ModelFileGoldenTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        // A static call: the counters belong to the class, so without it they would carry on from
        // the elements an earlier test made.
        LineElement::ResetCounters();
        // Cleared here as well as in TearDown, so plot functions left by tests outside this
        // fixture do not reach the saved file.
        RecorderDB::Instance()->Clear();
    }
    // Runs in the reverse order of SetUp: the fixture's own cleaning first, the base class last.
    void TearDown() override
    {
        RecorderDB::Instance()->Clear();
        ModelFileTest::TearDown();
    }

    // Makes a node under the next number, counting from 1, and hands it to NodeDB, which owns it
    // from then on; the returned pointer is only for setting it up further. The name is given
    // through RenameNode after the adoption, so the store takes part in the naming.
    Node* At(const char* name, float x, float y, float z)
    {
        Node* node = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++madeNodes, x, y, z));
        NodeDB::Instance()->RenameNode(node, name);
        return node;
    }
    // Sets the six flags in the order UX, UY, UZ, RX, RY, RZ. They are written straight into the
    // field, so UpdateRestraintType must follow to bring the node's restraint type in line with
    // them. A flag of kIdenticalTo goes with the node name at the same index of linkedNodeNames.
    static void Flags(Node* node, std::array<std::int32_t, 6> flags)
    {
        node->dofFlags.assign(flags.begin(), flags.end());
        node->UpdateRestraintType();
    }
    // Makes a line element from node i to node j, owned by ElementDB. The order of the calls in
    // BuildGoldenModel decides the order of the elements in the file. The section may be null, as
    // for the dampers, which take their data from a property set instead.
    static LineElement* Line(ElementType kind, const char* name, Node* i, Node* j, SectionFlyweight* section)
    {
        LineElement* e = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
        e->name = name;
        e->SetSection(section);
        return e;
    }

    // The golden model, built as the dialogs and the drawing tools would leave it.
    void BuildGoldenModel()
    {
        // The units come first because every number below is meant in kN and m.
        UnitControlCenter::Instance()->Read("kN", "m");
        session.AnalysisTitle = "Golden model";

        // Grid, an inclined plane and one storey's building properties.
        GridDB* grid = GridDB::Instance();
        // Each list holds the coordinates along the axis normal to its plane: YZ planes at x = 0
        // and 6, ZX planes at y = 0 and 3.5, XY planes at z = 0 and 5. The nodes below lie on
        // crossings of these lines, with Y as the vertical axis.
        grid->gridLines[ViewPlaneYZ] = {0.0F, 6.0F};
        grid->gridLines[ViewPlaneZX] = {0.0F, 3.5F};
        grid->gridLines[ViewPlaneXY] = {0.0F, 5.0F};
        auto plane = std::make_unique<InclinedPlane>("IP1", 1.0F, 0.0F, -1.0F, 0.0F);
        // The box is the extent of the grid lines above. Clipping has to come before the next
        // line, which moves the plane away and leaves the pointer null.
        ASSERT_TRUE(plane->ClipToBox(0, 6, 0, 3.5, 0, 5));
        ASSERT_TRUE(grid->AddInclinedPlane(std::move(plane)));
        // The key is the storey's level, the same 3.5 as the upper Y grid line. Weight and node
        // are tied together only by using the same key in both maps.
        grid->storyWeights[3.5F] = 250.0F;
        grid->storyNodes[3.5F] = "N2";

        // Load cases, groups.
        LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
        // The load cases must be there before the nodal, element and area loads below look them up
        // by name with FindLoadCase.
        for (const char* name : {"DL", "LL", "WIND"}) loadCases->AddLoadCase(name);
        loadCases->areaLoadMode = "BY_BEAN_SPAN_LOAD";
        // The groups are made here so that FindGroup has something to give column C1 further down.
        ForceGpDB::Instance()->AddGroup("F1");
        EnergyGpDB::Instance()->AddGroup("E1");

        // Analysis cases: the modal case goes to the front whatever the order of adding.
        AnalysisFactory* analysis = AnalysisFactory::Instance();
        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = "GRAV";
        // GRAV is the one gravity analysis and it takes DL only. That is why the element and area
        // loads of LL and WIND get no engine lines, which the message expected by the first test
        // spells out. Adding LL here would change both the golden file and that message.
        gravity->patternFactors["DL"] = 1.2F;
        ASSERT_TRUE(analysis->Add(std::move(gravity)));
        auto loadControl = std::make_unique<LoadControlNLSAnalysisCommand>();
        loadControl->name = "PUSHLL";
        // Factor and step count end up in the engine line "Analysis  LoadControl  LL  1  10".
        loadControl->patternFactors["LL"] = 1.0F;
        loadControl->loadSteps = 10;
        ASSERT_TRUE(analysis->Add(std::move(loadControl)));
        auto displacement = std::make_unique<DispControlNLSAnalysisCommand>();
        displacement->name = "DISP";
        displacement->patternFactors["WIND"] = 1.0F;
        displacement->totalDisplacement = 0.1F;
        displacement->steps = 20;
        // The monitored node is held as a name, so it can be given before N3 is made further down.
        displacement->monitoredNode = "N3";
        displacement->controlledDof = "UX";
        ASSERT_TRUE(analysis->Add(std::move(displacement)));
        auto pushover = std::make_unique<DispControlNLSAnalysisCommand>();
        pushover->name = "PUSH";
        // The same class serves both displacement analyses and this flag picks the engine word:
        // DISP is written as AbsDispControl, PUSH as Pushover. Their steps and displacements
        // differ (0.1 in 20, 0.2 in 40), so a mix-up of the two would show in the file.
        pushover->pushover = true;
        pushover->patternFactors["WIND"] = 1.0F;
        pushover->totalDisplacement = 0.2F;
        pushover->steps = 40;
        pushover->monitoredNode = "N3";
        pushover->controlledDof = "UX";
        ASSERT_TRUE(analysis->Add(std::move(pushover)));
        // A time history under a record in X only, named by its full path.
        auto quake = std::make_unique<NLDynamicAnalysisCommand>();
        quake->name = "EQ";
        // Index 0 is the X direction. The other two are left untouched and come out as "none  0"
        // each in the engine line "Analysis  Dynamic  Newmark  EQ_XGndMot  1  none  0  none  0
        // 0.01  1000  0.5  0.25  0".
        quake->directions[0].recordFileText = "/records/elcentro.txt";
        quake->directions[0].timeFactor = 1.0F;
        // This factor does not go into the analysis line but to the end of the GroundAccel line
        // that follows it, after the time factor: "/records/elcentro.txt  1  9.81".
        quake->directions[0].magnitudeFactor = 9.81F;
        quake->directions[0].directionFactor = 1.0F;
        quake->stepLength = 0.01F;
        quake->steps = 1000;
        quake->alpha = 0.5F;
        quake->beta = 0.25F;
        quake->beta0 = 0.0F;
        ASSERT_TRUE(analysis->Add(std::move(quake)));
        auto modal = std::make_unique<ModalAnalysisCommand>();
        modal->name = "MODES";
        // Written as "Analysis  ModeShape  3  1  2  0.05  0.05": the number of modes, the two
        // modes that damping is given for, then their damping ratios.
        modal->numberOfModes = 3;
        modal->firstModeId = 1;
        modal->secondModeId = 2;
        modal->firstModeDamping = 0.05F;
        modal->secondModeDamping = 0.05F;
        ASSERT_TRUE(analysis->Add(std::move(modal)));

        // Nodes with their restraints, mass, loads and spring; a diaphragm; output requests.
        NodeDB* nodes = NodeDB::Instance();
        Node* n1 = At("N1", 0, 0, 0);
        Node* n2 = At("N2", 0, 3.5F, 0);
        Node* n3 = At("N3", 6, 3.5F, 0);
        Node* n4 = At("N4", 6, 0, 0);
        Node* n5 = At("N5", 0, 0, 5);
        // N6 stands at the same point as N5 on purpose: joint J1 connects the two.
        Node* n6 = At("N6", 0, 0, 5);
        Node* n7 = At("N7", 0, 3.5F, 5);
        Node* n8 = At("N8", 6, 3.5F, 5);
        Flags(n1, {-1, -1, -1, -1, -1, -1});
        Flags(n4, {-1, -1, -1, -1, -1, -1});
        Flags(n5, {-1, -1, -1, -1, -1, -1});
        // N6 follows N5 in the first five degrees of freedom. The sixth, RZ, has an empty name and
        // the flag 0, so it stays N6's own, and the joint set JS1 acts about just that axis. Names
        // and flags must agree index by index.
        n6->linkedNodeNames = {"N5", "N5", "N5", "N5", "N5", ""};
        Flags(n6,
              {Node::kIdenticalTo, Node::kIdenticalTo, Node::kIdenticalTo, Node::kIdenticalTo, Node::kIdenticalTo, 0});
        // Only UX of N2 is tied to N3; its other five degrees of freedom keep the flag 0 and need
        // no name.
        n2->linkedNodeNames[0] = "N3";
        Flags(n2, {Node::kIdenticalTo, 0, 0, 0, 0, 0});
        n3->lumpedMass = {10, 10, 0, 0, 0, 0};
        // Vertical loads go in the second component, negative being downwards, since Y points up.
        // WIND pushes in +X through the first component.
        n3->SetNodalLoad(loadCases->FindLoadCase("DL"), {0, -20, 0, 0, 0, 0});
        n3->SetNodalLoad(loadCases->FindLoadCase("LL"), {0, -5, 0, 0, 0, 0});
        n3->SetNodalLoad(loadCases->FindLoadCase("WIND"), {15, 0, 0, 0, 0, 0});
        n2->springs["Kuy"] = 500.0F;
        n2->springs["Kuxuy"] = 20.0F;
        // ConstraintDB makes the constraint and the nodes only refer to it. D1 gets two nodes, in
        // contrast to D2 below with a single one.
        Constraint* diaphragm = ConstraintDB::Instance()->CreateConstraint("D1");
        n2->SetConstraint(diaphragm);
        n3->SetConstraint(diaphragm);
        // A constraint of one node is kept for the program only.
        n7->SetConstraint(ConstraintDB::Instance()->CreateConstraint("D2"));
        nodes->absoluteOutputNodes = {"N2", "N3"};
        nodes->absoluteOutputToEngine = true;
        nodes->relativeOutputToEngine = true;
        // DRIFT is a label and not a degree of freedom the engine takes. A read of the golden file
        // reports it, which gives the echo log its last block, "[Notes]Records taken otherwise
        // than written".
        nodes->relativeOutputRequests["DRIFT"] = {{"N1", "N2"}};

        // Materials and sections.
        auto* steel = new ElasticFlyweight("STEEL", 2e8, 0.3);
        auto* hinge = new BilinearFlyweight("HINGE", 2e8, 0.02, 250000, 250000, 0.3);
        // The pointers steel and hinge stay in use after Add: the sections and property sets below
        // refer to these same two objects.
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(steel));
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(hinge));
        ASSERT_TRUE(
            MaterialFlyweightFactory::Instance()->Add(new TensionOnlyBilinearFlyweight("TOB", 2e8, 0.01, 300000, 0.3)));
        // One of every other kind, each with its parameters in the kind's order.
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(
            new HardeningFlyweight("HARD", 2e8, 10, {250000, 250000, 0.01, 0.02, 0.01, 0.02, 0.03, 0.04, 1.5}, 0.3)));
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(
            new DegradingFlyweight("DEG", 2e8, {250000, 240000, 0.02, 0.03, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, 0.3)));
        // Fills a material by parameter index and hands it back, so it can be made, filled and
        // added in one expression. The count is checked first, so a list too short for its kind
        // does not pass unnoticed with some parameters left as they were. EXPECT is used because
        // ASSERT needs a function returning void.
        const auto filled = [](MaterialFlyweight* material, const std::vector<double>& values) {
            EXPECT_EQ(material->ParameterCount(), values.size()) << material->GetTypeWord();
            for (std::size_t k = 0; k < values.size(); ++k) EXPECT_TRUE(material->SetParameter(k, values[k]));
            return material;
        };
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(
            filled(new BilinearElasticFlyweight("BE"), {2e8, 0.02, 250000, 0.3, 1e8, 0.01, 125000})));
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(
            filled(new BilinearSecondFlyweight("B02"), {2e8, 0.02, 250000, 250000, 0.3, 0.5})));
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(
            filled(new FractureFlyweight("FR"),
                   {2e8,   250000, 0.3,    1.5,     0.001,  250000,  0.002,  260000,  0.003,  270000,
                    0.004, 0,      -0.001, -250000, -0.002, -260000, -0.003, -270000, -0.004, 0})));
        ASSERT_TRUE(
            MaterialFlyweightFactory::Instance()->Add(new FractureSecondFlyweight("FR2", 2.1e6F, 3500.0F, 0.3F, 1.5F)));
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(
            filled(new BuckleFlyweight("BUCK"), {2e8, 5000, 250000, 0.02, 0.001, 0.002, 4000, 1e7, 0.003, 3000, 0.004,
                                                 2000, 0.005, 1000, 5e6, 0.8, 0.9, 0.3})));

        // A rigid end zone and an interaction surface.
        auto* zone = new REZ("Z1", {0.3F, 0.0F, 0.0F}, {-0.3F, 0.0F, 0.0F});
        ASSERT_TRUE(REZFactory::Instance()->Add(zone));
        auto* surface = new SteelInteractionSurface("PM1", 100, -500, 80, 0, 0, 300, -50, 100, 1.5, 2);
        ASSERT_TRUE(InteractionSurfaceDB::Instance()->Add(surface));
        // Shape sections before beam-column sections, the order a read gives them.
        auto* rect = new RectSectionFlyweight("R1", 0.6, 0.3);
        // Every hinge slot gets the same material, so the record of R1 has no empty hinge. The
        // cast is needed because the slots are an enum and the loop counts in int.
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            rect->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), hinge);
        rect->SetInteractionSurface(surface);
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(rect));
        // One of every other shape the section dialog makes, without hinges or surface.
        for (SectionFlyweight* shape : std::initializer_list<SectionFlyweight*>{
                 new IShapeSectionFlyweight("I1", 10, 6, 0.5, 0.3, 5, 0.4),
                 new BoxSectionFlyweight("BX1", 10, 6, 0.5, 0.3), new PipeSectionFlyweight("PI1", 10, 0.5),
                 new AngleSectionFlyweight("AN1", 10, 6, 0.5, 0.3), new ChannelSectionFlyweight("CH1", 10, 4, 0.5, 0.3),
                 new CircleSectionFlyweight("CI1", 10), new TeeSectionFlyweight("TE1", 10, 6, 0.5, 0.3)})
            ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(shape)) << shape->GetTag();
        auto* general = new BCSectionFlyweight("BSEC", 0.01, 0.0002, 0.0001, 1e-5, 0.001, 0.0005, 0.005, 0.004);
        // BSEC must have a material: D1 and T1 take both STEEL and the area 0.01 from this section
        // into their engine lines, as in "Element  Truss   T1 N1 N3 STEEL 0.01".
        general->SetMaterial(steel);
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(general));
        auto* actions = new BCSectionSecondFlyweight("B2S", 0.02, 0.0003, 0.0002, 2e-5, 0.002, 0.001, 0.01, 0.008);
        // Only the materials 1, 2 and 5 are set. The ones between stay unset, so the file also
        // covers a section whose materials are given in part.
        actions->SetMaterial1(steel);
        actions->SetMaterial2(steel);
        actions->SetMaterial5(hinge);
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(actions));

        // The three kinds of property set.
        auto* damperSet = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
        // With DEFINED_By_SECTION the damper's stiffness comes from BSEC, while C and eta are the
        // damper's own. The engine line of D1 shows the four together: "STEEL 0.01  90  0.5".
        damperSet->SetSection(general);
        damperSet->C = 90.0F;
        damperSet->eta = 0.5F;
        ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(damperSet));
        // A Maxwell damper of a given stiffness with a bilinear dashpot.
        auto* bilinearSet =
            new VelocityDepProperties("VD2", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_BILINEAR_DAMPER");
        // Here the stiffness is a plain number and no section is set. The engine takes a material
        // and an area instead, so the save derives a spring material from this value and the
        // length of the damper; the gravity test below shows the result for D2.
        bilinearSet->stiffness = 5000.0F;
        bilinearSet->Fr = 100.0F;
        bilinearSet->C1 = 50.0F;
        bilinearSet->C2 = 5.0F;
        ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(bilinearSet));
        auto* jointSet = new JointElementProperties("JS1", "JOINT_ELEMENT");
        jointSet->SetMaterial(steel);
        jointSet->ki = 5000.0F;
        // The joint turns about RZ, the one degree of freedom in which N6 does not follow N5.
        jointSet->axisWord = "RZ";
        ASSERT_TRUE(JointElementPropertiesFactory::Instance()->Add(jointSet));
        auto* panelSet = new PanelElementProperties("PS1");
        panelSet->SetMaterial(steel);
        panelSet->thickness = 0.2F;
        ASSERT_TRUE(PanelElementPropertiesFactory::Instance()->Add(panelSet));

        // A beam with a gravity uniform load and a point load, two columns, a truss brace.
        LineElement* beam = Line(kBeamColumn, "B1", n2, n3, general);
        // B1 runs from x = 0 to x = 6, so the offsets +0.3 and -0.3 of Z1 both point inwards and
        // leave 5.4 between them.
        beam->SetRigidEndZone(zone);
        // An element holds one composite per load case, and the single loads go inside it under
        // the same load case name. Each load is filled before it is moved in, because its pointer
        // is null afterwards.
        auto dead = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        uniform->value = 10.0F;
        dead->Add(std::move(uniform));
        // DL is taken by GRAV, so this load gets engine lines. The LL load added next is on the
        // same beam but is saved as a record alone.
        ASSERT_TRUE(beam->AddElementLoad(loadCases->FindLoadCase("DL"), std::move(dead)));
        auto live = std::make_unique<CompositeElementLoad>("LL");
        auto point = std::make_unique<PointElementLoad>("LL");
        point->direction = "LOAD_DIR_LY";
        point->value = -8.0F;
        point->position = 0.25F;
        live->Add(std::move(point));
        ASSERT_TRUE(beam->AddElementLoad(loadCases->FindLoadCase("LL"), std::move(live)));
        LineElement* left = Line(kBeamColumn, "C1", n1, n2, rect);
        // C1 carries the optional settings that the other line elements leave alone: geometric
        // nonlinearity, response output and both groups.
        left->geometricNonlinear = true;
        left->outputResponse = true;
        left->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("E1"));
        left->SetForceGroup(ForceGpDB::Instance()->FindGroup("F1"));
        LineElement* right = Line(kBeamColumn, "C2", n4, n3, rect);
        right->angle = 90.0F;
        auto wind = std::make_unique<CompositeElementLoad>("WIND");
        auto forces = std::make_unique<UDefineFEFElementLoad>("WIND");
        forces->direction = "USER_DEFINED_IN_LOCAL";
        // Twelve different values, six for each end, so that any two written or read in the wrong
        // place change the file.
        forces->fixedEndForces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        wind->Add(std::move(forces));
        ASSERT_TRUE(right->AddElementLoad(loadCases->FindLoadCase("WIND"), std::move(wind)));
        // Within a group, dampers before trusses: the order a read gives them.
        LineElement* damper = Line(kDamper, "D1", n4, n2, nullptr);
        // The damper was made with a null section; its material, area, C and eta all come through
        // this property set.
        damper->SetVelocityDepProperties(damperSet);
        // Its spring becomes a material line of its own between its two lines.
        Line(kDamper, "D2", n1, n7, nullptr)->SetVelocityDepProperties(bilinearSet);
        Line(kTruss, "T1", n1, n3, general);

        // A panel, a joint and a floor area with a surface load.
        PanelElement* panel =
            ElementDB::Instance()->AdoptPanelElement(std::make_unique<PanelElement>(ViewPlaneXY, n1, n4, n3, n2));
        // The corners N1, N4, N3, N2 go round the bay at z = 0 in order, without crossing, in the
        // plane given as ViewPlaneXY.
        panel->name = "P1";
        panel->SetPanelElementProperties(panelSet);
        JointElement* joint = ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(n5, n6));
        joint->name = "J1";
        joint->SetJointElementProperties(jointSet);
        AREA* floor = ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_1", n2, n3, n8, n7));
        // The corners N2, N3, N8, N7 span 6 by 5 at level 3.5, so 2.5 per unit area makes 75 in
        // all. Only PUSHLL takes LL, so this load is the one named in the floor area part of the
        // save's message.
        floor->SetAreaLoad(loadCases->FindLoadCase("LL"), 2.5F);

        // A plot function.
        auto recorder = std::make_unique<Recorder>("D1", "NODE_RESPONSE");
        // The plot function shares the name D1 with a diaphragm and a damper: names need to be
        // unique only within their own kind, and the file keeps the three apart.
        recorder->items = {"N3", "0", "0"};
        RecorderDB::Instance()->Add(std::move(recorder));
    }

    // Number of the last node made by At. GoogleTest builds a new fixture for each test, so the
    // numbering starts over and N1 to N8 get 1 to 8.
    int madeNodes = 0;
};

TEST_F(ModelFileGoldenTest, ModelBuiltThroughTheStoresSavesToTheGoldenFile)
{
    // Made before the save, so that what the save tells the user lands in ui.messages, where the
    // test reads it.
    RecordingUi ui;
    BuildGoldenModel();
    const std::string path = (directory / "golden.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(path), ReadWhole(TestPaths::GoldenModel()));
    // The element and area loads of load cases no gravity analysis takes are saved as records
    // alone: the save names them.
    const std::string why = ": it applies element loads once, whole, before its first analysis, and the model file "
                            "gives it only those of the load cases a gravity analysis takes; ";
    // A single message is expected, with the element loads first and the floor areas after a blank
    // line. The wording follows the number of analyses: LL is run by PUSHLL alone and reads
    // "analysis", WIND by DISP and PUSH and reads "analyses".
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{
                  "The model file gives the analysis program no engine lines of these element loads, and it runs "
                  "without them:\nLoad case LL on B1" +
                  why +
                  "the load-control analysis PUSHLL runs LL without them. A gravity analysis of LL would apply "
                  "them.\nLoad case WIND on C2" +
                  why +
                  "the displacement-control analyses DISP and PUSH run WIND without them. A gravity analysis "
                  "of WIND would apply them.\n\nThe model file gives the analysis program none of these floor "
                  "areas' loads, and it runs without them:\nLoad case LL on A_1: the model file gives it the floor "
                  "areas' loads only with the gravity analyses of their load case; the load-control analysis "
                  "PUSHLL runs LL without them. A gravity analysis of LL would apply them."}));
    // Says outright what the byte comparison only implies: these two loads have no fixed-end-force
    // line. It would still fail if the golden file itself were changed to contain them.
    const std::string saved = ReadWhole(path);
    EXPECT_EQ(saved.find("ElementLoad  FEF  B1_LL"), std::string::npos);
    EXPECT_EQ(saved.find("ElementLoad  FEF  C2_WIND"), std::string::npos);
}

// The process locale does not reach the numbers of the file.
TEST_F(ModelFileGoldenTest, CommaDecimalLocaleSavesTheSameBytes)
{
    RecordingUi ui;
    const std::string path = (directory / "golden.ipt").string();
    {
        // Covers building and saving only; the block ends before the files are compared. A number
        // written through the process locale would come out as "3,5" instead of "3.5" and break
        // the comparison.
        CommaDecimalLocale comma;
        BuildGoldenModel();
        ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    }
    EXPECT_EQ(ReadWhole(path), ReadWhole(TestPaths::GoldenModel()));
}

TEST_F(ModelFileGoldenTest, GoldenFileReadsAndSavesBackToItself)
{
    RecordingUi ui;
    // A copy is opened because reading writes an echo log beside the file it reads, and the golden
    // file's own folder should stay as it is.
    const std::string copy = WriteFile("golden.ipt", ReadWhole(TestPaths::GoldenModel()));
    ModelFile::OpenResult opened = ModelFile::Open(session, copy);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    // ADD_FAILURE does not stop the test, so all log entries are listed in one run.
    for (const auto& [operation, entries] : opened.read.errorLog)
        for (const auto& entry : entries) ADD_FAILURE() << operation << " " << entry;
    // Stops here with a clear message if no line element came back, before the lookups below fail
    // one by one.
    ASSERT_FALSE(ElementDB::Instance()->GetAllLineElements().empty()) << "the line elements were not read back";
    // Each line element takes the place of its Element line among all of them, the damper whose
    // spring line stands between its two lines too.
    const std::pair<const char*, int> numbers[] = {{"B1", 1}, {"C1", 2}, {"C2", 3}, {"D1", 4}, {"D2", 5}, {"T1", 6}};
    for (const auto& [name, number] : numbers) {
        const LineElement* element = ElementDB::Instance()->FindLineElementByName(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(element->number, number) << name;
    }
    const std::string again = (directory / "again.ipt").string();
    // Saved under another name, so the result cannot be the file just read, left unchanged.
    ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(again), ReadWhole(TestPaths::GoldenModel()));
}

// Keywords and type words in any letter case: the golden file with them in lower case reads to the
// same model, which saves to the golden file.
TEST_F(ModelFileGoldenTest, KeywordsAndTypeWordsInLowerCaseReadToTheSameModel)
{
    RecordingUi ui;
    const std::string golden = ReadWhole(TestPaths::GoldenModel());
    std::istringstream in(golden);
    std::string text, line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The two header lines and the two unit lines stay as they are.
        if (number > 4 && line != "STOP") {
            // The keyword, and the type word that follows it when it is one.
            const std::size_t keywordEnd = std::min(line.find(' '), line.size());
            // A line of a keyword alone gives npos here. The type range then begins past any
            // index, so the loop below lowers the keyword only.
            std::size_t typeBegin = line.find_first_not_of(' ', keywordEnd);
            std::size_t typeEnd =
                typeBegin == std::string::npos ? line.size() : std::min(line.find(' ', typeBegin), line.size());
            const std::string keyword = line.substr(0, keywordEnd);
            // Only these keywords have a type word behind them. After others, such as Node, comes
            // a name; lowering it would turn N1 into n1, and the model would no longer save to the
            // golden file.
            const bool typed = keyword == "Material" || keyword == "Section" || keyword == "Element" ||
                               keyword == "GUI_Element" || keyword == "Analysis" || keyword == "GUI_Analysis" ||
                               keyword == "GUI_Section" || keyword == "LoadPattern" || keyword == "GUI_LoadPattern" ||
                               keyword == "Constraint" || keyword == "GUI_Constraint" || keyword == "GUI_Output" ||
                               keyword == "Output" || keyword == "InteractionSurface" || keyword == "GUI_GRID";
            // Example: in "Analysis  LoadControl  LL  1  10" the keyword ends at 8 and the type
            // word covers 10 to 20, which gives "analysis  loadcontrol  LL  1  10". The cast to
            // unsigned char is needed because tolower is undefined for negative char values.
            for (std::size_t k = 0; k < line.size(); ++k)
                if (k < keywordEnd || (typed && k >= typeBegin && k < typeEnd))
                    line[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[k])));
        }
        text += line + "\n";
    }
    // Guards the test itself: if nothing had been lowered, it would only repeat the plain round
    // trip.
    ASSERT_NE(text, golden);
    const std::string copy = WriteFile("lower.ipt", text);
    ModelFile::OpenResult opened = ModelFile::Open(session, copy);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    for (const auto& [operation, entries] : opened.read.errorLog)
        for (const auto& entry : entries) ADD_FAILURE() << operation << " " << entry;
    const std::string again = (directory / "again.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
    // Compared with the golden text and not with the lowered one: the save writes its own spelling
    // of the words, whatever the file read had.
    EXPECT_EQ(ReadWhole(again), golden);
}

// The echo log of the golden file: its blocks in the order of the read steps, each opened by a
// rule of 40 "=", its heading and a rule of 40 "-".
TEST_F(ModelFileGoldenTest, EchoLogHasItsBlocksInTheOrderOfTheSteps)
{
    RecordingUi ui;
    const std::string copy = WriteFile("golden.ipt", ReadWhole(TestPaths::GoldenModel()));
    ASSERT_TRUE(ModelFile::Open(session, copy).read.completed);
    const std::string equals(40, '='), dashes(40, '-');
    std::istringstream echo(ReadWhole(copy + "_echo"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(echo, line);) lines.push_back(line);
    std::vector<std::string> headings;
    // Written as k + 2 < size() because size() - 2 would wrap round for fewer than two lines. A
    // heading counts only between its two rules, so a single rule elsewhere in the log is passed
    // over.
    for (std::size_t k = 0; k + 2 < lines.size(); ++k)
        if (lines[k] == equals && lines[k + 2] == dashes) headings.push_back(lines[k + 1]);
    // The bracketed numbers are part of the heading text and not a running count: [13] comes
    // twice, and [5] again after it. Only the order of the list shows the order of the steps.
    EXPECT_EQ(headings,
              (std::vector<std::string>{"[1]SetCommandIndex()", "[2]SetElementCommandIndex()", "[3]ReadUnit()",
                                        "[4]ReadGeometricNL()", "[5]ReadEnergyGpDB()", "[6]ReadForceGpDB()",
                                        "[7]ReadInteractionSurface()", "[8]ReadRigidEndZone()", "[9]ReadMaterial()",
                                        "[10]ReadGUISection()", "[11]ReadSection()", "[12]Read_VDP()", "[13]Read_JEP()",
                                        "[13]Read_PEP()", "[5]ReadNodalLoad()", "[XXX]DYNAMIC ANALYSIS",
                                        // Of its relative-response request DRIFT, which is no degree
                                        // of freedom the engine takes.
                                        "[Notes]Records taken otherwise than written"}));
}

}  // namespace

namespace {

// The two variants of the gravity runs: the same body, with only the gravity case's engine line
// (every case keeps its GUI line) and, without braces, the braces in their inactive form. They go
// to the file given; the model file stays as it was.
TEST_F(ModelFileGoldenTest, GravityRunSavesChangeOnlyTheirSections)
{
    RecordingUi ui;
    const std::string golden = ReadWhole(TestPaths::GoldenModel());
    const std::string model = WriteFile("golden.ipt", golden);
    ASSERT_TRUE(ModelFile::Open(session, model).read.completed);
    const std::string path = (directory / "variant" / "golden.ipt").string();
    // The variant has the same file name as the model, so it needs a folder of its own, which must
    // exist before the save.
    std::filesystem::create_directories(directory / "variant");

    ASSERT_EQ(ModelFile::SaveGravityOnly(session, path), ModelFile::SaveStatus::Saved);
    // Saving a variant must leave the opened model file untouched.
    EXPECT_EQ(ReadWhole(model), golden);
    // The expected text is derived from the golden file by taking out whole lines, trailing blanks
    // included. Everything not named here must therefore stay identical, the GUI lines of the same
    // analyses among it.
    std::string expected = golden;
    for (const char* line :
         {"Analysis  ModeShape  3  1  2  0.05  0.05  \n", "Analysis  LoadControl  LL  1  10\n",
          "Analysis  AbsDispControl  WIND  1  0.1  20  N3  UX\n", "Analysis  Pushover  WIND  1  0.2  40  N3  UX\n",
          "Analysis  Dynamic  Newmark  EQ_XGndMot  1  none  0  none  0  0.01  1000  0.5  0.25  0  \n"
          "LoadPattern  GroundAccel  EQ_XGndMot  /records/elcentro.txt  1  9.81\n"}) {
        // The Dynamic entry is two lines searched as one text, so they must stand next to each
        // other in the golden file.
        const std::size_t at = expected.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        expected.erase(at, std::string(line).size());
    }
    EXPECT_EQ(ReadWhole(path), expected);

    // The model itself, not the gravity variant (whose cases without their lines did not run).
    ASSERT_TRUE(ModelFile::Open(session, model).read.completed);
    // The expected text is carried on from the first variant, not started again from the golden
    // file: this save leaves out the same analysis lines and changes the braces on top.
    ASSERT_EQ(ModelFile::SaveWithoutBraces(session, path), ModelFile::SaveStatus::Saved);
    // Replaces the first match and fails when there is none, so a golden line that has changed is
    // reported instead of silently skipped. It returns nothing, as ASSERT requires.
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // The damper braces keep only their records, the truss brace carries no area.
    replace("Element  Damper  D1 N4 N2 STEEL 0.01  90  0.5  0 0  0  0  \n"
            "GUI_Element  VD_Element  D1 N4 N2 VD1  0 0  0  \n",
            "GUI_Element  VD_Element   D1 N4 N2 VD1  0 0  0  \n");
    // D2 loses its spring material as well as its engine line. The 30516.4 is stiffness times
    // length over an area of 1: from N1 (0, 0, 0) to N7 (0, 3.5, 5) the length is the root of
    // 37.25, about 6.1033, and 5000 times that is 30516.4. Moving either node or changing the
    // stiffness of VD2 changes this line.
    replace("Element  BilinearDamper  D2 N1 N7 GUI_dp0xMat0f_of_D2 1  100  50  5  0 0  0  1  \n"
            "Material Elastic GUI_dp0xMat0f_of_D2  30516.4  0\n"
            "GUI_Element  VD_Element  D2 N1 N7 VD2  0 0  0  \n",
            "GUI_Element  VD_Element   D2 N1 N7 VD2  0 0  0  \n");
    // Unlike the dampers, the truss keeps its engine line, and only the area goes from 0.01 to 0.
    replace("Element  Truss   T1 N1 N3 STEEL 0.01  0 0  0 0 0  0  \n",
            "Element  Truss   T1 N1 N3 STEEL 0  0 0  0 0 0  0  \n");
    EXPECT_EQ(ReadWhole(path), expected);
    EXPECT_EQ(ReadWhole(model), golden);
}

}  // namespace
