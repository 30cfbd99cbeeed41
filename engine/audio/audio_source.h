#pragma once
// Plays a clip on an object: its own clip (Play/Stop/Pause, looping or not) and any number
// of one-shots on top. Non-looping clips stop by themselves at their end.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to [-3, 3]

    void Play();  // (re)starts the clip from the beginning; UnPause resumes
    void Stop();  // stops the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // The own clip, or any one-shot, is playing (a paused source is not).
    bool isPlaying() const;
    float time() const;  // seconds into the own clip
    void SetTime(float seconds);
    int playingOneShots() const;

    // Pushes parameters to the backend and drops finished one-shots (the audio system
    // calls it every frame).
    void Sync();
    void Inspect(Inspector& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceParams Params(float scale) const;
    VoiceId voice_ = 0;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
    float volume_ = 1, pitch_ = 1;
    bool paused_ = false;
};

}  // namespace engine
