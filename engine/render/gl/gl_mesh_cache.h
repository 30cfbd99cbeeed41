#pragma once
// GPU copies of meshes, uploaded on first use and again when a mesh's version moves. A mesh
// drawn through the scene renderer is kept baked with its renderer's materials (see
// material_bake.h), one copy per distinct set of looks.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/material_bake.h"
#include "engine/render/mesh.h"

namespace engine {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    struct Range {
        GLsizei count;
        size_t offset;                       // bytes into the index buffer
        const Material* material = nullptr;  // baked copies: null for the plain range
        bool baked = false;                  // the look is in the vertices; material gives the picture
    };
    std::vector<Range> submeshes;  // one per submesh; baked copies: one per BakedMesh range
};

class GlMeshCache {
public:
    ~GlMeshCache() { Clear(); }
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Starts a frame: baked copies drawn in the frame before stay safe from eviction.
    void BeginFrame() { ++frame_; }
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    // The mesh with these looks written in (looks[s] for submesh s).
    const GlMesh* GetBaked(const std::shared_ptr<const Mesh>& mesh, const std::vector<MaterialLook>& looks);
    // Drops copies of meshes nobody holds any more, and baked copies not drawn for a while.
    void Collect();
    void Clear();
    size_t size() const { return meshes_.size() + baked_.size(); }

private:
    struct Baked {
        std::vector<MaterialLook> looks;
        GlMesh mesh;
        long long lastFrame = 0;
    };
    static void Free(GlMesh& m);
    static void Upload(GlMesh& g, const BakedMesh& baked);
    std::unordered_map<const Mesh*, GlMesh> meshes_;
    std::unordered_map<const Mesh*, std::vector<std::unique_ptr<Baked>>> baked_;
    long long frame_ = 0;
};

}  // namespace engine
