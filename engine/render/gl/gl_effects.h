#pragma once
// Particles and line strips, rebuilt on the CPU each frame into one streaming buffer.
#include <vector>

#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/render_view.h"

namespace engine {

class LineRenderer;
class ParticleSystem;

class GlEffects {
public:
    ~GlEffects();
    bool Init();
    // Draws in the bound framebuffer with depth test on and no depth writes. Returns the
    // number of draw calls made.
    int Draw(const std::vector<ParticleSystem*>& particles, const std::vector<LineRenderer*>& lines,
             const Matrix4& viewProj, const RenderView& view, bool direct, int* particleCount);

private:
    struct Vertex {
        float pos[3];
        float uv[2];
        float color[4];
    };
    void Quad(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb);
    int Flush(std::vector<Vertex>& verts, bool round, bool additive, const Matrix4& viewProj, bool direct);
    GlShader shader_;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine
