#pragma once
// Plays a level by itself through the same input a desktop player gives. On the weapon choice
// screen it clicks the three weapons that suit the level's chickens best and presses start. In
// play it pans the view (arrow keys) towards the chickens, aims with the mouse and shoots: a
// click per shot for single-shot weapons, Space held for automatic ones. Each shot is aimed at
// a live chicken with the configured probability and beside it otherwise. It switches weapon
// (Tab) when the current one is empty, fires the screen wipe (its own key, E) when splats pile
// up and shoots the
// ammo crate once it has landed. When the result shows it prints one JSON line and, unless a
// campaign goes on (AutoplayDirector), asks the engine to quit.
//
// For screenshots of the pause menu it can also press Escape at a given game time and then,
// if asked, the pause menu's quit button (game time stands still while paused, so the frame
// that shows the menu is the one at that time).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "game/autoplay/AutoplaySettings.h"
#include "game/autoplay/HudOutline.h"

namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace game {

class Enemy;
class LevelManager;
class Weapon;

class AutoplayBot final : public engine::ComponentOf<AutoplayBot> {
public:
    AutoplaySettings settings;

    /// Weapons picked on the weapon choice screen, in order (indices 0..7); chosen for the
    /// level when the bot starts.
    int picks[3] = {2, 1, 5};
    /// Seconds of game time between two decisions (a player's reaction time).
    float thinkInterval = 0.25f;
    /// Fire the wipe when this many splats cover the screen (or are about to): late enough that
    /// the splats have asked for the ammo crate (fewer than four places free), early enough that
    /// the next egg still finds a place.
    int wipeAtSplats = 9;
    /// Splats that count as a full screen for a bot that only wipes (one place short of none,
    /// so the next egg still lands).
    int fullAtSplats = 23;

    void Start() override;
    void Update() override;

    /// The three weapon indices that suit `lm`'s level best (by the chickens it brings).
    static void ChooseWeaponsForLevel(const LevelManager& lm, float shotInterval, int out[3]);
    /// The result line: {"level":..,"levelScore":..,"shots":..,"accuracy":..,"gameTimer":..,
    /// "totalScore":..,"eggs":..,"kills":..,"wipes":..,"end":"ammo"|"splats","crate":true|false,
    /// "hitsShare":..,"coverMedian":..,"coverP95":..}: hitsShare is the part of the total made of
    /// the points from hits and their accuracy bonus; cover is the share of the view the splats
    /// covered, over the frames of play.
    std::string ResultJson() const;
    /// The share of the view the splats cover now (each place of the grid by how opaque its
    /// splat is).
    static float SplatCover();
    /// The splat cover at quantile q (0..1) of the frames played so far (0 before any).
    float CoverQuantile(float q) const;
    /// Whether the result has shown (and its line was printed, if reporting is on).
    bool finished() const { return phase_ == Phase::Done; }

private:
    enum class Phase { Choosing, Starting, Playing, Done };
    void Choose(engine::ScriptedInput& in);
    void Think(engine::ScriptedInput& in);
    void Aim(engine::ScriptedInput& in);
    void PauseHook(engine::ScriptedInput& in);
    bool CrateReady(engine::Vector3& at) const;
    /// The crate has been asked for and not yet shot.
    bool CrateComing() const;
    bool CrateOnScreen(engine::Vector2& screen) const;
    Enemy* PickTarget(bool visibleOnly) const;
    bool AimPointOn(const Enemy& e, engine::Vector2& screen) const;
    /// A click at `screen` would land in the field: on screen and clear of the HUD.
    bool InPlayArea(engine::Vector2 screen) const;
    bool MissPointBeside(const Enemy& e, engine::Vector2& screen) const;
    /// Holds an arrow key while worldX lies further than `slack` half views from the middle.
    void PanTowards(engine::ScriptedInput& in, float worldX, float slack = 0.55f);
    void StopPanning(engine::ScriptedInput& in);
    void HoldFire(engine::ScriptedInput& in, bool on);
    int SplatsShown() const;
    bool WipeHasAmmo() const;
    bool AnyShotsLeft() const;

    engine::Ref<LevelManager> lm_;
    Phase phase_ = Phase::Choosing;
    int picked_ = 0;
    float nextAction_ = 0;
    bool paused_ = false;
    bool crateShot_ = false;
    bool fireHeld_ = false;
    int settle_ = 0;
    engine::KeyCode panKey_ = engine::KeyCode::None;
    /// Chickens die and go between two decisions: the target reads as none once it has gone.
    engine::Ref<Enemy> target_;
    /// The HUD's pictures and labels, read each frame before the bot looks at the field.
    HudOutline hudOutline_;
    /// The splat cover of each frame of play.
    std::vector<float> cover_;
};

}  // namespace game
