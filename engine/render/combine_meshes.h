#pragma once
// Merging many meshes into one: one submesh per distinct material, so a merged vehicle
// draws with one call per material.
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 transform{1.0f};  // mesh space -> merged mesh space
    // Material of each submesh; a missing entry repeats the last one (or the default).
    std::vector<std::shared_ptr<Material>> materials;
};

struct CombinedMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;  // one per submesh of mesh
};

// Materials are told apart by identity: two tinted copies stay two submeshes.
CombinedMesh CombineMeshes(const std::vector<CombineInstance>& instances);

}  // namespace engine
