/*
 * Turns particles and line segments into camera-facing quads on the CPU and draws them with at
 * most three calls. Draw sorts the quads into strips, blended and additive lists through Quad,
 * then passes each list to Flush, which uploads it into the one shared vertex buffer and empties
 * it. Init has to succeed with a GL context current before Draw is used. The caller enables
 * blending and sets the depth state; Draw only switches the blend function and puts ordinary alpha
 * blending back at the end.
 */
#include "engine/render/gl/gl_effects.h"

#include <cstddef>

#include "engine/render/gl/gl_shaders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

GlEffects::~GlEffects() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlEffects::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the layout and the buffer it reads from, so Flush only has to
    // refill the buffer.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    // Location 1 is skipped: GlMeshCache puts normals there, and these vertices have none.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return shader_.Build("effects", glsl::kEffectVertex, glsl::kEffectFragment);
}

void GlEffects::Quad(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca,
                     Color cb) {
    auto V = [&](Vector3 p, float u, float v, Color col) {
        out.push_back({{p.x, p.y, p.z}, {u, v}, {col.r, col.g, col.b, col.a}});
    };
    // a-b along the start edge, d-c along the end edge.
    V(a, 0, 0, ca), V(b, 0, 1, ca), V(c, 1, 1, cb);
    // Both triangles share the diagonal a-c. The colour changes only along u, from ca at u = 0 to
    // cb at u = 1.
    V(a, 0, 0, ca), V(c, 1, 1, cb), V(d, 1, 0, cb);
}

int GlEffects::Flush(std::vector<Vertex>& verts, bool round, bool additive, const Matrix4& viewProj,
                     bool direct) {
    // An empty list costs no draw and returns 0, so the sum in Draw counts real calls.
    if (verts.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Giving the buffer a whole new store lets the driver avoid waiting for an earlier draw that
    // still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    shader_.Use();
    shader_.Set("uViewProj", viewProj);
    shader_.Set("uRound", round ? 1 : 0);
    shader_.Set("uDirect", direct ? 1 : 0);
    shader_.Set("uBoost", additive ? 3.0f : 1.0f);
    // Additive blending leaves the background at full strength and adds to it, so the order of
    // such quads does not matter; alpha blending covers what lies beneath.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glBindVertexArray(0);
    verts.clear();
    return 1;
}

int GlEffects::Draw(const std::vector<ParticleSystem*>& particles, const std::vector<LineRenderer*>& lines,
                    const Matrix4& viewProj, const RenderView& view, bool direct, int* particleCount) {
    // The camera's own axes span the particle quads, so they lie parallel to the view plane.
    const Vector3 right = view.rotation * math::Right();
    const Vector3 up = view.rotation * math::Up();
    int calls = 0, count = 0;
    std::vector<Vertex> blended, additive, strips;
    for (ParticleSystem* ps : particles) {
        auto& out = ps->settings.additive ? additive : blended;
        for (const Particle& p : ps->particles()) {
            float s = ps->SizeOf(p) * 0.5f;
            Color c = ps->ColorOf(p);
            Vector3 r = right * s, u = up * s;
            Quad(out, p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, c, c);
            ++count;
        }
    }
    for (LineRenderer* line : lines) {
        std::vector<Vector3> pts = line->WorldPositions();
        // One point makes no segment. This also keeps total at 1 or more for the divisions below.
        if (pts.size() < 2) continue;
        const float total = static_cast<float>(pts.size() - 1);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // With 5 points total is 4, so the segment at i = 1 runs from 0.25 to 0.5 of the
            // strip.
            float t0 = static_cast<float>(i) / total, t1 = static_cast<float>(i + 1) / total;
            Vector3 a = pts[i], b = pts[i + 1];
            Vector3 dir = b - a;
            // Perpendicular to both the segment and the line of sight from its midpoint, so the
            // ribbon turns its flat side to the camera.
            Vector3 side = math::Normalized(glm::cross(dir, view.position - (a + b) * 0.5f));
            // The cross product vanishes for two equal points or a segment seen end-on. A result
            // shorter than 0.5 is no unit vector, so the camera's right axis stands in.
            if (glm::length(side) < 0.5f) side = right;
            float w0 = math::LerpUnclamped(line->startWidth, line->endWidth, t0) * 0.5f;
            float w1 = math::LerpUnclamped(line->startWidth, line->endWidth, t1) * 0.5f;
            auto mix = [&](float t) {
                const Color& s = line->startColor;
                const Color& e = line->endColor;
                return Color{s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t, s.b + (e.b - s.b) * t,
                             s.a + (e.a - s.a) * t};
            };
            Quad(strips, a - side * w0, a + side * w0, b + side * w1, b - side * w1, mix(t0), mix(t1));
        }
    }
    calls += Flush(strips, false, true, viewProj, direct);
    calls += Flush(blended, true, false, viewProj, direct);
    // Additive particles go last, so the blended ones cannot cover their glow.
    calls += Flush(additive, true, true, viewProj, direct);
    // Added rather than assigned, so several views in one frame sum up in the caller's counter.
    if (particleCount) *particleCount += count;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return calls;
}

}  // namespace engine
