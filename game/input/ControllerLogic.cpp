#include "game/input/ControllerLogic.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Input;
using engine::KeyCode;

void ControllerLogic::Start() {
    pauseButton = KeyCode::P;
    fireButton = KeyCode::Return;
    changeWeapon = KeyCode::LeftControl;
    backButton = KeyCode::Escape;
    leftTrigger = KeyCode::LeftBracket;
    rightTrigger = KeyCode::RightBracket;
    dPadUp = KeyCode::UpArrow;
    dPadDown = KeyCode::DownArrow;
    dPadLeft = KeyCode::LeftArrow;
    dPadRight = KeyCode::RightArrow;
    dPadIsAxis = false;
    dPadAxisH = "6th axis";
    dPadAxisV = "7th axis";
    leftStickHorizontal = "x axis";
    leftStickVertical = "y axis";
    rightStickHorizontal = "4th axis";
    rightStickVertical = "5th axis";
    // Space fires on desktop keyboards, so the development shortcut that ends a level sits on F9.
    debugButton = KeyCode::F9;
}

void ControllerLogic::Update() {
    keySwallowTimer = std::max(0.0f, keySwallowTimer - engine::Time::deltaTime());
    if (keySwallowTimer > 0) {
        engine::Debug::DevLog(fmt::format("Swallowing the key press... ({})", keySwallowTimer));
        return;
    }
    dPadRightPressed = Input::GetKeyDown(dPadRight);
    dPadUpPressed = Input::GetKeyDown(dPadUp);
    dPadDownPressed = Input::GetKeyDown(dPadDown);
    dPadLeftPressed = Input::GetKeyDown(dPadLeft);

    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // The menus, settings and credits dispatch here too once those screens are part of the game.
    if (gm->currentScene == "LevelManager") DispatchLevel();
}

void ControllerLogic::DispatchLevel() {
    GameManager& gm = *GameManager::instance;
    gm.LevelLeftStickMovement(1, Input::GetAxis(leftStickHorizontal), -Input::GetAxis(leftStickVertical));
    if (Input::GetKeyDown(pauseButton)) gm.LevelPause();
    if (engine::Debug::isDevelopmentBuild()) {
        if (Input::GetKeyDown(debugButton)) gm.LevelDebugPressed("game_over");
        if (Input::GetKeyDown(rightTrigger)) gm.LevelDebugPressed("egg");
    }
    if (gm.weaponIsAutomaticP1) {
        if (Input::GetKey(fireButton)) gm.LevelFire(true, 0);
    } else if (Input::GetKeyDown(fireButton)) {
        gm.LevelFire(false, 0);
    }
    if (Input::GetKeyDown(changeWeapon) || Input::GetKeyDown(leftTrigger)) gm.LevelChangeWeapon(1);
}

}  // namespace game
