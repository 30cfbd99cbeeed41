#pragma once
// Creates one combat effect from its template path; a missing template is logged once per
// path and yields null, so a shot still happens without its looks.
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace game {

engine::GameObject* SpawnEffect(const char* path, engine::Vector3 position, engine::Quaternion rotation,
                                engine::Transform* parent = nullptr);
// Keeps the template's own local placement under parent (UI effects).
engine::GameObject* SpawnEffect(const char* path, engine::Transform* parent);

}  // namespace game
