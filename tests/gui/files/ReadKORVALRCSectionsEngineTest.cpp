// A reinforced-concrete column built through the stores in kgf and cm, saved and run by the engine
// program against the cracked-section cantilever answer and, after its hinge report, against its
// nominal moment; the saved file opened again brings the section record back and saves the same
// bytes.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCRectangularSection.h"

#include "Format/ElementLayouts.h"
#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ReadRCSectionEngineTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        LineElement::ResetCounters();
        UnitControlCenter::Instance()->Read("kgf", "cm");
    }

    Node* At(float x, float y, float z)
    {
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++madeNodes, x, y, z));
    }

    // A 40 x 40 column section C40, f'c 280, three #8 on each face (d' = 6, d = 34, fy 4200),
    // #3 hoops of two legs at the given spacing, cover 4; in the section store.
    static RCRectangularSection* Column40(float spacing)
    {
        auto* column = new RCRectangularSection("C40", 40.0, 40.0, 280.0);
        column->fyl = 4200.0f;
        column->cover = 4.0f;
        column->hoop = 3.0f;
        column->spacing = spacing;
        column->num_hoop = 2;
        for (float top : {6.0f, 34.0f})
            for (float left : {6.0f, 20.0f, 34.0f}) column->AddRebar(Rebar("#8", top, left, 4200.0f));
        if (SectionFlyweightFactory::Instance()->Add(column)) return column;
        delete column;
        return nullptr;
    }

    // A cantilever of the section standing L along Y from a base fixed in all six DOFs.
    LineElement* Cantilever(SectionFlyweight* section, double L)
    {
        GridDB* grid = GridDB::Instance();
        grid->gridLines[ViewPlaneYZ] = {0, 500};
        grid->gridLines[ViewPlaneZX] = {0, 300};
        grid->gridLines[ViewPlaneXY] = {0, 500};
        NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        Node* base = At(0, 0, 0);
        Node* top = At(0, static_cast<float>(L), 0);
        base->dofFlags.assign({-1, -1, -1, -1, -1, -1});
        base->UpdateRestraintType();
        LineElement* element =
            ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, base, top));
        element->SetSection(section);
        return element;
    }

    static double LastDisplacement(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof)
    {
        Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
        std::vector<double> record(Format::NodeRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, node, record.data());
        if (!status) ADD_FAILURE() << status.Message();
        return record[Format::NodeRecord::Response(0, dof)];
    }

    RecordingUi ui;
    int madeNodes = 0;
};

// A 300 cm cantilever of a fresh 40 x 40 section, f'c 280, tip load P along the depth: the
// flexural stiffness is the cracked 0.35 E_c Iz, the shear stiffness G Avy with G = E_c / 2.4:
// P L³ / (3 · 0.35 E_c Iz) + P L / (G Avy).
TEST_F(ReadRCSectionEngineTest, SavedColumnRunsAndComesBackFromItsRecord)
{
    constexpr double t = 40.0, L = 300.0, P = 1000.0;
    const double Ec = 15000.0 * std::sqrt(280.0);  // 250998.0 kgf/cm²
    const double G = Ec / 2.4;
    const double Iz = t * t * t * t / 12.0, Avy = 5.0 / 6.0 * t * t;
    session.AnalysisTitle = "RC cantilever";

    RCRectangularSection* column = Column40(15.0f);
    ASSERT_NE(column, nullptr);

    Node* top = Cantilever(column, L)->nodeJ;
    LoadCaseFactory::Instance()->AddLoadCase("TIP");
    top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {P, 0, 0, 0, 0, 0});
    auto push = std::make_unique<LoadControlNLSAnalysisCommand>();
    push->name = "PUSH";
    push->patternFactors["TIP"] = 1.0F;
    push->loadSteps = 1;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(push)));

    const std::string path = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadWhole(path);
    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const double expected = P * L * L * L / (3 * 0.35 * Ec * Iz) + P * L / (G * Avy);
    EXPECT_NEAR(std::fabs(LastDisplacement(run, 2, 1, 0)), expected, 1e-4 * expected) << saved;

    // Opened again: the record, not the engine line, gives the section back, with its bars.
    ModelFile::OpenResult opened = ModelFile::Open(session, path);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    auto* read = dynamic_cast<RCRectangularSection*>(SectionFlyweightFactory::Instance()->Find("C40"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rebars.size(), 6u);
    ASSERT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1u);
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().front()->section, read);
    const std::string again = (directory / "AGAIN.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(again), saved);
}

// The same column after its hinge report at P = 0, pushed well past yield at the tip: the base
// hinge holds the section's nominal moment, so the base shear levels off at Mn / L. Mn by hand,
// f'c 280 (β1 0.85), fy 4200, E_s 2038902, #8 bars of 5.07 cm² (the bar table), the neutral
// axis x where 0.85 f'c β1 x b + Σ compression-bar forces (less 0.85 f'c) = Σ tension-bar forces,
// and Mn the moment of all forces about it:
//   the three bars of each face at d' = 6 and d = 34: x = 6.8764, Mn = 1.95994e6 kgf-cm;
//   about the other axis, two bars each at 6, 20 and 34: x = 8.5428, Mn = 1.95248e6 kgf-cm
//   (the last analysis of the report, whose moment the section keeps).
TEST_F(ReadRCSectionEngineTest, ReportedColumnPushedPastYieldCarriesItsNominalMoment)
{
    constexpr double L = 300.0, MnFaces = 1.95994e6, MnOther = 1.95248e6;
    session.AnalysisTitle = "RC pushover";
    RCRectangularSection* column = Column40(10.0f);
    ASSERT_NE(column, nullptr);
    std::ostringstream report;
    column->WriteColumnHingeReport(static_cast<float>(L), 0.0f, report);
    EXPECT_NEAR(column->Mn_pos, MnOther, 1e-4 * MnOther) << report.str();

    LineElement* element = Cantilever(column, L);
    element->outputResponse = true;
    Node* top = element->nodeJ;
    LoadCaseFactory::Instance()->AddLoadCase("TIP");
    top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), {1000, 0, 0, 0, 0, 0});
    auto push = std::make_unique<DispControlNLSAnalysisCommand>();
    push->name = "PUSH";
    push->patternFactors["TIP"] = 1.0F;
    push->totalDisplacement = 8.0F;
    push->steps = 80;
    push->monitoredNode = top->name;
    push->controlledDof = "UX";
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(push)));

    const std::string path = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    const std::string saved = ReadWhole(path);
    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, 1);
    ASSERT_GT(reader.Steps(), 2);
    std::vector<double> record(Format::ElementRecord::kDoubles);
    std::vector<double> baseMoments;
    for (std::int64_t step : {reader.Steps() / 2, reader.Steps() - 1}) {
        const Format::ReadStatus status = reader.Read(step, 0, record.data());
        ASSERT_TRUE(status) << status.Message();
        baseMoments.push_back(std::max(std::fabs(record[Format::BeamColumnRecord::Force(0)]),
                                       std::fabs(record[Format::BeamColumnRecord::Force(2)])));
    }
    for (double moment : baseMoments) EXPECT_NEAR(moment / L, MnFaces / L, 0.01 * MnFaces / L) << report.str() << saved;
}

}  // namespace
