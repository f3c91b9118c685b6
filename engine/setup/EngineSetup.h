#pragma once
// What every way of running the game shares: the engine's modules in frame order, the sound
// set, the audio device and the preferences file.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"

namespace engine {

/// Adds input, physics, tweens and the GUI list to the engine, in the order a frame needs.
/// Loads resources/input.json into the input mapper first if it has no bindings yet.
void InstallStandardSystems(Engine& engine);
/// Loads resources/input.json, then the player's stored bindings over it; a broken file stops the
/// game with a message naming the field.
void LoadInputBindings();

/// Owns the long-lived services of a run and hands them to the engine's static accessors.
class EngineServices final {
public:
    EngineServices() = default;
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    /// Synthesises the sound set (resources/sounds.json); a broken file stops the game.
    void LoadSounds();
    /// Uses this audio device (or none: silence).
    void UseAudio(std::unique_ptr<AudioDevice> device);
    AudioDevice* audio() const { return audio_.get(); }
    /// Opens the preferences file; an unusable path gives `error` and the store runs in memory.
    bool OpenPreferences(const std::string& path, std::string& error);
    PreferencesStore& preferences() { return prefs_; }
    AudioLibrary& sounds() { return sounds_; }

private:
    AudioLibrary sounds_;
    std::unique_ptr<AudioDevice> audio_;
    PreferencesStore prefs_;
};

}  // namespace engine
