/*
 * Drives an engine without a window, one fixed step at a time. The constructor resets process-wide
 * state, builds the engine and its services, then keeps plain pointers to the audio device and
 * scripted input for later calls. Time moves only through Frames, which the run, click and tap
 * helpers all use. A lookup that must succeed ends in Fail, which records a test failure and
 * throws.
 */
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include "engine/audio/ClipCache.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {

Harness::Harness(HarnessOptions options) : options_(options) {
    Screen::Reset();
    Screen::SetSize(options.width, options.height);
    Input::Reset();
    InputMapper::Instance().Reset();
    engine_ = std::make_unique<Engine>();
    services_ = std::make_unique<EngineServices>();
    auto audio = std::make_unique<RecordingAudioDevice>();
    // The pointer is taken before the move hands ownership to the services, so it is valid only
    // while they live.
    audio_ = audio.get();
    services_->UseAudio(std::move(audio));
    if (options.loadSounds) {
        ClipCache::SetFolder(COOPSHOT_TEST_CACHE);
        services_->LoadSounds();
    }
    if (options.persistentPrefs) {
        std::string error;
        if (!services_->OpenPreferences(PrefsFile(), error)) Fail("preferences could not be opened: " + error);
    }
    InstallStandardSystems(*engine_);
    input_ = engine_->GetSystem<ScriptedInput>();
}

Harness::~Harness() {
    // Members would be destroyed in reverse order of declaration, services first; the explicit
    // resets make the engine go first.
    engine_.reset();
    services_.reset();
    InputMapper::Instance().Reset();
    Input::Reset();
    Time::SetTimeScale(1);
}

void Harness::Fail(const std::string& what) {
    ADD_FAILURE() << what;
    throw std::runtime_error(what);
}

void Harness::Register(const std::string& scene, SceneManager::Builder builder) {
    SceneManager::Register(scene, std::move(builder));
}

void Harness::LoadScene(const std::string& scene) {
    if (!SceneManager::HasScene(scene)) Fail("no scene called " + scene);
    engine_->scenes().LoadNow(scene);
}

void Harness::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->Frame(options_.frameStep);
        audio_->Advance(options_.frameStep);
    }
}

void Harness::RunUntil(float gameTime) {
    // The limit counts frames, not game time, so the loop ends even if game time stands still: 600
    // s at 1/60 s is 36000 frames.
    const int limit = static_cast<int>(600.0 / options_.frameStep);
    for (int i = 0; i < limit && Time::time() < gameTime; ++i) Frames(1);
}

// Rounds because 0.7f is slightly below 0.7: the quotient is just under 42, and truncation would
// run 41 frames.
void Harness::RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / options_.frameStep))); }

bool Harness::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int limit = static_cast<int>(maxSeconds / options_.frameStep);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    // Checks once more, since the last frame may have met the condition; with a limit of 0 this is
    // the only check.
    return done();
}

GameObject* Harness::Object(const std::string& nameOrPath) const {
    if (auto* o = FindGameObject(nameOrPath)) return o;
    return FindGameObjectIncludingInactive(nameOrPath);
}

GameObject& Harness::Require(const std::string& nameOrPath) const {
    GameObject* o = Object(nameOrPath);
    if (!o) Fail("no object called " + nameOrPath);
    return *o;
}

std::string Harness::TextOf(const std::string& nameOrPath) const {
    GameObject& o = Require(nameOrPath);
    if (auto* t = o.GetComponent<Text>()) return t->text;
    if (auto* t = o.GetComponentInChildren<Text>(true)) return t->text;
    return "";
}

bool Harness::IsShown(const std::string& nameOrPath) const {
    GameObject* o = Object(nameOrPath);
    // A missing object counts as not shown, so a misspelled name also gives false.
    return o && o->activeInHierarchy();
}

void Harness::Click(const std::string& nameOrPath) {
    GameObject& o = Require(nameOrPath);
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) Fail(nameOrPath + " is not a UI element");
    input_->Click(rt->WorldRect().center());
    Frames(2);
}

void Harness::Tap(int keyCode) {
    input_->TapKey(static_cast<KeyCode>(keyCode));
    Frames(2);
}

void Harness::ReopenPreferences() {
    services_->preferences().Save();
    std::string error;
    services_->OpenPreferences(PrefsFile(), error);
}

std::string Harness::PrefsFile() const {
    // Each harness has its own temporary folder, so a second one sees the first one's preferences
    // only if both are given the same dataDir.
    const std::string folder = options_.dataDir.empty() ? dir_.path().string() : options_.dataDir;
    return PreferencesStore::PathInDataDir(folder).string();
}

}  // namespace engine::testing
