/*
 * Fills text widgets from the localization table. Show attaches or reuses a caption on a widget
 * and sets its key. Refresh composes the string through TextOr, and RefreshAll repeats that across
 * a world.
 */
#include "game/menu/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/localization_text.h"

namespace game {

// An empty table entry counts as missing. With no fallback either, GetText decides what appears.
std::string LocalizedText::TextOr(const std::string& key, const std::string& fallback) {
    const auto& table = LocalizationText::GetContent();
    if (auto it = table.find(key); it != table.end() && !it->second.empty()) return it->second;
    return fallback.empty() ? LocalizationText::GetText(key) : fallback;
}

void LocalizedText::Refresh() {
    engine::ui::Text* text = GetComponent<engine::ui::Text>();
    // Without a key the widget keeps the text it already has.
    if (!text || key.empty()) return;
    text->text = prefix + TextOr(key, fallback) + suffix;
}

void LocalizedText::Show(engine::ui::Text* text, const std::string& key, const std::string& suffix,
                         const std::string& prefix) {
    if (!text) return;
    // Reusing the caption keeps repeated calls from stacking components.
    auto* caption = text->GetComponent<LocalizedText>();
    if (!caption) caption = text->gameObject()->AddComponent<LocalizedText>();
    caption->key = key;
    caption->prefix = prefix;
    caption->suffix = suffix;
    caption->Refresh();
}

void LocalizedText::RefreshAll(engine::World& world) {
    for (LocalizedText* caption : world.FindObjectsOfType<LocalizedText>(true)) caption->Refresh();
}

}  // namespace game
