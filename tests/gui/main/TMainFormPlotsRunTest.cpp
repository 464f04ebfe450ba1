// The plot and energy windows on the engine's own results: the two-storey example opened and run
// from the main window in a folder of its own, the plot window opened by its tool button and
// driven through its controls as a user does, its series checked against the text histories the
// engine printed for the same run (".NodeDisRecord", ".ElemRecord", ".Energy"), and the energy
// window opened by its tool button on the same run.
#include "main/TMainForm.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "main/TEngineProgressForm.h"
#include "model/support/RecordingUi.h"
#include "plots/EnergyPainter.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/TShowEnergyForm.h"
#include "results/EnergyChart.h"
#include "support/TestPaths.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The UX column of one node's rows in ".NodeDisRecord" ("  Tag  step  UX UY UZ RX RY RZ"), one
// row per output step in order.
std::vector<double> NodeUxHistory(const std::string& text, const std::string& tag)
{
    std::vector<double> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        double step = 0, ux = 0;
        if (!(words >> first) || first != tag) continue;
        if (words >> step >> ux) rows.push_back(ux);
    }
    return rows;
}

// Time and the first internal force (MzI) of one beam-column's rows in ".ElemRecord": after the
// line "<tag> : BeamColumn Element" and its column heads, each row is the time, eight hinge codes
// and the eight forces.
std::vector<std::array<double, 2>> ElementForceHistory(const std::string& text, const std::string& tag)
{
    std::vector<std::array<double, 2>> rows;
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.find(" : BeamColumn Element") != std::string::npos) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            inside = first == tag;
            continue;
        }
        if (!inside) continue;
        std::istringstream words(line);
        double time = 0, code = 0, mzI = 0;
        if (!(words >> time)) continue;  // the column heads
        bool codes = true;
        for (int k = 0; k < 8 && codes; ++k) codes = static_cast<bool>(words >> code);
        if (codes && (words >> mzI)) rows.push_back({time, mzI});
    }
    return rows;
}

// Time and input energy of the rows of ".Energy": "time  ratio%  input kinetic damping strain".
struct EnergyRow {
    double time, input, kinetic, damping, strain;
};
std::vector<EnergyRow> EnergyHistory(const std::string& text)
{
    std::vector<EnergyRow> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        EnergyRow row{};
        std::string ratio;
        if (!(words >> row.time >> ratio) || ratio.empty() || ratio.back() != '%') continue;
        if (words >> row.input >> row.kinetic >> row.damping >> row.strain) rows.push_back(row);
    }
    return rows;
}

// A value agrees with its printed form to the printed digits: within half a unit of the last
// digit of a mantissa with `digits` decimals (the series are floats: a value the engine printed as
// a tiny number may be 0 here).
void ExpectPrinted(double value, double printed, int digits, const std::string& what)
{
    const double unit = printed == 0.0 ? 0.0 : std::pow(10.0, std::floor(std::log10(std::fabs(printed))) - digits);
    EXPECT_NEAR(value, printed, std::max(0.5 * unit * (1 + 1e-6), 1e-30)) << what;
}

class TMainFormPlotsRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("korval-plots-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string example = ReadText(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
        // The engine writes the text histories too: of the floor nodes and of every element.
        const std::string flags = "Output OutFlag 1 1 0 2 2 1 1\n";
        const std::size_t at = example.find(flags);
        ASSERT_NE(at, std::string::npos);
        example.replace(at, flags.size(), "Output OutFlag 1 1 0 1 1 1 1\nOutput NodeAbs A1 A2 R1 R2\n");
        std::ofstream(folder / "frame_timehistory.ipt", std::ios::binary) << example;
        fs::copy_file(fs::path(TestPaths::Examples()) / "frame_timehistory_eq.txt",
                      folder / "frame_timehistory_eq.txt");

        RegisterDialogs();
        form = std::make_unique<TMainForm>();
        form->ClearModel();
        form->EngineFolderOverride = TestPaths::EngineFolder();
        form->show();
    }
    void TearDown() override
    {
        delete plots.data();
        delete energy.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form->StopEngine();
        if (form->EngineProgressForm) form->EngineProgressForm->close();
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
        form.reset();
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void OpenAndRun()
    {
        const std::string path = (folder / "frame_timehistory.ipt").string();
        ui.fileNames.push_back(path);
        form->DataReadExecute(nullptr);
        ASSERT_EQ(form->InputFilePath, path);
        // The example is an engine file whose analyses become the program's cases: the open says
        // nothing.
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
        ui.messages.clear();
        ui.answers = {false, true};  // run the file as it is
        form->RunAnalysisExecute(nullptr);
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!form->Engine.IsRunning()) loop.quit();
        });
        tick.start(20);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (form->Engine.IsRunning()) loop.exec();
        ASSERT_FALSE(form->Engine.IsRunning());
        ASSERT_TRUE(form->LastEngineRunEnd.has_value());
        ASSERT_EQ(form->LastEngineRunEnd->exitCode, 0) << form->LastEngineRunEnd->output;
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    }

    // OK in the window's current mode, answering its question with OK.
    void Ok()
    {
        ui.answers.push_back(true);
        QTest::mouseClick(plots->BitBtn1, Qt::LeftButton);
        FinishRead();
    }
    // Chooses the item, and lets a read it starts run to its end.
    void Choose(QComboBox* box, const std::string& text)
    {
        const int index = box->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        box->setCurrentIndex(index);
        FinishRead();
    }
    void FinishRead()
    {
        while (!plots.isNull() && plots->IsReading()) QTest::qWait(1);
    }
    // The ordinates of a series (0, 0), (x1, y1), ...: y1, y2, ...
    static std::vector<float> Ordinates(const std::vector<float>& series)
    {
        std::vector<float> y;
        for (std::size_t k = 3; k < series.size(); k += 2) y.push_back(series[k]);
        return y;
    }
    static std::vector<float> Abscissas(const std::vector<float>& series)
    {
        std::vector<float> x;
        for (std::size_t k = 2; k < series.size(); k += 2) x.push_back(series[k]);
        return x;
    }

    RecordingUi ui;
    fs::path folder;
    std::unique_ptr<TMainForm> form;
    QPointer<TDisplayResponseTimeHistoryForm> plots;
    QPointer<TShowEnergyForm> energy;
};

TEST_F(TMainFormPlotsRunTest, PlotsOfANodeAColumnAndTheInputEnergyEqualTheEnginesTextHistories)
{
    OpenAndRun();
    if (HasFatalFailure()) return;
    const auto roofUx = NodeUxHistory(ReadText(folder / "frame_timehistory.NodeDisRecord"), "R1");
    const auto columnForce = ElementForceHistory(ReadText(folder / "frame_timehistory.ElemRecord"), "C1");
    const auto energyRows = EnergyHistory(ReadText(folder / "frame_timehistory.Energy"));
    ASSERT_EQ(roofUx.size(), 200U);
    ASSERT_EQ(columnForce.size(), 200U);
    ASSERT_EQ(energyRows.size(), 200U);

    form->SpeedButton30Click(nullptr);
    MainFormDialog* opened = form->OpenDialog(DialogNames::TDisplayResponseTimeHistoryForm);
    ASSERT_NE(opened, nullptr);
    plots = dynamic_cast<TDisplayResponseTimeHistoryForm*>(opened->Widget());
    ASSERT_NE(plots, nullptr);
    ASSERT_TRUE(plots->isVisible());
    EXPECT_EQ(plots->ModelBasePath, form->ModelBasePath);

    // ---- The roof's UX displacement, added on the node page. ----
    plots->FunctionPageControl->setCurrentIndex(0);
    plots->NodeResponseDOFRadioGroup->Button(0)->click();  // UX
    plots->NodeResponseRadioGroup->Button(0)->click();     // Displacement
    Choose(plots->NODEComboBox, "R1");
    const std::string nodeFunction = plots->NODE_LabeledEdit->text().toStdString();
    EXPECT_EQ(nodeFunction, "[NODE]-[R1]-[1]-[1]");
    Ok();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    const std::vector<float> nodeSeries = plots->Series;
    ASSERT_EQ(nodeSeries.size(), 2 * (roofUx.size() + 1));
    EXPECT_EQ(nodeSeries[0], 0.0F);
    EXPECT_EQ(nodeSeries[1], 0.0F);
    const std::vector<float> nodeY = Ordinates(nodeSeries);
    for (std::size_t s = 0; s < roofUx.size(); ++s)
        ExpectPrinted(nodeY[s], roofUx[s], 3, "UX of R1 at step " + std::to_string(s + 1));
    EXPECT_GT(std::fabs(*std::max_element(roofUx.begin(), roofUx.end(),
                                          [](double a, double b) { return std::fabs(a) < std::fabs(b); })),
              1e-3);
    EXPECT_FALSE(plots->LastPaintEmpty);

    // ---- The bending moment at the foot of column C1 (MzI, internal force). ----
    plots->FunctionPageControl->setCurrentIndex(1);
    plots->ElementResponseTypeRadioGroup->Button(0)->click();  // MzI
    plots->ElementResponseRadioGroup->Button(2)->click();      // internal force
    Choose(plots->LINEELEMENTComboBox, "C1");
    const std::string elementFunction = plots->BEAMCOLUMN_LabeledEdit->text().toStdString();
    EXPECT_EQ(elementFunction, "[BEAMCOLUMN]-[C1]-[1]-[3]");
    Ok();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    const std::vector<float> elementSeries = plots->Series;
    ASSERT_EQ(elementSeries.size(), 2 * (columnForce.size() + 1));
    const std::vector<float> elementX = Abscissas(elementSeries);
    const std::vector<float> elementY = Ordinates(elementSeries);
    double largestMoment = 0;
    for (std::size_t s = 0; s < columnForce.size(); ++s) {
        const std::string at = "C1 at step " + std::to_string(s + 1);
        EXPECT_NEAR(elementX[s], columnForce[s][0], 0.0005 + 1e-6) << at;
        ExpectPrinted(elementY[s], columnForce[s][1], 3, "MzI of " + at);
        largestMoment = std::max(largestMoment, std::fabs(columnForce[s][1]));
    }
    // The record drives the column ends past their yield moment of 250 kN m.
    EXPECT_GT(largestMoment, 250.0);

    // ---- The input energy of the whole structure. ----
    plots->FunctionPageControl->setCurrentIndex(7);
    plots->EnergyGroupRadioGroup->Button(1)->click();  // Input Energy
    Choose(plots->EnergyGroupComboBox, "All_Groups");
    EXPECT_EQ(plots->ENERGY_GROUP_LabeledEdit->text().toStdString(), "[ENERGY_GROUP]-[All_Groups]-[2]");
    Ok();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    const std::vector<float> energySeries = plots->Series;
    ASSERT_EQ(energySeries.size(), 2 * (energyRows.size() + 1));
    const std::vector<float> energyX = Abscissas(energySeries);
    const std::vector<float> energyY = Ordinates(energySeries);
    for (std::size_t s = 0; s < energyRows.size(); ++s) {
        const std::string at = "input energy at step " + std::to_string(s + 1);
        EXPECT_NEAR(energyX[s], energyRows[s].time, 0.0005 + 1e-6) << at;
        ExpectPrinted(energyY[s], energyRows[s].input, 3, at);
    }
    EXPECT_NEAR(energyX.back(), 2.0, 1e-6);

    // ---- Chosen again from the function lists: the node function plots its own series. ----
    ASSERT_GE(plots->VERTICAL_ComboBox->findText(QString::fromStdString(nodeFunction)), 0);
    Choose(plots->VERTICAL_ComboBox, nodeFunction);
    EXPECT_EQ(plots->Series, nodeSeries);

    // ---- The column's moment against the roof's sway: pairs by step. ----
    Choose(plots->VERTICAL_ComboBox, elementFunction);
    Choose(plots->HORIZONTAL_ComboBox, nodeFunction);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(plots->Series.size(), nodeSeries.size());
    for (std::size_t k = 2; k + 1 < plots->Series.size(); k += 2) {
        EXPECT_EQ(plots->Series[k], nodeSeries[k + 1]) << k;
        EXPECT_EQ(plots->Series[k + 1], elementSeries[k + 1]) << k;
    }
    EXPECT_FALSE(plots->LastPaintEmpty);
}

TEST_F(TMainFormPlotsRunTest, TheEnergyWindowShowsTheRunsEnergyTable)
{
    OpenAndRun();
    if (HasFatalFailure()) return;
    const auto rows = EnergyHistory(ReadText(folder / "frame_timehistory.Energy"));
    ASSERT_EQ(rows.size(), 200U);

    form->SpeedButton29Click(nullptr);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(form->Results().EnergyStepCount, 200);
    MainFormDialog* opened = form->OpenDialog(DialogNames::TShowEnergyForm);
    ASSERT_NE(opened, nullptr);
    energy = dynamic_cast<TShowEnergyForm*>(opened->Widget());
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->isVisible());
    EXPECT_EQ(energy->StepCount, 200U);

    // The shares are those of the energies summed over the steps of the table.
    double kinetic = 0, damping = 0, strain = 0, input = 0, stack = 0;
    for (const EnergyRow& row : rows) {
        kinetic += row.kinetic;
        damping += row.damping;
        strain += row.strain;
        input = std::max(input, row.input);
        stack = std::max(stack, row.kinetic + row.damping + row.strain);
    }
    const double total = kinetic + damping + strain;
    ASSERT_GT(total, 0.0);
    const EnergyChart::Layout& layout = energy->LastLayout();
    EXPECT_EQ(layout.steps, 200);
    EXPECT_FLOAT_EQ(layout.lastTime, 2.0F);
    EXPECT_FLOAT_EQ(layout.inputMaximum, static_cast<float>(input));
    EXPECT_NEAR(layout.stackMaximum, stack, 1e-5 * stack);
    EXPECT_TRUE(layout.drawable);
    auto share = [](QLabel* label) {
        QString text = label->text();
        EXPECT_TRUE(text.endsWith('%')) << text.toStdString();
        text.chop(1);
        return text.toDouble();
    };
    EXPECT_NEAR(share(energy->Kinematic_Panel), 100 * kinetic / total, 0.05 + 1e-3);
    EXPECT_NEAR(share(energy->Damping_Panel), 100 * damping / total, 0.05 + 1e-3);
    EXPECT_NEAR(share(energy->Strain_Panel), 100 * strain / total, 0.05 + 1e-3);
    // The damping of the run takes a visible share of the energy.
    EXPECT_GT(damping / total, 0.01);

    // The three bands are filled in their colours; the first seed lies under the top of the stack.
    const QImage& image = energy->Image();
    ASSERT_FALSE(image.isNull());
    const EnergyChart::Seed seed = EnergyChart::KineticSeed(energy->EnergyColumns, layout);
    ASSERT_TRUE(image.rect().contains(seed.x, seed.y));
    const QColor atSeed = image.pixelColor(seed.x, seed.y);
    EXPECT_TRUE(atSeed == EnergyPainter::kKinetic || atSeed == EnergyPainter::kDamping ||
                atSeed == EnergyPainter::kStrain);
    int kineticPixels = 0, dampingPixels = 0, strainPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            kineticPixels += c == EnergyPainter::kKinetic;
            dampingPixels += c == EnergyPainter::kDamping;
            strainPixels += c == EnergyPainter::kStrain;
        }
    EXPECT_GT(kineticPixels, 100);
    EXPECT_GT(dampingPixels, 100);
    EXPECT_GT(strainPixels, 100);
}

}  // namespace
