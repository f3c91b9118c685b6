/*
 * Checks which sounds the game manager starts and stops, by reading the events a recording device
 * collects in place of real output. An automatic weapon's clip runs as one loop that each further
 * shot prolongs and that ends about 0.2 s after the last shot; other weapons play one sound per
 * shot. The loop is timed by the game's frames, so each test must run frames before it looks for a
 * Stop event.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "game/core/Weapon.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

using engine::AudioEvent;

/// `loopable`: a continuous sound (a roar), looped for a burst; else one round, played per shot.
engine::AudioClip Clip(const char* name, bool loopable = false) {
    engine::AudioClip c;
    c.name = name;
    c.samples.assign(4410, 0.1f);
    c.loopable = loopable;
    return c;
}

class WeaponSound : public testing::GameCoreTest {
protected:
    engine::RecordingAudioDevice device;
    engine::AudioClip smg = Clip("shot_smg", true);
    engine::AudioClip minigun = Clip("shot_minigun", true);
    engine::AudioClip pistol = Clip("shot_pistol");
    engine::AudioSource* source = nullptr;
    // Weapons hold the address of their clip. They are declared after the clips and so are
    // destroyed before them.
    Weapon smgA, smgB, mini, gun;

    void SetUp() override {
        // The device is set before the engine starts and withdrawn only after it has stopped in
        // TearDown, so the engine has the recorder for its whole life.
        engine::Audio::SetDevice(&device);
        testing::GameCoreTest::SetUp();
        source = &engine::SceneManager::activeScene().CreateObject("Speaker").AddComponent<engine::AudioSource>();
        Setup(smgA, smg, true);
        Setup(smgB, smg, true);  // a second automatic weapon with the same clip
        Setup(mini, minigun, true);
        Setup(gun, pistol, false);
    }
    void TearDown() override {
        testing::GameCoreTest::TearDown();
        engine::Audio::SetDevice(nullptr);
    }
    static void Setup(Weapon& w, const engine::AudioClip& clip, bool automatic) {
        w.sound = &clip;
        w.automatic = automatic;
    }
    // Without a clip name, events of this kind are counted for every clip.
    int Count(AudioEvent::Kind kind, const std::string& clip = {}) const {
        return static_cast<int>(std::count_if(device.events().begin(), device.events().end(), [&](const AudioEvent& e) {
            return e.kind == kind && (clip.empty() || e.clip == clip);
        }));
    }
    /// Frames of 1/60 s, firing `w` every `every` frames.
    void Burst(Weapon& w, int frames, int every) {
        for (int f = 0; f < frames; ++f) {
            if (f % every == 0) gm().PlayWeaponSoundEffect(w, *source);
            Frames(1);
        }
    }
};

TEST_F(WeaponSound, TwoAutomaticWeaponsSharingAClipKeepOneLoop) {
    // Shots fall on frames 0, 6, 12 and 18. The gap of 0.1 s is shorter than the 0.2 s a loop
    // outlasts its last shot, so the loop never runs out within the burst.
    Burst(smgA, 20, 6);
    Burst(smgB, 20, 6);  // weapon changed mid-burst
    EXPECT_EQ(Count(AudioEvent::Kind::Play, "shot_smg"), 1);
    EXPECT_EQ(Count(AudioEvent::Kind::Stop), 0);
    EXPECT_EQ(gm().LoopingWeaponClip(), "shot_smg");
    Frames(15);  // 0.25 s after the last shot
    EXPECT_EQ(Count(AudioEvent::Kind::Stop), 1);
    EXPECT_EQ(gm().LoopingWeaponClip(), "");
}

// The limit of one second ends the wait if no Stop ever comes, and the comparison then fails
// instead of the test hanging. The tolerance is one and a half frames, because the end can only be
// noticed on a frame.
TEST_F(WeaponSound, SingleAutomaticShotSoundsAboutAFifthOfASecond) {
    gm().PlayWeaponSoundEffect(mini, *source);
    const float start = engine::Time::time();
    ASSERT_EQ(Count(AudioEvent::Kind::Play, "shot_minigun"), 1);
    while (Count(AudioEvent::Kind::Stop) == 0 && engine::Time::time() < start + 1) Frames(1);
    EXPECT_NEAR(engine::Time::time() - start, 0.2f, 1.5f / 60.0f);
}

TEST_F(WeaponSound, SwitchingToAnotherClipStopsTheOldLoopAtOnce) {
    Burst(smgA, 6, 3);
    // Drops the first loop's events, so that what follows belongs to the change of weapon. The old
    // loop must stop before the new one plays, as both use the same source.
    device.ClearEvents();
    gm().PlayWeaponSoundEffect(mini, *source);
    ASSERT_GE(device.events().size(), 2u);
    const auto stop = std::find_if(device.events().begin(), device.events().end(),
                                   [](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Stop; });
    const auto play = std::find_if(device.events().begin(), device.events().end(), [](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.clip == "shot_minigun";
    });
    ASSERT_NE(stop, device.events().end());
    ASSERT_NE(play, device.events().end());
    EXPECT_LT(stop - device.events().begin(), play - device.events().begin());
    EXPECT_TRUE(play->loop);
    Frames(30);
    // Only the new loop's routine ends it: one stop, not a second one from the old loop.
    EXPECT_EQ(Count(AudioEvent::Kind::Stop), 2);
    EXPECT_EQ(gm().LoopingWeaponClip(), "");
}

// The pistol goes out as a one-shot on the same source, which leaves the loop playing and its clip
// name in place.
TEST_F(WeaponSound, SingleShotPlaysOverARunningLoop) {
    Burst(smgA, 3, 3);
    gm().PlayWeaponSoundEffect(gun, *source);
    EXPECT_EQ(Count(AudioEvent::Kind::PlayOneShot, "shot_pistol"), 1);
    EXPECT_EQ(Count(AudioEvent::Kind::Stop), 0);
    EXPECT_EQ(gm().LoopingWeaponClip(), "shot_smg");
}

TEST_F(WeaponSound, PausedGameHoldsTheLoopUntilPlayResumes) {
    gm().PlayWeaponSoundEffect(smgA, *source);
    Frames(3);
    engine::Time::SetTimeScale(0);
    // Two seconds of frames at time scale 0 would be ten times the loop's length, so the countdown
    // has to follow scaled time. After the pause, 15 frames (0.25 s) are enough to end it.
    Frames(120);
    EXPECT_EQ(Count(AudioEvent::Kind::Stop), 0);
    engine::Time::SetTimeScale(1);
    Frames(15);
    EXPECT_EQ(Count(AudioEvent::Kind::Stop), 1);
}

TEST_F(WeaponSound, SourceGoneMidBurstEndsTheLoopCleanly) {
    gm().PlayWeaponSoundEffect(smgA, *source);
    // The manager still has a loop running on this source and must notice that it is gone.
    // `source` itself must not be used after this line.
    engine::Object::Destroy(source->gameObject());
    Frames(20);
    EXPECT_EQ(gm().LoopingWeaponClip(), "");
}

TEST_F(WeaponSound, ChickenSoundsWithoutAnEnemyUseARandomPitch) {
    engine::AudioClip cluck = Clip("cluck1");
    // The list takes the clip's address, so the local clip has to stay alive while hits are
    // played.
    gm().chickenSounds.SetHits({&cluck});
    for (int i = 0; i < 50; ++i) {
        gm().PlayChickenHitSoundEffect(nullptr);
        const float p = gm().secondaryAudio->pitch();
        EXPECT_GE(p, 0.6f);
        EXPECT_LE(p, 1.4f);
    }
    EXPECT_EQ(Count(AudioEvent::Kind::PlayOneShot, "cluck1"), 50);
    const float pitch = 0.75f;
    // A pitch passed by pointer is used exactly and replaces the random one from 0.6 to 1.4.
    gm().PlayChickenHitSoundEffectAtPitch(&pitch);
    EXPECT_EQ(gm().secondaryAudio->pitch(), 0.75f);
    gm().chickenSounds.SetHits({});
    gm().PlayChickenHitSoundEffect(nullptr);  // no clips configured: silence, no crash
}

}  // namespace
}  // namespace game
