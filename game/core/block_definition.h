#pragma once
// A block kind as the catalogue file describes it: the catalogue values of its block
// component, the object tree of its template (visible parts, colliders, bodies, joints,
// connection points) and the values its kind's components read.
//
// Frame of a block: its origin is the centre of the face by which it hangs on its
// parent's connection point; the block extends along its own -X from there. Connection
// points are children on its faces whose -X points out of the block, so a block snapped
// onto a point (taking the point's rotation) grows away from its parent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/core/block_type.h"
#include "game/core/parameters_block.h"
#include "game/core/vehicle_layer.h"
#include "game/core/weapon_kind.h"

namespace game {

// One procedural primitive of a visible part. Parts of one node merge into one mesh with
// one submesh per material. A wedge is a box whose top falls from its +X edge to nothing
// at its -X edge.
struct MeshPartDef {
    enum class Primitive { Box, BevelBox, Cylinder, Cone, Sphere, Wedge };
    Primitive primitive = Primitive::Box;
    engine::Vector3 size{1};      // box, bevelBox, wedge: full extents
    float bevel = 0.0f;           // bevelBox: edge cut
    float radius = 0.5f;          // cylinder, cone (base), sphere
    float height = 1.0f;          // cylinder, cone
    char axis = 'y';              // cylinder, cone: along which local axis (cone tip at +)
    std::string material;         // material name, "Materials/" + name
    engine::Vector3 position{0};  // within the node
    engine::Quaternion rotation{1, 0, 0, 0};

    bool operator==(const MeshPartDef&) const = default;
};

struct ColliderDef {
    enum class Shape { Box, Sphere, Cylinder };
    Shape shape = Shape::Box;
    engine::Vector3 center{0};
    engine::Vector3 size{1};  // box
    float radius = 0.5f;      // sphere, cylinder
    float height = 1.0f;      // cylinder
    char axis = 'y';          // cylinder
};

struct RigidbodyDef {
    float mass = 1.0f;
    bool isKinematic = true;
};

struct JointDef {
    enum class Kind { Fixed, Hinge };
    Kind kind = Kind::Fixed;
    engine::Vector3 axis{0, 0, 1};  // hinge, in the node's own frame
    std::string connectedBody;      // node path of the other body; empty: set at run time
};

struct NodeDef {
    std::string name;
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    bool active = true;
    std::vector<MeshPartDef> mesh;
    bool meshVisible = true;  // false: the renderer is off, its bounds still count
    std::vector<ColliderDef> colliders;
    std::optional<RigidbodyDef> rigidbody;
    std::optional<JointDef> joint;
    std::string particles;  // effect name of a particle system on this node
    std::vector<NodeDef> children;
};

// Weapon values (GunVehicle).
struct GunDef {
    float fireRate = 1.0f;
    float damage = 0.0f;
    int32_t powerConsumption = 1;
    float scatter = 0.0f;
    float lengthRay = 0.0f;
    WeaponKind kind = WeaponKind::Machine;  // the one of the file's five kind flags that is true
    std::string GunRotate;                  // node paths
    std::string GunTrunk;
    std::string pointSpawnBullets;
    std::vector<std::string> flashParticles;
    std::string sndFire;     // sound clip name
    std::string projectile;  // effect path, e.g. "PrefEffects/Rocket"; empty for none
};

// Wheel values (WheelVehicle).
struct WheelDef {
    int32_t powerWheel = 0;
    std::string colliderWheel;  // node path of the physical wheel
    std::string meshWheel;      // node path of the visible wheel; empty for a track
    bool Hover = false;
    bool TRACK = false;
    std::string wheelTop;                    // track: upper part
    std::vector<std::string> WheelTrackRot;  // track: rollers
};

// Booster values (RocketBooster).
struct BoosterDef {
    int32_t powerBoost = 0;
    int32_t consumption = 0;
    std::string boostTrail;  // node path of the flame
};

struct Pose {
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
};

struct BlockDefinition {
    static constexpr float kNoLimit = 999.0f;

    std::string assetName;  // file name without extension; also the object's name
    TypeBlock typeBlock;
    std::string nameBlock;  // display name
    int32_t priceBlock = 0;
    int32_t blockMass = 0;
    std::vector<ParametersBlock> parametersBlocks;
    int layer = kVehicleLayer;

    NodeDef root;                              // the block object; its children below
    std::vector<std::string> pointConnection;  // node paths of the connection points
    std::vector<std::string> meshRenderer;     // node paths of tinted parts; "." is the root
    bool showDraw = false;
    engine::Vector3 sizeDraw{0.45f};  // placement box half-extents
    std::string correctPos;           // node path of the placement box centre
    bool limitRot = false;
    engine::Vector3 limRot{kNoLimit};

    std::optional<GunDef> gun;
    std::optional<WheelDef> wheel;
    std::optional<BoosterDef> booster;

    // "a/b" below the root; "." is the root itself.
    const NodeDef* FindNode(const std::string& path) const;
    // Placement of a node in the block's own frame.
    std::optional<Pose> NodePose(const std::string& path) const;
    std::vector<Pose> ConnectionPoses() const;
    // Sum of one parameter over the list (0 when absent).
    float Parameter(NameParameter name) const;
    // Strength at creation: the first entry, truncated toward zero.
    int32_t StartStrength() const;
};

}  // namespace game
