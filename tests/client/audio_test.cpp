/*
 * Runs the OpenAL backend through starting, timing and stopping voices on a device that needs no
 * sound hardware, using synthesized clips.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_clips.h"
#include "engine/audio/openal/openal_backend.h"
#include "game/services/sound_synth.h"

using namespace engine;

using namespace game;

TEST(OpenAlBackend, PlaysOneShotsAndLoopsOnTheNullDevice) {
    // Must be set before the backend is created, because OpenAL Soft reads it when it loads its
    // drivers.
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
    // Zero means that no voice started. These checks end the test on failure, since the later ones
    // need both voices.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(backend->Start(AudioClip::Create("silent", 1.0f), once, 0), 0u) << "a clip without samples";
    EXPECT_EQ(backend->Start(nullptr, once, 0), 0u);
    backend->SetMasterVolume(0.5f);
    backend->SetListener({1, 2, 3}, Quaternion(1, 0, 0, 0));
    // The device plays in real time, so the test waits, then advances the backend by the same 0.3
    // s.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    backend->Advance(0.3f);
    EXPECT_FALSE(backend->IsPlaying(a)) << "the click is over";
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->SetTime(b, 0.5f);
    // The tolerance allows for playback going on between setting and reading the time.
    EXPECT_NEAR(backend->Time(b), 0.5f, 0.1f);
    backend->Stop(b);
    EXPECT_FALSE(backend->IsPlaying(b));
}
