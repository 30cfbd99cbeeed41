#pragma once
// Small builders of the garage menu's widgets, shared by the layout files of its panels.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::layout {

inline const engine::Color kPanel{0.08f, 0.1f, 0.13f, 0.92f};
inline const engine::Color kCard{0.16f, 0.19f, 0.24f, 0.98f};
inline const engine::Color kButton{0.22f, 0.25f, 0.3f, 0.95f};
inline const engine::Color kAccent{0.2f, 0.55f, 0.25f, 0.95f};
inline const engine::Color kGold{1.0f, 0.82f, 0.3f, 1};

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f},
                          engine::Color color = kPanel);
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, std::string text, int fontSize = 20,
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
engine::ui::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, const std::string& sprite);
// A button whose caption is its first child, named captionName.
engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, std::string caption,
                           std::function<void()> onClick, const std::string& captionName = "Text",
                           engine::Color color = kButton, int fontSize = 20);
engine::ui::Text* Caption(engine::ui::Button* button);
// A filled bar: the track with a horizontal fill as its child; returns the fill.
engine::ui::Image* Bar(const std::string& name, const std::string& fillName, engine::GameObject* parent,
                       engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, engine::Color fill);
// A caption of the text table: a Label or Button given it shows the key's text in the
// player's language and follows a change of language.
std::string Text(const std::string& key);

}  // namespace game::layout
