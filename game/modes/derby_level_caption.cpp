/*
 * Turns the stored derby level into the caption the player reads and puts it on a label. The label
 * takes its words from the caption, which takes its number from the clamped level.
 */
#include "game/modes/derby_level_caption.h"

#include <algorithm>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "game/modes/ai_spawn.h"

namespace game {

// Clamped before the + 1: -3 shows as 1, anything past kMaxLevel as kMaxLevel + 1.
int ShownDerbyLevel(int levelAI) {
    return std::clamp(levelAI, 0, AISpawn::kMaxLevel) + 1;
}

widgets::Words DerbyLevelCaption() {
    // Appended, not joined with a literal: GCC 12 at -O3 warns falsely about the join.
    std::string number = " ";
    number += std::to_string(ShownDerbyLevel(engine::PlayerPrefs::GetInt(keys::levelAI)));
    return widgets::Key("text_derby_level", "Level").Around("", number);
}

void AddDerbyLevelLabel(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 pos,
                        int fontSize) {
    engine::ui::Text* text =
        widgets::Label("TextDerbyLevel", parent, anchor, pos, {260, static_cast<float>(fontSize) + 10},
                       DerbyLevelCaption(), fontSize);
    // Lets touches through to whatever lies under the label.
    text->raycastTarget = false;
}

}  // namespace game
