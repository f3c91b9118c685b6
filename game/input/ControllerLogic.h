#pragma once
// The raw key dispatcher: fixed key codes and named axes, read once per frame and forwarded
// through the game manager to the controller registered for the current scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace game {

class ControllerLogic final : public engine::ComponentOf<ControllerLogic> {
public:
    void Start() override;
    void Update() override;

    /// While above 0, nothing is read (seconds of frame time).
    float keySwallowTimer = 0;

private:
    void DispatchLevel();

    engine::KeyCode pauseButton = engine::KeyCode::None;
    engine::KeyCode fireButton = engine::KeyCode::None;
    engine::KeyCode changeWeapon = engine::KeyCode::None;
    engine::KeyCode backButton = engine::KeyCode::None;
    engine::KeyCode leftTrigger = engine::KeyCode::None;
    engine::KeyCode rightTrigger = engine::KeyCode::None;
    engine::KeyCode dPadUp = engine::KeyCode::None, dPadDown = engine::KeyCode::None;
    engine::KeyCode dPadLeft = engine::KeyCode::None, dPadRight = engine::KeyCode::None;
    engine::KeyCode debugButton = engine::KeyCode::None;
    bool dPadIsAxis = false;
    bool dPadUpPressed = false, dPadDownPressed = false, dPadLeftPressed = false, dPadRightPressed = false;
    std::string dPadAxisH, dPadAxisV;
    std::string leftStickHorizontal, leftStickVertical;
    std::string rightStickHorizontal, rightStickVertical;
};

}  // namespace game
