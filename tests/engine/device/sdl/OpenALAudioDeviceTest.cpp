// What only the OpenAL output does: its one-shot pool, its buffers keyed by clip, its effects
// bus limiter, and what happens without an output. The AudioDevice contract both outputs keep is
// in tests/engine/device/AudioDeviceContractTest.cpp.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/device/sdl/OpenALAudioDevice.h"
#include "tests/support/SteadyClip.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::sdl::OpenALAudioDevice;

namespace {

AudioClip Tone(const char* name, float seconds) { return engine::testing::SteadyClip(name, seconds, 0.25f); }

// The null driver is a real OpenAL output that mixes in real time into nothing.
class OpenALDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string warning;
        device = OpenALAudioDevice::Open(warning);
        ASSERT_NE(device, nullptr) << warning;
    }
    static void TearDownTestSuite() { device.reset(); }

    // Waits (up to two seconds, far past every clip here) for a voice to fall silent.
    static bool EndsWithin2s(int voice) {
        for (int i = 0; i < 200 && device->IsPlaying(voice); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !device->IsPlaying(voice);
    }

    static inline std::unique_ptr<AudioDevice> device;
    AudioClip shortClip = Tone("short", 0.05f);
    AudioClip longClip = Tone("long", 5.0f);
};

}  // namespace

TEST_F(OpenALDevice, OneShotsPastThePoolMakeTheOldestGiveWay) {
    const int voice = device->CreateVoice();
    device->Play(voice, longClip, false);
    for (std::size_t i = 0; i < OpenALAudioDevice::maxOneShotsPerVoice + 3; ++i)
        device->PlayOneShot(voice, longClip, 0.5f);
    EXPECT_EQ(device->PlayingCount(engine::SoundClass::Interface),
              static_cast<int>(OpenALAudioDevice::maxOneShotsPerVoice) + 1);
    device->Pause(voice);
    device->UnPause(voice);
    EXPECT_EQ(device->PlayingCount(engine::SoundClass::Interface),
              static_cast<int>(OpenALAudioDevice::maxOneShotsPerVoice) + 1);
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    device->DestroyVoice(voice);
}

TEST_F(OpenALDevice, AClipReplacedAtTheSameAddressGetsItsNewSound) {
    const int voice = device->CreateVoice();
    auto clip = std::make_unique<AudioClip>(Tone("first", 0.05f));
    device->Play(voice, *clip, false);
    *clip = Tone("second", 5.0f);  // same object, new samples: a stale 0.05 s buffer would end at once
    device->Play(voice, *clip, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(device->IsPlaying(voice));
    device->DestroyVoice(voice);
}

TEST(OpenALOpen, NoOutputGivesNullAndOneWarning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, so OpenAL reads the driver list anew
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            std::string warning;
            auto device = OpenALAudioDevice::Open(warning);
            std::exit(device == nullptr && !warning.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenALDevice, OverlappingShotsLowerTheEffectsBusAndItComesBack) {
    AudioClip shot = Tone("shot", 0.3f);
    for (float& s : shot.samples) s = 0.8f;
    shot.soundClass = engine::SoundClass::Weapon;
    shot.MeasurePeaks();
    AudioClip jingle = Tone("jingle", 0.3f);
    jingle.soundClass = engine::SoundClass::Jingle;
    auto& al = static_cast<OpenALAudioDevice&>(*device);
    al.SetEffectsLimit(0.9f, 20.0f);
    const int voice = device->CreateVoice();
    device->PlayOneShot(voice, shot, 1.0f);
    EXPECT_FLOAT_EQ(al.effectsGain(), 1.0f) << "one shot fits under the ceiling";
    device->PlayOneShot(voice, shot, 1.0f);
    device->PlayOneShot(voice, shot, 1.0f);
    EXPECT_NEAR(al.effectsGain(), 0.9f / 2.4f, 0.02f) << "three at once share it";
    device->PlayOneShot(voice, jingle, 1.0f);
    EXPECT_EQ(device->PlayingCount(engine::SoundClass::Weapon), 3);
    EXPECT_EQ(device->PlayingCount(engine::SoundClass::Jingle), 1);
    device->SetClassGain(engine::SoundClass::Music, 0.3f);
    EXPECT_TRUE(EndsWithin2s(voice));
    device->UpdateMix(1.0);
    EXPECT_FLOAT_EQ(al.effectsGain(), 1.0f) << "back once the shots are over";
    device->SetClassGain(engine::SoundClass::Music, 1.0f);
    device->DestroyVoice(voice);
}
