#pragma once
// An audio device that plays nothing and remembers everything: each call as an event, and
// what each voice would be sounding on a clock that the test or headless run advances. Sounds
// end after their clip's length at the voice's pitch (pitch 2 ends in half the time), loops
// never end, paused voices hold their place.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectsLimiter.h"

namespace engine {

struct AudioEvent {
    enum class Kind {
        CreateVoice,
        DestroyVoice,
        Play,
        PlayOneShot,
        Stop,
        Pause,
        UnPause,
        SetPitch,
        SetVolume,
        SetListenerVolume,
        SetClassGain
    };
    Kind kind = Kind::Play;
    int voice = -1;
    std::string clip;     // Play and PlayOneShot; the class's name for SetClassGain
    float pitch = 1.0f;   // the voice's pitch after the call
    float volume = 1.0f;  // the voice's volume after the call; a one-shot's own volume (voice × scale); a class gain
    float heard = 1.0f;   // Play and PlayOneShot: the level the sound starts at, class and effects bus gains included
    bool loop = false;    // Play
    double time = 0.0;    // device clock when the call came
};

class RecordingAudioDevice final : public AudioDevice {
public:
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, bool loop) override;
    void PlayOneShot(int voice, const AudioClip& clip, float volumeScale) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void UnPause(int voice) override;
    void SetPitch(int voice, float pitch) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float volume) override;
    void SetClassGain(SoundClass soundClass, float gain) override;
    int PlayingCount(SoundClass soundClass) const override;
    void SetEffectsLimit(float ceiling, float releaseDecibelsPerSecond) override;
    void UpdateMix(double seconds) override;

    /// Moves the clock on; sounds that reach their end stop.
    void Advance(double seconds);
    double clock() const { return clock_; }

    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    /// Clip names of every Play and PlayOneShot in order; `voice` -1 means on any voice.
    std::vector<std::string> PlayedClips(int voice = -1) const;
    /// The voice's main clip while it sounds (paused included), else "".
    std::string CurrentClip(int voice) const;
    bool IsLooping(int voice) const;
    bool IsPaused(int voice) const;
    /// One-shots of the voice still sounding.
    int ActiveOneShots(int voice) const;
    float Pitch(int voice) const;
    float Volume(int voice) const;
    float listenerVolume() const { return listenerVolume_; }
    float ClassGain(SoundClass soundClass) const { return classGains_[SoundClassIndex(soundClass)]; }
    /// The effects bus limiter's gain now (1 when nothing needs holding down).
    float EffectsGain() const { return limiter_.gain(); }
    /// The most the effects bus can add up to from now on, at the gains it plays at (limiter included).
    float EffectsWorstSum() const;
    /// Voices created and not yet destroyed.
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Sound {
        std::string clip;
        double length = 0.0;
        double position = 0.0;
        bool loop = false;
        float volumeScale = 1.0f;
        SoundClass soundClass = SoundClass::Interface;
        std::vector<float> peaks;  // effects bus sounds only: the clip's loudest sample per step
    };
    struct Voice {
        bool hasMain = false;
        Sound main;
        std::vector<Sound> oneShots;
        float pitch = 1.0f;
        float volume = 1.0f;
        bool paused = false;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void Record(AudioEvent::Kind kind, int voice, const Voice* v, std::string clip = {}, bool loop = false);
    static Sound MakeSound(const AudioClip& clip, bool loop, float volumeScale);
    std::vector<EffectsLimiter::Sound> EffectsSounds() const;
    float Heard(const Voice& v, const Sound& s) const;

    std::map<int, Voice> voices_;
    std::vector<AudioEvent> events_;
    int nextVoice_ = 1;
    double clock_ = 0.0;
    float listenerVolume_ = 1.0f;
    std::array<float, kSoundClasses.size()> classGains_{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    EffectsLimiter limiter_;
};

}  // namespace engine
