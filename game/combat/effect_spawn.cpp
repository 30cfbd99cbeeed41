/*
 * Both overloads go through Resources by path; the placed one calls the other and then sets the
 * pose, so the missing-template handling lives in one spot.
 */
#include "game/combat/effect_spawn.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"

using namespace engine;

namespace game {

GameObject* SpawnEffect(const char* path, Transform* parent) {
    auto tpl = Resources::Load(path);
    if (!tpl) {
        static std::set<std::string> reported;
        if (reported.insert(path).second) Log::Warning(std::string("Нет эффекта: ") + path);
        return nullptr;
    }
    return Instantiate(*tpl, parent);
}

GameObject* SpawnEffect(const char* path, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* obj = SpawnEffect(path, parent);
    // Runs after instantiation, so this pose replaces the one the template was built with.
    if (obj) obj->transform().SetPositionAndRotation(position, rotation);
    return obj;
}

}  // namespace game
