#pragma once
// Scene-wide look: ambient light, sky, fog and the quality switches.
#include "engine/math/math.h"

namespace engine {

struct RenderSettings {
    static constexpr int kLowQuality = 0;     // no post-processing, no shadows, 1/1.5 size
    static constexpr int kMediumQuality = 1;  // shadows at full size, no post-processing
    static constexpr int kHighQuality = 2;    // everything on
    static constexpr float kLowQualityScale = 1.0f / 1.5f;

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
    // Share of the screen's width and height the 3D picture is drawn at, then scaled up to
    // the screen (the UI stays sharp). 1 draws at full size.
    static inline float renderScale = 1.0f;
    static inline int quality = kHighQuality;

    // The graphics level the command line and the options screen pick. False, and nothing
    // changed, for a level outside 0..2.
    static bool SetQuality(int level) {
        if (level < kLowQuality || level > kHighQuality) return false;
        quality = level;
        postProcessing = level == kHighQuality;
        shadows = level != kLowQuality;
        renderScale = level == kLowQuality ? kLowQualityScale : 1.0f;
        return true;
    }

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
        renderScale = 1.0f;
        quality = kHighQuality;
    }
};

}  // namespace engine
