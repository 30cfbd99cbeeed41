/*
 * Keeps a GPU copy per mesh, keyed by the mesh's address. Get returns the stored copy while it is
 * current and otherwise rebuilds it: vertices are interleaved into one buffer, the indices of all
 * submeshes are joined in another, and a vertex array ties them together. Entries hold their mesh
 * weakly, so the cache keeps no mesh alive, and Collect removes those whose mesh is gone. Freeing
 * makes GL calls, so the context must still be current when the cache is cleared or destroyed.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <cstddef>

namespace engine {

namespace {
struct Vertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float color[4];
};
}  // namespace

void GlMeshCache::Free(GlMesh& m) {
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    // Zeroed names make a second Free do nothing and mark the entry as not uploaded for Get.
    m.vao = m.vbo = m.ebo = 0;
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    GlMesh& g = meshes_[mesh.get()];
    // The address alone proves nothing: a new mesh can be allocated where a dead one was and carry
    // the same version. The expired owner then locks to null and forces a rebuild.
    if (g.vao && g.version == mesh->version() && g.owner.lock() == mesh) return &g;
    Free(g);
    g.owner = mesh;
    g.version = mesh->version();
    const auto& v = mesh->vertices();
    std::vector<Vertex> verts(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vertex& o = verts[i];
        o.pos[0] = v[i].x, o.pos[1] = v[i].y, o.pos[2] = v[i].z;
        // Attributes the mesh lacks are filled in (normal up, uv zero, white), so one vertex
        // layout fits every mesh.
        Vector3 n = i < mesh->normals().size() ? mesh->normals()[i] : Vector3(0, 1, 0);
        o.normal[0] = n.x, o.normal[1] = n.y, o.normal[2] = n.z;
        Vector2 t = i < mesh->uv().size() ? mesh->uv()[i] : Vector2(0);
        o.uv[0] = t.x, o.uv[1] = t.y;
        Color c = i < mesh->colors().size() ? mesh->colors()[i] : Color::White();
        o.color[0] = c.r, o.color[1] = c.g, o.color[2] = c.b, o.color[3] = c.a;
    }
    std::vector<uint32_t> indices;
    g.submeshes.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& t = mesh->GetTriangles(s);
        // Offsets are in bytes: submeshes of 6 and 3 indices start at 0 and 24. Empty submeshes
        // also get a range, so positions in the list match submesh numbers.
        g.submeshes.push_back({static_cast<GLsizei>(t.size()), indices.size() * sizeof(uint32_t)});
        indices.insert(indices.end(), t.begin(), t.end());
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    // The index buffer binding is stored in the bound vertex array, so it must happen while g.vao
    // is bound; callers then bind only the vertex array to draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // Map nodes do not move, so the pointer lasts until Collect or Clear removes the entry; a
    // later rebuild changes it in place.
    return &g;
}

void GlMeshCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            // GlMesh does not release its GL names itself, so they must be freed before the entry
            // is erased.
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Clear() {
    for (auto& [k, m] : meshes_) Free(m);
    meshes_.clear();
}

}  // namespace engine
