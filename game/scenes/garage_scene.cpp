#include "game/scenes/garage_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/core/save_load_data.h"
#include "game/garage/build_vehicle.h"
#include "game/menu/change_language.h"
#include "game/menu/localization.h"
#include "game/menu/menu_ui.h"
#include "game/scenes/garage_player_info.h"
#include "game/scenes/garage_scene_layout.h"
#include "game/scenes/garage_workshop.h"
#include "game/services/firecasts.h"
#include "game/vehicle/camera_orbit.h"
#include "game/vehicle/camera_rig.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"
#include "game/vehicle/virtual_joystick.h"

using namespace engine;

namespace game {

namespace {
constexpr float kVehicleHeight = 1.0f;  // the cabin's centre; the wheels reach the floor
}  // namespace

void BuildGarageScene(Scene&) {
    // Scenery on layer 0: the garage's rays see only the vehicle layer, placement boxes see both.
    BuildGarageWorkshop();

    GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    if (!Firecasts::Current()) GameObject::Create("Firecasts")->AddComponent<Firecasts>();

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
    GameObject* canvas = BuildGarageMenuLayout(*menu, *rig);
    menu->SetGarageVehicle(vehicle);
    orbit->RotationJoystick = menu->rotationPad();
    rig->AddComponent<Localization>();
    rig->SetActive(true);
    // After the language is chosen: its captions are read once.
    BuildPlayerInfo(*canvas);
    // The options' shade covers every widget built before it, and the loading cover all.
    for (GameObject* top : {menu->cards().options(), menu->cards().loading()})
        if (top) top->transform().SetSiblingIndex(canvas->transform().childCount());
}

}  // namespace game
