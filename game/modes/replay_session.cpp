/*
 * Captures a battle as a start state plus a time and input per frame, and later runs a battle from
 * those instead of the live clock and devices. Both directions share data_, so an open recording
 * is written before a replay takes its place. Work starts when a scene is about to be built: what
 * the last scene left open is closed, then a queued replay or a new recording begins. From there
 * BeforeFrame appends or feeds one frame, and EndFrame notices the result or the last recorded
 * frame.
 */
#include "game/modes/replay_session.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "game/combat/battle_record.h"
#include "game/core/atomic_file.h"
#include "game/core/pref_keys.h"
#include "game/core/replay_run.h"
#include "game/core/save_load_data.h"
#include "game/core/vehicle_string.h"
#include "game/modes/autoplay_pilot.h"
#include "game/modes/replay_folder.h"

using namespace engine;

namespace game {
namespace {
// The battle drives from the on-screen pedals or from the keys, as the recording did.
void SetPhoneControls(bool touch) {
    PlatformOptions options = Platform::options();
    if (options.touch != touch) {
        options.touch = touch;
        Platform::Configure(options);
    }
    Input::SetTouchSupported(touch);
}

}  // namespace

ReplaySession& ReplaySession::Get() {
    static ReplaySession session;
    return session;
}

bool ReplaySession::IsBattleScene(const std::string& scene) {
    return ReplayData::IsRecordedScene(scene);
}

void ReplaySession::Attach(World& world) {
    // First, so a playback's input is in place before the UI reads it.
    world.AddSystem(this, true);  // once: the world keeps no duplicates
    world_ = &world;
}

void ReplaySession::OnSceneBuilding(const std::string& scene) {
    if (recording_) WriteRecording();  // the battle's scene is left
    // A replay that ran to its end has playing_ false but its run still active, with the lent
    // store and touch setting in place; this gives them back. With a play queued, an active run
    // alone does not lead here, as StopPlayback would clear pendingPlay_ too.
    if (playing_ || (!pendingPlay_ && ReplayRun::active())) StopPlayback();
    World* world = World::current();
    if (!world || !IsBattleScene(scene)) return;
    Attach(*world);
    // A queued replay waits for its own scene. Another battle scene built meanwhile is neither
    // played nor recorded, because a recording would overwrite the replay held in data_.
    if (pendingPlay_ && scene == data_.scene)
        StartPlayback(*world);
    else if (recordingEnabled_ && !pendingPlay_)
        StartRecording(scene);
}

void ReplaySession::StartRecording(const std::string& scene) {
    data_ = ReplayData{};
    data_.build = ThisBuildVersion();
    data_.catalogue = CatalogueChecksum();
    data_.recordedAt = Clock::FormatUniversalSortable(Clock::UtcNow());
    data_.mode = PlayerPrefs::GetInt(keys::typeGame);
    data_.scene = scene;
    data_.levelAI = PlayerPrefs::GetInt(keys::levelAI);
    // The slot's file as the battle will read it; a file it cannot read leaves the bare cabin.
    const auto path = SaveLoadData::FilepathForSlot(PlayerPrefs::GetInt(keys::changePlace));
    if (auto text = AtomicFile::Read(path, SaveArrVehicle::kMaxTextBytes)) {
        if (auto record = SaveArrVehicle::FromJson(*text)) {
            data_.vehicleFile = *text;
            data_.vehicleString = VehicleString::Write(*record);
        }
    }
    data_.random = Random::generator().State();
    data_.time = Time::time;
    data_.fixedTime = Time::fixedTime;
    data_.accumulator = world_->fixedAccumulator();
    data_.screenWidth = Screen::width;
    data_.screenHeight = Screen::height;
    data_.touch = Platform::IsMobile();
    recording_ = true;
}

void ReplaySession::NoteAutoplay() {
    if (recording_) data_.autoplay = true;
}

// Frame numbers as both sides see them during the components' update: a recording has pushed
// this frame's time already, a playback has stepped past it.
void ReplaySession::NoteOpponent(int strength, const std::string& vehicle, const std::string& name) {
    // Noted in the first frame, the number is 1; in playback BeforeFrame has raised frame_ from 0
    // to 1 by then, so the opponent comes out in that same frame.
    if (recording_)
        data_.opponent =
            ReplayData::Opponent{static_cast<uint32_t>(data_.frameTimes.size()), strength, vehicle, name};
}

std::optional<ReplayData::Opponent> ReplaySession::TakeRecordedOpponent() {
    if (!playing_ || opponentTaken_ || !data_.opponent || frame_ < data_.opponent->frame) return std::nullopt;
    opponentTaken_ = true;
    return data_.opponent;
}

void ReplaySession::WriteRecording() {
    recording_ = false;
    if (data_.frameTimes.empty()) return;
    // The result is read from the current record, so this has to run while that still describes
    // the recorded battle.
    const BattleRecord& b = BattleRecord::Current();
    data_.outcome = b.Outcome();
    data_.destroyed = b.destroyed;
    data_.damage = b.damage;
    lastWritten_ = replay_folder::Save(data_);
    if (lastWritten_) Log::Info("Повтор записан: " + lastWritten_->string());
    data_ = ReplayData{};
}

void ReplaySession::Play(ReplayData replay) {
    if (recording_) WriteRecording();
    data_ = std::move(replay);
    pendingPlay_ = true;
}

void ReplaySession::StartPlayback(World& world) {
    // Only now, with the scene it is left from torn down: what that scene wrote on its way out
    // went to the player's own store.
    std::optional<SaveArrVehicle> vehicle;
    if (!data_.vehicleFile.empty()) {
        if (auto record = SaveArrVehicle::FromJson(data_.vehicleFile))
            vehicle = std::move(record).TakeOptional();
    }
    ReplayRun::Begin(std::move(vehicle));
    // The battle reads and writes a store of its own: nothing it pays or counts stays.
    replayStore_ = PrefsStore::InMemory();
    replayStore_->SetInt(keys::typeGame, data_.mode);
    replayStore_->SetInt(keys::levelAI, data_.levelAI);
    if (!lentFrom_) lentFrom_ = PlayerPrefs::Lend(replayStore_.get());
    liveTouch_ = Platform::IsMobile();
    SetPhoneControls(data_.touch);
    pendingPlay_ = false;
    playing_ = true;
    pilotPlaced_ = false;
    opponentTaken_ = false;
    frame_ = 0;
    nextChange_ = 0;
    Random::generator().SetState(data_.random);
    Time::time = data_.time;
    Time::fixedTime = data_.fixedTime;
    world.SetFixedAccumulator(data_.accumulator);
    if (Screen::width != data_.screenWidth || Screen::height != data_.screenHeight)
        Log::Warning("Повтор записан при экране " + std::to_string(data_.screenWidth) + "x" +
                     std::to_string(data_.screenHeight) + ": нажатия на экран могут не попасть");
    // The time is looked up with frame_ before BeforeFrame raises it, so a frame gets its time and
    // input from the same index. Past the last recorded frame the measured time is used.
    world.SetFrameTimeSource([this](float measured) {
        return playing_ && frame_ < data_.frameTimes.size() ? data_.frameTimes[frame_] : measured;
    });
}

void ReplaySession::StopPlayback() {
    const bool wasPlaying = playing_ || pendingPlay_;
    playing_ = pendingPlay_ = false;
    if (world_ && World::current() == world_) world_->SetFrameTimeSource({});
    if (wasPlaying) Input::Reset();
    // liveTouch_ is set by StartPlayback, so a replay that was queued but never started must not
    // apply it. The test comes before End(), which closes the run.
    if (ReplayRun::active()) SetPhoneControls(liveTouch_);
    ReplayRun::End();
    // PlayerPrefs was lent a bare pointer to replayStore_, so the player's own store goes back
    // before that one is freed.
    if (lentFrom_) {
        PlayerPrefs::Restore(std::move(*lentFrom_));
        lentFrom_.reset();
    }
    replayStore_.reset();
}

void ReplaySession::BeforeFrame() {
    if (World::current() != world_) return;
    if (recording_) {
        if (data_.frameTimes.size() >= ReplayData::kMaxFrames) {
            // The first hour is kept; its replay ends there.
            Log::Warning("Повтор слишком длинный: записан первый час");
            WriteRecording();
            return;
        }
        data_.frameTimes.push_back(Time::unscaledDeltaTime);
        InputFrame input = Input::Capture();
        // Input is stored only when it changes, with a zero-based frame index: A, A, B over frames
        // 0 to 2 gives entries at 0 and 2.
        if (data_.inputs.empty() || !(data_.inputs.back().input == input))
            data_.inputs.push_back({static_cast<uint32_t>(data_.frameTimes.size() - 1), std::move(input)});
    } else if (playing_ && frame_ < data_.frameTimes.size()) {
        // Placed in the first replayed frame, as StartPlayback runs before the scene is built.
        if (data_.autoplay && !pilotPlaced_) {
            AutoplayPilot::Place();
            pilotPlaced_ = true;
        }
        while (nextChange_ < data_.inputs.size() && data_.inputs[nextChange_].frame <= frame_) ++nextChange_;
        // nextChange_ is one past the entry in force. With entries at 0 and 2, frame 1 leaves it
        // at 1 and applies the first entry again; frame 2 raises it to 2 and applies the second.
        if (nextChange_ > 0) Input::Apply(data_.inputs[nextChange_ - 1].input);
        ++frame_;
    }
}

void ReplaySession::EndFrame() {
    if (World::current() != world_) return;
    if (recording_ && BattleRecord::Current().finished) WriteRecording();
    // Feeding stops here, but the lent store and touch setting stay until StopPlayback, so what
    // the battle still writes after its last recorded frame does not reach the player's store.
    if (playing_ && frame_ >= data_.frameTimes.size()) {
        playing_ = false;
        world_->SetFrameTimeSource({});
        Input::Reset();
        Log::Info(std::string("Повтор окончен: ") + BattleRecord::Current().Outcome());
    }
}

void ReplaySession::Finish() {
    if (recording_) WriteRecording();
    // Also cancels a replay still queued. It needs world_ to take the frame time source off, so
    // the pointer is cleared afterwards.
    StopPlayback();
    world_ = nullptr;
}

}  // namespace game
