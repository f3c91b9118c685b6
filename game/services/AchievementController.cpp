/*
 * Turns gameplay events into achievement counts, unlocks, notices and reports. RecordProgress
 * finds the record by title, updates it, then sends either a percentage or an unlock through the
 * bridge that Bridge() finds. A delayed unlock and its notice wait in two separate lists until
 * ProcessAwardQueue drains both. Without a bridge the counts still change and notices still show,
 * but nothing is reported.
 */
#include "game/services/AchievementController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/Achievement.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/services/AchievementGooglePlay.h"
#include "game/services/AchievementNotice.h"
#include "game/services/AchievementsOf.h"

namespace game {

namespace {
std::string State(const Achievement& a) {
    return fmt::format("progress {}/{}, achieved {}, reported {}", a.progress, a.goal, a.achieved, a.reported);
}
}  // namespace

unsigned AchievementController::PercentOf(const Achievement& a) {
    // A goal of 0 or less is met by any event; dividing by it would give nonsense.
    if (a.achieved || a.goal <= 0) return 100;
    // 7 of 30 gives 23.33 and is reported as 23; 29 of 30 gives 96.67 and stays at 96, so rounding
    // never shows an open goal as complete.
    const float percent = static_cast<float>(a.progress) / static_cast<float>(a.goal) * 100.0f;
    // Negative counts stop here too, since converting a negative float to unsigned is undefined.
    if (!(percent > 0.0f)) return 0;
    return percent >= 100.0f ? 100u : static_cast<unsigned>(std::trunc(percent));
}

void AchievementController::RecordProgress(const std::string& title, int progress, bool delayNotification) {
    const int i = AchievementIndexForTitle(title);
    if (i < 0) return;
    Achievement& a = *achievements[i];
    const std::string before = State(a);
    // Read before the count changes: the record is updated in place, and this is the only trace of
    // a goal met earlier.
    const bool wasAchieved = a.achieved;
    if (GameManager::instance)
        GameManager::instance->gameData->SetAchievementProgress(a, progress);
    else {
        a.progress += progress;
        a.achieved = a.progress >= a.goal;
    }
    if (a.goal <= 0) a.achieved = true;
    engine::Debug::DevLog("Logging progress for achievement: " + title + " (" + before + " -> " + State(a) + ")");
    // The player hears of it once, when the goal is first met: not again for each run of the
    // game that reports the unlock once more.
    if (a.achieved && !wasAchieved) Announce(a, delayNotification);
    // A record achieved earlier but not yet reported still gets its unlock here, without a second
    // notice.
    if (a.achieved) {
        if (a.reported) return;
        // Set as soon as the unlock is sent or queued, so later events for this title return above
        // and cannot queue it twice.
        a.reported = true;
        engine::Debug::DevLog("-- Achieved! Now reporting...");
        if (delayNotification)
            awardQueue.push_back(title);
        else
            UnlockAchievement(title);
        return;
    }
    if (auto* bridge = Bridge()) bridge->RecordAchievementProgress(a.googlePlayId, PercentOf(a));
}

// Reports the unlocks first, then shows their notices. Both lists are emptied, so a second call
// has nothing to repeat.
void AchievementController::ProcessAwardQueue() {
    engine::Debug::DevLog(fmt::format("Processing Award Queue: {}", awardQueue.size()));
    for (const std::string& title : awardQueue) UnlockAchievement(title);
    awardQueue.clear();
    for (const std::string& title : delayedNotices_)
        if (const int i = AchievementIndexForTitle(title); i >= 0) Notice(*achievements[i]);
    delayedNotices_.clear();
}

void AchievementController::Announce(const Achievement& a, bool delay) {
    if (delay)
        delayedNotices_.push_back(a.title);  // with its unlock, when the level ends
    else
        Notice(a);
}

void AchievementController::Notice(const Achievement& a) {
    if (auto* notice = gameObject().GetComponent<AchievementNotice>()) notice->Show(a);
}

void AchievementController::UnlockAchievement(const std::string& title) {
    const int i = AchievementIndexForTitle(title);
    if (i < 0) return;
    if (auto* bridge = Bridge()) bridge->RecordAchievementProgress(achievements[i]->googlePlayId, 100);
}

int AchievementController::AchievementIndexForTitle(const std::string& title) const {
    // Null entries are skipped but keep their position, so the result indexes the vector directly.
    for (std::size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i] && achievements[i]->title == title) return static_cast<int>(i);
    return -1;
}

void AchievementController::RecordHighScore(std::int64_t score, int level) {
    if (auto* bridge = Bridge()) bridge->RecordHighScore(score, level);
}

void AchievementController::ShowLeaderboard(std::optional<std::string> leaderboardID) {
    if (auto* bridge = Bridge()) bridge->ShowLeaderboard(std::move(leaderboardID));
}

void AchievementController::ShowAchievements() {
    if (auto* bridge = Bridge()) bridge->ShowAchievements();
}

// Prefers the bridge on the running manager's object and falls back to one on this object. Null if
// neither has one, which each caller checks.
AchievementGooglePlay* AchievementController::Bridge() const {
    if (GameManager* gm = GameManager::instance; gm && AchievementPlatformOf(*gm)) return AchievementPlatformOf(*gm);
    return gameObject().GetComponent<AchievementGooglePlay>();
}

}  // namespace game
