#include "game/input/ControllerLogic.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Player.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Input;
using engine::KeyCode;

// Until this has run, the codes are None and the axis names empty, so it must come before the
// first Update.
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
    ReadArrowKeys();

    GameManager* gm = GameManager::instance;
    if (!gm) return;
    switch (gm->router.Live()) {
        case LiveController::SinglePlayer: DispatchLevel(); break;
        case LiveController::MainMenu: DispatchMainMenu(); break;
        case LiveController::LevelSelect: DispatchLevelSelect(); break;
        case LiveController::Settings: DispatchSettings(); break;
        case LiveController::Credits: DispatchCredits(); break;
        // The match reads both players' buttons itself; the other scenes take no routed keys.
        case LiveController::Match:
        case LiveController::Unrouted:
        case LiveController::None: break;
    }
}

namespace {
constexpr float kStickThreshold = 0.2f;
/// After Return on the main menu: the scene it starts is not handed the same press.
constexpr float kMenuKeySwallow = 0.15f;
// One bit each, so directions combine: down and left together are 1 + 4 = 5.
enum StickBit : unsigned { kDown = 1, kUp = 2, kLeft = 4, kRight = 8 };
}  // namespace

void ControllerLogic::ReadArrowKeys() {
    // Each press of an arrow moves once, however quickly it follows the last; a held arrow
    // moves again at the stick's pace.
    auto bits = [this](bool (*read)(KeyCode)) {
        return (read(dPadDown) ? kDown : 0u) | (read(dPadUp) ? kUp : 0u) | (read(dPadLeft) ? kLeft : 0u) |
               (read(dPadRight) ? kRight : 0u);
    };
    const unsigned moves =
        arrowRepeat_.Step(bits(&Input::GetKey), bits(&Input::GetKeyDown), engine::Time::unscaledTime());
    dPadDownPressed = (moves & kDown) != 0;
    dPadUpPressed = (moves & kUp) != 0;
    dPadLeftPressed = (moves & kLeft) != 0;
    dPadRightPressed = (moves & kRight) != 0;
}

unsigned ControllerLogic::StickDirections() {
    // A gamepad that belongs to input player 0 already steers the menus through its actions;
    // reading its stick here as well would move every selection twice.
    const engine::Player* p0 = engine::InputMapper::Instance().GetPlayer(0);
    if (p0 && p0->joystickCount() > 0) {
        // Forgetting the held bits makes a stick that is still pushed count as a new push once
        // player 0 has no gamepad.
        stickHeld_ = 0;
        return 0;
    }
    const float y = Input::GetAxis(leftStickVertical), y2 = Input::GetAxis(rightStickVertical);
    const float x = Input::GetAxis(leftStickHorizontal), x2 = Input::GetAxis(rightStickHorizontal);
    unsigned held = 0;
    if (y < -kStickThreshold || y2 < -kStickThreshold) held |= kDown;
    if (y > kStickThreshold || y2 > kStickThreshold) held |= kUp;
    if (x < -kStickThreshold || x2 < -kStickThreshold) held |= kLeft;
    if (x > kStickThreshold || x2 > kStickThreshold) held |= kRight;
    // A stick is a level, not a press: reported every frame it would race through a menu, so
    // a held stick repeats at a walking pace instead.
    const float now = engine::Time::unscaledTime();
    // Only bits that were not held last frame: holding down (1) and then adding left gives held 5,
    // and 5 & ~1 reports just 4.
    unsigned report = held & ~stickHeld_;
    if (held != 0 && report == 0 && now >= stickRepeatAt_) report = held;
    // Every report restarts the wait, new pushes included. A stick pushed at 10.0 seconds reports
    // at once, then again in the first frame at or after 10.3.
    if (report != 0) stickRepeatAt_ = now + kStickRepeat;
    // Must come after the comparison above; stored earlier, no push would ever look new.
    stickHeld_ = held;
    return report;
}

void ControllerLogic::ReportDirections(const std::function<void(engine::Vector2)>& report) {
    // Called once and kept, since the call updates the held state: a second call in the same frame
    // would no longer see a new push. A key and a stick in the same direction give one report, not
    // two.
    const unsigned stick = StickDirections();
    if (dPadDownPressed || (stick & kDown)) report({0, -1});
    if (dPadUpPressed || (stick & kUp)) report({0, 1});
    if (dPadLeftPressed || (stick & kLeft)) report({-1, 0});
    if (dPadRightPressed || (stick & kRight)) report({1, 0});
}

void ControllerLogic::DispatchMainMenu() {
    GameManager& gm = *GameManager::instance;
    auto* events = engine::EventSystem::current();
    currentButton = events ? events->currentSelectedGameObject() : nullptr;
    // Down moves the selection once, through the direction report below; a separate move
    // event as well would skip a button.
    if (dPadDownPressed)
        engine::Debug::DevLog("DOWN PRESSED: " + (currentButton ? currentButton->name : std::string("nothing")));
    if (const float lx = Input::GetAxis("leftstick1horizontal"); lx > kStickThreshold)
        engine::Debug::DevLog(fmt::format("LEFT STICK: {}", lx));
    if (Input::GetKeyDown(backButton)) gm.router.MainMenuBackButton();
    ReportDirections([&gm](engine::Vector2 d) { gm.router.MainMenuDirectionPressed(d); });
    if (Input::GetKeyDown(fireButton)) {
        engine::Debug::DevLog("FIRE PRESSED: " + (currentButton ? currentButton->name : std::string("nothing")));
        gm.router.MainMenuItemSelected(currentButton);
        keySwallowTimer = kMenuKeySwallow;
    }
}

void ControllerLogic::DispatchSettings() {
    GameManager& gm = *GameManager::instance;
    gm.router.SettingsMoveCrosshairs(Input::GetAxis(leftStickHorizontal), -Input::GetAxis(leftStickVertical));
    if (dPadDownPressed) gm.router.SettingsChangeHighlight(true);
    if (dPadUpPressed) gm.router.SettingsChangeHighlight(false);
    if (dPadLeftPressed) gm.router.SettingsChangeSlider(false);
    if (dPadRightPressed) gm.router.SettingsChangeSlider(true);
    // A press, not a held key: Escape held from the page this screen was opened from is that
    // page's, and must not go on to leave Settings as well.
    if (Input::GetKeyDown(backButton)) gm.router.SettingsBackToMenu();
}

void ControllerLogic::DispatchCredits() {
    if (Input::GetKeyDown(backButton) || Input::GetKeyDown(fireButton)) GameManager::instance->router.CreditsExit();
}

void ControllerLogic::DispatchLevelSelect() {
    GameManager& gm = *GameManager::instance;
    if (Input::GetKeyDown(backButton)) gm.router.LevelSelectBackToMenu();
    ReportDirections([&gm](engine::Vector2 d) { gm.router.LevelSelectDirectionPressed(d); });
    if (Input::GetKeyDown(fireButton)) gm.router.LevelSelectPressed(false);
    if (engine::Debug::isDevelopmentBuild() && Input::GetKeyDown(rightTrigger)) gm.router.LevelSelectPressed(true);
}

// The level's own menus (weapon choice, pause, confirm, result) answer the arrow keys and
// Return as every other menu of the game does; in play Return fires and the arrows pan.
bool ControllerLogic::DispatchLevelMenus() {
    SinglePlayerControls* level = GameManager::instance->router.SinglePlayer();
    if (!level || !level->MenuTakesKeys()) return false;
    engine::Vector2 d = dPadUpPressed      ? engine::Vector2{0, 1}
                        : dPadDownPressed  ? engine::Vector2{0, -1}
                        : dPadRightPressed ? engine::Vector2{1, 0}
                        : dPadLeftPressed  ? engine::Vector2{-1, 0}
                                           : engine::Vector2{0, 0};
    if (d.x != 0 || d.y != 0) level->MenuMove(d);
    if (Input::GetKeyDown(fireButton)) level->MenuClick();
    return true;
}

void ControllerLogic::DispatchLevel() {
    GameManager& gm = *GameManager::instance;
    gm.router.LevelLeftStickMovement(1, Input::GetAxis(leftStickHorizontal), -Input::GetAxis(leftStickVertical));
    // P opens the level's pause menu and closes it again, as Escape and Start do.
    const bool pausePressed = Input::GetKeyDown(pauseButton);
    if (pausePressed && gm.router.SinglePlayer()) gm.router.SinglePlayer()->PauseKey();
    if (DispatchLevelMenus()) return;
    if (pausePressed && !gm.router.SinglePlayer()) gm.router.LevelPause();
    if (engine::Debug::isDevelopmentBuild()) {
        if (Input::GetKeyDown(debugButton)) gm.router.LevelDebugPressed("game_over");
        if (Input::GetKeyDown(rightTrigger)) gm.router.LevelDebugPressed("egg");
    }
    if (gm.session.WeaponIsAutomatic(1)) {
        if (Input::GetKey(fireButton)) gm.router.LevelFire(true, 0);
    } else if (Input::GetKeyDown(fireButton)) {
        gm.router.LevelFire(false, 0);
    }
    if (Input::GetKeyDown(changeWeapon) || Input::GetKeyDown(leftTrigger)) gm.router.LevelChangeWeapon(1);
}

}  // namespace game
