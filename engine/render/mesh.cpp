/*
 * Stores vertex streams and index lists, and moves the version on with each change to them.
 * Vertices have to be set before triangles, because SetTriangles checks indices against the
 * vertices present at that moment. RecalculateNormals then reads both.
 */
#include "engine/render/mesh.h"

namespace engine {

namespace {
// GetTriangles returns a reference, so a bad submesh index needs an empty list that outlives the
// call.
const std::vector<uint32_t> kEmpty;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    // Keeps the box in step with the vertices and also bumps the version.
    RecalculateBounds();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    Changed();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return kEmpty;
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    // Setting submesh 2 on an empty mesh also creates submeshes 0 and 1, both empty.
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    const uint32_t n = static_cast<uint32_t>(vertices_.size());
    // Only whole triples are read, so one or two leftover indices are lost. With 4 vertices,
    // {0,1,2, 2,3,4} keeps just the first triangle.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    submeshes_[static_cast<size_t>(submesh)] = std::move(kept);
    Changed();
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes_) n += s.size() / 3;
    return n;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starting from a real vertex rather than zero keeps the origin out of the box when the
        // mesh lies away from it.
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (auto& v : vertices_) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0));
    for (auto& sub : submeshes_)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 a = vertices_[sub[i]], b = vertices_[sub[i + 1]], c = vertices_[sub[i + 2]];
            // Clockwise front faces in a left-handed frame: (b-a) x (c-a) points outwards.
            Vector3 f = glm::cross(b - a, c - a);
            // The cross product is left unnormalized: its length is twice the triangle's area, so
            // larger triangles weigh more in the normal of a shared vertex.
            n[sub[i]] += f;
            n[sub[i + 1]] += f;
            n[sub[i + 2]] += f;
        }
    for (auto& v : n) v = math::Normalized(v);
    normals_ = std::move(n);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.clear();
    bounds_ = Bounds();
    Changed();
}

}  // namespace engine
