#pragma once
// The settings that shape a run, as a recording keeps them: the level, the match, the aiming
// (targeting and crosshair speed), the weapons the choice opens with, the best score the HUD
// measures against and a fingerprint of the controls. Captured as a run starts; put in force
// (on a throwaway copy of the store) before the run plays again.
#include <string>
#include <vector>

#include "engine/replay/Replay.h"
#include "game/core/GameManager.h"
#include "game/replay/RunResult.h"

namespace game::replay {

/// The game manager's own fields a replay changes while it plays, to be put back after.
struct ManagerFields {
    /// The level, the match level and the retry's weapons.
    Progress::Choice progress;
    bool multiplayer = false;
    /// The ways to aim offered and each match player's choice.
    AimChoice aiming;
    /// Whether a pad nobody holds still goes to the first player who presses one.
    bool claimsPads = true;

    static ManagerFields Of(const GameManager& gm);
    void PutBack(GameManager& gm) const;
};

engine::ReplayFields CaptureSettings(RunKind kind, const GameManager& gm);
/// Puts the recorded settings in force; "" or what is wrong with them.
std::string ApplySettings(RunKind kind, const engine::ReplayFields& settings, GameManager& gm);
/// A fingerprint of the players' control bindings (a run replays only on the same bindings).
std::string BindingsFingerprint();

}  // namespace game::replay
