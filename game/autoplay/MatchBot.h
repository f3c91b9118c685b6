#pragma once
// Plays a two-player match by itself, both players through the input a desktop pair would give.
// Player 1 plays on the keyboard and mouse: it aims with the pointer in its half, pans its view
// with A and D, clicks for single shots and holds Space for automatic weapons, changes weapon
// with Tab. Player 2 plays on a gamepad the bot plugs in: it presses A on the connect panel,
// steers its crosshair with the left stick (pushing it against the edge of its half to pan),
// fires with A and changes weapon with the right shoulder button. Each player's shots are aimed
// at a live chicken with that player's accuracy and beside one otherwise; each fires its wipe
// when the splats pile up and shoots the crate when it lands in its view.
//
// On the control-method panel player 1 clicks the mouse card; on the start screen it clicks
// start. When the result shows it prints one JSON line and asks the engine to quit. Like the
// level's bot it can press Escape at a given game time (and then the pause menu's quit button),
// for screenshots.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "game/autoplay/AutoplaySettings.h"
#include "game/autoplay/HudOutline.h"

namespace engine {
class Camera;
class GameObject;
class ScriptedInput;
class Joystick;
}  // namespace engine

namespace game {

class Enemy;
class MultiplayerLevelManager;
class Weapon;

class MatchBot final : public engine::ComponentOf<MatchBot> {
public:
    AutoplaySettings settings;
    /// Seconds of game time between two decisions of a player.
    float thinkInterval = 0.25f;
    /// Fire the wipe when this many splats cover the screen.
    int wipeAtSplats = 12;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// {"level":N,"p1":{"levelScore":..,"shots":..,"accuracy":..,"totalScore":..},"p2":{...},
    ///  "winner":"p1"|"p2"|"draw","gameTimer":..,"end":"ammo"|"splats"}
    std::string ResultJson() const;
    bool finished() const { return phase_ == Phase::Done; }
    float accuracyOf(int player) const;

private:
    enum class Phase { Connect, Methods, Starting, Playing, Done };
    /// What one player is doing.
    struct Seat {
        int player = 1;
        engine::Ref<Enemy> target;
        float nextThink = 0;
        bool fireHeld = false;
        int settle = 0;
        /// Player 2 steers its crosshair towards this point (screen pixels) and shoots there.
        bool aiming = false;
        engine::Vector2 aimAt;
        /// Player 2's burst of an automatic weapon: meant to miss, and when it stops.
        bool burstMisses = false;
        float burstEnd = 0;
        /// Frames to wait for the last nudge of the stick to show.
        int steerWait = 0;
        engine::KeyCode panKey = engine::KeyCode::None;
    };

    void Connect(engine::ScriptedInput& in);
    void Methods(engine::ScriptedInput& in);
    void PressStart(engine::ScriptedInput& in);
    void PauseHook(engine::ScriptedInput& in);
    void Play(engine::ScriptedInput& in, Seat& seat);
    void Think(engine::ScriptedInput& in, Seat& seat);
    void FollowPlayer1(engine::ScriptedInput& in, Seat& seat);
    bool SteerPlayer2(Seat& seat);
    void Release(engine::ScriptedInput& in, Seat& seat);
    void HoldFire(engine::ScriptedInput& in, Seat& seat, bool on);
    void TapFire(engine::ScriptedInput& in, Seat& seat);
    void NextWeapon(engine::ScriptedInput& in, Seat& seat);
    void PanTowards(engine::ScriptedInput& in, Seat& seat, float worldX);
    void StopPanning(engine::ScriptedInput& in, Seat& seat);
    void Stick(float x, float y);

    const engine::Camera* CameraOf(int player) const;
    bool InPlayArea(int player, engine::Vector2 p) const;
    Enemy* PickTarget(const Seat& seat) const;
    bool AimPointOn(int player, const Enemy& e, engine::Vector2& screen) const;
    bool MissPointBeside(int player, const Enemy& e, engine::Vector2& screen) const;
    bool CrateOnScreen(int player, engine::Vector2& screen) const;
    int SplatsShown() const;
    bool AnyShotsLeft(int player) const;
    bool WipeHasAmmo(int player) const;
    float Accuracy(int player) const;

    engine::Ref<MultiplayerLevelManager> mm_;
    /// The HUD's pictures and labels, read each frame before the bot looks at the field.
    HudOutline hudOutline_;
    Phase phase_ = Phase::Connect;
    int padId_ = -1;
    bool paused_ = false;
    float resultAt_ = -1;
    float nextAction_ = 0;
    Seat p1_, p2_;
};

}  // namespace game
