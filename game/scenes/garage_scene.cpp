#include "game/scenes/garage_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/core/save_load_data.h"
#include "game/garage/build_vehicle.h"
#include "game/menu/change_language.h"
#include "game/menu/localization.h"
#include "game/menu/menu_ui.h"
#include "game/scenes/garage_scene_layout.h"
#include "game/services/firecasts.h"
#include "game/vehicle/camera_orbit.h"
#include "game/vehicle/camera_rig.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game {

namespace {
constexpr float kVehicleHeight = 1.0f;  // the cabin's centre; the wheels reach the floor
const Vector3 kFloorSize{30, 1, 30};
}  // namespace

void BuildGarageScene(Scene&) {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform().SetRotation(math::Euler(50, -30, 0));
    light->AddComponent<Light>();
    GameObject* fill = GameObject::Create("Fill Light");
    fill->transform().SetRotation(math::Euler(25, 150, 0));
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->intensity = 0.35f;
    fillLight->shadows = LightShadows::None;

    // Scenery on layer 0: the garage's rays see only the vehicle layer, placement boxes see both.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(kFloorSize);
    ground->AddComponent<MeshFilter>(primitives::Box(kFloorSize));
    ground->AddComponent<MeshRenderer>()->SetMaterial(Material::Load("Materials/Ground"));

    GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    if (!Firecasts::scr) GameObject::Create("Firecasts")->AddComponent<Firecasts>();

    GameObject* vehicleObject = VehicleRootTemplate::Build();
    vehicleObject->SetName("GarageVehicle");
    vehicleObject->transform().SetPosition({0, kVehicleHeight, 0});
    auto* vehicle = vehicleObject->GetComponent<VehicleController>();

    // The camera rig carries the menu: every garage component finds it on the main camera's root.
    CameraRig cameraRig = BuildCameraRig("CameraRig");
    GameObject* rig = cameraRig.rig;
    rig->SetActive(false);  // fields first, then the menu awakes
    CameraOrbit* orbit = cameraRig.orbit;

    rig->AddComponent<AudioSource>();
    auto* menu = rig->AddComponent<MenuUI>();
    rig->AddComponent<BuildVehicle>();
    rig->AddComponent<ChangeLanguage>()->sceneGarage = true;
    BuildGarageMenuLayout(*menu, *rig);
    menu->vehicle.vehicle = vehicle;
    orbit->RotationJoystick = menu->vehicle.RotationJoystick;
    rig->AddComponent<Localization>();
    rig->SetActive(true);
}

}  // namespace game
