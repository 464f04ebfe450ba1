// The result pictures of both views on the engine's own results: the two-storey example opened and
// run from the main window, then a deformed step, the hinge display and the group picture chosen
// as the display dialogs choose them, and the frame read back where the display data put the
// roof beam, the hinge marks of the yielded column ends and the grouped members. One scenario,
// run on the plane view (the frame's X-Y plane) and on the 3-D view (the frame seen face on).

#include "dialogs/DialogFactory.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "results/ReadNodeDis3D.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"
#include "views/View3DMath.h"
#include "views/View3DResults.h"

#include "main/support/MainWindowProbe.h"
#include "model/support/RecordingUi.h"
#include "views/support/ExampleRunGL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

using Colour3 = std::array<float, 3>;
const Colour3 kRed{1, 0, 0};
const Colour3 kBeam{0, 0, 1};
const Colour3 kColumn{0, 1, 0};

// The plane view on the frame's X-Y plane, zoomed so that the frame and its sway fill most of it.
struct PlaneView {
    static constexpr const char* FolderPrefix = "korval-plane-results-";
    static constexpr double MinPixelsPerMetre = 15;
    // The view draws the hinge-state legend whenever the states are shown, in every picture.
    static constexpr bool StateLegendInEveryPicture = true;

    // The view is there with its context and shows the X-Y plane at Z = 0.
    void Find(TMainForm& form)
    {
        view = dynamic_cast<TChildForm*>(form.PlaneView);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasRenderContext());
        ASSERT_TRUE(ViewPlaneChoice::Apply("Z - 1").valid);  // X-Y at Z = 0
        ASSERT_EQ(ElementDB::Instance()->GetViewPlaneType(), 2);
    }

    // Nine metres across the smaller side of the view, centred on the frame's middle (3, 3.5).
    void Fit(TMainForm&)
    {
        view->FormPaint();
        const planeview::ViewWindow& w = view->Window;
        const double side = std::min(view->width(), view->height()) * w.unitsPerPixel;
        const auto zoom = static_cast<float>(side / 9);
        view->Zoom = {zoom, zoom, 1};
        view->Pan = {static_cast<float>((w.left + w.right) / 2 / zoom - 3),
                     static_cast<float>((w.bottom + w.top) / 2 / zoom - 3.5), 0};
        view->FormPaint();
        pixelsPerMetre = zoom / w.unitsPerPixel;
    }

    // The pixel of a point of the X-Y plane by the window and camera of the view's last paint:
    // the projection shows p where Zoom x (p + Pan) lies.
    QPointF Pixel(const Point3F& p) const
    {
        const planeview::ViewWindow& w = view->Window;
        const double h = view->Zoom[0] * (p[0] + view->Pan[0]);
        const double v = view->Zoom[1] * (p[1] + view->Pan[1]);
        const QPointF at((h - w.left) / w.unitsPerPixel, w.clientHeight - (v - w.bottom) / w.unitsPerPixel);
        EXPECT_TRUE(QRectF(0, 0, view->width(), view->height()).contains(at)) << p[0] << " " << p[1];
        return QPointF(std::lround(at.x()), std::lround(at.y()));
    }

    QImage Frame() const
    {
        view->FormPaint();
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    TChildForm* view = nullptr;
    double pixelsPerMetre = 0;
};

// The 3-D view: the frame seen face on, eight metres on about 70 % of the view's smaller side.
struct View3D {
    static constexpr const char* FolderPrefix = "korval-view3d-results-";
    static constexpr double MinPixelsPerMetre = 10;
    static constexpr bool StateLegendInEveryPicture = false;

    void Find(TMainForm& form)
    {
        view = dynamic_cast<TOpenGLForm*>(form.View3D);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasContext());
    }

    void Fit(TMainForm& form)
    {
        form.BoundaryConditionColor = {0, 0, 0, 1};
        Camera3D camera = view->Camera();
        const float unitsPerPixel = 2 * 1000 * std::tan(15 * 3.14159265F / 180) / static_cast<float>(view->height());
        const float scale = 0.7F * static_cast<float>(std::min(view->width(), view->height())) * unitsPerPixel / 8;
        camera.scale = {scale, scale, scale};
        camera.rotation = {0, 0, 0};
        camera.pan = {0, 0, 0};
        view->SetCamera(camera);
        pixelsPerMetre = scale / unitsPerPixel;
    }

    // The pixel whose square holds the projection of p.
    QPointF Pixel(const Point3F& p) const
    {
        GridDB* grid = GridDB::Instance();
        grid->ComputeBoundingBox();
        QPointF at;
        EXPECT_TRUE(ProjectToClient(view->Camera(), grid->gridBoxExtent[0], grid->gridBoxExtent[1], view->width(),
                                    view->height(), QVector3D(p[0], p[1], p[2]), at));
        EXPECT_TRUE(QRectF(0, 0, view->width(), view->height()).contains(at)) << p[0] << " " << p[1];
        return QPointF(std::trunc(at.x()), std::trunc(at.y()));
    }

    QImage Frame() const { return view->Surface()->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }

    TOpenGLForm* view = nullptr;
    double pixelsPerMetre = 0;
};

template <class Kind>
class ViewResultsRunGL : public ExampleRunGL {
protected:
    ViewResultsRunGL() : ExampleRunGL(Kind::FolderPrefix) {}

    // Opens the example, runs it and readies the view: a plain picture of members only, in
    // colours of their own on black, the frame filling most of the view.
    void OpenRunAndFrame()
    {
        OpenAndRun();
        if (HasFatalFailure()) return;
        kind.Find(*form);
        if (HasFatalFailure()) return;
        form->BackgroundColor = {0, 0, 0};
        form->DisplayGrid = 0;
        form->DisplayCoordinateRef = 0;
        form->DisplayNode = 0;
        form->DisplayBoundaryCondition = 0;
        form->DisplayElement = 1;
        form->BeamColor = kBeam;
        form->ColumnColor = kColumn;
        form->BeamLineSize = form->ColumnLineSize = 3;
        kind.Fit(*form);
    }

    QImage Frame() const { return kind.Frame(); }
    // Whether the picture has the colour at the pixel of p or within radius of it.
    bool Shows(const QImage& image, const Point3F& p, const Colour3& c, int radius = 1) const
    {
        return ColourNear(image, kind.Pixel(p), c, radius);
    }

    // Whether a pixel within radius of p (a whole pixel) has the colour.
    static bool ColourNear(const QImage& image, QPointF p, const Colour3& c, int radius = 1)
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

    // The hinge dialog opened from the window (null after a message) on the last step,
    // accumulated, without the deformed shape.
    TSetPlasticHingeDisplayForm* OpenHingeDialogOnTheLastStep()
    {
        form->SpeedButton23Click(nullptr);
        if (!ui.messages.empty()) return nullptr;
        auto* hinges = this->template Open<TSetPlasticHingeDisplayForm>();
        if (hinges == nullptr) return nullptr;
        hinges->LabeledEdit2->setText(QString::number(form->Results().ElementStepCount));
        hinges->SetRadioGroup1Index(3);  // "Accumulative(+)"
        hinges->CheckBox1->setChecked(false);
        return hinges;
    }

    Kind kind;
};

struct KindNames {
    template <class Kind>
    static std::string GetName(int)
    {
        return std::is_same_v<Kind, PlaneView> ? "PlaneView" : "View3D";
    }
};

using ViewKinds = ::testing::Types<PlaneView, View3D>;
TYPED_TEST_SUITE(ViewResultsRunGL, ViewKinds, KindNames);

TYPED_TEST(ViewResultsRunGL, RoofBeamHingesAndGroupsOfTheExampleAreDrawnWhereTheDisplayDataPutThem)
{
    auto& form = this->form;
    auto& ui = this->ui;
    this->OpenRunAndFrame();
    if (this->HasFatalFailure()) return;
    ASSERT_GT(this->kind.pixelsPerMetre, TypeParam::MinPixelsPerMetre);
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
    auto* deformed = this->template Open<TSetShowDeformShapeForm>();
    ASSERT_NE(deformed, nullptr);
    deformed->LabeledEdit2->setText(QString::number(swayStep));
    deformed->LabeledEdit1->setText(QString::number(amplification));
    deformed->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    LineElement* roofBeam = this->ElementNamed("G2");
    ASSERT_NE(roofBeam, nullptr);
    ASSERT_EQ(roofBeam->deformedStations.size(), 11U);
    const double shift = roof->displayX - roof->x;
    EXPECT_NEAR(shift, amplification * sway, 1e-4 * amplification);
    ASSERT_GE(std::fabs(shift), 1.0);

    QImage frame = this->Frame();
    // Every point of its curve, from the display position of R1 to that of R2, in the beam colour.
    for (const auto& p : roofBeam->deformedStations) EXPECT_TRUE(this->Shows(frame, p, kBeam)) << p[0];
    // The stretch of the undeformed beam the sway has left: background.
    const auto left = static_cast<float>((shift > 0 ? 0.0 : 6.0) + shift / 2);
    EXPECT_FALSE(this->Shows(frame, Point3F{left, 7, 0}, kBeam, 1));
    EXPECT_FALSE(this->Shows(frame, Point3F{left, 7, 0}, kColumn, 1));

    // ---- The hinge display of the last step, accumulated: marks at the yielded column ends. ----
    auto* hinges = this->OpenHingeDialogOnTheLastStep();
    ASSERT_NE(hinges, nullptr) << ui.messages.front();
    hinges->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->ShowElementStates, 1);
    // Shown again with a standard size that gives the largest circle a radius of 0.4 m: a value
    // equal to the size is drawn 10 plane-view pixels long, and a circle's radius is half that.
    double largest = 0;
    for (const char* name : {"C1", "C2", "C3", "C4"})
        for (int value = 1; value <= 8; ++value)
            largest =
                std::max(largest, std::fabs(this->ElementNamed(name)->hingeValues[static_cast<std::size_t>(value)]));
    ASSERT_GT(largest, 0.0);
    hinges = this->OpenHingeDialogOnTheLastStep();
    ASSERT_NE(hinges, nullptr) << ui.messages.front();
    hinges->SetPH_DisplayRadioGroupIndex(0);
    hinges->LabeledEdit3->setText(QString::number(largest * 0.5 * 10 * GridDB::Instance()->scale / 0.4, 'g', 10));
    hinges->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    ASSERT_EQ(form->ShowElementStates, 1);
    frame = this->Frame();
    int marks = 0;
    for (const char* name : {"C1", "C2", "C3", "C4"}) {
        const LineElement* column = this->ElementNamed(name);
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->deformedStations.size(), 11U);
        for (int value = 1; value <= 8; ++value) {
            if (column->hingeValues[static_cast<std::size_t>(value)] == 0.0) continue;
            const auto& outline = column->hingeMarkers[HingeMarkerList(value)];
            const auto& at = column->deformedStations[HingeCurveStation(value)];
            ASSERT_FALSE(outline.empty());
            // Points around the outline, each shifted by its curve point; in the plane view a
            // mark seen edge-on (in the local x-z plane of a member of this plane) lies along
            // the member.
            for (std::size_t k = 0; k < outline.size(); k += std::max<std::size_t>(1, outline.size() / 4)) {
                const Point3F p{outline[k][0] + at[0], outline[k][1] + at[1], outline[k][2] + at[2]};
                EXPECT_TRUE(this->Shows(frame, p, kRed, 2)) << name << " hinge " << value << " point " << k;
            }
            ++marks;
        }
    }
    EXPECT_GT(marks, 0);
    // The roof beam has no hinge: nothing red at its middle.
    EXPECT_FALSE(this->Shows(frame, this->ElementNamed("G2")->deformedStations[5], kRed, 3));

    // ---- Groups: the columns in one shown group, the beams in another, in their colours. ----
    EnergyGpDB* groups = EnergyGpDB::Instance();
    groups->AddGroup("COLUMNS");
    groups->AddGroup("BEAMS");
    AbsGroup* columns = groups->FindGroup("COLUMNS");
    AbsGroup* beams = groups->FindGroup("BEAMS");
    for (const char* name : {"C1", "C2", "C3", "C4"}) this->ElementNamed(name)->SetEnergyGroup(columns);
    for (const char* name : {"G1", "G2"}) this->ElementNamed(name)->SetEnergyGroup(beams);
    form->ShownGroups = {columns, beams};
    form->AssignGroupColors();
    ASSERT_EQ(MainWindowProbe::ShownGroupColors(*form).size(), 2U);
    form->MODEL_VIEW = form->MODE_SHAPE_VIEW = form->DEFORMED_SHAPE_VIEW = 0;
    // A view that draws the state legend in every picture is shown without states, so that the
    // picture has no red; the other keeps them on and must draw no mark in the group picture.
    if (TypeParam::StateLegendInEveryPicture) form->ShowElementStates = 0;
    MainWindowProbe::GROUP_VIEW(*form) = 1;
    form->RepaintViews();
    frame = this->Frame();
    EXPECT_TRUE(this->Shows(frame, Point3F{0, 1.75F, 0}, MainWindowProbe::ShownGroupColors(*form)[0]));
    EXPECT_TRUE(this->Shows(frame, Point3F{6, 5.25F, 0}, MainWindowProbe::ShownGroupColors(*form)[0]));
    EXPECT_TRUE(this->Shows(frame, Point3F{3, 3.5F, 0}, MainWindowProbe::ShownGroupColors(*form)[1]));
    EXPECT_TRUE(this->Shows(frame, Point3F{3, 7, 0}, MainWindowProbe::ShownGroupColors(*form)[1]));
    // The group picture shows the structure at its coordinates: no hinge mark, no sway.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            ASSERT_FALSE(c.red() > 200 && c.green() < 60 && c.blue() < 60) << x << " " << y;
        }
    form->ShownGroups.clear();
    MainWindowProbe::ShownGroupColors(*form).clear();
}

using View3DResultsRunGL = ViewResultsRunGL<View3D>;

// The main window goes while both views, an animation and a display dialog holding its result
// readers are open: the views and the dialog go first, on a main window that is still whole.
TEST_F(View3DResultsRunGL, DestroyingTheMainWindowWithBothViewsAndADisplayDialogOpenIsClean)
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
    QPointer<QWidget> view3DWidget = kind.view;
    form.reset();
    kind.view = nullptr;
    EXPECT_TRUE(planeWidget.isNull());
    EXPECT_TRUE(view3DWidget.isNull());
}

}  // namespace
