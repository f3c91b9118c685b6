/*
 * Plays no sound: it keeps a table of simulated voices and a log of what was asked of them. A call
 * that changes a known voice updates its state first and then goes through Record, so the logged
 * pitch and volume are those after the change. Advance moves the clock that stamps the events and
 * ends sounds that have run their length. Commands for an unknown voice change neither the table
 * nor the log, and queries about one return a default.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

namespace engine {

RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// A null v, as for a destroyed voice or the listener, leaves the event's pitch and volume at their
// defaults.
void RecordingAudioDevice::Record(AudioEvent::Kind kind, int voice, const Voice* v, std::string clip, bool loop) {
    AudioEvent e;
    e.kind = kind;
    e.voice = voice;
    e.clip = std::move(clip);
    e.loop = loop;
    e.time = clock_;
    if (v != nullptr) {
        e.pitch = v->pitch;
        e.volume = v->volume;
    }
    events_.push_back(std::move(e));
}

int RecordingAudioDevice::CreateVoice() {
    // Ids count upwards and are not handed out again after DestroyVoice, so an id in the log means
    // one voice throughout.
    const int id = nextVoice_++;
    voices_[id] = Voice{};
    Record(AudioEvent::Kind::CreateVoice, id, Find(id));
    return id;
}

void RecordingAudioDevice::DestroyVoice(int voice) {
    // The erase count is 0 for an unknown or already destroyed voice, which keeps a second destroy
    // out of the log.
    if (voices_.erase(voice) > 0) Record(AudioEvent::Kind::DestroyVoice, voice, nullptr);
}

void RecordingAudioDevice::Play(int voice, const AudioClip& clip, bool loop) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->main = Sound{clip.name, clip.length(), 0.0, loop, 1.0f};
    // A clip without length counts as playing only when looped, and then until Stop or another
    // Play. One-shots already running on the voice carry on.
    v->hasMain = clip.length() > 0.0f || loop;
    v->paused = false;
    Record(AudioEvent::Kind::Play, voice, v, clip.name, loop);
}

void RecordingAudioDevice::PlayOneShot(int voice, const AudioClip& clip, float volumeScale) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    // An empty clip is still logged below but adds no running sound. Unlike Play, this leaves a
    // paused voice paused.
    if (clip.length() > 0.0f) v->oneShots.push_back(Sound{clip.name, clip.length(), 0.0, false, volumeScale});
    Record(AudioEvent::Kind::PlayOneShot, voice, v, clip.name);
    // Record has just stored the voice's own volume in the last event, and this replaces it with
    // the volume heard: voice 0.5 with scale 0.5 logs 0.25, and a scale of 3 counts as 1.
    events_.back().volume = v->volume * std::clamp(volumeScale, 0.0f, 1.0f);
}

void RecordingAudioDevice::Stop(int voice) {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->hasMain = false;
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
    Record(AudioEvent::Kind::SetVolume, voice, v);
}

bool RecordingAudioDevice::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && !v->paused && (v->hasMain || !v->oneShots.empty());
}

void RecordingAudioDevice::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Voice -1 stands for the listener. With no voice to copy from, the volume is filled in
    // afterwards on the event just added.
    Record(AudioEvent::Kind::SetListenerVolume, -1, nullptr);
    events_.back().volume = listenerVolume_;
}

void RecordingAudioDevice::Advance(double seconds) {
    clock_ += seconds;
    for (auto& [id, v] : voices_) {
        // The clock has already moved, so time passes for a paused voice while its positions stand
        // still.
        if (v.paused) continue;
        // Pitch acts as playback speed: 0.5 s at pitch 2 moves a sound on by 1 s. A negative pitch
        // counts as 0 and holds it in place.
        const double played = seconds * std::max(0.0f, v.pitch);
        if (v.hasMain) {
            v.main.position += played;
            // A looping sound's position is not wrapped and grows past the clip's length; the loop
            // flag alone keeps it playing.
            if (!v.main.loop && v.main.position >= v.main.length) v.hasMain = false;
        }
        for (Sound& s : v.oneShots) s.position += played;
        // Removal follows the move, so a one-shot that reaches its exact length stops counting
        // within the same Advance.
        std::erase_if(v.oneShots, [](const Sound& s) { return s.position >= s.length; });
    }
}

std::vector<std::string> RecordingAudioDevice::PlayedClips(int voice) const {
    std::vector<std::string> out;
    // A negative voice selects the clips of all voices, in the order they were started.
    for (const AudioEvent& e : events_)
        if ((e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) &&
            (voice < 0 || e.voice == voice))
            out.push_back(e.clip);
    return out;
}

std::string RecordingAudioDevice::CurrentClip(int voice) const {
    const Voice* v = Find(voice);
    // The clip name stays in main after the sound ends, so hasMain decides whether it is reported.
    // A paused voice still names its clip.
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
    return v == nullptr ? 0.0f : v->volume;
}

}  // namespace engine
