#pragma once
// What a pointer handler learns about the pointer: where it is, where it went down, what
// it pressed. Positions are screen pixels with the origin at the bottom-left.
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;  // -1 the mouse, else the touch's finger id
    Vector2 position{0};
    Vector2 delta{0};  // movement since the previous frame
    Vector2 pressPosition{0};
    GameObject* pointerEnter = nullptr;     // top-most UI object under the pointer
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // object hit by the press, handler or not
    GameObject* pointerDrag = nullptr;      // object that takes drag events
    bool dragging = false;
    bool eligibleForClick = false;
    float pressTime = 0;
};

}  // namespace engine::ui
