#pragma once
// Draws the MeshFilter's mesh of its object: submesh i with materials[i] (the last
// material repeats when there are fewer).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::vector<std::shared_ptr<Material>> materials)
        : materials(std::move(materials)) {}

    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    // Never moves nor changes: the renderer may merge it with the scene's other static
    // renderers (StaticBatches).
    bool isStatic = false;

    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> m);
    // Material drawn for a submesh (never null).
    std::shared_ptr<Material> MaterialFor(int submesh) const;

    const Mesh* mesh() const;  // from the object's MeshFilter; null without one
    // World-space box around the mesh; empty at the object's position without a mesh.
    Bounds bounds() const;
    // Visible: enabled, active and with a mesh.
    bool isVisible() const;

    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "MeshRenderer"; }
};

}  // namespace engine
