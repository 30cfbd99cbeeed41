/*
 * Holds the input state of the whole program in one static record that setters fill and the Get
 * functions read. Key and button changes are kept as a lasting held flag plus down and up flags,
 * which live until EndFrame; World::Step calls that last, after all readers. Capture copies most
 * of the record into an InputFrame and Apply writes one back, which is how a frame of input can be
 * stored and played again. Nothing here locks, so the calls belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace engine {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct State {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 mouse{0};
    bool mousePresent = false;
    Vector2 scroll{0};
    std::vector<Touch> touches;
    bool touchSupported = false;
    std::string text;
    // std::less<> allows lookups by string_view without building a std::string.
    std::map<std::string, float, std::less<>> axisOverride;
};
// Created on first use, so it is ready however early another static object asks for input.
State& S() {
    static State s;
    return s;
}
int K(KeyCode k) {
    return static_cast<int>(k);
}
// Either key of a side counts, but only once: W with the up arrow is still 1. Opposite sides
// cancel to 0.
float KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    auto& s = S();
    float v = 0;
    if (s.held[K(pos1)] || s.held[K(pos2)]) v += 1;
    if (s.held[K(neg1)] || s.held[K(neg2)]) v -= 1;
    return v;
}
}  // namespace

// Keys win over an override, which is used when they add up to 0. With an override of 0.4, holding
// W gives 1, while holding W and S together gives 0.4. Names other than the two axes have no keys,
// so they yield their override or 0. An override isn't limited to the range -1 to 1 here.
float Input::GetAxisRaw(std::string_view name) {
    float keys = 0;
    if (name == "Vertical")
        keys = KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    else if (name == "Horizontal")
        keys = KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (auto it = S().axisOverride.find(name); it != S().axisOverride.end() && keys == 0) return it->second;
    return keys;
}

float Input::GetAxis(std::string_view name) {
    // Differs from the raw value only for overrides beyond the range: 1.5 comes back as 1.
    return std::clamp(GetAxisRaw(name), -1.0f, 1.0f);
}

bool Input::GetKey(KeyCode key) {
    // The key indexes the array unchecked, here and in the other key functions, so it must be a
    // real key below KeyCode::Count.
    return S().held[K(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[K(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[K(key)];
}

// Button numbers come in as plain ints, so they are tested before use: queries answer false for a
// bad one and SetMouseButton ignores it.
static bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[b];
}
bool Input::mousePresent() {
    return S().mousePresent;
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    // An index out of range gives a default Touch, so a caller whose index has gone stale doesn't
    // read past the list.
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    // A reference to the live list: SetTouches, EndFrame and Apply change it under the caller.
    return S().touches;
}
bool Input::touchSupported() {
    return S().touchSupported;
}
const std::string& Input::inputString() {
    return S().text;
}

// Only a real change sets a flag, so a repeated press report while the key is held doesn't count
// as a new press. A press and release within one frame leaves held false but both down and up
// true, so a quick tap isn't lost.
void Input::SetKey(KeyCode key, bool down) {
    auto& s = S();
    int k = K(key);
    if (s.held[k] == down) return;
    s.held[k] = down;
    (down ? s.down : s.up)[k] = true;
}

void Input::SetAxisOverride(std::string_view name, float value) {
    // Stays in force over frames until ClearAxisOverride, Apply or Reset removes it; EndFrame
    // leaves it alone.
    S().axisOverride[std::string(name)] = value;
}
void Input::ClearAxisOverride(std::string_view name) {
    if (auto it = S().axisOverride.find(name); it != S().axisOverride.end()) S().axisOverride.erase(it);
}

void Input::SetMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    auto& s = S();
    // Any valid button report proves there is a mouse, even one that changes nothing.
    s.mousePresent = true;
    if (s.mouseHeld[b] == down) return;
    s.mouseHeld[b] = down;
    (down ? s.mouseDown : s.mouseUp)[b] = true;
}

void Input::SetMousePosition(Vector2 p) {
    S().mouse = p;
    S().mousePresent = true;
}
void Input::AddScroll(Vector2 d) {
    // Adds up, as several wheel events may arrive in one frame; EndFrame sets the sum back to
    // zero.
    S().scroll += d;
}
void Input::SetTouches(std::vector<Touch> touches) {
    // Replaces the whole list, so the caller has to pass every finger still down, not just those
    // that moved.
    S().touches = std::move(touches);
}
void Input::SetTouchSupported(bool v) {
    S().touchSupported = v;
}
void Input::AddText(std::string_view utf8) {
    S().text += utf8;
}

// Clears what belongs to one frame. Held keys and buttons, the mouse position and axis overrides
// carry over. Calling it before all readers have run would hide this frame's presses from them.
void Input::EndFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = Vector2(0);
    s.text.clear();
    // Ended touches are gone next frame; the others become stationary until moved.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A touch that began in this frame reads as stationary in the next, with no movement, unless
    // SetTouches reports it again.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
}

// Floats are compared exactly, so this tells whether two frames are the same input, not whether
// they are close. Touches match in order and on the four fields of sameTouch; lists of different
// length are unequal.
bool InputFrame::operator==(const InputFrame& o) const {
    auto sameTouch = [](const Touch& a, const Touch& b) {
        return a.fingerId == b.fingerId && a.position == b.position && a.deltaPosition == b.deltaPosition &&
               a.phase == b.phase;
    };
    return keysHeld == o.keysHeld && keysDown == o.keysDown && keysUp == o.keysUp &&
           mouseHeld == o.mouseHeld && mouseDown == o.mouseDown && mouseUp == o.mouseUp && mouse == o.mouse &&
           scroll == o.scroll && hasVertical == o.hasVertical && hasHorizontal == o.hasHorizontal &&
           vertical == o.vertical && horizontal == o.horizontal &&
           std::equal(touches.begin(), touches.end(), o.touches.begin(), o.touches.end(), sameTouch);
}

// Packs the state into bit masks, key k in bit k: holding only the key with index 3 gives keysHeld
// 8. Typed text, touch support and overrides of other axes aren't copied.
InputFrame Input::Capture() {
    static_assert(kKeys <= 32, "key masks are 32 bits");
    const auto& s = S();
    InputFrame f;
    for (int k = 0; k < kKeys; ++k) {
        f.keysHeld |= s.held[k] ? 1u << k : 0u;
        f.keysDown |= s.down[k] ? 1u << k : 0u;
        f.keysUp |= s.up[k] ? 1u << k : 0u;
    }
    // Same layout for the buttons: 0 and 2 held together give 1 + 4 = 5.
    for (int b = 0; b < 3; ++b) {
        f.mouseHeld |= static_cast<uint8_t>(s.mouseHeld[b] ? 1 << b : 0);
        f.mouseDown |= static_cast<uint8_t>(s.mouseDown[b] ? 1 << b : 0);
        f.mouseUp |= static_cast<uint8_t>(s.mouseUp[b] ? 1 << b : 0);
    }
    f.mouse = s.mouse;
    f.scroll = s.scroll;
    f.touches = s.touches;
    // The flag is stored beside the value so that Apply can tell an override of 0 from none.
    if (auto it = s.axisOverride.find("Vertical"); it != s.axisOverride.end()) {
        f.hasVertical = true;
        f.vertical = it->second;
    }
    if (auto it = s.axisOverride.find("Horizontal"); it != s.axisOverride.end()) {
        f.hasHorizontal = true;
        f.horizontal = it->second;
    }
    return f;
}

// Overwrites the live state with a frame. The down and up flags are written directly, not worked
// out through SetKey, so a tap that began and ended within the recorded frame comes back as it
// was. Input gathered earlier in the frame is replaced, and later setter calls add to the applied
// state.
void Input::Apply(const InputFrame& f) {
    auto& s = S();
    for (int k = 0; k < kKeys; ++k) {
        s.held[k] = (f.keysHeld >> k) & 1u;
        s.down[k] = (f.keysDown >> k) & 1u;
        s.up[k] = (f.keysUp >> k) & 1u;
    }
    for (int b = 0; b < 3; ++b) {
        s.mouseHeld[b] = (f.mouseHeld >> b) & 1;
        s.mouseDown[b] = (f.mouseDown >> b) & 1;
        s.mouseUp[b] = (f.mouseUp >> b) & 1;
    }
    s.mouse = f.mouse;
    // A recorded frame names no mouse when it holds none of a mouse's traces.
    s.mousePresent = s.mousePresent || f.mouse != Vector2(0) || f.mouseHeld || f.mouseDown || f.mouseUp;
    s.scroll = f.scroll;
    s.touches = f.touches;
    // Capture takes no text, so live typing is dropped and doesn't mix with the applied frame.
    s.text.clear();
    // Every override goes, including those for other names; only the two that the frame carries
    // come back.
    s.axisOverride.clear();
    if (f.hasVertical) s.axisOverride["Vertical"] = f.vertical;
    if (f.hasHorizontal) s.axisOverride["Horizontal"] = f.horizontal;
}

void Input::Reset() {
    // Touch support is the one setting that outlives a reset; all else returns to its starting
    // value.
    bool touch = S().touchSupported;
    S() = State{};
    S().touchSupported = touch;
}

// Matches without regard to case and knows several spellings, so "Ctrl" and "LeftControl" give the
// same key. An unknown name gives KeyCode::None.
KeyCode Input::KeyFromName(std::string_view name) {
    static const std::map<std::string, KeyCode, std::less<>> names = {{"w", KeyCode::W},
                                                                      {"a", KeyCode::A},
                                                                      {"s", KeyCode::S},
                                                                      {"d", KeyCode::D},
                                                                      {"q", KeyCode::Q},
                                                                      {"e", KeyCode::E},
                                                                      {"r", KeyCode::R},
                                                                      {"f", KeyCode::F},
                                                                      {"space", KeyCode::Space},
                                                                      {"leftcontrol", KeyCode::LeftControl},
                                                                      {"leftctrl", KeyCode::LeftControl},
                                                                      {"ctrl", KeyCode::LeftControl},
                                                                      {"leftshift", KeyCode::LeftShift},
                                                                      {"shift", KeyCode::LeftShift},
                                                                      {"escape", KeyCode::Escape},
                                                                      {"esc", KeyCode::Escape},
                                                                      {"return", KeyCode::Return},
                                                                      {"enter", KeyCode::Return},
                                                                      {"backspace", KeyCode::Backspace},
                                                                      {"up", KeyCode::UpArrow},
                                                                      {"uparrow", KeyCode::UpArrow},
                                                                      {"down", KeyCode::DownArrow},
                                                                      {"downarrow", KeyCode::DownArrow},
                                                                      {"left", KeyCode::LeftArrow},
                                                                      {"leftarrow", KeyCode::LeftArrow},
                                                                      {"right", KeyCode::RightArrow},
                                                                      {"rightarrow", KeyCode::RightArrow},
                                                                      {"tab", KeyCode::Tab},
                                                                      {"1", KeyCode::Alpha1},
                                                                      {"2", KeyCode::Alpha2},
                                                                      {"3", KeyCode::Alpha3},
                                                                      {"4", KeyCode::Alpha4},
                                                                      {"y", KeyCode::Y},
                                                                      {"z", KeyCode::Z}};
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast to unsigned char.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = names.find(lower);
    return it == names.end() ? KeyCode::None : it->second;
}

}  // namespace engine
