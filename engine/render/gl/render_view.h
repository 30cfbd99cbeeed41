#pragma once
// One camera's view as the GL renderer needs it; the front end fills it from a Camera.
#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class RenderTexture;

struct RenderView {
    Vector3 position{0, 2, -10};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect viewport{0, 0, 1, 1};  // normalised, origin bottom-left
    Color background{0.19f, 0.3f, 0.47f, 1};
    bool clearSky = true;    // sky when the scene has it on, else background colour
    bool clearColor = true;  // false: keep what is there, clear depth only
    uint32_t cullingMask = 0xFFFFFFFFu;
    RenderTexture* target = nullptr;  // null: the screen
    // A camera's own projection * view, used instead of the fields above when set.
    Matrix4 viewProj{1};
    bool hasViewProj = false;

    // Engine frame (left-handed, Z forward) to GL eye space (right-handed, looking down -Z).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
};

}  // namespace engine
