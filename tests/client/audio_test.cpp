#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_clips.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/audio/synth/sound_synth.h"

using namespace engine;

TEST(SoundSynth, EveryNamedClipIsAudibleBoundedAndRepeatable) {
    AudioClips::Clear();
    EXPECT_EQ(SoundSynth::RegisterAll(), 18);
    for (const auto& name : SoundSynth::Names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length, 0.02f);
        EXPECT_LT(clip->length, 3.0f);
        float peak = 0;
        double energy = 0;
        for (float v : clip->samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            energy += v * v;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(energy / clip->samples.size(), 1e-4);
    }
    EXPECT_EQ(SoundSynth::Make("explosion")->samples, SoundSynth::Make("explosion")->samples);
    EXPECT_NE(SoundSynth::Make("metal_hit_1")->samples, SoundSynth::Make("metal_hit_2")->samples);
    EXPECT_FALSE(SoundSynth::Make("trumpet"));
}

TEST(SoundSynth, EngineLoopJoinsWithoutAJump) {
    auto clip = SoundSynth::Make("engine");
    const auto& s = clip->samples;
    EXPECT_LT(std::abs(s.back() - s.front()), 0.1f);
}

TEST(OpenAlBackend, PlaysOneShotsAndLoopsOnTheNullDevice) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto backend = CreateOpenAlBackend();
    if (!backend) GTEST_SKIP() << "OpenAL Soft could not open its null device";
    auto click = SoundSynth::Make("click");
    auto engineLoop = SoundSynth::Make("engine");
    VoiceParams once;
    VoiceParams loop;
    loop.loop = true;
    loop.pitch = 1.5f;
    VoiceId a = backend->Start(click, once, 0);
    VoiceId b = backend->Start(engineLoop, loop, 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(backend->Start(AudioClip::Create("silent", 1.0f), once, 0), 0u) << "a clip without samples";
    EXPECT_EQ(backend->Start(nullptr, once, 0), 0u);
    backend->SetMasterVolume(0.5f);
    backend->SetListener({1, 2, 3}, Quaternion(1, 0, 0, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    backend->Advance(0.3f);
    EXPECT_FALSE(backend->IsPlaying(a)) << "the click is over";
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->SetTime(b, 0.5f);
    EXPECT_NEAR(backend->Time(b), 0.5f, 0.1f);
    backend->Stop(b);
    EXPECT_FALSE(backend->IsPlaying(b));
}
