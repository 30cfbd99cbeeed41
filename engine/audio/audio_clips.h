#pragma once
// Clips by name, so scenes and game code can ask for "click" or "engine" by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClips {
public:
    // Replaces a clip of the same name. A null clip or an empty name is refused.
    static bool Register(AudioClipPtr clip);
    static AudioClipPtr Get(std::string_view name);  // null when unknown
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
