/*
 * Swaps in a new height field and reports the changed shape.
 */
#include "engine/physics/terrain_collider.h"

namespace engine {

void TerrainCollider::SetHeightField(HeightField field) {
    field_ = std::move(field);
    ShapeChanged();
}

}  // namespace engine
