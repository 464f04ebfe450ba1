#pragma once

// A 3-D view on a small frame built in the stores, for tests that hold its kept pictures against
// its reference drawing, which sends everything in immediate mode at every frame: the pixels of
// both drawings and the pick maps of both.

#include "main/TMainForm.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "records/ShapeSectionFlyweight.h"
#include "views/GLSetup.h"
#include "views/TOpenGLForm.h"

#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A display setting applied to the main window, by name, for tables of settings.
struct DisplayCase {
    const char* name;
    std::function<void(TMainForm&)> set;
};

// A change made straight in the stores or the main window, by name (Fixture: the test's fixture).
template <class Fixture>
struct ChangeCase {
    const char* name;
    std::function<void(Fixture&)> change;
};

class ReferenceViewGLTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        ClearStores();
        GridDB* grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines.clear();
        grid->gridLines[ViewPlaneYZ] = {0, 6, 12};  // X
        grid->gridLines[ViewPlaneZX] = {0, 4, 8};   // Y
        grid->gridLines[ViewPlaneXY] = {0, 5};      // Z
        grid->scale = 0.05;
        grid->ComputeBoundingBox();
        BuildFrame();

        main = std::make_unique<TMainForm>();
        ChooseView(*main);
        view = std::make_unique<TOpenGLForm>(*main);
        view->resize(420, 380);
        Camera3D camera = view->Camera();
        camera.scale = {24, 24, 24};
        camera.rotation = {12, 28, 0};
        camera.pan = {-20, 10, 0};
        view->SetCamera(camera);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
        ASSERT_TRUE(view->HasContext());
        Shown();
    }

    void TearDown() override
    {
        view.reset();
        main.reset();
        ClearStores();
        sections.clear();
    }

    static void ClearStores()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        ConstraintDB::Instance()->Clear();
    }

    Node* AddNode(float x, float y, float z)
    {
        auto node = std::make_unique<Node>(NodeDB::Instance()->GetNodeCount() + 1, x, y, z);
        node->name = "N" + std::to_string(NodeDB::Instance()->GetNodeCount() + 1);
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    LineElement* AddMember(ElementType kind, Node* a, Node* b, SectionFlyweight* section)
    {
        LineElement* element =
            ElementDB::Instance()->AddLineElementByMemberType(std::make_unique<LineElement>(kind, a, b));
        if (section != nullptr) element->SetSection(section);
        return element;
    }

    // The model the view shows, built in the stores before the view is made.
    virtual void BuildFrame() = 0;
    // What the main window shows, set before the view is made.
    virtual void ChooseView(TMainForm& /*main*/) {}
    // Called once the view has its context.
    virtual void Shown() {}

    QImage Frame(bool reference)
    {
        view->SetReferenceDrawing(reference);
        return view->Surface()->grabFramebuffer();
    }

    // Both drawings of what the view shows now, and how many pixels differ.
    int Mismatch()
    {
        const QImage kept = Frame(false);
        const QImage reference = Frame(true);
        view->SetReferenceDrawing(false);
        int differing = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x) differing += kept.pixel(x, y) != reference.pixel(x, y);
        return differing;
    }

    // Every map of a pick, both ways.
    using Maps = std::vector<PickMap3D>;
    Maps Pick(bool reference, const std::function<void()>& pick)
    {
        view->SetReferenceDrawing(reference);
        pick();
        view->SetReferenceDrawing(false);
        Maps maps;
        for (int k = 0; k < 3 * TOpenGLForm::kMapKinds; ++k) maps.push_back(view->PickMap(k));
        return maps;
    }

    // Bands and windows over each rectangle (press point, then release point), both ways.
    void ExpectReferenceRectanglePicks(std::span<const std::array<double, 4>> rectangles)
    {
        for (const auto& r : rectangles) {
            SCOPED_TRACE(::testing::Message() << r[0] << ", " << r[1] << " to " << r[2] << ", " << r[3]);
            const auto band = [&] { view->PickRectangle(r[0], r[1], r[2], r[3]); };
            EXPECT_EQ(Pick(false, band), Pick(true, band));
            const auto window = [&] { view->PickWindow(r[0], r[1], r[2], r[3]); };
            EXPECT_EQ(Pick(false, window), Pick(true, window));
        }
    }

    // Points picked over a grid from (from, from), dx and dy apart, both ways: the maps must agree.
    // Returns how many of the picks hit something (as hit tells from the reference maps); stops at
    // the first pick whose maps differ.
    int ExpectReferencePointPicks(int from, int dx, int dy, const std::function<bool(const Maps&)>& hit)
    {
        int hits = 0;
        for (int y = from; y < view->height(); y += dy)
            for (int x = from; x < view->width(); x += dx) {
                const auto pick = [&] { view->PickPoint(x, y); };
                const Maps reference = Pick(true, pick);
                if (Pick(false, pick) != reference) {
                    ADD_FAILURE() << "the maps of the point " << x << ", " << y << " differ";
                    return hits;
                }
                hits += hit(reference) ? 1 : 0;
            }
        return hits;
    }

    // Each change, made on top of the ones before, alters the picture, and the kept drawing still
    // equals the reference one.
    template <class Fixture>
    static void ExpectEachChangeShows(Fixture& t, std::span<const ChangeCase<Fixture>> cases)
    {
        for (const ChangeCase<Fixture>& c : cases) {
            SCOPED_TRACE(c.name);
            const QImage before = t.Frame(false);
            c.change(t);
            EXPECT_NE(t.Frame(false), before);
            EXPECT_EQ(t.Mismatch(), 0);
        }
    }

    RecordingUi ui;
    std::vector<std::unique_ptr<SectionFlyweight>> sections;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TOpenGLForm> view;
};
