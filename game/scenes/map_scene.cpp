#include "game/scenes/map_scene.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batch.h"
#include "engine/render/terrain_mesh.h"
#include "game/modes/ai_spawn.h"
#include "game/scenes/battle_setup.h"
#include "game/scenes/map_missions.h"
#include "game/scenes/map_terrain.h"
#include "game/scenes/scenery.h"
#include "game/scenes/scenery_textures.h"
#include "game/vehicle/play_area.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr float kTextureTile = 6.0f;         // units the ground's grain repeats over
constexpr float kMinDistanceAttack = 90.0f;  // a map opponent gives up a chase this far out
constexpr uint32_t kPropsSeed = 7u;
constexpr float kBelowGround = 3.0f;  // a vehicle root this far under the lowest ground fell through
constexpr int kRocks = 70;
constexpr int kTrees = 110;

// The share is held to 0..1, so callers may pass raw sums such as (0.93f - n.y) * 8: below 0 the
// first colour stays, above 1 the second replaces it.
Color Blend(Color a, Color b, float t) {
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Grass on the flats, earth on slopes, stone up high and on cliffs, gravel on the roads.
Color GroundTint(const MapTerrain& terrain, Vector3 p, Vector3 n) {
    const Color grass{0.42f, 0.60f, 0.27f, 1}, lush{0.30f, 0.50f, 0.20f, 1};
    const Color earth{0.55f, 0.43f, 0.30f, 1}, stone{0.55f, 0.54f, 0.52f, 1};
    const Color gravel{0.66f, 0.60f, 0.50f, 1};
    const float variation = 0.5f + 0.5f * std::sin(p.x * 0.031f + std::cos(p.z * 0.027f) * 2.0f);
    Color c = Blend(grass, lush, variation);
    // n.y is the cosine of the slope's angle. Earth sets in below 0.93, about 22 degrees, and
    // covers fully at 0.805, about 36. Stone comes in with height between 22 and 32, and on cliffs
    // below 0.75, about 41 degrees.
    c = Blend(c, earth, (0.93f - n.y) * 8.0f);
    c = Blend(c, stone, (p.y - 22.0f) / 10.0f);
    c = Blend(c, stone, (0.75f - n.y) * 6.0f);
    // Gravel goes on last so that a road shows across earth and stone alike; even at a full share
    // it takes 75 percent, and the ground's tint comes through.
    return Blend(c, gravel, terrain.PavedShare(p.x, p.z) * 0.75f);
}

GameObject* Ground(const MapTerrain& terrain) {
    GameObject* ground = GameObject::Create("Terrain");
    ground->AddComponent<TerrainCollider>(terrain.field());
    ground->AddComponent<MeshFilter>(BuildTerrainMesh(
        terrain.field(), kTextureTile, [&](Vector3 p, Vector3 n) { return GroundTint(terrain, p, n); }));
    ground->AddComponent<MeshRenderer>()->SetMaterial(
        scenery::Textured("TerrainGround", {1, 1, 1, 1}, scenery_textures::Detail(), 0.05f));
    // Unseen walls past the rim's mountains: nothing leaves the map.
    const float edge = MapTerrain::kSize / 2;
    const float h = 120.0f;
    const struct {
        const char* name;
        Vector3 centre, size;
    } walls[] = {{"EdgeEast", {edge + 1, h / 2 - 20, 0}, {2, h, edge * 2}},
                 {"EdgeWest", {-edge - 1, h / 2 - 20, 0}, {2, h, edge * 2}},
                 {"EdgeNorth", {0, h / 2 - 20, edge + 1}, {edge * 2, h, 2}},
                 {"EdgeSouth", {0, h / 2 - 20, -edge - 1}, {edge * 2, h, 2}}};
    for (const auto& w : walls) {
        GameObject* wall = GameObject::Create(w.name, &ground->transform());
        wall->transform().SetPosition(w.centre);
        wall->AddComponent<BoxCollider>(w.size);
    }
    // A vehicle thrown past those walls, or down through the lowest ground, is put back.
    auto* area = ground->AddComponent<PlayArea>();
    area->min = {-edge, terrain.field().MinHeight() - kBelowGround, -edge};
    area->max = {edge, 1e9f, edge};
    return ground;
}

// Rocks and trees off the roads, and ramps on the open ground, from a fixed seed.
GameObject* Props(const MapTerrain& terrain) {
    GameObject* props = GameObject::Create("Props");
    Transform* parent = &props->transform();
    RandomGenerator random(kPropsSeed);
    auto rock = scenery::Textured("Rock", {0.62f, 0.6f, 0.57f, 1}, scenery_textures::Concrete(), 0.15f);
    auto bark = scenery::Plain("Bark", {0.36f, 0.25f, 0.16f, 1}, 0.05f);
    auto leaves = scenery::Textured("Leaves", {0.35f, 0.58f, 0.25f, 1}, scenery_textures::Grass(), 0.05f);
    auto ramp = scenery::Textured("MapRamp", {1, 1, 1, 1}, scenery_textures::Planks(), 0.15f);
    const float reach = MapTerrain::kRimStart - 10;
    auto freeSpot = [&](float margin, Vector2& at) {
        for (int tries = 0; tries < 20; ++tries) {
            at = {random.Range(-reach, reach), random.Range(-reach, reach)};
            if (terrain.PavedShare(at.x, at.y) < 0.01f && glm::length(at) > margin) return true;
        }
        return false;
    };
    Vector2 at;
    for (int i = 0; i < kRocks; ++i) {
        if (!freeSpot(60, at)) continue;
        const float s = random.Range(1.5f, 4.5f);
        const Vector3 size{s * random.Range(0.8f, 1.6f), s * random.Range(0.6f, 1.1f),
                           s * random.Range(0.8f, 1.6f)};
        const Vector3 c{at.x, terrain.HeightAt(at.x, at.y) + size.y * 0.3f, at.y};
        scenery::Box(
            "Rock_" + std::to_string(i), parent, c, size, rock,
            math::Euler(random.Range(-12.0f, 12.0f), random.Range(0.0f, 360.0f), random.Range(-12.0f, 12.0f)),
            3.0f);
    }
    for (int i = 0; i < kTrees; ++i) {
        if (!freeSpot(50, at)) continue;
        const float ground = terrain.HeightAt(at.x, at.y);
        if (ground > 24) continue;  // no trees on the peaks
        const float tall = random.Range(4.0f, 7.5f);
        GameObject* tree = GameObject::Create("Tree_" + std::to_string(i), parent);
        tree->transform().SetPosition({at.x, ground, at.y});
        GameObject* trunk = GameObject::Create("Trunk", &tree->transform());
        trunk->transform().SetLocalPosition({0, tall * 0.3f, 0});
        trunk->AddComponent<BoxCollider>(Vector3(0.7f, tall * 0.6f, 0.7f));
        trunk->AddComponent<MeshFilter>(primitives::Cylinder(0.35f, tall * 0.6f, 8));
        trunk->AddComponent<MeshRenderer>()->SetMaterial(bark);
        GameObject* crown = GameObject::Create("Crown", &tree->transform());
        crown->transform().SetLocalPosition({0, tall * 0.75f, 0});
        crown->AddComponent<MeshFilter>(primitives::Cone(tall * 0.32f, tall * 0.8f, 10));
        crown->AddComponent<MeshRenderer>()->SetMaterial(leaves);
    }
    // Jumps on the open field and the ramp over the western trench.
    const float trenchShoulder = MapTerrain::kTrenchToX + 4;
    scenery::Ramp("RampTrench", parent,
                  {trenchShoulder + 12, terrain.HeightAt(trenchShoulder + 12, -60) - 0.1f, -60}, -90, 10, 12,
                  3.5f, ramp);
    scenery::Ramp("RampField_0", parent, {25, MapTerrain::kStartFieldHeight - 0.05f, 12}, 60, 6, 8, 2.0f,
                  ramp);
    scenery::Ramp("RampField_1", parent, {-24, MapTerrain::kStartFieldHeight - 0.05f, 8}, -70, 6, 8, 2.0f,
                  ramp);
    scenery::Ramp("RampSprint", parent, {0, terrain.HeightAt(0, 190) - 0.1f, 190}, 0, 8, 9, 2.0f, ramp);
    return props;
}
}  // namespace

void BuildMapScene(Scene&) {
    scenery::Light({.top = {0.18f, 0.40f, 0.80f, 1},
                    .horizon = {0.74f, 0.84f, 0.94f, 1},
                    .ground = {0.36f, 0.40f, 0.30f, 1},
                    .ambient = {0.33f, 0.36f, 0.42f, 1},
                    .sunEuler = {42, -50, 0},
                    .sunColor = {1.0f, 0.95f, 0.86f, 1},
                    .sunIntensity = 1.1f,
                    .fog = true,
                    .fogColor = {0.74f, 0.82f, 0.92f, 1},
                    .fogDensity = 0.0028f});
    static const MapTerrain terrain;  // the same landscape every time: made once
    // The landscape and its props never move: drawn merged.
    MarkStatic(*Ground(terrain));
    MarkStatic(*Props(terrain));
    BuildMapMissions(terrain);

    const Vector3 start{0, MapTerrain::kStartFieldHeight + 1, -4};  // facing the sprint's gate
    GameObject* player = SetUpBattle({BattleEnd::Missions, start, math::Euler(0, 0, 0)}).player;

    // Opponents wait over the map, well off the missions' roads (a computer vehicle in a limit
    // zone fails the player's run); each wakes when the player first comes within range.
    const Vector2 posts[] = {{-70, 150},   {85, 45},   {-150, -130}, {-200, 150}, {210, -200},
                             {-230, -210}, {230, 220}, {60, -230},   {-90, 240},  {250, -20}};
    GameObject* spawner = GameObject::Create("AISpawn");
    spawner->SetActive(false);  // fields first
    auto* spawn = spawner->AddComponent<AISpawn>();
    spawn->ModDerby = false;
    spawn->playerObj = player;
    int i = 0;
    for (Vector2 at : posts) {
        const float yaw = std::atan2(-at.x, -at.y) * math::Rad2Deg;  // facing the middle
        const Vector3 place{at.x, terrain.HeightAt(at.x, at.y) + 1.2f, at.y};
        spawn->vehicleControllsAI.emplace_back(scenery::PrepareComputerVehicle(
            "VehicleAI_" + std::to_string(i++), place, yaw, kMinDistanceAttack));
    }
    spawner->SetActive(true);
}

}  // namespace game
