#pragma once
// Size of the screen (window or offscreen frame) in pixels; the front end keeps it current.
namespace engine {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static void SetSize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
};

}  // namespace engine
