#include "game/vehicle/vehicle_hud.h"

#include "engine/core/game_object.h"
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
    return OnMainCameraRoot<VehicleHud>();
}

GarageMenuHooks* GarageMenuHooks::Find() {
    return OnMainCameraRoot<GarageMenuHooks>();
}

}  // namespace game
