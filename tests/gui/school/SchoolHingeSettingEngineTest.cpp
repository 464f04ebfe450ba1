// "Vosk"'s work without its window on a small frame with a member of every kind, its axial forces
// from the engine's own gravity run without braces: every member gets a copy of its parent
// section carrying the hinge materials that the section's own report gives for the member's
// clear length and axial force, a second run gives the same model, the beams' shear hinges follow
// the "Shear Failure" choice, the lateral capacity of the force group is the sum of its members',
// and a run that has not finished or belongs to an older input file is refused.
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "results/GravityAxialForces.h"
#include "school/HingeMaterials.h"
#include "school/SchoolHingeSetting.h"
#include "school/support/SchoolFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Slot = SectionFlyweight::HingeSlot;

// The nine hinge materials' parameters of a section, in slot order.
std::vector<std::vector<double>> HingeParameters(const SectionFlyweight& section)
{
    std::vector<std::vector<double>> all;
    for (int s = 0; s < SectionFlyweight::HingeSlotCount; ++s) {
        const MaterialFlyweight* m = section.GetHingeMaterial(static_cast<Slot>(s));
        all.push_back(m != nullptr ? m->GetParameters() : std::vector<double>{});
    }
    return all;
}

class SchoolHingeSettingEngineTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        LineElement::ResetCounters();
        frame.Build();
    }

    // The model saved without braces, as the main window saves it for the gravity run, and run.
    EngineRun RunGravity()
    {
        const std::string path = (directory / "SCHOOL.ipt").string();
        EXPECT_EQ(ModelFile::WriteModelFile(session, path, ModelFile::BodyForm::WithoutBraces, false, false),
                  ModelFile::SaveStatus::Saved);
        return EngineRun::Run(ReadWhole(path), "SCHOOL");
    }

    // The report of the member's kind run on a fresh copy of the parent, for L and P (W and H of
    // a strut), with the beams' shear hinges reset when told.
    static std::vector<std::vector<double>> ReferenceHinges(SectionFlyweight& parent, const std::string& kind, float L,
                                                            float P, bool shearFailure = true)
    {
        std::unique_ptr<SectionFlyweight> copy = parent.Clone("REF_" + parent.GetTag() + "_" + kind);
        std::ostringstream sink;
        if (kind == "column") copy->WriteColumnHingeReport(L, P, sink);
        if (kind == "beam") {
            copy->WriteBeamHingeReport(L, P, sink);
            if (!shearFailure) copy->RemoveShearFailure();
        }
        if (kind == "wall") {
            static_cast<RCSHEARWALLSection*>(copy.get())->H = L;
            copy->WriteShearwallHingeReport(P, sink);
        }
        if (kind == "brick") copy->WriteBrickwallHingeReport(500.0f, 300.0f, sink);
        return HingeParameters(*copy);
    }

    RecordingUi ui;
    SchoolFrame frame;
};

TEST_F(SchoolHingeSettingEngineTest, EveryMemberGetsTheHingesOfItsOwnLengthAndForceAndASecondRunTheSame)
{
    const EngineRun run = RunGravity();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // Once the run is over the main window writes the whole model back, braces and all: the
    // element numbers are then those of the full file, not of the file the run read.
    ASSERT_EQ(
        ModelFile::WriteModelFile(session, (directory / "FULL.ipt").string(), ModelFile::BodyForm::Full, false, false),
        ModelFile::SaveStatus::Saved);
    ASSERT_EQ(frame.S->number, 8);
    Format::StepTotals totals;
    ASSERT_TRUE(GravityAxialForces::RunFinished(run.modelPath, std::nullopt, totals));
    GravityAxialForces::Forces forces;
    ASSERT_TRUE(GravityAxialForces::Read(run.modelPath, 700000, totals.element, forces)) << ui.messages.front();
    EXPECT_EQ(frame.S->number, 8);  // the numbers of the file last written are put back
    EXPECT_EQ(forces.count(frame.X), 0u);

    // Each cantilever carries its own load; A and B share their equal loads through the beam.
    const struct {
        LineElement* e;
        double load;
        double tolerance;
    } loads[] = {{frame.A, 30000, 300},  {frame.B, 30000, 300},  {frame.C, 20000, 1e-3},
                 {frame.D, 25000, 1e-3}, {frame.E, 80000, 1e-3}, {frame.AB, 0, 300}};
    for (const auto& l : loads) {
        ASSERT_EQ(forces.count(l.e), 1u) << l.e->name;
        EXPECT_NEAR(forces[l.e], l.load, l.tolerance) << l.e->name;
        EXPECT_NEAR(forces[l.e], frame.EngineCompression(run, l.e), 1e-9) << l.e->name;
    }
    EXPECT_EQ(forces.at(frame.S), 0.0);  // the brace has no area in the run without braces

    SchoolHingeSetting::Choices choices;
    choices.beamShearFailure = true;
    const auto outcome = SchoolHingeSetting::Run(choices, "FG", forces, run.modelPath);
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.groupMissing);

    // Member, parent, kind, clear length (hand: 300 less the zones).
    const struct {
        LineElement* e;
        SectionFlyweight* parent;
        const char* kind;
        float L;
    } members[] = {{frame.A, frame.C1, "column", 300}, {frame.B, frame.C1, "column", 275},
                   {frame.AB, frame.B1, "beam", 460},  {frame.C, frame.CC1, "column", 300},
                   {frame.D, frame.W1, "column", 300}, {frame.E, frame.SW1, "wall", 300},
                   {frame.S, frame.BW1, "brick", 0}};
    std::map<const LineElement*, std::vector<std::vector<double>>> first;
    for (const auto& m : members) {
        SCOPED_TRACE(m.e->name);
        ASSERT_NE(m.e->section, nullptr);
        EXPECT_EQ(m.e->section->GetTag(), m.parent->GetTag() + "_" + m.e->name);
        EXPECT_EQ(m.e->section->parentTag, m.parent->GetTag());
        EXPECT_EQ(SectionFlyweightFactory::Instance()->Find(m.e->section->GetTag()), m.e->section);
        if (m.L > 0) {
            EXPECT_FLOAT_EQ(static_cast<float>(SchoolHingeSetting::ClearLength(*m.e)), m.L);
        }
        const float P = static_cast<float>(frame.EngineCompression(run, m.e));
        first[m.e] = HingeParameters(*m.e->section);
        EXPECT_EQ(first[m.e], ReferenceHinges(*m.parent, m.kind, m.L, P));
        // The report has set them: the moment hinge of a frame member is no longer elastic.
        const std::vector<double>& hinge = first[m.e][m.kind == std::string("brick") ? Slot::PT : Slot::MzI];
        EXPECT_NE(hinge[HingeMaterials::Cx], 200.0);
    }
    EXPECT_FALSE(frame.C1->IsInUse());
    EXPECT_EQ(frame.A->section->rebars.size(), 6u);

    // The report file: each member's line, then its report.
    const std::string report = ReadWhole(run.modelPath + "_SchoolHinge.txt");
    for (const std::string& line :
         {"[Column] " + frame.B->name + ": section C1_" + frame.B->name + " (from C1), L = 275 (cm), P = ",
          "[Beam] " + frame.AB->name + ": section B1_" + frame.AB->name + " (from B1), L = 460 (cm), P = ",
          "[Shear Wall] " + frame.E->name + ": section SW1_" + frame.E->name +
              " (from SW1), L = 300 (cm), P = 80000 (kgf)",
          "[Brick Wall] " + frame.S->name + ": section BW1_" + frame.S->name +
              " (from BW1), W = 500 (cm), H = 300 (cm)",
          std::string("HINGE PROPERTIES OF COLUMN"), std::string("HINGE PROPERTIES OF BEAM"),
          std::string("HINGE PROPERTIES OF BRICKWALL"), std::string("Lateral capacity of force group FG (kgf)")})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report.substr(0, 2000);

    // Lateral capacity: A's local y is X; B is turned 90 degrees (local y along Z); C and the two
    // walls act along X (their local y); the strut along X with the brick wall's strength, by hand
    // for t 20, f_mc 100, f_bc 200, English bond, four sides, 500 x 300: tan = 6.5/11.1, H/W 0.6
    // above it, V_n = t (W TAU_f + 0.45 H_1 f_mbt + 0.5 (0.45 f_mbt + 0.45 f_bt)(H_bp - H_1)).
    const auto least = [](float a, float b) { return std::min(std::fabs(a), std::fabs(b)); };
    const SectionFlyweight &a = *frame.A->section, &b = *frame.B->section, &c = *frame.C->section,
                           &d = *frame.D->section, &e = *frame.E->section;
    const double tau = 0.0337 * std::pow(100.0, 0.885), fmbt = 1.079 * std::pow(100.0, 0.338), fbt = 44.0;
    const double H1 = 500.0 * 6.5 / 11.1;
    const double strut = 20.0 * (500.0 * tau + 0.45 * H1 * fmbt + 0.5 * (0.45 * fmbt + 0.45 * fbt) * (300.0 - H1));
    EXPECT_NEAR(frame.S->section->lateralStrength, strut, 1e-4 * strut);
    const double handX = least(a.Vb_y, a.Vn_y) + least(b.Vb_z, b.Vn_z) + least(c.Vb_y, c.Vn_y) +
                         least(d.ShearAtFlexuralStrength, d.ShearStrength) +
                         least(e.ShearAtFlexuralStrength, e.ShearStrength) + strut;
    const double handZ = least(a.Vb_z, a.Vn_z) + least(b.Vb_y, b.Vn_y) + least(c.Vb_z, c.Vn_z);
    SchoolHingeSetting::GroupCapacity capacity;
    ASSERT_TRUE(SchoolHingeSetting::LateralCapacity("FG", capacity));
    EXPECT_NEAR(capacity.x, handX, 1e-4 * handX);
    EXPECT_NEAR(capacity.z, handZ, 1e-4 * handZ);
    EXPECT_GT(handZ, 0.0);
    ASSERT_EQ(capacity.members.size(), 7u);
    EXPECT_FALSE(capacity.members[2].lateral);  // the beam
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], SchoolHingeSetting::CapacityMessage("FG", capacity));
    EXPECT_NE(ui.messages[1].find("4 columns, 1 beams, 1 brick walls, 1 shear walls"), std::string::npos)
        << ui.messages[1];

    // A second run rebuilds every copy from its parent: the same sections and materials, no more.
    const std::size_t sections = SectionFlyweightFactory::Instance()->GetSections().size();
    const std::size_t materials = MaterialFlyweightFactory::Instance()->Records().size();
    SchoolHingeSetting::Run(choices, "FG", forces, run.modelPath);
    for (const auto& m : members) {
        EXPECT_EQ(m.e->section->GetTag(), m.parent->GetTag() + "_" + m.e->name);
        EXPECT_EQ(HingeParameters(*m.e->section), first[m.e]) << m.e->name;
    }
    EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSections().size(), sections);
    EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), materials);

    // Without "Shear Failure" the beam's shear hinge has the elastic backbone, the rest as before.
    choices.beamShearFailure = false;
    SchoolHingeSetting::Run(choices, "", forces, run.modelPath);
    const auto beam = HingeParameters(*frame.AB->section);
    const float P = static_cast<float>(frame.EngineCompression(run, frame.AB));
    EXPECT_EQ(beam, ReferenceHinges(*frame.B1, "beam", 460, P, false));
    EXPECT_EQ(std::vector<double>(beam[Slot::VyI].begin() + HingeMaterials::Bx, beam[Slot::VyI].end()),
              std::vector<double>(HingeMaterials::ElasticBackbone.begin(), HingeMaterials::ElasticBackbone.end()));
    EXPECT_EQ(beam[Slot::MzI], first[frame.AB][Slot::MzI]);
    EXPECT_EQ(HingeParameters(*frame.A->section), first[frame.A]);
}

TEST_F(SchoolHingeSettingEngineTest, UncheckedKindsAndAnUnknownGroupLeaveTheirPartAlone)
{
    const EngineRun run = RunGravity();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    Format::StepTotals totals;
    ASSERT_TRUE(GravityAxialForces::RunFinished(run.modelPath, std::nullopt, totals));
    GravityAxialForces::Forces forces;
    ASSERT_TRUE(GravityAxialForces::Read(run.modelPath, 700000, totals.element, forces));

    SchoolHingeSetting::Choices choices;
    choices.columns = false;
    choices.brickWalls = false;
    const auto outcome = SchoolHingeSetting::Run(choices, "NOGROUP", forces, run.modelPath);
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.groupMissing);
    EXPECT_EQ(frame.A->section, frame.C1);
    EXPECT_EQ(frame.C->section, frame.CC1);
    EXPECT_EQ(frame.S->section, frame.BW1);
    EXPECT_EQ(frame.AB->section->GetTag(), "B1_" + frame.AB->name);
    EXPECT_EQ(frame.E->section->GetTag(), "SW1_" + frame.E->name);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "Force group NOGROUP does not exist!");
    EXPECT_NE(ui.messages[1].find("0 columns, 1 beams, 0 brick walls, 1 shear walls"), std::string::npos);
}

// A model shown in tonnes and metres: the engine's numbers are in those units, the sections' in
// kgf and cm, so the forces are read times 1000 and the lengths taken times 100.
TEST_F(SchoolHingeSettingEngineTest, ForcesAndLengthsReachTheReportsInKilogramsAndCentimetres)
{
    const EngineRun run = RunGravity();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    UnitControlCenter::Instance()->Read("Ton", "m");
    Format::StepTotals totals;
    ASSERT_TRUE(GravityAxialForces::RunFinished(run.modelPath, std::nullopt, totals));
    GravityAxialForces::Forces forces;
    ASSERT_TRUE(GravityAxialForces::Read(run.modelPath, 700000, totals.element, forces));
    EXPECT_NEAR(forces.at(frame.C), 20000.0 * 1000.0, 1.0);
    EXPECT_NEAR(forces.at(frame.E), 80000.0 * 1000.0, 1.0);
    EXPECT_NEAR(SchoolHingeSetting::ClearLength(*frame.B), 275.0 * 100.0, 1e-6);
    EXPECT_NEAR(SchoolHingeSetting::ClearLength(*frame.AB), 460.0 * 100.0, 1e-6);
}

// The step totals are checked before anything is read: missing, without an element step, or
// older than the input file the run read.
TEST_F(SchoolHingeSettingEngineTest, ARunThatHasNotFinishedOrIsOlderThanTheInputIsRefused)
{
    const EngineRun run = RunGravity();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    namespace fs = std::filesystem;
    const fs::path brinel = run.ResultPath(".BRINEL");
    const fs::path input = run.modelPath + ".ipt";
    Format::StepTotals totals;
    ASSERT_TRUE(GravityAxialForces::RunFinished(run.modelPath, std::nullopt, totals));
    EXPECT_GE(totals.element, 1);

    // The input written after the run ended (a later save), or a run time given after it.
    const fs::file_time_type finished = fs::last_write_time(brinel);
    fs::last_write_time(input, finished + std::chrono::seconds(10));
    EXPECT_FALSE(GravityAxialForces::RunFinished(run.modelPath, std::nullopt, totals));
    EXPECT_FALSE(GravityAxialForces::RunFinished(run.modelPath, finished + std::chrono::seconds(1), totals));
    EXPECT_TRUE(GravityAxialForces::RunFinished(run.modelPath, finished, totals));

    // A run cancelled before its totals: an empty file; a run without element output.
    const std::string bytes = ReadWhole(brinel.string());
    WriteFileText(brinel, "");
    EXPECT_FALSE(GravityAxialForces::RunFinished(run.modelPath, finished, totals));
    std::string noElementSteps = bytes;
    for (std::size_t k = 4; k < 8; ++k) noElementSteps[k] = '\0';
    WriteFileText(brinel, noElementSteps);
    EXPECT_FALSE(GravityAxialForces::RunFinished(run.modelPath, finished, totals));
    WriteFileText(brinel, bytes);
    EXPECT_TRUE(GravityAxialForces::RunFinished(run.modelPath, finished, totals));
    fs::remove(brinel);
    EXPECT_FALSE(GravityAxialForces::RunFinished(run.modelPath, finished, totals));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
