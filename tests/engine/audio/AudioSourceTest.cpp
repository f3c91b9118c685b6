/*
 * Drives an AudioSource inside a real scene and reads the outcome from a recording device, through
 * its event list and the state it keeps per voice. SetUp hands the device to the global Audio,
 * then Load builds a scene with one object and runs the configure hook on its source. Settings
 * that must be there when the scene wakes go in the hook before Load; the rest are changed on the
 * source afterwards. Device time moves by explicit calls, so no test waits for a clip to play out.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "tests/support/SteadyClip.h"

using namespace engine;

namespace {

AudioClip Clip(const char* name, float seconds) { return engine::testing::SteadyClip(name, seconds, 0.1f); }

class AudioSourceTest : public ::testing::Test {
protected:
    AudioClip music = Clip("music", 2.0f);
    AudioClip shot = Clip("shot", 0.3f);
    RecordingAudioDevice device;
    // Declared after the clips and the device, so it is destroyed before them: sources in its
    // scene point at those clips.
    Engine engine;
    AudioSource* source = nullptr;
    GameObject* object = nullptr;
    std::function<void(AudioSource&)> configure = [](AudioSource&) {};

    void SetUp() override { Audio::SetDevice(&device); }
    void TearDown() override { Audio::SetDevice(nullptr); }

    // Fills source and object, which stay null until this has run. The hook runs while the scene
    // is still being built, early enough for playOnAwake to count.
    void Load() {
        SceneManager::Register("AudioTest", [this](Scene& scene) {
            object = &scene.CreateObject("Speaker");
            source = &object->AddComponent<AudioSource>();
            configure(*source);
        });
        engine.scenes().LoadNow("AudioTest");
    }
    // Takes the first event for the clip, so later plays on other voices are not seen; -1 means it
    // never reached the device.
    int VoiceOf(const char* clip) const {
        for (const AudioEvent& e : device.events())
            if (e.clip == clip) return e.voice;
        return -1;
    }
};

}  // namespace

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWithTheSourceSettings) {
    configure = [this](AudioSource& s) {
        s.clip = &music;
        s.loop = true;
        s.playOnAwake = true;
        s.SetVolume(0.4f);
        s.SetPitch(0.8f);
    };
    Load();
    const int voice = VoiceOf("music");
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(device.IsLooping(voice));
    EXPECT_FLOAT_EQ(device.Volume(voice), 0.4f);
    EXPECT_FLOAT_EQ(device.Pitch(voice), 0.8f);
    // Five seconds is two and a half rounds of the 2 s clip, so only a loop can still be playing.
    device.Advance(5.0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchVolumeAndMuteReachThePlayingSoundAtOnce) {
    Load();
    source->clip = &music;
    source->Play();
    source->PlayOneShot(shot, 0.5f);
    const int voice = VoiceOf("music");
    source->SetPitch(1.4f);
    source->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(device.Pitch(voice), 1.4f);
    EXPECT_FLOAT_EQ(device.Volume(voice), 0.6f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(device.Volume(voice), 0.0f);
    // No second SetVolume follows, so the 0.6 has to survive the mute.
    source->SetMute(false);
    EXPECT_FLOAT_EQ(device.Volume(voice), 0.6f);
    EXPECT_EQ(device.ActiveOneShots(voice), 1);
}

TEST_F(AudioSourceTest, ACopyHasItsOwnVoiceAndDestroyingAnObjectFreesIt) {
    configure = [this](AudioSource& s) { s.clip = &shot; };
    Load();
    source->Play();
    GameObject& copy = Object::Instantiate(*object);
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    copied->Play();
    EXPECT_EQ(device.voiceCount(), 2);
    Object::Destroy(copy);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(device.voiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingIsSilentAndHarmless) {
    Audio::SetDevice(nullptr);
    Load();
    source->clip = &music;
    source->Play();
    source->PlayOneShot(shot);
    source->SetPitch(2.0f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Audio::SetDevice(&device);  // a device arriving later is used from the next call on
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The pitch was set while there was no device, so the source must have remembered it and
    // passed it on.
    EXPECT_FLOAT_EQ(device.Pitch(VoiceOf("music")), 2.0f);
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsItsSound) {
    configure = [this](AudioSource& s) {
        s.clip = &music;
        s.loop = true;
    };
    Load();
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}
