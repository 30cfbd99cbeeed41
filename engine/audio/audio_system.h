#pragma once
// Moves sound along with the frame: after Update it advances the backend by the frame's
// game time and pushes every source's volume, pitch and position.
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public WorldSystem {
public:
    static AudioSystem* For(World& world);  // made on first use
    static AudioSystem* current();

    void AfterUpdate() override;

private:
    friend class AudioSource;
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
