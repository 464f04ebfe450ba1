// Cantilever columns of the two wing-wall kinds with their hinges as constructed (elastic
// backbones), saved through the stores in kgf and cm and run by the engine program against the
// closed-form tip deflection with shear deformation; the saved file opens again into the same
// record.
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
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/Rebar.h"
#include "records/SectionFlyweightFactory.h"
#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include "school/support/EngineCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using EngineCheck::LastDisplacement;

class RCWingWallEngineTest : public EngineCheck::SchoolModelTest {
protected:
    // A cantilever of the section standing L along Y from a base fixed in all six DOFs, loaded
    // at its tip by the load vector.
    Node* Cantilever(SectionFlyweight* section, double L, const std::array<double, 6>& load)
    {
        Node* top = StandingColumn(section, L, 400).top;
        LoadCaseFactory::Instance()->AddLoadCase("TIP");
        top->SetNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("TIP"), load);
        auto push = std::make_unique<LoadControlNLSAnalysisCommand>();
        push->name = "PUSH";
        push->patternFactors["TIP"] = 1.0F;
        push->loadSteps = 1;
        EXPECT_TRUE(AnalysisFactory::Instance()->Add(std::move(push)));
        return top;
    }
};

// A 300 cm cantilever, f'c 280, tip load P along global X (across the column's depth, local y) or
// Z (along the wall, local z): P L³ / (3 · 0.35 E_c I) + P L / (G Av), E_c = 15000 sqrt(280),
// G = E_c / 2.4 (Poisson's ratio 0.2 of the hinge materials), with the hand values of the two
// sections:
//   L 60 x 40, wall 15, column 20: Iz = 487125, Avy = (60 - 7.5) 20 = 1050, Iy = 146000,
//     Avz = (40 - 10) 15 = 450;
//   T 60 x 60, wall 15, column 20: Iz = 573750, Avy = 60 x 20 = 1200, Iy = 300000,
//     Avz = 5/6 x 60 x 15 = 750.
TEST_F(RCWingWallEngineTest, CantileversDeflectAsTheirCrackedSectionsPredict)
{
    struct Case {
        const char* what;
        std::function<RCWingWallSection*()> make;
        int dof;  // 0: X, 2: Z
        double I, Av;
    };
    const auto makeL = [] { return new RCSWSection("W1", 60, 40, 15, 20, 280, 1); };
    const auto makeT = [] { return new RCTeeSection("T1", 60, 60, 15, 20, 280); };
    const std::vector<Case> cases{
        {"L along X", makeL, 0, 487125.0, 1050.0},
        {"L along Z", makeL, 2, 146000.0, 450.0},
        {"T along X", makeT, 0, 573750.0, 1200.0},
        {"T along Z", makeT, 2, 300000.0, 750.0},
    };
    constexpr double L = 300.0, P = 1000.0;
    const double Ec = 15000.0 * std::sqrt(280.0);  // 250998.0 kgf/cm²
    const double G = Ec / 2.4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelFile::ClearModel(session);
        LineElement::ResetCounters();
        madeNodes = 0;
        UnitControlCenter::Instance()->Read("kgf", "cm");
        session.AnalysisTitle = std::string("Wing-wall cantilever ") + c.what;

        RCWingWallSection* section = c.make();
        section->fyl = 4200.0f;
        section->cover = 4.0f;
        section->hoop = 3.0f;
        section->spacing = 10.0f;
        section->num_hoop = 2;
        for (float left : {6.0f, 14.0f}) {
            section->AddRebar(Rebar("#8", 6.0f, left, 4200.0f));
            section->AddRebar(Rebar("#8", 54.0f, left, 4200.0f));
        }
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        std::array<double, 6> load{};
        load[static_cast<std::size_t>(c.dof)] = P;
        Cantilever(section, L, load);

        const std::string path = (directory / "MODEL.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        const std::string saved = ReadWhole(path);
        const EngineRun run = EngineRun::Run(saved);
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
        const double expected = P * L * L * L / (3 * 0.35 * Ec * c.I) + P * L / (G * c.Av);
        EXPECT_NEAR(std::fabs(LastDisplacement(run, 2, 1, c.dof)), expected, 1e-4 * expected) << saved;

        // Opened again: the record gives the section back, bars and all, and saves the same bytes.
        ModelFile::OpenResult opened = ModelFile::Open(session, path);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        auto* read = dynamic_cast<RCWingWallSection*>(SectionFlyweightFactory::Instance()->Find(section->GetTag()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->rebars.size(), 4u);
        ASSERT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 1u);
        EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().front()->section, read);
        const std::string again = (directory / "AGAIN.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadWhole(again), saved);
    }
}

}  // namespace
