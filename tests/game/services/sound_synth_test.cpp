// The game's sounds are made, not shipped: every named clip exists, is audible, stays within
// range and comes out the same on every run.
#include "game/services/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clips.h"

using namespace engine;

using namespace game;

TEST(SoundSynth, EveryNamedClipIsAudibleBoundedAndRepeatable) {
    AudioClips::Clear();
    // The count pins the full set of clips. Adding or removing one means changing it here and in
    // the lengths-only test below.
    EXPECT_EQ(SoundSynth::RegisterAll(), 23);
    for (const auto& name : SoundSynth::Names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClips::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length, 0.02f);
        EXPECT_LT(clip->length, 3.0f);
        float peak = 0;
        double energy = 0;
        for (float v : clip->samples) {
            // Checked first because std::max(peak, NaN) returns peak, so a NaN sample would leave
            // the peak looking normal.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            energy += v * v;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // Mean square, so the clip's length does not matter. A single loud click in a silent clip
        // would pass the peak check but fail this one.
        EXPECT_GT(energy / clip->samples.size(), 1e-4);
    }
    // Two separate syntheses must agree sample for sample, while the numbered variants of a sound
    // must differ. An unknown name gives an empty pointer.
    EXPECT_EQ(SoundSynth::Make("explosion")->samples, SoundSynth::Make("explosion")->samples);
    EXPECT_NE(SoundSynth::Make("metal_hit_1")->samples, SoundSynth::Make("metal_hit_2")->samples);
    EXPECT_FALSE(SoundSynth::Make("trumpet"));
}

// A run nobody hears registers every clip as long as the heard one, with no samples made.
TEST(SoundSynth, LengthsOnlyClipsLastAsLongAsTheSynthesisedOnes) {
    AudioClips::Clear();
    SoundSynth::RegisterAll();
    std::vector<AudioClipPtr> heard;
    // These pointers are taken before the registry is cleared, so both sets can be compared.
    for (const auto& name : AudioClips::Names()) heard.push_back(AudioClips::Get(name));
    AudioClips::Clear();
    EXPECT_EQ(SoundSynth::RegisterAll(SoundSynth::Samples::LengthsOnly), 23);
    ASSERT_EQ(AudioClips::Names().size(), heard.size());
    for (const AudioClipPtr& clip : heard) {
        SCOPED_TRACE(clip->name);
        AudioClipPtr silent = AudioClips::Get(clip->name);
        ASSERT_TRUE(silent);
        // Exact equality, with no tolerance: anything timed by a clip's length must run the same
        // whether or not sound is made.
        EXPECT_EQ(silent->length, clip->length);
        EXPECT_EQ(silent->frequency, clip->frequency);
        EXPECT_TRUE(silent->samples.empty());
    }
    EXPECT_FALSE(SoundSynth::Make("click")->samples.empty()) << "later clips are synthesised again";
    // Leaves no silent clips registered for the tests that follow.
    AudioClips::Clear();
}

TEST(SoundSynth, EngineLoopJoinsWithoutAJump) {
    auto clip = SoundSynth::Make("engine");
    const auto& s = clip->samples;
    // The loop plays its first sample straight after its last, so a large step between them would
    // be heard as a click at each turn.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.1f);
}
