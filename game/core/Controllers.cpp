/*
 * Tells which kind of controller a player holds, logs controllers coming and going, and switches
 * the mouse on or off for input player 0. All of it goes through the one InputMapper instance.
 * Subscribe and Unsubscribe form a pair around three event handles kept in the object, while the
 * remaining functions are static and keep nothing between calls.
 */
#include "game/core/Controllers.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/input/InputMapper.h"

namespace game {
namespace {
// The hardware type of the set-top box remote: a gamepad with a touch surface for aiming.
constexpr const char* kSiriRemoteHardwareId = "bc043dba-df07-4135-929c-5b4398d29579";

engine::Player* InputPlayer() { return engine::InputMapper::Instance().GetPlayer(0); }

void Log(const char* what, const engine::ControllerStatus& c) {
    engine::Debug::DevLog(fmt::format("A controller {}! Name = {} Id = {} Type = {}", what, c.name, c.controllerId,
                                      engine::ControllerTypeName(c.controllerType)));
}

}  // namespace

// Copies the two kinds only. The handles and the subscribed flag stay with their own object, so
// neither side can end the other's subscriptions.
Controllers& Controllers::operator=(const Controllers& other) {
    p1Joystick = other.p1Joystick;
    p2Joystick = other.p2Joystick;
    return *this;
}

void Controllers::Subscribe() {
    // A second subscription would overwrite the three handles, and the first set could then no
    // longer be removed.
    if (subscribed_) return;
    auto& mapper = engine::InputMapper::Instance();
    // The handlers capture nothing, so they hold no pointer back to this object.
    connected_ =
        mapper.controllerConnected.Subscribe([](const engine::ControllerStatus& c) { Log("was connected", c); });
    disconnected_ =
        mapper.controllerDisconnected.Subscribe([](const engine::ControllerStatus& c) { Log("was disconnected", c); });
    preDisconnect_ = mapper.controllerPreDisconnect.Subscribe(
        [](const engine::ControllerStatus& c) { Log("is being disconnected", c); });
    subscribed_ = true;
}

void Controllers::Unsubscribe() {
    if (!subscribed_) return;
    auto& mapper = engine::InputMapper::Instance();
    mapper.controllerConnected.Unsubscribe(connected_);
    mapper.controllerDisconnected.Unsubscribe(disconnected_);
    mapper.controllerPreDisconnect.Unsubscribe(preDisconnect_);
    subscribed_ = false;
}

void Controllers::EnableMouse() {
    if (auto* p = InputPlayer()) p->SetHasMouse(true);
}

void Controllers::DisableMouse() {
    if (auto* p = InputPlayer()) p->SetHasMouse(false);
}

// A joystick outranks the keyboard: the keyboard counts only for a player without joysticks.
JoystickType Controllers::KindOf(int playerIndex) {
    auto& mapper = engine::InputMapper::Instance();
    // A negative index never reaches the mapper and ends as None, as does an index the mapper has
    // no player for.
    const engine::Player* p = playerIndex >= 0 ? mapper.GetPlayer(playerIndex) : nullptr;
    if (!p) return JoystickType::None;
    if (!p->joysticks().empty()) {
        // Only the first joystick decides, so a remote listed second behind a gamepad still gives
        // GamePad.
        const engine::Joystick& j = *p->joysticks().front();
        const bool remote = j.hardwareTypeGuid() == kSiriRemoteHardwareId;
        engine::Debug::DevLog(fmt::format("Joystick ID: {}. Hardware ID: {}{}", j.id(), j.hardwareTypeGuid(),
                                          remote ? ", I'm a SIRI REMOTE" : ", I'm a GAMEPAD"));
        return remote ? JoystickType::SiriRemote : JoystickType::GamePad;
    }
    // The keyboard is asked of the mapper, not of this player, so two players without joysticks
    // get the same answer.
    const bool keyboard = mapper.hasKeyboard();
    engine::Debug::DevLog(
        fmt::format("Player: {}{}", p->descriptiveName(), keyboard ? ", has a KEYBOARD" : ", What am I?"));
    return keyboard ? JoystickType::KeyboardMouse : JoystickType::Unknown;
}

void Controllers::ReassignControllers(bool) {}
void Controllers::UseThisControllerForGameplay() {}
void Controllers::ChooseControllerForSinglePlayerGameplay() {}

void Controllers::CheckControllersConnected() {
    if (auto* p = InputPlayer()) static_cast<void>(p->joysticks().size());
}

void Controllers::DebugInputMapping() {
    // Leaves before the lists are walked and the lines formatted.
    if (!engine::Debug::isDevelopmentBuild()) return;
    auto& mapper = engine::InputMapper::Instance();
    for (const engine::Joystick* j : mapper.joysticks())
        engine::Debug::DevLog(fmt::format("Joystick: {} ({}), hardware type {}, assigned: {}", j->name(),
                                          j->hardwareName(), j->hardwareTypeGuid(),
                                          mapper.IsJoystickAssigned(*j) ? "yes" : "no"));
    for (const engine::Player* p : mapper.players()) {
        engine::Debug::DevLog(fmt::format("Player {} has {} joystick(s)", p->descriptiveName(), p->joysticks().size()));
        for (const std::string& line : p->DescribeBindings()) engine::Debug::DevLog(line);
    }
}

}  // namespace game
