#include "game/bonus/ColumnPool.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/bonus/BonusGame.h"

namespace game {
namespace {
// A scene that asks for an absurd pool gets a warning and a ring it can afford.
constexpr int kMaxPoolSize = 64;
/// How far past the view's edges a column is placed and counts as gone, world units.
constexpr float kSpawnMargin = 1.5f;
/// The closest two columns come in ordinary play (speed times interval, near twenty points).
constexpr float kClosestSpacing = 4.5f;
}  // namespace

void ColumnPool::Start() {
    columns.clear();
    if (!columnPrefab) {
        engine::Debug::Warning("ColumnPool: no column template set; the bonus game runs without columns");
        return;
    }
    if (columnPoolSize > kMaxPoolSize) {
        engine::Debug::Warning(
            fmt::format("ColumnPool: columnPoolSize {} is too large; using {}", columnPoolSize, kMaxPoolSize));
        columnPoolSize = kMaxPoolSize;
    }
    for (int i = 0; i < columnPoolSize; ++i) {
        engine::GameObject& column =
            engine::Object::Instantiate(*columnPrefab, engine::Vector3(objectPoolPosition), engine::Vector3::zero());
        column.SetActive(true);  // the template itself stays inactive
        columns.emplace_back(column);
    }
}

float ColumnPool::SpawnInterval() const {
    const BonusGame* bonus = BonusGame::instance.get();
    return spawnRate - (bonus ? bonus->cumulative : 0.0f);
}

void ColumnPool::Update() {
    // The timer also runs on the start panel, so a player who waits gets a column at once.
    timeSinceLastSpawned += engine::Time::deltaTime();
    const BonusGame* bonus = BonusGame::instance.get();
    if (!bonus || !bonus->isFlying || columns.empty()) return;
    // One placement per frame at most: once the interval reaches zero (high scores) a column
    // is moved every frame, never several, so the work per frame stays bounded.
    if (timeSinceLastSpawned >= SpawnInterval()) {
        timeSinceLastSpawned = 0;
        PlaceNextColumn();
    }
}

float ColumnPool::SpawnX() const {
    // Just past the view's right edge, however wide the window: a column never appears in sight.
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return spawnXPos;
    return std::max(spawnXPos, cam->transform().position().x + cam->orthographicWidth() + kSpawnMargin);
}

void ColumnPool::GrowForView(float spawnX) {
    // A column is reused whether or not it has left the screen, so the ring holds enough of them
    // for the whole way from the spawn point to past the left edge at the closest spacing.
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !columnPrefab) return;
    const float exitX = cam->transform().position().x - cam->orthographicWidth() - kSpawnMargin;
    const int needed = std::min(kMaxPoolSize, static_cast<int>(std::ceil((spawnX - exitX) / kClosestSpacing)) + 1);
    while (static_cast<int>(columns.size()) < needed) {
        engine::GameObject& column =
            engine::Object::Instantiate(*columnPrefab, engine::Vector3(objectPoolPosition), engine::Vector3::zero());
        column.SetActive(true);
        // Placed next, so the ring's order (oldest next) holds.
        const auto at = columns.begin() + std::clamp(currentColumn, 0, static_cast<int>(columns.size()));
        columns.emplace(at, column);
    }
    columnPoolSize = static_cast<int>(columns.size());
}

void ColumnPool::PlaceNextColumn() {
    const float x = SpawnX();
    GrowForView(x);
    if (currentColumn < 0 || currentColumn >= static_cast<int>(columns.size())) currentColumn = 0;
    const float y = engine::Random::Range(columnMin, columnMax);
    if (engine::GameObject* column = columns[static_cast<std::size_t>(currentColumn)].get()) {
        column->transform().SetPosition({x, y, 0});
        engine::Debug::DevLog(fmt::format("Column {} placed at ({}, {})", currentColumn, x, y));
    }
    currentColumn = (currentColumn + 1) % static_cast<int>(columns.size());
}

}  // namespace game
