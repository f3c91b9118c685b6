#include "game/autoplay/AutoplayDirector.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotInput.h"
#include "game/autoplay/MatchBot.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/ui/CompletedScene.h"
#include "game/ui/LevelSelect.h"

namespace game {

namespace {
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
}  // namespace

AutoplayDirector& AutoplayDirector::Install(const AutoplaySettings& settings) {
    // A bot plays by the release rules in every build (the sanitizer builds are development
    // builds, whose debug aids change a level), so its seed alone decides its run.
    engine::Debug::SetDevelopmentBuild(false);
    if (auto* existing = engine::FindObjectOfType<AutoplayDirector>()) {
        existing->settings = settings;
        return *existing;
    }
    engine::GameObject& go = engine::SceneManager::persistentScene().CreateObject("AutoplayDirector");
    auto& director = go.AddComponent<AutoplayDirector>();
    director.settings = settings;
    return director;
}

void AutoplayDirector::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void AutoplayDirector::Update() {
    engine::ScriptedInput* in = bot::Input();
    if (!in || settings.accuracy < 0) return;
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene != scene_) {
        scene_ = scene;
        resultSeen_ = false;
        steps_ = 0;
        Wait();
    }
    if (scene == "LevelScene")
        OnLevelScene(*in);
    else if (scene == "MultiplayerScene")
        OnMatchScene();
    else if (settings.campaign && scene == "LevelSelectScene")
        OnLevelSelect(*in);
    else if (settings.campaign && scene == "CompletedScene")
        OnCompletedScene(*in);
}

bool AutoplayDirector::Ready() const { return engine::Time::unscaledTime() >= pressAt_; }
void AutoplayDirector::Wait() { pressAt_ = engine::Time::unscaledTime() + kPressDelay; }

void AutoplayDirector::Finish(const std::string& line, int status) {
    if (settings.reportResult) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    exitStatus = status;
    settings.accuracy = -1;
    engine::Engine::Instance().Quit(status);
}

void AutoplayDirector::OnLevelScene(engine::ScriptedInput& in) {
    LevelManager* lm = engine::FindObjectOfType<LevelManager>();
    if (!lm) return;
    AutoplayBot* bot = lm->gameObject().GetComponent<AutoplayBot>();
    if (!bot) {
        lm->gameObject().AddComponent<AutoplayBot>().settings = settings;
        if (GameManager* gm = GameManager::instance) currentLevel = gm->progress.level();
        return;
    }
    if (!settings.campaign || !bot->finished()) return;
    if (!resultSeen_) {
        resultSeen_ = true;
        Wait();
    }
    if (!Ready()) return;
    if (Shown(lm->result.nextLevelButton)) {
        // The level has its egg: on to level select (or the completed scene after the last one).
        ++levelsCompleted;
        tries_ = 0;
        bot::ClickObject(in, lm->result.nextLevelButton);
    } else if (++tries_ >= kTriesPerLevel) {
        Finish(fmt::format(R"({{"campaign":"failed","level":{}}})", currentLevel), 1);
    } else {
        bot::ClickObject(in, lm->result.tryAgainButton);
    }
    Wait();
}

void AutoplayDirector::OnMatchScene() {
    MultiplayerLevelManager* mm = engine::FindObjectOfType<MultiplayerLevelManager>();
    if (mm && !mm->gameObject().GetComponent<MatchBot>()) mm->gameObject().AddComponent<MatchBot>().settings = settings;
}

void AutoplayDirector::OnLevelSelect(engine::ScriptedInput& in) {
    // The completed scene plays only for the last level's first egg; a campaign that ends on a
    // last level won before comes straight back here.
    const GameManager* gm = GameManager::instance;
    const int levelCount = gm ? static_cast<int>(gm->progress.levelCount()) : 0;
    if (campaignComplete || currentLevel + 1 >= levelCount) {
        Finish(fmt::format(R"({{"campaign":"complete","levels":{}}})", levelsCompleted), 0);
        return;
    }
    const LevelSelect* select = engine::FindObjectOfType<LevelSelect>();
    if (!select || !Ready() || select->highlightedLevel < 0) return;
    // The carousel opens on the first level without an egg; the campaign goes on from the
    // level after the one just played, a tile at a time.
    const int target = currentLevel + 1;
    if (++steps_ > 2 * levelCount) {
        Finish(fmt::format(R"({{"campaign":"failed","level":{}}})", target), 1);
        return;
    }
    if (select->highlightedLevel < target)
        in.TapKey(engine::KeyCode::RightArrow);
    else if (select->highlightedLevel > target)
        in.TapKey(engine::KeyCode::LeftArrow);
    else
        in.TapKey(engine::KeyCode::Return);
    Wait();
}

void AutoplayDirector::OnCompletedScene(engine::ScriptedInput& in) {
    const CompletedScene* completed = engine::FindObjectOfType<CompletedScene>();
    if (!completed || !completed->continueEnabled || !completed->continueButton) return;
    if (!Ready()) return;
    campaignComplete = true;
    bot::ClickObject(in, &completed->continueButton->gameObject());
    Wait();
}

}  // namespace game
