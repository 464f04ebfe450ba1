// 3-D view benchmark: frames per second of the 3-D perspective view and the time of its picks on
// a large frame, with Mesa's software renderer under Xvfb.
//
// The frame is the one the model-file benchmark builds (ModelFileFrame.h: storeys of 10 x 10
// bays, beams both ways; 30 storeys make 10,230 line elements), built straight into the model
// stores. The view (its own 662 x 574 pixels) shows the whole frame, turned a little, and paints
// it repeatedly:
//   paint          frames per second without labels
//   paint+labels   frames per second with node and element names shown
//   point pick     one point pick at the projected pixel of a node on the front of the frame
//   window pick    one window pick around the lowest storey (five selection passes)
//
// Usage (in a Release build folder, see docs/benchmarks.md):
//   xvfb-run -a -s "-screen 0 1600x1200x24" ./view3d_bench [--storeys N] [--bays B] [--frames F]
//                                                        [--picture FILE.png]
// --picture writes the frame with names shown, to compare two builds' pictures pixel for pixel.

#include "ModelFileFrame.h"
#include "base/PlatformUi.h"
#include "main/TMainForm.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "views/GLSetup.h"
#include "views/TOpenGLForm.h"
#include "views/View3DMath.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class SilentUi final : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    bool Confirm(const std::string&, const std::string&) override { return true; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ClearStores()
{
    ElementDB::Instance()->Clear();
    NodeDB::Instance()->Clear();
    ConstraintDB::Instance()->Clear();
    LoadCaseFactory::Instance()->Clear();
    AnalysisFactory::Instance()->Clear();
    SectionFlyweightFactory::Instance()->Clear();
    MaterialFlyweightFactory::Instance()->Clear();
    GridDB::Instance()->Reset();
}

}  // namespace

int main(int argc, char** argv)
{
    int storeys = 30;
    int bays = 10;
    int frames = 20;
    std::string picture;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--storeys")
            storeys = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--bays")
            bays = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--frames")
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--picture")
            picture = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: view3d_bench [--storeys N] [--bays B] [--frames F] [--picture FILE]\n");
            return 2;
        }
    }
    PrepareOpenGL();
    QApplication application(argc, argv);
    StartGlut(argc, argv);
    if (!OpenGLAvailable()) {
        std::fprintf(stderr, "no OpenGL on this platform (run under xvfb-run)\n");
        return 1;
    }
    SilentUi ui;
    PlatformUi::Install(&ui);
    int status = 0;
    {
        const bench::Counts counts = bench::BuildFrame(storeys, bays);
        GridDB* grid = GridDB::Instance();
        grid->ComputeBoundingBox();
        const float extentX = grid->gridBoxExtent[0], extentY = grid->gridBoxExtent[1];
        const float largest = std::max({extentX, extentY, grid->gridBoxExtent[2], 1.0F});

        TMainForm form;
        TOpenGLForm view(form);
        form.View3D = &view;
        // The whole frame about 420 eye units across, turned a little.
        Camera3D camera = view.Camera();
        camera.scale = {420 / largest, 420 / largest, 420 / largest};
        camera.rotation = {10, 20, 0};
        view.SetCamera(camera);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view) || !view.HasContext()) {
            std::fprintf(stderr, "the 3-D view has no OpenGL context\n");
            return 1;
        }
        const int width = view.width(), height = view.height();
        const auto fps = [&](bool labels) {
            form.DisplayNodeTag = form.DisplayElementTag = labels ? 1 : 0;
            // Each frame is asked for as the window asks (FormPaint merges requests until the frame
            // is drawn) and the events are handled until the window has drawn and shown it, so
            // every request is one whole frame on the screen.
            const auto frame = [&view] {
                view.FormPaint();
                while (view.FramePending()) QCoreApplication::processEvents(QEventLoop::AllEvents);
            };
            frame();
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f) frame();
            // Reading the last frame back waits until the renderer has finished every frame.
            (void)view.Surface()->grabFramebuffer();
            return frames / Seconds(std::chrono::steady_clock::now() - start);
        };
        const double plain = fps(false);
        const double labelled = fps(true);
        if (!picture.empty() && !view.Surface()->grabFramebuffer().save(QString::fromStdString(picture))) {
            std::fprintf(stderr, "cannot write %s\n", picture.c_str());
            status = 1;
        }
        form.DisplayNodeTag = form.DisplayElementTag = 0;
        view.FormPaint();

        const auto time = [](auto&& pick) {
            const auto start = std::chrono::steady_clock::now();
            pick();
            return Seconds(std::chrono::steady_clock::now() - start) * 1000.0;
        };
        // A node half-way up the front corner column, and the lowest storey's corners on screen.
        constexpr float kBay = 6.0F, kStorey = 3.5F;
        QPointF at;
        ProjectToClient(camera, extentX, extentY, width, height, QVector3D(0, kStorey * (storeys / 2), 0), at);
        const double point = time([&] { view.PickPoint(at.x(), at.y()); });
        const std::size_t pointNodes = view.PickMap(TOpenGLForm::NodeMap).size();

        double left = width, right = 0, top = height, bottom = 0;
        for (float x : {0.0F, kBay * bays})
            for (float y : {0.0F, kStorey})
                for (float z : {0.0F, kBay * bays}) {
                    QPointF corner;
                    ProjectToClient(camera, extentX, extentY, width, height, QVector3D(x, y, z), corner);
                    left = std::min(left, corner.x());
                    right = std::max(right, corner.x());
                    top = std::min(top, corner.y());
                    bottom = std::max(bottom, corner.y());
                }
        left = std::max(1.0, left - 4);
        right = std::min(width - 1.0, right + 4);
        top = std::max(1.0, top - 4);
        bottom = std::min(height - 1.0, bottom + 4);
        const double window = time([&] { view.PickWindow(left, top, right, bottom); });
        const std::size_t windowElements = view.PickMap(TOpenGLForm::LineMap).size();

        std::printf("3-D view, %d storeys of %d x %d bays, %zu line elements, %zu nodes, %d x %d pixels\n", storeys,
                    bays, bays, counts.elements, counts.nodes, width, height);
        std::printf("  paint          %8.2f frames/s\n", plain);
        std::printf("  paint+labels   %8.2f frames/s\n", labelled);
        std::printf("  point pick     %8.1f ms (%zu node picked)\n", point, pointNodes);
        std::printf("  window pick    %8.1f ms (%zu line elements inside)\n", window, windowElements);
        // The kept geometry against the model records it is made from (their own sizes only,
        // without the strings and vectors they hold).
        const double kept = static_cast<double>(view.RetainedBytes()) / (1 << 20);
        const double records =
            static_cast<double>(counts.elements * sizeof(LineElement) + counts.nodes * sizeof(Node)) / (1 << 20);
        std::printf("  kept geometry  %8.1f MB (member and node records %.1f MB)\n", kept, records);
        if (pointNodes != 1 || windowElements == 0) status = 1;
        form.View3D = nullptr;
    }
    ClearStores();
    PlatformUi::Install(nullptr);
    return status;
}
