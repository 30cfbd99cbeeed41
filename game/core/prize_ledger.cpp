#include "game/core/prize_ledger.h"

#include "engine/core/log.h"
#include "game/core/player_prefs_safe.h"

namespace game {

namespace prize_ledger {

bool Credit(const std::vector<Prize>& prizes, const std::function<bool()>& marks) {
    PlayerPrefsSafe::Batch batch;
    for (const Prize& prize : prizes) {
        if (prize.key.empty() || !PlayerPrefsSafe::AddInt(prize.key, prize.amount)) {
            engine::Log::Warning("Награда не записана: " + prize.key);
            return false;  // the batch rolls back
        }
    }
    if (marks && !marks()) return false;
    if (!batch.Commit()) {
        engine::Log::Warning("Награда не записана: хранилище не приняло запись");
        return false;
    }
    return true;
}

}  // namespace prize_ledger

}  // namespace game
