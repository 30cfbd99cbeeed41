// Mirror building played with the pointer: pairs placed, counted and saved as two blocks,
// and the refusals that place nothing.
#include "engine/render/mesh_renderer.h"
#include "game/garage/block_fit.h"
#include "game/garage/mirror_pose.h"
#include "tests/game/garage/garage_tools_fixture.h"

using namespace game;

namespace {

// Checks mirror building on two levels: the bare pose arithmetic of mirror_pose, then whole garage
// sessions driven by clicks and drags. A session writes the vehicle file and the stock first,
// starts the garage, switches mirroring on and only then drags a block, so the held block gets an
// image. Results are read from the scene, the stock and the saved file. TintOf tells how a half is
// lit by the name of the first material on its first renderer: TranspGreen when it may stand,
// TranspRed when it may not.
std::string TintOf(engine::GameObject* block) {
    return block->GetComponent<ConnectionPoint>()->meshRenderer[0]->materials[0]->name;
}

}  // namespace

TEST(MirrorPose, EachKindMirrorsAcrossTheAxisItsShapeIsSymmetricIn) {
    const std::pair<const char*, MirrorAxis> kinds[] = {
        {"Wheel_ordinary", MirrorAxis::Y}, {"Track", MirrorAxis::Y},
        {"Block_x1", MirrorAxis::Y},       {"Block_corner", MirrorAxis::Y},
        {"Battery", MirrorAxis::Y},        {"Block_slope", MirrorAxis::Z},
        {"Booster", MirrorAxis::Z},        {"Turret_machine", MirrorAxis::Z},
        {"Turret_rocket", MirrorAxis::Z},
    };
    for (const auto& [name, axis] : kinds) {
        auto block = BlockCatalog::Find(name);
        // Stops the test before the double dereference below when the catalog has no block of that
        // name.
        ASSERT_TRUE(block) << name;
        EXPECT_EQ(mirror_pose::ChooseAxis(**block), axis) << name;
    }
}

TEST(MirrorPose, TheImageOfARightPointIsTheLeftPointAndTwiceIsItself) {
    auto cabin = BlockCatalog::Find("Cabina");
    const auto poses = (*cabin)->ConnectionPoses();
    // Point_Right_0 and Point_Left_4 are each other's images, and so are 1 and 5.
    for (auto [from, to] : {std::pair{0, 4}, std::pair{1, 5}}) {
        // The numbers index ConnectionPoses, which runs parallel to the point names: index 0 is
        // Point_Right_0 and index 4 is Point_Left_4.
        const Pose image = mirror_pose::Mirror(poses[static_cast<size_t>(from)], MirrorAxis::Y);
        EXPECT_LT(engine::math::Distance(image.position, poses[static_cast<size_t>(to)].position), 1e-5f);
        EXPECT_LT(engine::math::Angle(image.rotation, poses[static_cast<size_t>(to)].rotation), 0.1f) << from;
    }
    // No coordinate is zero and the rotation turns about all three axes, so a sign lost in one
    // component would show after the round trip.
    const Pose any{{0.3f, 1, -2}, engine::math::Euler(10, 35, 270)};
    for (MirrorAxis axis : {MirrorAxis::Y, MirrorAxis::Z}) {
        const Pose back = mirror_pose::Mirror(mirror_pose::Mirror(any, axis), axis);
        EXPECT_LT(engine::math::Distance(back.position, any.position), 1e-5f);
        EXPECT_LT(engine::math::Angle(back.rotation, any.rotation), 0.1f);
    }
    // A turret standing up (z at 270) still stands up in its image.
    const Pose turret{{0.5f, 1.23f, 0}, engine::math::Euler(0, 30, 270)};
    // Only z is compared. The 30 degree heading is left out, as this check is about standing up
    // and not about where the turret faces.
    EXPECT_NEAR(engine::math::EulerAngles(mirror_pose::Mirror(turret, MirrorAxis::Z).rotation).z, 270.0f,
                0.1f);
}

TEST_F(GarageToolsFixture, AMirroredWheelPairIsPlacedCountedAndSavedAsTwoBlocks) {
    WriteVehicle(CabinOnly());
    // Three in stock, so that the pair leaves one: a count of 2 afterwards would mean that only
    // one half was paid for.
    PlayerPrefsSafe::SetInt("Wheel_ordinary", 3);
    Named();
    StartGarage();
    ASSERT_TRUE(driver->Click("ButtonMirrorBuilding"));
    ASSERT_TRUE(tools().mirror().enabled());
    DragOnto("TabWheel", "Wheel_ordinary", PointOf(Cabin(), "Point_Right_1"));
    // A failed ASSERT inside DragOnto returns from that helper only, so the test needs its own
    // check that a block is really in hand.
    ASSERT_TRUE(Active("PanelRotationBlock"));
    engine::GameObject* held = build().placement().heldBlock();
    engine::GameObject* image = tools().mirror().image();
    ASSERT_TRUE(held && image);
    EXPECT_TRUE(image->activeInHierarchy());
    EXPECT_EQ(TintOf(held), "TranspGreen");
    EXPECT_EQ(TintOf(image), "TranspGreen");  // both halves lit
    // The image hangs on the left point and faces out to the left, as a wheel put there would.
    EXPECT_LT(
        engine::math::Distance(image->transform().position(), PointOf(Cabin(), "Point_Left_5")->position()),
        1e-3f);
    // A block's local -x points outward, the convention Aim uses too. On the left side of the
    // vehicle that is world -x, hence -1 below.
    const engine::Vector3 out = image->transform().rotation() * engine::Vector3(-1, 0, 0);
    EXPECT_NEAR(out.x, -1.0f, 1e-3f);

    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    EXPECT_FALSE(Active("PanelRotationBlock"));
    EXPECT_EQ(vehicle().blocks().count(), 3u);
    EXPECT_EQ(Owned("Wheel_ordinary"), 1);  // each half from the stock
    auto file = File();                     // saved in the same frame
    ASSERT_TRUE(file);
    // The entries leave the cabin out while totalBlock counts it: two wheels make 2 entries and a
    // total of 3.
    ASSERT_EQ(file->EntryCount(), 2u);
    EXPECT_EQ(file->totalBlock, 3);
    EXPECT_EQ(file->nameBlock, (std::vector<std::string>{"Wheel_ordinary", "Wheel_ordinary"}));
    // The mirror plane is x = 0 in the root's space, so the two saved x values differ in sign
    // only.
    EXPECT_FLOAT_EQ(file->posX[0], -file->posX[1]);
    EXPECT_NE(TintOf(image), "TranspGreen");  // its own materials are back
    world->RunSeconds(0.1f);
    EXPECT_EQ(TextOf("textNumberBlock"), "3/10");

    // Picked up again, the pair turns and goes together; deleted, both go back to the stock.
    PickUp(held);
    ASSERT_TRUE(Active("PanelRotationBlock"));
    // The same object as before, not a fresh copy: the placed wheels are still known as a pair,
    // and the pointers taken before the confirm stay in use.
    ASSERT_EQ(tools().mirror().image(), image);
    const engine::Quaternion imageBefore = image->transform().rotation();
    ASSERT_TRUE(driver->Click("ButtonRotateRight"));
    EXPECT_NEAR(engine::math::Angle(imageBefore, image->transform().rotation()), 90.0f, 0.1f);
    {  // and is still the held block's mirror image
        engine::Transform* root = vehicle().transform();
        // Mirror works in the root's space, so the world poses are brought there first: the
        // position through the root's inverse transform, the rotation by the inverse of the root's
        // rotation.
        const engine::Quaternion toRoot = engine::math::Inverse(root->rotation());
        const Pose heldLocal{root->InverseTransformPoint(held->transform().position()),
                             toRoot * held->transform().rotation()};
        const Pose wanted = mirror_pose::Mirror(heldLocal, MirrorAxis::Y);
        EXPECT_LT(engine::math::Angle(toRoot * image->transform().rotation(), wanted.rotation), 0.1f);
    }
    ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
    world->RunSeconds(0.1f);
    EXPECT_EQ(vehicle().blocks().count(), 1u);
    // 1 left over plus the 2 returned gives the 3 the test began with.
    EXPECT_EQ(Owned("Wheel_ordinary"), 3);
    EXPECT_EQ(File()->EntryCount(), 0u);
}

TEST_F(GarageToolsFixture, AMirroredTurretStandsUpOnTheOtherSide) {
    WriteVehicle(CabinOnly());
    PlayerPrefsSafe::SetInt("Turret_machine", 2);
    Named();
    StartGarage();
    ASSERT_TRUE(driver->Click("ButtonMirrorBuilding"));
    // Point_Top_19 has Point_Top_17 as its image, which the position check below relies on.
    DragOnto("TabWeapon", "Turret_machine", PointOf(Cabin(), "Point_Top_19"));
    ASSERT_TRUE(Active("PanelRotationBlock"));
    EXPECT_FALSE(build().placement().cantBuilding());
    engine::GameObject* image = tools().mirror().image();
    ASSERT_TRUE(image);
    EXPECT_FALSE(CollisionBlock(*image->GetComponent<ConnectionPoint>()));  // its turn limit holds
    EXPECT_LT(
        engine::math::Distance(image->transform().position(), PointOf(Cabin(), "Point_Top_17")->position()),
        1e-3f);
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    EXPECT_EQ(vehicle().blocks().count(), 3u);
    EXPECT_EQ(Owned("Turret_machine"), 0);
    auto file = File();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->nameBlock, (std::vector<std::string>{"Turret_machine", "Turret_machine"}));
    EXPECT_EQ(vehicle().stats().rockets(), 0);
}

TEST_F(GarageToolsFixture, AMirrorImageThatCannotStandPlacesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        // Adds blocks to a cabin-only record before it is written, to put something in the image's
        // way.
        std::function<void(SaveArrVehicle&)> vehicle;
        const char* tab;
        const char* block;
        int owned;
        int capacity;
        const char* point;
        const char* reason;
    };
    // Each case breaks one rule and keeps the others. The cube on Point_Left_4 sits where the
    // image of Point_Right_0 would go. With one in stock the held block is covered but its image
    // is not. With a capacity of 2, cabin and one block fit, but the pair would make 3.
    const Case cases[] = {
        {"wheel on the centre plane", [](SaveArrVehicle&) {}, "TabWheel", "Wheel_ordinary", 2, 10,
         "Point_Rear_14", MirrorBuilding::kOnCentrePlane},
        {"image meets a block", [](SaveArrVehicle& r) { AppendOn(r, "Block_x1", "Point_Left_4"); },
         "TabWheel", "Wheel_ordinary", 2, 10, "Point_Right_0", MirrorBuilding::kCollides},
        {"one in stock", [](SaveArrVehicle&) {}, "TabBlock", "Block_x1", 1, 10, "Point_Right_0",
         MirrorBuilding::kNotInStock},
        {"room for one", [](SaveArrVehicle&) {}, "TabBlock", "Block_x1", 2, 2, "Point_Right_0",
         MirrorBuilding::kOverCapacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveArrVehicle record = CabinOnly();
        c.vehicle(record);
        WriteVehicle(record);
        // Set in every case, because the loop shares one set of prefs and the capacity of 2 must
        // not reach another case.
        PlayerPrefsSafe::SetInt("spaceBlockSelf", c.capacity);
        PlayerPrefsSafe::SetInt(c.block, c.owned);
        Named();
        StartGarage();
        // Taken once the garage is up, so that what starting it writes is not counted as a change
        // made by the refused pair.
        const auto before = Now();
        const size_t blocks = vehicle().blocks().count();
        ASSERT_TRUE(driver->Click("ButtonMirrorBuilding"));
        DragOnto(c.tab, c.block, PointOf(Cabin(), c.point));
        ASSERT_TRUE(Active("PanelRotationBlock"));
        // The held block itself could stand here, so the refusal below comes from its image alone.
        ASSERT_FALSE(build().placement().cantBuilding());
        EXPECT_EQ(TintOf(tools().mirror().image()), "TranspRed");
        // Opened just before the click, so the single line counted below belongs to this confirm.
        engine::LogCapture log;
        ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
        EXPECT_TRUE(Active("PanelRotationBlock"));  // still in hand
        EXPECT_EQ(tools().noticeKey(), c.reason);
        EXPECT_EQ(TextOf("textGarageNotice"), LocalizationText::GetText(c.reason));
        EXPECT_EQ(log.Count("Зеркальный блок не ставится"), 1u);
        EXPECT_EQ(vehicle().blocks().count(), blocks);
        EXPECT_EQ(Now(), before);
        // Thrown away, the pair leaves nothing behind.
        ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
        world->RunSeconds(0.1f);
        EXPECT_EQ(vehicle().blocks().count(), blocks);
        EXPECT_EQ(Now(), before);
        // The fixture owns the world and the driver, so they outlive the loop body. They are
        // dropped here because the next case starts a garage of its own from a new vehicle file.
        world.reset();
        driver.reset();
    }
}

TEST_F(GarageToolsFixture, AnImageWithNothingToHangOnIsRefused) {
    // A cube on the right with nothing on the left: a block on its far face has no image point.
    SaveArrVehicle record = CabinOnly();
    AppendOn(record, "Block_x1", "Point_Right_1");
    WriteVehicle(record);
    PlayerPrefsSafe::SetInt("Block_x1", 2);
    Named();
    StartGarage();
    ASSERT_TRUE(driver->Click("ButtonMirrorBuilding"));
    // Index 0 is the cabin, so index 1 is the one cube appended above.
    engine::GameObject* cube = vehicle().blocks().blocks()[1].get();
    engine::Transform* farFace = nullptr;
    for (engine::Transform* p : cube->GetComponent<ConnectionPoint>()->pointConnection)
        if (p->position().x > 1.9f && Aim(p)) farFace = p;
    // The loop keeps a point only if it lies beyond x = 1.9, on the cube's outer side, and can be
    // hit from the camera. Without one there is nothing to drag onto.
    ASSERT_TRUE(farFace);
    DragOnto("TabBlock", "Block_x1", farFace);
    ASSERT_TRUE(Active("PanelRotationBlock"));
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    EXPECT_EQ(tools().noticeKey(), MirrorBuilding::kNoConnection);
    // Two were in stock, enough for the pair, so the refusal is about the missing connection, and
    // neither cube is taken.
    EXPECT_EQ(Owned("Block_x1"), 2);
    EXPECT_EQ(File()->EntryCount(), 1u);
}
