#pragma once
// Axis-aligned box: centre and half sizes, as renderers and culling use it.
#include "engine/math/math.h"

namespace engine {

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& b);
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& b) const;
    // Box around this box moved by a matrix (all eight corners).
    Bounds Transformed(const Matrix4& m) const;
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
