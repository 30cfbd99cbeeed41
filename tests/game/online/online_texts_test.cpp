// The texts a player's client and the game server compare: game versions and the two upload
// strings of a vehicle.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"
#include "game/online/game_version.h"
#include "game/online/vehicle_upload_strings.h"

using namespace game;

namespace {

TEST(GameVersionRule, AClientMayNotJoinAServerThatRequiresANewerGame) {
    struct Case {
        const char* client;
        const char* required;
        bool mayJoin;
    } cases[] = {
        {"1.7", "1.7", true},
        {"1.7.1", "1.7", true},
        {"1.10", "1.7", false},  // 110 < 170
        {"1.6", "1.7", false},
        {"2.0", "1.7", true},
        {"", "1.7", false},
        {"1.7x", "1.7", false},
        {"99999999999999", "1.7", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameVersion::MayJoin(c.client, c.required), c.mayJoin) << c.client << " vs " << c.required;
        EXPECT_EQ(GameVersion::Refusal(c.client, c.required).empty(), c.mayJoin) << c.client;
    }
    // The peer's own text is not repeated when it is no version.
    EXPECT_EQ(GameVersion::Refusal("<script>", "1.7").find("<script>"), std::string::npos);
}

TEST(UploadStrings, StrengthsFollowTheVehicleStringInOrder) {
    engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
    BlockCatalog::ClearCache();
    SaveArrVehicle record;
    for (const char* name : {"Block_x2", "Wheel_ordinary", "Turret_machine"}) {
        record.nameBlock.emplace_back(name);
        for (auto* v : {&record.posX, &record.posY, &record.posZ, &record.rotX, &record.rotY, &record.rotZ})
            v->push_back(0.5f);
        record.rotW.push_back(0.5f);
    }
    record.totalBlock = 4;  // the cabin counts
    const VehicleUploadStrings s = VehicleUploadStrings::FromFileRecord(record);
    EXPECT_EQ(s.strengths, "200|80|80|");
    EXPECT_EQ(s.vehicle.substr(0, s.vehicle.find('|') + 1), "Block_x2:0,50:0,50:0,50:0,50:0,50:0,50:0,50|");

    // A cabin alone uploads two empty strings; an unknown block has no catalogue strengths.
    SaveArrVehicle cabin;
    cabin.totalBlock = 1;
    const VehicleUploadStrings alone = VehicleUploadStrings::FromFileRecord(cabin);
    EXPECT_EQ(alone.vehicle, "");
    EXPECT_EQ(alone.strengths, "");
    record.nameBlock[1] = "Nothing";
    EXPECT_FALSE(VehicleUploadStrings::StartingStrengths(record, 3));
}

}  // namespace
