#include "game/ui/SceneLoaderScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/SceneLoader.h"

namespace game {
namespace {

using engine::GameObject;

GameObject& FullScreen(engine::Scene& scene, const char* name, GameObject& parent) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Stretch();
    return go;
}

}  // namespace

SceneLoader& AddLoadingScreen(engine::Scene& scene, GameObject& owner, bool shownAtStart, float minLoadTime) {
    GameObject& canvasObj = scene.CreateObject("LoadingCanvas");
    canvasObj.AddComponent<engine::RectTransform>().Stretch();
    // Over the scene's own UI, under the services screens.
    canvasObj.AddComponent<engine::Canvas>().sortingOrder = 50;

    // The veil takes every pointer hit, so nothing under the loading screen can be pressed.
    GameObject& veil = FullScreen(scene, "SaveLoadPanelOverlay", canvasObj);
    veil.AddComponent<engine::Image>().color = {0.1f, 0.06f, 0.03f, 0.6f};

    GameObject& screen = FullScreen(scene, "LoadingScreen", canvasObj);
    auto& backdrop = screen.AddComponent<engine::Image>();
    backdrop.sprite = engine::SpriteLibrary::Load("art/scenes/loading");

    GameObject& spinner = scene.CreateObject("Spinner", &screen.transform());
    auto& spinnerRt = spinner.AddComponent<engine::RectTransform>();
    spinnerRt.anchoredPosition = {0, 40};
    spinnerRt.sizeDelta = {180, 180};
    auto& spinnerImage = spinner.AddComponent<engine::Image>();
    spinnerImage.sprite = engine::SpriteLibrary::Load("art/ui/spinner");
    spinnerImage.preserveAspect = true;
    spinnerImage.raycastTarget = false;

    GameObject& label = scene.CreateObject("LoadingText", &screen.transform());
    auto& labelRt = label.AddComponent<engine::RectTransform>();
    labelRt.anchoredPosition = {0, -120};
    labelRt.sizeDelta = {1200, 120};
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 72;
    text.bold = true;
    text.outline = true;
    text.shadow = true;
    text.color = {1.0f, 0.95f, 0.84f, 1};
    text.effectColor = {0.23f, 0.14f, 0.07f, 0.9f};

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
