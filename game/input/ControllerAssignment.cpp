#include "game/input/ControllerAssignment.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/InputMapper.h"
#include "game/replay/ReplaySettings.h"

namespace game {

namespace {
// Whether a pad nobody holds still goes to the first player who presses it shapes a run.
constexpr const char* kFlag = "pad_claims";
}  // namespace

void ControllerAssignment::Awake() {
    replay::LendRunFlag(kFlag, {this, [this] { return enabled(); }, [this](bool on) { SetEnabled(on); }});
}

void ControllerAssignment::OnDestroy() { replay::TakeBackRunFlag(kFlag, this); }

void ControllerAssignment::Update() {
    auto& mapper = engine::InputMapper::Instance();
    if (!mapper.isReady()) return;
    auto hasNoJoystick = [](const engine::Player* p) { return p->joysticks().empty(); };
    for (engine::Joystick* j : mapper.joysticks()) {
        if (mapper.IsJoystickAssigned(*j) || !j->GetAnyButtonDown()) continue;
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
