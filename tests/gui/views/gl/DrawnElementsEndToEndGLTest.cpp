// A panel and a joint drawn without their properties, as a user draws them in the plane view of
// the damper frame opened from the window: the panel tool clicked inside the bay, a secondary
// node of the left roof node and a joint on the pair. Save names both in
// the order of the file, File > Open takes the file it saved and names them alike, a second save
// writes the same file, and Run All runs it: the analysis program stops at the first one named,
// as its own run of the saved file does.

#include "main/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"

#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"
#include "views/support/MainWindowGLTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class DrawnElementsEndToEndGL : public MainWindowGLTest {
protected:
    // A copy of the example beside its ground-acceleration record, opened through File > Open.
    void OpenExample(const char* name, const char* record)
    {
        path = scratch.filePath(name).toStdString();
        for (const char* file : {name, record})
            ASSERT_TRUE(
                QFile::copy(QString::fromStdString(TestPaths::Examples() + "/") + file, scratch.filePath(file)));
        Open();
        ASSERT_NE(main->PlaneView, nullptr);
        for (QWidget* view : {main->PlaneView->Widget(), main->View3D->Widget()})
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QApplication::processEvents();
    }

    void Open()
    {
        ui.fileNames.push_back(path);
        main->DataRead->trigger();
    }

    // The plane view on the frame's plane, X-Y at Z = 0, chosen in the window's plane list.
    TChildForm* ShowFramePlane()
    {
        main->ShowPlaneComboBox->setCurrentText("Z - 1");
        main->ShowPlaneComboBoxChange(main->ShowPlaneComboBox);
        auto* plane = dynamic_cast<TChildForm*>(main->PlaneView);
        EXPECT_NE(plane, nullptr);
        if (plane != nullptr) plane->FormPaint();
        return plane;
    }

    // The pixel of a plane point, by the view's own mapping inverted.
    static QPoint PixelOf(const TChildForm& plane, double h, double v)
    {
        const planeview::PlanePoint origin = plane.PixelToPlane(0, 0);
        const double perX = plane.PixelToPlane(1, 0).h - origin.h;
        const double perY = plane.PixelToPlane(0, 1).v - origin.v;
        return {static_cast<int>(std::lround((h - origin.h) / perX)),
                static_cast<int>(std::lround((v - origin.v) / perY))};
    }

    // The mouse as a user moves it: pressed at one pixel, moved and released at another.
    static void Drag(QWidget* view, QPoint from, QPoint to)
    {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }

    bool WaitForRunEnd()
    {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!main->Engine.IsRunning()) loop.quit();
        });
        tick.start(20);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        if (main->Engine.IsRunning()) loop.exec();
        return !main->Engine.IsRunning();
    }

    std::string path;
};

TEST_F(DrawnElementsEndToEndGL, APanelAndAJointDrawnWithoutPropertiesAreNamedSavedOpenedAndRunAsTheNoteSays)
{
    OpenExample("frame_damper.ipt", "frame_damper_eq.txt");
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    TChildForm* plane = ShowFramePlane();
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(plane->HasRenderContext());

    // The panel tool, clicked inside the bay (6 m wide, 3.5 m high).
    main->AddPanelSpeedButton->click();
    const QPoint inBay = PixelOf(*plane, 2.0, 1.2);
    ASSERT_TRUE(plane->rect().contains(inBay));
    Drag(plane, inBay, inBay);
    ASSERT_EQ(ElementDB::Instance()->panels.size(), 1U);
    EXPECT_EQ(ElementDB::Instance()->panels[0]->name, "P1");

    // A secondary node of the left roof node A1, clicked with the pointer, then the joint on the two.
    main->SelectSpeedButton->click();
    Node* roof = NodeDB::Instance()->FindNode("A1");
    ASSERT_NE(roof, nullptr);
    const QPoint atRoof = PixelOf(*plane, roof->x, roof->y);
    Drag(plane, atRoof, atRoof);
    ASSERT_EQ(main->SelectedNodes, std::vector<Node*>{roof});
    main->AssignDoubleNode->trigger();
    ASSERT_EQ(NodeDB::Instance()->GetTwinNodes().size(), 1U);
    // The views pick primary nodes only (a secondary node stands where its node does): the pair
    // goes to the window's selection as it stands.
    Node* twin = NodeDB::Instance()->GetTwinNodes().front();
    main->SelectedNodes = {roof, twin};
    main->AssignJointElement->trigger();
    ASSERT_EQ(ElementDB::Instance()->joints.size(), 1U);
    EXPECT_EQ(ElementDB::Instance()->joints[0]->name, "J1");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

    // Save names both, in the order of the file: the panel's engine line, then the joint's record.
    const std::string note = "These elements lack a material or a section, and the analysis program stops at the "
                             "first of them:\nPanel P1: no property set.\n\nThese joints lack a property set, and "
                             "the analysis program runs without them:\nJoint J1: no property set.";
    main->SaveAs1->trigger();
    EXPECT_EQ(ui.messages, std::vector<std::string>{note});
    const std::string saved = ReadFileText(path);
    EXPECT_NE(saved.find("Element  Panel  P1 B1 B2 A2 A1 !MATERIAL  !THICKNESS  0 0  0  \n"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("GUI_Element  Joint  J1  A1  "), std::string::npos) << saved;

    // File > Open takes the file it saved, naming the two alike; its second save writes the same.
    ui.messages.clear();
    Open();
    ASSERT_NE(main->PlaneView, nullptr);
    EXPECT_EQ(ui.messages, std::vector<std::string>{path + ": " + note});
    ASSERT_EQ(ElementDB::Instance()->panels.size(), 1U);
    ASSERT_EQ(ElementDB::Instance()->joints.size(), 1U);
    EXPECT_EQ(ElementDB::Instance()->panels[0]->properties, nullptr);
    EXPECT_EQ(ElementDB::Instance()->joints[0]->properties, nullptr);
    ui.messages.clear();
    main->SaveAs1->trigger();
    EXPECT_EQ(ui.messages, std::vector<std::string>{note});
    EXPECT_EQ(ReadFileText(path), saved);

    // Run All with the update: the analysis program stops at the panel, the first one named, as
    // its own run of the saved file does.
    ui.messages.clear();
    ui.answers = {true, true};
    main->RunAnalysis->trigger();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{note, "The *.ipt has been updated."}));
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_TRUE(main->LastEngineRunEnd.has_value());
    EXPECT_EQ(main->LastEngineRunEnd->exitCode, 1);
    const std::string stop = "Material: !MATERIAL doesn't exist!\nMaterial assigned error in Element P1!";
    EXPECT_NE(main->LastEngineRunEnd->output.find(stop), std::string::npos) << main->LastEngineRunEnd->output;
    const EngineRun run =
        EngineRun::Run(ReadFileText(path), "frame_damper",
                       {{"frame_damper_eq.txt", ReadFileText(scratch.filePath("frame_damper_eq.txt").toStdString())}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find(stop + "\n"), std::string::npos) << run.err;
}

}  // namespace
