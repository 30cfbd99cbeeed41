/*
 * Holds one master volume and pause flag for all worlds, and a list of the enabled listeners from
 * which the current world's is picked.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
float masterVolume = 1;
bool paused = false;
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

float AudioListener::volume() {
    return masterVolume;
}

void AudioListener::SetVolume(float value) {
    // std::clamp would let NaN through, so it is caught first.
    masterVolume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    AudioBackend::Current().SetMasterVolume(paused ? 0.0f : masterVolume);
}

bool AudioListener::pause() {
    return paused;
}

void AudioListener::SetPause(bool value) {
    paused = value;
    // The stored volume survives a pause: at 0.5, pausing sends 0 and resuming sends 0.5 again.
    AudioBackend::Current().SetMasterVolume(paused ? 0.0f : masterVolume);
}

// With several in one world, the one enabled first wins.
AudioListener* AudioListener::current() {
    World* w = World::current();
    for (AudioListener* l : Enabled())
        if (l->gameObject()->world() == w) return l;
    return nullptr;
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace engine
