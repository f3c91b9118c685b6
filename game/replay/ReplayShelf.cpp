/*
 * Keeps replays under fixed names, in a map when the folder path is empty and otherwise as files.
 * Keep writes the last run of a kind and, for levels and the flap game, compares scores with the
 * kept best before replacing it. Load and Store hide which of the two places is in use.
 */
#include "game/replay/ReplayShelf.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/replay/Replay.h"

namespace game::replay {

// Level 3 gives "best-level-03.replay"; the flap game has one best, so its level is ignored.
std::string ReplayShelf::BestName(RunKind kind, int level) {
    if (kind == RunKind::Bonus) return "best-bonus.replay";
    return fmt::format("best-{}-{:02}.replay", KindName(kind), level);
}

std::string ReplayShelf::LastName(RunKind kind) { return fmt::format("last-{}.replay", KindName(kind)); }

// `error` is set only when a file exists but cannot be read; a replay that was never kept gives
// null and leaves it alone.
std::optional<engine::Replay> ReplayShelf::Load(const std::string& name, std::string* error) const {
    if (folder_.empty()) {
        auto it = memory_.find(name);
        if (it == memory_.end()) return std::nullopt;
        return it->second;
    }
    std::error_code ec;
    const auto path = folder_ / name;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    engine::Replay replay;
    if (std::string e = engine::ReplayFile::Read(path, replay); !e.empty()) {
        if (error) *error = e;
        return std::nullopt;
    }
    return replay;
}

std::string ReplayShelf::Store(const std::string& name, const engine::Replay& replay) {
    if (folder_.empty()) {
        memory_[name] = replay;
        return {};
    }
    return engine::ReplayFile::Write(folder_ / name, replay);
}

// Both writes are tried even if the first fails, and the first error is returned. An equal score
// keeps the older best: 500 against 500 changes nothing.
std::string ReplayShelf::Keep(RunKind kind, const RunResult& result, const engine::Replay& replay) {
    const std::size_t size = engine::ReplayFile::Encode(replay).size();
    if (size > kMaxKeptBytes)
        return fmt::format("the run's replay is not kept: {} bytes, more than the {} kept", size, kMaxKeptBytes);
    std::string error = Store(LastName(kind), replay);
    if (kind == RunKind::Match) return error;
    const std::string best = BestName(kind, kind == RunKind::Bonus ? -1 : result.level);
    std::string unreadable;
    const auto old = Load(best, &unreadable);
    std::optional<RunResult> oldResult;
    if (old) oldResult = RunResult::FromFields(kind, old->result);
    // A damaged best is replaced rather than kept forever.
    if (!oldResult || result.score > oldResult->score) {
        if (std::string e = Store(best, replay); !e.empty() && error.empty()) error = e;
    }
    return error;
}

std::optional<engine::Replay> ReplayShelf::Best(RunKind kind, int level, std::string* error) const {
    return Load(BestName(kind, level), error);
}

std::optional<engine::Replay> ReplayShelf::Last(RunKind kind, std::string* error) const {
    return Load(LastName(kind), error);
}

// Tests presence only, so Best can still return null for a damaged file.
bool ReplayShelf::HasBest(RunKind kind, int level) const {
    if (folder_.empty()) return memory_.count(BestName(kind, level)) > 0;
    std::error_code ec;
    return std::filesystem::is_regular_file(folder_ / BestName(kind, level), ec);
}

}  // namespace game::replay
