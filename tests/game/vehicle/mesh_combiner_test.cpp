#include "game/vehicle/mesh_combiner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/block_template_builder.h"
#include "vehicle_scene.h"

using namespace vehicle_test;

using namespace game;

TEST_F(VehicleScene, MeshCombinerMergesByMaterialAndLeavesBrokenBlocksOut) {
    WriteVehicle(StarterRecord());
    Ground();
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    world.RunFrames(2);
    MeshCombiner* mc = v->meshCombiner();
    ASSERT_TRUE(mc);
    EXPECT_FALSE(mc->combineB);
    auto* filter = mc->GetComponent<MeshFilter>();
    auto* renderer = mc->GetComponent<MeshRenderer>();
    ASSERT_TRUE(filter && filter->mesh && renderer);
    // One submesh per distinct material name.
    std::set<std::string> names;
    for (const auto& m : renderer->materials) EXPECT_TRUE(names.insert(m->name).second) << m->name;
    EXPECT_EQ(filter->mesh->subMeshCount(), static_cast<int>(renderer->materials.size()));
    // The first three children of the root (the cabin, the marker, the combiner) are not merged.
    EXPECT_EQ(mc->meshFilters.size(), 8u);
    EXPECT_TRUE(v->blocks().blocks()[0]->GetComponent<MeshRenderer>()->enabled());
    for (size_t i = 1; i < 9; ++i)
        EXPECT_FALSE(v->blocks().blocks()[i]->GetComponent<MeshRenderer>()->enabled());
    const size_t before = filter->mesh->triangleCount();

    // A block breaking off leaves the root and shows its own mesh; the next merge skips it.
    GameObject* lost = v->blocks().blocks()[7].get();
    lost->transform().SetParent(nullptr);
    lost->GetComponent<MeshRenderer>()->SetEnabled(true);
    mc->combineB = true;
    world.RunFrames(1);
    EXPECT_EQ(mc->meshFilters.size(), 7u);
    EXPECT_LT(filter->mesh->triangleCount(), before);
    EXPECT_TRUE(lost->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(VehicleScene, MeshCombinerWhileEditedKeepsTheMergeUpToDateAndDrawsTintedBlocksApart) {
    WriteVehicle(StarterRecord());
    Ground();
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    MeshCombiner* mc = v->meshCombiner();
    ASSERT_TRUE(mc);
    mc->MergeWhileEdited(true);
    world.RunFrames(3);
    auto* filter = mc->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    ASSERT_EQ(mc->meshFilters.size(), 8u);
    const size_t whole = filter->mesh->triangleCount();
    auto merged = filter->mesh;
    world.RunFrames(3);
    EXPECT_EQ(filter->mesh, merged) << "nothing changed: no new merge";

    // Picked up: shown green, drawn on its own, and out of the merged mesh.
    GameObject* held = v->blocks().blocks()[4].get();
    auto* heldRenderer = held->GetComponent<MeshRenderer>();
    const auto own = heldRenderer->materials;
    std::fill(heldRenderer->materials.begin(), heldRenderer->materials.end(),
              engine::Material::Load("Materials/TranspGreen"));
    world.RunFrames(1);
    EXPECT_EQ(mc->blocksApart(), 1);
    EXPECT_EQ(mc->meshFilters.size(), 7u);
    EXPECT_TRUE(heldRenderer->enabled());
    EXPECT_LT(filter->mesh->triangleCount(), whole);
    // Dragged about while apart: no merge for that.
    merged = filter->mesh;
    held->transform().SetLocalPosition(held->transform().localPosition() + Vector3(0, 2, 0));
    world.RunFrames(2);
    EXPECT_EQ(filter->mesh, merged);

    // Put down elsewhere with its own look: merged again where it now stands.
    const float topBefore = merged->bounds().max().y;
    heldRenderer->materials = own;
    world.RunFrames(1);
    EXPECT_EQ(mc->blocksApart(), 0);
    EXPECT_EQ(mc->meshFilters.size(), 8u);
    EXPECT_FALSE(heldRenderer->enabled());
    EXPECT_EQ(filter->mesh->triangleCount(), whole);
    EXPECT_GT(filter->mesh->bounds().max().y, topBefore);

    // Turned in place, then deleted: each shows in the merged mesh at once.
    merged = filter->mesh;
    held->transform().SetLocalRotation(held->transform().localRotation() * math::Euler(90, 0, 0));
    world.RunFrames(1);
    EXPECT_NE(filter->mesh, merged);
    Destroy(held);
    world.RunFrames(2);
    EXPECT_EQ(mc->meshFilters.size(), 7u);
    EXPECT_LT(filter->mesh->triangleCount(), whole);

    // A block added draws itself until the next merge, a fraction of a second later.
    auto tpl = BlockTemplateBuilder::Load("Block_x1");
    ASSERT_TRUE(tpl);
    GameObject* added = Instantiate(*tpl, v->transform());
    world.RunSeconds(0.4f);
    EXPECT_EQ(mc->meshFilters.size(), 8u);
    EXPECT_FALSE(added->GetComponent<MeshRenderer>()->enabled());
}
