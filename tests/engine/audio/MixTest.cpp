// The mix: music ducking under jingles, the effects bus held under its ceiling, class gains.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/audio/EffectsLimiter.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/MusicDucker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/headless/RecordingAudioDevice.h"

using namespace engine;

namespace {

// Every sample has the same value, so the clip's peak equals level wherever it is read. The peaks
// are measured last because they come from the samples.
AudioClip Clip(const char* name, float seconds, SoundClass soundClass, float level = 0.5f) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(c.sampleRate)), level);
    c.soundClass = soundClass;
    c.MeasurePeaks();
    return c;
}

float Db(float linear) { return Loudness::ToDecibels(linear); }

// The game's own sound set, loaded once for the tests that need real clips.
const AudioLibrary& Shipped() {
    // A function-local static is built on the first call and shared after that, so a load error is
    // reported in whichever test asks first.
    static const std::unique_ptr<AudioLibrary> library = [] {
        auto l = std::make_unique<AudioLibrary>();
        const std::string error = l->Load(std::string(COOPSHOT_SOURCE_RESOURCES) + "/sounds.json");
        EXPECT_EQ(error, "");
        return l;
    }();
    return *library;
}

}  // namespace

TEST(MusicDucker, StepsDownWhileAJinglePlaysAndComesBackAfterIt) {
    MixSettings m;  // -9 dB over 0.15 s, held 0.2 s, back over 0.8 s
    MusicDucker d;
    const double frame = 1.0 / 60;
    EXPECT_FLOAT_EQ(d.Update(frame, false, m), 1.0f) << "no jingle, full level";
    float g = 1;
    // Six frames are 0.1 s of the 0.15 s way down, so the gain must lie strictly between the two
    // ends.
    for (int i = 0; i < 6; ++i) g = d.Update(frame, true, m);
    EXPECT_LT(Db(g), -3.0f) << "a tenth of a second in, well on the way down";
    EXPECT_GT(Db(g), -9.0f);
    for (int i = 0; i < 60; ++i) g = d.Update(frame, true, m);
    EXPECT_NEAR(Db(g), -9.0f, 0.01f) << "and down all the while the jingle plays";
    // Eleven frames are about 0.18 s, just inside the 0.2 s hold; a thirteenth would be past it.
    for (int i = 0; i < 11; ++i) g = d.Update(frame, false, m);
    EXPECT_NEAR(Db(g), -9.0f, 0.01f) << "held just after it ends";
    // Now 35 frames, about 0.58 s, after the jingle: the hold is over and some 0.38 s of the 0.8 s
    // return has passed.
    for (int i = 0; i < 24; ++i) g = d.Update(frame, false, m);
    EXPECT_GT(Db(g), -9.0f);
    EXPECT_LT(Db(g), -3.0f) << "coming back slowly";
    for (int i = 0; i < 60; ++i) g = d.Update(frame, false, m);
    EXPECT_FLOAT_EQ(g, 1.0f);
}

// Shots of one of the game's weapons every `gap` seconds, mixed sample by sample as the device would play
// them, at the gains the effects bus sets: at each shot's start (before it is heard) and once a frame.
struct Volley {
    const char* name;
    const char* clip;
    int shots;
    // Seconds from one shot to the next: 0.05 gives 60 / 0.05 = 1200 a minute.
    double gap;
};
class EffectsBus : public ::testing::TestWithParam<Volley> {};

// Builds two mixes of the same shots, one plain and one scaled by the device's gain, and compares
// their peaks with the ceiling. The gain is read again only after a shot or a mix update and holds
// for the samples between.
TEST_P(EffectsBus, OverlappingShotsNeverSumPastTheCeiling) {
    const Volley& v = GetParam();
    const AudioClip& shot = *Shipped().Find(v.clip);
    const int rate = shot.sampleRate;
    RecordingAudioDevice device;
    const float ceiling = Loudness::FromDecibels(Shipped().mix().effectsCeiling);
    device.SetEffectsLimit(ceiling, Shipped().mix().effectsRelease);
    const int voice = device.CreateVoice();

    const double frame = 1.0 / 60;
    // Long enough for the last shot to ring out, with 0.1 s to spare.
    const double seconds = v.shots * v.gap + shot.length() + 0.1;
    const auto total = static_cast<std::size_t>(seconds * rate);
    std::vector<float> limited(total, 0.0f), raw(total, 0.0f);
    std::vector<std::size_t> starts;
    double nextShot = 0.0, nextFrame = frame;
    std::size_t at = 0;
    float gain = device.EffectsGain();
    while (at < total) {
        const double now = static_cast<double>(at) / rate;
        // At most one shot starts per sample, so a gap of 0 puts the second shot one sample after
        // the first.
        if (static_cast<int>(starts.size()) < v.shots && now >= nextShot) {
            device.PlayOneShot(voice, shot, 1.0f);
            starts.push_back(at);
            nextShot += v.gap;
            // Read before this sample is summed, so the new shot's first sample already gets the
            // lowered gain. Waiting for the next frame would let up to 1/60 s through too loud.
            gain = device.EffectsGain();
        }
        if (now >= nextFrame) {
            device.UpdateMix(frame);
            gain = device.EffectsGain();
            nextFrame += frame;
        }
        float sum = 0;
        // Starts are never later than at, so the unsigned subtraction cannot wrap.
        for (std::size_t s : starts)
            if (at - s < shot.samples.size()) sum += shot.samples[at - s];
        raw[at] = sum;
        limited[at] = sum * gain;
        ++at;
        // One sample at a time keeps the device's idea of where each shot is in step with the sum
        // made here.
        device.Advance(1.0 / rate);
    }
    float rawPeak = 0, peak = 0;
    for (std::size_t i = 0; i < total; ++i) {
        rawPeak = std::max(rawPeak, std::fabs(raw[i]));
        peak = std::max(peak, std::fabs(limited[i]));
    }
    // Guards the test itself: if the plain sum stayed below the ceiling, the next check would pass
    // without any limiting.
    EXPECT_GT(rawPeak, ceiling) << "without the bus limiter these shots would pass the ceiling";
    EXPECT_LE(peak, ceiling * 1.001f);
    EXPECT_GT(Db(peak), Db(ceiling) - 6.0f) << "and the limiter does not take more than it must";
}

INSTANTIATE_TEST_SUITE_P(Mix, EffectsBus,
                         ::testing::Values(Volley{"RiflesAt1200Rpm", "shot_rifle", 30, 0.05},
                                           Volley{"TwoShotgunsAtOnce", "shot_shotgun", 2, 0.0},
                                           Volley{"PistolsAt1200Rpm", "shot_pistol", 30, 0.05},
                                           Volley{"ShotgunTapping", "shot_shotgun", 12, 0.11}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EffectsBus, ComesBackToFullLevelOnceTheShotsDieAway) {
    const AudioClip& shot = *Shipped().Find("shot_pistol");
    RecordingAudioDevice device;
    device.SetEffectsLimit(Loudness::FromDecibels(-1.0f), 20.0f);
    const int voice = device.CreateVoice();
    for (int i = 0; i < 4; ++i) device.PlayOneShot(voice, shot, 1.0f);
    EXPECT_LT(device.EffectsGain(), 0.5f) << "four shots at once";
    // Two seconds of frames. The sum is checked in every one, because a gain that rises faster
    // than the shots fade would pass the ceiling on the way back up.
    for (int i = 0; i < 120; ++i) {
        device.Advance(1.0 / 60);
        device.UpdateMix(1.0 / 60);
        EXPECT_LE(device.EffectsWorstSum(), Loudness::FromDecibels(-1.0f) * 1.001f);
    }
    EXPECT_FLOAT_EQ(device.EffectsGain(), 1.0f);
}

TEST(EffectsBus, MusicAndMenuSoundsAreNotHeldDownByIt) {
    RecordingAudioDevice device;
    device.SetEffectsLimit(Loudness::FromDecibels(-1.0f), 20.0f);
    const AudioClip music = Clip("music", 2.0f, SoundClass::Music, 0.89f);
    const AudioClip shot = Clip("shot", 0.3f, SoundClass::Weapon, 0.89f);
    const int a = device.CreateVoice(), b = device.CreateVoice();
    device.Play(a, music, true);
    device.PlayOneShot(b, shot, 1.0f);
    EXPECT_FLOAT_EQ(device.events().back().heard, 1.0f) << "one shot alone fits under the ceiling";
    device.PlayOneShot(b, shot, 1.0f);
    EXPECT_NEAR(device.events().back().heard, 0.5f, 0.01f) << "two at once share it";
    device.Play(a, music, true);
    EXPECT_FLOAT_EQ(device.events().back().heard, 1.0f) << "the music is on its own bus";
}

TEST(WorstSum, AddsWhatTheSoundsStillHaveToPlay) {
    const std::vector<float> fading = {1.0f, 0.8f, 0.4f, 0.1f};  // 40 ms
    const std::vector<float> steady = {0.3f, 0.3f};
    std::vector<EffectsLimiter::Sound> sounds = {{&fading, 0.01f, 0.0, 1.0f, 0.5f, false}};
    EXPECT_FLOAT_EQ(EffectsLimiter::WorstSum(sounds), 0.5f);
    // At 10 ms a step, 25 ms falls in the third step. The loudest peak from there on is 0.4, and
    // at gain 0.5 that leaves 0.2.
    sounds[0].position = 0.025;
    EXPECT_FLOAT_EQ(EffectsLimiter::WorstSum(sounds), 0.5f * 0.4f) << "past its loudest part";
    sounds.push_back({&steady, 0.01f, 0.0, 1.0f, 1.0f, true});
    EXPECT_FLOAT_EQ(EffectsLimiter::WorstSum(sounds), 0.5f * 0.4f + 0.3f) << "a loop never runs out";
    // One second is far past the 40 ms of peaks, so just the loop's 0.3 remains.
    sounds[0].position = 1.0;
    EXPECT_FLOAT_EQ(EffectsLimiter::WorstSum(sounds), 0.3f) << "a finished one-shot adds nothing";
}

// Through the engine, as a game uses it: music on one source, a jingle played on another.
class MixInTheFrame : public ::testing::Test {
protected:
    RecordingAudioDevice device;
    // Comes after the device so that it is destroyed first, while the device still exists;
    // TearDown has by then taken the device out of Audio.
    Engine engine;
    AudioMix* mix = nullptr;
    AudioClip music = Clip("music", 4.0f, SoundClass::Music);
    AudioClip jingle = Clip("jingle", 1.0f, SoundClass::Jingle);
    AudioSource* musicSource = nullptr;
    AudioSource* effects = nullptr;

    void SetUp() override {
        Audio::SetDevice(&device);
        // The engine owns the mix from here on and runs it as part of Frame.
        mix = &engine.AddSystem(std::make_unique<AudioMix>());
        SceneManager::Register("MixTest", [this](Scene& scene) {
            musicSource = &scene.CreateObject("Music").AddComponent<AudioSource>();
            musicSource->clip = &music;
            musicSource->loop = true;
            musicSource->playOnAwake = true;
            effects = &scene.CreateObject("Effects").AddComponent<AudioSource>();
        });
        engine.scenes().LoadNow("MixTest");
    }
    void TearDown() override { Audio::SetDevice(nullptr); }
    // Each step runs the game frame first and then lets the device play that long. The small
    // margin keeps rounding in t from adding a frame: 0.5 s is 30 steps.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            engine.Frame(1.0 / 60);
            device.Advance(1.0 / 60);
        }
    }
};

TEST_F(MixInTheFrame, AJingleDucksTheMusicAndTheMusicComesBack) {
    Run(0.5);
    EXPECT_FLOAT_EQ(device.ClassGain(SoundClass::Music), 1.0f);
    effects->PlayOneShot(jingle);
    Run(0.5);
    EXPECT_NEAR(Db(device.ClassGain(SoundClass::Music)), -9.0f, 0.1f) << "stepped down under the jingle";
    EXPECT_FLOAT_EQ(device.ClassGain(SoundClass::Jingle), 1.0f);
    // That makes 1.1 s since the 1 s jingle began, so it has been over for about 0.1 s.
    Run(0.6);
    EXPECT_LT(device.ClassGain(SoundClass::Music), 1.0f) << "the jingle has just ended: still down";
    Run(1.5);
    EXPECT_FLOAT_EQ(device.ClassGain(SoundClass::Music), 1.0f) << "and back";
    EXPECT_FLOAT_EQ(musicSource->volume(), 1.0f) << "the source's own volume (the player's setting) is untouched";
    int changes = 0;
    for (const AudioEvent& e : device.events()) changes += e.kind == AudioEvent::Kind::SetClassGain ? 1 : 0;
    // The runs add up to 3.1 s, or 186 frames, so sending a gain in every frame would go well past
    // 90.
    EXPECT_LT(changes, 90) << "a gain is sent only while it moves";
}

TEST_F(MixInTheFrame, APausedJingleLetsTheMusicBackUp) {
    effects->PlayOneShot(jingle);
    Run(0.3);
    EXPECT_LT(device.ClassGain(SoundClass::Music), 0.5f);
    effects->Pause();
    // Left playing, the jingle would last another 0.7 s, and with the ducker's 0.2 s hold and 0.8
    // s return the music would need about 1.7 s. Full level after 1.5 s shows that the pause
    // counted as its end.
    Run(1.5);
    EXPECT_FLOAT_EQ(device.ClassGain(SoundClass::Music), 1.0f);
}

TEST(ClassGain, ScalesEverySoundOfTheClassWhereverItPlays) {
    RecordingAudioDevice device;
    const AudioClip jingle = Clip("jingle", 1.0f, SoundClass::Jingle);
    const AudioClip tick = Clip("tick", 0.1f, SoundClass::Interface);
    const int voice = device.CreateVoice();
    device.SetVolume(voice, 0.8f);
    device.SetClassGain(SoundClass::Jingle, 0.5f);
    device.PlayOneShot(voice, jingle, 1.0f);
    // Voice volume, class gain and shot volume multiply: 0.8 * 0.5 * 1.0 = 0.4. The tick below
    // also reads 0.4, but as 0.8 * 1.0 * 0.5, its class having no gain set.
    EXPECT_FLOAT_EQ(device.events().back().heard, 0.4f);
    device.PlayOneShot(voice, tick, 0.5f);
    EXPECT_FLOAT_EQ(device.events().back().heard, 0.4f);
    EXPECT_EQ(device.PlayingCount(SoundClass::Jingle), 1);
    EXPECT_EQ(device.PlayingCount(SoundClass::Interface), 1);
    EXPECT_EQ(device.PlayingCount(SoundClass::Music), 0);
    device.Pause(voice);
    EXPECT_EQ(device.PlayingCount(SoundClass::Jingle), 0) << "a paused sound is not heard";
}
