#include "app/SceneRegistry.h"

#include "app/DeviceCheckScene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/IntroSceneBuilder.h"

namespace app {

void RegisterScenes() {
    game::RegisterGameScenes();
    engine::SceneManager::Register("DeviceCheck", BuildDeviceCheckScene);
}

// The game opens on the intro cartoon, which ends by loading the main menu.
const char* StartScene() { return game::kIntroSceneName; }

}  // namespace app
