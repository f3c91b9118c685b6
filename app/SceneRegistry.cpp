#include "app/SceneRegistry.h"

#include "app/DeviceCheckScene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/sdl/SdlDevice.h"

namespace app {

void RegisterScenes() {
    engine::SceneManager::Register("DeviceCheck", BuildDeviceCheckScene);
}

const char* StartScene() { return "DeviceCheck"; }

void InstallDeviceInput(engine::sdl::SdlDevice&) {}

void FeedHeadlessInput() {}

}  // namespace app
