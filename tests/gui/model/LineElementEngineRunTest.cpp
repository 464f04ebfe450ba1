// Beam-column lines and element-load lines written by the element store, run by the engine
// program together with the analysis, node, material and section blocks of their stores,
// against the closed form of a fixed-fixed beam under a uniform load.
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "support/RecordingUi.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LineElementEngineRunTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
        AnalysisFactory::Instance()->firstNodeName.clear();
        AnalysisFactory::Instance()->UpdatePatternSets();
        LoadCaseFactory::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    static double Displacement(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof)
    {
        Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
        std::vector<double> record(Format::NodeRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, node, record.data());
        if (!status) ADD_FAILURE() << status.Message();
        return record[Format::NodeRecord::Response(0, dof)];
    }

    RecordingUi ui;
};

// A beam of span L along X, fixed at both ends, made of two beam-column elements of a doubly
// symmetric I shape, under a uniform GRAVITY load w of the gravity case DL: midspan deflection
// w L^4 / 384 E Iz (with the shear part w L^2 / 8 G Avy of the beam-column's shear areas) and no
// midspan rotation.
TEST_F(LineElementEngineRunTest, FixedFixedBeamUnderAUniformGravityLoad)
{
    constexpr double L = 8.0, w = 10.0, E = 2.0e8, nu = 0.3, G = E / (2 * (1 + nu));
    constexpr double t3 = 0.4, t2 = 0.2, tf = 0.015, tw = 0.01;
    const double hw = t3 - 2 * tf;
    const double Iz = (t2 * t3 * t3 * t3 - (t2 - tw) * hw * hw * hw) / 12.0;

    NodeDB* nodes = NodeDB::Instance();
    Node* left = nodes->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
    Node* middle = nodes->AdoptNode(std::make_unique<Node>(2, 4.0F, 0.0F, 0.0F));
    Node* right = nodes->AdoptNode(std::make_unique<Node>(3, 8.0F, 0.0F, 0.0F));
    for (Node* end : {left, right}) {
        end->dofFlags = {-1, -1, -1, -1, -1, -1};
        end->UpdateRestraintType();
    }

    auto* steel = new ElasticFlyweight("STEEL", E, nu);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(steel));
    auto* shape = new IShapeSectionFlyweight("W400", t3, t2, tf, tw, t2, tf);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        shape->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), steel);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(shape));
    ASSERT_NEAR(shape->properties[SectionFlyweight::Iz], Iz, 1e-12);
    const double Avy = shape->properties[SectionFlyweight::Avy];

    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "G1";
    gravity->patternFactors = {{"DL", 1.0F}};
    AnalysisFactory* analyses = AnalysisFactory::Instance();
    ASSERT_TRUE(analyses->Add(std::move(gravity)));
    analyses->firstNodeName = nodes->GetFirstNodeName();
    analyses->UpdatePatternSets();

    ElementDB* db = ElementDB::Instance();
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    for (auto [i, j] : {std::pair{left, middle}, std::pair{middle, right}}) {
        LineElement* e = db->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        e->SetSection(shape);
        auto load = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->direction = "GRAVITY";
        uniform->value = static_cast<float>(w);
        load->Add(std::move(uniform));
        ASSERT_TRUE(e->AddElementLoad(dl, std::move(load)));
    }

    // The save order: analysis cases, nodes, elements, materials, sections.
    const auto assemble = [&] {
        std::ostringstream file;
        file << "KORVAL\nFixed-fixed beam\nkN\nm\n";
        analyses->Write(file);
        nodes->Write(file);
        db->Write(file);
        MaterialFlyweightFactory::Instance()->Write(file);
        SectionFlyweightFactory::Instance()->Write(file);
        file << "STOP\n";
        return file.str();
    };
    const std::string text = assemble();
    ASSERT_NE(text.find("ElemLoadCase  E1_ElemCase  E1_DL  1  \n"), std::string::npos) << text;
    ASSERT_NE(text.find("Element  BeamColumn   E2 N2 N3 W400 0 0 0 E2_ElemCase 1 0  0  0   \n"), std::string::npos)
        << text;

    const double bending = w * L * L * L * L / (384 * E * Iz);
    {
        const EngineRun run = EngineRun::Run(text);
        ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
        const double shear = w * L * L / (8 * G * Avy);
        EXPECT_NEAR(Displacement(run, 3, 1, 1), -(bending + shear), 1e-5 * bending);
        EXPECT_NEAR(Displacement(run, 3, 1, 5), 0.0, 1e-12);
        EXPECT_NEAR(Displacement(run, 3, 1, 0), 0.0, 1e-12);
    }

    // With the shear area scaled up by its property factor the shear part vanishes: w L^4 / 384 E I.
    shape->propertyFactors[SectionFlyweight::Avy] = 1e6;
    const std::string stiffShear = assemble();
    const EngineRun run = EngineRun::Run(stiffShear);
    ASSERT_EQ(run.exitStatus, 0) << stiffShear << run.out << run.err;
    EXPECT_NEAR(Displacement(run, 3, 1, 1), -bending, 1e-5 * bending);
    EXPECT_NEAR(Displacement(run, 3, 1, 5), 0.0, 1e-12);
}

}  // namespace
