/*
 * Builds the room from boxes and cylinders under one root. BuildGarageWorkshop sets the light,
 * then passes the root's transform to Floor, Walls, Furniture and Roof, which share only the
 * constants and helpers; the root is marked static last, when the pieces hang under it. Positions
 * are centres, with the floor's top at y 0, so a piece resting on something is raised by half its
 * height. Many coordinates are plain numbers that do not follow a change of kWorkshopHalfSize.
 */
#include "game/scenes/garage_workshop.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batch.h"
#include "game/scenes/scenery.h"
#include "game/scenes/scenery_textures.h"

using namespace engine;

namespace game {

namespace {
namespace tex = scenery_textures;
constexpr float kWallHeight = 7.0f;
constexpr float kWallThickness = 0.6f;
// Clears the wall tops at 7.0: a truss is 0.35 thick, so its underside is at 7.4 - 0.175 = 7.225.
constexpr float kTrussHeight = 7.4f;
const Quaternion kUpright(1, 0, 0, 0);

// Adds a mesh and a material but no collider. The position is the centre, so standing on the floor
// takes half the height: Barrel_0 is 1.4 tall and sits at 0.7.
void Cylinder(const std::string& name, Transform* parent, Vector3 at, float radius, float height,
              const std::shared_ptr<Material>& material, Quaternion rotation = kUpright) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(at);
    obj->transform().SetLocalRotation(rotation);
    obj->AddComponent<MeshFilter>(primitives::Cylinder(radius, height, 20));
    obj->AddComponent<MeshRenderer>()->SetMaterial(material);
}

void Walls(Transform* parent) {
    const float h = kWorkshopHalfSize, t = kWallThickness, y = kWallHeight;
    auto bricks = scenery::Textured("WorkshopBricks", {0.95f, 0.9f, 0.88f, 1}, tex::Bricks(), 0.05f);
    auto door = scenery::Textured("WorkshopDoor", {0.55f, 0.62f, 0.72f, 1}, tex::Concrete(), 0.35f);
    auto stripe = scenery::Textured("WorkshopStripe", {1, 1, 1, 1}, tex::Hazard(), 0.3f);
    // Each wall is centred half a thickness beyond h, which puts its inner face at 14. The span
    // adds both thicknesses, 28 + 1.2 = 29.2, so the walls overlap in the corners and leave no
    // gap.
    const float span = h * 2 + t * 2;
    scenery::Box("WallBack", parent, {0, y / 2, h + t / 2}, {span, y, t}, bricks);
    scenery::Box("WallLeft", parent, {-h - t / 2, y / 2, 0}, {t, y, span}, bricks);
    scenery::Box("WallRight", parent, {h + t / 2, y / 2, 0}, {t, y, span}, bricks);
    scenery::Box("WallFront", parent, {0, y / 2, -h - t / 2}, {span, y, t}, bricks);
    // The roll-up door in the right wall, framed in hazard stripes.
    scenery::Decoration("Door", parent, {h - 0.05f, 2.6f, -3}, {0.1f, 5.2f, 8}, door);
    // The door covers z -7 to 1. The posts stand just outside that, and the top piece is 8 + 2 *
    // 0.4 = 8.8 long to cover both of them.
    scenery::Decoration("DoorFrameTop", parent, {h - 0.1f, 5.4f, -3}, {0.2f, 0.4f, 8.8f}, stripe);
    scenery::Decoration("DoorFrameA", parent, {h - 0.1f, 2.6f, 1.2f}, {0.2f, 5.2f, 0.4f}, stripe);
    scenery::Decoration("DoorFrameB", parent, {h - 0.1f, 2.6f, -7.2f}, {0.2f, 5.2f, 0.4f}, stripe);
}

void Floor(Transform* parent) {
    const float size = kWorkshopHalfSize * 2 + kWallThickness * 2;
    // One unit thick and centred at -0.5, which puts its top at y 0; it reaches the walls' outer
    // faces, so they stand on it.
    scenery::Box("Ground", parent, {0, -0.5f, 0}, {size, 1, size},
                 scenery::Textured("WorkshopFloor", {1, 1, 1, 1}, tex::FloorTiles(), 0.25f), kUpright, 6.0f);
    // Hazard lines round the building spot.
    auto stripe = scenery::Textured("FloorStripe", {1, 1, 1, 1}, tex::Hazard(), 0.3f);
    const float r = 7.0f;
    // The lines are 0.02 thick and centred at 0.01, so their tops lie just above the floor and do
    // not flicker against it.
    scenery::Decoration("SpotLineN", parent, {0, 0.01f, r}, {r * 2, 0.02f, 0.5f}, stripe);
    scenery::Decoration("SpotLineS", parent, {0, 0.01f, -r}, {r * 2, 0.02f, 0.5f}, stripe);
    scenery::Decoration("SpotLineE", parent, {r, 0.01f, 0}, {0.5f, 0.02f, r * 2}, stripe);
    scenery::Decoration("SpotLineW", parent, {-r, 0.01f, 0}, {0.5f, 0.02f, r * 2}, stripe);
}

void Furniture(Transform* parent) {
    const float h = kWorkshopHalfSize;
    auto wood = scenery::Textured("Bench", {1, 1, 1, 1}, tex::Planks(), 0.2f);
    auto steel = scenery::Plain("Steel", {0.42f, 0.45f, 0.5f, 1}, 0.6f);
    auto red = scenery::Plain("RedPaint", {0.7f, 0.12f, 0.1f, 1}, 0.5f);
    auto blue = scenery::Plain("BluePaint", {0.12f, 0.3f, 0.65f, 1}, 0.5f);
    auto rubber = scenery::Plain("Tyre", {0.08f, 0.08f, 0.09f, 1}, 0.1f);
    auto board = scenery::Textured("Pegboard", {0.55f, 0.48f, 0.4f, 1}, tex::Planks(), 0.1f);

    // Workbench and tool board along the back wall.
    scenery::Box("Workbench", parent, {-4, 0.9f, h - 1}, {7, 0.15f, 1.6f}, wood);
    // The legs end at 0.84, slightly inside the bench top, whose underside is at 0.825.
    for (float x : {-7.2f, -0.8f})
        scenery::Decoration("BenchLeg", parent, {x, 0.42f, h - 1}, {0.15f, 0.84f, 1.4f}, steel);
    scenery::Decoration("ToolBoard", parent, {-4, 3.0f, h - 0.05f}, {6.5f, 2.6f, 0.08f}, board);
    // Two heights and three lengths vary the row without random numbers: tool 1 is red, hangs at
    // 3.3 and is 1.05 long. The tools' backs, at h - 0.09, meet the board's front.
    for (int i = 0; i < 6; ++i) {
        const float x = -6.6f + static_cast<float>(i) * 1.05f;
        scenery::Decoration("Tool_" + std::to_string(i), parent,
                            {x, 3.0f + 0.3f * static_cast<float>(i % 2), h - 0.12f},
                            {0.18f, 1.2f - 0.15f * static_cast<float>(i % 3), 0.06f}, i % 2 ? red : steel);
    }
    scenery::Decoration("Toolbox", parent, {-2, 1.25f, h - 1.1f}, {1.2f, 0.55f, 0.6f}, red);
    // Shelves with crates in the back-right corner.
    for (int level = 0; level < 3; ++level) {
        const float y = 0.6f + static_cast<float>(level) * 1.5f;
        scenery::Decoration("Shelf_" + std::to_string(level), parent, {8, y, h - 0.8f}, {5, 0.1f, 1.2f},
                            steel);
        // The 0.45 is half the shelf's thickness plus half the crate's height, 0.05 + 0.4, so the
        // crate rests on its shelf.
        scenery::Decoration("Crate_" + std::to_string(level), parent,
                            {7 + static_cast<float>(level % 2) * 1.6f, y + 0.45f, h - 0.8f},
                            {1.1f, 0.8f, 0.9f}, wood);
    }
    for (float x : {5.6f, 10.4f})
        scenery::Decoration("ShelfPost", parent, {x, 2.2f, h - 0.8f}, {0.1f, 4.4f, 1.2f}, steel);
    // Tyre stacks and barrels in the left corners.
    const Quaternion flat = math::Euler(0, 0, 0);
    // Tyres 0.4 thick step up by 0.42, leaving a gap of 0.02. No turn is needed, since an upright
    // cylinder already lies like a stacked tyre.
    for (int i = 0; i < 4; ++i)
        Cylinder("Tyre_" + std::to_string(i), parent,
                 {-h + 1.5f, 0.2f + 0.42f * static_cast<float>(i), h - 1.6f}, 0.75f, 0.4f, rubber, flat);
    for (int i = 0; i < 3; ++i)
        Cylinder("TyreB_" + std::to_string(i), parent,
                 {-h + 3.2f, 0.2f + 0.42f * static_cast<float>(i), h - 1.4f}, 0.75f, 0.4f, rubber, flat);
    Cylinder("Barrel_0", parent, {-h + 1.2f, 0.7f, -h + 1.4f}, 0.5f, 1.4f, red);
    Cylinder("Barrel_1", parent, {-h + 2.4f, 0.7f, -h + 1.1f}, 0.5f, 1.4f, blue);
    Cylinder("Barrel_2", parent, {-h + 1.3f, 0.7f, -h + 2.5f}, 0.5f, 1.4f, blue);
    // A lifting crane over the right side.
    scenery::Decoration("CraneBeam", parent, {h - 3, 6.2f, 4}, {0.4f, 0.4f, 9}, steel);
    // Ends at 6.2, the middle of the beam's thickness, and flush with the beam's end at z 8.5.
    scenery::Decoration("CranePost", parent, {h - 3, 3.1f, 8.3f}, {0.4f, 6.2f, 0.4f}, steel);
    scenery::Decoration("CraneHook", parent, {h - 3, 5.0f, 1.5f}, {0.08f, 2.2f, 0.08f}, steel);
}

void Roof(Transform* parent) {
    auto steel = scenery::Plain("Truss", {0.3f, 0.32f, 0.36f, 1}, 0.5f);
    auto glow = scenery::Plain("LampGlow", {1, 0.97f, 0.9f, 1}, 0.3f);
    // Emission only makes the lamp boxes look lit; the point lights made below light the room.
    glow->emission = {1.0f, 0.95f, 0.85f, 1};
    const float span = kWorkshopHalfSize * 2;
    for (int i = 0; i < 4; ++i) {
        const float z = -10.5f + static_cast<float>(i) * 7.0f;
        scenery::Decoration("Truss_" + std::to_string(i), parent, {0, kTrussHeight, z}, {span, 0.35f, 0.35f},
                            steel);
    }
    // Counts across both loops, so the names run from Lamp_0 to Lamp_3.
    int i = 0;
    for (float x : {-6.0f, 6.0f}) {
        for (float z : {-5.0f, 5.0f}) {
            const std::string name = "Lamp_" + std::to_string(i++);
            // Hangs from 7.4, the trusses' height, down to 5.8, just inside the lamp box, whose
            // top is at 5.81.
            scenery::Decoration(name + "Cord", parent, {x, 6.6f, z}, {0.04f, 1.6f, 0.04f}, steel);
            scenery::Decoration(name, parent, {x, 5.75f, z}, {1.6f, 0.12f, 0.5f}, glow);
            GameObject* lamp = GameObject::Create(name + "Light", parent);
            lamp->transform().SetLocalPosition({x, 5.4f, z});
            auto* light = lamp->AddComponent<engine::Light>();
            light->type = LightType::Point;
            light->color = {1.0f, 0.94f, 0.82f, 1};
            light->intensity = 0.7f;
            light->range = 14.0f;
            light->shadows = LightShadows::None;
        }
    }
}
}  // namespace

void BuildGarageWorkshop() {
    scenery::Light({.top = {0.30f, 0.48f, 0.78f, 1},
                    .horizon = {0.80f, 0.85f, 0.92f, 1},
                    .ground = {0.38f, 0.36f, 0.34f, 1},
                    .ambient = {0.40f, 0.40f, 0.44f, 1},
                    .sunEuler = {58, -30, 0},
                    .sunColor = {1.0f, 0.96f, 0.9f, 1},
                    .sunIntensity = 0.95f});
    // Holding every piece under one root lets a single MarkStatic call take the whole building, so
    // a part that has to move belongs outside it.
    GameObject* workshop = GameObject::Create("Workshop");
    Transform* parent = &workshop->transform();
    Floor(parent);
    Walls(parent);
    Furniture(parent);
    Roof(parent);
    MarkStatic(*workshop);  // nothing of the building moves: drawn merged
}

}  // namespace game
