#pragma once
// The audio device the engine plays through. The device layer sets it at start-up; nullptr
// (no device could be opened, or none wanted) makes every audio source silent.
namespace engine {

class AudioDevice;

class Audio final {
public:
    /// Borrowed: the caller keeps the device alive until it sets another one (or nullptr).
    static void SetDevice(AudioDevice* device);
    static AudioDevice* Device();
    /// Changes with every SetDevice, so a voice made on an earlier device (even one that was
    /// replaced by a new device at the same address) is never used on the current one.
    static unsigned generation();
};

}  // namespace engine
