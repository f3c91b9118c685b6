#pragma once
// What the engine needs from a sound output. A voice is one engine audio source: it plays one
// main clip (optionally looping) plus any number of overlapping one-shots, all sharing the
// voice's pitch and volume. Ids are the device's own; an unknown id is ignored.
#include "engine/audio/AudioClip.h"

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

protected:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace engine
