/*
 * Turns a block's catalogue definition into live game objects. A resource loader finds the
 * definition by name and wraps it in a template, whose constructor builds the meshes once; each
 * later build creates the node tree around those shared meshes, then adds the joints, the block
 * component and finally the weapon, wheel or booster parts. The order matters, because each stage
 * looks up objects or components that an earlier one created. Parts refer to each other by node
 * paths, resolved against the newly built block.
 */
#include "game/vehicle/block_template_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "game/core/block_catalog.h"
#include "game/core/connection_point.h"
#include "game/vehicle/rocket_booster.h"
#include "game/vehicle/vehicle_weapon.h"
#include "game/vehicle/wheel_vehicle.h"

using namespace engine;

namespace game {

namespace {

// Turns a mesh or collider built along Y onto the part's axis.
Quaternion AxisTurn(char axis) {
    // Turning -90 degrees about Z carries +Y to +X, and +90 degrees about X carries +Y to +Z. Any
    // other letter leaves the part along Y.
    if (axis == 'x') return glm::angleAxis(glm::radians(-90.0f), Vector3(0, 0, 1));
    if (axis == 'z') return glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0));
    return math::Identity();
}

constexpr float kHingedAngularDrag = 3.0f;
// A wheel's tyre: the usual grip, and rolling resistance so a released vehicle rolls out and
// stands still instead of creeping on for seconds (against the default ground, half of it counts).
constexpr PhysicMaterial kTyre{0.6f, 0.6f, 0.0f, 0.6f};

int AxisIndex(char axis) {
    return axis == 'x' ? 0 : axis == 'z' ? 2 : 1;
}

// A box whose top falls from its +X edge to nothing at its -X edge.
std::shared_ptr<Mesh> Wedge(Vector3 size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    // Adds one flat face as a fan around its first corner: four corners give the triangles 0-1-2
    // and 0-2-3, three give just one. Corners must go round the edge in order. Each face gets its
    // own copies of its vertices, so normals are not shared across edges and the edges stay sharp.
    auto face = [&](std::vector<Vector3> corners, Vector3 outward) {
        Vector3 nn = math::Normalized(outward);
        uint32_t base = static_cast<uint32_t>(v.size());
        for (size_t i = 0; i < corners.size(); ++i) {
            v.push_back(corners[i]);
            n.push_back(nn);
            uv.push_back(Vector2(i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f));
        }
        for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
            uint32_t a = base, b = base + i, c = base + i + 1;
            // The corner lists do not all run the same way round, so a triangle whose cross
            // product points against the outward normal has two corners swapped. Without this some
            // faces would be wound inwards.
            if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), nn) < 0) std::swap(b, c);
            idx.insert(idx.end(), {a, b, c});
        }
    };
    const Vector3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    const Vector3 t1(h.x, h.y, -h.z), t2(h.x, h.y, h.z);
    face({b0, b1, b2, b3}, {0, -1, 0});                   // bottom
    face({b1, t1, t2, b2}, {1, 0, 0});                    // high side
    // The slope runs along (size.x, size.y), and (-size.y, size.x) is perpendicular to it,
    // pointing up and towards -X. A wedge 2 long and 1 high gives (-1, 2, 0) before normalising.
    face({b0, t1, t2, b3}, Vector3(-size.y, size.x, 0));  // slope
    face({b0, b1, t1}, {0, 0, -1});                       // back
    face({b3, b2, t2}, {0, 0, 1});                        // front
    auto m = std::make_shared<Mesh>("Wedge");
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(idx), 0);
    return m;
}

std::shared_ptr<Mesh> PrimitiveMesh(const MeshPartDef& part) {
    using P = MeshPartDef::Primitive;
    switch (part.primitive) {
        case P::Box:
            return primitives::Box(part.size);
        case P::BevelBox:
            return primitives::BevelledBox(part.size, part.bevel);
        case P::Cylinder:
            return primitives::Cylinder(part.radius, part.height);
        case P::Cone:
            return primitives::Cone(part.radius, part.height);
        case P::Sphere:
            return primitives::Sphere(part.radius);
        case P::Wedge:
            return Wedge(part.size);
    }
    // Reached only by a value that none of the cases names; it still yields a mesh rather than
    // null.
    return primitives::Box(part.size);
}

std::shared_ptr<Material> MaterialNamed(const std::string& name) {
    if (auto m = Material::Load("Materials/" + name)) return m;
    // A missing material file still gets a shared material of that name, so merging by
    // name keeps working; the load above has logged it.
    static std::map<std::string, std::shared_ptr<Material>> fallbacks;
    auto& slot = fallbacks[name];
    if (!slot) slot = std::make_shared<Material>(name);
    return slot;
}

// An empty path means the definition has no such part and gives null, while "." means the block's
// root itself. Callers have to check for null or store it as an absent part.
Transform* NodeAt(Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    return path == "." ? &root : root.Find(path);
}

}  // namespace

BlockTemplate::NodeMesh BlockTemplate::BuildNodeMesh(const NodeDef& node) {
    std::vector<CombineInstance> parts;
    for (const MeshPartDef& part : node.mesh) {
        CombineInstance inst;
        inst.mesh = PrimitiveMesh(part);
        const bool round = part.primitive == MeshPartDef::Primitive::Cylinder ||
                           part.primitive == MeshPartDef::Primitive::Cone;
        // The axis turn applies first and the part's own rotation after it, so the rotation acts
        // on a shape already lying along its axis. Boxes, wedges and spheres ignore the axis
        // letter. Scale stays 1 because the sizes are already in the vertices.
        Quaternion rot = round ? part.rotation * AxisTurn(part.axis) : part.rotation;
        inst.transform = math::TRS(part.position, rot, Vector3(1));
        inst.materials = {MaterialNamed(part.material)};
        parts.push_back(std::move(inst));
    }
    CombinedMesh merged = CombineMeshes(parts);
    merged.mesh->SetName(node.name);
    return {merged.mesh, merged.materials};
}

BlockTemplate::BlockTemplate(std::shared_ptr<const BlockDefinition> definition)
    : definition_(std::move(definition)) {
    // Meshes are built once per kind and shared by every block of it. Nodes of one shape (a
    // track's rollers) share one mesh too, so the renderer draws them as copies of it.
    std::vector<const NodeDef*> stack{&definition_->root};
    while (!stack.empty()) {
        const NodeDef* node = stack.back();
        stack.pop_back();
        if (!node->mesh.empty()) {
            // Nodes count as the same shape when their part lists compare equal; position, name
            // and colliders play no role. The map is keyed by node address, which stays valid
            // because the template holds the definition, and building a node later finds its mesh
            // by that same address. A shared mesh keeps the name of the node it was first built
            // for.
            auto same = std::find_if(meshes_.begin(), meshes_.end(),
                                     [node](const auto& built) { return built.first->mesh == node->mesh; });
            meshes_.emplace(node, same != meshes_.end() ? same->second : BuildNodeMesh(*node));
        }
        for (const NodeDef& child : node->children) stack.push_back(&child);
    }
}

// Creates the node and, recursively, its children, with everything except joints, which may refer
// to nodes that do not exist yet.
GameObject* BlockTemplate::BuildNode(const NodeDef& node, Transform* parent) const {
    GameObject* obj = GameObject::Create(node.name, parent);
    obj->transform().SetLocalPosition(node.position);
    obj->transform().SetLocalRotation(node.rotation);
    obj->SetLayer(definition_->layer);
    if (!node.active) obj->SetActive(false);
    if (auto it = meshes_.find(&node); it != meshes_.end()) {
        obj->AddComponent<MeshFilter>(it->second.mesh);
        auto* renderer = obj->AddComponent<MeshRenderer>(it->second.materials);
        if (!node.meshVisible) renderer->SetEnabled(false);
    }
    for (const ColliderDef& c : node.colliders) {
        switch (c.shape) {
            case ColliderDef::Shape::Box:
                obj->AddComponent<BoxCollider>(c.size, c.center);
                break;
            case ColliderDef::Shape::Sphere:
                obj->AddComponent<SphereCollider>(c.radius, c.center);
                break;
            case ColliderDef::Shape::Cylinder: {
                auto* cyl = obj->AddComponent<CylinderCollider>(c.radius, c.height, AxisIndex(c.axis));
                cyl->SetCenter(c.center);
                break;
            }
        }
    }
    const bool hinged = node.joint && node.joint->kind == JointDef::Kind::Hinge;
    // Runs after the colliders are added, since it picks them out of the node's components. Only
    // hinged nodes get the tyre material; other colliders keep their default.
    if (hinged)
        for (const auto& c : obj->components())
            if (auto* col = dynamic_cast<Collider*>(c.get())) col->SetMaterial(kTyre);
    if (node.rigidbody) {
        auto* rb = obj->AddComponent<Rigidbody>();
        rb->SetMass(node.rigidbody->mass);
        rb->SetIsKinematic(node.rigidbody->isKinematic);
        // A wheel turning on its hinge loses its spin when the drive stops.
        if (hinged) rb->SetAngularDrag(kHingedAngularDrag);
    }
    if (!node.particles.empty()) obj->AddComponent<ParticleSystem>(node.particles);
    for (const NodeDef& child : node.children) BuildNode(child, &obj->transform());
    return obj;
}

// Second pass over the finished tree. A joint may name a node anywhere in the block, even one
// built after its own, so every rigid body must exist before any joint looks for its partner. If
// the path leads to no node, the connected body is left unset.
void BlockTemplate::Connect(const NodeDef& node, Transform& self, Transform& blockRoot) const {
    if (node.joint) {
        Joint* joint = nullptr;
        if (node.joint->kind == JointDef::Kind::Hinge)
            joint = self.gameObject()->AddComponent<HingeJoint>();
        else
            joint = self.gameObject()->AddComponent<FixedJoint>();
        joint->SetAxis(node.joint->axis);
        if (Transform* other = NodeAt(blockRoot, node.joint->connectedBody))
            joint->SetConnectedBody(other->gameObject()->GetComponent<Rigidbody>());
    }
    // Definition and built object are paired again by name, so siblings that carry joints, or have
    // them further down, need distinct names.
    for (const NodeDef& child : node.children)
        if (Transform* t = self.Find(child.name)) Connect(child, *t, blockRoot);
}

// The definition's gun, wheel and booster sections are independent, and a block gets the
// components of each one it has. Needs the joints and the block component to be in place already,
// as both are fetched from the root here.
void BlockTemplate::AddKindComponents(GameObject& block) const {
    const BlockDefinition& d = *definition_;
    Transform& root = block.transform();
    if (d.gun) {
        const GunDef& g = *d.gun;
        WeaponParts parts;
        parts.turn = NodeAt(root, g.GunRotate);
        parts.barrel = NodeAt(root, g.GunTrunk);
        parts.muzzle = NodeAt(root, g.pointSpawnBullets);
        // Paths without a node or a particle system are skipped, so the list holds no null
        // entries.
        for (const std::string& path : g.flashParticles)
            if (Transform* t = NodeAt(root, path))
                if (auto* ps = t->gameObject()->GetComponent<ParticleSystem>()) parts.flashes.push_back(ps);
        // The weapon shares the catalogue entry this template was made from.
        VehicleWeapon::AddTo(block, VehicleWeapon::Entry(definition_, &g), parts);
    }
    if (d.wheel) {
        const WheelDef& w = *d.wheel;
        auto* wheel = block.AddComponent<WheelVehicle>();
        wheel->powerWheel = w.powerWheel;
        if (Transform* t = NodeAt(root, w.colliderWheel)) wheel->colliderWheel = t->gameObject();
        wheel->meshWheel = NodeAt(root, w.meshWheel);
        // Finds the joint that the connecting pass put on the root; null when the root has none or
        // has a hinge instead.
        wheel->fixedJoint = block.GetComponent<FixedJoint>();
        wheel->Hover = w.Hover;
        wheel->TRACK = w.TRACK;
        wheel->wheelTop = NodeAt(root, w.wheelTop);
        for (const std::string& path : w.WheelTrackRot)
            if (Transform* t = NodeAt(root, path)) wheel->WheelTrackRot.push_back(t);
    }
    if (d.booster) {
        const BoosterDef& b = *d.booster;
        auto* booster = block.AddComponent<RocketBooster>();
        booster->powerBoost = b.powerBoost;
        booster->consumption = b.consumption;
        if (Transform* t = NodeAt(root, b.boostTrail)) {
            booster->boostTrail = t->gameObject();
            // The trail starts switched off, and the looping sound is only set up here, not
            // played.
            booster->boostTrail->SetActive(false);
        }
        auto* audio = block.AddComponent<AudioSource>();
        audio->clip = AudioClips::Get("rocket");  // the flame's roar
        audio->loop = true;
        booster->myAudio = audio;
        booster->connectionPoint = block.GetComponent<ConnectionPoint>();
    }
}

GameObject* BlockTemplate::Build(Transform* parent) const {
    const BlockDefinition& d = *definition_;
    GameObject* block = BuildNode(d.root, parent);
    block->SetName(d.assetName);
    Connect(d.root, block->transform(), block->transform());
    // The block component looks its points and renderers up among the children.
    block->AddComponent<ConnectionPoint>(definition_);
    AddKindComponents(*block);
    return block;
}

void BlockTemplateBuilder::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterLoader(kPrefix, [](const std::string& path) -> std::shared_ptr<Template> {
        std::string_view name(path);
        // Relies on the path starting with the prefix, which is cut off to leave the catalogue
        // name.
        name.remove_prefix(std::string_view(kPrefix).size());
        auto def = BlockCatalog::Find(name);
        if (!def) {
            Log::Warning("Нет блока: " + def.error());
            return nullptr;
        }
        return std::make_shared<BlockTemplate>(*def);
    });
}

// Registers the loader on first use, so callers need no set-up call. A name that is not plain is
// turned away before it becomes part of a resource path, and the log gets at most its first 80
// bytes.
std::shared_ptr<Template> BlockTemplateBuilder::Load(std::string_view assetName) {
    Register();
    if (!BlockCatalog::IsPlainName(assetName)) {
        Log::Warning("Нет блока: \"" + std::string(assetName.substr(0, 80)) + "\"");
        return nullptr;
    }
    return Resources::Load(std::string(kPrefix) + std::string(assetName));
}

}  // namespace game
