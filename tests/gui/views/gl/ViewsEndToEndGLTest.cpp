// Both views as the user meets them: the portal example opened through File > Open, the views
// made by the main window's view factory in its MDI area, and a mouse click at a node's pixel in
// each view with Point to Selection down, the selection and the status bar read from the window.

#include "dialogs/DialogFactory.h"
#include "dialogs/DialogNames.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/TGridForm.h"
#include "main/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"
#include "views/View3DMath.h"

#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"
#include "views/support/MainWindowGLTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class ViewsEndToEndGL : public MainWindowGLTest {
protected:
    void TearDown() override
    {
        MainWindowGLTest::TearDown();
        for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
    }

    // Opens a copy of the example through File > Open (the reader leaves its log beside the file).
    void OpenExample(const char* name)
    {
        const QString copy = scratch.filePath(name);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(TestPaths::Examples() + "/") + name, copy));
        ui.fileNames.push_back(copy.toStdString());
        main->DataReadExecute(nullptr);
        ASSERT_NE(main->PlaneView, nullptr);
        ASSERT_NE(main->View3D, nullptr);
        for (QWidget* view : {main->PlaneView->Widget(), main->View3D->Widget()})
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
    }

    // A click as the mouse makes it: press and release at the pixel.
    static void Click(QWidget* view, QPoint at)
    {
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

TEST_F(ViewsEndToEndGL, PortalExampleOpenedFromTheWindowSelectsTheNodeClickedInEitherView)
{
    OpenExample("frame_portal.ipt");
    Node* top = NodeDB::Instance()->FindNode("3");
    ASSERT_NE(top, nullptr);
    main->SelectSpeedButton->setChecked(true);

    // The plane view on the frame's plane (X-Y at Z = 0), chosen in the window's plane list.
    const int entry = main->ShowPlaneComboBox->findText("Z - 1");
    ASSERT_GE(entry, 0);
    main->ShowPlaneComboBox->setCurrentIndex(entry);
    main->ShowPlaneComboBox->setCurrentText("Z - 1");
    main->ShowPlaneComboBoxChange(main->ShowPlaneComboBox);
    auto* plane = dynamic_cast<TChildForm*>(main->PlaneView);
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(plane->HasRenderContext());
    plane->FormPaint();
    // The view's own mapping from pixels to the plane, inverted at the node.
    const planeview::PlanePoint origin = plane->PixelToPlane(0, 0);
    const double perX = plane->PixelToPlane(1, 0).h - origin.h;
    const double perY = plane->PixelToPlane(0, 1).v - origin.v;
    ASSERT_NE(perX, 0.0);
    ASSERT_NE(perY, 0.0);
    const QPoint planePixel(static_cast<int>(std::lround((top->x - origin.h) / perX)),
                            static_cast<int>(std::lround((top->y - origin.v) / perY)));
    ASSERT_TRUE(plane->rect().contains(planePixel));
    Click(plane, planePixel);
    EXPECT_EQ(main->SelectedNodes, std::vector<Node*>{top});
    // The column and the beam that meet at the node lie under the pick square too.
    EXPECT_EQ(main->StatusPanelText(0), QString("2 BeamColumns, 1 Node selected"));
    Click(plane, planePixel);
    EXPECT_TRUE(main->SelectedNodes.empty());

    // The 3-D view at the camera the window gave it.
    auto* view3d = dynamic_cast<TOpenGLForm*>(main->View3D);
    ASSERT_NE(view3d, nullptr);
    ASSERT_TRUE(view3d->HasContext());
    GridDB* grid = GridDB::Instance();
    grid->ComputeBoundingBox();
    QPointF at;
    ASSERT_TRUE(ProjectToClient(view3d->Camera(), grid->gridBoxExtent[0], grid->gridBoxExtent[1], view3d->width(),
                                view3d->height(), QVector3D(top->x, top->y, top->z), at));
    const QPoint pixel = at.toPoint();
    ASSERT_TRUE(view3d->rect().contains(pixel));
    Click(view3d, pixel);
    EXPECT_EQ(main->SelectedNodes, std::vector<Node*>{top});
    EXPECT_EQ(main->StatusPanelText(0), QString("2 BeamColumns, 1 Node selected"));
}

// The plane view draws at once; the 3-D view draws at its next frame, once however many repaints
// asked for it before.
TEST_F(ViewsEndToEndGL, TheMainWindowsRepaintDrawsThePlaneAtOnceAndThe3DViewOnceAFrame)
{
    OpenExample("frame_portal.ipt");
    main->ShowPlaneComboBox->setCurrentText("Z - 1");
    main->ShowPlaneComboBoxChange(main->ShowPlaneComboBox);
    auto* plane = dynamic_cast<TChildForm*>(main->PlaneView);
    auto* view3d = dynamic_cast<TOpenGLForm*>(main->View3D);
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(view3d, nullptr);
    ASSERT_NE(view3d->Surface(), nullptr);
    int frames = 0;
    QObject::connect(view3d->Surface(), &QOpenGLWidget::frameSwapped, [&frames] { ++frames; });
    const auto waitForFrame = [&frames] {
        for (int i = 0; i < 250 && frames == 0; ++i) QTest::qWait(20);
    };
    main->RepaintViews();
    waitForFrame();
    const int planeObjects = plane->PickCounter;
    const int objects3d = view3d->PickCounter();
    ASSERT_GT(planeObjects, 0);
    ASSERT_GT(objects3d, 0);

    // A node more and three repaints with no event handled in between (as animation frames are
    // asked for): the plane has drawn it already, the 3-D view draws it in one frame.
    ASSERT_NE(NodeDB::Instance()->AddNodeAt(3, 2, 0), nullptr);
    frames = 0;
    for (int i = 0; i < 3; ++i) main->RepaintViews();
    EXPECT_EQ(plane->PickCounter, planeObjects + 1);
    EXPECT_EQ(frames, 0);
    waitForFrame();
    QTest::qWait(100);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(view3d->PickCounter(), objects3d + 1);
}

// A model just opened, or made with File > New, is in the 3-D view at once: the view's camera is
// the one "Restore full size" gives: the model's nodes and grid lie before the eye, about the
// window's size and centred in it (before, one model was a dot and the other seen from inside).
TEST_F(ViewsEndToEndGL, TheThreeDViewOpensOnTheModelAsRestoreFullSizeShowsIt)
{
    RegisterDialogs();
    const char* const models[] = {"frame_timehistory.ipt", "school_building.ipt", "File > New"};
    for (const char* model : models) {
        SCOPED_TRACE(model);
        ui.answers = {true};
        if (main->PlaneView != nullptr || main->View3D != nullptr) main->CloseAllExecute(nullptr);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelStores::EmptyAll();
        if (std::string(model) == "File > New") {
            // The grid dialog's OK as it opens: the grid of a new model.
            ui.inputs = {std::string("Frame")};
            main->NewModel1->trigger();
            auto* grid = dynamic_cast<TGridForm*>(main->OpenDialog(DialogNames::TGridForm));
            ASSERT_NE(grid, nullptr);
            QTest::mouseClick(grid->BitBtn2, Qt::LeftButton);
            ASSERT_NE(main->View3D, nullptr);
            ASSERT_NE(main->PlaneView, nullptr);
            for (QWidget* view : {main->PlaneView->Widget(), main->View3D->Widget()})
                ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
            QApplication::processEvents();
        } else {
            OpenExample(model);
        }
        auto* view3d = dynamic_cast<TOpenGLForm*>(main->View3D);
        ASSERT_NE(view3d, nullptr);
        GridDB* grid = GridDB::Instance();
        ASSERT_GT(grid->scale, 0.0);
        ASSERT_NE(grid->scale, 1.0);

        const Camera3D opened = view3d->Camera();
        main->SpeedButton12Click(nullptr);
        const Camera3D restored = view3d->Camera();
        EXPECT_EQ(opened.rotation, restored.rotation);
        EXPECT_EQ(opened.scale, restored.scale);
        EXPECT_EQ(opened.pan, restored.pan);

        grid->ComputeBoundingBox();
        const int width = view3d->width();
        const int height = view3d->height();
        // The nodes and the corners of the grid's box (a new model may be its grid alone).
        std::vector<QVector3D> points;
        for (const Node* node : NodeDB::Instance()->primaryNodes) points.emplace_back(node->x, node->y, node->z);
        const std::array<float, 6>& b = grid->gridBox;
        for (int corner = 0; corner < 8; ++corner)
            points.emplace_back(b[(corner & 1) != 0 ? 1 : 0], b[(corner & 2) != 0 ? 3 : 2],
                                b[(corner & 4) != 0 ? 5 : 4]);
        double left = width, right = 0, top = height, bottom = 0;
        for (const QVector3D& point : points) {
            QPointF at;
            ASSERT_TRUE(
                ProjectToClient(opened, grid->gridBoxExtent[0], grid->gridBoxExtent[1], width, height, point, at));
            left = std::min(left, at.x());
            right = std::max(right, at.x());
            top = std::min(top, at.y());
            bottom = std::max(bottom, at.y());
        }
        // The picture is about the window's size, centred in it; the near side of a deep model
        // may reach past the window's edges, as it does after "Restore full size".
        const QRectF box(QPointF(left, top), QPointF(right, bottom));
        const QString where = QString("box (%1, %2) - (%3, %4) in %5 x %6")
                                  .arg(left)
                                  .arg(top)
                                  .arg(right)
                                  .arg(bottom)
                                  .arg(width)
                                  .arg(height);
        EXPECT_TRUE(QRectF(view3d->rect()).contains(box.center())) << where.toStdString();
        EXPECT_GT(std::max(box.width() / width, box.height() / height), 0.5) << where.toStdString();
        EXPECT_LT(std::max(box.width() / width, box.height() / height), 2.0) << where.toStdString();
    }
}

}  // namespace
