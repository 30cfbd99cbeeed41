/*
 * Keeps one process-wide battle record that Begin resets in place; Outcome tests the player's loss
 * first, so it outranks both unfinished and draw.
 */
#include "game/combat/battle_record.h"

namespace game {

BattleRecord& BattleRecord::Current() {
    static BattleRecord record;
    return record;
}

const char* BattleRecord::Outcome() const {
    if (playerDestroyed) return "lost";
    if (!finished) return "unfinished";
    return draw ? "draw" : "won";
}

void BattleRecord::Begin(int levelAI) {
    BattleRecord& r = Current();
    r = BattleRecord{};
    r.started = true;
    r.levelAIBefore = levelAI;
}

}  // namespace game
