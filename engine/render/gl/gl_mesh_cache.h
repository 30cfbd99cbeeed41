#pragma once
// GPU copies of meshes, uploaded on first use and again when a mesh's version moves.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    struct Range {
        GLsizei count;
        size_t offset;  // bytes into the index buffer
    };
    std::vector<Range> submeshes;
};

class GlMeshCache {
public:
    ~GlMeshCache() { Clear(); }
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // Drops copies of meshes nobody holds any more.
    void Collect();
    void Clear();
    size_t size() const { return meshes_.size(); }

private:
    static void Free(GlMesh& m);
    std::unordered_map<const Mesh*, GlMesh> meshes_;
};

}  // namespace engine
