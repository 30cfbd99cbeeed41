#pragma once
// Small builders of panels, captions and buttons for the menu layouts, in reference units of
// the 1280 x 720 canvas. Captions that players read take a text-table key (LocalizedText).
#include <functional>
#include <string>

#include "engine/math/math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::widgets {

inline const engine::Color kPanel{0.08f, 0.1f, 0.13f, 0.92f};
inline const engine::Color kButton{0.22f, 0.25f, 0.3f, 0.95f};
inline const engine::Color kAccent{0.2f, 0.55f, 0.25f, 0.95f};
inline const engine::Color kWindow{0.08f, 0.1f, 0.13f, 1};  // a modal window: nothing shows through
inline const engine::Color kShade{0, 0, 0, 0.6f};           // dims what a modal panel covers

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f},
                          engine::Color color = kPanel);
// A full-screen layer that takes every press under a modal panel.
engine::GameObject* Shade(const std::string& name, engine::GameObject* parent, engine::Color color = kShade);
// A caption from the text table; an empty key leaves the text to the code that fills it.
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, const std::string& key, int fontSize = 20);
// A button with a caption child named captionName, from key (or the fixed symbol when
// symbol is set: "✕", "<-").
engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, const std::string& key,
                           std::function<void()> onClick, engine::Color color = kButton,
                           const std::string& captionName = "Text", bool symbol = false);
// Makes an existing caption follow a key of the table.
void Localize(engine::ui::Text* text, const std::string& key, const std::string& fallback = "");

}  // namespace game::widgets
