#pragma once
// Static triangle mesh (terrain). It never joins a body's compound: it always stands on its
// own as scenery, following its object's placement.
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
        SetMesh(std::move(vertices), std::move(indices));
    }

    // Three indices a triangle; indices past the vertex list are dropped with their triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    float Volume() const override { return 0; }
    std::string TypeName() const override { return "MeshCollider"; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
