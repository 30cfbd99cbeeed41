#pragma once
// Drives the UI the way a player would, for tests and automation scripts: it only feeds
// engine::Input and steps the world, so covered, hidden or locked widgets behave exactly
// as they would under a finger. Positions are screen pixels, origin bottom-left.
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/math/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class PointerDriver {
public:
    explicit PointerDriver(World& world, float frameTime = 1.0f / 60.0f);
    // Runs after every frame the driver steps (the windowed game renders there).
    void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

    void Frame();                                   // one frame with the input as it is
    void MoveTo(Vector2 position);                  // one frame
    void Press(Vector2 position);                   // move there and press, one frame
    void Release();                                 // release where the pointer is, one frame
    void DragTo(Vector2 position, int frames = 5);  // while pressed, in even steps
    void ClickAt(Vector2 position);                 // press and release, two frames

    // Clicks the centre of obj's screen rectangle. False (nothing pressed) when obj is null,
    // inactive or has an empty rectangle; whatever lies on top there takes the click.
    bool Click(GameObject* obj);
    // Object by path from a scene root ("Canvas/Panel/Button") or unique name.
    bool Click(std::string_view path);

    // Text for the focused input field, in one frame.
    void Type(std::string_view utf8);
    // Clicks the field, then types; false when the click could not be made.
    bool TypeInto(GameObject* field, std::string_view utf8);
    void PressKey(KeyCode key);  // down one frame, up the next

    Vector2 position() const { return position_; }

private:
    World& world_;
    float frameTime_;
    Vector2 position_{0};
    std::function<void()> afterFrame_;
};

}  // namespace engine::ui
