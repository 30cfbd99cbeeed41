#pragma once
// Post-processing: bloom from the bright parts, ACES tone mapping, FXAA.
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_target.h"

namespace engine {

class GlPost {
public:
    bool Init();
    // Reads the HDR scene texture and writes the finished picture into the currently
    // bound framebuffer at the given pixel viewport.
    void Apply(const GlTarget& hdr, GLuint outFbo, int x, int y, int w, int h);
    int drawCalls() const { return 5; }

private:
    GlShader bright_, blur_, composite_, fxaa_;
    GlTarget half_, blurA_, blurB_, ldr_;
    GLuint vao_ = 0;
};

}  // namespace engine
