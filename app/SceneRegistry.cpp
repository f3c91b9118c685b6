#include "app/SceneRegistry.h"

#include "app/DeviceCheckScene.h"
#include "engine/core/SceneManager.h"
#include "game/bonus/BonusScene.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/ui/CompletedSceneBuilder.h"
#include "game/ui/CreditsScene.h"
#include "game/ui/IntroSceneBuilder.h"
#include "game/ui/SettingsScene.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"

namespace app {

void RegisterScenes() {
    game::RegisterMainMenuScene();
    game::RegisterLevelSelectScene();
    game::RegisterLevelScene();
    game::RegisterBonusScene();
    game::RegisterSettingsScene();
    game::RegisterCreditsScene();
    game::RegisterIntroScene();
    game::RegisterCompletedScene();
    engine::SceneManager::Register("DeviceCheck", BuildDeviceCheckScene);
}

// The game opens on the intro cartoon, which ends by loading the main menu.
const char* StartScene() { return game::kIntroSceneName; }

}  // namespace app
