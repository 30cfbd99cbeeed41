#include <gtest/gtest.h>

#include "engine/physics/cylinder_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "physics_scene.h"

using namespace engine;
using namespace physics_test;

namespace {

// A vehicle as the game builds it: a kinematic root, blocks added one by one, wheel blocks
// with their own body on a fixed joint and a hinged wheel body below them.
struct GameVehicle {
    GameObject* root;
    Rigidbody* body;
    std::vector<GameObject*> blocks;
    std::vector<Rigidbody*> wheelBodies;
    std::vector<FixedJoint*> wheelJoints;

    GameVehicle() {
        root = GameObject::Create("Vehicle");
        root->transform().SetPosition(Vector3(0, 1.2f, 0));
        body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
    }

    GameObject* Block(Vector3 local) {
        GameObject* b = Box("Block_x1", Vector3(0), Vector3(1), &root->transform(), 9);
        b->transform().SetLocalPosition(local);
        blocks.push_back(b);
        return b;
    }

    void Wheel(Vector3 local) {
        GameObject* block = Block(local);
        block->SetName("Wheel_ordinary");
        auto* blockBody = block->AddComponent<Rigidbody>();
        blockBody->SetIsKinematic(true);
        blockBody->SetMass(5);
        wheelJoints.push_back(block->AddComponent<FixedJoint>());
        GameObject* wheel = GameObject::Create("colliderWheel", &block->transform());
        wheel->transform().SetLocalPosition(Vector3(0, -0.3f, 0));
        wheel->SetLayer(9);
        wheel->SetActive(false);
        wheel->AddComponent<CylinderCollider>(0.5f, 0.4f, 0);
        auto* wb = wheel->AddComponent<Rigidbody>();
        wb->SetMass(5);
        auto* hinge = wheel->AddComponent<HingeJoint>();
        hinge->SetAxis(Vector3(1, 0, 0));
        hinge->SetConnectedBody(blockBody);
        wheelBodies.push_back(wb);
    }

    // What assembly does when the battle starts.
    void StartBattle() {
        for (size_t i = 0; i < wheelBodies.size(); ++i) {
            GameObject* block = wheelJoints[i]->gameObject();
            block->GetComponent<BoxCollider>()->SetEnabled(false);
            wheelBodies[i]->gameObject()->SetActive(true);
            block->GetComponent<Rigidbody>()->SetIsKinematic(false);
            wheelJoints[i]->SetConnectedBody(body);
        }
        body->SetMass(200);
        body->SetCenterOfMass(Vector3(0, 0, 0));
        body->SetIsKinematic(false);
    }
};

TEST(VehicleScenario, AssembledVehicleStandsDrivesAndLosesABlock) {
    World world;
    Ground();
    GameVehicle v;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) v.Block(Vector3(x, 0, z));
    v.Wheel(Vector3(-2, -0.2f, 1));
    v.Wheel(Vector3(2, -0.2f, 1));
    v.Wheel(Vector3(-2, -0.2f, -1));
    v.Wheel(Vector3(2, -0.2f, -1));
    world.RunFrames(10);
    EXPECT_EQ(v.root->transform().position(), Vector3(0, 1.2f, 0));  // kinematic in the garage

    v.StartBattle();
    world.RunSeconds(2);
    const float restY = v.root->transform().position().y;
    EXPECT_GT(restY, 0.4f);  // stands on its wheels
    EXPECT_LT(restY, 1.3f);
    EXPECT_GT(v.root->transform().up().y, 0.98f);

    // Drive: torque about the vehicle's right axis on every wheel, as impulses.
    for (int i = 0; i < 150; ++i) {
        for (Rigidbody* w : v.wheelBodies)
            w->AddTorque(v.root->transform().right() * 2.0f, ForceMode::Impulse);
        world.Step(0.02f);
    }
    EXPECT_GT(v.root->transform().position().z, 2);
    EXPECT_GT(v.root->transform().up().y, 0.9f);
    for (Rigidbody* w : v.wheelBodies) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(w->transform()->position(), Vector3(0, -1, 0), hit, 1.1f, ~512u));
    }

    // A block breaks off: it leaves the compound and is its own body, colliding with the vehicle.
    GameObject* part = v.blocks[4];  // the centre block
    const int before = v.body->colliderCount();
    part->transform().SetParent(nullptr);
    part->SetLayer(0);
    auto* rb = part->AddComponent<Rigidbody>();
    rb->SetMass(10);
    rb->SetIsKinematic(false);
    rb->AddForce(Vector3(0, 75, 0), ForceMode::Impulse);
    EXPECT_EQ(v.body->colliderCount(), before - 1);
    EXPECT_NE(rb->collisionGroup(), v.body->collisionGroup());
    EXPECT_GT(rb->velocity().y, 7);

    // Dropped onto another block of its former vehicle, it lands on it instead of passing through.
    GameObject* below = v.blocks[0];
    v.body->SetVelocity(Vector3(0));
    world.RunSeconds(2);  // the vehicle comes to rest
    part->transform().SetPosition(below->transform().position() + Vector3(0, 1.2f, 0));
    part->transform().SetRotation(below->transform().rotation());
    rb->SetVelocity(Vector3(0));
    rb->SetAngularVelocity(Vector3(0));
    world.RunSeconds(0.4f);
    Vector3 offset = part->transform().position() - below->transform().position();
    EXPECT_NEAR(offset.y, 1.0f, 0.1f) << offset.x << " " << offset.z;
}

}  // namespace
