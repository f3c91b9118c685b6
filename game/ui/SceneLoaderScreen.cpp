#include "game/ui/SceneLoaderScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SceneLoader.h"
#include "game/uikit/UiKit.h"

namespace game {

using engine::GameObject;

SceneLoader& AddLoadingScreen(engine::Scene& scene, GameObject& owner, bool shownAtStart, float minLoadTime) {
    // Over the scene's own UI, under the services screens.
    GameObject& canvasObj = AddCanvas(scene, "LoadingCanvas", 50);

    // The veil takes every pointer hit, so nothing under the loading screen can be pressed.
    GameObject& veil = UiFill(scene, "SaveLoadPanelOverlay", canvasObj);
    veil.AddComponent<engine::Image>().color = {0.1f, 0.06f, 0.03f, 0.6f};

    GameObject& screen = UiFill(scene, "LoadingScreen", canvasObj);
    AddImage(screen, "art/scenes/loading", false);

    GameObject& spinner = UiElement(scene, "Spinner", screen, {{0, 40}, {180, 180}});
    AddImage(spinner, "art/ui/spinner", true, Hits::PassThrough);

    engine::Text& text = AddLabel(scene, "LoadingText", screen, {{0, -120}, {1200, 120}}, CreamTitle(72));

    auto& loader = owner.AddComponent<SceneLoader>();
    loader.loadingText = &text;
    loader.saveLoadPanelOverlay = &veil;
    loader.loadingScreen = &screen;
    loader.spinner = &spinner;
    loader.minLoadTime = minLoadTime;
    veil.SetActive(shownAtStart);
    screen.SetActive(shownAtStart);
    return loader;
}

}  // namespace game
