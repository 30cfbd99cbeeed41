/*
 * Opens an SDL window and a GL context, going through the allowed flavours until one gives a
 * context of the right kind and version. CreateGlWindow takes one library load, TryCreate makes
 * and checks each candidate, and DropAttempt clears a refused one. The load stays with a
 * successful window until DestroyGlWindow, or is given back at once when every attempt fails.
 */
#include "engine/app/sdl/gl_window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/sdl/gl_driver_residency.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// These versions are both requested from SDL and checked against the context that results, so the
// two stay in step.
constexpr int kDesktopMajor = 3, kDesktopMinor = 3;
constexpr int kEsMajor = 3, kEsMinor = 0;

// An explicit choice gets one attempt and no fallback. The order of the list is the order of
// preference.
std::vector<GlApi> Attempts(GlApi wanted) {
    if (wanted != GlApi::Automatic) return {wanted};
#ifdef __ANDROID__
    return {GlApi::Es};
#else
    return {GlApi::Desktop, GlApi::Es};
#endif
}

const char* NameOf(GlApi api) {
    return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3";
}

// A refused attempt goes without giving back CreateGlWindow's library load.
void DropAttempt(GlWindow& w) {
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    w = {};
}

GlWindow TryCreate(const FrontendOptions& options, GlApi api) {
    const bool es = api == GlApi::Es;
    // Attributes outlive an attempt, so the reset keeps desktop settings out of the ES try. They
    // must be set before SDL_CreateWindow, which uses them to choose the pixel format.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? kEsMajor : kDesktopMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? kEsMinor : kDesktopMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    GlWindow w;
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    if (!w.window) {
        Log::Warning(std::string("SDL: no window (") + SDL_GetError() + ")");
        return w;
    }
    w.context = SDL_GL_CreateContext(w.window);
    // A failed attempt too: the driver it loaded must stay for the leak checker's stacks.
    KeepGlDriverLoadedForLeakChecks();
    if (!w.context) {
        // The message is built before DropAttempt, whose SDL calls could replace the error text.
        Log::Warning(std::string("SDL: no ") + NameOf(api) + " context (" + SDL_GetError() + ")");
        DropAttempt(w);
        return w;
    }
    // epoxy and glGetString ask the current context, so this comes before the checks.
    SDL_GL_MakeCurrent(w.window, w.context);
    const int version = epoxy_gl_version();
    const bool flavourOk = epoxy_is_desktop_gl() == !es;
    // epoxy reports a version as ten times major plus minor: 3.3 is 33 and ES 3.0 is 30. The
    // flavour is checked as well, since a desktop 4.6 context (46) would pass the ES number.
    const int needed = es ? kEsMajor * 10 + kEsMinor : kDesktopMajor * 10 + kDesktopMinor;
    if (!flavourOk || version < needed) {
        Log::Warning(std::string("Renderer: ") + NameOf(api) + " is needed (found " +
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
        DropAttempt(w);
    }
    return w;
}

}  // namespace

GlWindow CreateGlWindow(const FrontendOptions& options) {
    // One load of the GL library for every attempt: a refused attempt's window would
    // otherwise unload the driver, and its leftovers would leave the leak checker nameless.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Log::Warning(std::string("SDL: no GL library (") + SDL_GetError() + ")");
        return {};
    }
    for (GlApi api : Attempts(options.glApi)) {
        // TryCreate leaves context null on every failure, so this one test is enough.
        GlWindow w = TryCreate(options, api);
        if (w.context) return w;
    }
    SDL_GL_UnloadLibrary();
    return {};
}

void DestroyGlWindow(GlWindow& w) {
    // Noted before the handles are cleared: only a window with a context still holds a library
    // load. The reset at the end makes a second call do nothing.
    const bool made = w.context != nullptr;
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    if (made) SDL_GL_UnloadLibrary();  // the load CreateGlWindow took
    w = {};
}

}  // namespace engine
