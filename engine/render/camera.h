#pragma once
// A view into the world. World space is left-handed, Y up, Z forward; the camera looks
// along its transform's forward (+Z).
//
// Matrices: viewMatrix() maps world to camera space, still left-handed (+Z ahead of the
// camera). projectionMatrix() maps that to OpenGL clip space (x right, y up, NDC z in
// [-1, 1], near -> -1); the handedness flip lives inside it, so a GL renderer uses
// projectionMatrix() * viewMatrix() as it is.
//
// Screen points are pixels with the origin at the bottom-left (y up), as pointer positions
// are; a screen point's z is the distance along the view direction. Viewport points are
// fractions of the camera's own rectangle (0..1).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    Rect rect{0, 0, 1, 1};          // viewport on the screen, normalised
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;  // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;
    bool isMain = false;  // the scene's main camera

    // The enabled camera flagged main, else the first enabled camera; null when none.
    static Camera* main();
    // Enabled cameras of the current world in drawing order (depth, then enabling order).
    static std::vector<Camera*> allCameras();

    // Drawing into a texture instead of the screen; the size replaces the screen's.
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture, int width, int height);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }

    // Pixel rectangle of the viewport (origin bottom-left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 viewMatrix() const;        // world -> camera (left-handed)
    Matrix4 projectionMatrix() const;  // camera -> GL clip space

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Ray from the near plane through the point, direction normalised.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void Inspect(Inspector& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space point at viewport (vx, vy) and distance z along the view.
    Vector3 ViewportToCameraSpace(Vector3 viewport) const;
    std::shared_ptr<RenderTexture> target_;
    int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace engine
