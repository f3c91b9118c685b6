/*
 * Passes achievement percentages and scores to the game-services client once the player is signed
 * in. Start settles on a client, activates it and asks it to authenticate; until that succeeds,
 * reports are logged and dropped. Reports go to whichever client is active at that moment, while
 * the screens open through Client().
 */
#include "game/services/AchievementGooglePlay.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/LaunchOptions.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Debug;
using engine::GameServices;

// A copy signs in through the same client but never owns one.
AchievementGooglePlay::AchievementGooglePlay(const AchievementGooglePlay& other)
    : ComponentOf<AchievementGooglePlay>(other), client(other.client) {}

// An owned client deactivates itself when it goes.
AchievementGooglePlay::~AchievementGooglePlay() = default;

// Tries the client already set, then the active one, and only then creates one over the shared
// preferences database. The choice is kept in client, so later calls return the same one.
GameServices& AchievementGooglePlay::Client() {
    if (!client) client = GameServices::Active();
    if (!client) {
        ownClient_ = std::make_unique<GameServices>(engine::PlayerPrefs::Current().SharedDatabase());
        client = ownClient_.get();
    }
    return *client;
}

void AchievementGooglePlay::Start() {
    // A manager object built again with a reloaded scene stands down; only the first signs in.
    if (GameManager::instance && &GameManager::instance->gameObject() != &gameObject()) return;
    GameServices& c = Client();
    c.SetDebugLog(Debug::isDevelopmentBuild());
    c.Activate();
    // Goes before Authenticate, so the client is already offline when sign-in is requested.
    if (LaunchOptions::current().offline) c.SetOffline(true);
    c.Authenticate([](bool ok) { Debug::DevLog(ok ? "Authenticated OK..." : "Authentication failed"); });
}

// Asks the active client afresh each time. A true result also means Active() is not null, which
// both report methods rely on when they dereference it.
bool AchievementGooglePlay::IsSignedIn() const {
    const GameServices* active = GameServices::Active();
    return active && active->IsAuthenticated();
}

void AchievementGooglePlay::RecordAchievementProgress(const std::string& achievementId, unsigned completePercent) {
    Debug::DevLog(fmt::format("Record progress of {} for {}", completePercent, achievementId));
    if (!IsSignedIn()) {
        Debug::DevLog("User not authenticated. Cannot report achievement progress.");
        return;
    }
    // Built on the first report and reused; it captures nothing, so it does not depend on this
    // object's lifetime.
    if (!progressDone_)
        progressDone_ = [](bool ok) {
            Debug::DevLog(ok ? "Progress reported successfully." : "Failed to report success");
        };
    GameServices::Active()->ReportProgress(achievementId, static_cast<double>(completePercent), progressDone_);
}

void AchievementGooglePlay::RecordHighScore(std::int64_t score, int level) {
    if (score <= 0) return;
    // Keeps the index inside the leaderboard table read below.
    if (level < 0 || level >= static_cast<int>(GPGSIds::leaderboards.size())) return;
    if (!IsSignedIn()) {
        Debug::DevLog("User not authenticated. Cannot report score.");
        return;
    }
    if (!scoreDone_)
        scoreDone_ = [](bool ok) { Debug::DevLog(ok ? "High score recorded successful" : "Authentication failed"); };
    GameServices::Active()->ReportScore(score, GPGSIds::leaderboards[level], scoreDone_);
}

void AchievementGooglePlay::ShowLeaderboard(std::optional<std::string> leaderboardID) {
    // The identifier is logged before the next line moves it away.
    Debug::DevLog(leaderboardID ? "Showing Leaderboard: " + *leaderboardID : std::string("Showing Leaderboard"));
    Client().ShowLeaderboardUI(std::move(leaderboardID));
}

void AchievementGooglePlay::ShowAchievements() {
    Debug::DevLog("Showing Achievements");
    Client().ShowAchievementsUI();
}

}  // namespace game
