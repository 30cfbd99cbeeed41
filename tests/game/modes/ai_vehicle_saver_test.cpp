// Storing the vehicle on screen as a built-in computer vehicle: refused without a name, with
// only the cabin or with a name that is not a plain file name; otherwise written as the
// garage writes a vehicle, and read back by a computer vehicle of that name.
#include "game/modes/ai_vehicle_saver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "game/core/atomic_file.h"
#include "game/modes/ai_vehicle_store.h"
#include "game/vehicle/vehicle_scene.h"

using namespace vehicle_test;
using namespace game;

namespace {

// Drives AIVehicleSaver in the scene set up by VehicleScene. The saver's fields are wired by hand
// and its result is checked through the log and the files under Folder().
class SaverScene : public VehicleScene {
protected:
    // Each call adds a new saver with its own input field, so one test can try several names on
    // the same vehicle.
    AIVehicleSaver* Saver(VehicleController* v, const std::string& name) {
        GameObject* obj = GameObject::Create("saveAIVehicle");
        auto* saver = obj->AddComponent<AIVehicleSaver>();
        auto* input = GameObject::Create("InputName", &obj->transform())->AddComponent<ui::InputField>();
        input->SetText(name);
        saver->inputName = input;
        saver->vehicleControll = v;
        return saver;
    }
    std::filesystem::path Folder() const { return env.dataDir() / ai_vehicle_store::kFolder; }
};

TEST_F(SaverScene, RefusesWithoutANameWithOnlyTheCabinOrWithAPathForAName) {
    Ground();
    WriteVehicle(SaveArrVehicle{});  // the cabin alone
    VehicleController* bare = Spawn();
    world.RunSeconds(0.5f);
    LogCapture log;
    // This vehicle also lacks blocks, yet the missing name has to be reported.
    EXPECT_FALSE(Saver(bare, "")->SaveAIVehicle());
    EXPECT_TRUE(log.Contains("Нету имени!"));
    EXPECT_FALSE(Saver(bare, "Lonely")->SaveAIVehicle());
    EXPECT_TRUE(log.Contains("Недостаточно блоков для сохранения!"));

    WriteVehicle(StarterRecord());
    VehicleController* v = Spawn({10, 2, 0});
    ASSERT_TRUE(Assemble(v));
    // The vehicle is whole now, which leaves the name as the reason for refusal: a step up, a
    // subfolder, a space, an absolute path.
    for (const char* name : {"../Vehicle0", "a/b", "AI 3", "/etc/x"})
        EXPECT_FALSE(Saver(v, name)->SaveAIVehicle()) << name;
    EXPECT_FALSE(std::filesystem::exists(Folder())) << "nothing was written";
    EXPECT_FALSE(ai_vehicle_store::IsPlainName(std::string(ai_vehicle_store::kMaxNameLength + 1, 'a')));
    EXPECT_TRUE(ai_vehicle_store::IsPlainName("AI_14-b"));
    // Windows reserves these device names in either letter case; a leading dash is refused as
    // well.
    for (const char* name : {"con", "CON", "nul", "Aux", "prn", "com1", "LPT9", "-x", "-"})
        EXPECT_FALSE(ai_vehicle_store::IsPlainName(name)) << name;
    // Near misses stay allowed: com and lpt without a digit, com10 with two digits, a dash that is
    // not in front.
    for (const char* name : {"cone", "com", "com10", "lpt", "x-", "nul_2"})
        EXPECT_TRUE(ai_vehicle_store::IsPlainName(name)) << name;
}

TEST_F(SaverScene, WritesTheStandingBlocksAsTheGarageWritesAVehicle) {
    Ground();
    const SaveArrVehicle starter = StarterRecord();
    WriteVehicle(starter);
    VehicleController* v = Spawn();
    ASSERT_TRUE(Assemble(v));
    LogCapture log;
    ASSERT_TRUE(Saver(v, "AI_custom")->SaveAIVehicle());
    EXPECT_TRUE(log.Contains("Сохранено... AI_custom"));
    auto text = AtomicFile::Read(Folder() / "AI_custom.json", SaveArrVehicle::kMaxTextBytes);
    ASSERT_TRUE(text);
    auto saved = SaveArrVehicle::FromJson(*text);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value().nameBlock, starter.nameBlock);
    // totalBlock counts the cabin, which has no entry in nameBlock, hence the one extra.
    EXPECT_EQ(saved.value().totalBlock, static_cast<int32_t>(starter.nameBlock.size()) + 1);
    // Rounding to two decimals moves each axis by at most 0.005, together about 0.0087, which
    // stays under the 0.011 allowed here.
    for (size_t i = 0; i < starter.EntryCount(); ++i)
        EXPECT_NEAR(math::Distance(saved.value().Position(i), starter.Position(i)), 0, 0.011f);

    // A block shot off before saving is left out.
    Destroy(v->blocks().blocks().back().get());
    // The frame lets the destruction take effect before the second save collects the blocks.
    world.RunFrames(1);
    // The same name again: the second save must replace the first file, not be refused because it
    // exists.
    ASSERT_TRUE(Saver(v, "AI_custom")->SaveAIVehicle());
    auto again = SaveArrVehicle::FromJson(
        *AtomicFile::Read(Folder() / "AI_custom.json", SaveArrVehicle::kMaxTextBytes));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().EntryCount(), starter.EntryCount() - 1);
}

}  // namespace
