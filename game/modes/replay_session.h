#pragma once
// Records every battle (derby, mirror, map, pvp) as it is played, and plays a recorded one back.
// Recording only reads: the battle's start state when its scene is built, then each frame's
// time and input before the frame uses them; the file is written when the battle's result is
// in or its scene is left. Playback restores that start state, feeds the recorded frame times
// and inputs instead of the live ones, and lends the battle an in-memory store, so it pays
// and keeps nothing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world_system.h"
#include "engine/prefs/player_prefs.h"
#include "game/modes/replay_file.h"

namespace engine {
class World;
}

namespace game {

class ReplaySession : public engine::WorldSystem {
public:
    static ReplaySession& Get();
    static bool IsBattleScene(const std::string& scene);

    // The scene registry calls this before it builds any scene.
    void OnSceneBuilding(const std::string& scene);
    // The next battle scene built plays `replay` back (the caller loads replay.scene).
    void Play(ReplayData replay);
    // The recorded frames are running.
    bool playing() const { return playing_; }
    // Playback has run every recorded frame (or was never started).
    bool playbackEnded() const { return !pendingPlay_ && !playing_; }
    // --autoplay handed the battle to the computer; the replay does the same.
    void NoteAutoplay();
    // The opponent the service sent came in with this frame's update.
    void NoteOpponent(int strength, const std::string& vehicle, const std::string& name);
    // A replay's recorded opponent, once, from the frame it came in with.
    std::optional<ReplayData::Opponent> TakeRecordedOpponent();
    // Writes a recording still open and ends a playback (the run ends).
    void Finish();
    // Tests and tools that run battles without wanting files.
    void SetRecordingEnabled(bool enabled) { recordingEnabled_ = enabled; }
    const std::optional<std::filesystem::path>& lastWritten() const { return lastWritten_; }

    void BeforeFrame() override;
    void EndFrame() override;

private:
    void StartRecording(const std::string& scene);
    void WriteRecording();
    void StartPlayback(engine::World& world);
    void StopPlayback();
    void Attach(engine::World& world);

    engine::World* world_ = nullptr;
    bool recordingEnabled_ = true;
    bool recording_ = false;
    bool pendingPlay_ = false;
    bool playing_ = false;
    bool pilotPlaced_ = false;
    bool opponentTaken_ = false;
    bool liveTouch_ = false;  // the device's own setting, back once the replay is left
    size_t frame_ = 0;
    size_t nextChange_ = 0;  // the first input change not yet reached
    ReplayData data_;
    std::unique_ptr<engine::PrefsStore> replayStore_;
    std::optional<engine::PlayerPrefs::Previous> lentFrom_;
    std::optional<std::filesystem::path> lastWritten_;
};

}  // namespace game
