/*
 * Turns play requests into backend voices and keeps their ids: one for the source's own clip, plus
 * a list of one-shots with their volume scales. Play and PlayOneShot start voices from the current
 * fields; Sync then sends those fields again every frame and forgets voices that have ended.
 * Enabling registers the source with its world's AudioSystem, which makes the Sync calls, and
 * disabling stops its voices and removes it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_play_log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::SetVolume(float v) {
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float p) {
    pitch_ = std::isnan(p) ? 1.0f : std::clamp(p, -3.0f, 3.0f);
}

VoiceParams AudioSource::Params(float scale) const {
    VoiceParams p;
    p.volume = mute ? 0.0f : volume_ * scale;
    p.pitch = pitch_;
    p.loop = false;
    p.spatialBlend = spatialBlend;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.position = gameObject()->transform().position();
    return p;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioBackend& b = AudioBackend::Current();
    // Stopped before its id is overwritten, or the old voice would play on out of reach.
    if (voice_) b.Stop(voice_);
    paused_ = false;
    VoiceParams p = Params(1);
    p.loop = loop;
    // This is 0 when the backend refuses the clip; the start is logged all the same.
    voice_ = b.Start(clip, p, 0);
    AudioPlayLog::Add({clip->name, name(), p.volume, pitch_, false, Time::time});
}

void AudioSource::Stop() {
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    for (auto& [v, scale] : oneShots_) b.Stop(v);
    oneShots_.clear();
}

// Affects the own clip only; one-shots play on.
void AudioSource::Pause() {
    if (!voice_) return;
    paused_ = true;
    AudioBackend::Current().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!voice_ || !paused_) return;
    paused_ = false;
    AudioBackend::Current().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 0;
    VoiceParams p = Params(volumeScale);
    // Logged even when the backend drops it at once (an empty clip): the game did ask.
    AudioPlayLog::Add({oneShot->name, name(), p.volume, pitch_, true, Time::time});
    if (VoiceId v = AudioBackend::Current().Start(oneShot, p, 0)) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    AudioBackend& b = AudioBackend::Current();
    if (voice_ && !paused_ && b.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](auto& o) { return b.IsPlaying(o.first); });
}

float AudioSource::time() const {
    return voice_ ? AudioBackend::Current().Time(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (voice_) AudioBackend::Current().SetTime(voice_, seconds);
}

int AudioSource::playingOneShots() const {
    AudioBackend& b = AudioBackend::Current();
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](auto& o) { return b.IsPlaying(o.first); }));
}

void AudioSource::Sync() {
    AudioBackend& b = AudioBackend::Current();
    if (voice_) {
        // The paused_ test is needed because the null backend reports a paused voice as not
        // playing; without it, a pause would lose the voice.
        if (!paused_ && !b.IsPlaying(voice_)) {
            voice_ = 0;  // ran to its end
        } else {
            VoiceParams p = Params(1);
            p.loop = loop;
            b.Update(voice_, p);
        }
    }
    std::erase_if(oneShots_, [&](auto& o) { return !b.IsPlaying(o.first); });
    for (auto& [v, scale] : oneShots_) b.Update(v, Params(scale));
}

void AudioSource::OnEnable() {
    if (World* w = gameObject()->world()) AudioSystem::For(*w)->Add(this);
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // GetSystem rather than For, so that disabling never creates a system.
    if (World* w = gameObject()->world())
        if (auto* s = w->GetSystem<AudioSystem>()) s->Remove(this);
}

void AudioSource::OnDestroy() {
    // Harmless after OnDisable: voice_ is 0 and the one-shot list is empty by then.
    Stop();
}

void AudioSource::Inspect(Inspector& out) const {
    out.Field("clip", clip ? clip->name : std::string());
    out.Field("isPlaying", isPlaying());
    out.Field("volume", volume_);
    out.Field("pitch", pitch_);
    out.Field("loop", loop);
}

}  // namespace engine
