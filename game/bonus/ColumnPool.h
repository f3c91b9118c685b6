#pragma once
// A ring of reusable columns: one is moved to the right edge at each spawn interval, in ring
// order, whether or not it has left the screen yet.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class ColumnPool final : public engine::ComponentOf<ColumnPool> {
public:
    int columnPoolSize = 5;
    /// The column template (two solid parts around a score trigger, scrolling).
    engine::Ref<engine::GameObject> columnPrefab;
    /// Base seconds between columns; each point takes the controller's step off it.
    float spawnRate = 4;
    float columnMin = -1;
    float columnMax = 3.5f;
    std::vector<engine::Ref<engine::GameObject>> columns;
    /// Where new columns wait, off screen.
    engine::Vector2 objectPoolPosition{-15, -25};
    float timeSinceLastSpawned = 0;
    float spawnXPos = 13;
    int currentColumn = 0;

    void Start() override;
    void Update() override;

    /// Seconds between placements now (may reach zero or less at high scores).
    float SpawnInterval() const;

private:
    void PlaceNextColumn();
};

}  // namespace game
