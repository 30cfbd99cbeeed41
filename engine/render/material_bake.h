#pragma once
// A mesh with the looks of its opaque materials written into its vertices, so every opaque,
// untextured submesh draws in one call whatever its colour, glow or shine, and every opaque
// submesh showing one picture in one call whatever its tint. See-through materials keep a
// range of their own.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine {

class Material;
class Texture2D;

// What of a material shows on screen; two looks compare equal when they draw the same.
struct MaterialLook {
    const Material* material = nullptr;
    Color color;
    Color emission;
    float smoothness = 0;
    bool transparent = false;
    const Texture2D* texture = nullptr;

    static MaterialLook Of(const Material& m);
    // Opaque: its colour, glow and shine can live in the vertices, its picture picks the range.
    bool baked() const { return !transparent; }
    // Opaque and untextured: all of its look lives in the vertices.
    bool plain() const { return baked() && texture == nullptr; }
    bool operator==(const MaterialLook&) const = default;
};

struct BakedVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;   // vertex colour times the opaque material's colour
    Vector4 glow;  // opaque material's emission (rgb) and smoothness (a); zero otherwise
};

struct BakedMesh {
    struct Range {
        uint32_t first = 0;  // into indices
        uint32_t count = 0;
        const Material* material = nullptr;  // null: the baked plain range
        // The look is in the vertices: `material` (the first of them) gives only the picture.
        bool baked = false;
    };
    std::vector<BakedVertex> vertices;
    std::vector<uint32_t> indices;
    // The plain range first (when any), then one per picture of opaque materials, then one per
    // see-through material.
    std::vector<Range> ranges;
};

// looks[s] is the material of submesh s (the last repeats when there are fewer).
BakedMesh BakeMaterials(const Mesh& mesh, const std::vector<MaterialLook>& looks);

}  // namespace engine
