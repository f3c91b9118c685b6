#pragma once
// Sound through OpenAL Soft. Each voice is one OpenAL source for its main clip plus a few
// sources of its own for overlapping one-shots; each clip becomes one 16-bit buffer the first
// time it plays. Sources sit on the listener, so sounds are neither panned nor attenuated.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioDevice.h"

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

    /// The output's name as OpenAL reports it.
    const std::string& deviceName() const { return name_; }
    /// Most one-shots a voice plays at once; the oldest gives way to a new one.
    static constexpr std::size_t maxOneShotsPerVoice = 8;

private:
    struct OneShot {
        unsigned source = 0;
        float volumeScale = 1.0f;
    };
    struct Voice {
        unsigned source = 0;  // 0 when OpenAL had no source to give: the voice stays silent
        std::vector<OneShot> oneShots;
        float pitch = 1.0f;
        float volume = 1.0f;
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

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    int nextVoice_ = 1;
    bool warned_ = false;
};

}  // namespace engine::sdl
