#pragma once
// The ears of the scene (usually on the main camera) and the master volume.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master volume in [0, 1], applied by the backend to every voice.
    static float volume();
    static void SetVolume(float value);  // clamped; NaN reads as 0
    static bool pause();
    static void SetPause(bool value);

    // The enabled listener of the current world, or null.
    static AudioListener* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
