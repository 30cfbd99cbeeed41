/*
 * Keeps one static table of shared clips, ordered by name, which all the calls below work on.
 */
#include "engine/audio/audio_clips.h"

#include <map>

namespace engine {
namespace {
// std::less<> lets Get look up a string_view without building a std::string.
std::map<std::string, AudioClipPtr, std::less<>>& Table() {
    static std::map<std::string, AudioClipPtr, std::less<>> table;
    return table;
}
}  // namespace

bool AudioClips::Register(AudioClipPtr clip) {
    if (!clip || clip->name.empty()) return false;
    // The key is read before the assignment empties clip.
    Table()[clip->name] = std::move(clip);
    return true;
}

// The result shares ownership, so the clip stays usable after Clear or a replacement.
AudioClipPtr AudioClips::Get(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (auto& [name, clip] : Table()) out.push_back(name);
    return out;
}

void AudioClips::Clear() {
    Table().clear();
}

}  // namespace engine
