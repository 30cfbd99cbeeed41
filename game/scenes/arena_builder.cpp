/*
 * Builds the arena from an ArenaLook: floor and rings, walls, corner towers, stands, obstacles,
 * the bounds of the fight and a ring of spawn points. BuildArena creates the root, and the helpers
 * hang their parts under it, placing them from halfSize, the distance from the centre to the inner
 * face of a wall. The spawn points go under an object of their own and are also returned as
 * positions and yaws. Marking the root static comes last, when the whole tree is in place.
 */
#include "game/scenes/arena_builder.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batch.h"
#include "game/scenes/scenery.h"
#include "game/vehicle/play_area.h"

using namespace engine;

namespace game {

namespace {
// Also sets the tower positions, the floor margin, the start of the stands and the play area's
// reach, so changing it moves all of these.
constexpr float kWallThickness = 2.0f;
constexpr float kBelowFloor = 3.0f;  // a vehicle root this far under the floor has fallen through
constexpr float kCopingHeight = 0.4f;
constexpr float kTowerSize = 5.0f;
constexpr float kTowerHeight = 9.0f;
constexpr float kFloodlightRange = 45.0f;

// Walls stand outside halfSize, and each runs the full outer width so that the corners close. With
// halfSize 60 the east wall is centred at x = 61, its inner face is at 60 and its span is 124.
void Walls(const ArenaLook& look, Transform* parent) {
    const float h = look.halfSize, t = kWallThickness, y = look.wallHeight;
    const float span = h * 2 + t * 2;
    struct Side {
        const char* name;
        Vector3 center, size;
    };
    const Side sides[] = {{"WallEast", {h + t / 2, y / 2, 0}, {t, y, span}},
                          {"WallWest", {-h - t / 2, y / 2, 0}, {t, y, span}},
                          {"WallNorth", {0, y / 2, h + t / 2}, {span, y, t}},
                          {"WallSouth", {0, y / 2, -h - t / 2}, {span, y, t}}};
    for (const Side& s : sides) {
        scenery::Box(s.name, parent, s.center, s.size, look.wall, Quaternion(1, 0, 0, 0), 4.0f);
        // The coping is 0.2 wider than the wall both ways, an overhang of 0.1 on each side, and
        // rests on the wall's top.
        const Vector3 copingSize{s.size.x + 0.2f, kCopingHeight, s.size.z + 0.2f};
        scenery::Decoration(std::string(s.name) + "Coping", parent,
                            {s.center.x, y + kCopingHeight / 2, s.center.z}, copingSize, look.coping);
    }
}

// Towers are centred on the middle of the wall thickness, which hides the corners where two walls
// overlap: with halfSize 60 a tower covers 58.5 to 63.5 on both axes.
void Towers(const ArenaLook& look, Transform* parent) {
    const float c = look.halfSize + kWallThickness / 2;
    int i = 0;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const std::string name = "Tower_" + std::to_string(i++);
            scenery::Box(name, parent, {sx * c, kTowerHeight / 2, sz * c},
                         {kTowerSize, kTowerHeight, kTowerSize}, look.tower);
            scenery::Decoration(name + "Cap", parent, {sx * c, kTowerHeight + 0.3f, sz * c},
                                {kTowerSize + 0.6f, 0.6f, kTowerSize + 0.6f}, look.coping);
            // A floodlight over the floor from each corner.
            GameObject* lamp = GameObject::Create(name + "Floodlight", parent);
            // Six units in from the tower's centre and one below its top, so the light hangs clear
            // of the tower, whose half width is 2.5.
            lamp->transform().SetPosition({sx * (c - 6), kTowerHeight - 1, sz * (c - 6)});
            auto* light = lamp->AddComponent<engine::Light>();
            light->type = LightType::Point;
            light->color = Color{1.0f, 0.93f, 0.8f, 1};
            light->intensity = 0.8f;
            light->range = kFloodlightRange;
            light->shadows = LightShadows::None;
            auto glow = scenery::Plain("Floodlight", Color{1, 0.95f, 0.8f, 1});
            // The lamp's own material glows, so it looks lit whatever light falls on it.
            glow->emission = Color{1.0f, 0.9f, 0.7f, 1};
            scenery::Decoration(name + "Lamp", parent,
                                {sx * (c - 1.5f), kTowerHeight - 0.6f, sz * (c - 1.5f)}, {1.6f, 0.8f, 1.6f},
                                glow);
        }
    }
}

// Stepped stands for the crowd behind two walls, with flags on poles.
void Stands(const ArenaLook& look, Transform* parent) {
    constexpr int kSteps = 5;
    constexpr float kStep = 1.6f;
    const float h = look.halfSize + kWallThickness;
    // Shorter than the wall to keep clear of the corner towers: with halfSize 60 the stands end at
    // x = 42 and the towers begin at 58.5.
    const float length = look.halfSize * 1.4f;
    auto seats = scenery::Plain("StandSeats", {0.2f, 0.35f, 0.62f, 1}, 0.3f);
    auto seatsAlt = scenery::Plain("StandSeatsAlt", {0.75f, 0.2f, 0.18f, 1}, 0.3f);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < kSteps; ++i) {
            // Rows are as deep as the step between them, so they touch without overlapping; the
            // first begins 0.7 behind the wall's outer face.
            const float out = h + 1.5f + static_cast<float>(i) * kStep;
            // Each row is a solid block from the ground up to this height, which is why its centre
            // is at top / 2. A wall 5 high gives 3, 4.1, 5.2, 6.3 and 7.4.
            const float top = look.wallHeight * 0.6f + static_cast<float>(i) * 1.1f;
            scenery::Decoration("Stand_" + std::to_string(side) + "_" + std::to_string(i), parent,
                                {0, top / 2, sign * out}, {length, top, kStep}, i % 2 ? seatsAlt : seats);
        }
    }
    auto pole = scenery::Plain("FlagPole", {0.8f, 0.8f, 0.82f, 1}, 0.6f);
    const Color flags[] = {
        {0.9f, 0.15f, 0.1f, 1}, {0.1f, 0.45f, 0.9f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.15f, 0.7f, 0.3f, 1}};
    for (int i = 0; i < 8; ++i) {
        // Poles stand at the centres of eight equal parts of the length and alternate between the
        // two stands: for a length of 84 they run from -36.75 to 36.75 in steps of 10.5.
        const float x = -length / 2 + length * (static_cast<float>(i) + 0.5f) / 8;
        const float sign = i % 2 ? 1.0f : -1.0f;
        // One step beyond the last row's centre, so the poles rise behind the stands and not
        // through the seats.
        const float out = h + 1.5f + kSteps * kStep;
        const float top = look.wallHeight * 0.6f + kSteps * 1.1f + 4;
        scenery::Decoration("FlagPole_" + std::to_string(i), parent, {x, top / 2, sign * out},
                            {0.15f, top, 0.15f}, pole);
        auto cloth = scenery::Plain("Flag", flags[i % 4], 0.2f);
        // The cloth is 1.5 wide and centred 0.8 from the pole, so its near edge at 0.05 just meets
        // the pole's half width of 0.075.
        scenery::Decoration("Flag_" + std::to_string(i), parent, {x + 0.8f, top - 0.6f, sign * out},
                            {1.5f, 1.0f, 0.05f}, cloth);
    }
}

// Cover and jumps, clear of the spawn ring and of the player's start lane (x near 0, z < -15).
void Obstacles(const ArenaLook& look, Transform* parent) {
    const float h = look.halfSize;
    // Scales positions only, never sizes: with halfSize 30 the barrier at (-26, 26) moves to (-13,
    // 13) but stays 7 long. The centre block and its ramps aren't scaled at all.
    const float k = h / 60.0f;  // the layout was drawn for a 60-unit arena
    // A low block in the middle with ramps up both sides.
    scenery::Box("CentreBlock", parent, {0, 0.75f, 0}, {8, 1.5f, 8}, look.obstacle);
    // These numbers follow the block: 10 - 6 = 4 is its half width and 1.5 its height. Change them
    // together.
    scenery::Ramp("RampCentreNorth", parent, {0, 0, 10}, 180, 6, 6, 1.5f, look.ramp);
    scenery::Ramp("RampCentreEast", parent, {10, 0, 0}, -90, 6, 6, 1.5f, look.ramp);
    // Jumps along two walls.
    scenery::Ramp("RampWest", parent, {-h + 8, 0, -20 * k}, 0, 6, 9, 2.2f, look.ramp);
    // The west ramp turned half round the centre. Both keep a fixed 8 units from their wall, while
    // the place along it scales.
    scenery::Ramp("RampEast", parent, {h - 8, 0, 20 * k}, 180, 6, 9, 2.2f, look.ramp);
    // Barriers to hide behind, between the ring and the walls.
    const Vector3 barriers[] = {{-26, 0, 26}, {26, 0, -26}, {-52, 0, 44},
                                {50, 0, -48}, {24, 0, 52},  {-46, 0, -52}};
    int i = 0;
    for (Vector3 at : barriers) {
        at *= k;
        // A fixed spread of angles that looks irregular but is the same on every build: 0, 37, 74,
        // 21, 58 and 5 degrees.
        const float yaw = static_cast<float>(i * 37 % 90);
        scenery::Box("Barrier_" + std::to_string(i++), parent, {at.x, 0.9f, at.z}, {7, 1.8f, 1.4f},
                     look.obstacle, math::Euler(0, yaw, 0));
    }
    // Stacks of crates.
    const Vector3 crates[] = {{-30, 0, -8}, {34, 0, 8}, {-12, 0, 46}, {12, 0, -52}};
    i = 0;
    for (Vector3 at : crates) {
        at *= k;
        const std::string name = "Crates_" + std::to_string(i++);
        // Two crates side by side on the floor and a third on top at y = 3. The offsets are added
        // after scaling, so a stack holds together at any arena size.
        scenery::Box(name, parent, {at.x, 1, at.z}, {2, 2, 2}, look.ramp, math::Euler(0, 15, 0), 2.0f);
        scenery::Box(name + "b", parent, {at.x + 2.2f, 1, at.z + 0.4f}, {2, 2, 2}, look.ramp,
                     math::Euler(0, -10, 0), 2.0f);
        scenery::Box(name + "c", parent, {at.x + 1.0f, 3, at.z + 0.2f}, {2, 2, 2}, look.ramp,
                     math::Euler(0, 30, 0), 2.0f);
    }
}
}  // namespace

Arena BuildArena(const ArenaLook& look) {
    Arena arena;
    // Scenery stays on layer 0: line-of-sight tests and wheel ground probes see it.
    arena.root = GameObject::Create("Arena");
    Transform* parent = &arena.root->transform();
    // Reaches one wall thickness past the outer faces of the walls: 128 across for halfSize 60,
    // where the walls end at 62 and the floor at 64. The slab's top is at y = 0.
    const float floorSize = look.halfSize * 2 + kWallThickness * 4;
    scenery::Box("Ground", parent, {0, -0.5f, 0}, {floorSize, 1, floorSize}, look.floor,
                 Quaternion(1, 0, 0, 0), 8.0f);
    // Painted rings round the middle, drawn just above the floor.
    const float rings[][2] = {{look.halfSize * 0.45f, 0.0f}, {look.halfSize * 0.42f, 1.0f}, {10.0f, 0.0f}};
    auto paint = scenery::Plain("RingPaint", {0.75f, 0.18f, 0.14f, 1}, 0.2f);
    // Order makes the ring: a painted disc, a slightly smaller one in the floor's material that
    // leaves a band showing, then a small painted disc in the middle. Each lies 0.003 above the
    // last, so the later one covers the earlier without flicker.
    int ring = 0;
    for (const auto& r : rings) {
        GameObject* disc = GameObject::Create("Ring_" + std::to_string(ring), parent);
        disc->transform().SetLocalPosition({0, 0.005f + 0.003f * static_cast<float>(ring++), 0});
        // The discs get a mesh and a renderer but no collider, so they are only seen, not driven
        // over.
        disc->AddComponent<MeshFilter>(primitives::Cylinder(r[0], 0.01f, 64));
        disc->AddComponent<MeshRenderer>()->SetMaterial(r[1] > 0 ? look.floor : paint);
    }
    Walls(look, parent);
    // Past the walls or under the floor a vehicle is out of the fight.
    auto* area = arena.root->AddComponent<PlayArea>();
    const float reach = look.halfSize + kWallThickness;
    // The sides lie at the outer faces of the walls, so a vehicle on top of a wall is still in.
    // The huge upper limit means that no jump counts as leaving.
    area->min = {-reach, -kBelowFloor, -reach};
    area->max = {reach, 1e9f, reach};
    Towers(look, parent);
    Stands(look, parent);
    Obstacles(look, parent);

    GameObject* spawns = GameObject::Create("SpawnPoints");
    for (int i = 0; i < kArenaSpawnPoints; ++i) {
        // Angles run clockwise from +z, since x takes the sine and z the cosine. Point 0 at 30
        // degrees lies at (0.5, 0.866) times the ring radius, and its yaw of 210 turns it to face
        // the centre.
        const float angle = 360.0f * static_cast<float>(i) / kArenaSpawnPoints + 30.0f;
        const float rad = angle * math::Deg2Rad;
        GameObject* p = GameObject::Create("SpawnPoint_" + std::to_string(i), &spawns->transform());
        const Vector3 at{std::sin(rad) * kArenaSpawnRing, kArenaSpawnHeight, std::cos(rad) * kArenaSpawnRing};
        p->transform().SetPosition(at);
        p->transform().SetRotation(math::Euler(0, angle + 180.0f, 0));
        // The two lists are parallel: the same index gives a point and its yaw.
        arena.spawnPoints.push_back(at);
        arena.spawnYaw.push_back(angle + 180.0f);
    }
    MarkStatic(*arena.root);  // nothing of the arena moves: drawn merged
    return arena;
}

}  // namespace game
