#pragma once
// The loading screen of the menus: covers the screen, pulses a localised "Loading..." and
// loads the next scene in the background. Only the first request of a scene's lifetime
// counts, so a second press of "Fire" or "Back" while loading starts nothing new.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SceneLoader final : public engine::ComponentOf<SceneLoader> {
public:
    /// A load has been started.
    bool loadScene = false;
    /// The scene to load; set by the caller before ShowLoadingScreen.
    std::string scene;
    /// Least time the loading routine waits after starting the load, seconds.
    float minLoadTime = 1.0f;
    engine::Text* loadingText = nullptr;
    /// Full-screen veil shown with the loading screen (it also swallows pointer input).
    engine::GameObject* saveLoadPanelOverlay = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    /// Optional wheel on the loading screen, turned while loading.
    engine::GameObject* spinner = nullptr;

    /// Shows the loading screen and starts loading `scene` (first request only).
    void ShowLoadingScreen();
    /// Hides the loading screen; a load already started goes on.
    void HideLoadingScreen();
    /// The timed loading routine.
    engine::Routine LoadNewScene();

    void Update() override;
};

}  // namespace game
