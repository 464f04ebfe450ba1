// Plane-view benchmark: frames per second of the plane view and the time of its picks on a large
// frame, with Mesa's software renderer under Xvfb.
//
// The frame is the one the model benchmark writes: a plane frame in the X-Y plane of 4 bays
// (5 columns and 4 beams a storey) with as many storeys as N elements need; here it is built
// straight into the model stores. The view (840 x 502 pixels, zoom 1) paints it repeatedly:
//   paint          frames per second without labels
//   paint+labels   frames per second with node and element names shown
//   label memory   what the labels hold: the gathered labels' arrays and the fonts' glyph
//                  atlases (their textures hold as many texels again)
//   point pick     one point pick at a node
//   window pick    one window pick around the lowest storey (five selection passes)
//
// Usage (in a Release build folder, see docs/benchmarks.md):
//   xvfb-run -a -s "-screen 0 1600x1200x24" ./plane_view_bench [--elements N] [--frames F]

#include "base/PlatformUi.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"

#include <QApplication>
#include <QTest>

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

constexpr int kBays = 4;
constexpr float kBay = 6.0F;
constexpr float kStorey = 3.0F;

long BuildFrame(long elements)
{
    const long storeys = std::max(1L, (elements + 2 * kBays) / (2 * kBays + 1));
    GridDB& grid = *GridDB::Instance();
    grid.gridLines[ViewPlaneYZ].clear();
    for (int i = 0; i <= kBays; ++i) grid.gridLines[ViewPlaneYZ].push_back(kBay * static_cast<float>(i));
    grid.gridLines[ViewPlaneZX].clear();
    for (long s = 0; s <= storeys; ++s) grid.gridLines[ViewPlaneZX].push_back(kStorey * static_cast<float>(s));
    grid.gridLines[ViewPlaneXY] = {0};
    ViewPlaneChoice::Apply("Z - 1");
    ElementDB& store = *ElementDB::Instance();
    for (long s = 0; s < storeys; ++s) {
        const float y0 = kStorey * static_cast<float>(s), y1 = y0 + kStorey;
        for (int i = 0; i <= kBays; ++i) store.AddColumn(2, kBay * i, y0, 0, kBay * i, y1, 0);
        for (int i = 0; i < kBays; ++i) store.AddBeam(2, kBay * i, y1, 0, kBay * (i + 1), y1, 0);
    }
    store.DiscardChanges();
    NodeDB::Instance()->DiscardChanges();
    ViewPlaneChoice::Apply("Z - 1");
    return storeys;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    long elements = 10000;
    int frames = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--elements")
            elements = std::atol(argv[i + 1]);
        else if (option == "--frames")
            frames = std::atoi(argv[i + 1]);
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
    {
        const long storeys = BuildFrame(elements);
        TMainForm form;
        TChildForm view(form);
        view.resize(840, 502);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) return 1;
        const auto fps = [&](bool labels) {
            form.DisplayNodeTag = form.DisplayElementTag = labels ? 1 : 0;
            view.FormPaint();
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f) view.FormPaint();
            // Reading the last frame back waits until the renderer has finished every frame.
            (void)view.grabFramebuffer();
            return frames / Seconds(std::chrono::steady_clock::now() - start);
        };
        const double plain = fps(false);
        const double labelled = fps(true);
        const std::size_t labelBytes = view.LabelMemoryBytes();
        form.DisplayNodeTag = form.DisplayElementTag = 0;
        view.FormPaint();

        const auto time = [](auto&& pick) {
            const auto start = std::chrono::steady_clock::now();
            pick();
            return Seconds(std::chrono::steady_clock::now() - start) * 1000.0;
        };
        const double point = time([&] { view.PickPoint(420, 251); });
        const double window = time([&] { view.PickWindow(10, 400, 830, 501); });

        std::printf("plane view, %ld storeys x %d bays, %ld line elements, 840 x 502 pixels\n", storeys, kBays,
                    static_cast<long>(ElementDB::Instance()->GetAllLineElements().size()));
        std::printf("  paint          %8.2f frames/s\n", plain);
        std::printf("  paint+labels   %8.2f frames/s\n", labelled);
        std::printf("  label memory   %8.1f KiB (gathered labels and glyph atlases)\n", labelBytes / 1024.0);
        std::printf("  point pick     %8.1f ms\n", point);
        std::printf("  window pick    %8.1f ms (%zu line elements inside)\n", window, view.PickNames[0].size());
    }
    ElementDB::Instance()->Clear();
    NodeDB::Instance()->Clear();
    PlatformUi::Install(nullptr);
    return 0;
}
