#pragma once
// Sound through OpenAL Soft. Each voice is one OpenAL source for its main clip plus a few
// sources of its own for overlapping one-shots; each clip becomes one 16-bit buffer the first
// time it plays. Sources sit on the listener, so sounds are neither panned nor attenuated.
// A source's gain is its voice's volume × its one-shot scale × its clip's class gain, and on the
// effects bus × the bus limiter's gain; OpenAL Soft's own output limiter, where it has one, guards
// the sum of everything as a last resort.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/EffectsLimiter.h"

namespace engine::sdl {

class OpenALAudioDevice final : public AudioDevice {
public:
    /// Opens the default output. Returns nullptr and sets `warning` (one line for the log) when
    /// there is none, as in containers and CI; the game then runs silent.
    static std::unique_ptr<AudioDevice> Open(std::string& warning);

    /// Only Open can make the key, so only Open constructs a device.
    class Key {
        friend class OpenALAudioDevice;
        Key() = default;
    };
    OpenALAudioDevice(Key, ALCdevice* device, ALCcontext* context);
    ~OpenALAudioDevice() override;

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

    /// The effects bus limiter's gain now (1 when nothing needs holding down).
    float effectsGain() const { return limiter_.gain(); }

    /// The output's name as OpenAL reports it.
    const std::string& deviceName() const { return name_; }
    /// Most one-shots a voice plays at once; the oldest gives way to a new one.
    static constexpr std::size_t maxOneShotsPerVoice = 8;

private:
    // What a source is playing, for its gain and the effects bus limiter.
    struct Sounding {
        SoundClass soundClass = SoundClass::Interface;
        bool loop = false;
        std::vector<float> peaks;  // effects bus only: the clip's loudest sample per step
    };
    struct OneShot {
        unsigned source = 0;
        float volumeScale = 1.0f;
        Sounding sound;
    };
    struct Voice {
        unsigned source = 0;  // 0 when OpenAL had no source to give: the voice stays silent
        std::vector<OneShot> oneShots;
        float pitch = 1.0f;
        float volume = 1.0f;
        Sounding sound;  // the main clip's
    };
    struct Buffer {
        unsigned id = 0;
        const float* data = nullptr;  // what the buffer was made from, to notice a reused address
        std::size_t size = 0;
        int sampleRate = 0;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    unsigned BufferFor(const AudioClip& clip);
    OneShot* FreeOneShot(Voice& voice);
    void Start(unsigned source, unsigned buffer, bool loop, float pitch, float gain);
    void ForgetBuffer(unsigned buffer);
    void WarnOnce(const std::string& line);
    static Sounding Describe(const AudioClip& clip, bool loop);
    float Gain(const Voice& voice, const Sounding& sound, float scale) const;
    /// Sets every source's gain again (after a class or bus gain changed).
    void PushGains();
    std::vector<EffectsLimiter::Sound> EffectsSounds() const;
    /// Lowers the bus gain at once if what sounds (and `starting`, about to start at `level` and
    /// `pitch`) could pass the ceiling; true when it changed.
    bool Admit(const Sounding* starting = nullptr, float level = 0.0f, float pitch = 1.0f);

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    int nextVoice_ = 1;
    bool warned_ = false;
    std::array<float, kSoundClasses.size()> classGains_{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    EffectsLimiter limiter_;
};

}  // namespace engine::sdl
