/*
 * Builds clips with a positive frequency and channel count, either from a bare length or from
 * samples that determine it.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency,
                                             int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f;
    clip->frequency = frequency > 0 ? frequency : 44100;
    clip->channels = channels > 0 ? channels : 1;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels) {
    // The length of 0 holds only until the samples are in. 88200 samples in 2 channels at 44100 Hz
    // give 44100 frames, so 1 s.
    auto clip = Create(std::move(name), 0, frequency, channels);
    clip->samples = std::move(samples);
    clip->length = static_cast<float>(clip->sampleFrames()) / static_cast<float>(clip->frequency);
    return clip;
}

// Whole frames only: 5 stereo samples give 2. The check is needed because channels is public and
// may change after creation.
int AudioClip::sampleFrames() const {
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
}

}  // namespace engine
