/*
 * Generates simple solids and a flat plane, centred on the origin. Each shape fills a Builder with
 * vertices and triangles, and Finish moves them into a Mesh with a single submesh. The shapes need
 * not work out winding: Tri compares each triangle with an outward direction and flips it where
 * needed. Vertices are repeated where neighbouring faces need different normals or texture
 * coordinates.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::primitives {

namespace {

// Collects the mesh data. The three vertex streams grow together in Add, so one index addresses
// the same vertex in all of them.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Emits a triangle, making it face along `outward`.
    void Tri(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        // The cross product gives the side the triangle faces, and swapping two corners reverses
        // it. Only the sign of the dot product counts, so outward may be rough and of any length
        // but zero.
        Vector3 f = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(f, outward) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // Quad with its own flat normal (corners in order around the face).
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
        Vector3 nn = math::Normalized(outward);
        uint32_t i0 = Add(a, nn, {0, 0}), i1 = Add(b, nn, {1, 0}), i2 = Add(c, nn, {1, 1}),
                 i3 = Add(d, nn, {0, 1});
        // Both triangles share the diagonal from a to c, so corners given out of order would make
        // them overlap.
        Tri(i0, i1, i2, nn);
        Tri(i0, i2, i3, nn);
    }
    // Moves the streams out, so a Builder serves for one mesh. Vertices go in first, because
    // SetTriangles drops indices that have no vertex yet.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(idx), 0);
        return m;
    }
};

}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size) {
    return BevelledBox(size, 0.0f);
}

std::shared_ptr<Mesh> BevelledBox(Vector3 size, float bevel) {
    // The absolute value makes a negative size act like a positive one.
    Vector3 h = glm::abs(size) * 0.5f;
    // Caps the cut at two thirds of the smallest half-size, so the flat faces keep at least a
    // third of theirs. A unit cube has h = 0.5, so b is at most 0.333 and in at least 0.167.
    float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 2.0f / 3.0f);
    Builder B;
    Vector3 in = h - Vector3(b);  // inner box: faces sit at h, edges/corners are cut
    // Six faces.
    for (int axis = 0; axis < 3; ++axis)
        for (int s = -1; s <= 1; s += 2) {
            // The other two axes in cyclic order: axis 1 gives u = 2 and w = 0.
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            Vector3 nrm(0);
            nrm[axis] = static_cast<float>(s);
            auto P = [&](float a, float c) {
                Vector3 p(0);
                p[axis] = s * h[axis];
                p[u] = a * in[u];
                p[w] = c * in[w];
                return p;
            };
            B.Quad(P(-1, -1), P(1, -1), P(1, 1), P(-1, 1), nrm);
        }
    if (b > 0) {
        // Twelve edge strips.
        for (int axis = 0; axis < 3; ++axis) {
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            for (int su = -1; su <= 1; su += 2)
                for (int sw = -1; sw <= 1; sw += 2) {
                    // A strip bridges two neighbouring faces: onU picks the edge on the u face,
                    // otherwise the one on the w face. Along the axis it ends at the inner box,
                    // which leaves room for the corner triangles.
                    auto P = [&](float t, bool onU) {
                        Vector3 p(0);
                        p[axis] = t * in[axis];
                        p[u] = su * (onU ? h[u] : in[u]);
                        p[w] = sw * (onU ? in[w] : h[w]);
                        return p;
                    };
                    Vector3 nrm(0);
                    nrm[u] = static_cast<float>(su);
                    nrm[w] = static_cast<float>(sw);
                    // Both faces are cut back by the same b, so the strip lies at 45 degrees and
                    // the diagonal is its exact direction; Quad scales it to unit length.
                    B.Quad(P(-1, true), P(1, true), P(1, false), P(-1, false), nrm);
                }
        }
        // Eight corner triangles.
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2)
                for (int sz = -1; sz <= 1; sz += 2) {
                    Vector3 s(sx, sy, sz);
                    Vector3 nrm = math::Normalized(s);
                    // The three points are the nearest corners of the three faces that meet here,
                    // so the triangle closes the gap between the strips.
                    uint32_t a = B.Add(s * Vector3(h.x, in.y, in.z), nrm, {0, 0});
                    uint32_t c = B.Add(s * Vector3(in.x, h.y, in.z), nrm, {1, 0});
                    uint32_t d = B.Add(s * Vector3(in.x, in.y, h.z), nrm, {0, 1});
                    B.Tri(a, c, d, nrm);
                }
    }
    return B.Finish(b > 0 ? "BevelledBox" : "Box");
}

namespace {

// Turns a straight profile around Y into a wall with caps; a radius of 0 makes a point with no
// cap. Each segment adds its own vertices, but wall normals agree where segments meet, so the wall
// shades as round.
std::shared_ptr<Mesh> Lathe(const char* name, float bottomRadius, float topRadius, float height,
                            int segments) {
    segments = std::max(segments, 3);
    Builder B;
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    // Tilts the wall normals by the change in radius over the height: a cone of radius 1 and
    // height 2 gives 0.5, so the normal at angle 0 is (1, 0.5, 0) before scaling. A cylinder gives
    // 0. The minimum avoids dividing by zero.
    float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * math::Pi * i / segments, a1 = 2 * math::Pi * (i + 1) / segments;
        Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        Vector3 n0 = math::Normalized(d0 + Vector3(0, slope, 0)),
                n1 = math::Normalized(d1 + Vector3(0, slope, 0));
        float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        uint32_t p0 = B.Add(d0 * bottomRadius + Vector3(0, y0, 0), n0, {u0, 0});
        uint32_t p1 = B.Add(d1 * bottomRadius + Vector3(0, y0, 0), n1, {u1, 0});
        uint32_t p2 = B.Add(d1 * topRadius + Vector3(0, y1, 0), n1, {u1, 1});
        uint32_t p3 = B.Add(d0 * topRadius + Vector3(0, y1, 0), n0, {u0, 1});
        // Points to the middle of the segment; Tri needs no more than this to choose the winding.
        Vector3 out = (d0 + d1) * 0.5f;
        B.Tri(p0, p1, p2, out);
        // At a top radius of 0, p2 and p3 coincide and this triangle would have no area.
        if (topRadius > 0) B.Tri(p0, p2, p3, out);
        // Caps.
        Vector3 down(0, -1, 0), up(0, 1, 0);
        if (bottomRadius > 0) {
            // The cap repeats the rim points because it needs a flat normal where the wall has a
            // sloping one. Its texture coordinates map the disc to a circle of radius 0.5 around
            // the texture's middle.
            uint32_t c = B.Add({0, y0, 0}, down, {0.5f, 0.5f});
            uint32_t q0 =
                B.Add(d0 * bottomRadius + Vector3(0, y0, 0), down, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
            uint32_t q1 =
                B.Add(d1 * bottomRadius + Vector3(0, y0, 0), down, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
            B.Tri(c, q0, q1, down);
        }
        if (topRadius > 0) {
            uint32_t c = B.Add({0, y1, 0}, up, {0.5f, 0.5f});
            uint32_t q0 =
                B.Add(d0 * topRadius + Vector3(0, y1, 0), up, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
            uint32_t q1 =
                B.Add(d1 * topRadius + Vector3(0, y1, 0), up, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
            B.Tri(c, q0, q1, up);
        }
    }
    return B.Finish(name);
}

}  // namespace

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    return Lathe("Cylinder", radius, radius, height, segments);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    return Lathe("Cone", radius, 0.0f, height, segments);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder B;
    for (int r = 0; r <= rings; ++r) {
        float phi = math::Pi * r / rings;
        // One column more than there are segments: the last repeats the first position with u = 1
        // instead of 0, so the texture does not run backwards across the closing segment.
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * math::Pi * s / segments;
            Vector3 d(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            // d has unit length, so it serves as the normal too. Row 0 is the top pole, with v =
            // 1.
            B.Add(d * radius, d, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    // Rows lie one after another: with 4 segments, row 2, column 1 is vertex 2 * 5 + 1 = 11.
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // The corners' sum points from the centre out through the patch.
            Vector3 out = B.v[a] + B.v[b] + B.v[c] + B.v[d];
            // In the top row a and b meet at the pole, and in the bottom row c and d do, so the
            // triangle holding both is left out. The smallest sphere, 3 segments and 2 rings, has
            // 3 + 3 = 6 triangles.
            if (r > 0) B.Tri(a, b, c, out);
            if (r < rings - 1) B.Tri(a, c, d, out);
        }
    return B.Finish("Sphere");
}

// A single quad in the XZ plane facing up; size.y is the extent along Z.
std::shared_ptr<Mesh> Plane(Vector2 size) {
    Builder B;
    Vector2 h = size * 0.5f;
    B.Quad({-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, {0, 1, 0});
    return B.Finish("Plane");
}

}  // namespace engine::primitives
