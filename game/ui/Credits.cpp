/*
 * Fills the credits captions once at start, then polls input every frame and loads the main menu
 * on a fresh press. Awake fits the safe area only when a game manager exists, and Start registers
 * the screen with that manager's router.
 */
#include "game/ui/Credits.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SafeAreaFit.h"
#include "game/uikit/UiKit.h"

namespace game {
namespace {}  // namespace

void Credits::Awake() {
    if (GameManager::instance) FitToSafeArea(safeArea.get());
}

void Credits::Start() {
    if (GameManager* gm = GameManager::instance) gm->router.Register(*this);
    SetCaption(devLabel, "credits_dev");
    SetCaption(devProDir, "credits_dev_pd");
    SetCaption(devLeadPro, "credits_dev_lp");
    SetCaption(pubLabel, "credits_pub");
    SetCaption(pubMD, "credits_pub_md");
    SetCaption(pubSD, "credits_pub_sd");
    SetCaption(pubOps, "credits_pub_om");
    SetCaption(pubLeadTester, "credits_pub_lt");
    SetCaption(pubTester, "credits_pub_te");
    SetCaption(pubJnTesters, "credits_pub_jt");
    SetCaption(titleLabel, "main_credits");
    SetCaption(backLabel, "credits_back");
    SetCaption(hintLabel, "press_any_key");
}

void Credits::Update() {
    if (AnyPressThisFrame()) BackToMenu();
}

// True only in the frame a press begins, so a button held since before the screen opened does not
// leave it.
bool Credits::AnyPressThisFrame() const {
    // The player may be null; the mouse and touch checks below still run then.
    const engine::Player* p = engine::InputMapper::Instance().GetPlayer(0);
    if (p && p->GetAnyButtonDown()) return true;
    // A mouse or a finger is "any button" too on this screen.
    for (int b = 0; b < 3; ++b)
        if (engine::Input::GetMouseButtonDown(b)) return true;
    // Only fingers that landed this frame count; one resting or sliding is ignored.
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

void Credits::BackToMenu() { engine::SceneManager::LoadScene("MainMenu"); }

}  // namespace game
