#pragma once
// The replays the game keeps: the best-scoring run of each level and of the flap game, and the
// last run of each kind, as files in a folder of the data folder (or in memory when there is no
// data folder). A new best replaces the old; a run too long to keep is not kept.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/replay/Replay.h"
#include "game/replay/RunResult.h"

namespace game::replay {

class ReplayShelf {
public:
    /// The most one kept replay may take (about half an hour of play).
    static constexpr std::size_t kMaxKeptBytes = 1u << 20;

    /// An empty folder keeps the replays in memory for this run only.
    explicit ReplayShelf(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

    /// Keeps a finished run: as the last of its kind, and as the best of its level (or of the
    /// flap game) when it scored more than the best kept. "" or why it could not be kept.
    std::string Keep(RunKind kind, const RunResult& result, const engine::Replay& replay);

    /// The kept best of a level (-1: the flap game), or of a kind's last run; null when none is
    /// kept or the file no longer reads (the reason then goes to `error` when asked).
    std::optional<engine::Replay> Best(RunKind kind, int level, std::string* error = nullptr) const;
    std::optional<engine::Replay> Last(RunKind kind, std::string* error = nullptr) const;
    bool HasBest(RunKind kind, int level) const;

    /// File names inside the folder.
    static std::string BestName(RunKind kind, int level);
    static std::string LastName(RunKind kind);

private:
    std::optional<engine::Replay> Load(const std::string& name, std::string* error) const;
    std::string Store(const std::string& name, const engine::Replay& replay);

    std::filesystem::path folder_;
    std::map<std::string, engine::Replay> memory_;
};

}  // namespace game::replay
