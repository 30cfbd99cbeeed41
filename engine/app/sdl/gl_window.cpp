#include "engine/app/sdl/gl_window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kDesktopMajor = 3, kDesktopMinor = 3;
constexpr int kEsMajor = 3, kEsMinor = 0;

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

GlWindow TryCreate(const FrontendOptions& options, GlApi api) {
    const bool es = api == GlApi::Es;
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
    if (!w.context) {
        Log::Warning(std::string("SDL: no ") + NameOf(api) + " context (" + SDL_GetError() + ")");
        DestroyGlWindow(w);
        return w;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    const int version = epoxy_gl_version();
    const bool flavourOk = epoxy_is_desktop_gl() == !es;
    const int needed = es ? kEsMajor * 10 + kEsMinor : kDesktopMajor * 10 + kDesktopMinor;
    if (!flavourOk || version < needed) {
        Log::Warning(std::string("Renderer: ") + NameOf(api) + " is needed (found " +
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
        DestroyGlWindow(w);
    }
    return w;
}

}  // namespace

GlWindow CreateGlWindow(const FrontendOptions& options) {
    for (GlApi api : Attempts(options.glApi)) {
        GlWindow w = TryCreate(options, api);
        if (w.context) return w;
    }
    return {};
}

void DestroyGlWindow(GlWindow& w) {
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    w = {};
}

}  // namespace engine
