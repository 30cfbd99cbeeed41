#pragma once
// The one set of builders every panel of the game is made of (garage menu, cards, battle HUD),
// in reference units of the 1280 x 720 canvas, so all panels look alike. What a label or a
// button shows is either fixed (numbers, symbols, names) or a key of the text table, shown in
// the player's language and again after every change of language.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::widgets {

inline const engine::Color kPanel{0.08f, 0.1f, 0.13f, 0.92f};
inline const engine::Color kCard{0.16f, 0.19f, 0.24f, 0.98f};
inline const engine::Color kWindow{0.08f, 0.1f, 0.13f, 1};  // a modal window: nothing shows through
inline const engine::Color kShade{0, 0, 0, 0.6f};           // dims what a modal panel covers
inline const engine::Color kButton{0.22f, 0.25f, 0.3f, 0.95f};
inline const engine::Color kAccent{0.2f, 0.55f, 0.25f, 0.95f};
inline const engine::Color kGold{1.0f, 0.82f, 0.3f, 1};
inline const engine::Color kTrack{0.03f, 0.04f, 0.05f, 0.9f};  // behind a bar's fill

// What a widget shows: fixed text as given, or the text table's text of a key.
class Words {
public:
    Words(std::string fixed) : text_(std::move(fixed)) {}  // NOLINT: fixed text reads as a plain string
    Words(const char* fixed) : text_(fixed) {}             // NOLINT
    static Words Key(std::string key, std::string fallback = "");
    // The table's text between a fixed prefix and suffix ("< Back", "Loading ...").
    Words Around(std::string prefix, std::string suffix) const;

    bool FromTable() const { return fromTable_; }
    const std::string& Text() const { return text_; }  // the fixed text, or the key
    const std::string& Fallback() const { return fallback_; }
    const std::string& Prefix() const { return prefix_; }
    const std::string& Suffix() const { return suffix_; }

private:
    Words() = default;
    std::string text_;
    std::string fallback_;
    std::string prefix_, suffix_;
    bool fromTable_ = false;
};

// A caption of the text table: the key's text in the player's language (fallback while the
// table lacks the key).
inline Words Key(std::string key, std::string fallback = "") {
    return Words::Key(std::move(key), std::move(fallback));
}

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f},
                          engine::Color color = kPanel);
// A full-screen layer that takes every press under a modal panel.
engine::GameObject* Shade(const std::string& name, engine::GameObject* parent, engine::Color color = kShade);
engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 pos, engine::Vector2 size, const Words& words, int fontSize = 20,
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
// A label that fills its parent.
engine::ui::Text* Stretched(const std::string& name, engine::GameObject* parent, const Words& words,
                            int fontSize = 20);
engine::ui::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, const std::string& sprite);
// A button that grows to a finger's size by touch; its caption is its first child, named
// captionName. onClick may be empty (the owner adds its listeners later).
engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, const Words& caption,
                           std::function<void()> onClick, const std::string& captionName = "Text",
                           engine::Color color = kButton, int fontSize = 20);
engine::ui::Text* Caption(engine::ui::Button* button);
// A filled bar: the track with a horizontal fill named fillName as its child; returns the fill.
engine::ui::Image* Bar(const std::string& name, const std::string& fillName, engine::GameObject* parent,
                       engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, engine::Color fill);
// Makes an existing text follow a key of the table.
void Localize(engine::ui::Text* text, const Words& words);
// A named one-shot animation that returns to "Idle". The graphic takes `idle` while idling and
// `flash` while the state runs (a warning text appears, the money text turns red).
engine::ui::Animator* Flash(engine::GameObject* obj, const std::string& state, float seconds,
                            engine::Color idle, engine::Color flash);
// A warning that is only seen while its animation runs.
engine::ui::Animator* FlashWarning(engine::ui::Text* text, const std::string& state, float seconds);

}  // namespace game::widgets
