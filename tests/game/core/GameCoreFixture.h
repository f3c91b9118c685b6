#pragma once
// A bare engine whose "MainMenu" scene holds only the game manager object, over a preferences
// file in a fresh temporary folder. Restart() ends the program's run and starts another on
// the same file, as quitting and launching the game again would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/setup/EngineSetup.h"
#include "game/LaunchOptions.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/setup/GameManagerBuilder.h"
#include "tests/support/TempDir.h"

namespace game::testing {

class GameCoreTest : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    std::unique_ptr<engine::PreferencesStore> prefs;
    std::unique_ptr<engine::Engine> engine;
    /// Log lines written while the test runs.
    std::vector<std::string> lines;

    void SetUp() override {
        // The diagnostic lines are how several tests watch the game; they exist in development builds.
        wasDevelopmentBuild_ = engine::Debug::isDevelopmentBuild();
        engine::Debug::SetDevelopmentBuild(true);
        engine::Debug::SetFatalThrows(true);
        engine::Debug::SetSink([this](engine::Debug::Level, const std::string& line) { lines.push_back(line); });
        LaunchOptions::current() = LaunchOptions{};
        OpenPrefs();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        engine::Debug::SetSink(nullptr);
        engine::Debug::SetFatalThrows(false);
        engine::Debug::SetDevelopmentBuild(wasDevelopmentBuild_);
        LaunchOptions::current() = LaunchOptions{};
    }

    void Restart() {
        StopEngine();
        OpenPrefs();
        StartEngine();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    GameManager& gm() { return *GameManager::instance; }
    bool Logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

private:
    bool wasDevelopmentBuild_ = false;
    void OpenPrefs() {
        prefs = std::make_unique<engine::PreferencesStore>();
        ASSERT_TRUE(prefs->Open(dir / engine::PreferencesStore::kFileName).ok);
        engine::PlayerPrefs::Use(prefs.get());
    }
    void StartEngine() {
        engine = std::make_unique<engine::Engine>();
        engine::InstallStandardSystems(*engine);
        engine::SceneManager::Register("MainMenu", [](engine::Scene& s) { AddGameManager(s); });
        engine->scenes().LoadNow("MainMenu");
        Frames(1);
    }
    void StopEngine() {
        engine.reset();
        engine::PlayerPrefs::Use(nullptr);
        prefs.reset();
    }
};

}  // namespace game::testing
