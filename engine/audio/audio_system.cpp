/*
 * Ties sources to their world's frame: each world gets an AudioSystem when one is first asked for,
 * and it holds non-owning pointers to the enabled sources.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem* AudioSystem::For(World& world) {
    if (auto* s = world.GetSystem<AudioSystem>()) return s;
    auto owned = std::make_unique<AudioSystem>();
    // Taken before the move, which hands ownership to the world.
    AudioSystem* raw = owned.get();
    world.AdoptSystem(std::move(owned));
    return raw;
}

AudioSystem* AudioSystem::current() {
    World* w = World::current();
    return w ? For(*w) : nullptr;
}

void AudioSystem::Add(AudioSource* s) {
    // A source listed twice would be synced twice a frame.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    std::erase(sources_, s);
}

void AudioSystem::AfterUpdate() {
    AudioBackend& b = AudioBackend::Current();
    if (AudioListener* l = AudioListener::current()) {
        const Transform& t = l->gameObject()->transform();
        b.SetListener(t.position(), t.rotation());
    }
    // Time moves before the Sync calls, so a voice that ends in this frame is also dropped in it.
    // During a pause Advance is skipped, but sources still sync.
    if (!AudioListener::pause()) b.Advance(Time::deltaTime);
    auto sources = sources_;  // Sync never removes, but a backend callback might
    for (AudioSource* s : sources) s->Sync();
}

}  // namespace engine
