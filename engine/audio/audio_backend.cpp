/*
 * Keeps the current audio backend in one shared slot that is never null: it starts as the null
 * backend, and Set replaces null with one.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/null_audio_backend.h"

namespace engine {
namespace {
std::shared_ptr<AudioBackend>& Slot() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

void AudioBackend::Set(std::shared_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

}  // namespace engine
