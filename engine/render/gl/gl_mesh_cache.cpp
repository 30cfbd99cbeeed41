/*
 * Keeps vertex arrays and buffers for meshes, keyed by the mesh's address, in two tables: plain
 * copies, and copies with material looks written into the vertices. Both lookups check version and
 * owner first, reuse a match, and otherwise build a BakedMesh and send it through the shared
 * upload. The frame counter stamps each baked copy when it is handed out, and both eviction and
 * collection go by that stamp. Creating and deleting need the GL context current.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <cstddef>

#include "engine/render/gl/gl_instances.h"

namespace engine {

namespace {
// Baked copies a mesh keeps when drawn with ever new looks (a flashing block): the oldest goes.
constexpr size_t kMostLooksPerMesh = 8;
// Frames after which a baked copy nobody drew is dropped.
constexpr long long kUnusedBakedFrames = 600;
}  // namespace

// Zeroing the names makes a second call harmless and lets Get see that nothing is uploaded.
void GlMeshCache::Free(GlMesh& m) {
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    m.vao = m.vbo = m.ebo = 0;
}

// Generates new names without deleting old ones, so a mesh that already holds buffers must go
// through Free first.
void GlMeshCache::Upload(GlMesh& g, const BakedMesh& baked) {
    g.submeshes.clear();
    // Ranges count in indices, but GL wants a byte offset: first = 6 becomes 24.
    for (const BakedMesh::Range& r : baked.ranges)
        g.submeshes.push_back(
            {static_cast<GLsizei>(r.count), r.first * sizeof(uint32_t), r.material, r.baked});
    glGenVertexArrays(1, &g.vao);
    // The vertex array must be bound before the index buffer, because it records that binding; the
    // draws later bind only the vertex array.
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(baked.vertices.size() * sizeof(BakedVertex)),
                 baked.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(baked.indices.size() * sizeof(uint32_t)),
                 baked.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(BakedVertex);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(BakedVertex, position));
    attribute(1, 3, offsetof(BakedVertex, normal));
    attribute(2, 2, offsetof(BakedVertex, uv));
    attribute(3, 4, offsetof(BakedVertex, color));
    attribute(kGlowAttribute, 4, offsetof(BakedVertex, glow));
    glBindVertexArray(0);
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    GlMesh& g = meshes_[mesh.get()];
    // The owner check catches a new mesh allocated at a dead one's address, whose version could
    // match by chance. An expired owner locks to null and never equals the mesh.
    if (g.vao && g.version == mesh->version() && g.owner.lock() == mesh) return &g;
    Free(g);
    g.owner = mesh;
    g.version = mesh->version();
    // Unbaked: one range per submesh, vertices as they are.
    BakedMesh raw;
    const size_t count = mesh->vertices().size();
    raw.vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        BakedVertex& o = raw.vertices[i];
        o.position = mesh->vertices()[i];
        // Attribute arrays may be shorter than the positions; the missing entries get an up
        // normal, zero uv and white.
        o.normal = i < mesh->normals().size() ? mesh->normals()[i] : Vector3(0, 1, 0);
        o.uv = i < mesh->uv().size() ? mesh->uv()[i] : Vector2(0);
        o.color = i < mesh->colors().size() ? mesh->colors()[i] : Color::White();
        o.glow = Vector4(0);
    }
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& t = mesh->GetTriangles(s);
        // Each range starts where the indices so far end: submeshes of 6 and 3 indices give first
        // 0, count 6, then first 6, count 3.
        raw.ranges.push_back(
            {static_cast<uint32_t>(raw.indices.size()), static_cast<uint32_t>(t.size()), nullptr});
        raw.indices.insert(raw.indices.end(), t.begin(), t.end());
    }
    Upload(g, raw);
    return &g;
}

const GlMesh* GlMeshCache::GetBaked(const std::shared_ptr<const Mesh>& mesh,
                                    const std::vector<MaterialLook>& looks) {
    if (!mesh) return nullptr;
    auto& copies = baked_[mesh.get()];
    // A changed mesh, or another mesh made where a freed one was.
    for (auto it = copies.begin(); it != copies.end();) {
        if ((*it)->mesh.version != mesh->version() || (*it)->mesh.owner.lock() != mesh) {
            Free((*it)->mesh);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& b : copies)
        if (b->looks == looks) {
            b->lastFrame = frame_;
            return &b->mesh;
        }
    // At the limit the least recently drawn copy makes room. If all eight were drawn in this frame
    // nothing is evicted, and the list grows past the limit.
    if (copies.size() >= kMostLooksPerMesh) {
        auto oldest = copies.begin();
        for (auto it = copies.begin(); it != copies.end(); ++it)
            if ((*it)->lastFrame < (*oldest)->lastFrame) oldest = it;
        // Never one already drawn in this frame: its draws still point at it.
        if ((*oldest)->lastFrame < frame_) {
            Free((*oldest)->mesh);
            copies.erase(oldest);
        }
    }
    // Each copy sits behind a unique_ptr, so GlMesh pointers returned earlier stay valid while the
    // vector grows or loses other copies.
    auto& b = copies.emplace_back(std::make_unique<Baked>());
    b->looks = looks;
    b->lastFrame = frame_;
    b->mesh.owner = mesh;
    b->mesh.version = mesh->version();
    Upload(b->mesh, BakeMaterials(*mesh, looks));
    return &b->mesh;
}

void GlMeshCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = baked_.begin(); it != baked_.end();) {
        auto& copies = it->second;
        for (auto b = copies.begin(); b != copies.end();) {
            // A copy last drawn in frame 99 survives frame 699, a gap of 600, and goes at a
            // collection in frame 700 or later.
            if ((*b)->mesh.owner.expired() || frame_ - (*b)->lastFrame > kUnusedBakedFrames) {
                Free((*b)->mesh);
                b = copies.erase(b);
            } else {
                ++b;
            }
        }
        it = copies.empty() ? baked_.erase(it) : std::next(it);
    }
}

// Also run by the destructor, so the context must still be current when the cache is destroyed.
void GlMeshCache::Clear() {
    for (auto& [k, m] : meshes_) Free(m);
    meshes_.clear();
    for (auto& [k, copies] : baked_)
        for (auto& b : copies) Free(b->mesh);
    baked_.clear();
}

}  // namespace engine
