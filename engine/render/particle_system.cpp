/*
 * Emits particles and moves them through time, driven by settings that a named preset can fill.
 * Play starts a cycle with a burst; Update passes the frame time to Simulate, which ages and moves
 * the particles, removes the dead and then emits what the rate and the cycle call for. Emit
 * appends to the one particle list until maxParticles is reached. SizeOf and ColorOf work out a
 * particle's look from its age and the current settings.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// One burst of 6 and no rate. Lifetimes can outlast the 0.05 s cycle, so particles may remain
// after playing ends.
ParticleSettings MuzzleFlash() {
    ParticleSettings s;
    s.duration = 0.05f;
    s.burstCount = 6;
    s.startLifetimeMin = 0.04f, s.startLifetimeMax = 0.08f;
    s.startSpeedMin = 2, s.startSpeedMax = 5;
    s.startSizeMin = 0.25f, s.startSizeMax = 0.45f;
    s.endSizeFactor = 1.6f;
    s.startColor = {1.0f, 0.85f, 0.4f, 1};
    s.endColor = {1.0f, 0.4f, 0.1f, 0};
    s.coneAngle = 12;
    return s;
}
// A wide cone with full gravity makes the sparks arc downwards while they shrink to half size.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.duration = 0.1f;
    s.burstCount = 14;
    s.startLifetimeMin = 0.2f, s.startLifetimeMax = 0.5f;
    s.startSpeedMin = 3, s.startSpeedMax = 8;
    s.startSizeMin = 0.04f, s.startSizeMax = 0.08f;
    s.endSizeFactor = 0.5f;
    s.startColor = {1.0f, 0.9f, 0.5f, 1};
    s.endColor = {1.0f, 0.3f, 0.0f, 0};
    s.coneAngle = 70;
    s.gravity = 1;
    return s;
}
// The 180 degree cone throws particles in all directions; strong drag soon slows them, and the
// negative gravity lets them drift up.
ParticleSettings Explosion() {
    ParticleSettings s;
    s.duration = 0.3f;
    s.burstCount = 60;
    s.maxParticles = 200;
    s.startLifetimeMin = 0.4f, s.startLifetimeMax = 1.1f;
    s.startSpeedMin = 2, s.startSpeedMax = 9;
    s.startSizeMin = 0.6f, s.startSizeMax = 1.4f;
    s.endSizeFactor = 2.5f;
    s.startColor = {1.0f, 0.75f, 0.3f, 1};
    s.endColor = {0.25f, 0.22f, 0.2f, 0};
    s.coneAngle = 180;
    s.drag = 2.5f;
    s.gravity = -0.1f;
    return s;
}
// A steady stream without bursts: 80 a second living 0.175 s on average keeps about 14 alive.
ParticleSettings BoosterFlame() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.rateOverTime = 80;
    s.startLifetimeMin = 0.1f, s.startLifetimeMax = 0.25f;
    s.startSpeedMin = 4, s.startSpeedMax = 7;
    s.startSizeMin = 0.2f, s.startSizeMax = 0.35f;
    s.endSizeFactor = 0.3f;
    s.startColor = {0.6f, 0.8f, 1.0f, 1};
    s.endColor = {1.0f, 0.4f, 0.1f, 0};
    s.coneAngle = 8;
    return s;
}
ParticleSettings Smoke() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.rateOverTime = 12;
    s.startLifetimeMin = 1.0f, s.startLifetimeMax = 2.0f;
    s.startSpeedMin = 0.5f, s.startSpeedMax = 1.2f;
    s.startSizeMin = 0.4f, s.startSizeMax = 0.7f;
    s.endSizeFactor = 3;
    s.startColor = {0.3f, 0.3f, 0.3f, 0.6f};
    s.endColor = {0.5f, 0.5f, 0.5f, 0};
    s.coneAngle = 20;
    s.gravity = -0.05f;
    // Additive drawing can only brighten what is behind it, so grey smoke has to be blended.
    s.additive = false;
    return s;
}

}  // namespace

ParticleSystem::ParticleSystem(std::string_view name) {
    ApplyPreset(name);
}

// Writes out only on a match, which lets ApplyPreset pass its live settings directly.
bool ParticleSystem::FindPreset(std::string_view name, ParticleSettings& out) {
    if (name == "muzzle_flash")
        out = MuzzleFlash();
    else if (name == "sparks")
        out = Sparks();
    else if (name == "explosion")
        out = Explosion();
    else if (name == "booster_flame")
        out = BoosterFlame();
    else if (name == "smoke")
        out = Smoke();
    else
        return false;
    return true;
}

// Live particles keep their speed and start size but take on the new colours at once, since
// ColorOf reads the settings.
bool ParticleSystem::ApplyPreset(std::string_view name) {
    if (!FindPreset(name, settings)) return false;
    preset = std::string(name);
    return true;
}

// Xorshift generator: the state must start nonzero, as zero would repeat forever. The low 24 bits
// fit a float exactly, so results run from 0 to 1, both included.
float ParticleSystem::Rand() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A call while playing changes nothing; Stop has to come first to restart the cycle.
    if (!playing_) {
        playing_ = true;
        cycleTime_ = 0;
        emitDebt_ = 0;
        Emit(settings.burstCount);
    }
}

// Without clear, the live particles play out their lifetimes, because Simulate still moves them.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform* t = transform();
    // Particles start in world space, so they do not follow the object once emitted.
    Vector3 origin = t ? t->position() : Vector3(0);
    Quaternion rot = t ? t->rotation() : math::Identity();
    for (int i = 0; i < count && particleCount() < settings.maxParticles; ++i) {
        // Direction inside the cone around forward.
        float maxA = math::Clamp(settings.coneAngle, 0, 180) * math::Deg2Rad;
        // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
        // At 180 degrees cosA runs from 1 to -1, the whole sphere; at 0 it stays 1, straight
        // ahead.
        float cosA = 1 - Rand() * (1 - std::cos(maxA));
        // The max stops rounding from putting a negative number under the root.
        float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
        float phi = Rand() * 2 * math::Pi;
        Vector3 local(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
        Particle p;
        p.position = origin;
        p.velocity =
            rot * local * math::LerpUnclamped(settings.startSpeedMin, settings.startSpeedMax, Rand());
        // The floor keeps age / lifetime in SizeOf and ColorOf from dividing by zero.
        p.lifetime = std::max(
            0.01f, math::LerpUnclamped(settings.startLifetimeMin, settings.startLifetimeMax, Rand()));
        p.startSize = math::LerpUnclamped(settings.startSizeMin, settings.startSizeMax, Rand());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Without the floor a long step would reverse the motion: drag 2.5 with dt 0.5 gives -0.25.
    const float drag = std::max(0.0f, 1 - settings.drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= 9.81f * settings.gravity * dt;
        p.velocity *= drag;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    // Carries fractions between steps: at 12 a second and dt 0.05 the debt is 0.6 and nothing
    // comes out, then 1.2, which emits one and leaves 0.2.
    emitDebt_ += settings.rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ += dt;
    if (cycleTime_ >= settings.duration) {
        if (settings.looping) {
            // Keeps the overshoot so cycles do not drift: 1.03 with a duration of 1 becomes 0.03.
            // The minimum avoids fmod by zero.
            cycleTime_ = std::fmod(cycleTime_, std::max(settings.duration, 0.001f));
            Emit(settings.burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = math::Clamp01(p.age / p.lifetime);
    // With endSizeFactor 3, a start size of 0.5 is 1.0 at half the lifetime.
    return p.startSize * math::LerpUnclamped(1.0f, settings.endSizeFactor, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = math::Clamp01(p.age / p.lifetime);
    const Color& a = settings.startColor;
    const Color& b = settings.endColor;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void ParticleSystem::Inspect(Inspector& out) const {
    out.Field("preset", std::string_view(preset));
    out.Field("isPlaying", playing_);
    out.Field("particleCount", particleCount());
}

}  // namespace engine
