/*
 * Edits single points of the line and hands out the whole line in world space.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace engine {

// An index past the end does not grow the list; SetPositionCount has to do that first.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    // Transformed anew on each call, so the line follows its object.
    for (auto& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace engine
