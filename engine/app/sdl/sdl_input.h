#pragma once
// Turns SDL events into engine::Input state: keys, mouse, wheel, text, touches and a game
// controller (left stick drives the "Horizontal"/"Vertical" axes).
#include <SDL.h>

#include <map>

#include "engine/input/input.h"

namespace engine {

class SdlInput {
public:
    ~SdlInput();
    void SetTouchMode(bool on) { touchMode_ = on; }
    // Screen height in pixels (mouse y is flipped to a bottom-left origin).
    void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // False for a quit request.
    bool Handle(const SDL_Event& e);
    // Once per frame after the events: publishes touches and controller axes.
    void FinishFrame();

    static KeyCode FromScancode(SDL_Scancode sc);

private:
    Vector2 ToScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
    void UpdateTouch(int id, Vector2 pos, TouchPhase phase);
    std::map<int, Touch> touches_;
    bool touchMode_ = false;
    bool mouseTouch_ = false;  // --touch: the left button acts as finger 0
    int width_ = 1280, height_ = 720;
    SDL_GameController* pad_ = nullptr;
    bool padAxes_ = false;
};

}  // namespace engine
