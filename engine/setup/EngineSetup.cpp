#include "engine/setup/EngineSetup.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/Clips.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GuiSystem.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Turns the device's reports into this frame's actions, and closes the frame's raw input.
class InputSystem final : public EngineSystem {
public:
    void BeginFrame() override { InputMapper::Instance().Update(); }
    void EndFrame() override { Input::EndFrame(Time::unscaledDeltaTime()); }
};
}  // namespace

void LoadInputBindings() {
    const std::string error = InputMapper::Instance().LoadFromFile(Resources::Path("input.json"));
    if (!error.empty()) Debug::Fatal(error);
    // The player's own bindings come on top of the file's.
    InputMapper::Instance().ApplyStoredBindings();
}

void InstallStandardSystems(Engine& engine) {
    // Devices report input before the frame; the mapper reads it first thing.
    if (!InputMapper::Instance().isReady()) LoadInputBindings();
    // Scripted input (tests, the bot) reports like a device, before the mapper reads.
    engine.AddSystem(std::make_unique<ScriptedInput>());
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<GuiSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    if (!engine.GetSystem<TweenSystem>()) engine.AddSystem(std::make_unique<TweenSystem>());
    // Music ducks under jingles and the effects bus stays under its ceiling, frame by frame.
    if (!engine.GetSystem<AudioMix>()) engine.AddSystem(std::make_unique<AudioMix>());
}

EngineServices::~EngineServices() {
    Clips::Use(nullptr);
    Audio::SetDevice(nullptr);
    PlayerPrefs::Use(nullptr);
}

void EngineServices::LoadSounds() {
    sounds_.LoadOrFatal(Resources::Path("sounds.json"));
    Clips::Use(&sounds_);
}

void EngineServices::UseAudio(std::unique_ptr<AudioDevice> device) {
    Audio::SetDevice(nullptr);
    audio_ = std::move(device);
    Audio::SetDevice(audio_.get());
}

bool EngineServices::OpenPreferences(const std::string& path, std::string& error) {
    auto result = prefs_.Open(path);
    PlayerPrefs::Use(&prefs_);
    if (!result.ok) error = result.message;
    return result.ok;
}

}  // namespace engine
