/*
 * Turns a grid of height samples into a mesh: a first pass lays out one vertex per sample, row by
 * row, a second joins neighbouring samples into triangles by index, and the finished arrays are
 * moved into the Mesh. The four vertex arrays are filled in step, so one index addresses position,
 * normal, UV and colour alike.
 */
#include "engine/render/terrain_mesh.h"

#include <cmath>

namespace engine {

std::shared_ptr<Mesh> BuildTerrainMesh(const HeightField& field, float uvTile, const TerrainTint& tint) {
    // A zero, negative or non-finite tile size falls back to 1, because the UVs are divided by it.
    if (!std::isfinite(uvTile) || uvTile <= 0) uvTile = 1;
    const int cols = field.columns(), rows = field.rows();
    const size_t count = static_cast<size_t>(cols) * static_cast<size_t>(rows);
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    vertices.reserve(count);
    normals.reserve(count);
    uv.reserve(count);
    colors.reserve(count);
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < cols; ++x) {
            const Vector3 p = field.SamplePosition(x, z);
            const Vector3 n = field.NormalAt(p.x, p.z);
            vertices.push_back(p);
            normals.push_back(n);
            uv.emplace_back(p.x / uvTile, p.z / uvTile);
            colors.push_back(tint ? tint(p, n) : Color::White());
        }
    }
    // Two triangles a cell, split along the same diagonal as the collider; each faces up.
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(cols - 1) * static_cast<size_t>(rows - 1) * 6);
    // Must match the push order above: with 5 columns, sample (2, 1) is index 1 * 5 + 2 = 7.
    auto at = [cols](int x, int z) { return static_cast<uint32_t>(z * cols + x); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        // A cross product pointing down means the corners wind the wrong way; swapping two of them
        // turns the face over.
        const Vector3 f = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (f.y < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < cols; ++x) {
            tri(at(x, z), at(x + 1, z), at(x, z + 1));
            tri(at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
        }
    }
    auto mesh = std::make_shared<Mesh>("Terrain");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices), 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
