/*
 * Takes over the given vertex and index lists, then reports the changed shape.
 */
#include "engine/physics/mesh_collider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

}  // namespace engine
