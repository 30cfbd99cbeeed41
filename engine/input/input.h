#pragma once
// Input state for one frame. The front end (or a test, a bot, an automation script)
// feeds it; game code reads it. Pressed/released flags last one frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class KeyCode {
    None,
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F,
    Space,
    LeftControl,
    LeftShift,
    Escape,
    Return,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Tab,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Y,
    Z,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Reading ----------------------------------------------------------------------------
    // "Vertical" and "Horizontal" in [-1, 1]: keys combined with any value set by a script.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();  // pixels, origin bottom-left
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();             // a phone, or --touch on a desktop
    static const std::string& inputString();  // characters typed this frame (UTF-8)

    // Feeding ----------------------------------------------------------------------------
    static void SetKey(KeyCode key, bool down);
    static void SetAxisOverride(std::string_view name, float value);  // held until changed
    static void ClearAxisOverride(std::string_view name);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 position);
    static void AddScroll(Vector2 delta);
    static void SetTouches(std::vector<Touch> touches);
    static void SetTouchSupported(bool value);
    static void AddText(std::string_view utf8);

    // Called by the world at the start of each frame's input: clears one-frame flags.
    static void EndFrame();
    static void Reset();

    static KeyCode KeyFromName(std::string_view name);
};

}  // namespace engine
