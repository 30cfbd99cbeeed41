#include "game/vehicle/destructible_object.h"

#include "engine/core/world.h"

using namespace engine;

namespace game {

void DestructibleObject::Start() {
    if (dest) engine::Destroy(gameObject(), timer_dest);
}

void DestructibleObject::OnEnable() {
    // The routine dies when the object is switched off, so each enabling gets its own timer.
    if (!dest) StartCoroutine(DisableLater());
}

Routine DestructibleObject::DisableLater() {
    co_await WaitForSeconds(timer_dest);
    gameObject()->SetActive(false);
}

void DestructibleObject::Inspect(Inspector& out) const {
    out.Field("timer_dest", timer_dest);
    out.Field("dest", dest);
}

}  // namespace game
