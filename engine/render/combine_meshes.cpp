/*
 * Bakes instance transforms into the vertices, gathers them in shared arrays and regroups the
 * triangles by material pointer. Slots are numbered in the order materials are first met, so entry
 * i of the returned materials belongs to submesh i.
 */
#include "engine/render/combine_meshes.h"

#include <map>

namespace engine {

CombinedMesh CombineMeshes(const std::vector<CombineInstance>& instances) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::vector<uint32_t>> subs;
    std::map<const Material*, size_t> slot;
    bool anyColors = false;
    // Has to be known before the first vertex is copied: once one mesh has colours, vertices
    // without them get white, which keeps the colour array as long as the vertex array.
    for (auto& inst : instances)
        if (inst.mesh && !inst.mesh->colors().empty()) anyColors = true;

    for (auto& inst : instances) {
        if (!inst.mesh) continue;
        const Mesh& m = *inst.mesh;
        // Vertices already merged shift this mesh's indices: after a first mesh of 4 vertices,
        // index 0 of the second becomes 4.
        const uint32_t base = static_cast<uint32_t>(v.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale;
        // their length changes, hence the normalizing below.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(inst.transform)));
        // A negative determinant means the transform mirrors, which reverses the winding. Swapping
        // the last two indices (0,1,2 becomes 0,2,1) restores it, or back-face culling would hide
        // the outside.
        const bool mirrored = glm::determinant(glm::mat3(inst.transform)) < 0;
        const size_t count = m.vertices().size();
        for (size_t i = 0; i < count; ++i) {
            v.push_back(Vector3(inst.transform * Vector4(m.vertices()[i], 1.0f)));
            n.push_back(i < m.normals().size() ? math::Normalized(nm * m.normals()[i]) : Vector3(0, 1, 0));
            uv.push_back(i < m.uv().size() ? m.uv()[i] : Vector2(0));
            if (anyColors) col.push_back(i < m.colors().size() ? m.colors()[i] : Color::White());
        }
        for (int s = 0; s < m.subMeshCount(); ++s) {
            std::shared_ptr<Material> mat;
            if (!inst.materials.empty())
                mat = inst.materials[std::min(static_cast<size_t>(s), inst.materials.size() - 1)];
            if (!mat) mat = Material::Default();
            // materials.size() is the next free slot; for a material already met the stored slot
            // stays and nothing is added.
            auto [it, added] = slot.try_emplace(mat.get(), materials.size());
            if (added) {
                materials.push_back(mat);
                subs.emplace_back();
            }
            auto& dst = subs[it->second];
            const auto& tri = m.GetTriangles(s);
            for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                dst.push_back(base + tri[i]);
                dst.push_back(base + (mirrored ? tri[i + 2] : tri[i + 1]));
                dst.push_back(base + (mirrored ? tri[i + 1] : tri[i + 2]));
            }
        }
    }
    CombinedMesh out;
    out.mesh = std::make_shared<Mesh>("Combined");
    out.mesh->SetVertices(std::move(v));
    out.mesh->SetNormals(std::move(n));
    out.mesh->SetUVs(std::move(uv));
    if (anyColors) out.mesh->SetColors(std::move(col));
    out.mesh->SetSubMeshCount(static_cast<int>(subs.size()));
    for (size_t i = 0; i < subs.size(); ++i) out.mesh->SetTriangles(std::move(subs[i]), static_cast<int>(i));
    out.materials = std::move(materials);
    return out;
}

}  // namespace engine
