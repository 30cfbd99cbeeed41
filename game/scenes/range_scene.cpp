#include "game/scenes/range_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/rect_transform.h"
#include "game/modes/ui_element.h"
#include "game/scenes/battle_setup.h"
#include "game/scenes/range_target.h"

using namespace engine;

namespace game {

namespace {
constexpr float kGroundHalf = 80.0f;
constexpr float kPlayerSpawnHeight = 1.0f;
constexpr float kExitFromTop = 60.0f;  // reference units from the top edge to the button's middle

// Collider and mesh get the same size, so shots and vehicles meet the box where it is drawn. The
// position is the box's middle, not its foot.
GameObject* SolidBox(const char* name, Vector3 center, Vector3 size, Color color) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().SetPosition(center);
    obj->AddComponent<BoxCollider>(size);
    obj->AddComponent<MeshFilter>(primitives::Box(size));
    obj->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(std::string(name), color));
    return obj;
}
}  // namespace

void BuildRangeScene(Scene&) {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform().SetRotation(math::Euler(50, -30, 0));
    light->AddComponent<Light>();

    // Scenery on layer 0: the ground and a low wall to hide behind, off the firing line.
    SolidBox("Ground", {0, -0.5f, 0}, {kGroundHalf * 2, 1, kGroundHalf * 2}, Color{0.4f, 0.45f, 0.38f, 1});
    SolidBox("LowWall", {-12, 0.75f, 20}, {6, 1.5f, 1}, Color{0.55f, 0.5f, 0.45f, 1});

    const BattleParts battle =
        SetUpBattle({BattleEnd::Practice, {0, kPlayerSpawnHeight, 0}, math::Identity()});
    // The way back stays on screen the whole time: at the top, clear of the vehicle in the
    // middle of the view (the end-of-battle place at the bottom covers its wheels).
    if (GameObject* canvas = battle.hud ? battle.hud->Canvas() : nullptr)
        if (Transform* exit = canvas->transform().Find("ButtonExit"))
            if (auto* rect = exit->gameObject()->GetComponent<ui::RectTransform>()) {
                rect->anchorMin = rect->anchorMax = {0.5f, 1};
                rect->anchoredPosition = {0, -kExitFromTop};
            }
    GameObject::Create("Range")->AddComponent<RangeTargetKeeper>();
}

}  // namespace game
