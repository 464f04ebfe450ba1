#include "files/support/ElementReaderFixture.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/LoadCaseFactory.h"
#include "model/PointElementLoad.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// The element section written by the element store reads back into the same elements: written,
// read and written again it is the same text. The records the elements refer to stay in their
// stores meanwhile; only the element store is emptied before the read.
class ReadKORVALElementsRoundTrip : public ElementReaderFixture {
protected:
    void SetUp() override
    {
        ElementReaderFixture::SetUp();
        AnalysisFactory::Instance()->Clear();
        // DL reaches the engine through a gravity case, LL stays a record only.
        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = "G1";
        gravity->patternFactors = {{"DL", 1.2F}};
        ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));
        AnalysisFactory::Instance()->UpdatePatternSets();

        pp1->SetMaterial(steel);
        pp1->thickness = 0.2F;
        jp1->SetMaterial(steel);
        jp1->ki = 5000.0F;
        jp1->axisWord = "RZ";
        vd1->stiffness = 2000.0F;
        vd1->C = 300.0F;
        vd1->eta = 0.5F;
    }

    void TearDown() override
    {
        ElementReaderFixture::TearDown();
        AnalysisFactory::Instance()->Clear();
        AnalysisFactory::Instance()->UpdatePatternSets();
    }

    static Node* N(const char* name) { return NodeDB::Instance()->FindNode(name); }

    static LineElement* AddLine(ElementType kind, const char* name, const char* i, const char* j)
    {
        auto element = std::make_unique<LineElement>(kind, N(i), N(j));
        element->name = name;
        return ElementDB::Instance()->AdoptLineElement(std::move(element));
    }

    template <class Leaf>
    static void Load(LineElement* element, const std::string& caseName, const char* direction, float value,
                     float position = 0.0F)
    {
        auto composite = std::make_unique<CompositeElementLoad>(caseName);
        auto leaf = std::make_unique<Leaf>(caseName);
        leaf->direction = direction;
        leaf->value = value;
        leaf->position = position;
        composite->Add(std::move(leaf));
        ASSERT_TRUE(element->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(caseName), std::move(composite)));
    }

    // One element of every kind with every attachment, within each group in the order in which
    // the reader builds them (beam-columns, dampers, trusses).
    void BuildModel()
    {
        LineElement* beam = AddLine(kBeamColumn, "B1", "N1", "N2");
        beam->SetSection(s1);
        beam->SetRigidEndZone(z1);
        beam->geometricNonlinear = true;
        beam->outputResponse = true;
        beam->SetEnergyGroup(EnergyGroup("EG1"));
        beam->SetForceGroup(ForceGroup("FG1"));
        beam->angle = 30.0F;
        beam->stiffnessCoefficients = {4, 3, 2.5F, 4, 4, 1};
        Load<UniformElementLoad>(beam, "DL", "LOAD_DIR_GY", -2.0F);
        Load<PointElementLoad>(beam, "LL", "LOAD_DIR_LY", -5.0F, 0.25F);

        LineElement* damper = AddLine(kDamper, "D1", "N3", "N4");
        damper->SetVelocityDepProperties(vd1);
        damper->outputResponse = true;

        LineElement* column = AddLine(kBeamColumn, "C1", "N1", "N3");
        column->SetSection(s1);
        auto fef = std::make_unique<CompositeElementLoad>("DL");
        auto user = std::make_unique<UDefineFEFElementLoad>("DL");
        user->direction = "USER_DEFINED_IN_GLOBAL";
        user->fixedEndForces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5};
        fef->Add(std::move(user));
        ASSERT_TRUE(column->AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), std::move(fef)));

        LineElement* brace = AddLine(kBeamColumn, "R1", "N2", "N3");
        brace->SetSection(s1);
        LineElement* truss = AddLine(kTruss, "T1", "N1", "N4");
        truss->SetSection(s1);
        truss->outputResponse = true;
        truss->SetForceGroup(ForceGroup("FG1"));

        auto panel = std::make_unique<PanelElement>(ViewPlaneXY, N("N1"), N("N2"), N("N4"), N("N3"));
        panel->name = "P1";
        panel->SetPanelElementProperties(pp1);
        panel->outputResponse = true;
        panel->SetCentroid(3, 1.5F, 0);
        ElementDB::Instance()->AdoptPanelElement(std::move(panel));

        auto joint = std::make_unique<JointElement>(N("N1"), N("N1a"));
        joint->name = "J1";
        joint->SetJointElementProperties(jp1);
        joint->SetEnergyGroup(EnergyGroup("EG1"));
        ElementDB::Instance()->AdoptJointElement(std::move(joint));

        AREA* area =
            ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_1", N("N1"), N("N2"), N("N4"), N("N3")));
        area->SetAreaLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), 0.25F);
    }

    static std::string WriteSection()
    {
        std::ostringstream out;
        ElementDB::Instance()->Write(out);
        return out.str();
    }

    // Empties the element store and reads the section back.
    ReadResult ReadSection(const std::string& section)
    {
        ElementDB::Instance()->Clear();
        ReadKORVAL fresh;
        return fresh.ReadFile(WriteFile("cycle.ipt", "KORVAL\nRound trip\nkN\nm\n" + section + "STOP\n"));
    }
};

TEST_F(ReadKORVALElementsRoundTrip, WrittenReadAndWrittenAgainIsTheSameText)
{
    BuildModel();
    const std::string first = WriteSection();
    // The section holds every kind of line the elements write.
    for (const char* word : {"Element  BeamColumn", "Element  Truss", "GUI_Element  Truss", "Element  Damper",
                             "Material Elastic", "GUI_Element  VD_Element", "Element  Panel", "GUI_Element  Panel",
                             "Element  Joint", "GUI_Element  Joint", "GUI_AREA  A_1", "GUI_AREA_LOAD  A_1",
                             "GUI_ElementLoad FEF DL", "GUI_ElementLoad FEF LL", "ElemLoadCase", "ElementLoad  FEF"})
        EXPECT_NE(first.find(word), std::string::npos) << word;

    const ReadResult result = ReadSection(first);
    ASSERT_TRUE(result.completed) << result.message;
    EXPECT_TRUE(result.errorLog.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(WriteSection(), first);

    // What the text does not show: the attachments are the records of the stores.
    LineElement* b1 = Line("B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->section, s1);
    EXPECT_EQ(b1->rigidEndZone, z1);
    EXPECT_EQ(Line("D1")->velocityDepProperties, vd1);
    EXPECT_EQ(Panel("P1")->properties, pp1);
    EXPECT_EQ(Joint("J1")->properties, jp1);
    EXPECT_EQ(ElementDB::Instance()->FindAreaByName("A_1")->loads.at("DL"), 0.25F);
}

// The engine runs its elements in the order of their lines: a file's elements come back in that
// order, whatever their kinds, and the save writes them so.
TEST_F(ReadKORVALElementsRoundTrip, TheElementsKeepTheOrderOfTheFile)
{
    LineElement* truss = AddLine(kTruss, "T1", "N1", "N2");
    truss->SetSection(s1);
    LineElement* beam = AddLine(kBeamColumn, "B1", "N3", "N4");
    beam->SetSection(s1);
    const std::string first = WriteSection();
    ASSERT_LT(first.find("T1"), first.find("B1"));

    ASSERT_TRUE(ReadSection(first).completed);
    const std::string second = WriteSection();
    EXPECT_EQ(second, first);
}

TEST_F(ReadKORVALElementsRoundTrip, CommaDecimalLocaleChangesNothing)
{
    BuildModel();
    const std::string first = WriteSection();
    const CommaDecimalLocale comma;
    ASSERT_TRUE(ReadSection(first).completed);
    EXPECT_EQ(WriteSection(), first);
}

}  // namespace
