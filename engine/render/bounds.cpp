/*
 * Grows, tests and transforms boxes kept as centre and half sizes, using the corners where that is
 * simpler.
 */
#include "engine/render/bounds.h"

#include <algorithm>

namespace engine {

void Bounds::Encapsulate(Vector3 p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes overlap when, on each axis, the centres are no further apart than the summed half sizes;
// touching counts.
bool Bounds::Intersects(const Bounds& b) const {
    Vector3 d = glm::abs(center - b.center);
    Vector3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // Arvo's method: the new half sizes are |M| * extents.
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    // A quarter turn about Z takes extents (2, 1, 0) to (1, 2, 0).
    Vector3 e{0};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

}  // namespace engine
