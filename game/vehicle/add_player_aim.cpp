/*
 * Waits a random one to two seconds after start, then registers its own game object with the
 * current target registry, if one exists.
 */
#include "game/vehicle/add_player_aim.h"

#include "engine/core/random.h"
#include "game/vehicle/target_registry.h"

namespace game {

void AddPlayerAim::Start() {
    StartCoroutine(RegisterLater());
}

engine::Routine AddPlayerAim::RegisterLater() {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinDelay, kMaxDelay));
    if (TargetRegistry* registry = TargetRegistry::Current()) registry->Register(*gameObject());
}

}  // namespace game
