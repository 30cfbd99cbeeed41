// The replay reader on hostile files sealed with a right checksum: nesting, size, a scene
// that is no battle and a vehicle the garage would refuse are each refused with a reason,
// without recursion or a crash; a replay never writes into the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/clock.h"
#include "game/core/vehicle_string.h"
#include "game/menu/menu_ui.h"
#include "game/modes/replay_checksum.h"
#include "game/modes/replay_file.h"
#include "game/modes/replay_folder.h"
#include "support/game_test_environment.h"

using namespace game;

namespace {
// The leading comma means the checksum is never the first member, and the opening quote puts the
// first digit right after the match.
constexpr std::string_view kMember = ",\"checksum\":\"";

// The text with its checksum made right again, as an attacker reseals an edited replay.
std::string Resealed(std::string text) {
    const size_t at = text.find(kMember);
    EXPECT_NE(at, std::string::npos);
    const size_t digits = at + kMember.size();
    // The view points into text, so the sum has to be finished before the replace below changes
    // it.
    const std::string_view view(text);
    // The sum covers everything except the checksum member itself. The part before it is hashed
    // first, and that result seeds the hash of the rest, which begins 17 characters on: 16 digits
    // and the closing quote.
    const uint64_t sum =
        replay_checksum::Fnv1a(view.substr(digits + 17), replay_checksum::Fnv1a(view.substr(0, at)));
    text.replace(digits, 16, replay_checksum::Hex(sum));
    return text;
}

// A replay the reader accepts, so that each test can spoil one thing and know what caused the
// refusal. Build and catalogue come from the running game, and the vehicle's file and string come
// from the same starter, because the two must agree.
ReplayData Good() {
    ReplayData r;
    r.build = ThisBuildVersion();
    r.catalogue = CatalogueChecksum();
    r.recordedAt = "2026-03-04 05:06:07";
    r.mode = 1;
    r.scene = "derby";
    const SaveArrVehicle starter = MenuUI::StarterVehicle();
    r.vehicleFile = *starter.ToJson();
    r.vehicleString = VehicleString::Write(starter);
    r.screenWidth = 1280, r.screenHeight = 720;
    r.frameTimes.assign(3, 1.0f / 60);
    r.inputs.push_back({0, {}});
    r.outcome = "won";
    return r;
}

// The good replay with one top-level member's value replaced by raw text, then resealed.
std::string WithMember(const std::string& key, const std::string& raw) {
    nlohmann::json j = nlohmann::json::parse(Good().ToJson());
    // A placeholder string marks the spot, as the raw text may be malformed or too deeply nested
    // to pass through the JSON library. A key the replay does not have is added, which is how the
    // unknown field gets in.
    j[key] = "@@";
    std::string text = j.dump();
    // The four characters replaced are the two @ signs and their quotes, so raw goes in as bare
    // JSON and not as a string.
    text.replace(text.find("\"@@\""), 4, raw);
    return Resealed(text);
}

class ReplayReader : public ::testing::Test {
protected:
    GameTestEnvironment env_{"bb-replay-reader"};
};
}  // namespace

TEST_F(ReplayReader, AGoodReplayReadsAndAResealedOneStillDoes) {
    const std::string text = Good().ToJson();
    auto read = ReplayData::FromJson(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->ToJson(), text);
    // Shows that dumping, splicing and resealing alone do not spoil a replay, so the refusals in
    // the next test come from the member put in.
    EXPECT_TRUE(ReplayData::FromJson(WithMember("levelAI", "3")).ok());
}

TEST_F(ReplayReader, DeepNestingAndHugeShapesAreRefusedWithoutRecursion) {
    // 1,048,576 levels: a parser that called itself once per bracket would need that many stack
    // frames.
    const size_t deep = 1u << 20;
    // The objects case nests 131,072 bare braces. The unclosed brackets are 8,388,608 characters
    // with no checksum at all, so the reader has to turn down that text without relying on a seal.
    const std::pair<const char*, std::string> cases[] = {
        {"a member nested a million deep",
         WithMember("clock", std::string(deep, '[') + std::string(deep, ']'))},
        {"frame times nested deep",
         WithMember("frameTimes", std::string(deep, '[') + std::string(deep, ']'))},
        {"objects nested deep",
         WithMember("random", std::string(deep / 8, '{') + std::string(deep / 8, '}'))},
        {"8 Mi unclosed brackets", std::string(8u << 20, '[')},
        {"a huge list in a small field", WithMember("screen", "[" + std::string(1u << 20, '0') + "]")},
        {"a long text in a short field", WithMember("scene", "\"" + std::string(1u << 20, 'a') + "\"")},
        {"an unknown field", WithMember("extra", "[1,2,3]")},
    };
    for (const auto& [what, text] : cases) {
        auto read = ReplayData::FromJson(text);
        EXPECT_FALSE(read.ok()) << what;
        // EXPECT goes on after a failure, and a text that was wrongly accepted has no error to ask
        // for.
        if (!read.ok()) {
            EXPECT_FALSE(read.error().empty()) << what;
        }
    }
}

TEST_F(ReplayReader, OnlyARecordedBattleSceneIsPlayed) {
    for (const char* scene : {"garage", "range", "menu", ""}) {
        ReplayData r = Good();
        r.scene = scene;
        // ToJson writes a checksum that fits the changed scene, so the scene is the only ground
        // for refusal.
        auto read = ReplayData::FromJson(r.ToJson());
        EXPECT_FALSE(read.ok()) << scene;
    }
    for (const char* scene : {"derby", "mirror", "map"}) {
        ReplayData r = Good();
        r.scene = scene;
        EXPECT_TRUE(ReplayData::FromJson(r.ToJson()).ok()) << scene;
    }
}

TEST_F(ReplayReader, AVehicleTheGarageWouldRefuseIsRefused) {
    const SaveArrVehicle starter = MenuUI::StarterVehicle();
    nlohmann::json huge = nlohmann::json::parse(*starter.ToJson());
    // These lists run in parallel with one entry per block, so all eight must grow to the same
    // length.
    for (const char* list : {"nameBlock", "posX", "posY", "posZ", "rotX", "rotY", "rotZ", "rotW"}) {
        nlohmann::json grown = nlohmann::json::array();
        // The starter's own entries repeat in a cycle, so every name and position is one the
        // starter already uses and the size is what stands out.
        for (int i = 0; i < 10000; ++i)
            grown.push_back(huge[list][static_cast<size_t>(i) % huge[list].size()]);
        huge[list] = grown;
    }
    // totalBlock is one more than the number of entries, here 10000 + 1, the same rule as for the
    // floating vehicle below.
    huge["totalBlock"] = 10001;
    SaveArrVehicle floating = starter;
    // The added block lies 7 units off along z with nothing next to it. File and string are both
    // written from this vehicle, so they agree and only the loose block is left to refuse.
    floating.Append("Block_x1", {0, 0, -7}, engine::math::Identity());
    floating.totalBlock = static_cast<int32_t>(floating.EntryCount()) + 1;
    SaveArrVehicle other = starter;
    other.nameBlock.back() = "Block_x1";
    struct Case {
        const char* what;
        std::string file, string;
    };
    const Case cases[] = {
        {"a file that is no vehicle", "not json", VehicleString::Write(starter)},
        {"ten thousand blocks", huge.dump(), VehicleString::Write(starter)},
        {"a block joined to nothing", *floating.ToJson(), VehicleString::Write(floating)},
        {"a string of another vehicle", *starter.ToJson(), VehicleString::Write(other)},
        {"a string but no file", "", VehicleString::Write(starter)},
    };
    for (const Case& c : cases) {
        ReplayData r = Good();
        r.vehicleFile = c.file;
        r.vehicleString = c.string;
        EXPECT_FALSE(ReplayData::FromJson(r.ToJson()).ok()) << c.what;
    }
}

TEST_F(ReplayReader, TheNewestTwentyByTheirRecordingTimeAreKeptAndTheOneJustWrittenStays) {
    engine::Clock::SetFixed({2026, 6, 1, 12, 0, 0});
    std::vector<std::filesystem::path> newer;
    for (int i = 0; i < static_cast<int>(replay_folder::kKeep); ++i) {
        ReplayData r = Good();
        // The zero in front keeps the stamps at two digits, so their order as text is also their
        // order in time. The clock itself stands still for all these saves.
        r.recordedAt = "2026-06-01 12:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        auto path = replay_folder::Save(r);
        ASSERT_TRUE(path);
        newer.push_back(*path);
    }
    // The clock went back: the name of this one sorts before all the others.
    engine::Clock::SetFixed({2025, 1, 1, 0, 0, 0});
    ReplayData behind = Good();
    // This stamp is the oldest of all, so pruning by time alone would delete the very replay just
    // saved.
    behind.recordedAt = "2025-01-01 00:00:00";
    auto written = replay_folder::Save(behind);
    // Cleared before the ASSERT, which would otherwise leave the test with the clock still fixed.
    engine::Clock::ClearFixed();
    ASSERT_TRUE(written);
    EXPECT_TRUE(std::filesystem::exists(*written)) << "the battle just recorded is kept";
    EXPECT_FALSE(std::filesystem::exists(newer.front())) << "the oldest by recording time went";
    const auto kept = replay_folder::List();
    ASSERT_EQ(kept.size(), replay_folder::kKeep);
    // The list runs from newest to oldest, so the last one saved in the loop comes first.
    EXPECT_EQ(kept.front(), newer.back());
}

TEST_F(ReplayReader, TheRecordingTimeIsTakenOnlyFromTheTopLevelMember) {
    // The name also turns up as a value, inside a nested object and inside an escaped string, and
    // none of those may count. A stamp of 100 digits and a text of open brackets give an empty
    // result.
    const std::pair<std::string, std::string> cases[] = {
        {Good().ToJson(), "2026-03-04 05:06:07"},
        {R"({"outcome":"recordedAt","recordedAt" : "2020-01-01 00:00:00"})", "2020-01-01 00:00:00"},
        {R"({"a":{"recordedAt":"2099-01-01 00:00:00"},"b":"\"recordedAt\":\"2098\""})", ""},
        {R"({"recordedAt":")" + std::string(100, '9') + "\"}", ""},
        {std::string(1u << 20, '['), ""},
    };
    int n = 0;
    for (const auto& [text, stamp] : cases) {
        const std::filesystem::path file = env_.dataDir() / ("stamp-" + std::to_string(n++) + ".json");
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the next line reads them.
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(replay_folder::RecordedAtOf(file), stamp) << text.substr(0, 80);
    }
}
