// The 3-D view's result pictures on the engine's own results: the two-storey example opened and
// run from the main window, then a deformed step, the hinge display and the group picture chosen
// as the display dialogs choose them, and the frame read back where the display data put the
// roof beam, the hinge marks of the yielded column ends and the grouped members.

#include "dialogs/DialogFactory.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "main/TEngineProgressForm.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "results/ReadNodeDis3D.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"
#include "views/View3DMath.h"
#include "views/View3DResults.h"

#include "model/support/RecordingUi.h"
#include "views/support/ExampleRunGL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Color3 = std::array<float, 3>;
const Color3 kRed{1, 0, 0};
const Color3 kBeam{0, 0, 1};
const Color3 kColumn{0, 1, 0};

class View3DResultsRunGLTest : public ExampleRunGL {
protected:
    View3DResultsRunGLTest() : ExampleRunGL("korval-view3d-results-") {}

    QPointF Pixel(const Point3F& p) const
    {
        GridDB* grid = GridDB::Instance();
        grid->ComputeBoundingBox();
        QPointF at;
        EXPECT_TRUE(ProjectToClient(view->Camera(), grid->gridBoxExtent[0], grid->gridBoxExtent[1], view->width(),
                                    view->height(), QVector3D(p[0], p[1], p[2]), at));
        EXPECT_TRUE(QRectF(0, 0, view->width(), view->height()).contains(at)) << p[0] << " " << p[1];
        return at;
    }

    QImage Frame() const { return view->Surface()->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    static bool ColourNear(const QImage& image, QPointF p, Color3 c, int radius = 1)
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(p.x()) + dx, y = static_cast<int>(p.y()) + dy;
                if (!image.rect().contains(x, y)) continue;
                const QColor got = image.pixelColor(x, y);
                if (std::abs(got.red() - 255 * c[0]) < 40 && std::abs(got.green() - 255 * c[1]) < 40 &&
                    std::abs(got.blue() - 255 * c[2]) < 40)
                    return true;
            }
        return false;
    }

    // Opens the example, runs it and readies the 3-D view: a plain picture of members only, the
    // frame seen face on filling most of the view.
    void OpenRunAndFrame()
    {
        OpenAndRun();
        if (HasFatalFailure()) return;

        view = dynamic_cast<TOpenGLForm*>(form->View3D);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasContext());
        form->BackgroundColor = {0, 0, 0};
        form->DisplayGrid = 0;
        form->DisplayCoordinateRef = 0;
        form->DisplayNode = 0;
        form->DisplayBoundaryCondition = 0;
        form->DisplayElement = 1;
        form->BeamColor = kBeam;
        form->ColumnColor = kColumn;
        form->BeamLineSize = form->ColumnLineSize = 3;
        form->BoundaryConditionColor = {0, 0, 0, 1};
        Camera3D camera = view->Camera();
        // Eight metres (the frame and its sway) on about 70 % of the view's smaller side.
        const float unitsPerPixel = 2 * 1000 * std::tan(15 * 3.14159265F / 180) / static_cast<float>(view->height());
        const float scale = 0.7F * static_cast<float>(std::min(view->width(), view->height())) * unitsPerPixel / 8;
        camera.scale = {scale, scale, scale};
        camera.rotation = {0, 0, 0};
        camera.pan = {0, 0, 0};
        view->SetCamera(camera);
        pixelsPerMetre = scale / unitsPerPixel;
    }

    TOpenGLForm* view = nullptr;
    float pixelsPerMetre = 0;
};

TEST_F(View3DResultsRunGLTest, RoofBeamHingesAndGroupsOfTheExampleAreDrawnWhereTheDisplayDataPutThem)
{
    OpenRunAndFrame();
    if (HasFatalFailure()) return;
    ASSERT_GT(pixelsPerMetre, 10);
    Node* roof = NodeDB::Instance()->FindNode("R1");
    ASSERT_NE(roof, nullptr);

    // ---- The deformed roof beam of the step where the roof sways most. ----
    form->SpeedButton11Click(nullptr);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    int swayStep = 1;
    double sway = 0;
    for (int step = 1; step <= form->Results().NodeStepCount; ++step) {
        ReadNodeDis3D* reader = form->Results().NodeReaderForStep(step);
        ASSERT_NE(reader, nullptr);
        const double ux = reader->GetDisplacement(step, 1, roof->number);
        if (std::fabs(ux) > std::fabs(sway)) {
            sway = ux;
            swayStep = step;
        }
    }
    ASSERT_NE(sway, 0.0);
    // An amplification that moves the roof by a metre.
    const int amplification = static_cast<int>(std::ceil(1.0 / std::fabs(sway)));
    auto* deformed = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(deformed, nullptr);
    deformed->LabeledEdit2->setText(QString::number(swayStep));
    deformed->LabeledEdit1->setText(QString::number(amplification));
    deformed->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    LineElement* roofBeam = ElementNamed("G2");
    ASSERT_NE(roofBeam, nullptr);
    ASSERT_EQ(roofBeam->deformedStations.size(), 11U);
    const double shift = roof->displayX - roof->x;
    EXPECT_NEAR(shift, amplification * sway, 1e-4 * amplification);
    ASSERT_GE(std::fabs(shift), 1.0);

    QImage frame = Frame();
    // Every point of its curve, from the display position of R1 to that of R2, in the beam colour.
    for (const auto& p : roofBeam->deformedStations) EXPECT_TRUE(ColourNear(frame, Pixel(p), kBeam)) << p[0];
    // The stretch of the undeformed beam the sway has left: background.
    const float side = shift > 0 ? 0.0F : 6.0F;
    const auto left = static_cast<float>(side + shift / 2);
    EXPECT_FALSE(ColourNear(frame, Pixel({left, 7, 0}), kBeam, 1));
    EXPECT_FALSE(ColourNear(frame, Pixel({left, 7, 0}), kColumn, 1));

    // ---- The hinge display of the last step, accumulated: marks at the yielded column ends. ----
    form->SpeedButton23Click(nullptr);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    auto* hinges = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(hinges, nullptr);
    hinges->LabeledEdit2->setText(QString::number(form->Results().ElementStepCount));
    hinges->SetRadioGroup1Index(3);  // "Accumulative(+)"
    hinges->CheckBox1->setChecked(false);
    hinges->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->ShowElementStates, 1);
    // Shown again with a standard size that gives the largest circle a radius of 0.4 m: a value
    // equal to the size is drawn 10 plane-view pixels long, and a circle's radius is half that.
    double largest = 0;
    for (const char* name : {"C1", "C2", "C3", "C4"})
        for (int value = 1; value <= 8; ++value)
            largest = std::max(largest, std::fabs(ElementNamed(name)->hingeValues[static_cast<std::size_t>(value)]));
    ASSERT_GT(largest, 0.0);
    form->SpeedButton23Click(nullptr);
    hinges = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(hinges, nullptr);
    hinges->LabeledEdit2->setText(QString::number(form->Results().ElementStepCount));
    hinges->SetRadioGroup1Index(3);
    hinges->SetPH_DisplayRadioGroupIndex(0);
    hinges->LabeledEdit3->setText(QString::number(largest * 0.5 * 10 * GridDB::Instance()->scale / 0.4, 'g', 10));
    hinges->CheckBox1->setChecked(false);
    hinges->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    frame = Frame();
    int marks = 0;
    for (const char* name : {"C1", "C2", "C3", "C4"}) {
        const LineElement* column = ElementNamed(name);
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->deformedStations.size(), 11U);
        for (int value = 1; value <= 8; ++value) {
            if (column->hingeValues[static_cast<std::size_t>(value)] == 0.0) continue;
            const auto& outline = column->hingeMarkers[HingeMarkerList(value)];
            const auto& at = column->deformedStations[HingeCurveStation(value)];
            ASSERT_FALSE(outline.empty());
            // Four points around the outline, each shifted by its curve point.
            for (std::size_t k = 0; k < outline.size(); k += std::max<std::size_t>(1, outline.size() / 4)) {
                const Point3F p{outline[k][0] + at[0], outline[k][1] + at[1], outline[k][2] + at[2]};
                EXPECT_TRUE(ColourNear(frame, Pixel(p), kRed, 2)) << name << " hinge " << value << " point " << k;
            }
            ++marks;
        }
    }
    EXPECT_GT(marks, 0);
    // The roof beam has no hinge: nothing red at its middle.
    const auto& middle = ElementNamed("G2")->deformedStations[5];
    EXPECT_FALSE(ColourNear(frame, Pixel(middle), kRed, 3));

    // ---- Groups: the columns in one shown group, the beams in another, in their colours. ----
    EnergyGpDB* groups = EnergyGpDB::Instance();
    groups->AddGroup("COLUMNS");
    groups->AddGroup("BEAMS");
    AbsGroup* columns = groups->FindGroup("COLUMNS");
    AbsGroup* beams = groups->FindGroup("BEAMS");
    for (const char* name : {"C1", "C2", "C3", "C4"}) ElementNamed(name)->SetEnergyGroup(columns);
    for (const char* name : {"G1", "G2"}) ElementNamed(name)->SetEnergyGroup(beams);
    form->ShownGroups = {columns, beams};
    form->AssignGroupColors();
    ASSERT_EQ(form->ShownGroupColors.size(), 2U);
    form->MODEL_VIEW = form->MODE_SHAPE_VIEW = form->DEFORMED_SHAPE_VIEW = 0;
    form->GROUP_VIEW = 1;
    form->RepaintViews();
    frame = Frame();
    EXPECT_TRUE(ColourNear(frame, Pixel({0, 1.75F, 0}), form->ShownGroupColors[0]));
    EXPECT_TRUE(ColourNear(frame, Pixel({6, 5.25F, 0}), form->ShownGroupColors[0]));
    EXPECT_TRUE(ColourNear(frame, Pixel({3, 3.5F, 0}), form->ShownGroupColors[1]));
    EXPECT_TRUE(ColourNear(frame, Pixel({3, 7, 0}), form->ShownGroupColors[1]));
    // The group picture shows the structure at its coordinates: no hinge mark, no sway.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            ASSERT_FALSE(c.red() > 200 && c.green() < 60 && c.blue() < 60) << x << " " << y;
        }
    form->ShownGroups.clear();
    form->ShownGroupColors.clear();
}

}  // namespace

// The main window goes while both views, an animation and a display dialog holding its result
// readers are open: the views and the dialog go first, on a main window that is still whole.
TEST_F(View3DResultsRunGLTest, DestroyingTheMainWindowWithBothViewsAndADisplayDialogOpenIsClean)
{
    OpenRunAndFrame();
    if (HasFatalFailure()) return;
    auto* plane = dynamic_cast<TChildForm*>(form->PlaneView);
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plane));
    form->SpeedButton11Click(nullptr);
    auto* deformed = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(deformed, nullptr);
    deformed->LabeledEdit2->setText("1");
    deformed->LabeledEdit1->setText("10");
    deformed->BitBtn1Click();
    ASSERT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    form->SpeedButton23Click(nullptr);
    ASSERT_NE(Open<TSetPlasticHingeDisplayForm>(), nullptr);
    QApplication::processEvents();

    QPointer<QWidget> planeWidget = plane;
    QPointer<QWidget> view3DWidget = view;
    form.reset();
    view = nullptr;
    EXPECT_TRUE(planeWidget.isNull());
    EXPECT_TRUE(view3DWidget.isNull());
}
