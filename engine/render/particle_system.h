#pragma once
// Particle emitter. Simulated headless (counts and positions are real without a window);
// the renderer draws the live particles as camera-facing, additive or blended quads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

struct ParticleSettings {
    float duration = 1.0f;  // one emission cycle
    bool looping = false;
    bool playOnAwake = false;
    float rateOverTime = 0;  // particles a second while playing
    int burstCount = 0;      // emitted at the start of each cycle
    int maxParticles = 500;
    float startLifetimeMin = 0.5f, startLifetimeMax = 1.0f;
    float startSpeedMin = 1.0f, startSpeedMax = 2.0f;
    float startSizeMin = 0.2f, startSizeMax = 0.4f;
    float endSizeFactor = 1.0f;  // size at death relative to start
    Color startColor = Color::White();
    Color endColor = Color{1, 1, 1, 0};
    float coneAngle = 25.0f;  // degrees around the object's forward; 180 = sphere
    float gravity = 0;        // multiplier of -9.81 along Y
    float drag = 0;           // velocity lost per second, fraction
    bool additive = true;     // glow (fire, flashes) versus blended (smoke)
};

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 0.3f;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(std::string_view preset);

    ParticleSettings settings;
    std::string preset;

    // Presets: "muzzle_flash", "sparks", "explosion", "booster_flame", "smoke". False for an
    // unknown name (settings unchanged).
    bool ApplyPreset(std::string_view name);
    static bool FindPreset(std::string_view name, ParticleSettings& out);

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear();
    void Simulate(float dt);  // advances by hand (tests, icons); Update calls it with deltaTime
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    void Awake() override;
    void Update() override;
    void Inspect(Inspector& out) const override;
    std::string TypeName() const override { return "ParticleSystem"; }

private:
    float Rand();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x2545F491u;  // own stream: effects never shift the game's random numbers
};

}  // namespace engine
