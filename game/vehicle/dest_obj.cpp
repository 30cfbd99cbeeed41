#include "game/vehicle/dest_obj.h"

#include "engine/core/world.h"

using namespace engine;

namespace game {

void Dest_obj::Start() {
    if (dest) engine::Destroy(gameObject(), timer_dest);
}

void Dest_obj::OnEnable() {
    // The routine dies when the object is switched off, so each enabling gets its own timer.
    if (!dest) StartCoroutine(DisableLater());
}

Routine Dest_obj::DisableLater() {
    co_await WaitForSeconds(timer_dest);
    gameObject()->SetActive(false);
}

void Dest_obj::Inspect(Inspector& out) const {
    out.Field("timer_dest", timer_dest);
    out.Field("dest", dest);
}

}  // namespace game
