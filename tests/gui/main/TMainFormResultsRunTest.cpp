// The result displays on the engine's own results: the example frame opened and run from the
// window in a folder of its own, then its mode shapes, a deformed step, the animation of every
// output step and the hinge display chosen through the three display dialogs, checked against
// closed form and against the engine's text output.
#include "main/TMainForm.h"

#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "main/TEngineProgressForm.h"
#include "main/support/MainWindowProbe.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode leaves line ends untouched, so the flag line that SetUp searches for must match byte
// for byte. A file that cannot be opened gives an empty string, which the search or the row counts
// of the callers then catch.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The UX and UY columns of one node's rows in ".NodeDisRecord", one row per output step in order.
std::vector<std::array<double, 2>> DisplacementHistory(const std::string& text, const std::string& tag)
{
    std::vector<std::array<double, 2>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        double step = 0, ux = 0, uy = 0;
        // A row counts when its first word is exactly the node name, so headings, blank lines and
        // the rows of other nodes drop out. Rows whose three numbers do not parse are dropped too.
        // Row k of the result is output step k + 1.
        if (!(words >> first) || first != tag) continue;
        if (words >> step >> ux >> uy) rows.push_back({ux, uy});
    }
    return rows;
}

// A printed number with four significant digits after the point ("1.234E-03") is within half
// its last digit of the value.
void ExpectPrinted(double value, double printed, int digits)
{
    // The unit is the place value of the last printed digit: for 3.0384E-01 and 4 digits,
    // floor(log10) is -1, so the unit is 1e-5 and the tolerance 0.5e-5. Zero has no logarithm and
    // takes a tiny unit instead; the added 1e-15 leaves room for rounding.
    const double unit = printed == 0.0 ? 1e-30 : std::pow(10.0, std::floor(std::log10(std::fabs(printed))) - digits);
    EXPECT_NEAR(value, printed, 0.5 * unit + 1e-15) << printed;
}

// Gives the test a real window, a private working folder and the three display dialogs, and takes
// them down again even when an assertion ends the test early.
class TMainFormResultsRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes running side by side out of each other's folder.
        // Clearing it first removes what an ended process with the same number may have left.
        folder = fs::temp_directory_path() / ("korval-results-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string example = ReadText(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
        // The engine writes the text histories of the four floor nodes too.
        const std::string flags = "Output OutFlag 1 1 0 2 2 1 1\n";
        const std::size_t at = example.find(flags);
        // Without this check a changed example would pass npos to replace, which throws; the
        // assertion names the cause instead.
        ASSERT_NE(at, std::string::npos);
        example.replace(at, flags.size(), "Output OutFlag 1 1 0 1 1 1 1\nOutput NodeAbs A1 A2 R1 R2\n");
        // The temporary stream closes at the end of this statement, so the input file is complete
        // on disk before the window opens it.
        std::ofstream(folder / "frame_timehistory.ipt", std::ios::binary) << example;
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_timehistory_eq.txt",
                      folder / "frame_timehistory_eq.txt");

        // The window creates its dialogs through the factory by name, so the creators must be
        // registered before a display button is pressed. TearDown unregisters all the names again.
        for (auto [name, creator] : std::vector<std::pair<DialogName, DialogFactory::Creator>>{
                 {DialogNames::TSetShowModeShapeForm,
                  [](DialogContext& context) -> MainFormDialog* { return new TSetShowModeShapeForm(context); }},
                 {DialogNames::TSetShowDeformShapeForm,
                  [](DialogContext& context) -> MainFormDialog* { return new TSetShowDeformShapeForm(context); }},
                 {DialogNames::TSetPlasticHingeDisplayForm,
                  [](DialogContext& context) -> MainFormDialog* { return new TSetPlasticHingeDisplayForm(context); }}})
            DialogFactory::Instance().Register(name, creator);

        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->EngineFolderOverride = TestPaths::EngineFolder();
        form->show();
    }
    void TearDown() override
    {
        // A test that failed midway may leave the engine running in the folder, so it is stopped
        // before the model is closed and the folder deleted.
        form->StopEngine();
        if (form->EngineProgressForm) form->EngineProgressForm->close();
        // Replaces answers left over from the test with one yes for a question that Close All may
        // ask.
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
        form.reset();
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs a local event loop, so the window goes on handling its events while a 20 ms tick polls
    // the engine. The result is false when the time limit ended the wait and the engine is still
    // running.
    bool WaitForRunEnd(int timeoutMs = 60000)
    {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!form->Engine.IsRunning()) loop.quit();
        });
        tick.start(20);
        // The loop is the receiver of the single shot: if the run ends early and the loop is
        // destroyed, the pending timeout goes with it and cannot reach a dead object.
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (form->Engine.IsRunning()) loop.exec();
        return !form->Engine.IsRunning();
    }

    template <class Dialog>
    Dialog* Open() const
    {
        // The display buttons create the dialogs; this fetches the one the window holds under the
        // class name. Null means there is none or that it has another type, so callers assert on
        // it before use. The window keeps ownership.
        MainFormDialog* open = form->OpenDialog(Dialog::ClassName);
        return open == nullptr ? nullptr : dynamic_cast<Dialog*>(open);
    }
    static Node* NodeNamed(const std::string& name)
    {
        // Returns a pointer into the model, which stays owned by the database and must not be used
        // after the model is closed.
        for (Node* n : NodeDB::Instance()->primaryNodes)
            if (n->name == name) return n;
        return nullptr;
    }
    static LineElement* ElementNamed(const std::string& name)
    {
        for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
            if (e->name == name) return e;
        return nullptr;
    }

    // Declared before the form, so it is destroyed after it.
    RecordingUi ui;
    fs::path folder;
    std::unique_ptr<TMainForm> form;
};

TEST_F(TMainFormResultsRunTest, TheExamplesModesStepsAnimationAndHingesShowAsTheEngineComputedThem)
{
    const std::string path = (folder / "frame_timehistory.ipt").string();
    // The queued name answers the file question that opening asks, so it must be in place before
    // the call.
    ui.fileNames.push_back(path);
    form->DataReadExecute(nullptr);
    ASSERT_EQ(form->InputFilePath, path);
    // The example is an engine file whose analyses become the program's cases: the open says
    // nothing.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ui.messages.clear();
    ui.answers = {false, true};  // run the file as it is
    form->RunAnalysisExecute(nullptr);
    ASSERT_TRUE(WaitForRunEnd());
    // The optional is checked before it is dereferenced, and the engine's output is printed when
    // its exit code is not 0.
    ASSERT_TRUE(form->LastEngineRunEnd.has_value());
    ASSERT_EQ(form->LastEngineRunEnd->exitCode, 0) << form->LastEngineRunEnd->output;
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    // ---- Mode 1 at scale 20 against the two-storey shape: storey k, floor mass m = 20 t. ----
    form->SpeedButton10Click(nullptr);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    auto* modes = Open<TSetShowModeShapeForm>();
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(form->Results().ModeShapeReader->GetModeCount(), 2);
    modes->LabeledEdit1->setText("1");
    modes->LabeledEdit2->setText("20");
    modes->BitBtn1Click();
    ASSERT_EQ(form->MODE_SHAPE_VIEW, 1);
    // With equal floor masses and storey stiffnesses, a shape (1, x) must satisfy x - 1 = (2 - x)
    // x, that is x^2 - x - 1 = 0. Its roots are the golden ratio 1.618 for mode 1 and 1 - 1.618 =
    // -0.618 for mode 2.
    const double golden = (1.0 + std::sqrt(5.0)) / 2.0;
    const double m = 20.0;
    // Mass-normalised: m (a^2 + (g a)^2) = 1.
    const double a1 = 1.0 / std::sqrt(m * (1.0 + golden * golden));
    const Node* floor = NodeNamed("A1");
    const Node* roof = NodeNamed("R1");
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(roof, nullptr);
    // The drawn position less the model position is the scaled displacement. With m = 20, a1 is
    // 0.11756, so at scale 20 the floor moves 2.351 and the roof 3.804.
    const double floorUx = floor->displayX - floor->x;
    const double roofUx = roof->displayX - roof->x;
    EXPECT_NEAR(roofUx / floorUx, golden, 2e-3);
    // The sign of a mode shape is arbitrary, so sizes are compared without it; the ratio above
    // does not depend on it.
    EXPECT_NEAR(std::fabs(floorUx), 20 * a1, 20 * a1 * 2e-3);
    EXPECT_NEAR(std::fabs(roofUx), 20 * golden * a1, 20 * golden * a1 * 2e-3);
    EXPECT_FLOAT_EQ(floor->displacement[0], static_cast<float>(floorUx));
    // The periods shown are those of ".Eigen" (3.0384E-01 and 1.1606E-01 s).
    EXPECT_EQ(form->StatusPanelText(2), "Mode: 1  ;  Period: 0.304sec. ");
    ExpectPrinted(form->Results().ModeShapeReader->GetPeriod(1), 3.0384E-01, 4);
    ExpectPrinted(form->Results().ModeShapeReader->GetPeriod(2), 1.1606E-01, 4);

    // Mode 2 from the dialog: the floors move against each other, ratio (1 - sqrt 5) / 2.
    form->SpeedButton10Click(nullptr);
    // Pressing the button again may replace the dialog, so the pointer is fetched anew. The node
    // pointers stay good because the model itself is not reloaded.
    modes = Open<TSetShowModeShapeForm>();
    ASSERT_NE(modes, nullptr);
    modes->LabeledEdit1->setText("2");
    modes->LabeledEdit2->setText("20");
    modes->BitBtn1Click();
    EXPECT_EQ(form->StatusPanelText(2), "Mode: 2  ;  Period: 0.116sec. ");
    EXPECT_NEAR((roof->displayX - roof->x) / (floor->displayX - floor->x), 1.0 - golden, 2e-3);
    // Here 1 + 0.618^2 = 1.382, so a2 = 1 / sqrt(27.64) = 0.1902 and the floor moves 3.804 at
    // scale 20, as far as the roof did in mode 1.
    const double a2 = 1.0 / std::sqrt(m * (1.0 + (1.0 - golden) * (1.0 - golden)));
    EXPECT_NEAR(std::fabs(floor->displayX - floor->x), 20 * a2, 20 * a2 * 2e-3);

    // ---- The Rayleigh coefficients of the example's comments. ----
    ASSERT_TRUE(form->LoadRayleighCoefficients());
    // The values agree with 5 % damping in both modes: the periods give w1 = 20.68 and w2 = 54.14
    // rad/s, so alpha = 0.1 w1 w2 / (w1 + w2) = 1.496 and beta = 0.1 / (w1 + w2) = 0.001337.
    EXPECT_NEAR(MainWindowProbe::RayleighAlpha(*form), 1.49635, 1e-5);
    EXPECT_NEAR(MainWindowProbe::RayleighBeta(*form), 0.00133658, 1e-8);

    // ---- A deformed step against the engine's text output. ----
    const std::string record = ReadText(folder / "frame_timehistory.NodeDisRecord");
    const auto floorHistory = DisplacementHistory(record, "A1");
    const auto roofHistory = DisplacementHistory(record, "R1");
    form->SpeedButton11Click(nullptr);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    const int steps = form->Results().NodeStepCount;
    ASSERT_GE(steps, 200);
    // One row per output step is what allows the comparisons below to index the histories by step
    // number less one.
    ASSERT_EQ(floorHistory.size(), static_cast<std::size_t>(steps));
    ASSERT_EQ(roofHistory.size(), static_cast<std::size_t>(steps));
    auto* deformed = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(deformed, nullptr);
    EXPECT_EQ(deformed->TrackBar1->maximum(), steps);
    const int step = 57;
    deformed->LabeledEdit2->setText(QString::number(step));
    deformed->LabeledEdit1->setText("20");
    deformed->BitBtn1Click();
    ASSERT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    // A zero displacement would make the comparison that follows prove little, so the chosen step
    // must have moved the floor.
    ASSERT_NE(floorHistory[step - 1][0], 0.0);
    // Dividing by the scale of 20 gives back the engine's displacement, which the text record
    // holds with three digits after the point. Step 57 is row 56.
    ExpectPrinted((floor->displayX - floor->x) / 20.0, floorHistory[step - 1][0], 3);
    ExpectPrinted((roof->displayX - roof->x) / 20.0, roofHistory[step - 1][0], 3);
    EXPECT_NEAR(floor->displayX, floor->x + 20 * (floor->displayX - floor->x) / 20.0, 1e-6);

    // ---- The animation of every output step, from the first to the last. ----
    form->SpeedButton11Click(nullptr);
    deformed = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(deformed, nullptr);
    deformed->LabeledEdit2->setText("1");
    deformed->LabeledEdit1->setText("20");
    deformed->LabeledEdit3->setText("1");
    deformed->CheckBox1->setChecked(true);
    deformed->BitBtn1Click();
    ASSERT_TRUE(form->Timer2->isActive());
    int drawn = 0;
    bool everyStep = true;
    // The ticks are called directly instead of waiting for the timer. The bound of steps + 5 ends
    // the loop even if the timer were never stopped.
    for (int k = 0; k < steps + 5 && form->Timer2->isActive(); ++k) {
        form->Timer2Timer(form->Timer2);
        // The tick that finds no further step stops the timer and draws nothing new, so it must
        // not be counted.
        if (!form->Timer2->isActive()) break;
        ++drawn;
        everyStep = everyStep &&
                    form->StepStatusText == "Analysis Step: " + std::to_string(drawn + 1) + "/" + std::to_string(steps);
        // OK has drawn step 1, so after tick number `drawn` the picture shows step drawn + 1,
        // which is row `drawn` of the history.
        ExpectPrinted((roof->displayX - roof->x) / 20.0, roofHistory[static_cast<std::size_t>(drawn)][0], 3);
    }
    EXPECT_TRUE(everyStep);
    // With 200 steps, for example, 199 ticks draw steps 2 to 200 and the next one stops the timer.
    EXPECT_EQ(drawn, steps - 1);
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->StatusPanelText(2).toStdString(),
              "Analysis Step: " + std::to_string(steps) + "/" + std::to_string(steps));

    // ---- The hinge display of the last step: the yielded column ends carry their hinges. ----
    form->SpeedButton23Click(nullptr);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    auto* hinges = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(hinges, nullptr);
    EXPECT_EQ(hinges->TrackBar1->maximum(), form->Results().ElementStepCount);
    hinges->LabeledEdit2->setText(QString::number(form->Results().ElementStepCount));
    hinges->SetRadioGroup1Index(3);  // "Accumulative(+)"
    hinges->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(form->ShowElementStates, 1);
    EXPECT_EQ(form->Results().HingeStateIndex, 3);
    double columnHinges = 0.0;
    for (const char* name : {"C1", "C2", "C3", "C4"}) {
        const LineElement* column = ElementNamed(name);
        ASSERT_NE(column, nullptr);
        // Absolute values are summed so that hinges of opposite sign at the two ends cannot cancel
        // to zero.
        for (int k = 1; k <= 8; ++k) columnHinges += std::fabs(column->hingeValues[static_cast<std::size_t>(k)]);
    }
    EXPECT_GT(columnHinges, 0.0);
    const LineElement* roofBeam = ElementNamed("G2");
    ASSERT_NE(roofBeam, nullptr);
    // The roof beam stays elastic, so its values must be exactly 0. This catches a display that
    // puts hinge values on the wrong elements.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(roofBeam->hingeValues[static_cast<std::size_t>(k)], 0.0) << k;
}

}  // namespace
