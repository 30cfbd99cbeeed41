/*
 * Runs audio sources against the null backend and checks what they report: whether they play,
 * where they are in the clip and what the play log has counted. Time moves only when a test runs
 * the world, so clip positions follow from simulated seconds and pitch. Backend, play log, master
 * volume and clip registry are static, which is why the fixture resets them around each test.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_play_log.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        AudioBackend::Set(nullptr);
        AudioPlayLog::Clear();
        source = GameObject::Create("Motor")->AddComponent<AudioSource>();
    }
    ~AudioTest() override {
        AudioListener::SetVolume(1);
        AudioClips::Clear();
    }
    // Constructed before the constructor body runs, so GameObject::Create there already has a
    // world.
    World world;
    AudioSource* source = nullptr;
    AudioClipPtr shot = AudioClip::Create("shot", 0.5f);
    AudioClipPtr motor = AudioClip::Create("motor", 1.0f);
};

TEST_F(AudioTest, ClipEndsByItselfAtPitchScaledTime) {
    source->clip = motor;
    source->SetPitch(2);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.25 s at pitch 2 moves the clip by 0.5 s. The tolerance of 0.04 leaves room for a whole
    // 1/60 s frame at that pitch, about 0.033 s.
    world.RunSeconds(0.25f);
    EXPECT_NEAR(source->time(), 0.5f, 0.04f);
    world.RunSeconds(0.3f);  // 0.55 s at pitch 2 passes the 1 s clip
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioPlayLog::Count("motor"), 1);
}

TEST_F(AudioTest, LoopKeepsPlayingUntilStopped) {
    source->clip = motor;
    source->loop = true;
    source->Play();
    // 2.5 s through a 1 s loop is two and a half rounds, so time() reads 0.5 and not 2.5.
    world.RunSeconds(2.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.04f);
    source->Pause();
    world.RunSeconds(1);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.5f, 0.04f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioTest, OneShotsOverlapAndAreCounted) {
    source->PlayOneShot(shot, 0.5f);
    world.RunSeconds(0.2f);
    // The first shot runs from 0 to 0.5 s and this one from 0.2 to 0.7 s: both sound now, one is
    // left at 0.6 s and none at 0.8 s.
    source->PlayOneShot(shot);
    EXPECT_EQ(source->playingOneShots(), 2);
    EXPECT_TRUE(source->isPlaying());
    world.RunSeconds(0.4f);  // the first has ended, the second has not
    EXPECT_EQ(source->playingOneShots(), 1);
    world.RunSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(AudioPlayLog::Count("shot"), 2);
    EXPECT_TRUE(AudioPlayLog::recent()[0].oneShot);
    EXPECT_FLOAT_EQ(AudioPlayLog::recent()[0].volume, 0.5f);
    EXPECT_EQ(AudioPlayLog::recent()[0].source, "Motor");
    source->PlayOneShot(nullptr);
    EXPECT_EQ(AudioPlayLog::total(), 2);
}

TEST_F(AudioTest, InactiveSourcesAreSilentAndStopWhenDisabled) {
    source->clip = motor;
    source->loop = true;
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Both calls on an inactive source do nothing, not even in the log: the total stays at the one
    // play from before.
    source->Play();
    source->PlayOneShot(shot);
    EXPECT_EQ(AudioPlayLog::total(), 1);
    auto* awake = GameObject::Create("Music");
    auto* music = awake->AddComponent<AudioSource>();
    EXPECT_FALSE(music->isPlaying());  // no clip yet when it woke
    auto* auto2 = GameObject::Create("Ambience");
    auto2->SetActive(false);
    // Added to an inactive object, the source has not woken yet, so clip and playOnAwake can still
    // be set before SetActive(true) starts it.
    auto* amb = auto2->AddComponent<AudioSource>();
    amb->clip = motor;
    amb->playOnAwake = true;
    auto2->SetActive(true);
    EXPECT_TRUE(amb->isPlaying());
}

TEST_F(AudioTest, MasterVolumeAndRegistry) {
    AudioListener::SetVolume(0.75f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.75f);
    auto& backend = dynamic_cast<NullAudioBackend&>(AudioBackend::Current());
    EXPECT_FLOAT_EQ(backend.masterVolume(), 0.75f);
    // Volumes are held between 0 and 1: 2 becomes 1, and NaN, for which every ordered comparison
    // is false, becomes 0.
    AudioListener::SetVolume(2);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);

    EXPECT_FALSE(AudioClips::Register(nullptr));
    EXPECT_FALSE(AudioClips::Register(AudioClip::Create("", 1)));
    EXPECT_TRUE(AudioClips::Register(shot));
    EXPECT_EQ(AudioClips::Get("shot"), shot);
    EXPECT_EQ(AudioClips::Get("none"), nullptr);
    // 44100 samples over 2 channels are 22050 per channel, which at 22050 per second last 1 s.
    auto pcm = AudioClip::FromSamples("beep", std::vector<float>(22050 * 2), 22050, 2);
    EXPECT_FLOAT_EQ(pcm->length, 1.0f);
    EXPECT_EQ(AudioClip::Create("x", -3)->length, 0);
}

}  // namespace
}  // namespace engine
