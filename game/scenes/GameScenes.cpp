/*
 * Registers the game's scenes in one pass by calling each scene's own registration function, with
 * no state or result of its own. A new scene joins by having its header included here and its call
 * added to the list.
 */
#include "game/scenes/GameScenes.h"

#include "game/bonus/BonusScene.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/multiplayer/MatchSceneBuilder.h"
#include "game/ui/CompletedSceneBuilder.h"
#include "game/ui/ControlsScene.h"
#include "game/ui/CreditsScene.h"
#include "game/ui/DisplaySettingsScene.h"
#include "game/ui/IntroSceneBuilder.h"
#include "game/ui/LevelSelectScene.h"
#include "game/ui/MainMenuScene.h"
#include "game/ui/SettingsScene.h"

namespace game {

void RegisterGameScenes() {
    RegisterMainMenuScene();
    RegisterLevelSelectScene();
    RegisterLevelScene();
    RegisterMultiplayerScene();
    RegisterBonusScene();
    RegisterSettingsScene();
    RegisterDisplaySettingsScene();
    RegisterControlsScene();
    RegisterCreditsScene();
    RegisterIntroScene();
    RegisterCompletedScene();
}

}  // namespace game
