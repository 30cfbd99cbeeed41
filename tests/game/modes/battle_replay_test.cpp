// Recorded battles: a replay ends the way the recorded battle did, to the last bit of every
// vehicle's placement, and keeps nothing of what it pays; damaged or foreign files are refused;
// the folder keeps the newest twenty.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/headless_loop.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/battle_record.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/modes/autoplay_pilot.h"
#include "game/modes/replay_folder.h"
#include "game/modes/replay_session.h"
#include "game/modes/ui_element.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"
#include "support/game_test_environment.h"
#include "support/hud_paths.h"

using namespace engine;
using namespace game;

namespace {
constexpr double kBattleCapSeconds = 120;  // an autoplay derby at level 0 is decided well before

// The defaulted equality compares every member and has no tolerance. Because the floats are kept
// as bits, 0.0 and -0.0 count as different, and so does a difference in the last binary place.
struct Outcome {
    bool finished = false, playerDestroyed = false;
    int destroyed = 0, damage = 0, blocksShotDown = 0;
    std::vector<uint32_t> placements;  // every vehicle's blocks, as bits
    bool operator==(const Outcome&) const = default;
};

// Walks the tree depth first, a parent before its children, and appends seven words for each
// transform, so a vehicle of three transforms adds 21. Two lists match only if the children stand
// in the same order too, which makes a lost or reordered block show up as well as a moved one.
void Collect(const Transform& t, std::vector<uint32_t>& out) {
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.push_back(std::bit_cast<uint32_t>(f));
    for (const Transform* c : t.children()) Collect(*c, out);
}

// Whether the battle's result panel shows the double reward's video offer, as last seen.
bool videoOffered = false;

// Without a HUD or without the label the answer is false. The label's own state is not enough:
// activeInHierarchy() is also false while a panel above it is hidden.
bool VideoOfferShown(World& world) {
    UIelement* hud = world.FindObjectOfType<UIelement>(true);
    ui::Text* label = hud ? hud_paths::Get<ui::Text>(*hud, hud_paths::kDoubleRewardLabel) : nullptr;
    return label && label->gameObject()->activeInHierarchy();
}

// Needs the world still alive, and the callers take it before Finish(). It also overwrites
// videoOffered, so a test must check that flag before it takes the next outcome.
Outcome OutcomeOf(World& world) {
    videoOffered = VideoOfferShown(world);
    const BattleRecord& b = BattleRecord::Current();
    // The values fill Outcome by position. Two bools and three ints stand side by side, so a
    // member moved in the struct would swap values here without a compile error.
    Outcome o{b.finished, b.playerDestroyed, b.destroyed, b.damage, b.blocksShotDown, {}};
    for (VehicleController* v : world.FindObjectsOfType<VehicleController>())
        Collect(*v->transform(), o.placements);
    return o;
}

// One autoplay derby from the command line's start: the seed, the scene, the pilot.
Outcome RecordDerby(double seconds = kBattleCapSeconds) {
    // Input and generator are set before the world exists, so that two calls begin from the same
    // state. The test that compares a recorded battle with an unrecorded one rests on this.
    Input::Reset();
    Random::InitState(11);
    World world;
    world.LoadSceneNow("derby");
    AutoplayPilot::Place();
    LoopLimits limits;
    limits.seconds = seconds;
    limits.keepGoing = AutoplayPilot::KeepGoing;
    RunLoop(world, limits);
    Outcome o = OutcomeOf(world);
    // The tests ask for lastWritten() only after this call, which closes the session's recording
    // once the outcome has been read.
    ReplaySession::Get().Finish();
    return o;
}

// Plays a file in a new world without placing the autoplay pilot, so whatever drives the vehicle
// has to come out of the replay itself.
Outcome Replay(const std::filesystem::path& file) {
    auto replay = replay_folder::Load(file);
    EXPECT_TRUE(replay.ok()) << replay.error();
    // ASSERT_ macros can't be used in a function that returns a value, so the failure is noted
    // above and the function leaves by hand. The empty Outcome has no placements and so can't
    // equal a battle that had vehicles.
    if (!replay) return {};
    Input::Reset();
    Random::InitState(999);  // whatever the generator holds, the replay sets its own state
    World world;
    // Playback is handed over before the scene loads, so that the battle starts under it from its
    // first frame. The replay is moved out of the result, which must not be read afterwards.
    ReplaySession::Get().Play(std::move(replay).TakeOptional().value());
    world.LoadSceneNow("derby");
    LoopLimits limits;
    // The session, not a battle time, says when to stop: a recording left unfinished has no
    // decided battle to wait for.
    limits.keepGoing = [] { return !ReplaySession::Get().playbackEnded(); };
    RunLoop(world, limits);
    Outcome o = OutcomeOf(world);
    ReplaySession::Get().Finish();
    return o;
}

// As the garage's replay list does it: from a garage that has run a while.
Outcome ReplayFromTheGarage(const std::filesystem::path& file) {
    auto replay = replay_folder::Load(file);
    EXPECT_TRUE(replay.ok()) << replay.error();
    if (!replay) return {};
    Input::Reset();
    // No seed is set here, unlike in Replay(): the garage leaves the generator and the clock
    // wherever they happen to be, and the outcome must not depend on either.
    World world;
    world.LoadSceneNow("garage");
    world.RunSeconds(0.7f);
    ReplaySession::Get().Play(std::move(replay).TakeOptional().value());
    // The scene change is only requested; the step that follows carries it out, and playback must
    // still be running after it.
    world.RequestSceneLoad("derby");
    world.Step(1.0f / 60);
    EXPECT_FALSE(ReplaySession::Get().playbackEnded());
    // The frame cap keeps a playback that never ends from hanging the test. At 1/30 s a step it
    // allows about 3333 s, and a run cut off there goes on to the comparison.
    for (int frames = 0; !ReplaySession::Get().playbackEnded() && frames < 100000; ++frames)
        world.Step(1.0f / 30);  // the measured frame time is not the recorded one: the recorded wins
    Outcome o = OutcomeOf(world);
    ReplaySession::Get().Finish();
    return o;
}

class BattleReplay : public ::testing::Test {
protected:
    // The session is reached through Get() and outlives a single test, so recording is switched on
    // anew for each one.
    void SetUp() override {
        env_.CopyStarterVehicle();
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        ReplaySession::Get().SetRecordingEnabled(true);
    }
    GameTestEnvironment env_{"bb-battle-replay"};
};
}  // namespace

TEST_F(BattleReplay, AnAutoplayDerbyReplaysToTheSameOutcomeAndPlacementsAndKeepsNothing) {
    // A known starting sum, so that anything above 500 after the battle must be its pay.
    PlayerPrefsSafe::SetInt(keys::plmSelf, 500);
    const Outcome recorded = RecordDerby();
    ASSERT_TRUE(recorded.finished) << "the derby was decided within the cap";
    EXPECT_GT(recorded.damage, 0);
    ASSERT_FALSE(recorded.placements.empty());
    ASSERT_TRUE(ReplaySession::Get().lastWritten());
    const std::filesystem::path file = *ReplaySession::Get().lastWritten();

    // What the recorded battle paid and counted is in the store; the replay adds nothing to it.
    const int money = PlayerPrefsSafe::GetInt(keys::plmSelf);
    // These values are read between the recording and the replay. Read any earlier, they would
    // miss what the recorded battle itself changed.
    const int level = PlayerPrefs::GetInt(keys::levelAI);
    const std::string damageKey = keys::Damage(1);
    const int damage = PlayerPrefs::GetInt(damageKey);
    EXPECT_GT(money, 500) << "the recorded battle paid";
    // The time of writing gives away a vehicle file saved again even when its contents came out
    // the same.
    const auto vehicleFile = std::filesystem::last_write_time(env_.dataDir() / "Vehicle0.json");

    EXPECT_TRUE(videoOffered) << "the recorded battle offers to double its pay";
    const Outcome replayed = Replay(file);
    EXPECT_TRUE(replayed == recorded);
    // The flag now holds what Replay() saw, since its OutcomeOf() call replaced the value checked
    // above.
    EXPECT_FALSE(videoOffered) << "a replay pays nothing, so it offers no video";
    // Both numbers are already part of the equality, but that check reports only true or false;
    // these print the values when they differ.
    EXPECT_EQ(replayed.damage, recorded.damage);
    EXPECT_EQ(replayed.destroyed, recorded.destroyed);

    EXPECT_EQ(PlayerPrefsSafe::GetInt(keys::plmSelf), money);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::levelAI), level);
    EXPECT_EQ(PlayerPrefs::GetInt(damageKey), damage);
    EXPECT_EQ(std::filesystem::last_write_time(env_.dataDir() / "Vehicle0.json"), vehicleFile);
    EXPECT_EQ(replay_folder::List().size(), 1u) << "a replay records no replay of itself";
}

TEST_F(BattleReplay, RecordingDoesNotChangeTheBattle) {
    ReplaySession::Get().SetRecordingEnabled(false);
    // Both runs use the same seed and the same 20 s, so a random number drawn or a step changed by
    // the recorder would show in the placements.
    const Outcome plain = RecordDerby(20);
    ReplaySession::Get().SetRecordingEnabled(true);
    const Outcome recorded = RecordDerby(20);
    EXPECT_TRUE(plain == recorded);
    ASSERT_TRUE(ReplaySession::Get().lastWritten()) << "a battle left unfinished is kept too";
    // Unfinished: the replay still runs every recorded frame to the same placements.
    EXPECT_TRUE(Replay(*ReplaySession::Get().lastWritten()) == recorded);
}

TEST_F(BattleReplay, ABattleStartedFromTheGarageAndDrivenByHandReplaysFromAFreshStart) {
    Input::Reset();
    Random::InitState(5);
    // Declared outside the block, because the recording world has to be gone before a replay
    // builds its own.
    Outcome recorded;
    {
        World world;
        world.LoadSceneNow("garage");
        world.RunSeconds(1.3f);  // the garage draws random numbers and moves the clock
        PlayerPrefs::SetInt(keys::typeGame, 1);
        world.RequestSceneLoad("derby");
        world.RunSeconds(1.5f);
        Input::SetAxisOverride("Vertical", 1);
        world.RunSeconds(2, 1.0f / 50);  // a frame time of its own: the replay follows it
        Input::SetAxisOverride("Horizontal", -0.7f);
        Input::SetKey(KeyCode::LeftControl, true);
        // With frames of 1/50 s and then 1/73 s, two seconds take about 100 and about 146 steps. A
        // replay that ran at one fixed rate would drift from the recorded placements.
        world.RunSeconds(2, 1.0f / 73);
        // Lets go of both axes and the key while the battle still runs, so the recording also has
        // to carry the releases.
        Input::Reset();
        world.RunSeconds(1);
        recorded = OutcomeOf(world);
        ReplaySession::Get().Finish();
    }
    ASSERT_TRUE(ReplaySession::Get().lastWritten());
    ASSERT_FALSE(recorded.placements.empty());
    const std::filesystem::path file = *ReplaySession::Get().lastWritten();
    // The same file is played twice, from a new world and from a used one, and both must reach the
    // one recorded outcome.
    EXPECT_TRUE(Replay(file) == recorded);
    EXPECT_TRUE(ReplayFromTheGarage(file) == recorded);
}

TEST_F(BattleReplay, PressesOfTheHudSwitchesArePlayedBack) {
    Input::Reset();
    Random::InitState(8);
    Outcome recorded;
    {
        World world;
        world.LoadSceneNow("derby");
        world.RunSeconds(1.5f);
        ui::PointerDriver pointer(world);
        ASSERT_TRUE(pointer.Click("ButtonAutoFire"));
        world.RunSeconds(0.5f);
        ASSERT_TRUE(pointer.Click("buttonOnAI"));  // the auto-battle switch
        // Checked right after each press: if the switch did nothing, the replay could match
        // without having played back any handover.
        ASSERT_TRUE(UIelement::OfMainCamera()->PlayerVehicle()->IsComputerDriven());
        world.RunSeconds(6);
        ASSERT_TRUE(pointer.Click("buttonOnAI"));  // and taken back mid-battle
        ASSERT_FALSE(UIelement::OfMainCamera()->PlayerVehicle()->IsComputerDriven());
        world.RunSeconds(4);
        recorded = OutcomeOf(world);
        ReplaySession::Get().Finish();
    }
    ASSERT_TRUE(ReplaySession::Get().lastWritten());
    auto replay = replay_folder::Load(*ReplaySession::Get().lastWritten());
    ASSERT_TRUE(replay.ok());
    // With the flag false, playback can't get the computer driver from the start settings; it has
    // to repeat the press at its recorded frame.
    EXPECT_FALSE(replay->autoplay) << "handed over by a press, not by --autoplay";

    Input::Reset();
    // Replay() is not used here because its world is gone when it returns, and the driver has to
    // be asked about while the vehicle still exists.
    World world;
    ReplaySession::Get().Play(std::move(replay).TakeOptional().value());
    world.LoadSceneNow("derby");
    while (!ReplaySession::Get().playbackEnded()) world.Step(1.0f / 60);
    EXPECT_FALSE(UIelement::OfMainCamera()->PlayerVehicle()->IsComputerDriven()) << "handed back as well";
    EXPECT_TRUE(OutcomeOf(world) == recorded);
    ReplaySession::Get().Finish();
}

TEST_F(BattleReplay, APhoneBattleOnThePedalsReplaysOnADesktop) {
    // Changes only the touch setting and keeps the other platform options. Platform and Input each
    // hold the setting, so both are set together.
    auto phone = [](bool on) {
        PlatformOptions o = Platform::options();
        o.touch = on;
        Platform::Configure(o);
        Input::SetTouchSupported(on);
    };
    Input::Reset();
    Random::InitState(4);
    phone(true);
    Outcome recorded;
    {
        World world;
        world.LoadSceneNow("derby");
        world.RunSeconds(1.5f);
        ui::PointerDriver pointer(world);
        GameObject* gas = world.FindObject("ButtonGas", false);
        ASSERT_NE(gas, nullptr);
        pointer.Press(ui::ScreenRectOf(gas).Center());  // held: the pedal drives
        world.RunSeconds(3);
        pointer.Release();
        world.RunSeconds(1);
        recorded = OutcomeOf(world);
        ReplaySession::Get().Finish();
    }
    // Back to a desktop before the replay starts, so the touch controls must come from the
    // recording and not from the machine.
    phone(false);
    ASSERT_TRUE(ReplaySession::Get().lastWritten());
    EXPECT_TRUE(Replay(*ReplaySession::Get().lastWritten()) == recorded);
    EXPECT_FALSE(Platform::IsMobile()) << "the desktop's own setting is back after the replay";
}

TEST_F(BattleReplay, DamagedAndForeignReplaysAreRefused) {
    RecordDerby(2);
    ASSERT_TRUE(ReplaySession::Get().lastWritten());
    std::ifstream in(*ReplaySession::Get().lastWritten());
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    auto good_replay = ReplayData::FromJson(good);
    ASSERT_TRUE(good_replay.ok()) << good_replay.error();
    EXPECT_EQ(good_replay->MismatchWithThisBuild(), "");
    EXPECT_EQ(good_replay->scene, "derby");
    EXPECT_FALSE(good_replay->vehicleString.empty());

    std::string flipped = good;
    // The key with its quotes and colon is ten characters long, so this is the first character of
    // the value. Flipping the lowest bit turns 0 into 1 or 8 into 9: still a digit and still valid
    // JSON, which leaves the checksum to notice.
    flipped[flipped.find("\"levelAI\":") + 10] ^= 1;  // a digit changes
    // Written anew from the parsed data with nothing changed. That it is accepted at the end shows
    // the edited copies are refused for their edit, not for having been rewritten.
    std::string resealed = good_replay->ToJson();
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one byte changed", flipped},
        {"not JSON", "\x01\x02garbage"},
        {"no checksum", "{\"format\":1}"},
        {"too long", std::string(ReplayData::kMaxBytes + 1, ' ')},
    };
    for (const auto& c : damaged) EXPECT_FALSE(ReplayData::FromJson(c.text).ok()) << c.name;

    // Each case begins with a new copy of the good replay, so only one thing is wrong at a time. A
    // foreign build or catalogue still parses; it is MismatchWithThisBuild() that gives the reason
    // to refuse it.
    ReplayData other = good_replay.value();
    other.build = "0.1";
    EXPECT_NE(ReplayData::FromJson(other.ToJson())->MismatchWithThisBuild(), "") << "another build";
    other = good_replay.value();
    other.catalogue = "0000000000000000";
    EXPECT_NE(ReplayData::FromJson(other.ToJson())->MismatchWithThisBuild(), "") << "other blocks";
    other = good_replay.value();
    other.frameTimes.back() = -1;  // sealed with a good checksum, but out of range
    EXPECT_FALSE(ReplayData::FromJson(other.ToJson()).ok()) << "a negative frame time";
    other = good_replay.value();
    other.inputs.push_back(other.inputs.front());  // back to frame 0
    EXPECT_FALSE(ReplayData::FromJson(other.ToJson()).ok()) << "input changes out of order";
    other = good_replay.value();
    // Frames count from 0, so size() is one past the last: with 120 frame times the last valid
    // frame is 119, and 120 is refused.
    other.inputs.push_back({static_cast<uint32_t>(other.frameTimes.size()), {}});
    EXPECT_FALSE(ReplayData::FromJson(other.ToJson()).ok()) << "an input change after the last frame";
    EXPECT_TRUE(ReplayData::FromJson(resealed).ok());
}

TEST_F(BattleReplay, OnlyTheNewestTwentyAreKept) {
    ReplayData replay;
    replay.scene = "derby";
    std::vector<std::filesystem::path> written;
    // With 23 saved and 20 kept, written[0] to written[2] go and written[3] is the oldest left.
    // The saves follow each other at once, so the order must hold even for files written almost at
    // the same moment.
    for (int i = 0; i < 23; ++i) {
        auto path = replay_folder::Save(replay);
        ASSERT_TRUE(path);
        written.push_back(*path);
    }
    const auto kept = replay_folder::List();
    // Fatal on a wrong count, since front() and back() below need a list that isn't empty.
    ASSERT_EQ(kept.size(), replay_folder::kKeep);
    EXPECT_EQ(kept.front(), written.back()) << "newest first";
    EXPECT_EQ(kept.back(), written[3]) << "the three oldest went";
    EXPECT_FALSE(std::filesystem::exists(written[0]));
}
