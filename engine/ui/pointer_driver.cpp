/*
 * Turns scripted gestures into input state followed by world steps. Each gesture writes to Input
 * first and then calls Frame, so the step sees the new state; position_ remembers where the
 * pointer was left for the next Release or DragTo.
 */
#include "engine/ui/pointer_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

PointerDriver::PointerDriver(World& world, float frameTime)
    : world_(world), frameTime_(frameTime > 0 ? frameTime : 1.0f / 60.0f) {
    EventSystem::For(world_);
    position_ = Input::mousePosition();
}

void PointerDriver::Frame() {
    world_.Step(frameTime_);
    if (afterFrame_) afterFrame_();
}

void PointerDriver::MoveTo(Vector2 position) {
    position_ = position;
    Input::SetMousePosition(position);
    Frame();
}

void PointerDriver::Press(Vector2 position) {
    position_ = position;
    Input::SetMousePosition(position);
    Input::SetMouseButton(0, true);
    Frame();
}

void PointerDriver::Release() {
    // The position is written again so the release lands at the driver's own last point, even if
    // Input was changed in between.
    Input::SetMousePosition(position_);
    Input::SetMouseButton(0, false);
    Frame();
}

void PointerDriver::DragTo(Vector2 position, int frames) {
    if (frames < 1) frames = 1;
    Vector2 from = position_;
    for (int i = 1; i <= frames; ++i) {
        // Steps are measured from the saved start, so 0 to 100 in 5 frames visits 20, 40, 60, 80
        // and 100. The button is left as it is: call Press before and Release after.
        position_ = from + (position - from) * (static_cast<float>(i) / static_cast<float>(frames));
        Input::SetMousePosition(position_);
        Frame();
    }
}

void PointerDriver::ClickAt(Vector2 position) {
    Press(position);
    Release();
}

bool PointerDriver::Click(GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return false;
    Frame();  // layouts settle, as they would before the player sees the screen
    // The frame just run may have hidden or destroyed the object, so the check is repeated.
    if (!obj->activeInHierarchy() || obj->IsPendingDestroy()) return false;
    Rect r = ScreenRectOf(obj);
    if (r.width <= 0 || r.height <= 0) return false;
    ClickAt(r.Center());
    return true;
}

bool PointerDriver::Click(std::string_view path) {
    return Click(world_.FindObject(path, false));
}

void PointerDriver::Type(std::string_view utf8) {
    Input::AddText(utf8);
    Frame();
}

bool PointerDriver::TypeInto(GameObject* field, std::string_view utf8) {
    if (!Click(field)) return false;
    Type(utf8);
    return true;
}

void PointerDriver::PressKey(KeyCode key) {
    Input::SetKey(key, true);
    Frame();
    Input::SetKey(key, false);
    Frame();
}

}  // namespace engine::ui
