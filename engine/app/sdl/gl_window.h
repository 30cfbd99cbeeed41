#pragma once
// A window with an OpenGL context of the flavour the options ask for: desktop 3.3 core or
// OpenGL ES 3.0, trying ES when desktop GL is missing and the choice is automatic.
#include <SDL.h>

#include "engine/app/frontend.h"

namespace engine {

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// SDL's video must be started. Logs why each attempt failed; both members null on failure.
GlWindow CreateGlWindow(const FrontendOptions& options);
void DestroyGlWindow(GlWindow& w);

}  // namespace engine
