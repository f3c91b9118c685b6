/*
 * Plays clips through OpenAL sources, with integer voice ids mapped to a main source and a pool of
 * one-shot sources that grows on demand. A play call turns the clip into a buffer, describes it
 * for the limiter, lets Admit lower the effects bus gain if needed, and starts the source at the
 * resulting gain. If the bus gain moved, PushGains brings the other sources into line. Changes of
 * volume, class gain and limit go through the same two steps, while UpdateMix hands elapsed time
 * to the limiter's release.
 */
#include "engine/device/sdl/OpenALAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <AL/al.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL (on WebAudio) has no extension header; the limiter it lacks is only
// asked for when the device names it.
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#else
#include <AL/alext.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine::sdl {
namespace {

// OpenAL refuses a pitch of 0 or below; very high rates only alias.
float SafePitch(float pitch) { return std::clamp(pitch, 0.05f, 8.0f); }

// Source 0 stands for none and reads as stopped, so callers may ask about a voice that got no
// source.
ALint State(ALuint source) {
    ALint state = AL_STOPPED;
    if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// While the output is being opened, the ALSA library writes its probing failures straight to
// stderr. Those lines mean nothing to a player, so stderr is parked on /dev/null for the call
// (unless someone asked OpenAL for its log, who wants to see everything).
class QuietStderr final {
public:
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // Whatever stdio still holds goes out first; flushed after the swap it would land in
        // /dev/null.
        std::fflush(stderr);
        // The duplicate keeps the real stderr reachable. If dup fails, saved_ is -1 and neither
        // the swap nor the restore happens.
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        // After dup2, descriptor 2 refers to /dev/null by itself, so this one is no longer needed.
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Returns 0 when OpenAL gives no source. The first alGetError discards any older error, which
// would otherwise make a good source look refused.
ALuint NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // On the listener, no distance model: a game sound is heard as mixed, centred.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

// Stops before detaching, because OpenAL refuses to change the buffer of a source that is playing
// or paused.
void DeleteSource(ALuint source) {
    if (source == 0) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

}  // namespace

// On success the returned object owns the device and the context; each failure before that closes
// what was already opened. The context is made current here because the AL calls of the other
// methods act on the current one.
std::unique_ptr<AudioDevice> OpenALAudioDevice::Open(std::string& warning) {
    ALCdevice* device = nullptr;
    {
        // The guard lives only for this block, so stderr is back before anything later writes to
        // it.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (device == nullptr) {
        warning = "No audio output could be opened; the game runs without sound.";
        return nullptr;
    }
    // OpenAL Soft's output limiter, where the output has it, is the last guard on the full mix.
    const ALCint limiter[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    // The attribute list, a name and value pair ended by 0, is passed only when the device has the
    // extension; otherwise the context gets the defaults.
    const bool hasLimiter = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE;
    ALCcontext* context = alcCreateContext(device, hasLimiter ? limiter : nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // A context can exist and still fail to become current; it has to be destroyed before its
        // device is closed.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        warning = "The audio output could not be set up; the game runs without sound.";
        return nullptr;
    }
    alDistanceModel(AL_NONE);
    return std::make_unique<OpenALAudioDevice>(Key{}, device, context);
}

OpenALAudioDevice::OpenALAudioDevice(Key, ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name_ = name != nullptr ? name : "";
}

// The order matters. Sources go first because OpenAL will not delete a buffer that a source still
// holds, and both deletions need the context to be current. Only then is the context released and
// destroyed, and the device closed last.
OpenALAudioDevice::~OpenALAudioDevice() {
    for (auto& [id, voice] : voices_) {
        DeleteSource(voice.source);
        for (const OneShot& s : voice.oneShots) DeleteSource(s.source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// One flag serves all messages of this device, so whichever warning comes first is the only one
// logged.
void OpenALAudioDevice::WarnOnce(const std::string& line) {
    if (warned_) return;
    warned_ = true;
    Debug::Warning(line);
}

OpenALAudioDevice::Voice* OpenALAudioDevice::Find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenALAudioDevice::Voice* OpenALAudioDevice::Find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Gives out an id even when no source could be had. Such a voice keeps its pitch and volume, Play
// returns early on it, and its one-shots still ask for sources of their own. Ids count up and are
// not reused after DestroyVoice.
int OpenALAudioDevice::CreateVoice() {
    const int id = nextVoice_++;
    Voice& voice = voices_[id];
    voice.source = NewSource();
    if (voice.source == 0) WarnOnce("OpenAL has no more sources; some sounds will not play.");
    return id;
}

void OpenALAudioDevice::DestroyVoice(int id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    DeleteSource(voice->source);
    for (const OneShot& s : voice->oneShots) DeleteSource(s.source);
    voices_.erase(id);
}

// Buffers are cached by the clip's address, and a hit also needs the same sample data, length and
// rate. Returns 0 for an empty clip, a rate of 0 or below, or data OpenAL refuses; callers take 0
// as nothing to play. A refusal is not cached, so the next play tries again.
unsigned OpenALAudioDevice::BufferFor(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return 0;
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) {
        const Buffer& b = it->second;
        if (b.data == clip.samples.data() && b.size == clip.samples.size() && b.sampleRate == clip.sampleRate)
            return b.id;
        // Another clip now lives at this address: the old buffer must go before it is replaced.
        ForgetBuffer(b.id);
        buffers_.erase(it);
    }
    std::vector<std::int16_t> pcm(clip.samples.size());
    // Clamping comes before scaling: 1.0 becomes 32767, -1.0 becomes -32767, and 1.5 is held at
    // 32767 where it would overflow 16 bits.
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    // Clears older errors, so the check below speaks for the two buffer calls only.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        if (id != 0) alDeleteBuffers(1, &id);
        WarnOnce("OpenAL could not take the sound \"" + clip.name + "\"; it will not play.");
        return 0;
    }
    buffers_[&clip] = Buffer{id, clip.samples.data(), clip.samples.size(), clip.sampleRate};
    return id;
}

// OpenAL refuses to delete a buffer that is attached to a source, so every main and one-shot
// source holding it is stopped and detached first. The entry in buffers_ is left for the caller to
// erase or replace.
void OpenALAudioDevice::ForgetBuffer(unsigned buffer) {
    auto detach = [buffer](ALuint source) {
        ALint attached = 0;
        if (source == 0) return;
        alGetSourcei(source, AL_BUFFER, &attached);
        if (static_cast<unsigned>(attached) != buffer) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    };
    for (auto& [id, voice] : voices_) {
        detach(voice.source);
        for (const OneShot& s : voice.oneShots) detach(s.source);
    }
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}

// Stops first, since a playing or paused source does not accept another buffer. Pitch and gain are
// set before playing, so the sound has the right level from its first sample. The source must not
// be 0.
void OpenALAudioDevice::Start(unsigned source, unsigned buffer, bool loop, float pitch, float gain) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, SafePitch(pitch));
    alSourcef(source, AL_GAIN, gain);
    alSourcePlay(source);
}

// The old sound is stopped before Admit gathers what is sounding, and the gain is computed after
// Admit, so the new sound starts at the already lowered level. The other sources learn of a lower
// bus gain only through PushGains.
void OpenALAudioDevice::Play(int id, const AudioClip& clip, bool loop) {
    Voice* voice = Find(id);
    if (voice == nullptr || voice->source == 0) return;
    const unsigned buffer = BufferFor(clip);
    // A clip that cannot be played still silences the main clip before it.
    if (buffer == 0) {
        alSourceStop(voice->source);
        return;
    }
    // The main sound it replaces no longer counts.
    alSourceStop(voice->source);
    voice->sound = Describe(clip, loop);
    // The level passed on leaves out the limiter's own gain: a volume of 0.5 with a class gain of
    // 0.8 is 0.4. Clips off the effects bus skip Admit and cannot move the bus gain.
    const bool changed =
        OnEffectsBus(clip.soundClass) &&
        Admit(&voice->sound, voice->volume * classGains_[SoundClassIndex(clip.soundClass)], voice->pitch);
    Start(voice->source, buffer, loop, voice->pitch, Gain(*voice, voice->sound, 1.0f));
    if (changed) PushGains();
}

// Tries a slot that is neither playing nor paused, then a new slot while the voice has fewer than
// the maximum, then the slot with the largest offset. Paused slots count as busy because UnPause
// has to resume them. Returns nullptr only when the voice has no slot and no source could be made.
// The pointer leads into the vector, so it holds only until another slot is added.
OpenALAudioDevice::OneShot* OpenALAudioDevice::FreeOneShot(Voice& voice) {
    for (OneShot& s : voice.oneShots)
        if (State(s.source) != AL_PLAYING && State(s.source) != AL_PAUSED) return &s;
    if (voice.oneShots.size() < maxOneShotsPerVoice) {
        const ALuint source = NewSource();
        if (source != 0) {
            voice.oneShots.push_back({source, 1.0f});
            return &voice.oneShots.back();
        }
    }
    // Every slot is busy: the one furthest through its sound is the least missed.
    OneShot* oldest = nullptr;
    // Starts below any real offset, so a slot at 0.0 can still be picked. Seconds played are
    // compared, whatever the clips' lengths: 0.2, 1.5 and 0.9 pick the second slot, and a tie
    // keeps the earlier one.
    float furthest = -1.0f;
    for (OneShot& s : voice.oneShots) {
        float offset = 0.0f;
        alGetSourcef(s.source, AL_SEC_OFFSET, &offset);
        if (offset > furthest) {
            furthest = offset;
            oldest = &s;
        }
    }
    return oldest;
}

// Unlike Play, a missing buffer or slot leaves the voice's other sounds alone. The main source is
// not consulted, so a voice without one can still play one-shots.
void OpenALAudioDevice::PlayOneShot(int id, const AudioClip& clip, float volumeScale) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    const unsigned buffer = BufferFor(clip);
    OneShot* slot = buffer != 0 ? FreeOneShot(*voice) : nullptr;
    if (slot == nullptr) return;
    slot->volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    slot->sound = Describe(clip, false);
    // The slot may be taking over from a sound still playing; that one gives way first.
    alSourceStop(slot->source);
    const bool changed =
        OnEffectsBus(clip.soundClass) &&
        Admit(&slot->sound, voice->volume * slot->volumeScale * classGains_[SoundClassIndex(clip.soundClass)],
              voice->pitch);
    Start(slot->source, buffer, false, voice->pitch, Gain(*voice, slot->sound, slot->volumeScale));
    if (changed) PushGains();
}

// Stopped slots keep their sources, and FreeOneShot takes such slots first.
void OpenALAudioDevice::Stop(int id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    if (voice->source != 0) alSourceStop(voice->source);
    for (const OneShot& s : voice->oneShots) alSourceStop(s.source);
}

void OpenALAudioDevice::Pause(int id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    if (State(voice->source) == AL_PLAYING) alSourcePause(voice->source);
    for (const OneShot& s : voice->oneShots)
        if (State(s.source) == AL_PLAYING) alSourcePause(s.source);
}

void OpenALAudioDevice::UnPause(int id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    // Only what Pause held resumes; a stopped sound stays stopped.
    if (State(voice->source) == AL_PAUSED) alSourcePlay(voice->source);
    for (const OneShot& s : voice->oneShots)
        if (State(s.source) == AL_PAUSED) alSourcePlay(s.source);
}

// The voice remembers the pitch as given, while its sources get it held between 0.05 and 8: a
// pitch of 0 plays on at 0.05.
void OpenALAudioDevice::SetPitch(int id, float pitch) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    voice->pitch = pitch;
    if (voice->source != 0) alSourcef(voice->source, AL_PITCH, SafePitch(pitch));
    for (const OneShot& s : voice->oneShots) alSourcef(s.source, AL_PITCH, SafePitch(pitch));
}

// Admit runs first, so a louder voice is not pushed out at a bus gain that is too high for it. The
// push follows whether or not the bus gain moved, because this voice's own gain has changed.
void OpenALAudioDevice::SetVolume(int id, float volume) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    Admit();
    PushGains();
}

// Paused sounds do not count as playing, neither the main clip nor one-shots.
bool OpenALAudioDevice::IsPlaying(int id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr) return false;
    if (State(voice->source) == AL_PLAYING) return true;
    return std::any_of(voice->oneShots.begin(), voice->oneShots.end(),
                       [](const OneShot& s) { return State(s.source) == AL_PLAYING; });
}

void OpenALAudioDevice::SetListenerVolume(float volume) { alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f)); }

// Off the effects bus the peaks stay empty, which spares the work of finding them.
OpenALAudioDevice::Sounding OpenALAudioDevice::Describe(const AudioClip& clip, bool loop) {
    Sounding s{clip.soundClass, loop, {}};
    if (OnEffectsBus(clip.soundClass)) s.peaks = EffectsLimiter::PeaksOf(clip);
    return s;
}

// With volume 0.5, scale 0.8, class gain 1 and limiter gain 0.5, a sound on the effects bus gets
// 0.2 and one off it gets 0.4.
float OpenALAudioDevice::Gain(const Voice& voice, const Sounding& sound, float scale) const {
    return voice.volume * scale * classGains_[SoundClassIndex(sound.soundClass)] *
           (OnEffectsBus(sound.soundClass) ? limiter_.gain() : 1.0f);
}

// One-shot slots are created only with a real source, so only the main source is tested for 0.
void OpenALAudioDevice::PushGains() {
    for (auto& [id, voice] : voices_) {
        if (voice.source != 0) alSourcef(voice.source, AL_GAIN, Gain(voice, voice.sound, 1.0f));
        for (const OneShot& s : voice.oneShots) alSourcef(s.source, AL_GAIN, Gain(voice, s.sound, s.volumeScale));
    }
}

// Gathers the effects bus sounds that are playing or paused. Paused ones count because UnPause
// resumes them without asking Admit. The entries point at peaks inside voices_, so the list must
// be used before a voice or slot changes.
std::vector<EffectsLimiter::Sound> OpenALAudioDevice::EffectsSounds() const {
    std::vector<EffectsLimiter::Sound> out;
    for (const auto& entry : voices_) {
        const Voice& voice = entry.second;  // a lambda may not capture a structured binding before clang 16
        auto add = [&](unsigned source, const Sounding& sound, float scale) {
            const ALint state = State(source);
            if (!OnEffectsBus(sound.soundClass) || sound.peaks.empty() || (state != AL_PLAYING && state != AL_PAUSED))
                return;
            float offset = 0.0f;
            alGetSourcef(source, AL_SEC_OFFSET, &offset);
            out.push_back({&sound.peaks, AudioClip::peakStep, offset, SafePitch(voice.pitch),
                           voice.volume * scale * classGains_[SoundClassIndex(sound.soundClass)], sound.loop});
        };
        add(voice.source, voice.sound, 1.0f);
        for (const OneShot& s : voice.oneShots) add(s.source, s.sound, s.volumeScale);
    }
    return out;
}

// The starting sound is not playing yet, so EffectsSounds cannot find it; it is added by hand at
// offset 0. Without arguments this checks again what already sounds. Pushing the new gain to the
// sources is left to the caller.
bool OpenALAudioDevice::Admit(const Sounding* starting, float level, float pitch) {
    std::vector<EffectsLimiter::Sound> sounds = EffectsSounds();
    if (starting && !starting->peaks.empty())
        sounds.push_back({&starting->peaks, AudioClip::peakStep, 0.0, SafePitch(pitch), level, starting->loop});
    const float before = limiter_.gain();
    return limiter_.Admit(sounds) != before;
}

void OpenALAudioDevice::SetClassGain(SoundClass soundClass, float gain) {
    float& g = classGains_[SoundClassIndex(soundClass)];
    gain = std::clamp(gain, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 when the gain is already 1 touches no source.
    if (g == gain) return;
    g = gain;
    if (OnEffectsBus(soundClass)) Admit();
    PushGains();
}

// Counts sources, not voices: a main clip and two one-shots of the class on one voice make 3.
// Paused sounds are left out.
int OpenALAudioDevice::PlayingCount(SoundClass soundClass) const {
    int count = 0;
    for (const auto& [id, voice] : voices_) {
        if (voice.sound.soundClass == soundClass && State(voice.source) == AL_PLAYING) ++count;
        for (const OneShot& s : voice.oneShots)
            if (s.sound.soundClass == soundClass && State(s.source) == AL_PLAYING) ++count;
    }
    return count;
}

// What already sounds is measured against the new ceiling at once, without waiting for the next
// play call.
void OpenALAudioDevice::SetEffectsLimit(float ceiling, float releaseDecibelsPerSecond) {
    limiter_.Configure(ceiling, releaseDecibelsPerSecond);
    if (Admit()) PushGains();
}

// Sources are touched only when the release has moved the bus gain, so a steady mix costs no gain
// calls.
void OpenALAudioDevice::UpdateMix(double seconds) {
    const float before = limiter_.gain();
    if (limiter_.Release(seconds, EffectsSounds()) != before) PushGains();
}

}  // namespace engine::sdl
