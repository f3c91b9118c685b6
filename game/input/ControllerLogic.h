#pragma once
// The raw key dispatcher: fixed key codes and named axes, read once per frame and forwarded
// through the game manager to the controller registered for the current scene.
#include <string>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PressRepeat.h"

namespace engine {
class GameObject;
}

namespace game {

class ControllerLogic final : public engine::ComponentOf<ControllerLogic> {
public:
    void Start() override;
    void Update() override;

    /// While above 0, nothing is read (seconds of frame time).
    float keySwallowTimer = 0;
    /// How often a stick held over a menu repeats its direction, seconds.
    static constexpr float kStickRepeat = 0.3f;

private:
    /// The arrows' moves this frame into the dPad*Pressed flags.
    void ReadArrowKeys();
    void DispatchLevel();
    /// Arrows and Return on the level's menus; true while one of them is up.
    bool DispatchLevelMenus();
    void DispatchMainMenu();
    void DispatchLevelSelect();
    void DispatchSettings();
    void DispatchCredits();
    /// Down, up, left and right, in that order, from the d-pad keys and the sticks.
    void ReportDirections(const std::function<void(engine::Vector2)>& report);
    /// Stick directions (bits: down, up, left, right) that count this frame: a new push at
    /// once, a held one again every kStickRepeat.
    unsigned StickDirections();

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
    /// The UI's selected object at the last main-menu dispatch.
    engine::GameObject* currentButton = nullptr;
    engine::PressRepeat arrowRepeat_{kStickRepeat};
    unsigned stickHeld_ = 0;
    float stickRepeatAt_ = 0;
};

}  // namespace game
