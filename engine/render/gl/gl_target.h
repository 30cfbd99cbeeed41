#pragma once
// An offscreen framebuffer: one colour texture and an optional depth buffer.
#include <epoxy/gl.h>

#include "engine/render/png.h"

namespace engine {

class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget() { Release(); }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // Re-creates the buffers when size or format changed; false when incomplete.
    bool Ensure(int width, int height, GLenum colorFormat, bool depth, bool linearFilter = true);
    void Bind() const;
    void Release();

    // Rows top to bottom (flipped from GL's bottom-up order).
    Image Read() const;

    GLuint fbo() const { return fbo_; }
    GLuint color() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    GLenum format_ = 0;
    bool hasDepth_ = false;
};

}  // namespace engine
