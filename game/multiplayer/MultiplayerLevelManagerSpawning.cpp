// The shared field: the weighted bag of chickens from the match level, the field size rising
// to seven, topping up, culling runaways, and each new chicken's height, size, speed and side,
// chosen so that it enters out of both players' sight when it can.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Enemy.h"
#include "game/core/Level.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MultiplayerLevelManager.h"

namespace game {

using engine::Debug;

namespace {

float WallX(const engine::GameObject* wall, float fallback) {
    return wall ? wall->transform().position().x : fallback;
}

}  // namespace

void MultiplayerLevelManager::PopulateSpawnQueue() {
    auto* gm = GameManager::instance;
    if (!gm) return;
    const std::string current = gm->GetLevelName(-1);
    for (const Level* rec : gm->levels) {
        if (!rec) continue;
        Debug::DevLog("Comapring level: " + rec->levelName + " with current level: " + current);
        if (rec->levelName != current) continue;
        Debug::DevLog("Checking level: " + rec->levelName);
        const std::pair<int, engine::GameObject*> entries[] = {
            {rec->basicRatio, enemyBasic},   {rec->policeRatio, enemyPolice},         {rec->riotRatio, enemyRiot},
            {rec->robotRatio, enemyRobot},   {rec->ninjaRatio, enemyNinja},           {rec->helicopterRatio, enemyHelicopter},
            {rec->rocketRatio, enemyRocket}, {rec->tankRatio, enemyTank},             {rec->bunkerRatio, enemyBunker},
        };
        for (const auto& [ratio, tmpl] : entries) {
            if (!tmpl) continue;
            // Ratios come from configuration; a huge one must not balloon the bag.
            spawnQueue.insert(spawnQueue.end(), static_cast<std::size_t>(std::clamp(ratio, 0, 1000)), tmpl);
        }
        return;
    }
}

void MultiplayerLevelManager::IncreaseEnemySpawn() {
    if (enemyCount <= 6) {
        ++enemyCount;
        SpawnNextEnemy();
    }
}

void MultiplayerLevelManager::CheckEnemyQueue() {
    const int count = static_cast<int>(engine::FindGameObjectsWithTag("Enemy").size());
    Debug::DevLog("Enemy Count = " + std::to_string(count) + ", enemyCount = " + std::to_string(enemyCount));
    if (count < enemyCount) SpawnNextEnemy();
    if (!cameraMovementP1) return;
    // Both limits come from player 1's walls: the two players share one level.
    const float lx = WallX(cameraMovementP1->cameraWallLeft, -1e9f);
    const float rx = WallX(cameraMovementP1->cameraWallRight, 1e9f);
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        const float x = e->transform().position().x;
        if (x < lx * 1.5f || x > rx * 1.5f) {
            if (!e->deadNoPoints) Debug::DevLog("DEBUG POSITION. Enemy gone offscreen. Killing off: " + e->gameObject().name);
            e->deadNoPoints = true;
        }
    }
}

engine::Rect MultiplayerLevelManager::ViewOf(int player) const {
    // Each player sees its own half of the screen: the box its camera really shows.
    const engine::Camera* cam = CameraOf(player);
    if (!cam) return {0, 0, 0, 0};
    return cam->ViewWorldRect();
}

void MultiplayerLevelManager::SpawnNextEnemy() {
    auto* gm = GameManager::instance;
    if (spawnQueue.empty() || gameOver || !gm) return;
    engine::GameObject* tmpl =
        spawnQueue[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnQueue.size())))];
    const Enemy* tmplEnemy = tmpl ? tmpl->GetComponent<Enemy>() : nullptr;
    if (!tmplEnemy) return;

    if (++speedIncreaseLoop >= speedIncreaseRate) {
        speedIncreaseLoop = 0;
        progressive += 0.1f;
        Debug::DevLog("Speed increased to " + std::to_string(progressive));
    }

    // Height in the kind's band: higher means further away, so smaller and drawn behind.
    const auto [lo, hi] = gm->GetBoundsForEnemyInCurrentLevel(tmplEnemy);
    const float r = engine::Random::Range(lo, hi);
    const float s = hi - lo > 0 ? std::clamp((1.0f - (hi - r) / (hi - lo)) * -40.0f + 100.0f, 60.0f, 100.0f) : 100.0f;
    engine::Vector3 spawn{0, 0, 0};
    if (const engine::Camera* main = CameraOf(1))
        spawn = main->ScreenToWorldPoint({0, r * static_cast<float>(main->pixelHeight()), 10});
    spawn.z = 0;

    engine::GameObject& copy = engine::Object::Instantiate(*tmpl, spawn, {0, 0, 0});
    copy.transform().SetLocalScale({s / 100.0f, s / 100.0f, 0});
    Enemy* enemy = copy.GetComponent<Enemy>();
    enemy->speed = tmplEnemy->speed * progressive * engine::Random::Range(0.8f, 1.2f);
    if (auto* sr = copy.GetComponentInChildren<engine::SpriteRenderer>(true)) sr->sortingOrder = static_cast<int>(s);

    copy.SetActive(true);
    const auto* box = copy.GetComponent<engine::BoxCollider2D>();
    const engine::Vector3 e = box ? box->bounds().extents() : engine::Vector3{};

    // Out of both players' sight where the level allows: each player's view against its walls.
    const CameraMovement* c1 = cameraMovementP1;
    const CameraMovement* c2 = cameraMovementP2 ? cameraMovementP2 : cameraMovementP1;
    const engine::Rect v1 = ViewOf(1), v2 = cameraMovementP2 ? ViewOf(2) : v1;
    const float l1 = WallX(c1 ? c1->cameraWallLeft : nullptr, v1.x - 1), l2 = WallX(c2 ? c2->cameraWallLeft : nullptr, v2.x - 1);
    const float r1 = WallX(c1 ? c1->cameraWallRight : nullptr, v1.xMax() + 1);
    const float r2 = WallX(c2 ? c2->cameraWallRight : nullptr, v2.xMax() + 1);
    bool left = false;
    if (v1.x - 0.2f > l1 && v2.x - 0.2f > l2)
        left = true;
    else if (v1.xMax() + 0.2f < r1 && v2.xMax() + 0.2f < r2)
        left = false;
    else
        left = engine::Random::value() > 0.5f;

    engine::Vector3 p = copy.transform().position();
    p.x = left ? l1 + e.x + 0.1f : r1 - e.x - 0.1f;
    p.y = enemy->flies ? p.y - e.y : p.y + e.y;
    Debug::DevLog("About to move from: (" + std::to_string(copy.transform().position().x) + ", " +
                  std::to_string(copy.transform().position().y) + ") to: (" + std::to_string(p.x) + ", " +
                  std::to_string(p.y) + ")");
    copy.transform().SetPosition(p);
    if (!left) enemy->Flip();
}

}  // namespace game
