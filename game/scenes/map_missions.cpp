/*
 * Builds the timed courses from a table of plans. BuildMapMissions passes each plan to
 * BuildMission, which makes a Mission on an inactive object, hangs the gate, the arch, the trigger
 * zones and the cones below it, stores what the mission needs in its fields and only then switches
 * it on. Plans are flat x, z figures that OnGround lifts to the terrain's height, so the terrain
 * has to be ready first.
 */
#include "game/scenes/map_missions.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/modes/checker_point.h"
#include "game/modes/mission.h"
#include "game/scenes/map_terrain.h"
#include "game/scenes/scenery.h"
#include "game/scenes/scenery_textures.h"

using namespace engine;

namespace game {

namespace {
constexpr float kGateWidth = 16.0f;
constexpr float kGateHeight = 6.0f;
constexpr float kZoneHeight = 4.0f;

struct Limit {
    Vector2 at, size;  // centre x, z and extent in x, z
};

// The y of a Vector2 here holds the world's z. Start and finish must differ, since CourseMarkers
// normalizes their difference and a zero length has no direction.
struct CoursePlan {
    const char* name;
    float timeSeconds;
    int reward;
    Vector2 start, finish;  // x, z on the course
    float yaw;              // the course's heading at the start, degrees
    std::vector<Limit> limits;
};

Vector3 OnGround(const MapTerrain& terrain, Vector2 at, float lift = 0) {
    return {at.x, terrain.HeightAt(at.x, at.y) + lift, at.y};
}

// A trigger box notices a vehicle without stopping it. The size is in the zone's own axes, so its
// z is the depth along the heading.
CheckerPoint* Zone(const std::string& name, Transform* parent, Vector3 center, Vector3 size, float yaw) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetPositionAndRotation(center, math::Euler(0, yaw, 0));
    auto* box = obj->AddComponent<BoxCollider>(size);
    box->SetIsTrigger(true);
    return obj->AddComponent<CheckerPoint>();
}

// Posts and beam in metal (submesh 0) and a light panel under the beam (submesh 1), which
// turns green once the mission has a record.
GameObject* StartGate(Transform* parent, Vector3 at, float yaw) {
    auto metal = scenery::Plain("GateMetal", {0.25f, 0.27f, 0.3f, 1}, 0.6f);
    auto light = scenery::Plain("GateNoRecord", {0.9f, 0.2f, 0.15f, 1}, 0.4f);
    light->emission = {0.6f, 0.08f, 0.05f, 1};
    std::vector<CombineInstance> parts;
    // Pieces are placed relative to the foot of the gate's middle. Keep the metal ones ahead of
    // the light panel, since the two submeshes are told apart by their order.
    auto piece = [&](Vector3 c, Vector3 s, const std::shared_ptr<Material>& m) {
        parts.push_back({primitives::Box(s), glm::translate(Matrix4(1.0f), c), {m}});
    };
    piece({-kGateWidth / 2, kGateHeight / 2, 0}, {0.8f, kGateHeight, 0.8f}, metal);
    piece({kGateWidth / 2, kGateHeight / 2, 0}, {0.8f, kGateHeight, 0.8f}, metal);
    // The posts stand at -8 and 8, so 0.8 more than the width brings the beam flush with their
    // outer faces. It fills 5.55 to 6.45 in height, and the panel's top, 6 - 0.85 + 0.4, meets its
    // underside.
    piece({0, kGateHeight, 0}, {kGateWidth + 0.8f, 0.9f, 0.9f}, metal);
    piece({0, kGateHeight - 0.85f, 0}, {kGateWidth * 0.7f, 0.8f, 0.3f}, light);
    CombinedMesh merged = CombineMeshes(parts);
    GameObject* gate = GameObject::Create("StartGate", parent);
    gate->transform().SetPositionAndRotation(at, math::Euler(0, yaw, 0));
    gate->AddComponent<MeshFilter>(merged.mesh);
    gate->AddComponent<MeshRenderer>(merged.materials);
    return gate;
}

void FinishArch(Transform* parent, Vector3 at, float yaw) {
    GameObject* arch = GameObject::Create("FinishArch", parent);
    arch->transform().SetPositionAndRotation(at, math::Euler(0, yaw, 0));
    auto chequer = scenery::Textured("FinishChequer", {1, 1, 1, 1}, scenery_textures::Hazard(), 0.3f);
    auto white = scenery::Plain("FinishWhite", {0.95f, 0.95f, 0.95f, 1}, 0.3f);
    scenery::Decoration("PostLeft", &arch->transform(), {-kGateWidth / 2, kGateHeight / 2, 0},
                        {0.7f, kGateHeight, 0.7f}, white);
    scenery::Decoration("PostRight", &arch->transform(), {kGateWidth / 2, kGateHeight / 2, 0},
                        {0.7f, kGateHeight, 0.7f}, white);
    scenery::Decoration("Banner", &arch->transform(), {0, kGateHeight - 0.6f, 0}, {kGateWidth, 1.4f, 0.3f},
                        chequer);
}

// Orange cones along both edges of the course, shown while the mission runs.
GameObject* CourseMarkers(const MapTerrain& terrain, Transform* parent, Vector2 from, Vector2 to) {
    GameObject* markers = GameObject::Create("ActivateObj", parent);
    auto orange = scenery::Plain("Cone", {1.0f, 0.45f, 0.05f, 1}, 0.3f);
    orange->emission = {0.35f, 0.12f, 0.0f, 1};
    const Vector2 dir = glm::normalize(to - from);
    // The direction turned by a quarter: for (0, 1) it is (1, 0). The sign k then picks the edge,
    // 8 - 1 = 7 units from the middle line, which is inside the gate's posts.
    const Vector2 side(dir.y, -dir.x);
    const float length = glm::length(to - from);
    int i = 0;
    // The first pair stands 10 units in, and none within 5 of the finish. On a course 204 long the
    // pairs run from 10 to 190 in steps of 18: 11 pairs, 22 cones.
    for (float s = 10; s < length - 5; s += 18) {
        for (float k : {-1.0f, 1.0f}) {
            const Vector2 p = from + dir * s + side * (k * (kGateWidth / 2 - 1));
            GameObject* cone = GameObject::Create("Cone_" + std::to_string(i++), &markers->transform());
            cone->transform().SetPosition(OnGround(terrain, p, 0.5f));
            cone->AddComponent<MeshFilter>(primitives::Cone(0.45f, 1.0f, 12));
            cone->AddComponent<MeshRenderer>()->SetMaterial(orange);
        }
    }
    return markers;
}

Mission* BuildMission(const MapTerrain& terrain, Transform* parent, const CoursePlan& plan) {
    GameObject* root = GameObject::Create(plan.name, parent);
    Transform* at = &root->transform();
    root->SetActive(false);  // fields first
    auto* mission = root->AddComponent<Mission>();
    mission->nameMission = plan.name;
    mission->timeMission = plan.timeSeconds;
    mission->addMoney = plan.reward;

    const Vector3 start = OnGround(terrain, plan.start);
    const Vector3 finish = OnGround(terrain, plan.finish);
    const Vector2 course = plan.finish - plan.start;
    // x comes first because headings count from +z towards +x. The jump's course is (-160, 0),
    // which gives -90, the same as its start heading.
    const float finishYaw = std::atan2(course.x, course.y) * math::Rad2Deg;
    mission->StartGate = StartGate(at, start, plan.yaw);
    auto green = scenery::Plain("GreenLight", {0.2f, 0.95f, 0.3f, 1}, 0.4f);
    green->emission = {0.05f, 0.6f, 0.1f, 1};
    mission->GreenLight = green;
    // Raised by half its height, so the zone's underside lies at the ground height of its centre.
    // Gate and zone share one heading and stay lined up.
    mission->checkerStart = Zone("checkerStart", at, start + Vector3(0, kZoneHeight / 2, 0),
                                 {kGateWidth, kZoneHeight, 2}, plan.yaw);
    FinishArch(at, finish, finishYaw);
    mission->checkerFinish = Zone("checkerFinish", at, finish + Vector3(0, kZoneHeight / 2, 0),
                                  {kGateWidth, kZoneHeight, 3}, finishYaw);

    auto danger = Material::Load("Materials/TranspRed");
    int i = 0;
    for (const Limit& limit : plan.limits) {
        // Limits aren't turned, so their sizes run along the world's axes. The height is read at
        // the centre only: on a slope the zone stays level and covers 4 units up from there.
        const Vector3 c = OnGround(terrain, limit.at);
        const Vector3 size(limit.size.x, kZoneHeight, limit.size.y);
        const std::string name = "checkerLimit_" + std::to_string(i++);
        CheckerPoint* zone = Zone(name, at, c + Vector3(0, kZoneHeight / 2, 0), size, 0);
        mission->checkerLimits.emplace_back(zone);
        // The zone shows as a low red field.
        if (danger)
            scenery::Decoration(name + "Mark", at, c + Vector3(0, 0.15f, 0), {size.x, 0.3f, size.z}, danger);
    }
    mission->ActivateObj = CourseMarkers(terrain, at, plan.start, plan.finish);
    root->SetActive(true);
    return mission;
}
}  // namespace

std::vector<Mission*> BuildMapMissions(const MapTerrain& terrain) {
    // The jump's limit spans the trench from edge to edge, and its top lies 4 above the ground at
    // the trench's middle, so a vehicle passing higher isn't touched. The other two plans have
    // strips 3 wide, centred 11 to either side of the course, which leaves 19 free between them.
    const float trenchMiddle = (MapTerrain::kTrenchFromX + MapTerrain::kTrenchToX) / 2;
    const CoursePlan plans[] = {
        // Stay on the road where it narrows between the hills.
        {"Sprint", 30.0f, 100, {0, 24}, {0, 228}, 0, {{{-11, 140}, {3, 40}}, {{11, 140}, {3, 40}}}},
        // Do not run off the hill's shoulders near the top.
        {"HillClimb", 35.0f, 150, {150, -30}, {150, 100}, 0, {{{139, 75}, {3, 30}}, {{161, 75}, {3, 30}}}},
        // Jump the trench: its floor fails the mission.
        {"TrenchJump",
         25.0f,
         200,
         {-75, -60},
         {-235, -60},
         -90,
         {{{trenchMiddle, -60}, {MapTerrain::kTrenchToX - MapTerrain::kTrenchFromX, 40}}}},
    };
    GameObject* missions = GameObject::Create("Missions");
    std::vector<Mission*> out;
    for (const CoursePlan& plan : plans) out.push_back(BuildMission(terrain, &missions->transform(), plan));
    return out;
}

}  // namespace game
