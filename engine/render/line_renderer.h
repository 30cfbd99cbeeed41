#pragma once
// A polyline drawn as a camera-facing strip (tracers, aiming lines).
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0, Vector3(0)); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    // Points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;
    std::string TypeName() const override { return "LineRenderer"; }
};

}  // namespace engine
