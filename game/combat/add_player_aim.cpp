/*
 * Start only launches the coroutine; the object becomes a target after a random wait of one to two
 * seconds.
 */
#include "game/combat/add_player_aim.h"

#include "engine/core/random.h"
#include "game/combat/targets_helper.h"

namespace game {

void AddPlayerAim::Start() {
    StartCoroutine(RegisterLater());
}

engine::Routine AddPlayerAim::RegisterLater() {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinDelay, kMaxDelay));
    TargetsHelper::RegisterTarget(gameObject());
}

}  // namespace game
