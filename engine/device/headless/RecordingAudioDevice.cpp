/*
 * Simulates playback without making sound: each voice holds one main sound and a list of
 * one-shots, whose positions move when Advance is called. Calls on existing voices change that
 * state and then append an event through Record, so the event shows the voice after the change.
 * Sounds on the effects bus are also passed to the limiter, whose gain enters the levels reported
 * by Heard and EffectsWorstSum. Calls that name an unknown voice change nothing and leave no
 * event.
 */
#include "engine/device/headless/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void RecordingAudioDevice::Record(AudioEvent::Kind kind, int voice, const Voice* v, std::string clip, bool loop) {
    AudioEvent e;
    e.kind = kind;
    e.voice = voice;
    e.clip = std::move(clip);
    e.loop = loop;
    e.time = clock_;
    // Without a voice, pitch and volume keep their default of 1; the listener and class calls then
    // write their own volume into the event just added.
    if (v != nullptr) {
        e.pitch = v->pitch;
        e.volume = v->volume;
    }
    events_.push_back(std::move(e));
}

int RecordingAudioDevice::CreateVoice() {
    // Ids count up from 1 and are not reused after DestroyVoice, so an id in the events always
    // means the same voice; -1 marks calls that concern the whole device.
    const int id = nextVoice_++;
    voices_[id] = Voice{};
    Record(AudioEvent::Kind::CreateVoice, id, Find(id));
    return id;
}

void RecordingAudioDevice::DestroyVoice(int voice) {
    if (voices_.erase(voice) > 0) Record(AudioEvent::Kind::DestroyVoice, voice, nullptr);
}

RecordingAudioDevice::Sound RecordingAudioDevice::MakeSound(const AudioClip& clip, bool loop, float volumeScale) {
    Sound s{clip.name, clip.length(), 0.0, loop, std::clamp(volumeScale, 0.0f, 1.0f), clip.soundClass, {}};
    // Other sounds keep an empty list, and EffectsSounds leaves out sounds without peaks.
    if (OnEffectsBus(clip.soundClass)) s.peaks = EffectsLimiter::PeaksOf(clip);
    return s;
}

// The result points at the peaks stored in voices_, so it must be used before a voice or its
// sounds change; callers pass it straight to the limiter.
std::vector<EffectsLimiter::Sound> RecordingAudioDevice::EffectsSounds() const {
    std::vector<EffectsLimiter::Sound> out;
    for (const auto& entry : voices_) {
        // A named reference rather than a structured binding: clang 14 (the fuzz build) cannot capture those.
        const auto& v = entry.second;
        // The level given here leaves out the limiter's own gain, and a negative pitch counts as
        // rate 0. Sounds of paused voices are included.
        auto add = [&](const Sound& s) {
            if (OnEffectsBus(s.soundClass) && !s.peaks.empty())
                out.push_back({&s.peaks, AudioClip::peakStep, s.position, std::max(0.0f, v.pitch),
                               v.volume * s.volumeScale * classGains_[SoundClassIndex(s.soundClass)], s.loop});
        };
        if (v.hasMain) add(v.main);
        for (const Sound& s : v.oneShots) add(s);
    }
    return out;
}

float RecordingAudioDevice::Heard(const Voice& v, const Sound& s) const {
    // Volume 0.5, scale 0.8, class gain 0.5 and limiter gain 0.5 give 0.1. The listener volume is
    // not part of it.
    return v.volume * s.volumeScale * classGains_[SoundClassIndex(s.soundClass)] *
           (OnEffectsBus(s.soundClass) ? limiter_.gain() : 1.0f);
}

void RecordingAudioDevice::Play(int voice, const AudioClip& clip, bool loop) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->main = MakeSound(clip, loop, 1.0f);
    // A zero-length clip that doesn't loop is recorded but never counts as playing. One-shots
    // already sounding on the voice carry on.
    v->hasMain = clip.length() > 0.0f || loop;
    v->paused = false;
    // The new sound must be in place before this so the limiter counts it, and Heard must come
    // after so that it includes the resulting gain.
    if (OnEffectsBus(clip.soundClass)) limiter_.Admit(EffectsSounds());
    Record(AudioEvent::Kind::Play, voice, v, clip.name, loop);
    events_.back().heard = Heard(*v, v->main);
}

void RecordingAudioDevice::PlayOneShot(int voice, const AudioClip& clip, float volumeScale) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    Sound sound = MakeSound(clip, false, volumeScale);
    // Taken now for zero-length clips, which are not stored; for the others, line order matters as
    // in Play and the level is read again after the limiter has run.
    const float heard = Heard(*v, sound);
    if (clip.length() > 0.0f) {
        v->oneShots.push_back(std::move(sound));
        if (OnEffectsBus(clip.soundClass)) limiter_.Admit(EffectsSounds());
    }
    Record(AudioEvent::Kind::PlayOneShot, voice, v, clip.name);
    // Replaces the voice's volume with the one-shot's own: voice 0.5 at scale 0.5 is recorded as
    // 0.25.
    events_.back().volume = v->volume * std::clamp(volumeScale, 0.0f, 1.0f);
    events_.back().heard = clip.length() > 0.0f ? Heard(*v, v->oneShots.back()) : heard;
}

void RecordingAudioDevice::Stop(int voice) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->hasMain = false;
    // Stop ends the one-shots too, and clears the pause so that a later sound on this voice isn't
    // held.
    v->oneShots.clear();
    v->paused = false;
    Record(AudioEvent::Kind::Stop, voice, v);
}

void RecordingAudioDevice::Pause(int voice) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->paused = true;
    Record(AudioEvent::Kind::Pause, voice, v);
}

void RecordingAudioDevice::UnPause(int voice) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->paused = false;
    Record(AudioEvent::Kind::UnPause, voice, v);
}

void RecordingAudioDevice::SetPitch(int voice, float pitch) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->pitch = pitch;
    Record(AudioEvent::Kind::SetPitch, voice, v);
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    // A new volume changes what the effects bus adds up to, so the limiter has to see the sounds
    // again.
    limiter_.Admit(EffectsSounds());
    Record(AudioEvent::Kind::SetVolume, voice, v);
}

bool RecordingAudioDevice::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    // A paused voice is not playing, although CurrentClip, IsLooping and ActiveOneShots still
    // report what it holds.
    return v != nullptr && !v->paused && (v->hasMain || !v->oneShots.empty());
}

void RecordingAudioDevice::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Record(AudioEvent::Kind::SetListenerVolume, -1, nullptr);
    events_.back().volume = listenerVolume_;
}

void RecordingAudioDevice::SetClassGain(SoundClass soundClass, float gain) {
    float& g = classGains_[SoundClassIndex(soundClass)];
    gain = std::clamp(gain, 0.0f, 1.0f);
    // Compared after clamping: setting 1.5 on a class already at 1 leaves no event.
    if (g == gain) return;
    g = gain;
    if (OnEffectsBus(soundClass)) limiter_.Admit(EffectsSounds());
    Record(AudioEvent::Kind::SetClassGain, -1, nullptr, std::string(SoundClassName(soundClass)));
    events_.back().volume = gain;
}

int RecordingAudioDevice::PlayingCount(SoundClass soundClass) const {
    int count = 0;
    // Counts sounds and not voices: a voice with a main sound and two one-shots of the class adds
    // 3.
    for (const auto& [id, v] : voices_) {
        if (v.paused) continue;
        if (v.hasMain && v.main.soundClass == soundClass) ++count;
        for (const Sound& s : v.oneShots) count += s.soundClass == soundClass ? 1 : 0;
    }
    return count;
}

void RecordingAudioDevice::SetEffectsLimit(float ceiling, float releaseDecibelsPerSecond) {
    limiter_.Configure(ceiling, releaseDecibelsPerSecond);
    limiter_.Admit(EffectsSounds());
}

// Passes time to the limiter only; the sounds' positions and the clock move in Advance.
void RecordingAudioDevice::UpdateMix(double seconds) { limiter_.Release(seconds, EffectsSounds()); }

float RecordingAudioDevice::EffectsWorstSum() const {
    // The sum is taken from levels without the limiter, so its gain is applied here.
    return EffectsLimiter::WorstSum(EffectsSounds()) * limiter_.gain();
}

void RecordingAudioDevice::Advance(double seconds) {
    clock_ += seconds;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        // A 2 s clip at pitch 2 ends after Advance(1). At pitch 0 or below a sound holds its place
        // and doesn't end.
        const double played = seconds * std::max(0.0f, v.pitch);
        if (v.hasMain) {
            v.main.position += played;
            // A loop's position isn't wrapped; it keeps growing past the clip's length. Sounds
            // that end here leave no event.
            if (!v.main.loop && v.main.position >= v.main.length) v.hasMain = false;
        }
        for (Sound& s : v.oneShots) s.position += played;
        std::erase_if(v.oneShots, [](const Sound& s) { return s.position >= s.length; });
    }
}

std::vector<std::string> RecordingAudioDevice::PlayedClips(int voice) const {
    std::vector<std::string> out;
    // Reads the event list, so ClearEvents also empties this history, and zero-length clips appear
    // in it.
    for (const AudioEvent& e : events_)
        if ((e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) &&
            (voice < 0 || e.voice == voice))
            out.push_back(e.clip);
    return out;
}

std::string RecordingAudioDevice::CurrentClip(int voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->hasMain ? v->main.clip : std::string();
}

bool RecordingAudioDevice::IsLooping(int voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->hasMain && v->main.loop;
}

bool RecordingAudioDevice::IsPaused(int voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->paused;
}

int RecordingAudioDevice::ActiveOneShots(int voice) const {
    const Voice* v = Find(voice);
    return v == nullptr ? 0 : static_cast<int>(v->oneShots.size());
}

float RecordingAudioDevice::Pitch(int voice) const {
    const Voice* v = Find(voice);
    return v == nullptr ? 1.0f : v->pitch;
}

float RecordingAudioDevice::Volume(int voice) const {
    const Voice* v = Find(voice);
    // An unknown voice reads as silent, while Pitch gives it the neutral 1.
    return v == nullptr ? 0.0f : v->volume;
}

}  // namespace engine
