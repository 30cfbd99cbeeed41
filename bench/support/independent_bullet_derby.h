/*
 * Reads one vehicle file, builds as many copies of it as asked for, and lets them chase each other
 * while a caller steps the world. The constructor does all the reading and building: block nodes
 * are walked recursively, their colliders sorted into one frame shape and a list of wheels, and
 * both become bodies joined by hinges. After that only Step changes the world, first steering each
 * vehicle from the current poses and then advancing Bullet once. Bullet keeps plain pointers to
 * shapes, bodies and constraints, so the owning vectors must outlive their use and teardown runs
 * in a set order.
 */
#pragma once
// The reference of the derby benchmark: the same vehicles built straight from their files with
// Bullet alone, the way Bullet's own examples build a vehicle (one compound body for the frame,
// a body on a hinge for every wheel), on a plane, stepped at 0.02 s. Nothing of the game or the
// engine is used: the vehicle file and the block files are read here with the JSON library.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

class IndependentBulletDerby {
public:
    static constexpr float kStep = 0.02f;

    // blocksDir holds "<name>.json" for every block kind; the cabin is "Cabina".
    IndependentBulletDerby(const std::string& vehicleFile, const std::string& blocksDir, int vehicles)
        : blocksDir_(blocksDir) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        ground_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        // Mass 0 makes the ground a static body. It sits in bodies_ like the rest, so bodyCount
        // includes it, while its shape is held in ground_ and is not in shapeCount.
        AddBody(ground_.get(), 0, btTransform::getIdentity(), 0.6f);
        const nlohmann::json vehicle = ReadJson(vehicleFile);
        for (int v = 0; v < vehicles; ++v) {
            // A ring of vehicles facing its centre, as the arena's spawn points stand.
            const float angle = SIMD_2_PI * static_cast<float>(v) / static_cast<float>(vehicles);
            const btVector3 at(std::sin(angle) * kRingRadius, kSpawnHeight, std::cos(angle) * kRingRadius);
            // A vehicle drives along its own +Z, so the half turn points it inwards. With four
            // vehicles, v = 1 has an angle of 90 degrees and stands at x = 18, z = 0; turned by
            // 270 degrees, its +Z becomes -X, towards the middle.
            const btQuaternion facing(btVector3(0, 1, 0), angle + SIMD_PI);
            AddVehicle(vehicle, btTransform(facing, at));
        }
    }

    ~IndependentBulletDerby() {
        // Constraints go first because each refers to two bodies, and the bodies leave the world
        // before the members are destroyed, since the world is destroyed after bodies_ and would
        // otherwise still list dead ones.
        for (auto& c : constraints_) world_.removeConstraint(c.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    // The world points into this object's own members and each Vehicle points into bodies_, so a
    // copy would share or dangle them.
    IndependentBulletDerby(const IndependentBulletDerby&) = delete;
    IndependentBulletDerby& operator=(const IndependentBulletDerby&) = delete;

    // One step: every vehicle drives at its nearest neighbour, then Bullet moves the world.
    void Step() {
        // Drive changes velocities and forces but no positions, so every vehicle picks its target
        // from the same poses, whatever its index.
        for (size_t v = 0; v < vehicles_.size(); ++v) Drive(vehicles_[v], Nearest(v));
        // With 0 as the substep limit Bullet takes exactly one step of the length given, with no
        // accumulated time and no interpolation, so each call costs one full simulation step.
        world_.stepSimulation(kStep, 0, kStep);
        for (Vehicle& v : vehicles_)
            for (btRigidBody* w : v.wheels) {
                // The spin is capped after the solver has run, keeping its direction: 45 radians
                // per second is scaled by 30/45 to 30. Comparing squares leaves the square root to
                // the wheels that are over the cap.
                const btVector3 spin = w->getAngularVelocity();
                if (spin.length2() > kMaxWheelSpin * kMaxWheelSpin)
                    w->setAngularVelocity(spin * (kMaxWheelSpin / spin.length()));
            }
    }

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int shapeCount() const { return shapeCount_; }
    // How far the vehicles have come from where they started, summed: proof that they drove.
    float distanceDriven() const {
        // Each term is the straight line from start to present position, not the path length, so a
        // vehicle that circles back adds little, and the drop from the spawn height counts too.
        float sum = 0;
        for (const Vehicle& v : vehicles_)
            sum += (v.frame->getWorldTransform().getOrigin() - v.start).length();
        return sum;
    }

private:
    static constexpr float kRingRadius = 18;
    static constexpr float kSpawnHeight = 1.2f;
    static constexpr float kMaxWheelSpin = 30;      // radians per second
    static constexpr float kWheelImpulse = 0.8f;    // per unit of wheel power, per step
    static constexpr float kSteerVelocity = 0.05f;  // radians per second added per step
    static constexpr float kDriveForce = 15;        // newtons per unit of wheel power
    static constexpr float kSpeedCap = 12;          // metres per second
    static constexpr float kProbeLength = 1.2f;

    struct Vehicle {
        // Not owned: bodies_ holds the bodies on the heap, so these pointers stay valid as that
        // vector grows.
        btRigidBody* frame = nullptr;
        std::vector<btRigidBody*> wheels;
        float power = 0;
        btVector3 start;
    };

    static nlohmann::json ReadJson(const std::string& path) {
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot read " + path);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    static btVector3 Vec(const nlohmann::json& a) { return btVector3(a.at(0), a.at(1), a.at(2)); }
    static btVector3 VecOr(const nlohmann::json& node, const char* key, btVector3 fallback) {
        return node.contains(key) ? Vec(node.at(key)) : fallback;
    }
    // Euler degrees applied about Z, then X, then Y.
    static btQuaternion Euler(const nlohmann::json& a) {
        const float d = SIMD_PI / 180.0f;
        btQuaternion z(btVector3(0, 0, 1), a.at(2).get<float>() * d);
        btQuaternion x(btVector3(1, 0, 0), a.at(0).get<float>() * d);
        btQuaternion y(btVector3(0, 1, 0), a.at(1).get<float>() * d);
        // A quaternion product applies its right factor first, so the order reads backwards from
        // the order of turning.
        return y * x * z;
    }
    static btTransform NodePose(const nlohmann::json& node) {
        btQuaternion r = node.contains("rotation") ? Euler(node.at("rotation")) : btQuaternion::getIdentity();
        return btTransform(r, VecOr(node, "position", btVector3(0, 0, 0)));
    }

    btCollisionShape* Shape(const nlohmann::json& c) {
        std::unique_ptr<btCollisionShape> s;
        const std::string kind = c.at("shape");
        if (kind == "box") {
            // Sizes in the files are full lengths and Bullet takes half extents, so a box of size
            // 2, 1, 4 is passed as 1, 0.5, 2.
            s = std::make_unique<btBoxShape>(Vec(c.at("size")) * 0.5f);
        } else if (kind == "sphere") {
            s = std::make_unique<btSphereShape>(c.at("radius").get<float>());
        } else {
            // Every other kind is read as a cylinder, and at() throws if it has no radius or
            // height. The halved height goes in the slot of the cylinder's axis, the radius in the
            // other two.
            const float r = c.at("radius"), h = c.at("height").get<float>() * 0.5f;
            const std::string axis = c.value("axis", "y");
            if (axis == "x")
                s = std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
            else if (axis == "z")
                s = std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
            else
                s = std::make_unique<btCylinderShape>(btVector3(r, h, r));
        }
        shapes_.push_back(std::move(s));
        ++shapeCount_;
        return shapes_.back().get();
    }

    // The world and bodies_ both get the body, but the shape stays the caller's to keep alive.
    // Mass 0 means static, which would also hold for a vehicle whose blocks give no mass. There is
    // no motion state, so the pose goes in through the start transform.
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btTransform& pose, float friction) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = friction;
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        world_.addRigidBody(raw);
        bodies_.push_back(std::move(body));
        return raw;
    }

    struct WheelPart {
        btTransform pose;  // in vehicle space
        btCollisionShape* shape;
        float mass;
        btVector3 axis;  // in the wheel's own space
    };

    // The frame's boxes go into the compound; a child with a body of its own is a wheel.
    void CollectNode(const nlohmann::json& node, const btTransform& pose, bool isWheelBlock,
                     btCompoundShape& frame, std::vector<WheelPart>& wheels) {
        if (node.contains("rigidbody") && node.contains("joint") &&
            node.at("joint").value("type", "") == "hinge") {
            // Each collider of a hinged node becomes a wheel body of its own with the node's full
            // mass, and the node's children are not visited.
            for (const auto& c : node.value("colliders", nlohmann::json::array())) {
                btTransform at =
                    pose * btTransform(btQuaternion::getIdentity(), VecOr(c, "center", btVector3(0, 0, 0)));
                wheels.push_back({at, Shape(c), node.at("rigidbody").value("mass", 1.0f),
                                  VecOr(node.at("joint"), "axis", btVector3(1, 0, 0))});
            }
            return;
        }
        // A wheel block's own box only stands in while the wheel is not turning.
        if (!isWheelBlock)
            for (const auto& c : node.value("colliders", nlohmann::json::array()))
                frame.addChildShape(
                    pose * btTransform(btQuaternion::getIdentity(), VecOr(c, "center", btVector3(0, 0, 0))),
                    Shape(c));
        // Children are placed relative to this node. They get false for isWheelBlock, so only the
        // colliders on a wheel block's top node are left out.
        for (const auto& child : node.value("children", nlohmann::json::array()))
            CollectNode(child, pose * NodePose(child), false, frame, wheels);
    }

    void AddVehicle(const nlohmann::json& file, const btTransform& place) {
        auto frame = std::make_unique<btCompoundShape>();
        std::vector<WheelPart> wheels;
        float mass = 0, power = 0;
        btVector3 centreSum(0, 0, 0);
        auto addBlock = [&](const std::string& name, const btTransform& pose) {
            const nlohmann::json block = ReadJson(blocksDir_ + "/" + name + ".json");
            mass += block.value("blockMass", 0.0f);
            if (block.contains("wheel")) power += block.at("wheel").value("powerWheel", 0.0f);
            centreSum += pose.getOrigin();
            CollectNode(block, pose, block.contains("wheel"), *frame, wheels);
        };
        addBlock("Cabina", btTransform::getIdentity());
        // The length of nameBlock sets the number of blocks; the position and rotation arrays run
        // parallel to it, and at() throws if one is shorter.
        const auto& names = file.at("nameBlock");
        for (size_t i = 0; i < names.size(); ++i) {
            btQuaternion r(file.at("rotX").at(i), file.at("rotY").at(i), file.at("rotZ").at(i),
                           file.at("rotW").at(i));
            r.normalize();
            btVector3 p(file.at("posX").at(i), file.at("posY").at(i), file.at("posZ").at(i));
            addBlock(names.at(i).get<std::string>(), btTransform(r, p));
        }
        // The centre of mass sits at the middle of the blocks, at the cabin's height.
        btVector3 com = centreSum / static_cast<float>(names.size() + 1);
        // The mean is of block positions, not weighted by mass. The cabin at the origin adds
        // nothing to the sum but is the + 1 in the count: blocks at z = 1, 2 and 5 give 8 / 4 = 2.
        com.setY(0);
        const btTransform shift(btQuaternion::getIdentity(), -com);
        // Bullet takes a body's origin as its centre of mass, so the children are moved back by
        // com and the body is placed forward by it. With com at z = 2, a block at z = 5 sits at 3
        // in the shape and still lands at 5.
        auto shifted = std::make_unique<btCompoundShape>();
        for (int i = 0; i < frame->getNumChildShapes(); ++i)
            shifted->addChildShape(shift * frame->getChildTransform(i), frame->getChildShape(i));
        Vehicle v;
        v.frame = AddBody(shifted.get(), mass, place * btTransform(btQuaternion::getIdentity(), com), 0.6f);
        v.frame->setDamping(0.1f, 0.5f);
        v.power = power;
        v.start = v.frame->getWorldTransform().getOrigin();
        compounds_.push_back(std::move(frame));
        compounds_.push_back(std::move(shifted));
        for (const WheelPart& w : wheels) {
            btRigidBody* body = AddBody(w.shape, w.mass, place * w.pose, 0.6f);
            body->setRollingFriction(0.05f);
            // Damping is the share of speed lost in a second: 0.9 leaves a tenth of the spin, or
            // about 0.955 of it after each 0.02 s step.
            body->setDamping(0, 0.9f);
            // The hinge frames put the wheel's axis on Z, as btHingeConstraint expects.
            btTransform inWheel(btQuaternion(btVector3(0, 0, 1).cross(w.axis).length2() > 1e-6f
                                                 ? btVector3(0, 0, 1).cross(w.axis).normalized()
                                                 : btVector3(1, 0, 0),
                                             btVector3(0, 0, 1).angle(w.axis)),
                                btVector3(0, 0, 0));
            // The same hinge frame seen from the vehicle body, whose origin is at com. Both frames
            // coincide in the world at the start, so the joint begins with no error to pull out.
            btTransform inFrame = shift * w.pose * inWheel;
            auto hinge = std::make_unique<btHingeConstraint>(*body, *v.frame, inWheel, inFrame, false);
            // True turns off collisions between the two linked bodies, so a wheel can overlap the
            // frame it hangs on without being pushed out.
            world_.addConstraint(hinge.get(), true);
            constraints_.push_back(std::move(hinge));
            v.wheels.push_back(body);
        }
        vehicles_.push_back(std::move(v));
    }

    const Vehicle& Nearest(size_t self) const {
        const btVector3 at = vehicles_[self].frame->getWorldTransform().getOrigin();
        // A lone vehicle gets itself back; Drive then sees a zero distance and steers straight
        // ahead.
        size_t best = self;
        float bestDistance = 1e30f;
        for (size_t i = 0; i < vehicles_.size(); ++i) {
            if (i == self) continue;
            const float d = (vehicles_[i].frame->getWorldTransform().getOrigin() - at).length2();
            if (d < bestDistance) bestDistance = d, best = i;
        }
        return vehicles_[best];
    }

    // Skid steering towards the target: wheel torques, a ground probe per wheel, a turn and a push.
    void Drive(Vehicle& v, const Vehicle& target) {
        const btTransform& pose = v.frame->getWorldTransform();
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 right = basis.getColumn(0), up = basis.getColumn(1), forward = basis.getColumn(2);
        btVector3 toTarget = target.frame->getWorldTransform().getOrigin() - pose.getOrigin();
        // The sideways part of the direction is doubled and clamped, so full lock is reached with
        // the target 30 degrees off the nose (sin 30 = 0.5). Positive steers right. The length
        // test keeps normalized() from dividing by zero.
        const float steer = toTarget.length2() > 1e-6f
                                ? btClamped(toTarget.normalized().dot(right) * 2.0f, -1.0f, 1.0f)
                                : 0.0f;
        const float perWheel = v.wheels.empty() ? 0 : v.power / static_cast<float>(v.wheels.size());
        for (btRigidBody* w : v.wheels) {
            const btVector3 at = w->getWorldTransform().getOrigin();
            const float side = btClamped((at - pose.getOrigin()).dot(right), -1.0f, 1.0f);
            // The factor runs from 0 to 2 and slows the inner side. With power 10 on four wheels,
            // perWheel is 2.5; at steer 0.5 a wheel a metre or more to the right gets 2.5 * 0.8 *
            // 0.5 = 1, its opposite 3.
            w->applyTorqueImpulse(right * (perWheel * kWheelImpulse * (1 - side * steer)));
            // A sleeping body is not moved by the simulation, so wheels and frame are woken on
            // every step.
            w->activate();
            btCollisionWorld::ClosestRayResultCallback probe(at, at - up * kProbeLength);
            world_.rayTest(at, at - up * kProbeLength, probe);
        }
        v.frame->activate();
        v.frame->setAngularVelocity(v.frame->getAngularVelocity() + up * (steer * kSteerVelocity));
        // The cap stops only this push; wheel torque goes on above it. Bullet clears forces after
        // a step, so the push has to be applied anew each time.
        if (v.frame->getLinearVelocity().length() < kSpeedCap)
            v.frame->applyCentralForce(forward * (v.power * kDriveForce));
    }

    // Declaration order matters here: the world is built from the four members above it, and
    // members are destroyed in reverse, so hinges go before bodies, bodies before their shapes,
    // and the world before its parts.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::string blocksDir_;
    std::unique_ptr<btCollisionShape> ground_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<Vehicle> vehicles_;
    int shapeCount_ = 0;
};
