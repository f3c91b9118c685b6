// The game manager's controller handling: controller kinds, the controller events, the hooks
// for moving controllers between players, and the mouse switch.
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/input/InputMapper.h"
#include "game/core/GameManager.h"

namespace game {
namespace {
// The hardware type of the set-top box remote: a gamepad with a touch surface for aiming.
constexpr const char* kSiriRemoteHardwareId = "bc043dba-df07-4135-929c-5b4398d29579";

// Looks the player up afresh on each call. The result can be null, so callers test it before use.
engine::Player* InputPlayer() { return engine::InputMapper::Instance().GetPlayer(0); }

// Subscriptions of each manager (a duplicate that stands down has its own until destroyed).
struct Subscriptions {
    // The ids Subscribe returned, one per event; Unsubscribe needs the same ids to remove the
    // handlers.
    int connected = 0, disconnected = 0, preDisconnect = 0;
};
// The map is built on first use and keyed by the manager's address. An entry must be erased before
// its manager dies, or a later manager at the same address would find stale ids.
std::map<const GameManager*, Subscriptions>& AllSubscriptions() {
    static std::map<const GameManager*, Subscriptions> subs;
    return subs;
}

}  // namespace

// The handlers capture `this`, so UnsubscribeControllerEvents must run before the manager is
// destroyed. Calling this twice without unsubscribing in between would overwrite the first ids,
// and those handlers could no longer be removed.
void GameManager::SubscribeControllerEvents() {
    auto& mapper = engine::InputMapper::Instance();
    Subscriptions s;
    // Turns a status into the three arguments that the On... handlers share. The tuple holds its
    // own values, and the type's name becomes a std::string to match their parameters.
    auto args = [](const engine::ControllerStatus& c) {
        return std::tuple{c.name, c.controllerId, std::string(engine::ControllerTypeName(c.controllerType))};
    };
    // `args` is captured by copy because the handler outlives this function. The temporary tuple
    // lasts until std::apply returns, so the references passed on stay valid during the call.
    s.connected = mapper.controllerConnected.Subscribe([this, args](const engine::ControllerStatus& c) {
        std::apply([this](auto&&... a) { OnControllerConnected(a...); }, args(c));
    });
    s.disconnected = mapper.controllerDisconnected.Subscribe([this, args](const engine::ControllerStatus& c) {
        std::apply([this](auto&&... a) { OnControllerDisconnected(a...); }, args(c));
    });
    s.preDisconnect = mapper.controllerPreDisconnect.Subscribe([this, args](const engine::ControllerStatus& c) {
        std::apply([this](auto&&... a) { OnControllerPreDisconnect(a...); }, args(c));
    });
    AllSubscriptions()[this] = s;
}

// Does nothing for a manager that has no entry, so a second call is harmless.
void GameManager::UnsubscribeControllerEvents() {
    auto it = AllSubscriptions().find(this);
    if (it == AllSubscriptions().end()) return;
    auto& mapper = engine::InputMapper::Instance();
    mapper.controllerConnected.Unsubscribe(it->second.connected);
    mapper.controllerDisconnected.Unsubscribe(it->second.disconnected);
    mapper.controllerPreDisconnect.Unsubscribe(it->second.preDisconnect);
    // Erased last, since the calls above read the ids through `it`.
    AllSubscriptions().erase(it);
}

// Only logs: GetControllerTypeForPlayer works the kind out from the mapper on each call, so there
// is no stored kind to update here.
void GameManager::OnControllerConnected(const std::string& name, int id, const std::string& type) {
    engine::Debug::DevLog(fmt::format("A controller was connected! Name = {} Id = {} Type = {}", name, id, type));
}
void GameManager::OnControllerDisconnected(const std::string& name, int id, const std::string& type) {
    engine::Debug::DevLog(fmt::format("A controller was disconnected! Name = {} Id = {} Type = {}", name, id, type));
}
void GameManager::OnControllerPreDisconnect(const std::string& name, int id, const std::string& type) {
    engine::Debug::DevLog(
        fmt::format("A controller is being disconnected! Name = {} Id = {} Type = {}", name, id, type));
}

void GameManager::EnableMouse() {
    if (auto* p = InputPlayer()) p->SetHasMouse(true);
}

void GameManager::DisableMouse() {
    if (auto* p = InputPlayer()) p->SetHasMouse(false);
}

// The first match decides: no such player gives None, then a joystick, then the keyboard, else
// Unknown. A player with both a gamepad and a keyboard is therefore GamePad.
GameManager::JoystickType GameManager::GetControllerTypeForPlayer(int playerIndex) const {
    auto& mapper = engine::InputMapper::Instance();
    // A negative index counts as no player and never reaches the mapper.
    const engine::Player* p = playerIndex >= 0 ? mapper.GetPlayer(playerIndex) : nullptr;
    if (!p) return JoystickType::None;
    if (!p->joysticks().empty()) {
        // Only the first joystick counts; further ones do not change the answer.
        const engine::Joystick& j = *p->joysticks().front();
        const bool remote = j.hardwareTypeGuid() == kSiriRemoteHardwareId;
        engine::Debug::DevLog(fmt::format("Joystick ID: {}. Hardware ID: {}{}", j.id(), j.hardwareTypeGuid(),
                                          remote ? ", I'm a SIRI REMOTE" : ", I'm a GAMEPAD"));
        return remote ? JoystickType::SiriRemote : JoystickType::GamePad;
    }
    // The keyboard is asked of the mapper, not of the player, so with one attached, players 0 and
    // 1 both read as KeyboardMouse if neither has a joystick.
    const bool keyboard = mapper.hasKeyboard();
    engine::Debug::DevLog(
        fmt::format("Player: {}{}", p->descriptiveName(), keyboard ? ", has a KEYBOARD" : ", What am I?"));
    return keyboard ? JoystickType::KeyboardMouse : JoystickType::Unknown;
}

// On this platform one keyboard, mouse and the gamepads serve whoever plays; nothing moves.
void GameManager::ReassignControllers(bool) {}
void GameManager::UseThisControllerForGameplay() {}
void GameManager::ChooseControllerForSinglePlayerGameplay() {}

void GameManager::CheckControllersConnected() {
    if (auto* p = InputPlayer()) static_cast<void>(p->joysticks().size());
}

void GameManager::DebugInputMapping() {
    if (!engine::Debug::isDevelopmentBuild()) return;
    auto& mapper = engine::InputMapper::Instance();
    for (const engine::Joystick* j : mapper.joysticks())
        engine::Debug::DevLog(fmt::format("Joystick: {} ({}), hardware type {}, assigned: {}", j->name(),
                                          j->hardwareName(), j->hardwareTypeGuid(),
                                          mapper.IsJoystickAssigned(*j) ? "yes" : "no"));
    // A player without joysticks is listed too, with a count of 0 and its bindings.
    for (const engine::Player* p : mapper.players()) {
        engine::Debug::DevLog(fmt::format("Player {} has {} joystick(s)", p->descriptiveName(), p->joysticks().size()));
        for (const std::string& line : p->DescribeBindings()) engine::Debug::DevLog(line);
    }
}

}  // namespace game
