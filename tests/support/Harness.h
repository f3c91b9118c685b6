#pragma once
// Runs scenes headless for tests: a fixed 1/60 s frame step, scripted input, a recording
// audio device, a preferences file in a fresh temporary folder, and lookups of what a
// player would see (objects, labels, sounds).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "engine/input/ScriptedInput.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/TempDir.h"

namespace engine::testing {

struct HarnessOptions {
    int width = 1920;
    int height = 1080;
    double frameStep = 1.0 / 60.0;
    /// Synthesise the game's sound set (slower; most tests only need the names recorded).
    bool loadSounds = true;
    /// Open the preferences file in the temporary folder (false: in memory).
    bool persistentPrefs = true;
    /// Keep the preferences file in this folder instead (another run of the same save: a restart).
    std::string dataDir;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Register(const std::string& scene, SceneManager::Builder builder);
    /// Builds the scene now (as at start-up).
    void LoadScene(const std::string& scene);

    void Frames(int n = 1);
    /// Runs frames until game time reaches `t` (at most ten minutes of frames).
    void RunUntil(float gameTime);
    /// Runs frames for `seconds` of real (unscaled) time.
    void RunFor(float seconds);
    /// Runs frames until `done` holds or `maxSeconds` of real time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 60);

    // What a player sees.
    GameObject* Object(const std::string& nameOrPath) const;
    GameObject& Require(const std::string& nameOrPath) const;
    template <class T>
    T& Find() const {
        T* t = FindObjectOfType<T>(true);
        if (!t) Fail("no component of the requested type in the scene");
        return *t;
    }
    /// The text of the label on the named object ("" if it has none).
    std::string TextOf(const std::string& nameOrPath) const;
    bool IsShown(const std::string& nameOrPath) const;

    // Scripted input, applied at the start of the next frame.
    ScriptedInput& input() { return *input_; }
    /// Moves the pointer to the centre of the named UI element, presses and releases it over two frames.
    void Click(const std::string& nameOrPath);
    /// Presses and releases a key over two frames.
    void Tap(int keyCode);

    RecordingAudioDevice& audio() { return *audio_; }
    EngineServices& services() { return *services_; }
    Engine& engine() { return *engine_; }
    const TempDir& dataDir() const { return dir_; }
    /// Closes and reopens the preferences store, as a restart of the program would.
    void ReopenPreferences();

private:
    [[noreturn]] static void Fail(const std::string& what);
    std::string PrefsFile() const;
    HarnessOptions options_;
    TempDir dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EngineServices> services_;
    RecordingAudioDevice* audio_ = nullptr;
    ScriptedInput* input_ = nullptr;
};

}  // namespace engine::testing
