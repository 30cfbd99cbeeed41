// Height-field ground: sampling between samples, rays that land where the heights say, a
// body that comes to rest on a slope and one that rolls down it, and the shape following
// changed heights and a moved object.
#include "engine/physics/terrain_collider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/height_field.h"
#include "engine/physics/physics.h"
#include "physics_scene.h"

using namespace physics_test;

namespace {

// A ridge along x: height = 0.2 x + 3 sin(z / 8), on 41 x 41 samples 2 units apart.
HeightField Ridge() {
    HeightField f(41, 41, 2.0f);
    for (int z = 0; z < f.rows(); ++z)
        for (int x = 0; x < f.columns(); ++x) {
            const Vector3 p = f.SamplePosition(x, z);
            f.Set(x, z, 0.2f * p.x + 3 * std::sin(p.z / 8));
        }
    return f;
}

TEST(HeightFieldTest, SamplesFollowTheCellTrianglesAndClampAtTheEdges) {
    HeightField f(3, 3, 10.0f);  // x and z from -10 to 10
    EXPECT_EQ(f.size(), Vector2(20, 20));
    f.Set(1, 1, 8);
    f.Set(7, 7, 100);            // outside: ignored
    f.Set(0, 0, std::nanf(""));  // not finite: ignored
    EXPECT_FLOAT_EQ(f.At(0, 0), 0);
    EXPECT_FLOAT_EQ(f.HeightAt(0, 0), 8);
    EXPECT_FLOAT_EQ(f.HeightAt(-5, -5), 0);        // on the diagonal: the lower triangle
    EXPECT_FLOAT_EQ(f.HeightAt(-2.5f, -2.5f), 4);  // the upper one, half way up
    EXPECT_FLOAT_EQ(f.HeightAt(-10, -10), 0);
    EXPECT_FLOAT_EQ(f.HeightAt(-500, 0), f.HeightAt(-10, 0));  // past the edge
    EXPECT_FLOAT_EQ(f.MaxHeight(), 8);
    EXPECT_FLOAT_EQ(f.MinHeight(), 0);
    // The normal leans away from the peak.
    EXPECT_GT(f.NormalAt(5, 0).x, 0);
    EXPECT_NEAR(glm::length(f.NormalAt(5, 0)), 1, 1e-5f);
    // A grid too small or with a bad cell still is one.
    HeightField tiny(0, -4, std::nanf(""));
    EXPECT_EQ(tiny.columns(), HeightField::kMinSamples);
    EXPECT_FLOAT_EQ(tiny.cellSize(), 1);
}

class TerrainWorld : public ::testing::Test {
protected:
    World world;
};

TEST_F(TerrainWorld, RaysLandOnTheHeightsBetweenAndOnSamples) {
    const HeightField field = Ridge();
    GameObject* ground = GameObject::Create("Terrain");
    ground->AddComponent<TerrainCollider>(field);
    world.RunFrames(1);
    for (Vector2 at : {Vector2(0, 0), Vector2(13.3f, -7.1f), Vector2(-31, 22.5f), Vector2(5, 39)}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({at.x, 50, at.y}, {0, -1, 0}, hit, 100));
        EXPECT_NEAR(hit.point.y, field.HeightAt(at.x, at.y), 0.02f);
        EXPECT_GT(hit.normal.y, 0.9f);
    }
    // Nothing past its edge.
    EXPECT_FALSE(Physics::Raycast({45, 50, 0}, {0, -1, 0}, 100));

    // Moved with its object.
    ground->transform().SetPosition({100, 5, 0});
    world.RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100, 50, 0}, {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, 5 + field.HeightAt(0, 0), 0.02f);

    // New heights, new shape.
    HeightField flat(5, 5, 4.0f);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) flat.Set(x, z, 2);
    ground->GetComponent<TerrainCollider>()->SetHeightField(flat);
    world.RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({101, 50, 1}, {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, 7, 0.02f);
}

TEST_F(TerrainWorld, ABoxRestsOnTheGroundAndABallRollsDownhill) {
    HeightField field(41, 41, 2.0f);
    for (int z = 0; z < field.rows(); ++z)
        for (int x = 0; x < field.columns(); ++x) field.Set(x, z, 0.3f * field.SamplePosition(x, z).x);
    GameObject* ground = GameObject::Create("Terrain");
    ground->AddComponent<TerrainCollider>(field);
    Rigidbody* box = BodyBox("Box", {-10, field.HeightAt(-10, 0) + 1.5f, 0}, 1, Vector3(2, 1, 2));
    GameObject* ballObj = GameObject::Create("Ball");
    ballObj->transform().SetPosition({10, field.HeightAt(10, 0) + 1, 0});
    ballObj->AddComponent<SphereCollider>(0.5f);
    ballObj->AddComponent<Rigidbody>();
    world.RunSeconds(3);
    const Vector3 b = box->transform()->position();
    EXPECT_GT(b.y, field.HeightAt(b.x, b.z)) << "it does not sink";
    EXPECT_LT(b.y, field.HeightAt(b.x, b.z) + 1.5f) << "it lies on the ground";
    EXPECT_LT(ballObj->transform().position().x, 5) << "the ball rolled down the slope";
}

}  // namespace
