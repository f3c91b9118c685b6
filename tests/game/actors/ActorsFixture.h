#pragma once
// A headless engine with physics, the input mapper (the shipped bindings), the GUI list, a recording audio device,
// the game's sound set and the game manager, on a 1920x1080 screen, stepped at 60 frames per
// second. A test fills `build` with the scene it needs and calls Load().
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/headless/RecordingAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/setup/EngineSetup.h"
#include "game/core/GameManager.h"
#include "game/setup/GameManagerBuilder.h"
#include "tests/support/TempDir.h"

namespace game::testing {

class ActorsTest : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::EngineServices> services;
    engine::RecordingAudioDevice* audio = nullptr;
    /// Builds the test's scene after the game manager.
    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};

    ActorsTest() {
        engine::Screen::Reset();
        engine::Random::InitState(20261222);
        engine::Debug::SetDevelopmentBuild(false);
        engine::Input::Reset();
        engine::InputMapper::Instance().Reset();
        engine = std::make_unique<engine::Engine>();
        // Input (the shipped bindings), physics, the GUI list and tweens, as the game runs them.
        engine::InstallStandardSystems(*engine);
        services = std::make_unique<engine::EngineServices>();
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        audio = device.get();
        services->UseAudio(std::move(device));
        services->LoadSounds();
        std::string error;
        services->OpenPreferences((dir / "prefs.db").string(), error);
    }

    ~ActorsTest() override {
        engine.reset();
        services.reset();
        engine::InputMapper::Instance().Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Load() {
        engine::SceneManager::Register("ActorsTest", [this](engine::Scene& s) {
            AddGameManager(s);
            build(s);
        });
        engine->scenes().LoadNow("ActorsTest");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    /// Runs frames for `seconds` of game time.
    void RunFor(float seconds) {
        const float end = engine::Time::time() + seconds;
        for (int i = 0; i < 100000 && engine::Time::time() < end; ++i) engine->Frame(1.0 / 60.0);
    }

    GameManager& gm() { return *GameManager::instance; }

    /// Sounds started whose clip name begins with `prefix`.
    int Played(std::string_view prefix) const {
        int n = 0;
        for (const auto& clip : audio->PlayedClips())
            if (std::string_view(clip).substr(0, prefix.size()) == prefix) ++n;
        return n;
    }

    /// An edge trigger of the level at x: a tall thin static trigger box.
    static engine::GameObject& AddWall(engine::Scene& s, const char* name, float x) {
        auto& wall = s.CreateObject(name);
        wall.transform().SetPosition({x, 0, 0});
        auto& box = wall.AddComponent<engine::BoxCollider2D>();
        box.size = {0.2f, 40.0f};
        box.isTrigger = true;
        return wall;
    }

    static engine::GameObject& AddCamera(engine::Scene& s, const char* name = "Main Camera") {
        auto& cam = s.CreateObject(name);
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>().orthographicSize = 5;
        return cam;
    }
};

}  // namespace game::testing
