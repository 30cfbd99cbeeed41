#pragma once
// ImGui's GL back end for the context's flavour: the desktop build (GLSL 3.30) or the same
// code compiled for OpenGL ES 3 (GLSL ES 3.00), picked once the context exists.
struct ImDrawData;

namespace engine {

enum class GlFlavour;

class ImGuiGlBackend {
public:
    bool Init(GlFlavour flavour);
    void Shutdown();
    void NewFrame();
    void RenderDrawData(ImDrawData* data);
    bool started() const { return started_; }

private:
    bool es_ = false;
    bool started_ = false;
};

}  // namespace engine
