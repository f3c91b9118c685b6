/*
 * Supplies the steps a level uses to keep chickens on its field. CurrentLevelRecord finds the
 * level's record, SpawnShares pairs its ratios with the scene's templates, and FillSpawnBag turns
 * those into a bag to draw from. SpawnChickenCopy then makes the chicken, and RetireRunaways marks
 * those that strayed too far.
 */
#include "game/play/ChickenField.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/input/CameraMovement.h"

namespace game {

std::array<SpawnShare, 9> SpawnShares(const Level& rec, const EnemyTemplates& t) {
    return {{{rec.basicRatio, t[EnemyKind::Basic], "basic"},
             {rec.policeRatio, t[EnemyKind::Police], "police"},
             {rec.riotRatio, t[EnemyKind::Riot], "riot"},
             {rec.robotRatio, t[EnemyKind::Robot], "robot"},
             {rec.ninjaRatio, t[EnemyKind::Ninja], "ninja"},
             {rec.helicopterRatio, t[EnemyKind::Helicopter], "helicopter"},
             {rec.rocketRatio, t[EnemyKind::Rocket], "rocket"},
             {rec.tankRatio, t[EnemyKind::Tank], "tank"},
             {rec.bunkerRatio, t[EnemyKind::Bunker], "bunker"}}};
}

using engine::Debug;

const Level* CurrentLevelRecord(const GameManager& gm) {
    const std::string current = gm.GetLevelName(-1);
    for (const Level* rec : gm.progress.levels()) {
        // Empty slots are skipped, and if two records share a name the first one is returned.
        if (!rec) continue;
        Debug::DevLog("Comapring level: " + rec->levelName + " with current level: " + current);
        if (rec->levelName != current) continue;
        Debug::DevLog("Checking level: " + rec->levelName);
        return rec;
    }
    return nullptr;
}

void FillSpawnBag(std::vector<engine::GameObject*>& bag, const std::array<SpawnShare, 9>& shares) {
    for (const SpawnShare& share : shares) {
        if (!share.tmpl) continue;
        // A negative ratio becomes 0. With ratios 3 and 1 the bag holds four entries, so an even
        // draw picks the first kind three times in four.
        const int n = std::clamp(share.ratio, 0, 1000);
        if (n > 0) Debug::DevLog("Adding " + std::to_string(n) + " " + share.kind + " enemies");
        // Entries are appended and the bag is not emptied first, so filling it twice doubles its
        // size.
        bag.insert(bag.end(), static_cast<std::size_t>(n), share.tmpl);
    }
}

float WallX(const engine::GameObject* wall, float fallback) { return wall ? wall->transform().position().x : fallback; }

void RetireRunaways(const CameraMovement* walls) {
    if (!walls) return;
    // A missing wall is put a billion units away, so that side in practice retires nobody.
    const float lx = WallX(walls->cameraWallLeft, -1e9f);
    const float rx = WallX(walls->cameraWallRight, 1e9f);
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        const float x = e->transform().position().x;
        // The factor scales from world x 0, so the left wall must lie at a negative x and the
        // right at a positive one: a wall at 18 gives a limit of 27.
        if (x < lx * 1.5f || x > rx * 1.5f) {
            if (!e->deadNoPoints)
                Debug::DevLog("DEBUG POSITION. Enemy gone offscreen. Killing off: " + e->gameObject().name);
            e->deadNoPoints = true;
        }
    }
}

engine::GameObject& SpawnChickenCopy(const engine::GameObject& tmpl, const Enemy& kind, const engine::Camera* cam,
                                     float height, float scalePercent, float progressive) {
    engine::Vector3 spawn{0, 0, 0};
    // Only the height matters to a caller that sets x itself, as the match does: 0.5 on a 720
    // pixel view asks for pixel row 360 at the left edge.
    if (cam) spawn = cam->ScreenToWorldPoint({0, height * static_cast<float>(cam->pixelHeight()), 10});
    spawn.z = 0;
    engine::GameObject& copy = engine::Object::Instantiate(tmpl, spawn, {0, 0, 0});
    copy.transform().SetLocalScale({scalePercent / 100.0f, scalePercent / 100.0f, 0});
    Enemy* enemy = copy.GetComponent<Enemy>();
    // The base speed comes from `kind`, so the template must carry an Enemy too. Speed 2 with
    // progressive 1.1 gives 1.76 to 2.64.
    enemy->speed = kind.speed * progressive * engine::Random::Range(0.8f, 1.2f);
    if (auto* sr = copy.GetComponentInChildren<engine::SpriteRenderer>(true))
        sr->sortingOrder = static_cast<int>(scalePercent);
    // Activated last, so the chicken already has its scale, speed and drawing order when it goes
    // live.
    copy.SetActive(true);
    return copy;
}

}  // namespace game
