/*
 * Gives the two players their input devices for one match and puts the shared input settings back
 * afterwards. Awake takes the arrow keys from player 1, subscribes to the mapper's events and
 * tries to restore player 2's last device; until player 2 has one, Update looks for a claiming
 * press. The two event handlers keep the lost flags and tell the match. The last device lives in a
 * function static, so it outlasts the component and carries over to a rematch.
 */
#include "game/multiplayer/MatchDevices.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/ControllerStatus.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "game/core/GameManager.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace game {

namespace {

/// Player 1's bindings that a match hands to player 2 (see resources/input.json).
constexpr const char* kArrowKeys = "ArrowKeys";

engine::Player* InputPlayer(int index) { return engine::InputMapper::Instance().GetPlayer(index); }

/// Player 2's controls of the last match, kept for a rematch.
MatchDevices::Device& Remembered() {
    static MatchDevices::Device device = MatchDevices::Device::None;
    return device;
}

bool EnterPressed() {
    return engine::Input::GetKeyDown(engine::KeyCode::Return) ||
           engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter);
}

}  // namespace

void MatchDevices::Forget() { Remembered() = Device::None; }

void MatchDevices::Awake() {
    auto& mapper = engine::InputMapper::Instance();
    if (engine::Player* p1 = InputPlayer(0)) {
        // The old state is saved before the change, because the input player outlives this scene
        // and OnDestroy has to put it back.
        arrowsWereOn_ = p1->IsCategoryEnabled(kArrowKeys);
        p1->SetCategoryEnabled(kArrowKeys, false);
    }
    if (engine::Player* p2 = InputPlayer(1)) player2KeyboardWasOn_ = p2->hasKeyboard();
    preDisconnectSub_ = mapper.controllerPreDisconnect.Subscribe([this](const auto& c) { OnPreDisconnect(c); });
    connectedSub_ = mapper.controllerConnected.Subscribe([this](const auto& c) { OnConnected(c); });

    // A rematch: player 2 keeps what it played the last match with, if that is still there.
    const Device last = Remembered();
    engine::Player* p2 = InputPlayer(1);
    // A remembered device that is gone leaves player2Device at None, so Update waits for a press
    // again.
    if (last == Device::Keyboard && p2 && mapper.hasKeyboard()) {
        p2->SetHasKeyboard(true);
        player2Device = Device::Keyboard;
    } else if (last == Device::Gamepad && p2 && !p2->joysticks().empty()) {
        player2Device = Device::Gamepad;
    }
    if (player2Device != Device::None && match) match->connect.controllersConnected = true;
    RememberPlayer1Joysticks();
}

void MatchDevices::OnDestroy() {
    // A second call must do nothing: it would unsubscribe again and write the saved settings over
    // newer ones.
    if (restored_) return;
    restored_ = true;
    auto& mapper = engine::InputMapper::Instance();
    mapper.controllerPreDisconnect.Unsubscribe(preDisconnectSub_);
    mapper.controllerConnected.Unsubscribe(connectedSub_);
    if (engine::Player* p1 = InputPlayer(0)) p1->SetCategoryEnabled(kArrowKeys, arrowsWereOn_);
    if (engine::Player* p2 = InputPlayer(1)) p2->SetHasKeyboard(player2KeyboardWasOn_);
}

void MatchDevices::Update() {
    if (match && !match->connect.controllersConnected && ClaimPlayer2()) match->connect.controllersConnected = true;
    // Refreshed after the claim, so ClaimPlayer2 compares with the gamepads player 1 held a frame
    // earlier. Refreshed first, a gamepad assigned to player 1 in this very frame would look like
    // its own and player 2 could not take it.
    RememberPlayer1Joysticks();
}

void MatchDevices::RememberPlayer1Joysticks() {
    player1Joysticks_.clear();
    if (const engine::Player* p1 = InputPlayer(0))
        for (const engine::Joystick* j : p1->joysticks()) player1Joysticks_.push_back(j->id());
}

bool MatchDevices::ClaimPlayer2() {
    if (player2Device != Device::None) return true;
    auto& mapper = engine::InputMapper::Instance();
    engine::Player* p2 = InputPlayer(1);
    if (!p2) return false;
    // Gamepads are looked at before the keyboard, so a button on a free gamepad and Enter in the
    // same frame give player 2 the gamepad.
    for (engine::Joystick* j : mapper.joysticks()) {
        if (!j->GetAnyButtonDown()) continue;
        if (p2->HasJoystick(*j)) {
            Claimed(Device::Gamepad);
            return true;
        }
        // Player 1 pressing its own gamepad is not player 2 arriving.
        if (std::find(player1Joysticks_.begin(), player1Joysticks_.end(), j->id()) != player1Joysticks_.end()) continue;
        // A gamepad nobody held: the game's joystick claiming may have handed it to player 1 in
        // this very frame, but the connect panel asked player 2 to press it.
        for (engine::Player* p : mapper.players()) p->RemoveController(*j);
        p2->AddController(*j);
        engine::Debug::DevLog("Match: player 2 plays with " + j->name());
        Claimed(Device::Gamepad);
        return true;
    }
    if (mapper.hasKeyboard() && EnterPressed()) {
        p2->SetHasKeyboard(true);
        engine::Debug::DevLog("Match: player 2 plays on the keyboard");
        Claimed(Device::Keyboard);
        return true;
    }
    return false;
}

void MatchDevices::Claimed(Device device) {
    player2Device = device;
    // The static copy is what the next Awake reads; the member dies with the scene.
    Remembered() = device;
    UpdateJoystickKinds();
}

void MatchDevices::UpdateJoystickKinds() const {
    if (GameManager* gm = GameManager::instance) {
        gm->controllers.p1Joystick = gm->controllers.KindOf(0);
        // Player 2's kind stays Unknown until it has claimed, even if a gamepad is already
        // assigned to it.
        gm->controllers.p2Joystick =
            player2Device == Device::None ? GameManager::JoystickType::Unknown : gm->controllers.KindOf(1);
    }
}

bool MatchDevices::HasGamepad(int player) const {
    const engine::Player* p = InputPlayer(player - 1);
    // A gamepad assigned to player 2 before the claim does not count.
    if (player == 2 && player2Device == Device::None) return false;
    return p && !p->joysticks().empty();
}

bool MatchDevices::HasKeyboard(int player) const {
    if (player == 1) return engine::InputMapper::Instance().hasKeyboard();
    const engine::Player* p = InputPlayer(1);
    return player2Device != Device::None && p && p->hasKeyboard();
}

void MatchDevices::OnPreDisconnect(const engine::ControllerStatus& c) {
    if (isDestroyed()) return;
    const engine::Joystick* j = engine::InputMapper::Instance().GetJoystick(c.controllerId);
    if (!j) return;
    // The gamepad is expected to be in its holder's list still. With two held, size() is 2 and the
    // player can go on; with one, the player is marked lost.
    for (int player = 1; player <= 2; ++player) {
        const engine::Player* p = InputPlayer(player - 1);
        if (!p || !p->HasJoystick(*j)) continue;
        // Player 2 on the keyboard may hold a gamepad too, and losing that one does not count.
        if (player == 2 && player2Device != Device::Gamepad) continue;
        // Only the player's last gamepad leaves it without controls.
        if (p->joysticks().size() > 1) continue;
        (player == 1 ? lostP1_ : lostP2_) = true;
        engine::Debug::DevLog("Match: player " + std::to_string(player) + " lost its gamepad (" + c.name + ")");
        if (match && !match->isDestroyed()) match->ControllerLost(player);
    }
}

void MatchDevices::OnConnected(const engine::ControllerStatus& c) {
    // A gamepad that arrives while nobody is missing one is left as the mapper assigned it.
    if (isDestroyed() || (!lostP1_ && !lostP2_)) return;
    engine::Joystick* j = engine::InputMapper::Instance().GetJoystick(c.controllerId);
    if (!j) return;
    // Player 1 first when both went; the next gamepad then goes to player 2.
    const int player = lostP1_ ? 1 : 2;
    // Taken from everyone first, so the gamepad ends with a single holder even if it was assigned
    // on arrival.
    for (engine::Player* p : engine::InputMapper::Instance().players()) p->RemoveController(*j);
    if (engine::Player* p = InputPlayer(player - 1)) p->AddController(*j);
    (player == 1 ? lostP1_ : lostP2_) = false;
    UpdateJoystickKinds();
    engine::Debug::DevLog("Match: player " + std::to_string(player) + " has a gamepad again (" + c.name + ")");
    if (match && !match->isDestroyed()) match->ControllerBack(player);
}

}  // namespace game
