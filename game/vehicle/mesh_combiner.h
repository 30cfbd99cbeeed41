#pragma once
// Merges the visible blocks of a vehicle into one mesh with one submesh per material, so a
// vehicle draws with one call per material. The merge runs only when asked (after assembly
// and after blocks break off), never every frame; in the garage it also runs whenever a block
// comes, goes, moves or shows other materials than its own (in hand, flashing): such a block
// is drawn on its own until it is back to its own look.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace game {

class MeshCombiner : public engine::Component {
public:
    // The first children of a vehicle root are not blocks.
    static constexpr int kFirstBlockChild = 3;

    std::vector<engine::MeshFilter*> meshFilters;  // sources of the last merge
    bool combineB = false;                         // a merge is requested

    // Runs the merge now (Update runs it while combineB is set).
    void Combine();
    // The garage's vehicle: merged again on every change of its blocks.
    void MergeWhileEdited(bool on) { whileEdited_ = on; }
    // Blocks left out of the last merge because they showed other materials than their own.
    int blocksApart() const;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "MeshCombiner"; }

protected:
    void Update() override;

private:
    struct Source {
        engine::Weak<engine::GameObject> block;
        engine::Vector3 position{0};  // placement under the vehicle root when merged
        engine::Quaternion rotation{1, 0, 0, 0};
        bool apart = false;
    };
    enum class Change { None, Grown, Changed };
    Change Compare() const;
    std::vector<Source> sources_;  // every block child at the last merge, in child order
    bool whileEdited_ = false;
    double lastMerge_ = -1e9;
};

}  // namespace game
