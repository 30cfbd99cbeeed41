/*
 * Measures two ways to draw many things with few draw calls: folding material looks into vertices
 * so that submeshes can share an index range, and merging still renderers into one mesh per layer.
 * The baking test runs one source mesh through a table of material lists, compares the counts of
 * ranges, indices and vertices, then follows the index buffer to single vertices to read their
 * look. The batching test keeps one StaticBatches object through a chain of scene edits. Each
 * Update there is judged against what the previous one left, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/material_bake.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture_2d.h"

using namespace engine;

namespace {

// Two boxes side by side as two submeshes of one mesh (their vertices apart), and a third
// submesh that shares the first box's vertices.
std::shared_ptr<Mesh> ThreeSubmeshes() {
    auto box = primitives::Box();
    const auto& v = box->vertices();
    std::vector<Vector3> vertices(v.begin(), v.end());
    for (const Vector3& p : v) vertices.push_back(p + Vector3(2, 0, 0));
    auto mesh = std::make_shared<Mesh>("three");
    mesh->SetVertices(std::move(vertices));
    mesh->SetSubMeshCount(3);
    const auto& tri = box->GetTriangles(0);
    std::vector<uint32_t> second;
    // The second box's vertices were appended after the first's, so its indices shift by the
    // vertex count: index 0 becomes v.size().
    for (uint32_t i : tri) second.push_back(i + static_cast<uint32_t>(v.size()));
    mesh->SetTriangles(tri, 0);
    mesh->SetTriangles(second, 1);
    mesh->SetTriangles(tri, 2);
    return mesh;
}

}  // namespace

TEST(BakeMaterials, PlainSubmeshesShareOneRangeWithTheirLooksInTheVertices) {
    auto mesh = ThreeSubmeshes();
    const size_t boxIndices = mesh->GetTriangles(0).size();
    Material red("red", Color::Red()), shiny("shiny", Color::Green());
    shiny.smoothness = 0.9f;
    shiny.emission = Color{0.5f, 0.25f, 0, 1};
    Material glass("glass", Color{1, 1, 1, 0.4f});
    glass.transparent = true;
    Material tiled("tiled");
    tiled.mainTexture = std::make_shared<Texture2D>(2, 2);
    Material tinted("tinted", Color{0.5f, 0.4f, 0.3f, 1});
    // Both materials hold the same texture object, which is what lets them share a range;
    // otherPicture gets an object of its own, equal in size, and has to stay apart.
    tinted.mainTexture = tiled.mainTexture;
    tinted.smoothness = 0.7f;
    Material otherPicture("otherPicture");
    otherPicture.mainTexture = std::make_shared<Texture2D>(2, 2);

    struct Case {
        const char* what;
        std::vector<const Material*> materials;
        size_t ranges;
        size_t plainIndices;  // in the first (baked) range; 0: none baked
        size_t vertices;
    };
    // The helper stores two copies of the box, so half the vertices make one box, the unit the
    // table counts in.
    const size_t boxVertices = mesh->vertices().size() / 2;
    // A list shorter than the three submeshes repeats its last entry. With {tiled, red}, submeshes
    // 1 and 2 are both red, which gives 2 * boxIndices plain indices beside the picture's range.
    // The vertices come to three boxes, because submesh 2 wants the first box's vertices in red
    // while submesh 0 has them with the picture.
    const Case cases[] = {
        // The third submesh reuses the first's vertices with another look: written twice.
        {"three plain looks", {&red, &shiny, &shiny}, 1, 3 * boxIndices, 3 * boxVertices},
        {"same look twice shares vertices", {&red, &shiny, &red}, 1, 3 * boxIndices, 2 * boxVertices},
        {"see-through keeps its range", {&red, &glass, &glass}, 2, boxIndices, 3 * boxVertices},
        {"a picture has a range of its own", {&tiled, &red}, 2, 2 * boxIndices, 3 * boxVertices},
        {"two tints of one picture share it", {&tiled, &tinted, &red}, 2, boxIndices, 3 * boxVertices},
        {"another picture, another range", {&tiled, &otherPicture, &red}, 3, boxIndices, 3 * boxVertices},
        {"nothing plain", {&glass}, 1, 0, 2 * boxVertices},
    };
    for (const Case& c : cases) {
        std::vector<MaterialLook> looks;
        for (const Material* m : c.materials) looks.push_back(MaterialLook::Of(*m));
        BakedMesh baked = BakeMaterials(*mesh, looks);
        // Leaves the test on a mismatch, since ranges[0] is read below.
        ASSERT_EQ(baked.ranges.size(), c.ranges) << c.what;
        size_t total = 0;
        for (const auto& r : baked.ranges) total += r.count;
        EXPECT_EQ(total, baked.indices.size()) << c.what;
        EXPECT_EQ(total, 3 * boxIndices) << c.what;  // no triangle lost or doubled
        if (c.plainIndices > 0) {
            // A null material marks the range drawn from vertex looks alone. It comes first even
            // if its submesh is last, as with {tiled, tinted, red}, where red is submesh 2.
            EXPECT_EQ(baked.ranges[0].material, nullptr) << c.what;
            EXPECT_EQ(baked.ranges[0].count, c.plainIndices) << c.what;
        } else {
            EXPECT_NE(baked.ranges[0].material, nullptr) << c.what;
        }
        EXPECT_EQ(baked.vertices.size(), c.vertices) << c.what;
    }

    // The looks land in the vertices of their own triangles only.
    BakedMesh baked =
        BakeMaterials(*mesh, {MaterialLook::Of(red), MaterialLook::Of(shiny), MaterialLook::Of(glass)});
    ASSERT_EQ(baked.ranges.size(), 2u);
    // Goes through the index buffer, because baking may write a vertex twice and a place in the
    // source's vertex array no longer tells which submesh it serves.
    const BakedVertex& first = baked.vertices[baked.indices[0]];
    EXPECT_EQ(first.color, Color::Red());
    // glow holds the emission in its first three components and the smoothness in the fourth.
    EXPECT_EQ(first.glow, Vector4(0, 0, 0, red.smoothness));
    const BakedVertex& second = baked.vertices[baked.indices[boxIndices]];
    EXPECT_EQ(second.color, Color::Green());
    EXPECT_EQ(second.glow, Vector4(0.5f, 0.25f, 0, 0.9f));
    EXPECT_EQ(baked.ranges[1].material, &glass);
    // The range's first is an offset into indices, not into vertices, so it takes two lookups to
    // reach the vertex.
    const BakedVertex& seeThrough = baked.vertices[baked.indices[baked.ranges[1].first]];
    EXPECT_EQ(seeThrough.color, Color::White()) << "drawn with its material's own colour";
    EXPECT_EQ(seeThrough.glow, Vector4(0));

    // Tints of one picture: one range drawn with the picture, each tint and shine in its vertices.
    baked =
        BakeMaterials(*mesh, {MaterialLook::Of(tiled), MaterialLook::Of(tinted), MaterialLook::Of(glass)});
    ASSERT_EQ(baked.ranges.size(), 2u);
    // A range can be baked and still name a material: tiled supplies the picture for both
    // submeshes, while tinted's colour and 0.7 smoothness come from the vertices. So a material
    // that is not null does not mean the looks were left out of the vertices.
    EXPECT_TRUE(baked.ranges[0].baked);
    EXPECT_EQ(baked.ranges[0].material, &tiled);
    EXPECT_EQ(baked.ranges[0].count, 2 * boxIndices);
    EXPECT_FALSE(baked.ranges[1].baked);
    const BakedVertex& plainPicture = baked.vertices[baked.indices[0]];
    EXPECT_EQ(plainPicture.color, Color::White());
    EXPECT_EQ(plainPicture.glow, Vector4(0, 0, 0, tiled.smoothness));
    const BakedVertex& tintedPicture = baked.vertices[baked.indices[boxIndices]];
    EXPECT_EQ(tintedPicture.color, tinted.color);
    EXPECT_EQ(tintedPicture.glow, Vector4(0, 0, 0, 0.7f));
}

TEST(StaticBatches, StillRenderersMergeByLayerAndMergeAgainOnlyWhenSomethingChanges) {
    World world;
    auto stone = std::make_shared<Material>("stone"), wood = std::make_shared<Material>("wood");
    GameObject* scenery = GameObject::Create("Scenery");
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        GameObject* box = GameObject::Create("Box", &scenery->transform());
        box->transform().SetPosition({static_cast<float>(i) * 3, 0, 0});
        box->AddComponent<MeshFilter>(primitives::Box());
        // Even boxes are wood and odd ones stone. Layer 0 thus keeps boxes 0 to 4 with both
        // materials, and box 5, a stone one, is alone in layer 4.
        box->AddComponent<MeshRenderer>()->SetMaterial(i % 2 ? stone : wood);
        if (i == 5) box->SetLayer(4);
        boxes.push_back(box);
    }
    MarkStatic(*scenery);
    // Gathers the list afresh at each call and leaves out disabled renderers, so switching one off
    // reaches Update as a shorter list.
    auto statics = [&] {
        std::vector<const MeshRenderer*> out;
        for (MeshRenderer* r : scenery->GetComponentsInChildren<MeshRenderer>())
            if (r->enabled()) out.push_back(r);
        return out;
    };
    StaticBatches batches;
    ASSERT_TRUE(batches.Update(statics()));
    ASSERT_EQ(batches.batches().size(), 2u);  // layer 0 and layer 4
    const auto& main = batches.batches()[0];
    EXPECT_EQ(main.layer, 0);
    EXPECT_EQ(main.merged.mesh->subMeshCount(), 2);  // wood and stone
    EXPECT_EQ(main.sourcePositions.size(), 5u);
    // Box 4 stands at x = 12 and reaches half a unit further; box 5 at x = 15 belongs to the other
    // batch.
    EXPECT_NEAR(main.merged.mesh->bounds().max().x, 12.5f, 1e-4f) << "in world space";

    EXPECT_FALSE(batches.Update(statics())) << "nothing changed: no new merge";
    // The list of renderers stays the same here, so the change has to be noticed from the
    // transform.
    boxes[2]->transform().SetPosition({0, 5, 0});
    EXPECT_TRUE(batches.Update(statics())) << "moved";
    boxes[3]->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(batches.Update(statics())) << "one fewer";
    EXPECT_EQ(batches.batches()[0].sourcePositions.size(), 4u);
    // Box 3 is disabled, so box 1 was the last stone one in layer 0; once it is wood, a single
    // submesh is left.
    boxes[1]->GetComponent<MeshRenderer>()->SetMaterial(wood);
    EXPECT_TRUE(batches.Update(statics())) << "another material";
    EXPECT_EQ(batches.batches()[0].merged.mesh->subMeshCount(), 1);
    // An empty list counts as a change too and drops the old batches.
    EXPECT_TRUE(batches.Update({}));
    EXPECT_TRUE(batches.batches().empty());
}
