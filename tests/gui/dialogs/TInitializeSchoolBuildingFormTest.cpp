// "Gantro", the school-building generator window, driven from the main window's tool button: its
// controls and previews, the frame OK hands over, texts that do not read, and the generated
// school run through the engine.
#include "dialogs/TInitializeSchoolBuildingForm.h"

#include "base/units/UnitControlCenter.h"
#include "main/TMainForm.h"
#include "main/support/MainFormFixture.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "support/EngineRun.h"
#include "widgets/GLPreviewPanel.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <clocale>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class SchoolBuildingFormTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TInitializeSchoolBuildingForm>();
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
    }
    void TearDown() override
    {
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
        AnalysisFactory::Instance()->firstNodeName.clear();
        AnalysisFactory::Instance()->UpdatePatternSets();
        MainFormTest::TearDown();
    }

    // The generator opened from the main window's tool button, shown.
    static TInitializeSchoolBuildingForm* Open(TMainForm& form)
    {
        form.Gantro1->trigger();
        auto* dialog =
            dynamic_cast<TInitializeSchoolBuildingForm*>(form.OpenDialog(DialogNames::TInitializeSchoolBuildingForm));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    static std::vector<float> Lines(ViewPlaneType axis)
    {
        const auto& lines = GridDB::Instance()->gridLines;
        const auto found = lines.find(axis);
        return found == lines.end() ? std::vector<float>{} : found->second;
    }

    static std::string Units()
    {
        const UnitControlCenter& units = *UnitControlCenter::Instance();
        return UnitControlCenter::NameOf(units.CurrentForceUnit()) + "-" +
               UnitControlCenter::NameOf(units.CurrentLengthUnit());
    }

    // Closed windows are deleted by the event loop.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(SchoolBuildingFormTest, OpensWithItsDefaultsAndTheMainWindowsColours)
{
    TMainForm form;
    form.BackgroundColor = {0.9f, 0.9f, 0.9f};
    form.ColumnColor = {0.0f, 0.5f, 0.0f};
    form.BoundaryConditionColor = {0.1f, 0.2f, 0.3f, 0.4f};
    TInitializeSchoolBuildingForm* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Gantro");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->size(), QSize(985, 663));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->Context, &form);

    ASSERT_EQ(dialog->Type_RadioGroup->Count(), 3);
    EXPECT_EQ(dialog->Type_RadioGroup->Button(0)->text(), "Cantilever Corridor");
    EXPECT_EQ(dialog->Type_RadioGroup->Button(1)->text(), "Unilateral Corridor");
    EXPECT_EQ(dialog->Type_RadioGroup->Button(2)->text(), "Bilateral Corridor");
    EXPECT_EQ(dialog->Type_RadioGroup->ItemIndex(), 0);
    ASSERT_EQ(dialog->Num_Class_ComboBox->count(), 8);
    EXPECT_EQ(dialog->Num_Class_ComboBox->itemText(0), "1-Classroom");
    EXPECT_EQ(dialog->Num_Class_ComboBox->itemText(7), "8-Classroom");
    EXPECT_EQ(dialog->Num_Class_ComboBox->currentText(), "4-Classroom");
    EXPECT_EQ(dialog->Span_ComboBox->count(), 2);
    EXPECT_EQ(dialog->Span_ComboBox->currentText(), "3-Span");
    ASSERT_EQ(dialog->Story_ComboBox->count(), 6);
    EXPECT_EQ(dialog->Story_ComboBox->itemText(5), "6-Story");
    EXPECT_EQ(dialog->Story_ComboBox->currentText(), "3-Story");
    EXPECT_EQ(dialog->L_Length_LabeledEdit->text(), "1000");
    EXPECT_EQ(dialog->T_Length_LabeledEdit->text(), "750");
    EXPECT_EQ(dialog->C_Length_LabeledEdit->text(), "270");
    EXPECT_EQ(dialog->S_Height_LabeledEdit->text(), "360");
    EXPECT_EQ(dialog->BW_Height_LabeledEdit->text(), "90");
    EXPECT_EQ(dialog->Label1->text(), "Unit: cm");
    EXPECT_EQ(dialog->PlaneViewPanel->size(), QSize(700, 202));
    EXPECT_EQ(dialog->ElevationPanel->size(), QSize(700, 269));
    EXPECT_EQ(dialog->SideViewPanel->size(), QSize(218, 493));

    using Color3 = SchoolToolDialog::Color3;
    EXPECT_EQ(dialog->Colors.background, (Color3{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(dialog->Colors.column, (Color3{0.0f, 0.5f, 0.0f}));
    EXPECT_EQ(dialog->Colors.boundary, (Color3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(dialog->Colors.node, form.NodeColor);
    EXPECT_EQ(dialog->Colors.beam, form.BeamColor);

    // The first picture, drawn when the window shows, at the scale the building length sets.
    EXPECT_NEAR(dialog->Scale, 5000.0 / 700.0, 1e-5);
    EXPECT_EQ(dialog->PlaneViewPanel->Picture().columnMarks.size(), 4U * (3U * 2U + 1U) + 3U);
    EXPECT_EQ(dialog->PlaneViewPanel->DrawnScale(), dialog->Scale);
    EXPECT_EQ(dialog->SideViewPanel->Picture().height, 1080.0f);
    EXPECT_TRUE(ui.messages.empty());
    dialog->close();
}

// Every change of a control draws the previews again.
TEST_F(SchoolBuildingFormTest, PreviewsFollowEveryChange)
{
    TMainForm form;
    TInitializeSchoolBuildingForm* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);

    // Bilateral corridors: the depth 1290 sets the scale.
    QTest::mouseClick(dialog->Type_RadioGroup->Button(2), Qt::LeftButton);
    EXPECT_NEAR(dialog->Scale, 1612.5 / 202.0, 1e-5);
    EXPECT_EQ(dialog->SideViewPanel->Picture().width, 1290.0f);
    EXPECT_EQ(dialog->BuildingDepth, 1290.0f);

    dialog->Story_ComboBox->setCurrentIndex(5);
    EXPECT_NEAR(dialog->Scale, 2700.0 / 269.0, 1e-5);
    EXPECT_EQ(dialog->ElevationPanel->Picture().height, 2160.0f);

    dialog->Num_Class_ComboBox->setCurrentIndex(0);
    dialog->Span_ComboBox->setCurrentIndex(0);
    EXPECT_EQ(dialog->PlaneViewPanel->Picture().width, 1000.0f);

    // Keystroke by keystroke: each text that reads is drawn.
    dialog->L_Length_LabeledEdit->clear();
    ui.messages.clear();
    QTest::keyClicks(dialog->L_Length_LabeledEdit, "800");
    EXPECT_EQ(dialog->ElevationPanel->Picture().width, 800.0f);
    dialog->BW_Height_LabeledEdit->setText("120");
    std::vector<std::pair<float, float>> spanPieces;
    for (const SchoolPreviewLine& c : dialog->ElevationPanel->Picture().columns)
        if (c.x0 == 400.0f && c.y0 < 360.0f) spanPieces.emplace_back(c.y0, c.y1);
    EXPECT_EQ(spanPieces, (std::vector<std::pair<float, float>>{{0, 120}, {120, 360}}));
    dialog->close();
}

// A length keeps what is typed: while it does not read ("1e", "1O00") the previews keep what they
// showed and nothing is said; OK names the field and the text and changes nothing.
TEST_F(SchoolBuildingFormTest, TextThatDoesNotReadIsKeptSilentlyAndOkNamesIt)
{
    TMainForm form;
    TInitializeSchoolBuildingForm* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);
    const SchoolPreviewView before = dialog->PlaneViewPanel->Picture();
    const float scale = dialog->Scale;

    // Key by key: "1e" and "1e3" are on the way; the previews follow the texts that read.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->L_Length_LabeledEdit->setFocus();
    dialog->L_Length_LabeledEdit->selectAll();
    QTest::keyClick(dialog->L_Length_LabeledEdit, Qt::Key_Delete);
    ui.messages.clear();
    std::vector<std::string> shown;
    std::vector<float> widths;
    for (const char key : std::string("1e3")) {
        QTest::keyClick(dialog->L_Length_LabeledEdit, key);
        shown.push_back(dialog->L_Length_LabeledEdit->text().toStdString());
        widths.push_back(dialog->ElevationPanel->Picture().width);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1e", "1e3"}));
    EXPECT_EQ(widths, (std::vector<float>{4.0F, 4.0F, 4000.0F}));
    EXPECT_TRUE(ui.messages.empty());

    dialog->L_Length_LabeledEdit->setText("1000");
    dialog->L_Length_LabeledEdit->setText("1O00");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Other changes and repaints while the text stands say nothing and draw nothing new.
    dialog->Story_ComboBox->setCurrentIndex(5);
    dialog->hide();
    dialog->show();
    dialog->FormPaint();
    dialog->C_Length_LabeledEdit->setText("");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog->Scale, scale);
    EXPECT_EQ(dialog->PlaneViewPanel->Picture().columnMarks.size(), before.columnMarks.size());
    EXPECT_EQ(dialog->ElevationPanel->Picture().height, 1080.0f);
    EXPECT_EQ(dialog->L_Length_LabeledEdit->text(), "1O00");
    dialog->C_Length_LabeledEdit->setText("270");

    // OK: the message, and the grid, the model and the units as they were.
    const std::string units = Units();
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Classroom Length: '1O00' is not a number"}));
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
    EXPECT_TRUE(dialog->ColumnSegments.empty());
    EXPECT_EQ(Units(), units);
    EXPECT_EQ(form.PlaneView, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->L_Length_LabeledEdit->text(), "1O00");
    dialog->close();
}

// Lengths are read in the C notation whatever the locale: "1000.5" is a number; "1000,5" is kept
// as typed and OK names it, with the point to write.
TEST_F(SchoolBuildingFormTest, LengthsReadTheSameInAnyLocale)
{
    const QLocale previous;
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    {
        TMainForm form;
        TInitializeSchoolBuildingForm* dialog = Open(form);
        ASSERT_NE(dialog, nullptr);
        dialog->L_Length_LabeledEdit->setText("1000.5");
        EXPECT_EQ(dialog->Inputs.length, 1000.5f);
        EXPECT_TRUE(ui.messages.empty());
        dialog->L_Length_LabeledEdit->setText("1000,5");
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(dialog->Inputs.length, 1000.5f);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{
                                   "Classroom Length: '1000,5' is not a number; write the decimal point as '.'"}));
        EXPECT_TRUE(GridDB::Instance()->IsEmpty());
        EXPECT_EQ(dialog->L_Length_LabeledEdit->text(), "1000,5");
        dialog->close();
    }
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previous);
}

// OK: the frame of the defaults in the stores, the units kgf-cm whatever they were, both views
// open, and closing them asks first.
TEST_F(SchoolBuildingFormTest, OkGeneratesTheModelInKgfCmAndOpensTheViews)
{
    TMainForm form;
    form.ChooseUnits("kN-m");
    ASSERT_EQ(Units(), "kN-m");
    TInitializeSchoolBuildingForm* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);

    EXPECT_EQ(Units(), "kgf-cm");
    EXPECT_EQ(form.UnitComboBox->currentText(), "kgf-cm");
    EXPECT_EQ(Lines(ViewPlaneYZ), (std::vector<float>{0, 1000, 2000, 3000, 4000}));
    EXPECT_EQ(Lines(ViewPlaneZX), (std::vector<float>{0, 90, 360, 450, 720, 810, 1080}));
    EXPECT_EQ(Lines(ViewPlaneXY), (std::vector<float>{0, 375, 750, 1020}));
    EXPECT_EQ(ElementDB::Instance()->columns.size(), 141U);
    EXPECT_EQ(ElementDB::Instance()->beams.size(), 129U);
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 187U);
    int restrained = 0;
    for (const Node* n : NodeDB::Instance()->primaryNodes)
        restrained += n->dofFlags == std::vector<std::int32_t>(6, Node::kRestrained) ? 1 : 0;
    EXPECT_EQ(restrained, 31);
    EXPECT_NE(form.PlaneView, nullptr);
    EXPECT_NE(form.View3D, nullptr);
    EXPECT_EQ(form.ViewsMayClose, 0);
    // The BW levels are planes of their own: seven levels in the plane list.
    int levels = 0;
    for (int i = 0; i < form.ShowPlaneComboBox->count(); ++i)
        levels += form.ShowPlaneComboBox->itemText(i).startsWith("Y - ") ? 1 : 0;
    EXPECT_EQ(levels, 7);
    EXPECT_FALSE(dialog->isVisible());
    Settle();
    EXPECT_EQ(form.OpenDialog(DialogNames::TInitializeSchoolBuildingForm), nullptr);

    // The generator is not offered again while the model is on screen.
    form.Gantro1->trigger();
    EXPECT_EQ(form.OpenDialog(DialogNames::TInitializeSchoolBuildingForm), nullptr);
    EXPECT_EQ(NodeDB::Instance()->primaryNodes.size(), 187U);
    ui.answers = {true};
}

TEST_F(SchoolBuildingFormTest, CancelLeavesTheModelEmpty)
{
    TMainForm form;
    TInitializeSchoolBuildingForm* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    Settle();
    EXPECT_EQ(form.OpenDialog(DialogNames::TInitializeSchoolBuildingForm), nullptr);
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
    EXPECT_EQ(form.PlaneView, nullptr);
}

// Offscreen the previews are plain widgets: nothing to set up, nothing said.
TEST_F(SchoolBuildingFormTest, WithoutOpenGLThePreviewsKeepTheirPicturesQuietly)
{
    if (OnX()) GTEST_SKIP() << "checked offscreen";
    TMainForm form;
    TInitializeSchoolBuildingForm* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);
    for (auto* panel : {dialog->PlaneViewPanel, dialog->ElevationPanel, dialog->SideViewPanel}) {
        EXPECT_FALSE(panel->HasContext());
        EXPECT_TRUE(panel->Grab().isNull());
    }
    EXPECT_FALSE(dialog->ElevationPanel->Picture().columns.empty());
    EXPECT_TRUE(ui.messages.empty());
    dialog->close();
}

// The smallest school (one classroom of two spans, one story) generated in the window, given one
// elastic section and a gravity case through the stores, saved by the main window and run.
TEST_F(SchoolBuildingFormTest, SmallestGeneratedSchoolRunsUnderGravity)
{
    const std::filesystem::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "school.ipt").string();
    {
        TMainForm form;
        TInitializeSchoolBuildingForm* dialog = Open(form);
        ASSERT_NE(dialog, nullptr);
        dialog->Num_Class_ComboBox->setCurrentIndex(0);
        dialog->Span_ComboBox->setCurrentIndex(0);
        dialog->Story_ComboBox->setCurrentIndex(0);
        dialog->BitBtn1Click();
        ASSERT_EQ(NodeDB::Instance()->primaryNodes.size(), 20U);
        ASSERT_EQ(ElementDB::Instance()->columns.size() + ElementDB::Instance()->beams.size(), 21U);

        // Concrete in kgf and cm, 40 x 40 members.
        auto* concrete = new ElasticFlyweight("FC280", 250998.0, 0.2);
        ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(concrete));
        auto* section = new RectSectionFlyweight("C40X40", 40.0, 40.0);
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            section->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), concrete);
        ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section));
        for (const auto* list : {&ElementDB::Instance()->columns, &ElementDB::Instance()->beams})
            for (LineElement* e : *list) e->SetSection(section);

        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = "G1";
        gravity->patternFactors = {{"DL", 1.0F}};
        AnalysisFactory* analyses = AnalysisFactory::Instance();
        ASSERT_TRUE(analyses->Add(std::move(gravity)));
        analyses->firstNodeName = NodeDB::Instance()->GetFirstNodeName();
        analyses->UpdatePatternSets();
        LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
        for (LineElement* beam : ElementDB::Instance()->beams) {
            auto load = std::make_unique<CompositeElementLoad>("DL");
            auto uniform = std::make_unique<UniformElementLoad>("DL");
            uniform->direction = "GRAVITY";
            uniform->value = 20.0F;  // kgf/cm
            load->Add(std::move(uniform));
            ASSERT_TRUE(beam->AddElementLoad(dl, std::move(load)));
        }

        ui.fileNames.push_back(path);
        form.SaveAs1->trigger();
        ASSERT_TRUE(std::filesystem::exists(path)) << (ui.messages.empty() ? "" : ui.messages.front());
        ui.answers = {true};
        form.CloseAllExecute(nullptr);
    }
    const std::string saved = ReadFileText(path);
    const EngineRun run = EngineRun::Run(saved, "school");
    EXPECT_EQ(run.exitStatus, 0) << saved << run.out << run.err;

    // The corridor edge hangs off the frame: its tip moves down.
    std::int64_t index = 0, tip = -1;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, node;
        if (!(words >> word >> node) || word != "Node") continue;
        if (node == "N20") tip = index;
        ++index;
    }
    ASSERT_GE(tip, 0) << saved;
    EXPECT_LT(LastNodeResponse(run, index, tip, 1), 0.0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// The previews read back from their framebuffers (CTest runs this suite as
// gui_window_gl.SchoolBuildingFormOnX under Xvfb; offscreen it is skipped).

class SchoolBuildingFormOnX : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TInitializeSchoolBuildingForm>();
    }
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(SchoolBuildingFormOnX, ColumnMarksReadBackAtTheSpanPoints)
{
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    TMainForm form;
    form.BackgroundColor = {0.0f, 0.0f, 1.0f};
    form.ColumnColor = {0.0f, 1.0f, 0.0f};
    form.BeamColor = {1.0f, 1.0f, 0.0f};
    form.NodeColor = {1.0f, 0.0f, 0.0f};
    form.Gantro1->trigger();
    auto* dialog =
        dynamic_cast<TInitializeSchoolBuildingForm*>(form.OpenDialog(DialogNames::TInitializeSchoolBuildingForm));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    for (auto* panel : {dialog->PlaneViewPanel, dialog->ElevationPanel, dialog->SideViewPanel})
        ASSERT_TRUE(panel->HasContext());

    // One classroom of three spans, 200 deep with a 100 corridor, one story: the depth sets the
    // scale (1.25 x 300 / 202 cm a pixel), so that a column mark is some 22 pixels wide.
    dialog->Num_Class_ComboBox->setCurrentIndex(0);
    dialog->Story_ComboBox->setCurrentIndex(0);
    dialog->T_Length_LabeledEdit->setText("200");
    dialog->C_Length_LabeledEdit->setText("100");
    const double s = 375.0 / 202.0;
    ASSERT_NEAR(dialog->Scale, s, 1e-5);

    const QImage image = dialog->PlaneViewPanel->Grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(700, 202));
    // The building is centred: world x = 700 s / 2 - 500 + x, y (downwards) = 202 s / 2 - 150 + y.
    const auto column = [&](double x, double y) {
        return QPoint(static_cast<int>((700.0 * s / 2.0 - 500.0 + x) / s),
                      static_cast<int>((202.0 * s / 2.0 - 150.0 + y) / s));
    };
    const QColor green(0, 255, 0), blue(0, 0, 255);
    for (double x : {330.0, 660.0}) {
        for (double y : {0.0, 200.0}) {
            const QPoint centre = column(x, y);
            // Inside the 42 x 40 mark, away from its centre node and from the beams through it.
            EXPECT_EQ(image.pixelColor(centre + QPoint(7, 6)), green) << x << " " << y;
            EXPECT_EQ(image.pixelColor(centre + QPoint(-7, -6)), green) << x << " " << y;
            // Just beyond it, between the beams: the background.
            EXPECT_EQ(image.pixelColor(centre + QPoint(16, 16)), blue) << x << " " << y;
        }
        // The middle row has marks on the frame lines only.
        EXPECT_EQ(image.pixelColor(column(x, 100.0) + QPoint(7, 6)), blue) << x;
    }
    EXPECT_EQ(image.pixelColor(column(0.0, 100.0) + QPoint(7, 6)), green);
    // Halfway between the span points, off the beam: background.
    EXPECT_EQ(image.pixelColor(column(495.0, 0.0) + QPoint(0, 8)), blue);

    // The elevation: a span-point column in the column colour, its support below the ground.
    const QImage elevation = dialog->ElevationPanel->Grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(elevation.size(), QSize(700, 269));
    const int x330 = static_cast<int>((700.0 * s / 2.0 - 500.0 + 330.0) / s);
    const int mid = 269 - 1 - static_cast<int>((269.0 * s / 2.0 - 180.0 + 225.0) / s);
    bool columnDrawn = false;
    for (int dx : {-1, 0, 1}) columnDrawn = columnDrawn || elevation.pixelColor(x330 + dx, mid) == green;
    EXPECT_TRUE(columnDrawn);
    EXPECT_EQ(elevation.pixelColor(x330 + 8, mid), blue);
    dialog->close();
}

// A panel that gets no context says so with its code; the panels after it are not set up, and the
// window stays open and still generates.
TEST_F(SchoolBuildingFormOnX, APanelWithoutAContextIsReportedAndTheWindowStaysUsable)
{
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    using Panel = TInitializeSchoolBuildingForm::PreviewPanel;
    struct Case {
        int contexts;  // panels that get one, in the order top view, elevation, side view
        const char* message;
    };
    const Case cases[] = {{0, "P像點格式選取失敗!!"}, {1, "E像點格式選取失敗!!"}, {2, "S像點格式選取失敗!!"}};
    bool (*const real)() = GLPreviewPanel::ContextProbe;
    static int granted = 0;
    static int limit = 0;
    for (const Case& c : cases) {
        granted = 0;
        limit = c.contexts;
        GLPreviewPanel::ContextProbe = [] { return granted++ < limit; };
        TMainForm form;
        form.Gantro1->trigger();
        auto* dialog =
            dynamic_cast<TInitializeSchoolBuildingForm*>(form.OpenDialog(DialogNames::TInitializeSchoolBuildingForm));
        GLPreviewPanel::ContextProbe = real;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{c.message})) << c.contexts;
        const Panel* panels[] = {dialog->PlaneViewPanel, dialog->ElevationPanel, dialog->SideViewPanel};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panels[i]->HasContext(), i < c.contexts) << c.contexts << " " << i;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NEAR(dialog->Scale, 5000.0 / 700.0, 1e-5);
        dialog->BitBtn1Click();
        EXPECT_EQ(ElementDB::Instance()->columns.size(), 141U);
        ui.messages.clear();
        ui.answers = {true};
        form.CloseAllExecute(nullptr);
        Settle();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        GridDB::Instance()->Reset();
    }
}
