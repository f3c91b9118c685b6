#pragma once
// Every scene of the game under its name, and how the device's input reaches the engine.

namespace engine::sdl {
class SdlDevice;
}

namespace app {

/// Registers every scene builder with the scene manager (build index = order here).
void RegisterScenes();
/// The scene the game opens on when --scene is not given.
const char* StartScene();
/// Routes the window's keyboard, mouse, touch and controller events into the engine's input.
void InstallDeviceInput(engine::sdl::SdlDevice& device);
/// Headless runs have no device events; scripted input (the bot) feeds itself.
void FeedHeadlessInput();

}  // namespace app
