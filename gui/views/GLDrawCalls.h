#pragma once

// Small immediate-mode helpers shared by the 3-D view's drawing files.

#include <GL/gl.h>

#include <array>

namespace gldraw {

inline void Color(const std::array<float, 3>& c, float alpha = 1.0F) { glColor4f(c[0], c[1], c[2], alpha); }
inline void Color(const std::array<float, 4>& c) { glColor4f(c[0], c[1], c[2], c[3]); }
inline void Vertex(const std::array<float, 3>& p) { glVertex3f(p[0], p[1], p[2]); }

// Translucent drawing (source alpha over what is there) on or off.
inline void Blend(bool on)
{
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

}  // namespace gldraw
