#pragma once
// Routes raw input and other scenes' requests to the controller of the scene now running. Each
// controller registers itself by its kind as its scene starts; every scene change leaves no
// controller live until the next one registers. A controller whose scene has gone reads as none,
// so each forwarder does nothing then.
#include <string>

#include "engine/core/Math.h"
#include "game/core/SceneControllers.h"

namespace engine {
class GameObject;
struct AudioClip;
}  // namespace engine

namespace game {

class PlaySession;

/// Which kind of controller is live.
enum class LiveController { None, MainMenu, LevelSelect, SinglePlayer, Match, Settings, Credits, Unrouted };

class SceneRouter {
public:
    /// `session` gates firing; `multiplayer` says which of the two level controllers is in charge.
    /// Both belong to the owner, which binds them again when it is copied.
    SceneRouter(PlaySession& session, const bool& multiplayer) { Bind(session, multiplayer); }
    void Bind(PlaySession& session, const bool& multiplayer) {
        session_ = &session;
        multiplayer_ = &multiplayer;
    }

    void Register(MainMenuControls& controls);
    void Register(LevelSelectControls& controls);
    /// The single-player level and the match clear each other.
    void Register(SinglePlayerControls& controls);
    void Register(MatchControls& controls);
    void Register(SettingsControls& controls);
    void Register(CreditsControls& controls);
    /// A scene that takes no routed input (the settings pages, the bonus game).
    void RegisterUnrouted() { live_ = LiveController::Unrouted; }
    /// A scene is about to change: nothing is live until the next scene registers.
    void SceneChanging() { live_ = LiveController::None; }
    LiveController Live() const { return live_; }

    MainMenuControls* MainMenu() const { return mainMenu_.get(); }
    LevelSelectControls* LevelSelect() const { return levelSelect_.get(); }
    SinglePlayerControls* SinglePlayer() const { return singlePlayer_.get(); }
    MatchControls* Match() const { return match_.get(); }
    SettingsControls* Settings() const { return settings_.get(); }
    CreditsControls* Credits() const { return credits_.get(); }

    // ---- Level play: the single-player level, or the match while one is registered ----
    void LevelFire(bool rapidFire, int playerNumber);
    void LevelHitAmmoCrate(int playerNumber);
    void WeaponButtonHighlighted(engine::GameObject& button);
    void LevelPause();
    void LevelChangeWeapon(int playerNumber);
    void LevelLeftStickMovement(int playerNumber, float x, float y);
    void LevelDebugPressed(const std::string& function);
    /// The death clip of the level controller in charge (the game's default without one).
    const engine::AudioClip* EnemyDeadClip() const;
    bool IsMultiplayerGameOver() const;
    void BeginMultiplayerGame();

    // ---- Menus ----
    void SettingsChangeSlider(bool increase);
    void SettingsChangeHighlight(bool moveDown);
    void SettingsMoveCrosshairs(float x, float y);
    void SettingsBackToMenu();
    void MainMenuBackButton();
    void MainMenuDirectionPressed(engine::Vector2 direction);
    void MainMenuItemSelected(engine::GameObject* item);
    void LevelSelectScroll(bool scrollForward);
    void LevelSelectPressed(bool force);
    void LevelSelectDirectionPressed(engine::Vector2 direction);
    void LevelSelectBackToMenu();
    void CreditsExit();

    /// Seconds early an automatic weapon's next shot may come and still count as on time.
    static constexpr float kShotDueSlack = 1e-4f;

private:
    LevelPlayControls* LevelInCharge() const;

    PlaySession* session_;
    const bool* multiplayer_;
    LiveController live_ = LiveController::None;
    ControllerRef<MainMenuControls> mainMenu_;
    ControllerRef<LevelSelectControls> levelSelect_;
    ControllerRef<SinglePlayerControls> singlePlayer_;
    ControllerRef<MatchControls> match_;
    ControllerRef<SettingsControls> settings_;
    ControllerRef<CreditsControls> credits_;
};

}  // namespace game
