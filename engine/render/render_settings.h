#pragma once
// Scene-wide look: ambient light, sky, fog and the quality switches.
#include "engine/math/math.h"

namespace engine {

struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.38f, 0.45f, 1};
    static inline Color skyTop{0.23f, 0.45f, 0.78f, 1};
    static inline Color skyHorizon{0.72f, 0.82f, 0.92f, 1};
    static inline Color skyGround{0.33f, 0.32f, 0.30f, 1};
    static inline bool sky = true;  // off: clear with the camera's background
    static inline bool fog = false;
    static inline Color fogColor{0.7f, 0.78f, 0.86f, 1};
    static inline float fogDensity = 0.004f;   // exponential squared
    static inline bool postProcessing = true;  // bloom, tone mapping, FXAA
    static inline bool shadows = true;         // master switch over every light's shadows
    // Full-screen resolution asked for, in pixels; 0 x 0 keeps the screen's own size.
    static inline int resolutionWidth = 0;
    static inline int resolutionHeight = 0;

    static void Reset() {
        ambientLight = {0.35f, 0.38f, 0.45f, 1};
        skyTop = {0.23f, 0.45f, 0.78f, 1};
        skyHorizon = {0.72f, 0.82f, 0.92f, 1};
        skyGround = {0.33f, 0.32f, 0.30f, 1};
        sky = true;
        fog = false;
        fogColor = {0.7f, 0.78f, 0.86f, 1};
        fogDensity = 0.004f;
        postProcessing = true;
        shadows = true;
        resolutionWidth = 0;
        resolutionHeight = 0;
    }
};

}  // namespace engine
