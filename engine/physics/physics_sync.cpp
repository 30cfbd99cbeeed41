// Keeping Bullet in step with the scene: the structure pass that puts every collider in a
// body's compound or an object of its own, and the per-step catch-up with moved objects.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/terrain_collider.h"

namespace engine {
using namespace physics_detail;

namespace {

Rigidbody* NearestBody(GameObject* o) {
    for (Transform* t = &o->transform(); t; t = t->parent())
        if (Rigidbody* rb = RegisteredBody(t->gameObject())) return rb;
    return nullptr;
}

// Sum of the placement stamps from the collider's object up to (not including) stop.
uint64_t ChainStamp(const Collider& c, const GameObject* stop) {
    uint64_t sum = 0;
    for (const Transform* t = &c.gameObject()->transform(); t && t->gameObject() != stop; t = t->parent())
        sum += t->changeStamp();
    return sum;
}

// Re-homes every collider after bodies or colliders were added, removed, reparented or changed.
class StructurePass {
public:
    explicit StructurePass(PhysicsWorld::Impl& world) : world_(world), wanted_(world.bodies.size()) {}

    void Run() {
        for (auto& b : world_.bodies) UpdateGroupAndDepth(*b);
        PlaceColliders();
        RetireChangedBodies();
        for (const Placement& p : placements_) ApplyPlacement(p);
        RebuildMarkedBodies();
        world_.jointsDirty = true;
    }

private:
    // Where one collider belongs: a body's compound, a standalone static object, or a trigger.
    struct Placement {
        ColliderRecord* c;
        BodyRecord* body;
        ObjectKind kind;
        uint64_t group;
    };

    // Depth below the root and collision group (own, else the topmost body's); a new group rebuilds the body.
    void UpdateGroupAndDepth(BodyRecord& b) const {
        int depth = 0;
        Rigidbody* top = b.rb;
        for (Transform* p = b.rb->gameObject()->transform().parent(); p; p = p->parent()) {
            ++depth;
            if (Rigidbody* r = RegisteredBody(p->gameObject()); world_.BodyOf(r)) top = r;
        }
        uint64_t group = b.rb->ignoreGroup()  ? b.rb->ignoreGroup()
                         : top->ignoreGroup() ? top->ignoreGroup()
                                              : top->gameObject()->GetInstanceID();
        b.depth = depth;
        if (group != b.group) {
            b.group = group;
            b.rebuild = true;
        }
    }

    // A placement for every collider, and the compound parts each body wants.
    void PlaceColliders() {
        for (size_t i = 0; i < world_.bodies.size(); ++i) world_.bodies[i]->slot = i;
        placements_.reserve(world_.colliders.size());
        for (auto& c : world_.colliders) placements_.push_back(PlaceCollider(*c));
    }

    // A trigger (carried by its body, if any), scenery (meshes and colliders without a body),
    // or a part of its body's compound.
    Placement PlaceCollider(ColliderRecord& c) {
        BodyRecord* body = world_.BodyOf(NearestBody(c.collider->gameObject()));
        c.owner = body ? body->rb : nullptr;  // a body not registered yet owns nothing
        c.layer = c.collider->gameObject()->layer();
        // A collider's kind never changes: asked once, not on every pass.
        if (c.meshKind < 0)
            c.meshKind = dynamic_cast<MeshCollider*>(c.collider) != nullptr ||
                         dynamic_cast<TerrainCollider*>(c.collider) != nullptr;
        const bool mesh = c.meshKind == 1;
        if (c.collider->isTrigger()) return {&c, body, ObjectKind::Trigger, body ? body->group : 0};
        if (mesh || !body) return {&c, nullptr, ObjectKind::Static, 0};
        wanted_[body->slot].push_back(&c);
        return {&c, body, ObjectKind::Body, body->group};
    }

    // Bodies whose parts change leave the world before any shape is replaced.
    void RetireChangedBodies() {
        for (size_t i = 0; i < world_.bodies.size(); ++i) {
            BodyRecord& b = *world_.bodies[i];
            if (b.rebuild || !b.object || wanted_[i] != b.children) {
                b.rebuild = true;
                world_.RemoveFromWorld(b);
            }
        }
    }

    // A compound part gives up its standalone object; a standalone one gets a new object when its kind,
    // group, carrier or shape changed.
    void ApplyPlacement(const Placement& p) {
        ColliderRecord& c = *p.c;
        if (p.kind == ObjectKind::Body) {
            world_.DropStandalone(c);
            c.chainStamp = ChainStamp(*c.collider, c.owner->gameObject());
            return;
        }
        bool fresh = !c.own || c.own->kind != p.kind || c.own->group != p.group || c.own->follow != p.body ||
                     c.shapeDirty;
        if (fresh) world_.MakeStandalone(c, p.kind, p.group, p.body);
        c.chainStamp = ChainStamp(*c.collider, nullptr);
    }

    // Bodies marked for it get a compound of the parts they want.
    void RebuildMarkedBodies() {
        for (size_t i = 0; i < world_.bodies.size(); ++i) {
            BodyRecord& b = *world_.bodies[i];
            if (b.rebuild) world_.RebuildBody(b, std::move(wanted_[i]));
        }
    }

    PhysicsWorld::Impl& world_;
    std::vector<Placement> placements_;
    std::vector<std::vector<ColliderRecord*>> wanted_;  // compound parts, by body slot
};

// Drag is applied per step: a new step length re-applies every body's settings.
void FollowStepLength(PhysicsWorld::Impl& world) {
    if (world.dampingDt == Time::fixedDeltaTime) return;
    world.dampingDt = Time::fixedDeltaTime;
    for (auto& b : world.bodies) b->settingsDirty = true;
}

// Bodies whose settings changed re-enter the world with them; their joints are made again.
void ApplyChangedSettings(PhysicsWorld::Impl& world) {
    for (auto& b : world.bodies) {
        if (!b->settingsDirty || !b->object) continue;
        world.RemoveFromWorld(*b);
        world.ApplyBodySettings(*b);
        world.AddToWorld(*b);
        world.jointsDirty = true;
    }
}

// Dynamic bodies in the order their poses are written back: parents first.
void RebuildWriteOrder(PhysicsWorld::Impl& world) {
    world.writeOrder.clear();
    for (auto& b : world.bodies)
        if (b->object && b->dynamic) world.writeOrder.push_back(b.get());
    std::stable_sort(world.writeOrder.begin(), world.writeOrder.end(),
                     [](BodyRecord* x, BodyRecord* y) { return x->depth < y->depth; });
}

// A collider moved to another layer: pairs made under the old layer are dropped and found again.
void FollowLayer(PhysicsWorld::Impl& world, ColliderRecord& c) {
    const int layer = c.collider->gameObject()->layer();
    if (layer == c.layer) return;
    c.layer = layer;
    if (c.object) world.RefreshPairs(*c.object);
}

// A collider moved relative to its body rebuilds the body's compound; a standalone one is
// placed again, or re-shaped when its scale changed. True when the structure pass must run again.
bool FollowPlacement(PhysicsWorld::Impl& world, ColliderRecord& c) {
    const bool inBody = c.object && c.object->kind == ObjectKind::Body;
    uint64_t stamp = ChainStamp(*c.collider, inBody && c.owner ? c.owner->gameObject() : nullptr);
    if (stamp == c.chainStamp) return false;
    c.chainStamp = stamp;
    if (inBody) {
        static_cast<BodyRecord*>(c.object)->rebuild = true;
        return true;
    }
    if (!c.own) return false;
    if (c.collider->gameObject()->transform().lossyScale() != c.builtScale) {
        c.shapeDirty = true;
        return true;
    }
    world.PlaceStandalone(c);
    return false;
}

// A body whose object was moved by hand is teleported there; a kinematic one with a move target goes there.
void FollowObject(PhysicsWorld::Impl& world, BodyRecord& b) {
    if (!b.object) return;
    btRigidBody* body = b.rigid();
    if (b.hasMoveTarget && !b.dynamic) {
        body->setWorldTransform(MakeTransform(b.movePos + b.moveRot * b.com, b.moveRot));
        return;  // velocity comes from the move; the object follows after the step
    }
    b.hasMoveTarget = false;
    const Transform& t = b.rb->gameObject()->transform();
    Vector3 p = t.position();
    Quaternion r = t.rotation();
    if (p == b.cachedPos && r == b.cachedRot) return;
    btTransform pose = MakeTransform(p + r * b.com, r);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    if (b.dynamic) body->activate();
    if (b.inWorld) world.world.updateSingleAabb(body);
    b.cachedPos = p;
    b.cachedRot = r;
}

}  // namespace

void PhysicsWorld::SyncStructure() {
    Impl& impl = *impl_;
    FollowStepLength(impl);
    if (structureDirty_) {
        structureDirty_ = false;
        StructurePass(impl).Run();
    }
    ApplyChangedSettings(impl);
    if (!impl.jointsDirty) return;
    RebuildWriteOrder(impl);
    impl.RebuildConstraints();
}

void PhysicsWorld::Sync() {
    SyncStructure();
    Impl& impl = *impl_;
    bool restructure = false;
    for (auto& c : impl.colliders) {
        FollowLayer(impl, *c);
        if (FollowPlacement(impl, *c)) restructure = true;
    }
    if (restructure) {
        structureDirty_ = true;
        SyncStructure();
    }
    for (auto& b : impl.bodies) FollowObject(impl, *b);
}

}  // namespace engine
