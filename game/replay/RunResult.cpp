/*
 * Converts run kinds to names and scenes and back, and a run's result to text fields, back from
 * them, and to JSON. The fields are the exact form, fit for comparing a replayed result with the
 * recorded one; the JSON rounds accuracy and is for reading.
 */
#include "game/replay/RunResult.h"

#include <charconv>

#include <fmt/format.h>

namespace game::replay {
namespace {

template <class T>
bool Parse(const std::string& text, T& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* KindName(RunKind kind) {
    switch (kind) {
        case RunKind::Level: return "level";
        case RunKind::Bonus: return "bonus";
        case RunKind::Match: return "match";
    }
    return "level";
}

// Searches the names KindName gives, so the two agree. A new kind must be added to this list as
// well as to the switch; an unknown name gives null.
std::optional<RunKind> KindFromName(const std::string& name) {
    for (RunKind k : {RunKind::Level, RunKind::Bonus, RunKind::Match})
        if (name == KindName(k)) return k;
    return std::nullopt;
}

const char* SceneOf(RunKind kind) {
    switch (kind) {
        case RunKind::Level: return "LevelScene";
        case RunKind::Bonus: return "Bonus";
        case RunKind::Match: return "MultiplayerScene";
    }
    return "LevelScene";
}

// The same reverse search over SceneOf; a scene that plays no run, such as a menu, gives null.
std::optional<RunKind> KindOfScene(const std::string& scene) {
    for (RunKind k : {RunKind::Level, RunKind::Bonus, RunKind::Match})
        if (scene == SceneOf(k)) return k;
    return std::nullopt;
}

// Accuracy is written with "{}", the shortest text that reads back to the same float. Rounding it
// here would break the exact equality of results. Player 2's figures are written for a match only.
engine::ReplayFields RunResult::Fields() const {
    engine::ReplayFields f{{"level", std::to_string(level)},
                           {"score", std::to_string(score)},
                           {"eggs", std::to_string(eggs)},
                           {"kills", std::to_string(kills)},
                           {"accuracy", fmt::format("{}", accuracy)}};
    if (kind == RunKind::Match) {
        f.emplace_back("score_p2", std::to_string(scoreP2));
        f.emplace_back("kills_p2", std::to_string(killsP2));
        f.emplace_back("accuracy_p2", fmt::format("{}", accuracyP2));
    }
    return f;
}

// The kind is not among the fields, so the caller supplies it. One missing or malformed number
// rejects the whole result, but extra fields are ignored.
std::optional<RunResult> RunResult::FromFields(RunKind kind, const engine::ReplayFields& fields) {
    RunResult r;
    r.kind = kind;
    auto get = [&](const char* name, auto& out) { return Parse(engine::Replay::Field(fields, name), out); };
    if (!get("level", r.level) || !get("score", r.score) || !get("eggs", r.eggs) || !get("kills", r.kills) ||
        !get("accuracy", r.accuracy))
        return std::nullopt;
    if (kind == RunKind::Match &&
        (!get("score_p2", r.scoreP2) || !get("kills_p2", r.killsP2) || !get("accuracy_p2", r.accuracyP2)))
        return std::nullopt;
    return r;
}

// Accuracy gets four decimals, so 0.66667 becomes 0.6667. A match's winner goes by score alone:
// 900 against 1200 gives "p2", equal scores "draw".
std::string RunResult::JsonFields() const {
    std::string s =
        fmt::format("\"kind\":\"{}\",\"level\":{},\"score\":{},\"eggs\":{},\"kills\":{},\"accuracy\":{:.4f}",
                    KindName(kind), level, score, eggs, kills, accuracy);
    if (kind == RunKind::Match)
        s += fmt::format(",\"score_p2\":{},\"kills_p2\":{},\"accuracy_p2\":{:.4f},\"winner\":\"{}\"", scoreP2, killsP2,
                         accuracyP2,
                         score > scoreP2   ? "p1"
                         : scoreP2 > score ? "p2"
                                           : "draw");
    return s;
}

}  // namespace game::replay
