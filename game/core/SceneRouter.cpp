/*
 * Passes input and requests on to whichever scene controller is registered, and decides whether a
 * shot may go off. Registering stores a weak reference and marks that kind as live; the forwarders
 * then test the reference before each call. Level calls must also choose between the single-player
 * level and the match, some by the shared multiplayer flag, some by which one is registered and
 * firing by the player number. Firing reads and updates the play session as well, so the session
 * and the flag must outlive the router.
 */
#include "game/core/SceneRouter.h"

#include "engine/audio/Clips.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/PlaySession.h"
#include "game/core/Weapon.h"

namespace game {

// ---- Registration ----

void SceneRouter::Register(MainMenuControls& controls) {
    mainMenu_.Reset(controls);
    // The live mark is separate from the weak reference: it does not reset when the controller is
    // destroyed, only through SceneChanging or the next registration.
    live_ = LiveController::MainMenu;
}

void SceneRouter::Register(LevelSelectControls& controls) {
    levelSelect_.Reset(controls);
    live_ = LiveController::LevelSelect;
}

void SceneRouter::Register(SinglePlayerControls& controls) {
    singlePlayer_.Reset(controls);
    // Dropping the other level controller keeps at most one of the two registered, which
    // LevelPause relies on when it simply takes the first it finds.
    match_.Clear();
    live_ = LiveController::SinglePlayer;
}

void SceneRouter::Register(MatchControls& controls) {
    match_.Reset(controls);
    singlePlayer_.Clear();
    live_ = LiveController::Match;
}

void SceneRouter::Register(SettingsControls& controls) {
    settings_.Reset(controls);
    live_ = LiveController::Settings;
}

void SceneRouter::Register(CreditsControls& controls) {
    credits_.Reset(controls);
    live_ = LiveController::Credits;
}

// ---- Level play ----

LevelPlayControls* SceneRouter::LevelInCharge() const {
    // Flag and registration must agree. With the flag set but no match registered the answer is
    // null, even if a single-player level is still there.
    if (*multiplayer_ && match_) return match_.get();
    if (!*multiplayer_ && singlePlayer_) return singlePlayer_.get();
    return nullptr;
}

void SceneRouter::LevelPause() {
    // Goes by what is registered and ignores the multiplayer flag, so a pause arrives even where
    // LevelInCharge would give null.
    if (match_)
        match_->PauseGame();
    else if (singlePlayer_)
        singlePlayer_->PauseGame();
}

void SceneRouter::LevelChangeWeapon(int playerNumber) {
    if (LevelPlayControls* play = LevelInCharge()) play->NextWeapon(*multiplayer_ ? playerNumber : 0);
}

void SceneRouter::LevelLeftStickMovement(int playerNumber, float x, float y) {
    // In a match every number other than 1 steers player 2's crosshair; in single play the number
    // is ignored and 0 is passed.
    if (LevelPlayControls* play = LevelInCharge())
        play->SetCrosshairDeltas(*multiplayer_ ? (playerNumber == 1 ? 1 : 2) : 0, x, y);
}

void SceneRouter::LevelDebugPressed(const std::string& function) {
    if (!singlePlayer_) return;
    if (function == "game_over")
        singlePlayer_->GameOver();
    else if (function == "egg")
        singlePlayer_->DebugEggAward();
}

// A single press skips the rate check and fires at once, while a repeat has to wait out the
// weapon's interval. At 600 rpm that is 60 / 600 = 0.1 s, so after a shot at 2.0 the next repeat
// passes from about 2.0999.
void SceneRouter::LevelFire(bool rapidFire, int playerNumber) {
    if (session_->Paused()) return;
    engine::Debug::DevLog(std::string("LevelFire called... Rapidfire: ") + (rapidFire ? "True" : "False"));
    const Weapon* weapon = session_->CurrentWeapon(playerNumber);
    const float lastShot = session_->LastShotTime(playerNumber);
    const float now = engine::Time::timeSinceLevelLoad();
    if (rapidFire) {
        // A weapon without a rate of fire cannot repeat; with one, never sooner than 60 / rpm.
        if (!weapon || weapon->rpm <= 0) return;
        // A shot due within a tenth of a millisecond is due: the frame clock's rounding would
        // otherwise push it to the next frame and slow the weapon below its rate.
        if (now + kShotDueSlack < lastShot + 60.0f / static_cast<float>(weapon->rpm)) return;
    }
    // Single presses are recorded too, so a repeat that follows one waits the full interval. The
    // time is noted even if no controller takes the shot below.
    session_->SetLastShotTime(playerNumber, now);
    // Player 0 is single play; players 1 and 2 belong to a match.
    LevelPlayControls* play = playerNumber == 0 ? static_cast<LevelPlayControls*>(singlePlayer_.get())
                                                : static_cast<LevelPlayControls*>(match_.get());
    // An empty reference stays null through the cast, so a shot by player 1 or 2 without a match,
    // or by player 0 without a single-player level, goes nowhere.
    if (play) play->FireButtonPressed(play->CrosshairPosition(playerNumber), playerNumber);
}

void SceneRouter::LevelHitAmmoCrate(int playerNumber) {
    if (LevelPlayControls* play = LevelInCharge()) play->HitAmmoCrate(playerNumber);
}

void SceneRouter::WeaponButtonHighlighted(engine::GameObject& button) {
    if (singlePlayer_) singlePlayer_->WeaponHighlighted(button);
}

const engine::AudioClip* SceneRouter::EnemyDeadClip() const {
    const LevelPlayControls* play = LevelInCharge();
    // Null here means either no controller in charge or one without a clip of its own; both end in
    // the default.
    const engine::AudioClip* clip = play ? play->EnemyDeadClip() : nullptr;
    // Chickens also die outside level play (the intro cartoon, the completed scene).
    return clip ? clip : engine::Clips::Find("chicken_death");
}

// Also false when no match is registered, so false alone does not prove that a match is running.
bool SceneRouter::IsMultiplayerGameOver() const { return match_ && match_->IsGameOver(); }

void SceneRouter::BeginMultiplayerGame() {
    if (match_) match_->BeginGame();
}

// ---- Menus ----

void SceneRouter::MainMenuBackButton() {
    // The menu forwarders look at the reference and not at the live mark, so a menu still answers
    // after SceneChanging for as long as its component exists.
    if (mainMenu_) mainMenu_->KeyBack();
}

void SceneRouter::MainMenuDirectionPressed(engine::Vector2 direction) {
    if (mainMenu_) mainMenu_->KeyDirection(direction);
}

void SceneRouter::MainMenuItemSelected(engine::GameObject* item) {
    if (mainMenu_) mainMenu_->KeySelect(item);
}

void SceneRouter::LevelSelectScroll(bool scrollForward) {
    if (levelSelect_) levelSelect_->Scroll(scrollForward);
}

void SceneRouter::LevelSelectPressed(bool force) {
    if (levelSelect_) levelSelect_->HandlerControllerActionPress(force);
}

void SceneRouter::LevelSelectDirectionPressed(engine::Vector2 direction) {
    if (levelSelect_) levelSelect_->HandleControllerDirection(direction);
}

void SceneRouter::LevelSelectBackToMenu() {
    if (levelSelect_) levelSelect_->BackToMenu();
}

void SceneRouter::SettingsChangeSlider(bool increase) {
    if (settings_) settings_->ChangeSlider(increase);
}

void SceneRouter::SettingsChangeHighlight(bool moveDown) {
    if (settings_) settings_->ChangeHighlight(moveDown);
}

void SceneRouter::SettingsMoveCrosshairs(float x, float y) {
    if (settings_) settings_->MoveCrosshairs(x, y);
}

void SceneRouter::SettingsBackToMenu() {
    if (settings_) settings_->BackToMenu();
}

void SceneRouter::CreditsExit() {
    if (credits_) credits_->BackToMenu();
}

}  // namespace game
