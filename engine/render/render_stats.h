#pragma once
// What the renderer did in its last frame; benchmarks and tests read it.
namespace engine {

struct RenderStats {
    int drawCalls = 0;  // the 3D picture: sky, meshes, effects, post-processing passes
    int triangles = 0;
    int meshRenderers = 0;  // visible renderers drawn
    int shadowDrawCalls = 0;
    int uiDrawCalls = 0;  // ImGui's draw commands over the picture
    int particles = 0;
    int lines = 0;
    int labels = 0;
    double gpuMilliseconds = 0;  // whole frame, finish included

    // Most draw calls a frame of the derby may cost on the phone path (OpenGL ES 3.0,
    // quality 0), shadows and UI included; bench_render_derby reports against it.
    static constexpr int kPhoneDrawCallBudget = 60;

    int totalDrawCalls() const { return drawCalls + shadowDrawCalls + uiDrawCalls; }

    static RenderStats& lastFrame() {
        static RenderStats stats;
        return stats;
    }
};

}  // namespace engine
