/*
 * Simulates playback as a table of voices, each with its own clock. Start hands out an id, and
 * Advance moves the unpaused clocks and deletes non-looping voices that reach their end. The other
 * voice calls look up the id and do nothing, or return false or 0, when the voice is gone, so
 * callers may keep an id past the end of its clip.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params, float startTime) {
    if (!clip) return 0;
    Voice v{clip, params, std::isfinite(startTime) && startTime > 0 ? startTime : 0.0f, false};
    // An empty clip ends at once unless it loops (which then stays silent forever).
    if (!params.loop && v.time >= clip->length) return 0;
    // Incremented first, so ids begin at 1 and 0 stays free for "no voice".
    VoiceId id = ++next_;
    voices_.emplace(id, std::move(v));
    return id;
}

void NullAudioBackend::Update(VoiceId id, const VoiceParams& params) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::Stop(VoiceId id) {
    voices_.erase(id);
}

// A paused voice reads as not playing, though it still exists and can resume.
bool NullAudioBackend::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !it->second.paused;
}

float NullAudioBackend::Time(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0f : it->second.time;
}

void NullAudioBackend::SetTime(VoiceId id, float seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !std::isfinite(seconds)) return;
    float len = it->second.clip->length;
    // Seeking to the length leaves the voice in place until the next Advance, which ends or wraps
    // it.
    it->second.time = seconds < 0 ? 0 : (seconds > len ? len : seconds);
}

void NullAudioBackend::Advance(float dt) {
    if (!std::isfinite(dt) || dt <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        float len = v.clip->length;
        // Negative pitch also counts forwards, so such a voice still reaches its end.
        if (!v.paused) v.time += dt * std::abs(v.params.pitch);
        if (v.time >= len) {
            if (!v.params.loop) {
                it = voices_.erase(it);
                continue;
            }
            // A looping 1 s clip at 0.5 s, advanced by 0.4 s at pitch 2, reaches 1.3 and wraps to
            // 0.3. Zero length is kept from fmod, which would give NaN.
            v.time = len > 0 ? std::fmod(v.time, len) : 0.0f;
        }
        ++it;
    }
}

}  // namespace engine
