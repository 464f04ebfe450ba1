// The plane view's labels drawn together from the glyph atlases against the same labels drawn one
// by one as bitmaps in the drawing order: the pictures of every example model (all label kinds on,
// masses, supports, extrusions and loads drawn over and under them) and of a crowded frame whose
// labels and members overlap everywhere, as a model and as a deformed shape, must be equal pixel
// for pixel.

#include "views/TChildForm.h"

#include "files/ModelStores.h"
#include "files/ReadKORVAL.h"
#include "main/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/ViewPlaneChoice.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"
#include "views/GLSetup.h"
#include "widgets/GLFont.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class PlaneViewLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
        ModelStores::EmptyAll();
        PlatformUi::Install(&ui);
    }

    void TearDown() override
    {
        view.reset();
        form.reset();
        ModelStores::EmptyAll();
        PlatformUi::Install(nullptr);
    }

    // A main window showing every kind of label.
    void MakeForm()
    {
        form = std::make_unique<TMainForm>();
        form->DisplayNodeTag = 1;
        form->DisplayElementTag = 1;
        form->DisplayElemType = 1;
        form->DisplayElemSec = 1;
        form->DisplayLoadTag = 1;
        form->DisplayREZ = 1;
        form->DisplayREZ_Tag = 1;
        form->DisplayConstraint = 1;
        // Translucent masses and supports blend over the names they cover.
        form->MassColor[3] = 0.5F;
        form->BoundaryConditionColor[3] = 0.6F;
    }

    TChildForm& OpenView()
    {
        view = std::make_unique<TChildForm>(*form);
        form->PlaneView = view.get();
        view->resize(840, 502);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->FormPaint();
        EXPECT_TRUE(view->HasRenderContext());
        return *view;
    }

    // The picture with the labels drawn one by one, and with the labels gathered.
    std::pair<QImage, QImage> BothWays()
    {
        view->BatchLabels = false;
        view->FormPaint();
        const QImage old = view->grabFramebuffer();
        view->BatchLabels = true;
        view->FormPaint();
        const QImage gathered = view->grabFramebuffer();
        return {old, gathered};
    }

    static int DifferentPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size()) return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    }

    RecordingUi ui;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TChildForm> view;
};

TEST_F(PlaneViewLabels, ExampleModelsInEveryPlaneMatchTheBitmapLabels)
{
    const std::filesystem::path examples = TestPaths::Examples();
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() != ".ipt") continue;
        SCOPED_TRACE(entry.path().filename().string());
        view.reset();
        form.reset();
        ModelStores::EmptyAll();
        QTemporaryDir scratch;
        const std::filesystem::path copy =
            std::filesystem::path(scratch.path().toStdString()) / entry.path().filename();
        std::filesystem::copy_file(entry.path(), copy);
        ReadKORVAL reader;
        ASSERT_TRUE(reader.ReadFile(copy.string()).completed);
        ++models;
        MakeForm();
        bool opened = false;
        for (const std::string& plane : ViewPlaneChoice::Entries()) {
            if (!ViewPlaneChoice::Apply(plane).valid || ElementDB::Instance()->GetViewPlaneLineElements().empty())
                continue;
            SCOPED_TRACE(plane);
            if (!opened) OpenView(), opened = true;
            const auto [old, gathered] = BothWays();
            EXPECT_EQ(DifferentPixels(old, gathered), 0);
            // Closer: the labels spread out over the members.
            view->Zoom = {4, 4, 4};
            const auto [oldNear, gatheredNear] = BothWays();
            EXPECT_EQ(DifferentPixels(oldNear, gatheredNear), 0);
            view->Zoom = {1, 1, 1};
        }
    }
    EXPECT_GE(models, 5);
}

// Forty storeys squeezed into the window: names, members, node points, supports and masses all
// overlap.
void BuildCrowdedFrame()
{
    GridDB& grid = *GridDB::Instance();
    grid.gridLines[ViewPlaneYZ] = {0, 6, 12, 18, 24};
    grid.gridLines[ViewPlaneZX].clear();
    for (int s = 0; s <= 40; ++s) grid.gridLines[ViewPlaneZX].push_back(3.0F * s);
    grid.gridLines[ViewPlaneXY] = {0};
    ViewPlaneChoice::Apply("Z - 1");
    ElementDB& elements = *ElementDB::Instance();
    for (int s = 0; s < 40; ++s) {
        const float y0 = 3.0F * s, y1 = y0 + 3.0F;
        for (int i = 0; i <= 4; ++i) elements.AddColumn(2, 6.0F * i, y0, 0, 6.0F * i, y1, 0);
        for (int i = 0; i < 4; ++i) elements.AddBeam(2, 6.0F * i, y1, 0, 6.0F * (i + 1), y1, 0);
    }
    elements.DiscardChanges();
    NodeDB::Instance()->DiscardChanges();
    ViewPlaneChoice::Apply("Z - 1");
    int k = 0;
    for (Node* node : NodeDB::Instance()->GetPrimaryNodes()) {
        if (k % 3 == 0) node->supportFlag = node->supportXY = node->supportYZ = 1;
        if (k % 2 == 0) node->lumpedMass = {1, 1, 1, 0, 0, 0};
        ++k;
    }
}

TEST_F(PlaneViewLabels, CrowdedFrameWithSelectionMarksMatchesTheBitmapLabels)
{
    BuildCrowdedFrame();
    MakeForm();
    ViewPlaneChoice::Apply("Z - 1");
    OpenView();
    Selection& selection = form->ViewSelection();
    for (Node* node : NodeDB::Instance()->GetPrimaryNodes())
        if (node->y < 40) selection.PickedNodes.push_back(node);
    const auto [old, gathered] = BothWays();
    EXPECT_EQ(DifferentPixels(old, gathered), 0);
    // The names did come from the atlases: their textures were made when the labels were drawn.
    ASSERT_NE(view->NodeLabelFont, nullptr);
    ASSERT_NE(view->ElementLabelFont, nullptr);
    EXPECT_NE(view->NodeLabelFont->atlasPages.front().texture, 0U);
    EXPECT_NE(view->ElementLabelFont->atlasPages.front().texture, 0U);
    view->Zoom = {6, 6, 6};
    view->Pan = {-8, -10, 0};
    const auto [oldNear, gatheredNear] = BothWays();
    EXPECT_EQ(DifferentPixels(oldNear, gatheredNear), 0);
}

TEST_F(PlaneViewLabels, DeformedShapeOfTheCrowdedFrameMatchesTheBitmapLabels)
{
    // Node names at the nodes' displayed positions, swayed more the higher they are, with the
    // supports left where they stand and the masses following the nodes.
    BuildCrowdedFrame();
    for (Node* node : NodeDB::Instance()->GetPrimaryNodes()) {
        node->displayX = node->x + 0.013F * node->y;
        node->displayY = node->y - 0.002F * node->y;
        node->displayZ = node->z;
    }
    MakeForm();
    ViewPlaneChoice::Apply("Z - 1");
    form->MODEL_VIEW = 0;
    form->DEFORMED_SHAPE_VIEW = 1;
    OpenView();
    const auto [old, gathered] = BothWays();
    EXPECT_EQ(DifferentPixels(old, gathered), 0);
    view->Zoom = {5, 5, 5};
    view->Pan = {-6, -4, 0};
    const auto [oldNear, gatheredNear] = BothWays();
    EXPECT_EQ(DifferentPixels(oldNear, gatheredNear), 0);
}

}  // namespace
