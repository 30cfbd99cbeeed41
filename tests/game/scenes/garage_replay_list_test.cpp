// The garage's replay list: it shows the folder's replays newest first by their recording
// time, and a damaged one is listed as such and refused with a line for the player instead of
// starting anything.
#include "game/scenes/garage_replay_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/text.h"
#include "game/menu/localized_text.h"
#include "game/modes/replay_folder.h"
#include "game/modes/replay_session.h"
#include "game/scenes/scene_registry.h"
#include "support/game_test_environment.h"

using namespace engine;
using namespace game;

// Two files are saved from one ReplayData and the second is then overwritten, so the folder holds
// one whole entry and one damaged, and the order of the rows follows from the recording time
// alone.
TEST(GarageReplayList, ListsNewestFirstAndRefusesADamagedReplay) {
    GameTestEnvironment env{"bb-replay-list"};
    env.CopyStarterVehicle();
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    ReplayData good;
    good.build = ThisBuildVersion();
    good.catalogue = CatalogueChecksum();
    good.scene = "derby";
    good.recordedAt = "2026-01-02 03:04:05Z";
    good.outcome = "won";
    ASSERT_TRUE(replay_folder::Save(good));
    // The second save has to land in a file of its own. If it replaced the first, overwriting it
    // below would leave no whole replay to stand in row 0.
    auto damaged = replay_folder::Save(good);
    ASSERT_TRUE(damaged);
    // This is still valid JSON, but with only two fields, so the entry has no recording time to be
    // sorted by.
    std::ofstream(*damaged, std::ios::trunc) << "{\"format\":1,\"checksum\":\"0\"}";

    World world;
    world.LoadSceneNow("garage");
    world.RunFrames(2);
    auto* list = world.FindObjectOfType<ReplayList>(true);
    ASSERT_NE(list, nullptr);
    GameObject* panel = world.FindObject("PanelReplays", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "closed until its button is pressed";
    panel->SetActive(true);  // refreshes
    // Two replays fill rows 0 and 1. The third row has to exist so that it can be checked as
    // hidden, and the assertion stops the test before an index runs past the end.
    ASSERT_GE(list->rows.size(), 3u);
    EXPECT_TRUE(list->rows[0]->activeSelf());
    EXPECT_TRUE(list->rows[1]->activeSelf());
    EXPECT_FALSE(list->rows[2]->activeSelf());
    auto caption = [&](size_t i) { return list->rows[i]->GetComponentInChildren<ui::Text>(true)->text; };
    EXPECT_NE(caption(0).find("2026-01-02 03:04:05Z"), std::string::npos)
        << "the whole one first: a file without its recording time counts as the oldest";
    // The word is looked up by the same key with a fallback, so the check does not depend on the
    // language in use.
    EXPECT_NE(caption(1).find(LocalizedText::TextOr("text_replay_damaged", "damaged")), std::string::npos);

    EXPECT_FALSE(list->Choose(1)) << "the damaged one";
    EXPECT_FALSE(list->textStatus->text.empty());
    EXPECT_TRUE(ReplaySession::Get().playbackEnded()) << "nothing was started";
    EXPECT_EQ(world.activeScene().name(), "garage");
}

// One file is well formed but names the garage as its scene, the other is nested beyond reason.
// Both must end the same way: marked as damaged, refused by Choose, and the slot's vehicle file
// unchanged.
TEST(GarageReplayList, AHostileReplayIsListedAsDamagedAndNeverPlayed) {
    GameTestEnvironment env{"bb-replay-list"};
    env.CopyStarterVehicle();
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    ReplayData garage;
    garage.build = ThisBuildVersion();
    garage.catalogue = CatalogueChecksum();
    garage.scene = "garage";  // would write the slot's vehicle file if it were played
    garage.recordedAt = "2026-01-02 03:04:05";
    ASSERT_TRUE(replay_folder::Save(garage));
    auto deep = replay_folder::Save(garage);
    ASSERT_TRUE(deep);
    // That is 1,048,576 opening brackets and as many closing ones, about 2 MB of balanced text, so
    // the depth is real and not cut off by a syntax error.
    const size_t depth = 1u << 20;  // a recursive reader runs out of stack long before this
    std::ofstream(*deep, std::ios::trunc) << "{\"clock\":" << std::string(depth, '[')
                                          << std::string(depth, ']') << ",\"checksum\":\"0000000000000000\"}";
    // Binary mode compares the exact bytes on disk; a file that cannot be opened reads as an empty
    // string.
    auto vehicleText = [&] {
        std::ifstream in(env.dataDir() / "Vehicle0.json", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };

    World world;
    world.LoadSceneNow("garage");
    world.RunFrames(2);
    const std::string vehicleBefore = vehicleText();  // as the garage saved it on the way in
    auto* list = world.FindObjectOfType<ReplayList>(true);
    ASSERT_NE(list, nullptr);
    world.FindObject("PanelReplays", true)->SetActive(true);
    ASSERT_GE(list->rows.size(), 2u);
    const std::string damaged = LocalizedText::TextOr("text_replay_damaged", "damaged");
    // Both entries are bad, so the loop does not care which of them comes first.
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(list->rows[i]->activeSelf());
        EXPECT_NE(list->rows[i]->GetComponentInChildren<ui::Text>(true)->text.find(damaged),
                  std::string::npos);
        EXPECT_FALSE(list->Choose(i));
        EXPECT_TRUE(ReplaySession::Get().playbackEnded()) << "nothing was started";
    }
    // A scene change or a write that Choose had only requested gets two frames to show up before
    // the last checks.
    world.RunFrames(2);
    EXPECT_EQ(world.activeScene().name(), "garage");
    EXPECT_EQ(vehicleText(), vehicleBefore);
}
