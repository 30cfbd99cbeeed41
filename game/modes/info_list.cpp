/*
 * Reads three saved counters for each mode and writes them to that mode's texts. The two are
 * paired by position, so TextsOf has to return its texts in the order in which Refresh reads the
 * values: destroyed, damage, shot-down blocks.
 */
#include "game/modes/info_list.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"

namespace game {

std::array<InfoList::TextRef*, 3> InfoList::TextsOf(int mode) {
    switch (mode) {
        case 0:
            return {&NumDestroyedArena, &TextNumDamageArena, &TextNumShotDownBlocksArena};
        case 1:
            return {&NumDestroyedDerby, &TextNumDamageDerby, &TextNumShotDownBlocksDerby};
        case 2:
            return {&NumDestroyedMirror, &TextNumDamageMirror, &TextNumShotDownBlocksMirror};
        // Mode 3 lands here, and so would a number outside 0 to 3.
        default:
            return {&NumDestroyedOnline, &TextNumDamageOnline, &TextNumShotDownBlocksOnline};
    }
}

void InfoList::Refresh() {
    for (int mode = 0; mode < kModes; ++mode) {
        const std::array<int, 3> values{engine::PlayerPrefs::GetInt(keys::Destroyed(mode)),
                                        engine::PlayerPrefs::GetInt(keys::Damage(mode)),
                                        engine::PlayerPrefs::GetInt(keys::ShotBlock(mode))};
        std::array<TextRef*, 3> texts = TextsOf(mode);
        // A text that is not set is skipped, and the others are still filled.
        for (size_t i = 0; i < texts.size(); ++i)
            if (engine::ui::Text* text = texts[i]->get()) text->text = std::to_string(values[i]);
    }
}

}  // namespace game
