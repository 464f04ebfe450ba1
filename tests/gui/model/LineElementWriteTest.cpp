// The model-file lines of line elements: engine element lines, GUI_Element records and
// element-load lines, field by field with their separators.
#include "model/CompositeElementLoad.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/PointElementLoad.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialKinds.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/REZ.h"
#include "records/VelocityDepProperties.h"
#include "records/support/CommaDecimalLocale.h"
#include "records/support/ProbeSection.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

class LineElementWriteTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        LineElement::ResetCounters();
        AnalysisFactory::Instance()->Clear();
        AnalysisFactory::Instance()->UpdatePatternSets();
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }

    // Gravity cases with these pattern factors.
    static void Gravity(const std::map<std::string, float>& factors)
    {
        auto g = std::make_unique<OneStepNLSAnalysisCommand>();
        g->name = "G1";
        g->patternFactors = factors;
        ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(g)));
        AnalysisFactory::Instance()->UpdatePatternSets();
    }

    // A composite of one leaf, given to the element under the case of its name.
    template <class Leaf>
    static void Load(LineElement& e, const std::string& caseName, const char* direction, float value,
                     float position = 0.0F)
    {
        auto composite = std::make_unique<CompositeElementLoad>(caseName);
        auto leaf = std::make_unique<Leaf>(caseName);
        leaf->direction = direction;
        leaf->value = value;
        leaf->position = position;
        composite->Add(std::move(leaf));
        const std::string loadCase = caseName.rfind("GUI_AREA_LOAD_", 0) == 0 ? caseName.substr(14) : caseName;
        ASSERT_TRUE(e.AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase(loadCase), std::move(composite)));
    }

    static std::string Lines(const LineElement& e)
    {
        std::ostringstream out;
        e.Write(out);
        return out.str();
    }
    static std::string InactiveLines(const LineElement& e)
    {
        std::ostringstream out;
        e.WriteInactiveBrace(out);
        return out.str();
    }
    static std::string LoadLines(const LineElement& e)
    {
        std::ostringstream out;
        e.WriteElementLoads(out);
        return out.str();
    }

    RecordingUi ui;
    Node n1{1, 0.0F, 0.0F, 0.0F};
    Node n2{2, 6.0F, 0.0F, 0.0F};
    Node top{3, 0.0F, 3.0F, 0.0F};
    ProbeSection s1{"S1", {0.02, 4e-4, 1.5e-4, 2e-4, 1e-3, 1e-3, 0.012, 0.008}};
    ElasticFlyweight steel{"STEEL", 2e8, 0.3};
};

TEST_F(LineElementWriteTest, BeamColumnLine)
{
    LineElement e(kBeamColumn, &n1, &n2);
    EXPECT_EQ(Lines(e), "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0  0 0 0  0  0   \n");
    e.SetSection(&s1);
    EXPECT_EQ(Lines(e), "Element  BeamColumn   E1 N1 N2 S1 0 0 0  0 0 0  0  0   \n");
    e.stiffnessCoefficients[3] = 3.0F;
    EXPECT_EQ(Lines(e), "Element  BeamColumn   E1 N1 N2 S1 0 0 0  0 0 0  0  0   4 4 2 3 4 2 \n");

    // Every field set; the load-case reference once a gravity pattern load is non-zero.
    REZ zone("Z1", {0.1F, 0, 0}, {0.2F, 0, 0});
    e.stiffnessCoefficients[3] = 4.0F;
    e.SetRigidEndZone(&zone);
    e.geometricNonlinear = true;
    e.outputResponse = true;
    EnergyGpDB::Instance()->AddGroup("G1");
    ForceGpDB::Instance()->AddGroup("F1");
    e.SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("G1"));
    e.SetForceGroup(ForceGpDB::Instance()->FindGroup("F1"));
    e.angle = 22.5F;
    Gravity({{"DL", 1.0F}});
    Load<UniformElementLoad>(e, "DL", "GRAVITY", 2.0F);
    EXPECT_EQ(Lines(e), "Element  BeamColumn   E1 N1 N2 S1 Z1  1 1 E1_ElemCase 1 G1  F1  22.5   \n");
    e.SetSection(nullptr);
    e.SetRigidEndZone(nullptr);
}

TEST_F(LineElementWriteTest, TrussLines)
{
    LineElement e(kTruss, &n1, &top);
    EXPECT_EQ(Lines(e), "Element  Truss   E1 N1 N3 Undefined!  Undefined!  0 0  0 0 0  0  \n"
                        "GUI_Element  Truss   E1 N1 N3 Undefined!  0 0  0 0 0  0  \n");
    e.SetSection(&s1);  // no material
    EXPECT_EQ(Lines(e), "Element  Truss   E1 N1 N3 Undefined! 0.02  0 0  0 0 0  0  \n"
                        "GUI_Element  Truss   E1 N1 N3 S1  0 0  0 0 0  0  \n");
    s1.SetMaterial(&steel);
    e.outputResponse = true;
    EXPECT_EQ(Lines(e), "Element  Truss   E1 N1 N3 STEEL 0.02  0 1  0 0 0  0  \n"
                        "GUI_Element  Truss   E1 N1 N3 S1  0 1  0 0 0  0  \n");
    // A truss brace of the file without braces carries nothing: area 0.
    EXPECT_EQ(InactiveLines(e), "Element  Truss   E1 N1 N3 STEEL 0  0 1  0 0 0  0  \n"
                                "GUI_Element  Truss   E1 N1 N3 S1  0 1  0 0 0  0  \n");
    s1.ReleaseMaterial();
    e.SetSection(nullptr);
}

TEST_F(LineElementWriteTest, DamperLines)
{
    LineElement d(kDamper, &n1, &top);  // length 3
    d.name = "D1";
    EXPECT_EQ(Lines(d), "GUI_Element  VD_Element  D1 N1 N3 Undefined!  0 0  0  \n");

    VelocityDepProperties kelvin("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    kelvin.stiffness = 5000.0F;
    kelvin.C = 35.0F;
    kelvin.eta = 0.4F;
    d.SetVelocityDepProperties(&kelvin);
    EXPECT_EQ(Lines(d), "Element  Damper  D1 N1 N3 GUI_dp0xMat0f_of_D1 1  35  0.4  0 0  0  0  \n"
                        "Material Elastic GUI_dp0xMat0f_of_D1  15000  0\n"
                        "GUI_Element  VD_Element  D1 N1 N3 VD1  0 0  0  \n");

    VelocityDepProperties bilinear("VD2", "MAXWELL_MODEL", "DEFINED_By_SECTION", "DEFINED_By_BILINEAR_DAMPER");
    bilinear.Fr = 120.0F;
    bilinear.C1 = 50.0F;
    bilinear.C2 = 2.5F;
    d.SetVelocityDepProperties(&bilinear);
    EXPECT_EQ(Lines(d), "Element  BilinearDamper  D1 N1 N3 Undefined!  Undefined!  120  50  2.5  0 0  0  1  \n"
                        "GUI_Element  VD_Element  D1 N1 N3 VD2  0 0  0  \n");
    bilinear.SetSection(&s1);
    s1.SetMaterial(&steel);
    EXPECT_EQ(Lines(d), "Element  BilinearDamper  D1 N1 N3 STEEL 0.02  120  50  2.5  0 0  0  1  \n"
                        "GUI_Element  VD_Element  D1 N1 N3 VD2  0 0  0  \n");
    // A damper brace of the file without braces: only its record, keyword and one more blank.
    EXPECT_EQ(InactiveLines(d), "GUI_Element  VD_Element   D1 N1 N3 VD2  0 0  0  \n");

    // A set of neither damper word: no engine line.
    VelocityDepProperties neither("VD3", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "OTHER");
    d.SetVelocityDepProperties(&neither);
    EXPECT_FALSE(d.WritesEngineLine());
    EXPECT_EQ(Lines(d).rfind("GUI_Element  VD_Element  D1", 0), 0U);
    // Asked for damper lines, an element without a damper definition writes only the record.
    LineElement beam(kBeamColumn, &n1, &top);
    std::ostringstream out;
    beam.WriteDamper(out);
    EXPECT_EQ(out.str(), "GUI_Element  VD_Element  E2 N1 N3 Undefined!  0 0  0  \n");
    d.SetVelocityDepProperties(nullptr);
    bilinear.ReleaseSection();
    s1.ReleaseMaterial();
}

TEST_F(LineElementWriteTest, BeamColumnBraceOfTheFileWithoutBracesWritesNothing)
{
    LineElement e(kBeamColumn, &n1, &top);
    EXPECT_EQ(InactiveLines(e), "");
    EXPECT_FALSE(e.WritesEngineLine(true));
    EXPECT_TRUE(e.WritesEngineLine(false));
}

// Writing an element's lines changes nothing of the element or of the program: the counters of
// new elements and the element's number stay, so a reader may ask for the lines at any time.
TEST_F(LineElementWriteTest, WritingChangesNoCounterOrNumber)
{
    LineElement a(kBeamColumn, &n1, &n2);
    LineElement t(kTruss, &n1, &top);
    LineElement d(kDamper, &n1, &n2);
    const auto counts = std::make_tuple(LineElement::beamColumnCount, LineElement::trussCount, LineElement::damperCount,
                                        LineElement::serialCount);
    const std::vector<std::int32_t> numbers = {a.number, t.number, d.number};
    for (const LineElement* e : {&a, &t, &d}) {
        Lines(*e);
        InactiveLines(*e);
    }
    EXPECT_EQ(std::make_tuple(LineElement::beamColumnCount, LineElement::trussCount, LineElement::damperCount,
                              LineElement::serialCount),
              counts);
    EXPECT_EQ((std::vector<std::int32_t>{a.number, t.number, d.number}), numbers);
}

// Element B3 (length 6 along X) with a uniform load of case DL (gravity pattern, factor 1.2,
// direction LOAD_DIR_GY, value -2) and a point load of case LL (no gravity pattern, LOAD_DIR_LY,
// -5 at half the length).
TEST_F(LineElementWriteTest, LoadLinesOfB3)
{
    Gravity({{"DL", 1.2F}});
    LineElement e(kBeamColumn, &n1, &n2);
    e.name = "B3";
    Load<UniformElementLoad>(e, "DL", "LOAD_DIR_GY", -2.0F);
    Load<PointElementLoad>(e, "LL", "LOAD_DIR_LY", -5.0F, 0.5F);
    // Fixed-end forces of q = -2 along y over L = 6: q L / 2 = 6 up at each end, q L^2 / 12 = 6
    // about z at I and -6 at J.
    EXPECT_EQ(LoadLines(e), "GUI_ElementLoad FEF DL  B3   UniformElementLoad LOAD_DIR_GY -2\n"
                            "GUI_ElementLoad FEF LL  B3    PointElementLoad  LOAD_DIR_LY -5  0.5\n"
                            "ElemLoadCase  B3_ElemCase  B3_DL  1.2  \n"
                            "ElementLoad  FEF  B3_DL  0  0  6  0  0  0  6  0  6  0  0  0  -6  \n"
                            "\n");
    EXPECT_NE(Lines(e).find(" B3_ElemCase 1 "), std::string::npos);
}

TEST_F(LineElementWriteTest, OnlyGravityPatternLoadsReachTheEngine)
{
    Gravity({{"DL", 1.0F}});
    LineElement e(kBeamColumn, &n1, &n2);
    Load<UniformElementLoad>(e, "WIND", "LOAD_DIR_GY", -2.0F);
    EXPECT_FALSE(e.HasEngineElementLoads());
    EXPECT_EQ(LoadLines(e), "GUI_ElementLoad FEF WIND  E1   UniformElementLoad LOAD_DIR_GY -2\n");
    EXPECT_EQ(Lines(e), "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0  0 0 0  0  0   \n");

    // Area shares: the one of a gravity case takes its factor and keeps its whole name.
    LineElement a(kBeamColumn, &n1, &n2);
    a.name = "B3";
    Load<UniformElementLoad>(a, "GUI_AREA_LOAD_DL", "GRAVITY", 3.0F);
    Load<UniformElementLoad>(a, "GUI_AREA_LOAD_WIND", "GRAVITY", 1.0F);
    const std::string lines = LoadLines(a);
    EXPECT_NE(lines.find("ElemLoadCase  B3_ElemCase  B3_GUI_AREA_LOAD_DL  1  \n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("ElementLoad  FEF  B3_GUI_AREA_LOAD_DL  0  "), std::string::npos);
    EXPECT_EQ(lines.find("ElementLoad  FEF  B3_GUI_AREA_LOAD_WIND"), std::string::npos);
    EXPECT_NE(lines.find("GUI_ElementLoad FEF GUI_AREA_LOAD_WIND  B3  "), std::string::npos);
}

// A gravity case whose loads on the element are all zero: no records, and the engine sees neither
// a load-case reference nor an "ElemLoadCase" line without loads (it refuses both).
TEST_F(LineElementWriteTest, ZeroGravityLoadsGiveNoReferenceAndNoEmptyLoadCase)
{
    Gravity({{"DL", 1.0F}});
    LineElement e(kTruss, &n1, &n2);
    Load<UniformElementLoad>(e, "DL", "LOAD_DIR_GY", 0.0F);
    EXPECT_TRUE(e.HasEngineElementLoads());
    EXPECT_FALSE(e.WritesEngineElementLoads());
    EXPECT_EQ(LoadLines(e), "");
    EXPECT_EQ(Lines(e), "Element  Truss   E1 N1 N2 Undefined!  Undefined!  0 0  0 0 0  0  \n"
                        "GUI_Element  Truss   E1 N1 N2 Undefined!  0 0  0 0 0  0  \n");
}

TEST_F(LineElementWriteTest, DamperLoadsAreRecordsOnly)
{
    Gravity({{"DL", 1.0F}});
    LineElement d(kDamper, &n1, &n2);
    VelocityDepProperties set("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
    d.SetVelocityDepProperties(&set);
    Load<UniformElementLoad>(d, "DL", "LOAD_DIR_GY", -2.0F);
    EXPECT_EQ(LoadLines(d), "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_GY -2\n");
    EXPECT_EQ(Lines(d).find("ElemCase"), std::string::npos);
    d.SetVelocityDepProperties(nullptr);
}

TEST_F(LineElementWriteTest, UserDefinedGlobalLoadsWriteAxesCodeOne)
{
    Gravity({{"DL", 1.0F}});
    LineElement e(kBeamColumn, &n1, &n2);
    auto composite = std::make_unique<CompositeElementLoad>("DL");
    auto fef = std::make_unique<UDefineFEFElementLoad>("DL");
    fef->direction = "USER_DEFINED_IN_GLOBAL";
    fef->fixedEndForces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5};
    composite->Add(std::move(fef));
    ASSERT_TRUE(e.AddElementLoad(LoadCaseFactory::Instance()->FindLoadCase("DL"), std::move(composite)));
    ASSERT_TRUE(e.elementLoads[0]->CheckUserDefinedGlobal());
    EXPECT_NE(LoadLines(e).find("ElementLoad  FEF  E1_DL  1  1  2  3  4  5  6  7  8  9  10  11  12.5  \n"),
              std::string::npos)
        << LoadLines(e);
}

TEST_F(LineElementWriteTest, NumbersIgnoreACommaDecimalLocale)
{
    const CommaDecimalLocale comma;
    Gravity({{"DL", 1.25F}});
    LineElement e(kBeamColumn, &n1, &n2);
    e.angle = 12.5F;
    e.stiffnessCoefficients[0] = 3.5F;
    Load<UniformElementLoad>(e, "DL", "LOAD_DIR_GY", -1.5F);
    EXPECT_EQ(Lines(e), "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0 E1_ElemCase 1 0  0  12.5   3.5 4 2 4 4 2 \n");
    EXPECT_NE(LoadLines(e).find("ElemLoadCase  E1_ElemCase  E1_DL  1.25  \n"), std::string::npos);
    EXPECT_NE(LoadLines(e).find("LOAD_DIR_GY -1.5\n"), std::string::npos);
}

}  // namespace
