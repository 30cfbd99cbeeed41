#pragma once
// The one seam between the game executable and the front end library: the windowed build
// links the SDL/GL one, a build without the client library links a stand-in that says so.
#include <memory>

#include "engine/app/frontend.h"
#include "engine/app/headless_loop.h"
#include "engine/app/script_runner.h"
#include "engine/audio/audio_backend.h"
#include "engine/render/icon_renderer.h"

namespace engine {
class World;
}

namespace game {

// A window (or an offscreen frame when options.offscreen); null when none can be made.
std::unique_ptr<engine::Frontend> MakeFrontend(const engine::FrontendOptions& options);
engine::RunSummary RunWithWindow(engine::World& world, engine::Frontend& frontend,
                                 const engine::LoopLimits& limits);
// The sound device's backend; null without one (the null backend stays).
std::shared_ptr<engine::AudioBackend> MakeAudioBackend();
// Draws block icons with the front end's GL context; null without a front end.
std::unique_ptr<engine::IconRenderer> MakeIconRenderer();
// Renders `frames` frames offscreen and writes the last as PNG; 0 on success.
// beforeFirstFrame runs once the offscreen context exists (icons are drawn there).
int TakeScreenshot(engine::World& world, const std::string& path, int frames, int width, int height,
                   float frameTime, const std::function<void()>& beforeFirstFrame);

}  // namespace game
