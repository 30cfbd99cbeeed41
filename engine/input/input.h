#pragma once
// Input state for one frame. The front end (or a test, a bot, an automation script)
// feeds it; game code reads it. Pressed/released flags last one frame.
#include <cstdint>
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

// Everything one frame's input holds, for recording and replaying a run. Bit i of a mask is
// key (or mouse button) i.
struct InputFrame {
    uint32_t keysHeld = 0, keysDown = 0, keysUp = 0;
    uint8_t mouseHeld = 0, mouseDown = 0, mouseUp = 0;
    Vector2 mouse{0};
    Vector2 scroll{0};
    std::vector<Touch> touches;
    bool hasVertical = false, hasHorizontal = false;  // axis values set by a script or the joystick
    float vertical = 0, horizontal = 0;
    bool operator==(const InputFrame& o) const;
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
    // A mouse was fed since the last reset: a window, a script or a replay moved or pressed it.
    static bool mousePresent();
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
    // The state a frame sees, and setting it back whole (typed text is not part of it).
    static InputFrame Capture();
    static void Apply(const InputFrame& frame);
    static void Reset();

    static KeyCode KeyFromName(std::string_view name);
};

}  // namespace engine
