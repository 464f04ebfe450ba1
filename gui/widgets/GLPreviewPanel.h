#pragma once

#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <string>

struct BitmapFont;

// An OpenGL drawing that fills a panel of a window (the dialogs' previews and curve plots): the
// set-up they share, the drawing left to a derived class's paintGL.
//
// The program draws with the fixed-function pipeline, so every GL widget asks for a compatibility
// profile (SurfaceFormat). A host makes its drawing in three steps, the same everywhere, which
// StartHost takes in one call:
//   if (!PlatformDrawsOpenGL()) -> Host::Plain:     stay a plain widget and say nothing (offscreen);
//   if (!ContextCanBeMade())    -> Host::NoContext: NoContextText(code) shown once, stay empty;
//   else                        -> Host::Draws:     new Derived(host, ...) fills the host (no margins).
//
// The label font belongs to the context: it is made in initializeGL (the context current) and
// freed when the context is about to be destroyed (a move to another window makes a new context
// and so a new font) or with the widget, whichever comes first. LabelFont() is null before the
// first initializeGL and when no font could be made; the label functions then draw nothing.
class GLPreviewPanel : public QOpenGLWidget {
public:
    // A compatibility-profile OpenGL context of at least the version, 24 depth bits, 8 bits a
    // colour, double buffered. The previews ask for 1.1, the model views and the plot panel for 2.1.
    static QSurfaceFormat SurfaceFormat(int major, int minor);
    // Whether the platform draws OpenGL windows at all (not the offscreen, minimal or vnc one).
    static bool PlatformDrawsOpenGL();
    // Whether a context of SurfaceFormat(1, 1) that the fixed-function drawing can use (neither
    // OpenGL ES nor a core profile) can be made now.
    static bool ContextCanBeMade();
    // The message of a panel whose context cannot be made; code is the panel's one-letter code.
    static std::string NoContextText(char code);
    // The check of the hosts' second step: ContextCanBeMade, unless a test puts another probe
    // in its place.
    static bool (*ContextProbe)();
    // The host's three steps above, the message shown through the platform layer; probe is the
    // context check.
    enum class Host { Plain, NoContext, Draws };
    static Host StartHost(char code, bool (*probe)() = ContextProbe);

    // A panel of SurfaceFormat(1, 1) filling the host (a layout without margins, the host's only
    // one), with an "Arial" label font of the pixel height.
    GLPreviewPanel(QWidget* host, int fontHeight);
    ~GLPreviewPanel() override;

protected:
    void initializeGL() override;
    BitmapFont* LabelFont() const { return font_; }

private:
    void ReleaseFont();

    int fontHeight_;
    BitmapFont* font_ = nullptr;
};
