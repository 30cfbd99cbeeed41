/*
 * Update checks the request flag and Combine does the whole job in one pass. It gathers the block
 * meshes directly under the vehicle root, expresses them in this object's space, merges them and
 * puts the result on this object's own filter and renderer. The block renderers are then switched
 * off, while their meshes stay in place as input for the next merge.
 */
#include "game/vehicle/mesh_combiner.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace game {

void MeshCombiner::Update() {
    if (combineB) Combine();
}

void MeshCombiner::Combine() {
    Transform* self = transform();
    self->SetPositionAndRotation(Vector3(0), math::Identity());

    // Materials are told apart by name here: each name maps to the first material met with
    // it, so two blocks that load "Metal" separately still share one submesh.
    std::vector<std::shared_ptr<Material>> distinct;
    std::map<std::string, std::shared_ptr<Material>> byName;
    std::vector<CombineInstance> pieces;
    std::vector<MeshRenderer*> sourceRenderers;
    meshFilters.clear();

    // Taken after the pose reset above, because the piece transforms must match the pose in which
    // the merged mesh is drawn.
    const Matrix4 toCombiner = self->worldToLocalMatrix();
    Transform* root = self->root();
    for (int i = kFirstBlockChild; i < root->childCount(); ++i) {
        GameObject* block = root->GetChild(i)->gameObject();
        auto* filter = block->GetComponent<MeshFilter>();
        if (!filter) continue;
        // The enabled state is not tested, since a repeated merge has to pick up blocks whose
        // renderers the last one switched off.
        auto* renderer = block->GetComponent<MeshRenderer>();
        if (!renderer || !filter->mesh) continue;
        // A mesh with two submeshes but one material is skipped here and goes on being drawn by
        // its own renderer.
        if (filter->mesh->subMeshCount() != static_cast<int>(renderer->materials.size())) continue;

        CombineInstance piece;
        piece.mesh = filter->mesh;
        piece.transform = toCombiner * block->transform().localToWorldMatrix();
        for (const auto& mat : renderer->materials) {
            std::string key = mat ? mat->name : std::string();
            auto [it, added] = byName.try_emplace(key, mat ? mat : Material::Default());
            if (added) distinct.push_back(it->second);
            piece.materials.push_back(it->second);
        }
        pieces.push_back(std::move(piece));
        meshFilters.push_back(filter);
        sourceRenderers.push_back(renderer);
    }

    CombinedMesh merged = CombineMeshes(pieces);
    auto* ownFilter = GetComponent<MeshFilter>();
    if (!ownFilter) ownFilter = gameObject()->AddComponent<MeshFilter>();
    auto* ownRenderer = GetComponent<MeshRenderer>();
    if (!ownRenderer) ownRenderer = gameObject()->AddComponent<MeshRenderer>();
    merged.mesh->SetName("CombinedVehicle");
    ownFilter->mesh = merged.mesh;
    ownRenderer->materials = merged.materials;

    for (MeshRenderer* r : sourceRenderers) r->SetEnabled(false);
    // Also answers a pending request when Combine() is called directly.
    combineB = false;
}

void MeshCombiner::Inspect(Inspector& out) const {
    out.Field("sources", static_cast<int>(meshFilters.size()));
    out.Field("combineB", combineB);
}

}  // namespace game
