#pragma once
// What the renderer did in its last frame; benchmarks and tests read it.
namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshRenderers = 0;  // visible renderers drawn
    int shadowDrawCalls = 0;
    int particles = 0;
    int lines = 0;
    int labels = 0;
    double gpuMilliseconds = 0;  // whole frame, finish included

    static RenderStats& lastFrame() {
        static RenderStats stats;
        return stats;
    }
};

}  // namespace engine
