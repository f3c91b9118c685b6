#include "game/bonus/ColumnPool.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/bonus/BonusGame.h"

namespace game {
namespace {
// A scene that asks for an absurd pool gets a warning and a ring it can afford.
constexpr int kMaxPoolSize = 64;
}  // namespace

void ColumnPool::Start() {
    columns.clear();
    if (!columnPrefab) {
        engine::Debug::Warning("ColumnPool: no column template set; the bonus game runs without columns");
        return;
    }
    if (columnPoolSize > kMaxPoolSize) {
        engine::Debug::Warning(fmt::format("ColumnPool: columnPoolSize {} is too large; using {}", columnPoolSize,
                                           kMaxPoolSize));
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

void ColumnPool::PlaceNextColumn() {
    if (currentColumn < 0 || currentColumn >= static_cast<int>(columns.size())) currentColumn = 0;
    const float y = engine::Random::Range(columnMin, columnMax);
    if (engine::GameObject* column = columns[static_cast<std::size_t>(currentColumn)].get()) {
        column->transform().SetPosition({spawnXPos, y, 0});
        engine::Debug::DevLog(fmt::format("Column {} placed at ({}, {})", currentColumn, spawnXPos, y));
    }
    currentColumn = (currentColumn + 1) % static_cast<int>(columns.size());
}

}  // namespace game
