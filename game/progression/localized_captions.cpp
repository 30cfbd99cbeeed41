/*
 * Swaps marker captions for table texts: the first refresh pairs each marked text with its key,
 * and later ones write from those pairs.
 */
#include "game/progression/localized_captions.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/menu/localization_text.h"

namespace game {

std::string LocalizedCaptions::Marker(std::string_view key) {
    return "{{" + std::string(key) + "}}";
}

void LocalizedCaptions::Start() {
    Refresh();
}

void LocalizedCaptions::Refresh() {
    // Collected once only: the first pass overwrites the markers, so a second search would not
    // find them.
    if (!collected_) {
        collected_ = true;
        for (engine::ui::Text* text : gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) {
            const std::string& t = text->text;
            if (t.size() > 4 && t.starts_with("{{") && t.ends_with("}}"))
                captions_.emplace_back(text, t.substr(2, t.size() - 4));
        }
    }
    for (auto& [text, key] : captions_)
        if (engine::ui::Text* t = text.get()) t->text = LocalizationText::GetText(key);
}

}  // namespace game
