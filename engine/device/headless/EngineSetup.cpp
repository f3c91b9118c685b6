/*
 * Adds the standard systems to an engine and connects the sounds, audio device and preferences
 * that EngineServices holds to the global Clips, Audio and PlayerPrefs.
 */
#include "engine/device/headless/EngineSetup.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GuiSystem.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    engine.AddSystem(std::make_unique<GuiSystem>());
    // A tween system that the engine already has is kept.
    if (!engine.GetSystem<TweenSystem>()) engine.AddSystem(std::make_unique<TweenSystem>());
}

EngineServices::~EngineServices() {
    // The body runs before the members are destroyed, so the globals are given null while their
    // targets still exist.
    Clips::Use(nullptr);
    Audio::SetDevice(nullptr);
    PlayerPrefs::Use(nullptr);
}

void EngineServices::LoadSounds() {
    sounds_.LoadOrFatal(Resources::Path("sounds.json"));
    Clips::Use(&sounds_);
}

void EngineServices::UseAudio(std::unique_ptr<AudioDevice> device) {
    // The assignment below destroys the previous device, so Audio must be detached first.
    Audio::SetDevice(nullptr);
    audio_ = std::move(device);
    Audio::SetDevice(audio_.get());
}

bool EngineServices::OpenPreferences(const std::string& path, std::string& error) {
    auto result = prefs_.Open(path);
    // The store is put in use even when opening failed; the caller learns of the failure from the
    // result and error.
    PlayerPrefs::Use(&prefs_);
    if (!result.ok) error = result.message;
    return result.ok;
}

}  // namespace engine
