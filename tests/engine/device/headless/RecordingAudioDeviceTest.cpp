// What only the recording device does: its exact clock, what it reports of each voice, and the
// events it keeps. The AudioDevice contract both outputs keep is in
// tests/engine/device/AudioDeviceContractTest.cpp.
#include <gtest/gtest.h>

#include "engine/device/headless/RecordingAudioDevice.h"
#include "tests/support/SteadyClip.h"

using engine::AudioClip;
using engine::AudioEvent;
using engine::RecordingAudioDevice;

namespace {

AudioClip Clip(const char* name, float seconds) { return engine::testing::SteadyClip(name, seconds, 0.1f); }

// Member order matters: the voice is created from the device, so the device must be declared
// first.
class RecordingDevice : public ::testing::Test {
protected:
    RecordingAudioDevice device;
    AudioClip shot = Clip("shot", 0.5f);
    AudioClip loop = Clip("loop", 0.3f);
    int voice = device.CreateVoice();
};

}  // namespace

TEST_F(RecordingDevice, ASoundEndsOnTheClockAtItsLengthOverThePitch) {
    device.Play(voice, shot, false);
    // The clip lasts 0.5 s: at 0.45 it still plays, and at 0.55 it is over. Time moves only
    // through Advance, so margins this small are reliable.
    device.Advance(0.45);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.CurrentClip(voice), "shot");
    device.Advance(0.1);
    EXPECT_FALSE(device.IsPlaying(voice));

    device.SetPitch(voice, 2.0f);  // twice as fast: over in 0.25 s
    device.Play(voice, shot, false);
    device.Advance(0.26);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(RecordingDevice, ALoopIsReportedAsTheVoiceClipUntilStopped) {
    device.Play(voice, loop, true);
    // Over thirty passes of the 0.3 s clip, so an end at the clip's length would show.
    device.Advance(10.0);
    EXPECT_EQ(device.CurrentClip(voice), "loop");
    EXPECT_TRUE(device.IsLooping(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.CurrentClip(voice), "");
}

TEST_F(RecordingDevice, OneShotsOverlapEachOtherAndTheMainSound) {
    device.Play(voice, loop, true);
    device.PlayOneShot(voice, shot, 0.5f);
    device.Advance(0.3);
    device.PlayOneShot(voice, shot, 1.0f);
    EXPECT_EQ(device.ActiveOneShots(voice), 2);
    EXPECT_EQ(device.CurrentClip(voice), "loop");  // a one-shot never replaces the main sound
    // The clock stands at 0.6: the first shot ran from 0 to 0.5, the second runs from 0.3 to 0.8.
    device.Advance(0.3);                           // the first has ended, the second not
    EXPECT_EQ(device.ActiveOneShots(voice), 1);
    device.Stop(voice);
    EXPECT_EQ(device.ActiveOneShots(voice), 0);
    // The list of played clips is a history in starting order, main sound and one-shots together,
    // and Stop does not clear it.
    EXPECT_EQ(device.PlayedClips(voice), (std::vector<std::string>{"loop", "shot", "shot"}));
}

TEST_F(RecordingDevice, AOneShotIsRecordedAtTheVoiceVolumeTimesItsScale) {
    device.SetVolume(voice, 0.8f);
    device.PlayOneShot(voice, shot, 0.5f);
    // 0.8 for the voice times 0.5 for the shot gives 0.4.
    EXPECT_FLOAT_EQ(device.events().back().volume, 0.4f);
}

TEST_F(RecordingDevice, RecordsEveryCallWithTheVoiceStateAndIgnoresUnknownVoices) {
    device.SetPitch(voice, 1.3f);
    device.Play(voice, loop, true);
    // No voice 99 was created, so this call must leave no event; the last one is then still the
    // loop's Play, which the checks below rely on.
    device.Play(99, shot, false);
    const AudioEvent& play = device.events().back();
    EXPECT_EQ(play.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(play.clip, "loop");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.pitch, 1.3f);
    device.DestroyVoice(voice);
    EXPECT_EQ(device.voiceCount(), 0);
    EXPECT_FALSE(device.IsPlaying(voice));
}
