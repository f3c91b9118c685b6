// Reading the input-mapping player and acting on it, touch and mouse firing, menu navigation.
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Player.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/level/LevelManager.h"

namespace game {

using engine::Debug;
using engine::Time;

namespace {
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
}  // namespace

void LevelManager::GetInput() { buttons = PlayerButtons::Read(engine::InputMapper::Instance().GetPlayer(player)); }

void LevelManager::ProcessInput() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    const bool pauseOrBack = buttons.pausePressed || buttons.backPressed;
    const bool moved = buttons.move.x != 0 || buttons.move.y != 0;
    // The hold (the countdown, the moment after a wipe) keeps play's own buttons back. It runs
    // on game time, which stands still under the pause menu: the menu answers at once.
    const bool held = keySwallowTimer > 0 && keySwallowTimer > Time::time();
    if (gm->session.Paused()) {
        // Escape or B on the quit question answers No; Start (or Escape on the menu) plays on.
        if (buttons.backPressed && Shown(pause.screens.confirmExitMenu))
            CancelConfirmExitGame();
        else if (pauseOrBack)
            ResumeGame();
        if (moved) HandleButtonNav();
        if (buttons.firePressed) HandleButtonClick();
    } else if (gm->session.InPlay()) {
        if (pauseOrBack) PauseGame();
        if (held) return;
        if (gm->session.WeaponIsAutomatic(1) ? buttons.fireHeld : buttons.firePressed)
            gm->router.LevelFire(gm->session.WeaponIsAutomatic(1), 0);
        if (buttons.changeWeaponPressed) NextWeapon();
        if (buttons.pickWeaponPressed >= 0) SelectWeapon(buttons.pickWeaponPressed);
        if (buttons.wipePressed) FireWipe();
        if (buttons.realignPressed && cameraMovement) cameraMovement->ResetToCenter();
    } else if (held) {
        return;
    } else if (!gameOver) {
        if (moved) {
            Debug::DevLog("Move Direction: (" + std::to_string(buttons.move.x) + ", " + std::to_string(buttons.move.y) +
                          ")");
            HandleButtonNav();
        }
        if (buttons.backPressed)
            BackToLevelSelect();
        else if (buttons.firePressed)
            HandleButtonClick();
    } else if (tally.gameOverScoreCalculated) {
        // The result backs out to level select, as its Level Select and Next Level buttons do.
        if (buttons.backPressed) {
            BackToLevelSelect();
            return;
        }
        if (moved) HandleButtonNav();
        if (buttons.firePressed) HandleButtonClick();
    } else if (buttons.backPressed) {
        // The result was stored as the level ended: the count only shows it, so back need not wait.
        BackToLevelSelect();
    }
}

void LevelManager::HandleButtonNav() {
    if (!scene.eventSystem) return;
    engine::MoveDirection dir = engine::MoveDirection::None;
    if (buttons.move.y > 0)
        dir = engine::MoveDirection::Up;
    else if (buttons.move.y < 0)
        dir = engine::MoveDirection::Down;
    else if (buttons.move.x > 0)
        dir = engine::MoveDirection::Right;
    else if (buttons.move.x < 0)
        dir = engine::MoveDirection::Left;
    scene.eventSystem->Move(dir);
    currentButton = scene.eventSystem->currentSelectedGameObject();
}

void LevelManager::HandleButtonClick() {
    engine::GameObject* sel = scene.eventSystem ? scene.eventSystem->currentSelectedGameObject() : nullptr;
    if (!sel) return;
    Debug::DevLog("Button click...");
    currentButton = sel;
    if (auto* b = sel->GetComponent<engine::Button>()) b->Press();
}

void LevelManager::TouchAndMouseFiring() {
    auto* gm = GameManager::instance;
    const engine::Camera* cam = engine::Camera::main();
    if (!gm || !cam) return;
    if (gm->gameData->GetTargetingType() != GameManager::TargetingType::Touch) return;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& t = engine::Input::GetTouch(0);
        if (scene.eventSystem && scene.eventSystem->IsPointerOverGameObject(t.fingerId)) return;
        touchDeltaTime_ = t.deltaTime;
        HandleTouch(t.fingerId, cam->ScreenToWorldPoint({t.position.x, t.position.y, 0}), t.phase);
        return;
    }
    // The mouse is the desktop player's finger: a press fires, and a press held on the level
    // (not begun over the HUD) keeps an automatic weapon firing at its rate, as a held touch does.
    const engine::Vector2 m = engine::Input::mousePosition();
    const engine::Vector3 at = cam->ScreenToWorldPoint({m.x, m.y, 0});
    if (engine::Input::GetMouseButtonDown(0)) {
        mouseHeld_ = !(scene.eventSystem && scene.eventSystem->IsPointerOverGameObject(-1));
        if (mouseHeld_) HandleTouch(kMouseFinger, at, engine::TouchPhase::Began);
    } else if (mouseHeld_ && engine::Input::GetMouseButton(0)) {
        touchDeltaTime_ = Time::deltaTime();
        HandleTouch(kMouseFinger, at, engine::TouchPhase::Stationary);
    } else if (mouseHeld_) {
        mouseHeld_ = false;
        HandleTouch(kMouseFinger, at, engine::TouchPhase::Ended);
    }
}

void LevelManager::UpdateWeaponSlots() {
    for (std::size_t i = 0; i < hud.weaponSlots.size(); ++i) {
        engine::Image* slot = hud.weaponSlots[i];
        if (!slot) continue;
        const bool current = static_cast<int>(i) == hand.current;
        if (auto sprite = current ? hud.weaponSlotSelectedSprite : hud.weaponSlotSprite) slot->sprite = sprite;
        slot->gameObject().SetActive(i < hand.weapons.size());
        if (i < hud.hudSlotIcons.size() && hud.hudSlotIcons[i] && i < hand.weapons.size())
            hud.hudSlotIcons[i]->sprite = hand.weapons[i]->weaponImage;
        // An empty weapon's slot greys out so the player sees what is left to change to.
        const bool empty = i < hand.weapons.size() && hand.weapons[i]->ammo <= 0;
        // The slot that just took over from an empty weapon flashes bright and large.
        const bool flash = static_cast<int>(i) == hand.flashedSlot && Time::time() < hand.flashUntil &&
                           std::fmod(hand.flashUntil - Time::time(), 0.2f) > 0.08f;
        slot->color = flash   ? engine::Color{1.0f, 0.85f, 0.2f, 1}
                      : empty ? engine::Color{0.55f, 0.55f, 0.55f, 0.8f}
                              : engine::Color::white();
        const float grow = flash ? 1.3f : current ? 1.12f : 1.0f;
        slot->transform().SetLocalScale({grow, grow, 1});
    }
}

}  // namespace game

// ---- What the game manager routes here ----

namespace game {

void LevelManager::SetCrosshairDeltas(int /*player*/, float x, float y) {
    if (!cameraMovement) return;
    cameraMovement->deltaX = x;
    cameraMovement->deltaY = y;
}

engine::Vector2 LevelManager::CrosshairPosition(int /*player*/) const {
    return cameraMovement ? cameraMovement->GetCrosshairPos() : engine::Vector2{0, 0};
}

void LevelManager::FireButtonPressed(engine::Vector2 position, int /*player*/) { FireButtonPressed(position); }

void LevelManager::NextWeapon(int /*player*/) { NextWeapon(); }

bool LevelManager::MenuTakesKeys() const {
    const auto* gm = GameManager::instance;
    if (!gm) return false;
    const bool tallying = gameOver && !tally.gameOverScoreCalculated;
    return !(gm->session.InPlay() && !gm->session.Paused()) && !tallying;
}

void LevelManager::MenuMove(engine::Vector2 direction) {
    buttons.move = direction;
    HandleButtonNav();
}

}  // namespace game
