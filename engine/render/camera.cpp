/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * World points go through the view matrix to viewport fractions and then through pixelRect to
 * pixels; the way back runs the same steps in reverse. The conversions use the field of view or
 * orthographic size directly, so they have to agree with projectionMatrix. Screen size, target
 * texture and viewport rectangle take effect through pixelRect, on which aspect also rests.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {
// Holds cameras of all worlds in enabling order, so readers filter by world. The pointers are
// borrowed; OnDisable has to remove them.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* w = World::current();
    for (Camera* c : Enabled())
        if (c->gameObject()->world() == w) out.push_back(c);
    // The sort must be stable: depths 1, 0, 1 give the second camera, then the first, then the
    // third.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    World* w = World::current();
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (c->gameObject()->world() != w) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture, int width, int height) {
    target_ = std::move(texture);
    // At least one pixel keeps the size usable as a divisor. Without a texture the size is 0 and
    // pixelRect uses the screen.
    targetWidth_ = target_ ? std::max(1, width) : 0;
    targetHeight_ = target_ ? std::max(1, height) : 0;
}

Rect Camera::pixelRect() const {
    float w = target_ ? static_cast<float>(targetWidth_) : static_cast<float>(Screen::width);
    float h = target_ ? static_cast<float>(targetHeight_) : static_cast<float>(Screen::height);
    // The viewport is cut to the target, like a designer dragging it half off screen.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Both edges are clamped, not the width: x -0.25 with width 0.5 on 800 pixels runs from 0 to
    // 0.25, so 200 pixels remain.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A viewport of no height gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::viewMatrix() const {
    const Transform& t = gameObject()->transform();
    // Scale of the camera's object does not stretch the view.
    Matrix4 camToWorld = math::TRS(t.position(), t.rotation(), Vector3(1));
    return glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, a, nearClipPlane, farClipPlane);
}

// Undoes the projection at distance z. With a 90 degree field of view halfH is 1, so the top edge
// (v.y = 1) at z = 10 lies at y = 10.
Vector3 Camera::ViewportToCameraSpace(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    float halfH = std::tan(fieldOfView * math::Deg2Rad * 0.5f);
    return {nx * halfH * aspect() * v.z, ny * halfH * v.z, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = Vector3(viewMatrix() * Vector4(world, 1));
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return {(c.x / w + 1) * 0.5f, (c.y / h + 1) * 0.5f, c.z};
    }
    float halfH = std::tan(fieldOfView * math::Deg2Rad * 0.5f);
    // Points behind the camera mirror through it, as perspective division does.
    float z = std::abs(c.z) < 1e-7f ? 1e-7f : c.z;
    // Only the divisor uses the adjusted z; the returned depth is the real one, negative behind
    // the camera.
    return {(c.x / (z * halfH * aspect()) + 1) * 0.5f, (c.y / (z * halfH) + 1) * 0.5f, c.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform& t = gameObject()->transform();
    // Applies position and rotation but no scale, matching viewMatrix, so that the round trip
    // returns the same point.
    return t.position() + t.rotation() * ViewportToCameraSpace(v);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // Taking two points on the line serves both projections: orthographic rays come out parallel,
    // perspective ones spread from the camera.
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, farClipPlane});
    return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

void Camera::Inspect(Inspector& out) const {
    out.Field("fieldOfView", fieldOfView);
    out.Field("isMain", isMain);
    out.Field("depth", depth);
    out.json()["rect"] = {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace engine
