// "Vosk" worked as a user works it, on a small frame with a member of every kind and the engine's
// own gravity run without braces: the check boxes and the typed force group decide what OK does,
// an unfinished or stale run is refused with the window left open, and a force group that does
// not exist leaves the hinges set and the window open for another name.
#include "dialogs/TSetSchoolHingePropertyForm.h"
#include "base/units/UnitControlCenter.h"
#include "dialogs/support/AssignmentFixture.h"
#include "results/GravityAxialForces.h"
#include "school/HingeMaterials.h"
#include "school/support/SchoolFrame.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

class VoskWindow : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        LineElement::ResetCounters();
        frame.Build();
        context.chunkSizeKB = 700000;
    }
    void TearDown() override
    {
        for (const QPointer<TSetSchoolHingePropertyForm>& window : windows)
            if (window) window->close();
        FreeClosedWindows();
        AssignmentFixture::TearDown();
        UnitControlCenter::Instance()->Reset();
    }

    // The text of the model saved without braces, as "Vosk" saves it for its gravity run.
    std::string GravityText()
    {
        const std::filesystem::path folder = MakeTemporaryFolder();
        const std::string path = (folder / "SCHOOL.ipt").string();
        EXPECT_EQ(ModelFile::WriteModelFile(session, path, ModelFile::BodyForm::WithoutBraces, false, false),
                  ModelFile::SaveStatus::Saved);
        const std::string text = ReadFileText(path);
        std::filesystem::remove_all(folder);
        return text;
    }

    // That model run by the engine, as "Vosk" starts it.
    EngineRun RunGravity() { return EngineRun::Run(GravityText(), "SCHOOL"); }

    // The window as the main window opens it once the run has started.
    QPointer<TSetSchoolHingePropertyForm> Open(const std::string& base)
    {
        auto* window = new TSetSchoolHingePropertyForm(context);
        window->SetModelBasePath(base);
        window->SetForceGroupItems({"FG"}, "");
        window->show();
        windows.emplace_back(window);
        return window;
    }

    SchoolFrame frame;
    std::vector<QPointer<TSetSchoolHingePropertyForm>> windows;
};

TEST_F(VoskWindow, OkRefusesARunThatHasNotFinishedOrIsOlderThanTheInputAndStaysOpen)
{
    const std::filesystem::path folder = MakeTemporaryFolder();
    QPointer<TSetSchoolHingePropertyForm> window = Open((folder / "SCHOOL").string());
    window->BitBtn1->click();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{GravityAxialForces::NotFinishedText}));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(frame.A->section, frame.C1);

    // A run older than the input file the window was opened on: saved again after the run.
    const EngineRun run = RunGravity();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    std::filesystem::last_write_time(
        run.modelPath + ".ipt", std::filesystem::last_write_time(run.ResultPath(".BRINEL")) + std::chrono::seconds(5));
    ui.messages.clear();
    QPointer<TSetSchoolHingePropertyForm> stale = Open(run.modelPath);
    stale->BitBtn1->click();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{GravityAxialForces::NotFinishedText}));
    ASSERT_FALSE(stale.isNull());
    EXPECT_TRUE(stale->isVisible());
    EXPECT_EQ(frame.E->section, frame.SW1);
}

// A gravity run that failed (a model whose members name no section) is named as failed, with the
// engine's status and its reason, not as unfinished; cancelled and crashed runs say so.
TEST_F(VoskWindow, OkNamesAFailedGravityRunWithTheEnginesReason)
{
    std::istringstream lines(GravityText());
    std::string text, line;
    while (std::getline(lines, line))
        if (line.rfind("Section", 0) != 0) text += line + "\n";
    const EngineRun run = EngineRun::Run(text, "SCHOOL");
    ASSERT_EQ(run.exitStatus, 1) << run.out << run.err;
    const std::string output = run.out + run.err;
    ASSERT_NE(output.find("Section assigned error in Element "), std::string::npos) << output;

    std::optional<EngineRunController::End> ended =
        EngineRunController::End{EngineRunController::Outcome::Finished, 1, 100, output};
    QPointer<TSetSchoolHingePropertyForm> window = Open(run.modelPath);
    window->SetRunEndQuery([&ended] { return ended; });
    window->BitBtn1->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("The gravity analysis without braces failed (engine status 1): Section assigned "
                                   "error in Element ",
                                   0),
              0u)
        << ui.messages[0];
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(frame.A->section, frame.C1);

    // The text alone, for the other ends of a run.
    using End = EngineRunController::End;
    using Outcome = EngineRunController::Outcome;
    EXPECT_EQ(TSetSchoolHingePropertyForm::GravityRunFailedText(End{Outcome::Crashed, -1, 0, "  Reading...\n"}),
              "The gravity analysis without braces failed (the engine stopped abnormally): Reading...");
    EXPECT_EQ(TSetSchoolHingePropertyForm::GravityRunFailedText(End{Outcome::Cancelled, -1, 0, ""}),
              "The gravity analysis without braces failed (cancelled)");
    EXPECT_EQ(TSetSchoolHingePropertyForm::GravityRunFailedText(
                  End{Outcome::Finished, 1, 0, "No node!\r\nExit execute!\r\n\n"}),
              "The gravity analysis without braces failed (engine status 1): No node!");

    // While a run goes on (no ended run) the old words stand.
    ui.messages.clear();
    ended.reset();
    window->BitBtn1->click();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{GravityAxialForces::NotFinishedText}));
}

TEST_F(VoskWindow, TheChosenKindsGetTheirHingesAndTheTypedGroupItsCapacity)
{
    const EngineRun run = RunGravity();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    QPointer<TSetSchoolHingePropertyForm> window = Open(run.modelPath);

    // "Shear Failure" goes with "Beam".
    EXPECT_TRUE(window->BeamShearCheckBox->isEnabled());
    window->BeamCheckBox->click();
    EXPECT_FALSE(window->BeamShearCheckBox->isEnabled());
    window->BeamCheckBox->click();
    ASSERT_TRUE(window->BeamShearCheckBox->isEnabled());
    window->BeamShearCheckBox->click();
    window->BrickWallCheckBox->click();
    window->ForceGroupComboBox->setFocus();
    QTest::keyClicks(window->ForceGroupComboBox, "NOGROUP");
    window->BitBtn1->click();

    // The hinges are set though the group is unknown; the window stays for another name.
    ASSERT_GE(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "Force group NOGROUP does not exist!");
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(context.calls, (std::vector<std::string>{"ClearUndoHistory", "EnableSaveButton", "RepaintViews"}));
    EXPECT_EQ(frame.A->section->GetTag(), "C1_" + frame.A->name);
    EXPECT_EQ(frame.S->section, frame.BW1);  // "Brick Wall" unchecked
    // With "Shear Failure" the beam's shear hinge is the report's, not the elastic preset.
    const std::vector<double> shear = frame.AB->section->GetHingeMaterial(SectionFlyweight::VyI)->GetParameters();
    EXPECT_NE(shear[HingeMaterials::Cx], HingeMaterials::ElasticBackbone[2]);

    ui.messages.clear();
    context.calls.clear();
    window->ForceGroupComboBox->lineEdit()->clear();
    QTest::keyClicks(window->ForceGroupComboBox, "FG");
    window->BitBtn1->click();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].rfind("Lateral capacity of force group FG (the sum of its members' capacities): X = ", 0),
              0u)
        << ui.messages[0];
    EXPECT_NE(ui.messages[1].find("4 columns, 1 beams, 0 brick walls, 1 shear walls"), std::string::npos)
        << ui.messages[1];
    EXPECT_NE(ui.messages[1].find(run.modelPath + "_SchoolHinge.txt"), std::string::npos);
    EXPECT_EQ(context.calls, (std::vector<std::string>{"ClearUndoHistory", "EnableSaveButton", "RepaintViews"}));
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // The second OK rebuilt the copies: the same tags, nothing left over.
    EXPECT_EQ(frame.A->section->GetTag(), "C1_" + frame.A->name);
    EXPECT_EQ(frame.AB->section->GetTag(), "B1_" + frame.AB->name);
}

}  // namespace
