/*
 * Merges renderers into one combined mesh for each pairing of layer and shadow setting. Each
 * Update first hashes the list it is given and compares that with the hash of the last merge, so
 * an unchanged scene costs a walk over the renderers and no mesh work. On a difference all batches
 * are thrown away and built again, none is patched in place.
 */
#include "engine/render/static_batch.h"

#include <cstring>
#include <map>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// FNV-1a over what makes the merge: which renderers, where, with what.
struct Signature {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Add(&v, sizeof(v));
    }
};

uint64_t SignatureOf(const std::vector<const MeshRenderer*>& statics) {
    Signature s;
    s.Add(statics.size());
    for (const MeshRenderer* r : statics) {
        s.Add(r);
        const Mesh* mesh = r->mesh();
        s.Add(mesh);
        // The address stays the same when a mesh is edited in place, so its version is hashed
        // beside it.
        s.Add(mesh ? mesh->version() : 0);
        s.Add(r->gameObject()->layer());
        s.Add(r->castShadows);
        const Matrix4 model = r->transform()->localToWorldMatrix();
        s.Add(&model[0][0], sizeof(float) * 16);
        // The count marks where one renderer's materials end and the next renderer's data begins.
        s.Add(r->materials.size());
        for (const auto& m : r->materials) s.Add(m.get());
    }
    return s.value;
}

}  // namespace

bool StaticBatches::Update(const std::vector<const MeshRenderer*>& statics) {
    const uint64_t signature = SignatureOf(statics);
    // Without made_, the first call would depend on the hash differing from the initial
    // signature_.
    if (made_ && signature == signature_) return false;
    made_ = true;
    signature_ = signature;
    batches_.clear();
    struct Group {
        std::vector<CombineInstance> pieces;
        std::vector<Vector3> positions;
    };
    // Ordered by layer, then by castShadows with false first, so batches_ comes out in that order
    // whatever the order of statics.
    std::map<std::pair<int, bool>, Group> groups;
    for (const MeshRenderer* r : statics) {
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        Group& g = groups[{r->gameObject()->layer(), r->castShadows}];
        CombineInstance piece;
        piece.mesh = filter->mesh;
        piece.transform = r->transform()->localToWorldMatrix();
        // Asks per submesh, so a mesh with three submeshes and two materials takes the second
        // material twice.
        for (int s = 0; s < filter->mesh->subMeshCount(); ++s) piece.materials.push_back(r->MaterialFor(s));
        g.pieces.push_back(std::move(piece));
        g.positions.push_back(r->transform()->position());
    }
    for (auto& [key, group] : groups) {
        Batch b;
        b.layer = key.first;
        b.castShadows = key.second;
        b.merged = CombineMeshes(group.pieces);
        b.merged.mesh->SetName("StaticBatch");
        b.sourcePositions = std::move(group.positions);
        batches_.push_back(std::move(b));
    }
    return true;
}

void MarkStatic(GameObject& root) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) r->isStatic = true;
}

}  // namespace engine
