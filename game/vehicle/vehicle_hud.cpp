#include "game/vehicle/vehicle_hud.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

namespace {
template <class T>
T* OnMainCameraRoot() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::GameObject* root = cam->transform()->root()->gameObject();
    for (const auto& c : root->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}
}  // namespace

VehicleHud* VehicleHud::Find() {
    // Every weapon asks several times a frame; the answer holds for the frame while that HUD
    // lives. No HUD is never kept: a scene loaded within the frame may bring one.
    struct Found {
        long long frame = -1;
        engine::World* world = nullptr;
        engine::Weak<engine::Component> component;
        VehicleHud* hud = nullptr;
    };
    static Found found;
    engine::World* world = engine::World::current();
    if (found.frame == engine::Time::frameCount && found.world == world)
        if (engine::Component* c = found.component.get(); c && !c->IsPendingDestroy()) return found.hud;
    VehicleHud* hud = OnMainCameraRoot<VehicleHud>();
    found = Found{};
    if (hud) found = Found{engine::Time::frameCount, world, dynamic_cast<engine::Component*>(hud), hud};
    return hud;
}

GarageMenuHooks* GarageMenuHooks::Find() {
    return OnMainCameraRoot<GarageMenuHooks>();
}

}  // namespace game
