// The owned stock and the vehicle file change together, whatever the player does next; a
// block's own look survives being picked up during its red flash; the garage never builds
// past what a vehicle file holds.
#include "engine/ui/animator.h"
#include "game/core/save_arr_vehicle.h"
#include "tests/game/garage/garage_fixture.h"

using namespace game;

namespace {

class GarageSaveTest : public GarageFixture {
protected:
    // Puts a new owned Block_x1 on a free point of the starter vehicle and confirms it.
    void ConfirmNewBlock() {
        PlayerPrefsSafe::SetInt("Block_x1", 1);
        Named();
        StartGarage();
        auto target = FreeSpotForCube();
        ASSERT_TRUE(target) << "no free point faces the camera";
        ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
        DragFromPalette("Block_x1", target->screen);
        ASSERT_TRUE(Active("PanelRotationBlock"));
        ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
        ASSERT_EQ(Owned("Block_x1"), 0);
    }

    // Presses on a placed block (not the cabin) as the player would; null when none is in view.
    engine::GameObject* PickUpAPlacedBlock() {
        world->RunSeconds(2);  // the camera settles on the blocks
        for (size_t i = 1; i < vehicle().blocks().count(); ++i) {
            engine::GameObject* block = vehicle().blocks().blocks()[i].get();
            const engine::Vector2 spot = ScreenOf(block->transform().position());
            if (spot.y < 0.2f * engine::Screen::height || UnderPointer(spot) != block) continue;
            driver->Press(spot);
            driver->Release();
            if (build().placement().heldBlock() == block) return block;
        }
        return nullptr;
    }

    size_t FileEntries() {
        SaveLoadData reader;
        auto file = reader.LoadData();
        return file ? file->EntryCount() : 0;
    }
};

}  // namespace

TEST_F(GarageSaveTest, ReloadRightAfterAConfirmKeepsTheBlock) {
    ConfirmNewBlock();
    ASSERT_TRUE(driver->Click("ButtonResetVehicle"));  // within the save delay
    world->RunSeconds(1.5f);
    EXPECT_EQ(FileEntries(), 9u);
    EXPECT_EQ(vehicle().blocks().count(), 10u);
    EXPECT_EQ(Owned("Block_x1"), 0);
}

TEST_F(GarageSaveTest, AConfirmedTurnOfAPlacedBlockIsSavedInTheSameFrame) {
    Named();
    StartGarage();
    engine::GameObject* block = PickUpAPlacedBlock();
    ASSERT_TRUE(block) << "no placed block in view";
    const engine::Quaternion before = block->transform().localRotation();
    ASSERT_TRUE(driver->Click("ButtonRotateRight"));
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    ASSERT_FALSE(build().placement().blockInHand());
    // Read at once: a quit right after the confirm keeps the turn.
    SaveLoadData reader;
    auto file = reader.LoadData();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->EntryCount(), 8u);
    const engine::Quaternion now = block->transform().localRotation();
    ASSERT_GT(engine::math::Angle(before, now), 89.0f);
    bool found = false;
    for (size_t i = 0; i < file->EntryCount(); ++i) {
        const engine::Quaternion saved(file->rotW[i], file->rotX[i], file->rotY[i], file->rotZ[i]);
        if (file->nameBlock[i] == block->name() && engine::math::Angle(saved, now) < 0.5f) found = true;
    }
    EXPECT_TRUE(found) << "the turned block is not in the file as it stands";
}

TEST_F(GarageSaveTest, ReloadRightAfterADeleteDoesNotBringTheBlockBack) {
    Named();
    StartGarage();
    engine::GameObject* block = PickUpAPlacedBlock();
    ASSERT_TRUE(block) << "no placed block in view";
    const std::string name = block->name();
    const int owned = Owned(name);
    ASSERT_TRUE(driver->Click("ButtonDeleteBlock"));
    world->Step(1.0f / 60);
    ASSERT_TRUE(driver->Click("ButtonResetVehicle"));
    world->RunSeconds(1.5f);
    EXPECT_EQ(Owned(name), owned + 1);
    EXPECT_EQ(FileEntries(), 7u);
    EXPECT_EQ(vehicle().blocks().count(), 8u);
}

TEST_F(GarageSaveTest, AModeButtonOrLeavingTheGarageWritesThePendingSave) {
    ConfirmNewBlock();
    build().StartMode(Mode::Derby);
    EXPECT_EQ(FileEntries(), 9u);

    // Leaving by any other way (quit, scene unload) writes it too.
    TearDown();
    SetUp();
    ConfirmNewBlock();
    world.reset();
    EXPECT_EQ(FileEntries(), 9u);
}

TEST_F(GarageSaveTest, PickedUpDuringTheRedFlashItKeepsItsOwnLook) {
    // The starter vehicle and one loose frame block, which the check before play flashes red.
    SaveArrVehicle record = MenuUI::StarterVehicle();
    record.Append("Block_x1", {3, 0, -1}, engine::math::Identity());
    record.totalBlock = static_cast<int32_t>(record.EntryCount()) + 1;
    WriteVehicle(record);
    PlayerPrefsSafe::SetInt("spaceBlockSelf", 20);
    Named();
    StartGarage();
    engine::GameObject* loose = vehicle().blocks().blocks().back().get();
    auto* cp = loose->GetComponent<ConnectionPoint>();
    const std::string own = cp->meshRenderer[0]->materials[0]->name;
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    world->RunSeconds(1.1f);
    ASSERT_EQ(cp->meshRenderer[0]->materials[0]->name, "TranspRed");

    const engine::Vector2 spot = ScreenOf(loose->transform().position());
    ASSERT_EQ(UnderPointer(spot), loose);
    driver->Press(spot);
    driver->Release();
    ASSERT_EQ(build().placement().heldBlock(), loose);
    ASSERT_TRUE(driver->Click("ButtonConfirmBlock"));
    ASSERT_FALSE(build().placement().blockInHand());
    EXPECT_EQ(cp->meshRenderer[0]->materials[0]->name, own);
    world->RunSeconds(3.5f);  // the flash's own restore has run too
    EXPECT_EQ(cp->meshRenderer[0]->materials[0]->name, own);
}

TEST_F(GarageSaveTest, NoBlockPastWhatAVehicleFileHolds) {
    PlayerPrefsSafe::SetInt("Block_x1", 1);
    Named();
    StartGarage();
    PlayerPrefsSafe::SetInt("spaceBlockSelf", 1000);  // capacity beyond the file's limit
    // Fill the list up to the file's limit plus the cabin (the entries only need counting).
    engine::GameObject* any = vehicle().blocks().blocks()[1].get();
    while (vehicle().blocks().count() < SaveArrVehicle::kMaxEntries + 1) vehicle().blocks().Add(any);
    world->Step(1.0f / 60);
    engine::LogCapture log;
    const int errors = engine::AudioPlayLog::Count("error");
    ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/Block_x1"));
    DragFromPalette("Block_x1", {640, 400});
    EXPECT_TRUE(log.Contains("Достигнут лимит деталей!"));
    EXPECT_EQ(engine::AudioPlayLog::Count("error"), errors + 1);
    EXPECT_FALSE(build().placement().blockInHand());
    EXPECT_EQ(Find("textMaxBlock")->GetComponent<engine::ui::Animator>()->history().back(), "maxBlock");
    EXPECT_EQ(Owned("Block_x1"), 1);
}

TEST_F(GarageSaveTest, AVehicleStillBeingBuiltIsNeitherCheckedNorJoinedByANewBlock) {
    PlayerPrefsSafe::SetInt("Block_x1", 1);
    Named();
    world = std::make_unique<engine::World>();
    RegisterGameScenes();
    world->LoadSceneNow("garage");
    driver = std::make_unique<engine::ui::PointerDriver>(*world);
    world->Step(1.0f / 60);
    ASSERT_TRUE(vehicle().assembly().assembling());
    build().StartMode(Mode::Play);  // a press that came before the buttons hid
    EXPECT_FALSE(Active("PanelLoad"));
    build().SelectBlock(nullptr, "Block_x1", "Block_x1");
    DragFromPalette("Block_x1", {640, 400});
    EXPECT_FALSE(build().placement().blockInHand());
    world->RunSeconds(1.0f);
    ASSERT_FALSE(vehicle().assembly().assembling());
    EXPECT_EQ(vehicle().blocks().count(), 9u);
    EXPECT_EQ(FileEntries(), 8u);
}
