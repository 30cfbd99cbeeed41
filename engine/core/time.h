#pragma once
// Game clock. The world advances it; components read it.
namespace engine {

struct Time {
    static inline float time = 0;       // game time of this frame (fixed time inside FixedUpdate)
    static inline float deltaTime = 0;  // this frame's step (fixedDeltaTime inside FixedUpdate)
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline float realtimeSinceStartup = 0;
    static inline long long frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        time = deltaTime = unscaledDeltaTime = fixedTime = realtimeSinceStartup = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        maximumDeltaTime = 0.3333333f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
