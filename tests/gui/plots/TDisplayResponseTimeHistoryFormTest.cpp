#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/PlotPanel.h"
#include "plots/support/LabelBoxes.h"
#include "results/PlotExport.h"
#include "widgets/RadioGroup.h"

#include "Format/OutputFile.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/RecorderDB.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Cleared stores, a message recorder, a folder for result files and a fresh window on a model
// "Frame" of nodes N1 .. N6.
class PlotWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStores();
        base = folder.path().toStdString() + "/Frame";
        for (int n = 1; n <= 6; ++n) {
            Node* node = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(n, static_cast<float>(n), 0.0F, 0.0F));
            NodeDB::Instance()->RenameNode(node, "N" + std::to_string(n));
        }
        EnergyGpDB::Instance()->AddGroup("EG1");
        window = new TDisplayResponseTimeHistoryForm(nullptr, base, 700000);
    }
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearStores();
    }
    static void ClearStores()
    {
        RecorderDB::Instance()->Clear();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }

    // Node results of `steps` output steps for the six nodes: time 0.5 s, UX displacement of node
    // n at step s = 10 n + s, every other value 0.
    void WriteNodeResults(int steps)
    {
        const std::int32_t counts[4] = {steps, 0, 0, 0};
        Format::OutputFile totals;
        ASSERT_TRUE(totals.Open(base + ".BRINEL", "wb"));
        ASSERT_TRUE(totals.Write(counts, sizeof counts));
        ASSERT_TRUE(totals.Close());
        std::vector<double> values;
        for (int s = 1; s <= steps; ++s)
            for (int n = 1; n <= 6; ++n)
                for (int v = 0; v < 19; ++v) values.push_back(v == 0 ? 0.5 * s : v == 1 ? 10.0 * n + s : 0.0);
        Format::OutputFile out;
        ASSERT_TRUE(out.Open(base + ".showNode", "wb"));
        ASSERT_TRUE(out.WriteDoubles(values.data(), values.size()));
        ASSERT_TRUE(out.Close());
    }

    // Chooses node, DOF and response on the node page as a user does.
    void ChooseNode(const char* tag, int dof, int response)
    {
        window->FunctionPageControl->setCurrentIndex(0);
        window->NodeResponseDOFRadioGroup->Button(dof)->click();
        window->NodeResponseRadioGroup->Button(response)->click();
        window->NODEComboBox->setCurrentText(tag);
    }
    // Runs OK in the current mode, answering its question with OK.
    void Ok()
    {
        ui.answers.push_back(true);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        FinishRead();
    }
    void Mode(int index)
    {
        window->RadioGroup1->Button(index)->click();
        FinishRead();
    }
    // Lets the window's read of the result files run to its end.
    void FinishRead()
    {
        while (!window.isNull() && window->IsReading()) QTest::qWait(1);
    }
    // Runs f at the first event processing that happens while the window reads.
    void DuringRead(std::function<void()> f)
    {
        check_ = [this, f] {
            if (window.isNull()) return;
            if (window->IsReading()) {
                f();
            } else {
                QTimer::singleShot(0, window, [this] { check_(); });
            }
        };
        QTimer::singleShot(0, window, [this] { check_(); });
    }
    static std::vector<std::string> Items(QComboBox* box)
    {
        std::vector<std::string> items;
        for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
        return items;
    }

    RecordingUi ui;
    QTemporaryDir folder;
    std::string base;
    QPointer<TDisplayResponseTimeHistoryForm> window;
    std::function<void()> check_;
};

TEST_F(PlotWindowTest, ControlsStartAsTheFormIsDesigned)
{
    EXPECT_EQ(window->windowTitle(), QString("Plot Functions"));
    EXPECT_EQ(window->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(window->RadioGroup1->Button(3)->text(), QString("Delete All Plot Functions"));
    EXPECT_EQ(window->HORIZONTAL_ComboBox->currentText(), QString("TIME/STEP"));
    EXPECT_EQ(window->VERTICAL_ComboBox->currentText(), QString(""));
    EXPECT_EQ(window->POSLabel->text(), QString("(X,Y) = "));
    EXPECT_FALSE(window->DrawLineCheckBox->isChecked());
    EXPECT_FALSE(window->SaveasthePDfile1->isVisible());
    EXPECT_EQ(window->SaveasthePDfile1->text(), QString("Save as P-D Curve file for VELDRUM"));
    EXPECT_TRUE(window->Idle);
    const char* tabs[] = {
        "[1] Node",          "[2] BEAMCOLUMN Element", "[3] TRUSS Element", "[4] Velocity-dependant Element",
        "[5] PANEL Element", "[6] JOINT Element",      "[7] FORCE Group",   "[8] ENERGY Group"};
    ASSERT_EQ(window->FunctionPageControl->count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(window->FunctionPageControl->tabText(i), QString(tabs[i]));
    struct Start {
        RadioGroup* group;
        int count, item;
    };
    const Start starts[] = {
        {window->NodeResponseDOFRadioGroup, 6, 0},      {window->NodeResponseRadioGroup, 3, 0},
        {window->ElementResponseTypeRadioGroup, 10, 0}, {window->ElementResponseRadioGroup, 18, 1},
        {window->TRUSS_RESPONSE_RadioGroup, 19, 1},     {window->DAMPER_RESPONSE_RadioGroup, 32, 1},
        {window->PANEL_RESPONSE_TYPE_RadioGroup, 5, 4}, {window->PANEL_RESPONSE_RadioGroup, 18, 1},
        {window->JOINT_RESPONSE_RadioGroup, 19, 1},     {window->ForceGroupRadioGroup, 3, 0},
        {window->EnergyGroupRadioGroup, 5, 2},
    };
    for (const Start& s : starts) {
        EXPECT_EQ(s.group->Count(), s.count) << s.group->objectName().toStdString();
        EXPECT_EQ(s.group->ItemIndex(), s.item) << s.group->objectName().toStdString();
    }
    EXPECT_EQ(window->DAMPER_RESPONSE_RadioGroup->Button(31)->text(), QString("[32] velocity"));
    EXPECT_EQ(window->PANEL_RESPONSE_RadioGroup->Button(4)->text(), QString("[5] accum. plas. deform.(+)"));
    EXPECT_EQ(window->EnergyGroupRadioGroup->Button(0)->text(), QString("[1] Unbalanced Energy Ratio  "));
    // Tag lists: the nodes in list order; "All_Groups" before the energy groups.
    EXPECT_EQ(Items(window->NODEComboBox), (std::vector<std::string>{"N1", "N2", "N3", "N4", "N5", "N6"}));
    EXPECT_EQ(Items(window->EnergyGroupComboBox), (std::vector<std::string>{"All_Groups", "EG1"}));
}

TEST_F(PlotWindowTest, ATagChosenInAddModeWritesTheDefaultNameAndAnAddStoresTheItems)
{
    ChooseNode("N5", 2, 1);
    EXPECT_EQ(window->NODE_LabeledEdit->text(), QString("[NODE]-[N5]-[3]-[2]"));
    // Choosing another radio item does not rename.
    window->NodeResponseRadioGroup->Button(0)->click();
    EXPECT_EQ(window->NODE_LabeledEdit->text(), QString("[NODE]-[N5]-[3]-[2]"));
    window->NodeResponseRadioGroup->Button(1)->click();

    Ok();
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Add New Plot Function");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    Recorder* added = RecorderDB::Instance()->FindByName("[NODE]-[N5]-[3]-[2]");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->kind, "NODE_RESPONSE");
    EXPECT_EQ(added->items, (std::vector<std::string>{"N5", "2", "1"}));
    EXPECT_FALSE(added->flag);
    EXPECT_EQ(window->VERTICAL_ComboBox->currentText(), QString("[NODE]-[N5]-[3]-[2]"));
    EXPECT_EQ(window->HORIZONTAL_ComboBox->currentText(), QString("TIME/STEP"));
    // The new function does not become the current one.
    EXPECT_EQ(window->CurrentPlotFunction, nullptr);

    // Panel: the item is not part of the name, so two items give one name and the second add is
    // refused.
    window->FunctionPageControl->setCurrentIndex(4);
    ElementDB::Instance();  // no panels: the tag is typed
    window->PANELELEMENTComboBox->setCurrentText("P1");
    EXPECT_EQ(window->PANEL_LabeledEdit->text(), QString("[PANEL]-[P1]-[2]"));
    Ok();
    window->PANEL_RESPONSE_TYPE_RadioGroup->Button(0)->click();
    window->PANELELEMENTComboBox->setCurrentText("P");
    window->PANELELEMENTComboBox->setCurrentText("P1");
    EXPECT_EQ(window->PANEL_LabeledEdit->text(), QString("[PANEL]-[P1]-[2]"));
    Ok();
    EXPECT_EQ(ui.messages.back(), "Duplicate or Incorrect Plot Function Name!");
    EXPECT_EQ(RecorderDB::Instance()->recorders["PANEL_RESPONSE"].size(), 1U);

    // Outside add mode a tag writes no name; the energy group choice enables its responses only
    // for all groups.
    Mode(1);
    window->FunctionPageControl->setCurrentIndex(7);
    window->ENERGY_GROUP_LabeledEdit->setText("E");
    window->EnergyGroupComboBox->setCurrentText("EG1");
    EXPECT_EQ(window->ENERGY_GROUP_LabeledEdit->text(), QString("E"));
    EXPECT_FALSE(window->EnergyGroupRadioGroup->isEnabled());
    window->EnergyGroupComboBox->setCurrentText("All_Groups");
    EXPECT_TRUE(window->EnergyGroupRadioGroup->isEnabled());
}

TEST_F(PlotWindowTest, NameRulesAndTheirMessages)
{
    // An empty name.
    window->FunctionPageControl->setCurrentIndex(2);
    Ok();
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0], "Duplicate or Incorrect Plot Function Name!");
    EXPECT_TRUE(RecorderDB::Instance()->recorders.empty());

    // A blank typed into a name: removed, one message per blank.
    window->TRUSS_LabeledEdit->setFocus();
    QTest::keyClicks(window->TRUSS_LabeledEdit, "T 1");
    EXPECT_EQ(window->TRUSS_LabeledEdit->text(), QString("T1"));
    EXPECT_EQ(ui.messages.size(), 2U);
    EXPECT_EQ(ui.messages[1], "Incorrect Format");
    window->TRUSS_LabeledEdit->setText("A  B");
    EXPECT_EQ(window->TRUSS_LabeledEdit->text(), QString("AB"));
    EXPECT_EQ(ui.messages.size(), 4U);

    // A name a function of another kind bears.
    Ok();
    ASSERT_NE(RecorderDB::Instance()->FindByName("AB"), nullptr);
    window->FunctionPageControl->setCurrentIndex(0);
    window->NODE_LabeledEdit->setText("AB");
    Ok();
    EXPECT_EQ(ui.messages.back(), "Duplicate or Incorrect Plot Function Name!");
    EXPECT_EQ(RecorderDB::Instance()->recorders.count("NODE_RESPONSE"), 0U);
}

TEST_F(PlotWindowTest, FunctionListsAreGroupedByKindWordInByteOrder)
{
    const std::pair<int, const char*> adds[] = {{2, "T1"}, {0, "D1"}, {1, "B1"}, {7, "E1"}, {0, "D2"},
                                                {6, "F1"}, {3, "DA"}, {5, "J1"}, {4, "P1"}};
    for (const auto& [page, name] : adds) {
        window->FunctionPageControl->setCurrentIndex(page);
        QLineEdit* const edits[] = {window->NODE_LabeledEdit,        window->BEAMCOLUMN_LabeledEdit,
                                    window->TRUSS_LabeledEdit,       window->DAMPER_LabeledEdit,
                                    window->PANEL_LabeledEdit,       window->JOINT_LabeledEdit,
                                    window->FORCE_GROUP_LabeledEdit, window->ENERGY_GROUP_LabeledEdit};
        edits[page]->setText(name);
        Ok();
    }
    EXPECT_EQ(Items(window->VERTICAL_ComboBox),
              (std::vector<std::string>{"B1", "DA", "E1", "F1", "J1", "D1", "D2", "P1", "T1"}));
    EXPECT_EQ(Items(window->HORIZONTAL_ComboBox),
              (std::vector<std::string>{"TIME/STEP", "B1", "DA", "E1", "F1", "J1", "D1", "D2", "P1", "T1"}));
}

TEST_F(PlotWindowTest, PlotEditDeleteAndDeleteAll)
{
    WriteNodeResults(3);
    ChooseNode("N2", 0, 0);
    Ok();  // adds [NODE]-[N2]-[1]-[1] and plots it
    const std::vector<float> n2{0.0F, 0.0F, 0.5F, 21.0F, 1.0F, 22.0F, 1.5F, 23.0F};
    EXPECT_EQ(window->Series, n2);
    window->FunctionPageControl->setCurrentIndex(2);
    window->TRUSS_LabeledEdit->setText("T1");
    Ok();  // a truss function on no truss: an empty series, no other function's data
    EXPECT_TRUE(window->Series.empty());

    // Choosing Edit plots the vertical function against time and makes it current; its page shows.
    window->VERTICAL_ComboBox->setCurrentText("[NODE]-[N2]-[1]-[1]");
    FinishRead();
    EXPECT_EQ(window->Series, n2);
    Mode(1);
    ASSERT_NE(window->CurrentPlotFunction, nullptr);
    EXPECT_EQ(window->CurrentPlotFunction->name, "[NODE]-[N2]-[1]-[1]");
    EXPECT_EQ(window->FunctionPageControl->currentIndex(), 0);
    EXPECT_EQ(window->NODEComboBox->currentText(), QString("N2"));

    // Edit from another page: the function keeps its kind; a taken name is refused.
    window->NODE_LabeledEdit->setText("T1");
    window->FunctionPageControl->setCurrentIndex(3);
    Ok();
    EXPECT_EQ(ui.questions.back().text, "Edit Plot Function: [NODE]-[N2]-[1]-[1]?");
    EXPECT_EQ(ui.messages.back(), "Please assign a correct tag!");
    EXPECT_EQ(window->FunctionPageControl->currentIndex(), 0);
    EXPECT_EQ(window->CurrentPlotFunction->name, "[NODE]-[N2]-[1]-[1]");
    // Same name, another node: the items change, the kind stays.
    window->NODE_LabeledEdit->setText("[NODE]-[N2]-[1]-[1]");
    window->NODEComboBox->setCurrentText("N4");
    Ok();
    EXPECT_EQ(window->CurrentPlotFunction->kind, "NODE_RESPONSE");
    EXPECT_EQ(window->CurrentPlotFunction->items, (std::vector<std::string>{"N4", "0", "0"}));
    EXPECT_EQ(window->Series, (std::vector<float>{0.0F, 0.0F, 0.5F, 41.0F, 1.0F, 42.0F, 1.5F, 43.0F}));

    Mode(2);
    Ok();
    EXPECT_EQ(ui.questions.back().text, "Delete Plot Function: [NODE]-[N2]-[1]-[1]?");
    EXPECT_EQ(RecorderDB::Instance()->FindByName("[NODE]-[N2]-[1]-[1]"), nullptr);
    EXPECT_TRUE(window->Series.empty());
    EXPECT_EQ(window->CurrentPlotFunction, nullptr);
    EXPECT_EQ(window->VERTICAL_ComboBox->currentText(), QString(""));
    EXPECT_EQ(Items(window->VERTICAL_ComboBox), (std::vector<std::string>{"T1"}));

    Mode(3);
    Ok();
    EXPECT_EQ(ui.questions.back().text, "Delete All Plot Functions?");
    EXPECT_TRUE(RecorderDB::Instance()->recorders.empty());
    EXPECT_EQ(Items(window->VERTICAL_ComboBox), (std::vector<std::string>{}));
    // Edit and Delete do nothing without a current function.
    const std::size_t asked = ui.questions.size();
    Mode(1);
    Ok();
    Mode(2);
    Ok();
    EXPECT_EQ(ui.questions.size(), asked);
}

TEST_F(PlotWindowTest, AnUnknownNameShowsItsMessageAndPlotsNothing)
{
    WriteNodeResults(2);
    ChooseNode("N1", 0, 0);
    Ok();
    ASSERT_FALSE(window->Series.empty());
    window->VERTICAL_ComboBox->setCurrentText("[NODE]-[N1]");
    FinishRead();
    EXPECT_EQ(ui.messages.back(), "Incorrect Plot Function Name!");
    EXPECT_TRUE(window->Series.empty());
}

TEST_F(PlotWindowTest, TwoFunctionsArePairedAndExportedAsText)
{
    WriteNodeResults(2);
    ChooseNode("N1", 0, 0);
    Ok();
    ChooseNode("N3", 0, 0);
    Ok();
    window->HORIZONTAL_ComboBox->setCurrentText("[NODE]-[N1]-[1]-[1]");
    FinishRead();
    // Horizontal N1 (11, 12), vertical N3 (31, 32).
    EXPECT_EQ(window->Series, (std::vector<float>{0.0F, 0.0F, 11.0F, 31.0F, 12.0F, 32.0F}));
    EXPECT_EQ(window->CurrentPlotFunction->name, "[NODE]-[N3]-[1]-[1]");

    const std::string path = folder.path().toStdString() + "/plot.txt";
    ui.fileNames.push_back(path);
    window->save1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1U);
    EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, ".txt");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[NODE]-[N1]-[1]-[1]     [NODE]-[N3]-[1]-[1]\n0     0\n11     31\n12     32\n");
}

// "Save Plots to file" and "Capture Picture" open their dialogs in the model's folder, whatever
// folder the program runs in; a window without a model file leaves them in the folder last used.
TEST_F(PlotWindowTest, ExportDialogsStartInTheModelsFolder)
{
    const std::string modelFolder = QDir(folder.path()).absolutePath().toStdString();
    window->save1->trigger();
    window->CapturePictur1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 2U);
    EXPECT_EQ(ui.fileDialogs[0].startFolder, modelFolder);
    EXPECT_EQ(ui.fileDialogs[1].startFolder, modelFolder);

    delete window.data();
    window = new TDisplayResponseTimeHistoryForm(nullptr, "", 700000);
    window->save1->trigger();
    window->CapturePictur1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 4U);
    EXPECT_EQ(ui.fileDialogs[2].startFolder, "");
    EXPECT_EQ(ui.fileDialogs[3].startFolder, "");
}

TEST_F(PlotWindowTest, NoSecondReadStartsWhileOneRuns)
{
    WriteNodeResults(4);
    ChooseNode("N1", 0, 0);
    Ok();
    ChooseNode("N2", 0, 0);
    window->NODE_LabeledEdit->setText("second");
    bool checked = false;
    DuringRead([&] {
        checked = true;
        EXPECT_TRUE(window->IsReading());
        EXPECT_FALSE(window->ReadActivePageSeries());
        // The previous series is what paints and other events see meanwhile.
        EXPECT_EQ(window->Series.size(), 10U);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    });
    ui.answers.push_back(true);
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    FinishRead();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(window->IsReading());
    EXPECT_EQ(ui.questions.size(), 2U);  // the click during the read asked nothing
    EXPECT_EQ(window->Series, (std::vector<float>{0.0F, 0.0F, 0.5F, 21.0F, 1.0F, 22.0F, 1.5F, 23.0F, 2.0F, 24.0F}));
}

TEST_F(PlotWindowTest, ClosingTheWindowDuringAReadStopsItAndTheWindowGoes)
{
    WriteNodeResults(50);
    ChooseNode("N1", 0, 0);
    int steps = 0;
    DuringRead([&] {
        steps = 1;
        window->close();
    });
    ui.answers.push_back(true);
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    // The posted events run (the close among them), not yet the deletion of the window.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(steps, 1);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Series.empty());  // the read stopped before it ended
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The function itself was added before the read.
    EXPECT_NE(RecorderDB::Instance()->FindByName("[NODE]-[N1]-[1]-[1]"), nullptr);
}

TEST_F(PlotWindowTest, ThePickedPointIsReadOutInPlotUnits)
{
    WriteNodeResults(2);
    ChooseNode("N1", 0, 0);
    Ok();
    ASSERT_FALSE(window->LastPaintEmpty);
    const PlotData::Extents& e = window->LastExtents;
    window->ResponseHistoryPanelMouseDown(0, window->ResponseHistoryPanel->height());
    EXPECT_FLOAT_EQ(window->PickedX, -e.offsetX);
    EXPECT_FLOAT_EQ(window->PickedY, -e.offsetY);
    EXPECT_EQ(window->POSLabel->text().toStdString(), PlotData::ReadoutText(-e.offsetX, -e.offsetY));
}

}  // namespace

namespace {

TEST_F(PlotWindowTest, CapturePictureSavesTheShownPanelAsJpegOrReportsTheFailure)
{
    WriteNodeResults(2);
    ChooseNode("N1", 0, 0);
    Ok();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const std::string path = folder.path().toStdString() + "/plot.jpg";
    ui.fileNames.push_back(path);
    window->CapturePictur1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1U);
    EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, ".jpg");
    const QImage saved(QString::fromStdString(path));
    if (saved.isNull()) {
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_EQ(ui.messages[0], PlotExport::WriteFailedText(path));
    } else {
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(saved.width(), 816);
        EXPECT_EQ(saved.height(), 169);
    }
}

// A push-over curve plotted as a user plots one, the roof's displacement (node N1, X) across and
// the base shear (node N3's X stands in for it) up, in the window as it opens: pushed along +Z,
// along -Z against the gravity sway, and the two mixed quadrants. Every number label, as the panel
// paints it (its font, the place the layout found), stands clear of the axes, their arrows, the
// dashed grid lines, the curve and the points, and of every other text, inside the panel, the
// labels of each axis in the order of their ticks; the origin's "0" stands at the origin.
TEST_F(PlotWindowTest, TheNumberLabelsStandClearOfTheLinesAndEachOtherInTheOrderOfTheirTicks)
{
    using Floats = std::vector<float>;
    struct Case {
        const char* what;
        Floats roof, shear;
        std::vector<std::string> shown;  // tick labels the window shows
    };
    const std::vector<Case> cases{
        {"+Z", {0.203F, 1, 4, 6, 14.4F}, {0, 60000, 150000, 163700, 98000}, {" 0 ", "81850", "1.64E+05", " 14.4"}},
        {"-Z against the sway",
         {0.203F, -1, -4, -6, -14.4F},
         {0, -60000, -150000, -180100, -98000},
         {" 0 ", "-90050", "-1.80E+05", " -14.4"}},
        {"-Z, the shear positive", {-1, -6, -14.4F}, {60000, 163700, 98000}, {" 0 ", "1.64E+05", " -14.4"}},
        {"+Z, the shear negative", {1, 6, 14.4F}, {-60000, -163700, -98000}, {" 0 ", "-1.64E+05", " 14.4"}},
        // The engine's gravity row carries a base shear of round-off, which is no tick of the axis.
        {"+Z, the gravity row's shear round-off",
         {0.203F, 1, 4, 6, 14.4F},
         {-1.525e-10F, 60000, 150000, 163700, 98000},
         {" 0 ", "81850", "1.64E+05", " 14.4"}},
    };
    const LabelLayout::Font font = PlotPanel::LabelFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> values;
        for (std::size_t s = 0; s < c.roof.size(); ++s)
            for (int n = 1; n <= 6; ++n)
                for (int v = 0; v < 19; ++v)
                    values.push_back(v == 0   ? 0.5 * static_cast<double>(s + 1)
                                     : v != 1 ? 0.0
                                     : n == 1 ? c.roof[s]
                                     : n == 3 ? c.shear[s]
                                              : 0.0);
        const std::int32_t counts[4] = {static_cast<std::int32_t>(c.roof.size()), 0, 0, 0};
        Format::OutputFile totals;
        ASSERT_TRUE(totals.Open(base + ".BRINEL", "wb"));
        ASSERT_TRUE(totals.Write(counts, sizeof counts));
        ASSERT_TRUE(totals.Close());
        Format::OutputFile out;
        ASSERT_TRUE(out.Open(base + ".showNode", "wb"));
        ASSERT_TRUE(out.WriteDoubles(values.data(), values.size()));
        ASSERT_TRUE(out.Close());

        delete window.data();
        RecorderDB::Instance()->Clear();
        window = new TDisplayResponseTimeHistoryForm(nullptr, base, 700000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ChooseNode("N1", 0, 0);
        Ok();
        ChooseNode("N3", 0, 0);
        Ok();
        window->HORIZONTAL_ComboBox->setCurrentText("[NODE]-[N1]-[1]-[1]");
        FinishRead();
        ASSERT_EQ(window->Series.size(), 2 * c.roof.size() + 2);
        ASSERT_FALSE(window->LastPaintEmpty);

        const PlotData::Extents& e = window->LastExtents;
        const PlotData::Picture& p = window->LastPicture;
        const float w = static_cast<float>(window->ResponseHistoryPanel->width());
        const float h = static_cast<float>(window->ResponseHistoryPanel->height());
        const auto x = [&](float v) { return (v + e.offsetX) / e.scaleX; };
        const auto y = [&](float v) { return h - (v + e.offsetY) / e.scaleY; };
        LabelBoxes::Scene scene{w, h, x(0), y(0), {}, {}};
        for (const std::vector<PlotData::Segment>* lines : {&p.axes, &p.grid, &p.lines})
            for (const PlotData::Segment& l : *lines) scene.lines.push_back({x(l.x0), y(l.y0), x(l.x1), y(l.y1)});
        ASSERT_FALSE(p.grid.empty());
        for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
            scene.dots.push_back({x(p.points[j]), y(p.points[j + 1]), 3});
        for (const PlotData::Label& l : p.labels) scene.dots.push_back({x(l.x), y(l.y), 3});
        scene.dots.push_back({x(p.pickedX), y(p.pickedY), 6});

        const std::vector<LabelLayout::Item> labels = PlotData::LabelItems(p, e, static_cast<int>(h));
        EXPECT_EQ(LabelBoxes::Fault(labels, font, scene, 2.0F - 0.01F), "");
        // Each dashed grid line on its own: no text on or against it.
        for (const PlotData::Segment& l : p.grid)
            for (const LabelLayout::Item& label : labels) {
                if (!label.shown) continue;
                const LabelBoxes::Scene line{w, h, 0, 0, {{x(l.x0), y(l.y0), x(l.x1), y(l.y1)}}, {}};
                EXPECT_EQ(LabelBoxes::Near(LabelLayout::BoxOf(label, font), line, 1.0F), "") << label.text;
            }
        for (const std::string& text : c.shown) EXPECT_NE(LabelBoxes::Shown(labels, text), nullptr) << text;
        // No label stands for a value that is round-off of 0 ("-7.62E-11").
        for (const PlotData::Label& l : p.labels) EXPECT_EQ(l.text.find("E-"), std::string::npos) << l.text;
        // The origin's "0" within a line of the origin.
        if (const LabelLayout::Item* zero = LabelBoxes::Shown(labels, " 0 ")) {
            const LabelLayout::Box b = LabelLayout::BoxOf(*zero, font);
            const float line = font.ascent + font.descent;
            EXPECT_LE(std::max({b.left - scene.originX, scene.originX - b.right, 0.0F}), line);
            EXPECT_LE(std::max({b.top - scene.originY, scene.originY - b.bottom, 0.0F}), line);
        }
    }
}

// The panel's OpenGL picture; it needs a display with GL (Xvfb), the offscreen platform draws
// nothing.
TEST_F(PlotWindowTest, ThePanelDrawsAxesAndPointsWhereTheExtentsPutThem)
{
    if (!PlotPanel::OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
    WriteNodeResults(2);
    ChooseNode("N1", 0, 0);
    Ok();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage image = window->ResponseHistoryPanel->Capture();
    ASSERT_FALSE(image.isNull());
    const PlotData::Extents& e = window->LastExtents;
    const int h = window->ResponseHistoryPanel->height();
    auto pixel = [&](float x, float y) {
        const int px = static_cast<int>((x + e.offsetX) / e.scaleX);
        const int py = h - 1 - static_cast<int>((y + e.offsetY) / e.scaleY);
        return QColor(image.pixel(px, py));
    };
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(255, 255, 255));
    // The last point (1, 12) in the data colour; the ordinate axis half way up in grey.
    const QColor point = pixel(1.0F, 12.0F);
    EXPECT_NEAR(point.red(), 128, 2);
    EXPECT_EQ(point.green(), 0);
    EXPECT_NEAR(point.blue(), 128, 2);
    const QColor axis = pixel(0.0F, 3.0F);
    EXPECT_NEAR(axis.red(), 128, 2);
    EXPECT_NEAR(axis.green(), 128, 2);
}

}  // namespace
