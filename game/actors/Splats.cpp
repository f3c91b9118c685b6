/*
 * Runs the egg attack as a loop driven once per frame by Update, with coroutines for the timed
 * parts. Start collects the splat places; Update then starts a throw whenever splatsEnabled is set
 * and a live enemy exists, moves the eggs in flight and releases the finished ones. A throw takes
 * a place out of availableSplatPositions, and only the screen wipe puts places back. That list
 * therefore decides the target, the ammo crate request and the end of the level. Start must have
 * filled the lists before a throw can find a target.
 */
#include "game/actors/Splats.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Egg.h"
#include "game/actors/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"

namespace game {

using engine::Debug;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Time;
using engine::Vector3;

namespace {

// An object without a sprite counts as invisible, so the screen wipe passes over it.
float AlphaOf(const GameObject& o) {
    auto* s = o.GetComponent<SpriteRenderer>();
    return s ? s->color.a : 0.0f;
}

void SetAlpha(GameObject& o, float a) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->color.a = a;
}

// Returns `to` itself once it is within reach, never a computed point near it, because MoveEggs
// detects arrival by comparing positions for equality. The second test also keeps a zero distance
// out of the division.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 d = to - from;
    const float dist = d.magnitude();
    if (dist <= maxStep || dist <= 0.0f) return to;
    return from + d * (maxStep / dist);
}

float StepTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

float SoundFxVolume() {
    auto* gm = GameManager::instance;
    return gm ? gm->gameData->GetSoundFXVolume() : 1.0f;
}

}  // namespace

void Splats::Start() {
    // The early crate helps a tester see it.
    if (Debug::isDevelopmentBuild()) dropAmmoCrateWhenSplatsLeft = 21;
    splatsEnabled = true;
    splatPositions.clear();
    availableSplatPositions.clear();
    auto* eggSprite = eggPrefab ? eggPrefab->GetComponent<SpriteRenderer>() : nullptr;
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            const std::string name = fmt::format("EggR{}C{}", row, col);
            GameObject* pos = gameObject().Find(name);
            if (!pos) pos = engine::FindGameObjectIncludingInactive(name);
            if (!pos) {
                Debug::Warning(fmt::format("Splats: no splat position \"{}\" in the scene", name));
                continue;
            }
            splatPositions.push_back(pos);
            availableSplatPositions.push_back(pos);
            if (auto* s = pos->GetComponent<SpriteRenderer>()) {
                s->color.a = 0.0f;
                // Each place overwrites the template's tint, so the last one found wins. The
                // template is left at alpha 0, which is why EggSplat has to make its copy visible.
                if (eggSprite) eggSprite->color = {s->color.r, s->color.g, s->color.b, 0.0f};
                // The integer Range excludes its upper bound, so this is an even choice between 0
                // and 1.
                s->flipX = engine::Random::Range(0, 2) == 1;
                s->flipY = engine::Random::Range(0, 2) == 1;
            }
        }
    }
    if (fitToCamera) LayoutGrid();
}

void Splats::LayoutGrid() {
    auto* cam = gameObject().GetComponent<engine::Camera>();
    if (!cam || rows <= 0 || cols <= 0) return;
    // Remembered so that Update repeats the layout only after the aspect changes.
    laidOutAspect_ = cam->aspect();
    const float halfH = cam->orthographicSize;
    const float halfW = cam->orthographicWidth();
    const float cellW = 2 * halfW / static_cast<float>(cols);
    const float cellH = 2 * halfH / static_cast<float>(rows);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col) {
            // Row-major index, matching the order in which Start fills the list: with 8 columns,
            // row 2 column 3 is 1 * 8 + 2 = 10. It relies on Start having found every place.
            const std::size_t i = static_cast<std::size_t>((row - 1) * cols + (col - 1));
            if (i >= splatPositions.size()) return;
            GameObject& p = *splatPositions[i];
            // Cell centres, measured from the middle of the view. With halfW 8 and 8 columns a
            // cell is 2 wide, so column 1 sits at -8 + 0.5 * 2 = -7.
            const float x = -halfW + (static_cast<float>(col) - 0.5f) * cellW;
            const float y = halfH - (static_cast<float>(row) - 0.5f) * cellH;
            p.transform().SetLocalPosition({x, y, p.transform().localPosition().z});
            // Splats overlap their neighbours a little, so a full grid hides the whole view.
            if (auto* s = p.GetComponent<SpriteRenderer>(); s && s->sprite) {
                const auto size = s->sprite->worldSize();
                // The larger ratio fills the cell both ways while keeping the sprite's
                // proportions: a 1 by 1 sprite in a 2 by 3 cell gets 1.15 * 3 = 3.45. The 0.01
                // floor prevents division by zero.
                const float k = 1.15f * std::max(cellW / std::max(size.x, 0.01f), cellH / std::max(size.y, 0.01f));
                p.transform().SetLocalScale({k, k, 1});
            }
        }
}

Enemy* Splats::FirstLiveEnemy() const {
    // Walks the scene's objects directly: this runs every frame while nobody is throwing.
    for (const auto& o : engine::SceneManager::activeScene().objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        if (auto* e = o->GetComponent<Enemy>(); e && !e->dead) return e;
    }
    return nullptr;
}

void Splats::Update() {
    if (fitToCamera)
        if (auto* cam = gameObject().GetComponent<engine::Camera>(); cam && cam->aspect() != laidOutAspect_)
            LayoutGrid();
    if (splatsEnabled && (!throwsAllowed || throwsAllowed())) {
        if (Enemy* thrower = FirstLiveEnemy()) {
            // Cleared before the coroutine starts, so the next frames cannot start a second throw.
            // The coroutine sets it again itself.
            splatsEnabled = false;
            StartCoroutine(ThrowEggFromEnemyAfterDelay(engine::Ref<Enemy>(thrower), kWindUpTicks));
        }
    }
    MoveEggs();
    ReleaseLandedEggs();
    // Places count as used from the moment of the throw. With 24 places and a threshold of 4, the
    // request comes once 21 are taken and 3 remain.
    if (static_cast<int>(availableSplatPositions.size()) < dropAmmoCrateWhenSplatsLeft && !ammoCrateQueued) {
        ammoCrateQueued = true;
        Debug::DevLog("Queueing ammo crate...");
        if (queueAmmoCrate) queueAmmoCrate();
    }
}

void Splats::MoveEggs() {
    const float dt = Time::deltaTime();
    for (Egg* egg : throwingEggs) {
        GameObject* obj = egg->eggObject.get();
        if (!obj || !egg->splat) continue;
        auto& t = obj->transform();
        // Read afresh each frame, so an egg in flight follows its place when the grid is laid out
        // again.
        const Vector3 target = egg->splat->transform().position();
        t.SetPosition(MoveTowards(t.position(), target, egg->speed * dt));
        const Vector3 s = t.localScale();
        // Growing from 0.2 to 1 at 5 per second takes 0.16 s, however far the egg has to fly.
        const float step = 5.0f * dt;
        t.SetLocalScale({StepTowards(s.x, 1, step), StepTowards(s.y, 1, step), StepTowards(s.z, 1, step)});
        Vector3 e = t.localEulerAngles();
        e.z += 20.0f * dt;
        t.SetLocalEulerAngles(e);
        if (!egg->completed && t.position() == target) Land(*egg);
    }
}

// Expects a live egg object and a splat, which MoveEggs checks first. Setting `completed` keeps
// this from running again while the landed egg lingers at its target.
void Splats::Land(Egg& egg) {
    GameObject& obj = *egg.eggObject;
    SetAlpha(*egg.splat, 1.0f);
    if (auto* eggSprite = obj.GetComponent<SpriteRenderer>()) {
        const auto* splatSprite = egg.splat->GetComponent<SpriteRenderer>();
        engine::Color c = splatSprite ? splatSprite->color : eggSprite->color;
        c.a = 0.0f;
        eggSprite->color = c;
    }
    egg.completed = true;
    egg.landedAt = Time::time();
    for (int p : rumblePlayers) PlayerOptions::RumbleSplat(p);
    if (auto* audio = obj.GetComponent<engine::AudioSource>()) {
        audio->SetPitch(engine::Random::Range(0.8f, 1.5f));
        audio->SetVolume(SoundFxVolume());
        audio->Play();
    }
}

void Splats::ReleaseLandedEggs() {
    // A landed egg has nothing left to show once its sound is over; keeping it would let a
    // long level pile up hidden objects.
    const float now = Time::time();
    // Destroys as it tests, which is sound because remove_if applies the predicate exactly once
    // per element. The Egg component sits on this object, not on the flying copy, so both need
    // destroying.
    auto done = [&](Egg* egg) {
        const bool gone = !egg->eggObject;
        if (!gone && !(egg->completed && now - egg->landedAt >= kLandedEggLinger)) return false;
        if (auto* obj = egg->eggObject.get()) engine::Object::Destroy(*obj);
        engine::Object::Destroy(*egg);
        return true;
    };
    throwingEggs.erase(std::remove_if(throwingEggs.begin(), throwingEggs.end(), done), throwingEggs.end());
}

engine::Routine Splats::ThrowEggFromEnemyAfterDelay(engine::Ref<Enemy> e, int delay) {
    int i = 0;
    co_await engine::WaitForSeconds(0.1f);
    for (;;) {
        // The thrower may die or vanish during any wait, so it is looked up again after each one.
        // A delay of 5 gives five waits and five checks, 0.5 s in all, and no wait separates the
        // last check from the throw.
        const Enemy* thrower = e.get();
        if (!thrower || thrower->dead) {
            splatsEnabled = true;
            co_return;
        }
        if (++i >= delay) break;
        co_await engine::WaitForSeconds(0.1f);
    }
    // Tested after the wind-up, so a wipe made meanwhile can still free a place in time.
    if (availableSplatPositions.empty()) {
        Debug::DevLog("Game Over");
        if (gameOver) gameOver();
        co_return;  // no more throws: the level is over
    }
    const int pick = engine::Random::Range(0, static_cast<int>(availableSplatPositions.size()));
    GameObject* target = availableSplatPositions[static_cast<std::size_t>(pick)];
    EggSplat(e->transform().position(), *target);
    availableSplatPositions.erase(availableSplatPositions.begin() + pick);
    const float eggDelay = engine::Random::Range(1.0f, 6.0f);
    co_await engine::WaitForSeconds(eggDelay);
    splatsEnabled = true;
}

void Splats::EggSplat(Vector3 throwPosition, GameObject& splat) {
    if (!eggPrefab) {
        Debug::Warning("Splats: no egg template; the egg lands at once");
        SetAlpha(splat, 1.0f);
        return;
    }
    GameObject& copy =
        engine::Object::Instantiate(*eggPrefab, throwPosition, {0, 0, engine::Random::Range(0.0f, 360.0f)});
    copy.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    copy.SetActive(true);
    Egg& egg = gameObject().AddComponent<Egg>();
    egg.eggObject.Reset(&copy);
    egg.splat = &splat;
    SetAlpha(copy, 1.0f);
    throwingEggs.push_back(&egg);
    if (auto* audio = copy.GetComponent<engine::AudioSource>(); audio && eggThrowSound) {
        audio->SetVolume(SoundFxVolume());
        audio->PlayOneShot(*eggThrowSound);
    }
}

void Splats::ClearSplatsFromScreen() {
    for (GameObject* pos : splatPositions) {
        // Exact comparison works because a landing stores 1.0 itself. Places already thinned by a
        // fade hold less and are skipped, as they are back in the list.
        if (AlphaOf(*pos) != 1.0f) continue;
        Debug::DevLog("Clearing splat: " + pos->name);
        StartCoroutine(FadeSplat(*pos));
        availableSplatPositions.push_back(pos);
    }
}

engine::Routine Splats::FadeSplat(GameObject& splat) {
    auto* sprite = splat.GetComponent<SpriteRenderer>();
    if (!sprite) co_return;
    // This is how long the thinning lasts, not a wait before it. With 0.4 s at speed 1, alpha
    // falls to about 0.6 and the rest goes at once; at 0 the splat vanishes immediately.
    float rndDelay = static_cast<float>(engine::Random::Range(0, 999)) / 1000.0f;
    const float rndSpeed = static_cast<float>(engine::Random::Range(1, 3));
    engine::Color tmp = sprite->color;
    while (tmp.a > 0.0f && rndDelay > 0.0f) {
        rndDelay -= Time::deltaTime();
        co_await engine::NextFrame();
        // The place is free again while it fades: a new egg may already have landed on it,
        // and its fresh splat must not be faded away with the old one.
        if (sprite->color.a != tmp.a) co_return;
        tmp.a = std::max(0.0f, tmp.a - Time::deltaTime() * rndSpeed);
        sprite->color = tmp;
    }
    // No wait lies between the loop's last write and this one, so no new splat can be erased here.
    if (tmp.a > 0.0f) {
        tmp.a = 0.0f;
        sprite->color = tmp;
    }
}

}  // namespace game
