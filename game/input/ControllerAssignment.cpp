/*
 * Gives each unassigned joystick on which a button goes down to the first player without one,
 * until no player lacks a joystick.
 */
#include "game/input/ControllerAssignment.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/InputMapper.h"

namespace game {

void ControllerAssignment::Update() {
    auto& mapper = engine::InputMapper::Instance();
    if (!mapper.isReady()) return;
    auto hasNoJoystick = [](const engine::Player* p) { return p->joysticks().empty(); };
    for (engine::Joystick* j : mapper.joysticks()) {
        if (mapper.IsJoystickAssigned(*j) || !j->GetAnyButtonDown()) continue;
        // Searched again for each joystick, so two pressed in the same frame can go to different
        // players; with nobody left to serve, the loop ends.
        auto it = std::find_if(mapper.players().begin(), mapper.players().end(), hasNoJoystick);
        if (it == mapper.players().end()) break;
        engine::Debug::DevLog("CONTROLLER ASSIGNMENT: Assigning " + j->name() + " to player: " + (*it)->name());
        (*it)->AddController(*j);
    }
    if (std::none_of(mapper.players().begin(), mapper.players().end(), hasNoJoystick)) {
        mapper.SetAutoAssignJoysticks(true);
        SetEnabled(false);
    }
}

}  // namespace game
