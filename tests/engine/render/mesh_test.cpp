/*
 * Checks the mesh primitives, the mesh container, mesh combining and bounds by looking at the
 * geometry they produce. The shared helper compares each triangle's winding with the outward
 * direction and the stored normals, and both the primitive and the combining cases run it.
 * Combining is checked with parts that share materials, lack a mesh or are mirrored, since each of
 * these changes how triangles are grouped or wound.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/combine_meshes.h"
#include "engine/render/primitives.h"

using namespace engine;

namespace {

// Every triangle's winding normal points away from the centre for a convex primitive,
// and agrees with the stored vertex normals.
void ExpectOutwardFaces(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(n.size(), v.size());
    const auto& t = m.GetTriangles(0);
    ASSERT_FALSE(t.empty());
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        Vector3 f = glm::cross(b - a, c - a);
        // A triangle with no area, such as one at a pole or a collapsed bevel, has no direction to
        // compare.
        if (glm::length(f) < 1e-9f) continue;
        Vector3 centroid = (a + b + c) / 3.0f;
        // The centroid serves as the outward direction, which works only for a convex shape around
        // the origin.
        EXPECT_GT(glm::dot(f, centroid), 0) << m.name() << " triangle " << i / 3;
        // Summing the three normals allows for smooth shading, where a single one may lean away
        // from the face.
        EXPECT_GT(glm::dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << m.name() << " triangle " << i / 3;
    }
}

}  // namespace

TEST(Primitives, ConvexShapesFaceOutwardAndFitTheirSize) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 size;
    };
    // The round shapes take a radius, so 0.5 gives a width of 1. A side count divisible by four
    // can put vertices on both the x and z axes; other counts would fall short of the full width
    // on one of them.
    std::vector<Case> cases = {
        {primitives::Box({1, 2, 3}), {1, 2, 3}},        {primitives::BevelledBox({1, 1, 1}, 0.1f), {1, 1, 1}},
        {primitives::Cylinder(0.5f, 2, 16), {1, 2, 1}}, {primitives::Cone(0.5f, 1, 16), {1, 1, 1}},
        {primitives::Sphere(1, 16, 12), {2, 2, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mesh->name());
        ExpectOutwardFaces(*c.mesh);
        Vector3 s = c.mesh->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-4);
        EXPECT_NEAR(s.y, c.size.y, 1e-4);
        EXPECT_NEAR(s.z, c.size.z, 1e-4);
        EXPECT_NEAR(glm::length(c.mesh->bounds().center), 0, 1e-4);
    }
}

TEST(Primitives, HugeBevelIsClampedAndPlaneFacesUp) {
    // A bevel of 5 is far beyond the half size of 0.5 and would turn the faces inside out if used
    // as given.
    auto b = primitives::BevelledBox({1, 1, 1}, 5);
    ExpectOutwardFaces(*b);
    auto p = primitives::Plane({4, 2});
    for (auto& n : p->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
    auto& t = p->GetTriangles(0);
    Vector3 f =
        glm::cross(p->vertices()[t[1]] - p->vertices()[t[0]], p->vertices()[t[2]] - p->vertices()[t[0]]);
    EXPECT_GT(f.y, 0);
}

TEST(Mesh, DropsTrianglesThatAddressMissingVerticesAndRecalculates) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    uint64_t before = m.version();
    // Index 7 is past the three vertices, so the whole second triangle goes and the first stays.
    m.SetTriangles({0, 1, 2, 0, 1, 7}, 0);
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.triangleCount(), 1u);
    EXPECT_TRUE(m.GetTriangles(5).empty());
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), the normal expected
    // here.
    m.RecalculateNormals();
    // Clockwise seen from -Z: faces the viewer at -Z.
    EXPECT_NEAR(m.normals()[0].z, -1, 1e-6);
    EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 0));
}

TEST(CombineMeshes, OneSubmeshPerDistinctMaterialWithTransformedVertices) {
    auto red = std::make_shared<Material>("red", Color::Red());
    auto green = std::make_shared<Material>("green", Color::Green());
    auto redCopy = red->Clone();  // a tinted copy is its own material
    auto box = primitives::Box();
    // Red comes twice and shares a submesh, while the clone gets its own because materials are
    // told apart by identity, not by colour. The part without a mesh adds nothing.
    std::vector<CombineInstance> parts = {
        {box, math::TRS({0, 0, 0}, math::Identity(), Vector3(1)), {red}},
        {box, math::TRS({2, 0, 0}, math::Identity(), Vector3(1)), {green}},
        {box, math::TRS({4, 0, 0}, math::Identity(), Vector3(1)), {red}},
        {box, math::TRS({6, 0, 0}, math::Identity(), Vector3(1)), {redCopy}},
        {nullptr, Matrix4(1), {red}},
    };
    CombinedMesh out = CombineMeshes(parts);
    ASSERT_EQ(out.mesh->subMeshCount(), 3);
    ASSERT_EQ(out.materials.size(), 3u);
    // Materials keep the order in which the parts first use them, and submesh i is drawn with
    // material i.
    EXPECT_EQ(out.materials[0], red);
    EXPECT_EQ(out.materials[1], green);
    EXPECT_EQ(out.materials[2], redCopy);
    EXPECT_EQ(out.mesh->GetTriangles(0).size(), 2 * box->GetTriangles(0).size());
    EXPECT_EQ(out.mesh->vertices().size(), 4 * box->vertices().size());
    EXPECT_NEAR(out.mesh->bounds().min().x, -0.5f, 1e-5);
    EXPECT_NEAR(out.mesh->bounds().max().x, 6.5f, 1e-5);
}

TEST(CombineMeshes, MirroredAndRotatedPartsKeepOutwardFaces) {
    auto box = primitives::Box();
    // A scale of -1 on one axis reverses the winding, so the combiner has to swap it back or the
    // faces would point inward.
    for (Matrix4 m : {math::TRS({0, 0, 0}, math::Identity(), Vector3(-1, 1, 1)),
                      math::TRS({0, 0, 0}, math::Euler(0, 90, 30), Vector3(2, 1, 1))}) {
        CombinedMesh out = CombineMeshes({{box, m, {}}});
        ASSERT_EQ(out.mesh->subMeshCount(), 1);
        // A part without materials still gets one entry, the default material.
        EXPECT_EQ(out.materials[0], Material::Default());
        ExpectOutwardFaces(*out.mesh);
    }
}

TEST(Bounds, TransformedBoxEnclosesRotatedCorners) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    Bounds r = b.Transformed(math::TRS({10, 0, 0}, math::Euler(0, 45, 0), Vector3(1)));
    EXPECT_NEAR(r.center.x, 10, 1e-5);
    // Half extents of 1 turned by 45 degrees reach cos 45 + sin 45 = 1.414 along x.
    EXPECT_NEAR(r.extents.x, std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(r.extents.y, 1, 1e-5);
    // The right side is at about 11.414: a box starting at 11.15 overlaps it, one starting at
    // 11.95 does not.
    EXPECT_TRUE(r.Intersects(Bounds({11.2f, 0, 0}, Vector3(0.1f))));
    EXPECT_FALSE(r.Intersects(Bounds({12, 0, 0}, Vector3(0.1f))));
}
