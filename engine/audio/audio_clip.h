#pragma once
// A sound: its length and format, and its samples when they are loaded (interleaved
// floats in [-1, 1]; headless runs may keep only the length).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    float length = 0;       // seconds
    int frequency = 44100;  // samples per second
    int channels = 1;
    std::vector<float> samples;

    // A clip of known length without samples; non-finite or negative lengths become 0.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    // A clip from samples; its length follows from their count.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels);
    int sampleFrames() const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
