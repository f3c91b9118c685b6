#pragma once
// Every scene of the game under its name.

namespace app {

/// Registers every scene builder with the scene manager (build index = order here).
void RegisterScenes();
/// The scene the game opens on when --scene is not given.
const char* StartScene();

}  // namespace app
