#pragma once
// The small builders the garage's main layout is made of: nodes, panels, labels, buttons that
// grow by touch, one-shot flashes and the synthesised sounds.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {
class Animator;
class Button;
class Text;
}  // namespace engine::ui

namespace game::garage_parts {

inline const engine::Color kPanel{0.08f, 0.1f, 0.13f, 0.85f};
inline const engine::Color kButton{0.22f, 0.25f, 0.3f, 0.95f};
inline const engine::Color kAccent{0.2f, 0.55f, 0.25f, 0.95f};

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, std::string text, int fontSize = 20,
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
engine::ui::Text* Stretched(const std::string& name, engine::GameObject* parent, std::string text,
                            int fontSize = 20);
// A button whose caption text is its first child, named captionName.
engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, std::string caption,
                           std::function<void()> onClick, const std::string& captionName = "Text",
                           engine::Color color = kButton);
engine::ui::Text* Caption(engine::ui::Button* button);
// A named one-shot animation that returns to "Idle". The graphic takes `idle` while idling and
// `flash` while the state runs (a warning text appears, the money text turns red).
engine::ui::Animator* Flash(engine::GameObject* obj, const std::string& state, float seconds,
                            engine::Color idle, engine::Color flash);
// A warning that is only seen while its animation runs.
engine::ui::Animator* FlashWarning(engine::ui::Text* text, const std::string& state, float seconds);
// A synthesised clip by name; a silent one of the same length when the synth has not run
// (tests that build the scene alone).
engine::AudioClipPtr Sound(const std::string& name, float seconds);

}  // namespace game::garage_parts
