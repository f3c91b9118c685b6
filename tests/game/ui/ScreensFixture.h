#pragma once
// Runs one of the menu-side scenes (settings, intro, completed, credits) headless, with small
// stand-ins for the scenes they lead to, so a test sees where a screen goes.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "game/core/GameManager.h"
#include "game/ui/CompletedSceneBuilder.h"
#include "game/ui/CreditsScene.h"
#include "game/ui/DisplaySettingsScene.h"
#include "game/ui/IntroSceneBuilder.h"
#include "game/ui/SettingsScene.h"
#include "tests/support/Harness.h"

namespace game {

class ScreensTest : public ::testing::Test {
protected:
    engine::testing::Harness h;

    void SetUp() override {
        RegisterSettingsScene();
        RegisterDisplaySettingsScene();
        RegisterIntroScene();
        RegisterCompletedScene();
        RegisterCreditsScene();
        for (const char* next : {"MainMenu", "LevelSelectScene"})
            h.Register(next, [next](engine::Scene& s) { s.CreateObject(std::string("StandIn") + next); });
    }

    /// Builds the scene; its first frame has not run yet (Start still to come).
    void Build(const std::string& scene) { h.LoadScene(scene); }
    /// Builds the scene and runs its first frame.
    void Load(const std::string& scene) {
        Build(scene);
        h.Frames(1);
    }

    static std::string Current() { return engine::SceneManager::activeSceneName(); }
    static GameManager& Manager() {
        if (!GameManager::instance) throw std::runtime_error("no game manager");
        return *GameManager::instance;
    }

    /// Key down for one frame, then up for one frame.
    void Press(engine::KeyCode key) { h.Tap(static_cast<int>(key)); }

    int TimesPlayed(const std::string& clip) {
        const auto clips = h.audio().PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
};

}  // namespace game
