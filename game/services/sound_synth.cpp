/*
 * Computes the game's sounds as mono float samples at kRate. Synthesize maps a name to a recipe; a
 * recipe fills a Buffer through Make, shapes oscillators and noise with Env, and scales the result
 * with Normalize. Noise starts from fixed seeds, so a clip comes out the same each time.
 * RegisterAll runs the recipes for the listed names and the music, either in full or for their
 * lengths only. That mode is a plain file-wide flag, so synthesis must not run on another thread
 * meanwhile.
 */
#include "game/services/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/audio/audio_clips.h"

using namespace engine;

namespace game {

namespace {

// One full turn in radians, so sin(kTau * f * t) takes f in Hz and t in seconds.
constexpr float kTau = 6.28318530718f;
constexpr float kRateF = static_cast<float>(SoundSynth::kRate);

// A linear congruential generator that relies on unsigned wrap-around at 32 bits. Each call
// advances the state, so the number and order of calls per sample shape the sound.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed) {}
    float operator()() {
        s = s * 1664525u + 1013904223u;
        // Dropping the weak low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23
        // gives 0 to just under 2, so the result runs from -1 to just under 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// One-pole low-pass; a coefficient from a cut-off in Hz.
struct LowPass {
    // The filter's memory between samples: each signal needs its own LowPass, fed in time order.
    float y = 0;
    float Step(float x, float cutoff) {
        // For a positive cutoff this lies between 0 and 1, so y moves part of the way to x and
        // never overshoots. It is worked out per sample because a recipe may sweep the cutoff.
        float a = 1.0f - std::exp(-kTau * cutoff / kRateF);
        y += a * (x - y);
        return y;
    }
};

using Buffer = std::vector<float>;

// Set while only the clips' lengths are wanted: every sound is made of silence, which costs
// nothing to compute and comes out exactly as long.
bool lengthsOnly = false;

// Calls f once per sample in rising time, which the recipes' stateful Noise and LowPass depend on.
Buffer Make(float seconds, const std::function<float(float t, int i)>& f) {
    int n = static_cast<int>(seconds * kRateF);
    Buffer b(static_cast<size_t>(n));
    // The vector is already zero-filled, so this is silence of the right length.
    if (lengthsOnly) return b;
    for (int i = 0; i < n; ++i) b[static_cast<size_t>(i)] = f(static_cast<float>(i) / kRateF, i);
    return b;
}

// Rises linearly to 1 over attack seconds, then falls by a factor of e every decay seconds. With
// attack 0.005 and decay 0.12, t = 0.125 gives exp(-1), about 0.37. Expects t >= 0, so callers
// subtract a sound's start first.
float Env(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// The phase counts cycles, not radians, and must not be negative, since fmod would keep the sign.
float Square(float phase) {
    return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}
// Climbs from -1 to just under 1 in each cycle: phase 2.25 gives 2 * 0.25 - 1 = -0.5.
float Saw(float phase) {
    return 2.0f * std::fmod(phase, 1.0f) - 1.0f;
}

// Notes one after another (equal length), each a soft sine-plus-octave tone.
Buffer Melody(const std::vector<float>& freqs, float noteLen, float decay, float tail = 0.3f) {
    // The tail lets the last note ring out: three notes of 0.08 s with a 0.2 s tail last 0.44 s.
    float total = noteLen * static_cast<float>(freqs.size()) + tail;
    return Make(total, [&](float t, int) {
        float out = 0;
        for (size_t k = 0; k < freqs.size(); ++k) {
            float start = noteLen * static_cast<float>(k);
            // Starts rise with k, so no later note sounds yet. Earlier notes stay in the sum and
            // ring on under the new one.
            if (t < start) break;
            float lt = t - start;
            float e = Env(lt, 0.005f, decay);
            out += e * (std::sin(kTau * freqs[k] * lt) * 0.7f + std::sin(kTau * freqs[k] * 2 * lt) * 0.2f);
        }
        return out * 0.5f;
    });
}

// Scales the buffer so that its loudest sample has the size peak: with a maximum of 1.6 and a peak
// of 0.8 everything is halved. Recipes can therefore mix layers with sums beyond 1.
void Normalize(Buffer& b, float peak, bool fadeOut = true) {
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    // A silent buffer, as in lengths-only mode, would otherwise be divided by zero.
    if (m > 0)
        for (float& v : b) v = v / m * peak;
    if (!fadeOut) return;
    // Fade the last 5 ms so nothing clicks at the end.
    size_t fade = std::min<size_t>(b.size(), static_cast<size_t>(kRateF * 0.005f));
    // Counts back from the end: i = 0 is the last sample and becomes exactly 0. The min above
    // covers buffers shorter than the fade.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

Buffer Engine() {
    // Whole cycles of every partial per second, so the loop has no seam.
    Noise n(7);
    LowPass lp;
    // Two seconds, keeping the second: the filter is settled, so the end meets the start.
    Buffer b = Make(2.0f, [&](float t, int) {
        // The partials run at 56, 112 and 28 Hz and the wobble at 8 Hz. An odd f would leave the
        // square, at f / 2, half a cycle short at the seam.
        float f = 56.0f;
        float wobble = 1.0f + 0.15f * std::sin(kTau * 8 * t);
        float v = Saw(f * t) * 0.5f + std::sin(kTau * 2 * f * t) * 0.3f + Square(f * 0.5f * t) * 0.15f;
        return lp.Step(v * wobble + n() * 0.15f, 400);
    });
    // Also runs on the silent buffer, so the length comes out as one second in both modes.
    b.erase(b.begin(), b.begin() + static_cast<long>(b.size() / 2));
    Normalize(b, 0.7f, false);  // a loop: no fade at the end
    return b;
}

// A filtered noise burst over a falling low tone. thump and crack are the decay times of the tone
// and the noise in seconds; cutoff is in Hz.
Buffer Gunshot(float len, float thump, float crack, uint32_t seed, float cutoff) {
    Noise n(seed);
    LowPass lp;
    Buffer b = Make(len, [&](float t, int) {
        float body = lp.Step(n(), cutoff) * Env(t, 0.001f, crack);
        // The phase is the frequency term times t, so the heard pitch is its derivative, 90 - 80 *
        // t / len: it falls from 90 to 10 Hz, not to 50.
        float low = std::sin(kTau * (90 - 40 * t / len) * t) * Env(t, 0.002f, thump);
        return body * 1.2f + low * 0.8f;
    });
    Normalize(b, 0.9f);
    return b;
}

// Three layers: an unfiltered crack, a dull boom, and an echo from 0.18 s on. Crack and boom each
// draw their own noise value per sample.
Buffer Sniper() {
    Noise n(11);
    LowPass lp;
    Buffer b = Make(0.8f, [&](float t, int) {
        float crack = n() * Env(t, 0.0005f, 0.02f);
        float boom = lp.Step(n(), 600) * Env(t, 0.002f, 0.12f);
        // Reads the filter output that the boom line has just updated, so it must follow it. It
        // takes lp.y without the boom's envelope, which has dropped to about 0.23 by then.
        float echo = t > 0.18f ? lp.y * 0.4f * Env(t - 0.18f, 0.01f, 0.2f) : 0;
        return crack + boom * 1.5f + echo;
    });
    Normalize(b, 0.95f);
    return b;
}

Buffer Rocket() {
    Noise n(13);
    LowPass lp;
    Buffer b = Make(1.2f, [&](float t, int) {
        // The hiss opens from 300 to 2800 Hz over the first 0.3 s, then stays there; at 0.15 s it
        // is 1550 Hz.
        float cutoff = 300 + 2500 * std::min(t / 0.3f, 1.0f);
        float e = Env(t, 0.05f, 0.5f);
        // With this phase the whistle's pitch is 120 + 400 * t, rising from 120 to 600 Hz over the
        // clip.
        return lp.Step(n(), cutoff) * e + std::sin(kTau * (120 + 200 * t) * t) * 0.2f * e;
    });
    Normalize(b, 0.85f);
    return b;
}

// A hollow pop with a short hiss: the grenade leaves the barrel.
Buffer GrenadeLaunch() {
    Noise n(43);
    LowPass lp;
    Buffer b = Make(0.45f, [&](float t, int) {
        // The pitch is 160 - 440 * t and reaches zero near 0.36 s, but by then the envelope has
        // cut the pop to about 0.002.
        float pop = std::sin(kTau * (160 - 220 * t) * t) * Env(t, 0.002f, 0.06f);
        float hiss = lp.Step(n(), 1200) * Env(t, 0.001f, 0.12f);
        return pop * 1.2f + hiss * 0.8f;
    });
    Normalize(b, 0.85f);
    return b;
}

// Metal on metal: a buzzing tooth rate over a bright ring; the drill is lower and rougher.
Buffer Grind(float teeth, float ring, uint32_t seed, float len) {
    Noise n(seed);
    LowPass lp;
    Buffer b = Make(len, [&](float t, int) {
        float buzz = Saw(teeth * t) * 0.5f + lp.Step(n(), 2500) * 0.6f;
        // Two ring tones a fifth apart: a ring of 2400 gives 2400 and 3600 Hz.
        float metal = std::sin(kTau * ring * t) * 0.3f + std::sin(kTau * ring * 1.5f * t) * 0.15f;
        // The decay scales with the clip: 0.25 s long gives 0.1 s.
        return (buzz + metal) * Env(t, 0.004f, len * 0.4f);
    });
    Normalize(b, 0.75f);
    return b;
}

Buffer Explosion() {
    Noise n(17);
    // One filter per layer, because a shared one would mix the memory of rumble and blast.
    LowPass lp, lp2;
    Buffer b = Make(1.8f, [&](float t, int) {
        float rumble = lp.Step(n(), 180) * Env(t, 0.005f, 0.5f);
        float blast = lp2.Step(n(), 1500) * Env(t, 0.001f, 0.08f);
        // A 180 Hz cutoff removes most of the noise's strength, hence the larger factor on the
        // rumble.
        return rumble * 2.5f + blast;
    });
    Normalize(b, 1.0f);
    return b;
}

// A sharp crack with a short roll: the rocket's small, close blast.
Buffer ExplosionRocket() {
    Noise n(43);
    LowPass lp, lp2;
    Buffer b = Make(1.2f, [&](float t, int) {
        float crack = lp2.Step(n(), 3500) * Env(t, 0.0005f, 0.04f);
        float roll = lp.Step(n(), 320) * Env(t, 0.004f, 0.28f);
        // The pitch falls as 70 - 60 * t; the 0.12 s decay silences it well before it nears zero.
        float thump = std::sin(kTau * (70 - 30 * t) * t) * Env(t, 0.002f, 0.12f);
        return crack * 1.2f + roll * 2.2f + thump * 0.9f;
    });
    Normalize(b, 0.95f);
    return b;
}

// A deep boom with a long rumble: the grenade's wide blast.
Buffer ExplosionGrenade() {
    Noise n(47);
    LowPass lp, lp2;
    Buffer b = Make(2.2f, [&](float t, int) {
        // The pitch falls as 48 - 36 * t and reaches zero at 1.33 s, when the envelope is down to
        // about 0.01.
        float boom = std::sin(kTau * (48 - 18 * t) * t) * Env(t, 0.004f, 0.3f);
        float rumble = lp.Step(n(), 140) * Env(t, 0.01f, 0.7f);
        float blast = lp2.Step(n(), 1100) * Env(t, 0.001f, 0.1f);
        return boom * 1.1f + rumble * 3.0f + blast;
    });
    Normalize(b, 1.0f);
    return b;
}

Buffer MetalHit(float base, uint32_t seed) {
    Noise n(seed);
    // Ratios that are not whole numbers make the partials clash like struck metal instead of
    // blending into one note.
    const float ratios[] = {1.0f, 1.52f, 2.33f, 3.17f, 4.41f};
    Buffer b = Make(0.5f, [&](float t, int) {
        // Higher partials are quieter and die sooner: k = 4 decays in 0.15 / 3 = 0.05 s at a
        // weight of 1 / 2.6, about 0.38.
        float v = 0;
        for (int k = 0; k < 5; ++k)
            v += std::sin(kTau * base * ratios[k] * t) * Env(t, 0.001f, 0.15f / (1 + k * 0.5f)) /
                 (1 + k * 0.4f);
        return v + n() * Env(t, 0.0005f, 0.01f) * 0.8f;
    });
    Normalize(b, 0.8f);
    return b;
}

Buffer Click() {
    // With a 6 ms decay the tone is down to about 0.001 when the 40 ms end.
    Buffer b = Make(0.04f, [](float t, int) { return std::sin(kTau * 2200 * t) * Env(t, 0.0005f, 0.006f); });
    Normalize(b, 0.6f);
    return b;
}

Buffer BlockPlaced() {
    Noise n(19);
    LowPass lp;
    Buffer b = Make(0.2f, [&](float t, int) {
        // f ends at 120, but since it is multiplied by t the heard pitch is 180 - 600 * t and ends
        // at 60 Hz.
        float f = 180 - 300 * t;
        return std::sin(kTau * f * t) * Env(t, 0.002f, 0.05f) + lp.Step(n(), 900) * Env(t, 0.001f, 0.02f);
    });
    Normalize(b, 0.8f);
    return b;
}

Buffer ErrorBuzz() {
    Buffer b = Make(0.35f, [](float t, int) {
        // Two bursts of 0.13 s with a gap of 0.05 s, then silence up to the end.
        bool on = t < 0.13f || (t > 0.18f && t < 0.31f);
        // 150 and 157 Hz beat against each other 7 times a second, which makes the buzz rough.
        return on ? Square(150 * t) * 0.5f + Square(157 * t) * 0.3f : 0.0f;
    });
    LowPass lp;
    // Filtered after the bursts are cut, so their hard edges are softened too, and before
    // Normalize, because filtering changes the peak.
    for (float& v : b) v = lp.Step(v, 2000);
    Normalize(b, 0.6f);
    return b;
}

Buffer NoMoney() {
    Buffer b = Make(0.45f, [](float t, int) {
        // f halves over the clip, from 440 to 220. As the phase is f * t, the heard pitch drops
        // further, to about 68 Hz.
        float f = 440 * std::pow(0.5f, t / 0.45f);
        return Square(f * t) * 0.4f * Env(t, 0.01f, 0.25f);
    });
    LowPass lp;
    for (float& v : b) v = lp.Step(v, 1800);
    Normalize(b, 0.6f);
    return b;
}

Buffer Cash() {
    Noise n(23);
    Buffer b = Make(0.6f, [&](float t, int) {
        float ka = n() * Env(t, 0.0005f, 0.015f) * 0.6f;
        float ching = 0;
        // The bell starts 0.06 s after the click and runs on its own time u, so its tones and
        // envelope begin at zero.
        if (t > 0.06f) {
            float u = t - 0.06f;
            ching = (std::sin(kTau * 2093 * u) + std::sin(kTau * 2637 * u) * 0.7f +
                     std::sin(kTau * 3136 * u) * 0.4f) *
                    Env(u, 0.002f, 0.18f);
        }
        return ka + ching * 0.5f;
    });
    Normalize(b, 0.75f);
    return b;
}

Buffer LootBox() {
    Noise n(29);
    Buffer b = Make(1.1f, [&](float t, int) {
        float v = 0;
        for (int k = 0; k < 8; ++k) {
            float start = k * 0.09f;
            if (t < start) break;
            float u = t - start;
            // Each of the eight notes is 2^(1/6), two semitones, above the last: from 880 Hz to
            // about 1976 Hz, which starts at 0.63 s.
            float f = 880 * std::pow(2.0f, static_cast<float>(k) / 6.0f);
            v += std::sin(kTau * f * u) * Env(u, 0.002f, 0.12f);
        }
        return v * 0.4f + n() * 0.03f * Env(t, 0.01f, 0.6f);
    });
    Normalize(b, 0.7f);
    return b;
}

// The garage's background loop: four chords (A minor, F, C, G) as soft arpeggios, two
// seconds each, quiet enough to sit under the menu's sounds.
Buffer MusicLoop() {
    constexpr float kNote = 0.25f;  // seconds per arpeggio note
    const float chords[4][4] = {
        {220.0f, 261.6f, 329.6f, 440.0f},
        {174.6f, 220.0f, 261.6f, 349.2f},
        {130.8f, 196.0f, 261.6f, 329.6f},
        {196.0f, 246.9f, 293.7f, 392.0f},
    };
    const float bars = 4, notesPerBar = 8;
    // 4 bars of 8 notes of 0.25 s make 8 seconds.
    Buffer b = Make(bars * notesPerBar * kNote, [&](float t, int) {
        float v = 0;
        const int note = static_cast<int>(t / kNote);
        // The sounding note and the two before it, still ringing.
        for (int k = std::max(0, note - 2); k <= note; ++k) {
            const int bar = (k / static_cast<int>(notesPerBar)) % 4;
            const int step = k % static_cast<int>(notesPerBar);
            // Indices into the chord, up and back down. For k = 19 the bar is 2 and the step 3, so
            // it plays chords[2][3], 329.6 Hz.
            const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
            const float f = chords[bar][order[step]];
            const float u = t - static_cast<float>(k) * kNote;
            v += (std::sin(kTau * f * u) * 0.6f + std::sin(kTau * 2 * f * u) * 0.15f) * Env(u, 0.01f, 0.35f);
        }
        // A low root under each bar.
        const int bar = static_cast<int>(t / (notesPerBar * kNote)) % 4;
        const float barT = std::fmod(t, notesPerBar * kNote);
        // Half the chord's first note, 110 Hz in the first bar. The sine's phase runs on t and
        // jumps when the bar changes, but the envelope restarts from 0 there and hides it.
        v += std::sin(kTau * chords[bar][0] * 0.5f * t) * 0.25f * Env(barT, 0.05f, 1.2f);
        return v;
    });
    // The end fade stays on for this loop: the clip starts at 0 as well, so the seam joins two
    // silent points.
    Normalize(b, 0.35f);
    return b;
}

// An unknown name gives an empty buffer, which SoundSynth::Make turns into null. A new sound needs
// a branch here and an entry in Names, or RegisterAll will not make it.
Buffer Synthesize(std::string_view name) {
    if (name == "engine") return Engine();
    if (name == "machinegun") return Gunshot(0.15f, 0.03f, 0.025f, 3, 3000);
    if (name == "sniper") return Sniper();
    if (name == "rocket") return Rocket();
    if (name == "explosion") return Explosion();
    if (name == "grenade_launch") return GrenadeLaunch();
    if (name == "saw_hit") return Grind(180, 2400, 47, 0.25f);
    if (name == "drill_hit") return Grind(95, 1300, 53, 0.3f);
    if (name == "explosion_rocket") return ExplosionRocket();
    if (name == "explosion_grenade") return ExplosionGrenade();
    if (name == "metal_hit_1") return MetalHit(420, 31);
    if (name == "metal_hit_2") return MetalHit(560, 37);
    if (name == "metal_hit_3") return MetalHit(730, 41);
    if (name == "click") return Click();
    if (name == "block_placed") return BlockPlaced();
    if (name == "error") return ErrorBuzz();
    if (name == "no_money") return NoMoney();
    if (name == "cash") return Cash();
    if (name == "sale") {
        Buffer b = Melody({784, 988, 1175}, 0.08f, 0.12f, 0.2f);
        Normalize(b, 0.7f);
        return b;
    }
    if (name == "mission_start") {
        Buffer b = Melody({392, 494, 587, 784}, 0.14f, 0.2f, 0.4f);
        Normalize(b, 0.7f);
        return b;
    }
    if (name == "mission_complete") {
        Buffer b = Melody({523, 659, 784, 1047, 784, 1047}, 0.16f, 0.3f, 0.6f);
        Normalize(b, 0.75f);
        return b;
    }
    if (name == "mission_lose") {
        Buffer b = Melody({392, 370, 349, 262}, 0.28f, 0.35f, 0.6f);
        Normalize(b, 0.7f);
        return b;
    }
    if (name == "loot_box") return LootBox();
    return {};
}

}  // namespace

// The list RegisterAll walks. The music loop is not in it, as MakeMusic builds that separately.
const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> names = {"engine",
                                                   "machinegun",
                                                   "sniper",
                                                   "rocket",
                                                   "explosion",
                                                   "metal_hit_1",
                                                   "metal_hit_2",
                                                   "metal_hit_3",
                                                   "click",
                                                   "block_placed",
                                                   "error",
                                                   "no_money",
                                                   "cash",
                                                   "sale",
                                                   "mission_start",
                                                   "mission_complete",
                                                   "mission_lose",
                                                   "loot_box",
                                                   "grenade_launch",
                                                   "saw_hit",
                                                   "drill_hit",
                                                   "explosion_rocket",
                                                   "explosion_grenade"};
    return names;
}

AudioClipPtr SoundSynth::MakeMusic() {
    return AudioClip::FromSamples(kMusicName, MusicLoop(), kRate, 1);
}

AudioClipPtr SoundSynth::Make(std::string_view name) {
    Buffer b = Synthesize(name);
    if (b.empty()) return nullptr;
    return AudioClip::FromSamples(std::string(name), std::move(b), kRate, 1);
}

int SoundSynth::RegisterAll(Samples samples) {
    // Must be set before the first Make call below, since the recipes read the flag while they
    // run.
    lengthsOnly = samples == Samples::LengthsOnly;
    int n = 0;
    const auto keep = [samples](AudioClipPtr clip) -> AudioClipPtr {
        if (!clip || samples == Samples::Synthesised) return clip;
        // Only the name, length, frequency and channel count are carried over from the silent
        // clip.
        return AudioClip::Create(clip->name, clip->length, clip->frequency, clip->channels);
    };
    for (const auto& name : Names())
        if (auto clip = keep(Make(name)); clip && AudioClips::Register(clip)) ++n;
    // Registered like the others but left out of the returned count.
    AudioClips::Register(keep(MakeMusic()));
    // Without this reset, later calls to Make or MakeMusic would return silent clips.
    lengthsOnly = false;
    return n;
}

}  // namespace game
