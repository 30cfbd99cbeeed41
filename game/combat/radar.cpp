/*
 * Builds the radar and keeps an arrow for each registered vehicle but the player's. BuildRadar
 * assembles the camera, background and marks and fills in the fields that SetUpView reads when
 * Start runs. InitRadar clears the arrows and BuildArrows makes them again after a delay, filling
 * arrow_mas_target and target_car_mas in step, so that one index in both belongs to one vehicle.
 * LateUpdate then carries the radar along with the player and has PlaceArrow put each arrow over
 * its target or on the rim.
 */
#include "game/combat/radar.h"

#include <cmath>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/combat/targets_helper.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_hud.h"

using namespace engine;

namespace game {

namespace {
constexpr uint32_t kRadarMask = 1u << Radar::kRadarLayer;
// Viewport of the scene's radar: the upper-left corner under the strength and energy bars.
constexpr float kViewX = 0.01f;
constexpr float kViewY = 0.56f;
constexpr float kViewHeight = 0.3f;
constexpr float kArrowSize = 0.2f;  // before Scale_arrow: about 4 units across on the radar

GameObject* Shape(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->AddComponent<MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Material>(std::string(name), color);
    material->emission = color;  // lit or not, the radar reads the same
    material->smoothness = 0;
    auto* renderer = obj->AddComponent<MeshRenderer>();
    renderer->SetMaterial(material);
    renderer->castShadows = false;  // it floats over the battle
    renderer->receiveShadows = false;
    // Without this layer the radar camera would skip the shape and the main camera would draw it
    // in the battle.
    obj->SetLayer(Radar::kRadarLayer);
    return obj;
}

void RegisterArrowTemplate() {
    // The flag outlives any one radar, so building a second one doesn't register the path again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterTemplate(Radar::kArrowPath, [](Transform* parent) {
        return Shape("Arrow", parent, primitives::Box({kArrowSize, kArrowSize, kArrowSize}),
                     Color{1, 0.25f, 0.2f, 1});
    });
}
}  // namespace

Radar* BuildRadar() {
    RegisterArrowTemplate();
    GameObject* root = GameObject::Create("Radar");
    root->SetLayer(Radar::kRadarLayer);
    auto* radar = root->AddComponent<Radar>();

    GameObject* camObj = GameObject::Create("RadarCamera", &root->transform());
    camObj->SetLayer(Radar::kRadarLayer);
    camObj->transform().SetLocalRotation(math::Euler(90, 0, 0));  // looking straight down
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->cullingMask = kRadarMask;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.04f, 0.08f, 0.06f, 1};
    cam->depth = 1;  // over the main view
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100.0f;
    radar->radar_camera = cam;

    GameObject* bg = Shape("RadarBG", &root->transform(), primitives::Cylinder(1.0f, 0.02f, 48),
                           Color{0.1f, 0.3f, 0.15f, 1});
    radar->radarBG = &bg->transform();
    // A child of the background, so it takes on its scale: 0.08 × 40 makes the mark 3.2 units
    // across. The height isn't scaled, and 0.5 stands clear of the disc's 0.02.
    Shape("RadarPlayer", &bg->transform(), primitives::Box({0.08f, 0.5f, 0.08f}), Color{0.3f, 1, 0.4f, 1});
    GameObject* probe = GameObject::Create("HelpTransform", &root->transform());
    radar->helpTransform = &probe->transform();

    radar->prefArrow = Resources::Load(Radar::kArrowPath);
    radar->posX = kViewX;
    radar->posY = kViewY;
    radar->radarScale = kViewHeight;
    return radar;
}

void Radar::Awake() {
    current_ = this;
}

void Radar::OnDestroy() {
    // Another radar may have taken over current_ in its Awake; it must stay current when this one
    // goes.
    if (current_ == this) current_ = nullptr;
}

void Radar::Start() {
    uiElement = dynamic_cast<Component*>(VehicleHud::Find());
    // The main view leaves the radar's shapes to the radar.
    if (Camera* main = Camera::main(); main && main != radar_camera) main->cullingMask &= ~kRadarMask;
    // The view first: until then the radar's camera would cover the whole screen.
    if (!setRadar) {
        SetUpView();
        InitRadar();
    }
}

// Called at start and by TargetsHelper at each registration. Old arrows go at once, and a further
// call starts the wait for the new ones afresh: vehicles registered at 0, 0.3 and 0.6 s give one
// build at about 1.6 s.
void Radar::InitRadar() {
    targets = TargetsHelper::GetTarget();
    RemoveArrows();
    // Registrations close together rebuild once, not once each.
    if (pendingBuild_) StopCoroutine(pendingBuild_);
    pendingBuild_ = StartCoroutine(BuildArrows());
}

void Radar::RemoveArrows() {
    for (const auto& arrow : arrow_mas_target)
        if (GameObject* a = arrow.get()) Destroy(a);
    arrow_mas_target.clear();
    target_car_mas.clear();
}

Routine Radar::BuildArrows() {
    co_await WaitForSeconds(kRebuildDelay);
    // Cleared before the work, so a later InitRadar doesn't try to stop a routine that is done
    // waiting.
    pendingBuild_ = {};
    if (!playerVehicle)
        if (auto* hud = dynamic_cast<VehicleHud*>(uiElement.get()))
            if (VehicleController* player = hud->PlayerVehicle()) playerVehicle = player->gameObject();
    // Fetched again, because the registry may have gone or been replaced during the wait.
    targets = TargetsHelper::GetTarget();
    if (targets) {
        const GameObject* player = playerVehicle.get();
        for (const auto& entry : *targets) {
            GameObject* target = entry.get();
            // The player's own vehicle is recognised by its object name; while no player is known,
            // nobody is left out on that account.
            if (!target || (player && target->name() == player->name())) continue;
            if (!prefArrow) break;
            GameObject* arrow = Instantiate(*prefArrow, transform());
            arrow->SetLayerRecursively(kRadarLayer);
            // Lying flat, the box has its local z upright: x and y grow to 0.2 × 20 = 4 units,
            // while the height stays 0.2.
            arrow->transform().SetLocalScale({Scale_arrow, Scale_arrow, 1});
            arrow->transform().SetLocalPosition({0, kArrowLocalY, 0});
            arrow->transform().SetLocalRotation(math::Euler(90, 0, 0));
            arrow_mas_target.emplace_back(arrow);
            target_car_mas.emplace_back(target);
            // A height of 81 is above the camera's 30, so the arrow is out of view until
            // LateUpdate brings it to its place.
            arrow->transform().SetPosition(
                {target->transform().position().x, kNewArrowHeight, target->transform().position().z});
        }
    }
    if (!setRadar) SetUpView();
}

void Radar::SetUpView() {
    setRadar = true;
    if (radarBG) {
        radarBG->SetLocalPosition({0, kBackgroundLocalY, 0});
        radarBG->SetLocalScale({backgroundScale, 1, backgroundScale});
        if (helpTransform) helpTransform->SetLocalPosition(radarBG->localPosition());
    }
    if (!radar_camera) return;
    radar_camera->orthographicSize = radar_size;
    // Makes the view square in pixels: at 1920 × 1080 the aspect is 0.5625, so a height of 0.3
    // gives a width of 0.169, and both come to 324 pixels.
    const float aspect = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
    const float width = radarScale * aspect;
    // Kept on screen whatever the scene asked for.
    const float x = std::fmin(posX, 1.0f - width);
    const float y = std::fmin(posY, 1.0f - radarScale);
    radar_camera->rect = Rect{x, y, width, radarScale};
}

// The radar moves before the arrows, since PlaceArrow measures from the background, which hangs on
// this transform. Only the yaw is taken from the vehicle, so its pitch and roll leave the view
// level. Once the player's vehicle is gone the radar stays where it was.
void Radar::LateUpdate() {
    GameObject* player = playerVehicle.get();
    if (!player) return;
    const Vector3 p = player->transform().position();
    transform()->SetPosition({p.x, kHeight, p.z});
    transform()->SetRotation(math::Euler(0, player->transform().eulerAngles().y, 0));
    for (size_t i = 0; i < target_car_mas.size(); ++i) {
        GameObject* target = target_car_mas[i].get();
        GameObject* arrow = i < arrow_mas_target.size() ? arrow_mas_target[i].get() : nullptr;
        if (!target || !arrow) {
            if (arrow) Destroy(arrow);
            target_car_mas.erase(target_car_mas.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < arrow_mas_target.size())
                arrow_mas_target.erase(arrow_mas_target.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing shifts the later indices, so the pass ends here and the remaining arrows are
            // placed next frame.
            return;
        }
        PlaceArrow(*arrow, *target);
    }
}

// Distance is measured on the ground plane, leaving height out. With the centre at (0, 0) and a
// target at (60, 80) it is 100, beyond the rim's 40, so the direction (0.6, 0.8) puts the arrow at
// (24, 32).
void Radar::PlaceArrow(GameObject& arrow, const GameObject& target) const {
    const Vector3 t = target.transform().position();
    arrow.transform().SetPosition({t.x, kArrowHeight, t.z});
    if (!radarBG) return;
    const Vector3 centre = radarBG->position();
    Vector3 away{t.x - centre.x, 0, t.z - centre.z};
    const float distance = math::Magnitude(away);
    if (distance <= radarDistance) return;
    if (helpTransform) helpTransform->LookAt({t.x, centre.y, t.z});
    away = away / distance;
    arrow.transform().SetPosition(
        {centre.x + away.x * radarDistance, kArrowHeight, centre.z + away.z * radarDistance});
}

void Radar::Inspect(Inspector& out) const {
    out.Field("arrows", static_cast<int>(arrow_mas_target.size()));
    out.Field("setRadar", setRadar);
    out.Field("radarDistance", radarDistance);
    out.Field("playerVehicle", playerVehicle ? playerVehicle->name() : std::string());
}

}  // namespace game
