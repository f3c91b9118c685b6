#include "app/SceneRegistry.h"

#include "app/DeviceCheckScene.h"
#include "engine/core/SceneManager.h"

namespace app {

void RegisterScenes() {
    engine::SceneManager::Register("DeviceCheck", BuildDeviceCheckScene);
}

const char* StartScene() { return "DeviceCheck"; }

}  // namespace app
