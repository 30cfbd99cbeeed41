/*
 * Rebuilds a mesh as one vertex list and one index list whose ranges can each be drawn with a
 * single material. Submeshes are appended in three rounds: plain ones, opaque ones grouped by
 * texture, then see-through ones grouped by material. Each round goes through the same helpers,
 * which copy a vertex on first use under a look and reuse that copy afterwards.
 */
#include "engine/render/material_bake.h"

#include <algorithm>
#include <limits>

#include "engine/render/material.h"

namespace engine {

MaterialLook MaterialLook::Of(const Material& m) {
    return {&m, m.color, m.emission, m.smoothness, m.transparent, m.mainTexture.get()};
}

BakedMesh BakeMaterials(const Mesh& mesh, const std::vector<MaterialLook>& looks) {
    BakedMesh out;
    const size_t vertexCount = mesh.vertices().size();
    const int submeshes = mesh.subMeshCount();
    if (vertexCount == 0 || submeshes == 0 || looks.empty()) return out;
    // Needs a non-empty list, which the early return ensures. With two looks and four submeshes,
    // submeshes 1 to 3 all use look 1.
    auto lookOf = [&](int s) -> const MaterialLook& {
        return looks[std::min(static_cast<size_t>(s), looks.size() - 1)];
    };

    // A vertex shared by submeshes of different looks is written once per look.
    constexpr uint32_t kUnset = std::numeric_limits<uint32_t>::max();
    // Grow in step: remap[i] maps source vertices to output vertices for writtenLooks[i].
    std::vector<MaterialLook> writtenLooks;
    std::vector<std::vector<uint32_t>> remap;
    // Streams shorter than the positions fall back to an up normal, zero uv and white. Vertex
    // alpha is left alone, and a see-through look keeps zero glow, since its material is applied
    // when drawing.
    auto vertexFor = [&](uint32_t source, size_t lookSlot, const MaterialLook& look) {
        uint32_t& slot = remap[lookSlot][source];
        if (slot != kUnset) return slot;
        BakedVertex v;
        v.position = mesh.vertices()[source];
        v.normal = source < mesh.normals().size() ? mesh.normals()[source] : Vector3(0, 1, 0);
        v.uv = source < mesh.uv().size() ? mesh.uv()[source] : Vector2(0);
        v.color = source < mesh.colors().size() ? mesh.colors()[source] : Color::White();
        v.glow = Vector4(0);
        if (look.baked()) {
            v.color = {v.color.r * look.color.r, v.color.g * look.color.g, v.color.b * look.color.b,
                       v.color.a};
            v.glow = Vector4(look.emission.r, look.emission.g, look.emission.b, look.smoothness);
        }
        slot = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back(v);
        return slot;
    };
    auto slotOf = [&](const MaterialLook& look) {
        // Every see-through look writes the vertices unchanged: one shared slot.
        const MaterialLook key = look.baked() ? look : MaterialLook{};
        auto it = std::find(writtenLooks.begin(), writtenLooks.end(), key);
        if (it != writtenLooks.end()) return static_cast<size_t>(it - writtenLooks.begin());
        writtenLooks.push_back(key);
        remap.emplace_back(vertexCount, kUnset);
        return writtenLooks.size() - 1;
    };
    auto appendSubmesh = [&](int s) {
        const MaterialLook& look = lookOf(s);
        const size_t lookSlot = slotOf(look);
        const auto& tri = mesh.GetTriangles(s);
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            // Skips the whole triangle, so the index count stays a multiple of three.
            if (tri[i] >= vertexCount || tri[i + 1] >= vertexCount || tri[i + 2] >= vertexCount) continue;
            for (size_t k = 0; k < 3; ++k) out.indices.push_back(vertexFor(tri[i + k], lookSlot, look));
        }
    };

    // Must be appended before the other ranges: first stays 0 and count is taken from the total
    // number of indices. If submeshes 0 and 2 are plain and 1 is textured, the indices run 0, 2, 1
    // in two ranges.
    BakedMesh::Range plain;
    plain.baked = true;
    for (int s = 0; s < submeshes; ++s)
        if (lookOf(s).plain()) appendSubmesh(s);
    plain.count = static_cast<uint32_t>(out.indices.size());
    if (plain.count > 0) out.ranges.push_back(plain);
    auto appendRange = [&](const Material* material, bool baked, auto&& belongs) {
        BakedMesh::Range range;
        range.first = static_cast<uint32_t>(out.indices.size());
        range.material = material;
        range.baked = baked;
        for (int s = 0; s < submeshes; ++s)
            if (belongs(lookOf(s))) appendSubmesh(s);
        range.count = static_cast<uint32_t>(out.indices.size()) - range.first;
        if (range.count > 0) out.ranges.push_back(range);
    };
    // One entry per future range, in order of first appearance. Opaque looks match by texture
    // alone, as their tint is in the vertices; see-through ones match by material.
    std::vector<const MaterialLook*> pictures, seeThrough;
    for (int s = 0; s < submeshes; ++s) {
        const MaterialLook& look = lookOf(s);
        if (look.plain()) continue;
        auto& list = look.baked() ? pictures : seeThrough;
        const bool seen = std::any_of(list.begin(), list.end(), [&](const MaterialLook* l) {
            return look.baked() ? l->texture == look.texture : l->material == look.material;
        });
        if (!seen) list.push_back(&look);
    }
    for (const MaterialLook* first : pictures)
        appendRange(first->material, true,
                    [&](const MaterialLook& l) { return l.baked() && l.texture == first->texture; });
    for (const MaterialLook* first : seeThrough)
        appendRange(first->material, false,
                    [&](const MaterialLook& l) { return !l.baked() && l.material == first->material; });
    return out;
}

}  // namespace engine
