// Both sound outputs held to what the engine expects of an AudioDevice: the real OpenAL one (on
// the null driver, which mixes in real time into nothing) and the recording one that headless
// runs and tests play on. What only one of them does is tested beside it.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "engine/device/sdl/OpenALAudioDevice.h"
#include "tests/support/SteadyClip.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::SoundClass;

// The outputs live outside the anonymous namespace so that each case is named after its output
// plainly ("...<OpenALOutput>"). Each output says how time passes for it: the recording device on its own clock, OpenAL on the
// wall clock. A real mixer may end a sound late under load, never early, so "still playing
// after" holds exactly and "ends within" allows a deadline well short of the unpitched length.
struct RecordingOutput {
    std::unique_ptr<AudioDevice> Open() { return std::make_unique<engine::RecordingAudioDevice>(); }
    static void Pass(AudioDevice& d, double seconds) { static_cast<engine::RecordingAudioDevice&>(d).Advance(seconds); }
    static bool EndsWithin(AudioDevice& d, int voice, double seconds) {
        for (double t = 0; t < seconds && d.IsPlaying(voice); t += 0.01) Pass(d, 0.01);
        return !d.IsPlaying(voice);
    }
};

struct OpenALOutput {
    std::unique_ptr<AudioDevice> Open() {
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string warning;
        auto device = engine::sdl::OpenALAudioDevice::Open(warning);
        EXPECT_NE(device, nullptr) << warning;
        return device;
    }
    static void Pass(AudioDevice&, double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    static bool EndsWithin(AudioDevice& d, int voice, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (d.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !d.IsPlaying(voice);
    }
};

namespace {

AudioClip Tone(const char* name, float seconds, SoundClass soundClass = SoundClass::Interface) {
    return engine::testing::SteadyClip(name, seconds, 0.25f, soundClass);
}

template <class Output>
class AudioDeviceContract : public ::testing::Test {
protected:
    void SetUp() override {
        device = Output{}.Open();
        ASSERT_NE(device, nullptr);
        voice = device->CreateVoice();
    }
    void TearDown() override {
        if (device) device->DestroyVoice(voice);
    }

    void Pass(double seconds) { Output::Pass(*device, seconds); }
    // True once the voice falls silent within `seconds`.
    bool EndsWithin(double seconds) { return Output::EndsWithin(*device, voice, seconds); }

    std::unique_ptr<AudioDevice> device;
    int voice = -1;
    AudioClip shortClip = Tone("short", 0.05f);
    AudioClip halfSecond = Tone("half", 0.5f);
    AudioClip twoSeconds = Tone("two", 2.0f);
};

using Outputs = ::testing::Types<RecordingOutput, OpenALOutput>;
TYPED_TEST_SUITE(AudioDeviceContract, Outputs);

}  // namespace

TYPED_TEST(AudioDeviceContract, AClipPlaysToItsEndAndALoopPlaysUntilStopped) {
    auto& d = *this->device;
    d.Play(this->voice, this->shortClip, false);
    EXPECT_TRUE(d.IsPlaying(this->voice));
    EXPECT_TRUE(this->EndsWithin(2.0));

    d.Play(this->voice, this->shortClip, true);
    this->Pass(0.2);
    EXPECT_TRUE(d.IsPlaying(this->voice)) << "a loop plays on past its length";
    d.Stop(this->voice);
    EXPECT_FALSE(d.IsPlaying(this->voice));
}

TYPED_TEST(AudioDeviceContract, OneShotsOverlapTheMainSoundAndStopWithTheVoice) {
    auto& d = *this->device;
    d.Play(this->voice, this->twoSeconds, false);
    d.PlayOneShot(this->voice, this->twoSeconds, 0.5f);
    d.PlayOneShot(this->voice, this->twoSeconds, 1.0f);
    EXPECT_TRUE(d.IsPlaying(this->voice));
    EXPECT_EQ(d.PlayingCount(SoundClass::Interface), 3) << "a one-shot never replaces the main sound";
    d.Stop(this->voice);
    EXPECT_FALSE(d.IsPlaying(this->voice));
    EXPECT_EQ(d.PlayingCount(SoundClass::Interface), 0);
}

TYPED_TEST(AudioDeviceContract, AOneShotAloneKeepsTheVoicePlayingUntilItEnds) {
    auto& d = *this->device;
    d.PlayOneShot(this->voice, this->shortClip, 1.0f);
    EXPECT_TRUE(d.IsPlaying(this->voice));
    EXPECT_TRUE(this->EndsWithin(2.0));
}

TYPED_TEST(AudioDeviceContract, APausedVoiceIsSilentAndHoldsItsPlace) {
    auto& d = *this->device;
    d.Play(this->voice, this->halfSecond, false);
    d.PlayOneShot(this->voice, this->halfSecond, 1.0f);
    this->Pass(0.1);
    d.Pause(this->voice);
    EXPECT_FALSE(d.IsPlaying(this->voice));
    EXPECT_EQ(d.PlayingCount(SoundClass::Interface), 0) << "paused sounds do not count";
    this->Pass(0.8);  // longer than what was left: a voice that kept going would be over
    d.UnPause(this->voice);
    EXPECT_TRUE(d.IsPlaying(this->voice));
    EXPECT_EQ(d.PlayingCount(SoundClass::Interface), 2);
    EXPECT_TRUE(this->EndsWithin(2.0));
}

TYPED_TEST(AudioDeviceContract, UnPauseResumesOnlyWhatPauseHeld) {
    auto& d = *this->device;
    d.Play(this->voice, this->halfSecond, false);
    d.Stop(this->voice);
    d.Pause(this->voice);
    d.UnPause(this->voice);
    EXPECT_FALSE(d.IsPlaying(this->voice)) << "a stopped sound stays stopped";
}

TYPED_TEST(AudioDeviceContract, PitchSetsThePlaybackRate) {
    auto& d = *this->device;
    d.SetPitch(this->voice, 4.0f);  // two seconds at four times the rate: half a second
    d.Play(this->voice, this->twoSeconds, false);
    EXPECT_TRUE(this->EndsWithin(1.5));

    d.SetPitch(this->voice, 0.5f);  // half a second at half the rate: a second
    d.Play(this->voice, this->halfSecond, false);
    this->Pass(0.7);
    EXPECT_TRUE(d.IsPlaying(this->voice)) << "a slower sound lasts longer";
}

TYPED_TEST(AudioDeviceContract, APitchChangeReachesTheSoundsAlreadyPlaying) {
    auto& d = *this->device;
    d.Play(this->voice, this->twoSeconds, false);
    d.PlayOneShot(this->voice, this->twoSeconds, 1.0f);
    this->Pass(0.1);
    d.SetPitch(this->voice, 4.0f);  // what is left, under two seconds, now takes under half a second
    EXPECT_TRUE(this->EndsWithin(1.5));
}

TYPED_TEST(AudioDeviceContract, PlayingCountCountsEachClassApart) {
    auto& d = *this->device;
    const AudioClip shot = Tone("shot", 2.0f, SoundClass::Weapon);
    const AudioClip jingle = Tone("jingle", 2.0f, SoundClass::Jingle);
    d.PlayOneShot(this->voice, shot, 1.0f);
    d.PlayOneShot(this->voice, shot, 1.0f);
    d.PlayOneShot(this->voice, jingle, 1.0f);
    EXPECT_EQ(d.PlayingCount(SoundClass::Weapon), 2);
    EXPECT_EQ(d.PlayingCount(SoundClass::Jingle), 1);
    EXPECT_EQ(d.PlayingCount(SoundClass::Music), 0);
}

TYPED_TEST(AudioDeviceContract, UnknownVoicesEmptyClipsAndDestroyedVoicesAreIgnored) {
    auto& d = *this->device;
    const AudioClip empty;
    d.Play(12345, this->shortClip, false);
    d.SetPitch(12345, 2.0f);
    d.Pause(12345);
    EXPECT_FALSE(d.IsPlaying(12345));
    d.Play(this->voice, empty, false);
    d.PlayOneShot(this->voice, empty, 1.0f);
    EXPECT_FALSE(d.IsPlaying(this->voice));

    const int other = d.CreateVoice();
    EXPECT_NE(other, this->voice);
    d.Play(other, this->twoSeconds, true);
    d.DestroyVoice(other);
    EXPECT_FALSE(d.IsPlaying(other));
    d.DestroyVoice(other);
    d.Play(other, this->twoSeconds, false);
    EXPECT_FALSE(d.IsPlaying(other)) << "a destroyed voice stays gone";
}
