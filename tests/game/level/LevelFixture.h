#pragma once
// The real level scene, headless: game manager, level manager, templates and screens, stepped
// at 60 frames per second with scripted input, a recording audio device and a fresh save file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSceneBuilder.h"
#include "tests/support/Harness.h"

namespace game::testing {

class LevelTest : public ::testing::Test {
protected:
    explicit LevelTest(engine::testing::HarnessOptions options = {}) : h(options) {}

    engine::testing::Harness h;
    LevelManager* lm = nullptr;
    GameManager* gm = nullptr;

    /// Loads the scene on `level` and runs its first frame (the weapon choice screen opens).
    /// `configure` may change the level record before the scene starts reading it.
    template <class F>
    void Load(int level, F configure) {
        engine::Debug::SetDevelopmentBuild(false);
        engine::Random::InitState(424242);
        h.Register("LevelScene", BuildLevelScene);
        h.LoadScene("LevelScene");
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        gm->progress.SetLevel(level);
        configure(*gm);
        h.Frames(1);
        lm = &h.Find<LevelManager>();
    }
    void Load(int level = 0) {
        Load(level, [](GameManager&) {});
    }

    void Choose(const std::vector<int>& weapons) {
        for (int i : weapons) h.Click("Weapon" + std::to_string(i));
    }
    /// Picks the weapons, presses start and returns the game time at which play began.
    float Begin(const std::vector<int>& weapons = {0, 1, 2}) {
        Choose(weapons);
        h.Click("StartButton");
        return beginTime = engine::Time::time() - 1.0f / 60.0f;
    }
    /// Begins and runs through the countdown and the half second in which nothing fires.
    void BeginAndPlay(const std::vector<int>& weapons = {0, 1, 2}) {
        Begin(weapons);
        h.RunUntil(beginTime + 6.6f);
    }
    Weapon& Current() { return *lm->hand.weapons[static_cast<std::size_t>(lm->hand.current)]; }

    /// A live enemy of the level's first kind standing still at a world point.
    Enemy& PlaceEnemy(engine::Vector3 at) {
        engine::GameObject& e = engine::Object::Instantiate(*lm->enemies[EnemyKind::Basic], at, {0, 0, 0});
        e.SetActive(true);
        Enemy* enemy = e.GetComponent<Enemy>();
        enemy->speed = 0;
        enemy->gravity = 0;
        return *enemy;
    }
    /// Clicks the mouse on a world point.
    void ClickWorld(engine::Vector3 p) {
        h.input().Click(engine::Camera::main()->WorldToScreenPoint(p).xy());
        h.Frames(2);
    }
    int CountPlayed(const std::string& clip) const {
        int n = 0;
        for (const auto& e : const_cast<engine::testing::Harness&>(h).audio().events())
            if ((e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::PlayOneShot) &&
                e.clip == clip)
                ++n;
        return n;
    }
    engine::GameObject* Selected() const {
        return lm->scene.eventSystem ? lm->scene.eventSystem->currentSelectedGameObject() : nullptr;
    }

    float beginTime = 0;
};

}  // namespace game::testing
