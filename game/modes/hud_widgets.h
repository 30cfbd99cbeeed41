#pragma once
// Small builders of the battle HUD's widgets, so every panel of it looks alike.
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ButtonInput;

namespace hud {

engine::GameObject* Widget(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size);
engine::ui::Text* Label(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, std::string text);
ButtonInput* HoldButton(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, const char* caption);
engine::ui::Button* ClickButton(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                                engine::Vector2 pos, engine::Vector2 size, const std::string& caption);
// A filled bar on a dark back, anchored to the top left; returns the fill.
engine::ui::Image* Bar(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                       engine::Color color);

}  // namespace hud
}  // namespace game
