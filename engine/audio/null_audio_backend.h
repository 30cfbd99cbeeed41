/*
 * Stores per-voice state by id so that game code can see clips start, run and end without a sound
 * device; of the voice parameters, only loop and pitch affect the result.
 */
#pragma once
// Plays nothing but keeps each voice's time: game time × pitch, ending non-looping clips
// at their length and looping the rest.
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, float startTime) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void SetTime(VoiceId voice, float seconds) override;
    void SetListener(Vector3, Quaternion) override {}
    // Kept only to be read back; it has no effect on the voices.
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void Advance(float dt) override;

    // Paused voices count too.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    float masterVolume() const { return masterVolume_; }

private:
    struct Voice {
        // Shared ownership keeps the clip's length readable as long as the voice lasts.
        AudioClipPtr clip;
        VoiceParams params;
        float time = 0;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    // The last id given out; ids of ended voices are not reused.
    VoiceId next_ = 0;
    float masterVolume_ = 1;
};

}  // namespace engine
