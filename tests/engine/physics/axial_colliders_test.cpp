// Capsules and cylinders lie along the axis their direction names, at their object's scale:
// rays meet their ends and sides where the scaled height and radius put them, and their
// volumes (which weight the centre of mass) agree.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/physics.h"
#include "physics_scene.h"

using namespace engine;

namespace {

constexpr float Radius = 0.5f;
constexpr float Height = 4.0f;
constexpr float Far = 50.0f;  // where the rays start

struct AxialCase {
    bool capsule;
    int direction;
    Vector3 scale;
    float across;  // scale factor of the radius: the largest across the axis
    float along;   // scale factor of the height
};

class AxialColliders : public ::testing::TestWithParam<AxialCase> {};

float HitDistance(Vector3 towardOrigin) {
    RaycastHit hit;
    if (!Physics::Raycast(-towardOrigin * Far, towardOrigin, hit)) return -1;
    return hit.distance;
}

TEST_P(AxialColliders, LieAlongTheirAxisAtTheObjectsScale) {
    const AxialCase& c = GetParam();
    World world;
    GameObject* o = GameObject::Create("Axial");
    o->transform().SetLocalScale(c.scale);
    Collider* collider =
        c.capsule ? static_cast<Collider*>(o->AddComponent<CapsuleCollider>(Radius, Height, c.direction))
                  : o->AddComponent<CylinderCollider>(Radius, Height, c.direction);
    Vector3 axis(0);
    axis[c.direction] = 1;
    Vector3 side(0);
    side[(c.direction + 1) % 3] = 1;

    const float r = Radius * c.across;
    const float length = Height * c.along;
    EXPECT_NEAR(HitDistance(axis), Far - length / 2, 0.05f);
    EXPECT_NEAR(HitDistance(side), Far - r, 0.05f);

    const float volume = c.capsule ? math::Pi * r * r * (length - 2 * r) + 4.0f / 3.0f * math::Pi * r * r * r
                                   : math::Pi * r * r * length;
    EXPECT_NEAR(collider->Volume(), volume, volume * 1e-5f);
}

// Two scales, so that each axis's largest factor across differs from another axis's in one of them.
INSTANTIATE_TEST_SUITE_P(
    CapsulesAndCylinders, AxialColliders,
    ::testing::Values(
        AxialCase{true, 0, Vector3(2, 3, 4), 4, 2}, AxialCase{true, 1, Vector3(2, 3, 4), 4, 3},
        AxialCase{true, 2, Vector3(2, 3, 4), 3, 4}, AxialCase{true, 0, Vector3(4, 3, 2), 3, 4},
        AxialCase{true, 1, Vector3(4, 3, 2), 4, 3}, AxialCase{true, 2, Vector3(4, 3, 2), 4, 2},
        AxialCase{false, 0, Vector3(2, 3, 4), 4, 2}, AxialCase{false, 1, Vector3(2, 3, 4), 4, 3},
        AxialCase{false, 2, Vector3(2, 3, 4), 3, 4}, AxialCase{false, 0, Vector3(4, 3, 2), 3, 4},
        AxialCase{false, 1, Vector3(4, 3, 2), 4, 3}, AxialCase{false, 2, Vector3(4, 3, 2), 4, 2}),
    [](const ::testing::TestParamInfo<AxialCase>& info) {
        const AxialCase& c = info.param;
        return std::string(c.capsule ? "Capsule" : "Cylinder") + "XYZ"[c.direction] +
               (c.scale.x < c.scale.z ? "_Scale234" : "_Scale432");
    });

}  // namespace
