/*
 * Plays voices through OpenAL, giving each one a source from a pool and a buffer of 16-bit samples
 * cached per clip. Start ties the two together under a new id, the other voice calls find the
 * source by that id, and Stop or Advance returns it to the pool. Voices own their clip while the
 * cache only watches it, so a buffer is deleted only after its last voice is gone. These calls act
 * on the current context, which the factory function sets before it builds the backend.
 */
#include "engine/audio/openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Owns the device and context it is given and releases both in its destructor.
class OpenAlBackend : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenAlBackend() override {
        // Order matters: sources go before the buffers they may still hold, since OpenAL refuses
        // to delete a buffer in use, and the context is destroyed before its device is closed.
        alcMakeContextCurrent(context_);
        for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
        for (ALuint s : freeSources_) alDeleteSources(1, &s);
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId Start(const AudioClipPtr& clip, const VoiceParams& params, float startTime) override {
        // A clip with a length but no samples cannot play here, although the null backend would
        // time it.
        if (!clip || clip->samples.empty() || clip->channels < 1 || clip->channels > 2) return 0;
        ALuint buffer = BufferFor(clip);
        if (!buffer) return 0;
        ALuint source = 0;
        if (!freeSources_.empty()) {
            source = freeSources_.back();
            freeSources_.pop_back();
        } else {
            alGenSources(1, &source);
            // Generation can fail when the device has no more sources to give; the caller then
            // gets no voice.
            if (alGetError() != AL_NO_ERROR) return 0;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // A pooled source still has its last voice's settings, so they are replaced before it
        // plays.
        Apply(source, params);
        if (startTime > 0) alSourcef(source, AL_SEC_OFFSET, std::min(startTime, clip->length));
        alSourcePlay(source);
        VoiceId id = ++next_;
        voices_[id] = {source, clip};
        return id;
    }

    void Update(VoiceId voice, const VoiceParams& params) override {
        if (auto* v = Find(voice)) Apply(v->source, params);
    }
    void SetPaused(VoiceId voice, bool paused) override {
        if (auto* v = Find(voice)) {
            ALint state = 0;
            alGetSourcei(v->source, AL_SOURCE_STATE, &state);
            // The state tests matter: alSourcePlay would restart a source that is already playing
            // and replay one that has stopped.
            if (paused && state == AL_PLAYING) alSourcePause(v->source);
            if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
        }
    }
    void Stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        Recycle(it->second.source);
        voices_.erase(it);
    }
    bool IsPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // A paused voice counts as playing here, unlike in the null backend; AudioSource tracks
        // its own pause and copes with either answer.
        return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
    }
    float Time(VoiceId voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return 0;
        ALfloat t = 0;
        alGetSourcef(it->second.source, AL_SEC_OFFSET, &t);
        return t;
    }
    void SetTime(VoiceId voice, float seconds) override {
        if (auto* v = Find(voice); v && std::isfinite(seconds))
            alSourcef(v->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, v->clip->length));
    }
    void SetListener(Vector3 p, Quaternion r) override {
        Vector3 f = r * Vector3(0, 0, 1), u = r * Vector3(0, 1, 0);
        // The z axis is mirrored for OpenAL's right-handed space, here and for sources in Apply:
        // forward (0, 0, 1) becomes (0, 0, -1).
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        ALfloat orient[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orient);
    }
    void SetMasterVolume(float volume) override {
        alListenerf(AL_GAIN, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
    }
    // The device keeps its own time, so the frame time is unused and this call only cleans up.
    void Advance(float) override {
        // Finished one-shots give their sources back.
        for (auto it = voices_.begin(); it != voices_.end();) {
            ALint state = 0;
            alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) {
                Recycle(it->second.source);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
        // At 60 calls a second this runs about every 10 s.
        if (++frames_ % 600 == 0) CollectBuffers();
    }

private:
    struct Voice {
        ALuint source;
        AudioClipPtr clip;
    };
    struct Buf {
        // Weak, so that the cache does not keep otherwise unused clips alive.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };

    Voice* Find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }
    // Detaches the buffer as well, because a pooled source still holding it would prevent its
    // deletion.
    void Recycle(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        freeSources_.push_back(source);
    }
    static void Apply(ALuint s, const VoiceParams& p) {
        auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
        alSourcef(s, AL_GAIN, std::max(0.0f, finite(p.volume, 0)));
        // Pitch 0 and negative pitch both become 0.01.
        alSourcef(s, AL_PITCH, std::clamp(finite(p.pitch, 1), 0.01f, 8.0f));
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // There is no blend between the two modes: 0.5 is still flat, 0.6 is fully positioned.
        if (p.spatialBlend > 0.5f) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
            alSourcef(s, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
            alSourcef(s, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        } else {
            // Placed on the listener itself, so distance does not lower the gain.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
        }
    }
    ALuint BufferFor(const AudioClipPtr& clip) {
        auto it = buffers_.find(clip.get());
        // The key is a bare address, which a new clip can take over once the old one is freed. The
        // weak pointer reveals this: lock gives null, and the stale buffer is replaced below.
        if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
        if (it != buffers_.end()) {
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        std::vector<int16_t> pcm(clip->samples.size());
        for (size_t i = 0; i < pcm.size(); ++i) {
            float v = std::isfinite(clip->samples[i]) ? std::clamp(clip->samples[i], -1.0f, 1.0f) : 0.0f;
            // 1 becomes 32767, -1 becomes -32767 and 0.5 becomes 16384; the clamp keeps louder
            // samples from overflowing int16_t.
            pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
        }
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency);
        if (alGetError() != AL_NO_ERROR) {
            // Nothing is cached on failure, so the next Start of this clip tries again.
            alDeleteBuffers(1, &b);
            Log::Warning("OpenAL: clip not loaded (" + clip->name + ")");
            return 0;
        }
        buffers_[clip.get()] = {clip, b};
        return b;
    }
    void CollectBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            // Expired means that no voice uses the buffer either, since each voice owns its clip.
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Buf> buffers_;
    std::vector<ALuint> freeSources_;
    VoiceId next_ = 0;
    long long frames_ = 0;
};

}  // namespace

// Returns null without a device or context; passing that to AudioBackend::Set restores the null
// backend.
std::shared_ptr<AudioBackend> CreateOpenAlBackend(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        Log::Warning("OpenAL: no audio device; sound is off");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("OpenAL: no context; sound is off");
        return nullptr;
    }
    // Gain falls as minDistance / distance: with limits 1 and 500, a source 4 away plays at 0.25,
    // and beyond 500 it gets no quieter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::make_shared<OpenAlBackend>(device, context);
}

}  // namespace engine
