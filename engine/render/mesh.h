#pragma once
// Triangle mesh: vertex streams and submeshes of indices, one submesh per material.
// Front faces wind clockwise seen from outside (left-handed frame).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<uint32_t>& GetTriangles(int submesh) const;
    // Indices must address existing vertices; out-of-range triangles are dropped.
    void SetTriangles(std::vector<uint32_t> indices, int submesh);
    size_t triangleCount() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

    // Bumped on every change; GPU copies re-upload when it moves.
    uint64_t version() const { return version_; }

private:
    void Changed() { ++version_; }
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> submeshes_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
