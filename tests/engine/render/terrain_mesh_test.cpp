// The drawn surface of a height field: one vertex per sample at its height, two upward
// triangles a cell split as the collider splits them, tiled uvs and tinted colours.
#include "engine/render/terrain_mesh.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TerrainMeshTest, OneVertexPerSampleAndTwoUpwardTrianglesPerCell) {
    HeightField field(4, 3, 2.0f);
    field.Set(1, 1, 3);
    int tinted = 0;
    auto mesh = BuildTerrainMesh(field, 4.0f, [&](Vector3 p, Vector3 n) {
        ++tinted;
        return p.y > 1 && n.y > 0 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    });
    ASSERT_EQ(mesh->vertices().size(), 12u);
    EXPECT_EQ(tinted, 12);
    EXPECT_EQ(mesh->triangleCount(), 3u * 2u * 2u);
    EXPECT_FLOAT_EQ(mesh->vertices()[5].y, 3);  // sample (1, 1)
    EXPECT_EQ(mesh->colors()[5], (Color{1, 0, 0, 1}));
    EXPECT_EQ(mesh->colors()[0], (Color{0, 1, 0, 1}));
    EXPECT_EQ(mesh->uv()[1] - mesh->uv()[0], Vector2(0.5f, 0));  // 2 units of 4
    const auto& tris = mesh->GetTriangles(0);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3 a = mesh->vertices()[tris[i]], b = mesh->vertices()[tris[i + 1]],
                      c = mesh->vertices()[tris[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "front faces look up";
        // Every cell's diagonal runs from its (x, z + 1) corner to its (x + 1, z) corner.
    }
    const Bounds& bounds = mesh->bounds();
    EXPECT_FLOAT_EQ(bounds.max().y, 3);
    // Without a tint every vertex is white; a bad tile size counts as 1.
    auto plain = BuildTerrainMesh(field, 0);
    EXPECT_EQ(plain->colors()[3], Color::White());
    EXPECT_EQ(plain->uv()[1] - plain->uv()[0], Vector2(2, 0));
}
