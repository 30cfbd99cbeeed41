#pragma once
// The game's sounds, synthesised at start-up instead of shipped as files: engine loop,
// shots, explosions, hits and the menu and mission cues. Deterministic: the same samples
// on every run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

class SoundSynth {
public:
    static constexpr int kRate = 44100;
    // "engine", "machinegun", "sniper", "rocket", "explosion", "metal_hit_1".."3", "click",
    // "block_placed", "error", "no_money", "cash", "sale", "mission_start",
    // "mission_complete", "mission_lose", "loot_box", "grenade_launch", "saw_hit", "drill_hit",
    // "explosion_rocket", "explosion_grenade".
    static const std::vector<std::string>& Names();
    static engine::AudioClipPtr Make(std::string_view name);  // null for an unknown name
    static constexpr const char* kMusicName = "music";
    // The garage's background music, an 8 s loop (kept apart from the short effects above).
    static engine::AudioClipPtr MakeMusic();
    // Whether the registered clips carry their samples, or only their lengths (for a run
    // nobody hears: the rules still time things by them).
    enum class Samples { Synthesised, LengthsOnly };
    // Makes every clip and the music and registers them with AudioClips; returns how many
    // effects.
    static int RegisterAll(Samples samples = Samples::Synthesised);
};

}  // namespace game
