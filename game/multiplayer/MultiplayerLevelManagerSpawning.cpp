// The shared field: the weighted bag of chickens from the match level, the field size rising
// to seven, topping up, culling runaways, and each new chicken's height, size, speed and side,
// chosen so that it enters out of both players' sight when it can.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/actors/Enemy.h"
#include "game/core/Level.h"
#include "game/input/CameraMovement.h"
#include "game/multiplayer/MultiplayerLevelManager.h"
#include "game/play/ChickenField.h"

namespace game {

using engine::Debug;

void MultiplayerLevelManager::PopulateSpawnQueue() {
    const auto* gm = GameManager::instance;
    if (const Level* rec = gm ? CurrentLevelRecord(*gm) : nullptr) FillSpawnBag(spawnQueue, SpawnShares(*rec, enemies));
}

void MultiplayerLevelManager::IncreaseEnemySpawn() {
    if (tuning.enemyCount <= 6) {
        ++tuning.enemyCount;
        SpawnNextEnemy();
    }
}

void MultiplayerLevelManager::CheckEnemyQueue() {
    const int count = static_cast<int>(engine::FindGameObjectsWithTag("Enemy").size());
    Debug::DevLog("Enemy Count = " + std::to_string(count) + ", enemyCount = " + std::to_string(tuning.enemyCount));
    if (count < tuning.enemyCount) SpawnNextEnemy();
    // Player 1's walls: the two players share one level.
    RetireRunaways(player1.camera);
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

    if (++speedIncreaseLoop >= tuning.speedIncreaseRate) {
        speedIncreaseLoop = 0;
        progressive += 0.1f;
        Debug::DevLog("Speed increased to " + std::to_string(progressive));
    }

    // Height in the kind's band: higher means further away, so smaller and drawn behind.
    const auto [lo, hi] = gm->GetBoundsForEnemyInCurrentLevel(tmplEnemy);
    const float r = engine::Random::Range(lo, hi);
    const float s = hi - lo > 0 ? std::clamp((1.0f - (hi - r) / (hi - lo)) * -40.0f + 100.0f, 60.0f, 100.0f) : 100.0f;
    engine::GameObject& copy = SpawnChickenCopy(*tmpl, *tmplEnemy, CameraOf(1), r, s, progressive);
    Enemy* enemy = copy.GetComponent<Enemy>();
    const auto* box = copy.GetComponent<engine::BoxCollider2D>();
    const engine::Vector3 e = box ? box->bounds().extents() : engine::Vector3{};

    // Out of both players' sight where the level allows: each player's view against its walls.
    const CameraMovement* c1 = player1.camera;
    const CameraMovement* c2 = player2.camera ? player2.camera : player1.camera;
    const engine::Rect v1 = ViewOf(1), v2 = player2.camera ? ViewOf(2) : v1;
    const float l1 = WallX(c1 ? c1->cameraWallLeft : nullptr, v1.x - 1),
                l2 = WallX(c2 ? c2->cameraWallLeft : nullptr, v2.x - 1);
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
