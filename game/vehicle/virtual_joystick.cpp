#include "game/vehicle/virtual_joystick.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace game {

namespace {
// Screen point -> point in the rectangle's own units, measured from its pivot.
bool ScreenToLocalInRect(const ui::RectTransform& rect, Vector2 screen, Vector2& local) {
    Rect r = rect.ScreenRect();
    Vector2 scale = rect.ScreenScale();
    // Written as negated comparisons so that a NaN scale is refused as well as zero or negative.
    // On failure local is left unset, so callers must check the result.
    if (!(scale.x > 0) || !(scale.y > 0) || !std::isfinite(screen.x) || !std::isfinite(screen.y))
        return false;
    Vector2 pivotOnScreen{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    local = (screen - pivotOnScreen) / scale;
    return true;
}

// Lands exactly on the target instead of stepping past it, which lets Update's comparison with
// zero end the fade.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

ui::RectTransform* RectOfImage(const Weak<ui::Image>& image) {
    ui::Image* img = image.get();
    return img ? img->GetComponent<ui::RectTransform>() : nullptr;
}
}  // namespace

void VirtualJoystick::OnEnable() {
    // Clears the touch state so that a release missed while disabled cannot leave rotation
    // blocked.
    touchNumber = 0;
    blockRot = false;
}

void VirtualJoystick::OnPointerDown(ui::PointerEventData& data) {
    if (Rotation) {
        DirectionRotation = data.position;
    } else {
        if (ui::RectTransform* bg = RectOfImage(ImageRadiusMovePoint)) RadiusMovePoint = bg->rect().width;
        OnDrag(data);
    }
    touchNumber = Input::touchCount();
    if (touchNumber > 1) blockRot = true;
}

void VirtualJoystick::OnDrag(ui::PointerEventData& data) {
    if (Rotation) {
        if (blockRot) return;
        Vector2 p = data.position;
        InputDirection = Vector3((p.x - DirectionRotation.x) / 20.0f, 0, (p.y - DirectionRotation.y) / 30.0f);
        PositionTouch = p;
        DirectionRotation = p;
        return;
    }
    ui::RectTransform* bg = RectOfImage(ImageRadiusMovePoint);
    Vector2 local;
    if (!bg || !ScreenToLocalInRect(*bg, data.position, local)) return;
    // A zero radius would divide by zero; the stick then has no travel at all.
    if (!(RadiusMovePoint > 0)) return;
    const float r = RadiusMovePoint;
    InputDirection = Vector3(2 * local.x / r - 1, 0, 2 * local.y / r - 1);
    float len = glm::length(InputDirection);
    if (len > 1) InputDirection /= len;
    if (ui::RectTransform* handle = RectOfImage(ImageMovePoint))
        handle->anchoredPosition = Vector2(r / 2.5f * InputDirection.x, r / 2.5f * InputDirection.z);
}

void VirtualJoystick::OnPointerUp(ui::PointerEventData&) {
    InputDirection = Vector3(0);
    if (!Rotation)
        if (ui::RectTransform* handle = RectOfImage(ImageMovePoint)) handle->anchoredPosition = Vector2(0);
    // After two presses counted 1 and 2, the first release sees 2 and keeps rotation blocked; the
    // second sees 1 and frees it.
    int was = touchNumber--;
    if (was == 1) blockRot = false;
}

void VirtualJoystick::Update() {
    if (!Rotation || (InputDirection.x == 0 && InputDirection.z == 0)) return;
    // Each axis loses 1 per second, so a value of 2 takes two seconds to fade.
    InputDirection.x = MoveTowards(InputDirection.x, 0, Time::deltaTime);
    InputDirection.z = MoveTowards(InputDirection.z, 0, Time::deltaTime);
    InputDirection.y = 0;
}

void VirtualJoystick::Inspect(Inspector& out) const {
    out.Field("Rotation", Rotation);
    out.Field("InputDirection", InputDirection);
    out.Field("touchNumber", touchNumber);
    out.Field("blockRot", blockRot);
}

}  // namespace game
