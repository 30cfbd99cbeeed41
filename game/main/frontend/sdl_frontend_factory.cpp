/*
 * Fills the front end factory with the SDL window, the OpenAL sound backend and the GL icon
 * renderer. Each function hands its work to one engine call and returns interface types, so
 * callers needn't include the headers of these libraries.
 */
#include "engine/app/sdl/screenshot.h"
#include "engine/app/sdl/sdl_frontend.h"
#include "engine/app/sdl/windowed_loop.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/render/gl/gl_icon_renderer.h"
#include "game/main/frontend_factory.h"

namespace game {

std::unique_ptr<engine::Frontend> MakeFrontend(const engine::FrontendOptions& options) {
    auto frontend = engine::CreateSdlFrontend();
    // A front end that fails to start is destroyed here, and the caller gets null and can try
    // other options or run headless.
    if (!frontend->Init(options)) return nullptr;
    return frontend;
}

engine::RunSummary RunWithWindow(engine::World& world, engine::Frontend& frontend,
                                 const engine::LoopLimits& limits) {
    return engine::RunWindowed(world, frontend, limits);
}

std::shared_ptr<engine::AudioBackend> MakeAudioBackend() {
    return engine::CreateOpenAlBackend();
}

std::unique_ptr<engine::IconRenderer> MakeIconRenderer() {
    return engine::GlIconRenderer::Create();
}

int TakeScreenshot(engine::World& world, const std::string& path, int frames, int width, int height,
                   float frameTime, const std::function<void()>& beforeFirstFrame) {
    engine::ScreenshotOptions o;
    o.output = path;
    o.frames = frames;
    o.width = width;
    o.height = height;
    o.frameTime = frameTime;
    o.beforeFirstFrame = beforeFirstFrame;
    return engine::RunScreenshot(world, o);
}

}  // namespace game
