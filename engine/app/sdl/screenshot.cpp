/*
 * Draws a world into an offscreen front end for a set number of frames and saves the last one as
 * PNG, returning a process-style exit code.
 */
#include "engine/app/sdl/screenshot.h"

#include <algorithm>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

int RunScreenshot(World& world, const ScreenshotOptions& options) {
    SdlFrontend frontend;
    FrontendOptions fo;
    fo.offscreen = true;
    fo.width = std::clamp(options.width, 16, 8192);
    fo.height = std::clamp(options.height, 16, 8192);
    if (!frontend.Init(fo)) {
        Log::Error("Screenshot: no OpenGL context could be made");
        return 1;
    }
    if (options.beforeFirstFrame) options.beforeFirstFrame();
    // SaveScreenshot fails when nothing was rendered, so a count of 0 or less still draws one
    // frame.
    for (int i = 0; i < std::max(1, options.frames); ++i) {
        frontend.PollEvents();
        world.Step(options.frameTime);
        frontend.Render(world);
    }
    bool ok = frontend.SaveScreenshot(options.output);
    frontend.Shutdown();
    return ok ? 0 : 1;
}

}  // namespace engine
