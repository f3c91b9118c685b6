#pragma once
// Connects the achievement controller to the game-services client: signs the player in when
// the game starts, reports percentages and scores while signed in, picks each score's
// leaderboard and opens the services' own screens. The name is the phone services' bridge; on
// this desktop build the client is the local one in engine/services, which keeps everything in
// the save database and draws its own screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/GameServices.h"

namespace game {

class AchievementGooglePlay final : public engine::ComponentOf<AchievementGooglePlay> {
public:
    /// The client to talk to; null: the active client, else one of our own over the save file.
    engine::GameServices* client = nullptr;

    AchievementGooglePlay() = default;
    AchievementGooglePlay(const AchievementGooglePlay& other);
    ~AchievementGooglePlay() override;

    void Start() override;

    /// Reports the percentage, if signed in.
    void RecordAchievementProgress(const std::string& achievementId, unsigned completePercent);
    /// Reports the score to the leaderboard of that index (0 bonus, L + 1 level L), if signed in.
    void RecordHighScore(std::int64_t score, int level);
    void ShowLeaderboard(std::optional<std::string> leaderboardID);
    void ShowAchievements();

    /// Signed in at this moment.
    bool IsSignedIn() const;
    /// The client in use (created on first use).
    engine::GameServices& Client();

private:
    std::unique_ptr<engine::GameServices> ownClient_;
    engine::GameServices::Completion progressDone_;
    engine::GameServices::Completion scoreDone_;
};

}  // namespace game
