/*
 * Keeps one shared battle record; Begin resets every field before marking the new battle started.
 */
#include "game/modes/battle_record.h"

namespace game {

BattleRecord& BattleRecord::Current() {
    static BattleRecord record;
    return record;
}

void BattleRecord::Begin(int levelAI) {
    BattleRecord& r = Current();
    r = BattleRecord{};
    r.started = true;
    r.levelAIBefore = levelAI;
}

}  // namespace game
