#pragma once
// Holds the mesh an object's MeshRenderer draws.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh(std::move(mesh)) {}
    std::shared_ptr<Mesh> mesh;
    std::string TypeName() const override { return "MeshFilter"; }
};

}  // namespace engine
