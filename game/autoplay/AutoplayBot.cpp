#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/autoplay/BotInput.h"
#include "game/autoplay/BotSight.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/Weapon.h"
#include "game/level/LevelManager.h"
#include "game/play/AmmoCrate.h"

namespace game {

namespace {

using engine::KeyCode;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

float UiScale() { return static_cast<float>(engine::Screen::height()) / 1080.0f; }

/// Clicks keep this far (reference pixels) from the screen's edges and from the HUD.
constexpr float kEdgeClearance = 10;
constexpr float kHudClearance = 20;

using bot::Centre;
using bot::ClickObject;
using bot::HitObject;
using bot::Live;

const Enemy* KindOf(const engine::GameObject* templ) { return templ ? templ->GetComponent<Enemy>() : nullptr; }

}  // namespace

// A weapon's worth on a level: the points its magazine can bring (a hit scores at most 200)
// weighed against how long it takes to bring down the level's average chicken, since a chicken
// left standing keeps throwing eggs.
void AutoplayBot::ChooseWeaponsForLevel(const LevelManager& lm, float shotInterval, int out[3]) {
    const GameManager* gm = GameManager::instance;
    const Level* lvl = gm ? gm->currentLevel() : nullptr;
    struct Mix {
        const engine::GameObject* templ;
        int ratio;
    };
    const std::array<Mix, 9> mix{{{lm.enemies[EnemyKind::Basic], lvl ? lvl->basicRatio : 1},
                                  {lm.enemies[EnemyKind::Police], lvl ? lvl->policeRatio : 0},
                                  {lm.enemies[EnemyKind::Riot], lvl ? lvl->riotRatio : 0},
                                  {lm.enemies[EnemyKind::Robot], lvl ? lvl->robotRatio : 0},
                                  {lm.enemies[EnemyKind::Ninja], lvl ? lvl->ninjaRatio : 0},
                                  {lm.enemies[EnemyKind::Helicopter], lvl ? lvl->helicopterRatio : 0},
                                  {lm.enemies[EnemyKind::Rocket], lvl ? lvl->rocketRatio : 0},
                                  {lm.enemies[EnemyKind::Tank], lvl ? lvl->tankRatio : 0},
                                  {lm.enemies[EnemyKind::Bunker], lvl ? lvl->bunkerRatio : 0}}};
    std::array<float, 8> worth{};
    worth.fill(-1);
    for (const engine::GameObject* button : lm.choice.weapons) {
        const Weapon* w = button ? button->GetComponent<Weapon>() : nullptr;
        if (!w || w->index < 0 || w->index > 7 || w->damage <= 0) continue;
        const float interval = w->automatic && w->rpm > 0 ? 60.0f / static_cast<float>(w->rpm) : shotInterval;
        float killTime = 0;
        int total = 0;
        for (const Mix& m : mix) {
            const Enemy* e = KindOf(m.templ);
            if (!e || m.ratio <= 0 || e->maxDamage <= 0) continue;
            const int hits = (e->maxDamage + w->damage - 1) / w->damage;
            killTime += static_cast<float>(m.ratio) * static_cast<float>(hits) * interval;
            total += m.ratio;
        }
        if (total > 0) killTime /= static_cast<float>(total);
        const float points = static_cast<float>(w->maxAmmo) * static_cast<float>(std::min(200, w->damage));
        worth[static_cast<std::size_t>(w->index)] = points / (1.0f + killTime);
    }
    for (int k = 0; k < 3; ++k) {
        int best = -1;
        for (int i = 0; i < 8; ++i) {
            if (std::find(out, out + k, i) != out + k) continue;
            if (best < 0 || worth[static_cast<std::size_t>(i)] > worth[static_cast<std::size_t>(best)]) best = i;
        }
        out[k] = std::max(0, best);
    }
}

void AutoplayBot::Start() {
    bot::BranchChances();
    lm_ = gameObject().GetComponent<LevelManager>();
    // The bot aims with the pointer, whatever aiming the player chose in the settings: for this
    // run the game offers nothing else (the stored choice itself is left alone).
    if (auto* gm = GameManager::instance) gm->aiming.offered = {GameManager::TargetingType::Touch};
    nextAction_ = Time::unscaledTime() + 0.5f;
    if (lm_) ChooseWeaponsForLevel(*lm_, thinkInterval, picks);
}

void AutoplayBot::Update() {
    engine::ScriptedInput* in = bot::Input();
    if (!lm_ || !in || phase_ == Phase::Done) return;
    if (lm_->tally.gameOverScoreCalculated) {
        phase_ = Phase::Done;
        HoldFire(*in, false);
        StopPanning(*in);
        if (!settings.reportResult) return;
        std::printf("%s\n", ResultJson().c_str());
        std::fflush(stdout);
        if (!settings.campaign) engine::Engine::Instance().Quit();
        return;
    }
    if (phase_ == Phase::Choosing || phase_ == Phase::Starting) {
        if (Time::unscaledTime() >= nextAction_) Choose(*in);
        return;
    }
    PauseHook(*in);
    if (const AmmoCrate* c = lm_->crateState.spawnedAmmoCrate.get(); c && c->hit) crateShot_ = true;
    auto* gm = GameManager::instance;
    if (!gm || !gm->session.InPlay() || gm->session.Paused() || lm_->gameOver) {
        HoldFire(*in, false);
        StopPanning(*in);
        return;
    }
    if (lm_->clock.elapsed > 0) cover_.push_back(SplatCover());
    hudOutline_.Read({lm_->hud.panel}, kHudClearance * UiScale());
    Aim(*in);
    if (Time::time() >= nextAction_) Think(*in);
}

// On screen, and clear of every picture and label the HUD shows now.
bool AutoplayBot::InPlayArea(Vector2 p) const {
    const float edge = kEdgeClearance * UiScale();
    if (p.x < edge || p.x > static_cast<float>(engine::Screen::width()) - edge) return false;
    if (p.y < edge || p.y > static_cast<float>(engine::Screen::height()) - edge) return false;
    return hudOutline_.Clear(p);
}

void AutoplayBot::PauseHook(engine::ScriptedInput& in) {
    auto* gm = GameManager::instance;
    if (!gm || settings.pauseAt < 0) return;
    // Escape is read in the next frame: press it one frame early so that the menu opens in
    // the first frame whose game time reaches pauseAt.
    if (!paused_ && gm->session.InPlay() && !gm->session.Paused() &&
        Time::time() + Time::deltaTime() >= settings.pauseAt - 1e-4f) {
        HoldFire(in, false);
        StopPanning(in);
        in.TapKey(KeyCode::Escape);
        paused_ = true;
        return;
    }
    if (paused_ && settings.quitAfterPause && gm->session.Paused() && lm_->pause.screens.pauseMenu &&
        lm_->pause.screens.pauseMenu->activeInHierarchy()) {
        // The quit button, pressed in the very frame the menu opens (game time stands still).
        settings.quitAfterPause = false;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject().name == "QuitButton") b->Press();
    }
}

void AutoplayBot::Choose(engine::ScriptedInput& in) {
    nextAction_ = Time::unscaledTime() + 0.25f;
    if (phase_ == Phase::Choosing) {
        // A level tried again opens with the last play's weapons chosen: let go of any that are
        // not the bot's, and keep those that are.
        for (engine::GameObject* b : lm_->choice.weapons) {
            const Weapon* w = b ? b->GetComponent<Weapon>() : nullptr;
            if (w && w->selected && std::find(picks, picks + 3, w->index) == picks + 3) {
                ClickObject(in, b);
                return;
            }
        }
        if (picked_ < 3) {
            const int i = picks[picked_];
            if (i < 0 || i >= static_cast<int>(lm_->choice.weapons.size())) return;
            engine::GameObject* button = lm_->choice.weapons[static_cast<std::size_t>(i)];
            const Weapon* w = button ? button->GetComponent<Weapon>() : nullptr;
            if ((w && w->selected) || ClickObject(in, button)) ++picked_;
            return;
        }
        phase_ = Phase::Starting;
        return;
    }
    if (ClickObject(in, lm_->choice.startGameButton)) {
        phase_ = Phase::Playing;
        nextAction_ = Time::time() + 1.0f;
    }
}

int AutoplayBot::SplatsShown() const {
    const engine::Camera* cam = engine::Camera::main();
    const Splats* s = cam ? cam->gameObject().GetComponent<Splats>() : nullptr;
    if (!s) return 0;
    return static_cast<int>(s->splatPositions.size() - s->availableSplatPositions.size());
}

bool AutoplayBot::WipeHasAmmo() const {
    return !lm_->hand.weapons.empty() && lm_->hand.weapons.back()->isScreenWipe && lm_->hand.weapons.back()->ammo > 0;
}

bool AutoplayBot::AnyShotsLeft() const {
    for (const Weapon* w : lm_->hand.weapons)
        if (!w->isScreenWipe && w->ammo > 0) return true;
    return false;
}

bool AutoplayBot::CrateComing() const {
    if (!lm_->crateState.queueAmmoCrate) return false;
    const AmmoCrate* crate = lm_->crateState.spawnedAmmoCrate.get();
    return !lm_->crateState.ammoCrateDeployed || !crateShot_ || (crate && !crate->hit);
}

bool AutoplayBot::CrateReady(Vector3& at) const {
    AmmoCrate* crate = lm_->crateState.spawnedAmmoCrate.get();
    if (!crate || crate->hit) return false;
    const auto* rb = crate->gameObject().GetComponent<engine::Rigidbody2D>();
    if (rb && rb->gravityScale > 0) return false;  // still falling: wait until it lands
    at = crate->transform().position();
    return true;
}

// A point of the landed crate that is on screen, clear of the HUD.
bool AutoplayBot::CrateOnScreen(Vector2& screen) const {
    Vector3 at;
    const engine::Camera* cam = engine::Camera::main();
    AmmoCrate* crate = lm_->crateState.spawnedAmmoCrate.get();
    if (!cam || !crate || !CrateReady(at)) return false;
    const auto* box = crate->gameObject().GetComponent<engine::BoxCollider2D>();
    const Vector3 ext = box ? box->bounds().extents() : Vector3{0.5f, 0.5f, 0};
    const Vector2 offsets[] = {{0, 0}, {0, 0.6f}, {0.6f, 0}, {-0.6f, 0}, {0.6f, 0.6f}, {-0.6f, 0.6f}};
    for (Vector2 o : offsets) {
        const Vector3 w = at + Vector3{o.x * ext.x, o.y * ext.y, 0};
        const Vector2 p = cam->WorldToScreenPoint(w).xy();
        if (InPlayArea(p) && HitObject(w) == &crate->gameObject()) {
            screen = p;
            return true;
        }
    }
    return false;
}

Enemy* AutoplayBot::PickTarget(bool visibleOnly) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    if (Enemy* t = target_.get(); Live(t)) {
        Vector2 p;
        if (!visibleOnly || AimPointOn(*t, p)) return t;
    }
    // The oldest chicken first: it is the one most likely winding up a throw.
    Enemy* nearest = nullptr;
    float nearestDx = std::numeric_limits<float>::max();
    const float camX = cam->transform().position().x;
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (!Live(e)) continue;
        Vector2 p;
        if (AimPointOn(*e, p)) return e;
        const float dx = std::abs(Centre(*e).x - camX);
        if (!visibleOnly && dx < nearestDx) {
            nearestDx = dx;
            nearest = e;
        }
    }
    return nearest;
}

// Two frames pass between moving the pointer and the shot leaving.
bool AutoplayBot::AimPointOn(const Enemy& e, Vector2& screen) const {
    return bot::AimPointOn(
        engine::Camera::main(), e, 2.0f, [this](Vector2 p) { return InPlayArea(p); }, screen);
}

bool AutoplayBot::MissPointBeside(const Enemy& e, Vector2& screen) const {
    return bot::MissPointBeside(
        engine::Camera::main(), e, [this](Vector2 p) { return InPlayArea(p); }, screen);
}

void AutoplayBot::PanTowards(engine::ScriptedInput& in, float worldX, float slack) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float halfView = cam->orthographicSize * cam->aspect();
    const float dx = worldX - cam->transform().position().x;
    KeyCode want = KeyCode::None;
    if (dx > halfView * slack) want = KeyCode::RightArrow;
    if (dx < -halfView * slack) want = KeyCode::LeftArrow;
    if (want == panKey_) return;
    StopPanning(in);
    if (want != KeyCode::None) {
        in.KeyDown(want);
        panKey_ = want;
    }
}

void AutoplayBot::StopPanning(engine::ScriptedInput& in) {
    if (panKey_ == KeyCode::None) return;
    in.KeyUp(panKey_);
    panKey_ = KeyCode::None;
}

void AutoplayBot::HoldFire(engine::ScriptedInput& in, bool on) {
    if (on == fireHeld_) return;
    if (on)
        in.KeyDown(KeyCode::Space);
    else
        in.KeyUp(KeyCode::Space);
    fireHeld_ = on;
}

// Every frame: keep the pointer on the target (or beside it, for the shots that miss) while an
// automatic weapon's trigger is held; keep panning towards the chosen chicken or crate.
void AutoplayBot::Aim(engine::ScriptedInput& in) {
    const auto* gm = GameManager::instance;
    const Weapon* current = gm ? gm->session.CurrentWeapon(1) : nullptr;
    if (settle_ > 0 && --settle_ == 0) {
        Vector2 p;
        if (Live(target_.get()) && current && current->automatic && AimPointOn(*target_, p)) {
            in.MouseMove(p);
            HoldFire(in, true);
        }
    } else if (fireHeld_) {
        Vector2 p;
        const bool onTarget = Live(target_.get()) && current && current->automatic && current->ammo > 0 &&
                              lm_->keySwallowTimer <= Time::time();
        if (!onTarget || !AimPointOn(*target_, p)) {
            HoldFire(in, false);
        } else {
            // Each frame's aim decides the shot that leaves two frames later.
            Vector2 q = p;
            if (bot::Chance() >= settings.accuracy && !MissPointBeside(*target_, q))
                HoldFire(in, false);
            else
                in.MouseMove(q);
        }
    }
    Vector3 crate;
    Vector2 cratePoint;
    if (CrateReady(crate) && !CrateOnScreen(cratePoint)) {
        // Bring it towards the middle, away from the HUD in the corners.
        PanTowards(in, crate.x, 0.2f);
        return;
    }
    if (Live(target_.get())) {
        Vector2 p;
        if (AimPointOn(*target_, p)) {
            StopPanning(in);
        } else {
            PanTowards(in, Centre(*target_).x);
        }
    } else {
        StopPanning(in);
    }
}

void AutoplayBot::Think(engine::ScriptedInput& in) {
    nextAction_ = Time::time() + thinkInterval;
    auto* gm = GameManager::instance;
    if (lm_->clock.elapsed < 0.6f || lm_->keySwallowTimer > Time::time()) return;
    const Weapon* current = gm->session.CurrentWeapon(1);
    if (!current) return;
    const Vector2 middle{static_cast<float>(engine::Screen::width()) * 0.5f,
                         static_cast<float>(engine::Screen::height()) * 0.5f};

    // The wipe's own key fires it whatever is in hand (held, a click fires it too).
    const auto fireTheWipe = [&] {
        HoldFire(in, false);
        if (current->isScreenWipe)
            in.Click(middle);
        else
            in.TapKey(KeyCode::E);
    };
    if (settings.neverFires || settings.wipesWhenFull) {
        // Hands off the trigger; the wipe alone, once the screen is full, if asked for.
        HoldFire(in, false);
        if (settings.wipesWhenFull && SplatsShown() >= fullAtSplats && WipeHasAmmo()) fireTheWipe();
        return;
    }
    // Splats piling up: wipe them.
    if (SplatsShown() >= wipeAtSplats && WipeHasAmmo()) {
        fireTheWipe();
        return;
    }
    if (!AnyShotsLeft() && WipeHasAmmo() && !CrateComing()) {
        // Nothing left to shoot and no crate on its way: wipe the last shots away so the level
        // ends, as a player does who has nothing left to play for (sitting it out would only
        // run up the clock).
        fireTheWipe();
        return;
    }
    if (current->ammo <= 0 || current->isScreenWipe) {
        // Empty (or holding the wipe when it is not needed): on to the next weapon.
        HoldFire(in, false);
        if (AnyShotsLeft() || (current->isScreenWipe && current->ammo <= 0)) in.TapKey(KeyCode::Tab);
        return;
    }
    // The crate, once it has landed and is on screen, is worth a shot of any weapon.
    Vector2 cratePoint;
    if (CrateOnScreen(cratePoint)) {
        HoldFire(in, false);
        in.Click(cratePoint);
        return;
    }
    target_ = PickTarget(false);
    if (!Live(target_.get())) return;
    Vector2 on;
    if (!AimPointOn(*target_, on)) return;  // Aim() pans towards it
    if (current->automatic) {
        // The crosshair follows the pointer two frames later: pull the trigger once it is there.
        in.MouseMove(on);
        if (fireHeld_ || settle_ > 0) return;
        settle_ = 2;
        return;
    }
    Vector2 p = on;
    if (bot::Chance() >= settings.accuracy && !MissPointBeside(*target_, p)) return;
    in.Click(p);
}

float AutoplayBot::SplatCover() {
    const engine::Camera* cam = engine::Camera::main();
    const Splats* s = cam ? cam->gameObject().GetComponent<Splats>() : nullptr;
    if (!s || s->splatPositions.empty()) return 0;
    float sum = 0;
    for (const engine::GameObject* p : s->splatPositions)
        if (const auto* r = p ? p->GetComponent<engine::SpriteRenderer>() : nullptr)
            sum += std::clamp(r->color.a, 0.0f, 1.0f);
    return sum / static_cast<float>(s->splatPositions.size());
}

float AutoplayBot::CoverQuantile(float q) const {
    if (cover_.empty()) return 0;
    std::vector<float> sorted = cover_;
    const auto k = static_cast<std::size_t>(std::clamp(q, 0.0f, 1.0f) * static_cast<float>(sorted.size() - 1) + 0.5f);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
    return sorted[k];
}

std::string AutoplayBot::ResultJson() const {
    const auto* gm = GameManager::instance;
    const int level = gm ? gm->progress.level() : -1;
    const int eggs = gm ? gm->progress.EggsForScore(lm_->tally.totalScore, level) : 0;
    long long left = 0;
    for (const Weapon* w : lm_->hand.weapons) left += w->ammo;
    const double hitsShare = lm_->tally.totalScore > 0
                                 ? static_cast<double>(lm_->tally.tallyPoints + lm_->tally.tallyAccuracyBonus) /
                                       static_cast<double>(lm_->tally.totalScore)
                                 : 0.0;
    return fmt::format(
        R"({{"level":{},"levelScore":{},"shots":{},"accuracy":{:.4f},"gameTimer":{:.2f},"totalScore":{},"eggs":{},"kills":{},"wipes":{},"end":"{}","crate":{},"hitsShare":{:.3f},"coverMedian":{:.3f},"coverP95":{:.3f}}})",
        level, lm_->score.points, lm_->score.shots.size(), lm_->score.averageAccuracy, lm_->clock.elapsed,
        lm_->tally.totalScore, eggs, lm_->score.kills, lm_->score.wipes, left == 0 ? "ammo" : "splats",
        crateShot_ ? "true" : "false", hitsShare, CoverQuantile(0.5f), CoverQuantile(0.95f));
}

}  // namespace game
