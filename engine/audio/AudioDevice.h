#pragma once
// What the engine needs from a sound output. A voice is one engine audio source: it plays one
// main clip (optionally looping) plus any number of overlapping one-shots, all sharing the
// voice's pitch and volume. Ids are the device's own; an unknown id is ignored.
//
// Each sound is heard at its voice's volume (× a one-shot's scale) × its clip's class gain, and
// sounds of the effects bus (weapons, chickens) also × the bus limiter's gain, which the device
// lowers before a sound starts whenever the bus could otherwise sum past its ceiling.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundClass.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual int CreateVoice() = 0;
    /// Stops the voice and frees it.
    virtual void DestroyVoice(int voice) = 0;
    /// Starts `clip` from its beginning as the voice's main sound, replacing the previous one.
    /// The clip must outlive its playback (clips live in the engine's audio library).
    virtual void Play(int voice, const AudioClip& clip, bool loop) = 0;
    /// Plays `clip` once on top of whatever the voice is playing, at volume × volumeScale.
    virtual void PlayOneShot(int voice, const AudioClip& clip, float volumeScale) = 0;
    /// Stops the main sound and the one-shots of the voice.
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void UnPause(int voice) = 0;
    /// Playback rate (1 = normal); applies at once, also to the sounds already playing.
    virtual void SetPitch(int voice, float pitch) = 0;
    /// 0..1; applies at once, also to the sounds already playing.
    virtual void SetVolume(int voice, float volume) = 0;
    /// True while the main sound or a one-shot is sounding; a paused voice is not playing.
    virtual bool IsPlaying(int voice) const = 0;
    /// Master volume over every voice, 0..1.
    virtual void SetListenerVolume(float volume) = 0;

    /// Gain (0..1, 1 at first) on every sound of `soundClass`, wherever it plays; applies at once.
    virtual void SetClassGain(SoundClass soundClass, float gain) = 0;
    /// How many sounds of `soundClass` are sounding now; paused ones do not count.
    virtual int PlayingCount(SoundClass soundClass) const = 0;
    /// The effects bus never sums past `ceiling` (linear) and its gain comes back at `release` dB a second.
    virtual void SetEffectsLimit(float ceiling, float releaseDecibelsPerSecond) = 0;
    /// `seconds` of play have passed: the effects bus gain recovers as its sounds die away.
    virtual void UpdateMix(double seconds) = 0;

protected:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace engine
