#pragma once
// Merges the visible blocks of a vehicle into one mesh with one submesh per material, so a
// vehicle draws with one call per material. The merge runs only when asked (after assembly
// and after blocks break off), never every frame.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class MeshFilter;
}

namespace game {

class MeshCombiner : public engine::Component {
public:
    // The first children of a vehicle root are not blocks.
    static constexpr int kFirstBlockChild = 3;

    std::vector<engine::MeshFilter*> meshFilters;  // sources of the last merge
    bool combineB = false;                         // a merge is requested

    // Runs the merge now (Update runs it while combineB is set).
    void Combine();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "MeshCombiner"; }

protected:
    void Update() override;
};

}  // namespace game
