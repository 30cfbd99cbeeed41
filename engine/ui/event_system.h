#pragma once
// Routes the pointer and the keyboard to the UI. Each frame, before the fixed steps, it
// reads engine::Input (mouse button 0 and position, touches, typed text, Backspace and
// Return) and sends enter/exit, down/up/click and begin-drag/drag/end-drag events to the
// top-most raycast target under each pointer (or the nearest ancestor that handles the
// event). Top-most: higher canvas sortOrder first, then later siblings and children over
// earlier ones and their parents — the order the front end draws in.
//
// The mouse is pointer -1 and each touch is pointer fingerId; a front end that turns
// touches into mouse events too must feed only one of them.
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class World;
}

namespace engine::ui {

class Graphic;

class EventSystem : public WorldSystem {
public:
    // The current world's event system, made on first use (null without a world).
    static EventSystem* current();
    static EventSystem* For(World& world);
    // The current world's event system if it has one; never makes one.
    static EventSystem* Existing();

    float dragThreshold = 10.0f;  // pixels a press must move before it becomes a drag

    // Top-most raycast target at a screen point right now, or null.
    GameObject* RaycastAt(Vector2 screenPoint) const;
    // All raycast targets at the point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;

    // Whether the pointer was over a UI raycast target this frame (mouse when -1).
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // Any pointer (the mouse or any touch) over the UI this frame.
    bool IsPointerOverUI() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* obj);

    void BeforeFrame() override;
    void OnObjectDestroyed(GameObject* obj) override;

private:
    struct PointerState {
        PointerEventData data;
        Weak<GameObject> enter, press, rawPress, drag;
        bool down = false;
        bool overUI = false;
        bool seen = false;
    };
    void ProcessMouse();
    void ProcessTouches();
    void ProcessKeyboard();
    void Move(PointerState& p, Vector2 position);
    void Press(PointerState& p);
    void Release(PointerState& p, bool canceled);
    void Drag(PointerState& p);
    void UpdateHover(PointerState& p, GameObject* hit);
    void Sync(PointerState& p);

    std::map<int, PointerState> pointers_;
    Weak<GameObject> selected_;
};

}  // namespace engine::ui
