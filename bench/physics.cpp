// 20 vehicle-like bodies (50 box blocks each, 4 hinged wheel bodies each) driving on a static
// ground: one physics step through the engine's physics layer, and the same scene built with
// raw Bullet calls. The last line is the ratio of the two.
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

// Two copies of one driving scene, one made of engine components and one of Bullet objects, are
// stepped with the same sizes, masses, drive forces and step length. Each constructor builds its
// scene and warms it up; a benchmark then times single steps and leaves the mean in a global, from
// which main prints the ratio. A dimension, force or limit changed in one scene must be changed in
// the other too, or the ratio no longer compares like with like. A third benchmark runs the engine
// scene inside whole world frames.
constexpr int Vehicles = 20;
constexpr int BlocksX = 5, BlocksY = 2, BlocksZ = 5;  // 50 blocks
constexpr float Dt = 0.02f;
// 50 steps of 0.02 s are one simulated second, run by both constructors before any timing, so the
// drop onto the ground is not measured.
constexpr int WarmUpSteps = 50;
constexpr float DriveCap = 8;  // m/s: like the game's speed cap, keeps the vehicles on the ground
// Read in pairs by wheel index: wheel 0 sits at (-3, -2) and wheel 3 at (3, 2). The blocks end at
// x = 2.5 and a wheel is 0.4 wide, so its inner face at 2.8 clears them by 0.3.
constexpr float WheelX[4] = {-3, 3, -3, 3};
constexpr float WheelZ[4] = {-2, -2, 2, 2};

// Google Benchmark may call a function several times while it picks an iteration count; each call
// overwrites its value. A benchmark left out by a filter leaves 0 here.
double wrapperSeconds = 0;  // per step, last run
double rawSeconds = 0;

// --- through the engine -----------------------------------------------------------------

struct WrapperScene {
    engine::World world;
    std::vector<engine::Rigidbody*> roots;
    // Flat list, four per vehicle in build order: wheel w of vehicle v is at v * 4 + w.
    std::vector<engine::Rigidbody*> wheels;

    WrapperScene() {
        using namespace engine;
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 thick, so a centre at -0.5 puts its top face at y = 0.
        ground->transform().SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>(Vector3(20000, 1, 20000));
        for (int v = 0; v < Vehicles; ++v) {
            GameObject* root = GameObject::Create("Vehicle");
            // Wheel centres start at 1.6 - 0.5 = 1.1 and the wheel radius is 0.7, so each vehicle
            // begins 0.4 above the ground and falls during the warm-up.
            root->transform().SetPosition(Vector3(v * 12.0f, 1.6f, 0));
            auto* body = root->AddComponent<Rigidbody>();
            body->SetMass(500);
            for (int x = 0; x < BlocksX; ++x)
                for (int y = 0; y < BlocksY; ++y)
                    for (int z = 0; z < BlocksZ; ++z) {
                        GameObject* block = GameObject::Create("Block", &root->transform());
                        block->transform().SetLocalPosition(Vector3(x - 2.0f, y, z - 2.0f));
                        // Layer 9 is bit 1 << 9 = 512, the one that the ray mask ~512u in Drive
                        // leaves out. Blocks and wheels both need it, or the wheel rays could hit
                        // the vehicle itself.
                        block->SetLayer(9);
                        block->AddComponent<BoxCollider>(Vector3(1));
                    }
            // The block layers have their centres at y = 0 and y = 1, so the middle of the stack
            // is at 0.5.
            body->SetCenterOfMass(Vector3(0, 0.5f, 0));
            for (int w = 0; w < 4; ++w) {
                GameObject* wheel = GameObject::Create("colliderWheel", &root->transform());
                wheel->transform().SetLocalPosition(Vector3(WheelX[w], -0.5f, WheelZ[w]));
                wheel->SetLayer(9);
                wheel->AddComponent<CylinderCollider>(0.7f, 0.4f, 0);
                auto* wb = wheel->AddComponent<Rigidbody>();
                wb->SetMass(20);
                // The raw scene applies the same limit by hand at the end of its Step.
                wb->SetMaxAngularVelocity(30);
                auto* hinge = wheel->AddComponent<HingeJoint>();
                hinge->SetAxis(Vector3(1, 0, 0));
                // The wheel is a child of the vehicle but has a Rigidbody of its own; this joint
                // is what holds the two bodies together in the simulation.
                hinge->SetConnectedBody(body);
                wheels.push_back(wb);
            }
            roots.push_back(body);
        }
        // Must come last: Step indexes roots and wheels for all 20 vehicles.
        for (int i = 0; i < WarmUpSteps; ++i) Step();
    }

    // Applies one step's worth of input without stepping, so BM_WorldFrame can call it ahead of
    // World::Step while Step below pairs it with the physics calls.
    void Drive() {
        using namespace engine;
        for (int v = 0; v < Vehicles; ++v) {
            Rigidbody* root = roots[static_cast<size_t>(v)];
            Vector3 right = root->transform()->right();
            for (int w = 0; w < 4; ++w) {
                Rigidbody* wheel = wheels[static_cast<size_t>(v * 4 + w)];
                wheel->AddTorque(right * 40.0f, ForceMode::Impulse);
                // The result is dropped; the ray is here for its cost, 80 casts a step. It starts
                // at the wheel centre and reaches 0.4 beyond the 0.7 radius.
                Physics::Raycast(wheel->transform()->position(), -root->transform()->up(), 1.1f, ~512u);
            }
            // Below the cap, 3000 N on the 500 kg body adds at most 0.12 m/s per 0.02 s step, so
            // the speed overshoots the cap only slightly.
            if (glm::length(root->velocity()) < DriveCap)
                root->AddRelativeForce(Vector3(0, 0, 3000), ForceMode::Force);
        }
    }

    void Step() {
        Drive();
        auto& physics = engine::PhysicsWorld::Of(world);
        physics.FixedStep(Dt);
        physics.AfterFixedStep();
    }
};

// Building and warming up the scene happen before the loop. The clock is read by hand around each
// step because main needs the mean after the benchmark's state is gone.
void BM_WrapperStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    WrapperScene scene;
    double total = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.Step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++steps;
    }
    wrapperSeconds = total / static_cast<double>(steps);
    state.counters["bodies"] = engine::PhysicsWorld::Of(scene.world).bodyCount();
    // These three values show whether both scenes behaved alike: similar distance and height, and
    // upY near 1 for a vehicle still upright. A timing ratio means little if one of them tipped
    // over.
    state.counters["z"] = scene.roots[0]->transform()->position().z;  // how far vehicle 0 drove
    state.counters["y"] = scene.roots[0]->transform()->position().y;
    state.counters["upY"] = scene.roots[0]->transform()->up().y;
}

// The whole frame the game runs: fixed step, updates and all.
void BM_WorldFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    WrapperScene scene;
    for (auto _ : state) {
        scene.Drive();
        scene.world.Step(Dt);
    }
}

// --- raw Bullet -------------------------------------------------------------------------

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so they must be declared before it in
    // order to be built first and destroyed last.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<btRigidBody*> roots;
    std::vector<btRigidBody*> wheels;
    std::vector<btTransform> poses;

    // Mass 0 makes a static body. The bodies vector owns the result while the world holds a plain
    // pointer, which stays valid when the vector grows because only the unique_ptr moves. The
    // shape is not owned here and must outlive the body.
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& pose,
                         const btVector3& inertia) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(pose);
        body->setDamping(0, 0.0488f);
        body->setSleepingThresholds(0.15f, 0.15f);
        body->setFriction(0.6f);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        bodies.push_back(std::move(body));
        return raw;
    }

    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet takes half extents, so this is the same 20000 x 1 x 20000 ground as in the engine
        // scene.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(10000, 0.5f, 10000)));
        AddBody(shapes.back().get(), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)),
                btVector3(0, 0, 0));
        // One box serves all 1000 blocks and one cylinder all 80 wheels. Moving their owners into
        // shapes at the end leaves the addresses given to Bullet unchanged.
        auto blockShape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        auto wheelShape = std::make_unique<btCylinderShapeX>(btVector3(0.2f, 0.7f, 0.7f));
        for (int v = 0; v < Vehicles; ++v) {
            // A Bullet body's origin is its centre of mass, so the body sits 0.5 above the engine
            // scene's root and every local y is 0.5 lower. The lower blocks come out at 2.1 - 0.5
            // = 1.6, and the wheels at 2.1 - 1.0 = 1.1, as there.
            const btVector3 com(v * 12.0f, 1.6f + 0.5f, 0);
            auto compound = std::make_unique<btCompoundShape>(true, 50);
            for (int x = 0; x < BlocksX; ++x)
                for (int y = 0; y < BlocksY; ++y)
                    for (int z = 0; z < BlocksZ; ++z)
                        compound->addChildShape(
                            btTransform(btQuaternion::getIdentity(), btVector3(x - 2.0f, y - 0.5f, z - 2.0f)),
                            blockShape.get());
            btVector3 inertia;
            compound->calculateLocalInertia(500, inertia);
            btRigidBody* root =
                AddBody(compound.get(), 500, btTransform(btQuaternion::getIdentity(), com), inertia);
            shapes.push_back(std::move(compound));
            roots.push_back(root);
            for (int w = 0; w < 4; ++w) {
                btVector3 local(WheelX[w], -1.0f, WheelZ[w]);
                btVector3 wi;
                wheelShape->calculateLocalInertia(20, wi);
                btRigidBody* wheel =
                    AddBody(wheelShape.get(), 20, btTransform(btQuaternion::getIdentity(), com + local), wi);
                // Bullet hinges turn about the z axis of their frame; a quarter turn about y
                // points that axis along x, the wheel's axle.
                btTransform inWheel(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(0, 0, 0));
                btTransform inRoot(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), local);
                auto hinge = std::make_unique<btHingeConstraint>(*wheel, *root, inWheel, inRoot, false);
                // The true turns off collisions between the wheel and the body it is hinged to.
                world.addConstraint(hinge.get(), true);
                joints.push_back(std::move(hinge));
                wheels.push_back(wheel);
            }
        }
        shapes.push_back(std::move(blockShape));
        shapes.push_back(std::move(wheelShape));
        // 101 entries: the ground and five bodies for each vehicle. Step writes one pose per body,
        // so the sizing has to precede the warm-up.
        poses.resize(bodies.size());
        for (int i = 0; i < WarmUpSteps; ++i) Step();
    }

    // Members die in reverse order, joints and bodies before the world, so they are taken out of
    // it first. Joints go before the bodies they refer to.
    ~RawScene() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void Step() {
        for (int v = 0; v < Vehicles; ++v) {
            btRigidBody* root = roots[static_cast<size_t>(v)];
            const btMatrix3x3& basis = root->getWorldTransform().getBasis();
            btVector3 right = basis.getColumn(0), up = basis.getColumn(1), forward = basis.getColumn(2);
            for (int w = 0; w < 4; ++w) {
                btRigidBody* wheel = wheels[static_cast<size_t>(v * 4 + w)];
                wheel->applyTorqueImpulse(right * 40.0f);
                // Applying an impulse does not wake a sleeping Bullet body, so it is activated
                // explicitly.
                wheel->activate();
                btVector3 from = wheel->getWorldTransform().getOrigin();
                btCollisionWorld::ClosestRayResultCallback ray(from, from - up * 1.1f);
                world.rayTest(from, from - up * 1.1f, ray);
                benchmark::DoNotOptimize(ray.hasHit());
            }
            if (root->getLinearVelocity().length() < DriveCap) root->applyCentralForce(forward * 3000.0f);
            root->activate();
        }
        // With zero substeps Bullet advances once by exactly the given time, with no accumulator
        // or interpolation, so each call is one step.
        world.stepSimulation(Dt, 0, Dt);
        for (auto& b : wheels) {
            btVector3 w = b->getAngularVelocity();
            // 900 is 30 squared, which saves a square root for wheels under the limit. A wheel at
            // 60 rad/s is scaled by 30 / 60 and keeps its axis.
            if (w.length2() > 900) b->setAngularVelocity(w * (30 / w.length()));
        }
        // Reading every pose back is part of the timed step.
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
    }
};

void BM_RawStep(benchmark::State& state) {
    RawScene scene;
    double total = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.Step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++steps;
    }
    rawSeconds = total / static_cast<double>(steps);
    state.counters["bodies"] = static_cast<double>(scene.bodies.size());
    state.counters["z"] = scene.roots[0]->getWorldTransform().getOrigin().z();
    // Takes off the centre-of-mass offset so the height compares with the engine scene's root;
    // this is exact while the vehicle is upright.
    state.counters["y"] = scene.roots[0]->getWorldTransform().getOrigin().y() - 0.5f;
    state.counters["upY"] = scene.roots[0]->getWorldTransform().getBasis().getColumn(1).y();
}

}  // namespace

BENCHMARK(BM_WrapperStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Written out in place of BENCHMARK_MAIN so that the summary can be printed once every benchmark
// has run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("wrapper step: %.3f ms, raw step: %.3f ms\n", wrapperSeconds * 1e3, rawSeconds * 1e3);
    std::printf("ratio wrapper/raw: %.2f\n", rawSeconds > 0 ? wrapperSeconds / rawSeconds : 0.0);
    return 0;
}
