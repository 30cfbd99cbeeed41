#pragma once
// Turns a checked catalogue definition into the template of a block: the object tree with
// its visible parts, colliders on the vehicle layer, bodies, joints, particle systems and
// the block's components (ConnectionPoint, and GunVehicle, WheelVehicle or RocketBooster by
// kind). Registered as the loader of "Blocks/": a name that is not a catalogue block gives
// no template, and nothing but the catalogue's own files is read.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/resources.h"
#include "game/core/block_definition.h"

namespace engine {
class Mesh;
class Material;
}  // namespace engine

namespace game {

class BlockTemplate : public engine::Template {
public:
    explicit BlockTemplate(std::shared_ptr<const BlockDefinition> definition);
    engine::GameObject* Build(engine::Transform* parent) const override;
    const BlockDefinition& definition() const { return *definition_; }

    // One node's visible parts merged: one submesh per material, shared by every copy.
    struct NodeMesh {
        std::shared_ptr<engine::Mesh> mesh;
        std::vector<std::shared_ptr<engine::Material>> materials;
    };
    static NodeMesh BuildNodeMesh(const NodeDef& node);

private:
    engine::GameObject* BuildNode(const NodeDef& node, engine::Transform* parent) const;
    void Connect(const NodeDef& node, engine::Transform& self, engine::Transform& blockRoot) const;
    void AddKindComponents(engine::GameObject& block) const;

    std::shared_ptr<const BlockDefinition> definition_;
    std::map<const NodeDef*, NodeMesh> meshes_;
};

class BlockTemplateBuilder {
public:
    static constexpr const char* kPrefix = "Blocks/";
    // Registers the "Blocks/" loader (idempotent).
    static void Register();
    // The template of a catalogue block, or null with a log line.
    static std::shared_ptr<engine::Template> Load(std::string_view assetName);
};

}  // namespace game
