#pragma once
// The windowed front end: SDL2 window (or SDL's offscreen driver through EGL), OpenGL 3.3
// core or OpenGL ES 3.0 (FrontendOptions::glApi) through libepoxy, the GL renderer, ImGui
// drawing of the UI tree and SDL input.
#include <memory>

#include "engine/app/frontend.h"
#include "engine/render/png.h"

namespace engine {

class GlRenderer;

class SdlFrontend : public Frontend {
public:
    SdlFrontend();
    ~SdlFrontend() override;
    bool Init(const FrontendOptions& options) override;
    bool PollEvents() override;
    void Render(World& world) override;
    bool SaveScreenshot(const std::filesystem::path& png) override;
    void Shutdown() override;

    // The last rendered frame, top row first.
    Image ReadFrame() const;
    GlRenderer* renderer();
    bool offscreen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::unique_ptr<Frontend> CreateSdlFrontend();

}  // namespace engine
