/*
 * Drives a level from weapon choice to result by feeding clicks and key taps into HeadlessInput.
 * Update steps through phases: Choosing clicks the picks, Starting clicks the start button,
 * Playing takes one decision per thinkInterval, and Done stops everything. Each decision tries the
 * wipe first, then a weapon change, then the crate, then a chicken, and sends at most one input.
 * The phases share nextAction_, but it is read against unscaled time before play and against game
 * time during it.
 */
#include "game/level/AutoplayBot.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/headless/HeadlessInput.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/level/AmmoCrate.h"
#include "game/actors/Enemy.h"
#include "game/actors/Splats.h"
#include "game/core/GameManager.h"
#include "game/core/Weapon.h"
#include "game/level/LevelManager.h"

namespace game {

float AutoplayBot::accuracy = -1.0f;

namespace {

using engine::Time;
using engine::Vector2;

// Keep clicks clear of the HUD strip at the top and the weapon wheel at the bottom left.
bool InPlayArea(Vector2 p) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Margins are given for a window 1080 high and scale with the height: at 720, s is 0.667 and
    // the top strip takes 127 pixels. y counts up from the bottom edge.
    const float s = h / 1080.0f;
    if (p.x < 10 * s || p.x > w - 10 * s || p.y < 10 * s || p.y > h - 190 * s) return false;
    return !(p.x < 650 * s && p.y < 330 * s);
}

engine::HeadlessInput* Feed() {
    auto* e = engine::Engine::TryInstance();
    return e ? e->GetSystem<engine::HeadlessInput>() : nullptr;
}

bool HitsSomething(engine::Vector3 world) {
    // A ray with no direction tests just the point itself.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(world.xy(), {0, 0});
    return hit && hit.transform && (hit.transform->gameObject().GetComponent<Enemy>() ||
                                    hit.transform->gameObject().GetComponent<AmmoCrate>());
}

}  // namespace

void AutoplayBot::Start() {
    lm_ = gameObject().GetComponent<LevelManager>();
    nextAction_ = Time::unscaledTime() + 0.5f;
}

bool AutoplayBot::ClickObject(engine::HeadlessInput& in, const engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    const auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    in.Click(rt->WorldRect().center());
    return true;
}

void AutoplayBot::Update() {
    engine::HeadlessInput* in = Feed();
    if (!lm_ || !in || phase_ == Phase::Done) return;
    // Checked before the phases, so a finished level ends the run from any of them. Done is set
    // first, so the line is printed once even if Update runs again before the engine stops.
    if (lm_->gameOverScoreCalculated) {
        phase_ = Phase::Done;
        std::printf("%s\n", ResultJson().c_str());
        std::fflush(stdout);
        engine::Engine::Instance().Quit();
        return;
    }
    if (phase_ == Phase::Choosing || phase_ == Phase::Starting) {
        if (Time::unscaledTime() >= nextAction_) Choose(*in);
        return;
    }
    if (Time::time() >= nextAction_) Play(*in);
}

void AutoplayBot::Choose(engine::HeadlessInput& in) {
    nextAction_ = Time::unscaledTime() + 0.25f;
    if (phase_ == Phase::Choosing) {
        if (picked_ < 3) {
            const int i = picks[picked_];
            // picked_ moves on only when the click was sent; a button not yet active is tried
            // again a quarter of a second later.
            if (i >= 0 && i < static_cast<int>(lm_->weapons.size()) && ClickObject(in, lm_->weapons[static_cast<std::size_t>(i)]))
                ++picked_;
            return;
        }
        phase_ = Phase::Starting;
        return;
    }
    if (ClickObject(in, lm_->startGameButton)) {
        phase_ = Phase::Playing;
        // From here the clock is game time, so the deadline is set anew; one left in unscaled time
        // would be compared with the wrong clock.
        nextAction_ = Time::time() + 1.0f;
    }
}

int AutoplayBot::SplatsShown() const {
    const engine::Camera* cam = engine::Camera::main();
    const Splats* s = cam ? cam->gameObject().GetComponent<Splats>() : nullptr;
    if (!s) return 0;
    // Positions no longer available are the ones holding a splat: 12 positions with 3 available
    // means 9 splats.
    return static_cast<int>(s->splatPositions.size() - s->availableSplatPositions.size());
}

bool AutoplayBot::WipeHasAmmo() const {
    // Only the last selected weapon is looked at, so the wipe has to stand at the end of the list.
    return !lm_->selectedWeapons.empty() && lm_->selectedWeapons.back()->isScreenWipe &&
           lm_->selectedWeapons.back()->ammo > 0;
}

void AutoplayBot::Play(engine::HeadlessInput& in) {
    nextAction_ = Time::time() + thinkInterval;
    auto* gm = GameManager::instance;
    if (!gm || !gm->gamePlayInProgress || gm->gamePaused || lm_->gameOver || lm_->gameTimer < 0.6f) return;
    const Weapon* current = gm->currentWeaponP1;
    if (!current) return;

    // Splats piling up: switch round to the wipe and fire it anywhere.
    if (SplatsShown() >= wipeAtSplats && WipeHasAmmo()) {
        if (current->isScreenWipe) {
            in.Click({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
        } else {
            // Tab is tapped once per decision, so reaching the wipe can take several
            // thinkIntervals; no shot is fired meanwhile.
            in.TapKey(engine::KeyCode::Tab);
        }
        return;
    }
    if (current->ammo <= 0 || current->isScreenWipe) {
        // Empty (or holding the wipe when it is not needed): on to the next weapon.
        bool anyLeft = false;
        for (const Weapon* w : lm_->selectedWeapons)
            if (!w->isScreenWipe && w->ammo > 0) anyLeft = true;
        // With no other weapon loaded, a wipe that still has ammo stays in hand, and an empty
        // ordinary weapon just waits.
        if (anyLeft || (current->isScreenWipe && current->ammo <= 0)) in.TapKey(engine::KeyCode::Tab);
        return;
    }
    if (AimAtCrate(in)) return;
    AimAtEnemy(in, engine::Random::value() < accuracy);
}

bool AutoplayBot::AimAtCrate(engine::HeadlessInput& in) {
    AmmoCrate* crate = lm_->spawnedAmmoCrate.get();
    const engine::Camera* cam = engine::Camera::main();
    if (!crate || !cam || crate->hit) return false;
    const Vector2 p = cam->WorldToScreenPoint(crate->transform().position()).xy();
    if (!InPlayArea(p)) return false;
    in.Click(p);
    return true;
}

bool AutoplayBot::AimAtEnemy(engine::HeadlessInput& in, bool hit) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (e->dead || e->deadNoPoints) continue;
        const auto* box = e->gameObject().GetComponent<engine::BoxCollider2D>();
        const engine::Vector3 centre = box ? box->bounds().center : e->transform().position();
        const Vector2 p = cam->WorldToScreenPoint(centre).xy();
        if (!InPlayArea(p)) continue;
        if (hit) {
            in.Click(p);
            return true;
        }
        // A deliberate miss: the first point beside the chicken that no target covers.
        const float extent = box ? box->bounds().extents().y : 0.5f;
        // The offset starts at the box's edge: with a half height of 0.5 the tries are 1.7, -1.7,
        // 2.9 and -2.9 world units from the centre. If none will do, the search goes on with the
        // next chicken.
        for (float dy : {1.2f, -1.2f, 2.4f, -2.4f}) {
            const engine::Vector3 miss = centre + engine::Vector3{0, dy + (dy > 0 ? extent : -extent), 0};
            const Vector2 q = cam->WorldToScreenPoint(miss).xy();
            if (InPlayArea(q) && !HitsSomething(miss)) {
                in.Click(q);
                return true;
            }
        }
    }
    return false;
}

std::string AutoplayBot::ResultJson() const {
    const auto* gm = GameManager::instance;
    const int level = gm ? gm->level : -1;
    const int eggs = gm ? gm->EggsForScore(lm_->totalScore, level) : 0;
    // Doubled braces are fmt's escape for the literal ones of the JSON.
    return fmt::format(R"({{"level":{},"levelScore":{},"shots":{},"accuracy":{:.4f},"gameTimer":{:.2f},"totalScore":{},"eggs":{}}})",
                       level, lm_->levelScore, lm_->accuracy.size(), lm_->avAccuracy, lm_->gameTimer,
                       lm_->totalScore, eggs);
}

}  // namespace game
