#pragma once
// What a run ended with, as its play controller reports it: the level's score, eggs, kills and
// accuracy; the flap game's score; both players' figures in a match. A recording keeps it, and a
// replay played again must end with the same.
#include <optional>
#include <string>

#include "engine/replay/Replay.h"

namespace game::replay {

enum class RunKind { Level, Bonus, Match };

/// "level", "bonus", "match".
const char* KindName(RunKind kind);
std::optional<RunKind> KindFromName(const std::string& name);
/// The scene a run of this kind plays in, and the kind of run a scene plays (none for menus).
const char* SceneOf(RunKind kind);
std::optional<RunKind> KindOfScene(const std::string& scene);

struct RunResult {
    RunKind kind = RunKind::Level;
    /// The level played (the match's level in a match; -1 for the flap game).
    int level = -1;
    int score = 0;
    int eggs = 0;
    int kills = 0;
    /// Average share of shots that hit, 0 to 1.
    float accuracy = 0;
    /// Player 2's figures in a match.
    int scoreP2 = 0;
    int killsP2 = 0;
    float accuracyP2 = 0;

    bool operator==(const RunResult&) const = default;

    engine::ReplayFields Fields() const;
    /// Null when a field is missing or not a number.
    static std::optional<RunResult> FromFields(RunKind kind, const engine::ReplayFields& fields);
    /// One JSON object of the figures (no braces' surroundings): "level":3,"score":...
    std::string JsonFields() const;
};

}  // namespace game::replay
