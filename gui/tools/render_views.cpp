// Renders the plane view and the 3-D view of model files to PNG pictures, from each view's own
// framebuffer (what the window would show), for the guides (docs/) and for looking at models without
// opening the program. Needs an X display (run it under xvfb-run, see scripts/render-views.sh).
//
// Usage: korval_render_views OUTPUT_FOLDER MODEL.ipt [MODEL.ipt ...]
// For each model it writes <name>_plane.png (the grid plane holding the most line elements, or
// the first plane when none holds any) and <name>_3d.png (the whole model, turned a little).

#include "base/PlatformUi.h"
#include "files/ModelStores.h"
#include "files/ReadKORVAL.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneChoice.h"
#include "views/GLSetup.h"
#include "views/TChildForm.h"
#include "views/TOpenGLForm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class QuietUi final : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool Confirm(const std::string&, const std::string&) override { return true; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
};

// The plane entry showing the most line elements.
std::string BusiestPlane()
{
    std::string best;
    std::size_t most = 0;
    for (const std::string& entry : ViewPlaneChoice::Entries()) {
        if (!ViewPlaneChoice::Apply(entry).valid) continue;
        const std::size_t count = ElementDB::Instance()->GetViewPlaneLineElements().size();
        if (best.empty() || count > most) {
            best = entry;
            most = count;
        }
    }
    return best;
}

// Shows the window and saves the framebuffer of its GL surface.
bool Save(QWidget& window, QOpenGLWidget* surface, const std::filesystem::path& file)
{
    window.resize(840, 502);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || surface == nullptr) return false;
    const bool saved = surface->grabFramebuffer().save(QString::fromStdString(file.string()));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.string().c_str());
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER MODEL.ipt [MODEL.ipt ...]\n", argv[0]);
        return 2;
    }
    PrepareOpenGL();
    QApplication application(argc, argv);
    StartGlut(argc, argv);
    if (!OpenGLAvailable()) {
        std::fprintf(stderr, "no OpenGL display (run under xvfb-run)\n");
        return 1;
    }
    QuietUi ui;
    PlatformUi::Install(&ui);
    const std::filesystem::path output = argv[1];
    std::filesystem::create_directories(output);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path model = argv[i];
        ModelStores::EmptyAll();
        // The reader leaves its log beside the file it reads: it reads a copy in a scratch folder.
        QTemporaryDir scratch;
        const std::filesystem::path copy = std::filesystem::path(scratch.path().toStdString()) / model.filename();
        std::error_code error;
        std::filesystem::copy_file(model, copy, error);
        ReadKORVAL reader;
        if (error || !reader.ReadFile(copy.string()).completed) {
            std::fprintf(stderr, "could not read %s\n", model.string().c_str());
            ++failures;
            continue;
        }
        const std::string name = model.stem().string();
        TMainForm form;
        form.DisplayNodeTag = 1;
        ViewPlaneChoice::Apply(BusiestPlane());
        {
            TChildForm plane(form);
            form.PlaneView = &plane;
            if (!Save(plane, &plane, output / (name + "_plane.png"))) ++failures;
        }
        {
            // The whole model about 180 pixels across, turned a little.
            float extent = 1.0F;
            for (const Node* node : NodeDB::Instance()->GetPrimaryNodes())
                extent = std::max({extent, std::fabs(node->x), std::fabs(node->y), std::fabs(node->z)});
            TOpenGLForm view(form);
            form.View3D = &view;
            Camera3D camera = view.Camera();
            camera.scale = {180 / extent, 180 / extent, 180 / extent};
            camera.rotation = {10, 20, 0};
            view.SetCamera(camera);
            if (!Save(view, view.Surface(), output / (name + "_3d.png"))) ++failures;
            form.View3D = nullptr;
        }
    }
    ModelStores::EmptyAll();
    PlatformUi::Install(nullptr);
    return failures == 0 ? 0 : 1;
}
