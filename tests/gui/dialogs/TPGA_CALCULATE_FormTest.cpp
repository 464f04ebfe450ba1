// "Durnal": the story table and site values from the grid store, the story edits, the push-over
// curve read beside the model and from a user's file, the plot it shows, the picture and the
// report it writes.
#include "dialogs/TPGA_CALCULATE_Form.h"

#include "Format/ElementLayouts.h"
#include "Format/OutputFile.h"
#include "Format/ResultLayout.h"
#include "Format/StopRecord.h"
#include "base/units/TonUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/cmUnit.h"
#include "base/units/mUnit.h"
#include "dialogs/DialogFactory.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/support/AssignmentFixture.h"
#include "main/support/MainFormFixture.h"
#include "model/ElementDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/RecorderDB.h"
#include "plots/PlotPanel.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/support/LabelBoxes.h"
#include "records/SectionFlyweightFactory.h"
#include "school/HingeMaterials.h"
#include "school/RCRectangularSection.h"
#include "widgets/GLPreviewPanel.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Floats = std::vector<float>;
using Strings = std::vector<std::string>;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Types into an edit as a user does: everything selected and deleted, then the keys.
void Type(QLineEdit* edit, const char* text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void ResetSiteValues()
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights.clear();
    grid.storyNodes.clear();
    grid.kapa = 0.33f;
    grid.sS = 0.7f;
    grid.s1 = 0.52f;
    grid.usageFactor = 1.0f;
}

class DurnalWindow : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        ResetSiteValues();
        base = dir.path().toStdString() + "/School";
    }
    void TearDown() override
    {
        for (const QPointer<TPGA_CALCULATE_Form>& window : windows)
            if (window) window->close();
        FreeClosedWindows();
        ResetSiteValues();
        AssignmentFixture::TearDown();
        UnitControlCenter::Instance()->Reset();
    }

    // The window as the main window opens it: made by the factory, handed the model path, its
    // curve read.
    TPGA_CALCULATE_Form* Open()
    {
        DialogFactory factory;
        RegisterDialogs(factory);
        MainFormDialog* made = factory.Create(TPGA_CALCULATE_Form::ClassName, context);
        auto* window = dynamic_cast<TPGA_CALCULATE_Form*>(made);
        EXPECT_NE(window, nullptr);
        auto* tool = AsRole<SchoolToolDialog>(made);
        EXPECT_NE(tool, nullptr);
        tool->SetModelBasePath(base);
        tool->Prepare();
        windows.push_back(window);
        return window;
    }

    // One story of 100000 kgf at 300 cm, S_S 0.6 and S_1 0.36; the window opened and shown, a good
    // six-row curve loaded with "User-Define" and evaluated with "執行運算".
    TPGA_CALCULATE_Form& OpenOnAGoodEvaluatedCurve()
    {
        GridDB& grid = *GridDB::Instance();
        grid.storyWeights = {{300.0f, 100000.0f}};
        grid.sS = 0.6f;
        grid.s1 = 0.36f;
        const std::string good = dir.path().toStdString() + "/good.txt";
        WriteText(good, "Roof     Shear\n0 0\n0.05 20000\n1 40000\n6 45000\n12 46000\n30 30000\n");
        TPGA_CALCULATE_Form& w = *Open();
        w.show();
        ui.fileNames.push_back(good);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        return w;
    }

    static Strings Row(const QTableWidget* grid, int row)
    {
        Strings texts;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(row, c);
            texts.push_back(item != nullptr ? item->text().toStdString() : std::string());
        }
        return texts;
    }
    static Strings StoryColumn(const TPGA_CALCULATE_Form& w)
    {
        Strings stories;
        for (int r = 1; r < w.BP_StringGrid->rowCount(); ++r) stories.push_back(Row(w.BP_StringGrid, r)[0]);
        return stories;
    }

    QTemporaryDir dir;
    std::string base;
    std::vector<QPointer<TPGA_CALCULATE_Form>> windows;
};

// The window opens with the grid store's stories ("2F" up to "RF"), its spectrum values and
// usage group, the model's nodes to choose from, and says when the model has no curve yet.
TEST_F(DurnalWindow, OpensOnTheGridStoresStoriesAndSiteValues)
{
    MakeNode("N1", 0, 0, 0);
    MakeNode("N2", 0, 400, 0);
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{400.0f, 120000.0f}, {750.0f, 90000.0f}, {1100.0f, 60000.5f}};
    grid.storyNodes = {{400.0f, "N2"}, {1100.0f, "N9"}};
    grid.sS = 0.8f;
    grid.s1 = 0.45f;
    grid.kapa = 0.4f;
    grid.usageFactor = 1.5f;

    TPGA_CALCULATE_Form& w = *Open();
    EXPECT_EQ(w.windowTitle(), "Durnal");
    EXPECT_EQ(ui.messages, Strings{"PD file does not exist!"});
    ASSERT_EQ(w.BP_StringGrid->rowCount(), 4);
    EXPECT_EQ(Row(w.BP_StringGrid, 0), (Strings{"Story", "Node", "Height(cm)", "Weight(kgf)"}));
    EXPECT_EQ(Row(w.BP_StringGrid, 1), (Strings{"2F", "N2", "400.", "120000."}));
    EXPECT_EQ(Row(w.BP_StringGrid, 2), (Strings{"3F", "", "750.", "90000."}));
    EXPECT_EQ(Row(w.BP_StringGrid, 3), (Strings{"RF", "N9", "1100.", "60000.5"}));
    EXPECT_EQ(w.S_s_LabeledEdit->text(), "0.8");
    EXPECT_EQ(w.S_1_LabeledEdit->text(), "0.45");
    EXPECT_EQ(w.KAPA_Edit->text(), "0.4");
    EXPECT_EQ(w.UsageRadioGroup->ItemIndex(), 1);
    ASSERT_EQ(w.NODEComboBox->count(), 2);
    EXPECT_EQ(w.NODEComboBox->itemText(0), "N1");
    EXPECT_EQ(w.NODEComboBox->itemText(1), "N2");
    EXPECT_TRUE(w.Picture.blank);

    // I up to 1.25 shows the first usage group; one story is the roof.
    grid.usageFactor = 1.25f;
    grid.storyWeights = {{360.0f, 1000.0f}};
    w.RefreshStoryTable();
    EXPECT_EQ(w.UsageRadioGroup->ItemIndex(), 0);
    EXPECT_EQ(StoryColumn(w), Strings{"RF"});
}

// "Delete" takes the story of the entered height out of the table (its node tag stays);
// "Add/Edit" sets the story of the entered height; texts that are no numbers change nothing.
TEST_F(DurnalWindow, DeleteAndAddEditWorkOnTheStoryOfTheEnteredHeight)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{400.0f, 120000.0f}, {750.0f, 90000.0f}, {1100.0f, 60000.0f}};
    grid.storyNodes = {{750.0f, "N5"}};
    TPGA_CALCULATE_Form& w = *Open();
    ui.messages.clear();

    // Double-clicking the second story copies it into the edit row.
    w.BP_StringGrid->setCurrentCell(2, 0);
    w.BP_StringGridDblClick();
    EXPECT_EQ(w.NODEComboBox->currentText(), "N5");
    EXPECT_EQ(w.Height_LabeledEdit->text(), "750.");
    EXPECT_EQ(w.Weight_LabeledEdit->text(), "90000.");
    w.BitBtn2->click();
    EXPECT_EQ(StoryColumn(w), (Strings{"2F", "RF"}));
    EXPECT_EQ(grid.storyWeights.count(750.0f), 0u);
    EXPECT_EQ(grid.storyNodes.at(750.0f), "N5");

    // Typed as a user types them; the message names the field below "Incorrect Input!".
    const struct {
        const char* height;
        const char* weight;
        const char* message;
    } bad[] = {{"4,00", "1", "Incorrect Input!\nHeight (cm): '4,00' is not a number; write the decimal point as '.'"},
               {"400", "", "Incorrect Input!\nWeight (kgf): '' is not a number"},
               {"abc", "5", "Incorrect Input!\nHeight (cm): 'abc' is not a number"}};
    for (const auto& c : bad) {
        Type(w.Height_LabeledEdit, c.height);
        Type(w.Weight_LabeledEdit, c.weight);
        for (QPushButton* button : {w.BitBtn1, w.BitBtn2}) {
            ui.messages.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(ui.messages, Strings{c.message}) << c.height << " " << c.weight;
        }
    }
    EXPECT_EQ(grid.storyWeights.size(), 2u);
    // "Add/Edit" takes no story at or below the base and no negative weight.
    const struct {
        const char* height;
        const char* weight;
        const char* message;
    } out[] = {{"0", "100", "Incorrect Input!\nHeight (cm): '0' must be greater than 0"},
               {"-350", "100", "Incorrect Input!\nHeight (cm): '-350' must be greater than 0"},
               {"350", "-1", "Incorrect Input!\nWeight (kgf): '-1' must not be negative"}};
    for (const auto& c : out) {
        Type(w.Height_LabeledEdit, c.height);
        Type(w.Weight_LabeledEdit, c.weight);
        ui.messages.clear();
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{c.message}) << c.height << " " << c.weight;
    }
    EXPECT_EQ(grid.storyWeights.size(), 2u);

    // A new top story with its node, then a new weight for the first one.
    w.NODEComboBox->setEditText("N12");
    w.Height_LabeledEdit->setText("1450");
    w.Weight_LabeledEdit->setText("50000");
    w.BitBtn1->click();
    w.NODEComboBox->setEditText("");
    w.Height_LabeledEdit->setText(" 400 ");
    w.Weight_LabeledEdit->setText("125000.5");
    w.BitBtn1->click();
    ASSERT_EQ(w.BP_StringGrid->rowCount(), 4);
    EXPECT_EQ(Row(w.BP_StringGrid, 1), (Strings{"2F", "", "400.", "125000.5"}));
    EXPECT_EQ(Row(w.BP_StringGrid, 2), (Strings{"3F", "", "1100.", "60000."}));
    EXPECT_EQ(Row(w.BP_StringGrid, 3), (Strings{"RF", "N12", "1450.", "50000."}));
}

// The model's curve is read beside it whatever the case of its suffix, with its signs (a push
// goes either way), and the capacity curve is selected and plotted in red.
TEST_F(DurnalWindow, LoadsTheModelsCurveWithItsSigns)
{
    WriteText(base + ".pdcurve", "N12-UX     Base Shear\n0     0\n-1.5     -2000\n-3     -2500\n");
    TPGA_CALCULATE_Form& w = *Open();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.Curve.points, (Floats{0, 0, -1.5f, -2000, -3, -2500}));
    EXPECT_EQ(w.Curve.displacements, (Floats{0, -1.5f, -3}));
    EXPECT_FALSE(w.Curve.modelResults);
    EXPECT_EQ(w.CurveComboBox->currentIndex(), 0);
    EXPECT_EQ(w.Picture.points, w.Curve.points);
    EXPECT_EQ(w.CurveColor, (std::array<float, 3>{1, 0, 0}));
}

// "User-Define" keeps the signs, asks before it replaces the model's curve file, and what it
// writes reads back point for point.
TEST_F(DurnalWindow, UserDefinedCurveKeepsSignsAndReadsBack)
{
    const std::string chosen = dir.path().toStdString() + "/mine.txt";
    WriteText(chosen, "Roof drift     Base shear (kgf)\n0 0\n-0.5 1200\n-2.25 -2600\n");
    TPGA_CALCULATE_Form& w = *Open();
    ui.messages.clear();

    // No file yet: written without a question. The dialog opens on the model's curve files and
    // the plot window's saved plots together.
    ui.fileNames.push_back(chosen);
    w.BitBtn4->click();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].filter.rfind("Capacity curve|*.PDCurve *.txt|", 0), 0u) << ui.fileDialogs[0].filter;
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.messages.empty());
    const Floats signed_{0, 0, -0.5f, 1200, -2.25f, -2600};
    EXPECT_EQ(w.Curve.points, signed_);
    EXPECT_EQ(w.Picture.points, signed_);
    const std::string written = ReadAll(base + ".PDCurve");
    EXPECT_EQ(written, " Displacement      Base Shear \n0     0\n-0.5     1200\n-2.25     -2600\n");

    // Reopened, the window reads the curve back; read as a user's file, the same signed points.
    TPGA_CALCULATE_Form& again = *Open();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(again.Curve.points, signed_);
    ui.fileNames.push_back(base + ".PDCurve");
    ui.answers.push_back(true);
    again.BitBtn4->click();
    EXPECT_EQ(again.Curve.points, signed_);
    EXPECT_EQ(ReadAll(base + ".PDCurve"), written);

    // The file exists: the question, and Cancel changes nothing, on screen or on disk.
    WriteText(chosen, "a b c\n0 0\n7 8\n9 10\n");
    ui.questions.clear();
    ui.fileNames.push_back(chosen);
    ui.answers.push_back(false);
    w.BitBtn4->click();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Do you want to overwrite the existing PD file?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.Curve.points, signed_);
    EXPECT_EQ(w.Picture.points, signed_);
    EXPECT_EQ(ReadAll(base + ".PDCurve"), written);

    // A cancelled file dialog changes nothing.
    w.BitBtn4->click();
    EXPECT_EQ(w.Curve.points, signed_);
}

// The three curves in their colours; a selected curve without points while another has some
// shows the axes only.
TEST_F(DurnalWindow, EachCurveInItsColourAndAnEmptyOneAsAxesOnly)
{
    WriteText(base + ".PDCurve", "h h\n0 0\n1 60\n2 100\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.LastEvaluation.pgaCurve = {0, 0, 1, 0.3f, 2, 0.25f};
    w.CurveComboBox->setCurrentIndex(1);
    EXPECT_EQ(w.Picture.points, w.LastEvaluation.pgaCurve);
    EXPECT_EQ(w.CurveColor, (std::array<float, 3>{0, 1, 0}));
    w.CurveComboBox->setCurrentIndex(2);
    EXPECT_EQ(w.CurveColor, (std::array<float, 3>{0, 0, 1}));
    EXPECT_FALSE(w.Picture.blank);
    EXPECT_EQ(w.Picture.axes.size(), 6u);
    EXPECT_TRUE(w.Picture.points.empty());
    EXPECT_TRUE(w.Picture.labels.empty());
}

// "Capture Picture" writes a JPEG of the panel's size.
TEST_F(DurnalWindow, CaptureWritesAJpegOfThePanel)
{
    WriteText(base + ".PDCurve", "h h\n0 0\n1 60\n2 100\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::string path = dir.path().toStdString() + "/plot.jpg";
    ui.fileNames.push_back(path);
    w.CapturePicture1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, ".jpg");
    EXPECT_TRUE(ui.messages.empty());
    const QImage saved(QString::fromStdString(path), "JPG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(329, 329));
    EXPECT_EQ(saved.size(), w.CurvePanel->size());
}

// "Print table to file": nothing without results; with them, the report of the grid store's
// values, the usage group and the criteria labels.
TEST_F(DurnalWindow, PrintsTheReportOfTheResults)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{400.0f, 120000.0f}};
    grid.sS = 0.8f;
    WriteText(base + ".PDCurve", "h h\n0 0\n1 60\n2 100\n");
    TPGA_CALCULATE_Form& w = *Open();
    const std::string path = dir.path().toStdString() + "/report.txt";
    ui.fileNames.push_back(path);
    w.Printtabletofile1->trigger();
    EXPECT_TRUE(ui.fileDialogs.empty());
    ui.fileNames.clear();

    w.show();
    w.UsageRadioGroup->SetItemIndex(1);
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(w.PGA_StringGrid->rowCount(), 4);
    EXPECT_EQ(Row(w.PGA_StringGrid, 0)[11], "A_p");
    EXPECT_EQ(Row(w.PGA_StringGrid, 3)[9], "100.");
    EXPECT_EQ(w.V_Label->text(), "V = Vmax = 100. (kgf)");
    // The report is the evaluation's, whatever the labels and edits show afterwards.
    w.V_Label->setText("V = Vmax = 7");
    w.S_s_LabeledEdit->setText("9");
    w.LastEvaluation.results.columnFlexure[2] = {"C7"};

    ui.fileNames.push_back(path);
    w.Printtabletofile1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, ".txt");
    const std::string report = ReadAll(path);
    for (const char* excerpt :
         {"\n用途分類: 緊急避難用校舍(I = 1.5)\n-------------\nS_s = 0.8\n",
          "\nHeight   Weight\n400   120000\n-------------\n靜載重總計 = 120000 (kgf)\n",
          "\n[1]強度準則\nV = Vmax = 100. (kgf)\nstep = 3\nAp = ", "\n[3]垂直承載構件破壞準則\nstep = N/A\nAp = N/A\n",
          "*********************柱構件彎矩破壞*****************\n"})
        EXPECT_NE(report.find(excerpt), std::string::npos) << excerpt << "\n" << report;
    EXPECT_EQ(report.find("V = Vmax = 7"), std::string::npos);
}

// "User-Define", "Capture Picture" and "Print table to file" open their dialogs in the model's
// folder, so a file typed as a bare name lands beside the model; a window without a model file
// leaves them in the folder last used.
TEST_F(DurnalWindow, FileDialogsStartInTheModelsFolder)
{
    const std::string modelFolder = dir.path().toStdString();
    for (const std::string& model : {base, std::string()}) {
        SCOPED_TRACE(model);
        base = model;
        TPGA_CALCULATE_Form& w = *Open();
        w.LastEvaluation.results.rowCount = 1;
        ui.fileDialogs.clear();
        w.BitBtn4->click();
        w.CapturePicture1->trigger();
        w.Printtabletofile1->trigger();
        ASSERT_EQ(ui.fileDialogs.size(), 3u);
        for (const RecordingUi::FileDialog& dialog : ui.fileDialogs)
            EXPECT_EQ(dialog.startFolder, model.empty() ? "" : modelFolder) << dialog.filter;
    }
}

// A push-over curve loaded with "User-Define", pushed along +Z, along -Z against the gravity sway
// (the school example's 0.203 cm), and the two mixed quadrants: every number label of the panel,
// as the panel paints it (its font, the place the layout found), stands clear of the axes, their
// arrows, the dashed grid lines, the curve and the points, and of every other text, inside the
// panel, the labels of each axis in the order of their ticks.
TEST_F(DurnalWindow, TheNumberLabelsStandClearOfTheLinesAndEachOtherInTheOrderOfTheirTicks)
{
    struct Case {
        const char* what;
        const char* rows;
        std::vector<std::string> shown;  // tick labels the panel shows
    };
    const std::vector<Case> cases{
        {"+Z", "0 0\n0.203 0\n1 60000\n4 150000\n6 163700\n14.4 98000\n", {" 0 ", "163700.", " 14.4"}},
        {"-Z against the sway",
         "0 0\n0.203 0\n-1 -60000\n-4 -150000\n-6 -180100\n-14.4 -98000\n",
         {" 0 ", "-180100.", " -14.4"}},
        {"-Z, the shear positive", "0 0\n-1 60000\n-6 163700\n-14.6 98000\n", {" 0 ", "163700.", " -14.6"}},
        {"+Z, the shear negative", "0 0\n1 -60000\n6 -163700\n14.4 -98000\n", {" 0 ", "-163700.", " 14.4"}},
        // The engine's gravity row carries a base shear of round-off, which is no tick of the axis.
        {"+Z, the gravity row's shear round-off",
         "0 0\n0.203 -1.525e-10\n1 60000\n4 150000\n6 163700\n14.4 98000\n",
         {" 0 ", "163700.", " 14.4"}},
    };
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    const std::string curve = dir.path().toStdString() + "/pushover.txt";
    const LabelLayout::Font& font = TPGA_CALCULATE_Form::PanelLabelFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(curve, std::string(" Displacement      Base Shear \n") + c.rows);
        ui.messages.clear();
        ui.fileNames.push_back(curve);
        ui.answers.push_back(true);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        ASSERT_EQ(ui.messages, Strings{});
        const PGAEvaluation::CurvePicture& p = w.Picture;
        ASSERT_FALSE(p.blank);
        ASSERT_FALSE(p.grid.empty());
        const float size = static_cast<float>(w.CurvePanel->width());
        ASSERT_EQ(w.CurvePanel->height(), w.CurvePanel->width());
        const auto x = [&](float v) { return (v + p.offsetX) / p.worldWidth * size; };
        const auto y = [&](float v) { return size - (v + p.offsetY) / p.worldHeight * size; };
        LabelBoxes::Scene scene{size, size, x(0), y(0), {}, {}};
        for (const std::vector<PGAEvaluation::Segment>* lines : {&p.axes, &p.grid, &p.lines})
            for (const PGAEvaluation::Segment& l : *lines) scene.lines.push_back({x(l.x0), y(l.y0), x(l.x1), y(l.y1)});
        for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
            scene.dots.push_back({x(p.points[j]), y(p.points[j + 1]), 3});
        for (const PGAEvaluation::Label& l : p.labels)
            if (l.pointSize > 0) scene.dots.push_back({x(l.x), y(l.y), l.pointSize});
        const std::vector<LabelLayout::Item> labels = PGAEvaluation::LabelItems(p, size, size);
        EXPECT_EQ(LabelBoxes::Fault(labels, font, scene, 2.0f - 0.01f), "");
        // Each dashed grid line on its own: no text on or against it.
        for (const PGAEvaluation::Segment& l : p.grid)
            for (const LabelLayout::Item& label : labels) {
                if (!label.shown) continue;
                const LabelBoxes::Scene line{size, size, 0, 0, {{x(l.x0), y(l.y0), x(l.x1), y(l.y1)}}, {}};
                EXPECT_EQ(LabelBoxes::Near(LabelLayout::BoxOf(label, font), line, 1.0f), "") << label.text;
            }
        for (const std::string& text : c.shown) EXPECT_NE(LabelBoxes::Shown(labels, text), nullptr) << text;
        // No label stands for a value that is round-off of 0 ("-1.52E-10").
        for (const PGAEvaluation::Label& l : p.labels) EXPECT_EQ(l.text.find("E-"), std::string::npos) << l.text;
    }
}

// The panel's drawing read back (CTest runs this suite under Xvfb; offscreen it is skipped): white
// background, the red curve, the red marker at the largest base shear, the grey axes.
TEST_F(DurnalWindow, OnXThePanelDrawsTheCurve)
{
    if (!PlotPanel::OpenGLAvailable()) GTEST_SKIP() << "needs an X server with OpenGL";
    WriteText(base + ".PDCurve", "h h\n0 0\n10 50\n20 50\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(ui.messages.empty());
    const QImage image = w.CapturePanel().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(329, 329));
    // World 1.38 times the range: x 0..20 over 27.6 units, y 0..50 over 69 units, the range
    // starting 0.19 of it in from the left and the bottom.
    const auto pixel = [&](float x, float y) {
        const float px = (x + 0.19f * 20.0f) / 27.6f * 329.0f;
        const float py = (y + 0.19f * 50.0f) / 69.0f * 329.0f;
        return QPoint(static_cast<int>(px), 328 - static_cast<int>(py));
    };
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(15, 50)), QColor(255, 0, 0));     // the curve's flat top
    EXPECT_EQ(image.pixelColor(pixel(5, 25)), QColor(255, 0, 0));      // the rising segment
    EXPECT_EQ(image.pixelColor(pixel(0, 35)), QColor(128, 128, 128));  // the y axis
}

// A plot panel that gets no context says so with its code and stays empty; the window still lists
// the model's nodes for the story table.
TEST_F(DurnalWindow, OnXWithoutAContextThePanelSaysSoAndTheNodesAreStillListed)
{
    if (!PlotPanel::OpenGLAvailable()) GTEST_SKIP() << "needs an X server with OpenGL";
    MakeNode("N1", 0, 0, 0);
    MakeNode("N2", 0, 400, 0);
    WriteText(base + ".PDCurve", "h h\n0 0\n10 50\n20 50\n");
    bool (*const real)() = GLPreviewPanel::ContextProbe;
    GLPreviewPanel::ContextProbe = [] { return false; };
    TPGA_CALCULATE_Form& w = *Open();
    GLPreviewPanel::ContextProbe = real;
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"P像點格式選取失敗!!"}));
    ASSERT_EQ(w.NODEComboBox->count(), 2);
    EXPECT_EQ(w.NODEComboBox->itemText(0), "N1");
    EXPECT_EQ(w.NODEComboBox->itemText(1), "N2");
}

// "執行運算" on a single storey of 300 cm and 100 tf with S_DS 0.6, S_D1 0.36, kappa 0.33 typed in:
// the grid, the criteria and the curves of the hand-computed evaluation (PGAEvaluationTest), the
// report holding the table; I = 1.5 divides every Ap by 1.5 instead of 1.25.
TEST_F(DurnalWindow, EvaluationFillsTheGridCriteriaAndCurves)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    WriteText(base + ".PDCurve", "h h\n0 0\n0.05 20000\n1 40000\n6 45000\n12 46000\n30 30000\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ui.messages.clear();
    Type(w.S_s_LabeledEdit, "0.6");
    Type(w.S_1_LabeledEdit, "0.36");
    Type(w.KAPA_Edit, "0.33");
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    // No push-over run beside the model: criterion [3] is not evaluated, and the window says so.
    EXPECT_EQ(ui.messages,
              Strings{"There are no member results of a push-over beside the model: criterion [3] is not evaluated."});

    ASSERT_EQ(w.PGA_StringGrid->rowCount(), 7);
    EXPECT_EQ(Row(w.PGA_StringGrid, 0), (Strings{"Step", "S_a", "S_d", "BETA_0", "BETA_eq", "T_e", "T_0", "B_s", "B_1",
                                                 "Force", "Disp.", "A_p", "Dr."}));
    EXPECT_EQ(Row(w.PGA_StringGrid, 4), (Strings{"4", "0.45", "6.", "50.2522", "21.5832", "0.7326", "0.6432", "1.6301",
                                                 "1.5206", "45000.", "6.", "0.2674", "0.02"}));
    EXPECT_EQ(w.V_Label->text(), "V = Vmax = 46000. (kgf)");
    EXPECT_EQ(w.step_Vmax_Label->text(), "step = 5");
    EXPECT_EQ(w.Ap_Vmax_Label->text(), "Ap = 0.3875");
    EXPECT_EQ(w.Dr_Label->text(), "Dr. = 0.02 (limit 0.02)");
    EXPECT_EQ(w.step_Dr_Label->text(), "step = 4");
    EXPECT_EQ(w.Ap_Dr_Label->text(), "Ap = 0.2674");
    EXPECT_EQ(w.step_VL_Label->text(), "step = N/A");
    EXPECT_EQ(w.Ap_VL_Label->text(), "Ap = N/A");
    EXPECT_EQ(w.Ap_Label->text(), "Ap = 0.2674 (g)");
    EXPECT_EQ(w.Max_PGA_Label->text(), "Max. Ap = 0.4487 (g) at step 6");
    EXPECT_EQ(w.Max_BaseShear_Label->text(), "Max. base shear = 46000. (kgf) at step 5");
    EXPECT_NEAR(w.LastEvaluation.results.Ap, 0.267368f, 2e-6f);

    // "[2]" is Ap against the roof displacement, "[3]" the capacity spectrum; the capacity curve
    // stays selected.
    EXPECT_EQ(w.CurveComboBox->currentIndex(), 0);
    ASSERT_EQ(w.LastEvaluation.pgaCurve.size(), 12u);
    EXPECT_EQ(w.LastEvaluation.pgaCurve[6], 6.0f);
    EXPECT_NEAR(w.LastEvaluation.pgaCurve[7], 0.267368f, 2e-6f);
    w.CurveComboBox->setCurrentIndex(1);
    EXPECT_EQ(w.Picture.points, w.LastEvaluation.pgaCurve);
    w.CurveComboBox->setCurrentIndex(2);
    EXPECT_EQ(w.Picture.points, w.LastEvaluation.spectrum);
    EXPECT_EQ(w.LastEvaluation.spectrum[10], 30.0f);
    EXPECT_NEAR(w.LastEvaluation.spectrum[11], 0.3f, 1e-7f);

    const std::string path = dir.path().toStdString() + "/ap.txt";
    ui.fileNames.push_back(path);
    w.Printtabletofile1->trigger();
    const std::string report = ReadAll(path);
    // The site values are those the table was computed with (typed here; the store holds others).
    ASSERT_NE(grid.sS, 0.6f);
    for (const char* excerpt :
         {"\n-------------\nS_s = 0.6\n-------------\nS_1 = 0.36\n-------------\nKAPA = 0.33\n",
          "\n[2]位移準則\nDr. = 0.02 (limit 0.02)\nstep = 4\nAp = 0.2674\n", "\nAp = 0.267368 (g)\n", "       Dr. \n",
          "         4       0.45         6.    50.2522    21.5832 "})
        EXPECT_NE(report.find(excerpt), std::string::npos) << excerpt << "\n" << report;

    // The second usage group: every Ap times 1.25 / 1.5.
    ui.messages.clear();
    w.UsageRadioGroup->Button(1)->click();
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_NEAR(w.LastEvaluation.results.Ap, 0.267368f * 1.25f / 1.5f, 2e-6f);
    EXPECT_EQ(w.Ap_Label->text(), "Ap = 0.2228 (g)");
}

// The push-over curve as the plot window saves it, its gravity row carrying a base shear of
// round-off (-1.525e-10 beside a push of 46000): the grid and the report print that row's force
// as 0, as the plot's axes take it; the sway of 0.21 cm prints as it is.
TEST_F(DurnalWindow, TheGravityRowsRoundOffPrintsAs0InTheGridAndTheReport)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    WriteText(base + ".PDCurve", "h h\n0 0\n0.21 -1.525e-10\n0.26 20000\n1.21 40000\n6.21 45000\n12.21 46000\n"
                                 "30.21 30000\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    Type(w.S_s_LabeledEdit, "0.6");
    Type(w.S_1_LabeledEdit, "0.36");
    Type(w.KAPA_Edit, "0.33");
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(w.PGA_StringGrid->rowCount(), 8);
    const Strings gravityRow{"2", "0.", "0.", "0.", "5.", "0.", "0.6", "1.", "1.", "0.", "0.21", "0.", "0.0007"};
    EXPECT_EQ(Row(w.PGA_StringGrid, 2), gravityRow);

    const std::string path = dir.path().toStdString() + "/ap.txt";
    ui.fileNames.push_back(path);
    w.Printtabletofile1->trigger();
    const std::string report = ReadAll(path);
    EXPECT_NE(report.find("\n         2         0.         0.         0.         5.         0.        0.6         1. "
                          "        1.         0.       0.21         0.     0.0007 \n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("E-10"), std::string::npos) << report;
}

// Criterion [3] from the push-over's element results: five element steps for a curve of six rows
// from (0, 0); column C1's shear hinge (Vy_i) enters its descending B-C at step 2, row 3, whose Ap
// (0.185652, hand value of PGAEvaluationTest) then governs; the report lists the column.
TEST_F(DurnalWindow, AColumnFailureInThePushOverGoverns)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    grid.sS = 0.6f;
    grid.s1 = 0.36f;
    WriteText(base + ".PDCurve", "h h\n0 0\n0.05 20000\n1 40000\n6 45000\n12 46000\n30 30000\n");
    auto* column = new RCRectangularSection("COL", 50, 40, 210);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(column));
    const double backbone[16] = {1, 1, 1.5, 0.5, 4, 0.5, 6, 0.2, -1, -1, -1.5, -0.5, -4, -0.5, -6, -0.2};
    ASSERT_EQ(HingeMaterials::WriteFractureParameters(column->GetHingeMaterial(SectionFlyweight::VyI),
                                                      HingeMaterials::Bx, backbone),
              HingeMaterials::WriteResult::Written);
    LineElement* c1 = Line(kBeamColumn, "C1", MakeNode("N1", 0, 0, 0), MakeNode("N2", 0, 300, 0));
    c1->SetSection(column);
    c1->number = 1;
    ASSERT_EQ(ElementDB::Instance()->GetElementCount(), 1);

    const std::int32_t counts[4] = {0, 5, 0, 0};
    Format::OutputFile totals;
    ASSERT_TRUE(totals.Open(base + ".BRINEL", "wb"));
    ASSERT_TRUE(totals.Write(counts, sizeof counts));
    ASSERT_TRUE(totals.Close());
    const int code[5] = {0, 1, 1, 2, 2};
    std::vector<double> records;
    for (int s = 0; s < 5; ++s)
        for (int v = 0; v < Format::ElementRecord::kDoubles; ++v)
            records.push_back(v == 0                                                        ? s + 1.0
                              : v == Format::BeamColumnRecord::Code(SectionFlyweight::VyI)  ? code[s]
                              : v == Format::BeamColumnRecord::Force(SectionFlyweight::VyI) ? 1000.0 * (s + 1)
                                                                                            : 0.0);
    Format::OutputFile elements;
    ASSERT_TRUE(elements.Open(base + ".showElem1", "wb"));
    ASSERT_TRUE(elements.WriteDoubles(records.data(), records.size()));
    ASSERT_TRUE(elements.Close());

    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ui.messages.clear();
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{});
    EXPECT_EQ(w.step_VL_Label->text(), "step = 3");
    EXPECT_EQ(w.Ap_VL_Label->text(), "Ap = 0.1857");
    EXPECT_EQ(w.Ap_Label->text(), "Ap = 0.1857 (g)");
    EXPECT_NEAR(w.LastEvaluation.results.Ap, 0.185652f, 2e-6f);
    EXPECT_EQ(w.LastEvaluation.results.columnShear, (std::map<int, std::vector<std::string>>{{3, {"C1 Vy_i"}}}));
    EXPECT_TRUE(w.LastEvaluation.results.columnFlexure.empty());

    const std::string path = dir.path().toStdString() + "/ap.txt";
    ui.fileNames.push_back(path);
    w.Printtabletofile1->trigger();
    const std::string report = ReadAll(path);
    EXPECT_NE(report.find("\n[3]垂直承載構件破壞準則\nstep = 3\nAp = 0.1857\n"), std::string::npos) << report;
    EXPECT_NE(report.find("*********************柱構件剪力破壞*****************\n" + std::string(52, '*') + "\n" +
                          std::string(34, '=') + "\nStep: 3\n-------------\nC1 Vy_i\n"),
              std::string::npos)
        << report;
}

// What "執行運算" refuses: texts that are no numbers, values out of range, no story table, no
// curve. The results stay as they were.
TEST_F(DurnalWindow, EvaluationRefusesIncorrectOrMissingInput)
{
    GridDB& grid = *GridDB::Instance();
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ui.messages.clear();
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{"The story table is empty: add the stories (height and weight) first!"});

    grid.storyWeights = {{300.0f, 100000.0f}};
    ui.messages.clear();
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{"There is no capacity curve: load one with \"User-Define\" first!"});

    // A curve of the user's, loaded with "User-Define".
    const std::string curve = dir.path().toStdString() + "/curve.txt";
    WriteText(curve, "h h\n0 0\n1 1000\n2 1200\n");
    ui.fileNames.push_back(curve);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    const struct {
        QLineEdit* edit;
        const char* text;
        const char* message;
    } bad[] = {
        {w.S_s_LabeledEdit, "0,6", "Incorrect Input!\nS_DS: '0,6' is not a number; write the decimal point as '.'"},
        {w.S_1_LabeledEdit, "", "Incorrect Input!\nS_D1: '' is not a number"},
        {w.KAPA_Edit, "abc", "Incorrect Input!\nKAPA: 'abc' is not a number"},
        {w.S_s_LabeledEdit, "0", "Incorrect Input!\nS_DS: 0 must be a number greater than 0"},
        {w.S_1_LabeledEdit, "-0.3", "Incorrect Input!\nS_D1: -0.3 must be a number greater than 0"},
        {w.KAPA_Edit, "1.2", "Incorrect Input!\nKAPA: 1.2 must lie between 0 and 1"},
    };
    for (const auto& c : bad) {
        const QString kept = c.edit->text();
        Type(c.edit, c.text);
        ui.messages.clear();
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{c.message}) << c.text;
        EXPECT_EQ(c.edit->text(), c.text);
        EXPECT_EQ(w.LastEvaluation.results.rowCount, 0) << c.text;
        c.edit->setText(kept);
    }
    ui.messages.clear();
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(w.LastEvaluation.results.rowCount, 3);

    // A curve whose displacement turns back once pushed: refused when it is loaded, naming the row;
    // the curve and the results stay.
    WriteText(curve, "h h\n0 0\n0.2 0\n-1 1000\n-2 1500\n0.75 1600\n");
    ui.messages.clear();
    ui.fileNames.push_back(curve);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{"curve.txt, row 5 (line 6, \"0.75 1600\"): the displacement turns back, from -2 "
                                   "(row 4) to 0.75: a push-over curve goes one way only. The curve is not loaded."});
    EXPECT_EQ(w.Curve.points, (Floats{0, 0, 1, 1000, 2, 1200}));
    EXPECT_EQ(w.LastEvaluation.results.rowCount, 3);
}

// The model's curve pushed against the roof's gravity sway (0.2 cm along +Z, then the push along
// -Z): the push is measured from the swayed roof, so every pushed row is that of the same push from
// a roof at rest (EvaluationFillsTheGridCriteriaAndCurves); the drift is |D| / H.
TEST_F(DurnalWindow, APushAgainstTheGravitySwayIsMeasuredFromTheSway)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    grid.sS = 0.6f;
    grid.s1 = 0.36f;
    WriteText(base + ".PDCurve",
              "h h\n0 0\n0.2 0\n0.15 -20000\n-0.8 -40000\n-5.8 -45000\n-11.8 -46000\n-29.8 -30000\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(w.PGA_StringGrid->rowCount(), 8);
    EXPECT_EQ(Row(w.PGA_StringGrid, 2),
              (Strings{"2", "0.", "0.", "0.", "5.", "0.", "0.6", "1.", "1.", "0.", "0.2", "0.", "0.0007"}));
    EXPECT_EQ(Row(w.PGA_StringGrid, 5), (Strings{"5", "0.45", "6.", "50.2522", "21.5832", "0.7326", "0.6432", "1.6301",
                                                 "1.5206", "-45000.", "-5.8", "0.2674", "0.0193"}));
    EXPECT_EQ(w.V_Label->text(), "V = Vmax = 46000. (kgf)");
    EXPECT_EQ(w.step_Vmax_Label->text(), "step = 6");
    EXPECT_EQ(w.Ap_Vmax_Label->text(), "Ap = 0.3875");
    // The drift limit (6 cm of roof displacement) lies 6.2 cm into the push, past row 5.
    EXPECT_EQ(w.step_Dr_Label->text(), "step = 5-6");
}

// The push-over curve of a run that stopped, row for kept output step, however it reaches the
// window: the plot window's saved plot through "User-Define", and the model's curve file that
// "User-Define" wrote, read at the next opening. The criteria area and the report say where it
// ends, counted in the curve's rows with the engine's step beside it, and what it does not reach.
// A curve of other rows, and a curve after a time history's stop, say nothing of a stop.
TEST_F(DurnalWindow, AStoppedRunsCurveSaysWhereItEndsOnEveryOpening)
{
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<cmUnit>());
    const auto function = [](const char* name, const char* kind, std::vector<std::string> items) {
        auto recorder = std::make_unique<Recorder>(name, kind);
        recorder->items = std::move(items);
        RecorderDB::Instance()->Add(std::move(recorder));
    };
    function("ROOF_UZ", "NODE_RESPONSE", {"N20", "2", "0"});
    function("BASE_SHEAR_Z", "FORCE_GROUP_RESPONSE", {"BASE", "2"});
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    grid.sS = 0.6f;
    grid.s1 = 0.36f;
    // The stopped run: its output steps counted, its stop record (a section of a push-over, the
    // second analysis, that failed at step 23), the group-force table of the kept steps 1, 10 and
    // 22 (the gravity step without shear).
    const auto stopIn = [&](const char* method) {
        Format::StopRecord record;
        record.kind = Format::StopKind::kSection;
        record.stage = Format::StopStage::kAnalysis;
        record.analysis = 2;
        record.method = method;
        record.place.step = 23;
        ASSERT_TRUE(Format::WriteStopRecord(base + ".Stop", record));
    };
    stopIn("Pushover");
    const std::int32_t counts[4] = {3, 0, 0, 3};
    Format::OutputFile totals;
    ASSERT_TRUE(totals.Open(base + ".BRINEL", "wb"));
    ASSERT_TRUE(totals.Write(counts, sizeof counts));
    ASSERT_TRUE(totals.Close());
    WriteText(base + ".Echo", " Starting Pushover Analysis...\nSection C40X40_E4 of Element E4 failed to converge! "
                              "( step  23  ) \nExit execution! \n");
    const auto groupForces = [&](const char* steps) {
        WriteText(base + ".SectionZ",
                  std::string("  KORVAL  Z-Direction Group Force File\n\n  Time/Step   Group-BASE \n") + steps);
        WriteText(base + ".SectionX",
                  std::string("  KORVAL  X-Direction Group Force File\n\n  Time/Step   Group-BASE \n") + steps);
    };
    groupForces("  1   0\n  10   2.0E+04\n  22   4.0E+04\n");
    const std::string saved = dir.path().toStdString() + "/pushover.txt";
    WriteText(saved, "ROOF_UZ     BASE_SHEAR_Z\r\n0     0\r\n0.2     0\r\n0.25     20000\r\n1.2     40000\r\n");

    const std::string stopped =
        "The push-over stopped at step 4 of the curve (the engine's step 22): the curve ends there.";
    // The title says "stopped run" exactly when the stop line stands.
    const auto evaluate = [&](TPGA_CALCULATE_Form& w) {
        ui.messages.clear();
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        const std::string line = w.Stopped_Label->text().toStdString();
        if (line.empty())
            EXPECT_EQ(w.windowTitle(), "Durnal");
        else
            EXPECT_EQ(w.windowTitle(), "Durnal - Results of a stopped run: up to step 22.");
        return line;
    };
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ui.fileNames.push_back(saved);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(evaluate(w), stopped);
    // A displacement control ("Analysis AbsDispControl", a push-over made without "Push-over Mode")
    // that stopped in the same way ends the same curve.
    const std::string echo = ReadAll(base + ".Echo");
    WriteText(base + ".Echo", " Starting AbsDisp Control Analysis...\nSection C40X40_E4 of Element E4 failed to "
                              "converge! ( step  23  ) \nExit execution! \n");
    stopIn("AbsDispControl");
    EXPECT_EQ(evaluate(w), stopped);
    WriteText(base + ".Echo", echo);
    stopIn("Pushover");
    EXPECT_EQ(evaluate(w), stopped);
    EXPECT_EQ(w.step_Vmax_Label->text(), "step = 4");
    EXPECT_EQ(w.Dr_Label->text(), "Dr. = 0.004 (not reached before the stop)");
    EXPECT_EQ(w.step_Dr_Label->text(), "step = N/A");
    EXPECT_EQ(w.step_VL_Label->text(), "step = N/A (not reached before the stop)");
    EXPECT_EQ(w.Ap_VL_Label->text(), "Ap = N/A");
    const std::string path = dir.path().toStdString() + "/ap.txt";
    ui.fileNames.push_back(path);
    w.Printtabletofile1->trigger();
    std::string report = ReadAll(path);
    EXPECT_NE(report.find("\n-------------\n" + stopped + "\n-------------\n[1]強度準則\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\n[2]位移準則\nDr. = 0.004 (not reached before the stop)\nstep = N/A\nAp = N/A\n"
                          "-------------\n[3]垂直承載構件破壞準則\nstep = N/A (not reached before the stop)\n"),
              std::string::npos)
        << report;

    // Closed and opened again: the model's curve file, in its own header, is the same curve.
    EXPECT_EQ(ReadAll(base + ".PDCurve").substr(0, 31), " Displacement      Base Shear \n");
    w.close();
    TPGA_CALCULATE_Form& again = *Open();
    again.show();
    EXPECT_EQ(again.Curve.points, (Floats{0, 0, 0.2f, 0, 0.25f, 20000, 1.2f, 40000}));
    EXPECT_EQ(evaluate(again), stopped);
    EXPECT_EQ(again.step_Vmax_Label->text(), "step = 4");

    // A curve of the same length whose base shear is another: a user's own, not the run's.
    const std::string mine = dir.path().toStdString() + "/mine.txt";
    WriteText(mine, "Roof     Shear\n0     0\n0.2     0\n0.25     21000\n1.2     40000\n");
    ui.fileNames.push_back(mine);
    ui.answers.push_back(true);
    QTest::mouseClick(again.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(evaluate(again), "");
    EXPECT_EQ(again.Dr_Label->text(), "Dr. = 0.004 (not reached)");
    EXPECT_EQ(again.step_VL_Label->text(), "step = N/A");
    ui.fileNames.push_back(path);
    again.Printtabletofile1->trigger();
    report = ReadAll(path);
    EXPECT_EQ(report.find("stopped"), std::string::npos) << report;

    // The run's curve again, after a run that stopped in a time history whose kept steps carry
    // the same forces: a time history's stop marks no push-over curve, whether its table counts
    // steps or times.
    WriteText(base + ".Echo", " Starting Pushover Analysis...\n Pushover Analysis has succeeded!\n"
                              " Starting Dynamic Analysis...\nSection C40X40_E4 of Element E4 failed to converge! "
                              "( step  23  ) \nExit execution! \n");
    stopIn("Dynamic Newmark");
    ui.fileNames.push_back(saved);
    ui.answers.push_back(true);
    QTest::mouseClick(again.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(evaluate(again), "");
    groupForces("  0.010   0\n  0.100   2.0E+04\n  0.220   4.0E+04\n");
    ui.fileNames.push_back(saved);
    ui.answers.push_back(true);
    QTest::mouseClick(again.BitBtn4, Qt::LeftButton);
    ui.messages.clear();
    QTest::mouseClick(again.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(again.windowTitle(), "Durnal");
    EXPECT_EQ(again.Stopped_Label->text(), "");
}

// A curve is checked when it is loaded: "User-Define" refuses a curve whose displacement turns
// back once pushed, naming the row, and the window keeps its
// curve, its plot, its results and the model's curve file. A curve taken clears the results of
// the one before until "執行運算" evaluates it. The model's curve file is checked at the opening.
TEST_F(DurnalWindow, ACurveIsCheckedWhenLoadedAndClearsTheResultsOfTheOneBefore)
{
    TPGA_CALCULATE_Form& w = OpenOnAGoodEvaluatedCurve();
    ASSERT_EQ(w.PGA_StringGrid->rowCount(), 7);
    const Floats points = w.Curve.points;
    const std::string file = ReadAll(base + ".PDCurve");
    const auto labels = [&](const TPGA_CALCULATE_Form& window) {
        Strings texts;
        for (const QLabel* label :
             {window.V_Label, window.step_Vmax_Label, window.Ap_Vmax_Label, window.Dr_Label, window.step_Dr_Label,
              window.Ap_Dr_Label, window.step_VL_Label, window.Ap_VL_Label, window.Ap_Label, window.Max_PGA_Label,
              window.Max_BaseShear_Label, window.Stopped_Label})
            texts.push_back(label->text().toStdString());
        return texts;
    };
    const Strings evaluated = labels(w);
    EXPECT_EQ(evaluated[8], "Ap = 0.2674 (g)");

    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"Roof     Shear\n0 0\n0.2 0\n-1 1000\n-2 1500\n0.75 1600\n",
         "bad.txt, row 5 (line 6, \"0.75 1600\"): the displacement turns back, from -2 (row 4) to 0.75: a push-over "
         "curve goes one way only. The curve is not loaded."},
        {"Roof     Shear\n1.5 60000\n-0.25 80000\n",
         "bad.txt, row 2 (line 3, \"-0.25 80000\"): the displacement turns back, from 1.5 (row 1) to -0.25: a "
         "push-over curve goes one way only. The curve is not loaded."},
    };
    const std::string bad = dir.path().toStdString() + "/bad.txt";
    for (const auto& c : refused) {
        WriteText(bad, c.text);
        ui.messages.clear();
        ui.questions.clear();
        ui.fileNames.push_back(bad);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{c.message});
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(w.Curve.points, points);
        EXPECT_EQ(w.Picture.points, points);
        EXPECT_EQ(ReadAll(base + ".PDCurve"), file);
        EXPECT_EQ(labels(w), evaluated);
        EXPECT_EQ(w.PGA_StringGrid->rowCount(), 7);
        EXPECT_EQ(w.LastEvaluation.results.rowCount, 6);
    }

    // A curve taken: the criteria, the governing Ap, the table and the curves "[2]" and "[3]" of
    // the one before are gone until "執行運算".
    const std::string other = dir.path().toStdString() + "/other.txt";
    WriteText(other, "Roof     Shear\n0 0\n1 30000\n8 35000\n");
    ui.fileNames.push_back(other);
    ui.answers.push_back(true);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(w.Curve.points, (Floats{0, 0, 1, 30000, 8, 35000}));
    EXPECT_EQ(labels(w), (Strings{"V = Vmax = ?", "step = ?", "Ap = ?", "Dr. = ? ", "step = ?", "Ap = ?", "step = ?",
                                  "Ap = ?", "Ap = ", "", "", ""}));
    EXPECT_EQ(w.PGA_StringGrid->rowCount(), 1);
    EXPECT_EQ(w.LastEvaluation.results.rowCount, 0);
    EXPECT_TRUE(w.LastEvaluation.pgaCurve.empty());
    EXPECT_TRUE(w.LastEvaluation.spectrum.empty());
    w.CurveComboBox->setCurrentIndex(1);
    EXPECT_TRUE(w.Picture.points.empty());
    w.CurveComboBox->setCurrentIndex(0);
    ui.fileDialogs.clear();
    w.Printtabletofile1->trigger();
    EXPECT_TRUE(ui.fileDialogs.empty());  // nothing to print
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(w.PGA_StringGrid->rowCount(), 4);
    EXPECT_EQ(w.step_Vmax_Label->text(), "step = 3");

    // The model's curve file refused at the opening: named, and the window starts without a curve.
    WriteText(base + ".PDCurve",
              std::string(" Displacement      Base Shear \n") + "0     0\n0.2     0\n-1     1000\n0.75     1600\n");
    ui.messages.clear();
    TPGA_CALCULATE_Form& again = *Open();
    EXPECT_EQ(ui.messages, Strings{"School.PDCurve, row 4 (line 5, \"0.75     1600\"): the displacement turns back, "
                                   "from -1 (row 3) to 0.75: a push-over curve goes one way only. The curve is not "
                                   "loaded."});
    EXPECT_TRUE(again.Curve.points.empty());
    EXPECT_TRUE(again.Picture.blank);
}

// What the criteria area, the governing Ap, the stop line and the table show.
Strings Shown(const TPGA_CALCULATE_Form& w)
{
    Strings texts;
    for (const QLabel* label :
         {w.V_Label, w.step_Vmax_Label, w.Ap_Vmax_Label, w.Dr_Label, w.step_Dr_Label, w.Ap_Dr_Label, w.step_VL_Label,
          w.Ap_VL_Label, w.Ap_Label, w.Max_PGA_Label, w.Max_BaseShear_Label, w.Stopped_Label})
        texts.push_back(label->text().toStdString());
    for (int r = 0; r < w.PGA_StringGrid->rowCount(); ++r)
        for (int c = 0; c < w.PGA_StringGrid->columnCount(); ++c) {
            const QTableWidgetItem* item = w.PGA_StringGrid->item(r, c);
            texts.push_back(item != nullptr ? item->text().toStdString() : std::string());
        }
    texts.push_back(w.windowTitle().toStdString());
    return texts;
}

// A curve file that is not a whole curve is refused through "User-Define" after a good curve was
// evaluated: the message names the file, the row, its line and text and the fault; nothing is
// asked, and the window keeps its curve, plot, criteria and table, and the model's curve file stays
// as it was. Cancel on the overwrite question for a good curve changes nothing either.
TEST_F(DurnalWindow, UserDefineTakesAWholeCurveOrRefusesItAndChangesNothing)
{
    TPGA_CALCULATE_Form& w = OpenOnAGoodEvaluatedCurve();
    ASSERT_EQ(w.LastEvaluation.results.rowCount, 6);
    const Floats points = w.Curve.points;
    const Floats drawn = w.Picture.points;
    const std::string file = ReadAll(base + ".PDCurve");
    const Strings shown = Shown(w);
    ASSERT_EQ(shown[8], "Ap = 0.2674 (g)");

    const std::string kNot = " The curve is not loaded.";
    const std::string kRows =
        "a curve file holds one row per line, a displacement and its base shear, after a header line or none." + kNot;
    const struct {
        std::string name;
        std::string text;
        std::string message;
    } refused[] = {
        {"turnsBack.txt", "0 0\n1 40000\n6 45000\n5.5 45500\n12 46000\n",
         "turnsBack.txt, row 4 (line 4, \"5.5 45500\"): the displacement turns back, from 6 (row 3) to 5.5: a "
         "push-over curve goes one way only." +
             kNot},
        {"beyond.txt", "Roof     Shear\n0 0\n1 40000\n6 1e39\n",
         "beyond.txt, row 3 (line 4, \"6 1e39\"): \"1e39\" is a number beyond range: a curve's values lie within "
         "-3.40282e+38 .. 3.40282e+38." +
             kNot},
        {"comment.txt", "Roof     Shear\n0 0\n# the yield\n1 40000\n6 45000\n",
         "comment.txt, row 2 (line 3, \"# the yield\"): \"# the yield\" is a comment: a curve file takes no "
         "comments, only rows of a displacement and its base shear." +
             kNot},
        {"slashes.txt", "0 0\n1 40000 // cracked\n6 45000\n",
         "slashes.txt, row 2 (line 2, \"1 40000 // cracked\"): \"// cracked\" is a comment: a curve file takes no "
         "comments, only rows of a displacement and its base shear." +
             kNot},
        {"letterO.txt", "Roof     Shear\n0 0\n4.60315 163700\n5.00315  16O600\n6 170000\n",
         "letterO.txt, row 3 (line 4, \"5.00315  16O600\"): \"16O600\" is not a number." + kNot},
        {"diverged.txt", "RoofUZ     BaseShearZ\n0     0\n0.2     0\n1     50000\nnan     nan\n",
         "diverged.txt, row 4 (line 5, \"nan     nan\"): \"nan\" is not a finite number." + kNot},
        {"unpaired.txt", "Roof     Shear\n0 0\n1 40000\n6\n",
         "unpaired.txt, row 3 (line 4, \"6\"): the displacement 6 has no base shear beside it." + kNot},
        {"empty.txt", "", "empty.txt holds no rows: " + kRows},
        {"picture.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\1\0", 20),
         "picture.txt is not a text file: " + kRows},
        {"header.txt", " Displacement      Base Shear \n", "header.txt holds no rows: " + kRows},
        {"one.txt", "Roof     Shear\n4.60315 163700\n",
         "one.txt: The capacity curve has 1 row, 1 with base shear: the evaluation needs at least 2 rows with base "
         "shear (the first gives the initial stiffness, a later one the yield point of the bilinear fit)." +
             kNot},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path().toStdString() + "/" + c.name;
        WriteText(path, c.text);
        ui.messages.clear();
        ui.questions.clear();
        ui.fileNames.push_back(path);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{c.message});
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(w.Curve.points, points);
        EXPECT_EQ(w.Picture.points, drawn);
        EXPECT_EQ(ReadAll(base + ".PDCurve"), file);
        EXPECT_EQ(Shown(w), shown);
    }

    // A whole curve, but Cancel on the question: nothing changes, on screen or on disk.
    const std::string other = dir.path().toStdString() + "/other.txt";
    WriteText(other, "Roof     Shear\n0 0\n1 30000\n8 35000\n");
    ui.messages.clear();
    ui.questions.clear();
    ui.fileNames.push_back(other);
    ui.answers.push_back(false);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.Curve.points, points);
    EXPECT_EQ(w.Picture.points, drawn);
    EXPECT_EQ(ReadAll(base + ".PDCurve"), file);
    EXPECT_EQ(Shown(w), shown);
}

// A curve file without a header: its first line is its first row, through "User-Define" and in
// the model's curve file the window writes, so the curve evaluates as the same curve with a header.
TEST_F(DurnalWindow, ACurveWithoutAHeaderKeepsItsFirstRow)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    grid.sS = 0.6f;
    grid.s1 = 0.36f;
    const std::string bare = dir.path().toStdString() + "/bare.txt";
    WriteText(bare, "0 0\n0.05 20000\n1 40000\n6 45000\n12 46000\n30 30000\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ui.messages.clear();
    ui.fileNames.push_back(bare);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{});
    const Floats points{0, 0, 0.05f, 20000, 1, 40000, 6, 45000, 12, 46000, 30, 30000};
    EXPECT_EQ(w.Curve.points, points);
    EXPECT_EQ(w.Picture.points, points);
    EXPECT_EQ(ReadAll(base + ".PDCurve"), " Displacement      Base Shear \n0     0\n0.05     20000\n1     40000\n"
                                          "6     45000\n12     46000\n30     30000\n");
    QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(w.PGA_StringGrid->rowCount(), 7);
    EXPECT_EQ(w.Ap_Label->text(), "Ap = 0.2674 (g)");

    // Without the origin: the first row is the push's first (the origin counts as its start).
    ui.messages.clear();
    WriteText(bare, "0.05 20000\n1 40000\n6 45000\n");
    ui.fileNames.push_back(bare);
    ui.answers.push_back(true);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{});
    EXPECT_EQ(w.Curve.points, (Floats{0.05f, 20000, 1, 40000, 6, 45000}));
    TPGA_CALCULATE_Form& again = *Open();
    EXPECT_EQ(ui.messages, Strings{});
    EXPECT_EQ(again.Curve.points, (Floats{0.05f, 20000, 1, 40000, 6, 45000}));
}

// The model's curve file is written keeping its mode (0600 stays 0600). One the user may not write
// (no write bit: the check the window makes, which holds for a superuser too) is refused before
// anything is asked: the message names it, and the curve, plot, criteria, table, title and file
// (its text and mode) stay as they were.
TEST_F(DurnalWindow, TheModelsCurveFileKeepsItsModeAndAReadOnlyOneIsRefused)
{
    namespace fs = std::filesystem;
    TPGA_CALCULATE_Form& w = OpenOnAGoodEvaluatedCurve();
    const std::string target = base + ".PDCurve";
    const Floats points = w.Curve.points;
    const Floats drawn = w.Picture.points;
    const Strings shown = Shown(w);
    ASSERT_EQ(shown[8], "Ap = 0.2674 (g)");
    const std::string file = ReadAll(target);
    const std::string other = dir.path().toStdString() + "/other.txt";
    WriteText(other, "Roof     Shear\n0 0\n1 30000\n8 35000\n");

    for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(target, mode);
        ui.messages.clear();
        ui.questions.clear();
        ui.fileNames.push_back(other);
        ui.answers.push_back(true);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{"The model's curve file " + target +
                                       " is read-only: the curve is not loaded and the file is left as it is."});
        EXPECT_TRUE(ui.questions.empty());
        ui.answers.clear();
        EXPECT_EQ(w.Curve.points, points);
        EXPECT_EQ(w.Picture.points, drawn);
        EXPECT_EQ(Shown(w), shown);
        EXPECT_EQ(fs::status(target).permissions(), mode);
        fs::permissions(target, fs::perms(0600));
        EXPECT_EQ(ReadAll(target), file);
    }

    // Writable by its owner alone: replaced on OK, and still 0600.
    fs::permissions(target, fs::perms(0600));
    ui.messages.clear();
    ui.fileNames.push_back(other);
    ui.answers.push_back(true);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{});
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(w.Curve.points, (Floats{0, 0, 1, 30000, 8, 35000}));
    EXPECT_EQ(ReadAll(target), " Displacement      Base Shear \n0     0\n1     30000\n8     35000\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
}

// The model's curve file where it cannot be written whatever the file's own mode: a folder made
// read-only (no write bit, which holds for a superuser too), a folder that is gone, a file in the
// folder's place. Each is refused before anything is asked, the message names the file and the
// folder and says the curve is not loaded, and the curve, plot, criteria, table and files stay.
// A link to a file that is gone passes the checks and fails to be written: it says so too.
TEST_F(DurnalWindow, ACurveFileInAFolderThatCannotBeWrittenIsRefusedBeforeTheQuestion)
{
    namespace fs = std::filesystem;
    const std::string folder = dir.path().toStdString() + "/model";
    fs::create_directory(folder);
    base = folder + "/School";
    TPGA_CALCULATE_Form& w = OpenOnAGoodEvaluatedCurve();
    const std::string target = base + ".PDCurve";
    ASSERT_TRUE(fs::exists(target));
    const Floats points = w.Curve.points;
    const Floats drawn = w.Picture.points;
    const Strings shown = Shown(w);
    ASSERT_EQ(shown[8], "Ap = 0.2674 (g)");
    const std::string file = ReadAll(target);
    const std::string other = dir.path().toStdString() + "/other.txt";
    WriteText(other, "Roof     Shear\n0 0\n1 30000\n8 35000\n");
    const std::string notLoaded = ". The curve is not loaded. Nothing is written.";
    const std::string moved = folder + ".moved";

    struct Case {
        const char* what;
        std::function<void()> make, undo;
        std::string message;
        bool fileThere;  // the model's curve file is there, as it was, afterwards
    };
    const std::vector<Case> cases{
        {"a read-only folder", [&] { fs::permissions(folder, fs::perms(0555)); },
         [&] { fs::permissions(folder, fs::perms(0755)); },
         "The model's curve file " + target + " cannot be written: its folder " + folder + " is read-only" + notLoaded,
         true},
        {"a read-only folder without the curve file",
         [&] {
             fs::rename(target, moved);
             fs::permissions(folder, fs::perms(0555));
         },
         [&] {
             fs::permissions(folder, fs::perms(0755));
             fs::rename(moved, target);
         },
         "The model's curve file " + target + " cannot be written: its folder " + folder + " is read-only" + notLoaded,
         false},
        {"a folder that is gone", [&] { fs::rename(folder, moved); }, [&] { fs::rename(moved, folder); },
         "The model's curve file " + target + " cannot be written: its folder " + folder + " does not exist" +
             notLoaded,
         false},
        {"a file in the folder's place",
         [&] {
             fs::rename(folder, moved);
             WriteText(folder, "a file\n");
         },
         [&] {
             fs::remove(folder);
             fs::rename(moved, folder);
         },
         "The model's curve file " + target + " cannot be written: its folder " + folder + " is not a folder" +
             notLoaded,
         false},
        {"a link to a file that is gone",
         [&] {
             fs::rename(target, moved);
             fs::create_symlink(folder + "/gone.PDCurve", target);
         },
         [&] {
             fs::remove(target);
             fs::rename(moved, target);
         },
         "Cannot write the file " + target + " ! The curve is not loaded.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        ui.messages.clear();
        ui.questions.clear();
        ui.fileNames.push_back(other);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{c.message});
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(w.Curve.points, points);
        EXPECT_EQ(w.Picture.points, drawn);
        EXPECT_EQ(Shown(w), shown);
        if (c.fileThere) {
            EXPECT_EQ(ReadAll(target), file);
        }
        c.undo();
        EXPECT_EQ(ReadAll(target), file);
    }

    // The folder writable again: the question, then the file replaced.
    ui.messages.clear();
    ui.fileNames.push_back(other);
    ui.answers.push_back(true);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{});
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(w.Curve.points, (Floats{0, 0, 1, 30000, 8, 35000}));
    EXPECT_EQ(ReadAll(target), " Displacement      Base Shear \n0     0\n1     30000\n8     35000\n");
}

// The model's curve file at the opening: one that is not a whole curve is named and not taken (the
// window starts without a curve, its file left as it is); a missing one says so.
TEST_F(DurnalWindow, TheModelsCurveFileIsTakenWholeOrRefusedAtTheOpening)
{
    const std::string kNot = " The curve is not loaded.";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {" Displacement      Base Shear \n0     0\n0.2     0\n1     50000\nnan     nan\n",
         "School.PDCurve, row 4 (line 5, \"nan     nan\"): \"nan\" is not a finite number." + kNot},
        {"", "School.PDCurve holds no rows: a curve file holds one row per line, a displacement and its base shear, "
             "after a header line or none." +
                 kNot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(base + ".PDCurve", c.text);
        ui.messages.clear();
        TPGA_CALCULATE_Form& w = *Open();
        EXPECT_EQ(ui.messages, Strings{c.message});
        EXPECT_TRUE(w.Curve.points.empty());
        EXPECT_TRUE(w.Picture.blank);
        EXPECT_EQ(w.V_Label->text(), "V = Vmax = ?");
        EXPECT_EQ(ReadAll(base + ".PDCurve"), c.text);
    }
    std::remove((base + ".PDCurve").c_str());
    ui.messages.clear();
    Open();
    EXPECT_EQ(ui.messages, Strings{"PD file does not exist!"});
}

// The window acts for the model it was opened for only: once the main window's model is another,
// "User-Define", "Add/Edit", "Delete" and "執行運算" say so and change nothing, and no curve file is
// written beside either model.
TEST_F(DurnalWindow, NothingIsWrittenOnceTheOpenModelIsAnother)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{300.0f, 100000.0f}};
    context.fileSettings.ModelBasePath = base;
    const std::string good = dir.path().toStdString() + "/good.txt";
    WriteText(good, "Roof     Shear\n0 0\n1 40000\n6 45000\n");
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    ui.messages.clear();

    const std::string other = dir.path().toStdString() + "/Other";
    context.fileSettings.ModelBasePath = other;
    const std::string changed = "Durnal was opened for the model " + base +
                                ", which is no longer open: nothing is changed or written. Open Durnal again for the "
                                "open model.";
    ui.fileNames.push_back(good);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(ui.messages, Strings{changed});
    EXPECT_TRUE(w.Curve.points.empty());
    EXPECT_FALSE(std::ifstream(base + ".PDCurve").good());
    EXPECT_FALSE(std::ifstream(other + ".PDCurve").good());

    w.Height_LabeledEdit->setText("600");
    w.Weight_LabeledEdit->setText("5000");
    for (QPushButton* button : {w.BitBtn1, w.BitBtn2, w.BitBtn3}) {
        ui.messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ui.messages, Strings{changed}) << button->text().toStdString();
    }
    EXPECT_EQ(grid.storyWeights, (std::map<float, float>{{300.0f, 100000.0f}}));

    // The model open again: the window works.
    context.fileSettings.ModelBasePath = base;
    ui.messages.clear();
    ui.fileNames.push_back(good);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w.Curve.points, (Floats{0, 0, 1, 40000, 6, 45000}));
    EXPECT_TRUE(std::ifstream(base + ".PDCurve").good());
}

// A click on a story fills the edit row; choosing a node fills the height with its elevation.
TEST_F(DurnalWindow, StoryClickAndNodeChoiceFillTheEditRow)
{
    // A model in cm, as the school-building tools make it.
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<cmUnit>());
    MakeNode("N1", 0, 0, 0);
    MakeNode("N7", 500, 350, 0);
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{360.0f, 90000.0f}, {720.0f, 70000.0f}};
    grid.storyNodes = {{720.0f, "N1"}};
    TPGA_CALCULATE_Form& w = *Open();
    w.show();
    const QRect cell = w.BP_StringGrid->visualRect(w.BP_StringGrid->model()->index(2, 2));
    QTest::mouseClick(w.BP_StringGrid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.NODEComboBox->currentText(), "N1");
    EXPECT_EQ(w.Height_LabeledEdit->text(), "720.");  // the story's own height, not N1's elevation
    EXPECT_EQ(w.Weight_LabeledEdit->text(), "70000.");

    w.NODEComboBox->setCurrentIndex(w.NODEComboBox->findText("N7"));
    EXPECT_EQ(w.Height_LabeledEdit->text(), "350.");
    EXPECT_EQ(w.Weight_LabeledEdit->text(), "70000.");
    // Add/Edit then adds the story of N7 at its elevation.
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(grid.storyWeights.at(350.0f), 70000.0f);
    EXPECT_EQ(grid.storyNodes.at(350.0f), "N7");
}

// In a model in metres the node's elevation (Y = 3.6 m, 7.2 m) becomes the height in cm: the
// story table and the drifts are in cm whatever the model's unit.
TEST_F(DurnalWindow, NodeChoiceInAModelInMetresGivesTheHeightInCentimetres)
{
    UnitControlCenter::Instance()->SetForceUnit(std::make_unique<TonUnit>());
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<mUnit>());
    MakeNode("N2", 0, 3.6f, 0);
    MakeNode("N3", 0, 7.2f, 0);
    TPGA_CALCULATE_Form& w = *Open();
    for (const auto& [node, height] : {std::pair{"N2", "360."}, std::pair{"N3", "720."}}) {
        w.NODEComboBox->setCurrentIndex(w.NODEComboBox->findText(node));
        EXPECT_EQ(w.Height_LabeledEdit->text().toStdString(), height) << node;
    }
}

// The push-over curve from the plot window to "Durnal": a model in tf and m, the roof node's UX
// against force group G1's X force plotted and saved with "Save Plots to file", that file loaded
// with "User-Define": the curve in cm and kgf, signs kept; the curve file it writes reads back
// unchanged (in cm and kgf already).
TEST_F(DurnalWindow, SavedPlotOfAPushOverLoadsAsTheCurveInCentimetresAndKgf)
{
    UnitControlCenter::Instance()->SetForceUnit(std::make_unique<TonUnit>());
    UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<mUnit>());
    MakeNode("N1", 0, 0, 0);
    MakeNode("N2", 0, 3.5f, 0);
    ForceGpDB::Instance()->AddGroup("G1");

    // Three steps: N2 moves -0.01, -0.03, -0.06 m along X; G1 carries 20, 35, 40 tf.
    const std::int32_t counts[4] = {3, 0, 0, 3};
    Format::OutputFile totals;
    ASSERT_TRUE(totals.Open(base + ".BRINEL", "wb"));
    ASSERT_TRUE(totals.Write(counts, sizeof counts));
    ASSERT_TRUE(totals.Close());
    const double roof[3] = {-0.01, -0.03, -0.06};
    std::vector<double> nodes;
    for (int s = 0; s < 3; ++s)
        for (int n = 1; n <= 2; ++n)
            for (int v = 0; v < Format::NodeRecord::kDoubles; ++v)
                nodes.push_back(v == 0 ? s + 1.0 : v == Format::NodeRecord::Response(0, 0) && n == 2 ? roof[s] : 0.0);
    Format::OutputFile nodeFile;
    ASSERT_TRUE(nodeFile.Open(base + ".showNode", "wb"));
    ASSERT_TRUE(nodeFile.WriteDoubles(nodes.data(), nodes.size()));
    ASSERT_TRUE(nodeFile.Close());
    WriteText(base + ".SectionX", "  KORVAL  X-Direction Group Force File\n\n  Time/Step   Group-G1 \n"
                                  "  1   2.0E+01\n  2   3.5E+01\n  3   4.0E+01\n");

    auto* plots = new TDisplayResponseTimeHistoryForm(nullptr, base, 700000);
    const QPointer<TDisplayResponseTimeHistoryForm> plotWindow(plots);
    const auto finish = [&] {
        while (!plotWindow.isNull() && plotWindow->IsReading()) QTest::qWait(1);
    };
    const auto add = [&](int page, QLineEdit* name, const char* text) {
        plots->FunctionPageControl->setCurrentIndex(page);
        name->setText(text);
        ui.answers.push_back(true);
        QTest::mouseClick(plots->BitBtn1, Qt::LeftButton);
        finish();
    };
    plots->FunctionPageControl->setCurrentIndex(0);
    plots->NodeResponseDOFRadioGroup->Button(0)->click();
    plots->NodeResponseRadioGroup->Button(0)->click();
    plots->NODEComboBox->setCurrentText("N2");
    add(0, plots->NODE_LabeledEdit, "RoofUX");
    plots->FunctionPageControl->setCurrentIndex(6);
    plots->ForceGroupRadioGroup->Button(0)->click();
    plots->ForceGroupComboBox->setCurrentText("G1");
    add(6, plots->FORCE_GROUP_LabeledEdit, "BaseShearX");
    plots->HORIZONTAL_ComboBox->setCurrentText("RoofUX");
    finish();
    ASSERT_EQ(plots->Series, (Floats{0, 0, -0.01f, 20, -0.03f, 35, -0.06f, 40}));
    const std::string saved = dir.path().toStdString() + "/pushover.txt";
    ui.fileNames.push_back(saved);
    plots->save1->trigger();
    EXPECT_EQ(ReadAll(saved).substr(0, 25), "RoofUX     BaseShearX\n0  ");
    delete plots;

    TPGA_CALCULATE_Form& w = *Open();
    ui.messages.clear();
    ui.fileNames.push_back(saved);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty());
    const Floats expected{0, 0, -1, 20000, -3, 35000, -6, 40000};
    ASSERT_EQ(w.Curve.points.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_FLOAT_EQ(w.Curve.points[j], expected[j]) << j;
    EXPECT_TRUE(w.Curve.modelResults);
    TPGA_CALCULATE_Form& again = *Open();
    EXPECT_EQ(again.Curve.points, (Floats{0, 0, -1, 20000, -3, 35000, -6, 40000}));
}

class DurnalFromMainWindow : public MainFormTest {};

// The main window's button opens the window on the model's curve (its suffix in capitals here).
TEST_F(DurnalFromMainWindow, OpensOnTheModelsCurve)
{
    Register<TPGA_CALCULATE_Form>();
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/school";
    WriteText(base + ".PDCURVE", "h h\n0 0\n-1 300\n-2 400\n");
    TMainForm form;
    form.ModelBasePath = base;
    form.Durnal1->trigger();
    QPointer<TPGA_CALCULATE_Form> window;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<TPGA_CALCULATE_Form*>(widget)) window = found;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(window->Curve.points, (Floats{0, 0, -1, 300, -2, 400}));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

}  // namespace
