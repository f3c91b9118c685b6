// The enemy spawn bag: which chicken comes next, from which side, how high, how big and how fast.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/actors/Enemy.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/input/CameraMovement.h"
#include "game/level/LevelManager.h"
#include "game/play/ChickenField.h"

namespace game {

using engine::Debug;

namespace {

// Gives null both for a null object and for one without an Enemy, so callers need a single check.
Enemy* EnemyOf(const engine::GameObject* go) { return go ? go->GetComponent<Enemy>() : nullptr; }

bool IsBunker(const engine::GameObject* go) {
    const Enemy* e = EnemyOf(go);
    return e && e->kind == EnemyKind::Bunker;
}

}  // namespace

// Does nothing without a manager or a level record. SpawnNextEnemy draws from the bag without
// removing, so a template standing in it three times out of ten comes up about three times in ten.
void LevelManager::PopulateSpawnQueue() {
    const auto* gm = GameManager::instance;
    if (const Level* rec = gm ? CurrentLevelRecord(*gm) : nullptr) FillSpawnBag(spawnQueue, SpawnShares(*rec, enemies));
}

// Raises the number that CheckEnemyQueue keeps on the field. The last raise is from 6 to 7.
void LevelManager::IncreaseEnemySpawn() {
    if (tuning.enemyCount <= 6) {
        ++tuning.enemyCount;
        SpawnNextEnemy(0);
    }
}

void LevelManager::CheckEnemyQueue() {
    // Adds at most one enemy a call, so a field three short fills over three calls.
    if (static_cast<int>(engine::FindGameObjectsWithTag("Enemy").size()) < tuning.enemyCount) SpawnNextEnemy(0);
    RetireRunaways(cameraMovement);
}

// Finds which walls are far enough outside the view for an enemy to enter there. With walls at -20
// and 20 the margin is 4; a view from -8.9 to 8.9 leaves gaps of 11.1, so both sides serve.
void LevelManager::SpawnSides(bool& left, bool& right, float& leftGap, float& rightGap) const {
    const engine::Camera* cam = engine::Camera::main();
    const float half = cam ? cam->orthographicSize : 5.0f;
    const float aspect = engine::Screen::height() > 0 ? static_cast<float>(engine::Screen::width()) /
                                                            static_cast<float>(engine::Screen::height())
                                                      : 16.0f / 9.0f;
    const float cx = cam ? cam->transform().position().x : 0.0f;
    const float viewLeft = cx - aspect * half;
    const float viewRight = cx + aspect * half;
    const float lx = WallX(cameraMovement ? cameraMovement->cameraWallLeft : nullptr, viewLeft);
    const float rx = WallX(cameraMovement ? cameraMovement->cameraWallRight : nullptr, viewRight);
    const float margin = 0.1f * (rx - lx);
    leftGap = viewLeft - lx;
    rightGap = rx - viewRight;
    right = rightGap >= margin;
    // The left side is forced when the right is refused, so at least one side is always open.
    left = !right || leftGap > margin;
}

// Keeps bunkers to one a side, split at world x = 0. It only clears flags, so they must already
// hold the answer from SpawnSides; false means no side is left.
bool LevelManager::BunkerSidesAllowed(bool& left, bool& right) const {
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (e->kind != EnemyKind::Bunker) continue;
        const float x = e->transform().position().x;
        if (x < 0) left = false;
        if (x >= 0) right = false;
    }
    return left || right;
}

// Draws a template, picks a side and puts a copy there. Callers start with loopCount 0.
void LevelManager::SpawnNextEnemy(int loopCount) {
    auto* gm = GameManager::instance;
    if (spawnQueue.empty() || gameOver || !gm) return;
    engine::GameObject* tmpl =
        spawnQueue[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnQueue.size())))];
    // The draw needs an exclusive upper bound to stay inside the bag.
    Enemy* tmplEnemy = EnemyOf(tmpl);
    if (!tmplEnemy) return;

    bool left = false, right = false;
    float leftGap = 0, rightGap = 0;
    SpawnSides(left, right, leftGap, rightGap);
    const bool bunker = IsBunker(tmpl);
    if (bunker && !BunkerSidesAllowed(left, right)) {
        // A refused bunker is drawn again with counts 1 to 6, so after seven draws the spawn is
        // given up for this call.
        if (loopCount > 5) return;
        Debug::DevLog("Cannot spawn this enemy. Loop again... " + std::to_string(loopCount));
        SpawnNextEnemy(loopCount + 1);
        return;
    }
    bool leftSide = left;
    if (left && right) leftSide = engine::Random::value() > 0.5f;

    // Refused draws never get here, so only real spawns count. With a rate of 5, the fifth spawn
    // already has the extra 0.1.
    if (++speedIncreaseLoop >= tuning.speedIncreaseRate) {
        speedIncreaseLoop = 0;
        progressive += 0.1f;
    }

    // Height in the kind's band: higher means further away, so smaller and drawn behind.
    const auto [a, b] = gm->GetBoundsForEnemyInCurrentLevel(tmplEnemy);
    const float y = engine::Random::Range(a, b);
    // For a band from -2 to 2, y = 0 gives 100 - 40 * 2 / 4 = 80, and the top gives 60. An empty
    // band gives 100 and avoids dividing by zero.
    const float s = b - a <= 0 ? 100.0f : std::clamp(100.0f - 40.0f * (y - a) / (b - a), 60.0f, 100.0f);
    engine::GameObject& copy = SpawnChickenCopy(*tmpl, *tmplEnemy, engine::Camera::main(), y, s, progressive);
    PlaceEnemy(copy, leftSide, leftGap, rightGap, bunker);
}

// Moves the copy beside its wall, keeping only the height it was made with. The copy must have an
// Enemy; without a box its half sizes are zero.
void LevelManager::PlaceEnemy(engine::GameObject& copy, bool leftSide, float leftGap, float rightGap,
                              bool bunker) const {
    Enemy* enemy = copy.GetComponent<Enemy>();
    const auto* box = copy.GetComponent<engine::BoxCollider2D>();
    const engine::Vector3 ext = box ? box->bounds().extents() : engine::Vector3{};
    const float h = ext.y, w = ext.x;
    engine::Vector3 p = copy.transform().position();
    p.y = enemy->flies ? p.y - h : p.y + h;  // a walker's spawn height is its feet

    float d = 0.1f;
    // Twice the half width is taken off so that the whole bunker fits between wall and view. A gap
    // of 3 and a half width of 0.5 allow 0 to 2; a gap narrower than the bunker gives 0.
    if (bunker) d = engine::Random::Range(0.0f, std::max(0.0f, (leftSide ? leftGap : rightGap) - 2 * w));
    const float lx = WallX(cameraMovement ? cameraMovement->cameraWallLeft : nullptr, p.x);
    const float rx = WallX(cameraMovement ? cameraMovement->cameraWallRight : nullptr, p.x);
    p.x = leftSide ? lx + w + d : rx - w - d;
    copy.transform().SetPosition(p);
    if (!leftSide) enemy->Flip();
}

}  // namespace game
