#pragma once

#include "dialogs/SectionOutline.h"

#include <QImage>
#include <QWidget>

#include <array>

// The section dialog's preview: an OpenGL drawing (compatibility profile, OpenGL 1.1) of a
// SectionOutline::Picture on a white background, fitted into the panel, with the local axes and
// their labels "Z" and "Y". On a platform without OpenGL (offscreen) it is a plain widget that
// keeps the picture and draws nothing; when OpenGL is expected but no context can be made it
// shows "P像點格式選取失敗!!" once and stays empty.
class SectionPanel : public QWidget {
    Q_OBJECT

public:
    explicit SectionPanel(QWidget* parent = nullptr);
    ~SectionPanel() override;

    // Draws the picture in the colour (red, green, blue in 0..1) now and on every repaint until
    // the next call.
    void Draw(const SectionOutline::Picture& picture, const std::array<float, 3>& color);
    const SectionOutline::Picture& LastPicture() const { return picture_; }
    // Whether an OpenGL context draws the panel.
    bool HasContext() const;
    // The panel's pixels as drawn (a null image without a context).
    QImage Grab();

private:
    SectionOutline::Picture picture_;
    std::array<float, 3> color_{1.0f, 0.0f, 1.0f};
    class GLArea;
    GLArea* area_ = nullptr;
};
