/*
 * Covers the screen and loads the requested scene in a coroutine, while Update animates the text
 * and spinner. The loadScene flag links the two: it admits the first request and switches the
 * animation on.
 */
#include "game/ui/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

void SceneLoader::ShowLoadingScreen() {
    if (loadScene) return;
    loadScene = true;
    if (saveLoadPanelOverlay) saveLoadPanelOverlay->SetActive(true);
    if (loadingScreen) loadingScreen->SetActive(true);
    if (loadingText) {
        const std::string loading = GameManager::instance ? GameManager::instance->GetString("loading") : "Loading";
        loadingText->SetText(loading + "...");
    }
    StartCoroutine(LoadNewScene());
}

// The loadScene flag stays set, so a later ShowLoadingScreen returns at once.
void SceneLoader::HideLoadingScreen() {
    if (saveLoadPanelOverlay) saveLoadPanelOverlay->SetActive(false);
    if (loadingScreen) loadingScreen->SetActive(false);
}

engine::Routine SceneLoader::LoadNewScene() {
    const float start = engine::Time::timeSinceLevelLoad();
    // The copy keeps the request's scene even if a caller changes `scene` later.
    const std::string target = scene;
    auto op = engine::SceneManager::LoadSceneAsync(target);
    while (!op->isDone) co_await engine::NextFrame();
    while (engine::Time::timeSinceLevelLoad() - start < minLoadTime) co_await engine::WaitForSeconds(1);
}

void SceneLoader::Update() {
    if (!loadScene) return;
    // Fades in over one second and out over the next, on game time.
    if (loadingText) loadingText->color.a = engine::Mathf::PingPong(engine::Time::time(), 1.0f);
    // Minus 240 degrees a second is one turn in 1.5 seconds. Unscaled time keeps the wheel turning
    // even if game time is slowed or stopped.
    if (spinner) spinner->transform().SetLocalEulerAngles({0, 0, -240.0f * engine::Time::unscaledTime()});
}

}  // namespace game
