// Bullet shapes for the collider kinds, at their objects' scale.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_records.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"

namespace engine::physics_detail {
namespace {

// Lower limit for the dimensions of boxes, spheres, capsules and cylinders, so that a zero size or
// scale still gives a valid shape.
constexpr float MinSize = 1e-4f;

// A mirrored object has negative scale, but sizes must be positive: -2 counts as 2.
Vector3 AbsScale(const Collider& c) {
    Vector3 s = c.gameObject()->transform().lossyScale();
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// Picks the shape by the collider's actual type and returns null for an unknown kind or an empty
// mesh. Heights and triangles are stored in the record, because Bullet's shapes only point to
// them.
std::unique_ptr<btCollisionShape> MakeShape(ColliderRecord& rec, Vector3 s) {
    Collider* c = rec.collider;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        Vector3 h = glm::max(box->size() * s * 0.5f, Vector3(MinSize));
        auto shape = std::make_unique<btBoxShape>(ToBt(h));
        // Bullet keeps the margin inside a box; thin boxes need a thinner one.
        shape->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
        return shape;
    }
    if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale
        // (1, 3, 2) gives 1.5.
        float r = std::max(sphere->radius() * std::max(s.x, std::max(s.y, s.z)), MinSize);
        return std::make_unique<btSphereShape>(r);
    }
    if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        float r = std::max(cap->radius() * cap->ScaleAcross(s), MinSize);
        // Bullet's capsule height leaves out the two round ends: height 2 with radius 0.5 gives 1.
        // A capsule shorter than its diameter becomes a sphere.
        float h = std::max(cap->height() * cap->ScaleAlong(s) - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    if (auto* cyl = dynamic_cast<CylinderCollider*>(c)) {
        int axis = std::clamp(cyl->direction(), 0, 2);
        float r = std::max(cyl->radius() * cyl->ScaleAcross(s), MinSize);
        // Cylinders take half extents, so this is half the full height, unlike the capsule above.
        float h = std::max(cyl->height() * cyl->ScaleAlong(s) * 0.5f, MinSize);
        if (axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
        if (axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
        return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
    if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
        const HeightField& field = terrain->heightField();
        // Bullet reads the heights through this pointer at every test, so they must stay unchanged
        // while the shape is in use.
        rec.heights = field.heights();
        // Bullet centres the grid on the middle of its height range; ColliderWorldCenter
        // lifts the shape by the same amount.
        auto shape =
            std::make_unique<btHeightfieldTerrainShape>(field.columns(), field.rows(), rec.heights.data(),
                                                        field.MinHeight(), field.MaxHeight(), 1, false);
        // Bullet's grid has a spacing of 1, so the cell size goes into the horizontal scale;
        // heights take only the object's scale.
        shape->setLocalScaling(btVector3(field.cellSize() * s.x, s.y, field.cellSize() * s.z));
        return shape;
    }
    if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        auto tri = std::make_unique<btTriangleMesh>();
        // One or two leftover indices at the end are ignored, and a triangle with an index out of
        // range is skipped.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
            tri->addTriangle(ToBt(v[idx[i]] * s), ToBt(v[idx[i + 1]] * s), ToBt(v[idx[i + 2]] * s), false);
        }
        if (tri->getNumTriangles() == 0) {
            rec.mesh.reset();
            return nullptr;
        }
        auto shape = std::make_unique<btBvhTriangleMeshShape>(tri.get(), true);
        // The shape keeps a raw pointer to the triangles; moving the owner does not change their
        // address.
        rec.mesh = std::move(tri);
        return shape;
    }
    return nullptr;
}

}  // namespace

// Frees the previous shape, so no object in the world may still use it. MakeStandalone drops its
// object first, and the structure pass takes changed bodies out of the world.
void BuildShape(ColliderRecord& rec) {
    Vector3 s = AbsScale(*rec.collider);
    rec.shape = MakeShape(rec, s);
    if (rec.shape) rec.shape->setUserPointer(&rec);
    // The signed scale is kept, because FollowPlacement compares it with the signed scale of the
    // object; absolute values would never match a mirrored one.
    rec.builtScale = rec.collider->gameObject()->transform().lossyScale();
    rec.shapeDirty = false;
}

Vector3 ColliderWorldCenter(const Collider& c) {
    const Transform& t = c.gameObject()->transform();
    if (auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
        const HeightField& field = terrain->heightField();
        const float middle = (field.MinHeight() + field.MaxHeight()) * 0.5f;
        // Heights from 2 to 10 lift the centre by 6, before the object's scale is applied.
        return t.TransformPoint(c.center() + Vector3(0, middle, 0));
    }
    return t.TransformPoint(c.center());
}

// Inertia is for mass 1, which ApplyMass multiplies by the real mass. Without a shape both results
// are zero.
float UnitInertiaAndVolume(const ColliderRecord& rec, btVector3& inertiaPerMass) {
    inertiaPerMass.setValue(0, 0, 0);
    if (!rec.shape) return 0;
    rec.shape->calculateLocalInertia(1, inertiaPerMass);
    return rec.collider->Volume();
}

// The cast is unchecked: the user pointer of a collision object must hold a PhysObject or null.
PhysObject* RecordOf(const btCollisionObject* o) {
    return o ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
}

// The index counts only for bodies, where children must follow the order of the compound's child
// shapes. Other objects have one collider and ignore it; -1 or an index past the end gives null.
ColliderRecord* ChildOf(const PhysObject* o, int index) {
    if (!o || o->children.empty()) return nullptr;
    if (o->kind != ObjectKind::Body) return o->children.front();
    if (index < 0 || index >= static_cast<int>(o->children.size())) return nullptr;
    return o->children[static_cast<size_t>(index)];
}

}  // namespace engine::physics_detail
