#pragma once
// A sound emitter on a scene object: one main clip (optionally looping) plus overlapping
// one-shots, with its own volume and pitch. It plays through the engine's current audio device
// (Audio::Device); without one every call does nothing and isPlaying() is false.
#include <string>

#include "engine/core/Component.h"

namespace engine {

struct AudioClip;
class AudioDevice;

class AudioSource final : public ComponentOf<AudioSource> {
public:
    /// The main clip Play() starts; borrowed (clips live in the audio library).
    const AudioClip* clip = nullptr;
    /// Read by Play(): whether the main clip repeats until stopped.
    bool loop = false;
    /// Start the main clip whenever the source becomes active.
    bool playOnAwake = false;

    AudioSource() = default;
    /// A copy (Instantiate) has the same settings and its own, silent voice.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Starts `clip` from the beginning, replacing what the main clip was playing.
    void Play();
    /// Plays `oneShot` once over whatever this source is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    /// Stops the main clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;

    float volume() const { return volume_; }
    /// 0..1, applied at once to what is playing.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    /// Playback rate (1 = normal, 2 = an octave up and twice as fast), applied at once.
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool on);
    /// The main clip's name, or "" without a clip.
    std::string clipName() const;

private:
    /// This source's voice on the current device, created on first use; -1 when silent.
    int Voice();
    void ReleaseVoice();
    void PushVolume();
    /// The device voice_ lives on, while it is still the current one.
    AudioDevice* LiveDevice() const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    unsigned generation_ = 0;  // Audio::generation() when voice_ was made
    int voice_ = -1;
};

}  // namespace engine
