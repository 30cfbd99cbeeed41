/*
 * Collects SDL events into the engine's static Input state. Handle is called for each event and
 * passes keys, buttons, text and scrolling on at once, while touches are gathered in a map by
 * finger id. FinishFrame must follow once per frame: it publishes the gathered touches, prepares
 * them for the next frame and samples the controller's axes. The screen size has to be set
 * beforehand, since positions are flipped by its height. In touch mode the left mouse button feeds
 * the same touch path as a real finger.
 */
#include "engine/app/sdl/sdl_input.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {

SdlInput::~SdlInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// Scancodes name physical key positions, so W, A, S and D stay in the same place on other keyboard
// layouts. Keys outside the table give None, which Handle drops.
KeyCode SdlInput::FromScancode(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_W:
            return KeyCode::W;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_S:
            return KeyCode::S;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_Q:
            return KeyCode::Q;
        case SDL_SCANCODE_E:
            return KeyCode::E;
        case SDL_SCANCODE_R:
            return KeyCode::R;
        case SDL_SCANCODE_F:
            return KeyCode::F;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // Android's back button, as SDL reports it
            return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_1:
            return KeyCode::Alpha1;
        case SDL_SCANCODE_2:
            return KeyCode::Alpha2;
        case SDL_SCANCODE_3:
            return KeyCode::Alpha3;
        case SDL_SCANCODE_4:
            return KeyCode::Alpha4;
        case SDL_SCANCODE_Y:
            return KeyCode::Y;
        case SDL_SCANCODE_Z:
            return KeyCode::Z;
        default:
            return KeyCode::None;
    }
}

// Merges an event into the finger's entry, creating it if needed. Movement adds up over the frame:
// a finger known at x 100 that moves to 110 and then 125 ends with a delta of 25, not 15.
void SdlInput::UpdateTouch(int id, Vector2 pos, TouchPhase phase) {
    auto it = touches_.find(id);
    Touch t;
    t.fingerId = id;
    if (it != touches_.end()) {
        t = it->second;
        t.deltaPosition += pos - t.position;
    }
    t.position = pos;
    // Began and Ended win over a Moved of the same frame.
    if (it == touches_.end() || phase != TouchPhase::Moved || t.phase == TouchPhase::Stationary)
        t.phase = phase;
    touches_[id] = t;
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-downs; only the first press counts.
            if (e.key.repeat) break;
            KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) Input::SetKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            Input::AddText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger events cover those, so they
            // are skipped here to keep one touch from counting twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::SetMousePosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            if (mouseTouch_)
                UpdateTouch(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                            TouchPhase::Moved);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Left is 0 and right is 1; the middle button and any extra ones share 2.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Input::SetMousePosition(p);
            Input::SetMouseButton(b, down);
            if (touchMode_ && b == 0) {
                UpdateTouch(0, p, down ? TouchPhase::Began : TouchPhase::Ended);
                // Motion moves finger 0 only while the button is held, so hovering creates no
                // touch.
                mouseTouch_ = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::AddScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions from the top left. On a 1280x720 screen,
            // (0.5, 0.25) becomes 640 and 180, and ToScreen flips the latter to 540.
            Vector2 p =
                ToScreen(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
            // Real fingers start at 1, which keeps id 0 for the mouse. The mask holds SDL's 64-bit
            // id within an int.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            UpdateTouch(id, p, ph);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // One controller is used at a time; others are ignored while it is open.
            if (!pad_) {
                pad_ = SDL_GameControllerOpen(e.cdevice.which);
                if (pad_)
                    Log::Info(std::string("Input: controller connected (") + SDL_GameControllerName(pad_) +
                              ")");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // In an added event "which" is a device index, but in a removed event it is an
            // instance id, so it is compared with the open pad's own id.
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // Without this, a stick held at the moment of unplugging would go on steering.
                Input::ClearAxisOverride("Horizontal");
                Input::ClearAxisOverride("Vertical");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            KeyCode k = KeyCode::None;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    k = KeyCode::Space;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    k = KeyCode::LeftControl;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    k = KeyCode::Escape;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    k = KeyCode::UpArrow;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    k = KeyCode::DownArrow;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    k = KeyCode::LeftArrow;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    k = KeyCode::RightArrow;
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    k = KeyCode::Alpha1;
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    k = KeyCode::Alpha2;
                    break;
                default:
                    break;
            }
            // Controller buttons act as keyboard keys, so game code reading keys needs no separate
            // controller path.
            if (k != KeyCode::None) Input::SetKey(k, down);
            break;
        }
        default:
            break;
    }
    return true;
}

void SdlInput::FinishFrame() {
    std::vector<Touch> list;
    for (auto& [id, t] : touches_) list.push_back(t);
    // Published before the cleanup below, so an ended touch is seen for one frame before it is
    // dropped.
    Input::SetTouches(list);
    // Ended touches leave; the rest stand still until they move again.
    std::erase_if(touches_, [](const auto& kv) {
        return kv.second.phase == TouchPhase::Ended || kv.second.phase == TouchPhase::Canceled;
    });
    for (auto& [id, t] : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
    if (pad_) {
        auto axis = [&](SDL_GameControllerAxis a) {
            // The raw range is -32768 to 32767, so the lowest value lands just under -1 and is
            // clamped. Readings below 0.2 count as rest: 6000 gives about 0.18 and becomes 0,
            // while 16384 gives about 0.5 and passes.
            float v = static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.0f;
            return std::abs(v) < 0.2f ? 0.0f : std::max(-1.0f, std::min(1.0f, v));
        };
        float h = axis(SDL_CONTROLLER_AXIS_LEFTX);
        // SDL's stick y grows downwards, so it is negated to make pushing up positive.
        float v = -axis(SDL_CONTROLLER_AXIS_LEFTY);
        float trig = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        // The triggers drive the vertical axis when they are pressed further than the stick: right
        // counts forwards, left backwards, and equal pressure cancels out. With the stick at 0.5
        // and the right trigger at 0.8, the result is 0.8.
        if (std::abs(trig) > std::abs(v)) v = trig;
        if (h != 0 || v != 0) {
            Input::SetAxisOverride("Horizontal", h);
            Input::SetAxisOverride("Vertical", v);
            padAxes_ = true;
        } else if (padAxes_) {
            // The override is cleared once, on the first frame at rest, and not again while the
            // stick stays there.
            Input::ClearAxisOverride("Horizontal");
            Input::ClearAxisOverride("Vertical");
            padAxes_ = false;
        }
    }
}

}  // namespace engine
