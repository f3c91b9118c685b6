/*
 * Plays clips through a voice that is made on the current device when the first sound needs it.
 * voice_ and generation_ together tell whether that voice still exists: LiveDevice gives the
 * device only while they match it, and stopping, pausing and adjusting all go through that check.
 * Volume, pitch and mute are kept here as well, so they carry over to a voice on a later device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// The voice and its generation keep their defaults; a copied id would let two sources drive, and
// destroy, the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      pitch_(other.pitch_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) Play();
}

// A source on an object that is switched off goes quiet, as its object leaves the scene.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

AudioDevice* AudioSource::LiveDevice() const {
    return voice_ >= 0 && generation_ == Audio::generation() ? Audio::Device() : nullptr;
}

int AudioSource::Voice() {
    if (LiveDevice() != nullptr) return voice_;
    AudioDevice* device = Audio::Device();
    if (device == nullptr) return -1;
    // The first sound, or the device changed: the old voice died with its device.
    voice_ = device->CreateVoice();
    generation_ = Audio::generation();
    // A new voice has not heard of settings made before it existed. generation_ must be set by
    // now, or PushVolume would find no live device and send nothing.
    device->SetPitch(voice_, pitch_);
    PushVolume();
    return voice_;
}

void AudioSource::ReleaseVoice() {
    if (AudioDevice* device = LiveDevice()) device->DestroyVoice(voice_);
    // OnDestroy and the destructor both come here; -1 turns the second call into a no-op.
    voice_ = -1;
}

void AudioSource::PushVolume() {
    if (AudioDevice* device = LiveDevice()) device->SetVolume(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
    if (clip == nullptr) return;
    if (Voice() >= 0) Audio::Device()->Play(voice_, *clip, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (Voice() >= 0) Audio::Device()->PlayOneShot(voice_, oneShot, volumeScale);
}

void AudioSource::Stop() {
    if (AudioDevice* device = LiveDevice()) device->Stop(voice_);
}

void AudioSource::Pause() {
    if (AudioDevice* device = LiveDevice()) device->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioDevice* device = LiveDevice()) device->UnPause(voice_);
}

bool AudioSource::isPlaying() const {
    const AudioDevice* device = LiveDevice();
    return device != nullptr && device->IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushVolume();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (AudioDevice* device = LiveDevice()) device->SetPitch(voice_, pitch_);
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    PushVolume();
}

std::string AudioSource::clipName() const { return clip != nullptr ? clip->name : std::string(); }

}  // namespace engine
