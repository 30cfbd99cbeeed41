#pragma once
// What plays sound. The null backend (the default) only keeps time; a device backend
// (OpenAL) implements the same calls. All calls come from the main thread.
//
// A voice is one playing clip: an AudioSource's own clip, or a one-shot. The engine
// starts voices, updates their parameters every frame, and asks whether they still play.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"

namespace engine {

using VoiceId = uint64_t;  // 0 is "no voice"

struct VoiceParams {
    float volume = 1;  // source volume × one-shot scale; mute gives 0
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;  // 0 flat 2D, 1 fully positioned
    float minDistance = 1;
    float maxDistance = 500;
    Vector3 position{0};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip at `startTime` seconds into it; returns 0 when it cannot play.
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, float startTime) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once a non-looping voice has ended or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual float Time(VoiceId voice) const = 0;  // seconds into the clip
    virtual void SetTime(VoiceId voice, float seconds) = 0;

    virtual void SetListener(Vector3 position, Quaternion rotation) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Once per frame with the frame's game time (scaled); a device backend may ignore it.
    virtual void Advance(float dt) = 0;

    // The backend in use (the null backend until a front end sets another).
    static AudioBackend& Current();
    // Null restores the null backend. Voices of the previous backend are dropped.
    static void Set(std::shared_ptr<AudioBackend> backend);
};

}  // namespace engine
