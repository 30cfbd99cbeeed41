/*
 * Resolves which mesh and materials an object is drawn with, and its box in the world. The mesh is
 * looked up through the MeshFilter on each call, so bounds and isVisible follow a swapped mesh at
 * once.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

// Replaces slot 0 only; further slots keep their materials.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

std::shared_ptr<Material> MeshRenderer::MaterialFor(int submesh) const {
    if (materials.empty()) return Material::Default();
    // With two materials, submesh 5 gets materials[1]; a negative index counts as 0.
    size_t i = std::min(static_cast<size_t>(submesh < 0 ? 0 : submesh), materials.size() - 1);
    return materials[i] ? materials[i] : Material::Default();
}

const Mesh* MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform()->position(), Vector3(0));
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

bool MeshRenderer::isVisible() const {
    return isActiveAndEnabled() && mesh() != nullptr;
}

void MeshRenderer::Inspect(Inspector& out) const {
    out.Field("enabled", enabled());
    out.Field("materials", static_cast<int>(materials.size()));
    // Null when the list is empty or its first slot is, and then no name is reported.
    if (auto m = material()) out.Field("material", std::string_view(m->name));
}

}  // namespace engine
