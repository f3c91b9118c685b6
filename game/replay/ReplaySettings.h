#pragma once
// The settings that shape a run, as a recording keeps them: the level, the match, the aiming
// (targeting and crosshair speed), the weapons the choice opens with, the best score the HUD
// measures against and a fingerprint of the controls. Captured as a run starts; put in force
// (on a throwaway copy of the store) before the run plays again.
#include <functional>
#include <string>
#include <vector>

#include "engine/replay/Replay.h"
#include "game/core/GameManager.h"
#include "game/replay/RunResult.h"

namespace game::replay {

/// A piece of the game's state beyond the settings that still shapes a run (whether a pad nobody
/// holds still goes to the first player to press it, say), as "0" or "1". Its owner lends it for
/// as long as it lives; a recording keeps it under its name, and a replay puts it back.
struct RunFlag {
    const void* owner = nullptr;
    std::function<bool()> get;
    std::function<void(bool)> set;
};
void LendRunFlag(const std::string& name, RunFlag flag);
/// While lent, a second lender is ignored; only the owner that lent it takes it back.
void TakeBackRunFlag(const std::string& name, const void* owner);

/// The game manager's own fields a replay changes while it plays, to be put back after.
struct ManagerFields {
    int level = 1;
    bool multiplayer = false;
    int multiplayerLevel = 1;
    std::vector<GameManager::TargetingType> targetingTypes;
    GameManager::TargetingType targetingTypeP1 = GameManager::TargetingType::None;
    GameManager::TargetingType targetingTypeP2 = GameManager::TargetingType::None;
    std::vector<int> weaponsForRetry;
    /// The lent flags as they stood.
    std::vector<std::pair<std::string, bool>> flags;

    static ManagerFields Of(const GameManager& gm);
    void PutBack(GameManager& gm) const;
};

engine::ReplayFields CaptureSettings(RunKind kind, const GameManager& gm);
/// Puts the recorded settings in force; "" or what is wrong with them.
std::string ApplySettings(RunKind kind, const engine::ReplayFields& settings, GameManager& gm);
/// A fingerprint of the players' control bindings (a run replays only on the same bindings).
std::string BindingsFingerprint();

}  // namespace game::replay
