#pragma once
// Still scenery merged: every static renderer (MeshRenderer::isStatic) of a layer and shadow
// setting joins one mesh, one submesh per material, so a scene's scenery costs a draw call per
// material however many objects it is made of. The merge is made again whenever a static
// renderer comes, goes, moves or changes its mesh or materials.
#include <cstdint>
#include <vector>

#include "engine/render/combine_meshes.h"

namespace engine {

class GameObject;
class MeshRenderer;

class StaticBatches {
public:
    struct Batch {
        int layer = 0;
        bool castShadows = true;
        CombinedMesh merged;                   // in world space
        std::vector<Vector3> sourcePositions;  // where the merged objects stand
    };

    // The static renderers to draw this frame (visible ones, in a stable order). True when the
    // batches were made again.
    bool Update(const std::vector<const MeshRenderer*>& statics);
    const std::vector<Batch>& batches() const { return batches_; }

private:
    uint64_t signature_ = 0;
    bool made_ = false;
    std::vector<Batch> batches_;
};

// Marks every mesh renderer under `root` (itself included) as static scenery.
void MarkStatic(GameObject& root);

}  // namespace engine
