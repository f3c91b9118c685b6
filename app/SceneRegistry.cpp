#include "app/SceneRegistry.h"

#include "app/DeviceCheckScene.h"
#include "engine/core/SceneManager.h"
#include "game/bonus/BonusScene.h"
#include "game/level/LevelSceneBuilder.h"

namespace app {

void RegisterScenes() {
    game::RegisterLevelScene();
    game::RegisterBonusScene();
    engine::SceneManager::Register("DeviceCheck", BuildDeviceCheckScene);
}

// Until the menus arrive the game opens straight on a level.
const char* StartScene() { return "LevelScene"; }

}  // namespace app
