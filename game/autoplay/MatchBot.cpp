#include "game/autoplay/MatchBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/autoplay/BotInput.h"
#include "game/autoplay/BotSight.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/play/AmmoCrate.h"

namespace game {

namespace {

using engine::KeyCode;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

float W() { return static_cast<float>(engine::Screen::width()); }
float H() { return static_cast<float>(engine::Screen::height()); }
float UiScale() { return std::min(W() / 1920.0f, H() / 1080.0f); }

using bot::Centre;
using bot::ClickObject;
using bot::HitObject;
using bot::Live;

/// Clicks keep this far (reference pixels) from the halves' edges and from the HUD.
constexpr float kEdgeClearance = 12;
constexpr float kHudClearance = 20;

/// Player 2's crosshair moves this many pixels a frame at full stick (sensitivity 3 x 10).
float StickSpeed(const CameraMovement* cm) { return cm ? std::max(1.0f, cm->sensitivity * 10.0f) : 30.0f; }

/// The pad's sticks read nothing below their dead zone: a push is at least this strong.
constexpr float kMinStick = 0.2f;
/// Player 2 fires once its crosshair is this close to the aim point (pixels).
constexpr float kAimTolerance = 6.0f;
/// Seconds the result stays up before the bot reports it and the run ends.
constexpr float kResultLinger = 2.0f;
/// Longest burst of an automatic weapon before player 2 thinks again.
constexpr float kBurstSeconds = 0.4f;

}  // namespace

void MatchBot::Start() {
    bot::BranchChances();
    mm_ = gameObject().GetComponent<MultiplayerLevelManager>();
    p1_.player = 1;
    p2_.player = 2;
    nextAction_ = Time::unscaledTime() + 0.5f;
}

void MatchBot::OnDestroy() {
    // The bot's gamepad goes with its match: a later scene has no use for it.
    if (padId_ >= 0)
        if (auto* in = bot::Input()) in->DisconnectGamepad(padId_);
    padId_ = -1;
}

float MatchBot::Accuracy(int player) const {
    return player == 2 && settings.accuracyP2 >= 0 ? settings.accuracyP2 : settings.accuracy;
}
float MatchBot::accuracyOf(int player) const { return Accuracy(player); }

void MatchBot::Update() {
    engine::ScriptedInput* in = bot::Input();
    MultiplayerLevelManager* mm = mm_.get();
    if (!mm || !in || phase_ == Phase::Done) return;
    if (mm->tally.gameOverLoaded) {
        Release(*in, p1_);
        Release(*in, p2_);
        // The result stays up a moment (for a screenshot of it) before the run ends.
        if (resultAt_ < 0) resultAt_ = Time::unscaledTime();
        if (Time::unscaledTime() < resultAt_ + kResultLinger) return;
        phase_ = Phase::Done;
        if (!settings.reportResult) return;
        std::printf("%s\n", ResultJson().c_str());
        std::fflush(stdout);
        engine::Engine::Instance().Quit();
        return;
    }
    switch (phase_) {
        case Phase::Connect: Connect(*in); return;
        case Phase::Methods: Methods(*in); return;
        case Phase::Starting: PressStart(*in); return;
        case Phase::Playing: break;
        case Phase::Done: return;
    }
    PauseHook(*in);
    auto* gm = GameManager::instance;
    if (!gm || !gm->session.InPlay() || gm->session.Paused() || mm->gameOver) {
        Release(*in, p1_);
        Release(*in, p2_);
        return;
    }
    hudOutline_.Read({mm->huds.hud, mm->huds.hudP1, mm->huds.hudP2}, kHudClearance * UiScale());
    Play(*in, p1_);
    Play(*in, p2_);
}

// ---- Before play ----

void MatchBot::Connect(engine::ScriptedInput& in) {
    MultiplayerLevelManager& mm = *mm_;
    if (mm.connect.controllersConnected) {
        phase_ = Phase::Methods;
        nextAction_ = Time::unscaledTime() + 0.3f;
        return;
    }
    if (Time::unscaledTime() < nextAction_) return;
    engine::Joystick* pad = padId_ >= 0 ? engine::InputMapper::Instance().GetJoystick(padId_) : nullptr;
    if (!pad) {
        pad = &in.ConnectGamepad("Bot Gamepad");
        padId_ = pad->id();
        nextAction_ = Time::unscaledTime() + 0.3f;
        return;
    }
    // Player 2 presses A, as the connect panel asks.
    pad->SetButton(engine::GamepadButton::A, true);
    pad->SetButton(engine::GamepadButton::A, false);
    nextAction_ = Time::unscaledTime() + 1.0f;
}

void MatchBot::Methods(engine::ScriptedInput& in) {
    MultiplayerLevelManager& mm = *mm_;
    if (mm.start.startGameButton && mm.start.startGameButton->activeInHierarchy()) {
        phase_ = Phase::Starting;
        nextAction_ = Time::unscaledTime() + 0.5f;
        return;
    }
    if (!mm.aimChoice.isChoosingControlMethod || Time::unscaledTime() < nextAction_) return;
    nextAction_ = Time::unscaledTime() + 0.5f;
    const auto* gm = GameManager::instance;
    // Player 1 aims with the mouse: a click on its mouse card.
    if (gm && gm->aiming.p1 == GameManager::TargetingType::None)
        for (std::size_t i = 0; i < mm.aimChoice.methodCardsP1.size(); ++i)
            if (mm.aimChoice.methodCardsP1[i].type == GameManager::TargetingType::Touch)
                ClickObject(in, mm.aimChoice.methodSlotsP1[i]);
}

void MatchBot::PressStart(engine::ScriptedInput& in) {
    if (Time::unscaledTime() < nextAction_) return;
    nextAction_ = Time::unscaledTime() + 0.5f;
    if (ClickObject(in, mm_->start.startGameButton)) {
        phase_ = Phase::Playing;
        p1_.nextThink = p2_.nextThink = Time::time() + 1.0f;
    }
}

// For screenshots of the pause menu: player 1 presses Escape so that the menu opens in the first
// frame whose game time reaches pauseAt, and then, if asked, the menu's quit button.
void MatchBot::PauseHook(engine::ScriptedInput& in) {
    auto* gm = GameManager::instance;
    if (!gm || settings.pauseAt < 0) return;
    if (!paused_ && gm->session.InPlay() && !gm->session.Paused() &&
        Time::time() + Time::deltaTime() >= settings.pauseAt - 1e-4f) {
        Release(in, p1_);
        Release(in, p2_);
        in.TapKey(KeyCode::Escape);
        paused_ = true;
        return;
    }
    if (paused_ && settings.quitAfterPause && gm->session.Paused() && mm_->pause.screens.pauseMenu &&
        mm_->pause.screens.pauseMenu->activeInHierarchy()) {
        settings.quitAfterPause = false;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == "QuitButton") b->Press();
    }
}

// ---- Looking at the field ----

const engine::Camera* MatchBot::CameraOf(int player) const {
    const MultiplayerLevelManager& mm = *mm_;
    const CameraMovement* cm = player == 1 ? mm.player1.camera : mm.player2.camera;
    return cm ? cm->cam : nullptr;
}

// Inside the player's half, clear of every picture and label the HUD shows now (its corners,
// and the clock and pause button at the top).
bool MatchBot::InPlayArea(int player, Vector2 p) const {
    const float edge = kEdgeClearance * UiScale();
    const float lo = player == 1 ? 0.0f : W() * 0.5f, hi = player == 1 ? W() * 0.5f : W();
    if (p.x < lo + edge || p.x > hi - edge || p.y < edge || p.y > H() - edge) return false;
    return hudOutline_.Clear(p);
}

// Three frames pass between deciding and the shot leaving.
bool MatchBot::AimPointOn(int player, const Enemy& e, Vector2& screen) const {
    return bot::AimPointOn(
        CameraOf(player), e, 3.0f, [this, player](Vector2 p) { return InPlayArea(player, p); }, screen);
}

bool MatchBot::MissPointBeside(int player, const Enemy& e, Vector2& screen) const {
    return bot::MissPointBeside(
        CameraOf(player), e, [this, player](Vector2 p) { return InPlayArea(player, p); }, screen);
}

bool MatchBot::CrateOnScreen(int player, Vector2& screen) const {
    const AmmoCrate* crate = mm_->crateState.spawnedAmmoCrate.get();
    const engine::Camera* cam = CameraOf(player);
    if (!crate || crate->hit || !cam) return false;
    const auto* rb = crate->gameObject().GetComponent<engine::Rigidbody2D>();
    if (rb && rb->gravityScale > 0) return false;  // still falling
    const auto* box = crate->gameObject().GetComponent<engine::BoxCollider2D>();
    const Vector3 at = crate->transform().position();
    const Vector3 ext = box ? box->bounds().extents() : Vector3{0.5f, 0.5f, 0};
    for (Vector2 o : {Vector2{0, 0}, Vector2{0, 0.6f}, Vector2{0.6f, 0.3f}, Vector2{-0.6f, 0.3f}}) {
        const Vector3 w = at + Vector3{o.x * ext.x, o.y * ext.y, 0};
        const Vector2 p = cam->WorldToScreenPoint(w).xy();
        if (InPlayArea(player, p) && HitObject(w) == &crate->gameObject()) {
            screen = p;
            return true;
        }
    }
    return false;
}

Enemy* MatchBot::PickTarget(const Seat& seat) const {
    const engine::Camera* cam = CameraOf(seat.player);
    if (!cam) return nullptr;
    Vector2 p;
    if (Enemy* t = seat.target.get(); Live(t) && AimPointOn(seat.player, *t, p)) return t;
    Enemy* nearest = nullptr;
    float nearestDx = std::numeric_limits<float>::max();
    const float camX = cam->transform().position().x;
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (!Live(e)) continue;
        if (AimPointOn(seat.player, *e, p)) return e;
        const float dx = std::abs(Centre(*e).x - camX);
        if (dx < nearestDx) {
            nearestDx = dx;
            nearest = e;
        }
    }
    return nearest;
}

int MatchBot::SplatsShown() const {
    const Splats* s = mm_->cameras.uiCamera ? mm_->cameras.uiCamera->gameObject().GetComponent<Splats>() : nullptr;
    return s ? static_cast<int>(s->splatPositions.size() - s->availableSplatPositions.size()) : 0;
}

bool MatchBot::AnyShotsLeft(int player) const {
    for (const Weapon* w : player == 1 ? mm_->player1.hand.weapons : mm_->player2.hand.weapons)
        if (w && !w->isScreenWipe && w->ammo > 0) return true;
    return false;
}

bool MatchBot::WipeHasAmmo(int player) const {
    const auto& hand = player == 1 ? mm_->player1.hand.weapons : mm_->player2.hand.weapons;
    return !hand.empty() && hand.back() && hand.back()->isScreenWipe && hand.back()->ammo > 0;
}

// ---- Both players' hands ----

void MatchBot::Stick(float x, float y) {
    engine::Joystick* pad = padId_ >= 0 ? engine::InputMapper::Instance().GetJoystick(padId_) : nullptr;
    if (!pad) return;
    pad->SetAxis(engine::GamepadAxis::LeftX, x);
    pad->SetAxis(engine::GamepadAxis::LeftY, y);
}

void MatchBot::HoldFire(engine::ScriptedInput& in, Seat& seat, bool on) {
    if (on == seat.fireHeld) return;
    seat.fireHeld = on;
    if (seat.player == 1) {
        if (on)
            in.KeyDown(KeyCode::Space);
        else
            in.KeyUp(KeyCode::Space);
        return;
    }
    if (engine::Joystick* pad = padId_ >= 0 ? engine::InputMapper::Instance().GetJoystick(padId_) : nullptr)
        pad->SetButton(engine::GamepadButton::A, on);
}

void MatchBot::TapFire(engine::ScriptedInput& in, Seat& seat) {
    if (seat.player == 1) {
        in.TapKey(KeyCode::Space);
        return;
    }
    if (engine::Joystick* pad = padId_ >= 0 ? engine::InputMapper::Instance().GetJoystick(padId_) : nullptr) {
        pad->SetButton(engine::GamepadButton::A, true);
        pad->SetButton(engine::GamepadButton::A, false);
    }
}

void MatchBot::NextWeapon(engine::ScriptedInput& in, Seat& seat) {
    if (seat.player == 1) {
        in.TapKey(KeyCode::Tab);
        return;
    }
    if (engine::Joystick* pad = padId_ >= 0 ? engine::InputMapper::Instance().GetJoystick(padId_) : nullptr) {
        pad->SetButton(engine::GamepadButton::RightShoulder, true);
        pad->SetButton(engine::GamepadButton::RightShoulder, false);
    }
}

void MatchBot::Release(engine::ScriptedInput& in, Seat& seat) {
    HoldFire(in, seat, false);
    StopPanning(in, seat);
    seat.aiming = false;
    seat.settle = 0;
    if (seat.player == 2) Stick(0, 0);
}

void MatchBot::PanTowards(engine::ScriptedInput& in, Seat& seat, float worldX) {
    const engine::Camera* cam = CameraOf(seat.player);
    if (!cam) return;
    const float halfView = cam->orthographicSize * cam->aspect();
    const float dx = worldX - cam->transform().position().x;
    if (seat.player == 2) {
        // Push the crosshair against the side of the half: the view follows.
        seat.aiming = false;
        Stick(dx > 0 ? 1.0f : -1.0f, 0);
        return;
    }
    KeyCode want = KeyCode::None;
    if (dx > halfView * 0.55f) want = KeyCode::D;
    if (dx < -halfView * 0.55f) want = KeyCode::A;
    if (want == seat.panKey) return;
    StopPanning(in, seat);
    if (want != KeyCode::None) {
        in.KeyDown(want);
        seat.panKey = want;
    }
}

void MatchBot::StopPanning(engine::ScriptedInput& in, Seat& seat) {
    if (seat.panKey == KeyCode::None) return;
    in.KeyUp(seat.panKey);
    seat.panKey = KeyCode::None;
}

// Player 2 drives its crosshair with the stick towards its aim point: flat out while it is far,
// then in single-frame nudges, each looked at before the next (the stick is read a frame late).
// Answers whether the crosshair is on the point.
bool MatchBot::SteerPlayer2(Seat& seat) {
    const CameraMovement* cm = mm_->player2.camera;
    if (!cm) return false;
    if (seat.steerWait > 0) {
        --seat.steerWait;
        Stick(0, 0);
        return false;
    }
    const Vector2 d = seat.aimAt - Vector2{cm->vectorX, cm->vectorY};
    if (std::fabs(d.x) <= kAimTolerance && std::fabs(d.y) <= kAimTolerance) {
        Stick(0, 0);
        return true;
    }
    const float speed = StickSpeed(cm);
    if (std::fabs(d.x) > 2 * speed || std::fabs(d.y) > 2 * speed) {
        const float m = std::max(std::fabs(d.x), std::fabs(d.y));
        Stick(d.x / m, d.y / m);
        return false;
    }
    auto nudge = [&](float v) {
        if (std::fabs(v) <= kAimTolerance * 0.5f) return 0.0f;
        const float a = std::clamp(v / speed, -1.0f, 1.0f);
        return std::fabs(a) < kMinStick ? (a < 0 ? -kMinStick : kMinStick) : a;
    };
    Stick(nudge(d.x), nudge(d.y));
    seat.steerWait = 1;
    return false;
}

void MatchBot::Play(engine::ScriptedInput& in, Seat& seat) {
    MultiplayerLevelManager& mm = *mm_;
    auto* gm = GameManager::instance;
    const Weapon* current = mm.CurrentWeapon(seat.player);
    const float swallow = seat.player == 1 ? mm.player1.keySwallowTimer : mm.player2.keySwallowTimer;
    const bool swallowed = swallow > Time::time();
    if (seat.player == 1) {
        FollowPlayer1(in, seat);
    } else if (seat.aiming && !seat.fireHeld) {
        if (SteerPlayer2(seat) && !swallowed && current && current->ammo > 0) {
            if (current->automatic) {
                HoldFire(in, seat, true);
                seat.burstEnd = Time::time() + kBurstSeconds;
            } else {
                TapFire(in, seat);
                seat.aiming = false;
            }
        }
    }
    // Keep panning towards a chicken out of view, or stop once it is in.
    if (Enemy* t = seat.target.get(); Live(t)) {
        Vector2 p;
        if (AimPointOn(seat.player, *t, p)) {
            StopPanning(in, seat);
            if (seat.player == 2 && !seat.aiming && !seat.fireHeld) Stick(0, 0);
        } else {
            HoldFire(in, seat, false);
            PanTowards(in, seat, Centre(*t).x);
        }
    } else {
        StopPanning(in, seat);
    }
    if (seat.player == 2 && seat.fireHeld) {
        // A burst keeps to its point (on the chicken, or beside it for one meant to miss) and
        // ends when the chicken goes, the weapon is empty or the burst has lasted long enough.
        Vector2 p;
        const bool on = Live(seat.target.get()) && current && current->ammo > 0 && Time::time() < seat.burstEnd;
        const bool found =
            on && (seat.burstMisses ? MissPointBeside(2, *seat.target, p) : AimPointOn(2, *seat.target, p));
        if (!found) {
            HoldFire(in, seat, false);
            seat.aiming = false;
        } else {
            seat.aimAt = p;
            SteerPlayer2(seat);
        }
    }
    if (gm && Time::time() >= seat.nextThink) Think(in, seat);
}

// Player 1's pointer stays on its chicken while an automatic weapon's trigger is held.
void MatchBot::FollowPlayer1(engine::ScriptedInput& in, Seat& seat) {
    const Weapon* current = mm_->CurrentWeapon(1);
    if (seat.settle > 0 && --seat.settle == 0) {
        Vector2 p;
        if (Live(seat.target.get()) && current && current->automatic && AimPointOn(1, *seat.target, p)) {
            in.MouseMove(p);
            HoldFire(in, seat, true);
        }
        return;
    }
    if (!seat.fireHeld) return;
    Vector2 p;
    const bool onTarget = Live(seat.target.get()) && current && current->automatic && current->ammo > 0 &&
                          mm_->player1.keySwallowTimer <= Time::time();
    if (!onTarget || !AimPointOn(1, *seat.target, p)) {
        HoldFire(in, seat, false);
        return;
    }
    Vector2 q = p;
    if (bot::Chance() >= Accuracy(1) && !MissPointBeside(1, *seat.target, q))
        HoldFire(in, seat, false);
    else
        in.MouseMove(q);
}

void MatchBot::Think(engine::ScriptedInput& in, Seat& seat) {
    seat.nextThink = Time::time() + thinkInterval;
    MultiplayerLevelManager& mm = *mm_;
    const float swallow = seat.player == 1 ? mm.player1.keySwallowTimer : mm.player2.keySwallowTimer;
    if (mm.clock.elapsed < 0.6f || swallow > Time::time()) return;
    const Weapon* current = mm.CurrentWeapon(seat.player);
    if (!current) return;
    const Vector2 middle{seat.player == 1 ? W() * 0.25f : W() * 0.75f, H() * 0.5f};

    // The splats piling up: round to the wipe and fire it. Player 1 goes first.
    const bool wipeTurn = seat.player == 1 || !WipeHasAmmo(1);
    if (SplatsShown() >= wipeAtSplats && WipeHasAmmo(seat.player) && wipeTurn) {
        HoldFire(in, seat, false);
        if (!current->isScreenWipe)
            NextWeapon(in, seat);
        else if (seat.player == 1)
            in.Click(middle);
        else
            TapFire(in, seat);
        return;
    }
    if (current->ammo <= 0 || current->isScreenWipe) {
        HoldFire(in, seat, false);
        if (AnyShotsLeft(seat.player) || (current->isScreenWipe && current->ammo <= 0)) NextWeapon(in, seat);
        return;
    }
    if (seat.fireHeld || seat.settle > 0) return;
    // A landed crate in view is worth a shot of any weapon.
    Vector2 cratePoint;
    if (CrateOnScreen(seat.player, cratePoint)) {
        if (seat.player == 1) {
            in.Click(cratePoint);
        } else {
            seat.aiming = true;
            seat.aimAt = cratePoint;
        }
        return;
    }
    if (seat.player == 2 && seat.aiming) return;  // still steering to the last aim point
    seat.target = PickTarget(seat);
    if (!Live(seat.target.get())) return;
    Vector2 on;
    if (!AimPointOn(seat.player, *seat.target, on)) return;  // Play() pans towards it
    Vector2 p = on;
    const bool miss = bot::Chance() >= Accuracy(seat.player);
    if (miss && !MissPointBeside(seat.player, *seat.target, p)) return;
    if (seat.player == 2) {
        seat.aiming = true;
        seat.aimAt = p;
        seat.burstMisses = miss;
        return;
    }
    if (current->automatic) {
        // The crosshair follows the pointer in the next frames: pull the trigger once it is there.
        in.MouseMove(on);
        seat.settle = 2;
        return;
    }
    in.Click(p);
}

std::string MatchBot::ResultJson() const {
    const MultiplayerLevelManager& mm = *mm_;
    const auto* gm = GameManager::instance;
    const std::string key = mm.WinnerKey();
    const char* winner = key == "multiplayer_p1_win" ? "p1" : key == "multiplayer_p2_win" ? "p2" : "draw";
    auto side = [](const PlayerScore& score, int total) {
        return fmt::format(R"({{"levelScore":{},"shots":{},"accuracy":{:.4f},"totalScore":{},"kills":{}}})",
                           score.points, score.shots.size(), score.averageAccuracy, total, score.kills);
    };
    return fmt::format(R"({{"level":{},"p1":{},"p2":{},"winner":"{}","gameTimer":{:.2f},"end":"{}"}})",
                       gm ? gm->progress.matchLevel() : -1, side(mm.player1.score, mm.tally.totalScoreP1),
                       side(mm.player2.score, mm.tally.totalScoreP2), winner, mm.clock.elapsed,
                       mm.tally.endReason.empty() ? "splats" : mm.tally.endReason);
}

}  // namespace game
