#pragma once
// Loads the menu scenes headless, with the scenes they lead to standing in as bare scenes.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/setup/GameManagerBuilder.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"
#include "tests/support/Harness.h"

namespace game {

class MenuTest : public ::testing::Test {
protected:
    engine::testing::Harness h;

    MenuTest() {
        engine::Debug::SetDevelopmentBuild(false);
        RegisterMainMenuScene();
        RegisterLevelSelectScene();
        // Where the menus lead: only the arrival matters here.
        for (const char* name : {"LevelScene", "Bonus", "MultiplayerScene", "Settings", "Credits"})
            h.Register(name, [](engine::Scene& s) { AddGameManager(s); });
    }

    /// Stores best scores (level -> score) before the scene reads them.
    static void StoreScore(int level, int score) {
        engine::PlayerPrefs::SetInt("Level" + std::to_string(level) + "Score", score);
    }
    void Load(const std::string& scene) {
        h.LoadScene(scene);
        h.Frames(1);
    }
    GameManager& gm() const { return *GameManager::instance; }
    std::string Selected() const {
        auto* events = engine::EventSystem::current();
        auto* go = events ? events->currentSelectedGameObject() : nullptr;
        return go ? go->name : "";
    }
    /// Runs until the scene loaded in the background has replaced the current one.
    bool ArrivesAt(const std::string& scene, float seconds = 3) {
        return h.RunUntil([&] { return engine::SceneManager::activeSceneName() == scene; }, seconds);
    }
};

}  // namespace game
