#pragma once
// What a front end gives the main loop: events in, pictures and sound out. The headless
// run uses none; the windowed game plugs the SDL2 + OpenGL + OpenAL one in
// (engine/app/sdl/, library engine_client).
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class World;

// Which OpenGL the window asks for. Automatic: desktop 3.3, else ES 3.0 where the platform
// offers only that (and ES 3.0 straight away on Android).
enum class GlApi { Automatic, Desktop, Es };

struct FrontendOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;  // render without a window (screenshots, CI)
    bool touch = false;      // show phone controls on a desktop
    std::string title = "Blockbrawl";
    GlApi glApi = defaultGlApi;

    // What front ends built without naming an API get: the command line's --gles.
    static inline GlApi defaultGlApi = GlApi::Automatic;
};

class Frontend {
public:
    virtual ~Frontend() = default;
    virtual bool Init(const FrontendOptions& options) = 0;  // false: no display; caller goes headless
    // Feeds engine::Input from window events; false when the player closed the window.
    virtual bool PollEvents() = 0;
    virtual void Render(World& world) = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& png) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace engine
