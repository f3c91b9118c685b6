/*
 * Assembles one object whose components carry the game's state, and wires them to each other by
 * pointer. The manager component goes on first, because later steps write into it: the achievement
 * ledger, the effect source, the chicken sounds and the level list. Configuration records are then
 * applied one by one to fresh components, so levels and achievements sit on the same object as the
 * manager.
 */
#include "game/setup/GameManagerBuilder.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Achievement.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/SaveLoadAndroid.h"
#include "game/input/ControllerAssignment.h"
#include "game/input/ControllerLogic.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/AchievementNotice.h"
#include "game/services/ServicesScreens.h"

namespace game {

engine::GameObject& AddGameManager(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("GameManager");
    GameManager& gm = go.AddComponent<GameManager>();
    go.AddComponent<SaveLoadAndroid>();
    auto& achievements = go.AddComponent<AchievementController>();
    gm.achievementLedger = &achievements;
    go.AddComponent<AchievementGooglePlay>();
    go.AddComponent<ServicesScreens>();
    go.AddComponent<AchievementNotice>().unlockSound = engine::Clips::Find("score_up");
    // Raw keys and joystick claiming work in every scene that has the manager.
    go.AddComponent<ControllerLogic>();
    go.AddComponent<ControllerAssignment>();

    // The effect source plays chicken and menu sounds; its volume follows the stored setting.
    auto& effects = go.AddComponent<engine::AudioSource>();
    // Reads gameData straight away, so it must already exist when AddComponent<GameManager>
    // returns.
    effects.SetVolume(gm.gameData->GetSoundFXVolume());
    gm.secondaryAudio = &effects;
    gm.buttonChange = engine::Clips::Find("menu_select");
    gm.chickenSounds.SetSource(&effects);
    std::vector<const engine::AudioClip*> hits;
    // A clip that isn't found is skipped: the list may end up shorter than four, even empty, but
    // holds no null.
    for (const char* name : {"cluck1", "cluck2", "cluck3", "cluck4"})
        if (const auto* clip = engine::Clips::Find(name)) hits.push_back(clip);
    gm.chickenSounds.SetHits(std::move(hits));

    // Each configured record is only the source of values; progress gets the component, in
    // configuration order.
    for (const Level& values : GameConfig::Levels()) {
        auto& level = go.AddComponent<Level>();
        GameConfig::Apply(values, level);
        gm.progress.AddLevel(level);
    }
    for (const auto& record : GameConfig::Achievements()) {
        auto& a = go.AddComponent<Achievement>();
        GameConfig::Apply(record, a);
        achievements.achievements.push_back(&a);
    }
    return go;
}

}  // namespace game
