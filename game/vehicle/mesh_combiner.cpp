#include "game/vehicle/mesh_combiner.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/connection_point.h"

using namespace engine;

namespace game {

namespace {

// An edit moves a block by half a metre or turns it by 90 degrees; a wheel's own body settling
// on its joint moves it by far less than these, and must not merge the vehicle every frame.
constexpr float kMovedMetres = 0.01f;
constexpr float kTurnedDegrees = 1.0f;
constexpr double kGrownMergeSeconds = 0.25;

bool Moved(const Transform& block, Vector3 position, Quaternion rotation) {
    return math::Distance(block.localPosition(), position) > kMovedMetres ||
           math::Angle(block.localRotation(), rotation) > kTurnedDegrees;
}

// A block that shows other materials than its own (green or red in hand, a red flash) is
// drawn by its own renderer, so the look shows.
bool ShowsOtherLook(GameObject& block, const MeshRenderer& renderer) {
    auto* cp = block.GetComponent<ConnectionPoint>();
    if (!cp) return false;
    for (size_t i = 0; i < cp->meshRenderer.size() && i < cp->ownMaterials.size(); ++i)
        if (cp->meshRenderer[i].get() == &renderer) return renderer.materials != cp->ownMaterials[i];
    return false;
}

}  // namespace

void MeshCombiner::Update() {
    const Change change = whileEdited_ ? Compare() : Change::None;
    // A block added still draws itself until merged: during an assembly of hundreds of blocks
    // the vehicle is merged a few times a second, not once a block.
    const bool due = change == Change::Changed ||
                     (change == Change::Grown && Time::time - lastMerge_ >= kGrownMergeSeconds);
    if (combineB || due) Combine();
}

MeshCombiner::Change MeshCombiner::Compare() const {
    Transform* root = transform()->root();
    const int blocks = root->childCount() - kFirstBlockChild;
    if (blocks < 0 || static_cast<size_t>(blocks) < sources_.size()) return Change::Changed;
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& s = sources_[i];
        GameObject* block = root->GetChild(kFirstBlockChild + static_cast<int>(i))->gameObject();
        if (s.block.get() != block) return Change::Changed;
        auto* renderer = block->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        if (ShowsOtherLook(*block, *renderer) != s.apart) return Change::Changed;
        if (!s.apart && Moved(block->transform(), s.position, s.rotation)) return Change::Changed;
    }
    return static_cast<size_t>(blocks) > sources_.size() ? Change::Grown : Change::None;
}

int MeshCombiner::blocksApart() const {
    int n = 0;
    for (const Source& s : sources_) n += s.apart ? 1 : 0;
    return n;
}

void MeshCombiner::Combine() {
    lastMerge_ = Time::time;
    Transform* self = transform();
    self->SetPositionAndRotation(Vector3(0), math::Identity());

    // Materials are told apart by name here: each name maps to the first material met with
    // it, so two blocks that load "Metal" separately still share one submesh.
    std::vector<std::shared_ptr<Material>> distinct;
    std::map<std::string, std::shared_ptr<Material>> byName;
    std::vector<CombineInstance> pieces;
    std::vector<MeshRenderer*> sourceRenderers;
    meshFilters.clear();
    sources_.clear();

    const Matrix4 toCombiner = self->worldToLocalMatrix();
    Transform* root = self->root();
    for (int i = kFirstBlockChild; i < root->childCount(); ++i) {
        GameObject* block = root->GetChild(i)->gameObject();
        Source& source = sources_.emplace_back();
        source.block = block;
        source.position = block->transform().localPosition();
        source.rotation = block->transform().localRotation();
        auto* filter = block->GetComponent<MeshFilter>();
        if (!filter) continue;
        auto* renderer = block->GetComponent<MeshRenderer>();
        if (!renderer || !filter->mesh) continue;
        if (filter->mesh->subMeshCount() != static_cast<int>(renderer->materials.size())) continue;
        if (whileEdited_ && ShowsOtherLook(*block, *renderer)) {
            source.apart = true;
            renderer->SetEnabled(true);
            continue;
        }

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
    combineB = false;
}

void MeshCombiner::Inspect(Inspector& out) const {
    out.Field("sources", static_cast<int>(meshFilters.size()));
    out.Field("apart", blocksApart());
    out.Field("combineB", combineB);
}

}  // namespace game
