/*
 * Finds the achievement components on the object that carries the given manager, looking them up
 * anew on each call instead of keeping a pointer.
 */
#include "game/services/AchievementsOf.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/services/AchievementController.h"
#include "game/services/AchievementGooglePlay.h"

namespace game {

AchievementController* AchievementsOf(GameManager& gm) { return gm.gameObject().GetComponent<AchievementController>(); }

AchievementGooglePlay* AchievementPlatformOf(GameManager& gm) {
    return gm.gameObject().GetComponent<AchievementGooglePlay>();
}

}  // namespace game
